/*
 * Shared database routines used by the screens: transaction helpers, small queries on the work and
 * utility statements, reading and writing options, reading a table's form strings, reopening a
 * record set while keeping its place, and deleting a record with a trial run, a confirmation and
 * an audit entry. Most queries reuse `dm.WorkSQL` inside `dm.WorkTransaction`, so each closes that
 * statement before it returns. `TransactionGuard` brackets work that must be committed explicitly
 * and is rolled back otherwise. The audit switch is one flag for the whole program.
 */
#include "db/db_helpers.h"

#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"


namespace {
bool g_auditEnabled = false;

// Splits a ";"-separated key list and trims each name, so "ID; CODE;" gives "ID" and "CODE".
QStringList splitKeys(const QString& keyFields)
{
    QStringList keys = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& k : keys) k = k.trimmed();
    return keys;
}
}

// Commits retaining when a transaction is already running, so earlier work is committed before new
// work begins; otherwise starts it.
void StartOrCommitRetaining(FbTransaction& t)
{
    if (t.inTransaction())
        t.commitRetaining();
    else
        t.start();
}

void CommitRetainingIfActive(FbTransaction& t)
{
    if (t.inTransaction()) t.commitRetaining();
}

void RollbackRetainingIfActive(FbTransaction& t)
{
    if (t.inTransaction()) t.rollbackRetaining();
}

// A null transaction makes the guard do nothing at all.
TransactionGuard::TransactionGuard(FbTransaction* t) : m_t(t)
{
    if (m_t) StartOrCommitRetaining(*m_t);
}

TransactionGuard::~TransactionGuard()
{
    // A guard that was neither committed nor rolled back is rolled back here.
    if (m_done || !m_t) return;
    try {
        RollbackRetainingIfActive(*m_t);
    } catch (...) {
        // Already failing: the first error is the one the operator sees.
    }
}

void TransactionGuard::commit()
{
    if (m_t) CommitRetainingIfActive(*m_t);
    m_done = true;
}

void TransactionGuard::rollback()
{
    // Marked done first, so a rollback that throws is not repeated by the destructor.
    m_done = true;
    if (m_t) RollbackRetainingIfActive(*m_t);
}

bool ExecWorkSQL(FbStatement& statement, const QString& text, const QVariantList& params)
{
    // Closing first lets the shared statement take new text even when a previous query left its
    // cursor open.
    statement.close();
    statement.setSQL(text);
    // Parameters are bound by position, in the order they appear in the text.
    for (int i = 0; i < params.size(); ++i) statement.setParam(i, params[i]);
    statement.execute();
    return true;
}

// Runs on its own statement in the utility transaction, so it does not disturb a query open on
// `WorkSQL`; with no row it returns `defaultValue`.
QVariant QueryValue(Tdm& dm, const QString& text, int column, const QVariant& defaultValue, const QVariantList& params)
{
    return InTransaction(dm.UtilTransaction, [&] {
        FbStatement s(dm.Database, &dm.UtilTransaction);
        s.setSQL(text);
        for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
        s.execute();
        const QVariant v = s.fetch() ? s.value(column) : defaultValue;
        s.close();
        return v;
    });
}

bool TableExists(Tdm& dm, const QString& name)
{
    return InTransaction(dm.WorkTransaction, [&] {
        ExecWorkSQL(dm.WorkSQL,
                    QStringLiteral("select first 1 r.rdb$relation_name from rdb$relations r "
                                   "where r.rdb$relation_name = :table_name"),
                    {name.toUpper()});
        // True when at least one row names the table; the name is upper-cased because the system
        // table stores it that way.
        const bool found = dm.WorkSQL.fetch();
        dm.WorkSQL.close();
        return found;
    });
}

QString ReadOption(Tdm& dm, const QString& key)
{
    return InTransaction(dm.WorkTransaction, [&] {
        ExecWorkSQL(dm.WorkSQL, QStringLiteral("select val from options where opt = :opt"), {key});
        const QString v = dm.WorkSQL.fetch() ? dm.WorkSQL.value(0).toString() : QString();
        dm.WorkSQL.close();
        return v;
    });
}

void WriteOption(Tdm& dm, const QString& key, const QString& value)
{
    InTransaction(dm.WorkTransaction, [&] {
        // Counts the rows for the key to choose between inserting a new option and updating the
        // existing one.
        ExecWorkSQL(dm.WorkSQL, QStringLiteral("select count(val) from options where opt = :opt"), {key});
        const int count = dm.WorkSQL.fetch() ? dm.WorkSQL.value(0).toInt() : 0;
        dm.WorkSQL.close();
        if (count <= 0)
            // OPTIONS.ID is a plain key without a trigger: a new key takes it from the shared generator.
            ExecWorkSQL(dm.WorkSQL, QStringLiteral("insert into options (id, opt, val) values (gen_id(GENERAL_GEN_ID, 1), :opt, :val)"),
                        {key, value});
        else
            ExecWorkSQL(dm.WorkSQL, QStringLiteral("update options set val = :val where opt = :opt"), {value, key});
    });
}

