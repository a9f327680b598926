// vesk-admin create-db, upgrade and validate: making, updating and checking databases.
#include "admin_commands.h"
#include "admin_support.h"

#include "db/fb_services.h"
#include "db/run_log.h"
#include "db/tdm.h"

#include <QFile>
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

// The validation the program offers after an unclean stop; a clean result takes away the
// mark of that stop. Exit 1 when the database has errors.
int AdminValidate(const QStringList& args)
{
    if (args.size() != 2) return AdminUsage();
    const ConnectionParams params = AdminConnectionParams(args[1]);
    {
        FbDatabase db(params);
        AdminOpen(db);   // the connection's own message when it is no database
    }
    const QStringList report = ValidateDatabase(params);
    for (const QString& line : report) ConsolePrompt::print(stdout, line);
    if (ValidationFoundErrors(report)) {
        ConsolePrompt::print(stderr, QStringLiteral("Проверката откри грешки в базата данни."));
        return 1;
    }
    if (params.embedded()) QFile::remove(Tdm::InUseMarker(params));
    ConsolePrompt::print(stdout, QStringLiteral("Проверката завърши: в базата данни няма грешки."));
    return 0;
}
