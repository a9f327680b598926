// The three steps that calculate a payroll line: contract data and salary periods,
// the day walk with leave and sick pay and the gross pay, then contributions, tax
// and net pay. Money is rounded with roundx exactly where the rules round it.
#include "codes.h"
#include "dmr.h"

#include "db/errors.h"
#include "money/currency.h"
#include "text/text_utils.h"
#include "text/formats.h"

namespace {

// Money rounding to two decimals through roundx.
double r2(double x) { return roundx(2, x); }
// A month without working days has nothing to prorate.
double per(double amount, double days) { return days == 0 ? 0.0 : amount / days; }

}

// ---- FillFromContracts

void TDMR::FillFromContracts(int personId, LineRecord& line, const QDate& d1, const QDate& d2)
{
    // Periods are cleared first, so a person without contracts leaves none behind from the
    // previous line; the later steps walk m_periods.
    m_periods.clear();
    QVector<ContractRow> rows = ContractsForCalc(personId, d1, d2);
    // A salary holds the currency of the day its contract or annex takes effect: leva fixed
    // before 2026 are paid in euro from January 2026 (ЗВЕРБ чл. 11, 45). Converted here, as
    // read, so the stored leva stay as signed and no amount is ever converted twice.
    for (ContractRow& r : rows) r.salary = AmountForMonth(r.salary, r.from, d1);
    // Without contract rows the line's contract columns keep what they had and there are no salary
    // periods.
    if (rows.isEmpty()) return;

    const ContractRow& first = rows.front();
    int practice = 0;
    // Service is counted only for a practice id of 1 to 3: days served from the first row's date
    // up to d1, net of unpaid leave, plus the stored earlier practice of that id.
    if (first.practiceId >= 1 && first.practiceId <= 3) {
        const auto unpaid = [&](QDate from, QDate to) { return UnpaidLeaveDays(personId, from, to); };
        practice = ServiceDays(DecimalHours(first.hours), first.from, d1, unpaid) + first.practice[first.practiceId - 1];
    }
    line.setInt(C::PRACTICE, practice);
    // Years are whole 360-day units by integer division: 1100 days give 3 years.
    line.set(C::PERCENT_OF_SERVICES, PercentOfServices(d1, practice / 360));
    line.setInt(C::INVALID, IsDisabled(personId, d1, d2) ? 1 : 0);

    const ContractRow running = buildSalaryPeriods(rows, d1, d2);
    // Each period's days become its working days; the walk later subtracts absences from them.
    for (SalaryPeriod& p : m_periods) p.days = CountWorkingDays(p.from, p.to);

    line.set(C::SALARY, running.salary);
    line.setValue(C::OFFICE_ID, running.officeId);
    line.setValue(C::DEPARTAMENT_ID, running.departmentId);
    line.setValue(C::ECONOMIC_ACTIVITY_ID, running.economicActivityId);
    line.setValue(C::HOURS, running.hours);
    line.setValue(C::INSURANCE_TYPE_ID, running.insuranceTypeId);
    // DAYS and WORK_DAYS both start at the month's working days; the walk lowers WORK_DAYS only.
    const int days = CountWorkingDays(d1, d2);
    line.setInt(C::DAYS, days);
    line.setInt(C::WORK_DAYS, days);
}

