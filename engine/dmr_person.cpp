// The person's and the line's data the calculation reads: contracts, sick leaves,
// leaves, disability, the previous month's average, extra sums, deductions, advances.
// Each has a fresh per-person query and, for caching, a whole-sheet read.
#include "dmr.h"
#include "dmr_cache.h"

#include "text/text_utils.h"

#include <QSet>

namespace {

// Reads SQL NULL as 0.
double orZero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The thirteen columns must stay in the order that contractFrom reads them by offset. The case
// expression makes the salary 0 for contract type 3 and reads a NULL salary as 0.
const char* const kContractColumns =
    "C.ID, C.CONTRACT_TYPE_ID, C.FROM_DATE, C.HOURS, C.PRACTICE_ID, C.PRACTICE, C.SPECIALITY_PRACTICE,"
    " C.PRACTICE_IN_COMPANY, case when C.CONTRACT_TYPE_ID = 3 then 0 else coalesce(C.SALARY, 0) end,"
    " C.OFFICE_ID, C.DEPARTAMENT_ID, C.ECONOMIC_ACTIVITY_ID, C.INSURANCE_TYPE_ID";

// at is the index of the first contract column. It is 0 for per-person reads and 1 for whole-sheet
// reads that put PERSON_ID first. hours and the office, department, activity and insurance IDs
// stay QVariants, so NULLs survive. practice[0..2] take the three practice columns in order.
ContractRow contractFrom(const FbRow& r, int at)
{
    ContractRow c;
    c.id = r[at].toInt();
    c.type = r[at + 1].toInt();
    c.from = r[at + 2].toDate();
    c.hours = r[at + 3];
    c.practiceId = r[at + 4].toInt();
    for (int i = 0; i < 3; ++i) c.practice[i] = r[at + 5 + i].toInt();
    c.salary = orZero(r[at + 8]);
    c.officeId = r[at + 9];
    c.departmentId = r[at + 10];
    c.economicActivityId = r[at + 11];
    c.insuranceTypeId = r[at + 12];
    return c;
}

// The nine columns must match the offsets in sickFrom. The T. columns require SICK_TYPES to be
// joined as T.
const char* const kSickColumns =
    "S.FROM_DATE, S.TO_DATE, S.PRIMARY_SICK, S.SICK_TYPE_ID, S.AVG_DAY_SAL, S.ALL_SAL, S.FROM_SUM_DAY_NOI,"
    " T.EMPLOYER_DAYS, T.DEC_WORK_DAYS";

// Same offset scheme as contractFrom: at is 0 per person and 1 when PERSON_ID comes first.
SickRow sickFrom(const FbRow& r, int at)
{
    SickRow s;
    s.from = r[at].toDate();
    s.to = r[at + 1].toDate();
    s.primary = r[at + 2].toInt();
    s.type = r[at + 3].toInt();
    s.avgDaySal = orZero(r[at + 4]);
    s.allSal = orZero(r[at + 5]);
    s.fromSumDayNoi = orZero(r[at + 6]);
    s.employerDays = r[at + 7].toInt();
    s.decWorkDays = r[at + 8].toInt();
    return s;
}

// Overlap rule of periods with [:D1, :D2] in SQL (parameters d1, d2, d1, d2, d1, d2).
QString overlapSql(const QString& a)
{
    // The placeholders take d1, d2, d1, d2, d1, d2 in that order, which overlapParams supplies.
    // Callers must append that list after any placeholders that come before the condition.
    return QStringLiteral("((%1.FROM_DATE between ? and ?) or (%1.TO_DATE between ? and ?)"
                          " or (? between %1.FROM_DATE and %1.TO_DATE) or (? between %1.FROM_DATE and %1.TO_DATE))")
        .arg(a);
}
QVariantList overlapParams(const QDate& d1, const QDate& d2) { return {d1, d2, d1, d2, d1, d2}; }

}

// The key holds the person and both dates, so preloaded entries serve only calls with the same d1
// and d2.
QVector<ContractRow> TDMR::ContractsForCalc(int personId, const QDate& d1, const QDate& d2)
{
    return m_cache->memoT(m_caching, m_cache->contracts, rangeKey(personId, d1, d2), [&] {
        QVector<ContractRow> out;
        for (const FbRow& r : queryRows(QStringLiteral("select %1 from CONTRACTS_FOR_CALC(?, ?, ?) F"
                                                       " join CONTRACTS C on C.ID = F.ID order by C.FROM_DATE, C.ID")
                                            .arg(QLatin1String(kContractColumns)),
                                        {personId, d1, d2}))
            out.push_back(contractFrom(r, 0));
        return out;
    });
}

