#pragma once
// The schema update TUpdates: brings a database from the version in its table VER to the
// version this program needs, one numbered step at a time, and refuses databases that it
// cannot or must not update.
#include <QString>
#include <QVector>

class FbDatabase;
class Prompt;
class RunLog;

// The version of the schema this program works with.
constexpr int kSchemaVersion = 70;

// How a step reports a failure to the operator.
enum class StepKind {
    Script,         // "Вътрешна грешка при Update! Виж vesk.log!"
    Inline,         // "Вътрешна грешка!" and the server's message
    FirstSickType,  // step 2: "Update error! See vesk.log file."
};

// One numbered step. Its scripts follow from the number (see data/schema/README.md):
// the definitions steps/stepNN_ddl.sql, then in one transaction steps/stepNN.sql,
// fixed/stepNN.sql and legal/stepNN.sql.
struct SchemaStep {
    int number;
    StepKind kind;
};

// Every step from 2 to kSchemaVersion, in order.
const QVector<SchemaStep>& SchemaSteps();

// The version stored in VER; 0 when the table, its row or its value cannot tell it.
int ReadSchemaVersion(FbDatabase& db);

// What stops all work on a database before anything is read or written: it cannot tell
// its version, or it is newer than the program. Empty when the version is usable (it may
// still be due for the update).
QString UnusableVersionMessage(int version, int requiredVersion = kSchemaVersion);

class TUpdates {
public:
    // `log` may be null (nothing to log to); `requiredVersion` is kSchemaVersion except
    // where a database of an older version is made on purpose.
    TUpdates(FbDatabase& db, Prompt& prompt, RunLog* log, int requiredVersion = kSchemaVersion);

    // Checks the version and applies the due steps; true when the program must stop.
    // A local database is copied beside itself ("<file>.before-update") first; the run
    // after an interrupted update puts the copy back before it updates again.
    bool RunSchemaUpdate();

    // Applies the steps after `fromVersion` up to the required version without the checks
    // of RunSchemaUpdate; false after a failed step (reported through the prompt).
    bool ApplyStepsAfter(int fromVersion);

    // For tests: the data part of this step fails after its scripts ran.
    void setFailingStep(int number) { m_failingStep = number; }

private:
    bool applyStep(const SchemaStep& step);
    QString safetyCopyPath() const;
    void restoreSafetyCopy();
    void recoverInterruptedUpdate();
    bool applyStepRemovingSickTypeFive();
    void logKeptRow(const QString& reason);
    void logFailure(const QString& sender, const QString& sql, int line, const QString& error);
    void reportFailure(const SchemaStep& step, const QString& serverMessage);

    FbDatabase& m_db;
    Prompt& m_prompt;
    RunLog* m_log;
    int m_requiredVersion;
    int m_failingStep = 0;
};
