// The payroll engine on real embedded databases: reference look-ups, the day walk,
// salary periods, insurable bases, contributions, tax and net pay, and the sheet
// calculation with and without its per-calculation caches.
#include "../bench/calc_sheet_data.h"
#include "calc_sheet.h"
#include "dmr.h"

#include "db/errors.h"
#include "schema/create_database.h"
#include "testsupport.h"
#include "text/text_utils.h"

#include <QtTest>

using namespace testsupport;
using namespace calcsheet;

namespace {

// Parses an ISO date such as "2020-03-01".
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
// The last day of a month given its first day: 2020-03-01 plus 30 days is 2020-03-31; a later day
// of the month would overshoot.
QDate monthEnd(const QDate& m) { return m.addDays(m.daysInMonth() - 1); }

constexpr int kItNoFunds = 900003;  // a kind of insured person that pays into no fund

// Runs a select with one positional parameter and returns all its rows; the sheet test reads
// salary period rows with it.
std::vector<FbRow> selectRows(FbTransaction& t, const QString& sql, const QVariant& param)
{
    FbStatement s(t.database(), &t);
    s.setSQL(sql);
    s.setParam(0, param);
    s.execute();
    return s.fetchAll();
}

}

class TestEngineCalc : public QObject {
    Q_OBJECT
    TempFolder folder;
    // Created once for the class; each test works in its own transaction t, rolled back in
    // cleanup, so no test sees another's rows.
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;
    std::unique_ptr<Writer> w;
    // The generated sheets, of which the tests use the February and March ones.
    Sheets sheets;

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    int key() { return w->key(); }

    // Built on each call with a callback into key(), so the rows it adds draw keys from the same
    // writer as the test's own inserts.
    PayrollRows rows() { return PayrollRows(*t, [this] { return key(); }); }
    int addPerson() { return rows().addPerson(); }
    // By default an eight-hour contract in position kOffice + 5 for the worker insurance type.
    int addContract(int person, int kind, const QDate& from, const QVariant& salary, const QTime& hours = QTime(8, 0),
                    int office = kOffice + 5, int insuranceType = kItWorker)
    {
        return rows().addContract(person, kind, from,
                                  {{"OFFICE_ID", office}, {"DEPARTAMENT_ID", kDept}, {"HOURS", hours}, {"SALARY", salary},
                                   {"INSURANCE_TYPE_ID", insuranceType}});
    }
    int addSheet(const QDate& month, int kind) { return rows().addSheet(month, kind); }
    int addLine(int sheet, int person, const QVariantMap& columns = {}) { return rows().addLine(sheet, person, columns); }
    // A sick leave row with daily average avg and a daily NOI base of 40, which employerSickDays
    // checks as days × 30 and days × 40.
    void addSick(int person, const QDate& from, const QDate& to, int primary, int type = 1, double avg = 30)
    {
        exec("insert into sicks (id, person_id, from_date, to_date, days, primary_sick, sick_type_id, enter_date,"
             " avg_day_sal, from_sum_day_noi, work_date) values (?, ?, ?, ?, 1, ?, ?, ?, ?, 40, ?)",
             {key(), person, from, to, primary, type, from, avg, to.addDays(1)});
    }
    // The holiday type is kLeaveType + calcType, so calcType picks the kind of leave; the days
    // column is fixed at 1 while the dates span the leave.
    void addLeave(int person, int contract, int calcType, const QDate& from, const QDate& to)
    {
        exec("insert into leaves (id, person_id, contract_id, leave_date, leave_number, work_code_id, holiday_type_id,"
             " for_year, from_date, to_date, days, enter_date) values (?, ?, ?, ?, 1, ?, ?, 2020, ?, ?, 1, ?)",
             {key(), person, contract, from, kWorkCode, kLeaveType + calcType, from, to, from});
    }

    // The line through all three steps for the month of its sheet.
    LineRecord calcLine(int person, int lineId, const QDate& month, bool caching = true)
    {
        TDMR dmr(*db, *t);
        dmr.setCaching(caching);
        // Methods are selected for the month before any step; the three steps then fill the line
        // from the contracts, walk the days, and compute contributions and net pay.
        dmr.SelectCalcMethods(month);
        LineStore store(*db, *t);
        LineRecord line = store.LoadLine(lineId);
        dmr.FillFromContracts(person, line, month, monthEnd(month));
        dmr.CalcDaysAndEarnings(person, line, false, monthEnd(month), month);
        dmr.CalcContributionsAndNet(line, true, monthEnd(month));
        return line;
    }

