#include "datasets.h"

#include "text/text_utils.h"

#include "db/db_helpers.h"
#include "db/tdm.h"

#include <algorithm>

namespace {

struct ColumnCaption {
    const char16_t* table;
    const char16_t* column;
    const char16_t* caption;
};
struct TableGenerator {
    const char16_t* table;
    const char16_t* generator;
};
#include "catalogue_data.inc"

// Columns the operator never types: passwords and rights are edited by their own commands.
bool hiddenColumn(const QString& c)
{
    return c == QLatin1String("ID") || c == QLatin1String("PASSWD") || c == QLatin1String("USER_PASS") ||
           c == QLatin1String("USER_RIGHTS") || c == QLatin1String("EDITABLE");
}

// Ordering of a list: by NUMBER where the table numbers its rows, else by NAME.
QString orderBy(const QVector<QString>& cols)
{
    if (cols.contains(QStringLiteral("NUMBER"))) return QStringLiteral("t.NUMBER");
    if (cols.contains(QStringLiteral("FROM_DATE"))) return QStringLiteral("t.FROM_DATE");
    if (cols.contains(QStringLiteral("NAME"))) return QStringLiteral("t.NAME");
    return QStringLiteral("t.ID");
}

SharedDataSets* g_shared = nullptr;

} // namespace

SharedDataSets* SharedData() { return g_shared; }
void SetSharedData(SharedDataSets* data) { g_shared = data; }

DataSetExtras* Extras(const RecordSet& set) { return set.findChild<DataSetExtras*>(QStringLiteral("extras"), Qt::FindDirectChildrenOnly); }

DataSetExtras& EnsureExtras(RecordSet& set)
{
    if (DataSetExtras* e = Extras(set)) return *e;
    return *new DataSetExtras(&set);
}

