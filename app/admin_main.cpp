// vesk-admin: makes and updates databases without the windowed program.
//   vesk-admin create-db PATH [--version N]   a new database at version N (default 59)
//   vesk-admin upgrade PATH                    the schema update the program runs at start
//   vesk-admin sheet PATH new --month YYYY-MM --kind advance|salary
//   vesk-admin sheet PATH calc --month YYYY-MM       calculates the month's last sheet
//   vesk-admin sheet PATH close --month YYYY-MM      closes the month's last sheet
//   vesk-admin sheet PATH correct --month YYYY-MM --of YYYY-MM
//                                              the payroll sheet operations of the monthly
//                                              screen; every question is answered yes
// PATH is a file (opened in this process) or host:path (through a server; the password
// comes from VESK_SERVER_PASSWORD, else the server's default).
#include "db/errors.h"
#include "db/fb.h"
#include "db/prompt.h"
#include "db/run_log.h"
#include "payroll_ops.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"
#include "text/formats.h"

#include <QCoreApplication>
#include <QTextStream>

#include <QHash>

#include <algorithm>
#include <cstdio>

namespace {

class ConsolePrompt : public Prompt {
public:
    void show(Kind kind, const QString& text) override
    {
        print(kind == Kind::Information ? stdout : stderr, text);
    }
    // Nothing here asks; a question left unanswered is a "Не".
    bool confirm(const QString& text) override
    {
        print(stderr, text);
        return false;
    }
    static void print(FILE* stream, const QString& text)
    {
        const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
        std::fflush(stream);
    }
};

ConnectionParams paramsFor(const QString& path)
{
    ConnectionParams params;
    const int colon = path.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        params.serverName = path.left(colon);
        params.databasePath = path.mid(colon + 1);
        const QString password = qEnvironmentVariable("VESK_SERVER_PASSWORD");
        if (!password.isEmpty()) params.password = password;
    } else {
        params.databasePath = path;
    }
    return params;
}

int usage()
{
    ConsolePrompt::print(stderr, QStringLiteral("usage: vesk-admin create-db PATH [--version N]\n"
                                                "       vesk-admin upgrade PATH\n"
                                                "       vesk-admin sheet PATH new --month YYYY-MM --kind advance|salary\n"
                                                "       vesk-admin sheet PATH calc --month YYYY-MM\n"
                                                "       vesk-admin sheet PATH close --month YYYY-MM\n"
                                                "       vesk-admin sheet PATH correct --month YYYY-MM --of YYYY-MM"));
    return 2;
}

int createDb(const QStringList& args)
{
    int version = kSchemaVersion;
    if (args.size() == 4 && args[2] == QLatin1String("--version")) {
        bool ok = false;
        version = args[3].toInt(&ok);
        if (!ok) return usage();
    } else if (args.size() != 2) {
        return usage();
    }
    RunLog log(QStringLiteral("Vesk.log"));
    auto db = CreateDatabase(paramsFor(args[1]), version, &log);
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(*db)));
    return 0;
}

int upgrade(const QStringList& args)
{
    if (args.size() != 2) return usage();
    FbDatabase db(paramsFor(args[1]));
    db.open();
    RunLog log(QStringLiteral("Vesk.log"));
    ConsolePrompt prompt;
    if (TUpdates(db, prompt, &log).RunSchemaUpdate()) return 1;
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(db)));
    return 0;
}

// Batch use answers every question of the sheet operations with yes and says so.
class YesPrompt : public ConsolePrompt {
public:
    bool confirm(const QString& text) override
    {
        print(stdout, text + QStringLiteral(" Да"));
        return true;
    }
};

// "--name value" pairs after the operation.
QHash<QString, QString> options(const QStringList& args, int from)
{
    QHash<QString, QString> o;
    for (int i = from; i + 1 < args.size(); i += 2)
        if (args[i].startsWith(QLatin1String("--"))) o.insert(args[i].mid(2), args[i + 1]);
    return o;
}

QDate parseMonth(const QString& text)
{
    return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

QString sheetText(const SheetInfo& s)
{
    static const char* kinds[] = {"", "авансова", "заплати", "коригираща", "заплати след корекция"};
    return QStringLiteral("ведомост %1 N %2 за %3 (ключ %4)")
        .arg(QString::fromUtf8(kinds[std::clamp(s.kind, 0, 4)]))
        .arg(s.number)
        .arg(MonthText(s.forMonth))
        .arg(s.id);
}

int sheet(const QStringList& args)
{
    if (args.size() < 3) return usage();
    const QString operation = args[2];
    const QHash<QString, QString> o = options(args, 3);
    const QDate month = parseMonth(o.value(QStringLiteral("month")));
    if (!month.isValid()) return usage();

    FbDatabase db(paramsFor(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    TDMR dmr(db, t);
    YesPrompt prompt;
    PayrollSheets sheets(dmr, prompt);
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
        else return usage();
        if (!id) return 1;
        const SheetInfo s = *sheets.Sheet(id);
        const int lines = SelectValue(t, QStringLiteral("select count(*) from MONTH_DATA where VEDO_ID = ?"), {id}).toInt();
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Създадена е %1 с %2 реда.").arg(sheetText(s)).arg(lines));
    } else if (operation == QLatin1String("calc")) {
        const SheetInfo s = lastSheet();
        const auto calculated = sheets.Calculate(s.id);
        if (!calculated) return 1;
        const SheetCalcResult& r = *calculated;
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Изчислена е %1: %2 реда, %3 добавени, %4 премахнати.")
                                         .arg(sheetText(s)).arg(r.lines).arg(r.added).arg(r.removed));
    } else if (operation == QLatin1String("close")) {
        const SheetInfo s = lastSheet();
        if (s.closed()) {
            ConsolePrompt::print(stdout, QStringLiteral("Вече е приключена %1.").arg(sheetText(s)));
            return 0;
        }
        sheets.ToggleClosed(s.id);
        t.commit();
        ConsolePrompt::print(stdout, QStringLiteral("Приключена е %1.").arg(sheetText(s)));
    } else if (operation == QLatin1String("correct")) {
        const QDate of = parseMonth(o.value(QStringLiteral("of")));
        if (!of.isValid()) return usage();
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
        return usage();
    }
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    try {
        if (args[0] == QLatin1String("create-db")) return createDb(args);
        if (args[0] == QLatin1String("upgrade")) return upgrade(args);
        if (args[0] == QLatin1String("sheet")) return sheet(args);
        return usage();
    } catch (const VeskError& e) {
        ConsolePrompt::print(stderr, e.message());
        return 1;
    } catch (const std::exception& e) {
        ConsolePrompt::print(stderr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