FormStrings GetFormStrings(Tdm& dm, const QString& tableName)
{
    FormStrings fs;
    try {
        InTransaction(dm.WorkTransaction, [&] {
            ExecWorkSQL(dm.WorkSQL, QStringLiteral("select * from DB_FORMS where FORM_NAME = :name"), {tableName.toUpper()});
            if (!dm.WorkSQL.fetch())
                throw AppError(QStringLiteral("Table:\"%1\" not found in db_forms!").arg(tableName));
            // A column the table lacks gives an empty text rather than an error.
            auto text = [&](const char* col) {
                const int i = dm.WorkSQL.columnIndex(QLatin1String(col));
                return i < 0 ? QString() : dm.WorkSQL.value(i).toString().trimmed();
            };
            fs.fsCaption = text("FORM_CAPTION");
            fs.fsEntity = text("ENTITY");
            fs.fsGender = text("ENTITY_GENDER");
            fs.fsTableName = text("FORM_NAME");
            fs.fsDomain = text("DOMAIN_NAME");
            const QString formId = text("FORM_ID");
            // An empty FORM_ID becomes -1; a non-numeric one becomes 0 through `toInt`.
            fs.fsFormId = formId.isEmpty() ? -1 : formId.toInt();
            fs.fsHelpContext = text("HELP_CONTEXT").toInt();
            dm.WorkSQL.close();
        });
    } catch (const std::exception& e) {
        // Without its row an entity opens for nobody but the service account.
        fs = FormStrings{};
        // Any failure, including a missing row, resets every field and marks the strings as
        // missing.
        fs.fsMissing = true;
        dm.Log().write(QStringLiteral("GetFormStrings(%1): %2").arg(tableName, QString::fromStdString(e.what())));
    }
    // `dm` is set on both the found and the missing path.
    fs.dm = &dm;
    return fs;
}

// Keys the set lacks are skipped; one present key gives its bare value, several give a list, so
// "ID;CODE" with both present gives a two-element list, and none present gives an invalid value.
QVariant GetKeyValues(const RecordSet& set, const QString& keyFields)
{
    QVariantList values;
    bool any = false;
    for (const QString& k : splitKeys(keyFields)) {
        if (!set.hasField(k)) continue;
        any = true;
        values.append(set.value(k));
    }
    if (!any) return {};
    return values.size() == 1 ? values.first() : QVariant(values);
}

void ReopenAndLocate(RecordSet& set, const QString& keyFields, const QVariant& keyValues, int fetch)
{
    // A record being edited or inserted is left open, since closing would lose the pending change.
    if (set.isEditing()) return;
    Q_UNUSED(fetch);  // every row is read on opening
    set.close();
    set.open();
    if (!keyValues.isValid()) return;
    const QStringList keys = splitKeys(keyFields.isEmpty() ? QStringLiteral("ID") : keyFields);
    // Values are paired with keys by position; keys the reopened set lacks are dropped together
    // with their values before locating.
    const QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    QStringList present;
    QVariantList presentValues;
    for (int i = 0; i < keys.size() && i < values.size(); ++i)
        if (set.hasField(keys[i])) {
            present.append(keys[i]);
            presentValues.append(values[i]);
        }
    if (!present.isEmpty()) set.locate(present, presentValues, {});
}

void Reopen(DataSet& set, const QString& keyFields, int fetch, bool closeOnNullParam)
{
    if (closeOnNullParam && set.hasNullParam()) {
        set.close();
        return;
    }
    // The key is read before `ReopenAndLocate` closes the set, because closing loses the current
    // record.
    const QVariant keys = set.isActive() ? GetKeyValues(set, keyFields) : QVariant();
    ReopenAndLocate(set, keyFields, keys, fetch);
}

void RefreshKeepingPosition(RecordSet& set, const QString& keyField)
{
    if (set.isEditing()) return;
    // The key is read only from an open set that has the field; otherwise the set is reopened
    // without moving.
    const QVariant key = (!keyField.isEmpty() && set.isActive() && set.hasField(keyField)) ? set.value(keyField) : QVariant();
    set.close();
    set.open();
    if (key.isValid()) set.locate(keyField, key);
}

bool HasNullParam(const DataSet& set) { return set.hasNullParam(); }

DataSetParams SaveDataSetParams(const DataSet& set)
{
    DataSetParams out;
    for (const QString& n : set.paramNames()) out.append({n, set.param(n)});
    return out;
}

void RestoreDataSetParams(DataSet& set, const DataSetParams& params)
{
    for (const auto& [name, value] : params) set.setParam(name, value);
}

