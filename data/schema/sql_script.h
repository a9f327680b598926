#pragma once
// SQL scripts in the style of isql: statements ended by a terminator that "SET TERM"
// changes, comments, and "INPUT 'path';" to run another script. The schema scripts
// are Qt resources under ":/schema/sql/".
#include "db/errors.h"

#include <QString>
#include <QVector>

class FbTransaction;
class FbDatabase;

// One statement of a script: its text (terminator removed) and where it starts.
struct SqlStatement {
    QString text;
    QString source;  // the script file
    int line = 0;    // 1-based line of the statement's first character
};

// Splits a script into statements; "SET TERM" is applied and dropped, "INPUT" is kept
// as a statement of its own (see LoadSqlScript).
QVector<SqlStatement> SplitSqlScript(const QString& text, const QString& source);

// Reads a script file and the scripts it names with INPUT (relative to its folder).
// A missing file yields no statements: optional scripts may be absent.
QVector<SqlStatement> LoadSqlScript(const QString& path);

// The path of a schema script: ":/schema/sql/" + relative path.
QString SchemaScriptPath(const QString& relativePath);

// A statement of a script that the server refused.
class ScriptError : public AppError {
public:
    ScriptError(SqlStatement statement, const QString& serverMessage)
        : AppError(serverMessage), m_statement(std::move(statement)) {}
    QString className() const override { return QStringLiteral("ScriptError"); }
    const SqlStatement& statement() const { return m_statement; }

private:
    SqlStatement m_statement;
};

// Runs the statements one by one in `transaction` (no parameters are parsed, so
// procedure bodies keep their variables). The first failing one throws ScriptError.
void RunSqlStatements(FbTransaction& transaction, const QVector<SqlStatement>& statements);

// True for INSERT, UPDATE, DELETE, MERGE and SELECT: statements that define nothing.
bool IsDataStatement(const QString& sql);

// Runs definitions as isql does with autoddl: every statement other than a data statement
// is committed at once, so later statements see the objects earlier ones created; runs of
// data statements share one transaction.
void RunSqlStatementsCommitted(FbDatabase& db, const QVector<SqlStatement>& statements);
