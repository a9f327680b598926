// vesk-admin sheet: the payroll sheet operations of the monthly screen for batch use;
// every question is answered yes and printed with its answer.
#include "admin_commands.h"
#include "admin_support.h"

#include "db/errors.h"
#include "payroll_ops.h"
#include "text/formats.h"

#include <algorithm>

namespace {

// kind indexes the names after std::clamp to 0..4, so any out-of-range kind still gets a name: -1
// gives the empty name and 7 the last one; kind 2, number 5 gives "ведомост заплати N 5 за … (ключ
// …)".
QString sheetText(const SheetInfo& s)
{
    static const char* kinds[] = {"", "авансова", "заплати", "коригираща", "заплати след корекция"};
    return QStringLiteral("ведомост %1 N %2 за %3 (ключ %4)")
        .arg(QString::fromUtf8(kinds[std::clamp(s.kind, 0, 4)]))
        .arg(s.number)
        .arg(MonthText(s.forMonth))
        .arg(s.id);
}

}   // namespace

int AdminSheet(const QStringList& args)
{
    // PATH and an operation word are both required; the options are read from after the operation
    // word.
    if (args.size() < 3) return AdminUsage();
    const QString operation = args[2];
    const QHash<QString, QString> o = AdminOptions(args, 3);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    if (!month.isValid()) return AdminUsage();

    FbDatabase db(AdminConnectionParams(args[1]));
    AdminOpen(db);
    AdminRequireCurrentVersion(db);
    FbTransaction t(db);
    t.start();
    TDMR dmr(db, t);
    // Each question of the operations is printed with " Да" appended and answered yes.
    YesPrompt prompt;
    PayrollSheets sheets(dmr, prompt);
    // Gives the month's last sheet, or an AppError when the month has none.
    auto lastSheet = [&] {
        const auto last = sheets.LastSheet(month);
        if (!last) throw AppError(QStringLiteral("За този месец няма ведомост!"));
        return *last;
    };

    if (operation == QLatin1String("new")) {
        const QString kind = o.value(QStringLiteral("kind"));
        int id = 0;
        if (kind == QLatin1String("advance")) id = sheets.CreateAdvance(month);
        else if (kind == QLatin1String("salary")) id = sheets.CreateSalary(month);
        else return AdminUsage();
        // A zero key means no sheet was made; the command exits 1 and nothing is committed.
        if (!id) return 1;
        const SheetInfo s = *sheets.Sheet(id);
        // The count runs in the same transaction before the commit, so it sees the rows just
        // inserted.
        const int lines = SelectValue(t, QStringLiteral("select count(*) from MONTH_DATA where VEDO_ID = ?"), {id}).toInt();
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Създадена е %1 с %2 реда.").arg(sheetText(s)).arg(lines));
    } else if (operation == QLatin1String("calc")) {
        const SheetInfo s = lastSheet();
        const auto calculated = sheets.Calculate(s.id);
        // An empty result exits 1 with the transaction not committed.
        if (!calculated) return 1;
        const SheetCalcResult& r = *calculated;
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Изчислена е %1: %2 реда, %3 добавени, %4 премахнати.")
                                         .arg(sheetText(s)).arg(r.lines).arg(r.added).arg(r.removed));
    } else if (operation == QLatin1String("close")) {
        const SheetInfo s = lastSheet();
        // A closed sheet is reported with exit 0 and left as it is, so ToggleClosed below only
        // ever closes an open sheet.
        if (s.closed()) {
            ConsolePrompt::print(stdout, QStringLiteral("Вече е приключена %1.").arg(sheetText(s)));
            return 0;
        }
        sheets.ToggleClosed(s.id);
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Приключена е %1.").arg(sheetText(s)));
    } else if (operation == QLatin1String("correct")) {
        const QDate of = ParseAdminMonth(o.value(QStringLiteral("of")));
        if (!of.isValid()) return AdminUsage();
        // The chooser returns the first listed sheet whose month equals --of; when none matches it
        // throws, which ends the command with exit 1.
        const int id = sheets.CreateCorrection(month, [&](const std::vector<SheetInfo>& list) {
            for (const SheetInfo& s : list)
                if (s.forMonth == of) return s.id;
            throw AppError(QStringLiteral("За %1 няма ведомост за заплати, която може да се коригира!").arg(MonthText(of)));
        });
        if (!id) return 1;
        const SheetInfo c = *sheets.Sheet(id);
        const int lines = SelectValue(t, QStringLiteral("select count(*) from MONTH_DATA where VEDO_ID = ?"), {id}).toInt();
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Създадена е %1 с %2 реда разлики.").arg(sheetText(c)).arg(lines));
    } else {
        // An unknown operation word gives the usage, exit 2.
        return AdminUsage();
    }
    return 0;
}
