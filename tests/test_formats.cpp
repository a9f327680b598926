// The program's fixed regional formats: number pictures, dates, month texts, parsing.
#include "text/formats.h"

#include <QtTest>

class TestFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names();
    void formatFloat_data();
    void formatFloat();
    void formatDateTime_data();
    void formatDateTime();
    void formatDateAndMonthText();
    void parseDate_data();
    void parseDate();
    void parseFloat_data();
    void parseFloat();
};

void TestFormats::names()
{
    QCOMPARE(Formats::MonthNames().size(), 12);
    QCOMPARE(Formats::MonthNames().first(), QStringLiteral("Януари"));
    QCOMPARE(Formats::MonthNames().last(), QStringLiteral("Декември"));
    QCOMPARE(Formats::ShortMonthNames()[8], QStringLiteral("Сеп"));
    QCOMPARE(Formats::DayNames().first(), QStringLiteral("Неделя"));
    QCOMPARE(Formats::ShortDayNames()[4], QStringLiteral("Чт"));
    QCOMPARE(Formats::DecimalSeparator, QChar('.'));
    QCOMPARE(Formats::ThousandSeparator, QChar(' '));
}

void TestFormats::formatFloat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands") << "#,##0.00" << 1234.5 << "1 234.50";
    QTest::newRow("millions") << "#,##0.00" << 1234567.891 << "1 234 567.89";
    QTest::newRow("below thousand") << "#,##0.00" << 999.999 << "1 000.00";
    QTest::newRow("small") << "#,##0.00" << 0.5 << "0.50";
    QTest::newRow("negative thousands") << "#,##0.00" << -1234.5 << "-1 234.50";
    QTest::newRow("zero") << "#,##0.00" << 0.0 << "0.00";
    QTest::newRow("half away 2.675") << "0.00" << 2.675 << "2.68";
    QTest::newRow("half away -2.675") << "0.00" << -2.675 << "-2.68";
    QTest::newRow("1.005") << "0.00" << 1.005 << "1.01";
    QTest::newRow("negative rounds to zero") << "0.00" << -0.001 << "0.00";
    QTest::newRow("three decimals") << "0.000" << 12.3456 << "12.346";
    QTest::newRow("percent") << "0.000" << 8.4 << "8.400";
    QTest::newRow("no grouping") << "###0.00" << 1234.5 << "1234.50";
    QTest::newRow("no grouping small") << "###0.00" << 0.07 << "0.07";
    QTest::newRow("whole") << "0" << 2.5 << "3";
    QTest::newRow("whole negative") << "0" << -2.5 << "-3";
    QTest::newRow("whole thousands") << "#,##0" << 1234567.0 << "1 234 567";
    QTest::newRow("optional decimals") << "0.##" << 1.5 << "1.5";
    QTest::newRow("optional decimals none") << "0.##" << 2.0 << "2";
    QTest::newRow("optional decimals round") << "0.0#" << 1.255 << "1.26";
    QTest::newRow("hash only fraction") << "#.##" << 0.5 << ".5";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    QTest::newRow("more digits than placeholders") << "00" << 12345.0 << "12345";
    QTest::newRow("literal suffix") << "0.00 'лв.'" << 12.5 << "12.50 лв.";
    QTest::newRow("literal prefix") << "\"Сума: \"0.00" << -3.0 << "Сума: -3.00";
    QTest::newRow("sections positive") << "0.00;(0.00);'нула'" << 5.0 << "5.00";
    QTest::newRow("sections negative") << "0.00;(0.00);'нула'" << -5.0 << "(5.00)";
    QTest::newRow("sections zero") << "0.00;(0.00);'нула'" << 0.0 << "нула";
    QTest::newRow("sections rounds to zero") << "0.00;(0.00);'нула'" << 0.004 << "нула";
    QTest::newRow("empty zero section") << "#,##0.00;-#,##0.00;''" << 0.0 << "";
    QTest::newRow("empty negative section") << "0.00;;'-'" << -5.0 << "-5.00";
    QTest::newRow("semicolon in quotes") << "0.00' ;'" << 1.0 << "1.00 ;";
    QTest::newRow("big amount") << "#,##0.00" << 98765432.105 << "98 765 432.11";
    QTest::newRow("empty format") << "" << 1.25 << "1.25";
}

