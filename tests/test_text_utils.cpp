// The shared text and number helpers: rounding, personal numbers, IBANs, numbers in
// words, 360-day arithmetic, code pages, fixed-width fields and field validators.
#include "db/errors.h"
#include "text/codepage.h"
#include "text/text_utils.h"

#include <QtTest>

// The data-driven slots come in pairs: each _data function adds named columns and rows, and the
// slot with the same name fetches those columns and checks one call for each row.
class TestTextUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundxValues_data();
    void roundxValues();
    void roundxRejectsPrecision_data();
    void roundxRejectsPrecision();
    void round2();

    void egn_data();
    void egn();
    void iban_data();
    void iban();
    void nkpCode_data();
    void nkpCode();

    void numberInWords_data();
    void numberInWords();
    void amountInWords_data();
    void amountInWords();
    void pickGenderWord();

    void days360Parts();
    void parseDays360_data();
    void parseDays360();
    void days360_data();
    void days360();
    void fixedTermEnd_data();
    void fixedTermEnd();
    void serviceDays_data();
    void serviceDays();

    void upperCaseBytes();
    void refusedCharacterIsNamed();
    void upperCaseText();
    void mik();
    void padding_data();
    void padding();

    void validators();
    void settlementName_data();
    void settlementName();
};

void TestTextUtils::roundxValues_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // A half rounds away from zero for both signs; 2.675 and 1.005 have no exact binary value and
    // are stored slightly below the half, yet they must round up, while 1.004999 must still round
    // down, so roundx cannot simply scale the raw double and round it.
    QTest::newRow("half up 2.675") << 2 << 2.675 << 2.68;
    QTest::newRow("half away -2.675") << 2 << -2.675 << -2.68;
    QTest::newRow("just below half") << 2 << 1.004999 << 1.0;
    QTest::newRow("1.005") << 2 << 1.005 << 1.01;
    QTest::newRow("-1.005") << 2 << -1.005 << -1.01;
    // Whole-number rounding also goes away from zero, so 0.5 and 2.5 both round up and are not
    // sent to the even neighbour.
    QTest::newRow("0.5 to whole") << 0 << 0.5 << 1.0;
    QTest::newRow("-0.5 to whole") << 0 << -0.5 << -1.0;
    QTest::newRow("2.5 to whole") << 0 << 2.5 << 3.0;
    QTest::newRow("three decimals") << 3 << 1.0005 << 1.001;
    QTest::newRow("one decimal") << 1 << 0.05 << 0.1;
    QTest::newRow("zero") << 2 << 0.0 << 0.0;
    QTest::newRow("amount") << 2 << 1234.565 << 1234.57;
    // Nine places is the largest precision: 0.1234567895 gives 0.123456790, which compares equal
    // to 0.12345679.
    QTest::newRow("nine decimals") << 9 << 0.1234567895 << 0.12345679;
    QTest::newRow("negative below half") << 2 << -3.004 << -3.0;
}

void TestTextUtils::roundxValues()
{
    QFETCH(int, p);
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(roundx(p, x), expected);
}

void TestTextUtils::roundxRejectsPrecision_data()
{
    QTest::addColumn<int>("p");
    // The other rows show that precisions 0 and 9 are accepted; -1 and 10 are the nearest refused
    // values on each side, and 100 is a far one.
    QTest::newRow("-1") << -1;
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
}

void TestTextUtils::roundxRejectsPrecision()
{
    QFETCH(int, p);
    try {
        roundx(p, 1.5);
        QFAIL("no error");
    } catch (const AppError& e) {
        // The message names the parameter and shows the refused value on a second line, for
        // example p=10.
        QCOMPARE(e.message(), QStringLiteral("Невалидна стойност на параметъра p в roundx()!\np=%1").arg(p));
    }
}

