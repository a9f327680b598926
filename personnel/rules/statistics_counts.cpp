/*
 * Turns payroll lines and contract rows into the figures of the statistical reports. The per-line
 * shares build on DailyHours and EquivalentHours. AverageHeadcountOf and HeadcountAndWages sum
 * those shares and divide by the number of months, while TimeWorkedOf and WageSumsOf add up days,
 * hours and amounts. HiringsOf works on one person's contracts at a time. No function here reads
 * the database or keeps state between calls.
 */
#include "statistics_counts.h"

#include "money/currency.h"
#include "text/text_utils.h"

#include <algorithm>
#include <map>

namespace personnel {

namespace {

// Counts work, the four sick kinds, paid leave and both unpaid kinds; HeadcountShare adds
// motherDays and nopayMotherDays on top.
int DaysOnListWithoutMaternity(const StatLine& l)
{
    return l.workDays + l.sickDays + l.sickWorkAccDays + l.sickDaysE + l.profSickDays + l.leaveDaysP +
           l.leaveDaysNpZov + l.leaveDaysNp;
}

// Every figure the reports print as a whole number passes through here: roundx(0, x) cast to long
// long.
long long RoundWhole(double x)
{
    return static_cast<long long>(roundx(0, x));
}

}  // namespace

double DailyHours(const StatLine& l)
{
    // Example: 7 hours 30 minutes gives 7.5, and 4 hours 20 minutes gives 4.33, which is above the
    // part-time bound.
    return Round2(l.hours + l.minutes / 60.0);
}

bool IsPartTime(const StatLine& l)
{
    // Exactly 4.00 is part-time, and so is a line with 0 hours.
    return DailyHours(l) <= 4;
}

double EquivalentHours(const StatLine& l)
{
    const double h = DailyHours(l);
    // Example: 6 hours counts as 8 because it is above 4, while 4 hours stays 4, so a 4-hour line
    // weighs half of a full-time one.
    return h > 4 ? 8 : h;
}

double HeadcountShare(const StatLine& l)
{
    if (l.days <= 0)
        return 0;
    // Example: 20 working days with 15 on the list and 5 on maternity at 4 hours a day gives
    // (15+5)*4/(20*8) = 0.5 of a person.
    return (DaysOnListWithoutMaternity(l) + l.motherDays + l.nopayMotherDays) * EquivalentHours(l) / (l.days * 8.0);
}

double HeadcountShareWithoutMaternity(const StatLine& l)
{
    if (l.days <= 0)
        return 0;
    // With the same numbers this gives 15*4/160 = 0.375.
    return DaysOnListWithoutMaternity(l) * EquivalentHours(l) / (l.days * 8.0);
}

double PlainShareWithoutMaternity(const StatLine& l)
{
    // Example: 15 of 20 days gives 0.75, whatever the daily hours.
    return l.days <= 0 ? 0 : double(DaysOnListWithoutMaternity(l)) / l.days;
}

AverageHeadcount AverageHeadcountOf(const std::vector<StatLine>& lines, int months)
{
    AverageHeadcount r;
    // Zero or negative months leave all four figures at 0.
    if (months <= 0)
        return r;
    double a = 0, b = 0, women = 0;
    for (const StatLine& l : lines) {
        a += HeadcountShare(l);
        b += HeadcountShareWithoutMaternity(l);
        // Women come from the share without maternity, so women and men split withoutMaternity,
        // not the total.
        if (l.sexId == 2)
            women += HeadcountShareWithoutMaternity(l);
    }
    // The shares of every line of every month are summed first, then divided by the months and
    // rounded.
    r.all = RoundWhole(a / months);
    r.withoutMaternity = RoundWhole(b / months);
    r.women = RoundWhole(women / months);
    // Men are the difference, so any sexId other than 2 counts as a man, and women plus men always
    // equals withoutMaternity.
    r.men = r.withoutMaternity - r.women;
    return r;
}

TimeWorked TimeWorkedOf(const std::vector<StatLine>& lines)
{
    TimeWorked t;
    double hours = 0, partHours = 0;
    for (const StatLine& l : lines) {
        t.workDays += l.workDays;
        // Hours use the line's own daily hours, not the equivalent hours, and are rounded only
        // once, after summing.
        hours += l.workDays * DailyHours(l);
        if (IsPartTime(l)) {
            t.partTimeWorkDays += l.workDays;
            partHours += l.workDays * DailyHours(l);
        }
        t.extraordHours += l.extraordWorkHours;
        t.paidLeave += l.leaveDaysP;
        t.sick += l.sickDays + l.sickWorkAccDays + l.sickDaysE + l.profSickDays;
        // Unpaid maternity counts as unpaid leave, while paid maternity days (motherDays) fall
        // into none of these sums.
        t.unpaid += l.leaveDaysNpZov + l.leaveDaysNp + l.nopayMotherDays;
    }
    t.workHours = RoundWhole(hours);
    t.partTimeWorkHours = RoundWhole(partHours);
    return t;
}

bool IsExcludedInsuranceType(int insuranceTypeId)
{
    return insuranceTypeId == 31 || insuranceTypeId == 74 || insuranceTypeId == 34 || insuranceTypeId == 75;
}

Hirings HiringsOf(std::vector<StatContractRow> rows, const QDate& d1, const QDate& d2)
{
    // Sorting by first day and then by id fixes the order of same-day rows, so the previous row
    // below is well defined.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.fromDate != b.fromDate ? a.fromDate < b.fromDate : a.id < b.id;
    });
    Hirings h;
    for (size_t i = 0; i < rows.size(); ++i) {
        const StatContractRow& r = rows[i];
        // A contract is a hiring only when it is the first row or directly follows a termination.
        // Example: contract, termination, contract, all in the period and of counted types, gives
        // 2 hirings; a contract after an agreement gives none.
        const bool hiring = r.kind == 1 && r.fromDate >= d1 && r.fromDate <= d2 &&
                            !IsExcludedInsuranceType(r.insuranceTypeId) && (i == 0 || rows[i - 1].kind == 3);
        if (!hiring)
            continue;
        ++h.hired;
        if (r.practiceDays == 0)
            ++h.fromEducation;
    }
    return h;
}

