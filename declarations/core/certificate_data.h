#pragma once
// What the employee certificates read beside the period's lines: the employer and the
// person blocks, the termination behind an unemployment certificate, the children
// reliefs of the person's equalisation, the contract in force for an account of sums
// paid and the account's number.
#include "sal_period_data.h"

#include <QDate>
#include <QVariantHash>

#include <optional>
#include <vector>

class FbTransaction;

// The employee's contributions of each line summed by payment group, as the
// recapitulation books them (the payment codes of the line's month, the slots that
// GET_RECAP_F names for its insurance type): GROUP1_W, GROUP3_W and GROUP5_W.
void AddContributionGroups(FbTransaction& t, std::vector<SalPeriodRow>& rows);

// COMPANY: NAME, BULSTAT, TP_NOI, POST, CITY_NAME, ADDRESS, BOS, BOS_OFFICE, CLERK, D_ACCOUNT, TDD.
QVariantHash ReadCertificateCompany(FbTransaction& t);
// PERSONS: NAME, SURNAME, FAMILY, EGN, LK_NUMBER, LK_DATE, LK_FROM, POST, TOWN_NAME, ADDRESS.
QVariantHash ReadCertificatePerson(FbTransaction& t, int personId);

// "Име Презиме Фамилия": the parts joined by single spaces, missing ones left out.
QString PersonFullName(const QVariantHash& person);
// "POST, town, ADDRESS", missing parts left out.
QString PostalAddress(const QVariantHash& block, const char* townKey);

struct Termination {
    QDate date;
    QString officeName, occupationCode;   // the position and its НКП code
    QString legalBasis;                   // "чл. 325, ал. 1, т. 1, текст: ..."
};
// The termination document dated in the month `month` (first to last day).
std::optional<Termination> TerminationInMonth(FbTransaction& t, int personId, const QDate& month);

// MINUS_TAXABLE and MINUS_TAXABLE_S of the person's equalisation of the year: both 0
// unless exactly one row exists.
std::pair<double, double> ChildrenReliefs(FbTransaction& t, int personId, int year);

// The employment contract in force on the day: "number / dd.MM.yyyy г." and
// "dd.MM.yyyy г."; both empty without one.
std::pair<QString, QString> ContractInForce(FbTransaction& t, int personId, const QDate& day);

// The certificate number of kind 1 for the person and the day: the stored one, or a new
// one (the greatest number + 1, or the first of the sequence) stored at once.
int CertificateNumber(FbTransaction& t, int personId, const QDate& day);
