#pragma once
// The calculation of a payment under a civil contract (a fee account) and of a
// self-insured person's monthly amount, as plain functions over one FEES row and the
// rates of its month. The rates are read by FeeStore; tests build them by hand.
#include "dmr.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace fees {

enum Kind : int { FeeAccount = 1, SelfInsurance = 2 };

// Payment groups the person's totals are split into.
namespace Group {
enum : int { StateInsurance = 1, Pension = 3, Health = 5 };
}

// One FEES row. Programme slots n = 1..30 keep null for "empty".
struct FeeRow {
    int id = 0;
    int typ = FeeAccount;
    QVariant personId, feeContractId, insuranceTypeId;
    QDate forMonth, feesDate;
    int feesNumber = 0;
    int days = 0, workDays = 0;
    bool insElsewhere = false;
    double suma = 0, percExpence = 0, sumaExpence = 0, taxableIncome = 0, taxablePart = 0, insuranceIncome = 0;
    double insurancesAllW = 0, dooW = 0, dzpoW = 0, zovW = 0, taxWithDod = 0, percDod = 0, dod = 0, paySum = 0;
    std::array<QVariant, 31> pe, pw, se, sw;

    // On a fee account SW30 holds "Декларация удържане ДОД".
    bool declaredWithholding() const { return sw[30].toInt() == 1; }
    void setDeclaredWithholding(bool on) { sw[30] = on ? 1 : 0; }
    QDate monthEnd() const { return forMonth.addMonths(1).addDays(-1); }
};

// The FEES columns in the order FeeRowFromColumns and FeeRowColumns use.
const QStringList& FeeColumns();
FeeRow FeeRowFromColumns(const std::function<QVariant(const QString& column)>& get);
void FeeRowToColumns(const FeeRow& row, const std::function<void(const QString& column, const QVariant& value)>& set);

// A contribution of the insurance type with its percentages and where it is booked.
struct ContributionRate {
    double employer = 0;
    double worker = 0;
    QVector<SlotMapping> slots;
};

// A row of GET_RECAP_F: the amount slots of one payment type.
struct RecapSlot {
    int paymentTypeId = 0;
    QString sw, se;
};

// Everything of the month a calculation reads.
struct FeeRates {
    QDate monthEnd;                      // for messages
    double minWage = 0;                  // at the month's last day
    double maxIns = 0, minIns = 0;       // insurable income limits at the month's last day
    QVector<ContributionRate> contributions;
    QHash<int, int> paymentGroups;       // payment types of the month's payment-code version -> GR
    QVector<RecapSlot> recap;
    double advanceTaxPercent = 0;        // of the year of the month's last day
    int monthWorkingDays = 0;
    int contractWorkingDays = 0;         // in the part of the month the contract covers
    bool contractCoversMonth = true;     // the contract overlaps the month at all
    std::function<double(double)> incomeTax;   // monthly scale at the month's last day
};

struct Refusal {
    QString field;
    QString message;
};
// The checks both a calculation and a save of a fee account start with.
std::optional<Refusal> FeeRefusal(const FeeRow& row);
// The same for a self-insured amount; saving also wants the payment date when the
// person receives pay for personal work.
std::optional<Refusal> SelfInsuranceRefusal(const FeeRow& row, bool saving);

// Whether advance tax is withheld on a fee paid on `paid`: not on payments of October to
// December of 2013 and 2014, nor from 2015 unless the person declared it is to be withheld.
bool AdvanceTaxWithheld(const QDate& paid, bool declared);
// The declaration can be given only for payments of October to December from 2015.
bool DeclarationApplies(const QDate& paid);

// Calculates a fee account in place. Throws AppError on a refusal or without a maximum
// insurable income; returns a warning for the operator ("" when none).
QString CalcFee(FeeRow& row, const FeeRates& rates);
// Calculates a self-insured amount in place (clamped into the limits). Throws AppError.
void CalcSelfInsurance(FeeRow& row, const FeeRates& rates);

// "Няма въведен максимален осигурителен доход към dd.MM.yyyy!"
QString NoMaximumMessage(const QDate& date);

} // namespace fees