void TestTextUtils::round2()
{
    // Round2 rounds to two places with the same rule: -0.125 goes away from zero to -0.13, and
    // 100/3 gives 33.33.
    QCOMPARE(Round2(2.675), 2.68);
    QCOMPARE(Round2(-0.125), -0.13);
    QCOMPARE(Round2(100.0 / 3.0), 33.33);
}

void TestTextUtils::egn_data()
{
    QTest::addColumn<QString>("egn");
    QTest::addColumn<bool>("valid");
    // Ten digits are read as date of birth plus a final check digit; changing only that last digit
    // makes the number fail.
    QTest::newRow("born 1975") << "7501020018" << true;
    QTest::newRow("bad checksum") << "7501020017" << false;
    // A month of 41 to 52 stands for the 2000s, so month 43 is March 2005 and month 42 with day 29
    // is 29 Feb 2000, a leap year; month 21 is refused.
    QTest::newRow("born 2005 (month 43)") << "0543151230" << true;
    QTest::newRow("29 Feb 2000") << "0042294562" << true;
    QTest::newRow("29 Feb 2001") << "0142294566" << false;
    QTest::newRow("29 Feb 1996") << "9602290000" << true;
    // Month 02 stands for the 1900s, and 1900 is not a leap year, so 29 Feb fails; 1996 is a leap
    // year and passes.
    QTest::newRow("29 Feb 1900") << "0002290001" << false;
    QTest::newRow("month 21") << "7521020012" << false;
    // Month 51 stands for November 2088, which has no 31st day.
    QTest::newRow("31 Nov 2088") << "8851310090" << false;
    QTest::newRow("nine digits") << "750102001" << false;
    QTest::newRow("eleven digits") << "75010200181" << false;
    // Any character other than a digit fails the number, whether it is a letter, a blank or
    // nothing at all.
    QTest::newRow("letter") << "750102001A" << false;
    QTest::newRow("blank") << "750102 018" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextUtils::egn()
{
    QFETCH(QString, egn);
    QFETCH(bool, valid);
    QCOMPARE(IsValidEGN(egn), valid);
}

void TestTextUtils::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    // Letter case does not matter, but any blank or non-Latin character is refused; the length
    // must fit the country, from 15 for NO up to 31 for MT, and changing the last digit fails the
    // check-digit test.
    QTest::newRow("BG") << "BG80BNBG96611020345678" << true;
    QTest::newRow("BG lower case") << "bg80bnbg96611020345678" << true;
    QTest::newRow("BG mixed case") << "Bg80BnBG96611020345678" << true;
    QTest::newRow("BG with a space") << "BG80 BNBG96611020345678" << false;
    QTest::newRow("BG space instead of digit") << "BG80BNBG9661102034567 " << false;
    QTest::newRow("BG check digits") << "BG80BNBG96611020345679" << false;
    QTest::newRow("BG too short") << "BG80BNBG9661102034567" << false;
    QTest::newRow("GB") << "GB82WEST12345698765432" << true;
    QTest::newRow("DE") << "DE89370400440532013000" << true;
    QTest::newRow("NO shortest") << "NO9386011117947" << true;
    QTest::newRow("MT longest") << "MT84MALT011000012345MTLCAST001S" << true;
    // A country code with no known length is refused, even though the rest of the number matches
    // the valid GB row.
    QTest::newRow("unknown country") << "XX82WEST12345698765432" << false;
    QTest::newRow("one character") << "B" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("Cyrillic letter") << "BG80BNBG9661102034567Д" << false;
}

void TestTextUtils::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(IsValidIBAN(iban), valid);
}

void TestTextUtils::nkpCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Surrounding blanks are trimmed and exactly eight digits must remain; a blank inside counts
    // as a non-digit.
    QTest::newRow("eight digits") << "24116001" << true;
    QTest::newRow("blanks around") << " 24116001 " << true;
    QTest::newRow("seven digits") << "2411600" << false;
    QTest::newRow("nine digits") << "241160011" << false;
    QTest::newRow("letter") << "2411600A" << false;
    QTest::newRow("blank inside") << "2411 001" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextUtils::nkpCode()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(IsValidNKPCode(code), valid);
}

