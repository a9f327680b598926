#pragma once
// The database server's own backup, through its services interface: in this
// process for an embedded database (no second process may open the file), on the
// server for a server connection. The administrator password goes with the
// connection parameters, never on a command line.
#include "db/fb.h"

#include <QString>

#include <functional>

// Backs up the database of `params` and streams the backup to the local file
// `targetFile`. `keepGoing` is asked between chunks; false abandons the backup.
// Throws DbError or AppError on failure; a partly written file is then left as it is
// (callers write to a temporary name).
void StreamBackupToFile(const ConnectionParams& params, const QString& targetFile,
                        const std::function<bool()>& keepGoing = {});

// Has the server write the backup of the database of `params` into `serverFile`, a
// path on the server's own file system, and waits until it is done. Throws DbError
// (the server's reason) or AppError when the backup failed or was abandoned.
void BackupOnServer(const ConnectionParams& params, const QString& serverFile,
                    const std::function<bool()>& keepGoing = {});

// The full validation of a database (what "gfix -v -full" does), which needs the
// database to itself: close every connection of this process first. Answers the lines of
// the engine's report; none when it found nothing.
QStringList ValidateDatabase(const ConnectionParams& params);
// True when the report names an error (it may name page warnings only: pages a stopped
// process had taken and not used yet, which the engine takes back).
bool ValidationFoundErrors(const QStringList& report);