// personId binds first, followed by the six overlap parameters, matching the placeholder order.
QVector<SickRow> TDMR::SicksOverlapping(int personId, const QDate& d1, const QDate& d2)
{
    return m_cache->memoT(m_caching, m_cache->sicks, rangeKey(personId, d1, d2), [&] {
        QVector<SickRow> out;
        for (const FbRow& r :
             queryRows(QStringLiteral("select %1 from SICKS S join SICK_TYPES T on T.ID = S.SICK_TYPE_ID"
                                      " where S.PERSON_ID = ? and %2 order by S.FROM_DATE, S.ID")
                           .arg(QLatin1String(kSickColumns), overlapSql("S")),
                       QVariantList{personId} + overlapParams(d1, d2)))
            out.push_back(sickFrom(r, 0));
        return out;
    });
}

// Rows are ordered by start date, then ID.
QVector<LeaveRow> TDMR::LeavesOverlapping(int personId, const QDate& d1, const QDate& d2)
{
    return m_cache->memoT(m_caching, m_cache->leaves, rangeKey(personId, d1, d2), [&] {
        QVector<LeaveRow> out;
        for (const FbRow& r :
             queryRows(QStringLiteral("select L.FROM_DATE, L.TO_DATE, H.HOLIDAY_CALC_TYPE_ID from LEAVES L"
                                      " join HOLIDAY_TYPES H on H.ID = L.HOLIDAY_TYPE_ID"
                                      " where L.PERSON_ID = ? and %1 order by L.FROM_DATE, L.ID")
                           .arg(overlapSql("L")),
                       QVariantList{personId} + overlapParams(d1, d2)))
            out.push_back({r[0].toDate(), r[1].toDate(), r[2].toInt()});
        return out;
    });
}

// Leaves of calculation type 2 or 5 do not count as service: the 360-day time of
// their part inside [start, end].
int TDMR::UnpaidLeaveDays(int personId, const QDate& start, const QDate& end)
{
    // With caching on, all unpaid leaves of the person are read once, whatever their dates, and
    // cached by person. Calls with any range then reuse them and clip in C++. With caching off,
    // SQL keeps only the overlapping leaves. Each leave counts only its part clipped to [start,
    // end].
    QVector<LeaveRow> rows;
    if (m_caching && m_cache->unpaidLeaves.contains(personId)) {
        rows = m_cache->unpaidLeaves.value(personId);
    } else {
        const QString where = m_caching ? QStringLiteral("L.PERSON_ID = ?")
                                        : QStringLiteral("L.PERSON_ID = ? and ") + overlapSql("L");
        const QVariantList params = m_caching ? QVariantList{personId} : QVariantList{personId} + overlapParams(start, end);
        for (const FbRow& r : queryRows(QStringLiteral("select L.FROM_DATE, L.TO_DATE from LEAVES L"
                                                       " join HOLIDAY_TYPES H on H.ID = L.HOLIDAY_TYPE_ID"
                                                       " where H.HOLIDAY_CALC_TYPE_ID in (2, 5) and %1")
                                            .arg(where),
                                        params))
            rows.push_back({r[0].toDate(), r[1].toDate(), 0});
        // The list is stored even when empty, so a person without such leaves is not queried
        // again.
        if (m_caching) m_cache->unpaidLeaves.insert(personId, rows);
    }
    int days = 0;
    for (const LeaveRow& l : rows) {
        if (!Overlaps(l.from, l.to, start, end)) continue;
        days += Days360(std::min(l.to, end), std::max(l.from, start));
    }
    return days;
}

// True when at least one INVALID period overlaps the range.
bool TDMR::IsDisabled(int personId, const QDate& d1, const QDate& d2)
{
    return m_cache->memoT(m_caching, m_cache->disabled, rangeKey(personId, d1, d2), [&] {
        return queryValue(QStringLiteral("select count(*) from INVALID I where I.PERSON_ID = ? and %1")
                              .arg(overlapSql("I")),
                          QVariantList{personId} + overlapParams(d1, d2), 0)
                   .toInt() > 0;
    });
}

