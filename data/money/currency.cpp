#include "money/currency.h"

#include "text/text_utils.h"

#include <cmath>
#include <cstdint>

QDate EuroChangeoverDate()
{
    return QDate(2026, 1, 1);
}

Currency CurrencyOn(const QDate& date)
{
    const QDate d = date.isValid() ? date : QDate::currentDate();
    return d < EuroChangeoverDate() ? Currency::BGN : Currency::EUR;
}

QString CurrencyCode(Currency c)
{
    return c == Currency::BGN ? QStringLiteral("BGN") : QStringLiteral("EUR");
}

QString LegacyCurrencyCode(Currency c)
{
    return c == Currency::BGN ? QStringLiteral("BGL") : CurrencyCode(c);
}

QString CurrencyAbbrev(Currency c)
{
    return c == Currency::BGN ? QStringLiteral("лв.") : QStringLiteral("евро");
}

QString CurrencyUnitWord(Currency c)
{
    return c == Currency::BGN ? QStringLiteral("лева") : QStringLiteral("евро");
}

QString CurrencyCentWord(Currency c)
{
    return c == Currency::BGN ? QStringLiteral("стотинки") : QStringLiteral("евроцента");
}

namespace {

// The amount in whole hundredths, half away from zero (the stored amounts have two decimals).
std::int64_t toCents(double amount)
{
    return std::int64_t(std::llround(amount * 100.0));
}

}   // namespace

double BgnToEur(double bgn, EuroRounding rounding)
{
    const std::int64_t cents = toCents(bgn);
    const bool negative = cents < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-cents) : std::uint64_t(cents);
    // euro cents = stotinki / 1.95583 = stotinki * 100000 / 195583, exactly in integers.
    const std::uint64_t numerator = magnitude * 100000ULL;
    const std::uint64_t denominator = 195583ULL;
    std::uint64_t euroCents = 0;
    if (rounding == EuroRounding::HalfUp) {
        euroCents = (2 * numerator + denominator) / (2 * denominator);
    } else {
        // Up when the third decimal is above zero: look at thousandths, not at the full rest.
        const std::uint64_t thousandths = numerator * 10 / denominator;
        euroCents = thousandths / 10 + (thousandths % 10 > 0 ? 1 : 0);
    }
    const double result = double(euroCents) / 100.0;
    return negative ? -result : result;
}

double ConvertAmount(double amount, Currency from, Currency to, EuroRounding rounding)
{
    if (from == to) return amount;
    if (from == Currency::BGN) return BgnToEur(amount, rounding);
    return Round2(amount * kBgnPerEur);
}

double AmountForMonth(double stored, const QDate& validFrom, const QDate& month)
{
    return ConvertAmount(stored, CurrencyOn(validFrom), CurrencyOn(month), EuroRounding::Up);
}

QString MoneyInWords(double amount, Currency c)
{
    const std::int64_t cents = toCents(amount);
    const std::uint64_t magnitude = cents < 0 ? std::uint64_t(-cents) : std::uint64_t(cents);
    const QString whole = QString::number(magnitude / 100);
    const int hundredths = int(magnitude % 100);
    QString words = NumberInWords(whole, c == Currency::BGN ? WordGender::Masculine : WordGender::Neuter).trimmed();
    if (cents < 0) words.prepend(QStringLiteral("минус "));
    if (c == Currency::BGN)
        return words + QStringLiteral(" лв. ") + QStringLiteral("%1 ст.").arg(hundredths, 2, 10, QLatin1Char('0'));
    return words + QStringLiteral(" евро и ") + QStringLiteral("%1 евроцента").arg(hundredths, 2, 10, QLatin1Char('0'));
}
