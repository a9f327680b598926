#include "personnel_data.h"

#include "db/tdm.h"

namespace personnel {

namespace {

// The statement with a condition before its ORDER BY and a new order.
QString withWhereAndOrder(const QString& select, const QString& condition, const QString& orderBy)
{
    const int at = select.lastIndexOf(QStringLiteral(" order by "));
    const QString head = at < 0 ? select : select.left(at);
    return head + QStringLiteral(" where ") + condition + QStringLiteral(" order by ") + orderBy;
}

void yesNo(RecordSet& set, const QString& field)
{
    EnsureExtras(set).coded.append({field, {QStringLiteral("1"), QStringLiteral("0")}, {}});
}

} // namespace

void Label(RecordSet& set, const QString& field, const QString& caption) { set.fieldSettings(field).displayLabel = caption; }

void Hide(RecordSet& set, const QStringList& fields)
{
    for (const QString& f : fields) set.fieldSettings(f).visible = false;
}

DataSet* CreatePersonsDataSet(SharedDataSets& data, QObject* parent)
{
    DataSet* set = data.create(QStringLiteral("PERSONS"), parent);
    const int at = set->selectSQL().lastIndexOf(QStringLiteral(" order by "));
    set->setSelectSQL(set->selectSQL().left(at) + QStringLiteral(" order by t.TAB_NUMBER"));
    yesNo(*set, QStringLiteral("FOREIGNER"));
    yesNo(*set, QStringLiteral("SAL_IN_BANK"));
    DataSetExtras& extras = EnsureExtras(*set);
    extras.newRecordDefaults.insert(QStringLiteral("FOREIGNER"), 0);
    extras.newRecordDefaults.insert(QStringLiteral("SAL_IN_BANK"), 0);
    Label(*set, QStringLiteral("CITY_ID_NAME"), QStringLiteral("Населено място"));
    Label(*set, QStringLiteral("EDUCATION_ID_NAME"), QStringLiteral("Образование"));
    Label(*set, QStringLiteral("SPECIALITY_ID_NAME"), QStringLiteral("Специалност"));
    Label(*set, QStringLiteral("SPECIALITY2_ID_NAME"), QStringLiteral("Втора специалност"));
    Label(*set, QStringLiteral("SEX_ID_NAME"), QStringLiteral("Пол"));
    Label(*set, QStringLiteral("BANK_ID_NAME"), QStringLiteral("Банка"));
    extras.factory = [&data](QObject* p) { return CreatePersonsDataSet(data, p); };
    return set;
}

DataSet* CreatePersonRowsDataSet(SharedDataSets& data, const QString& table, const QString& orderBy, QObject* parent)
{
    DataSet* set = data.create(table, parent);
    set->setSelectSQL(withWhereAndOrder(set->selectSQL(), QStringLiteral("t.PERSON_ID = :PERSON_ID"), orderBy));
    Hide(*set, {QStringLiteral("PERSON_ID"), QStringLiteral("PERSON_ID_NAME")});
    // The person is fixed by the screen: no lookup of persons in the rows' dialogs.
    DataSetExtras& extras = EnsureExtras(*set);
    extras.lookups.erase(std::remove_if(extras.lookups.begin(), extras.lookups.end(),
                                        [](const LookupDef& l) { return l.keyField == QLatin1String("PERSON_ID"); }),
                         extras.lookups.end());
    extras.factory = [&data, table, orderBy](QObject* p) { return CreatePersonRowsDataSet(data, table, orderBy, p); };
    return set;
}

namespace {

QString withContractColumns(const QString& sql)
{
    const QString extra = QStringLiteral(", (select ") + WorkCodeTextSql(QStringLiteral("w")) +
                          QStringLiteral(" from WORK_CODES w where w.ID = t.WORK_CODE_ID) WORK_CODE_TEXT");
    const int at = sql.indexOf(QStringLiteral(" from CONTRACTS t"));
    return sql.left(at) + extra + sql.mid(at);
}

QString withLeaveColumns(const QString& sql)
{
    return QString(sql).replace(QStringLiteral(" from LEAVES t"),
                                QStringLiteral(", (select ") + WorkCodeTextSql(QStringLiteral("w")) +
                                    QStringLiteral(" from WORK_CODES w where w.ID = t.WORK_CODE_ID) WORK_CODE_TEXT from LEAVES t"));
}

} // namespace

void AddContractListColumns(DataSet& set)
{
    set.setSelectSQL(withContractColumns(set.selectSQL()));
    set.setRefreshSQL(withContractColumns(set.refreshSQL()));
    // Service lengths and the term are read as years, months and days.
    for (const char* f : {"PRACTICE", "SPECIALITY_PRACTICE", "PRACTICE_IN_COMPANY", "FIXED_TIME"})
        set.fieldSettings(QLatin1String(f)).days360 = true;
}

void AddLeaveListColumns(DataSet& set)
{
    set.setSelectSQL(withLeaveColumns(set.selectSQL()));
    set.setRefreshSQL(withLeaveColumns(set.refreshSQL()));
}

QString WorkCodeText(const QVariant& member, const QVariant& paragraph, const QVariant& point, const QVariant& name)
{
    if (member.isNull() && name.isNull()) return {};
    return QStringLiteral("чл. ") + member.toString() + QStringLiteral(", ал. ") + paragraph.toString() + QStringLiteral(", т. ") +
           point.toString() + QStringLiteral(", текст: ") + name.toString();
}

DataSet* CreateHolidayKindsDataSet(Tdm& dm, QObject* parent)
{
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setObjectName(QStringLiteral("qHolidayKinds"));
    set->setSelectSQL(QStringLiteral("select ID, NAME from HOLIDAY_TYPES order by NAME"));
    return set;
}

DataSet* CreateWorkCodesDataSet(Tdm& dm, QObject* parent)
{
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setObjectName(QStringLiteral("qWorkCodes"));
    set->setSelectSQL(QStringLiteral("select w.ID, ") + WorkCodeTextSql(QStringLiteral("w")) +
                      QStringLiteral(" TEXT from WORK_CODES w order by w.MEMBER, w.PARAGRAPH, w.POINT, w.ID"));
    return set;
}

} // namespace personnel