// ---- wages -----------------------------------------------------------------------

namespace {

// A line's amount in the currency of the report: the line's own month decides its currency.
double InCurrency(double amount, const StatLine& l, const QDate& day)
{
    // The amount is rounded to cents in its own month's currency before it is converted to the
    // currency of `day`.
    return ConvertAmount(Round2(amount), CurrencyOn(l.month), CurrencyOn(day), EuroRounding::HalfUp);
}

void Add(double& sum, double amount)
{
    // Rounding the running sum after each addition can differ from rounding the plain total once.
    sum = Round2(sum + amount);
}

}  // namespace

bool InInsuranceGroup(int insuranceTypeId, int group)
{
    switch (group) {
    // Groups 1 and 2 take exactly the types IsExcludedInsuranceType leaves out; any other group
    // value takes the rest.
    case 1: return insuranceTypeId == 31 || insuranceTypeId == 74;
    case 2: return insuranceTypeId == 34 || insuranceTypeId == 75;
    default: return !IsExcludedInsuranceType(insuranceTypeId);
    }
}

WageSums WageSumsOf(const std::vector<StatLine>& lines, int group, const QDate& inCurrencyOf)
{
    WageSums s;
    for (const StatLine& l : lines) {
        if (!InInsuranceGroup(l.insuranceTypeId, group))
            continue;
        auto in = [&](double amount) { return InCurrency(amount, l, inCurrencyOf); };
        // sickSumE is taken out of wages here and added to compensations below, so those two sums
        // together carry the whole gross.
        const double wages = in(l.bruto - l.sickSumE);
        Add(s.wages, wages);
        // A sexId other than 1 or 2 adds to wages but to neither women nor men.
        if (l.sexId == 2)
            Add(s.women, wages);
        else if (l.sexId == 1)
            Add(s.men, wages);
        Add(s.workSum, in(l.workSum));
        Add(s.leaveSum, in(l.leaveSum));
        // This is whatever remains of gross after sickSumE, leave pay and work pay, so it goes
        // negative when those parts exceed the gross.
        Add(s.additional, in(l.bruto - l.sickSumE - l.leaveSum - l.workSum));
        Add(s.extraordWork, in(l.extraordWorkSum));
        Add(s.compensations, in(l.otherSums + l.otherSumsWithDod + l.sickSumE + l.m222p1));
        // Each of the 20 employer contribution columns is converted and rounded on its own before
        // it is added.
        for (double se : l.employerContributions)
            Add(s.contributions, in(se));
        Add(s.social, in(l.allSocial));
    }
    return s;
}

