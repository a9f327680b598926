// Counts of the statistical reports: headcount weights, time worked, hirings, the wage
// sums by insurance-type group and the table of average headcount and wages.
#include "statistics_counts.h"

#include <QtTest>

using namespace personnel;

namespace {

// Builds a line from the daily schedule (hours and minutes), the period's working days and the
// days worked; sexId defaults to 1, and the tests give women 2.
StatLine Line(int hours, int minutes, int days, int work, int sexId = 1)
{
    StatLine l;
    l.hours = hours;
    l.minutes = minutes;
    l.days = days;
    l.workDays = work;
    l.sexId = sexId;
    return l;
}

}  // namespace

class TestStatisticsCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headcountWeights_data();
    void headcountWeights();
    void averagesOverMonths();
    void timeWorked();
    void hirings_data();
    void hirings();
    void wagesByGroup_data();
    void wagesByGroup();
    void wagesAcrossEuroChangeover();
    void headcountAndWagesTable();
};

void TestStatisticsCounts::headcountWeights_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("mother");
    QTest::addColumn<bool>("partTime");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // Worked rows: 4:00 over 20 of 20 days weighs 4/8 × 20/20 = 0.5; 4:30 counts as full time, so
    // 10 of 20 days gives 0.5; with maternity, A takes (5 + 15) / 20 = 1 and B only 5 / 20 = 0.25;
    // zero working days gives 0 instead of a division by zero.
    QTest::newRow("4 hours: part-time, weighs 4 of 8") << 4 << 0 << 20 << 20 << 0 << true << 0.5 << 0.5;
    QTest::newRow("6 hours: counts as 8") << 6 << 0 << 20 << 20 << 0 << false << 1.0 << 1.0;
    QTest::newRow("4:30 is not part-time") << 4 << 30 << 20 << 10 << 0 << false << 0.5 << 0.5;
    QTest::newRow("maternity in A, not in B") << 8 << 0 << 20 << 5 << 15 << false << 1.0 << 0.25;
    QTest::newRow("no working days counts 0") << 8 << 0 << 0 << 3 << 0 << false << 0.0 << 0.0;
}

void TestStatisticsCounts::headcountWeights()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, days);
    QFETCH(int, work);
    QFETCH(int, mother);
    StatLine l = Line(hours, minutes, days, work);
    l.motherDays = mother;
    QTEST(IsPartTime(l), "partTime");
    QTEST(HeadcountShare(l), "a");
    QTEST(HeadcountShareWithoutMaternity(l), "b");
}

void TestStatisticsCounts::averagesOverMonths()
{
    // Two months; the second has three women full-time, one on maternity leave.
    std::vector<StatLine> lines{Line(8, 0, 20, 20), Line(8, 0, 20, 20), Line(4, 0, 21, 21),
                                Line(8, 0, 22, 22, 2), Line(8, 0, 22, 22, 2), Line(8, 0, 22, 0, 2)};
    lines.back().motherDays = 22;
    // The averages come out as whole numbers: 2.75 rounds to 3 and 2.25 to 2; women are 2 / 2,
    // which leaves out the one on maternity; men are 2.5 / 2 = 1.25, shown as 1.
    const AverageHeadcount avg = AverageHeadcountOf(lines, 2);
    QCOMPARE(avg.all, 3LL);               // (1 + 1 + 0.5 + 1 + 1 + 1) / 2 = 2.75
    QCOMPARE(avg.withoutMaternity, 2LL);  // (5.5 - 1) / 2 = 2.25
    QCOMPARE(avg.women, 1LL);             // 2 / 2
    QCOMPARE(avg.men, 1LL);
    // A month count of 0 gives 0 rather than a division by zero.
    QCOMPARE(AverageHeadcountOf(lines, 0).all, 0LL);
}

void TestStatisticsCounts::timeWorked()
{
    std::vector<StatLine> lines{Line(8, 0, 20, 18), Line(4, 0, 20, 15), Line(2, 20, 20, 3)};
    lines[0].leaveDaysP = 2;
    lines[1].sickDays = 3;
    lines[1].profSickDays = 1;
    lines[2].nopayMotherDays = 17;
    lines[2].extraordWorkHours = 1.5;
    const TimeWorked t = TimeWorkedOf(lines);
    // Days worked are 18 + 15 + 3 = 36, and the 4:00 and 2:20 lines are the part-time ones, 15 + 3
    // = 18.
    QCOMPARE(t.workDays, 36LL);
    QCOMPARE(t.partTimeWorkDays, 18LL);
    QCOMPARE(t.workHours, 211LL);         // 144 + 60 + 3 * 2.33
    QCOMPARE(t.partTimeWorkHours, 67LL);  // 60 + 6.99
    QCOMPARE(t.extraordHours, 1.5);
    // The 4 is the second line's 3 sickDays plus its 1 profSickDays.
    QCOMPARE(t.notWorked(), 2LL + 4 + 17);
}

