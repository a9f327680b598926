/*
 * Reads the payroll sheets and contracts on the store's transaction and builds report lines from
 * them. Lines gathers, month by month, the rows of one chosen sheet; HeadcountReport, WagesReport
 * and HeadcountWagesReport pass them to the counting functions. The counts on a single day come
 * from contracts in force, through GET_CONTRACT. A period covers whole months at both ends, so it
 * ends on the last day of its last month. Each report queries again, and nothing is cached between
 * calls.
 */
#include "statistics_store.h"

#include "text/text_utils.h"

#include <QStringList>
#include <QTime>

namespace personnel {

namespace {

// Contracts in force on a day (GET_CONTRACT mode 1) outside the insurance types of codes
// 04 and 10; `extra` narrows them further.
QString InForceOn(const QString& extra)
{
    // GET_CONTRACT is left-joined on 1 = 1 for each person, then the inner join to CONTRACTS drops
    // persons with no contract on the day. A null insurance type counts as 0 and is kept. `extra`
    // is appended after the where clause, so it must begin with " and".
    return QStringLiteral("select count(*) from PERSONS P left join GET_CONTRACT(P.ID, ?, 1) G on 1 = 1"
                          " join CONTRACTS C on C.ID = G.ID"
                          " where coalesce(C.INSURANCE_TYPE_ID, 0) not in (31, 74, 34, 75)") + extra;
}

QString Count(long long n)
{
    return QString::number(n);
}

}  // namespace

int MonthsInPeriod(const QDate& fromMonth, const QDate& toMonth)
{
    // Only year and month count, and both ends are included: January to March of one year gives 3,
    // and an end before the start gives 0.
    const int n = (toMonth.year() - fromMonth.year()) * 12 + toMonth.month() - fromMonth.month() + 1;
    return n > 0 ? n : 0;
}

std::vector<FbRow> StatisticsStore::rows(const QString& sql, const QVariantList& params) const
{
    return SelectRows(m_t, sql, params);
}

std::vector<StatLine> StatisticsStore::Lines(const QDate& fromMonth, const QDate& toMonth, bool everyInsuranceType) const
{
    std::vector<StatLine> lines;
    // Starting from the first of the month keeps addMonths below from having to clamp a day such
    // as the 31st.
    const QDate first(fromMonth.year(), fromMonth.month(), 1);
    QStringList se;
    for (int i = 1; i <= 20; ++i)
        se << QStringLiteral("M.SE%1").arg(i);
    // SE1..SE20 follow ALL_SOCIAL, so column 25 + i holds SE(i+1); the reading below depends on
    // this exact column order.
    const QString sql =
        QStringLiteral("select M.HOURS, P.SEX_ID, O.CATEGORY_PERSONNEL_ID, M.DAYS, M.WORK_DAYS, M.SICK_DAYS,"
                       " M.MOTHER_DAYS, M.SICK_WORK_ACC_DAYS, M.SICK_DAYS_E, M.PROF_SICK_DAYS, M.LEAVE_DAYS_P,"
                       " M.LEAVE_DAYS_NP_ZOV, M.LEAVE_DAYS_NP, M.NOPAY_MOTHER_DAYS, M.EXTRAORD_WORK_HOURS,"
                       " M.BRUTO, M.SICK_SUM_E, M.INSURANCE_TYPE_ID, M.WORK_SUM, M.LEAVE_SUM, M.EXTRAORD_WORK_SUM,"
                       " M.OTHER_SUMS, M.OTHER_SUMS_WITH_DOD, M.M222P1, M.ALL_SOCIAL, ") +
        se.join(QStringLiteral(", ")) +
        QStringLiteral(" from MONTH_DATA M"
                       " join PERSONS P on P.ID = M.PERSON_ID left join OFFICES O on O.ID = M.OFFICE_ID"
                       " where M.VEDO_ID = (select first 1 V.ID from VEDO V where V.FOR_MONTH = ?"
                       " and V.ROW_TYPE_ID in (2, 4) order by V.ID desc)") +
        (everyInsuranceType ? QString() : QStringLiteral(" and coalesce(M.INSURANCE_TYPE_ID, 0) not in (31, 74, 34, 75)"));
    // One query per month. The subquery takes that month's sheet with the highest id among row
    // types 2 and 4, so a month without such a sheet adds no lines.
    for (int m = 0; m < MonthsInPeriod(fromMonth, toMonth); ++m) {
        const QDate month = first.addMonths(m);
        for (const FbRow& r : rows(sql, {month})) {
            StatLine l;
            // HOURS is a time value: 07:30 gives hours 7 and minutes 30. A null or invalid value
            // gives 0 and 0, which IsPartTime then treats as part-time.
            const QTime hours = r[0].toTime();
            l.hours = hours.isValid() ? hours.hour() : 0;
            l.minutes = hours.isValid() ? hours.minute() : 0;
            l.sexId = r[1].toInt();
            l.categoryKey = r[2].toInt();
            // The pointers follow columns 3 to 13 (DAYS to NOPAY_MOTHER_DAYS), so reordering
            // either side shifts every day count.
            int* days[] = {&l.days, &l.workDays, &l.sickDays, &l.motherDays, &l.sickWorkAccDays, &l.sickDaysE,
                           &l.profSickDays, &l.leaveDaysP, &l.leaveDaysNpZov, &l.leaveDaysNp, &l.nopayMotherDays};
            for (int i = 0; i < 11; ++i)
                *days[i] = r[3 + i].toInt();
            l.extraordWorkHours = r[14].toDouble();
            l.bruto = r[15].toDouble();
            l.sickSumE = r[16].toDouble();
            // Each line keeps the month it was read for, and its amounts are later converted from
            // that month's currency.
            l.month = month;
            l.insuranceTypeId = r[17].toInt();
            l.workSum = r[18].toDouble();
            l.leaveSum = r[19].toDouble();
            l.extraordWorkSum = r[20].toDouble();
            l.otherSums = r[21].toDouble();
            l.otherSumsWithDod = r[22].toDouble();
            l.m222p1 = r[23].toDouble();
            l.allSocial = r[24].toDouble();
            for (int i = 0; i < 20; ++i)
                l.employerContributions[size_t(i)] = r[25 + i].toDouble();
            lines.push_back(l);
        }
    }
    return lines;
}

QString StatisticsStore::CompanyName() const
{
    // Returns an empty string when COMPANY has no row.
    const auto r = rows(QStringLiteral("select first 1 NAME from COMPANY"), {});
    return r.empty() ? QString() : r[0][0].toString();
}

int StatisticsStore::HeadcountOn(const QDate& day, int sexId) const
{
    // sexId 0 counts everyone; any other value counts only that SEX_ID. The count query always
    // returns exactly one row.
    if (sexId)
        return rows(InForceOn(QStringLiteral(" and P.SEX_ID = ?")), {day, sexId}).at(0).at(0).toInt();
    return rows(InForceOn({}), {day}).at(0).at(0).toInt();
}

int StatisticsStore::PartTimeOn(const QDate& day) const
{
    // The bound of at most 04:00 a day matches the 4-hour limit of IsPartTime.
    return rows(InForceOn(QStringLiteral(" and C.HOURS <= time '04:00'")), {day}).at(0).at(0).toInt();
}

int StatisticsStore::MaternityOn(const QDate& day) const
{
    // Counts persons in force on the day who have a SICKS row of type 6 or a LEAVES row of type
    // 211 covering that day. The GET_CONTRACT day and the four date conditions make five
    // parameters, all the same day.
    return rows(InForceOn(QStringLiteral(
                    " and (exists (select 1 from SICKS S where S.PERSON_ID = P.ID and S.SICK_TYPE_ID = 6"
                    " and S.FROM_DATE <= ? and S.TO_DATE >= ?) or exists (select 1 from LEAVES L"
                    " where L.PERSON_ID = P.ID and L.HOLIDAY_TYPE_ID = 211 and L.FROM_DATE <= ? and L.TO_DATE >= ?))")),
                {day, day, day, day, day})
        .at(0).at(0).toInt();
}

int StatisticsStore::MinimumWageOn(const QDate& day) const
{
    // Counts full-time contracts whose SALARY equals the latest MIN_WORK_SALARY starting on or
    // before the day; with no such row the comparison is with 0.
    return rows(InForceOn(QStringLiteral(
                    " and C.HOURS > time '04:00' and C.SALARY = coalesce((select first 1 W.SALARY from MIN_WORK_SALARY W"
                    " where W.FROM_DATE <= ? order by W.FROM_DATE desc), 0)")),
                {day, day})
        .at(0).at(0).toInt();
}

Hirings StatisticsStore::HiringsIn(const QDate& d1, const QDate& d2) const
{
    // Splits the rows into one list per person and hands each list to HiringsOf. This only works
    // because the query orders rows by PERSON_ID, keeping each person's rows together.
    Hirings total;
    std::vector<StatContractRow> person;
    int current = -1;
    auto flush = [&] {
        const Hirings h = HiringsOf(person, d1, d2);
        total.hired += h.hired;
        total.fromEducation += h.fromEducation;
        person.clear();
    };
    for (const FbRow& r : rows(QStringLiteral("select PERSON_ID, ID, CONTRACT_TYPE_ID, FROM_DATE, INSURANCE_TYPE_ID,"
                                              " PRACTICE from CONTRACTS order by PERSON_ID, FROM_DATE, ID"),
                               {})) {
        if (r[0].toInt() != current) {
            // The first change of person flushes an empty list, which adds nothing.
            flush();
            current = r[0].toInt();
        }
        // Every contract row is read, not only those in the period, so HiringsOf can see whether a
        // termination comes before a contract.
        person.push_back({r[1].toInt(), r[2].toInt(), r[3].toDate(), r[4].toInt(), r[5].toInt()});
    }
    // The last person's rows are never followed by a change of PERSON_ID, so they are flushed
    // here.
    flush();
    return total;
}

std::vector<std::pair<QString, int>> StatisticsStore::TerminationsIn(const QDate& d1, const QDate& d2) const
{
    std::vector<std::pair<QString, int>> out;
    // Counts terminations (kind 3) starting in [d1, d2] for each work code. Terminations without a
    // work code form one group whose parts print empty.
    for (const FbRow& r : rows(QStringLiteral(
                                   "select W.MEMBER, W.PARAGRAPH, W.POINT, W.NAME, count(*) from CONTRACTS C"
                                   " left join WORK_CODES W on W.ID = C.WORK_CODE_ID"
                                   " where C.CONTRACT_TYPE_ID = 3 and C.FROM_DATE between ? and ?"
                                   " group by W.MEMBER, W.PARAGRAPH, W.POINT, W.NAME"),
                               {d1, d2}))
        out.emplace_back(QStringLiteral("чл. %1 ал. %2 т. %3 %4")
                             .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()),
                         r[4].toInt());
    return out;
}