// Splits the month into stretches of one salary; the contract row that opened the
// last stretch gives the line's contract columns.
ContractRow TDMR::buildSalaryPeriods(const QVector<ContractRow>& rows, const QDate& d1, const QDate& d2)
{
    // A single row opens a period from its date when it falls in the month (none for a
    // termination) or covers the whole month when it is older.
    const ContractRow* running = &rows.front();
    if (rows.size() == 1) {
        if (running->from >= d1) {
            if (running->type != ContractType::Termination) m_periods.push_back({running->from, d2, running->salary, 0});
        } else {
            m_periods.push_back({d1, d2, running->salary, 0});
        }
    } else {
        // With several rows the first stretch starts at the first row's date only for a contract
        // taking effect within the month, else at d1.
        QDate start = running->type == ContractType::Contract && running->from >= d1 ? running->from : d1;
        int runningType = running->type;
        double runningSalary = running->salary;
        for (int i = 1; i < rows.size(); ++i) {
            const ContractRow& r = rows[i];
            const bool opens = r.type == ContractType::Contract || r.type == ContractType::Annex;
            // After a termination the next row starts a new stretch; a change of salary closes the
            // current stretch the day before the row's date. For a contract of 1000 before the
            // month and an annex of 1200 on the 15th, this gives d1 to the 14th at 1000 and the
            // 15th to d2 at 1200.
            if (runningType == ContractType::Termination) {
                start = r.from;
            } else if (r.salary != runningSalary) {
                m_periods.push_back({start, r.from.addDays(-1), runningSalary, 0});
                start = r.from;
            } else {
                // Rows with the same salary change neither the stretch nor the running type.
                continue;
            }
            runningType = r.type;
            if (opens) {
                running = &r;
                runningSalary = r.salary;
            }
        }
        // A last stretch to d2 is added only while the running type is a contract or an annex.
        if (runningType == ContractType::Contract || runningType == ContractType::Annex) m_periods.push_back({start, d2, runningSalary, 0});
    }
    // The row that opened the last stretch; for a single row, that row.
    return *running;
}

// ---- CalcDaysAndEarnings: the day walk

void TDMR::resetDayColumns(LineRecord& line)
{
    // Every sum and counter the walk adds to starts at zero again, so recalculating a line does
    // not add to its old values; WORK_DAYS goes back to DAYS.
    for (C c : {C::BASE_LEAVE_NP_ZOV, C::SICK_SUM, C::BASE_SICK_SUM_E, C::RES_DP_2, C::SICK_SUM_E, C::SW30,
                C::FROM_SUM_NOI_SICK})
        line.set(c, 0.0);
    for (C c : {C::SICK_DAYS_E, C::SICK_DAYS, C::MOTHER_DAYS, C::WORK_MOTHER_DAYS, C::SICK_WORK_ACC_DAYS,
                C::LEAVE_DAYS_NP_ZOV, C::LEAVE_DAYS_NP, C::LEAVE_DAYS_P, C::NOPAY_MOTHER_DAYS, C::PROF_SICK_DAYS})
        line.setInt(c, 0);
    line.set(C::SE30, 0.0);
    line.setInt(C::WORK_DAYS, line.integer(C::DAYS));
}

namespace {

// The day counter a NOI-paid sick day of a type adds to.
std::optional<C> sickCounter(int type)
{
    switch (type) {
    case SickType::General:
    case SickType::Quarantine:
    case SickType::Sanatorium:
    case SickType::FamilyMemberCare:
    case SickType::SickChildCare:
    case SickType::ChildUpTo9Care: return C::SICK_DAYS;
    case SickType::Maternity: return C::MOTHER_DAYS;
    case SickType::WorkingMother: return C::WORK_MOTHER_DAYS;
    case SickType::WorkAccident: return C::SICK_WORK_ACC_DAYS;
    case SickType::OccupationalDisease: return C::PROF_SICK_DAYS;
    default: return std::nullopt;
    }
}

std::optional<C> leaveCounter(int calcType)
{
    switch (calcType) {
    case LeaveCalc::Paid: return C::LEAVE_DAYS_P;
    case LeaveCalc::Unpaid: return C::LEAVE_DAYS_NP;
    case LeaveCalc::UnpaidInsuredByEmployer: return C::LEAVE_DAYS_NP_ZOV;
    case LeaveCalc::UnpaidMaternity: return C::NOPAY_MOTHER_DAYS;
    // SE30 is kept as a number column, so leaveDay adds to it with add rather than addInt.
    case LeaveCalc::UnpaidInsured: return C::SE30;
    default: return std::nullopt;
    }
}

template <typename Row>
const Row* covering(const QVector<Row>& rows, const QDate& day)
{
    // The first row containing the day wins when rows overlap.
    for (const Row& r : rows)
        if (r.from <= day && day <= r.to) return &r;
    return nullptr;
}

}

// What the walk fixes before the first day and accumulates along it.
struct TDMR::DayWalk {
    double minIns = 0;
    double minWage = 0;
    int days = 0;
    double percentOfServices = 0;
    QVector<SickRow> sicks;
    QVector<LeaveRow> leaves;
    PrevMonthSource prev;
    bool nightWork = false;
    double leaveTotal = 0;
    bool hasPaidLeave = false;
};

