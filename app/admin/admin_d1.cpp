// vesk-admin d1: the declaration form 1 file of a month, the same bytes as the window
// writes with every person of the final sheet included (or, with --correction, every one
// marked as a correction), or the records of the month's fees (--fees).
#include "admin_commands.h"
#include "admin_support.h"

#include "d1_month.h"
#include "dmr.h"

int AdminD1(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    const QString out = o.value(QStringLiteral("out"));
    if (!month.isValid() || out.isEmpty()) return AdminUsage();
    const bool append = o.contains(QStringLiteral("append"));
    const bool fees = o.contains(QStringLiteral("fees"));
    const char mark = o.contains(QStringLiteral("correction")) ? kD1Correction : kD1Include;

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    D1Store store(t);
    TDMR dmr(db, t);
    const D1Records built = fees ? BuildMonthFeeRecords(store, dmr, month, {}, mark)
                                   : BuildMonthD1Records(store, month, {}, mark);
    t.rollback();
    for (const QString& w : built.warnings) ConsolePrompt::print(stderr, w);
    const auto all = SaveD1Records(out, month, built.records, append);
    ConsolePrompt::print(stdout, QStringLiteral("%1 Записи: %2, във файла \"%3\": %4.")
                                     .arg(append ? QStringLiteral("Данните за НАП са добавени!")
                                                 : QStringLiteral("Данните за НАП са записани!"))
                                     .arg(built.records.size())
                                     .arg(out)
                                     .arg(all.size()));
    return 0;
}
