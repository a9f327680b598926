#pragma once
// The printed forms of paying a month: pay slips (a slip never split across pages), the
// recapitulation of contributions by group or payment code, and the payment orders to
// the budget (each printed twice). Each form runs over an in-memory table it owns.
#include "budget_orders.h"
#include "contribution_totals.h"
#include "pay_slips.h"

#include "report/report.h"

#include "db/dataset.h"

#include <memory>

struct PrintedForm {
    std::shared_ptr<MemTable> data;
    ReportForm form;
};

PrintedForm PaySlipsForm(const PaySlips& slips);

// What the recapitulation prints above and below its table.
struct RecapHeading {
    QString company;
    QString sheetText;     // "от ведомост за изплатени заплати за Март, 2020[ с включени вноски за аванси]"
    QDate month;           // groups by GR up to December 2012, by payment code after
    QString managerOffice, manager, clerk, cash;
};
// The sheet text of a recapitulation, for the print and the adding window's title.
QString RecapSheetText(int kind, const QString& typeName, int number, const QDate& month, bool withAdvances);
PrintedForm RecapitulationForm(const ContributionTotals& totals, const RecapHeading& heading, bool dropEmpty);

PrintedForm PaymentOrdersForm(const BudgetOrders& orders);
