#pragma once
// The contribution totals of a payroll sheet read from the database: the payment-code
// version of the month, the slot map of GET_RECAP_F per insurance type, and which sheets
// take part with which sign:
// - an advance sheet: itself;
// - a payroll or replacement sheet: itself, for every correcting sheet of the month the
//   corrected sheet taken out and its replacement added (only when both exist), and,
//   unless advances are included, every advance sheet of the month taken out;
// - a correcting sheet: its corrected sheet taken out and its replacement added.
// Reads on the caller's transaction; writes nothing.
#include "contribution_totals.h"

#include "db/fb.h"

#include <QDate>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The screen's filters; 0 means all.
struct LineFilter {
    int departmentId = 0;
    int insuranceTypeId = 0;
};

// Applied to every amount of every line before it is added: the conversion into the
// currency of the payment (leva of December 2025 paid in euro), or nothing.
using AmountConverter = std::function<double(double)>;

// The payment types of the payment-code version valid on the month's first day, totals 0;
// codes ascending. Empty when no version is valid yet.
ContributionTotals LoadPaymentCodes(FbTransaction& t, const QDate& month);

// GET_RECAP_F for a date and an insurance type, asked once per insurance type.
class RecapSlotMap {
public:
    RecapSlotMap(FbTransaction& t, const QDate& date) : m_t(t), m_date(date) {}
    const std::vector<RecapSlot>& slots(int insuranceTypeId);

private:
    FbTransaction& m_t;
    QDate m_date;
    std::map<int, std::vector<RecapSlot>> m_cache;
};

// A sheet with the sign it takes part with.
struct SignedSheet {
    int sheetId = 0;
    int sign = 1;
};
// The sheets the recapitulation of `sheetId` adds up, by the rules above.
std::vector<SignedSheet> RecapSheets(FbTransaction& t, int sheetId, bool withAdvances);

// Adds sign x the contributions of every line of one sheet passing the filter.
void AddSheetContributions(ContributionTotals& totals, FbTransaction& t, RecapSlotMap& map, const SignedSheet& sheet,
                           const LineFilter& filter, const AmountConverter& convert = {});

// The whole recapitulation of a sheet for its month.
ContributionTotals SheetContributionTotals(FbTransaction& t, int sheetId, bool withAdvances, const LineFilter& filter = {},
                                           const AmountConverter& convert = {});

// One sheet as the printouts name it.
struct PaySheet {
    int id = 0;
    QDate month;
    int kind = 0;
    int number = 0;
    QString typeName;
    QDate dat;
    bool payroll() const { return kind == 2 || kind == 4; }
};
PaySheet LoadPaySheet(FbTransaction& t, int sheetId);

// The company's name and the people who sign its payment documents.
struct CompanySigners {
    QString name, managerOffice, manager, clerk, cash;
};
CompanySigners LoadCompanySigners(FbTransaction& t);

// The month's final sheet: its payroll or replacement sheet with the greatest key.
std::optional<int> FinalSheetId(FbTransaction& t, const QDate& month);
