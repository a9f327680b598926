#include "schema/create_database.h"

#include "db/errors.h"
#include "db/prompt.h"
#include "db/run_log.h"
#include "schema/sql_script.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The fixed rows of version 1: every file of fixed/ except the ones of later steps.
QVector<SqlStatement> fixedRows()
{
    static const QRegularExpression stepFile(QStringLiteral("^step\\d+\\.sql$"));
    QVector<SqlStatement> statements;
    const QDir folder(SchemaScriptPath(QStringLiteral("fixed")));
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (!stepFile.match(name).hasMatch()) statements += LoadSqlScript(folder.filePath(name));
    }
    return statements;
}

void createVersionOne(FbDatabase& db)
{
    FbTransaction definitions(db);
    RunSqlStatements(definitions, LoadSqlScript(SchemaScriptPath(QStringLiteral("base/base.sql"))));
    definitions.commit();

    QVector<SqlStatement> rows = LoadSqlScript(SchemaScriptPath(QStringLiteral("base/base_data.sql")));
    rows += fixedRows();
    rows += LoadSqlScript(SchemaScriptPath(QStringLiteral("legal/base.sql")));
    FbTransaction data(db);
    RunSqlStatements(data, rows);
    data.commit();
}

}

std::unique_ptr<FbDatabase> CreateDatabase(const ConnectionParams& params, int version, RunLog* log)
{
    if (version < 1 || version > kSchemaVersion)
        throw AppError(QStringLiteral("Версията трябва да е от 1 до %1.").arg(kSchemaVersion));
    // A new file is built without forced writes (several times faster, and nothing is
    // lost if the build fails: the file is useless then anyway); they go on at the end.
    ConnectionParams building = params;
    building.forcedWrites = false;
    auto db = std::make_unique<FbDatabase>(building);
    try {
        db->create();
    } catch (const DbError& e) {
        // The engine's words (a read-only or missing folder, a full disk) follow the operator's.
        throw AppError(QStringLiteral("Не мога да създам базата данни!\n%1\n%2").arg(params.databaseName(), e.message()));
    }
    try {
        createVersionOne(*db);
    } catch (const ScriptError& e) {
        throw AppError(QStringLiteral("%1, ред %2: %3")
                           .arg(e.statement().source.mid(SchemaScriptPath({}).size()))
                           .arg(e.statement().line)
                           .arg(e.message()));
    }
    db->reconnect();
    RecordingPrompt prompt;
    if (!TUpdates(*db, prompt, log, version).ApplyStepsAfter(1)) throw AppError(prompt.messages.join(QLatin1Char('\n')));
    db->close();
    ConnectionParams finished = params;
    finished.forcedWrites = true;
    db->setParams(finished);
    db->open();
    db->close();
    db->setParams(params);
    db->open();
    return db;
}