std::vector<StatReportLine> StatisticsStore::HeadcountReport(const QDate& fromMonth, const QDate& toMonth) const
{
    const QDate d1(fromMonth.year(), fromMonth.month(), 1);
    // The last day of the end month is the first of the next month less one day; February 2024
    // gives the 29th.
    const QDate d2 = QDate(toMonth.year(), toMonth.month(), 1).addMonths(1).addDays(-1);
    const int months = MonthsInPeriod(fromMonth, toMonth);
    const std::vector<StatLine> lines = Lines(fromMonth, toMonth);
    const AverageHeadcount avg = AverageHeadcountOf(lines, months);
    const TimeWorked t = TimeWorkedOf(lines);
    const Hirings h = HiringsIn(d1, d2);
    const auto terminations = TerminationsIn(d1, d2);
    // The number who left is the sum of the per-article termination counts.
    int left = 0;
    for (const auto& [text, n] : terminations)
        left += n;

    std::vector<StatReportLine> r{
        {QStringLiteral("Наличност по списък в началото на периода:"), Count(HeadcountOn(d1.addDays(-1)))},
        {QStringLiteral("Приети от началото на периода:"), Count(h.hired)},
        {QStringLiteral("в т.ч. постъпили за първи път от образователната система:"), Count(h.fromEducation)},
        {QStringLiteral("Напуснали през периода:"), Count(left)},
        {terminations.empty() ? QString() : QStringLiteral("в т.ч. по чл. от Кодекса на труда:"), QString()},
    };
    for (const auto& [text, n] : terminations)
        r.push_back({QStringLiteral("    ") + text, Count(n)});
    const std::vector<StatReportLine> rest{
        {QStringLiteral("Наличност по списък в края на периода:"), Count(HeadcountOn(d2))},
        {QStringLiteral("жени:"), Count(HeadcountOn(d2, 2))},
        {QStringLiteral("наети на непълно работно време:"), Count(PartTimeOn(d2))},
        {QStringLiteral("лица в отпуск по майчинство:"), Count(MaternityOn(d2))},
        {QStringLiteral("наети на минимална раб. заплата по тр. дог. и пълно раб. време:"), Count(MinimumWageOn(d2))},
        {QStringLiteral("Среден списъчен брой"), QString()},
        {QStringLiteral("Общо:"), Count(avg.all)},
        {QStringLiteral("в т.ч. без лицата в отпуск по майчинство:"), Count(avg.withoutMaternity)},
        {QStringLiteral("от тях жени:"), Count(avg.women)},
        {QStringLiteral("от тях мъже:"), Count(avg.men)},
        {QStringLiteral("Отработени човекодни:"), Count(t.workDays)},
        {QStringLiteral("в т.ч. на наетите на непълно работно време:"), Count(t.partTimeWorkDays)},
        {QStringLiteral("Отработени човекочасове:"), Count(t.workHours)},
        {QStringLiteral("в т.ч. на наетите на непълно работно време:"), Count(t.partTimeWorkHours)},
        {QStringLiteral("в т.ч. извънреден труд:"), QString::number(t.extraordHours)},
        {QStringLiteral("Неотработени човекодни"), QString()},
        {QStringLiteral("Платен отпуск:"), Count(t.paidLeave)},
        {QStringLiteral("Временна нетрудоспособност:"), Count(t.sick)},
        {QStringLiteral("Неплатен отпуск:"), Count(t.unpaid)},
        {QStringLiteral("Общо:"), Count(t.notWorked())},
    };
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

std::vector<StatReportLine> StatisticsStore::WagesReport(const QDate& fromMonth, const QDate& toMonth, int group) const
{
    // Every insurance type is read here and `group` filters them; all amounts end in the currency
    // in force on toMonth.
    const WageSums w = WageSumsOf(Lines(fromMonth, toMonth, true), group, toMonth);
    // Each sum is rounded to cents and printed with exactly two decimals.
    auto money = [](double x) { return QString::number(Round2(x), 'f', 2); };
    return {
        {QStringLiteral("Работна заплата"), money(w.wages)},
        {QStringLiteral("Работна заплата жени"), money(w.women)},
        {QStringLiteral("Работна заплата мъже"), money(w.men)},
        {QStringLiteral("Основна заплата за отработено време"), money(w.workSum)},
        {QStringLiteral("Платен отпуск"), money(w.leaveSum)},
        {QStringLiteral("Допълнителни и други възнаграждения по КТ, ЗДС и др. нормативни актове, премии"), money(w.additional)},
        {QStringLiteral("в т.ч. извънреден труд"), money(w.extraordWork)},
        {QStringLiteral("Обезщетения по по КТ, КСО и ЗДС"), money(w.compensations)},
        {QStringLiteral("Социални и здравни осигуровки"), money(w.contributions)},
        {QStringLiteral("Други социални разходи и надбавки"), money(w.social)},
    };
}

std::vector<HeadcountWageRow> StatisticsStore::HeadcountWagesReport(const QDate& fromMonth, const QDate& toMonth) const
{
    // Uses the same inclusive month count as HeadcountReport and converts wages to the currency of
    // toMonth.
    return HeadcountAndWages(Lines(fromMonth, toMonth), MonthsInPeriod(fromMonth, toMonth), toMonth);
}

}  // namespace personnel