bool TDMR::FindCoveringRow(const QVector<SalaryPeriod>& list, const QDate& day, int& row) const
{
    // When no period covers the day, row is left at list.size().
    for (row = 0; row < list.size(); ++row)
        if (list[row].from <= day && day <= list[row].to) return true;
    return false;
}

// The first N working days of a sick leave, counted from its first day across the
// month boundary, are paid by the employer; only those inside the month count here.
bool TDMR::IsEmployerSickDay(int n, const QDate& date, const SickRow& sick, const QDate& d1)
{
    int inMonth = 0;
    int before = 0;
    // Walks back from the day over the leave's working days, counting those inside the month and
    // those before d1, and stops once n + 1 are found. With n = 3 and two working days of the
    // leave before d1, the first working day in the month gives 1 + 2 = 3 and is employer-paid;
    // the second gives 4 and is not.
    for (QDate day = date; day >= sick.from && inMonth + before < n + 1; day = day.addDays(-1)) {
        if (!IsWorkingDay(day)) continue;
        if (day >= d1)
            ++inMonth;
        else
            ++before;
    }
    return inMonth >= 1 && inMonth <= n && inMonth + before <= n;
}

void TDMR::walkDays(int personId, LineRecord& line, const QDate& d1, const QDate& d2)
{
    DayWalk w;
    // Minimum insurable income and minimum wage are read once, at the month's last day, for every
    // day of the walk.
    w.minIns = GetInsIncomeLimit(false, d2);
    w.minWage = MinWage(d2);
    w.days = line.integer(C::DAYS);
    w.percentOfServices = line.num(C::PERCENT_OF_SERVICES);
    w.sicks = SicksOverlapping(personId, d1, d2);
    // A certificate's amounts are in the currency of its first day (one begun in December 2025
    // and running into January 2026 is read in euro there).
    for (SickRow& s : w.sicks)
        for (double* amount : {&s.avgDaySal, &s.allSal, &s.fromSumDayNoi}) *amount = AmountForMonth(*amount, s.from, d1);
    w.leaves = LeavesOverlapping(personId, d1, d2);
    QVector<QDate> workingDays;
    // Only working days are walked; weekends and holidays touch no counter.
    CountWorkingDays(d1, d2, &workingDays);
    w.prev = PreviousMonthSource(personId, line.forMonth());

    for (const QDate& date : workingDays) {
        int p = -1;
        // A working day outside every salary period is not under contract and only lowers
        // WORK_DAYS.
        if (!FindCoveringRow(m_periods, date, p)) {
            line.addInt(C::WORK_DAYS, -1);
            continue;
        }
        SalaryPeriod& period = m_periods[p];
        // A sick day takes precedence over a leave covering the same day.
        if (const SickRow* s = covering(w.sicks, date)) {
            sickDay(line, w, period, *s, date, d1, d2);
        } else if (const LeaveRow* l = covering(w.leaves, date)) {
            leaveDay(line, w, period, *l);
        }
    }
    // LEAVE_SUM is written only when a paid-leave day occurred, otherwise 0.
    line.set(C::LEAVE_SUM, w.hasPaidLeave ? r2(w.leaveTotal) : 0.0);
}

