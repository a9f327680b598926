/*
 * Reads and writes the register's tables through the shared transaction and feeds the results to
 * the pure rules: the contract in force on a day, the contract that opens a chain, next document
 * numbers, the leave entitlement check, sick-leave type settings, overlap tests, the rest-leave
 * list and the values printed contracts and leaves need. Queries go through the rows, value and
 * readInto helpers, while working days and unpaid leave come from m_dmr. Annexes and terminations
 * point back to their predecessor by CONTRACT_ID, and leaves are summed against the chain's
 * opening contract, so BaseContract sits between the contract in force and every leave sum.
 */
#include "personnel_store.h"

#include "dmr.h"

#include <stdexcept>
#include "text/text_utils.h"

namespace personnel {

namespace {
// Paid leave; types 2 and 5 are unpaid and take service and paid days off.
constexpr int kPaidLeave = 1;
// Spliced verbatim into an SQL in-list of HOLIDAY_CALC_TYPE_ID values, so it must stay a
// parenthesized list of numbers.
const char* const kUnpaidTypes = "(2, 5)";
}

QString WorkCodeTextSql(const QString& a)
{
    // Builds an SQL expression for the article text of the WORK_CODES row under alias `a`.
    // Paragraph and point are wrapped in coalesce because concatenating a NULL in SQL makes the
    // whole text NULL.
    return QStringLiteral("'чл. ' || %1.MEMBER || ', ал. ' || coalesce(%1.PARAGRAPH, '') || ', т. ' || coalesce(%1.POINT, '') "
                          "|| ', текст: ' || %1.NAME")
        .arg(a);
}

PersonnelStore::PersonnelStore(FbDatabase& db, FbTransaction& transaction) : RulesStore(db, transaction) {}

std::optional<ContractInForce> PersonnelStore::ContractOn(int personId, const QDate& day)
{
    // GET_CONTRACT is asked for the person's document in force on the day, and only its first row
    // is used; no row means no contract then. HOURS stays a raw variant for DailyHours.
    const auto r = rows(QStringLiteral("select c.ID, c.FROM_DATE, c.HOURS, c.PRACTICE from GET_CONTRACT(?, ?, 1) g "
                                       "join CONTRACTS c on c.ID = g.ID"),
                        {personId, day});
    if (r.empty()) return std::nullopt;
    return ContractInForce{r[0][0].toInt(), r[0][1].toDate(), r[0][2], r[0][3].toInt()};
}

int PersonnelStore::BaseContract(int contractId)
{
    // Follows CONTRACT_ID back to the document that opens the chain: termination 30 pointing to
    // annex 20 pointing to contract 10 gives 10. The walk stops at a row of kind Contract, at a
    // row with no predecessor, at a missing row, or when the predecessor no longer exists, and
    // returns the last id reached.
    int id = contractId;
    // A chain is short; the bound only protects against a loop in damaged data.
    for (int guard = 0; guard < 1000; ++guard) {
        const auto r = rows(QStringLiteral("select CONTRACT_TYPE_ID, CONTRACT_ID from CONTRACTS where ID = ?"), {id});
        if (r.empty() || r[0][0].toInt() == Contract || r[0][1].isNull()) return id;
        const int parent = r[0][1].toInt();
        if (value(QStringLiteral("select count(*) from CONTRACTS where ID = ?"), {parent}).toInt() == 0) return id;
        id = parent;
    }
    return id;
}

NumberingSettings PersonnelStore::Numbering(int kind)
{
    const auto r = rows(QStringLiteral("select AUTOMATIC, FROM_NUMBER from START_NUMBERS where ID = ?"), {kind});
    if (r.empty()) return {};
    // AUTOMATIC must be exactly 1 to turn automatic numbering on, and a null FROM_NUMBER starts at
    // 1; a kind with no row gets the default settings.
    return {r[0][0].toInt() == 1, r[0][1].isNull() ? 1 : r[0][1].toInt()};
}

int PersonnelStore::NextContractNumber(int kind, int fromNumber)
{
    // Contract numbers run per document kind, while leave numbers below run over all leaves of all
    // persons.
    return NextNumber(value(QStringLiteral("select max(CONTRACT_NUMBER) from CONTRACTS where CONTRACT_TYPE_ID = ?"), {kind}),
                      fromNumber);
}

int PersonnelStore::NextLeaveNumber(int fromNumber)
{
    return NextNumber(value(QStringLiteral("select max(LEAVE_NUMBER) from LEAVES"), {}), fromNumber);
}

double PersonnelStore::PercentOfServices(const QDate& date, int years)
{
    return value(QStringLiteral("select PERCENT from GET_PERC_OF_SERVICES(?, ?)"), {date, years}, 0.0).toDouble();
}

bool PersonnelStore::IsWorkingDay(const QDate& day) { return m_dmr->IsWorkingDay(day); }

QDate PersonnelStore::LeaveEnd(const QDate& from, int days)
{
    // Uses the same m_dmr calendar that IsWorkingDay answers from.
    return LeaveEndDate(from, days, [this](const QDate& d) { return m_dmr->IsWorkingDay(d); });
}

int PersonnelStore::Service(int personId, const QVariant& hours, const QDate& from, const QDate& to)
{
    // The contract's daily hours, and the person's unpaid leave between any two dates, are handed
    // to ServiceDays, which does the counting.
    return ServiceDays(DailyHours(hours), from, to,
                       [&](QDate a, QDate b) { return m_dmr->UnpaidLeaveDays(personId, a, b); });
}

QVector<YearHoliday> PersonnelStore::YearHolidays(const QVariant& holidayTypeId)
{
    QVector<YearHoliday> out;
    // Every stored version for the type is returned in no set order; Entitlement sorts them
    // itself.
    for (const FbRow& r : rows(QStringLiteral("select FROM_DATE, DAYS from YEAR_HOLIDAYS where HOLIDAY_TYPE_ID = ?"), {holidayTypeId}))
        out.append({r[0].toDate(), r[1].toInt()});
    return out;
}

int PersonnelStore::HolidayCalcType(const QVariant& holidayTypeId)
{
    return value(QStringLiteral("select HOLIDAY_CALC_TYPE_ID from HOLIDAY_TYPES where ID = ?"), {holidayTypeId}, 0).toInt();
}

int PersonnelStore::unpaidCalendarDays(int personId, int year, int baseContract, int exceptLeave)
{
    // Calendar days, both ends included, of the person's unpaid-type leaves for the year and
    // chain, leaving out leave `exceptLeave`; RestLeaves passes 0, which leaves out only a leave
    // whose ID is 0.
    return value(QStringLiteral("select coalesce(sum(l.TO_DATE - l.FROM_DATE + 1), 0) from LEAVES l "
                                "join HOLIDAY_TYPES h on h.ID = l.HOLIDAY_TYPE_ID "
                                "where l.PERSON_ID = ? and l.FOR_YEAR = ? and l.CONTRACT_ID = ? and l.ID <> ? "
                                "and h.HOLIDAY_CALC_TYPE_ID in ") + QLatin1String(kUnpaidTypes),
                 {personId, year, baseContract, exceptLeave}, 0)
        .toInt();
}

EntitlementVerdict PersonnelStore::CheckEntitlement(int personId, int leaveId, const QVariant& holidayTypeId, int forYear,
                                                    const QDate& from, int days)
{
    EntitlementVerdict v;
    const QDate jan1(forYear, 1, 1), dec31(forYear, 12, 31);
    const QVector<YearHoliday> versions = YearHolidays(holidayTypeId);
    // The full yearly entitlement is computed before any refusal, so a refused verdict still
    // carries it. The person needs a contract in force on the leave's first day, and the leave is
    // booked against that contract's chain, which must start by 31 December.
    v.full = Entitlement(versions, jan1, dec31);
    const auto inForce = ContractOn(personId, from);
    if (!inForce) {
        v.refusal = QStringLiteral("Лицето не е на работа в началото на отпуска!");
        return v;
    }
    v.baseContract = BaseContract(inForce->id);
    const QDate start = value(QStringLiteral("select FROM_DATE from CONTRACTS where ID = ?"), {v.baseContract}).toDate();
    if (start > dec31) {
        v.refusal = QStringLiteral("Лицето не е на работа през годината за която е отпуска!");
        return v;
    }
    // A type without yearly days sets no limit, so the verdict returns without a question.
    if (v.full <= 0) return v;
    // A chain starting after 1 January is prorated from its start: 20 yearly days from 2023-07-01
    // give 20 * 183 / 365 = 10.03, rounded to 10. With 6 days used and a 5-day leave, the 11
    // exceed it and the question is set.
    v.allowed = start > jan1 ? Entitlement(versions, start, dec31) : v.full;
    // The leave being checked is left out by its ID, so editing a stored leave does not count its
    // old days next to the new ones.
    const int used = value(QStringLiteral("select coalesce(sum(DAYS), 0) from LEAVES where PERSON_ID = ? and HOLIDAY_TYPE_ID = ? "
                                          "and FOR_YEAR = ? and CONTRACT_ID = ? and ID <> ?"),
                           {personId, holidayTypeId, forYear, v.baseContract, leaveId}, 0)
                         .toInt();
    // Only paid leave shrinks by the unpaid days, and the reduction is prorated on the full yearly
    // entitlement, not on the prorated one.
    if (HolidayCalcType(holidayTypeId) == kPaidLeave)
        v.allowed -= UnpaidReduction(unpaidCalendarDays(personId, forYear, v.baseContract, leaveId), v.full);
    v.usedWithThis = used + days;
    if (v.allowed < v.usedWithThis) v.question = ExceedsEntitlementQuestion(v.allowed, v.usedWithThis);
    return v;
}

SickTypeRules PersonnelStore::SickType(const QVariant& sickTypeId)
{
    const auto r = rows(QStringLiteral("select HAVE_NUMBER, EMPLOYER_DAYS, MIN_PRACTICE from SICK_TYPES where ID = ?"), {sickTypeId});
    if (r.empty()) return {};
    // HAVE_NUMBER must be exactly 1 to require number and series, while any positive EMPLOYER_DAYS
    // turns employer days on; an unknown type gets the default settings.
    return {r[0][0].toInt() == 1, r[0][1].toInt() > 0, r[0][2].toInt()};
}

bool PersonnelStore::SicksOverlap(int personId, const QDate& from, const QDate& to)
{
    // Two stretches overlap when the stored one starts on or before the new end and ends on or
    // after the new start; ends are included, so sharing a single day counts.
    return value(QStringLiteral("select count(*) from SICKS where PERSON_ID = ? and FROM_DATE <= ? and TO_DATE >= ?"),
                 {personId, to, from}, 0)
               .toInt() > 0;
}

bool PersonnelStore::LeavesOverlap(int personId, const QDate& from, const QDate& to)
{
    return value(QStringLiteral("select count(*) from LEAVES where PERSON_ID = ? and FROM_DATE <= ? and TO_DATE >= ?"),
                 {personId, to, from}, 0)
               .toInt() > 0;
}

QVector<RestLeaveRow> PersonnelStore::RestLeaves(int year, const QVariant& holidayTypeId)
{
    // One row per person, in name order, for a year and leave type. Each person's latest opening
    // contract starting before 31 December is taken, and persons without one are skipped. The
    // entitlement runs from the later of its start and 1 January to the earlier of a termination
    // after that start and 31 December, less unpaid days for paid leave.
    QVector<RestLeaveRow> out;
    const QDate jan1(year, 1, 1), dec31(year, 12, 31);
    const QVector<YearHoliday> versions = YearHolidays(holidayTypeId);
    const int full = Entitlement(versions, jan1, dec31);
    const bool paid = HolidayCalcType(holidayTypeId) == kPaidLeave;
    const auto persons = rows(QStringLiteral("select ID, TAB_NUMBER, EGN, NAME, SURNAME, FAMILY from PERSONS "
                                             "order by NAME, SURNAME, FAMILY"),
                              {});
    for (const FbRow& p : persons) {
        const int personId = p[0].toInt();
        // Opening documents are those of type 1 or with no predecessor; ties on the start date go
        // to the greater ID.
        const auto contract = rows(QStringLiteral("select first 1 ID, FROM_DATE from CONTRACTS where PERSON_ID = ? and FROM_DATE < ? "
                                                  "and (CONTRACT_TYPE_ID = 1 or CONTRACT_ID is null) "
                                                  "order by FROM_DATE desc, ID desc"),
                                   {personId, dec31});
        if (contract.empty()) continue;
        const int contractId = contract[0][0].toInt();
        const QDate start = contract[0][1].toDate();
        RestLeaveRow r;
        r.personId = personId;
        r.tabNumber = p[1].toString();
        r.egn = p[2].toString();
        r.name = p[3].toString();
        r.surname = p[4].toString();
        r.family = p[5].toString();
        r.used = value(QStringLiteral("select coalesce(sum(DAYS), 0) from LEAVES where PERSON_ID = ? and HOLIDAY_TYPE_ID = ? "
                                      "and FOR_YEAR = ? and CONTRACT_ID = ?"),
                       {personId, holidayTypeId, year, contractId}, 0)
                     .toInt();
        // The latest termination strictly after the chain's start and before 31 December; with
        // none, the year stays open to its end.
        const QVariant terminated = value(QStringLiteral("select max(FROM_DATE) from CONTRACTS where PERSON_ID = ? and CONTRACT_TYPE_ID = 3 "
                                                         "and FROM_DATE < ? and FROM_DATE > ?"),
                                          {personId, dec31, start});
        const QDate end = terminated.isNull() ? dec31 : terminated.toDate();
        r.entitled = full;
        // The full-year figure is reused when the contract covers the whole year, so only partial
        // years are prorated.
        if (start > jan1 || end < dec31) r.entitled = Entitlement(versions, std::max(start, jan1), std::min(end, dec31));
        if (paid) r.entitled -= UnpaidReduction(unpaidCalendarDays(personId, year, contractId, 0), full);
        // A person appears only with used days or a non-zero entitlement.
        if (r.used > 0 || r.entitled != 0) out.append(r);
    }
    return out;
}

void PersonnelStore::HoldPerson(int personId)
{
    // Writes the person's row without changing it, so that another transaction writing the same
    // row conflicts with this one until it ends.
    ExecSQL(m_t, QStringLiteral("update PERSONS set ID = ID where ID = ?"), {personId});
}

QVector<QVariantHash> PersonnelStore::ContractChain(int personId)
{
    // Reads whole rows with their column names, which the positional rows helper does not give.
    // The transaction is started first because the statement runs in it, and rows come by start
    // date, ties by ID.
    m_t.ensureStarted();
    FbStatement s(m_db, &m_t);
    s.setSQL(QStringLiteral("select * from CONTRACTS where PERSON_ID = ? order by FROM_DATE, ID"));
    s.setParam(0, personId);
    s.execute();
    QVector<QVariantHash> out;
    while (s.fetch()) {
        QVariantHash row;
        for (int i = 0; i < s.columnCount(); ++i) row.insert(s.columns()[i].name, s.value(i));
        out.append(row);
    }
    return out;
}

QVector<PersonRowEnd> PersonnelStore::RowEnds(const QString& table, int personId)
{
    QString sql;
    // Only LEAVES and SICKS are accepted, and any other name throws std::invalid_argument. Leaves
    // are ordered by their start, sick leaves by SICK_DATE.
    if (table == QLatin1String("LEAVES")) sql = QStringLiteral("select ID, TO_DATE from LEAVES where PERSON_ID = ? order by FROM_DATE, ID");
    else if (table == QLatin1String("SICKS")) sql = QStringLiteral("select ID, TO_DATE from SICKS where PERSON_ID = ? order by SICK_DATE, ID");
    else throw std::invalid_argument("RowEnds: " + table.toStdString());
    QVector<PersonRowEnd> out;
    for (const FbRow& r : rows(sql, {personId})) out.append({r[0].toInt(), r[1].toDate()});
    return out;
}

QString PersonnelStore::DistrictOfCity(const QVariant& cityId)
{
    // An unset or null city gives an empty name without a query.
    if (!cityId.isValid() || cityId.isNull()) return {};
    return value(QStringLiteral("select d.NAME from CITIES c join DISTRICTS d on d.ID = c.DISTRICT_ID where c.ID = ?"), {cityId}, QString())
        .toString();
}

QString PersonnelStore::CompanyName()
{
    // With several company rows, the one with the lowest ID is used.
    return value(QStringLiteral("select first 1 NAME from COMPANY order by ID"), {}, QString()).toString();
}

QVariantHash PersonnelStore::ContractPrintValues(int contractId)
{
    // Gathers the printed contract's values into one hash. That covers the document with the
    // person, place and code names, the three PH_WORK_CODE articles as text, the company, the
    // predecessor's position and department under PREV_ names, and BASE_NUMBER.
    const QString wc = WorkCodeTextSql(QStringLiteral("w"));
    QVariantHash v;
    readInto(v,
             QStringLiteral("select c.*, ") + wc + QStringLiteral(" WORK_CODE, ") +
                 QStringLiteral("p.NAME || ' ' || coalesce(p.SURNAME, '') || ' ' || p.FAMILY P_NAME, p.EGN, p.TAB_NUMBER, p.ADDRESS P_ADDRESS, "
                                "pc.NAME P_CITY, pd.NAME P_DISTRICT, ed.NAME EDUCATION, sp.NAME SPECIALITY, sp2.NAME SPECIALITY2, "
                                "dep.NAME DEPARTAMENT, dep.ADDRESS DEP_ADDRESS, o.NAME OFFICE, o.CIPHER_NKP, cat.NAME CATEGORY, "
                                "wt.NAME WORK_TIME, pt.NAME PENSION_TYPE, pp.NAME PAY_PERIOD, oc.NAME OTHER_CONDITION, "
                                "r1.NAME EXTRA_REWARD1, r2.NAME EXTRA_REWARD2, r3.NAME EXTRA_REWARD3 "
                                "from CONTRACTS c join PERSONS p on p.ID = c.PERSON_ID "
                                "left join WORK_CODES w on w.ID = c.WORK_CODE_ID "
                                "left join CITIES pc on pc.ID = p.CITY_ID left join DISTRICTS pd on pd.ID = pc.DISTRICT_ID "
                                "left join EDUCATIONS ed on ed.ID = p.EDUCATION_ID left join SPECIALITYS sp on sp.ID = p.SPECIALITY_ID "
                                "left join SPECIALITYS sp2 on sp2.ID = p.SPECIALITY2_ID left join DEPARTAMENTS dep on dep.ID = c.DEPARTAMENT_ID "
                                "left join OFFICES o on o.ID = c.OFFICE_ID left join CATEGORIES_PERSONNEL cat on cat.ID = o.CATEGORY_PERSONNEL_ID "
                                "left join WORK_TIMES wt on wt.ID = c.WORK_TIME_ID left join PENSION_TYPES pt on pt.ID = c.PENSION_TYPE_ID "
                                "left join PAY_PERIODS pp on pp.ID = c.PAY_PERIOD_ID left join OTHER_CONDITIONS oc on oc.ID = c.OTHER_CONDITION_ID "
                                "left join EXTRA_REWARDS r1 on r1.ID = c.EXTRA_REWARDS1_ID left join EXTRA_REWARDS r2 on r2.ID = c.EXTRA_REWARDS2_ID "
                                "left join EXTRA_REWARDS r3 on r3.ID = c.EXTRA_REWARDS3_ID where c.ID = ?"),
             {contractId});
    // The three article ids come from the document's own columns, so this loop must run after the
    // first query.
    for (int i = 1; i <= 3; ++i) {
        QVariantHash ph;
        readInto(ph, QStringLiteral("select ") + wc + QStringLiteral(" T from WORK_CODES w where w.ID = ?"),
                 {v.value(QStringLiteral("PH_WORK_CODE%1_ID").arg(i))});
        v.insert(QStringLiteral("PH_WORK_CODE%1").arg(i), ph.value(QStringLiteral("T")));
    }
    readInto(v,
             QStringLiteral("select first 1 c.NAME C_NAME, c.BULSTAT, c.ADDRESS C_ADDRESS, ci.NAME C_CITY, di.NAME C_DISTRICT, c.BOS, c.BOS_EGN, "
                            "c.BOS_OFFICE, c.HUMAN_RESOURCE, c.CLERK, c.JURIST, c.VESK from COMPANY c "
                            "left join CITIES ci on ci.ID = c.CITY_ID left join DISTRICTS di on di.ID = ci.DISTRICT_ID order by c.ID"),
             {});
    // The document the annex or termination follows, and the contract that opens the chain.
    const QVariant prevId = v.value(QStringLiteral("CONTRACT_ID"));
    if (!prevId.isNull())
        readInto(v,
                 QStringLiteral("select o.NAME PREV_OFFICE, o.CIPHER_NKP PREV_CIPHER_NKP, d.NAME PREV_DEPARTAMENT, "
                                "d.ADDRESS PREV_DEP_ADDRESS from CONTRACTS c left join OFFICES o on o.ID = c.OFFICE_ID "
                                "left join DEPARTAMENTS d on d.ID = c.DEPARTAMENT_ID where c.ID = ?"),
                 {prevId});
    // BASE_NUMBER is rewritten at each step, so it ends as the number of the first Contract
    // document reached, or of the last document found when the chain breaks off; a contract gets
    // its own number.
    QVariant id = contractId;
    for (int guard = 0; guard < 1000 && !id.isNull(); ++guard) {
        const auto doc = rows(QStringLiteral("select CONTRACT_TYPE_ID, CONTRACT_ID, CONTRACT_NUMBER from CONTRACTS where ID = ?"), {id});
        if (doc.empty()) break;
        v.insert(QStringLiteral("BASE_NUMBER"), doc[0][2]);
        if (doc[0][0].toInt() == Contract) break;
        id = doc[0][1];
    }
    return v;
}

QVariantHash PersonnelStore::LeavePrintValues(int leaveId)
{
    QVariantHash v;
    readInto(v,
             QStringLiteral("select l.*, ") + WorkCodeTextSql(QStringLiteral("w")) +
                 QStringLiteral(" WORK_CODE, h.NAME HOLIDAY_TYPE, p.NAME || ' ' || coalesce(p.SURNAME, '') || ' ' || "
                                "p.FAMILY P_NAME from LEAVES l join PERSONS p on p.ID = l.PERSON_ID "
                                "left join WORK_CODES w on w.ID = l.WORK_CODE_ID "
                                "left join HOLIDAY_TYPES h on h.ID = l.HOLIDAY_TYPE_ID where l.ID = ?"),
             {leaveId});
    // Uses PERSON_ID and FROM_DATE from the leave row read above, so this query must follow it;
    // the office and department are those of the contract in force on the leave's first day.
    readInto(v,
             QStringLiteral("select o.NAME OFFICE, d.NAME DEPARTAMENT from GET_CONTRACT(?, ?, 1) g "
                            "join CONTRACTS c on c.ID = g.ID left join OFFICES o on o.ID = c.OFFICE_ID "
                            "left join DEPARTAMENTS d on d.ID = c.DEPARTAMENT_ID"),
             {v.value(QStringLiteral("PERSON_ID")), v.value(QStringLiteral("FROM_DATE"))});
    readInto(v, QStringLiteral("select first 1 NAME C_NAME, BOS, BOS_OFFICE from COMPANY order by ID"), {});
    return v;
}

} // namespace personnel