// Finds the latest earlier month whose last final sheet (the highest VEDO ID among row types 2 and
// 4 for that month) has a line of the person with at least 10 worked days. If that month's last
// sheet has no such line, the search moves to an earlier month.
PrevMonthSource TDMR::PreviousMonthSource(int personId, const QDate& forMonth)
{
    const qint64 key = personMonthKey(personId, forMonth);
    return m_cache->memoT(m_caching, m_cache->prevMonth, key, [&] {
        PrevMonthSource p;
        const auto rows = queryRows(
            "select first 1 M.ID, M.WORK_SUM, M.SERVICES_SUM, M.WORK_DAYS, M.DAYS, M.NIGHT_WORK_SUM, V.FOR_MONTH"
            " from MONTH_DATA M join VEDO V on V.ID = M.VEDO_ID"
            " where M.PERSON_ID = ? and V.FOR_MONTH < ? and M.WORK_DAYS >= 10"
            " and V.ID = (select max(V2.ID) from VEDO V2 where V2.FOR_MONTH = V.FOR_MONTH"
            " and V2.ROW_TYPE_ID in (2, 4))"
            " order by V.FOR_MONTH desc, M.ID desc",
            {personId, forMonth});
        // With no such line, the default-constructed source is cached and returned.
        if (rows.empty()) return p;
        const FbRow& r = rows.front();
        p.found = true;
        p.month = r[6].toDate();
        p.workSum = orZero(r[1]);
        p.servicesSum = orZero(r[2]);
        p.workDays = r[3].toInt();
        p.days = r[4].toInt();
        p.nightWorkSum = orZero(r[5]);
        const QDate month = r[6].toDate();
        // Adding daysInMonth − 1 to a month start gives its last day, for example 2024-02-01 →
        // 2024-02-29. That date selects the taxation version for the line's extra sums.
        p.baseH = SumExtraSumsInLeaveBase(r[0].toInt(), month.addDays(month.daysInMonth() - 1));
        return p;
    });
}

// ---- extra sums, deductions, advances

QHash<int, QVector<std::pair<int, int>>> TDMR::taxationLines(const QDate& date)
{
    // Maps each extra sum ID to its (type, IN_HOL) pairs from the version in force on the date.
    // The cache is keyed by version, so dates sharing a version share one read. One extra sum may
    // have several lines.
    const int version = versionId(QStringLiteral("TAX_EXTRA_SUMS"), date);
    if (m_caching && m_cache->taxation.contains(version)) return m_cache->taxation.value(version);
    QHash<int, QVector<std::pair<int, int>>> lines;
    for (const FbRow& r : queryRows("select EXTRA_SUM_ID, EXTRA_SUM_TYPE_ID, IN_HOL from TAX_EXTRA_SUMS_L"
                                    " where TAX_EXTRA_SUMS_ID = ? order by ID",
                                    {version}))
        lines[r[0].toInt()].push_back({r[1].toInt(), r[2].toInt()});
    if (m_caching) m_cache->taxation.insert(version, lines);
    return lines;
}

// A line without extra sums caches an empty list.
QVector<ExtraSumRow> TDMR::lineExtras(int lineId)
{
    return m_cache->memoT(m_caching, m_cache->lineExtras, lineId, [&] {
        QVector<ExtraSumRow> out;
        for (const FbRow& r : queryRows("select EXTRA_SUM_ID, SUMA from MONTH_DATA_L_ES where MONTH_DATA_ID = ?"
                                        " order by ID",
                                        {lineId}))
            out.push_back({r[0].toInt(), orZero(r[1])});
        return out;
    });
}

// The line's extra sums whose kind the taxation version valid on the date accepts, rounded.
double TDMR::sumExtras(int lineId, const QDate& date, const std::function<bool(int, int)>& take)
{
    const QVector<ExtraSumRow> extras = lineExtras(lineId);
    // A line without extra sums returns 0 without reading the taxation version.
    if (extras.isEmpty()) return 0;
    const auto lines = taxationLines(date);
    double sum = 0;
    // Each taxation line of an extra sum that take accepts adds the sum. Extra sums without a
    // taxation line in this version add nothing.
    for (const ExtraSumRow& e : extras)
        for (const auto& [type, inHol] : lines.value(e.extraSumId))
            if (take(type, inHol)) sum += e.suma;
    return roundx(2, sum);
}

