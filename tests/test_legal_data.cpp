// The legal reference data of a new database at version 59 against published facts:
// minimum wage, insurable income limits, contribution percents, holidays, income tax,
// minimum insurable income, accident-fund classes and whole gross-to-net examples.
#include "calc_sheet.h"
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
    void setCompanyActivity(const QString& kid, const QDate& from)
    {
        exec("update or insert into company (id, name) values (1, 'Фирма') matching (id)");
        exec("insert into company_ea_l (id, from_date, economic_activity_id, company_id)"
             " select gen_id(general_gen_id, 1), ?, min(id), 1 from economic_activities where cipher_kid = ?",
             {from, kid});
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
    }
    void contributionTotals()
    {
        QFETCH(QDate, date);
        QFETCH(int, insuranceType);
        QFETCH(double, employer);
        QFETCH(double, employee);
        setCompanyActivity(QStringLiteral("62"), d("2008-01-01"));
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
        const int key = 990001;
        exec("insert into districts (id, name) values (?, 'София')", {key});
        exec("insert into cities (id, district_id, name, ekatte) values (?, ?, 'София', '68134')", {key, key});
        exec("insert into educations (id, name) values (?, 'висше')", {key});
        exec("insert into specialitys (id, name) values (?, 'програмист')", {key});
        exec("insert into departaments (id, name) values (?, 'отдел')", {key});
        exec("insert into offices (id, name, category_personnel_id, cipher_nkp, law_h)"
             " values (?, 'програмист', 8, '25121001', 8)", {key});
        exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
             " education_id, speciality_id, birthday, sex_id, sal_in_bank)"
             " values (?, '1', 'Иван', 'Петров', 'Иванов', '8001010000', 0, ?, 1000, 'ул. 1', ?, ?, '1980-01-01', 1, 0)",
             {key, key, key, key});
        exec("insert into contracts (id, person_id, contract_type_id, contract_id, contract_number, contract_date,"
             " from_date, office_id, departament_id, economic_activity_id, hours, practice, speciality_practice,"
             " practice_in_company, salary, insurance_type_id, practice_id)"
             " values (?, ?, 1, null, 1, '2012-12-20', '2013-01-02', ?, ?, (select min(id) from economic_activities"
             " where cipher_kid = '62'), '08:00', 0, 0, 0, 1000, ?, null)",
             {key, key, key, key, kEmployeeBornAfter1959});
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat) values (?, ?, 2, 1, 0)", {key, month});
        TDMR dmr(*db, *t);
        CalcSheet(dmr, key);
        const auto r = rows("select bruto, tax_with_dod, dod, pay_sum from month_data where vedo_id = ?", {key});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(round2(r[0][0].toDouble()), 1000.00);
        QCOMPARE(round2(r[0][0].toDouble() - r[0][1].toDouble()), contributions);
        QCOMPARE(round2(r[0][1].toDouble()), taxable);
        QCOMPARE(round2(r[0][2].toDouble()), tax);
        QCOMPARE(round2(r[0][3].toDouble()), toPay);
    }
};

QTEST_GUILESS_MAIN(TestLegalData)
#include "test_legal_data.moc"
