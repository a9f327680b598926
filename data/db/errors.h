#pragma once
// The program's one error path: every failure is an exception derived from VeskError.
// - AppError: the program's own message for the operator (Bulgarian), shown as it is.
// - AccessDenied: the operator lacks a right; shown as "Нямате право на достъп!".
// - ConversionError: a typed text that is not a number or a date.
// - DbError: a failure reported by the database server, with its codes.
#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

class VeskError : public std::runtime_error {
public:
    explicit VeskError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
    virtual QString className() const { return QStringLiteral("VeskError"); }

private:
    QString m_message;
};

class AppError : public VeskError {
public:
    using VeskError::VeskError;
    QString className() const override { return QStringLiteral("AppError"); }
};

class AccessDenied : public VeskError {
public:
    using VeskError::VeskError;
    QString className() const override { return QStringLiteral("AccessDenied"); }
};

class ConversionError : public VeskError {
public:
    using VeskError::VeskError;
    QString className() const override { return QStringLiteral("ConversionError"); }
};

// Firebird error codes the program reacts to.
namespace FbCode {
constexpr long Deadlock = 335544336;            // "deadlock" (row conflict under nowait)
constexpr long LockConflict = 335544345;        // "lock conflict on no wait transaction"
constexpr long UpdateConflict = 335544451;      // "update conflicts with concurrent update"
constexpr long ConcurrentTransaction = 335544878;
constexpr long ForeignKey = 335544466;          // "violation of FOREIGN KEY constraint"
constexpr long UniqueKey = 335544665;           // "violation of PRIMARY or UNIQUE KEY constraint"
constexpr long CheckConstraint = 335544558;     // "Operation violates CHECK constraint"
constexpr long NotNull = 335544347;             // "validation error for column"
constexpr long DatabaseShutdown = 335544528;    // the database has been shut down
constexpr long NetworkError = 335544721;        // "Unable to complete network request"
constexpr long NetRead = 335544726;             // "Error reading data from the connection"
constexpr long NetWrite = 335544727;            // "Error writing data to the connection"
constexpr long ConversionStr = 335544334;       // "conversion error from string"
constexpr long BadDate = 335544321;             // arithmetic/conversion errors group
constexpr long ConnectionShutdown = 335544856;  // "connection shutdown": the database was shut down under us
constexpr long IoWrite = 335544737;             // a write of the database file failed (a full disk)
constexpr long OutOfTempSpace = 335544985;      // no room left for sorting
}

class DbError : public VeskError {
public:
    DbError(const QString& message, long errorCode, int sqlCode, QVector<long> codes,
            QStringList stringArgs)
        : VeskError(message), m_errorCode(errorCode), m_sqlCode(sqlCode),
          m_codes(std::move(codes)), m_stringArgs(std::move(stringArgs)) {}
    QString className() const override { return QStringLiteral("DbError"); }

    // The first error code of the status (IBErrorCode).
    long errorCode() const { return m_errorCode; }
    int sqlCode() const { return m_sqlCode; }
    const QVector<long>& codes() const { return m_codes; }
    bool hasCode(long code) const { return m_codes.contains(code); }
    // The string arguments of the status in order (constraint name, table, ...).
    const QStringList& stringArgs() const { return m_stringArgs; }
    // The constraint a violation names (empty when none): the first string argument.
    QString constraintName() const { return m_stringArgs.isEmpty() ? QString() : m_stringArgs.first(); }

    // Another transaction holds the row (nowait): deadlock / update conflict / lock conflict.
    bool isLockConflict() const
    {
        return hasCode(FbCode::Deadlock) || hasCode(FbCode::UpdateConflict) ||
               hasCode(FbCode::ConcurrentTransaction) || hasCode(FbCode::LockConflict);
    }
    bool isConstraintViolation() const
    {
        return hasCode(FbCode::ForeignKey) || hasCode(FbCode::UniqueKey) ||
               hasCode(FbCode::CheckConstraint);
    }
    bool isShutdown() const { return hasCode(FbCode::DatabaseShutdown) || hasCode(FbCode::ConnectionShutdown); }
    // The server could not write the database or its work files: most often a full disk.
    bool isDiskFull() const { return hasCode(FbCode::IoWrite) || hasCode(FbCode::OutOfTempSpace); }
    bool isConnectionLost() const
    {
        return hasCode(FbCode::NetworkError) || hasCode(FbCode::NetRead) || hasCode(FbCode::NetWrite);
    }

private:
    long m_errorCode;
    int m_sqlCode;
    QVector<long> m_codes;
    QStringList m_stringArgs;
};
