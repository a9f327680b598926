/*
 * Reads from an open Firebird transaction everything the declaration form 1 records need, turning
 * rows into the plain structures of d1_records.h and d1_fees.h. The expected order is LatestMonth
 * or a chosen month, then FinalSheet, then Month and Persons for that sheet; Fees works on its
 * own. Persons reads all line numbers in one query, then per line the identity, the contribution
 * mapping and the insured and unpaid-leave periods, so each person costs several queries. Mapping
 * results are cached in the store for its whole life, keyed by insurance type, date and kind, and
 * are shared by Persons and Fees.
 */
#include "d1_store.h"

#include "d1_periods.h"

#include <QTime>

namespace {

// A database null and an all-blank value both become an empty string, so callers test emptiness
// only.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Expects rows whose first two columns are the from and to dates, as the leave queries select
// them.
QVector<D1Interval> intervals(const std::vector<FbRow>& rows)
{
    QVector<D1Interval> list;
    for (const FbRow& r : rows) list.append({r[0].toDate(), r[1].toDate()});
    return list;
}

}   // namespace

// Parameters bind by position, so their order must match the question marks of the SQL.
std::vector<FbRow> D1Store::rows(const QString& sql, const QVariantList& params)
{
    FbStatement s(m_t.database(), &m_t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    return s.fetchAll();
}

// Takes the option row with the lowest ID when a key appears more than once, as trimmed text.
QString D1Store::option(const char* key)
{
    return SelectValue(m_t, QStringLiteral("select first 1 VAL from OPTIONS where OPT = ? order by ID"),
                       {QLatin1String(key)}).toString().trimmed();
}

QDate D1Store::LatestMonth()
{
    // Row types 2 and 4 are the sheets accepted as final; a database with none of them gives a
    // null maximum and so an invalid date.
    return SelectValue(m_t, QStringLiteral("select max(FOR_MONTH) from VEDO where ROW_TYPE_ID in (2, 4)")).toDate();
}

std::optional<D1Sheet> D1Store::FinalSheet(const QDate& d1)
{
    // Several final sheets for one month are possible; the one with the highest ID wins, and a
    // missing row type name leaves the name empty.
    const auto r = rows(QStringLiteral("select first 1 V.ID, V.ROW_TYPE_ID, V.ROW_TYPE_N, T.NAME from VEDO V"
                                       " left join ROW_TYPES T on T.ID = V.ROW_TYPE_ID"
                                       " where V.FOR_MONTH = ? and V.ROW_TYPE_ID in (2, 4) order by V.ID desc"),
                        {d1});
    if (r.empty()) return std::nullopt;
    return D1Sheet{r[0][0].toInt(), r[0][1].toInt(), r[0][2].toInt(), text(r[0][3])};
}

D1Month D1Store::Month(const QDate& d1)
{
    D1Month m;
    // Any day of the month is accepted and moved to its first day, so every later query uses the
    // month start.
    m.d1 = QDate(d1.year(), d1.month(), 1);
    m.bulstat = text(SelectValue(m_t, QStringLiteral("select first 1 BULSTAT from COMPANY order by ID")));
    // The economic activity in force on the first day (latest FROM_DATE, then highest ID) selects
    // the NAP number valid for the newest year not after the month's year.
    m.napNumber = text(SelectValue(
        m_t,
        QStringLiteral("select first 1 N.NAP_NUMBER from ECONOMIC_ACTIVITIES_L_NAP N"
                       " where N.YYYY <= ? and N.ECONOMIC_ACTIVITY_ID = (select first 1 L.ECONOMIC_ACTIVITY_ID"
                       " from COMPANY_EA_L L where L.FROM_DATE <= ? order by L.FROM_DATE desc, L.ID desc)"
                       " order by N.YYYY desc, N.ID desc"),
        {m.d1.year(), m.d1}));
    const QVariant max = SelectValue(m_t, QStringLiteral("select first 1 MAX_INCOME from MAX_MIN_INSURANCE_INCOME"
                                                         " where FROM_DATE <= ? order by FROM_DATE desc, ID desc"),
                                     {m.d1});
    // A missing or non-positive maximum leaves maxInsurable empty, which BuildD1Records refuses.
    if (!max.isNull() && max.toDouble() > 0) m.maxInsurable = max.toDouble();
    // An option that does not parse as a whole number or is zero or negative falls back to its
    // default: SUMMC "0" or "abc" gives 2, "3" gives 3.
    auto number = [&](const char* key, int def) {
        bool ok = false;
        const int v = option(key).toInt(&ok);
        return ok && v > 0 ? v : def;
    };
    m.sumStartMonth = number("SUMFM", 1);
    m.sumStartYear = number("SUMFY", 2015);
    m.sumMonths = number("SUMMC", 2);
    return m;
}

QVector<D1Mapping> D1Store::Mapping(const QVariant& insuranceTypeId, const QDate& d1, int kind)
{
    // The key joins type, ISO date and kind, for example "7|2024-03-01|3"; a null type gives an
    // empty first part and its empty list is cached too.
    const QString key = QStringLiteral("%1|%2|%3").arg(insuranceTypeId.toString(), d1.toString(Qt::ISODate)).arg(kind);
    const auto found = m_mapping.constFind(key);
    if (found != m_mapping.constEnd()) return *found;
    QVector<D1Mapping> list;
    // Without an insurance type the stored procedure is not called and the mapping stays empty.
    if (!insuranceTypeId.isNull())
        for (const FbRow& r : rows(QStringLiteral("select NOI_E, NOI_W, PERC_E, PERC_W from GET_PERC_NAP(?, ?, ?)"),
                                   {insuranceTypeId, d1, kind}))
            list.append({r[0].toInt(), r[1].toInt(), text(r[2]), text(r[3])});
    m_mapping.insert(key, list);
    return list;
}

// Collects, per value of the ID column, every numeric column of the row under its upper-case name
// as a double; text, dates and other types are skipped. Rows sharing an ID merge into one entry,
// later columns overwriting earlier ones.
QHash<int, D1Numbers> D1Store::numbersById(const QString& sql, const QVariant& param)
{
    QHash<int, D1Numbers> numbers;
    FbStatement s(m_t.database(), &m_t);
    s.setSQL(sql);
    s.setParam(0, param);
    s.execute();
    const auto& columns = s.columns();
    const int id = s.columnIndex(QStringLiteral("ID"));
    while (s.fetch()) {
        D1Numbers& n = numbers[s.value(id).toInt()];
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = s.value(c);
            const int type = v.typeId();
            if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
                type == QMetaType::Short || type == QMetaType::Float)
                n.insert(columns[c].name.toUpper(), v.toDouble());
        }
    }
    return numbers;
}

