#include "text/formats.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <optional>

namespace Formats {
const QChar DecimalSeparator = QLatin1Char('.');
const QChar ThousandSeparator = QLatin1Char(' ');
const QChar DateSeparator = QLatin1Char('.');
const QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
const QString LongDateFormat = QStringLiteral("dd MMMM yyyy");
const QString TimeFormat = QStringLiteral("hh:mm");
const QChar ListSeparator = QLatin1Char(';');

const QStringList& MonthNames()
{
    static const QStringList names = {
        QStringLiteral("Януари"), QStringLiteral("Февруари"), QStringLiteral("Март"),
        QStringLiteral("Април"), QStringLiteral("Май"), QStringLiteral("Юни"),
        QStringLiteral("Юли"), QStringLiteral("Август"), QStringLiteral("Септември"),
        QStringLiteral("Октомври"), QStringLiteral("Ноември"), QStringLiteral("Декември")};
    return names;
}

const QStringList& ShortMonthNames()
{
    static const QStringList names = {
        QStringLiteral("Яну"), QStringLiteral("Фев"), QStringLiteral("Мар"), QStringLiteral("Апр"),
        QStringLiteral("Май"), QStringLiteral("Юни"), QStringLiteral("Юли"), QStringLiteral("Авг"),
        QStringLiteral("Сеп"), QStringLiteral("Окт"), QStringLiteral("Ное"), QStringLiteral("Дек")};
    return names;
}

const QStringList& DayNames()
{
    static const QStringList names = {
        QStringLiteral("Неделя"), QStringLiteral("Понеделник"), QStringLiteral("Вторник"),
        QStringLiteral("Сряда"), QStringLiteral("Четвъртък"), QStringLiteral("Петък"),
        QStringLiteral("Събота")};
    return names;
}

const QStringList& ShortDayNames()
{
    static const QStringList names = {
        QStringLiteral("Нд"), QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
        QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб")};
    return names;
}
}

// ---------------------------------------------------------------------------
// FormatFloat
// ---------------------------------------------------------------------------
namespace {

bool isQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Splits a picture at the ";" that are not inside quotes.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// One element of a picture: a digit placeholder ('0' or '#'), the decimal point,
// or a piece of literal text.
struct Token {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;
};

struct Picture {
    QVector<Token> intTokens;    // before the decimal point (thousands commas removed)
    QVector<Token> fracTokens;   // after the decimal point
    bool hasPoint = false;
    bool thousands = false;
    int intPlaceholders = 0;
    int minIntDigits = 0;   // placeholders from the first '0' to the decimal point
    int maxFrac = 0;        // placeholders after the decimal point
    int minFrac = 0;        // up to and including the last '0' after the decimal point
};

Picture parsePicture(const QString& section)
{
    Picture p;
    QVector<Token>* target = &p.intTokens;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const int end = section.indexOf(c, i + 1);
            const int stop = end < 0 ? int(section.size()) : end;
            target->append(Token{Token::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0')) {
            target->append(Token{Token::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            target->append(Token{Token::Hash, {}});
        } else if (c == QLatin1Char('.') && !p.hasPoint) {
            p.hasPoint = true;
            target = &p.fracTokens;
        } else if (c == QLatin1Char(',')) {
            p.thousands = true;
        } else {
            target->append(Token{Token::Literal, QString(c)});
        }
    }
    int firstZero = -1, n = 0;
    for (const Token& t : p.intTokens) {
        if (t.kind == Token::Literal) continue;
        if (t.kind == Token::Zero && firstZero < 0) firstZero = n;
        ++n;
    }
    p.intPlaceholders = n;
    p.minIntDigits = firstZero < 0 ? 0 : n - firstZero;
    for (const Token& t : p.fracTokens) {
        if (t.kind == Token::Literal) continue;
        ++p.maxFrac;
        if (t.kind == Token::Zero) p.minFrac = p.maxFrac;
    }
    return p;
}

bool hasPlaceholders(const QString& section)
{
    const Picture p = parsePicture(section);
    return p.intPlaceholders > 0 || p.maxFrac > 0 || p.hasPoint;
}

// The digits of |value| rounded half away from zero to `decimals` places, the same
// way roundx rounds: integer part without leading zeros (empty for zero) and
// exactly `decimals` fraction digits.
struct Digits {
    QString intPart;
    QString fracPart;
    bool isZero() const
    {
        for (QChar c : intPart + fracPart)
            if (c != QLatin1Char('0')) return false;
        return true;
    }
};

Digits roundedDigits(double value, int decimals)
{
    const double a = std::fabs(value);
    const double scaled = a * std::pow(10.0, decimals);
    QString all;
    if (scaled < 9.0e18) {
        const auto n = static_cast<std::uint64_t>(std::trunc(scaled + 0.500000001));
        all = QString::number(n);
        if (all.size() < decimals + 1) all = QString(decimals + 1 - all.size(), QLatin1Char('0')) + all;
    } else {
        all = QString::number(a, 'f', decimals).remove(QLatin1Char('.'));
    }
    Digits d;
    d.intPart = all.left(all.size() - decimals);
    d.fracPart = all.right(decimals);
    int lead = 0;
    while (lead < d.intPart.size() && d.intPart[lead] == QLatin1Char('0')) ++lead;
    d.intPart = d.intPart.mid(lead);
    return d;
}

QString render(const Picture& p, const Digits& digits, bool negative)
{
    QString intDigits = digits.intPart;
    if (intDigits.size() < p.minIntDigits)
        intDigits = QString(p.minIntDigits - intDigits.size(), QLatin1Char('0')) + intDigits;
    QString frac = digits.fracPart;
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

    QString out;
    bool signDone = !negative;
    const int len = int(intDigits.size());
    auto emitDigit = [&](int pos) {   // pos: 0 is the units digit
        out += intDigits[len - 1 - pos];
        if (p.thousands && pos > 0 && pos % 3 == 0) out += Formats::ThousandSeparator;
    };
    auto emitSign = [&] {
        if (!signDone) out += QLatin1Char('-');
        signDone = true;
    };

    const int n = p.intPlaceholders;
    int placeholder = 0;
    for (const Token& t : p.intTokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
            continue;
        }
        const int pos = n - 1 - placeholder;
        if (placeholder == 0) {
            emitSign();
            for (int q = len - 1; q > pos; --q) emitDigit(q);
        }
        if (pos < len) emitDigit(pos);
        ++placeholder;
    }
    if (n == 0) {
        emitSign();
        for (int q = len - 1; q >= 0; --q) emitDigit(q);
    }
    if (!frac.isEmpty()) out += Formats::DecimalSeparator;
    int j = 0;
    for (const Token& t : p.fracTokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else {
            if (j < frac.size()) out += frac[j];
            ++j;
        }
    }
    return out;
}

}   // namespace

QString FormatFloat(const QString& format, double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (format.isEmpty()) return QString::number(value, 'g', 15);
    const QStringList sections = splitSections(format);
    // An absent or empty section falls back to the positive one.
    auto effective = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? index : 0;
    };

