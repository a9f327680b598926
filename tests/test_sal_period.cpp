// The period salary report and the figures of the employee certificates: the lines of
// each month's final sheet, the period rules with their messages, and every figure with
// hand-worked results, also across the change from leva to euro.
#include "../bench/calc_sheet_data.h"
#include "certificate_data.h"
#include "certificate_figures.h"
#include "payments_fixture.h"
#include "sal_period_data.h"

#include "schema/create_database.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;
using namespace calcsheet;

namespace {

// Parses an ISO date; a string that does not parse gives an invalid QDate.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Sets FOR_MONTH first, so a FOR_MONTH among the values would replace it. Fields not listed are
// absent, and the figures below count them as nothing.
SalPeriodRow line(const QDate& month, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    SalPeriodRow r;
    r.v.insert(QStringLiteral("FOR_MONTH"), month);
    for (const auto& [k, v] : values) r.v.insert(QLatin1String(k), v);
    return r;
}

}

class TestSalPeriod : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodRules_data()
    {
        QTest::addColumn<int>("certificate");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("message");
        // The five refusals; an empty message means the period and the person are both accepted.
        const QString year = "Периода трябва да обхваща една година!",
                      calendar = "Периода трябва да е в една календарна година!", one = "Периода трябва да е един месец!",
                      correct = "Периода трябва да е коректен!", person = "За справката е необходимо да се избере лице!";
        auto row = [](const char* name, SalCertificate c, const char* f, const char* t, bool p, const QString& m) {
            QTest::newRow(name) << int(c) << d(f) << d(t) << p << m;
        };
        // April to January is ten months and passes, although it spans two years.
        row("ten months across the year end", SalCertificate::NotWork, "2018-04-01", "2019-01-01", true, "");
        row("unemployment: the person first", SalCertificate::NotWork, "2018-04-01", "2018-05-01", false, person);
        // NotWork checks the person first and leaves the period's length to SalPeriodRule, so a
        // two-month period passes here.
        row("unemployment: period checked later", SalCertificate::NotWork, "2018-04-01", "2018-05-01", true, "");
        row("twelve months", SalCertificate::Child, "2018-02-01", "2019-01-01", true, "");
        row("eleven months", SalCertificate::Child, "2018-02-01", "2018-12-01", true, year);
        // Child checks its twelve-month rule before the person, so the period is what gets
        // reported.
        row("period before the person", SalCertificate::Child, "2018-02-01", "2018-12-01", false, year);
        row("one calendar year", SalCertificate::Dod, "2018-01-01", "2018-12-01", true, "");
        // December to January is refused because Dod1 needs both ends in one calendar year.
        row("across two years", SalCertificate::Dod1, "2018-12-01", "2019-01-01", true, calendar);
        row("backwards in a year", SalCertificate::Dod, "2018-05-01", "2018-03-01", true, correct);
        row("one month", SalCertificate::Smetka, "2007-05-01", "2007-05-01", true, "");
        row("two months", SalCertificate::Smetka, "2007-05-01", "2007-06-01", true, one);
        row("backwards", SalCertificate::D, "2018-05-01", "2018-03-01", true, correct);
        // OD accepts a period longer than a year and refuses only a missing person.
        row("forwards", SalCertificate::OD, "2018-03-01", "2019-05-01", true, "");
        row("no person", SalCertificate::OD, "2018-03-01", "2019-05-01", false, person);
    }
    void periodRules()
    {
        QFETCH(int, certificate);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, person);
        QFETCH(QString, message);
        QCOMPARE(SalCertificateRefusal(SalCertificate(certificate), from, to, person), message);
    }

    void tenMonthRuleOfTheUnemploymentCertificate()
    {
        // April to December is nine months and is refused; March to December, ten months, passes.
        QCOMPARE(SalPeriodRule(SalCertificate::NotWork, d("2018-04-01"), d("2018-12-01")),
                 QStringLiteral("Периода трябва да обхваща десет месеца!"));
        QVERIFY(SalPeriodRule(SalCertificate::NotWork, d("2018-03-01"), d("2018-12-01")).isEmpty());
    }

    // 700 and 500 relief for an invalid person: 660 + 500 for invalidity, 40 other. The
    // social benefits are taxed with the line only in months before 2017, by each line's
    // own month: a period ending in 2017 does not drop them from 2016.
    void incomeTaxCertificate()
    {
        // December 2016 is invalid with 700 relief and January 2017 invalid with 500. February
        // 2017 is not invalid, so its 15.5 goes to the other reductions.
        const std::vector<SalPeriodRow> rows{
            line(d("2016-12-01"), {{"BRUTO", 1500.0}, {"SICK_SUM_E", 100.0}, {"M222P1", 0.0}, {"OTHER_SUMS_WITH_DOD", 50.0},
                                   {"SOCIAL_WITH_DOD", 30.0}, {"SOCIAL_SUM_CALC", 20.0}, {"DOD", 100.0}, {"INVALID", 1},
                                   {"SUM_DEC_TAX", 700.0}, {"GROUP1_W", 100.0}, {"GROUP3_W", 30.0}, {"GROUP5_W", 50.0}}),
            line(d("2017-01-01"), {{"BRUTO", 1000.0}, {"SOCIAL_WITH_DOD", 30.0}, {"DOD", 80.0}, {"INVALID", 1},
                                   {"SUM_DEC_TAX", 500.0}, {"GROUP1_W", 80.0}, {"GROUP3_W", 20.0}, {"GROUP5_W", 40.0}}),
            line(d("2017-02-01"), {{"BRUTO", 1000.0}, {"DOD", 80.0}, {"INVALID", 0}, {"SUM_DEC_TAX", 15.5}})};
        const DodFigures f = DodCertificate(rows, d("2016-12-01"), d("2017-02-01"));
        QVERIFY(f.any);
        QCOMPARE(f.year, 2016);
        QCOMPARE(f.taxable, 3500.0);   // 1500 - 100 + 50 + 30 + 20, then 1000 and 1000
        // 100 + 30 + 50 + 80 + 20 + 40 = 320, the three groups of the first two months; February
        // has none.
        QCOMPARE(f.contributions, 320.0);
        QCOMPARE(f.dod, 260.0);
        QCOMPARE(f.invalidRelief, 1160.0);
        // The 40 above December's 660 plus February's 15.5.
        QCOMPARE(f.otherReductions, 55.5);
        QVERIFY(!f.money.converted);
        // With no rows, any is false.
        QVERIFY(!DodCertificate({}, d("2018-01-01"), d("2018-03-01")).any);
    }

    void mainEmployerDifference_data()
    {
        QTest::addColumn<double>("annualTax");
        QTest::addColumn<double>("difference");
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("refund");
        // The difference is annualTax less the 1000 withheld, rounded to whole units half away
        // from zero: -12.40 gives -12, 11.80 gives 12 and -36.50 gives -37.
        QTest::newRow("12.40 below the withheld") << 987.60 << -12.0 << 0.0 << 12.0;
        QTest::newRow("12 still due") << 1011.80 << 12.0 << 12.0 << 0.0;
        QTest::newRow("half a unit away from zero") << 963.50 << -37.0 << 0.0 << 37.0;
        QTest::newRow("nothing") << 1000.0 << 0.0 << 0.0 << 0.0;
    }
    void mainEmployerDifference()
    {
        QFETCH(double, annualTax);
        QFETCH(double, difference);
        QFETCH(double, due);
        QFETCH(double, refund);
        DodFigures base;
        base.taxable = 12000;
        base.contributions = 1500;
        base.invalidRelief = 660;
        base.otherReductions = 40;
        base.dod = 1000;
        double seenBase = -1;
        // The callback receives the computed tax base and returns the annual tax, so each case
        // sets the tax it needs. 200 and 2000 are subtracted from the base, as the next line
        // shows.
        const Dod1Figures f = Dod1Certificate(base, 200, 2000, [&](double taxBase) {
            seenBase = taxBase;
            return annualTax;
        });
        QCOMPARE(seenBase, 7600.0);   // 12000 - 1500 - 660 - 40 - 200 - 2000
        // 12000 - 1500; only the contributions are taken off.
        QCOMPARE(f.incomeLessContributions, 10500.0);
        QCOMPARE(f.annualTax, annualTax);
        QCOMPARE(f.difference, difference);
        // due and refund split the difference by sign. In each case one of them is 0 and the other
        // is the difference's magnitude.
        QCOMPARE(f.due(), due);
        QCOMPARE(f.refund(), refund);
        // The withheld 1000 plus the difference, e.g. 1000 - 12 = 988.
        QCOMPARE(f.total, 1000.0 + difference);
    }

    // Ten months, two with unpaid maternity: their incomes include the minimum wage
    // share of the leave days; a month without working days gives no share.
    void unemploymentCertificate()
    {
        std::vector<SalPeriodRow> rows;
        for (int m = 0; m < 10; ++m) {
            // March to December 2018: index 3 is June, 4 is July and 5 is August.
            const QDate month = d("2018-03-01").addMonths(m);
            if (m == 3)
                rows.push_back(line(month, {{"DAYS", 20}, {"WORK_DAYS", 10}, {"NOPAY_MOTHER_DAYS", 10}, {"BASE_BRUTO", 500.0}}));
            else if (m == 4)
                rows.push_back(line(month, {{"DAYS", 22}, {"MOTHER_DAYS", 11}, {"LEAVE_DAYS_NP_ZOV", 11}, {"SICK_SUM", 20.0}}));
            else if (m == 5)
                rows.push_back(line(month, {{"DAYS", 0}, {"MOTHER_DAYS", 1}}));
            else
                rows.push_back(line(month, {{"DAYS", 21}, {"WORK_DAYS", 19}, {"LEAVE_DAYS_P", 1}, {"BASE_BRUTO", 1000.0},
                                            {"HOURS", QTime(6, 0)}, {"CIPHER_KID", "4711"}}));
        }
        // The minimum wage callback returns 510 for every month.
        const NotWorkFigures f = NotWorkCertificate(rows, d("2018-12-01"), [](const QDate&) { return 510.0; });
        QCOMPARE(f.months.size(), size_t(10));
        // An ordinary month: 19 work days and 1 paid leave day count 20 of 21, leaving 1
        // uncounted.
        QCOMPARE(f.months[0].counted, 20);
        QCOMPARE(f.months[0].uncounted, 1);
        QCOMPARE(f.months[3].income, 755.0);   // 500 + 10 × 510 / 20
        QCOMPARE(f.months[4].income, 530.0);   // 20 + 22 × 510 / 22
        QCOMPARE(f.months[5].income, 0.0);
        // A month of 0 days with 1 maternity day counts 1, so its uncounted figure is -1 and is
        // not clamped.
        QCOMPARE(f.months[5].uncounted, -1);
        // Seven ordinary months of 21 days, plus June's 20 and July's 22; August adds 0.
        QCOMPARE(f.total.days, 21 * 7 + 20 + 22);
        // June counts 10 work days and 10 unpaid maternity days, July 11 + 11, and August 1.
        QCOMPARE(f.total.counted, 20 * 7 + 20 + 22 + 1);
        QCOMPARE(f.total.uncounted, f.total.days - f.total.counted);
        QCOMPARE(f.total.income, 7000.0 + 755 + 530);
        // The hours arrive as a QTime and are printed as hh:mm.
        QCOMPARE(f.dailyHours, QStringLiteral("06:00"));
        QCOMPARE(f.cipherKid, QStringLiteral("4711"));
    }

    void childBenefitCertificate()
    {
        std::vector<SalPeriodRow> rows;
        // Each month has 1000 gross plus 10 social. March adds 150 sick pay and December adds 300
        // of M222P1.
        for (int m = 0; m < 12; ++m)
            rows.push_back(line(d("2016-01-01").addMonths(m), {{"BRUTO", 1000.0}, {"SICK_SUM", m == 2 ? 150.0 : 0.0},
                                                                {"M222P1", m == 11 ? 300.0 : 0.0}, {"SOCIAL_WITH_DOD", 10.0}}));
        const ChildFigures f = ChildCertificate(rows, d("2016-12-01"));
        QCOMPARE(f.months.size(), size_t(12));
        QCOMPARE(f.months[0].second, 1010.0);
        QCOMPARE(f.months[11].second, 1310.0);
        // 12 × 1010 + 300 = 12420; the sick pay stays out.
        QCOMPARE(f.total, 12420.0);
        QCOMPARE(f.grandTotal, 12570.0);   // sick pay counts in the grand total only
    }

    // A period across the change to euro adds the leva months converted, never as they stand.
    void periodAcrossTheEuro()
    {
        // At 1.95583, 1955.83 leva is exactly 1000 euro and 195.58 is 100.
        const std::vector<SalPeriodRow> rows{
            line(d("2025-11-01"), {{"BRUTO", 1955.83}, {"DOD", 195.58}, {"SICK_SUM", 1.0}}),
            line(d("2025-12-01"), {{"BRUTO", 1955.83}, {"DOD", 195.58}}),
            line(d("2026-01-01"), {{"BRUTO", 1000.0}, {"DOD", 100.0}})};
        const ChildFigures child = ChildCertificate(rows, d("2026-01-01"));
        QVERIFY(child.money.converted);
        QCOMPARE(child.money.currency, Currency::EUR);
        QCOMPARE(child.months[0].second, 1000.0);
        // 1000 three times, every month counted in euro.
        QCOMPARE(child.total, 3000.0);
        QCOMPARE(child.grandTotal, 3000.51);   // 1 лв. is 0.51 euro
        // A leva month's amount, asked for in a period ending in euro, comes back converted:
        // 195.58 becomes 100.
        QCOMPARE(PeriodAmount(rows[1], "DOD", d("2026-01-01")), 100.0);
        QCOMPARE(ConversionNote(child.money),
                 QStringLiteral("Сумите за месеците до 31.12.2025 г. са преизчислени в евро по фиксирания курс 1.95583 лв. за 1 евро."));
        // A period made only of euro months converts nothing and gets no note.
        QVERIFY(ConversionNote(PeriodCurrency({rows[2]}, d("2026-01-01"))).isEmpty());
        // The disability relief of a euro month is the 660 leva converted.
        QCOMPARE(MonthlyDisabilityRelief(d("2025-12-01")), 660.0);
        // 660 / 1.95583 = 337.45.
        QCOMPARE(MonthlyDisabilityRelief(d("2026-01-01")), 337.45);
    }

    void accountOfSumsPaid()
    {
        // IT_CIPHER 10 passes the contract check below. RES_INT_1 set to 1 is what the untaxed
        // copy later clears.
        const SalPeriodRow manager = line(d("2007-05-01"), {{"IT_CIPHER", 10}, {"BRUTO", 2000.0}, {"RES_INT_1", 1},
                                                             {"BASE_BRUTO", 1000.0}, {"BASE_SOCIAL", 100.0},
                                                             {"GROUP1_W", 100.0}, {"GROUP3_W", 20.0}, {"GROUP5_W", 30.0},
                                                             {"RES_DP_3", 200.0}});
        QVERIFY(SmetkaRefusal(d("2007-05-01"), manager).isEmpty());
        QCOMPARE(SmetkaRefusal(d("2008-01-01"), manager),
                 QStringLiteral("Сметки за изплатени суми се издават за периоди преди 2008 година!"));
        QCOMPARE(SmetkaRefusal(d("2007-05-01"), line(d("2007-05-01"), {{"IT_CIPHER", 1}})),
                 QStringLiteral("Лицето трябва да е с договор за управление и контрол!"));
        // With 25, the expenses are 500, which is 25% of 2000. Taxable is 2000 - 500, insurable
        // 1000 + 100, contributions 100 + 20 + 30, and the base 1500 - 150. To pay is 2000 - 150 -
        // 200, where 200 is RES_DP_3.
        const SmetkaFigures f = SmetkaCertificate(manager, 25, 15);
        QCOMPARE(f.expenses, 500.0);
        QCOMPARE(f.taxable, 1500.0);
        QCOMPARE(f.taxablePart, 1500.0);
        QCOMPARE(f.insurable, 1100.0);
        QCOMPARE(f.contributions, 150.0);
        QCOMPARE(f.taxBase, 1350.0);
        QCOMPARE(f.toPay, 1650.0);
        SalPeriodRow untaxed = manager;
        untaxed.v.insert("RES_INT_1", 0);
        QCOMPARE(SmetkaCertificate(untaxed, 25, 15).taxBase, 0.0);   // never below 0
    }

    // The lines read: the final sheet of each month only, one person or all, ordered by
    // name then month, with the chosen extra sum and deduction.
    void linesOfThePeriod()
    {
        TempFolder folder;
        auto db = CreateDatabase(embeddedParams(folder));
        FbTransaction t(*db);
        t.start();
        // generate fills the database, then every sheet is deleted, so the period sees only the
        // sheets made below.
        generate(t, 0);
        ExecSQL(t, "delete from vedo");
        Writer w(t, 8500000);
        auto person = [&](const char* name) {
            const int id = w.key();
            w.exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
                   " education_id, speciality_id, birthday, sex_id, sal_in_bank)"
                   " values (?, ?, ?, 'Петров', 'Иванов', '8001010000', 0, ?, 1000, 'ул. 1', ?, ?, '1980-01-01', 1, 0)",
                   {id, QString::number(id), QString::fromUtf8(name), kCity, kEducation, kSpeciality});
            return id;
        };
        auto sheet = [&](const char* month, int kind) {
            const int id = w.key();
            w.exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat) values (?, ?, ?, 1, 1)", {id, d(month), kind});
            return id;
        };
        auto addLine = [&](int vedo, int p, double bruto) {
            const int id = w.key();
            w.exec("insert into month_data (id, person_id, vedo_id, bruto, insurance_type_id) values (?, ?, ?, ?, ?)",
                   {id, p, vedo, bruto, kItWorker});
            return id;
        };
        // Борис is inserted first, yet Анна is read first, so the lines are ordered by name and
        // not by key.
        const int boris = person("Борис"), anna = person("Анна");
        // February gets sheets of kinds 2, 1 and 4. Only the kind 4 lines are read for it, so the
        // kind 4 sheet outranks the kind 2 sheet as February's final one, and the advance is never
        // read.
        const int jan = sheet("2019-01-01", 2), feb = sheet("2019-02-01", 2), febAdvance = sheet("2019-02-01", 1);
        const int febReplacement = sheet("2019-02-01", 4), march = sheet("2019-03-01", 2);
        for (int p : {boris, anna}) {
            addLine(jan, p, 100);
            addLine(feb, p, 200);
            addLine(febAdvance, p, 50);
            addLine(march, p, 400);
        }
        const int replaced = addLine(febReplacement, anna, 250);
        addLine(febReplacement, boris, 260);
        // Two extra sums sit on Анна's February line. The query chooses kExtraSum + 1, so 12.5
        // shows and 99 never does.
        w.exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 12.5)",
               {w.key(), replaced, kExtraSum + 1});
        w.exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 99)",
               {w.key(), replaced, kExtraSum + 2});

        // From, to, person (0 for everyone), extra sum and deduction.
        SalPeriodQuery q{d("2019-01-01"), d("2019-02-01"), 0, kExtraSum + 1, 0};
        auto rows = ReadSalPeriod(t, q);
        QCOMPARE(rows.size(), size_t(4));
        QStringList seen;
        for (const auto& r : rows) seen << r.v.value("NAME").toString() + QLatin1Char(' ') + QString::number(r.num("BRUTO"));
        QCOMPARE(seen, QStringList({"Анна 100", "Анна 250", "Борис 100", "Борис 260"}));
        QCOMPARE(rows[1].num("ES_SUMA"), 12.5);
        // A line without the chosen extra sum gets a null ES_SUMA, not 0.
        QVERIFY(rows[0].v.value("ES_SUMA").isNull());
        // IT_CIPHER comes back with the line, although only insurance_type_id was written.
        QCOMPARE(rows[0].v.value("IT_CIPHER").toInt(), 1);

        q.personId = boris;
        // Борис alone from January to March: three final lines, the last of them March's.
        q.to = d("2019-03-01");
        rows = ReadSalPeriod(t, q);
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows.back().forMonth(), d("2019-03-01"));
        t.rollback();
    }

    // The employee's contributions by payment group, booked as the recapitulation books
    // them: state insurance, supplementary pension and health; the employer's parts and
    // the other groups stay out.
    void contributionGroups()
    {
        TempFolder folder;
        paytest::Company c(folder);
        const int p = c.person(QStringLiteral("Иван"), QStringLiteral("Колев"), QStringLiteral("8001010000"));
        const int sheet = c.sheet(d("2020-03-01"), 2);
        // The employee parts are SW6, SW3 and SW4; the employer parts are SE6, SE3, SE4 and SE9.
        c.line(sheet, p, {{"BRUTO", 1000.0}, {"SW6", 97.8}, {"SE6", 121.4}, {"SW3", 22.0}, {"SE3", 28.0}, {"SW4", 32.0},
                          {"SE4", 48.0}, {"SE9", 4.0}});
        auto rows = ReadSalPeriod(*c.t, {d("2020-03-01"), d("2020-03-01"), p, 0, 0});
        QCOMPARE(rows.size(), size_t(1));
        // The groups are added in place to rows already read. The employer parts and SE9 add
        // nothing.
        AddContributionGroups(*c.t, rows);
        QCOMPARE(rows[0].num("GROUP1_W"), 97.8);
        QCOMPARE(rows[0].num("GROUP3_W"), 22.0);
        QCOMPARE(rows[0].num("GROUP5_W"), 32.0);
        // 97.8 + 22 + 32 = 151.8, the three groups that DodCertificate sums as contributions.
        QCOMPARE(DodCertificate(rows, d("2020-03-01"), d("2020-03-01")).contributions, 151.8);
    }
};

QTEST_GUILESS_MAIN(TestSalPeriod)
#include "test_sal_period.moc"