    // A March 2020 line of a new person with the given columns, for the contribution step alone.
    LineRecord contributionLine(const QVariantMap& columns, bool full = true)
    {
        const int person = addPerson();
        // The defaults make a worker in position kOffice + 4 who worked all 21 working days of
        // March 2020; the given columns override them.
        QVariantMap c{{"OFFICE_ID", kOffice + 4}, {"INSURANCE_TYPE_ID", kItWorker}, {"HOURS", QTime(8, 0)},
                      {"DAYS", 21}, {"WORK_DAYS", 21}};
        for (auto it = columns.begin(); it != columns.end(); ++it) c[it.key()] = it.value();
        const int lineId = addLine(sheets.march, person, c);
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(month());
        LineStore store(*db, *t);
        LineRecord line = store.LoadLine(lineId);
        // Only the last step runs, so gross and bases come straight from the columns put on the
        // line.
        dmr.CalcContributionsAndNet(line, full, monthEnd(month()));
        return line;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The full schema with its reference data.
        db = CreateDatabase(embeddedParams(folder));
        FbTransaction setup(*db);
        setup.start();
        // With 0, generate adds no generated lines; the returned sheets hold the ids the tests
        // use.
        sheets = generate(setup, 0);
        // An insurance type with no fund rows behind it, for tests that want tax without
        // contributions.
        ExecSQL(setup, "update or insert into insurance_types (id, category_insurance_id, cipher, name)"
                       " values (?, ?, 1, 'без вноски') matching (id)", {kItNoFunds, kCategoryIns});
        // Committed so every later per-test transaction sees the data.
        setup.commit();
    }

    void init()
    {
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        // Each test gets its own key range: the first starts at 5100000, the second at 5200000.
        static int batch = 0;
        w = std::make_unique<Writer>(*t, 5000000 + 100000 * ++batch);
    }

    void cleanup()
    {
        // The writer goes before the transaction it refers to; the rollback then undoes the test's
        // rows.
        w.reset();
        t->rollback();
        t.reset();
    }

    // ---- reference data

    // The income tax read from the scale rows once gives what CALC_DOD gives, for every amount
    // around the thresholds, before the first scale, on a day a scale changes and on two scales
    // (with the cache on and off).
    void incomeTaxAsTheProcedure()
    {
        // The scales are replaced by known ones: a 2007 version with stepped rows and flat rows of
        // 10 and 10.5 % from 2010; scale 3 has no rows in either.
        exec("delete from dod_l_percents");
        exec("delete from dod");
        const int v2007 = key(), v2010 = key();
        exec("insert into dod (id, from_date) values (?, '2007-01-01')", {v2007});
        exec("insert into dod (id, from_date) values (?, '2010-01-01')", {v2010});
        for (const QVariantList& b : QList<QVariantList>{{v2007, 1, 180, 0, 20}, {v2007, 1, 250, 14, 22},
                                                          {v2007, 1, 600, 91, 24}, {v2007, 2, 2160, 0, 20},
                                                          {v2010, 1, 0, 0, 10}, {v2010, 2, 0, 0, 10.5}})
            exec("insert into dod_l_percents (id, dod_id, m_y, over_suma, suma, percent) values (?, ?, ?, ?, ?, ?)",
                 {key(), b[0], b[1], b[2], b[3], b[4]});
        for (const bool caching : {true, false}) {
            TDMR dmr(*db, *t);
            dmr.setCaching(caching);
            // Dates before the first version, on each version's first day, on the last day of the
            // 2007 version and long after.
            for (const QDate& date : {d("2006-12-31"), d("2007-01-01"), d("2009-12-31"), d("2010-01-01"), d("2026-01-31")})
                for (const int scale : {1, 2, 3})
                    for (const double amount : {-5.0, 0.0, 0.004, 179.99, 180.0, 180.01, 250.0, 250.005, 599.99, 600.0,
                                                1234.567, 2160.0, 2160.01, 99999.99}) {
                        // The procedure's result rounded to cents; the engine must equal it
                        // exactly, with no tolerance.
                        const double expected =
                            roundx(2, SelectValue(*t, "select dods from calc_dod(?, ?, ?)", {date, amount, scale}).toDouble());
                        // The message names the date, scale and amount of a failing case.
                        QVERIFY2(dmr.CalcIncomeTax(scale, amount, date) == expected,
                                 qPrintable(QStringLiteral("%1 %2 %3").arg(date.toString(Qt::ISODate)).arg(scale).arg(amount)));
                    }
        }
    }

    void calcMethodsFollowTheVersionRule()
    {
        // The three version tables are emptied, the line tables first, leaving only the two
        // versions inserted here.
        exec("delete from additions_l_ins_pay");
        exec("delete from additions_l");
        exec("delete from additions");
        exec("insert into additions (id, from_date) values (?, ?)", {key(), d("2014-01-01")});
        const int v2017 = key();
        exec("insert into additions (id, from_date) values (?, ?)", {v2017, d("2017-01-01")});
        TDMR dmr(*db, *t);
        // Before the first version no methods apply and 0 comes back.
        QCOMPARE(dmr.SelectCalcMethods(d("2013-12-01")), 0);
        const int v2014 = dmr.SelectCalcMethods(d("2014-01-01"));
        QVERIFY(v2014 != 0);
        // A month between versions gets the latest version starting on or before it.
        QCOMPARE(dmr.SelectCalcMethods(d("2016-12-01")), v2014);
        // The flags follow the last month selected: December 2016 sets f2015, f2010 and f2008 but
        // not f2017.
        QVERIFY(!dmr.Flags().f2017 && dmr.Flags().f2015 && dmr.Flags().f2010 && dmr.Flags().f2008);
        QCOMPARE(dmr.SelectCalcMethods(d("2017-01-01")), v2017);
        QVERIFY(dmr.Flags().f2017);
    }

