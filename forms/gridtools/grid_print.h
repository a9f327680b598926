#pragma once
// Printing a list: its visible columns as a printed form (title lines, titles of one or
// two levels repeated on every page, one line per record, footers, page numbers),
// shown in the form preview. And the clipboard copy of all rows.
#include "gridtools/grid_export.h"
#include "report/report.h"

#include <QStringList>

class QWidget;
class TfrmQRCustomPreview;

// `titleLines`: the title first (window caption, with the filter's text when one is applied),
// then any further lines a screen puts above the list; `bottomLines` below it. Columns that
// do not fit the paper at a readable size continue on further pages, with the first
// `repeatedColumns` (those that name the line) printed again on each.
ReportForm GridReportForm(RecordSet& set, const QVector<ExportColumn>& columns, const QStringList& titleLines, bool landscape,
                          const QStringList& bottomLines = {}, int repeatedColumns = 1);
TfrmQRCustomPreview* PrintGrid(RecordSet& set, const QVector<ExportColumn>& columns, const QStringList& titleLines, bool landscape,
                               QWidget* parent, const QStringList& bottomLines = {}, int repeatedColumns = 1);
void CopyGridToClipboard(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title);