// Takes only extra sums with a taxation line of the given type.
double TDMR::SumExtraSumsOfType(int type, int lineId, const QDate& date)
{
    return sumExtras(lineId, date, [type](int t, int) { return t == type; });
}

// Takes only extra sums with a taxation line that has IN_HOL equal to 1.
double TDMR::SumExtraSumsInLeaveBase(int lineId, const QDate& date)
{
    return sumExtras(lineId, date, [](int, int inHol) { return inHol == 1; });
}

// The deductions are summed in ID order and rounded to 2 decimals. PreloadSheet follows the same
// order and rounding so the cached value matches.
double TDMR::SumDeductions(int lineId)
{
    return m_cache->memoT(m_caching, m_cache->deductions, lineId, [&] {
        double sum = 0;
        for (const FbRow& r : queryRows("select SUMA from MONTH_DATA_L_D where MONTH_DATA_ID = ? order by ID", {lineId}))
            sum += orZero(r[0]);
        return roundx(2, sum);
    });
}

// The advance sheets' BRUTO values are summed without rounding. The key holds the person and the
// month, so a month with no advances caches 0.
double TDMR::AdvancesOfMonth(int personId, const QDate& forMonth)
{
    const qint64 key = personMonthKey(personId, forMonth);
    return m_cache->memoT(m_caching, m_cache->advances, key, [&] {
        double sum = 0;
        for (const FbRow& r : queryRows("select M.BRUTO from MONTH_DATA M join VEDO V on V.ID = M.VEDO_ID"
                                        " where V.FOR_MONTH = ? and V.ROW_TYPE_ID = 1 and M.PERSON_ID = ?"
                                        " order by M.ID",
                                        {forMonth, personId}))
            sum += orZero(r[0]);
        return sum;
    });
}

// ---- whole-sheet reads for caching

