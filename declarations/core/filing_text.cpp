/*
 * Keeps a record value on one line, before the shared quoting rules are applied.
 */
#include "filing_text.h"

QString OneLine(const QString& text)
{
    QString line = text;
    // CR LF goes first, so it becomes one blank, not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString QuotedValue(const QString& text)
{
    return RecordText::Quoted(OneLine(text));
}

QString UnquotedValue(const QString& text)
{
    return RecordText::WithoutQuotes(OneLine(text)).replace(QLatin1Char(','), QLatin1Char(' '));
}