// A sick day: employer-paid for the first days of a primary certificate, otherwise
// counted for the benefit with the minimum insurable income as its base.
void TDMR::sickDay(LineRecord& line, const DayWalk& w, SalaryPeriod& period, const SickRow& s, const QDate& date,
                   const QDate& d1, const QDate& d2)
{
    const int n = EmployerSickDays(s.from);
    // In the 2010 era the employer pays 70% of the daily pay, otherwise all of it.
    const double factor = InEra2010(s.from) ? 0.7 : 1.0;
    // Only a primary certificate flagged for employer days can have employer-paid days.
    if (s.primary == 1 && s.employerDays == 1 && IsEmployerSickDay(n, date, s, d1)) {
        line.addInt(C::SICK_DAYS_E, 1);
        double bh = SumExtraSumsInLeaveBase(line.id(), d2);
        if (NightWorkInAverage()) bh += line.num(C::NIGHT_WORK_SUM);
        // Daily pay is the leave-base extra sums (with night work when the average includes it)
        // per working day, plus the period's salary per working day raised by the service
        // percentage, times the factor: salary 1100 over 22 days, 10% service, no extras and
        // factor 0.7 give 50 × 1.1 × 0.7 = 38.5.
        const double pay = (per(bh, w.days) + per(period.otv, w.days) * (1 + w.percentOfServices / 100)) * factor;
        line.set(C::SICK_SUM_E, r2(line.num(C::SICK_SUM_E) + pay));
    } else {
        if (const auto counter = sickCounter(s.type)) line.addInt(*counter, 1);
        bool paid = false;
        // NOI's daily average is taken when present, else the certificate's total spread over the
        // month's working days; FROM_SUM_NOI_SICK grows only when either was paid.
        if (s.avgDaySal > 0) {
            line.set(C::SICK_SUM, r2(line.num(C::SICK_SUM) + s.avgDaySal));
            paid = true;
        } else if (s.allSal > 0) {
            line.add(C::SICK_SUM, per(s.allSal, w.days));
            paid = true;
        }
        if (paid) line.set(C::FROM_SUM_NOI_SICK, r2(line.num(C::FROM_SUM_NOI_SICK) + s.fromSumDayNoi));
        // Each NOI day adds the minimum insurable income's daily share, to RES_DP_2 for the two
        // maternity types and to BASE_SICK_SUM_E for the others.
        line.add(s.type == SickType::Maternity || s.type == SickType::WorkingMother ? C::RES_DP_2 : C::BASE_SICK_SUM_E, per(w.minIns, w.days));
    }
    // Only certificates flagged to decrease work days take the day from WORK_DAYS and from the
    // period, which lowers its pay in the gross step.
    if (s.decWorkDays == 1) {
        line.addInt(C::WORK_DAYS, -1);
        --period.days;
    }
}

// A leave day: counted by its calculation type, unpaid kinds insured for health on
// half the minimum, paid leave from the average.
void TDMR::leaveDay(LineRecord& line, DayWalk& w, SalaryPeriod& period, const LeaveRow& l)
{
    if (const auto counter = leaveCounter(l.calcType)) {
        if (*counter == C::SE30)
            line.add(C::SE30, 1);
        else
            line.addInt(*counter, 1);
    }
    // Every leave day, paid ones included, leaves the worked days and the period; paid leave is
    // paid through LEAVE_SUM instead.
    line.addInt(C::WORK_DAYS, -1);
    --period.days;
    if (l.calcType == LeaveCalc::UnpaidInsuredByEmployer || l.calcType == LeaveCalc::UnpaidMaternity ||
        l.calcType == LeaveCalc::UnpaidInsured)
        line.add(C::BASE_LEAVE_NP_ZOV, per(w.minIns, 2.0 * w.days));
    if (l.calcType == LeaveCalc::UnpaidInsured) line.add(C::SW30, per(w.minIns, 2.0 * w.days));
    if (l.calcType == LeaveCalc::Paid) {
        w.leaveTotal += paidLeaveDay(line, w, period);
        w.hasPaidLeave = true;
    }
}

// Pay of one paid-leave day: the previous qualifying month's daily average, at
// least the minimum wage's daily share for the contract's hours.
double TDMR::paidLeaveDay(const LineRecord& line, const DayWalk& w, const SalaryPeriod& period)
{
    // The floor is the minimum wage's daily share scaled by hoursFraction() × 24 / 8, so when
    // hoursFraction() × 24 is 8 it is minWage / days.
    const double minDaily = per(line.hoursFraction() * 24 / 8 * w.minWage, w.days);
    double daily;
    if (!w.prev.found) {
        // Without a qualifying earlier month, the current period's daily salary with the service
        // percentage is used.
        daily = per(period.otv, w.days) * (1 + w.percentOfServices / 100);
    } else {
        double base = w.prev.workSum + w.prev.servicesSum + w.prev.baseH;
        if (NightWorkInAverage()) base += w.prev.nightWorkSum;
        base = AmountForMonth(base, w.prev.month, line.forMonth());
        // The earlier month's daily average times its working days gives a monthly figure, spread
        // over this month's days: base 2000 over 20 worked days, with 21 days then and 22 now,
        // gives 100 × 21 / 22 ≈ 95.45.
        daily = per(base / w.prev.workDays * w.prev.days, w.days);
    }
    return daily < minDaily ? minDaily : daily;
}

