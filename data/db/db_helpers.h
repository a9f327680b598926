#pragma once
// Shared routines of data access: the transaction protocol of short statements,
// single values, the option store, reopening a dataset on the same record, the trial
// delete and the delete confirmation, the audit trail and the entity texts.
#include "db/dataset.h"
#include "db/fb.h"
#include "db/prompt.h"

#include <QString>
#include <QVariant>

class Tdm;

// ---- the transaction protocol
// If active, commit-retaining; otherwise start.
void StartOrCommitRetaining(FbTransaction& t);
void CommitRetainingIfActive(FbTransaction& t);
void RollbackRetainingIfActive(FbTransaction& t);

// One unit of work on a transaction: starts it (or commits-retaining what went before),
// and rolls back retaining when it goes out of scope uncommitted, a throw included.
// A null transaction makes a guard that does nothing (a window that leaves the unit to its caller).
class TransactionGuard {
public:
    explicit TransactionGuard(FbTransaction& t) : TransactionGuard(&t) {}
    explicit TransactionGuard(FbTransaction* t);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    // Undoes the work now; errors of the rollback go to the caller.
    void rollback();

private:
    FbTransaction* m_t;
    bool m_done = false;
};

// Runs `work` as one unit on `t`: all of it is committed (retaining), or on any failure
// all of it is rolled back (retaining) and the error goes on to the caller.
template <typename F>
auto InTransaction(FbTransaction& t, F&& work)
{
    TransactionGuard unit(t);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        unit.commit();
    } else {
        auto result = work();
        unit.commit();
        return result;
    }
}

// ---- statements and values
// Replaces the statement's text and executes it; the caller brackets it with the protocol.
bool ExecWorkSQL(FbStatement& statement, const QString& text, const QVariantList& params = {});
// Column `column` (from 0) of the first row, or `defaultValue` when no row comes back.
QVariant QueryValue(Tdm& dm, const QString& text, int column, const QVariant& defaultValue,
                    const QVariantList& params = {});
bool TableExists(Tdm& dm, const QString& name);

// ---- options (table OPTIONS); keys and values are bound, never pasted into the text
QString ReadOption(Tdm& dm, const QString& key);
void WriteOption(Tdm& dm, const QString& key, const QString& value);

// ---- entity texts (table DB_FORMS)
struct FormStrings {
    QString fsCaption;
    QString fsEntity;
    QString fsGender;     // "m", "f", "n" or "p"
    QString fsTableName;
    QString fsDomain;
    int fsFormId = -1;    // -1: no form number, so no rights to check (open to everybody)
    int fsHelpContext = 0;
    // The entity's DB_FORMS row could not be read: nobody but the service account may open it.
    bool fsMissing = false;
    // The database module the texts were read from, which the entity's windows work with
    // (none for windows that need no database).
    Tdm* dm = nullptr;
    bool found() const { return fsFormId >= 0; }
};
// Never throws: a missing row or a failure gives empty texts (and form number -1),
// and the failure is written to the run log when a log is at hand.
FormStrings GetFormStrings(Tdm& dm, const QString& tableName);

// ---- datasets
QVariant GetKeyValues(const RecordSet& set, const QString& keyFields = QStringLiteral("ID"));
void ReopenAndLocate(RecordSet& set, const QString& keyFields, const QVariant& keyValues, int fetch = -1);
void Reopen(DataSet& set, const QString& keyFields = QStringLiteral("ID"), int fetch = -1,
            bool closeOnNullParam = false);
void RefreshKeepingPosition(RecordSet& set, const QString& keyField = QStringLiteral("ID"));
bool HasNullParam(const DataSet& set);
using DataSetParams = QVector<QPair<QString, QVariant>>;
DataSetParams SaveDataSetParams(const DataSet& set);
void RestoreDataSetParams(DataSet& set, const DataSetParams& params);

// ---- delete support
// The trial delete: runs the dataset's delete statement for the current record and
// always undoes it. False (with a warning through `prompt` when given) when the
// database refuses; a row conflict goes on to the caller as the error it is.
bool CanDeleteRecord(Tdm& dm, DataSet& set, Prompt* prompt, const QString& prefix);
// Asks the operator and deletes the current record; true when deleted.
bool ConfirmAndDelete(Tdm& dm, RecordSet& set, const FormStrings& fs, bool checkFirst, Prompt& prompt,
                      int userId);

// ---- audit trail (table USER_ACTIONS)
class AuditTrail {
public:
    // Switched on when the first list window opens and the table exists.
    static void SetEnabled(bool on);
    static bool Enabled();
};
// Records an insert (1), edit (2) or delete (3) of `key` in the dataset's transaction.
// Never throws: a failed write is logged.
void LogUserAction(Tdm& dm, DataSet& set, RecordSet::State state, const QVariant& key, bool isDelete, int userId);

// Gender-agreeing word for "the selected one": "избрания", "избраната", "избраното", "избраните".
QString SelectedWord(const QString& gender);