void TestTextUtils::numberInWords_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("expected");
    // Gender 0 is neuter, 1 feminine and 2 masculine, and it changes only the words for one and
    // two; thousands take feminine forms and millions masculine ones, and every result but the
    // zero word and the error text ends with a blank.
    QTest::newRow("1000 neuter") << "1000" << 0 << "хиляда ";
    QTest::newRow("1000 feminine") << "1000" << 1 << "хиляда ";
    QTest::newRow("1000 masculine") << "1000" << 2 << "хиляда ";
    QTest::newRow("21000") << "21000" << 0 << "двадесет и една хиляди ";
    QTest::newRow("0") << "0" << 2 << "нула";
    QTest::newRow("1000000") << "1000000" << 0 << "един милион ";
    QTest::newRow("1 neuter") << "1" << 0 << "едно ";
    QTest::newRow("1 feminine") << "1" << 1 << "една ";
    QTest::newRow("1 masculine") << "1" << 2 << "един ";
    QTest::newRow("2 neuter") << "2" << 0 << "две ";
    QTest::newRow("2 feminine") << "2" << 1 << "две ";
    QTest::newRow("2 masculine") << "2" << 2 << "два ";
    QTest::newRow("10") << "10" << 0 << "десет ";
    QTest::newRow("11") << "11" << 0 << "единадесет ";
    QTest::newRow("12") << "12" << 2 << "дванадесет ";
    QTest::newRow("14") << "14" << 0 << "четиринадесет ";
    QTest::newRow("20") << "20" << 0 << "двадесет ";
    QTest::newRow("21 feminine") << "21" << 1 << "двадесет и една ";
    QTest::newRow("32 masculine") << "32" << 2 << "тридесет и два ";
    QTest::newRow("60") << "60" << 0 << "шестдесет ";
    QTest::newRow("100") << "100" << 0 << "сто ";
    // The word и goes only before the last spoken part: 120 is сто и двадесет, but 125 is сто
    // двадесет и пет, 1125 is хиляда сто двадесет и пет, and 1002005 puts it only before пет.
    QTest::newRow("101 masculine") << "101" << 2 << "сто и един ";
    QTest::newRow("110") << "110" << 0 << "сто и десет ";
    QTest::newRow("115") << "115" << 0 << "сто и петнадесет ";
    QTest::newRow("120") << "120" << 0 << "сто и двадесет ";
    QTest::newRow("125") << "125" << 0 << "сто двадесет и пет ";
    QTest::newRow("200") << "200" << 0 << "двеста ";
    QTest::newRow("300") << "300" << 0 << "триста ";
    QTest::newRow("400") << "400" << 0 << "четиристотин ";
    QTest::newRow("999") << "999" << 0 << "деветстотин деветдесет и девет ";
    QTest::newRow("1001 masculine") << "1001" << 2 << "хиляда и един ";
    QTest::newRow("1100") << "1100" << 0 << "хиляда и сто ";
    QTest::newRow("1125") << "1125" << 0 << "хиляда сто двадесет и пет ";
    QTest::newRow("2000") << "2000" << 0 << "две хиляди ";
    QTest::newRow("2500") << "2500" << 0 << "две хиляди и петстотин ";
    QTest::newRow("101000") << "101000" << 0 << "сто и една хиляди ";
    QTest::newRow("2000000") << "2000000" << 0 << "два милиона ";
    QTest::newRow("1000001 masculine") << "1000001" << 2 << "един милион и един ";
    QTest::newRow("1001000") << "1001000" << 0 << "един милион и хиляда ";
    QTest::newRow("1200000") << "1200000" << 0 << "един милион и двеста хиляди ";
    QTest::newRow("1002005") << "1002005" << 0 << "един милион две хиляди и пет ";
    QTest::newRow("billion") << "1000000000" << 0 << "един милиард ";
    QTest::newRow("trillions") << "3000000000000" << 0 << "три трилиона ";
    // A leading minus adds минус, and leading zeros are ignored.
    QTest::newRow("negative") << "-5" << 0 << "минус пет ";
    QTest::newRow("leading zeros") << "0005" << 0 << "пет ";
    // Text that is not an integer, such as letters, a fraction or an empty string, gives the error
    // text, and so does 10^15, while trillions are still accepted.
    QTest::newRow("not a number") << "abc" << 0 << "Грешка в словообразуването";
    QTest::newRow("fraction") << "1.5" << 0 << "Грешка в словообразуването";
    QTest::newRow("empty") << "" << 0 << "Грешка в словообразуването";
    QTest::newRow("quadrillion") << "1000000000000000" << 0 << "Грешка в словообразуването";
}

