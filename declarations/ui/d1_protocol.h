#pragma once
// The protocol that goes with a declaration form 1 file (TqrZLetter): what is handed over,
// for which months and how many records, and the company representative's authorisation
// of the bearer.
#include "d1_file.h"
#include "d1_store.h"

#include "report/report.h"

void BuildD1Protocol(ReportForm& form, const D1ProtocolPeople& people, const D1MonthRange& months, int records);
