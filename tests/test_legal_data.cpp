// The legal reference data of a new database against published facts: minimum wage,
// insurable income limits, contribution percents, holidays, income tax, minimum insurable
// income, accident-fund classes and whole gross-to-net examples, 2009 to 2026, the euro
// from 2026 included.
#include "calc_sheet.h"
#include "codes.h"
#include "db/fb.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QMap>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace testsupport;

namespace {

QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

double round2(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

// Kinds of insured person with code 01 (employment contract, 3rd category).
constexpr int kEmployeeBornBefore1960 = 28;
constexpr int kEmployeeBornAfter1959 = 71;
constexpr int kAccidentFund = 39;

}

class TestLegalData : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params = {})
    {
        FbStatement s(*db, t.get());
        s.setSQL(sql);
        for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
        s.execute();
        return s.fetchAll();
    }

    // The company's main activity from `from`, by its code; the accident-fund trigger
    // sets the employer's percent of every year with classes.
    void setCompanyActivity(const QString& kid, const QDate& from, int kidVersion = 2008)
    {
        exec("update or insert into company (id, name) values (1, 'Фирма') matching (id)");
        exec("insert into company_ea_l (id, from_date, economic_activity_id, company_id)"
             " select gen_id(general_gen_id, 1), ?, min(id), 1 from economic_activities"
             " where cipher_kid = ? and coalesce(kid_version, 2008) = ?",
             {from, kid, kidVersion});
    }
    QVariant activityId(const QString& kid, int kidVersion = 2008)
    {
        return value("select min(id) from economic_activities where cipher_kid = ? and coalesce(kid_version, 2008) = ?",
                     {kid, kidVersion});
    }

    // The fixed nomenclature rows of one employee (key `k`): a town, a position of
    // category `category` (technicians, 3), a department.
    void nomenclature(int k, int category = 8)
    {
        exec("insert into districts (id, name) values (?, 'София')", {k});
        exec("insert into cities (id, district_id, name, ekatte) values (?, ?, 'София', '68134')", {k, k});
        exec("insert into educations (id, name) values (?, 'висше')", {k});
        exec("insert into specialitys (id, name) values (?, 'програмист')", {k});
        exec("insert into departaments (id, name) values (?, 'отдел')", {k});
        exec("insert into offices (id, name, category_personnel_id, cipher_nkp, law_h)"
             " values (?, 'програмист', ?, '25121001', 8)", {k, category});
    }
    // A 3rd-category employee (key `k`) with a full-time contract from `from` at `salary`, in the
    // currency of that date; the person is born after 1959.
    void hire(int k, const QDate& from, double salary, const QString& kid = QStringLiteral("62"), int kidVersion = 2008)
    {
        nomenclature(k);
        PayrollRows rows(*t, [k] { return k; });
        rows.addPerson(0, {{"CITY_ID", k}, {"EDUCATION_ID", k}, {"SPECIALITY_ID", k}});
        rows.addContract(k, ContractType::Contract, from,
                         {{"OFFICE_ID", k}, {"DEPARTAMENT_ID", k}, {"ECONOMIC_ACTIVITY_ID", activityId(kid, kidVersion)},
                          {"HOURS", QTime(8, 0)}, {"PRACTICE", 0}, {"SPECIALITY_PRACTICE", 0}, {"PRACTICE_IN_COMPANY", 0},
                          {"SALARY", salary}, {"INSURANCE_TYPE_ID", kEmployeeBornAfter1959}});
    }
    // An annex to contract `contract` from `from` with a new salary.
    void annex(int k, int contract, const QDate& from, double salary)
    {
        const FbRow c = rows("select person_id, office_id, departament_id, economic_activity_id, hours, insurance_type_id"
                             " from contracts where id = ?", {contract}).at(0);
        PayrollRows(*t, [k] { return k; })
            .addContract(c[0].toInt(), ContractType::Annex, from,
                         {{"CONTRACT_ID", contract}, {"CONTRACT_NUMBER", 2}, {"OFFICE_ID", c[1]}, {"DEPARTAMENT_ID", c[2]},
                          {"ECONOMIC_ACTIVITY_ID", c[3]}, {"HOURS", c[4]}, {"PRACTICE", 0}, {"SPECIALITY_PRACTICE", 0},
                          {"PRACTICE_IN_COMPANY", 0}, {"SALARY", salary}, {"INSURANCE_TYPE_ID", c[5]}});
    }
    // The salary sheet of `month` (key `k`) calculated by the engine; its lines.
    std::vector<FbRow> calculate(int k, const QDate& month)
    {
        PayrollRows(*t, [k] { return k; }).addSheet(month, SheetKind::Salary);
        TDMR dmr(*db, *t);
        CalcSheet(dmr, k);
        return rows("select bruto, bruto - tax_with_dod, tax_with_dod, dod, pay_sum, sick_days_e, leave_sum, work_days"
                    " from month_data where vedo_id = ? order by person_id", {k});
    }

    // Contributions charged on the gross pay: (programme slot, employer %, worker %)
    // for every fund of the kind that the calculation methods book on the gross base.
    std::vector<FbRow> grossContributions(const QDate& date, int insuranceType)
    {
        return rows("select ip.sum_e, ip.sum_w, p.percent_employer, p.percent_worker"
                    " from get_ins_perc(?, ?) p"
                    " join additions_l_ins_pay ip on ip.insurance_payment_id = p.insurance_payment_id"
                    " join additions_l l on l.id = ip.addition_l_id and l.add_type_id = 1"
                    " where l.addition_id = (select first 1 id from additions where from_date <= ?"
                    "                        order by from_date desc, id desc)",
                    {date, insuranceType, date});
    }

