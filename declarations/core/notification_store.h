#pragma once
// The contract events of a period for the notifications, read from the personnel register.
#include "authority_company.h"
#include "notification_file.h"

#include <QDate>
#include <QVector>

namespace notify {

// Contracts, annexes and terminations concluded from `from` to `to` (insurance type
// code 10 and contracts without an insurance type left out), by date and key, each
// marked "*". A termination carries the basis code, number and date of the first
// contract of its chain and no contract details.
QVector<ContractEvent> LoadEvents(FbTransaction& t, const QDate& from, const QDate& to);

// Re-notification of contracts concluded before 1 April 2017: every person's contract in
// force on `on` from before that day, as an annex dated 01.04.2017 with salary 0.
QVector<ContractEvent> LoadReNotifications(FbTransaction& t, const QDate& on);

struct Bearer {
    QString name, egn, idNumber, idIssuedBy;
    QDate idIssued;
};
Bearer ReadBearer(FbTransaction& t, int id);

LetterCompany LetterCompanyOf(const CompanyRecord& c);

}   // namespace notify
