#pragma once
// The printed fee account: the payment under a civil contract with its expenses,
// contributions, tax and the amount to pay, in figures and in words.
#include "report/report.h"

#include <QVariantHash>

namespace personnel {

// The account of the values FeeStore::FeeAccountPrintValues reads.
ReportForm FeeAccountPrintForm(const QVariantHash& v);

} // namespace personnel
