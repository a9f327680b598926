// The personnel reports read from the register: leaves that share a day with the period
// (one spanning the whole period included), contracts in force and running out on the
// days around a termination, terminations on the period's first and last day, service at
// a date and the whole years of service completed in a period.
#include "testsupport.h"

#include "personnel_reports_store.h"
#include "schema/create_database.h"
#include "text/text_utils.h"

#include <QtTest>

using namespace testsupport;
using namespace personnel;

namespace {

// Both reference rows use the same id, in two different tables.
constexpr int kOffice = 900001;
constexpr int kDepartment = 900001;

// Adds the reference rows each test here relies on: PayrollRows' own reference data, then one
// office and one department that contracts and report columns point at.
void AddReference(FbTransaction& t)
{
    testsupport::PayrollRows(t, [] { return 0; }).addReferenceRows();
    ExecSQL(t, QStringLiteral("insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) values (?, 'Счетоводител', 7, '24111001')"),
            {kOffice});
    ExecSQL(t, QStringLiteral("insert into DEPARTAMENTS (ID, NAME) values (?, 'Администрация')"), {kDepartment});
}

// Reads one field of every report row as text, in row order, writing dates as dd.MM.yyyy so a
// column can be compared with a QStringList.
QStringList Column(const ReportTable& t, const QString& field)
{
    QStringList out;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const QVariant v = t.value(r, field);
        out << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : v.toString());
    }
    return out;
}

}  // namespace

class TestPersonnelReportsStore : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    // Source of new ids for all test functions. It keeps growing across them, while each test
    // rolls back its own transaction.
    int key = 900100;

private Q_SLOTS:
    // The database is created once and shared by every test function of this class.
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }
    void leavesSharingADayWithThePeriod();
    void contractsAroundATermination();
    void terminationsOnTheBoundaryDays();
    void serviceAndAmountsAtADate();
    void wholeYearsOfService();
};

void TestPersonnelReportsStore::leavesSharingADayWithThePeriod()
{
    FbTransaction t(*db);
    t.start();
    AddReference(t);
    PayrollRows rows(t, [this] { return ++key; });
    const int person = rows.addPerson();
    const int contract = rows.addContract(person, 1, QDate(2020, 1, 6), {{"OFFICE_ID", kOffice}, {"DEPARTAMENT_ID", kDepartment}});
    const int late = rows.addPerson();   // hired after the leave entered for him starts
    const int lateContract = rows.addContract(late, 1, QDate(2026, 3, 15));
    // Adds a leave with a fixed work code, type and year. LEAVE_DATE and ENTER_DATE take the
    // leave's first day and DAYS is 5 for each, so only FROM_DATE and TO_DATE differ between the
    // leaves.
    auto leave = [&](int who, int onContract, int number, const QDate& from, const QDate& to) {
        ExecSQL(t,
                QStringLiteral("insert into LEAVES (ID, PERSON_ID, CONTRACT_ID, LEAVE_DATE, LEAVE_NUMBER, WORK_CODE_ID,"
                               " HOLIDAY_TYPE_ID, FOR_YEAR, FROM_DATE, TO_DATE, DAYS, ENTER_DATE) values (?, ?, ?, ?, ?, 1, 1, 2026, ?, ?, 5, ?)"),
                {++key, who, onContract, from, number, from, to, from});
    };
    // Leave 1 starts in March and ends in April, leave 3 fills March exactly, and leave 4 lies
    // wholly in April.
    leave(person, contract, 1, QDate(2026, 3, 25), QDate(2026, 4, 5));
    leave(person, contract, 2, QDate(2026, 2, 25), QDate(2026, 4, 5));   // spans the whole of March
    leave(person, contract, 3, QDate(2026, 3, 1), QDate(2026, 3, 31));
    leave(person, contract, 4, QDate(2026, 4, 10), QDate(2026, 4, 20));
    // This leave lies within March yet is expected in no case, so a leave dated before its
    // person's contract starts does not show.
    leave(late, lateContract, 5, QDate(2026, 3, 10), QDate(2026, 3, 12));

    PersonnelReportsStore store(*db, t);
    const struct {
        const char* name;
        QDate from, to;
        QStringList numbers;   // by FROM_DATE
    } cases[] = {
        {"March: the leave across it, the one inside, the one ending later", {2026, 3, 1}, {2026, 3, 31}, {"2", "3", "1"}},
        {"April: those ending and starting in it", {2026, 4, 1}, {2026, 4, 30}, {"2", "1", "4"}},
        {"a single day inside two leaves", {2026, 4, 3}, {2026, 4, 3}, {"2", "1"}},
        {"the first day of a leave", {2026, 2, 25}, {2026, 2, 25}, {"2"}},
        {"the day before it", {2026, 2, 1}, {2026, 2, 24}, {}},
    };
    // Each case lists LEAVE_NUMBER in the expected order, and the failure message prints the
    // numbers actually returned.
    for (const auto& c : cases) {
        const ReportTable r = store.LeavesInPeriod(c.from, c.to);
        QVERIFY2(Column(r, QStringLiteral("LEAVE_NUMBER")) == c.numbers,
                 qPrintable(QString::fromUtf8(c.name) + QStringLiteral(": ") + Column(r, QStringLiteral("LEAVE_NUMBER")).join(' ')));
    }
    // Row 0 of March is leave 2, on the contract carrying the office and department added by
    // AddReference.
    const ReportTable march = store.LeavesInPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QCOMPARE(march.value(0, QStringLiteral("OFFICE")).toString(), QStringLiteral("Счетоводител"));
    QCOMPARE(march.value(0, QStringLiteral("DEPARTAMENT")).toString(), QStringLiteral("Администрация"));
    // Every leave was entered with WORK_CODE_ID 1, and the article text is expected to begin with
    // this prefix.
    QVERIFY(march.value(0, QStringLiteral("ARTICLE")).toString().startsWith(QStringLiteral("чл. 67, ал. 1, т. 1, текст: ")));
    t.rollback();
}