private Q_SLOTS:
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }

    void init()
    {
        t = std::make_unique<FbTransaction>(*db);
        t->start();
    }

    void cleanup()
    {
        t->rollback();
        t.reset();
    }

    void minimumWage_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("salary");
        QTest::newRow("2009") << d("2009-06-30") << 240.0;
        QTest::newRow("2011 before September") << d("2011-08-31") << 240.0;
        QTest::newRow("2011 from September") << d("2011-09-30") << 270.0;
        QTest::newRow("2012 before May") << d("2012-04-30") << 270.0;
        QTest::newRow("2012 from May") << d("2012-05-31") << 290.0;
        QTest::newRow("2015 first half") << d("2015-06-30") << 360.0;
        QTest::newRow("2015 from July") << d("2015-07-31") << 380.0;
        QTest::newRow("2017") << d("2017-01-31") << 460.0;
        QTest::newRow("2018") << d("2018-12-31") << 510.0;
        QTest::newRow("2019") << d("2019-06-30") << 560.0;
        QTest::newRow("2020") << d("2020-06-30") << 610.0;
        QTest::newRow("2021") << d("2021-06-30") << 650.0;
        QTest::newRow("2022 before April") << d("2022-03-31") << 650.0;
        QTest::newRow("2022 from April") << d("2022-04-01") << 710.0;
        QTest::newRow("2023") << d("2023-01-31") << 780.0;
        QTest::newRow("2024") << d("2024-06-30") << 933.0;
        QTest::newRow("2025") << d("2025-12-31") << 1077.0;
        QTest::newRow("2026 in euro") << d("2026-01-01") << 620.20;
    }
    void minimumWage()
    {
        QFETCH(QDate, date);
        QFETCH(double, salary);
        QCOMPARE(value("select first 1 salary from min_work_salary where from_date <= ? order by from_date desc",
                       {date}).toDouble(), salary);
    }

    void insurableIncome_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("minimum");
        QTest::newRow("2009") << d("2009-01-31") << 2000.0 << 260.0;
        QTest::newRow("2012 keeps 2010") << d("2012-12-31") << 2000.0 << 420.0;
        QTest::newRow("2013") << d("2013-03-31") << 2200.0 << 420.0;
        QTest::newRow("2014") << d("2014-03-31") << 2400.0 << 420.0;
        QTest::newRow("2017") << d("2017-03-31") << 2600.0 << 460.0;
        QTest::newRow("2018") << d("2018-03-31") << 2600.0 << 510.0;
        QTest::newRow("2019") << d("2019-03-31") << 3000.0 << 560.0;
        QTest::newRow("2020") << d("2020-03-31") << 3000.0 << 610.0;
        QTest::newRow("2021") << d("2021-03-31") << 3000.0 << 650.0;
        QTest::newRow("2022 January-March") << d("2022-03-31") << 3000.0 << 650.0;
        QTest::newRow("2022 from April") << d("2022-04-01") << 3400.0 << 710.0;
        QTest::newRow("2023 January-July") << d("2023-07-31") << 3400.0 << 710.0;
        QTest::newRow("2023 from August") << d("2023-08-01") << 3400.0 << 780.0;
        QTest::newRow("2024") << d("2024-06-30") << 3750.0 << 933.0;
        QTest::newRow("2025 January-March") << d("2025-03-31") << 3750.0 << 933.0;
        QTest::newRow("2025 from April") << d("2025-04-01") << 4130.0 << 1077.0;
        QTest::newRow("2026 January-July, euro") << d("2026-07-31") << 2111.64 << 550.66;
        QTest::newRow("2026 from August, euro") << d("2026-08-01") << 2300.0 << 620.20;
    }
    void insurableIncome()
    {
        QFETCH(QDate, date);
        QFETCH(double, maximum);
        QFETCH(double, minimum);
        const auto r = rows("select first 1 max_income, min_income from max_min_insurance_income"
                            " where from_date <= ? order by from_date desc", {date});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0][0].toDouble(), maximum);
        QCOMPARE(r[0][1].toDouble(), minimum);
    }

    // Employer and employee totals on the gross pay of a 3rd-category employee in an
    // activity of the lowest accident class (0.4 %), born after 1959 unless stated.
    void contributionTotals_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("insuranceType");
        QTest::addColumn<double>("employer");
        QTest::addColumn<double>("employee");
        QTest::newRow("2009 with ГВРС") << d("2009-03-31") << kEmployeeBornAfter1959 << 18.0 << 13.0;
        QTest::newRow("2010") << d("2010-03-31") << kEmployeeBornAfter1959 << 16.9 << 12.1;
        QTest::newRow("2012 keeps 2011") << d("2012-03-31") << kEmployeeBornAfter1959 << 17.8 << 12.9;
        QTest::newRow("2013 with its own accident class") << d("2013-03-31") << kEmployeeBornAfter1959 << 17.8 << 12.9;
        QTest::newRow("2016") << d("2016-03-31") << kEmployeeBornAfter1959 << 17.8 << 12.9;
        QTest::newRow("2017") << d("2017-03-31") << kEmployeeBornAfter1959 << 18.36 << 13.34;
        QTest::newRow("2018") << d("2018-03-31") << kEmployeeBornAfter1959 << 18.92 << 13.78;
        QTest::newRow("2018 born before 1960") << d("2018-03-31") << kEmployeeBornBefore1960 << 18.92 << 13.78;
        // 2019-2026 unchanged (КСО чл. 6; ЗБДОО of each year: no ГВРС), on every set of the year.
        for (const char* date : {"2019-03-31", "2020-03-31", "2021-03-31", "2022-03-31", "2022-04-30", "2023-03-31",
                                 "2023-08-31", "2024-03-31", "2025-03-31", "2025-04-30", "2026-03-31", "2026-08-31"}) {
            QTest::addRow("%s", date) << d(date) << kEmployeeBornAfter1959 << 18.92 << 13.78;
            QTest::addRow("%s born before 1960", date) << d(date) << kEmployeeBornBefore1960 << 18.92 << 13.78;
        }
    }
    void contributionTotals()
    {
        QFETCH(QDate, date);
        QFETCH(int, insuranceType);
        QFETCH(double, employer);
        QFETCH(double, employee);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
        // IT stays in the 0.4 class of КИД-2025 too.
        setCompanyActivity(QStringLiteral("62"), d("2025-04-01"), 2025);
        // Before 2013 the class is the operator's; the shipped 0.4 is the lowest one.
        double e = 0, w = 0;
        for (const FbRow& r : grossContributions(date, insuranceType)) {
            e += r[2].toDouble();
            w += r[3].toDouble();
        }
        QCOMPARE(round2(e), employer);
        QCOMPARE(round2(w), employee);
    }

    // GET_INS_PERC by year and kind of insured person: employer / worker percents of the
    // ДОО line (Пенсии + ОЗМ + Безработица), the supplementary pension funds and health
    // insurance, as the yearly public tables give them (КСО чл. 6 and чл. 157, ЗЗО чл. 40,
    // ЗБДОО of each year). Пенсии: 2009 18 = 10 / 8 (13 = 7.2 / 5.8 born after 1959), 2010
    // 16 = 8.9 / 7.1 (11 = 6.1 / 4.9), 2011-2016 17.8 = 9.9 / 7.9 (12.8 = 7.1 / 5.7), 2017
    // 18.8 = 10.46 / 8.34 (13.8 = 7.66 / 6.14), 2018 19.8 = 11.02 / 8.78 (14.8 = 8.22 / 6.58);
    // ОЗМ 3.5 and Безработица 1 split 60:40; I and II category +3 employer; УПФ 2.8 / 2.2;
    // ППФ 12 (I) and 7 (II); ЗО 4.8 / 3.2; state servants' ДОО all paid by the employer;
    // self-insured: Пенсии and ОЗМ, no unemployment; civil contracts: Пенсии only.
    void contributionPercents_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("insuranceType");
        QTest::addColumn<QList<double>>("expected");  // ДОО e/w, ДЗПО e/w, ЗО e/w; NaN: not checked
        struct Year { int year; double before[2]; double after[2]; };
        const Year years[] = {{2009, {10, 8}, {7.2, 5.8}},       {2010, {8.9, 7.1}, {6.1, 4.9}},
                              {2011, {9.9, 7.9}, {7.1, 5.7}},    {2012, {9.9, 7.9}, {7.1, 5.7}},
                              {2013, {9.9, 7.9}, {7.1, 5.7}},    {2014, {9.9, 7.9}, {7.1, 5.7}},
                              {2015, {9.9, 7.9}, {7.1, 5.7}},    {2016, {9.9, 7.9}, {7.1, 5.7}},
                              {2017, {10.46, 8.34}, {7.66, 6.14}}, {2018, {11.02, 8.78}, {8.22, 6.58}}};
        const double n = qQNaN();
        for (const Year& y : years) {
            const QDate date(y.year, 3, 31);
            auto row = [&](const char* kind, int type, QList<double> expected) {
                QTest::addRow("%d %s", y.year, kind) << date << type << expected;
            };
            const double* b = y.before;
            const double* a = y.after;
            row("01 before 1960", 28, {b[0] + 2.7, b[1] + 1.8, 0, 0, 4.8, 3.2});
            row("01 after 1959", 71, {a[0] + 2.7, a[1] + 1.8, 2.8, 2.2, 4.8, 3.2});
            row("02 before 1960", 29, {b[0] + 5.7, b[1] + 1.8, 12, 0, 4.8, 3.2});
            row("02 after 1959", 72, {a[0] + 5.7, a[1] + 1.8, 14.8, 2.2, 4.8, 3.2});
            row("03 before 1960", 30, {b[0] + 5.7, b[1] + 1.8, 7, 0, 4.8, 3.2});
            row("03 after 1959", 73, {a[0] + 5.7, a[1] + 1.8, 9.8, 2.2, 4.8, 3.2});
            row("05 state servant before 1960", 32, {b[0] + b[1] + 4.5, 0, n, n, n, n});
            row("05 state servant after 1959", 76, {a[0] + a[1] + 4.5, 0, n, n, n, n});
            row("12 self-insured before 1960", 36, {0, b[0] + b[1] + 3.5, n, n, 0, 8});
            row("12 self-insured after 1959", 79, {0, a[0] + a[1] + 3.5, 0, 5, 0, 8});
            row("12 self-insured, pension only", 80, {0, a[0] + a[1], 0, 5, 0, 8});
            row("14 civil contract before 1960", 35, {b[0], b[1], 0, 0, 4.8, 3.2});
            row("14 civil contract after 1959", 78, {a[0], a[1], 2.8, 2.2, 4.8, 3.2});
        }
    }
    void contributionPercents()
    {
        QFETCH(QDate, date);
        QFETCH(int, insuranceType);
        QFETCH(QList<double>, expected);
        QList<double> got(6, 0);
        for (const FbRow& r : rows("select insurance_payment_id, percent_employer, percent_worker from get_ins_perc(?, ?)",
                                   {date, insuranceType})) {
            const int fund = r[0].toInt();
            const int group = fund <= 12 ? 0 : fund <= 17 ? 1 : fund >= 20 && fund <= 22 ? 2 : -1;
            if (group < 0) continue;
            got[group * 2] += r[1].toDouble();
            got[group * 2 + 1] += r[2].toDouble();
        }
        for (int i = 0; i < 6; ++i)
            if (!qIsNaN(expected[i])) QCOMPARE(round2(got[i]), round2(expected[i]));
    }

    // ГВРС where a public source gives the year's rate: 0.1 in 2009, none from 2011 (ЗБДОО
    // 2011) and in 2015 (NRA table of 2015).
    void guaranteedReceivablesFund()
    {
        const QList<std::pair<QDate, double>> years{{d("2009-06-30"), 0.1}, {d("2011-06-30"), 0}, {d("2015-06-30"), 0}};
        for (const auto& [date, percent] : years) {
            double e = -1;
            for (const FbRow& r : rows("select insurance_payment_id, percent_employer from get_ins_perc(?, ?)",
                                       {date, kEmployeeBornAfter1959}))
                if (r[0].toInt() == 19) e = r[1].toDouble();
            QCOMPARE(e < 0 ? 0.0 : e, percent);
        }
    }

    void employeeGetsTheFundsOfTheYear()
    {
        QSet<int> funds;
        for (const FbRow& r : rows("select insurance_payment_id from get_ins_perc(?, ?)",
                                   {d("2018-01-31"), kEmployeeBornAfter1959}))
            funds.insert(r[0].toInt());
        // ДОО, ДЗПО (universal fund), ГВРС (0 %), ЗО, accident fund; ЗО on sick and unpaid
        // leave; pension on the compensation of КТ чл. 222; no social-expense base from 2017.
        QCOMPARE(funds, (QSet<int>{2, 13, 19, 20, 23, 24, 28, kAccidentFund}));
        QVERIFY(rows("select 1 from get_ins_perc(?, ?)", {d("2008-12-31"), kEmployeeBornAfter1959}).empty());
    }

    // Accident-fund class of the company's activity on 1 January (КИД-2008 division):
    // whenever the activity is entered, and 0 when there is none.
    void accidentFundRate_data()
    {
        QTest::addColumn<QString>("kid");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("year");
        QTest::addColumn<double>("percent");
        QTest::newRow("IT 2018") << "62" << d("2010-05-01") << 2018 << 0.4;
        QTest::newRow("construction 2018") << "41" << d("2010-05-01") << 2018 << 1.1;
        QTest::newRow("food 2015") << "101" << d("2014-12-31") << 2015 << 0.7;
        QTest::newRow("registered after 1 January") << "41" << d("2018-01-02") << 2018 << 0.0;
        QTest::newRow("mining 2014") << "0811" << d("2013-01-01") << 2014 << 1.1;
        QTest::newRow("construction 2013, a class below 2014") << "41" << d("2010-05-01") << 2013 << 0.9;
        QTest::newRow("IT 2013") << "62" << d("2010-05-01") << 2013 << 0.4;
    }
    void accidentFundRate()
    {
        QFETCH(QString, kid);
        QFETCH(QDate, from);
        QFETCH(int, year);
        QFETCH(double, percent);
        const QString sql = QStringLiteral(
            "select l.percent_employer from ins_pay_bruto_sal_p p join ins_pay_bruto_sal_p_l l"
            " on l.ins_pay_bruto_sal_p_id = p.id where p.from_date = ? and l.insurance_payment_id = %1")
                                .arg(kAccidentFund);
        QCOMPARE(value(sql, {QDate(year, 1, 1)}).toDouble(), 0.0);
        setCompanyActivity(kid, from);
        QCOMPARE(value(sql, {QDate(year, 1, 1)}).toDouble(), percent);
        exec("delete from company_ea_l");
        QCOMPARE(value(sql, {QDate(year, 1, 1)}).toDouble(), 0.0);
    }

    // Working days of each month from IS_HOLIDAY (a weekday that is a holiday is off, a
    // weekend day listed as worked is on), against the published calendars of the year:
    // the fixed holidays and Easter of КТ чл. 154, ал. 1, the days the Council of
    // Ministers moved to Saturdays up to 2016, and from 2017 the first working days after
    // a holiday on a weekend. Monthly figures published: 2013 ppni.bg, 2014 pluton1.com,
    // 2015 trudipravo.bg; the other years follow from the decisions named in the data.
    void workingDaysOfTheMonths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<int>("total");
        QTest::newRow("2009") << 2009 << QList<int>{21, 20, 21, 21, 19, 22, 23, 21, 21, 22, 21, 21} << 253;
        QTest::newRow("2010") << 2010 << QList<int>{20, 20, 22, 20, 19, 22, 22, 22, 20, 21, 22, 22} << 252;
        QTest::newRow("2011") << 2011 << QList<int>{21, 20, 22, 19, 20, 22, 21, 23, 20, 21, 22, 21} << 252;
        QTest::newRow("2012") << 2012 << QList<int>{22, 21, 22, 19, 21, 21, 22, 23, 19, 23, 22, 18} << 253;
        QTest::newRow("2013") << 2013 << QList<int>{22, 20, 21, 22, 19, 20, 23, 22, 20, 23, 21, 19} << 252;
        QTest::newRow("2014") << 2014 << QList<int>{22, 20, 20, 20, 20, 21, 23, 21, 21, 23, 20, 20} << 251;
        QTest::newRow("2015") << 2015 << QList<int>{21, 20, 21, 20, 19, 22, 23, 21, 21, 22, 21, 21} << 252;
        QTest::newRow("2016") << 2016 << QList<int>{20, 21, 22, 20, 19, 22, 21, 23, 20, 21, 22, 21} << 252;
        QTest::newRow("2017 weekend holidays moved on") << 2017 << QList<int>{21, 20, 22, 18, 20, 22, 21, 23, 19, 22, 22, 18} << 248;
        QTest::newRow("2018 weekend holidays moved on") << 2018 << QList<int>{22, 20, 21, 19, 20, 21, 22, 23, 18, 23, 22, 18} << 249;
        // 2019-2026: the published calendars (manager.bg, kompasbg.com, actualno.com, radiomilena.com,
        // sofia24.bg, dbr.bg, varna24.bg, trud.bg); 31.12.2025 and 2.01.2026 off by decision of
        // the Council of Ministers.
        QTest::newRow("2019") << 2019 << QList<int>{22, 20, 20, 20, 20, 20, 23, 22, 19, 23, 21, 19} << 249;
        QTest::newRow("2020") << 2020 << QList<int>{22, 20, 21, 20, 18, 22, 23, 21, 20, 22, 21, 20} << 250;
        QTest::newRow("2021 1 May on Holy Saturday") << 2021 << QList<int>{20, 20, 22, 21, 17, 22, 22, 22, 20, 21, 22, 20} << 249;
        QTest::newRow("2022") << 2022 << QList<int>{20, 20, 22, 19, 19, 22, 21, 23, 20, 21, 22, 19} << 248;
        QTest::newRow("2023") << 2023 << QList<int>{21, 20, 22, 18, 20, 22, 21, 23, 19, 22, 22, 18} << 248;
        QTest::newRow("2024") << 2024 << QList<int>{22, 21, 20, 22, 19, 20, 23, 22, 19, 23, 21, 19} << 251;
        QTest::newRow("2025 with 31 December off") << 2025 << QList<int>{22, 20, 20, 20, 19, 21, 23, 21, 20, 23, 20, 19} << 248;
        QTest::newRow("2026 with 2 January off") << 2026 << QList<int>{20, 20, 21, 20, 18, 22, 23, 21, 20, 22, 21, 20} << 248;
    }
    void workingDaysOfTheMonths()
    {
        QFETCH(int, year);
        QFETCH(QList<int>, months);
        QFETCH(int, total);
        QList<int> counted(12, 0);
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const auto r = rows("select yes, no_hol from is_holiday(?)", {day});
            const bool weekday = day.dayOfWeek() <= 5;
            if ((weekday && r[0][0].toInt() == 0) || (!weekday && r[0][1].toInt() == 1)) ++counted[day.month() - 1];
        }
        QCOMPARE(counted, months);
        QCOMPARE(std::accumulate(counted.begin(), counted.end(), 0), total);
    }

    void easter2018IsFourDaysOff()
    {
        for (int day = 6; day <= 10; ++day) {
            const auto r = rows("select yes from is_holiday(?)", {QDate(2018, 4, day)});
            QCOMPARE(r[0][0].toInt(), day <= 9 ? 1 : 0);
        }
    }

    void incomeTaxIsFlatTenPercent()
    {
        for (const QDate& date : {d("2009-01-31"), d("2018-12-31")})
            QCOMPARE(round2(value("select dods from calc_dod(?, 862.20, 1)", {date}).toDouble()), 86.22);
    }

    void minimumInsurableIncome_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("minimum");
        QTest::newRow("2015 agriculture managers") << 2015 << "01" << 1 << 929.0;
        QTest::newRow("2015 IT clerks") << 2015 << "62" << 4 << 360.0;
        QTest::newRow("2018 IT managers") << 2018 << "62" << 1 << 1008.0;
        QTest::newRow("2018 IT technicians") << 2018 << "62" << 3 << 528.0;
    }
    void minimumInsurableIncome()
    {
        QFETCH(int, year);
        QFETCH(QString, kid);
        QFETCH(int, group);
        QFETCH(double, minimum);
        QCOMPARE(value("select count(*) from min_insurances_l l join min_insurances m on m.id = l.min_insurances_id"
                       " where m.from_date = ?", {QDate(year, 1, 1)}).toInt(), 85);
        const QString sql = QStringLiteral(
            "select l.s%1 from min_insurances_l l join min_insurances m on m.id = l.min_insurances_id"
            " where m.from_date = ? and l.trow = (select first 1 n.nap_number from economic_activities_l_nap n"
            " join economic_activities a on a.id = n.economic_activity_id"
            " where a.cipher_kid = ? and n.yyyy <= ? order by n.yyyy desc)").arg(group);
        QCOMPARE(value(sql, {QDate(year, 1, 1), kid, year}).toDouble(), minimum);
    }

    void paymentCodes_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("paymentType");
        QTest::addColumn<QString>("code");
        QTest::newRow("2013 ДОО") << d("2013-06-01") << 1 << "550101";
        QTest::newRow("2013 ЗО") << d("2013-06-01") << 9 << "560101";
        QTest::newRow("2014 ДОО") << d("2014-03-01") << 1 << "551111";
        QTest::newRow("2018 ДЗПО") << d("2018-01-01") << 7 << "581111";
        QTest::newRow("2018 ЗО") << d("2018-01-01") << 9 << "561111";
        QTest::newRow("2023 from October ДОО") << d("2023-10-01") << 1 << "551111";
        QTest::newRow("2026 ЗО") << d("2026-01-01") << 9 << "561111";
    }
    // The revenue agency's accounts at the БНБ from 1.10.2023 (ipsb.bg), by kind of payment.
    void revenueAgencyAccountsFromOctober2023()
    {
        const QString sql = QStringLiteral(
            "select l.acc from pay_type_ciphers_l l where l.payment_type_id = ? and l.pay_type_ciphers_id ="
            " (select first 1 id from pay_type_ciphers where from_date <= ? order by from_date desc)");
        QCOMPARE(value(sql, {1, d("2023-10-01")}).toString(), QStringLiteral("BG97BNBG96618000112001"));
        QCOMPARE(value(sql, {7, d("2026-01-01")}).toString(), QStringLiteral("BG65BNBG96618000111801"));
        QCOMPARE(value(sql, {9, d("2026-01-01")}).toString(), QStringLiteral("BG16BNBG96618000112101"));
        QVERIFY(value(sql, {1, d("2023-09-30")}).toString() != QStringLiteral("BG97BNBG96618000112001"));
    }

    void paymentCodes()
    {
        QFETCH(QDate, date);
        QFETCH(int, paymentType);
        QFETCH(QString, code);
        QCOMPARE(value("select l.cipher from pay_type_ciphers_l l where l.payment_type_id = ? and"
                       " l.pay_type_ciphers_id = (select first 1 id from pay_type_ciphers where from_date <= ?"
                       " order by from_date desc)", {paymentType, date}).toString(), code);
    }

    // Gross to net for a full month: base = gross up to the maximum insurable income,
    // each programme's employee amount rounded, tax 10 % of gross less contributions.
    void grossToNet_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<double>("net");
        QTest::newRow("2016 1000") << d("2016-05-31") << 1000.0 << 129.00 << 783.90;
        QTest::newRow("2017 1500 (ДОО 119.10)") << d("2017-08-31") << 1500.0 << 200.10 << 1169.91;
        QTest::newRow("2017 3000 over the cap") << d("2017-05-31") << 3000.0 << 346.84 << 2387.84;
        QTest::newRow("2018 1000") << d("2018-05-31") << 1000.0 << 137.80 << 775.98;
        QTest::newRow("2018 3000 over the cap") << d("2018-05-31") << 3000.0 << 358.28 << 2377.55;
    }
    void grossToNet()
    {
        QFETCH(QDate, date);
        QFETCH(double, gross);
        QFETCH(double, contributions);
        QFETCH(double, net);
        const double cap = value("select first 1 max_income from max_min_insurance_income where from_date <= ?"
                                 " order by from_date desc", {date}).toDouble();
        const double base = std::min(gross, cap);
        QMap<QString, double> slots;
        for (const FbRow& r : grossContributions(date, kEmployeeBornAfter1959))
            if (!r[1].isNull()) slots[r[1].toString()] += r[3].toDouble() * base / 100;
        double w = 0;
        for (double amount : slots) w = round2(w + round2(amount));
        QCOMPARE(w, contributions);
        const double tax = round2(value("select dods from calc_dod(?, ?, 1)", {date, round2(gross - w)}).toDouble());
        QCOMPARE(round2(gross - w - tax), net);
    }

    // A whole month through the payroll engine on the shipped data: a 3rd-category employee
    // born after 1959 (kind 01) with 1000.00 a month, working the full month, in an IT company
    // (accident class 0.4). Published figures: 2018 (rates unchanged in 2019) infograf.bg
    // "нетна заплата" 1000.00 -> 775.98, with ДОО 8.38 %, ДЗПО 2.2 %, ЗО 3.2 % (kik-info 2018
    // table); 2014: ДОО 7.5 % (5.7 Пенсии + 1.4 ОЗМ + 0.4 Безработица), ДЗПО 2.2 %, ЗО 3.2 %
    // (SSA "Social Security Programs Throughout the World: Europe 2014", КСО чл. 6), tax 10 %.
    void fullMonthThroughTheEngine_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("toPay");
        QTest::newRow("March 2018") << d("2018-03-01") << 137.80 << 862.20 << 86.22 << 775.98;
        QTest::newRow("March 2014") << d("2014-03-01") << 129.00 << 871.00 << 87.10 << 783.90;
    }
    void fullMonthThroughTheEngine()
    {
        QFETCH(QDate, month);
        QFETCH(double, contributions);
        QFETCH(double, taxable);
        QFETCH(double, tax);
        QFETCH(double, toPay);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
        hire(990001, d("2013-01-02"), 1000);
        const auto r = calculate(990001, month);
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(round2(r[0][0].toDouble()), 1000.00);
        QCOMPARE(round2(r[0][1].toDouble()), contributions);
        QCOMPARE(round2(r[0][2].toDouble()), taxable);
        QCOMPARE(round2(r[0][3].toDouble()), tax);
        QCOMPARE(round2(r[0][4].toDouble()), toPay);
    }

    // Whole months of 2019-2026 through the engine on a new database, the company in IT (КИД-2008
    // 62, from 1.04.2025 КИД-2025 62: accident class 0.4), a technician (group 3) born after 1959.
    // Employee 13.78 % in three programmes, each rounded: ДОО 8.38, ДЗПО 2.2, ЗО 3.2 (КСО чл. 6,
    // unchanged 2019-2026); tax 10 % of gross less contributions. Derivations:
    // - 1000 in any month of 2019-2026: 83.80 + 22.00 + 32.00 = 137.80, tax 86.22, net 775.98;
    //   in 2026 a contract of 1000 euro signed in 2026.
    // - 1000 from May 2025 is below the minimum of its row, 1077 (ЗБДОО 2025 Прил. 1А row 70):
    //   contributions on 1077: 90.25 + 23.69 + 34.46 = 148.40, tax 85.16, net 766.44.
    // - 5000 in 2025 over the cap: January-March 3750 (ЗБДОО 2025 чл. 9 т. 1): 314.25 + 82.50 + 120.00,
    //   net 4034.92; April-December 4130: 346.09 + 90.86 + 132.16 = 569.11, tax 443.09, net 3987.80.
    // - 2500 euro in 2026: to July cap 2111.64: 176.96 + 46.46 + 67.57 = 290.99, tax 220.90, net
    //   1988.11; from August cap 2300: 192.74 + 50.60 + 73.60 = 316.94, tax 218.31, net 1964.75.
    // - A contract of 2000 leva signed in 2024: December 2025 275.60, tax 172.44, net 1551.96 leva;
    //   January 2026 the salary is read in euro, 2000 / 1.95583 = 1022.5838 rounded up to 1022.59
    //   (ЗВЕРБ чл. 45): 85.69 + 22.50 + 32.72 = 140.91, tax 88.17, net 793.51 euro.
    void monthsOf2019To2026ThroughTheEngine_data()
    {
        QTest::addColumn<QDate>("signedOn");
        QTest::addColumn<double>("salary");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("contributions");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("toPay");
        for (int year = 2019; year <= 2025; ++year)
            QTest::addRow("1000 in March %d", year) << d("2018-06-01") << 1000.0 << QDate(year, 3, 1) << 1000.0 << 137.80
                                                    << 86.22 << 775.98;
        QTest::newRow("1000 euro in March 2026") << d("2026-01-05") << 1000.0 << d("2026-03-01") << 1000.0 << 137.80
                                                 << 86.22 << 775.98;
        QTest::newRow("1000 below the 2025 minimum of the row") << d("2018-06-01") << 1000.0 << d("2025-05-01")
                                                                << 1000.0 << 148.40 << 85.16 << 766.44;
        QTest::newRow("5000, cap 3750 in January 2025") << d("2018-06-01") << 5000.0 << d("2025-01-01") << 5000.0
                                                        << 516.75 << 448.33 << 4034.92;
        QTest::newRow("5000, cap 4130 from April 2025") << d("2018-06-01") << 5000.0 << d("2025-04-01") << 5000.0
                                                        << 569.11 << 443.09 << 3987.80;
        QTest::newRow("2500 euro, cap 2111.64 in July 2026") << d("2026-01-05") << 2500.0 << d("2026-07-01") << 2500.0
                                                             << 290.99 << 220.90 << 1988.11;
        QTest::newRow("2500 euro, cap 2300 from August 2026") << d("2026-01-05") << 2500.0 << d("2026-08-01")
                                                              << 2500.0 << 316.94 << 218.31 << 1964.75;
        QTest::newRow("2000 leva in December 2025") << d("2024-02-01") << 2000.0 << d("2025-12-01") << 2000.0
                                                    << 275.60 << 172.44 << 1551.96;
        QTest::newRow("2000 leva read in euro, January 2026") << d("2024-02-01") << 2000.0 << d("2026-01-01")
                                                              << 1022.59 << 140.91 << 88.17 << 793.51;
    }
    void monthsOf2019To2026ThroughTheEngine()
    {
        QFETCH(QDate, signedOn);
        QFETCH(double, salary);
        QFETCH(QDate, month);
        QFETCH(double, gross);
        QFETCH(double, contributions);
        QFETCH(double, tax);
        QFETCH(double, toPay);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
        setCompanyActivity(QStringLiteral("62"), d("2025-04-01"), 2025);
        hire(990001, signedOn, salary);
        const auto r = calculate(990001, month);
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(round2(r[0][0].toDouble()), gross);
        QCOMPARE(round2(r[0][1].toDouble()), contributions);
        QCOMPARE(round2(r[0][3].toDouble()), tax);
        QCOMPARE(round2(r[0][4].toDouble()), toPay);
    }

    // A salary stays in the currency of the day it takes effect and is converted only when read
    // for a month in euro: an annex in euro from March 2026 is taken as it is, the leva of the
    // contract are not touched in the database, and every month reads them the same way.
    void levaSalaryIsConvertedOnlyWhenRead()
    {
        setCompanyActivity(QStringLiteral("62"), d("2025-04-01"), 2025);
        hire(990001, d("2024-02-01"), 2000);
        annex(990002, 990001, d("2026-03-01"), 1100);
        QCOMPARE(round2(calculate(990101, d("2026-01-01"))[0][0].toDouble()), 1022.59);
        QCOMPARE(round2(calculate(990102, d("2026-02-01"))[0][0].toDouble()), 1022.59);
        QCOMPARE(round2(calculate(990103, d("2026-03-01"))[0][0].toDouble()), 1100.00);
        QCOMPARE(value("select salary from contracts where id = 990001").toDouble(), 2000.0);
        QCOMPARE(round2(calculate(990104, d("2025-12-01"))[0][0].toDouble()), 2000.00);
    }

    // КСО чл. 40 ал. 5: the employer pays the first 3 working days of a primary sick leave, the
    // first 2 when the incapacity begins after 31.12.2023 (buletin.nfri.bg 29.02.2024). A leave
    // from Friday 29.12.2023 has its 3 days on 29.12, 2.01 and 3.01 (1.01 a holiday); one from
    // 3.01.2024 has 2, on 3.01 and 4.01.
    void employerSickDaysByTheFirstDay_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("december");
        QTest::addColumn<int>("january");
        QTest::newRow("begun 29.12.2023") << d("2023-12-29") << 1 << 2;
        QTest::newRow("begun 03.01.2024") << d("2024-01-03") << 0 << 2;
    }
    void employerSickDaysByTheFirstDay()
    {
        QFETCH(QDate, from);
        QFETCH(int, december);
        QFETCH(int, january);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
        hire(990001, d("2018-06-01"), 1000);
        exec("insert into sicks (id, person_id, from_date, to_date, days, primary_sick, sick_type_id, enter_date,"
             " avg_day_sal, from_sum_day_noi, work_date) values (990001, 990001, ?, ?, 10, 1, 1, ?, 30, 40, ?)",
             {from, d("2024-01-12"), from, d("2024-01-15")});
        QCOMPARE(calculate(990101, d("2023-12-01"))[0][5].toInt(), december);
        QCOMPARE(calculate(990102, d("2024-01-01"))[0][5].toInt(), january);
    }

    // КТ чл. 177 ал. 1: paid leave is paid from the last month with at least 10 worked days. February
    // 2024 (21 working days) with 10 worked days and 600 earned gives (600 / 10 × 21) / 22 a day in
    // April 2024 (22 working days): 57.27 for one day; with 9 worked days the month does not count and
    // the day is paid from the salary, 1000 / 22 = 45.45.
    void paidLeaveFromAMonthOfAtLeastTenWorkedDays_data()
    {
        QTest::addColumn<int>("workedDays");
        QTest::addColumn<double>("leavePay");
        QTest::newRow("10 worked days") << 10 << 57.27;
        QTest::newRow("9 worked days") << 9 << 45.45;
    }
    void paidLeaveFromAMonthOfAtLeastTenWorkedDays()
    {
        QFETCH(int, workedDays);
        QFETCH(double, leavePay);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
        hire(990001, d("2018-06-01"), 1000);
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat) values (990100, ?, 2, 1, 1)",
             {d("2024-02-01")});
        exec("insert into month_data (id, vedo_id, person_id, work_sum, services_sum, work_days, days)"
             " values (990100, 990100, 990001, 600, 0, ?, 21)", {workedDays});
        exec("insert into leaves (id, person_id, contract_id, leave_date, leave_number, work_code_id, holiday_type_id,"
             " for_year, from_date, to_date, days, enter_date) values (990001, 990001, 990001, ?, 1, 1, 1, 2024, ?, ?, 1, ?)",
             {d("2024-04-10"), d("2024-04-10"), d("2024-04-10"), d("2024-04-10")});
        const auto r = calculate(990101, d("2024-04-01"));
        QCOMPARE(round2(r[0][6].toDouble()), leavePay);
    }

    // From 1.04.2025 the classes are by КИД-2025 and change within a year; a company still entered
    // under КИД-2008 gets no class then (and a warning before calculating).
    void accidentFundClassByPeriod_data()
    {
        QTest::addColumn<QString>("kid");
        QTest::addColumn<int>("kidVersion");
        QTest::addColumn<QDate>("period");
        QTest::addColumn<double>("percent");
        QTest::newRow("agriculture 2022 January-March") << "01" << 2008 << d("2022-01-01") << 0.9;
        QTest::newRow("agriculture 2022 from April") << "01" << 2008 << d("2022-04-01") << 0.7;
        QTest::newRow("agriculture 2023 from August") << "01" << 2008 << d("2023-08-01") << 0.9;
        QTest::newRow("construction 2019") << "41" << 2008 << d("2019-01-01") << 1.1;
        QTest::newRow("dairy, КИД-2025, 2026 January-July") << "105" << 2025 << d("2026-01-01") << 0.7;
        QTest::newRow("dairy, КИД-2025, 2026 from August") << "105" << 2025 << d("2026-08-01") << 0.9;
        QTest::newRow("fishing, КИД-2025, 2025 from April") << "03" << 2025 << d("2025-04-01") << 0.7;
        QTest::newRow("КИД-2008 activity after 1.04.2025") << "41" << 2008 << d("2025-04-01") << 0.0;
    }
    void accidentFundClassByPeriod()
    {
        QFETCH(QString, kid);
        QFETCH(int, kidVersion);
        QFETCH(QDate, period);
        QFETCH(double, percent);
        const QString sql = QStringLiteral(
            "select l.percent_employer from ins_pay_bruto_sal_p p join ins_pay_bruto_sal_p_l l"
            " on l.ins_pay_bruto_sal_p_id = p.id where p.from_date = ? and l.insurance_payment_id = %1")
                                .arg(kAccidentFund);
        setCompanyActivity(kid, d("2018-01-01"), kidVersion);
        QCOMPARE(value(sql, {period}).toDouble(), percent);
        TDMR dmr(*db, *t);
        QCOMPARE(dmr.EconomicActivityWarning(period.addDays(1)).isEmpty(), percent > 0);
    }

    // Minimum insurable income through the engine: from 2021 the table has 86 rows (hotels and
    // restaurants a row of their own, 61), from 1.04.2025 by КИД-2025, in 2026 in euro (ЗБДОО 2026
    // Прил. 1 = Прил. 1А of 2025 / 1.95583; Прил. 1А from August renegotiated).
    void minimumInsurableIncomeThroughTheEngine_data()
    {
        QTest::addColumn<QString>("kid");
        QTest::addColumn<int>("kidVersion");
        QTest::addColumn<int>("category");  // CATEGORIES_PERSONNEL.ID: 6 group 1, 8 group 3
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("minimum");
        QTest::newRow("IT managers 2019") << "62" << 2008 << 6 << d("2019-05-31") << 1008.0;
        QTest::newRow("hotels managers 2020, row 60") << "55" << 2008 << 6 << d("2020-05-31") << 966.0;
        QTest::newRow("hotels managers 2021, row 61") << "55" << 2008 << 6 << d("2021-05-31") << 1266.0;
        QTest::newRow("travel agents managers 2021, row 60") << "79" << 2008 << 6 << d("2021-05-31") << 966.0;
        QTest::newRow("IT technicians 2023 from August") << "62" << 2008 << 8 << d("2023-08-31") << 780.0;
        QTest::newRow("IT managers, КИД-2025, May 2025") << "62" << 2025 << 6 << d("2025-05-31") << 1077.0;
        QTest::newRow("hotels managers, КИД-2025, 2026 January-July") << "55" << 2025 << 6 << d("2026-07-31") << 647.30;
        QTest::newRow("hotels managers, КИД-2025, 2026 from August") << "55" << 2025 << 6 << d("2026-08-31") << 1100.0;
        QTest::newRow("IT technicians, КИД-2025, 2026 from August") << "62" << 2025 << 8 << d("2026-08-31") << 771.0;
    }
    void minimumInsurableIncomeThroughTheEngine()
    {
        QFETCH(QString, kid);
        QFETCH(int, kidVersion);
        QFETCH(int, category);
        QFETCH(QDate, date);
        QFETCH(double, minimum);
        setCompanyActivity(kid, d("2018-01-01"), kidVersion);
        nomenclature(990001, category);
        TDMR dmr(*db, *t);
        dmr.SelectCalcMethods(QDate(date.year(), date.month(), 1));
        QCOMPARE(round2(dmr.GetMinInsForPosition(990001, {}, date)), minimum);
    }
};

QTEST_GUILESS_MAIN(TestLegalData)
#include "test_legal_data.moc"