void TDMR::CalcDaysAndEarnings(int personId, LineRecord& line, bool keepSalaryPeriods, const QDate& d2,
                               const QDate& d1)
{
    // The walk needs the reset counters, and the gross step needs the walk's sums and the reduced
    // period days.
    resetDayColumns(line);
    walkDays(personId, line, d1, d2);
    grossStep(line, keepSalaryPeriods, d2);
}

// ---- CalcDaysAndEarnings: gross pay

void TDMR::grossStep(LineRecord& line, bool keepSalaryPeriods, const QDate& d2)
{
    const int lineId = line.id();
    const C typed[] = {C::EXTRA_SUMS, C::OTHER_SUMS_WITH_DOD, C::OTHER_SUMS, C::SOCIAL_WITH_DOD, C::SOCIAL_WITHOUT_DOD};
    // Extra-sum types 1 to 5 fill the five columns in the order listed.
    for (int type = 1; type <= 5; ++type) line.set(typed[type - 1], SumExtraSumsOfType(type, lineId, d2));
    line.set(C::DEDUCTIONS, SumDeductions(lineId));

    const double days = line.integer(C::DAYS);
    double workSum = 0;
    // Each period pays its salary for its remaining days out of the month's days, rounded as it is
    // added: 1100 for 11 of 22 days and 1320 for 11 of 22 give 550 + 660 = 1210.
    for (const SalaryPeriod& p : m_periods) workSum = r2(per(p.otv * p.days, days) + workSum);
    line.set(C::WORK_SUM, workSum);
    line.set(C::SERVICES_SUM, r2(line.num(C::PERCENT_OF_SERVICES) * workSum / 100));
    line.set(C::BRUTO, r2(workSum + line.num(C::SERVICES_SUM) + line.num(C::LEAVE_SUM) + line.num(C::SICK_SUM_E) +
                          line.num(C::EXTRA_SUMS) + line.num(C::NIGHT_WORK_SUM) + line.num(C::EXTRAORD_WORK_SUM) +
                          line.num(C::OVERTIME_SUM)));

    line.set(C::SOCIAL_SUM_CALC, r2(line.num(C::PERCENT_SOCIAL) * line.num(C::BRUTO) / 100));
    line.set(C::ALL_SOCIAL,
             r2(line.num(C::SOCIAL_WITH_DOD) + line.num(C::SOCIAL_WITHOUT_DOD) + line.num(C::SOCIAL_SUM_CALC)));
    // With the 2017 flag, social sums become part of BRUTO, so ALL_SUMS below leaves them out
    // through the factor 1 - f2017.
    if (m_flags.f2017) line.set(C::BRUTO, r2(line.num(C::BRUTO) + line.num(C::ALL_SOCIAL)));

    if (m_flags.f2008) {
        line.set(C::PERCENT_DEC_TAX, 0.0);
        line.set(C::SUM_DEC_TAX_CALC, 0.0);
    } else {
        // PERCENT_DEC_TAX is set only for insurance cipher 10 and otherwise keeps its stored
        // value; it applies to BRUTO less the employer-paid sick pay.
        if (InsuranceCipher(line.value(C::INSURANCE_TYPE_ID)) == 10)
            line.set(C::PERCENT_DEC_TAX, NormExpensePercent(d2.year()));
        line.set(C::SUM_DEC_TAX_CALC,
                 r2(line.num(C::PERCENT_DEC_TAX) * (line.num(C::BRUTO) - line.num(C::SICK_SUM_E)) / 100));
    }
    // The relief part is cleared here; for full sheets taxAndReliefs sets it again when there is a
    // relief.
    line.clear(C::SUM_DEC_TAX);
    line.set(C::ALL_SUM_DEC_TAX, r2(line.num(C::SUM_DEC_TAX_CALC)));

    const double f2017 = m_flags.f2017 ? 1 : 0;
    line.set(C::ALL_SUMS, r2(line.num(C::BRUTO) + line.num(C::SICK_SUM) + line.num(C::M222P1) +
                             line.num(C::OTHER_SUMS_WITH_DOD) + line.num(C::OTHER_SUMS) +
                             line.num(C::ALL_SOCIAL) * (1 - f2017)));
    // Sums built up unrounded day by day are rounded once here.
    for (C c : {C::LEAVE_SUM, C::SICK_SUM, C::BASE_SICK_SUM_E, C::RES_DP_2, C::BASE_LEAVE_NP_ZOV, C::SW30})
        line.set(c, r2(line.num(c)));

    // When salary periods are kept, the line's salary rows and their flag stay as they were.
    if (keepSalaryPeriods) return;
    line.salaryRowsSet = true;
    line.salaryRows.clear();
    for (const SalaryPeriod& p : m_periods)
        if (p.days > 0) line.salaryRows.push_back({p.days, p.otv});
}

