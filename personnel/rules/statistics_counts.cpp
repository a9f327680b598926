#include "statistics_counts.h"

#include "text/text_utils.h"

#include <algorithm>

namespace personnel {

namespace {

int DaysOnListWithoutMaternity(const StatLine& l)
{
    return l.workDays + l.sickDays + l.sickWorkAccDays + l.sickDaysE + l.profSickDays + l.leaveDaysP +
           l.leaveDaysNpZov + l.leaveDaysNp;
}

long long RoundWhole(double x)
{
    return static_cast<long long>(roundx(0, x));
}

}  // namespace

double DailyHours(const StatLine& l)
{
    return Round2(l.hours + l.minutes / 60.0);
}

bool IsPartTime(const StatLine& l)
{
    return DailyHours(l) <= 4;
}

double EquivalentHours(const StatLine& l)
{
    const double h = DailyHours(l);
    return h > 4 ? 8 : h;
}

double HeadcountShare(const StatLine& l)
{
    if (l.days <= 0)
        return 0;
    return (DaysOnListWithoutMaternity(l) + l.motherDays + l.nopayMotherDays) * EquivalentHours(l) / (l.days * 8.0);
}

double HeadcountShareWithoutMaternity(const StatLine& l)
{
    if (l.days <= 0)
        return 0;
    return DaysOnListWithoutMaternity(l) * EquivalentHours(l) / (l.days * 8.0);
}

double PlainShareWithoutMaternity(const StatLine& l)
{
    return l.days <= 0 ? 0 : double(DaysOnListWithoutMaternity(l)) / l.days;
}

AverageHeadcount AverageHeadcountOf(const std::vector<StatLine>& lines, int months)
{
    AverageHeadcount r;
    if (months <= 0)
        return r;
    double a = 0, b = 0, women = 0;
    for (const StatLine& l : lines) {
        a += HeadcountShare(l);
        b += HeadcountShareWithoutMaternity(l);
        if (l.sexId == 2)
            women += HeadcountShareWithoutMaternity(l);
    }
    r.all = RoundWhole(a / months);
    r.withoutMaternity = RoundWhole(b / months);
    r.women = RoundWhole(women / months);
    r.men = r.withoutMaternity - r.women;
    return r;
}

TimeWorked TimeWorkedOf(const std::vector<StatLine>& lines)
{
    TimeWorked t;
    double hours = 0, partHours = 0;
    for (const StatLine& l : lines) {
        t.workDays += l.workDays;
        hours += l.workDays * DailyHours(l);
        if (IsPartTime(l)) {
            t.partTimeWorkDays += l.workDays;
            partHours += l.workDays * DailyHours(l);
        }
        t.extraordHours += l.extraordWorkHours;
        t.paidLeave += l.leaveDaysP;
        t.sick += l.sickDays + l.sickWorkAccDays + l.sickDaysE + l.profSickDays;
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
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.fromDate != b.fromDate ? a.fromDate < b.fromDate : a.id < b.id;
    });
    Hirings h;
    for (size_t i = 0; i < rows.size(); ++i) {
        const StatContractRow& r = rows[i];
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

}  // namespace personnel
