// Pay slips: the three columns side by side with only their non-zero entries, and the
// slips of a sheet read from the database with the month's corrections and advances
// folded in, the company's additional sums and deductions, and the salary periods.
#include "payments_fixture.h"

#include "pay_slips.h"

#include <QtTest>

using namespace paytest;

namespace {

// Turns each slip row into "days|earnings|deduction" text, one part per column, so a whole table
// compares as one string list. A column the row lacks gives empty text, which is why a row holding
// only a deduction starts with "||". Earnings print with two decimals. A deduction prints as
// name=vD/percD/vED/percED. For example, SW4=32 and PW4=3.2 give "ЗО=32/3.2/0/0", while SE6=138
// and PE6=13.8 give "ДОО=0/0/138/13.8".
QStringList describe(const std::vector<SlipRow>& rows)
{
    QStringList out;
    for (const SlipRow& r : rows)
        out << QStringLiteral("%1|%2|%3").arg(r.hasDays ? r.nDays + '=' + QString::number(r.vDays) : QString(),
                                              r.hasEs ? r.nEs + '=' + QString::number(r.vEs, 'f', 2) : QString(),
                                              r.hasD ? QStringLiteral("%1=%2/%3/%4/%5")
                                                           .arg(r.nD)
                                                           .arg(r.vD)
                                                           .arg(r.percD)
                                                           .arg(r.vED)
                                                           .arg(r.percED)
                                                     : QString());
    return out;
}

}