// ---- CalcContributionsAndNet

void TDMR::CalcContributionsAndNet(LineRecord& line, bool full, const QDate& d2)
{
    // Advance sheets need no maximum: their base is BRUTO as it stands and their pay equals BRUTO.
    const double maxIns = full ? GetInsIncomeLimit(true, d2) : 0.0;
    // Without a maximum every base would be cut to nothing and the pay with it.
    if (full && maxIns <= 0.0)
        throw AppError(QStringLiteral("Няма въведен максимален осигурителен доход към %1!").arg(FormatDate(d2)));
    if (full)
        insurableBases(line, maxIns, d2);
    else
        line.set(C::BASE_BRUTO, line.num(C::BRUTO));
    const double w = contributions(line, full, d2);
    if (!full) {
        line.set(C::PAY_SUM, line.num(C::BRUTO));
        return;
    }
    taxAndReliefs(line, w, d2);
    deductionsAndNet(line, w, maxIns, d2);
}

// The bases of the line, limited below by the position's minimum for the time
// worked and above by the maximum insurable income, cut in the legal order.
void TDMR::insurableBases(LineRecord& line, double maxIns, const QDate& d2)
{
    double minPos = GetMinInsForPosition(line.value(C::OFFICE_ID), line.value(C::ECONOMIC_ACTIVITY_ID), d2);
    // A position minimum that rounds to zero falls back to the minimum wage.
    if (r2(minPos) == 0) minPos = MinWage(d2);
    const int lawH = LawHours(line.value(C::OFFICE_ID));
    const double f2017 = m_flags.f2017 ? 1 : 0;

    double gross = r2((100 - line.num(C::PERCENT_DEC_TAX)) * line.num(C::BRUTO) / 100);
    gross = r2(gross + line.num(C::INS_SUM_BASE_CONTRACT));
    const double timeDays = line.integer(C::WORK_DAYS) + line.integer(C::LEAVE_DAYS_P) + line.integer(C::SICK_DAYS_E);
    // The minimum base covers time worked, paid leave and employer sick days, scaled by the
    // contract's hours against the law hours: full time, a minimum of 1000 and 11 of 22 days give
    // 500.
    const double minBase = r2(per(line.hoursFraction() * 24 / lawH * minPos * timeDays, line.integer(C::DAYS)));
    if (gross < minBase) gross = minBase;

    // The components in the order the excess is cut: unpaid insured leave, employer sick base,
    // maternity base, social sums before 2017, M222P1, then the gross base.
    double c[6] = {line.num(C::BASE_LEAVE_NP_ZOV), line.num(C::BASE_SICK_SUM_E), line.num(C::RES_DP_2),
                   line.num(C::ALL_SOCIAL) * (1 - f2017), line.num(C::M222P1), gross};
    double sum = 0;
    for (double x : c) sum = r2(sum + x);
    // The excess over the maximum empties components from the first on: 100 of leave base and a
    // gross base of 3500 under a maximum of 3400 leave 200 excess, which clears the leave base and
    // takes 100 off gross, giving 3400.
    double excess = r2(sum - maxIns);
    for (double& x : c) {
        if (excess <= 0) break;
        if (x > excess) {
            x = r2(x - excess);
            excess = 0;
        } else {
            excess = r2(excess - x);
            x = 0;
        }
    }
    line.set(C::BASE_LEAVE_NP_ZOV, c[0]);
    line.set(C::BASE_SICK_SUM_E, c[1]);
    line.set(C::RES_DP_2, c[2]);
    line.set(C::BASE_SOCIAL, c[3]);
    line.set(C::BASE_PENSION, c[4]);
    // The contract's insurable sum added into the gross base is taken out again, with the result
    // never below 0.
    const double baseBruto = r2(c[5] - line.num(C::INS_SUM_BASE_CONTRACT));
    line.set(C::BASE_BRUTO, baseBruto < 0 ? 0.0 : baseBruto);
}

