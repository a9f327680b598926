#pragma once
// The payment orders of a payroll sheet read from the database: the recapitulation with
// the advances' contributions left in, gathered by payment code, and the income tax of
// the sheet's lines (DOD + CORR_DOD) under the screen's department and insurance-type
// filters. Amounts of a month in leva paid on a date in euro are converted person by
// person; the orders then say so.
#include "payment_currency.h"
#include "payment_orders.h"
#include "sheet_contributions.h"

#include "db/fb.h"

OrderCompany LoadOrderCompany(FbTransaction& t);

struct BudgetOrders {
    std::vector<PaymentOrder> orders;
    OrderCompany company;
    PaymentCurrency currency;
    double tax = 0;
};

// `paymentDate` invalid: the sheet's date (VEDO.DAT), else today.
BudgetOrders SheetBudgetOrders(FbTransaction& t, int sheetId, const LineFilter& filter, const QDate& paymentDate = {});

// The tax of the sheet's lines as the sheet report shows them (corrections folded in).
double SheetTax(FbTransaction& t, int sheetId, const LineFilter& filter, const PaymentCurrency& currency);