void TestTextUtils::numberInWords()
{
    QFETCH(QString, digits);
    QFETCH(int, gender);
    QFETCH(QString, expected);
    QCOMPARE(NumberInWords(digits, gender), expected);
}

void TestTextUtils::amountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    // Amounts use the masculine forms with no trailing blank, followed by the hundredths in
    // parentheses; 12.996 rounds to 13.00, so the words come from the rounded amount.
    QTest::newRow("1005") << 1005.0 << "хиляда и пет(.00)";
    QTest::newRow("2021") << 2021.0 << "две хиляди двадесет и един(.00)";
    QTest::newRow("2100") << 2100.0 << "две хиляди и сто(.00)";
    QTest::newRow("12.996") << 12.996 << "тринадесет(.00)";
    // A whole part of zero is written as a capitalised Нула with a blank before the parenthesis,
    // while other amounts have no blank there.
    QTest::newRow("0.50") << 0.50 << "Нула (.50)";
    QTest::newRow("0.004") << 0.004 << "Нула (.00)";
    QTest::newRow("1") << 1.0 << "един(.00)";
    QTest::newRow("2") << 2.0 << "два(.00)";
    QTest::newRow("3.10") << 3.10 << "три(.10)";
    QTest::newRow("115") << 115.0 << "сто и петнадесет(.00)";
    QTest::newRow("120") << 120.0 << "сто и двадесет(.00)";
    QTest::newRow("1234.56") << 1234.56 << "хиляда двеста тридесет и четири(.56)";
    QTest::newRow("1100.10") << 1100.10 << "хиляда и сто(.10)";
    QTest::newRow("21000") << 21000.0 << "двадесет и една хиляди(.00)";
    QTest::newRow("2000") << 2000.0 << "две хиляди(.00)";
    QTest::newRow("1000000") << 1000000.0 << "един милион(.00)";
    QTest::newRow("2000000") << 2000000.0 << "два милиона(.00)";
    QTest::newRow("1200000") << 1200000.0 << "един милион и двеста хиляди(.00)";
    QTest::newRow("negative") << -15.20 << "минус петнадесет(.20)";
}

void TestTextUtils::amountInWords()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(AmountInWords(amount), expected);
}

void TestTextUtils::pickGenderWord()
{
    // The gender letters m, f, n and p select the words at positions 0 to 3.
    const QStringList words = {"Нов", "Нова", "Ново", "Нови"};
    QCOMPARE(PickGenderWord("m", words), QStringLiteral("Нов"));
    QCOMPARE(PickGenderWord("f", words), QStringLiteral("Нова"));
    QCOMPARE(PickGenderWord("n", words), QStringLiteral("Ново"));
    QCOMPARE(PickGenderWord("p", words), QStringLiteral("Нови"));
    try {
        PickGenderWord("x", words);
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("Невалиден род: x"));
    }
    try {
        // When the list has no word at the position for the gender, the call gives its own error
        // rather than another message.
        PickGenderWord("p", QStringList{"Нов", "Нова"});
        QFAIL("no error");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("Няма дума за този род!"));
    }
}