// Every key the persons' lines will ask for exists afterwards, empty when there are no rows.
// `personsSql` names the persons whose contracts are read (its one column; more may come
// than are asked for).
void TDMR::preloadPersons(const QVector<int>& persons, const QString& personsSql, const QVariantList& params,
                          const QDate& d1, const QDate& d2)
{
    // Defaults are empty lists, false and a 0 advance. Persons without rows in the reads below
    // keep them and are never queried again. Advances are keyed on d1 only, so just
    // AdvancesOfMonth(p, d1) finds them.
    for (int p : persons) {
        const PersonRange k = rangeKey(p, d1, d2);
        m_cache->contracts.insert(k, {});
        m_cache->sicks.insert(k, {});
        m_cache->leaves.insert(k, {});
        m_cache->disabled.insert(k, false);
        m_cache->unpaidLeaves.insert(p, {});
        m_cache->advances.insert(personMonthKey(p, d1), 0.0);
    }
    // The sick, leave, disability, unpaid-leave and advance reads return all persons, so this set
    // filters out rows of persons not asked for.
    const QSet<int> personSet(persons.begin(), persons.end());
    auto mine = [&](int p) { return personSet.contains(p); };

    // personsSql becomes a derived table with a single column named PERSON_ID. Its parameters bind
    // before d1 and d2 because its placeholders come first. The inner join to CONTRACTS drops
    // persons without contracts, and they keep the empty default.
    for (const FbRow& r : queryRows(QStringLiteral("select P.PERSON_ID, %1 from (%2) P (PERSON_ID)"
                                                   " left join CONTRACTS_FOR_CALC(P.PERSON_ID, ?, ?) F on 1 = 1"
                                                   " join CONTRACTS C on C.ID = F.ID order by P.PERSON_ID, C.FROM_DATE, C.ID")
                                        .arg(QLatin1String(kContractColumns), personsSql),
                                    params + QVariantList{d1, d2}))
        if (mine(r[0].toInt())) m_cache->contracts[rangeKey(r[0].toInt(), d1, d2)].push_back(contractFrom(r, 1));

    // Rows are ordered by start date, then ID, so each person's list keeps the same order as
    // SicksOverlapping.
    for (const FbRow& r : queryRows(QStringLiteral("select S.PERSON_ID, %1 from SICKS S join SICK_TYPES T"
                                                   " on T.ID = S.SICK_TYPE_ID where %2 order by S.FROM_DATE, S.ID")
                                        .arg(QLatin1String(kSickColumns), overlapSql("S")),
                                    overlapParams(d1, d2)))
        if (mine(r[0].toInt())) m_cache->sicks[rangeKey(r[0].toInt(), d1, d2)].push_back(sickFrom(r, 1));

    for (const FbRow& r : queryRows(QStringLiteral("select L.PERSON_ID, L.FROM_DATE, L.TO_DATE, H.HOLIDAY_CALC_TYPE_ID"
                                                   " from LEAVES L join HOLIDAY_TYPES H on H.ID = L.HOLIDAY_TYPE_ID"
                                                   " where %1 order by L.FROM_DATE, L.ID")
                                        .arg(overlapSql("L")),
                                    overlapParams(d1, d2)))
        if (mine(r[0].toInt()))
            m_cache->leaves[rangeKey(r[0].toInt(), d1, d2)].push_back({r[1].toDate(), r[2].toDate(), r[3].toInt()});

    // No date filter, matching the cached form of UnpaidLeaveDays, which reads all of a person's
    // unpaid leaves and clips them later.
    for (const FbRow& r : queryRows("select L.PERSON_ID, L.FROM_DATE, L.TO_DATE from LEAVES L"
                                    " join HOLIDAY_TYPES H on H.ID = L.HOLIDAY_TYPE_ID"
                                    " where H.HOLIDAY_CALC_TYPE_ID in (2, 5)",
                                    {}))
        if (mine(r[0].toInt())) m_cache->unpaidLeaves[r[0].toInt()].push_back({r[1].toDate(), r[2].toDate(), 0});

    // distinct lists each person at most once; any overlapping period marks them as disabled.
    for (const FbRow& r : queryRows(QStringLiteral("select distinct I.PERSON_ID from INVALID I where %1")
                                        .arg(overlapSql("I")),
                                    overlapParams(d1, d2)))
        if (mine(r[0].toInt())) m_cache->disabled[rangeKey(r[0].toInt(), d1, d2)] = true;

    // Summed per person in M.ID order without rounding, matching AdvancesOfMonth.
    QHash<int, double> advances;
    for (const FbRow& r : queryRows("select M.PERSON_ID, M.BRUTO from MONTH_DATA M join VEDO V on V.ID = M.VEDO_ID"
                                    " where V.FOR_MONTH = ? and V.ROW_TYPE_ID = 1 order by M.ID",
                                    {d1}))
        if (mine(r[0].toInt())) advances[r[0].toInt()] += orZero(r[1]);
    for (auto it = advances.begin(); it != advances.end(); ++it)
        m_cache->advances[personMonthKey(it.key(), d1)] = it.value();
}

void TDMR::PreloadPersons(const QVector<int>& persons, const QDate& d1, const QDate& d2)
{
    // Does nothing with caching off, since nothing would be kept.
    if (!m_caching) return;
    // The whole PERSONS table is the contract source; the mine filter keeps only the requested
    // persons.
    preloadPersons(persons, QStringLiteral("select ID from PERSONS"), {}, d1, d2);
}

// Does nothing with caching off. A person with several lines appears more than once in persons,
// which the QSet in preloadPersons absorbs.
void TDMR::PreloadSheet(int vedoId, const QDate& d1, const QDate& d2)
{
    if (!m_caching) return;
    QVector<int> persons;
    QVector<int> lines;
    for (const FbRow& r : queryRows("select ID, PERSON_ID from MONTH_DATA where VEDO_ID = ? order by ID", {vedoId})) {
        lines.push_back(r[0].toInt());
        persons.push_back(r[1].toInt());
    }
    preloadPersons(persons, QStringLiteral("select distinct PERSON_ID from MONTH_DATA where VEDO_ID = ?"), {vedoId}, d1, d2);
    // Each line of the sheet defaults to a 0 deduction, so lines without deductions are not
    // queried later.
    for (int l : lines) {
        m_cache->deductions.insert(l, 0.0);
    }
    preloadSheetExtras(vedoId);

    // Amounts are grouped by line in D.ID order, then summed and rounded like SumDeductions, so
    // the cached and fresh values agree.
    QHash<int, QVector<double>> deductions;
    for (const FbRow& r : queryRows("select D.MONTH_DATA_ID, D.SUMA from MONTH_DATA_L_D D"
                                    " join MONTH_DATA M on M.ID = D.MONTH_DATA_ID where M.VEDO_ID = ? order by D.ID",
                                    {vedoId}))
        deductions[r[0].toInt()].push_back(orZero(r[1]));
    for (auto it = deductions.begin(); it != deductions.end(); ++it) {
        double sum = 0;
        for (double x : it.value()) sum += x;
        m_cache->deductions[it.key()] = roundx(2, sum);
    }

    // d1 is the month key, so these entries serve only PreviousMonthSource(person, d1).
    loadPrevMonthSources(persons, d1);
}