    void insPercLeavesOutCompensationPositionsAndDefaultsMissingPercentages()
    {
        // The newest payment map, to which two extra payments are attached below.
        const int map = SelectValue(*t, "select max(id) from ins_pay_bruto_sal_date").toInt();
        exec("update or insert into insurance_payments (id, name) values (?, 'вноска') matching (id)", {kFund + 6});
        exec("update or insert into insurance_payments (id, name) values (?, 'вноска') matching (id)", {kFund + 7});
        // kFund + 6 carries noi_e -1045 and kFund + 7 noi_e 30, each linked to the worker
        // insurance type.
        for (const QVariantList& f : QList<QVariantList>{{kFund + 6, -1045}, {kFund + 7, 30}}) {
            const int line = key();
            exec("insert into insurance_pay_bruto_salary (id, noi_e, noi_w, ins_pay_bruto_sal_date_id,"
                 " insurance_payment_id) values (?, ?, 1, ?, ?)", {line, f[1], map, f[0]});
            exec("insert into ins_pay_bruto_salary_l_ci (id, ins_pay_bruto_salary_id, insurance_type_id)"
                 " values (?, ?, ?)", {key(), line, kItWorker});
        }
        TDMR dmr(*db, *t);
        QHash<int, std::pair<double, double>> got;
        for (const InsPerc& p : dmr.GetInsPerc(monthEnd(month()), kItWorker)) got[p.paymentId] = {p.employer, p.worker};
        // The payment with -1045 is left out of the list.
        QVERIFY(!got.contains(kFund + 6));
        // The other comes back with both rates 0, as no percentage is found for it.
        QCOMPARE(got.value(kFund + 7), std::make_pair(0.0, 0.0));
        // A seeded fund keeps its employer and worker rates, 8.22 and 6.58.
        QCOMPARE(got.value(kFund + 1), std::make_pair(8.22, 6.58));
        // Before the first payment map there are no rates at all.
        QVERIFY(dmr.GetInsPerc(d("2018-12-31"), kItWorker).isEmpty());
    }

    void minimumInsurableIncomeByCategoryAndActivity()
    {
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(month());
        // In March 2020 position kOffice + 1 gets 1100 and kOffice + 9 gets 610.
        QCOMPARE(dmr.GetMinInsForPosition(kOffice + 1, {}, monthEnd(month())), 1100.0);
        QCOMPARE(dmr.GetMinInsForPosition(kOffice + 9, {}, monthEnd(month())), 610.0);
        // An activity without a number for any year matches the row numbered 0.
        exec("delete from economic_activities_l_nap");
        dmr.ClearCaches();   // the engine keeps what it read for one calculation
        // With the activity numbers gone, no row of minimum incomes matches and the result is 0.
        QCOMPARE(dmr.GetMinInsForPosition(kOffice + 1, {}, monthEnd(month())), 0.0);
        const int mi = SelectValue(*t, "select max(id) from min_insurances").toInt();
        // A row numbered 0 with 777 in s1 matches the activity that now has no number, giving 777.
        exec("insert into min_insurances_l (id, s1, min_insurances_id, trow) values (?, 777, ?, 0)", {key(), mi});
        dmr.ClearCaches();
        QCOMPARE(dmr.GetMinInsForPosition(kOffice + 1, {}, monthEnd(month())), 777.0);
        // The company has activity rows, so no warning; deleting them below produces one.
        QVERIFY(dmr.EconomicActivityWarning(monthEnd(month())).isEmpty());
        exec("delete from company_ea_l");
        // Each change is followed by ClearCaches, as otherwise the values read before would come
        // back.
        dmr.ClearCaches();
        QVERIFY(!dmr.EconomicActivityWarning(monthEnd(month())).isEmpty());
    }

    // A position whose category is not 1-9 stops the calculation, whether or not a row of
    // minimum incomes matches its activity (never a silent fall-back to the minimum wage).
    void positionWithoutCategoryIsRefused()
    {
        // A category with cipher 0, outside 1 to 9, given to a new position.
        exec("update or insert into categories_personnel (id, cipher, name) values (?, 0, 'извън 1-9') matching (id)",
             {kOffice + 20});
        exec("update or insert into offices (id, name, category_personnel_id, cipher_nkp) values (?, 'без категория',"
             " ?, '12345678') matching (id)", {kOffice + 20, kOffice + 20});
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(month());
        for (const bool rowMatches : {true, false}) {
            if (!rowMatches) exec("delete from min_insurances_l");
            // Cleared so the second pass rereads the minimum incomes after their deletion.
            dmr.ClearCaches();
            try {
                dmr.GetMinInsForPosition(kOffice + 20, {}, monthEnd(month()));
                // Reached only if GetMinInsForPosition returned instead of throwing.
                QFAIL("no refusal");
            } catch (const AppError& e) {
                QCOMPARE(e.message(), QStringLiteral("Длъжността (код %1) няма категория персонал от 1 до 9!").arg(kOffice + 20));
            }
        }
    }