void TestPersonnelReportsStore::contractsAroundATermination()
{
    FbTransaction t(*db);
    t.start();
    AddReference(t);
    PayrollRows rows(t, [this] { return ++key; });
    const int fixed = rows.addPerson();
    // Table numbers are set by hand so the indefinite person sorts as "1" before the fixed-term
    // one as "2" in every expected list.
    ExecSQL(t, QStringLiteral("update PERSONS set TAB_NUMBER = '2' where ID = ?"), {fixed});
    // A fixed-term contract for the whole of 2026. The later document linked to it by CONTRACT_ID
    // ends it from 1 June.
    const int contract = rows.addContract(fixed, 1, QDate(2026, 1, 1), {{"FIXED_TIME", 360}, {"END_DATE", QDate(2026, 12, 31)}});
    rows.addContract(fixed, 3, QDate(2026, 6, 1), {{"CONTRACT_ID", contract}});
    const int indefinite = rows.addPerson();
    ExecSQL(t, QStringLiteral("update PERSONS set TAB_NUMBER = '1' where ID = ?"), {indefinite});
    rows.addContract(indefinite, 1, QDate(2020, 1, 6), {{"FIXED_TIME", 0}, {"END_DATE", QDate(9999, 12, 31)}});

    PersonnelReportsStore store(*db, t);
    const struct {
        QDate day;
        QStringList inForce, finishing;   // table numbers
    } cases[] = {
        {{2025, 12, 31}, {"1"}, {}},
        {{2026, 1, 1}, {"1", "2"}, {"2"}},              // the first day of the contract
        {{2026, 5, 31}, {"1", "2"}, {"2"}},             // the last day before the termination
        {{2026, 6, 1}, {"1"}, {}},                      // the termination's day is out of work
    };
    // Each day checks both the people in force and the contracts running out. Only the fixed-term
    // contract appears in FinishingContracts, and only while it is in force.
    for (const auto& c : cases) {
        const QString day = c.day.toString(Qt::ISODate);
        QVERIFY2(Column(store.PersonsToDate(c.day), QStringLiteral("TAB_NUMBER")) == c.inForce, qPrintable(day));
        QVERIFY2(Column(store.FinishingContracts(c.day), QStringLiteral("TAB_NUMBER")) == c.finishing, qPrintable(day));
    }
    // An indefinite contract shows no end date.
    QVERIFY(store.PersonsToDate(QDate(2026, 1, 1)).value(0, QStringLiteral("END_DATE")).isNull());
    // FIXED_TIME 360 is shown as 01:00:00, one year in years:months:days.
    QCOMPARE(store.FinishingContracts(QDate(2026, 1, 1)).value(0, QStringLiteral("FIXED_TIME")).toString(), QStringLiteral("01:00:00"));
    t.rollback();
}

