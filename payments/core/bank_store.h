#pragma once
// What a bank payment file is made of, read from the database: the chosen bank, the
// company, the sheet's persons paid by transfer (the sheet report's lines, so that a
// person paid only a correction this month is paid too), and the whole export for a
// month's final sheet as vesk-admin writes it.
#include "bank_files.h"
#include "payment_currency.h"
#include "sheet_contributions.h"

#include "db/fb.h"

#include <optional>

struct BankInfo {
    int id = 0;
    QString name;
    QString bic;
    int layout = 0;
};
std::optional<BankInfo> LoadBank(FbTransaction& t, int bankId);
// Every bank, by name.
std::vector<BankInfo> LoadBanks(FbTransaction& t);

struct BankCompany {
    QString name, iban, bulstat, clerk, cash;
    int bankId = 0;
};
BankCompany LoadBankCompany(FbTransaction& t);

// The persons of the sheet with IN_BANK = 1 and an amount to transfer above 0, by roll
// number; only the bank's own clients for layouts 1 to 3; nobody without a bank. Amounts
// in the payment's currency.
std::vector<BankPayee> LoadBankPayees(FbTransaction& t, const PaySheet& sheet, const std::optional<BankInfo>& bank,
                                      const PaymentCurrency& currency);

// Everything BuildBankFile needs for a sheet, a bank, the dates and the typed reason.
BankExport MakeBankExport(FbTransaction& t, const PaySheet& sheet, const BankInfo& bank, const QDate& date,
                          const QDate& paymentDate, const QString& reason);
