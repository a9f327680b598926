#pragma once
// Payment orders to the state budget: one for the income tax withheld (when above 0) and
// one per payment code whose contributions are above 0, each with the month as its
// period; and the character grid of the printed form (35 cells by 14 rows).
#include "contribution_totals.h"

#include "money/currency.h"

#include <QDate>
#include <QString>

#include <array>
#include <map>
#include <vector>

struct PaymentOrder {
    QString acc;       // the beneficiary's IBAN
    QString paycod;    // the payment code
    double amount = 0;
    QString sumlv;     // whole units, left-filled with "<" to 10 characters
    QString sumst;     // hundredths, two digits
    QString slow;      // the amount in words
    QString osn;       // the reason
    QString fromd;     // the period, "ddmmyyyy"
    QString tod;
    Currency currency = Currency::BGN;
};

// What the orders print of the company.
struct OrderCompany {
    QString name;
    QString bulstat;
    QString account;      // the payer's IBAN
    QString bic;          // the payer's bank
    QString tpNoi;        // the revenue agency's territorial office
    QString taxAccount;   // D_ACCOUNT: the budget's IBAN for the tax
    QString taxBic;       // the BIC and name of the budget's bank (D_BANK_ID)
    QString taxBankName;
    QString taxCode;      // CIPHER_DOD
};

PaymentOrder MakePaymentOrder(const QString& acc, const QString& code, double amount, const QString& reason,
                              const QDate& month, Currency currency);

// The tax order first (when `tax` is above 0), then one order per code above 0. Civil-contract
// fees pass their own reason for the tax.
std::vector<PaymentOrder> BudgetPaymentOrders(double tax, const std::vector<PaymentCodeTotal>& codes,
                                              const OrderCompany& company, const QDate& month, Currency currency,
                                              const QString& taxReason = QStringLiteral("ДОД трудови договори"));

// One printed order: 14 rows of 35 cells, one character a cell; a value too long for
// its cells is printed on a free-text line in place of its row (the amount in words from
// 36 characters, the company's name from 31).
struct OrderGrid {
    static constexpr int kRows = 14;
    static constexpr int kCells = 35;
    std::array<QString, kRows> rows;
    std::map<int, QString> freeText;   // row -> the text printed there in place of its cells
};
OrderGrid PaymentOrderGrid(const PaymentOrder& order, const OrderCompany& company);