QVector<D1Fee> D1Store::Fees(const QDate& d1)
{
    // The numbers of all the month's fees come from one query and are matched to each fee by ID
    // below; a fee without a numbers row gets an empty set.
    const QHash<int, D1Numbers> numbers = numbersById(QStringLiteral("select * from FEES where FOR_MONTH = ?"), d1);
    QVector<D1Fee> fees;
    // For fees of TYP 1 the insurance type comes from the fee contract, for the others from the
    // fee itself; only kind 0 mapping is read for fees.
    for (const FbRow& r : rows(
             QStringLiteral("select F.ID, F.TYP, F.FOR_MONTH, F.FEES_NUMBER, F.FEES_DATE, P.TAB_NUMBER, P.NAME, P.SURNAME,"
                            " P.FAMILY, P.EGN, P.FOREIGNER, P.BIRTHDAY, P.SEX_ID, P.POST, P.ADDRESS, C.NAME, D.NAME,"
                            " IT.ID, IT.CIPHER, K.FROM_DATE, K.TO_DATE"
                            " from FEES F join PERSONS P on P.ID = F.PERSON_ID"
                            " left join FEE_CONTRACTS K on K.ID = F.FEE_CONTRACT_ID"
                            " left join INSURANCE_TYPES IT on IT.ID = iif(F.TYP = 1, K.INSURANCE_TYPE_ID, F.INSURANCE_TYPE_ID)"
                            " left join CITIES C on C.ID = P.CITY_ID left join DISTRICTS D on D.ID = C.DISTRICT_ID"
                            " where F.FOR_MONTH = ? order by F.FOR_MONTH, F.FEES_DATE, F.FEES_NUMBER, F.ID"),
             {d1})) {
        D1Fee f;
        f.id = r[0].toInt();
        f.typ = r[1].toInt();
        f.forMonth = r[2].toDate();
        f.number = r[3].toInt();
        f.date = r[4].toDate();
        f.who.tabNumber = text(r[5]);
        f.who.name = text(r[6]);
        f.who.surname = text(r[7]);
        f.who.family = text(r[8]);
        f.who.egn = text(r[9]);
        f.who.foreigner = r[10].toInt() != 0;
        f.who.birthday = r[11].toDate();
        f.who.sexId = r[12].toInt();
        f.who.post = text(r[13]);
        f.who.address = text(r[14]);
        f.who.city = text(r[15]);
        f.who.district = text(r[16]);
        f.insuranceTypeId = r[17];
        f.insuranceCipher = text(r[18]);
        f.contractFrom = r[19].toDate();
        f.contractTo = r[20].toDate();
        f.numbers = numbers.value(f.id);
        f.mapping = Mapping(r[17], d1, 0);
        fees.append(f);
    }
    return fees;
}

