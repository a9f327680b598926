// vesk-admin d1: the declaration form 1 file of a month, the same bytes as the window
// writes (every person of the final sheet included), or the records of the month's fees.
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
    const bool append = args.contains(QStringLiteral("--append"));
    const bool fees = args.contains(QStringLiteral("--fees"));

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    D1Store store(t);
    TDMR dmr(db, t);
    const D1Records built = fees ? BuildMonthFeeRecords(store, dmr, month) : BuildMonthD1Records(store, month);
    t.rollback();
    for (const QString& w : built.warnings) ConsolePrompt::print(stderr, w);
    const auto all = SaveD1Records(out, month, built.records, append);
    ConsolePrompt::print(stdout, QStringLiteral("%1 \"%2\": %3 записа (%4 във файла).")
                                     .arg(append ? QStringLiteral("Добавени във") : QStringLiteral("Записан е"), out)
                                     .arg(built.records.size())
                                     .arg(all.size()));
    return 0;
}