    int index = effective(value < 0 ? 1 : value == 0 ? 2 : 0);
    QString section = sections[index];
    Picture picture = parsePicture(section);
    Digits digits = roundedDigits(value, picture.maxFrac);

    if (index != 2 && digits.isZero() && effective(2) == 2) {
        index = 2;
        section = sections[2];
        picture = parsePicture(section);
        digits = roundedDigits(0.0, picture.maxFrac);
    }
    if (!hasPlaceholders(section)) {
        // A section of literals only (for example '' to show nothing for zero).
        QString out;
        for (const Token& t : picture.intTokens) out += t.text;
        return out;
    }
    // The negative section carries its own sign; the positive one used for a
    // negative value gets a minus, unless the value rounds to zero.
    const bool minus = value < 0 && index == 0 && !digits.isZero();
    return render(picture, digits, minus);
}

// ---------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------
namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

int runLength(const QString& s, int i, QChar lower)
{
    int n = 0;
    while (i + n < s.size() && s[i + n].toLower() == lower) ++n;
    return n;
}

// True when an 'm' run at i stands for minutes: it follows an hour or
// precedes a second (letters of other kinds end the search).
bool isMinute(const QString& f, int i, int len, bool afterHour)
{
    if (afterHour) return true;
    for (int k = i + len; k < f.size(); ++k) {
        const QChar c = f[k].toLower();
        if (c == QLatin1Char('s')) return true;
        if (c.isLetter()) return false;
    }
    return false;
}

}   // namespace

