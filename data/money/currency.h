#pragma once
// The currency of every amount. Bulgaria paid in leva up to December 2025 and pays in
// euro from 1 January 2026; an amount belongs to the currency of the month it is for, or
// of the date it is valid from (a contract signed in 2024 holds leva even when typed
// today). This is the one place that decides it: screens, printed forms and files ask
// here and never write a currency of their own.
//
// Conversions follow the euro introduction act: the fixed rate 1.95583 leva for one
// euro, not rounded; ordinary amounts half-up to the cent (art. 13); pay, benefits and
// amounts set in leva and still unpaid, "rounded up" to the cent whenever the third
// decimal is above zero (art. 45).
#include <QDate>
#include <QString>

enum class Currency { BGN, EUR };

// 1 January 2026, the first day in euro.
QDate EuroChangeoverDate();
// The currency of an amount dated `date` (a month is its first day). An invalid date
// counts as today's.
Currency CurrencyOn(const QDate& date);
inline Currency CurrencyOfMonth(int year, int month) { return CurrencyOn(QDate(year, month, 1)); }

// "BGN" / "EUR": the ISO code that bank files and payment orders carry.
QString CurrencyCode(Currency c);
// The code older bank layouts write: the lev under its pre-1999 code "BGL", the euro "EUR".
QString LegacyCurrencyCode(Currency c);
// "лв." / "евро": after an amount on screens and printed forms ("1 234.50 лв.").
QString CurrencyAbbrev(Currency c);
// The main unit's and the hundredth's words for amounts in words:
// "лева"/"стотинки", "евро"/"евроцента".
QString CurrencyUnitWord(Currency c);
QString CurrencyCentWord(Currency c);

// The leva to one euro.
inline constexpr double kBgnPerEur = 1.95583;

enum class EuroRounding {
    HalfUp,   // art. 13: legal amounts, balances, declarations of converted figures
    Up,       // art. 45: pay and amounts set in leva and paid in euro
};
// Leva to euro, rounded to the cent by `rounding`; computed on whole stotinki so that
// no binary fraction moves a cent: 2000.00 -> 1022.59 (Up), 1226.00 -> 626.84 (HalfUp).
// Negative amounts round symmetrically (away from zero for Up).
double BgnToEur(double bgn, EuroRounding rounding);
// An amount of currency `from` in currency `to` (the same amount when they agree;
// euro to leva multiplies by the rate, half-up).
double ConvertAmount(double amount, Currency from, Currency to, EuroRounding rounding);

// An amount read in the currency of the month `month`, when it was stored in the currency
// of the date `validFrom` (a contract's salary): a leva amount valid before the change and
// read for a month in euro is converted with the pay rule (Up); otherwise unchanged.
double AmountForMonth(double stored, const QDate& validFrom, const QDate& month);

// The amount to pay on `paidOn` of pay calculated for the month `forMonth`: pay of a month in
// leva paid on a day in euro is paid in euro, person by person, by the pay rule (ЗВЕРБ чл. 45
// ал. 2: December 2025 net 1551.96 leva paid in January 2026 -> 793.51 euro).
inline double AmountPaidOn(double amount, const QDate& forMonth, const QDate& paidOn)
{
    return AmountForMonth(amount, forMonth, paidOn);
}

// An amount in words in its currency for documents: whole units in words, the hundredths
// in figures ("хиляда двеста тридесет и четири лв. 29 ст." /
// "хиляда двеста тридесет и четири евро и 29 евроцента"); the euro is neuter
// ("едно евро", "две евро").
QString MoneyInWords(double amount, Currency c);
