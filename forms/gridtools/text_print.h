#pragma once
// The character-mode print of a list ("Текстов печат"): the rows as fixed-width text
// lines cut into pages, for a printer fed raw characters (the DOS code page), for the
// system's printer with a fixed-pitch font, or for a text file. The settings of each
// report are kept in the program's XML settings file (root `printsettings`).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class RecordSet;

struct TextPrintField {
    QString name;                // field name, upper case
    QString displayLabel;        // the field's own title
    QString customLabel;         // the operator's title; empty: displayLabel
    QString displayFormat;       // empty: the field's own format
    bool hasSum = false;
    bool shown = true;
    int position = 0;
    int columnWidth = 0;         // characters; 0: from the field
    int alignment = 0;           // 0 left, 1 right, 2 centre
    int dataType = 0;            // 0 text, 1 number, 2 date
    QString label() const { return customLabel.isEmpty() ? displayLabel : customLabel; }
};

struct TextPrintSettings {
    bool toDos = true;           // raw characters to the printer; false: through the system's printer
    bool toOO = false;
    int linesPerPage = 0;        // 0: no page breaks
    int charsPerLine = 80;
    bool vSeparator = true;
    bool hSeparator = false;
    int margin = 0;
    bool rowNumbers = false;
    QString fileName;
    bool russianCyr = false;
    bool condensed = false;
    bool simpleFrames = true;
    int orientation = 0;         // 0 portrait, 1 landscape
    QString fontName = QStringLiteral("Courier New");
    int fontSize = 10;
    int fontCharset = 204;
    QVector<TextPrintField> fields;

    // The shown fields in their positions' order.
    QVector<TextPrintField> shownFields() const;
};

// Settings for a record set never printed before: its visible fields in order.
TextPrintSettings DefaultTextPrintSettings(const RecordSet& set);
// Brings saved settings in line with the set: fields the set no longer has are dropped,
// new visible ones added at the end.
void MatchTextPrintFields(TextPrintSettings& settings, const RecordSet& set);

// "Символи/ред": 80 when not a number; "Поле" and "бр. редове": 0 when not a number.
int CharsPerLineFromText(const QString& text);
int CountFromText(const QString& text);

// The XML settings file: reports by name (compared in upper case).
bool ReadTextPrintSettings(const QByteArray& xml, const QString& report, TextPrintSettings* settings);
// The file with the report's settings put in (added or replaced); other reports are kept.
QByteArray WriteTextPrintSettings(const QByteArray& xml, const QString& report, const TextPrintSettings& settings);
// Where the settings live: the program's folder, named after the program, ".xml".
QString TextPrintSettingsFile();
void SetTextPrintSettingsFile(const QString& fileName);   // tests and installations elsewhere

// The printout as pages of lines, rows [firstRow, lastRow] of the set (all when lastRow < 0).
// Each page opens with the title and its number "Стр. %d  ", then the column titles.
QVector<QStringList> TextPrintPages(RecordSet& set, const TextPrintSettings& settings, const QString& title, int firstRow = 0,
                                    int lastRow = -1);
// The bytes for a raw printer or a file: DOS code page for DOS print (condensed print
// starts with character 15), Windows-1251 otherwise; pages end with a form feed when
// pages are counted.
QByteArray TextPrintBytes(const QVector<QStringList>& pages, const TextPrintSettings& settings);
