#pragma once
// Contribution totals by payment type and payment code: what the employer transfers to
// each fund for a sheet (or for civil-contract fees, or for several sheets added up).
// The table is plain data: one row per payment type of the payment-code version of the
// month, each with the employee's, the employer's and both parts. Amounts come in as the
// contribution slots SE1..SE30 / SW1..SW30 of a line, booked to payment types by the map
// that GET_RECAP_F gives for the line's insurance type.
#include <QString>

#include <array>
#include <vector>

// One payment type with its code and its totals.
struct PaymentTypeTotal {
    int paymentTypeId = 0;
    QString cipher;      // the payment code (up to 6 characters)
    double percent = 0;
    QString name;        // the payment type's name
    int group = 0;       // PAYMENT_TYPES.GR: 1 state social insurance, 3 supplementary pension, 5 health
    QString acc;         // the beneficiary IBAN of the code
    QString shortName;   // the code's short name (the payment order's reason)
    double sw = 0;       // employee
    double se = 0;       // employer
    double sall = 0;     // both
};

// One booking of the map: the slot numbers (1..30, 0 = none) of a payment type's
// employee and employer amounts.
struct RecapSlot {
    int paymentTypeId = 0;
    int sw = 0;
    int se = 0;
};
// "SW12" -> 12; anything else -> 0.
int SlotNumber(const QString& slotName);

// The contribution amounts of one line: index 0 is slot 1.
struct LineContributions {
    std::array<double, 30> se{};
    std::array<double, 30> sw{};
};

class ContributionTotals {
public:
    ContributionTotals() = default;
    explicit ContributionTotals(std::vector<PaymentTypeTotal> rows);

    const std::vector<PaymentTypeTotal>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }
    // The row of a payment type, or nullptr.
    const PaymentTypeTotal* find(int paymentTypeId) const;

    // Adds sign x the line's amounts in the slots the map names; a payment type not in the
    // table is left out. Every total is rounded to the cent after each addition.
    void addLine(const std::vector<RecapSlot>& map, const LineContributions& line, int sign);
    // Adds amounts straight to a payment type of the table (fees book their own amounts).
    void addAmounts(int paymentTypeId, double sw, double se);
    // Adds a row of another table: summed into the row of the same payment type, or
    // appended with its code, percent, name and group when the type is absent.
    void addRow(const PaymentTypeTotal& row);
    void addTotals(const ContributionTotals& other);

    double sumSw() const;
    double sumSe() const;
    double sumAll() const;

private:
    PaymentTypeTotal* findRow(int paymentTypeId);
    std::vector<PaymentTypeTotal> m_rows;
};

// The totals gathered by payment code (the payment orders): codes ascending, the IBAN and
// the short name of the code's first payment type that has them.
struct PaymentCodeTotal {
    QString cipher;
    QString acc;
    QString shortName;
    double sall = 0;
};
std::vector<PaymentCodeTotal> TotalsByPaymentCode(const ContributionTotals& totals);

// Groups of the printed recapitulation: by GR up to December 2012, by payment code after.
struct RecapGroup {
    QString key;                       // the group number or the payment code, as text
    std::vector<PaymentTypeTotal> rows;
    double sw = 0, se = 0, sall = 0;
};
// `byCode`: group by payment code (months from January 2013); otherwise by GR. With
// `dropEmpty` a row whose sall is 0 and a group whose rounded sall is 0 are left out.
std::vector<RecapGroup> GroupRecap(const ContributionTotals& totals, bool byCode, bool dropEmpty);
