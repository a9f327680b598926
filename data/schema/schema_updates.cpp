#include "schema/schema_updates.h"

#include "db/fb.h"
#include "db/prompt.h"
#include "db/errors.h"
#include "db/password_digest.h"
#include "db/run_log.h"
#include "files/atomic_file.h"
#include "schema/sql_script.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kAppTitle = QStringLiteral("Vesk & LS");

// Steps whose statements the original update ran one by one from a fixed list; they
// differ from script steps only in how a failure is reported.
// Step 10 removes sick type 5, which certificates may still name.
constexpr int kStepRemovingSickTypeFive = 10;

constexpr int kInlineSteps[] = {4, 14, 17, 20, 29, 34, 35, 38, 39, 42, 43, 47, 48, 50, 51, 52, 54, 56, 57, 59};

QString stepFile(const char* folder, int number, const char* suffix = "")
{
    return SchemaScriptPath(QStringLiteral("%1/step%2%3.sql")
                                .arg(QLatin1String(folder))
                                .arg(number, 2, 10, QLatin1Char('0'))
                                .arg(QLatin1String(suffix)));
}

QString scriptName(const QString& path)
{
    const QString prefix = SchemaScriptPath({});
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

}

const QVector<SchemaStep>& SchemaSteps()
{
    static const QVector<SchemaStep> steps = [] {
        QVector<SchemaStep> list;
        for (int n = 2; n <= kSchemaVersion; ++n) {
            const bool isInline = std::find(std::begin(kInlineSteps), std::end(kInlineSteps), n) != std::end(kInlineSteps);
            list.append({n, n == 2 ? StepKind::FirstSickType : isInline ? StepKind::Inline : StepKind::Script});
        }
        return list;
    }();
    return steps;
}

int ReadSchemaVersion(FbDatabase& db)
{
    try {
        FbTransaction transaction(db, TransactionOptions::readCommitted().setReadOnly(true));
        transaction.start();
        const QVariant id = SelectValue(transaction, QStringLiteral("SELECT ID FROM VER"));
        transaction.rollback();
        return id.isNull() ? 0 : id.toInt();
    } catch (const DbError&) {
        return 0;
    }
}

QString UnusableVersionMessage(int version, int requiredVersion)
{
    if (version <= 0) return QStringLiteral("Грешка при определянето на версията на данните!\nНе може да продължите работа!");
    if (version > requiredVersion)
        return QStringLiteral("Данните имат по-нова версия от\nверсията на ") + kAppTitle +
               QStringLiteral("!\nНе може да продължите работа!");
    return {};
}

TUpdates::TUpdates(FbDatabase& db, Prompt& prompt, RunLog* log, int requiredVersion)
    : m_db(db), m_prompt(prompt), m_log(log), m_requiredVersion(requiredVersion)
{
}

bool TUpdates::RunSchemaUpdate()
{
    recoverInterruptedUpdate();
    const int version = ReadSchemaVersion(m_db);
    if (const QString refusal = UnusableVersionMessage(version, m_requiredVersion); !refusal.isEmpty()) {
        m_prompt.show(version <= 0 ? Prompt::Kind::Error : Prompt::Kind::Warning, refusal);
        return true;
    }
    if (version == m_requiredVersion) return false;
    if (m_db.attachedUserCount() != 1) {
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Необходима е модификация на данните.\n"
                                                          "Всички потребители трябва да преустановят работа.\n"
                                                          "След това стартирайте отново ") +
                                               kAppTitle + QLatin1Char('!'));
        return true;
    }
    if (!m_db.params().embedded()) return !ApplyStepsAfter(version);

    // A local file is copied before its update. A step that fails is rolled back by the
    // database and the next start resumes with it; the copy is for a run that ends in
    // the middle of a step (killed, power lost), which the next start undoes with it.
    const QString copy = safetyCopyPath();
    m_db.close();
    try {
        CopyFileAtomically(m_db.params().databasePath, copy);
    } catch (const AppError& e) {
        m_db.open();
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Данните не могат да бъдат обновени: не мога да направя копие "
                                                          "на базата данни преди обновяването.\n") + e.message());
        return true;
    }
    m_db.open();
    const bool done = ApplyStepsAfter(version);
    QFile::remove(copy);
    return !done;
}

QString TUpdates::safetyCopyPath() const { return m_db.params().databasePath + QStringLiteral(".before-update"); }

// Puts back the copy of a local database taken before an update that was interrupted.
void TUpdates::restoreSafetyCopy()
{
    const QString copy = safetyCopyPath();
    m_db.close();
    CopyFileAtomically(copy, m_db.params().databasePath);
    QFile::remove(copy);
    m_db.open();
    if (m_log) m_log->write(QStringLiteral("Базата данни е върната във вида си преди обновяването (версия %1).").arg(ReadSchemaVersion(m_db)));
}