void TestStatisticsCounts::hirings_data()
{
    QTest::addColumn<QList<int>>("rows");  // kind, day of 2026-03, insurance type, practice
    QTest::addColumn<int>("hired");
    QTest::addColumn<int>("fromEducation");
    // Hire on day 2 with practice 0, kind 3 on day 10, hire again on day 20 with practice 30: two
    // hirings, and only the one with practice 0 counts as from education.
    QTest::newRow("hired, terminated, hired again") << QList<int>{1, 2, 1, 0, 3, 10, 1, 0, 1, 20, 1, 30} << 2 << 1;
    QTest::newRow("first contract before the period") << QList<int>{1, -5, 1, 0, 2, 10, 1, 0} << 0 << 0;
    QTest::newRow("code 04 and 10 types are left out") << QList<int>{1, 2, 31, 0, 3, 4, 31, 0, 1, 6, 75, 0} << 0 << 0;
    // Only the day-2 contract counts, and its practice of 100 keeps it out of fromEducation.
    QTest::newRow("a contract after an agreement is no hiring") << QList<int>{1, 2, 1, 100, 2, 5, 1, 0, 1, 9, 1, 0} << 1 << 0;
}

void TestStatisticsCounts::hirings()
{
    QFETCH(QList<int>, rows);
    std::vector<StatContractRow> contracts;
    // Stepping by four drops a trailing incomplete group; ids run 1, 2, … in the order given,
    // before the reversal.
    for (int i = 0; i + 3 < rows.size(); i += 4)
        contracts.push_back({int(contracts.size()) + 1, rows[i], QDate(2026, 3, 1).addDays(rows[i + 1]), rows[i + 2],
                             rows[i + 3]});
    std::reverse(contracts.begin(), contracts.end());  // stored order does not matter
    const Hirings h = HiringsOf(contracts, QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTEST(h.hired, "hired");
    QTEST(h.fromEducation, "fromEducation");
}

namespace {

// A full-time January 2026 line of the given sex and insurance type, with its gross and work sums
// set.
StatLine Paid(int sexId, int insuranceType, double bruto, double workSum)
{
    StatLine l = Line(8, 0, 20, 20, sexId);
    l.month = QDate(2026, 1, 1);
    l.insuranceTypeId = insuranceType;
    l.bruto = bruto;
    l.workSum = workSum;
    return l;
}

// A man and a woman of an ordinary insurance type, a man of code 04 and a woman of code 10.
std::vector<StatLine> WageLines()
{
    // The man carries the sick, leave, overtime and other sums; contributions sit in the man's
    // entries 0 and 1 and the woman's entry 19.
    StatLine man = Paid(1, 28, 1000, 700);
    man.sickSumE = 100;
    man.leaveSum = 150;
    man.extraordWorkSum = 20;
    man.otherSums = 10;
    man.otherSumsWithDod = 5;
    man.employerContributions[0] = 100.10;
    man.employerContributions[1] = 50.05;
    man.allSocial = 30;
    StatLine woman = Paid(2, 28, 500, 500);
    woman.employerContributions[19] = 55;
    return {man, woman, Paid(1, 31, 300, 300), Paid(2, 34, 2000, 2000)};
}

}  // namespace

void TestStatisticsCounts::wagesByGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<double>("wages");
    QTest::addColumn<double>("women");
    QTest::addColumn<double>("men");
    QTest::addColumn<double>("work");
    QTest::addColumn<double>("additional");
    QTest::addColumn<double>("compensations");
    // Group -1 leaves out types 31 and 34, group 1 takes only 31 and group 2 only 34; in the first
    // row contributions are 100.10 + 50.05 + 55 = 205.15, and wages are 1000 + 500 less the man's
    // 100 sickSumE.
    QTest::addColumn<double>("contributions");
    // Wages without the employer-paid sick days; compensations with them.
    QTest::newRow("without codes 04 and 10") << -1 << 1400.0 << 500.0 << 900.0 << 1200.0 << 50.0 << 115.0 << 205.15;
    QTest::newRow("code 04 only") << 1 << 300.0 << 0.0 << 300.0 << 300.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("code 10 only") << 2 << 2000.0 << 2000.0 << 0.0 << 2000.0 << 0.0 << 0.0 << 0.0;
}

