#pragma once
// What the fee calculations read and write: the rates of a fee's month, the FEES rows,
// the civil contracts, the numbers of fee accounts and contracts, and the batch
// recalculation of a month. Every statement runs on the transaction it is given, so a
// dialog sees its own unsaved work; the month's recalculation is one unit of work.
#include "fee_calc.h"
#include "rules_store.h"

#include "db/fb.h"

#include <QDate>
#include <QVariantHash>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class TDMR;

namespace fees {

// A civil contract as the fee calculation and the fee dialog need it.
struct FeeContract {
    int id = 0;
    QVariant personId;
    int number = 0;
    QDate contractDate, from, to;
    QString about;
    double suma = 0;
    QVariant insuranceTypeId;
    // "№ 12 05.03.2024 Ремонт на покрива" as the dialog's list shows it.
    QString caption() const;
};

struct MonthCalcResult {
    int feeAccounts = 0;
    int selfInsured = 0;
    QStringList warnings;   // one line per fee with a warning, naming the fee
};

// Draws a number by `next` and hands it to `store`; when another workstation has just
// taken the same number (a unique key or a row held by its transaction), tries the next
// one. Returns the number stored.
int StoreWithFreshNumber(const std::function<int()>& next, const std::function<void(int number)>& store);

class FeeStore : public personnel::RulesStore {
public:
    FeeStore(FbDatabase& db, FbTransaction& transaction);

    std::optional<FeeContract> Contract(const QVariant& feeContractId);
    QVector<FeeContract> ContractsOf(const QVariant& personId);

    // The rates of the row's month for its insurance type (the contract's for a fee account).
    FeeRates Rates(const FeeRow& row);
    // Calculates the row by its kind; a fee account may return a warning.
    QString Calculate(FeeRow& row);

    std::optional<FeeRow> Load(int id);
    // Inserts a new row (key from FEES_GEN_ID) or updates the row of its key.
    void Save(FeeRow& row);

    // PERCENT1..PERCENT5 of the statutory expenses of the latest year not after `year`.
    QVector<double> ExpensePercents(int year);
    // START_NUMBERS row 5 (fee accounts) or 6 (civil contracts): automatic, first number.
    std::pair<bool, int> Numbering(int row);
    // A new fee account number drawn from ALL_NUMBERS (kind 2), unique among all numbers.
    int IssueFeeNumber();
    // The largest civil-contract number plus one, or `fromNumber` when there is none.
    int NextFeeContractNumber(int fromNumber);

    // Recalculates and stores every fee of the month as one unit of work.
    MonthCalcResult CalculateMonth(const QDate& month);

    // The civil contract with its person and the company, for the printed contract.
    QVariantHash ContractPrintValues(int feeContractId);
};

} // namespace fees
