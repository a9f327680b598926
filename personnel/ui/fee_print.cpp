/*
 * Lays out the fee account as a report built from a hash of field values. Centred heading bands
 * come first: the company, the account number and date, the month, the recipient with ЕГН, and the
 * contract. One band per amount follows, then the payable sum in words and two signature lines.
 * Every amount band puts its label at x 10, the figure right-aligned at x 130 and the currency
 * abbreviation at x 162. The currency is taken from FOR_MONTH, so the figures and the words use
 * the currency in force for the account's month.
 */
#include "fee_print.h"

#include "money/currency.h"
#include "text/formats.h"

namespace personnel {

namespace {

// A missing key gives an empty text rather than a failure.
QString text(const QVariantHash& v, const char* key) { return v.value(QLatin1String(key)).toString(); }
// A missing or invalid date prints as empty, so the heading still reads, with a blank where the
// date would go.
QString date(const QVariantHash& v, const char* key)
{
    const QDate d = v.value(QLatin1String(key)).toDate();
    return d.isValid() ? FormatDate(d) : QString();
}

} // namespace

ReportForm FeeAccountPrintForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Сметка за изплатени суми"));
    const double width = f.printableWidth();
    // FOR_MONTH chooses both the unit printed after each figure and the currency the sum is
    // spelled out in.
    const Currency currency = CurrencyOn(v.value(QStringLiteral("FOR_MONTH")).toDate());
    const QString unit = CurrencyAbbrev(currency);
    f.band(BandKind::Detail, 8).label(0, 0, width, 6, text(v, "C_NAME"), Bold, Qt::AlignHCenter | Qt::AlignVCenter).size(11);
    f.band(BandKind::Detail, 10)
        .label(0, 2, width, 8, QStringLiteral("СМЕТКА ЗА ИЗПЛАТЕНИ СУМИ № ") + text(v, "FEES_NUMBER") + QStringLiteral(" / ") +
                                   date(v, "FEES_DATE") + QStringLiteral(" г."),
               Bold, Qt::AlignHCenter | Qt::AlignVCenter)
        .size(13);
    f.band(BandKind::Detail, 7).label(0, 0, width, 6, QStringLiteral("За месец: ") + MonthText(v.value(QStringLiteral("FOR_MONTH")).toDate()),
                                      Plain, Qt::AlignHCenter | Qt::AlignVCenter);
    f.band(BandKind::Detail, 7)
        .label(0, 0, width, 6, QStringLiteral("Получател: ") + text(v, "P_NAME") + QLatin1Char(' ') + text(v, "P_SURNAME") +
                                   QLatin1Char(' ') + text(v, "P_FAMILY") + QStringLiteral(", ЕГН ") + text(v, "P_EGN"))
        .size(10);
    f.band(BandKind::Detail, 9)
        .label(0, 0, width, 6, QStringLiteral("Съгласно договор № ") + text(v, "CONTRACT_NUMBER") + QStringLiteral(" от ") +
                                   date(v, "CONTRACT_DATE") + QStringLiteral(" г."))
        .size(10);
    // Each call adds its own band, so the amounts print in the order of the calls. The figure is
    // read from the hash field named by field and printed with two decimals.
    const auto amount = [&](const QString& label, const char* field) {
        f.band(BandKind::Detail, 6.5)
            .label(10, 0, 120, 6, label)
            .size(10)
            .label(130, 0, 30, 6, FormatFloat(QStringLiteral("0.00"), v.value(QLatin1String(field)).toDouble()), Plain,
                   Qt::AlignRight | Qt::AlignVCenter)
            .size(10)
            .label(162, 0, 20, 6, unit)
            .size(10);
    };
    amount(QStringLiteral("1. Брутна сума"), "SUMA");
    // The percentages go inside the label texts, not into the figure column.
    amount(QStringLiteral("2. Нормативно признати разходи ") + FormatFloat(QStringLiteral("0.##"), v.value(QStringLiteral("PERC_EXPENCE")).toDouble()) +
               QStringLiteral(" %"),
           "SUMA_EXPENCE");
    amount(QStringLiteral("3. Облагаем доход по тази сметка"), "TAXABLE_INCOME");
    amount(QStringLiteral("4. Облагаема част от сумата"), "TAXABLE_PART");
    amount(QStringLiteral("5. Осигурителен доход"), "INSURANCE_INCOME");
    amount(QStringLiteral("6. Удържани осигурителни вноски, общо"), "INSIRANCES_ALL_W");
    amount(QStringLiteral("    за ДОО"), "DOO_W");
    amount(QStringLiteral("    за ДЗПО"), "DZPO_W");
    amount(QStringLiteral("    за здравно осигуряване"), "ZOV_W");
    amount(QStringLiteral("7. Сума, подлежаща на авансово облагане"), "TAX_WITH_DOD");
    amount(QStringLiteral("8. ") + FormatFloat(QStringLiteral("0.##"), v.value(QStringLiteral("PERC_DOD")).toDouble()) +
               QStringLiteral(" % удържан авансов данък"),
           "DOD");
    amount(QStringLiteral("9. Сума за получаване"), "PAY_SUM");
    f.band(BandKind::Detail, 12)
        .stretching()
        .label(0, 4, width, 6, QStringLiteral("Словом: ") + MoneyInWords(v.value(QStringLiteral("PAY_SUM")).toDouble(), currency))
        .size(10)
        .wrap();
    f.band(BandKind::Detail, 20)
        .label(0, 12, 80, 6, QStringLiteral("Получил: ..............................."))
        .size(10)
        .label(100, 12, 80, 6, QStringLiteral("Изплатил: ..............................."))
        .size(10);
    return f;
}

} // namespace personnel
