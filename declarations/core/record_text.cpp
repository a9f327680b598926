/*
 * Shared record-text helpers: quoting and unquoting values, joining them into comma-separated
 * lines, encoding lines as Windows-1251 with CR LF endings, and splitting a line at commas outside
 * quotes.
 */
#include "record_text.h"

#include "text/codepage.h"

namespace RecordText {

QString WithoutQuotes(const QString& value)
{
    QString text = value;
    return text.remove(QLatin1Char('"'));
}

QString Quoted(const QString& value)
{
    return QLatin1Char('"') + WithoutQuotes(value) + QLatin1Char('"');
}

QString JoinLine(const QStringList& values, const QVector<bool>& quoted)
{
    QStringList parts;
    parts.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        parts.append(i < quoted.size() && quoted[i] ? Quoted(values[i]) : values[i]);
    return parts.join(QLatin1Char(','));
}

QByteArray EncodeLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) bytes += Win1251::encode(line) + "\r\n";
    return bytes;
}

QStringList SplitLine(const QString& line)
{
    QStringList values;
    QString current;
    bool inQuotes = false;
    for (const QChar c : line) {
        // The quote itself stays in the value; Unquote strips an outer pair later.
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (c == QLatin1Char(',') && !inQuotes) {
            values.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    values.append(current);
    return values;
}

QString Unquote(const QString& value)
{
    // A value without a quote at both ends, including a lone quote, is returned unchanged.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

}
