#pragma once
// What the statistical reports read: the lines of the valid sheets of a period of months
// and the contracts in force on a day, and the report of headcount, hirings, leavers and
// time worked composed from them.
#include "statistics_counts.h"

#include "db/fb.h"

#include <QString>

#include <vector>

namespace personnel {

// One printed line: a text and its figure ("" for a heading without one).
struct StatReportLine {
    QString text;
    QString value;
};

class StatisticsStore {
public:
    StatisticsStore(FbDatabase& db, FbTransaction& t) : m_db(db), m_t(t) {}

    // Lines of the valid sheet (kinds 2, 4; the highest key) of every month from `fromMonth`
    // to `toMonth`, codes 04 and 10 left out unless `everyInsuranceType`.
    std::vector<StatLine> Lines(const QDate& fromMonth, const QDate& toMonth, bool everyInsuranceType = false) const;
    // Persons whose contract in force on `day` has an insurance type outside codes 04 and 10
    // (with `sexId`: only of that sex).
    int HeadcountOn(const QDate& day, int sexId = 0) const;
    // Contracts in force on `day` with the daily hours up to 4:00.
    int PartTimeOn(const QDate& day) const;
    int MaternityOn(const QDate& day) const;
    int MinimumWageOn(const QDate& day) const;
    Hirings HiringsIn(const QDate& d1, const QDate& d2) const;
    // Terminations in the period by their labour-code article ("чл. 325 ал. 1 т. 1 ...").
    std::vector<std::pair<QString, int>> TerminationsIn(const QDate& d1, const QDate& d2) const;

    QString CompanyName() const;
    // "Наличност, приемане, напускане, среден списъчен брой" for the months.
    std::vector<StatReportLine> HeadcountReport(const QDate& fromMonth, const QDate& toMonth) const;
    // "Начислени средства за работна заплата на наети по трудови правоотношения" for the
    // insurance-type group (-1, 1, 2), amounts in the currency of `toMonth`.
    std::vector<StatReportLine> WagesReport(const QDate& fromMonth, const QDate& toMonth, int group) const;
    // "Среден списъчен брой и начислени средства за работна заплата".
    std::vector<HeadcountWageRow> HeadcountWagesReport(const QDate& fromMonth, const QDate& toMonth) const;

private:
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params) const;

    FbDatabase& m_db;
    FbTransaction& m_t;
};

// Months from `fromMonth` to `toMonth` inclusive (0 when `fromMonth` is later).
int MonthsInPeriod(const QDate& fromMonth, const QDate& toMonth);

}  // namespace personnel