    void calendarOfTheMonth()
    {
        exec("insert into no_holidays (id, for_date) values (?, ?)", {key(), d("2020-03-07")});
        exec("insert into no_holidays (id, for_date) values (?, ?)", {key(), d("2020-03-03")});
        TDMR dmr(*db, *t);
        // 7 March 2020 is a Saturday, working only because of the row above.
        QVERIFY(dmr.IsWorkingDay(d("2020-03-07")));    // a Saturday declared working
        QVERIFY(!dmr.IsWorkingDay(d("2020-03-03")));   // a holiday stays one
        QVERIFY(!dmr.IsWorkingDay(d("2020-03-08")));
        QVector<QDate> list{d("2000-01-01")};
        // March 2020 has 22 weekdays; less the 3 March holiday and plus Saturday 7 March, that is
        // 22 working days.
        QCOMPARE(dmr.CountWorkingDays(d("2020-03-01"), d("2020-03-31"), &list), 22);
        // The list is cleared first, so the 2000 date put in it is gone and only the 22 days
        // remain.
        QCOMPARE(list.size(), 22);
        // A reversed range counts nothing and still empties the list.
        QCOMPARE(dmr.CountWorkingDays(d("2020-03-31"), d("2020-03-01"), &list), 0);
        QVERIFY(list.isEmpty());
    }

    // ---- the day walk