QVector<D1Person> D1Store::Persons(int sheetId, const QDate& d1)
{
    // Same pattern as Fees: the sheet's numbers are read once and looked up per line.
    const QHash<int, D1Numbers> numbers = numbersById(QStringLiteral("select * from MONTH_DATA where VEDO_ID = ?"), sheetId);
    QVector<D1Person> persons;
    for (const FbRow& r : rows(
             QStringLiteral("select M.ID, M.PERSON_ID, M.INSURANCE_TYPE_ID, P.TAB_NUMBER, P.NAME, P.SURNAME, P.FAMILY,"
                            " P.EGN, P.FOREIGNER, P.BIRTHDAY, P.SEX_ID, P.POST, P.ADDRESS, C.NAME, D.NAME, IT.CIPHER,"
                            " CP.CIPHER, EA.CIPHER_KID, O.LAW_H, M.HOURS"
                            " from MONTH_DATA M join PERSONS P on P.ID = M.PERSON_ID"
                            " left join OFFICES O on O.ID = M.OFFICE_ID"
                            " left join CATEGORIES_PERSONNEL CP on CP.ID = O.CATEGORY_PERSONNEL_ID"
                            " left join INSURANCE_TYPES IT on IT.ID = M.INSURANCE_TYPE_ID"
                            " left join ECONOMIC_ACTIVITIES EA on EA.ID = M.ECONOMIC_ACTIVITY_ID"
                            " left join CITIES C on C.ID = P.CITY_ID left join DISTRICTS D on D.ID = C.DISTRICT_ID"
                            " where M.VEDO_ID = ? order by P.TAB_NUMBER, M.ID"),
             {sheetId})) {
        D1Person p;
        p.lineId = r[0].toInt();
        p.personId = r[1].toInt();
        p.who.tabNumber = text(r[3]);
        p.who.name = text(r[4]);
        p.who.surname = text(r[5]);
        p.who.family = text(r[6]);
        p.who.egn = text(r[7]);
        p.who.foreigner = r[8].toInt() != 0;
        p.who.birthday = r[9].toDate();
        p.who.sexId = r[10].toInt();
        p.who.post = text(r[11]);
        p.who.address = text(r[12]);
        p.who.city = text(r[13]);
        p.who.district = text(r[14]);
        p.insuranceCipher = text(r[15]);
        p.categoryCipher = text(r[16]);
        p.kidCipher = text(r[17]);
        // A line without an office or without a legal-hours value gets 0.
        p.lawHours = r[18].toInt();
        // HOURS is held as a time of day and turned into hours: 08:00 is 28 800 000 ms / 3 600 000
        // = 8.0, 07:30 gives 7.5; null gives 0.
        p.dailyHours = r[19].isNull() ? 0.0 : r[19].toTime().msecsSinceStartOfDay() / 3600000.0;
        p.line = numbers.value(p.lineId);
        // Kind 0 feeds the main record and kind 3 the compensation ("27") record; both share the
        // cache.
        p.mainMapping = Mapping(r[2], d1, 0);
        p.compensationMapping = Mapping(r[2], d1, 3);
        readPeriods(p, d1);
        persons.append(p);
    }
    return persons;
}

