// vesk-admin create-db and upgrade: making and updating databases.
#include "admin_commands.h"
#include "admin_support.h"

#include "db/run_log.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"

int AdminCreateDb(const QStringList& args)
{
    int version = kSchemaVersion;
    if (args.size() == 4 && args[2] == QLatin1String("--version")) {
        bool ok = false;
        version = args[3].toInt(&ok);
        if (!ok) return AdminUsage();
    } else if (args.size() != 2) {
        return AdminUsage();
    }
    RunLog log(QStringLiteral("Vesk.log"));
    auto db = CreateDatabase(AdminConnectionParams(args[1]), version, &log);
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(*db)));
    return 0;
}

int AdminUpgrade(const QStringList& args)
{
    if (args.size() != 2) return AdminUsage();
    FbDatabase db(AdminConnectionParams(args[1]));
    AdminOpen(db);
    RunLog log(QStringLiteral("Vesk.log"));
    ConsolePrompt prompt;
    if (TUpdates(db, prompt, &log).RunSchemaUpdate()) return 1;
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(db)));
    return 0;
}
