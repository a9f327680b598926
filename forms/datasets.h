#pragma once
// The shared datasets of the tables that lists and lookups work on, built from the
// table's columns in the database: select with the looked-up names joined in, insert,
// modify, delete and refresh statements, the key generator, captions and formats.
// A list window works on its own copy, made by the same factory.
#include "db/dataset.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class Tdm;

// A column shown by name from another dataset: `field` shows `resultField` of the
// row of `lookupDataSet` whose `lookupKeyField` equals `keyField` of this record.
struct LookupDef {
    QString field;
    QString keyField;
    QPointer<DataSet> lookupDataSet;
    QString lookupKeyField = QStringLiteral("ID");
    QString resultField = QStringLiteral("NAME");
};

// Coded field: key values ("1;2") shown as texts ("да;не").
struct CodedDef {
    QString field;
    QStringList keys;
    QStringList texts;
};

// What a dataset carries beyond its statements; kept as a child of the dataset.
class DataSetExtras : public QObject {
    Q_OBJECT
public:
    explicit DataSetExtras(RecordSet* set) : QObject(set) { setObjectName(QStringLiteral("extras")); }
    QVector<LookupDef> lookups;
    QVector<CodedDef> coded;
    QHash<QString, QVariant> newRecordDefaults;
    // Makes a fresh dataset of the same definition (the per-window copy).
    std::function<DataSet*(QObject* parent)> factory;
};

DataSetExtras* Extras(const RecordSet& set);
DataSetExtras& EnsureExtras(RecordSet& set);
const LookupDef* FindLookup(const RecordSet& set, const QString& field);
const LookupDef* LookupByKey(const RecordSet& set, const QString& keyField);
const CodedDef* FindCoded(const RecordSet& set, const QString& field);

// The copy a list window works on: same statements, settings and extras.
DataSet* CopyDataSet(DataSet& source, QObject* parent);

class SharedDataSets : public QObject {
    Q_OBJECT
public:
    explicit SharedDataSets(Tdm& dm, QObject* parent = nullptr);
    // The database module's dataset of a table (closed until first used); nullptr for
    // a table the database does not have.
    DataSet* get(const QString& table);
    // A new dataset of the table's definition owned by `parent`.
    DataSet* create(const QString& table, QObject* parent);

    // The caption of a column of a table ("" when none is known).
    static QString Caption(const QString& table, const QString& column);

private:
    struct Column {
        QString name;
        bool computed = false;
    };
    struct ForeignKey {
        QString column;
        QString table;
    };
    struct TableInfo {
        QVector<Column> columns;
        QVector<ForeignKey> foreignKeys;
        QString generator;
        bool hasName = false;
        bool loaded = false;
    };
    const TableInfo& info(const QString& table);
    void define(DataSet& set, const QString& table);

    Tdm& m_dm;
    QHash<QString, TableInfo> m_info;
    QHash<QString, DataSet*> m_shared;
};

// The rows of `table` that belong to one master record: those whose `masterField` is the
// parameter MASTER_ID, in `orderBy` order (columns of the table); a new row takes the
// master. The master column and its looked-up name are hidden.
DataSet* CreateDetailDataSet(SharedDataSets& data, const QString& table, const QString& masterField,
                             const QStringList& orderBy, QObject* parent);

SharedDataSets* SharedData();
void SetSharedData(SharedDataSets* data);
