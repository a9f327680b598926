#pragma once
// Counts of the statistical reports over a period of months: headcount weighted by the
// days and hours of each payroll line, days and hours worked, hirings in the period.
// Plain functions over data; the store reads the sheets and the contracts.
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace personnel {

// One line of a month's valid payroll sheet, as the statistics use it.
struct StatLine {
    int hours = 8;    // daily hours of the contract
    int minutes = 0;
    int sexId = 1;    // 2: woman
    int categoryKey = 0;
    int days = 0;     // working days of the month
    int workDays = 0, sickDays = 0, motherDays = 0, sickWorkAccDays = 0, sickDaysE = 0, profSickDays = 0;
    int leaveDaysP = 0, leaveDaysNpZov = 0, leaveDaysNp = 0, nopayMotherDays = 0;
    double extraordWorkHours = 0;
    double bruto = 0, sickSumE = 0;
    // The wage report's sums, in the currency of `month`.
    QDate month;
    int insuranceTypeId = 0;
    double workSum = 0, leaveSum = 0, extraordWorkSum = 0;
    double otherSums = 0, otherSumsWithDod = 0, m222p1 = 0, allSocial = 0;
    std::array<double, 20> employerContributions{};   // SE1..SE20
};

// h: hours + minutes / 60, rounded to two decimals; part-time is h <= 4.
double DailyHours(const StatLine& l);
bool IsPartTime(const StatLine& l);
// e: a part-time line counts with its own hours, any other with 8.
double EquivalentHours(const StatLine& l);
// A: the line's share of a full-time headcount over the days it was on the list;
// B: the same without maternity. A line without working days (DAYS = 0) counts 0.
double HeadcountShare(const StatLine& l);
double HeadcountShareWithoutMaternity(const StatLine& l);
// B's day count over DAYS, without the hours weighting.
double PlainShareWithoutMaternity(const StatLine& l);

struct AverageHeadcount {
    long long all = 0;             // "Общо:"
    long long withoutMaternity = 0;
    long long women = 0;
    long long men = 0;
};
// Averages over `months` months (a month without a sheet still counts).
AverageHeadcount AverageHeadcountOf(const std::vector<StatLine>& lines, int months);

struct TimeWorked {
    long long workDays = 0;
    long long partTimeWorkDays = 0;
    long long workHours = 0;
    long long partTimeWorkHours = 0;
    double extraordHours = 0;
    long long paidLeave = 0;
    long long sick = 0;
    long long unpaid = 0;
    long long notWorked() const { return paidLeave + sick + unpaid; }
};
TimeWorked TimeWorkedOf(const std::vector<StatLine>& lines);

// One contract row of a person (kind 1 contract, 2 agreement, 3 termination).
struct StatContractRow {
    int id = 0;
    int kind = 1;
    QDate fromDate;
    int insuranceTypeId = 0;
    int practiceDays = 0;
};

// Insurance types of codes 04 and 10, left out of the statistics.
bool IsExcludedInsuranceType(int insuranceTypeId);

struct Hirings {
    int hired = 0;           // B_IN
    int fromEducation = 0;   // B_OUT: hirings without previous service
};
// The hirings of one person in [d1, d2]: the first row when it is a contract in the
// period, and every later contract in the period that follows a termination.
Hirings HiringsOf(std::vector<StatContractRow> rows, const QDate& d1, const QDate& d2);

// ---- wages -----------------------------------------------------------------------

// The insurance-type choice of the wage report: -1 every type but those of codes 04 and
// 10, 1 only code 04 (31, 74), 2 only code 10 (34, 75).
bool InInsuranceGroup(int insuranceTypeId, int group);

// "Начислени средства за работна заплата на наети по трудови правоотношения", each sum
// in the currency of the day `inCurrencyOf` (a period across the changeover to the euro
// is converted line by line).
struct WageSums {
    double wages = 0, women = 0, men = 0;
    double workSum = 0, leaveSum = 0, additional = 0, extraordWork = 0;
    double compensations = 0, contributions = 0, social = 0;
};
WageSums WageSumsOf(const std::vector<StatLine>& lines, int group, const QDate& inCurrencyOf);

// One row of "Среден списъчен брой и начислени средства за работна заплата"; a figure
// the row does not show is empty.
struct HeadcountWageRow {
    int key = 0;
    QString text;
    std::optional<long long> headcount, withoutMaternity, women, wages;
};
// The rows in their printed order, from the lines of the codes other than 04 and 10.
std::vector<HeadcountWageRow> HeadcountAndWages(const std::vector<StatLine>& lines, int months,
                                                const QDate& inCurrencyOf);

}  // namespace personnel