void TestPersonnelReportsStore::terminationsOnTheBoundaryDays()
{
    FbTransaction t(*db);
    t.start();
    AddReference(t);
    PayrollRows rows(t, [this] { return ++key; });
    const int person = rows.addPerson();
    // 1955.83 is a salary in leva that the euro check below expects as 1000.
    const int contract = rows.addContract(person, 1, QDate(2024, 1, 1), {{"OFFICE_ID", kOffice}, {"SALARY", 1955.83}});
    rows.addContract(person, 3, QDate(2025, 12, 1),
                     {{"CONTRACT_ID", contract}, {"WORK_CODE_ID", 2}, {"REASON_OF_RELEASE", "Изтичане на срока"},
                      {"COMPENSATION1", "чл. 224 КТ"}, {"COMPENSATION_SUM1", 3911.66}});

    PersonnelReportsStore store(*db, t);
    const struct {
        QDate from, to;
        int count;
    } cases[] = {
        {{2025, 12, 1}, {2025, 12, 31}, 1},   // on the first day
        {{2025, 11, 1}, {2025, 12, 1}, 1},    // on the last day
        {{2025, 11, 1}, {2025, 11, 30}, 0},
        {{2025, 12, 2}, {2026, 1, 31}, 0},
    };
    // The termination dated 2025-12-01 counts when it falls on either end of the period, so both
    // bounds are inclusive. Periods ending a day earlier or starting a day later find nothing.
    for (const auto& c : cases)
        QCOMPARE(int(store.TerminatedContracts(c.from, c.to).rows.size()), c.count);

    // Across the changeover the leva amounts show in the euro of the period's end.
    const ReportTable december = store.TerminatedContracts(QDate(2025, 11, 1), QDate(2026, 1, 31));
    QCOMPARE(december.value(0, QStringLiteral("TERMINATION_DATE")).toDate(), QDate(2025, 12, 1));
    QCOMPARE(december.value(0, QStringLiteral("OFFICE")).toString(), QStringLiteral("Счетоводител"));   // of the ended contract
    QCOMPARE(december.value(0, QStringLiteral("REASON_OF_RELEASE")).toString(), QStringLiteral("Изтичане на срока"));
    QVERIFY(december.value(0, QStringLiteral("TERMINATION_ARTICLE")).toString().startsWith(QStringLiteral("чл. 68, ал. 1, т. 1")));
    // Because the period ends in 2026, 1955.83 and 3911.66 leva divided by 1.95583 come out as
    // 1000 and 2000.
    QCOMPARE(december.value(0, QStringLiteral("SALARY")).toDouble(), 1000.0);
    QCOMPARE(december.value(0, QStringLiteral("COMPENSATION_SUM1")).toDouble(), 2000.0);
    t.rollback();
}

