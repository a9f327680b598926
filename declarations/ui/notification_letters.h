#pragma once
// The covering letters of the notifications: the form printed after the file
// (TqrLsLetter) and the letter made from the text template "UTD.TXT" (TqrZLetter).
#include "notification_store.h"

#include "report/report.h"

class MemTable;
class QWidget;

// TqrLsLetter: the employer, the counts of records and the bearer.
ReportForm LsLetterForm(const CompanyRecord& company, const notify::MarkCounts& counts, const notify::Bearer& bearer);

// TqrZLetter: the filled template lines, one per printed line, in `lines` (a table the
// caller keeps alive while the form is shown).
ReportForm TemplateLetterForm(const QStringList& filled, MemTable* lines);
