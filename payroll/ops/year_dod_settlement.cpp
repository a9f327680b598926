/*
 * Converts the equalisation difference and each settlement into the currency of one month before
 * comparing or adding them, rounding to the cent at each step. The latest month among the
 * settlements, or December of the year when there are none, decides which currency the total and
 * the fully-settled test use.
 */
#include "year_dod_settlement.h"

#include "money/currency.h"
#include "text/text_utils.h"

#include <cmath>

namespace {

QDate latestMonth(int year, const std::vector<YearDodSettlement>& settled)
{
    // Starts from December of the year, so with no settlements the year's own currency applies.
    QDate latest(year, 12, 1);
    for (const YearDodSettlement& s : settled)
        if (s.month > latest) latest = s.month;
    return latest;
}

double inCurrencyOf(double amount, const QDate& from, const QDate& to)
{
    return ConvertAmount(amount, CurrencyOn(from), CurrencyOn(to), EuroRounding::HalfUp);
}

}

double YearDodOutstanding(double rest, int year, const std::vector<YearDodSettlement>& settled, const QDate& inMonth)
{
    double left = inCurrencyOf(rest, QDate(year, 12, 1), inMonth);
    // Rounds after each subtraction so the result follows the cent-by-cent running balance.
    for (const YearDodSettlement& s : settled) left = roundx(2, left - inCurrencyOf(s.suma, s.month, inMonth));
    // Adding 0.0 turns a negative zero into a positive zero.
    return roundx(2, left) + 0.0;
}

double YearDodSettledTotal(int year, const std::vector<YearDodSettlement>& settled)
{
    const QDate in = latestMonth(year, settled);
    double total = 0;
    for (const YearDodSettlement& s : settled) total = roundx(2, total + inCurrencyOf(s.suma, s.month, in));
    return total;
}

bool YearDodFullySettled(double rest, int year, const std::vector<YearDodSettlement>& settled)
{
    // Tolerates up to half a cent of rounding difference either way.
    return std::abs(YearDodOutstanding(rest, year, settled, latestMonth(year, settled))) <= 0.005;
}
