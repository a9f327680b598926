#pragma once
// The payroll calculation module: dated reference look-ups, the working-time
// calendar and the three steps that calculate a payroll line.
//
// Look-ups go through a memo. With caching on (the default) a value that cannot
// change during one calculation (a rate version valid on a date, the calendar, a
// person's contracts, leaves and sick leaves, a line's extra sums) is read once per
// calculation; PreloadSheet reads the per-person data of a whole sheet in a handful
// of statements. With caching off every look-up is a fresh query, which the tests use
// to prove both give the same lines.
#include "line_record.h"

#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

struct LegalFlags {
    bool f2008 = false;
    bool f2010 = false;
    bool f2015 = false;
    bool f2017 = false;
};
LegalFlags LegalFlagsFor(const QDate& monthStart);
// The 2010-2029 era of employer-paid sick days, decided from a sick leave's first day.
bool InEra2010(const QDate& date);
// How many first working days of a primary sick leave the employer pays, by its first day
// (КСО чл. 40 ал. 5): 1 before July 2010, 3 from then, 2 for incapacity beginning after 2023.
int EmployerSickDays(const QDate& firstDay);
// Overlap rule of periods with a range: any end of one lies inside the other.
bool Overlaps(const QDate& from, const QDate& to, const QDate& d1, const QDate& d2);

struct InsPerc {
    int paymentId = 0;
    double employer = 0;
    double worker = 0;
};

// A slot-mapping row with its column names resolved in the line layout (-1: not booked).
struct SlotMapping {
    QString percE, percW, sumE, sumW;
    int addTypeId = 0;
};

struct ContractRow {
    int id = 0;
    int type = 0;  // ContractType
    QDate from;
    QVariant hours;
    int practiceId = 0;
    int practice[3] = {0, 0, 0};
    double salary = 0;
    QVariant officeId, departmentId, economicActivityId, insuranceTypeId;
};

struct SickRow {
    QDate from, to;
    int primary = 0;
    int type = 0;  // SickType
    double avgDaySal = 0, allSal = 0, fromSumDayNoi = 0;
    int employerDays = 0;
    int decWorkDays = 0;
};

struct LeaveRow {
    QDate from, to;
    int calcType = 0;  // LeaveCalc
};

// The person's line of the latest earlier month whose final sheet shows at least 10 worked days
// (КТ чл. 177 ал. 1), in the currency of that month.
struct PrevMonthSource {
    bool found = false;
    QDate month;
    double workSum = 0, servicesSum = 0, nightWorkSum = 0, baseH = 0;
    int workDays = 0, days = 0;
};

struct ExtraSumRow {
    int extraSumId = 0;
    double suma = 0;
};

class TDMR {
public:
    TDMR(FbDatabase& db, FbTransaction& transaction);
    ~TDMR();
    TDMR(const TDMR&) = delete;
    TDMR& operator=(const TDMR&) = delete;

    FbDatabase& database() const { return *m_db; }
    FbTransaction& transaction() const { return *m_t; }

    void setCaching(bool on);
    bool caching() const { return m_caching; }
    // Forgets everything read so far (start of a calculation; data may have changed).
    void ClearCaches();

    // ---- reference data
    int SelectCalcMethods(const QDate& monthStart);
    int CalcMethodsId() const { return m_methodsId; }
    const LegalFlags& Flags() const { return m_flags; }
    double GetInsIncomeLimit(bool wantMax, const QDate& date);
    double MinWage(const QDate& date);
    double GetMinInsForPosition(const QVariant& officeId, const QVariant& economicActivityId, const QDate& date);
    double CalcIncomeTax(int scale, double amount, const QDate& date);
    double NonTaxableMinimum(const QDate& date);
    double NormExpensePercent(int year);
    double AdvanceTaxPercent(int year);
    double PercentOfServices(const QDate& monthStart, int years);
    QVector<InsPerc> GetInsPerc(const QDate& date, const QVariant& insuranceTypeId);
    QVector<SlotMapping> SlotMappings(const QDate& date, int paymentId);
    QVariant CompanyEconomicActivity(const QDate& date);
    // Empty, or the warning to show before calculating: the accident-fund rate and the
    // minimum insurable incomes depend on the company's economic activity.
    QString EconomicActivityWarning(const QDate& date);
    int LawHours(const QVariant& officeId);
    int InsuranceCipher(const QVariant& insuranceTypeId);
    bool NightWorkInAverage();