namespace {

int slotColumn(const LineLayout& layout, const QString& name)
{
    const int i = layout.indexOf(name);
    if (i < 0) throw AppError(QStringLiteral("Непозната колона \"%1\" в методите за изчисление!").arg(name));
    return i;
}

// Books one side of a contribution: the percentage into its column, the amount added.
void book(LineRecord& line, const QString& percCol, const QString& sumCol, double percent, double base)
{
    // An empty column name leaves that side unbooked; the percentage is overwritten but the amount
    // is added, so several mappings can add to one sum column.
    if (percCol.isEmpty() || sumCol.isEmpty()) return;
    const int p = slotColumn(line.layout(), percCol);
    const int s = slotColumn(line.layout(), sumCol);
    line.setAt(p, percent);
    line.setAt(s, line.numAt(s) + percent * base / 100);
}

}

// Returns W, the worker's contributions of programmes 1 to 20.
double TDMR::contributions(LineRecord& line, bool full, const QDate& d2)
{
    const LineLayout& layout = line.layout();
    // All four slot columns of programmes 1 to 20 are cleared first, so no rate or amount from an
    // earlier calculation survives.
    for (int n = 1; n <= 20; ++n)
        for (int col : {layout.pe(n), layout.pw(n), layout.se(n), layout.sw(n)}) line.setAt(col, QVariant());

    const bool m7 = line.integer(C::M7) == 1;
    // Starts at 0, so a mapping row with an unlisted type before any listed one books on a zero
    // base.
    double base = 0;
    for (const InsPerc& ip : GetInsPerc(d2, line.value(C::INSURANCE_TYPE_ID))) {
        for (const SlotMapping& m : SlotMappings(d2, ip.paymentId)) {
            switch (m.addTypeId) {
            case 1: base = line.num(C::BASE_BRUTO); break;
            case 2: base = r2(line.num(C::BASE_SICK_SUM_E) + line.num(C::RES_DP_2)); break;
            case 3: base = line.num(C::BASE_PENSION); break;
            case 5: base = line.num(C::BASE_SOCIAL); break;
            case 6: base = line.num(C::BASE_LEAVE_NP_ZOV); break;
            default: break;  // keeps the base of the mapping row before it
            }
            // Advance sheets book only the employer side of base type 1; lines with M7 set skip
            // the PE2 and PW2 slots.
            if ((full || m.addTypeId == 1) && !(m7 && m.percE == QLatin1String("PE2")))
                book(line, m.percE, m.sumE, ip.employer, base);
            if (full && !(m7 && m.percW == QLatin1String("PW2"))) book(line, m.percW, m.sumW, ip.worker, base);
        }
    }

    double w = 0;
    for (int n = 1; n <= 20; ++n) {
        for (int col : {layout.se(n), layout.sw(n)}) {
            const double x = line.numAt(col);
            // Only amounts that are not zero are rounded, so untouched slots stay null.
            if (x != 0) line.setAt(col, r2(x));
        }
        // W sums the worker's rounded amounts of all 20 programmes.
        w = r2(w + line.numAt(layout.sw(n)));
    }
    return w;
}

