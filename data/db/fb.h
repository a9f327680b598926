#pragma once
// A thin layer over Firebird's object-oriented client API: one attachment, its
// transactions (with commit-retaining and rollback-retaining) and statements with
// named parameters. Text crosses the connection in Windows-1251 and is QString here;
// every server error becomes a DbError carrying its codes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <QVector>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}

class FbTransaction;

// Where and how to connect. An empty server name opens the file in this process
// (the embedded engine); otherwise "server:path" goes through a Firebird server.
struct ConnectionParams {
    QString serverName;
    QString databasePath;
    QString user = QStringLiteral("SYSDBA");
    // None for the embedded engine (it trusts the user name); a server's account password
    // comes from the installation, never from the program.
    QString password;
    QString charset = QStringLiteral("WIN1251");
    // Set: the database's forced-writes flag is switched on attach (it stays so in the file).
    std::optional<bool> forcedWrites;

    QString databaseName() const
    {
        return serverName.isEmpty() ? databasePath : serverName + QLatin1Char(':') + databasePath;
    }
    bool embedded() const { return serverName.isEmpty(); }
};

// The one way to say where a database is. Through a server (`server` not empty) the
// password is the server's: VESK_SERVER_PASSWORD when set, else the default.
ConnectionParams ServerConnection(const QString& server, const QString& path);
// "host:path" goes through the server on host; a plain path, or one that starts with a
// drive letter (C:\Vesk\Vesk.fdb), is a file opened in this process.
ConnectionParams ConnectionFromName(const QString& name);

class FbDatabase {
public:
    FbDatabase();
    explicit FbDatabase(ConnectionParams params);
    ~FbDatabase();
    FbDatabase(const FbDatabase&) = delete;
    FbDatabase& operator=(const FbDatabase&) = delete;

    void setParams(ConnectionParams params);
    const ConnectionParams& params() const { return m_params; }
    QString databaseName() const { return m_params.databaseName(); }

    void open();
    // Creates the database file (dialect 3, default character set WIN1251) and stays attached.
    void create(int pageSize = 16384);
    // Rolls back any active transaction and detaches.
    void close();
    // Detaches without waiting for the server, ignoring errors (the server is gone or stopping).
    void forceClose();
    // Detach and attach again, so that every later statement sees the newest metadata.
    void reconnect();
    void drop();
    bool isOpen() const { return m_attachment != nullptr; }

    // The user attachments the server reports for this database (this connection included).
    int attachedUserCount();
    // Attachment identifier of this connection.
    qint64 attachmentId();

    Firebird::IAttachment* handle() const;
    // Incremented at every attach; statements prepared under an older epoch prepare again.
    quint64 epoch() const { return m_epoch; }

private:
    friend class FbTransaction;
    void attach(bool create, int pageSize);
    void endTransactions(bool rollback);

    ConnectionParams m_params;
    Firebird::IAttachment* m_attachment = nullptr;
    quint64 m_epoch = 0;
    std::set<FbTransaction*> m_transactions;
};

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Concurrency, Consistency };
    Isolation isolation = Isolation::ReadCommitted;
    bool recVersion = true;
    bool wait = false;
    bool readOnly = false;

    TransactionOptions& setIsolation(Isolation i) { isolation = i; return *this; }
    TransactionOptions& setWait(bool w) { wait = w; return *this; }
    TransactionOptions& setReadOnly(bool r) { readOnly = r; return *this; }
    // read_committed, rec_version, nowait: the house protocol of every screen.
    static TransactionOptions readCommitted() { return {}; }
};

// A transaction of one database. It rolls back when destroyed while active.
class FbTransaction {
public:
    explicit FbTransaction(FbDatabase& db, TransactionOptions options = {});
    ~FbTransaction();
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;

    FbDatabase& database() const { return *m_db; }
    bool inTransaction() const { return m_handle != nullptr; }
    void start();
    void ensureStarted()
    {
        if (!m_handle) start();
    }
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();
    Firebird::ITransaction* handle();

private:
    friend class FbDatabase;
    void forget();