bool CanDeleteRecord(Tdm& dm, DataSet& set, Prompt* prompt, const QString& prefix)
{
    // Nothing to test counts as deletable: a set without a delete statement, or with no current
    // record.
    if (!set.canDelete() || set.recNo() < 0) return true;
    // The trial is never kept: the guard rolls it back on every path.
    TransactionGuard trialUnit(dm.WorkTransaction);
    try {
        FbStatement trial(dm.Database, &dm.WorkTransaction);
        trial.setSQL(set.deleteSQL());
        const FbRow& row = set.rowValues(set.recNo());
        // The stored row is bound both as new and old values, since the delete statement uses
        // ":OLD_X" parameters.
        set.bindFromRecord(trial, row, row);
        trial.execute();
        return true;
    } catch (const DbError& e) {
        trialUnit.rollback();
        // A lock conflict is passed on to the caller instead of being reported as a refusal.
        if (e.isLockConflict()) throw;
        if (!prompt) return false;
        QString message;
        // For a constraint violation the second string argument is taken as the table that still
        // refers to the record; its form strings name the module in the message.
        const QString table = e.stringArgs().size() >= 2 ? e.stringArgs().at(1) : QString();
        if (!e.isConstraintViolation() || table.isEmpty()) {
            message = prefix + QLatin1Char('\n') + e.message();
        } else {
            const FormStrings fs = GetFormStrings(dm, table);
            if (fs.found())
                message = prefix + QStringLiteral(", защото се използва в модул \"%1\" -> \"%2\"").arg(fs.fsDomain, fs.fsCaption);
            else
                message = prefix + QStringLiteral(", защото се използва");
        }
        prompt->show(Prompt::Kind::Warning, message);
        return false;
    }
}

QString SelectedWord(const QString& gender)
{
    static const QStringList words{QStringLiteral("избрания"), QStringLiteral("избраната"), QStringLiteral("избраното"),
                                   QStringLiteral("избраните")};
    static const QStringList genders{QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("n"), QStringLiteral("p")};
    // Maps a gender letter, case and spaces ignored, to the matching word form; " F " gives the
    // second word. Any other letter throws.
    const qsizetype i = genders.indexOf(gender.trimmed().toLower());
    if (i < 0) throw AppError(QStringLiteral("Невалиден род: ") + gender);
    return words[i];
}

bool ConfirmAndDelete(Tdm& dm, RecordSet& set, const FormStrings& fs, bool checkFirst, Prompt& prompt, int userId)
{
    auto* dataSet = qobject_cast<DataSet*>(&set);
    // The trial delete runs only for database-backed sets; a memory table goes straight to
    // confirmation.
    if (checkFirst && dataSet && !CanDeleteRecord(dm, *dataSet, &prompt, QStringLiteral("Не може да изтриете записа")))
        return false;
    QString question;
    // A NAME field lets the question quote the record's name; otherwise it uses the gender-matched
    // word and the entity.
    if (set.hasField(QStringLiteral("NAME")))
        question = QStringLiteral("Моля потвърдете изтриването на %1 \"%2\"").arg(fs.fsEntity, set.value(QStringLiteral("NAME")).toString().trimmed());
    else
        question = QStringLiteral("Моля потвърдете изтриването на %1 %2").arg(SelectedWord(fs.fsGender), fs.fsEntity);
    if (!prompt.confirm(question)) return false;
    // The key is read before `remove`, which moves the current record.
    const QVariant key = set.hasField(QStringLiteral("ID")) ? set.value(QStringLiteral("ID")) : QVariant();
    set.remove();
    // `isDelete` makes the entry a delete even though the state passed is Browse.
    if (dataSet) LogUserAction(dm, *dataSet, RecordSet::State::Browse, key, true, userId);
    return true;
}

void AuditTrail::SetEnabled(bool on) { g_auditEnabled = on; }
bool AuditTrail::Enabled() { return g_auditEnabled; }

void LogUserAction(Tdm& dm, DataSet& set, RecordSet::State state, const QVariant& key, bool isDelete, int userId)
{
    if (!g_auditEnabled) return;
    // Action codes: 1 insert, 2 edit, 3 delete; any other state without a delete logs nothing.
    int kind = 0;
    if (isDelete) kind = 3;
    else if (state == RecordSet::State::Insert) kind = 1;
    else if (state == RecordSet::State::Edit) kind = 2;
    if (kind == 0) return;
    try {
        const QString table = GetMainTableName(set.selectSQL());
        // Sets whose main table cannot be found or does not exist are not logged.
        if (table.isEmpty() || !TableExists(dm, table)) return;
        // The entry is written in the set's own transaction, so it is committed or rolled back
        // together with the change it records.
        FbStatement s(dm.Database, &set.transaction());
        // The built-in accounts (key 0) have no USERS row of their own: their entries keep no
        // user rather than being refused by the foreign key and lost.
        s.setSQL(QStringLiteral(
            "insert into user_actions(id, table_id, table_name, action_type, user_id, action_date_time) "
            "values(GEN_ID(GEN_USER_ACTIONS_ID, 1), :table_id, :table_name, :action_type, "
            "(select u.ID from USERS u where u.ID = :user_id), CURRENT_TIMESTAMP)"));
        s.setParam(QStringLiteral("table_id"), key);
        s.setParam(QStringLiteral("table_name"), table);
        s.setParam(QStringLiteral("action_type"), kind);
        s.setParam(QStringLiteral("user_id"), userId);
        s.execute();
    } catch (const std::exception& e) {
        // Auditing never stops the operator's work, but a lost entry must be seen.
        dm.Log().write(QStringLiteral("LogUserAction: ") + QString::fromStdString(e.what()));
    }
}
