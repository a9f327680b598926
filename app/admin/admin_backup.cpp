// vesk-admin backup and backup-check: the backup the "Архивиране" dialog makes, into a
// named file, and the check of a backup against its checksum before it is restored.
#include "admin_commands.h"
#include "admin_support.h"

#include "backup.h"
#include "db/errors.h"

int AdminBackup(const QStringList& args)
{
    if (args.size() != 4 || args[2] != QLatin1String("--out")) return AdminUsage();
    BackupToFile(AdminConnectionParams(args[1]), args[3]);
    ConsolePrompt::print(stdout, QStringLiteral("Архивът е направен: %1").arg(args[3]));
    return 0;
}

int AdminBackupCheck(const QStringList& args)
{
    if (args.size() != 2) return AdminUsage();
    if (const QString refusal = CheckBackup(args[1]); !refusal.isEmpty()) throw AppError(refusal);
    ConsolePrompt::print(stdout, QStringLiteral("Архивът е цял: %1").arg(args[1]));
    return 0;
}
