/*
 * Gathers a payroll sheet's budget payment orders from the database. SheetBudgetOrders reads the
 * sheet's month and date, chooses the payment currency and loads the company's accounts and banks.
 * It then computes the contribution totals and the income tax in that currency and passes them,
 * grouped by payment code, to BudgetPaymentOrders. Both sheet readers throw AppError when the
 * sheet id does not exist.
 */
#include "budget_orders.h"

#include "db/errors.h"
#include "text/text_utils.h"

OrderCompany LoadOrderCompany(FbTransaction& t)
{
    FbStatement s(t.database(), &t);
    // The left joins keep the company row when either bank id has no matching bank. D_BANK_ID
    // gives the bank of the tax account.
    s.setSQL(QStringLiteral("select first 1 C.NAME, C.BULSTAT, C.ACCOUNT, B.BIC, C.TP_NOI, C.D_ACCOUNT, DB.BIC, DB.NAME,"
                            " C.CIPHER_DOD from COMPANY C left join BANKS B on B.ID = C.BANK_ID"
                            " left join BANKS DB on DB.ID = C.D_BANK_ID order by C.ID"));
    s.execute();
    OrderCompany c;
    if (!s.fetch()) return c;
    c.name = s.row().at(0).toString().trimmed();
    c.bulstat = s.row().at(1).toString().trimmed();
    c.account = s.row().at(2).toString().trimmed();
    c.bic = s.row().at(3).toString().trimmed();
    c.tpNoi = s.row().at(4).toString().trimmed();
    c.taxAccount = s.row().at(5).toString().trimmed();
    c.taxBic = s.row().at(6).toString().trimmed();
    c.taxBankName = s.row().at(7).toString().trimmed();
    c.taxCode = s.row().at(8).toString().trimmed();
    return c;
}

double SheetTax(FbTransaction& t, int sheetId, const LineFilter& filter, const PaymentCurrency& currency)
{
    FbStatement v(t.database(), &t);
    v.setSQL(QStringLiteral("select FOR_MONTH, ROW_TYPE_ID from VEDO where ID = ?"));
    v.setParam(0, sheetId);
    v.execute();
    if (!v.fetch()) throw AppError(QStringLiteral("Ведомостта не съществува!"));
    const int kind = v.row().at(1).toInt();
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select coalesce(DOD, 0) + coalesce(CORR_DOD, 0) from VEDOMOST(:V, :D, :IT, :YES, :M)"));
    s.setParam(QStringLiteral("V"), sheetId);
    // Only the sheet id is given, so the VEDOMOST flag is derived from the sheet's own row type: 1
    // for types 2 and 4, 0 otherwise.
    s.setParam(QStringLiteral("YES"), kind == 2 || kind == 4 ? 1 : 0);
    s.setParam(QStringLiteral("M"), v.row().at(0).toDate());
    s.setParam(QStringLiteral("D"), filter.departmentId);
    s.setParam(QStringLiteral("IT"), filter.insuranceTypeId);
    s.execute();
    double tax = 0;
    while (s.fetch()) tax = Round2(tax + currency.convert(s.row().at(0).toDouble()));
    return tax;
}

BudgetOrders SheetBudgetOrders(FbTransaction& t, int sheetId, const LineFilter& filter, const QDate& paymentDate)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select FOR_MONTH, DAT from VEDO where ID = ?"));
    s.setParam(0, sheetId);
    s.execute();
    if (!s.fetch()) throw AppError(QStringLiteral("Ведомостта не съществува!"));
    const QDate month = s.row().at(0).toDate();
    BudgetOrders out;
    // An invalid paymentDate falls back to the sheet's VEDO.DAT. That date, together with the
    // month, decides whether amounts are converted.
    out.currency = PaymentCurrencyFor(month, paymentDate.isValid() ? paymentDate : s.row().at(1).toDate());
    out.company = LoadOrderCompany(t);
    AmountConverter convert;
    // The converter stays empty when no conversion is needed, so the totals are used as read.
    // Otherwise the lambda holds its own copy of the currency.
    if (out.currency.converted()) convert = [c = out.currency](double x) { return c.convert(x); };
    const ContributionTotals totals = SheetContributionTotals(t, sheetId, true, filter, convert);
    out.tax = SheetTax(t, sheetId, filter, out.currency);
    out.orders = BudgetPaymentOrders(out.tax, TotalsByPaymentCode(totals), out.company, month, out.currency.paid);
    return out;
}
