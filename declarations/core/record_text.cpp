#include "record_text.h"

namespace {
QString withoutBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}
}

QString QuoteRecordValue(const QString& text)
{
    return QLatin1Char('"') + withoutBreaks(text) + QLatin1Char('"');
}

QString PlainRecordValue(const QString& text)
{
    return withoutBreaks(text).replace(QLatin1Char(','), QLatin1Char(' '));
}
