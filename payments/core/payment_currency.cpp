/*
 * Picks the currency of a month's pay and the currency of its payment, and words the note printed
 * when the two differ.
 */
#include "payment_currency.h"

PaymentCurrency PaymentCurrencyFor(const QDate& month, const QDate& paymentDate)
{
    PaymentCurrency c;
    c.ofMonth = CurrencyOn(QDate(month.year(), month.month(), 1));
    c.paid = CurrencyOn(paymentDate.isValid() ? paymentDate : QDate::currentDate());
    return c;
}

QString PaymentCurrency::conversionNote() const
{
    // The note is empty when the month's currency and the paid currency are the same.
    if (!converted()) return {};
    return QStringLiteral("Сумите са преизчислени от %1 в %2 по курс %3 за всяко лице (закръгляне нагоре до цент).")
        .arg(CurrencyCode(ofMonth), CurrencyCode(paid), QString::number(kBgnPerEur, 'f', 5));
}
