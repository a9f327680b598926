#pragma once
// Saving a laid-out form as a file: plain text, HTML, comma-separated values, a
// spreadsheet or PDF, chosen by the file name's extension. The texts of each band
// become lines; their left edges across the whole form become the columns of the
// HTML, CSV and spreadsheet tables. Right-aligned texts that read as numbers are
// written as numbers.
#include "files/atomic_file.h"
#include "gridtools/spreadsheet.h"
#include "report/report.h"

#include <QByteArray>
#include <QString>

enum class ReportFileKind { Text, Html, Csv, Spreadsheet, Pdf };

// ".HTML"/".HTM" HTML, ".CSV" CSV, ".XLS"/".XLSX" spreadsheet, ".PDF" PDF, anything else text.
ReportFileKind ReportFileKindOf(const QString& fileName);

QString ReportToText(const LaidOutReport& report);
QString ReportToHtml(const LaidOutReport& report);
QString ReportToCsv(const LaidOutReport& report);
Sheet ReportToSheet(const LaidOutReport& report);

// The file's bytes for the kind its name asks for; `xmlSpreadsheet` writes spreadsheets
// in the XML Spreadsheet format instead of a workbook.
QByteArray ExportReport(const LaidOutReport& report, const QString& fileName, bool xmlSpreadsheet = false);
// Text files in Windows-1251, or UTF-8 with a byte-order mark when the text holds a
// character that Windows-1251 has not.
QByteArray EncodeTextFile(const QString& text);
