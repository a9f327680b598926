#pragma once
// Comma-separated records of the files for the authorities: values in Windows-1251, text
// values in double quotes with no escaping, lines ended by CR LF. A double quote inside a
// value would end it early and shift every later value, so it is removed before writing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace RecordText {

// `value` without the double quotes it holds.
QString WithoutQuotes(const QString& value);
// `value` in double quotes, its own quotes removed.
QString Quoted(const QString& value);

// One line of values joined by ",", each quoted where `quoted` says (missing flags: not quoted).
QString JoinLine(const QStringList& values, const QVector<bool>& quoted);

// The lines in Windows-1251, each ended by CR LF; throws AppError naming a character
// the code page cannot hold.
QByteArray EncodeLines(const QStringList& lines);

// Splits one line at the commas that are not inside double quotes. Each value comes back
// as it stands in the line, its quotes included.
QStringList SplitLine(const QString& line);
// A value read back from a quoted position: its enclosing quotes taken off.
QString Unquote(const QString& value);

}