const LookupDef* FindLookup(const RecordSet& set, const QString& field)
{
    if (DataSetExtras* e = Extras(set))
        for (const LookupDef& l : e->lookups)
            if (l.field.compare(field, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

const LookupDef* LookupByKey(const RecordSet& set, const QString& keyField)
{
    if (DataSetExtras* e = Extras(set))
        for (const LookupDef& l : e->lookups)
            if (l.keyField.compare(keyField, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

const CodedDef* FindCoded(const RecordSet& set, const QString& field)
{
    if (DataSetExtras* e = Extras(set))
        for (const CodedDef& c : e->coded)
            if (c.field.compare(field, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

DataSet* CopyDataSet(DataSet& source, QObject* parent)
{
    DataSetExtras* e = Extras(source);
    if (e && e->factory) {
        DataSet* copy = e->factory(parent);
        copy->setObjectName(source.objectName() + QLatin1Char('1'));
        return copy;
    }
    auto* copy = new DataSet(source.database(), source.transaction(), parent);
    copy->setObjectName(source.objectName() + QLatin1Char('1'));
    copy->setSelectSQL(source.selectSQL());
    copy->setInsertSQL(source.insertSQL());
    copy->setModifySQL(source.modifySQL());
    copy->setDeleteSQL(source.deleteSQL());
    copy->setRefreshSQL(source.refreshSQL());
    if (!source.generator().isEmpty()) copy->setGenerator(source.generator());
    for (int i = 0; i < source.fieldCount(); ++i) copy->fieldSettings(source.fieldDef(i).name) = source.fieldDef(i);
    copy->onNewRecord = source.onNewRecord;
    copy->beforePost = source.beforePost;
    copy->afterPost = source.afterPost;
    if (e) {
        DataSetExtras& ce = EnsureExtras(*copy);
        ce.lookups = e->lookups;
        ce.coded = e->coded;
        ce.newRecordDefaults = e->newRecordDefaults;
    }
    return copy;
}

namespace {

QString checkText(const QVariant& v, QString (*check)(const QString&))
{
    return v.isNull() ? QString() : check(v.toString());
}

QString checkYear(const QVariant& v) { return v.isNull() ? QString() : ValidateYearField(v.toInt()); }

// The checks and new-record values of the shared tables' fields.
struct FieldRule {
    const char16_t* table;
    const char16_t* column;
    std::function<QString(const QVariant&)> check;
    QVariant newValue;
};

const FieldRule kFieldRules[] = {
    {u"COMPANY", u"BOS_EGN", [](const QVariant& v) { return checkText(v, ValidateEGNField); }, {}},
    {u"COMPANY", u"ACCOUNT", [](const QVariant& v) { return checkText(v, ValidateIBANField); }, {}},
    {u"COMPANY", u"D_ACCOUNT", [](const QVariant& v) { return checkText(v, ValidateIBANField); }, {}},
    {u"COMPANY", u"BUDGET", {}, 0},
    {u"OFFICES", u"CIPHER_NKP", [](const QVariant& v) { return ValidateNKPField(v.toString()); }, {}},
    {u"DEC_DOD_FOR_CHILDREN", u"YYYY", checkYear, {}},
    {u"NORM_EXPENSE", u"YYYY", checkYear, {}},
    {u"DISTRICTS", u"NAME", [](const QVariant& v) { return checkText(v, ValidateSettlementName); }, {}},
    {u"CITIES", u"NAME", [](const QVariant& v) { return checkText(v, ValidateSettlementName); }, {}},
    {u"SICK_TYPES", u"HAVE_NUMBER", {}, 1},
    {u"SICK_TYPES", u"DEC_WORK_DAYS", {}, 1},
    {u"EXTRA_SUMS", u"MONTHLY", {}, 0},
};

} // namespace

SharedDataSets::SharedDataSets(Tdm& dm, QObject* parent) : QObject(parent), m_dm(dm) {}

QString SharedDataSets::Caption(const QString& table, const QString& column)
{
    for (const ColumnCaption& c : kCaptions)
        if (table.compare(QString::fromUtf16(c.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QString::fromUtf16(c.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(c.caption);
    return {};
}

const SharedDataSets::TableInfo& SharedDataSets::info(const QString& table)
{
    TableInfo& ti = m_info[table];
    if (ti.loaded) return ti;
    ti.loaded = true;
    InTransaction(m_dm.WorkTransaction, [&] {
        FbStatement& s = m_dm.WorkSQL;
        ExecWorkSQL(s, QStringLiteral("select trim(rf.rdb$field_name), f.rdb$computed_blr from rdb$relation_fields rf "
                                      "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                      "where rf.rdb$relation_name = :t order by rf.rdb$field_position"),
                    {table});
        while (s.fetch()) ti.columns.append({s.value(0).toString(), !s.value(1).isNull()});
        s.close();
        ExecWorkSQL(s, QStringLiteral(
                           "select trim(seg.rdb$field_name), trim(pk.rdb$relation_name) "
                           "from rdb$relation_constraints fk "
                           "join rdb$ref_constraints rc on rc.rdb$constraint_name = fk.rdb$constraint_name "
                           "join rdb$relation_constraints pk on pk.rdb$constraint_name = rc.rdb$const_name_uq "
                           "join rdb$index_segments seg on seg.rdb$index_name = fk.rdb$index_name "
                           "where fk.rdb$relation_name = :t and fk.rdb$constraint_type = 'FOREIGN KEY'"),
                    {table});
        while (s.fetch()) ti.foreignKeys.append({s.value(0).toString(), s.value(1).toString()});
        s.close();
    });
    for (const Column& c : ti.columns)
        if (c.name == QLatin1String("NAME")) ti.hasName = true;
    QStringList candidates;
    for (const TableGenerator& g : kGenerators)
        if (table == QString::fromUtf16(g.table)) candidates << QString::fromUtf16(g.generator);
    candidates << table + QStringLiteral("_GEN_ID") << QStringLiteral("GEN_") + table + QStringLiteral("_ID")
               << QStringLiteral("GENERAL_GEN_ID");
    for (const QString& g : candidates) {
        const bool exists = QueryValue(m_dm, QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = :g"),
                                       0, 0, {g}).toInt() > 0;
        if (exists) {
            ti.generator = g;
            break;
        }
    }
    return ti;
}

void SharedDataSets::define(DataSet& set, const QString& table)
{
    const TableInfo& ti = info(table);
    QVector<QString> names, writable;
    for (const Column& c : ti.columns) {
        names.append(c.name);
        if (!c.computed) writable.append(c.name);
    }
    QString select = QStringLiteral("select t.*");
    QString joins;
    DataSetExtras& extras = EnsureExtras(set);
    int n = 0;
    for (const ForeignKey& fk : ti.foreignKeys) {
        if (fk.table == table || !info(fk.table).hasName) continue;
        const QString alias = QStringLiteral("l%1").arg(++n);
        const QString field = fk.column + QStringLiteral("_NAME");
        select += QStringLiteral(", %1.NAME %2").arg(alias, field);
        joins += QStringLiteral(" left join %1 %2 on %2.ID = t.%3").arg(fk.table, alias, fk.column);
        LookupDef l;
        l.field = field;
        l.keyField = fk.column;
        l.lookupDataSet = get(fk.table);
        extras.lookups.append(l);
        FieldDef& key = set.fieldSettings(fk.column);
        key.visible = false;
        FieldDef& shown = set.fieldSettings(field);
        shown.readOnly = true;
        QString label = Caption(table, fk.column);
        if (label.isEmpty()) label = Caption(fk.table, QStringLiteral("NAME"));
        shown.displayLabel = label.isEmpty() ? fk.column : label;
    }
    QString where = table == QLatin1String("USERS") ? QStringLiteral(" where t.ID <> 0") : QString();
    set.setSelectSQL(select + QStringLiteral(" from ") + table + QStringLiteral(" t") + joins + where +
                     QStringLiteral(" order by ") + orderBy(names));
    QStringList cols, params, sets;
    for (const QString& c : writable) {
        cols << c;
        params << QLatin1Char(':') + c;
        if (c != QLatin1String("ID")) sets << c + QStringLiteral(" = :") + c;
    }
    set.setInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    set.setModifySQL(QStringLiteral("update %1 set %2 where ID = :OLD_ID").arg(table, sets.join(QStringLiteral(", "))));
    set.setDeleteSQL(QStringLiteral("delete from %1 where ID = :OLD_ID").arg(table));
    set.setRefreshSQL(select + QStringLiteral(" from ") + table + QStringLiteral(" t") + joins + QStringLiteral(" where t.ID = :ID"));
    if (!ti.generator.isEmpty()) set.setGenerator(ti.generator);
    for (const QString& c : names) {
        FieldDef& d = set.fieldSettings(c);
        const QString caption = Caption(table, c);
        if (!caption.isEmpty()) d.displayLabel = caption;
        if (hiddenColumn(c)) d.visible = false;
    }
    // Yes/no columns: shown as "да"/"не", edited with a check box.
    static const QStringList flags{QStringLiteral("MONTHLY"), QStringLiteral("HAVE_NUMBER"), QStringLiteral("DEC_WORK_DAYS"),
                                   QStringLiteral("G"), QStringLiteral("USER_ACTIVE"), QStringLiteral("AUTOMATIC")};
    for (const QString& c : names)
        if (flags.contains(c)) extras.coded.append({c, {QStringLiteral("1"), QStringLiteral("0")}, {}});
    if (names.contains(QStringLiteral("EDITABLE"))) extras.newRecordDefaults.insert(QStringLiteral("EDITABLE"), 1);
    for (const FieldRule& rule : kFieldRules) {
        if (table != QString::fromUtf16(rule.table)) continue;
        const QString column = QString::fromUtf16(rule.column);
        if (!names.contains(column)) continue;
        if (rule.check) set.fieldSettings(column).validator = rule.check;
        if (rule.newValue.isValid()) extras.newRecordDefaults.insert(column, rule.newValue);
    }
    // Lengths of service are kept in 360-day units and read as years, months and days.
    if (table == QLatin1String("SICK_TYPES") && names.contains(QStringLiteral("MIN_PRACTICE")))
        set.fieldSettings(QStringLiteral("MIN_PRACTICE")).days360 = true;
    set.onNewRecord = [](RecordSet& r) {
        if (DataSetExtras* e = Extras(r))
            for (auto it = e->newRecordDefaults.cbegin(); it != e->newRecordDefaults.cend(); ++it)
                if (r.hasField(it.key())) r.setValue(it.key(), it.value());
    };
    extras.factory = [this, table](QObject* parent) { return create(table, parent); };
}

DataSet* SharedDataSets::create(const QString& table, QObject* parent)
{
    auto* set = new DataSet(m_dm.Database, m_dm.Transaction, parent);
    set->setObjectName(QStringLiteral("tb") + table);
    define(*set, table.toUpper());
    return set;
}

DataSet* SharedDataSets::get(const QString& name)
{
    const QString table = name.toUpper();
    if (DataSet* s = m_shared.value(table)) return s;
    if (info(table).columns.isEmpty()) return nullptr;
    DataSet* set = create(table, this);
    m_shared.insert(table, set);
    return set;
}

DataSet* CreateDetailDataSet(SharedDataSets& data, const QString& table, const QString& masterField,
                             const QStringList& orderBy, QObject* parent)
{
    DataSet* set = data.create(table, parent);
    const QString select = set->selectSQL();
    const int at = select.lastIndexOf(QStringLiteral(" order by "));
    QStringList order;
    for (const QString& c : orderBy) order << QStringLiteral("t.") + c;
    set->setSelectSQL((at < 0 ? select : select.left(at)) + QStringLiteral(" where t.%1 = :MASTER_ID").arg(masterField) +
                      QStringLiteral(" order by ") + order.join(QStringLiteral(", ")));
    set->fieldSettings(masterField).visible = false;
    set->fieldSettings(masterField + QStringLiteral("_NAME")).visible = false;
    DataSetExtras& extras = EnsureExtras(*set);
    extras.lookups.erase(std::remove_if(extras.lookups.begin(), extras.lookups.end(),
                                        [&](const LookupDef& l) { return l.keyField == masterField; }),
                         extras.lookups.end());
    const auto defaults = set->onNewRecord;
    set->onNewRecord = [defaults, masterField](RecordSet& r) {
        if (defaults) defaults(r);
        r.setValue(masterField, static_cast<DataSet&>(r).param(QStringLiteral("MASTER_ID")));
    };
    extras.factory = [&data, table, masterField, orderBy](QObject* p) {
        return CreateDetailDataSet(data, table, masterField, orderBy, p);
    };
    return set;
}
