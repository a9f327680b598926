#pragma once
// The database module: the one connection of the program, its default transaction
// (every dataset of every screen), the work transaction of short utility statements,
// the local configuration file Vesk.ini and the run log Vesk.log, all in the working
// folder the program was started in.
#include "db/fb.h"
#include "db/run_log.h"
#include "text/ini_file.h"

#include <QString>

#include <memory>

class Tdm {
public:
    // Reads Vesk.ini (writing back the defaults), starts Vesk.log and composes the
    // connection parameters. Does not connect yet.
    explicit Tdm(const QString& workingFolder);
    // Commits the default transaction (retaining) if active, disconnects, ends the log.
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Opens the connection. When the database is a local file that does not exist,
    // `createMissing` is called to make it (the schema creation). On failure throws
    // AppError "Не мога да се свържа с базата данни!" with the name and the server's details.
    void Connect(const std::function<void(const ConnectionParams&)>& createMissing = {});
    bool Connected() const { return Database.isOpen(); }

    // A local database is marked in use ("<file>.running") while the program holds it; a
    // mark found at Connect means the last run ended without closing it (power lost, the
    // program killed), and a validation is due.
    bool StoppedUncleanly() const { return m_stoppedUncleanly; }
    static QString InUseMarker(const ConnectionParams& params) { return params.databasePath + QStringLiteral(".running"); }
    // The full validation of the database, which needs it to itself: the connection is
    // closed for it and opened again. Nothing else may be open yet (it runs before the
    // login). The report goes to Vesk.log; answers its lines (none when all is well).
    QStringList ValidateDatabase();

    // The working folder with a trailing separator.
    const QString& WorkingFolder() const { return m_workingFolder; }
    QString LocalFile(const QString& name) const { return m_workingFolder + name; }
    TWriteDefaultIniFile& Ini() { return m_ini; }
    RunLog& Log() { return *m_log; }
    // BACKUP/OnServer is "1": the database lies on another machine, backups run there.
    bool BackupOnServer() const { return m_backupOnServer; }

    FbDatabase Database;
    FbTransaction Transaction;
    FbTransaction WorkTransaction;
    FbStatement WorkSQL;
    FbStatement IBQuery;
    // The utility module's own transaction for single-value queries.
    FbTransaction UtilTransaction;

    // Connection parameters from Vesk.ini, WIN1251. A local file needs no password; a
    // server is reached with the installation's account: DATABASE/User (SYSDBA when
    // empty) and the password from VESK_SERVER_PASSWORD or the file DATABASE/PasswordFile.
    static ConnectionParams ReadConnectionParams(TWriteDefaultIniFile& ini, const QString& workingFolder);

private:
    QString m_workingFolder;
    TWriteDefaultIniFile m_ini;
    std::unique_ptr<RunLog> m_log;
    bool m_backupOnServer = false;
    bool m_marked = false;
    bool m_stoppedUncleanly = false;
};