class TestPaySlips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsSideBySide_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("rows");
        // The columns fill from the top independently of each other. Here the earnings column has
        // one entry and the deduction column has three, so the table has three rows and the first
        // two earnings cells stay empty.
        QTest::newRow("only the total earnings and three deductions")
            << QVariantMap{{"ALL_SUMS", 500.0}, {"DOD", 45.0}, {"D:7", 12.5}, {"ALL_DEDUCTIONS", 57.5}}
            << QStringList{"|Всичко начисления=500.00|ДОД=45/0/0/0", "||Заем=12.5/0/0/0", "||Всичко удръжки=57.5/0/0/0"};
        QTest::newRow("a programme with the employer's part only, days and extra sums")
            << QVariantMap{{"DAYS", 21.0}, {"WORK_DAYS", 20.0}, {"WORK_SUM", 950.0}, {"ES:3", 50.0}, {"ALL_SUMS", 1000.0},
                           {"SE6", 138.0}, {"PE6", 13.8}, {"SW4", 32.0}, {"PW4", 3.2}, {"B_SUMC", 830.0}}
            << QStringList{"Работни=21|Сума отработени дни=950.00|ЗО=32/3.2/0/0",
                           "Отработени=20|Премия=50.00|ДОО=0/0/138/13.8",
                           "|Всичко начисления=1000.00|Превод в банка=830/0/0/0"};
        // PW6 alone is a percentage with no amount, and it produces no row at all.
        QTest::newRow("nothing at all") << QVariantMap{{"PW6", 10.0}} << QStringList{};
    }
    void columnsSideBySide()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, rows);
        // The numbers in the layout are what the value keys address: 4 and 6 match SW4/PW4 and
        // SE6/PE6, 3 matches "ES:3" and 7 matches "D:7". Keys with no matching layout entry are
        // not expected to show.
        const SlipLayout layout = BuildSlipLayout({{4, "ЗО"}, {6, "ДОО"}}, {{3, "Премия"}}, {{7, "Заем"}});
        SlipValues v;
        for (auto it = values.begin(); it != values.end(); ++it) v.insert(it.key(), it.value().toDouble());
        QCOMPARE(describe(BuildSlipRows(layout, v)), rows);
    }

    // March 2020: a payroll line with a correction of February made in March, an advance,
    // an additional sum, a deduction and two salary periods.
    void slipsOfASheet()
    {
        testsupport::TempFolder folder;
        // The fixture company is the one that later reads back as "Веско ООД".
        Company c(folder);
        const QDate march(2020, 3, 1);
        // Roll number "002" is given to Анна and "001" to Борис, so the check on slip order
        // compares against the reverse of creation order.
        const int a = c.person("Анна", "Иванова", "8001010001", 0, {}, "002");
        const int b = c.person("Борис", "Борисов", "8001010002", 0, {}, "001");
        const int salary = c.sheet(march, 2), advance = c.sheet(march, 1);
        const int feb = c.sheet(march.addMonths(-1), 2);
        // This March sheet refers to the February sheet, so its line is a correction of February.
        const int correction = c.sheet(march, 3, 1, feb);
        const int line = c.line(salary, a, {{"DAYS", 22}, {"WORK_DAYS", 22}, {"BRUTO", 1300.0}, {"WORK_SUM", 1200.0},
                                            {"ALL_SUMS", 1300.0}, {"SE6", 100.0}, {"PE6", 8.22}, {"SW6", 80.0},
                                            {"PW6", 6.58}, {"DOD", 100.0}, {"PAY_SUM", 700.0},
                                            {"PRACTICE", 400}, {"PERCENT_OF_SERVICES", 0.6}});
        // The correction adds to Анна's main line: 1200+10=1210 worked, 100+1=101 tax and
        // 1300+10=1310 total earnings.
        c.line(correction, a, {{"WORK_SUM", 10.0}, {"ALL_SUMS", 10.0}, {"DOD", 1.0}, {"PAY_SUM", 9.0}});
        // The advance's SE6 of 20 is subtracted from the salary line's 100, which gives the 80 in
        // the employer part of row 0. Its BRUTO of 300 shows up as "Аванси".
        c.line(advance, a, {{"BRUTO", 300.0}, {"SE6", 20.0}});
        c.line(salary, b, {{"ALL_SUMS", 10.0}, {"PAY_SUM", 10.0}});
        c.exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 100)",
               {c.key(), line, int(calcsheet::kExtraSum) + 1});
        c.exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma) values (?, ?, ?, 33.33)",
               {c.key(), line, int(calcsheet::kDeduction)});
        // The names are set here so that the rows show "Премия" and "Заем" for the two entries
        // inserted above.
        c.exec("update extra_sums set s_name = 'Премия' where id = ?", {int(calcsheet::kExtraSum) + 1});
        c.exec("update deductions set s_name = 'Заем' where id = ?", {int(calcsheet::kDeduction)});
        // The two salary periods appear in s.salaries in the order they are inserted, with the
        // salary formatted to two decimals.
        c.exec("insert into month_data_l_sal (id, month_data_id, work_days, salary) values (?, ?, 10, 1100)", {c.key(), line});
        c.exec("insert into month_data_l_sal (id, month_data_id, work_days, salary) values (?, ?, 12, 1300.5)", {c.key(), line});
        // Setting PODPIS to '1' is what makes all.signature true. The "matching (opt)" clause
        // keeps a single row for that option.
        c.exec("update or insert into options (id, opt, val) values (?, 'PODPIS', '1') matching (opt)", {c.key()});
        c.commit();

        // Only the two salary lines become slips. The correction and advance lines are folded into
        // Анна's slip rather than listed on their own.
        const PaySlips all = LoadPaySlips(*c.t, salary);
        QCOMPARE(all.company, QStringLiteral("Веско ООД"));
        QCOMPARE(all.month, march);
        QVERIFY(all.signature);
        QCOMPARE(all.slips.size(), size_t(2));
        QCOMPARE(all.slips[0].tabNumber, QStringLiteral("001"));   // by roll number

        // The fourth argument limits the result to one line, and the empty third argument applies
        // no department filter.
        const PaySlips one = LoadPaySlips(*c.t, salary, {}, line);
        QCOMPARE(one.slips.size(), size_t(1));
        const PaySlip& s = one.slips.front();
        // The office name is read from the database and trimmed, so the expected text follows
        // whatever name the fixture stored.
        QCOMPARE(s.person, QStringLiteral("Анна Петров Иванова, ЕГН 8001010001, ") + c.value("select name from offices where id = ?", {int(calcsheet::kOffice) + 5}).toString().trimmed());
        QCOMPARE(s.bruto, 1300.0);
        QCOMPARE(s.practice, 400);
        QCOMPARE(s.salaries, QStringLiteral("ОТВ:  1100.00 ( 10 дни );  1300.50 ( 12 дни ); "));
        // The correction folded in (1210 worked, 101 tax), the advance's employer part taken
        // out of the employer's contribution and shown as an advance.
        const QStringList rows = describe(s.rows);
        QCOMPARE(rows.value(0), QStringLiteral("Работни=22|Сума отработени дни=1210.00|програма=80/6.58/80/8.22"));
        QCOMPARE(rows.value(1), QStringLiteral("Отработени=22|Премия=100.00|ДОД=101/0/0/0"));
        QCOMPARE(rows.value(2), QStringLiteral("|Всичко начисления=1310.00|Аванси=300/0/0/0"));
        QCOMPARE(rows.value(3), QStringLiteral("||Заем=33.33/0/0/0"));
        QCOMPARE(rows.size(), 4);

        // A department without lines gives no slips.
        QVERIFY(LoadPaySlips(*c.t, salary, {int(kDeptOther), 0}).slips.empty());
    }
};

QTEST_GUILESS_MAIN(TestPaySlips)
#include "test_pay_slips.moc"