// Extra sums of every line of a sheet; lines without any get an empty list.
void TDMR::preloadSheetExtras(int vedoId)
{
    // The left join yields one row with NULL E columns for a line without extras. extras[...]
    // still creates its empty list, which is then cached. Existing entries for the same line are
    // overwritten.
    QHash<int, QVector<ExtraSumRow>> extras;
    for (const FbRow& r : queryRows("select M.ID, E.EXTRA_SUM_ID, E.SUMA from MONTH_DATA M"
                                    " left join MONTH_DATA_L_ES E on E.MONTH_DATA_ID = M.ID where M.VEDO_ID = ?"
                                    " order by E.ID",
                                    {vedoId})) {
        auto& list = extras[r[0].toInt()];
        if (!r[1].isNull()) list.push_back({r[1].toInt(), orZero(r[2])});
    }
    for (auto it = extras.begin(); it != extras.end(); ++it) m_cache->lineExtras.insert(it.key(), it.value());
}

// Walks the final sheets of earlier months from the latest back until every person
// has the line of the latest month with at least 10 worked days, or none is left.
void TDMR::loadPrevMonthSources(const QVector<int>& personIds, const QDate& forMonth)
{
    QSet<int> open(personIds.begin(), personIds.end());
    // One row per earlier month: its last final sheet (highest ID among row types 2 and 4), latest
    // month first.
    const auto finals = queryRows("select FOR_MONTH, max(ID) from VEDO where ROW_TYPE_ID in (2, 4) and FOR_MONTH < ?"
                                  " group by FOR_MONTH order by FOR_MONTH desc",
                                  {forMonth});
    for (const FbRow& sheet : finals) {
        if (open.isEmpty()) break;
        const QDate month = sheet[0].toDate();
        const QDate monthEnd = month.addDays(month.daysInMonth() - 1);
        // Caches the extra sums of that sheet's lines, so the SumExtraSumsInLeaveBase call below
        // does not query per line.
        preloadSheetExtras(sheet[1].toInt());
        // Highest line ID first. When a person has several qualifying lines on one sheet, the
        // first is taken, matching the M.ID desc order in PreviousMonthSource.
        for (const FbRow& r : queryRows("select PERSON_ID, ID, WORK_SUM, SERVICES_SUM, WORK_DAYS, DAYS, NIGHT_WORK_SUM"
                                        " from MONTH_DATA where VEDO_ID = ? and WORK_DAYS >= 10 order by ID desc",
                                        {sheet[1]})) {
            const int person = r[0].toInt();
            // A person is resolved by the latest month only. Once removed from open, older sheets
            // are skipped for them.
            if (!open.contains(person)) continue;
            open.remove(person);
            PrevMonthSource p;
            p.found = true;
            p.month = month;
            p.workSum = orZero(r[2]);
            p.servicesSum = orZero(r[3]);
            p.workDays = r[4].toInt();
            p.days = r[5].toInt();
            p.nightWorkSum = orZero(r[6]);
            // The month's last day selects the taxation version, as in PreviousMonthSource.
            p.baseH = SumExtraSumsInLeaveBase(r[1].toInt(), monthEnd);
            m_cache->prevMonth.insert(personMonthKey(person, forMonth), p);
        }
    }
    // Persons with no qualifying line in any month get a default source, so no later query is made
    // for them.
    for (int person : open)
        m_cache->prevMonth.insert(personMonthKey(person, forMonth), PrevMonthSource{});
}
