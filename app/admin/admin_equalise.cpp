// vesk-admin equalise: the annual income-tax equalisation of a year for batch use, as
// "Изчисление" of its window does it (rows added for the persons the employer
// equalises, rows of those who left removed unless already settled, every row computed).
#include "admin_commands.h"
#include "admin_support.h"

#include "year_dod_store.h"

int AdminEqualise(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    bool ok = false;
    const int year = o.value(QStringLiteral("year")).toInt(&ok);
    if (!ok || year < 2000 || year > 2100) return AdminUsage();

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    TDMR dmr(db, t);
    YesPrompt prompt;
    YearDodStore store(dmr, prompt);
    const auto run = store.Compute(year);
    if (!run) return 1;
    t.commit();
    ConsolePrompt::print(stdout, QStringLiteral("Годишна корекция ДОД за %1: %2 изчислени реда, %3 нови, %4 изтрити, %5 запазени.")
                                     .arg(year).arg(run->computed).arg(run->created).arg(run->deleted).arg(run->kept.size()));
    return 0;
}