void TestPersonnelReportsStore::serviceAndAmountsAtADate()
{
    FbTransaction t(*db);
    t.start();
    AddReference(t);
    PayrollRows rows(t, [this] { return ++key; });
    const int person = rows.addPerson();
    // PRACTICE 360 is one year of service before this contract, and company service starts at
    // zero.
    rows.addContract(person, 1, QDate(2025, 6, 1),
                     {{"HOURS", QTime(8, 0)}, {"PRACTICE", 360}, {"PRACTICE_IN_COMPANY", 0}, {"SALARY", 1955.83}});
    PersonnelReportsStore store(*db, t);
    // From 2025-06-01 to 2026-03-01 is nine months, added to both the total and the company
    // service.
    const ReportTable r = store.PersonsToDate(QDate(2026, 3, 1));
    QCOMPARE(r.rows.size(), size_t(1));
    // Nine months since the contract: 1 year and 9 months in all, 9 months in the company.
    QCOMPARE(r.value(0, QStringLiteral("TOTAL_PRACTICE")).toString(), QStringLiteral("01:09:00"));
    QCOMPARE(r.value(0, QStringLiteral("COMPANY_PRACTICE")).toString(), QStringLiteral("00:09:00"));
    QCOMPARE(r.value(0, QStringLiteral("FIRST_CONTRACT_DATE")).toDate(), QDate(2025, 6, 1));
    // The daily hours come back as HH:mm text.
    QCOMPARE(r.value(0, QStringLiteral("HOURS")).toString(), QStringLiteral("08:00"));
    // A salary agreed in leva shows in euro on a day in 2026, in leva on a day in 2025.
    QCOMPARE(r.value(0, QStringLiteral("SALARY")).toDouble(), 1000.0);
    // On 2025-12-31 the same salary stays in leva.
    QCOMPARE(store.PersonsToDate(QDate(2025, 12, 31)).value(0, QStringLiteral("SALARY")).toDouble(), 1955.83);
    t.rollback();
}

void TestPersonnelReportsStore::wholeYearsOfService()
{
    FbTransaction t(*db);
    t.start();
    AddReference(t);
    PayrollRows rows(t, [this] { return ++key; });
    // The same start as the unit rows of WholeYearCompleted: ten days short of five years.
    const int almostFive = ComposeDays360(4, 11, 20);
    const int counted = rows.addPerson();
    // PRACTICE_ID 1 picks the total length, 4:11:20, so five years are reached on 10 March.
    rows.addContract(counted, 1, QDate(2026, 3, 1), {{"HOURS", QTime(8, 0)}, {"PRACTICE_ID", 1}, {"PRACTICE", almostFive}});
    const int notChosen = rows.addPerson();   // PRACTICE_ID empty: no seniority, never in the report
    rows.addContract(notChosen, 1, QDate(2026, 3, 1), {{"HOURS", QTime(8, 0)}, {"PRACTICE", almostFive}});
    const int inCompany = rows.addPerson();   // counts the company service, far from a whole year
    // PRACTICE_ID 3 picks PRACTICE_IN_COMPANY, 100 days, so no whole year falls in the period,
    // even though PRACTICE is almostFive.
    rows.addContract(inCompany, 1, QDate(2026, 3, 1),
                     {{"HOURS", QTime(8, 0)}, {"PRACTICE_ID", 3}, {"PRACTICE", almostFive}, {"PRACTICE_IN_COMPANY", 100}});

    PersonnelReportsStore store(*db, t);
    const ReportTable r = store.WholeYears(QDate(2026, 3, 1), QDate(2026, 3, 16));
    // Only the counted person is listed, and the expected TAB_NUMBER is his id as text.
    QCOMPARE(Column(r, QStringLiteral("TAB_NUMBER")), QStringList{QString::number(counted)});
    QCOMPARE(r.value(0, QStringLiteral("PRACTICE")).toString(), QStringLiteral("05:00:00"));
    QCOMPARE(r.value(0, QStringLiteral("ON_DATE")).toDate(), QDate(2026, 3, 10));
    // Ending the period on 9 March leaves the fifth year one day short, so the report is empty.
    QVERIFY(store.WholeYears(QDate(2026, 3, 1), QDate(2026, 3, 9)).rows.empty());
    t.rollback();
}

QTEST_GUILESS_MAIN(TestPersonnelReportsStore)
#include "test_personnel_reports_store.moc"