QString FormatDateTime(const QString& format, const QDateTime& value)
{
    if (!value.isValid()) return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (isQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? int(format.size()) : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            const int n = runLength(format, i, lc);
            switch (n) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += twoDigits(d.day()); break;
            case 3: out += Formats::ShortDayNames()[d.dayOfWeek() % 7]; break;
            case 4: out += Formats::DayNames()[d.dayOfWeek() % 7]; break;
            case 5: out += FormatDateTime(Formats::ShortDateFormat, value); break;
            default: out += FormatDateTime(Formats::LongDateFormat, value); break;
            }
            afterHour = false;
            i += n;
            continue;
        }
        if (lc == QLatin1Char('m')) {
            // Upper-case M is always the month; lower-case m is the minute after an hour.
            int n = 0;
            while (i + n < format.size() && format[i + n] == c) ++n;
            if (c == QLatin1Char('m') && n <= 2 && isMinute(format, i, n, afterHour))
                out += n == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += twoDigits(d.month());
            else if (n == 3)
                out += Formats::ShortMonthNames()[d.month() - 1];
            else
                out += Formats::MonthNames()[d.month() - 1];
            afterHour = false;
            i += n;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int n = runLength(format, i, lc);
            out += n <= 2 ? twoDigits(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            afterHour = false;
            i += n;
            continue;
        }
        if (lc == QLatin1Char('h')) {
            const int n = runLength(format, i, lc);
            out += n == 1 ? QString::number(t.hour()) : twoDigits(t.hour());
            afterHour = true;
            i += n;
            continue;
        }
        if (lc == QLatin1Char('n') || lc == QLatin1Char('s')) {
            const int n = runLength(format, i, lc);
            const int v = lc == QLatin1Char('n') ? t.minute() : t.second();
            out += n == 1 ? QString::number(v) : twoDigits(v);
            i += n;
            continue;
        }
        if (lc == QLatin1Char('z')) {
            const int n = runLength(format, i, lc);
            out += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            i += n;
            continue;
        }
        if (lc == QLatin1Char('t')) {
            out += FormatDateTime(Formats::TimeFormat, value);
            i += runLength(format, i, lc);
            continue;
        }
        if (lc == QLatin1Char('c')) {
            out += FormatDateTime(Formats::ShortDateFormat + QLatin1Char(' ') + Formats::TimeFormat, value);
            ++i;
            continue;
        }
        out += c == QLatin1Char('/') ? Formats::DateSeparator : c;
        ++i;
    }
    return out;
}

QString FormatDateTime(const QString& format, const QDate& value)
{
    return value.isValid() ? FormatDateTime(format, value.startOfDay()) : QString();
}

QString FormatDate(const QDate& d) { return FormatDateTime(Formats::ShortDateFormat, d); }

QString MonthText(const QDate& anyDayOfMonth)
{
    if (!anyDayOfMonth.isValid()) return QString();
    return Formats::MonthNames()[anyDayOfMonth.month() - 1] + QStringLiteral(", ") +
           QString::number(anyDayOfMonth.year());
}

namespace {
std::optional<int> parseDigits(const QString& s, int maxLen)
{
    if (s.isEmpty() || s.size() > maxLen) return std::nullopt;
    int v = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}
}

QDate ParseDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(Formats::DateSeparator);
    if (parts.size() < 2 || parts.size() > 3) return QDate();
    const auto day = parseDigits(parts[0].trimmed(), 2);
    const auto month = parseDigits(parts[1].trimmed(), 2);
    if (!day || !month) return QDate();
    const int thisYear = QDate::currentDate().year();
    int year = thisYear;
    if (parts.size() == 3) {
        const QString y = parts[2].trimmed();
        const auto value = parseDigits(y, 4);
        if (!value || (y.size() != 2 && y.size() != 4)) return QDate();
        year = *value;
        if (y.size() == 2) {
            // Two-digit years fall within fifty years of the current one.
            year += thisYear / 100 * 100;
            if (year > thisYear + 50) year -= 100;
            else if (year <= thisYear - 50) year += 100;
        }
    }
    const QDate d(year, *month, *day);
    return d.isValid() ? d : QDate();
}

double ParseFloat(const QString& text, bool* ok)
{
    QString s;
    for (QChar c : text) {
        if (c.isSpace()) continue;   // blanks, tabs and no-break spaces
        s += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    bool good = !s.isEmpty() && s.count(QLatin1Char('.')) <= 1;
    double v = 0;
    if (good) v = QLocale::c().toDouble(s, &good);
    if (good && !std::isfinite(v)) good = false;
    if (ok) *ok = good;
    return good ? v : 0.0;
}
