// vesk-admin fees: recalculates the month's fees under civil contracts and self-insured
// amounts as the fee dialogs do on saving, all of them or none.
#include "admin_commands.h"
#include "admin_support.h"

#include "fee_store.h"
#include "text/formats.h"

int AdminFees(const QStringList& args)
{
    if (args.size() < 3 || args[2] != QLatin1String("calc")) return AdminUsage();
    const QDate month = ParseAdminMonth(AdminOptions(args, 3).value(QStringLiteral("month")));
    if (!month.isValid()) return AdminUsage();

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    fees::FeeStore store(db, t);
    const fees::MonthCalcResult r = store.CalculateMonth(month);
    t.commit();
    for (const QString& warning : r.warnings) ConsolePrompt::print(stderr, warning);
    ConsolePrompt::print(stdout, QStringLiteral("Изчислени са за %1: %2 сметки по граждански договори, %3 суми за самоосигуряване.")
                                     .arg(MonthText(month))
                                     .arg(r.feeAccounts)
                                     .arg(r.selfInsured));
    return 0;
}