    FbDatabase* m_db;
    TransactionOptions m_options;
    Firebird::ITransaction* m_handle = nullptr;
};

// One column of a statement's result.
struct FbColumn {
    enum class Kind { Text, Integer, Float, Date, Time, DateTime, Boolean, TextBlob, BinaryBlob, Unknown };
    QString name;      // alias as the statement gives it (upper case unless quoted)
    QString field;     // the column in its table, when the result comes from one
    QString relation;  // that table
    Kind kind = Kind::Unknown;
    int length = 0;    // characters for text, bytes otherwise
    int scale = 0;     // negative for NUMERIC/DECIMAL with decimals
    bool nullable = true;
};

using FbRow = QVector<QVariant>;

// A statement with ":NAME" parameters (and plain "?"), prepared once and executed
// as often as needed. Values: QString, numbers, QDate, QTime, QDateTime, bool, QByteArray
// (binary blobs), and a null QVariant for NULL.
class FbStatement {
public:
    explicit FbStatement(FbDatabase& db, FbTransaction* transaction = nullptr);
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    void setTransaction(FbTransaction* transaction);
    FbTransaction* transaction() const { return m_transaction; }
    FbDatabase& database() const { return *m_db; }

    // Replaces the statement text. With `parseParams` (the default) ":NAME" outside
    // quotes and comments become parameters; procedure bodies and other data definition
    // pass false so that their local variables are left alone.
    void setSQL(const QString& sql, bool parseParams = true);
    const QString& sql() const { return m_sql; }

    void prepare();
    bool isPrepared() const;
    bool isSelect();

    // Parameters, by name (case-insensitive; a name may occur several times) or position.
    const QStringList& paramNames() const { return m_paramNames; }
    int paramCount() const { return int(m_paramNames.size()); }
    bool hasParam(const QString& name) const;
    void setParam(const QString& name, const QVariant& value);
    void setParam(int index, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();

    // Runs the statement. A select opens its cursor (read rows with fetch());
    // EXECUTE PROCEDURE and "... RETURNING" make their one result row current.
    void execute();
    bool fetch();
    // Reads every remaining row.
    std::vector<FbRow> fetchAll();
    void close();
    bool isOpen() const;

    // Columns and values of the current row.
    int columnCount();
    const QVector<FbColumn>& columns();
    int columnIndex(const QString& name);
    const FbRow& row() const { return m_row; }
    // The current row handed over whole, without a copy; row() is empty until the next fetch.
    FbRow takeRow();
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    quint64 rowsAffected();

private:
    struct Impl;
    void ensurePrepared();
    // Fills `buffer` with the parameters; the caller owns the metadata it returns.
    Firebird::IMessageMetadata* bindInput(std::vector<unsigned char>& buffer);
    void readRow(const unsigned char* buffer);
    QString originalSql() const;

    FbDatabase* m_db;
    FbTransaction* m_transaction;
    QString m_sql;
    QString m_preparedSql;  // with "?" for every parameter
    QStringList m_paramNames;
    QVector<QVariant> m_params;
    QVector<FbColumn> m_columns;
    FbRow m_row;
    std::unique_ptr<Impl> d;
};

// Splits ":NAME" parameters out of an SQL text: the text with "?" in their place and
// the names in order (upper case). Quoted literals, quoted names and comments are kept.
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql ParseSqlParams(const QString& sql);

// Runs a statement without result on a transaction and returns; the convenience
// for one-off statements (schema scripts, tests).
void ExecSQL(FbTransaction& transaction, const QString& sql, const QVariantList& params = {},
             bool parseParams = true);
// First column of the first row, or `defaultValue` when no row comes back.
QVariant SelectValue(FbTransaction& transaction, const QString& sql, const QVariantList& params = {},
                     const QVariant& defaultValue = {});
// Every row of a query.
std::vector<FbRow> SelectRows(FbTransaction& transaction, const QString& sql, const QVariantList& params = {});
// The first row by column name, empty when no row comes back.
QVariantHash SelectRecord(FbTransaction& transaction, const QString& sql, const QVariantList& params = {});
