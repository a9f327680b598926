#pragma once
// Checks and counts of the personnel register without windows: the characters a
// person's texts may hold, the birthday in a personal number, the kind a new contract
// document takes, service lengths and the seniority addition, the term in words, the
// break in a fixed-term chain, document numbers, the checks before a contract, leave
// or sick leave is stored, the last day of a leave in working days and the yearly
// leave entitlement prorated over part of a year.
#include "codes.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace personnel {

// ---- persons ----------------------------------------------------------------

// "Непозволен символ: " + the first character the text may not hold, or "".
// Names: blank, "-", "." and Cyrillic letters (А..я of Windows-1251).
QString CheckNameChars(const QString& text);
// Addresses: blank, "'", "-", ".", "/", digits, ";", "I", "V", "X", "№" and Cyrillic letters.
QString CheckAddressChars(const QString& text);
// Certificate series: digits, Latin letters and Windows-1251 letters from code 192 up.
QString CheckSeriesChars(const QString& text);
// Post codes run from 1000 to 9999.
bool IsValidPostCode(const QString& text);
// The date of birth in a personal number: digits 1-2 the year, 3-4 the month (41..52
// for those born from 2000 on), 5-6 the day. Invalid for any other month, including
// the 21..32 of the nineteenth century, which the register does not decode.
QDate BirthdayFromEGN(const QString& egn);

// ---- contract documents ------------------------------------------------------

// The kinds of contract document, by their short names in this module.
using enum ContractType::Code;
// "трудов договор", "допълнително споразумение", "прекратяване на трудов договор".
QString KindName(int kind);

struct NewKind {
    int kind = NoDocument;   // NoDocument: refused with `refusal`
    QString refusal;
};
// The kind of a document added after the last one of a chain: "new" gives a contract
// after nothing or a termination and an annex after a contract or annex; "terminate"
// gives a termination of a contract or annex and refuses otherwise.
NewKind KindOfNewDocument(int lastKind, bool terminate);

// The daily hours of a contract's HOURS: hours + minutes / 60 rounded to two decimals.
double DailyHours(const QVariant& hoursTime);

struct ServiceLengths {
    int total = 0;        // PRACTICE
    int speciality = 0;   // SPECIALITY_PRACTICE
    int company = 0;      // PRACTICE_IN_COMPANY
};
// Service at a new document: `n` days of service since the predecessor are added to
// the total and the company service, and to the speciality service only when the
// predecessor was worked in the speciality.
ServiceLengths ServiceAfter(const ServiceLengths& predecessor, bool predecessorBySpeciality, int n);

struct Seniority {
    double percent = 0;
    double sum = 0;
    double additionalSalary = 0;   // the seniority sum and the three extra rewards
    bool bySpeciality = false;     // chosen service is the speciality's
};
// The seniority addition ("клас"): practiceId 0 none, 1 total, 2 speciality, 3 company;
// `percentFor` answers the percent for whole years of service.
Seniority ComputeSeniority(int practiceId, const ServiceLengths& service, double salary, const double extraRewards[3],
                           const std::function<double(int years)>& percentFor);

// The term in words: "Безсрочен" below 1, otherwise "Една г., нула м., нула д." style.
QString TermText(int fixedTime);

// A document after a fixed-term contract or annex that starts after the term's last day
// breaks the chain: it is a new contract, not an annex.
bool IsFixedTermBreak(int predecessorFixedTime, const QDate& predecessorFrom, const QDate& newFrom);

// The automatic number of a new document: one above the greatest so far, or the first
// number while there is none.
int NextNumber(const QVariant& greatestSoFar, int fromNumber);

// A failed check: the message and the field that gets the focus.
struct Refusal {
    QString field;
    QString message;
    bool ok() const { return message.isEmpty(); }
};

// What the save checks of a contract document look at.
struct ContractDocument {
    int kind = NoDocument;
    QDate contractDate, fromDate;
    QVariant workCode, departament, office, insuranceType, workTime, economicActivity, payPeriod;
    QString termText, reason;
    double salary = 0;
    ServiceLengths service;
};
// The checks in their order: service lengths, date after the predecessor, termination
// dates, article, then the fields each kind requires. The first failure is answered.
Refusal CheckContractDocument(const ContractDocument& doc, const std::optional<QDate>& predecessorFrom);

// ---- leaves ------------------------------------------------------------------

// The day on which the `days`-th working day is reached counting from `from`.
QDate LeaveEndDate(const QDate& from, int days, const std::function<bool(const QDate&)>& isWorkingDay);

struct YearHoliday {
    QDate from;
    int days = 0;
};
// Rounds to the nearest whole number, halves to the even one.
int RoundHalfEven(double x);
// The entitlement to a kind of leave over [start, end] of one year: each version of the
// yearly days counts for the part of the stretch it is valid in, by days / 365.
int Entitlement(const QVector<YearHoliday>& versions, const QDate& start, const QDate& end);
// What unpaid leave of `unpaidDays` calendar days takes off a paid-leave entitlement.
int UnpaidReduction(int unpaidDays, int full);

struct LeaveDocument {
    QVariant holidayType, workCode;
    QDate leaveDate, fromDate, toDate;
    int days = 0;
    int forYear = 0;
};
// Steps 1-5 of the leave checks (the ones that need no database).
Refusal CheckLeaveDocument(const LeaveDocument& leave, const std::optional<QDate>& previousTo);

// The question asked when a leave goes beyond the entitlement.
QString ExceedsEntitlementQuestion(int allowed, int usedWithThis);

// ---- sick leaves -------------------------------------------------------------

struct SickEnd {
    QDate to;
    QDate workDate;
};
SickEnd SickEndDates(const QDate& from, int days);

struct SickDocument {
    QVariant sickType;
    bool haveNumber = false;     // the type asks for number and series
    QString number, series;
    QDate fromDate, toDate;
    int days = 0;
};
// Steps 1-4 of the sick-leave checks.
Refusal CheckSickDocument(const SickDocument& sick, const std::optional<QDate>& previousTo);
// Step 6: the refusal for a person below the type's minimum service ("" when accepted).
QString CheckSickMinimumService(int service, int minPractice, bool employerDays, bool primary, const QDate& from,
                                int days);

} // namespace personnel