void TestStatisticsCounts::wagesByGroup()
{
    QFETCH(int, group);
    const WageSums w = WageSumsOf(WageLines(), group, QDate(2026, 1, 1));
    QTEST(w.wages, "wages");
    QTEST(w.women, "women");
    QTEST(w.men, "men");
    QTEST(w.workSum, "work");
    QTEST(w.additional, "additional");
    QTEST(w.compensations, "compensations");
    QTEST(w.contributions, "contributions");
}

void TestStatisticsCounts::wagesAcrossEuroChangeover()
{
    // December's leva and January's euro are never added as they stand.
    StatLine december = Paid(1, 28, 1955.83, 1955.83);
    december.month = QDate(2025, 12, 1);
    const std::vector<StatLine> lines{december, Paid(1, 28, 1000, 1000)};
    const WageSums w = WageSumsOf(lines, -1, QDate(2026, 1, 1));
    // December's 1955.83 leva convert at the fixed 1.95583 to 1000 euro, which with January's 1000
    // make 2000.
    QCOMPARE(w.wages, 2000.0);
    QCOMPARE(w.workSum, 2000.0);
    const auto rows = HeadcountAndWages(lines, 2, QDate(2026, 1, 1));
    // The table path converts the same way, giving 2000 in its first row.
    QCOMPARE(rows.front().wages, std::optional<long long>(2000));
}

void TestStatisticsCounts::headcountAndWagesTable()
{
    StatLine man = Paid(1, 28, 2000, 2000);
    man.categoryKey = 7;
    StatLine partTime = Paid(2, 28, 800, 800);
    partTime.hours = 4;
    partTime.categoryKey = 9;
    StatLine mother = Paid(2, 28, 0, 0);
    mother.workDays = 0;
    mother.motherDays = 20;
    mother.categoryKey = 9;
    StatLine code04 = Paid(1, 31, 5000, 5000);
    code04.categoryKey = 7;
    // Four lines over one month: code04 has type 31, so its 5000 and its head are expected in no
    // row; key 9 gets 0.5 + 1 = 1.5, rounded to 2.
    const auto rows = HeadcountAndWages({man, partTime, mother, code04}, 1, QDate(2026, 1, 1));

    using O = std::optional<long long>;
    // An empty optional stands for a cell the table leaves blank, and 0 for a cell it fills with
    // zero.
    struct Expected {
        int key;
        O all, withoutMaternity, women, wages;
    };
    // A: 1 + 0.5 + 1 (women 1.5); B: 1 + 0.5 (women 0.5); halves round away from zero.
    const std::vector<Expected> expected{
        {1, 3, {}, 2, 2800},  {2, 2, {}, 1, {}},     {3, {}, {}, {}, 800}, {4, {}, {}, {}, {}},
        {6, 0, 0, 0, 0},      {7, 1, 1, 0, 2000},    {8, 0, 0, 0, 0},      {9, 2, 1, 2, 800},
        {10, 0, 0, 0, 0},     {11, 0, 0, 0, 0},      {12, 0, 0, 0, 0},     {13, 0, 0, 0, 0},
        {14, 0, 0, 0, 0},     {25, 1, {}, 1, {}},    {26, 1, {}, 1, 800},
    };
    // The sizes are checked first, so the indexed loop below never reads past either vector.
    QCOMPARE(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QByteArray row = QByteArray::number(expected[i].key);
        // Each failure message carries the expected key, so the failing row is named.
        QVERIFY2(rows[i].key == expected[i].key, row);
        QVERIFY2(rows[i].headcount == expected[i].all, row);
        QVERIFY2(rows[i].withoutMaternity == expected[i].withoutMaternity, row);
        QVERIFY2(rows[i].women == expected[i].women, row);
        QVERIFY2(rows[i].wages == expected[i].wages, row);
    }
    // rows[3] is key 4, a row with text and every number blank.
    QCOMPARE(rows[3].text, QStringLiteral("Наетите лица по НКПД:"));
}

QTEST_GUILESS_MAIN(TestStatisticsCounts)
#include "test_statistics_counts.moc"
