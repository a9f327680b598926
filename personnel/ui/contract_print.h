#pragma once
// The printed employment contract, annex and termination order, and the leave order:
// each a form of lines built from a document's values (what `ReadContractPrintValues`
// and `ReadLeavePrintValues` gather from the database).
#include "money/currency.h"
#include "report/report.h"

#include <QVariantHash>

class Tdm;

namespace personnel {

// The contract document with its person, the company and every name it prints.
QVariantHash ReadContractPrintValues(Tdm& dm, int contractId);
// The form for the document's kind: contract, annex or termination.
ReportForm ContractPrintForm(const QVariantHash& v);

QVariantHash ReadLeavePrintValues(Tdm& dm, int leaveId);
ReportForm LeaveOrderForm(const QVariantHash& v);

// The civil contract of the values FeeStore::ContractPrintValues reads.
ReportForm FeeContractPrintForm(const QVariantHash& v);

// The salary in words in the currency given ("Хиляда и петстотин" and its hundredths), for the salary lines.
QString SalaryInWords(double amount, Currency currency);

} // namespace personnel
