#pragma once
// The contributions of a month's fees (payments under civil contracts and self-insured
// amounts) by payment type, and their payment orders to the budget: the tax withheld on
// the month's fees under the company's civil-contract tax code, then one order per
// payment code. Each fee is booked by the map of its insurance type (the contract's for
// a fee account, its own for a self-insured amount). Reads on the caller's transaction.
#include "budget_orders.h"
#include "contribution_totals.h"

#include "db/fb.h"

#include <QDate>

ContributionTotals FeeContributionTotals(FbTransaction& t, const QDate& month);
// The advance tax withheld on the month's fees.
double FeeTax(FbTransaction& t, const QDate& month);
BudgetOrders FeeBudgetOrders(FbTransaction& t, const QDate& month);
// "за сметки по граждански договори за " + the month text.
QString FeeRecapText(const QDate& month);
