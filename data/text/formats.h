#pragma once
// The program's one source of regional formats: fixed at start-up for the whole
// process and independent of the machine's locale (Bulgarian month and day names,
// "." as decimal separator, a blank as thousands separator, dates "dd.MM.yyyy").
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Formats {
extern const QChar DecimalSeparator;    // '.'
extern const QChar ThousandSeparator;   // ' '
extern const QChar DateSeparator;       // '.'
extern const QString ShortDateFormat;   // "dd.MM.yyyy"
extern const QString LongDateFormat;    // "dd MMMM yyyy"
extern const QString TimeFormat;        // "hh:mm"
extern const QChar ListSeparator;       // ';'

const QStringList& MonthNames();        // "Януари" .. "Декември"
const QStringList& ShortMonthNames();   // "Яну" .. "Дек"
const QStringList& DayNames();          // Sunday first: "Неделя" ..
const QStringList& ShortDayNames();     // Sunday first: "Нд" ..
}

// Delphi-style number format: "#,##0.00", "0.000", "###0.00", "0", "#,##0", "0.00;-0.00;''" sections.
// Placeholders "0" (always a digit) and "#" (a digit when significant), "." the decimal
// point, "," anywhere switches on thousands grouping; text in ' or " and any other
// character are copied. Sections positive;negative;zero: the negative section carries
// its own sign, an empty or absent section falls back to the positive one, and a value
// that rounds to zero uses the zero section when there is one. Rounding is half away
// from zero on the decimal value, as roundx does. An empty format gives 15 significant
// digits. Scientific notation is not supported.
QString FormatFloat(const QString& format, double value);
// Date/time pictures: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, quoted literals;
// Qt-style "dd.MM.yyyy" is accepted as well (M upper case is month).
// Letters: d dd (day) ddd dddd (day names) ddddd (short date) dddddd (long date),
// m mm (month, or minute after an hour or before a second) M MM (always month),
// mmm mmmm (month names), yy yyyy, h hh, n nn (minute), s ss, z zzz, t (time), c;
// "/" is the date separator; text in ' or " is copied. An invalid value gives "".
QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDate& value);
QString FormatDate(const QDate& d);                  // "dd.MM.yyyy"
QString MonthText(const QDate& anyDayOfMonth);       // "Януари, 2018"
// Parses "dd.MM.yyyy" (also "d.M.yyyy"); an invalid QDate when the text is not a date.
QDate ParseDate(const QString& text);
// Parses a number written with "." (or ",") as decimal separator and optional blanks
// as thousands separators; ok=false when the text is not a number.
double ParseFloat(const QString& text, bool* ok = nullptr);