void TDMR::taxAndReliefs(LineRecord& line, double w, const QDate& d2)
{
    // These three are cleared because only some branches below set them again.
    line.clear(C::DOD);
    line.clear(C::RES_DP_3);
    line.clear(C::PW30);
    const double f2017 = m_flags.f2017 ? 1 : 0;
    // Taxable income is BRUTO without employer sick pay, plus M222P1, taxed other sums and, before
    // 2017, the taxed social sums, less W and all tax-reducing sums, never below 0.
    double taxable = r2((line.num(C::SOCIAL_WITH_DOD) + line.num(C::SOCIAL_SUM_CALC)) * (1 - f2017) +
                        line.num(C::BRUTO) - line.num(C::SICK_SUM_E) + line.num(C::M222P1) +
                        line.num(C::OTHER_SUMS_WITH_DOD) - w - line.num(C::ALL_SUM_DEC_TAX));
    if (taxable < 0) taxable = 0;

    const double voluntary = line.num(C::VOLUNTARY_INS);
    const bool invalid = line.integer(C::INVALID) == 1;
    double relief = 0;
    if (voluntary > 0) {
        // Voluntary insurance is relieved up to a tenth of taxable income with the 2015 flag,
        // otherwise a tenth of BRUTO less employer sick pay: 300 against taxable income of 2000
        // gives 200.
        const double limit = m_flags.f2015 ? r2(taxable / 10) : r2((line.num(C::BRUTO) - line.num(C::SICK_SUM_E)) / 10);
        relief = std::min(voluntary, limit);
    }
    // With the f2008 flag a disability adds a fixed 660, otherwise twice the non-taxable minimum.
    if (invalid) relief = r2(relief + (m_flags.f2008 ? 660.0 : 2 * NonTaxableMinimum(d2)));
    if (relief > 0) {
        // A relief never exceeds the taxable income it reduces.
        relief = std::min(relief, taxable);
        taxable = r2(taxable - relief);
        line.set(C::SUM_DEC_TAX, relief);
        line.set(C::ALL_SUM_DEC_TAX, r2(line.num(C::SUM_DEC_TAX_CALC) + relief));
        if (voluntary > 0) {
            double granted = line.num(C::ALL_SUM_DEC_TAX);
            // With a disability, 660 of the granted total is taken out of PW30, not below 0.
            if (invalid) granted = std::max(0.0, r2(granted - 660.0));
            line.set(C::PW30, granted);
        }
    }
    line.set(C::TAX_WITH_DOD, taxable);

    // Income tax on scale 1 applies unless the cipher is 10 without the 2008 flag; such lines are
    // taxed at the advance percentage only when RES_INT_1 is 1, and otherwise not at all.
    if (InsuranceCipher(line.value(C::INSURANCE_TYPE_ID)) != 10 || m_flags.f2008)
        line.set(C::DOD, CalcIncomeTax(1, taxable, d2));
    else if (line.integer(C::RES_INT_1) == 1)
        line.set(C::RES_DP_3, r2(taxable * AdvanceTaxPercent(d2.year()) / 100));
}

void TDMR::deductionsAndNet(LineRecord& line, double w, double maxIns, const QDate& d2)
{
    // Advances already paid for the month are deducted from the final pay.
    const double advance = AdvancesOfMonth(line.personId(), line.forMonth());
    line.set(C::ALL_DEDUCTIONS, r2(advance + w + line.num(C::DOD) + line.num(C::CORR_DOD) + line.num(C::DEDUCTIONS) +
                                   line.num(C::RES_DP_3)));
    line.set(C::PAY_SUM, r2(line.num(C::ALL_SUMS) - line.num(C::ALL_DEDUCTIONS)));

    const LineLayout& layout = line.layout();
    // r is the worker's percentages of programmes 13 to 15 as a fraction.
    const double r = (line.numAt(layout.pw(13)) + line.numAt(layout.pw(14)) + line.numAt(layout.pw(15))) / 100;
    const double f2017 = m_flags.f2017 ? 1 : 0;
    double net = r2((line.num(C::BASE_SOCIAL) * r + line.num(C::SOCIAL_WITH_DOD) * (1 - r) / 10) * (1 - f2017) +
                    line.num(C::BRUTO) + line.num(C::M222P1) + line.num(C::OTHER_SUMS_WITH_DOD) - w -
                    line.num(C::DOD) - line.num(C::CORR_DOD) - line.num(C::RES_DP_3));
    if (!m_flags.f2008 && InsuranceCipher(line.value(C::INSURANCE_TYPE_ID)) == 10)
        net = r2(net - line.num(C::BRUTO) * NormExpensePercent(d2.year()) / 100);
    // RES_DP_1 is kept between 0 and the maximum insurable income.
    if (net > maxIns) net = maxIns;
    if (net < 0) net = 0;
    line.set(C::RES_DP_1, net);
}
