#include "personnel_store.h"

#include "dmr.h"
#include "text/text_utils.h"

namespace personnel {

namespace {
// Paid leave; types 2 and 5 are unpaid and take service and paid days off.
constexpr int kPaidLeave = 1;
const char* const kUnpaidTypes = "(2, 5)";
}

PersonnelStore::PersonnelStore(FbDatabase& db, FbTransaction& transaction) : RulesStore(db, transaction) {}

std::optional<ContractInForce> PersonnelStore::ContractOn(int personId, const QDate& day)
{
    const auto r = rows(QStringLiteral("select c.ID, c.FROM_DATE, c.HOURS, c.PRACTICE from GET_CONTRACT(?, ?, 1) g "
                                       "join CONTRACTS c on c.ID = g.ID"),
                        {personId, day});
    if (r.empty()) return std::nullopt;
    return ContractInForce{r[0][0].toInt(), r[0][1].toDate(), r[0][2], r[0][3].toInt()};
}

int PersonnelStore::BaseContract(int contractId)
{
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
    return {r[0][0].toInt() == 1, r[0][1].isNull() ? 1 : r[0][1].toInt()};
}

int PersonnelStore::NextContractNumber(int kind, int fromNumber)
{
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
    return LeaveEndDate(from, days, [this](const QDate& d) { return m_dmr->IsWorkingDay(d); });
}

int PersonnelStore::Service(int personId, const QVariant& hours, const QDate& from, const QDate& to)
{
    return ServiceDays(DailyHours(hours), from, to,
                       [&](QDate a, QDate b) { return m_dmr->UnpaidLeaveDays(personId, a, b); });
}

QVector<YearHoliday> PersonnelStore::YearHolidays(const QVariant& holidayTypeId)
{
    QVector<YearHoliday> out;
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
    if (v.full <= 0) return v;
    v.allowed = start > jan1 ? Entitlement(versions, start, dec31) : v.full;
    const int used = value(QStringLiteral("select coalesce(sum(DAYS), 0) from LEAVES where PERSON_ID = ? and HOLIDAY_TYPE_ID = ? "
                                          "and FOR_YEAR = ? and CONTRACT_ID = ? and ID <> ?"),
                           {personId, holidayTypeId, forYear, v.baseContract, leaveId}, 0)
                         .toInt();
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
    return {r[0][0].toInt() == 1, r[0][1].toInt() > 0, r[0][2].toInt()};
}

bool PersonnelStore::SicksOverlap(int personId, const QDate& from, const QDate& to)
{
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
        const QVariant terminated = value(QStringLiteral("select max(FROM_DATE) from CONTRACTS where PERSON_ID = ? and CONTRACT_TYPE_ID = 3 "
                                                         "and FROM_DATE < ? and FROM_DATE > ?"),
                                          {personId, dec31, start});
        const QDate end = terminated.isNull() ? dec31 : terminated.toDate();
        r.entitled = full;
        if (start > jan1 || end < dec31) r.entitled = Entitlement(versions, std::max(start, jan1), std::min(end, dec31));
        if (paid) r.entitled -= UnpaidReduction(unpaidCalendarDays(personId, year, contractId, 0), full);
        if (r.used > 0 || r.entitled != 0) out.append(r);
    }
    return out;
}

void PersonnelStore::HoldPerson(int personId)
{
    ExecSQL(m_t, QStringLiteral("update PERSONS set ID = ID where ID = ?"), {personId});
}

} // namespace personnel
