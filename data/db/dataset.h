#pragma once
// Record sets: rows of named fields with a current record, browse/edit/insert states,
// post and cancel. `DataSet` reads and writes a database table through its select,
// insert, modify, delete and refresh statements; `MemTable` keeps its rows in memory
// with the same field interface. Every list, dialog and calculation uses these.
#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

// What a column is and how screens show it.
struct FieldDef {
    QString name;  // upper case
    FbColumn::Kind kind = FbColumn::Kind::Text;
    int size = 0;             // characters for text
    bool required = false;    // NOT NULL in the table
    QString displayLabel;     // caption; "A|B" makes a two-level grid header
    QString displayFormat;    // "#,##0.00", "0.000", "dd.MM.yyyy"
    QString editFormat;       // empty: numbers are edited with the display format less its commas
    bool visible = true;
    bool readOnly = false;
    int displayWidth = 0;
    // A length of service in 360-day units (an integer), shown and typed as "YY:MM:DD".
    bool days360 = false;
    // Returns an error message for a value the field refuses, or an empty text.
    std::function<QString(const QVariant&)> validator;

    bool isNumeric() const { return kind == FbColumn::Kind::Integer || kind == FbColumn::Kind::Float; }
    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
    QString effectiveEditFormat() const;
};

class RecordSet;

// A column of the current record.
class Field {
public:
    Field(RecordSet* set, int index) : m_set(set), m_index(index) {}
    const FieldDef& def() const;
    const QString& fieldName() const { return def().name; }
    int index() const { return m_index; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    QDate asDate() const;

    void setValue(const QVariant& v) const;
    void clear() const { setValue(QVariant()); }
    // The value as a list shows it, and as an edit box shows it.
    QString displayText() const;
    QString editText() const;
    // Parses typed text by the field's kind; ConversionError when it is not a number or date.
    void setText(const QString& text) const;

private:
    RecordSet* m_set;
    int m_index;
};

// The value typed text gives a field of this kind (null for a blank number or date);
// ConversionError when it is not a number, date or time.
QVariant ParseFieldText(const FieldDef& d, const QString& text);

class RecordSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    struct LocateOptions {
        bool caseInsensitive = false;
        bool partialKey = false;
    };

    explicit RecordSet(QObject* parent = nullptr);
    ~RecordSet() override;

    // Fields.
    int fieldCount() const { return int(m_defs.size()); }
    const FieldDef& fieldDef(int index) const { return m_defs[index]; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name);
    Field field(int index) { return Field(this, index); }
    QStringList fieldNames() const;
    // Display settings by column name; they outlive closing and reopening.
    FieldDef& fieldSettings(const QString& name);

    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    QVariant oldValue(const QString& name) const;
    QVariant oldValue(int index) const;
    void setValue(const QString& name, const QVariant& v);
    void setValue(int index, const QVariant& v);
    bool isAssigned(int index) const;

    // Opening and moving.
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_current; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options);
    bool locate(const QString& field, const QVariant& value) { return locate({field}, {value}, {}); }

    // Editing.
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    // Posts a pending edit, as moving away from a record does.
    void checkBrowseMode();

    // A row as stored, for grids.
    QVariant rowValue(int row, int index) const;
    const FbRow& rowValues(int row) const { return m_rows[size_t(row)]; }

    // Hooks a screen or calculation can set.
    std::function<void(RecordSet&)> onNewRecord;
    std::function<void(RecordSet&)> beforePost;
    std::function<void(RecordSet&)> afterPost;
    std::function<void(RecordSet&)> beforeDelete;
    std::function<void(RecordSet&)> afterDelete;
    std::function<void(RecordSet&)> afterScroll;
    std::function<void(RecordSet&)> afterOpen;

Q_SIGNALS:
    void stateChanged();
    void currentChanged(int row);
    // Row changes come in pairs: "about to" before the rows change, the other after,
    // so that a model on top can bracket them as Qt's model rules require.
    void aboutToReset();
    void dataReset();
    void rowChanged(int row);
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

protected:
    // Fill the field definitions and the rows.
    virtual void doOpen(QVector<FieldDef>& defs, std::vector<FbRow>& rows) = 0;
    virtual void doClose() {}
    // Store a new or changed record; `values` may be updated (keys, refreshed columns).
    virtual void doInsert(FbRow& values) = 0;
    virtual void doUpdate(FbRow& values, const FbRow& oldValues) = 0;
    virtual void doDelete(const FbRow& values) = 0;
    // Gives a new record its key before the required fields are checked.
    virtual void assignNewKey(FbRow&) {}

    void replaceRow(int row, const FbRow& values);
    void setDefs(QVector<FieldDef> defs);
    void setRows(std::vector<FbRow> rows);
    void checkActive() const;
    static QString normalName(const QString& name) { return name.trimmed().toUpper(); }

