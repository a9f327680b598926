#pragma once
// The printed accounting operation: the company, the title, one line per entry (debit,
// credit, amount) and the signatures at the end.
#include "acc_compose.h"
#include "acc_store.h"
#include "report/report.h"

class MemTable;
class QObject;

// The entries as a table the printout and the screens show ("DT", "KT", "Suma").
MemTable* AccResultTable(const std::vector<AccResultLine>& lines, QObject* parent);
// The amounts are in the currency of `month`, which the printout names.
ReportForm AccOperationForm(const AccCompany& company, const QString& title, const QDate& month, MemTable* lines);