void TestTextUtils::days360Parts()
{
    // In 360-day counts a year is 360 days and a month 30, so 2 years, 3 months and 4 days make
    // 814; SplitDays360 reverses this exactly, giving back 12, 11 and 29.
    QCOMPARE(ComposeDays360(2, 3, 4), 2 * 360 + 3 * 30 + 4);
    const YearsMonthsDays s = SplitDays360(ComposeDays360(12, 11, 29));
    QCOMPARE(s.years, 12);
    QCOMPARE(s.months, 11);
    QCOMPARE(s.days, 29);
    // Each part is padded to two digits, but years can grow past two, as in 123:00:15.
    QCOMPARE(FormatDays360(ComposeDays360(2, 3, 4)), QStringLiteral("02:03:04"));
    QCOMPARE(FormatDays360(0), QStringLiteral("00:00:00"));
    QCOMPARE(FormatDays360(ComposeDays360(123, 0, 15)), QStringLiteral("123:00:15"));
}

void TestTextUtils::parseDays360_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");   // -1: refused
    QTest::addColumn<QStringList>("messages");
    const QString months = "Позволени стойности за месеци: 0..11";
    const QString days = "Позволени стойности за дни: 0..29";
    // Blanks in a part count as zeros, so " 1: 2:  " is 1 year and 2 months, 420 days; a month
    // above 11 and a day above 29 each add their own message, in that order when both appear.
    QTest::newRow("full") << "02:03:04" << 2 * 360 + 3 * 30 + 4 << QStringList{};
    QTest::newRow("blanks are zeros") << " 1: 2:  " << 360 + 60 << QStringList{};
    QTest::newRow("mask empty") << "  :  :  " << 0 << QStringList{};
    QTest::newRow("largest") << "99:11:29" << 99 * 360 + 330 + 29 << QStringList{};
    QTest::newRow("month 12") << "01:12:00" << -1 << QStringList{months};
    QTest::newRow("day 30") << "01:00:30" << -1 << QStringList{days};
    QTest::newRow("both") << "01:12:30" << -1 << QStringList{months, days};
}

void TestTextUtils::parseDays360()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(QStringList, messages);
    const Days360Entry e = ParseDays360(text);
    QCOMPARE(e.messages, messages);
    QCOMPARE(e.value.has_value(), expected >= 0);
    if (expected >= 0) QCOMPARE(*e.value, expected);
    // The field check gives the same messages joined with newlines, and an empty string when the
    // text is accepted.
    QCOMPARE(ValidateDays360Field(text), messages.join('\n'));
}

void TestTextUtils::days360_data()
{
    QTest::addColumn<QDate>("later");
    QTest::addColumn<QDate>("earlier");
    QTest::addColumn<int>("expected");
    // The 31st counts as day 30 and the last day of February also counts as 30: 31 Mar minus 1 Mar
    // is 29, 28 Feb minus 1 Feb is 29, and 1 Mar minus 28 Feb is 1.
    QTest::newRow("31 Mar - 1 Mar") << QDate(2021, 3, 31) << QDate(2021, 3, 1) << 29;
    QTest::newRow("28 Feb - 1 Feb") << QDate(2021, 2, 28) << QDate(2021, 2, 1) << 29;
    QTest::newRow("29 Feb leap - 1 Feb") << QDate(2020, 2, 29) << QDate(2020, 2, 1) << 29;
    QTest::newRow("whole year") << QDate(2022, 1, 1) << QDate(2021, 1, 1) << 360;
    QTest::newRow("1 Mar - 28 Feb") << QDate(2021, 3, 1) << QDate(2021, 2, 28) << 1;
    QTest::newRow("31 Jan - 1 Jan") << QDate(2021, 1, 31) << QDate(2021, 1, 1) << 29;
    QTest::newRow("1 Feb - 1 Jan") << QDate(2021, 2, 1) << QDate(2021, 1, 1) << 30;
    QTest::newRow("same day") << QDate(2021, 5, 5) << QDate(2021, 5, 5) << 0;
    // An earlier date given as the later one gives 0 rather than a negative count.
    QTest::newRow("reversed") << QDate(2021, 5, 4) << QDate(2021, 5, 5) << 0;
    // From 10 Mar 2020 to 15 Jun 2023 is 3 years, 3 months and 5 days, which makes 1175.
    QTest::newRow("years") << QDate(2023, 6, 15) << QDate(2020, 3, 10) << 3 * 360 + 3 * 30 + 5;
}

