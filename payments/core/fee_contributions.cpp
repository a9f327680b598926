/*
 * Totals the month's fee contributions by payment type and turns them, with the tax withheld on
 * fees, into budget payment orders. FeeContributionTotals starts from the month's payment-code
 * table. It reads every fee's 60 slot amounts on the caller's transaction and books them through
 * the slot map of the fee's insurance type. FeeBudgetOrders adds the company data, the fee tax
 * code and the currency, then passes the tax and the per-code totals to BudgetPaymentOrders.
 */
#include "fee_contributions.h"

#include "sheet_contributions.h"

#include "text/formats.h"
#include "text/text_utils.h"

namespace {

QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// Makes sure the transaction is started before selecting, so callers can pass a transaction that
// has not been opened yet.
std::vector<FbRow> rows(FbTransaction& t, const QString& sql, const QVariantList& params)
{
    t.ensureStarted();
    return SelectRows(t, sql, params);
}

} // namespace

ContributionTotals FeeContributionTotals(FbTransaction& t, const QDate& month)
{
    const QDate m1 = monthStart(month);
    ContributionTotals totals = LoadPaymentCodes(t, m1);
    RecapSlotMap map(t, m1);
    QStringList slots;
    // The select list names SE1..SE30 and then SW1..SW30. In each row, column 0 is the insurance
    // type, columns 1..30 are the employer slots and columns 31..60 the employee slots; the loop
    // below reads them back at those offsets.
    for (const char* side : {"SE", "SW"})
        for (int n = 1; n <= 30; ++n) slots << QStringLiteral("f.%1%2").arg(QLatin1String(side)).arg(n);
    // A fee linked to a contract is booked by the contract's insurance type; only a fee without a
    // contract falls back to its own.
    const auto fees = rows(t,
                           QStringLiteral("select coalesce(c.INSURANCE_TYPE_ID, f.INSURANCE_TYPE_ID), %1 from FEES f "
                                          "left join FEE_CONTRACTS c on c.ID = f.FEE_CONTRACT_ID where f.FOR_MONTH = ? order by f.ID")
                               .arg(slots.join(QStringLiteral(", "))),
                           {m1});
    for (const FbRow& r : fees) {
        LineContributions line;
        for (int n = 0; n < 30; ++n) {
            line.se[size_t(n)] = r[1 + n].toDouble();
            line.sw[size_t(n)] = r[31 + n].toDouble();
        }
        totals.addLine(map.slots(r[0].toInt()), line, 1);
    }
    return totals;
}

double FeeTax(FbTransaction& t, const QDate& month)
{
    double tax = 0;
    // The running total is rounded to the cent after each fee. For example, two fees of 10.004
    // give 10.00 and then 20.00, where summing first would give 20.01.
    for (const FbRow& r : rows(t, QStringLiteral("select DOD from FEES where FOR_MONTH = ? order by ID"), {monthStart(month)}))
        tax = Round2(tax + r[0].toDouble());
    return tax;
}

BudgetOrders FeeBudgetOrders(FbTransaction& t, const QDate& month)
{
    const QDate m1 = monthStart(month);
    BudgetOrders out;
    out.company = LoadOrderCompany(t);
    // Tax withheld on civil contracts goes under its own code.
    const auto code = rows(t, QStringLiteral("select first 1 CIPHER_DOD_H from COMPANY order by ID"), {});
    out.company.taxCode = code.empty() ? QString() : code.front()[0].toString().trimmed();
    // Fees are paid in the currency of their month.
    out.currency = {CurrencyOn(m1), CurrencyOn(m1)};
    out.tax = FeeTax(t, m1);
    out.orders = BudgetPaymentOrders(out.tax, TotalsByPaymentCode(FeeContributionTotals(t, m1)), out.company, m1, out.currency.paid,
                                     QStringLiteral("ДОД граждански договори"));
    return out;
}

QString FeeRecapText(const QDate& month) { return QStringLiteral("за сметки по граждански договори за ") + MonthText(month); }
