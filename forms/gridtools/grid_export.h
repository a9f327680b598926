#pragma once
// Sending a list to a file or the clipboard: the visible columns of a record set, with
// titles split into levels at "|", one row per record in order, and footer rows.
// Numbers go to spreadsheets and data files as numbers (in the field's format), dates as
// dates, and texts that look like numbers stay text. The functions produce bytes or text; the
// dialog writes them to disk.
#include "gridtools/spreadsheet.h"

#include <QString>
#include <QVector>

class RecordSet;
struct FieldDef;
class Tdm;
class QMimeData;

struct ExportColumn {
    QString field;
    QString title;            // "A|B" is a two-level title; empty: the field's label
    int width = 64;           // grid pixels
    enum class Footer { None, Sum, Average, Count } footer = Footer::None;
};

// A field's display format as a spreadsheet's number format ("#,##0.00", "dd.mm.yyyy");
// empty for text and unformatted numbers.
QString SpreadsheetNumberFormat(const FieldDef& field);

// The visible fields of a record set in their order, titled by their labels.
QVector<ExportColumn> VisibleColumns(const RecordSet& set);

// AppError "Данните не са отворени за четене!" for a closed set and
// "Няма данни, които да бъдат записани в Excel формат!" for an empty one.
void CheckExportable(const RecordSet& set);

Sheet GridToSheet(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape);
// A workbook, or the XML Spreadsheet when `xmlSpreadsheet` (the XML option) is on.
QByteArray GridToSpreadsheet(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape,
                             bool xmlSpreadsheet);
QString GridToText(RecordSet& set, const QVector<ExportColumn>& columns);   // tab-separated
QString GridToCsv(RecordSet& set, const QVector<ExportColumn>& columns);
QString GridToHtml(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title);
// All rows in plain text, CSV, HTML and XML Spreadsheet formats at once.
QMimeData* GridToMimeData(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title);

// The XML option of the options table: on only for "1"; off when it cannot be read.
bool ReadXmlOption(Tdm& dm);
