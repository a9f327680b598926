#pragma once
// The fees window's printouts over the rows of its list: the account of a fee ("Печат на
// сметка"), the income certificate of a fee ("Служебна бележка") and the certificate of
// the fees paid to a person in a year ("Обща служебна бележка").
#include "certificate_forms.h"

class FbTransaction;
class RecordSet;

namespace personnel {

// The fee on row `row` of a list of fees (FEES columns with C_NUMBER and C_DATE).
FeeFigures FeeFiguresOfRow(const RecordSet& set, int row);

ReportForm FeeAccountForm(FbTransaction& t, const RecordSet& set, int row);
ReportForm FeeIncomeForm(FbTransaction& t, const RecordSet& set, int row);
// Every row of the list, all of the person's fees paid in `year`.
ReportForm FeeYearIncomeForm(FbTransaction& t, const RecordSet& set, int personId, int year);

} // namespace personnel
