#pragma once
// What the personnel checks read from the database: the contract in force on a day,
// the base contract of a chain, the numbering settings, the yearly leave days, the
// leaves and sick leaves already recorded, and the report of remaining leave. Every
// read runs on the transaction it is given, so a dialog sees its own unsaved work.
#include "personnel_rules.h"
#include "rules_store.h"

#include "db/fb.h"

#include <QDate>
#include <QVariant>
#include <QVariantHash>
#include <QVector>

#include <memory>
#include <optional>

class TDMR;

namespace personnel {

struct NumberingSettings {
    bool automatic = false;
    int fromNumber = 1;
};

// A contract row as the leave and sick-leave checks need it.
struct ContractInForce {
    int id = 0;
    QDate from;
    QVariant hours;
    int practice = 0;
};

// The verdict of the leave entitlement check.
struct EntitlementVerdict {
    QString refusal;        // not employed in the year: the leave is refused
    QString question;       // above the entitlement: saved only when the operator agrees
    int baseContract = 0;   // the leave's CONTRACT_ID
    int full = 0, allowed = 0, usedWithThis = 0;
};

struct SickTypeRules {
    bool haveNumber = false;
    bool employerDays = false;
    int minPractice = 0;
};

// A leave or sick-leave certificate of a person: its key and its last day.
struct PersonRowEnd {
    int id = 0;
    QDate toDate;
};

// "чл. 70, ал. 1, т. , текст: ..." of a WORK_CODES row as an SQL expression over its alias.
QString WorkCodeTextSql(const QString& alias);

struct RestLeaveRow {
    int personId = 0;
    QString tabNumber, egn, name, surname, family;
    int entitled = 0, used = 0;
};

class PersonnelStore : public RulesStore {
public:
    PersonnelStore(FbDatabase& db, FbTransaction& transaction);

    // The contract document in force for the person on the day (GET_CONTRACT).
    std::optional<ContractInForce> ContractOn(int personId, const QDate& day);
    // From a contract document back along CONTRACT_ID to the contract (kind 1) that opens the chain.
    int BaseContract(int contractId);
    NumberingSettings Numbering(int kind);
    // The next automatic number of a contract document of `kind`, counted over all persons.
    int NextContractNumber(int kind, int fromNumber);
    int NextLeaveNumber(int fromNumber);
    // Percent of the years-of-service addition for whole years on a date (GET_PERC_OF_SERVICES).
    double PercentOfServices(const QDate& date, int years);

    bool IsWorkingDay(const QDate& day);
    QDate LeaveEnd(const QDate& from, int days);
    // Service in 360-day units from `from` to `to` for a contract of `hours` a day,
    // less the person's unpaid leave between.
    int Service(int personId, const QVariant& hours, const QDate& from, const QDate& to);

    QVector<YearHoliday> YearHolidays(const QVariant& holidayTypeId);
    int HolidayCalcType(const QVariant& holidayTypeId);
    // The entitlement check of a leave of the person (`leaveId` 0 for a new one).
    EntitlementVerdict CheckEntitlement(int personId, int leaveId, const QVariant& holidayTypeId, int forYear,
                                        const QDate& from, int days);
    SickTypeRules SickType(const QVariant& sickTypeId);
    bool SicksOverlap(int personId, const QDate& from, const QDate& to);
    bool LeavesOverlap(int personId, const QDate& from, const QDate& to);

    // Writes the person's row unchanged, so that it stays held until the unit of work ends:
    // a second workstation doing the same fails with a conflict.
    void HoldPerson(int personId);

    // Every document of the person's contract chain, whole rows by column name, in order.
    QVector<QVariantHash> ContractChain(int personId);
    // The person's leaves ("LEAVES", by first day) or certificates ("SICKS", by date of issue).
    QVector<PersonRowEnd> RowEnds(const QString& table, int personId);
    // The district of a settlement ("" without one).
    QString DistrictOfCity(const QVariant& cityId);
    QString CompanyName();
    // The contract document with its person, the company, the document it follows, the
    // number of the contract that opens its chain and every name it prints.
    QVariantHash ContractPrintValues(int contractId);
    // The leave with its person, the person's job on its first day and the company.
    QVariantHash LeavePrintValues(int leaveId);

    // Remaining leave of a kind for a year, per person ordered by name.
    QVector<RestLeaveRow> RestLeaves(int year, const QVariant& holidayTypeId);

private:
    int unpaidCalendarDays(int personId, int year, int baseContract, int exceptLeave);
};

} // namespace personnel
