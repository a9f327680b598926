// The legal reference data of a new database at version 59 against published facts:
// minimum wage, insurable income limits, contribution percents, holidays, income tax,
// minimum insurable income, accident-fund classes and whole gross-to-net examples.
#include "db/fb.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QMap>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>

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
        // Before 2014 the class is the operator's; the shipped 0.4 is the lowest one.
        double e = 0, w = 0;
        for (const FbRow& r : grossContributions(date, insuranceType)) {
            e += r[2].toDouble();
            w += r[3].toDouble();
        }
        QCOMPARE(round2(e), employer);
        QCOMPARE(round2(w), employee);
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

    // Working days of each year from the shipped holidays and worked Saturdays, against
    // the published production calendars.
    void workingDaysOfTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        const int published[] = {253, 252, 252, 253, 252, 251, 252, 252, 248, 249};
        for (int y = 2009; y <= 2018; ++y) QTest::newRow(qPrintable(QString::number(y))) << y << published[y - 2009];
    }
    void workingDaysOfTheYear()
    {
        QFETCH(int, year);
        QFETCH(int, days);
        QSet<QDate> off, worked;
        for (const FbRow& r : rows("select dd, mm from holidays where from_date = ? and to_date = ?",
                                   {QDate(year, 1, 1), QDate(year, 12, 31)}))
            off.insert(QDate(year, r[1].toInt(), r[0].toInt()));
        for (const FbRow& r : rows("select for_date from no_holidays where extract(year from for_date) = ?", {year}))
            worked.insert(r[0].toDate());
        int count = 0;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
            if ((day.dayOfWeek() <= 5 && !off.contains(day)) || worked.contains(day)) ++count;
        QCOMPARE(count, days);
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
};

QTEST_GUILESS_MAIN(TestLegalData)
#include "test_legal_data.moc"
