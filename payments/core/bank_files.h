#pragma once
// Payment files for banks: the net pay of every person paid by transfer, in the layout
// the chosen bank expects (BANKS.TYPE_EXPORT, layouts 2 to 13), built in memory. Text is
// Windows-1251, or the Bulgarian DOS code page MIK where a layout asks for it; one record
// a line, CR LF. Nothing is ever cut from an amount: a file whose amount or total is too
// wide for its field is refused naming the person, as is a missing required field.
#include "money/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

// One person to pay.
struct BankPayee {
    QString tabNumber;
    QString name, surname, family;
    QString egn;
    QString iban;
    int bankId = 0;
    QString bankName;
    QString bic;
    QString office, department;
    double amount = 0;   // in the payment's currency

    QString fullName() const;
};

struct BankExport {
    int layout = 0;                // TYPE_EXPORT of the chosen bank
    QString bankName;              // the chosen bank
    QString bankBic;
    QString companyName;
    QString companyIban;
    QString bulstat;
    QString reason;                // as typed ("Основание:"); blank: the default reason
    QString defaultReason;         // DefaultBankReason of the layout
    QDate date;                    // "Дата:"
    QDate paymentDate;             // "Дата плащане:"
    QDate month;                   // the month's first day
    Currency currency = Currency::BGN;
    std::vector<BankPayee> payees;
};

struct BankFile {
    QByteArray bytes;
    int records = 0;
};

// True for the layouts that write a file (2 to 13).
bool HasBankLayout(int layout);
// Layouts 1 to 3 pay only the chosen bank's clients; the others every person paid by transfer.
bool LayoutPaysOnlyOwnClients(int layout);
// The file name the save dialog proposes.
QString DefaultBankFileName(int layout, const QDate& today, const QDate& paymentDate, const QDate& month);
// "Заплата за Март, 2014" for a payroll sheet; the sheet type's name + " N " + number +
// " за " + month text for an advance sheet; layout 5 writes "Март 2014".
QString DefaultBankReason(int layout, bool payrollSheet, const QString& typeName, int number, const QDate& month);

// The whole file, or AppError with the operator's message ("Некоректна дата!",
// "Некоректна банкова сметка!", "Има непопълнени полета!" naming the person, an amount
// too wide for its field, a ";" in a ";"-separated layout).
BankFile BuildBankFile(const BankExport& e);
