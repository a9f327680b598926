// The rules of the "Стаж" report: which stored service length counts and the day a whole
// year of service is completed.
#include "personnel_reports.h"

#include "text/text_utils.h"

#include <QtTest>

using namespace personnel;

class TestPersonnelReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chosenServiceLength_data();
    void chosenServiceLength();
    void wholeYear_data();
    void wholeYear();
};

// ChosenServiceLength is passed 100, 200 and 300 in chosenServiceLength, so each expected value
// shows which stored length the id picks. Ids 0 and 4 give no value, which value_or turns into -1.
void TestPersonnelReports::chosenServiceLength_data()
{
    QTest::addColumn<int>("practiceId");
    QTest::addColumn<int>("expected");   // -1: the person is skipped
    QTest::newRow("0: not chosen, never reported") << 0 << -1;
    QTest::newRow("1: total") << 1 << 100;
    QTest::newRow("2: in the speciality") << 2 << 200;
    QTest::newRow("3: in the company") << 3 << 300;
    QTest::newRow("4: unknown") << 4 << -1;
}

void TestPersonnelReports::chosenServiceLength()
{
    QFETCH(int, practiceId);
    QFETCH(int, expected);
    QCOMPARE(ChosenServiceLength(practiceId, 100, 200, 300).value_or(-1), expected);
}

void TestPersonnelReports::wholeYear_data()
{
    QTest::addColumn<int>("atFrom");
    QTest::addColumn<int>("added");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("length");   // empty: not reported
    QTest::addColumn<QDate>("onDate");
    const QDate march1(2026, 3, 1);
    // By the rows below, 4:11:20 is ten days short of 05:00:00. The period's first day counts as
    // one day, so with from on 1 March the tenth day, 10 March, completes the fifth year.
    const int almostFive = ComposeDays360(4, 11, 20);
    QTest::newRow("4:11:20 and 15 days more: the fifth year, 10 days on")
        << almostFive << 15 << march1 << QStringLiteral("05:00:00") << QDate(2026, 3, 10);
    QTest::newRow("reached on the last day of the period") << almostFive << 10 << march1 << QStringLiteral("05:00:00")
                                                           << QDate(2026, 3, 10);
    // With 9 added days the length stops at 4:11:29, one day short of the whole year.
    QTest::newRow("one day short") << almostFive << 9 << march1 << QString() << QDate();
    // The starting length is already a whole year, so nothing is completed inside the period.
    QTest::newRow("a whole year already on the first day is not new") << ComposeDays360(5, 0, 0) << 20 << march1 << QString()
                                                                       << QDate();
    QTest::newRow("one day to go: reached on the first day") << ComposeDays360(2, 11, 29) << 5 << march1
                                                             << QStringLiteral("03:00:00") << march1;
}

void TestPersonnelReports::wholeYear()
{
    QFETCH(int, atFrom);
    QFETCH(int, added);
    QFETCH(QDate, from);
    QFETCH(QString, length);
    // The length at the period's end is atFrom plus added, and a whole year must be reached within
    // those added days.
    const auto year = WholeYearCompleted(atFrom, atFrom + added, from);
    // An empty expected length means WholeYearCompleted must return no value. Otherwise both the
    // length and the day are compared.
    QCOMPARE(year.has_value(), !length.isEmpty());
    if (!year)
        return;
    QCOMPARE(FormatDays360(year->length), length);
    QTEST(year->onDate, "onDate");
}

QTEST_GUILESS_MAIN(TestPersonnelReports)
#include "test_personnel_reports.moc"
