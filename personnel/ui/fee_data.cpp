/*
 * Builds the datasets of the civil-contract and fee screens and adjusts the shared definitions
 * they start from. The FEES list takes its definition's select and drops its order. It then
 * appends the filter, and withFeeColumns splices in the person's and contract's columns and joins.
 * Its refresh statement gets the same columns. Each built set stores a factory that rebuilds it
 * with the same arguments, so the Tdm and SharedDataSets passed in must outlive it. The month,
 * person and insurance-type lists are plain queries on the data module's connection.
 */
#include "fee_data.h"

#include "fee_calc.h"
#include "personnel_data.h"

#include "db/tdm.h"

namespace personnel {

namespace {

// Chains a dataset's new-record hook after the one it has (the defaults of its extras).
void alsoOnNewRecord(RecordSet& set, std::function<void(RecordSet&)> more)
{
    // The old hook is copied into the new lambda; reading set.onNewRecord inside it instead would
    // call the new hook itself without end.
    auto before = set.onNewRecord;
    set.onNewRecord = [before, more](RecordSet& r) {
        if (before) before(r);
        more(r);
    };
}

// Every lookup keyed on keyField gets the new list; when none has that key, nothing changes.
void replaceLookup(RecordSet& set, const QString& keyField, DataSet* list)
{
    for (LookupDef& l : EnsureExtras(set).lookups)
        if (l.keyField == keyField) l.lookupDataSet = list;
}

// The FEES statements with the person's and the contract's columns beside the row's; the
// texts are nullable, as a new row has none of them before it is stored.
QString withFeeColumns(const QString& sql)
{
    // DECLARED and ELSEWHERE turn the SW30 and INS_ELSEWHERE flags into the texts 'Да' or 'Не' for
    // the grid; the P_ and C_ aliases are the names the lists and printouts read.
    static const QString extra = QStringLiteral(
        ", p.SURNAME P_SURNAME, p.FAMILY P_FAMILY, p.EGN P_EGN, c.CONTRACT_NUMBER C_NUMBER, c.CONTRACT_DATE C_DATE, "
        "c.FROM_DATE C_FROM, c.TO_DATE C_TO, c.ABOUT C_ABOUT, c.SUMA C_SUMA, "
        "nullif(iif(t.SW30 = 1, 'Да', 'Не'), '') DECLARED, nullif(iif(t.INS_ELSEWHERE = 1, 'Да', 'Не'), '') ELSEWHERE");
    static const QString joins =
        QStringLiteral(" left join PERSONS p on p.ID = t.PERSON_ID left join FEE_CONTRACTS c on c.ID = t.FEE_CONTRACT_ID");
    // The statement must contain " from FEES t": the extra columns go just before it, after the
    // row's own columns.
    const int from = sql.indexOf(QStringLiteral(" from FEES t"));
    QString out = sql.left(from) + extra + sql.mid(from);
    const int where = out.indexOf(QStringLiteral(" where "));
    const int order = out.lastIndexOf(QStringLiteral(" order by "));
    // Joins go before the first " where ", else before the last " order by ", else at the end. For
    // "select … from FEES t where … order by …" they land before " where ", where SQL needs them.
    const int at = where >= 0 ? where : (order >= 0 ? order : out.size());
    return out.left(at) + joins + out.mid(at);
}

void show(RecordSet& set, const QList<QPair<QString, QString>>& columns)
{
    // The columns are known only once the list is read: hide every one the list may have.
    QStringList all = fees::FeeColumns();
    all << QStringLiteral("PERSON_ID_NAME") << QStringLiteral("INSURANCE_TYPE_ID_NAME") << QStringLiteral("P_SURNAME")
        << QStringLiteral("P_FAMILY") << QStringLiteral("P_EGN") << QStringLiteral("C_NUMBER") << QStringLiteral("C_DATE")
        << QStringLiteral("C_FROM") << QStringLiteral("C_TO") << QStringLiteral("C_ABOUT") << QStringLiteral("C_SUMA")
        << QStringLiteral("DECLARED") << QStringLiteral("ELSEWHERE");
    // Hidden first, then only the listed fields are shown with their captions; a field in neither
    // list keeps whatever visibility it had.
    for (const QString& f : all) set.fieldSettings(f).visible = false;
    for (const auto& [field, caption] : columns) {
        FieldDef& d = set.fieldSettings(field);
        d.visible = true;
        d.displayLabel = caption;
    }
}

} // namespace

DataSet* CreateFeeContractsDataSet(Tdm& dm, SharedDataSets& data, QObject* parent)
{
    // The shared person-rows definition gives the :PERSON_ID filter the list form sets, ordered by
    // start date and then ID.
    DataSet* set = CreatePersonRowsDataSet(data, QStringLiteral("FEE_CONTRACTS"), QStringLiteral("t.FROM_DATE, t.ID"), parent);
    set->setObjectName(QStringLiteral("tbFeeContracts"));
    set->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("0.00");
    Label(*set, QStringLiteral("INSURANCE_TYPE_ID_NAME"), QStringLiteral("Вид осигурен"));
    Label(*set, QStringLiteral("ACTIVITY_TYPE_ID_NAME"), QStringLiteral("Вид дейност"));
    // The two period labels share the text before '|', as the "Договор|…" captions of the fee list
    // do.
    Label(*set, QStringLiteral("FROM_DATE"), QStringLiteral("Период на договора|От дата"));
    Label(*set, QStringLiteral("TO_DATE"), QStringLiteral("Период на договора|До дата"));
    Label(*set, QStringLiteral("CONTRACT_DATE"), QStringLiteral("От дата"));
    // The insurance types of civil contracts only, with their code.
    replaceLookup(*set, QStringLiteral("INSURANCE_TYPE_ID"), CreateInsuranceTypesOfCodeDataSet(dm, 14, set));
    // Chained, so any defaults the set already had still run before ENTER_DATE is set to today.
    alsoOnNewRecord(*set, [](RecordSet& r) { r.setValue(QStringLiteral("ENTER_DATE"), QDate::currentDate()); });
    // dm and data are captured by reference and read when the factory runs, so both must still
    // exist then.
    EnsureExtras(*set).factory = [&dm, &data](QObject* p) { return CreateFeeContractsDataSet(dm, data, p); };
    return set;
}

DataSet* CreateFeesDataSet(SharedDataSets& data, int kind, QObject* parent)
{
    DataSet* set = data.create(QStringLiteral("FEES"), parent);
    // Any kind other than 1 is named as the self-insured list.
    set->setObjectName(kind == 1 ? QStringLiteral("tbFees") : QStringLiteral("tbSelfIns"));
    // A null :PERSON_ID makes coalesce compare PERSON_ID with itself, so every person's rows pass;
    // a row with a null PERSON_ID compares as null and is left out. :BY_YEAR 0 filters on the
    // month the fee is for, and 1 on its payment date; any other value matches no row. With
    // BY_YEAR 1, M_FROM the first day of a year and M_TO its last, the list holds the fees paid
    // that year.
    const QString condition = QStringLiteral(
        " where t.TYP = %1 and t.PERSON_ID = coalesce(cast(:PERSON_ID as integer), t.PERSON_ID)"
        " and ((cast(:BY_YEAR as integer) = 0 and t.FOR_MONTH between cast(:M_FROM as date) and cast(:M_TO as date))"
        " or (cast(:BY_YEAR as integer) = 1 and t.FEES_DATE between cast(:M_FROM as date) and cast(:M_TO as date)))"
        " order by t.FOR_MONTH, t.FEES_DATE, t.FEES_NUMBER").arg(kind);
    const QString select = set->selectSQL();
    // The definition's last " order by " is cut off before the condition and its own order are
    // appended; with no order by, left(-1) keeps the whole select. The splicing runs afterwards,
    // so its joins land before the new where.
    set->setSelectSQL(withFeeColumns(select.left(select.lastIndexOf(QStringLiteral(" order by "))) + condition));
    // The refresh statement gets the same columns, so a refreshed row still has the person's and
    // contract's values.
    set->setRefreshSQL(withFeeColumns(set->refreshSQL()));
    for (const char* f : {"SUMA", "SUMA_EXPENCE", "TAXABLE_INCOME", "TAXABLE_PART", "INSURANCE_INCOME", "INSIRANCES_ALL_W", "DOO_W",
                          "DZPO_W", "ZOV_W", "TAX_WITH_DOD", "DOD", "PAY_SUM", "C_SUMA"})
        set->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("0.00");
    // Shows the month's name and year instead of the full date stored for the month.
    set->fieldSettings(QStringLiteral("FOR_MONTH")).displayFormat = QStringLiteral("mmmm, yyyy");
    set->fieldSettings(QStringLiteral("PERC_DOD")).displayFormat = QStringLiteral("0.##");
    set->fieldSettings(QStringLiteral("PERC_EXPENCE")).displayFormat = QStringLiteral("0.##");
    DataSetExtras& extras = EnsureExtras(*set);
    // New rows take the list's kind and are not insured elsewhere until changed.
    extras.newRecordDefaults.insert(QStringLiteral("TYP"), kind);
    extras.newRecordDefaults.insert(QStringLiteral("INS_ELSEWHERE"), 0);
    // The flags are coded fields stored as "1" and "0"; SW30 is coded only for the fee accounts.
    extras.coded.append({QStringLiteral("INS_ELSEWHERE"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    if (kind == 1) extras.coded.append({QStringLiteral("SW30"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    extras.factory = [&data, kind](QObject* p) { return CreateFeesDataSet(data, kind, p); };
    if (kind == 1) {
        // Fee accounts show the contract's columns and the sum to be paid out. The self-insured
        // list below shows the EGN, the insurance type and the separate contributions instead.
        show(*set, {{QStringLiteral("FOR_MONTH"), QStringLiteral("За месец")}, {QStringLiteral("FEES_DATE"), QStringLiteral("Дата")},
                    {QStringLiteral("FEES_NUMBER"), QStringLiteral("Номер")}, {QStringLiteral("PERSON_ID_NAME"), QStringLiteral("Име")},
                    {QStringLiteral("P_SURNAME"), QStringLiteral("Презиме")}, {QStringLiteral("P_FAMILY"), QStringLiteral("Фамилия")},
                    {QStringLiteral("C_NUMBER"), QStringLiteral("Договор|Номер")}, {QStringLiteral("C_DATE"), QStringLiteral("Договор|Дата")},
                    {QStringLiteral("C_FROM"), QStringLiteral("Договор|От")}, {QStringLiteral("C_TO"), QStringLiteral("Договор|До")},
                    {QStringLiteral("C_ABOUT"), QStringLiteral("Договор|Предмет")}, {QStringLiteral("C_SUMA"), QStringLiteral("Договор|Сума")},
                    {QStringLiteral("SUMA"), QStringLiteral("Сума")}, {QStringLiteral("SUMA_EXPENCE"), QStringLiteral("Нормативно признати разходи")},
                    {QStringLiteral("INSURANCE_INCOME"), QStringLiteral("Осигурителен доход")},
                    {QStringLiteral("INSIRANCES_ALL_W"), QStringLiteral("Общо осигуровки")}, {QStringLiteral("DOD"), QStringLiteral("ДОД")},
                    {QStringLiteral("PAY_SUM"), QStringLiteral("Сума за получаване")},
                    {QStringLiteral("DECLARED"), QStringLiteral("Декларация удържане ДОД")}});
    } else {
        show(*set, {{QStringLiteral("FOR_MONTH"), QStringLiteral("За месец")}, {QStringLiteral("FEES_DATE"), QStringLiteral("Дата на плащане")},
                    {QStringLiteral("PERSON_ID_NAME"), QStringLiteral("Име")}, {QStringLiteral("P_SURNAME"), QStringLiteral("Презиме")},
                    {QStringLiteral("P_FAMILY"), QStringLiteral("Фамилия")}, {QStringLiteral("P_EGN"), QStringLiteral("ЕГН")},
                    {QStringLiteral("INSURANCE_TYPE_ID_NAME"), QStringLiteral("Вид осигурен")},
                    {QStringLiteral("ELSEWHERE"), QStringLiteral("Получава за личен труд")},
                    {QStringLiteral("SUMA"), QStringLiteral("Осигурителна сума")}, {QStringLiteral("INSIRANCES_ALL_W"), QStringLiteral("Общо осигуровки")},
                    {QStringLiteral("DOO_W"), QStringLiteral("ДОО")}, {QStringLiteral("DZPO_W"), QStringLiteral("ДЗПО")},
                    {QStringLiteral("ZOV_W"), QStringLiteral("ЗОВ")}, {QStringLiteral("TAX_WITH_DOD"), QStringLiteral("Сума за личен труд")},
                    {QStringLiteral("TAXABLE_PART"), QStringLiteral("Облагаема част от сумата")}, {QStringLiteral("DOD"), QStringLiteral("ДОД")}});
    }
    return set;
}

void SetFeesFilter(DataSet& set, const QVariant& personId, bool byYear, const QDate& from, const QDate& to)
{
    // A null personId lists everybody. from and to bound FOR_MONTH when byYear is false and
    // FEES_DATE when it is true.
    set.setParam(QStringLiteral("PERSON_ID"), personId);
    set.setParam(QStringLiteral("BY_YEAR"), byYear ? 1 : 0);
    set.setParam(QStringLiteral("M_FROM"), from);
    set.setParam(QStringLiteral("M_TO"), to);
}

DataSet* CreateFeesOfMonthDataSet(Tdm& dm, QObject* parent)
{
    // Built directly on the data module's connection, not from the shared definitions, so no
    // factory or new-row defaults are set here.
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setObjectName(QStringLiteral("qFeesOfMonth"));
    // The insurance type is the contract's when the fee has a contract, and the fee's own
    // otherwise, so self-insured amounts, which keep it on the row, get theirs too. Rows sort by
    // kind, then person, then number.
    set->setSelectSQL(QStringLiteral(
        "select f.ID, trim(iif(f.TYP = 1, 'Сметка от граждански договор', 'Сума за самоосигуряване')) TYP_NAME, f.TYP, "
        "p.NAME, p.SURNAME, p.FAMILY, p.EGN, coalesce(c.INSURANCE_TYPE_ID, f.INSURANCE_TYPE_ID) INS_TYPE_ID, "
        "it.CIPHER || ' ' || it.NAME INS_TYPE, f.FEES_NUMBER, f.FEES_DATE, f.SUMA, f.INSURANCE_INCOME, f.INSIRANCES_ALL_W, "
        "f.DOO_W, f.DZPO_W, f.ZOV_W, f.DOD "
        "from FEES f join PERSONS p on p.ID = f.PERSON_ID left join FEE_CONTRACTS c on c.ID = f.FEE_CONTRACT_ID "
        "left join INSURANCE_TYPES it on it.ID = coalesce(c.INSURANCE_TYPE_ID, f.INSURANCE_TYPE_ID) "
        "where f.FOR_MONTH = :FOR_MONTH order by f.TYP, p.NAME, p.FAMILY, f.FEES_NUMBER"));
    const QList<QPair<QString, QString>> captions{
        {QStringLiteral("TYP_NAME"), QStringLiteral("Вид")}, {QStringLiteral("NAME"), QStringLiteral("Име")},
        {QStringLiteral("SURNAME"), QStringLiteral("Презиме")}, {QStringLiteral("FAMILY"), QStringLiteral("Фамилия")},
        {QStringLiteral("EGN"), QStringLiteral("ЕГН")}, {QStringLiteral("INS_TYPE"), QStringLiteral("Вид осигурен")},
        {QStringLiteral("FEES_NUMBER"), QStringLiteral("Номер")}, {QStringLiteral("FEES_DATE"), QStringLiteral("Дата")},
        {QStringLiteral("SUMA"), QStringLiteral("Сума")}, {QStringLiteral("INSURANCE_INCOME"), QStringLiteral("Осигурителен доход")},
        {QStringLiteral("INSIRANCES_ALL_W"), QStringLiteral("Общо осигуровки")}, {QStringLiteral("DOO_W"), QStringLiteral("ДОО")},
        {QStringLiteral("DZPO_W"), QStringLiteral("ДЗПО")}, {QStringLiteral("ZOV_W"), QStringLiteral("ЗОВ")},
        {QStringLiteral("DOD"), QStringLiteral("ДОД")}};
    for (const auto& [f, c] : captions) set->fieldSettings(f).displayLabel = c;
    // The key, kind code and type ID stay in the rows for code to read but are hidden from the
    // grid.
    Hide(*set, {QStringLiteral("ID"), QStringLiteral("TYP"), QStringLiteral("INS_TYPE_ID")});
    for (const char* f : {"SUMA", "INSURANCE_INCOME", "INSIRANCES_ALL_W", "DOO_W", "DZPO_W", "ZOV_W", "DOD"})
        set->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("0.00");
    return set;
}

DataSet* CreatePersonChoiceDataSet(Tdm& dm, QObject* parent)
{
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setObjectName(QStringLiteral("qPersonChoice"));
    // A person without SURNAME drops it together with its space through coalesce, giving "Name
    // Family, EGN". A null FAMILY or EGN makes the whole NAME null, as SQL concatenation with null
    // does.
    set->setSelectSQL(QStringLiteral("select ID, NAME || ' ' || coalesce(SURNAME || ' ', '') || FAMILY || ', ' || EGN NAME "
                                     "from PERSONS order by NAME, SURNAME, FAMILY, ID"));
    return set;
}

DataSet* CreateInsuranceTypesOfCodeDataSet(Tdm& dm, int cipher, QObject* parent)
{
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setObjectName(QStringLiteral("qInsuranceTypes%1").arg(cipher));
    // The code is written into the statement as a number, and the object name carries it.
    set->setSelectSQL(QStringLiteral("select ID, CIPHER || ' ' || NAME NAME from INSURANCE_TYPES where CIPHER = %1 order by NAME, ID")
                          .arg(cipher));
    return set;
}

} // namespace personnel
