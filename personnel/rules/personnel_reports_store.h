#pragma once
// What the personnel reports read: the contract in force (or running out) on a day for
// every person, the terminations and the leaves of a period, the persons who complete a
// whole year of service in a period. Each report comes back as a table of columns and
// rows, service lengths as "YY:MM:DD" and amounts in the currency of the report's day.
#include "personnel_reports.h"

#include "db/fb.h"

#include <memory>

namespace personnel {

class PersonnelStore;

class PersonnelReportsStore {
public:
    PersonnelReportsStore(FbDatabase& db, FbTransaction& t);
    ~PersonnelReportsStore();

    // "Персонал към дата": every person's contract row in force on the day, by table number,
    // with the first contract's date and the total and in-company service on the day.
    ReportTable PersonsToDate(const QDate& day);
    // "Изтичащи договори към дата": the fixed-term contracts in force on the day.
    ReportTable FinishingContracts(const QDate& day);
    // "Прекратени договори за период": terminations taking effect from `from` to `to`.
    ReportTable TerminatedContracts(const QDate& from, const QDate& to);
    // "Отпуски": the leaves that share at least one day with the period, of persons under a
    // contract when the leave starts, with that contract's position and department.
    ReportTable LeavesInPeriod(const QDate& from, const QDate& to);
    // "Стаж": the persons whose service used for seniority reaches a whole year in the period.
    ReportTable WholeYears(const QDate& from, const QDate& to);

    QString CompanyName();

private:
    enum class ListKind { ToDate, Finishing, Terminated };
    ReportTable contractList(ListKind kind, const QDate& from, const QDate& to);
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params);

    FbDatabase& m_db;
    FbTransaction& m_t;
    std::unique_ptr<PersonnelStore> m_personnel;   // service less unpaid leave
};

}  // namespace personnel
