/*
 * Reads what a bank payment file needs through FbStatement inside the caller's transaction,
 * trimming every text column. MakeBankExport ties the readers together: it loads the company and
 * picks the payment currency from the sheet's month and the payment date. It then loads the payees
 * with that same currency, so their amounts are in e.currency.
 */
#include "bank_store.h"

#include "db/errors.h"

std::optional<BankInfo> LoadBank(FbTransaction& t, int bankId)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select ID, NAME, BIC, TYPE_EXPORT from BANKS where ID = ?"));
    s.setParam(0, bankId);
    s.execute();
    // An unknown id gives nullopt rather than an error, and LoadBankPayees then returns nobody.
    if (!s.fetch()) return std::nullopt;
    return BankInfo{s.row().at(0).toInt(), s.row().at(1).toString().trimmed(), s.row().at(2).toString().trimmed(), s.row().at(3).toInt()};
}

std::vector<BankInfo> LoadBanks(FbTransaction& t)
{
    FbStatement s(t.database(), &t);
    // Sorted by name; the id breaks ties between banks with the same name, so the order is stable.
    s.setSQL(QStringLiteral("select ID, NAME, BIC, TYPE_EXPORT from BANKS order by NAME, ID"));
    s.execute();
    std::vector<BankInfo> out;
    while (s.fetch())
        out.push_back({s.row().at(0).toInt(), s.row().at(1).toString().trimmed(), s.row().at(2).toString().trimmed(),
                       s.row().at(3).toInt()});
    return out;
}

BankCompany LoadBankCompany(FbTransaction& t)
{
    FbStatement s(t.database(), &t);
    // Only the first COMPANY row by ID is read. With no row the struct stays default, with empty
    // texts and bankId 0, and a null BANK_ID also reads as 0.
    s.setSQL(QStringLiteral("select first 1 NAME, ACCOUNT, BULSTAT, CLERK, CASH, coalesce(BANK_ID, 0) from COMPANY order by ID"));
    s.execute();
    BankCompany c;
    if (!s.fetch()) return c;
    c.name = s.row().at(0).toString().trimmed();
    c.iban = s.row().at(1).toString().trimmed();
    c.bulstat = s.row().at(2).toString().trimmed();
    c.clerk = s.row().at(3).toString().trimmed();
    c.cash = s.row().at(4).toString().trimmed();
    c.bankId = s.row().at(5).toInt();
    return c;
}

std::vector<BankPayee> LoadBankPayees(FbTransaction& t, const PaySheet& sheet, const std::optional<BankInfo>& bank,
                                      const PaymentCurrency& currency)
{
    std::vector<BankPayee> out;
    // Without a bank, no query runs at all.
    if (!bank) return out;
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral(
        "select R.TAB_NUMBER, R.NAME, R.SURNAME, R.FAMILY, R.EGN, R.ACCOUNT, coalesce(R.BANK_ID, 0), R.BANK_NAME, B.BIC,"
        " R.OFFICE_NAME, R.DEPARTAMENT_NAME, R.B_SUMC from VEDOMOST(:V, 0, 0, :YES, :M) R"
        " left join BANKS B on B.ID = R.BANK_ID"
        " where R.IN_BANK = 1 and R.B_SUMC > 0 and (:OWN = 0 or R.BANK_ID = :BANK) order by R.TAB_NUMBER"));
    s.setParam(QStringLiteral("V"), sheet.id);
    s.setParam(QStringLiteral("YES"), sheet.payroll() ? 1 : 0);
    s.setParam(QStringLiteral("M"), sheet.month);
    s.setParam(QStringLiteral("OWN"), LayoutPaysOnlyOwnClients(bank->layout) ? 1 : 0);
    s.setParam(QStringLiteral("BANK"), bank->id);
    s.execute();
    while (s.fetch()) {
        BankPayee p;
        p.tabNumber = s.row().at(0).toString().trimmed();
        p.name = s.row().at(1).toString().trimmed();
        p.surname = s.row().at(2).toString().trimmed();
        p.family = s.row().at(3).toString().trimmed();
        p.egn = s.row().at(4).toString().trimmed();
        p.iban = s.row().at(5).toString().trimmed();
        p.bankId = s.row().at(6).toInt();
        p.bankName = s.row().at(7).toString().trimmed();
        p.bic = s.row().at(8).toString().trimmed();
        p.office = s.row().at(9).toString().trimmed();
        p.department = s.row().at(10).toString().trimmed();
        // Each person's amount is converted on its own, before BuildBankFile adds the amounts into
        // the total.
        p.amount = currency.convert(s.row().at(11).toDouble());
        out.push_back(p);
    }
    return out;
}

BankExport MakeBankExport(FbTransaction& t, const PaySheet& sheet, const BankInfo& bank, const QDate& date,
                          const QDate& paymentDate, const QString& reason)
{
    const BankCompany company = LoadBankCompany(t);
    const PaymentCurrency currency = PaymentCurrencyFor(sheet.month, paymentDate);
    BankExport e;
    e.layout = bank.layout;
    e.bankName = bank.name;
    e.bankBic = bank.bic;
    e.companyName = company.name;
    e.companyIban = company.iban;
    e.bulstat = company.bulstat;
    e.reason = reason;
    // Always filled in, even when a reason is typed, because Writer::reason falls back to it
    // whenever the typed reason is blank.
    e.defaultReason = DefaultBankReason(bank.layout, sheet.payroll(), sheet.typeName, sheet.number, sheet.month);
    e.date = date;
    e.paymentDate = paymentDate;
    e.month = sheet.month;
    e.currency = currency.paid;
    e.payees = LoadBankPayees(t, sheet, bank, currency);
    return e;
}