void D1Store::readPeriods(D1Person& p, const QDate& d1)
{
    // For March 2024: d2 is 2024-03-31, before is 2024-02-29 and after is 2024-04-01.
    const QDate d2 = d1.addMonths(1).addDays(-1), before = d1.addDays(-1), after = d2.addDays(1);
    // The two placeholders take (X, Y) and select leaves starting on or before X and ending on or
    // after Y.
    const QString leaves = QStringLiteral("select L.FROM_DATE, L.TO_DATE from LEAVES L"
                                          " join HOLIDAY_TYPES H on H.ID = L.HOLIDAY_TYPE_ID"
                                          " where L.PERSON_ID = ? and H.HOLIDAY_CALC_TYPE_ID in (%1)"
                                          " and L.FROM_DATE <= ? and L.TO_DATE >= ? order by L.FROM_DATE, L.ID");
    // Whether the person was working on the day before the month decides, with the next line, if
    // the month continues an earlier insured period.
    const bool employedBefore =
        SelectValue(m_t, QStringLiteral("select YES from WORKING(?, ?, ?)"), {p.personId, before, before}).toInt() == 1;
    // A leave of calculation type 2 or 5 covering the day before cancels that continuation.
    const bool unpaidBefore = !rows(leaves.arg(QStringLiteral("2, 5")), {p.personId, before, before}).empty();

    QVector<D1ContractDoc> docs;
    // Contracts of types 1 and 2 count when they start by the month's end; type 3 counts only when
    // it starts inside the month or on the next month's first day.
    for (const FbRow& r : rows(QStringLiteral("select C.CONTRACT_TYPE_ID, C.FROM_DATE, W.G"
                                              " from CONTRACTS_FOR_CALC(?, ?, ?) F join CONTRACTS C on C.ID = F.ID"
                                              " left join WORK_CODES W on W.ID = C.WORK_CODE_ID"
                                              " where (C.CONTRACT_TYPE_ID in (1, 2) and C.FROM_DATE <= ?)"
                                              " or (C.CONTRACT_TYPE_ID = 3 and C.FROM_DATE between ? and ?)"
                                              " order by C.FROM_DATE, C.ID"),
                               {p.personId, d1, after, d2, d1, after}))
        docs.append({r[0].toInt(), r[1].toDate(), r[2].toInt()});
    const D1Employment employment = EmploymentIntervals(docs, d1, d2);
    p.terminationCode = employment.terminationCode;
    // Leaves of types 2 and 5 are taken when they overlap the month or reach the day after it;
    // unpaid-leave periods use only type 5 leaves overlapping the month itself.
    p.periods = InsuredPeriods(d1, d2, employedBefore && !unpaidBefore, employment.intervals,
                               intervals(rows(leaves.arg(QStringLiteral("2, 5")), {p.personId, after, d1})));
    p.unpaidPeriods = UnpaidLeavePeriods(d1, d2, intervals(rows(leaves.arg(QStringLiteral("5")), {p.personId, d2, d1})));
}

QVector<D1Bearer> D1Store::Bearers()
{
    QVector<D1Bearer> list;
    // Ordered by name, with ID settling equal names, for a stable choice list.
    for (const FbRow& r : rows(QStringLiteral("select ID, NAME, EGN from BEARERS order by NAME, ID"), {}))
        list.append({r[0].toInt(), text(r[1]), text(r[2])});
    return list;
}

D1ProtocolPeople D1Store::ProtocolPeople(int bearerId)
{
    D1ProtocolPeople p;
    // The lowest-ID company row is used; with no company row the company fields stay empty.
    const auto company = rows(QStringLiteral("select first 1 C.NAME, C.BULSTAT, C.BOS, C.BOS_EGN, C.BOS_ADDRESS, D.NAME,"
                                             " T.NAME, C.BOS_LK_NUMBER, C.BOS_LK_FROM, C.BOS_LK_DATE from COMPANY C"
                                             " left join CITIES T on T.ID = C.BOS_CITY_ID"
                                             " left join DISTRICTS D on D.ID = T.DISTRICT_ID order by C.ID"),
                              {});
    if (!company.empty()) {
        const FbRow& c = company[0];
        p.companyName = text(c[0]);
        p.bulstat = text(c[1]);
        p.bos = text(c[2]);
        p.bosEgn = text(c[3]);
        p.bosAddress = text(c[4]);
        p.bosDistrict = text(c[5]);
        p.bosCity = text(c[6]);
        p.bosLkNumber = text(c[7]);
        p.bosLkFrom = text(c[8]);
        p.bosLkDate = c[9].toDate();
    }
    const auto bearer = rows(QStringLiteral("select B.NAME, B.EGN, B.ADDRESS, T.NAME, D.NAME, B.LK_NUMBER, B.LK_FROM,"
                                            " B.LK_DATE from BEARERS B left join CITIES T on T.ID = B.CITY_ID"
                                            " left join DISTRICTS D on D.ID = T.DISTRICT_ID where B.ID = ?"),
                             {bearerId});
    // An unknown bearer ID leaves every bearer field empty rather than failing.
    if (!bearer.empty()) {
        const FbRow& b = bearer[0];
        p.bearerName = text(b[0]);
        p.bearerEgn = text(b[1]);
        p.bearerAddress = text(b[2]);
        p.bearerCity = text(b[3]);
        p.bearerDistrict = text(b[4]);
        p.bearerLkNumber = text(b[5]);
        p.bearerLkFrom = text(b[6]);
        p.bearerLkDate = b[7].toDate();
    }
    return p;
}