void TestTextUtils::days360()
{
    QFETCH(QDate, later);
    QFETCH(QDate, earlier);
    QFETCH(int, expected);
    QCOMPARE(Days360(later, earlier), expected);
}

void TestTextUtils::fixedTermEnd_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("expected");
    // The start counts as the first day, so one day ends on the start itself; 30 days from 1 Jan
    // end on 31 Jan, 360 days end on 31 Dec, and 30 days from 1 Feb end on 28 Feb; zero or a
    // negative count returns the start unchanged.
    QTest::newRow("30 days from 1 Jan") << 30 << QDate(2021, 1, 1) << QDate(2021, 1, 31);
    QTest::newRow("zero") << 0 << QDate(2021, 1, 1) << QDate(2021, 1, 1);
    QTest::newRow("negative") << -5 << QDate(2021, 1, 1) << QDate(2021, 1, 1);
    QTest::newRow("one day") << 1 << QDate(2021, 3, 10) << QDate(2021, 3, 10);
    QTest::newRow("360 days from 1 Jan") << 360 << QDate(2021, 1, 1) << QDate(2021, 12, 31);
    QTest::newRow("30 days from 1 Feb") << 30 << QDate(2021, 2, 1) << QDate(2021, 2, 28);
}

void TestTextUtils::fixedTermEnd()
{
    QFETCH(int, n);
    QFETCH(QDate, start);
    QFETCH(QDate, expected);
    QCOMPARE(FixedTermEnd(n, start), expected);
}

void TestTextUtils::serviceDays_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("unpaid");
    QTest::addColumn<int>("expected");
    // The period from 1 Jan 2020 to 1 Jan 2021 is 360 days; from 4 hours up the full count is
    // kept, 0 hours counts as 8, and 3 hours gives 0; unpaid leave days from the callback are
    // taken off, never going below zero.
    QTest::newRow("8 hours") << 8.0 << 0 << 360;
    QTest::newRow("0 hours count as 8") << 0.0 << 0 << 360;
    QTest::newRow("4 hours") << 4.0 << 0 << 360;
    QTest::newRow("3 hours") << 3.0 << 0 << 0;
    QTest::newRow("unpaid leave") << 8.0 << 20 << 340;
    QTest::newRow("never below zero") << 8.0 << 400 << 0;
}

void TestTextUtils::serviceDays()
{
    QFETCH(double, hours);
    QFETCH(int, unpaid);
    QFETCH(int, expected);
    const QDate from(2020, 1, 1), to(2021, 1, 1);
    QDate askedFrom, askedTo;
    auto leave = [&](QDate f, QDate t) {
        askedFrom = f;
        askedTo = t;
        return unpaid;
    };
    QCOMPARE(ServiceDays(hours, from, to, leave), expected);
    // The leave callback must be asked about exactly the given range; in the 3-hour row its
    // arguments are not checked.
    if (hours == 0 || hours >= 4) {
        QCOMPARE(askedFrom, from);
        QCOMPARE(askedTo, to);
    }
}

