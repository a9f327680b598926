#pragma once
// The currency a payment is made in: the currency of its payment date. Pay of a month in
// leva paid on a date in euro (December 2025 paid in January 2026) is converted person by
// person with the pay rule, rounded up to the cent.
#include "money/currency.h"

#include <QDate>

struct PaymentCurrency {
    Currency ofMonth = Currency::BGN;
    Currency paid = Currency::BGN;

    bool converted() const { return ofMonth != paid; }
    double convert(double amount) const { return ConvertAmount(amount, ofMonth, paid, EuroRounding::Up); }
    // The line a payment document prints when its amounts were converted; empty otherwise.
    QString conversionNote() const;
};

// `paymentDate` invalid: the payment is made today.
PaymentCurrency PaymentCurrencyFor(const QDate& month, const QDate& paymentDate);
