#pragma once
// The statements of the monthly screen's lists.
#include "db/dataset.h"

// The persons of a month by table number: every person (:ALL_PERSONS 1) or those under
// contract between :D1 and :D2, of the department :DEP_ID (0: any).
void DefineMonthPersons(DataSet& set);
// The payroll lines of :PERSON_ID in the sheets for :FOR_MONTH, with their sheet's kind.
void DefineMonthLines(DataSet& set);