    // ---- calendar
    bool IsWorkingDay(const QDate& date);
    int CountWorkingDays(const QDate& first, const QDate& last, QVector<QDate>* list = nullptr);

    // ---- the person's and the line's data
    // Reads the per-person data of every line of a sheet at once (caching only).
    void PreloadSheet(int vedoId, const QDate& d1, const QDate& d2);
    // The same for persons whose lines are not written yet (a new sheet's): what filling a
    // line from the contracts reads.
    void PreloadPersons(const QVector<int>& persons, const QDate& d1, const QDate& d2);
    QVector<ContractRow> ContractsForCalc(int personId, const QDate& d1, const QDate& d2);
    QVector<SickRow> SicksOverlapping(int personId, const QDate& d1, const QDate& d2);
    QVector<LeaveRow> LeavesOverlapping(int personId, const QDate& d1, const QDate& d2);
    int UnpaidLeaveDays(int personId, const QDate& start, const QDate& end);
    bool IsDisabled(int personId, const QDate& d1, const QDate& d2);
    PrevMonthSource PreviousMonthSource(int personId, const QDate& forMonth);
    double SumExtraSumsOfType(int type, int lineId, const QDate& date);
    double SumExtraSumsInLeaveBase(int lineId, const QDate& date);
    double SumDeductions(int lineId);
    double AdvancesOfMonth(int personId, const QDate& forMonth);

    // ---- the line steps
    void FillFromContracts(int personId, LineRecord& line, const QDate& d1, const QDate& d2);
    void CalcDaysAndEarnings(int personId, LineRecord& line, bool keepSalaryPeriods, const QDate& d2,
                             const QDate& d1);
    void CalcContributionsAndNet(LineRecord& line, bool full, const QDate& d2);

    const QVector<SalaryPeriod>& SalaryPeriods() const { return m_periods; }

private:
    struct Cache;
    struct DayWalk;
    QVariant queryValue(const QString& sql, const QVariantList& params, const QVariant& def = {});
    std::vector<FbRow> queryRows(const QString& sql, const QVariantList& params);
    FbStatement& statement(const QString& sql);
    int versionId(const QString& table, const QDate& date);
    QHash<int, QVector<std::pair<int, int>>> taxationLines(const QDate& date);
    double sumExtras(int lineId, const QDate& date, const std::function<bool(int type, int inHol)>& take);
    QVector<ExtraSumRow> lineExtras(int lineId);
    void preloadPersons(const QVector<int>& persons, const QString& personsSql, const QVariantList& params,
                        const QDate& d1, const QDate& d2);
    void preloadSheetExtras(int vedoId);
    void loadPrevMonthSources(const QVector<int>& personIds, const QDate& forMonth);

    // steps of the line calculation
    ContractRow buildSalaryPeriods(const QVector<ContractRow>& rows, const QDate& d1, const QDate& d2);
    void resetDayColumns(LineRecord& line);
    void walkDays(int personId, LineRecord& line, const QDate& d1, const QDate& d2);
    bool IsEmployerSickDay(int n, const QDate& date, const SickRow& sick, const QDate& d1);
    bool FindCoveringRow(const QVector<SalaryPeriod>& list, const QDate& day, int& row) const;
    void sickDay(LineRecord& line, const DayWalk& w, SalaryPeriod& period, const SickRow& s, const QDate& date,
                 const QDate& d1, const QDate& d2);
    void leaveDay(LineRecord& line, DayWalk& w, SalaryPeriod& period, const LeaveRow& l);
    double paidLeaveDay(const LineRecord& line, const DayWalk& w, const SalaryPeriod& period);
    void grossStep(LineRecord& line, bool keepSalaryPeriods, const QDate& d2);
    void insurableBases(LineRecord& line, double maxIns, const QDate& d2);
    double contributions(LineRecord& line, bool full, const QDate& d2);
    void taxAndReliefs(LineRecord& line, double w, const QDate& d2);
    void deductionsAndNet(LineRecord& line, double w, double maxIns, const QDate& d2);

    FbDatabase* m_db;
    FbTransaction* m_t;
    bool m_caching = true;
    int m_methodsId = 0;
    LegalFlags m_flags;
    QVector<SalaryPeriod> m_periods;
    std::unique_ptr<Cache> m_cache;
};
