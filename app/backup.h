#pragma once
// Backups of the live database, named after the day ("Archive_20190305.gbk") in the
// configured folder. The server's backup facility does the work; the file is written
// under a temporary name and renamed only when complete, so a failed backup never
// spoils an earlier good one of the same day.
#include "db/fb.h"

#include <QDate>
#include <QString>

#include <functional>

class TWriteDefaultIniFile;

struct BackupSettings {
    QString folder;      // absolute; with onServer a folder on the database server
    bool onServer = false;
};

// Reads BACKUP/BackupsFolder (relative to the working folder) and BACKUP/OnServer.
BackupSettings ReadBackupSettings(TWriteDefaultIniFile& ini, const QString& workingFolder);
QString BackupFileName(const QString& folder, const QDate& day);

struct BackupResult {
    bool ok = false;
    QString file;      // the finished backup
    QString message;   // what the operator is told
};

// Makes the backup of the connected database; never throws. With `onServer` the server
// writes the file into its own folder, otherwise the backup comes to this computer.
// `waiting` is called now and then while the backup runs (a screen keeps itself alive).
BackupResult MakeBackup(const ConnectionParams& params, const BackupSettings& settings, const QDate& day,
                        int timeoutMs = 180000, const std::function<void()>& waiting = {});

// Backs the database up into `file` the same way: through "<file>.part", on the disk
// before it takes its name, with its SHA-256 checksum beside it ("<file>.sha256", in the
// layout of sha256sum). Throws AppError or DbError; nothing under `file` changes then.
void BackupToFile(const ConnectionParams& params, const QString& file, const std::function<bool()>& keepGoing = {});
QString BackupChecksumFile(const QString& backupFile);
// Empty when the backup matches its checksum; otherwise why it must not be restored.
QString CheckBackup(const QString& backupFile);

// Copies a finished backup elsewhere (the "Копиране" command): nothing when the target
// is the backup itself; otherwise the message to show.
struct CopyResult {
    bool copied = false;
    QString message;
};
CopyResult CopyBackup(const QString& backupFile, const QString& target);
