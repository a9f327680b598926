#pragma once
// Text values of the records in the files for the authorities. Their layouts put a text
// in double quotes with no escape, and separate values with "," and records with line
// ends, so a value is made safe before it is placed: it can never end its quotes early,
// add a value or start a record of its own.
#include <QString>

// `text` in double quotes; a double quote inside becomes "'" and a line break a blank
// ("ВЕСК" ООД -> "'ВЕСК' ООД").
QString QuoteRecordValue(const QString& text);
// `text` for a value without quotes: a double quote becomes "'", a "," and a line break
// a blank.
QString PlainRecordValue(const QString& text);
