/*
 * Builds budget payment orders from a tax amount and per-code totals, and lays one order out on
 * the printed form's character grid. MakePaymentOrder derives the split amount, the words and the
 * period from one amount and month. BudgetPaymentOrders calls it for the tax and for each code.
 * PaymentOrderGrid writes the order and company fields into fixed cell positions.
 */
#include "payment_orders.h"

#include "text/text_utils.h"

#include <cmath>

namespace {

// Overwrites cells from start with at most `cells` characters of the value. The rest of the row
// stays as it was, and the row keeps its length.
void put(QString& row, int start, int cells, const QString& value)
{
    const QString v = value.left(cells);
    row.replace(start, v.size(), v);
}

}

PaymentOrder MakePaymentOrder(const QString& acc, const QString& code, double amount, const QString& reason,
                              const QDate& month, Currency currency)
{
    PaymentOrder o;
    o.acc = acc.trimmed();
    o.paycod = code.trimmed();
    o.amount = Round2(amount);
    // The split uses the absolute value in whole cents. For example, 1234.5 gives 123450 cents, so
    // sumlv is "<<<<<<1234" and sumst is "50".
    const qint64 cents = qint64(std::llround(std::fabs(o.amount) * 100.0));
    o.sumlv = QString::number(cents / 100).rightJustified(10, QLatin1Char('<'));
    o.sumst = QStringLiteral("%1").arg(int(cents % 100), 2, 10, QLatin1Char('0'));
    o.slow = MoneyInWords(o.amount, currency);
    o.osn = reason;
    const QDate d1(month.year(), month.month(), 1);
    o.fromd = d1.toString(QStringLiteral("ddMMyyyy"));
    // The period runs from the month's first day to its last. For example, February 2024 gives
    // 01022024 and 29022024.
    o.tod = d1.addMonths(1).addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    o.currency = currency;
    return o;
}

std::vector<PaymentOrder> BudgetPaymentOrders(double tax, const std::vector<PaymentCodeTotal>& codes,
                                              const OrderCompany& company, const QDate& month, Currency currency,
                                              const QString& taxReason)
{
    std::vector<PaymentOrder> out;
    // Rounding before the test drops the tax or a code total when it rounds to 0 or is negative.
    if (Round2(tax) > 0) out.push_back(MakePaymentOrder(company.taxAccount, company.taxCode, tax, taxReason, month, currency));
    for (const PaymentCodeTotal& c : codes)
        if (Round2(c.sall) > 0) out.push_back(MakePaymentOrder(c.acc, c.cipher, c.sall, c.shortName, month, currency));
    return out;
}

OrderGrid PaymentOrderGrid(const PaymentOrder& o, const OrderCompany& c)
{
    OrderGrid g;
    for (QString& row : g.rows) row = QString(OrderGrid::kCells, QLatin1Char(' '));
    put(g.rows[0], 0, 30, QStringLiteral("ТД НАП ") + c.tpNoi.trimmed());
    put(g.rows[1], 0, 22, o.acc);
    put(g.rows[1], 27, 8, c.taxBic.trimmed());
    put(g.rows[2], 0, 30, c.taxBankName.trimmed());
    put(g.rows[2], 29, 6, o.paycod);
    put(g.rows[3], 20, 3, CurrencyCode(o.currency));
    put(g.rows[3], 23, 10, o.sumlv);
    put(g.rows[3], 33, 2, o.sumst);
    // The amount in words fits the row only when it is shorter than 36 characters. Longer text
    // goes to row 4's free-text line, and row 4's cells stay blank.
    if (o.slow.size() < 36)
        put(g.rows[4], 0, OrderGrid::kCells, o.slow);
    else
        g.freeText[4] = o.slow;
    put(g.rows[5], 0, OrderGrid::kCells, o.osn);
    put(g.rows[7], 0, 1, QStringLiteral("9"));
    put(g.rows[8], 7, 8, o.fromd);
    put(g.rows[8], 27, 8, o.tod);
    const QString name = c.name.trimmed();
    // The company name goes on rows 9 and 11 alike, and moves to free text on both from 31
    // characters.
    for (int row : {9, 11}) {
        if (name.size() < 31)
            put(g.rows[size_t(row)], 0, OrderGrid::kCells, name);
        else
            g.freeText[row] = name;
    }
    put(g.rows[10], 0, 13, c.bulstat.trimmed());
    put(g.rows[12], 0, 22, c.account.trimmed());
    put(g.rows[12], 27, 8, c.bic.trimmed());
    put(g.rows[13], 0, 6, QStringLiteral("Бисера"));
    put(g.rows[13], 15, 3, QStringLiteral("001"));
    return g;
}
