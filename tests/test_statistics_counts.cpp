// Counts of the statistical reports: headcount weights, time worked and hirings.
#include "statistics_counts.h"

#include <QtTest>

using namespace personnel;

namespace {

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
    const AverageHeadcount avg = AverageHeadcountOf(lines, 2);
    QCOMPARE(avg.all, 3LL);               // (1 + 1 + 0.5 + 1 + 1 + 1) / 2 = 2.75
    QCOMPARE(avg.withoutMaternity, 2LL);  // (5.5 - 1) / 2 = 2.25
    QCOMPARE(avg.women, 1LL);             // 2 / 2
    QCOMPARE(avg.men, 1LL);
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
    QCOMPARE(t.workDays, 36LL);
    QCOMPARE(t.partTimeWorkDays, 18LL);
    QCOMPARE(t.workHours, 211LL);         // 144 + 60 + 3 * 2.33
    QCOMPARE(t.partTimeWorkHours, 67LL);  // 60 + 6.99
    QCOMPARE(t.extraordHours, 1.5);
    QCOMPARE(t.notWorked(), 2LL + 4 + 17);
}

void TestStatisticsCounts::hirings_data()
{
    QTest::addColumn<QList<int>>("rows");  // kind, day of 2026-03, insurance type, practice
    QTest::addColumn<int>("hired");
    QTest::addColumn<int>("fromEducation");
    QTest::newRow("hired, terminated, hired again") << QList<int>{1, 2, 1, 0, 3, 10, 1, 0, 1, 20, 1, 30} << 2 << 1;
    QTest::newRow("first contract before the period") << QList<int>{1, -5, 1, 0, 2, 10, 1, 0} << 0 << 0;
    QTest::newRow("code 04 and 10 types are left out") << QList<int>{1, 2, 31, 0, 3, 4, 31, 0, 1, 6, 75, 0} << 0 << 0;
    QTest::newRow("a contract after an agreement is no hiring") << QList<int>{1, 2, 1, 100, 2, 5, 1, 0, 1, 9, 1, 0} << 1 << 0;
}

void TestStatisticsCounts::hirings()
{
    QFETCH(QList<int>, rows);
    std::vector<StatContractRow> contracts;
    for (int i = 0; i + 3 < rows.size(); i += 4)
        contracts.push_back({int(contracts.size()) + 1, rows[i], QDate(2026, 3, 1).addDays(rows[i + 1]), rows[i + 2],
                             rows[i + 3]});
    std::reverse(contracts.begin(), contracts.end());  // stored order does not matter
    const Hirings h = HiringsOf(contracts, QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTEST(h.hired, "hired");
    QTEST(h.fromEducation, "fromEducation");
}

QTEST_GUILESS_MAIN(TestStatisticsCounts)
#include "test_statistics_counts.moc"
