#pragma once
// A worksheet in memory and the two file formats the exports write: an Office Open XML
// workbook (.xlsx, a zip of XML parts stored without compression) and the XML
// Spreadsheet 2003 format that older spreadsheet programs open from a single XML file.
// Both are produced as bytes; writing them to disk is the caller's step.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

struct SheetCell {
    QVariant value;      // double or integer: a number cell; QDate or QDateTime: a date cell;
                         // anything else: text
    bool bold = false;
    int mergeAcross = 0; // further cells to the right this one spans
    // The spreadsheet's number format of a number or date cell ("#,##0.00", "dd.mm.yyyy");
    // empty: "General" for numbers, "dd.mm.yyyy" for dates.
    QString numberFormat = {};
};

struct Sheet {
    QString name;                 // worksheet name; cut and cleaned to what the formats allow
    bool landscape = false;
    QVector<double> columnWidths; // in characters; missing or 0: the program's default
    QVector<QVector<SheetCell>> rows;
    int frozenRows = 0;           // header rows kept in view when scrolling

    QVector<SheetCell>& addRow() { rows.append(QVector<SheetCell>()); return rows.last(); }
};

// Worksheet names hold at most 31 characters and none of : \ / ? * [ ].
QString SheetName(const QString& title);

// The serial day number of a date in the 1900 date system (1 = 1 January 1900, with
// the spreadsheets' phantom 29 February 1900, so 25569 is 1 January 1970).
double SpreadsheetSerial(const QDateTime& value);

QByteArray WriteXlsx(const Sheet& sheet);
QByteArray WriteXmlSpreadsheet(const Sheet& sheet);

// A zip archive whose members are stored as they are (no compression).
struct ZipMember {
    QString name;
    QByteArray data;
};
QByteArray WriteStoredZip(const QVector<ZipMember>& members);
quint32 Crc32(const QByteArray& data);