void TestTextUtils::upperCaseBytes()
{
    // On Windows-1251 bytes only a..z and the bytes from 224 up are raised by 32, so ё, Ё, № and
    // the digits stay; the loop checks this rule for every one of the 256 bytes.
    const QByteArray in = Win1251::encode(QStringLiteral("абв эюя АБВ xyz 09 ё Ё №"));
    const QByteArray out = UpperCaseBG(in);
    QCOMPARE(Win1251::decode(out), QStringLiteral("АБВ ЭЮЯ АБВ XYZ 09 ё Ё №"));
    for (int b = 0; b < 256; ++b) {
        const auto c = char(b);
        const auto u = static_cast<unsigned char>(UpperCaseBG(QByteArray(1, c))[0]);
        const int expected = (b >= 'a' && b <= 'z') || b >= 224 ? b - 32 : b;
        QCOMPARE(int(u), expected);
    }
}

// The character the code page refuses is named whole, with its number, never by half a pair.
void TestTextUtils::refusedCharacterIsNamed()
{
    // ѝ is outside Windows-1251, and the emoji is a surrogate pair in QString; the message must
    // show the whole character with its code point, never one half of the pair.
    const struct {
        QString text, named;
    } cases[] = {
        {QStringLiteral("Иванѝ"), QStringLiteral("\"ѝ\" (U+045D)")},
        {QStringLiteral("Поздрав \U0001F600!"), QStringLiteral("\"\U0001F600\" (U+1F600)")},
    };
    for (const auto& c : cases) {
        try {
            Win1251::encode(c.text);
            QFAIL("refusal expected");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Символът ") + c.named + QStringLiteral(" не може да бъде записан")),
                     qPrintable(e.message()));
        }
    }
}

void TestTextUtils::upperCaseText()
{
    // The QString form raises both Cyrillic and Latin letters and keeps digits and punctuation.
    QCOMPARE(UpperCaseBG(QStringLiteral("Иван Петров-ivanov, ул. Шипка 5")),
             QStringLiteral("ИВАН ПЕТРОВ-IVANOV, УЛ. ШИПКА 5"));
    // Letters outside а..я stay as they are.
    QCOMPARE(UpperCaseBG(QStringLiteral("ѐѝёé")), QStringLiteral("ѐѝёé"));
}

void TestTextUtils::mik()
{
    // ToMIK lowers bytes 192 to 255 by 64 and leaves every other byte, including 0xBF and 0x80;
    // FromMIK raises 0x80 to 0xBF by 64 and leaves 0xC0 and 0x7F, so the round trip restores the
    // Cyrillic sample.
    QCOMPARE(ToMIK(QByteArray("\xC0\xDF\xE0\xFF\xBF\x80 A1", 8)), QByteArray("\x80\x9F\xA0\xBF\xBF\x80 A1", 8));
    QCOMPARE(FromMIK(QByteArray("\x80\x9F\xA0\xBF\xC0\x7F A1", 8)), QByteArray("\xC0\xDF\xE0\xFF\xC0\x7F A1", 8));
    const QByteArray cyrillic = Win1251::encode(QStringLiteral("Заплата за Януари"));
    QCOMPARE(FromMIK(ToMIK(cyrillic)), cyrillic);
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QByteArray mik = ToMIK(all);
    for (int b = 0; b < 256; ++b)
        QCOMPARE(int(static_cast<unsigned char>(mik[b])), b >= 192 ? b - 64 : b);
}

void TestTextUtils::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("text_");
    QTest::addColumn<QString>("zeros");
    // The text is trimmed first and then cut to the width, keeping its left part in both
    // alignments; the rest of the width is filled with blanks, or zeros for PadZeros, on the left
    // unless right is true; a Cyrillic letter counts as one character.
    QTest::newRow("left") << "123" << 6 << false << "   123" << "000123";
    QTest::newRow("right") << "123" << 6 << true << "123   " << "123000";
    QTest::newRow("trimmed first") << "  123 " << 5 << false << "  123" << "00123";
    QTest::newRow("cut") << "0123456789" << 5 << false << "01234" << "01234";
    QTest::newRow("cut right") << "0123456789" << 5 << true << "01234" << "01234";
    QTest::newRow("exact") << "abcde" << 5 << true << "abcde" << "abcde";
    QTest::newRow("empty") << "" << 3 << false << "   " << "000";
    // A width of 0 gives an empty string for both functions.
    QTest::newRow("width 0") << "abc" << 0 << false << "" << "";
    QTest::newRow("Cyrillic") << "Иван" << 6 << true << "Иван  " << "Иван00";
}