std::vector<HeadcountWageRow> HeadcountAndWages(const std::vector<StatLine>& lines, int months, const QDate& inCurrencyOf)
{
    // Keyed by the printed row: 1 all, 2 without maternity, 3 women's wages, 6 to 14 categories,
    // 25 and 26 part-time. The std::map entries start at zero on first use.
    struct Sums {
        double headcount = 0, women = 0, withoutMaternity = 0, wages = 0;
    };
    std::map<int, Sums> rows;
    for (const StatLine& l : lines) {
        if (IsExcludedInsuranceType(l.insuranceTypeId))
            continue;
        const double a = HeadcountShare(l);
        const double b = HeadcountShareWithoutMaternity(l);
        const double plain = PlainShareWithoutMaternity(l);
        const double w = InCurrency(l.bruto - l.sickSumE, l, inCurrencyOf);
        const bool woman = l.sexId == 2;
        const bool category = l.categoryKey >= 6 && l.categoryKey <= 14;
        // Each line adds to row 1 and also to its category row when the category is 6 to 14; key 0
        // marks no category and is skipped.
        for (int key : {1, category ? l.categoryKey : 0}) {
            if (!key)
                continue;
            rows[key].headcount += a;
            if (woman)
                rows[key].women += a;
            Add(rows[key].wages, w);
        }
        if (woman)
            Add(rows[3].wages, w);
        // Row 2 gets headcount without maternity but no wages.
        rows[2].headcount += b;
        if (woman)
            rows[2].women += b;
        if (category)
            rows[l.categoryKey].withoutMaternity += b;
        // Part-time lines add B and wages to row 26, and the unweighted share to row 25, which
        // carries no wages.
        if (IsPartTime(l)) {
            rows[26].headcount += b;
            if (woman)
                rows[26].women += b;
            Add(rows[26].wages, w);
            rows[25].headcount += plain;
            if (woman)
                rows[25].women += plain;
        }
    }

    static const std::vector<std::pair<int, const char*>> texts{
        {1, "Наети лица по трудово правоотношение (пълно и непълно раб. време)"},
        {2, "  в т.ч. без лицата в отпуск по майчинство"},
        {3, "Наети лица по трудово правоотношение жени"},
        {4, "Наетите лица по НКПД:"},
        {6, "1. Президент,законодатели, висши служ. и ръководители"},
        {7, "2. Аналитични специалисти"},
        {8, "3. Техници и други приложни специалисти"},
        {9, "4. Административен персонал"},
        {10, "5. Персонал, зает с услуги за населението, охрана и търговия"},
        {11, "6. Квалифицирани работници в селското, горското, рибното и ловното стопанство"},
        {12, "7. Квалифицирани производств. работници и сродни на тях занаятчии"},
        {13, "8. Оператори на машини и съоръжения и работници по монтаж на изделия"},
        {14, "9. Професии, неизискващи специална квалификация"},
        {25, "Наети лица на непълно работно време без лицата в отпуск по майчинство (непреизчислени в еквивалент на "
             "пълна заетост)"},
        {26, "Наети лица на непълно работно време без лицата в отпуск по майчинство (преизчислени в еквивалент на "
             "пълна заетост)"},
    };
    // With zero months every average is 0 instead of a division by zero.
    auto average = [months](double sum) { return months > 0 ? RoundWhole(sum / months) : 0; };
    std::vector<HeadcountWageRow> out;
    for (const auto& [key, text] : texts) {
        HeadcountWageRow r;
        r.key = key;
        r.text = QString::fromUtf8(text);
        // Row 4 is a heading and keeps every figure empty.
        if (key != 4) {
            const Sums s = rows[key];
            // Rows 2 and 25 show no wages, row 3 shows only wages, and only the category rows show
            // the count without maternity; the unset optionals print blank.
            if (key != 2 && key != 25)
                r.wages = RoundWhole(s.wages);
            if (key != 3) {
                r.headcount = average(s.headcount);
                r.women = average(s.women);
            }
            if (key >= 6 && key <= 14)
                r.withoutMaternity = average(s.withoutMaternity);
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace personnel