void TestFormats::formatFloat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatFloat(format, value), expected);
}

void TestFormats::formatDateTime_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime v(QDate(2018, 1, 5), QTime(9, 7, 3));
    QTest::newRow("short date") << "dd.MM.yyyy" << v << "05.01.2018";
    QTest::newRow("delphi short date") << "dd.mm.yyyy" << v << "05.01.2018";
    QTest::newRow("long date") << "dd MMMM yyyy" << v << "05 Януари 2018";
    QTest::newRow("day names") << "dddd, ddd" << v << "Петък, Пт";
    QTest::newRow("short month") << "d mmm yy" << v << "5 Яну 18";
    QTest::newRow("time") << "hh:mm" << v << "09:07";
    QTest::newRow("time with seconds") << "h:mm:ss" << v << "9:07:03";
    QTest::newRow("minute letter n") << "hh:nn" << v << "09:07";
    QTest::newRow("date and time") << "dd.mm.yyyy hh:mm" << v << "05.01.2018 09:07";
    QTest::newRow("time then date") << "hh:nn dd.mm.yyyy" << v << "09:07 05.01.2018";
    QTest::newRow("date separator") << "dd/mm/yyyy" << v << "05.01.2018";
    QTest::newRow("quoted") << "'ден' d" << v << "ден 5";
    QTest::newRow("ddddd") << "ddddd" << v << "05.01.2018";
    QTest::newRow("invalid") << "dd.MM.yyyy" << QDateTime() << "";
}

void TestFormats::formatDateTime()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatDateTime(format, value), expected);
}

void TestFormats::formatDateAndMonthText()
{
    QCOMPARE(FormatDate(QDate(2018, 12, 31)), QStringLiteral("31.12.2018"));
    QCOMPARE(FormatDate(QDate()), QString());
    QCOMPARE(FormatDateTime("dd MMMM yyyy", QDate(2020, 9, 1)), QStringLiteral("01 Септември 2020"));
    QCOMPARE(MonthText(QDate(2018, 1, 1)), QStringLiteral("Януари, 2018"));
    QCOMPARE(MonthText(QDate(2019, 12, 17)), QStringLiteral("Декември, 2019"));
}

void TestFormats::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full") << "05.01.2018" << QDate(2018, 1, 5);
    QTest::newRow("short") << "5.1.2018" << QDate(2018, 1, 5);
    QTest::newRow("blanks around") << " 31.12.2019 " << QDate(2019, 12, 31);
    QTest::newRow("leap day") << "29.02.2020" << QDate(2020, 2, 29);
    QTest::newRow("no leap day") << "29.02.2019" << QDate();
    QTest::newRow("month 13") << "01.13.2019" << QDate();
    QTest::newRow("letters") << "aa.01.2019" << QDate();
    QTest::newRow("ISO") << "2019-01-05" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("three-digit year") << "01.01.201" << QDate();
    const int year = QDate::currentDate().year();
    QTest::newRow("two-digit year") << QStringLiteral("01.02.%1").arg(year % 100, 2, 10, QChar('0'))
                                    << QDate(year, 2, 1);
    QTest::newRow("no year") << "01.02" << QDate(year, 2, 1);
}

void TestFormats::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(ParseDate(text), expected);
}

void TestFormats::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");
    QTest::newRow("point") << "1234.50" << true << 1234.5;
    QTest::newRow("comma") << "1234,50" << true << 1234.5;
    QTest::newRow("blank thousands") << "1 234.50" << true << 1234.5;
    QTest::newRow("no-break thousands") << QStringLiteral("1\u00A0234.50") << true << 1234.5;
    QTest::newRow("negative") << "-0.5" << true << -0.5;
    QTest::newRow("whole") << "42" << true << 42.0;
    QTest::newRow("two separators") << "1.234,50" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
}

void TestFormats::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    bool good = !ok;
    QCOMPARE(ParseFloat(text, &good), expected);
    QCOMPARE(good, ok);
}

QTEST_APPLESS_MAIN(TestFormats)
#include "test_formats.moc"