void TestTextUtils::padding()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, right);
    QFETCH(QString, text_);
    QFETCH(QString, zeros);
    QCOMPARE(PadText(text, width, right), text_);
    QCOMPARE(PadZeros(text, width, right), zeros);
}

void TestTextUtils::validators()
{
    // Empty EGN and IBAN fields pass, but an empty ValidateNKPField input is refused.
    QCOMPARE(ValidateEGNField(""), QString());
    QCOMPARE(ValidateEGNField("7501020018"), QString());
    QCOMPARE(ValidateEGNField("7501020017"), QStringLiteral("Въведете валидно ЕГН!"));
    QCOMPARE(ValidateIBANField(""), QString());
    QCOMPARE(ValidateIBANField("BG80BNBG96611020345678"), QString());
    QCOMPARE(ValidateIBANField("BG80BNBG96611020345679"), QStringLiteral("Въведете валиден IBAN!"));
    QCOMPARE(ValidateNKPField("24116001"), QString());
    QCOMPARE(ValidateNKPField("2411"), QStringLiteral("Некоректен \"Код по НКП\"!"));
    QCOMPARE(ValidateNKPField(""), QStringLiteral("Некоректен \"Код по НКП\"!"));
    // The second argument is the current year; years from 2000 up to one more than it pass, and
    // the message states that range.
    QCOMPARE(ValidateYearField(2000, 2024), QString());
    QCOMPARE(ValidateYearField(2025, 2024), QString());
    QCOMPARE(ValidateYearField(1999, 2024), QStringLiteral("Въведете година между 2000 и 2025!"));
    QCOMPARE(ValidateYearField(2026, 2024), QStringLiteral("Въведете година между 2000 и 2025!"));
    // The one-argument form takes the current year from today's date, so the expected values here
    // follow the clock.
    const int next = QDate::currentDate().year() + 1;
    QCOMPARE(ValidateYearField(next), QString());
    QCOMPARE(ValidateYearField(next + 1), QStringLiteral("Въведете година между 2000 и %1!").arg(next));
}

void TestTextUtils::settlementName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Only Cyrillic letters without ё and ѝ, blanks, dashes and points pass, and an empty name
    // passes too; the message names the first character that fails, whole even when it lies beyond
    // 16 bits.
    QTest::newRow("plain") << "София" << "";
    QTest::newRow("blank, dash, point") << "гр. Долна Баня-Юг" << "";
    QTest::newRow("all letters") << "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("Latin letter") << "Sофия" << "Непозволен символ: S";
    QTest::newRow("digit") << "Село 2" << "Непозволен символ: 2";
    QTest::newRow("first offending") << "Град,1" << "Непозволен символ: ,";
    QTest::newRow("ѝ") << "Свети Иванѝ" << "Непозволен символ: ѝ";
    QTest::newRow("ё") << "Сёло" << "Непозволен символ: ё";
    QTest::newRow("beyond 16 bits, named whole") << QStringLiteral("Село\U0001F600") << QStringLiteral("Непозволен символ: \U0001F600");
}

void TestTextUtils::settlementName()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QCOMPARE(ValidateSettlementName(name), message);
}

// QTEST_APPLESS_MAIN creates no application object, since these helpers need neither one nor an
// event loop.
QTEST_APPLESS_MAIN(TestTextUtils)
#include "test_text_utils.moc"
