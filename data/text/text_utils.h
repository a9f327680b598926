#pragma once
// Pure helpers on numbers, dates and Windows-1251 text shared by the whole program:
// money rounding, checks of personal numbers, IBANs and occupation codes, numbers in
// Bulgarian words, the 360-day arithmetic of lengths of service, code-page conversion
// for bank files, fixed-width fields, and the field validators of the shared
// nomenclature datasets. Nothing here touches the database.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// ---- Rounding --------------------------------------------------------------
// x rounded half away from zero to p decimals (p 0..9, otherwise AppError):
// sign(x) * trunc(|x| * 10^p + 0.500000001) / 10^p. roundx(2, 2.675) is 2.68.
double roundx(int p, double x);
// roundx(2, x): every money amount is rounded with it.
double Round2(double x);

// ---- Checks ----------------------------------------------------------------
// Bulgarian personal number: 10 digits, checksum, a real date of birth
// (months 41..52 mean born in 2000 or later, 21..32 are refused).
bool IsValidEGN(const QString& egn);
// IBAN of a known country with its length and the ISO 13616 check (mod 97 == 1);
// letters may be lower case, any other sign (a blank among them) makes it invalid.
bool IsValidIBAN(const QString& iban);
// Occupation code: after trimming exactly 8 digits.
bool IsValidNKPCode(const QString& code);

// ---- Numbers in words --------------------------------------------------------
// Grammatical gender of "one" and "two" in the units of NumberInWords.
enum class WordGender { Neuter = 0, Feminine = 1, Masculine = 2 };   // едно/две, една/две, един/два
// A whole number (decimal text, 64-bit) in words for documents; every word is
// followed by a blank ("хиляда "), zero is "нула", a negative number starts with
// "минус ", a text that is not a whole number (or above the trillions) gives
// "Грешка в словообразуването".
QString NumberInWords(const QString& digits, int gender);
QString NumberInWords(const QString& digits, WordGender gender);
// An amount for payroll documents: whole levs in masculine words, stotinki as
// figures: 1005 -> "хиляда и пет(.00)", 0.5 -> "Нула (.50)".
QString AmountInWords(double amount);

// The word of an entity's grammatical gender: gender "m", "f", "n" or "p" picks
// words[0..3]. AppError "Невалиден род: <gender>" for another gender, and
// "Няма дума за този род!" when the list has no word at that index.
QString PickGenderWord(const QString& gender, const QStringList& words);

// ---- Lengths of service: 360-day arithmetic -----------------------------------
struct YearsMonthsDays {
    int years = 0;
    int months = 0;
    int days = 0;
};
int ComposeDays360(int years, int months, int days);
YearsMonthsDays SplitDays360(int days360);
// "YY:MM:DD", each part with at least two digits.
QString FormatDays360(int days360);

struct Days360Entry {
    std::optional<int> value;   // empty when the entry is refused
    QStringList messages;       // what to tell the operator (both may appear)
};
// Reads "YY:MM:DD" as typed in a mask (blanks count as zeros); months above 11 or
// days of 30 or more refuse the entry with their messages.
Days360Entry ParseDays360(const QString& text);

// Days between two dates counted 360 to a year and 30 to a month; 0 when `later`
// is not after `earlier`. A day above 30, and in February a day above 27, counts as 30.
int Days360(const QDate& later, const QDate& earlier);
// The last day of a fixed term of n days (360-day count) starting on `start`:
// 30 days from 1 January end on 31 January. n <= 0 gives `start`.
QDate FixedTermEnd(int n, const QDate& start);
// Unpaid leave of one person between two dates, inclusive (supplied by the payroll engine).
using UnpaidLeaveDaysFn = std::function<int(QDate from, QDate to)>;
// Length of service in days (360-day count) between `from` and `to` for a daily
// working time of `hours` (0 counts as 8; under 4 gives 0), less the unpaid leave
// in the period, never below 0.
int ServiceDays(double hours, const QDate& from, const QDate& to, const UnpaidLeaveDaysFn& unpaidLeaveDays);

// ---- Text and code pages ---------------------------------------------------------
// Windows-1251 bytes: a..z and а..я (224..255) become capitals, every other byte stays.
QByteArray UpperCaseBG(const QByteArray& win1251);
// The same on text: a..z -> A..Z, а..я -> А..Я, everything else (ѐ, ѝ, ё ...) unchanged.
QString UpperCaseBG(const QString& text);
// Windows-1251 to the Bulgarian DOS code page MIK (bytes 192..255 lowered by 64) and back
// (bytes 128..191 raised by 64); other bytes stay.
QByteArray ToMIK(const QByteArray& win1251);
QByteArray FromMIK(const QByteArray& mik);
// Fixed-width fields: the text trimmed, cut to `width` or filled with blanks (PadText)
// or "0" (PadZeros), after the text when `right`, before it otherwise.
QString PadText(const QString& text, int width, bool right);
QString PadZeros(const QString& text, int width, bool right);
// Removes control characters and blanks (everything up to U+0020) at both ends.
QString TrimText(const QString& text);

// ---- Field validators of the shared datasets --------------------------------------
// Each returns the message to show, or an empty string when the value is accepted.
QString ValidateEGNField(const QString& value);    // empty or a valid personal number
QString ValidateIBANField(const QString& value);   // empty or a valid IBAN
QString ValidateNKPField(const QString& value, const QString& caption = QStringLiteral("Код по НКП"));
// Years from 2000 to the year after `currentYear`.
QString ValidateYearField(int year, int currentYear = QDate::currentDate().year());
// Settlement and district names: Cyrillic letters А..я, blank, "-" and ".".
QString ValidateSettlementName(const QString& value);
// Minimum practice entered as "YY:MM:DD": the messages of ParseDays360 joined by line breaks.
QString ValidateDays360Field(const QString& value);
