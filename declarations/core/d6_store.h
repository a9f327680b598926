#pragma once
// What declaration form 6 reads: the sheets paid or accrued in a month, their sums by
// payment group through the contribution columns of each kind of insured person, and
// the civil-contract fees paid in the month.
#include "authority_company.h"
#include "d6_form.h"

namespace d6 {

struct MonthData {
    QVector<Sheet> sheets;
    QVector<QDate> feeMonths;
    // Final sheets of the month or the month before whose payment date was never set:
    // they cannot be placed in any month's form until it is ("Заплати за Януари, 2026").
    QStringList undated;
};
MonthData LoadMonth(FbTransaction& t, const QDate& month);

// Sums read from the database; the payment groups are those of the version of the
// payment codes in force on the month's first day.
Sources DatabaseSources(FbTransaction& t, const QDate& month);

// The month of the latest payment date of a sheet, or today's month.
QDate LatestPaidMonth(FbTransaction& t);

Company FormCompany(const CompanyRecord& c);

}   // namespace d6