    void employerSickDays_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("employerDays");
        QTest::addColumn<int>("noiDays");
        QTest::addColumn<double>("employerPay");
        // 31 January is the first employer day; 3 and 4 February the second and third, at 70 %.
        QTest::newRow("2020, across the month") << d("2020-02-01") << d("2020-01-31") << d("2020-02-14") << 1 << 2
                                                << 8 << 70.0;
        // Primary 0 marks a continuation: no employer days, and all 10 sick working days of
        // February go to NOI.
        QTest::newRow("2020, continuation") << d("2020-02-01") << d("2020-01-31") << d("2020-02-14") << 0 << 0 << 10
                                            << 0.0;
        // Before July 2010 only the first working day, at 100 %, which here lies in January.
        QTest::newRow("2009, across the month") << d("2009-02-01") << d("2009-01-30") << d("2009-02-13") << 1 << 0
                                                << 10 << 0.0;
        // 2 February 2009 is the first working day of the sickness and lies in February, so the
        // employer pays it in full, 1000 / 20 = 50; NOI takes the other 9 of the 10 days.
        QTest::newRow("2009, inside the month") << d("2009-02-01") << d("2009-02-02") << d("2009-02-13") << 1 << 1
                                                << 9 << 50.0;
    }
    void employerSickDays()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, primary);
        QFETCH(int, employerDays);
        QFETCH(int, noiDays);
        QFETCH(double, employerPay);
        const int person = addPerson();
        addContract(person, 1, d("2005-01-01"), 1000.0);
        addSick(person, from, to, primary);
        const int line = addLine(addSheet(month, 2), person);
        const LineRecord r = calcLine(person, line, month);
        // February has 20 working days in both 2009 and 2020.
        QCOMPARE(r.integer(C::DAYS), 20);
        QCOMPARE(r.integer(C::SICK_DAYS_E), employerDays);
        QCOMPARE(r.integer(C::SICK_DAYS), noiDays);
        // In the first 2020 row: 2 days × 1000 / 20 × 70 % = 70.
        QCOMPARE(r.num(C::SICK_SUM_E), employerPay);
        // Employer and NOI days are both taken out of the days worked.
        QCOMPARE(r.integer(C::WORK_DAYS), 20 - employerDays - noiDays);
        QCOMPARE(r.num(C::SICK_SUM), noiDays * 30.0);
        QCOMPARE(r.num(C::FROM_SUM_NOI_SICK), noiDays * 40.0);
    }

    void maternityWhileWorking()
    {
        const int person = addPerson();
        addContract(person, 1, d("2005-01-01"), 1000.0);
        // Type 7 with no daily average, over the whole of March.
        addSick(person, d("2020-03-01"), d("2020-03-31"), 1, 7, 0);
        const LineRecord r = calcLine(person, addLine(sheets.march, person), month());
        QCOMPARE(r.integer(C::WORK_MOTHER_DAYS), 21);
        QCOMPARE(r.integer(C::WORK_DAYS), 21);          // type 7 keeps the worked days
        QCOMPARE(r.num(C::RES_DP_2), 560.0);            // minIns / DAYS for each day
        QCOMPARE(r.num(C::SICK_SUM), 0.0);
    }

    void paidLeaveFromThePreviousMonth_data()
    {
        QTest::addColumn<double>("prevWorkSum");
        QTest::addColumn<int>("prevWorkDays");
        QTest::addColumn<QTime>("hours");
        // leaveSum covers the two leave days, 4 and 5 March; for part-time, 100 / 11 ≈ 9.09 a day
        // is below 4/8 × 610 / 21 ≈ 14.52, and 2 × 14.52 gives 29.05.
        QTest::addColumn<double>("leaveSum");
        // 1050 / 20 × 21 / 21 a day.
        QTest::newRow("average") << 1000.0 << 20 << QTime(8, 0) << 105.0;
        // 100 / 11 a day is below 4/8 × 610 / 21.
        QTest::newRow("minimum of part-time") << 50.0 << 11 << QTime(4, 0) << 29.05;
        // February with 10 worked days counts (КТ чл. 177 ал. 1: at least 10): 1050 / 10 × 21 / 21.
        QTest::newRow("exactly 10 worked days") << 1000.0 << 10 << QTime(8, 0) << 210.0;
        // With 9 worked days it does not: the contract's salary, 1050 / 21.
        QTest::newRow("no qualifying month") << 1000.0 << 9 << QTime(8, 0) << 100.0;
    }
    void paidLeaveFromThePreviousMonth()
    {
        QFETCH(double, prevWorkSum);
        QFETCH(int, prevWorkDays);
        QFETCH(QTime, hours);
        QFETCH(double, leaveSum);
        const int person = addPerson();
        const int contract = addContract(person, 1, d("2005-01-01"), 1050.0, hours);
        // The February line gives the base: WORK_SUM plus SERVICES_SUM, 1000 + 50 = 1050, over
        // prevWorkDays worked days.
        addLine(sheets.february, person, {{"WORK_SUM", prevWorkSum}, {"SERVICES_SUM", 50.0},
                                          {"WORK_DAYS", prevWorkDays}, {"DAYS", 21}});
        addLeave(person, contract, 1, d("2020-03-04"), d("2020-03-05"));
        const LineRecord r = calcLine(person, addLine(sheets.march, person), month());
        // The leave takes two of March's 21 working days, leaving 19 worked.
        QCOMPARE(r.integer(C::LEAVE_DAYS_P), 2);
        QCOMPARE(r.integer(C::WORK_DAYS), 19);
        QCOMPARE(r.num(C::LEAVE_SUM), leaveSum);
    }

    void unpaidLeaveKinds()
    {
        const int person = addPerson();
        const int contract = addContract(person, 1, d("2005-01-01"), 1000.0);
        // Kind 2 on 9–10 March, kind 3 on 11 March and kind 5 on 12–13 March: five working days in
        // all.
        addLeave(person, contract, 2, d("2020-03-09"), d("2020-03-10"));
        addLeave(person, contract, 3, d("2020-03-11"), d("2020-03-11"));
        addLeave(person, contract, 5, d("2020-03-12"), d("2020-03-13"));
        const LineRecord r = calcLine(person, addLine(sheets.march, person), month());
        QCOMPARE(r.integer(C::LEAVE_DAYS_NP), 2);
        QCOMPARE(r.integer(C::LEAVE_DAYS_NP_ZOV), 1);
        QCOMPARE(r.num(C::SE30), 2.0);
        QCOMPARE(r.num(C::SW30), roundx(2, 2 * 560.0 / 42));
        QCOMPARE(r.num(C::BASE_LEAVE_NP_ZOV), 40.0);    // 3 × 560 / 42, not cut
        // 21 working days less the five on leave leave 16, paid 1000 × 16 / 21 = 761.90.
        QCOMPARE(r.integer(C::WORK_DAYS), 16);
        QCOMPARE(r.num(C::WORK_SUM), roundx(2, 1000.0 * 16 / 21));
    }

    // ---- salary periods

    void salaryPeriods_data()
    {
        QTest::addColumn<QString>("chain");      // kind@date@salary;...
        QTest::addColumn<double>("salary");
        QTest::addColumn<int>("workDays");
        QTest::addColumn<double>("workSum");
        QTest::addColumn<QString>("periods");   // days×salary of the MONTH_DATA_L_SAL rows
        // Nine working days before the 16th (3 March is a holiday) and twelve from it: 428.57 +
        // 685.71 = 1114.28, each period rounded on its own.
        QTest::newRow("annex raises from the 16th") << "1@2019-01-01@1000;2@2020-03-16@1200" << 1200.0 << 21
                                                    << 1114.28 << "9x1000 12x1200";
        // The termination day is not worked: 2, 4–6, 9 and 10 March make 6 days, and 6 × 1000 / 21
        // = 285.71.
        QTest::newRow("terminated on the 11th") << "1@2019-01-01@1000;3@2020-03-11@0" << 1000.0 << 6 << 285.71
                                                << "6x1000";
        // From the 10th there are 16 working days: 16 × 1000 / 21 = 761.90.
        QTest::newRow("hired on the 10th") << "1@2020-03-10@1000" << 1000.0 << 16 << 761.9 << "16x1000";
        // An annex with the same salary starts no new period.
        QTest::newRow("annex, same salary") << "1@2019-01-01@1000;2@2020-03-16@1000" << 1000.0 << 21 << 1000.0
                                            << "21x1000";
    }
    void salaryPeriods()
    {
        QFETCH(QString, chain);
        QFETCH(double, salary);
        QFETCH(int, workDays);
        QFETCH(double, workSum);
        QFETCH(QString, periods);
        const int person = addPerson();
        // Each document gets the next position, so OFFICE_ID shows which document the line took it
        // from.
        int office = kOffice + 1;
        for (const QString& doc : chain.split(';')) {
            const QStringList f = doc.split('@');
            addContract(person, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate), f[2].toDouble(), QTime(8, 0),
                        office++);
        }
        const LineRecord r = calcLine(person, addLine(sheets.march, person), month());
        QCOMPARE(r.num(C::SALARY), salary);
        QCOMPARE(r.integer(C::DAYS), 21);
        QCOMPARE(r.integer(C::WORK_DAYS), workDays);
        QCOMPARE(r.num(C::WORK_SUM), workSum);
        QStringList got;
        // Each MONTH_DATA_L_SAL row as days x salary, in stored order.
        for (const SalaryRow& p : r.salaryRows) got << QStringLiteral("%1x%2").arg(p.workDays).arg(p.salary);
        QCOMPARE(got.join(' '), periods);
        // An annex that keeps the salary does not move the position either.
        if (chain.endsWith("@1000") && chain.contains("2@")) QCOMPARE(r.integer(C::OFFICE_ID), kOffice + 1);
    }

    // A correction recalculates a month on lines held in memory and keeps the stored periods.
    void inMemoryLineWithKeptPeriods()
    {
        const int person = addPerson();
        addContract(person, 1, d("2019-01-01"), 1000.0);
        addContract(person, 2, d("2020-03-16"), 1200.0);
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(month());
        LineStore store(*db, *t);
        // A blank line, not loaded from any sheet.
        LineRecord line = store.Blank(person, month());
        dmr.FillFromContracts(person, line, month(), monthEnd(month()));
        // true here, against false in calcLine, for a line held in memory.
        dmr.CalcDaysAndEarnings(person, line, true, monthEnd(month()), month());
        dmr.CalcContributionsAndNet(line, true, monthEnd(month()));
        QCOMPARE(line.num(C::WORK_SUM), 1114.28);
        QCOMPARE(line.num(C::BASE_BRUTO), 1114.28);
        // The periods are not put on the line; the engine keeps them, one at 1000 and one at 1200.
        QVERIFY(!line.salaryRowsSet);
        QCOMPARE(dmr.SalaryPeriods().size(), 2);
    }

    // ---- gross pay

    void socialAdditionsBefore2017AndFrom()
    {
        for (const QDate& month : {d("2016-03-01"), d("2017-03-01")}) {
            const int person = addPerson();
            addContract(person, 1, d("2005-01-01"), 1000.0);
            const int line = addLine(addSheet(month, 2), person, {{"PERCENT_SOCIAL", 10.0}});
            const LineRecord r = calcLine(person, line, month);
            // 10 % of 1000 is 100 in both years; before 2017 it stays out of BRUTO, from 2017 it
            // is in it, and ALL_SUMS holds it either way.
            QCOMPARE(r.num(C::SOCIAL_SUM_CALC), 100.0);
            QCOMPARE(r.num(C::BRUTO), month.year() >= 2017 ? 1100.0 : 1000.0);
            QCOMPARE(r.num(C::ALL_SUMS), 1100.0);
        }
    }

    void noiSickAllMonthHasNoGross()
    {
        const int person = addPerson();
        addContract(person, 1, d("2005-01-01"), 1000.0);
        // Primary 0 for the whole month: all 21 working days go to NOI at 30 a day, 630, with no
        // employer days and no work.
        addSick(person, d("2020-03-01"), d("2020-03-31"), 0, 1, 30);
        const LineRecord r = calcLine(person, addLine(sheets.march, person), month());
        QCOMPARE(r.num(C::WORK_SUM), 0.0);
        QCOMPARE(r.num(C::BRUTO), 0.0);
        QCOMPARE(r.num(C::ALL_SUMS), r.num(C::SICK_SUM));
        QCOMPARE(r.num(C::SICK_SUM), 630.0);
        QVERIFY(r.salaryRows.empty());
    }

    // ---- bases, contributions, tax, net

    void insurableBases_data()
    {
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QVariantMap>("expected");
        // BRUTO is capped at 3000; SE6 and SW6 are 8.22 % and 6.58 % of it, 246.6 and 197.4.
        QTest::newRow("gross above the maximum")
            << QVariantMap{{"BRUTO", 5000.0}} << QVariantMap{{"BASE_BRUTO", 3000.0}, {"SE6", 246.6}, {"SW6", 197.4}};
        // The capped gross fills all 3000, so the sick base is cut to 0.
        QTest::newRow("sick base cut first")
            << QVariantMap{{"BRUTO", 5000.0}, {"BASE_SICK_SUM_E", 400.0}}
            << QVariantMap{{"BASE_BRUTO", 3000.0}, {"BASE_SICK_SUM_E", 0.0}};
        // A gross of 2900 leaves 100 under the cap; the sick base keeps its 50 and the
        // unpaid-leave base is cut from 80 to the other 50.
        QTest::newRow("unpaid-leave base before the sick base")
            << QVariantMap{{"BRUTO", 2900.0}, {"BASE_LEAVE_NP_ZOV", 80.0}, {"BASE_SICK_SUM_E", 50.0}}
            << QVariantMap{{"BASE_BRUTO", 2900.0}, {"BASE_LEAVE_NP_ZOV", 50.0}, {"BASE_SICK_SUM_E", 50.0}};
        // Category 4 minimum 750, four hours of eight.
        QTest::newRow("minimum base of part-time")
            << QVariantMap{{"BRUTO", 250.0}, {"HOURS", QTime(4, 0)}} << QVariantMap{{"BASE_BRUTO", 375.0}};
        // 750 × 7 / 21 = 250, so a gross of 250 for seven days already meets the minimum.
        QTest::newRow("minimum for the days worked")
            << QVariantMap{{"BRUTO", 250.0}, {"WORK_DAYS", 7}} << QVariantMap{{"BASE_BRUTO", 250.0}};
        QTest::newRow("art. 7 exempts programme 2")
            << QVariantMap{{"BRUTO", 1000.0}, {"M7", 1}} << QVariantMap{{"SE2", QVariant()}, {"PE2", QVariant()}};
        // Without M7 the employer pays 1.2 on 1000 and the worker nothing.
        QTest::newRow("programme 2 otherwise")
            << QVariantMap{{"BRUTO", 1000.0}} << QVariantMap{{"SE2", 1.2}, {"PE2", 0.12}, {"SW2", QVariant()}};
        // The main contract's 2500 leaves 500 under the 3000 cap.
        QTest::newRow("insurable amount of the main contract")
            << QVariantMap{{"BRUTO", 1000.0}, {"INS_SUM_BASE_CONTRACT", 2500.0}} << QVariantMap{{"BASE_BRUTO", 500.0}};
    }
    void insurableBases()
    {
        QFETCH(QVariantMap, line);
        QFETCH(QVariantMap, expected);
        const LineRecord r = contributionLine(line);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Each expected column is looked up by name; a null expectation needs a null value,
            // not 0.
            const QVariant got = r.values()[r.layout().indexOf(it.key())];
            if (it.value().isNull())
                QVERIFY2(got.isNull(), qPrintable(it.key()));
            else
                QCOMPARE(got.toDouble(), it.value().toDouble());
        }
    }

    void advanceModeChargesOnlyTheEmployer()
    {
        // full = false is the advance mode.
        const LineRecord r = contributionLine({{"BRUTO", 300.0}}, false);
        QCOMPARE(r.num(C::BASE_BRUTO), 300.0);
        // 8.22 % of 300 = 24.66, with no worker share and no tax, so all 300 is paid out.
        QCOMPARE(r.numAt(r.layout().se(6)), 24.66);
        QVERIFY(r.values()[r.layout().sw(6)].isNull());
        QCOMPARE(r.num(C::PAY_SUM), 300.0);
        QVERIFY(r.isNull(C::DOD));
    }

    void taxReliefs_data()
    {
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("dod");
        QTest::addColumn<QVariant>("pw30");
        // A tenth of 600, 60, limits the relief; 600 − 60 = 540, taxed at 10 %, gives 54.
        QTest::newRow("voluntary insurance, limited to a tenth")
            << QVariantMap{{"BRUTO", 600.0}, {"VOLUNTARY_INS", 100.0}} << 540.0 << 54.0 << QVariant(60.0);
        // 25 is under the limit and deducted whole: 575 taxable, 57.5 tax.
        QTest::newRow("voluntary insurance below the limit")
            << QVariantMap{{"BRUTO", 600.0}, {"VOLUNTARY_INS", 25.0}} << 575.0 << 57.5 << QVariant(25.0);
        // The 660 relief exceeds 500, so the taxable amount stops at 0.
        QTest::newRow("disability capped at the taxable amount")
            << QVariantMap{{"BRUTO", 500.0}, {"INVALID", 1}} << 0.0 << 0.0 << QVariant();
        // 1000 − 660 = 340, taxed at 10 % is 34.
        QTest::newRow("disability relief 660")
            << QVariantMap{{"BRUTO", 1000.0}, {"INVALID", 1}} << 340.0 << 34.0 << QVariant();
    }
    void taxReliefs()
    {
        QFETCH(QVariantMap, line);
        QFETCH(double, taxable);
        QFETCH(double, dod);
        QFETCH(QVariant, pw30);
        // No contributions, so the taxable amount is the gross less the reliefs.
        line["INSURANCE_TYPE_ID"] = kItNoFunds;
        line["PW30"] = 999.0;   // a stale relief of an earlier calculation
        const LineRecord r = contributionLine(line);
        QCOMPARE(r.num(C::TAX_WITH_DOD), taxable);
        QCOMPARE(r.num(C::DOD), dod);
        // The stale 999 is cleared where no voluntary relief applies.
        QCOMPARE(r.isNull(C::PW30), pw30.isNull());
        if (!pw30.isNull()) QCOMPARE(r.num(C::PW30), pw30.toDouble());
        // None of the twenty employer contribution columns is set.
        for (int n = 1; n <= 20; ++n) QVERIFY(r.values()[r.layout().se(n)].isNull());
    }

    void advancesAreDeductedOnTheSalarySheet()
    {
        const int person = addPerson();
        // Two advance sheets of the month, with gross 200 and 150.
        for (double advance : {200.0, 150.0}) addLine(addSheet(month(), 1), person, {{"BRUTO", advance}});
        const int lineId = addLine(sheets.march, person, {{"OFFICE_ID", kOffice + 4}, {"INSURANCE_TYPE_ID", kItNoFunds},
                                                          {"BRUTO", 1000.0}, {"ALL_SUMS", 1000.0}, {"DAYS", 21},
                                                          {"WORK_DAYS", 21}, {"DEDUCTIONS", 20.0}});
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(month());
        LineStore store(*db, *t);
        LineRecord r = store.LoadLine(lineId);
        dmr.CalcContributionsAndNet(r, true, monthEnd(month()));
        // 10 % of 1000; deductions are 100 tax + 200 + 150 in advances + 20 = 470, leaving 530 to
        // pay, while RES_DP_1 is 1000 less the 100 tax.
        QCOMPARE(r.num(C::DOD), 100.0);
        QCOMPARE(r.num(C::ALL_DEDUCTIONS), 470.0);
        QCOMPARE(r.num(C::PAY_SUM), 530.0);
        QCOMPARE(r.num(C::RES_DP_1), 900.0);
    }

    // ---- the sheet

    void sheetWithAndWithoutCachesIsEqualAndStable()
    {
        TempFolder own;
        // Its own database with 300 generated lines, kept apart from the shared one.
        auto sheetDb = CreateDatabase(embeddedParams(own, "sheet.fdb"));
        FbTransaction tx(*sheetDb);
        tx.start();
        const Sheets s = generate(tx, 300);
        tx.commit();

        // Each run calculates the March sheet, then reads back every line and every salary period
        // row of it.
        auto calculate = [&](bool caching) {
            tx.start();
            TDMR dmr(*sheetDb, tx);
            dmr.setCaching(caching);
            const SheetCalcResult result = CalcSheet(dmr, s.march);
            LineStore store(*sheetDb, tx);
            std::vector<FbRow> rows;
            for (const LineRecord& l : store.LoadSheet(s.march)) rows.push_back(l.values());
            for (const FbRow& r : selectRows(tx, "select L.MONTH_DATA_ID, L.WORK_DAYS, L.SALARY from MONTH_DATA_L_SAL L"
                                                 " join MONTH_DATA M on M.ID = L.MONTH_DATA_ID where M.VEDO_ID = ?"
                                                 " order by L.MONTH_DATA_ID, L.ID", s.march))
                rows.push_back(r);
            return std::make_pair(result, rows);
        };
        // The cached run is rolled back, the fresh one committed, and the last run calculates
        // again over the committed results; all three must match.
        const auto cached = calculate(true);
        tx.rollback();
        const auto fresh = calculate(false);
        tx.commit();
        const auto again = calculate(true);
        tx.rollback();

        QCOMPARE(cached.first.lines, 300);
        // All 300 lines were already on the sheet, so none is added.
        QCOMPARE(cached.first.added, 0);
        QCOMPARE(cached.second.size(), fresh.second.size());
        QVERIFY(cached.second.size() > 300);   // lines and their salary periods
        for (size_t i = 0; i < cached.second.size(); ++i)
            for (int j = 0; j < fresh.second[i].size(); ++j) {
                const QVariant& f = fresh.second[i][j];
                for (const QVariant& other : {cached.second[i][j], again.second[i][j]})
                    if (other != f)
                        QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3 against %4")
                                             .arg(i).arg(j).arg(other.toString(), f.toString())));
            }
    }

    void sheetFollowsThePersonsUnderContract()
    {
        const int stays = addPerson();
        addContract(stays, 1, d("2010-01-01"), 900.0);
        const int left = addPerson();
        addContract(left, 1, d("2010-01-01"), 900.0);
        // Terminated on 1 February, before the sheet's month.
        addContract(left, 3, d("2020-02-01"), {});
        const int hired = addPerson();
        addContract(hired, 1, d("2020-03-20"), 900.0);
        const int sheet = addSheet(month(), 2);
        addLine(sheet, stays);
        const int gone = addLine(sheet, left);
        // The leaving person's line carries an extra sum and is removed all the same.
        exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 10)",
             {key(), gone, kExtraSum + 1});
        TDMR dmr(*db, *t);
        // The terminated person's line goes and the hire of 20 March is added, leaving two lines.
        const SheetCalcResult result = CalcSheet(dmr, sheet);
        QCOMPARE(result.added, 1);
        QCOMPARE(result.removed, 1);
        QCOMPARE(result.lines, 2);
        QCOMPARE(SelectValue(*t, "select count(*) from month_data where vedo_id = ? and person_id = ?", {sheet, hired})
                     .toInt(), 1);
        // 20, 23–27, 30 and 31 March: 8 working days.
        QCOMPARE(SelectValue(*t, "select work_days from month_data where vedo_id = ? and person_id = ?", {sheet, hired})
                     .toInt(), 8);
    }

    void sheetWithoutMethodsIsRefused()
    {
        // No methods exist for January 2018, so CalcSheet throws with this message.
        const int sheet = addSheet(d("2018-01-01"), 2);
        TDMR dmr(*db, *t);
        try {
            CalcSheet(dmr, sheet);
            QFAIL("calculated without methods");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("За този месец няма методи за изчисление на заплатите!"));
        }
    }
};

QTEST_GUILESS_MAIN(TestEngineCalc)
#include "test_engine_calc.moc"