private:
    friend class Field;
    void setCurrent(int row);
    void startEditing(State state, int row);
    void insertEmptyRow(int row);
    void removeRow(int row);
    void checkRequired() const;
    void rebuildIndex();

    QVector<FieldDef> m_defs;
    QHash<QString, int> m_index;
    QHash<QString, FieldDef> m_settings;
    std::vector<FbRow> m_rows;
    FbRow m_buffer;       // the record being edited or inserted
    FbRow m_old;          // its values before editing
    QVector<bool> m_assigned;
    State m_state = State::Inactive;
    int m_current = -1;
    int m_editRow = -1;
    bool m_eof = true;
    bool m_bof = true;
};

// A table of the database, edited through its statements. Statement parameters
// are ":COLUMN" (the new value) and ":OLD_COLUMN" (the value before the edit).
class DataSet : public RecordSet {
    Q_OBJECT
public:
    DataSet(FbDatabase& db, FbTransaction& transaction, QObject* parent = nullptr);

    FbDatabase& database() const { return *m_db; }
    FbTransaction& transaction() const { return *m_transaction; }
    void setTransaction(FbTransaction& t);

    void setSelectSQL(const QString& sql);
    const QString& selectSQL() const { return m_selectSQL; }
    QString& insertSQL() { return m_insertSQL; }
    QString& modifySQL() { return m_modifySQL; }
    QString& deleteSQL() { return m_deleteSQL; }
    QString& refreshSQL() { return m_refreshSQL; }
    void setInsertSQL(const QString& s) { m_insertSQL = s; }
    void setModifySQL(const QString& s) { m_modifySQL = s; }
    void setDeleteSQL(const QString& s) { m_deleteSQL = s; }
    void setRefreshSQL(const QString& s) { m_refreshSQL = s; }
    bool canModify() const { return !m_modifySQL.isEmpty(); }
    bool canInsert() const { return !m_insertSQL.isEmpty(); }
    bool canDelete() const { return !m_deleteSQL.isEmpty(); }

    // Parameters of the select statement.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    bool hasNullParam() const;
    const QHash<QString, QVariant>& params() const { return m_params; }

    // The key column takes the generator's next value when a new record is posted without one.
    void setGenerator(const QString& generator, const QString& keyField = QStringLiteral("ID"));
    const QString& generator() const { return m_generator; }

    // Reads the current record again through the refresh statement.
    void refreshRecord();

    // Binds a statement's parameters from the current record (":X" new, ":OLD_X" old).
    void bindFromRecord(FbStatement& statement, const FbRow& values, const FbRow& oldValues) const;

protected:
    void doOpen(QVector<FieldDef>& defs, std::vector<FbRow>& rows) override;
    void doInsert(FbRow& values) override;
    void doUpdate(FbRow& values, const FbRow& oldValues) override;
    void doDelete(const FbRow& values) override;
    void assignNewKey(FbRow& values) override;

private:
    void runWrite(const QString& sql, FbRow& values, const FbRow& oldValues);
    void holdUnchangedRow(const FbRow& values, const FbRow& oldValues);
    void refreshInto(FbRow& values);

    FbDatabase* m_db;
    FbTransaction* m_transaction;
    QString m_selectSQL, m_insertSQL, m_modifySQL, m_deleteSQL, m_refreshSQL;
    QHash<QString, QVariant> m_params;
    QString m_generator, m_keyField;
};

// Rows kept in memory, with fields declared by the program.
class MemTable : public RecordSet {
    Q_OBJECT
public:
    explicit MemTable(QObject* parent = nullptr);
    void addField(const QString& name, FbColumn::Kind kind, int size = 0, const QString& label = {});
    void clearFields();
    // Removes every row (the table stays open).
    void emptyTable();

protected:
    void doOpen(QVector<FieldDef>& defs, std::vector<FbRow>& rows) override;
    void doInsert(FbRow&) override {}
    void doUpdate(FbRow&, const FbRow&) override {}
    void doDelete(const FbRow&) override {}

private:
    QVector<FieldDef> m_declared;
};