// The copy of an earlier update is still there: that update was interrupted, unless it
// reached the new version and only the clean-up was missed.
void TUpdates::recoverInterruptedUpdate()
{
    if (!m_db.params().embedded() || !QFile::exists(safetyCopyPath())) return;
    if (ReadSchemaVersion(m_db) == m_requiredVersion)
        QFile::remove(safetyCopyPath());
    else
        restoreSafetyCopy();
}

bool TUpdates::ApplyStepsAfter(int fromVersion)
{
    for (const SchemaStep& step : SchemaSteps()) {
        if (step.number <= fromVersion || step.number > m_requiredVersion) continue;
        if (!applyStep(step)) return false;
    }
    return true;
}

// A step's definitions are committed statement by statement (later statements and the
// data part use what they create); its data and the new version number are one
// transaction, so a failed step leaves VER at the step before and runs again next time.
bool TUpdates::applyStep(const SchemaStep& step)
{
    if (step.number == kStepRemovingSickTypeFive && step.number != m_failingStep) return applyStepRemovingSickTypeFive();
    try {
        const QVector<SqlStatement> definitions = LoadSqlScript(stepFile("steps", step.number, "_ddl"));
        RunSqlStatementsCommitted(m_db, definitions);
        if (!definitions.isEmpty()) m_db.reconnect();

        QVector<SqlStatement> data = LoadSqlScript(stepFile("steps", step.number));
        data += LoadSqlScript(stepFile("fixed", step.number));
        data += LoadSqlScript(stepFile("legal", step.number));
        if (step.number == m_failingStep)
            data.append({QStringLiteral("UPDATE VER SET ID = 1 / 0"), QStringLiteral("test"), 1});
        data.append({QStringLiteral("UPDATE VER SET ID = %1").arg(step.number), QStringLiteral("TUpdates"), 1});

        FbTransaction transaction(m_db);
        RunSqlStatements(transaction, data);
        // Digests need the program: the step's own transaction turns the stored passwords.
        if (step.number == kPasswordDigestStep) DigestStoredPasswords(transaction);
        transaction.commit();
        return true;
    } catch (const ScriptError& e) {
        logFailure(scriptName(e.statement().source), e.statement().text, e.statement().line, e.message());
        reportFailure(step, e.message());
    } catch (const DbError& e) {
        logFailure(QStringLiteral("step %1").arg(step.number), {}, 0, e.message());
        reportFailure(step, e.message());
    }
    return false;
}

// The version advances first; a sick type 5 still in use is kept and logged, so such a
// database does not stop at every start over a row it needs.
bool TUpdates::applyStepRemovingSickTypeFive()
{
    try {
        FbTransaction transaction(m_db);
        ExecSQL(transaction, QStringLiteral("UPDATE VER SET ID = %1").arg(kStepRemovingSickTypeFive));
        transaction.commit();
    } catch (const DbError& e) {
        logFailure(QStringLiteral("step %1").arg(kStepRemovingSickTypeFive), {}, 0, e.message());
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Вътрешна грешка при Update! Виж vesk.log!"));
        return false;
    }
    try {
        FbTransaction transaction(m_db);
        RunSqlStatements(transaction, LoadSqlScript(stepFile("legal", kStepRemovingSickTypeFive)));
        transaction.commit();
    } catch (const AppError& e) {
        logKeptRow(e.message());
    } catch (const DbError& e) {
        logKeptRow(e.message());
    }
    return true;
}

void TUpdates::logKeptRow(const QString& reason)
{
    if (m_log) m_log->write(QStringLiteral("Видът болничен 5 се използва и остава: ") + reason);
}

void TUpdates::logFailure(const QString& sender, const QString& sql, int line, const QString& error)
{
    if (!m_log) return;
    m_log->writeRaw(QStringLiteral("Sender: ") + sender + QStringLiteral("\r\nOn executing SQL: ") + sql +
                    QStringLiteral("\n\rin line #") + QString::number(line) + QStringLiteral(" error:") + error +
                    QStringLiteral("\n\r"));
}

void TUpdates::reportFailure(const SchemaStep& step, const QString& serverMessage)
{
    switch (step.kind) {
    case StepKind::Script:
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Вътрешна грешка при Update! Виж vesk.log!"));
        break;
    case StepKind::Inline:
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Вътрешна грешка!\n") + serverMessage);
        break;
    case StepKind::FirstSickType:
        m_prompt.show(Prompt::Kind::Error, QStringLiteral("Update error! See vesk.log file."));
        break;
    }
}
