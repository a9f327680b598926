// Payment orders to the budget: which orders a sheet gives (the tax only when above 0,
// one per payment code above 0), the amount's parts and words, the character grid of the
// printed form, and the orders of a sheet read from the database under the screen's
// filters, converted into euro when December's pay is paid in January 2026.
#include "payments_fixture.h"

#include "budget_orders.h"
#include "payment_orders.h"

#include <QtTest>

using namespace paytest;

namespace {

// Builds the paying company shared by these tests. It holds its own account and bank code plus the
// tax account, bank code, bank name and tax payment code; the expected tax order and the grid's
// tax rows come from these.
OrderCompany company()
{
    OrderCompany c;
    c.name = QStringLiteral("Веско ООД");
    c.bulstat = QStringLiteral("123456789");
    c.account = QLatin1String(kCompanyIban);
    c.bic = QStringLiteral("RZBBBGSF");
    c.tpNoi = QStringLiteral("София");
    c.taxAccount = QLatin1String(kTaxIban);
    c.taxBic = QStringLiteral("BNBGBGSD");
    c.taxBankName = QStringLiteral("БНБ");
    c.taxCode = QStringLiteral("110000");
    return c;
}

}

// Each test builds orders from fixed inputs and compares whole strings. A mismatch therefore shows
// which field, padding or order changed.
class TestPaymentOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives an amount and a currency, then the expected whole-part field, the two
    // fraction digits and the amount written in words.
    void amountParts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("leva");
        QTest::addColumn<QString>("stotinki");
        QTest::addColumn<QString>("words");
        // The whole part is right-aligned in a 10-character field padded with '<'. 1234 fills 4
        // places, so six '<' come before it. For 0.07 a single 0 stands in the last place and the
        // fraction is 07.
        QTest::newRow("1234.29") << 1234.29 << int(Currency::BGN) << "<<<<<<1234" << "29"
                                 << "хиляда двеста тридесет и четири лв. 29 ст.";
        QTest::newRow("below one lev") << 0.07 << int(Currency::BGN) << "<<<<<<<<<0" << "07" << "нула лв. 07 ст.";
        // A ten-digit whole part fills the field with no padding. The .5 fraction is written as
        // two digits, 50.
        QTest::newRow("ten digits") << 1234567890.5 << int(Currency::BGN) << "1234567890" << "50"
                                    << "един милиард двеста тридесет и четири милиона петстотин шестдесет и седем хиляди "
                                       "осемстотин и деветдесет лв. 50 ст.";
        // In euro the words switch to the euro form, so 2.01 has no лв./ст. parts.
        QTest::newRow("euro") << 2.01 << int(Currency::EUR) << "<<<<<<<<<2" << "01" << "две евро и 01 евроцента";
    }
    void amountParts()
    {
        QFETCH(double, amount);
        QFETCH(int, currency);
        QFETCH(QString, leva);
        QFETCH(QString, stotinki);
        QFETCH(QString, words);
        // The account is passed with spaces around it and must come back trimmed. The period runs
        // from the given day to the month's last day, 29 February in the leap year 2024, written
        // as ddMMyyyy.
        const PaymentOrder o = MakePaymentOrder(QStringLiteral(" X "), QStringLiteral("551111"), amount, QStringLiteral("ДОО"),
                                                QDate(2024, 2, 1), Currency(currency));
        QCOMPARE(o.sumlv, leva);
        QCOMPARE(o.sumst, stotinki);
        QCOMPARE(o.slow, words);
        QCOMPARE(o.acc, QStringLiteral("X"));
        QCOMPARE(o.fromd, QStringLiteral("01022024"));
        QCOMPARE(o.tod, QStringLiteral("29022024"));
    }

    void ordersOfTaxAndCodes_data()
    {
        QTest::addColumn<double>("tax");
        QTest::addColumn<QStringList>("orders");
        // The expected tax order is assembled from company(): its tax code, its tax account and a
        // fixed basis text.
        const QString tax = QStringLiteral("110000 ") + QLatin1String(kTaxIban) + QStringLiteral(" ДОД трудови договори");
        // With a tax of 10 the tax order comes first. The codes with totals of 0 and -2 give no
        // order, so four codes yield only two orders.
        QTest::newRow("tax above 0 first") << 10.0 << QStringList{tax + " 10.00", "551111 DOO ДОО 5.00", "581111 DZPO ДЗПО 0.01"};
        QTest::newRow("no tax") << 0.0 << QStringList{"551111 DOO ДОО 5.00", "581111 DZPO ДЗПО 0.01"};
        // A negative tax is treated like zero: no tax order, the code orders unchanged.
        QTest::newRow("negative tax") << -3.0 << QStringList{"551111 DOO ДОО 5.00", "581111 DZPO ДЗПО 0.01"};
    }
    void ordersOfTaxAndCodes()
    {
        QFETCH(double, tax);
        QFETCH(QStringList, orders);
        const std::vector<PaymentCodeTotal> codes{{"551111", "DOO", "ДОО", 5.0},
                                                  {"561111", "ZO", "Здравно", 0.0},
                                                  {"571111", "X", "Отрицателно", -2.0},
                                                  {"581111", "DZPO", "ДЗПО", 0.01}};
        QStringList got;
        // Each order is reduced to payment code, account, basis and a two-decimal amount. One list
        // compare then checks the count, the order and the contents at once.
        for (const PaymentOrder& o : BudgetPaymentOrders(tax, codes, company(), QDate(2024, 2, 1), Currency::BGN))
            got << QStringLiteral("%1 %2 %3 %4").arg(o.paycod, o.acc, o.osn, QString::number(o.amount, 'f', 2));
        QCOMPARE(got, orders);
    }

    void formGrid()
    {
        OrderCompany c = company();
        const PaymentOrder o = MakePaymentOrder(QLatin1String(kTaxIban), QStringLiteral("110000"), 1234.29,
                                                QStringLiteral("ДОД трудови договори"), QDate(2024, 2, 1), Currency::BGN);
        // The grid is a set of fixed-width rows of the printed form, plus free-text entries keyed
        // by row for content that does not fit a row.
        OrderGrid g = PaymentOrderGrid(o, c);
        QCOMPARE(g.rows[0], QStringLiteral("ТД НАП София                       "));
        QCOMPARE(g.rows[1], QStringLiteral("BG88BNBG96618000195001     BNBGBGSD"));
        QCOMPARE(g.rows[2], QStringLiteral("БНБ                          110000"));
        // The currency code is followed by the 10-character whole part and the two fraction digits
        // with no separator. So 1234.29 becomes <<<<<<1234 followed by 29.
        QCOMPARE(g.rows[3], QStringLiteral("                    BGN<<<<<<123429"));
        QVERIFY(g.freeText.count(4));  // 43 characters of words: a free-text line
        // Because the long words went to free text, the grid's own words row stays blank.
        QCOMPARE(g.rows[4].trimmed(), QString());
        QCOMPARE(g.rows[5].trimmed(), QStringLiteral("ДОД трудови договори"));
        QCOMPARE(g.rows[7], QStringLiteral("9").leftJustified(35));
        QCOMPARE(g.rows[8], QStringLiteral("       01022024            29022024"));
        QCOMPARE(g.rows[9].trimmed(), QStringLiteral("Веско ООД"));
        // The company name is printed on two rows, 9 and 11, with identical content.
        QCOMPARE(g.rows[11], g.rows[9]);
        QCOMPARE(g.rows[10].trimmed(), QStringLiteral("123456789"));
        QCOMPARE(g.rows[12], QLatin1String(kCompanyIban) + QStringLiteral("     RZBBBGSF"));
        QCOMPARE(g.rows[13], QStringLiteral("Бисера         001                 "));
        // Every row keeps exactly 35 characters, whatever it holds.
        for (const QString& row : g.rows) QCOMPARE(row.size(), 35);

        // Short words stay in the grid; a company name of 31 characters goes to free lines.
        c.name = QString(31, QChar(u'А'));
        // An empty account and code with 5 leva keep the words short. Only the changed company
        // name can overflow.
        g = PaymentOrderGrid(MakePaymentOrder({}, {}, 5, {}, QDate(2024, 2, 1), Currency::BGN), c);
        QCOMPARE(g.rows[4].trimmed(), QStringLiteral("пет лв. 00 ст."));
        QVERIFY(!g.freeText.count(4));
        // Both name rows move into free text at keys 9 and 11. The 14-character words "пет лв. 00
        // ст." stay in row 4, with no free text for it.
        QCOMPARE(g.freeText.at(9), c.name);
        QCOMPARE(g.freeText.at(11), c.name);
    }

    // December 2025: two persons (one of them in another department) and an advance sheet
    // whose contributions stay in the orders; the orders follow the department filter.
    void ordersOfASheet_data()
    {
        // A department of 0 asks for the whole sheet, and the payment date decides the currency of
        // the orders.
        QTest::addColumn<int>("department");
        QTest::addColumn<QDate>("paid");
        QTest::addColumn<QStringList>("orders");
        // Each leva total sums both persons. Tax is 1500 + 51.96 + 30 = 1581.96. Code 551111 takes
        // SE6 and SW6: 200 + 80 + 50 + 20 = 350. Code 561111 takes SE4 and SW4: 180 + 45 = 225.
        // Code 581111 takes SE3 and SW3: 110 + 27.5 = 137.50. The advance line's 23.33 is not in
        // these totals.
        QTest::newRow("whole sheet, in leva") << 0 << QDate(2025, 12, 30)
            << QStringList{"110000 1581.96 BGN", "551111 350.00 BGN", "561111 225.00 BGN", "581111 137.50 BGN"};
        // Only b's line carries kDeptOther, so each order holds b's amounts alone: 30, 50 + 20, 30
        // + 15 and 17.5 + 10.
        QTest::newRow("one department") << int(kDeptOther) << QDate(2025, 12, 30)
            << QStringList{"110000 30.00 BGN", "551111 70.00 BGN", "561111 45.00 BGN", "581111 27.50 BGN"};
        // Person by person: 1551.96 leva of tax (with its correction) is 793.51 euro, 30 leva 15.34;
        // 70 leva is 35.79 (35.7904: up only when the third decimal is above 0).
        QTest::newRow("paid in 2026, in euro") << 0 << QDate(2026, 1, 9)
            << QStringList{"110000 808.85 EUR", "551111 178.97 EUR", "561111 115.05 EUR", "581111 70.32 EUR"};
    }
    void ordersOfASheet()
    {
        QFETCH(int, department);
        QFETCH(QDate, paid);
        QFETCH(QStringList, orders);
        // Each data row gets its own database in a temporary folder, so rows never see each
        // other's sheets.
        testsupport::TempFolder folder;
        Company c(folder);
        const QDate dec(2025, 12, 1);
        const int a = c.person("Анна", "Иванова", "8001010001"), b = c.person("Борис", "Борисов", "8001010002");
        // The second argument picks the sheet kind. The salary sheet holds lines for a and b, the
        // advance only a line for a.
        const int salary = c.sheet(dec, 2), advance = c.sheet(dec, 1);
        c.line(salary, a, {{"SE6", 200.0}, {"SW6", 80.0}, {"SE4", 120.0}, {"SW4", 60.0}, {"SE3", 70.0}, {"SW3", 40.0},
                           {"DOD", 1500.0}, {"CORR_DOD", 51.96}});
        c.line(salary, b, {{"SE6", 50.0}, {"SW6", 20.0}, {"SE4", 30.0}, {"SW4", 15.0}, {"SE3", 17.5}, {"SW3", 10.0},
                           {"DOD", 30.0}, {"DEPARTAMENT_ID", int(kDeptOther)}});
        c.line(advance, a, {{"SE6", 23.33}});
        c.commit();

        // The filter pairs the department with 0. The orders are read for the salary sheet only,
        // under the paid date.
        const BudgetOrders result = SheetBudgetOrders(*c.t, salary, {department, 0}, paid);
        QStringList got;
        for (const PaymentOrder& o : result.orders)
            got << QStringLiteral("%1 %2 %3").arg(o.paycod, QString::number(o.amount, 'f', 2), CurrencyCode(o.currency));
        QCOMPARE(got, orders);
        // A conversion note is present exactly when the pay is paid in 2026. The tax total there,
        // 808.85, is 793.51 + 15.34 from the two persons.
        QCOMPARE(result.currency.conversionNote().isEmpty(), paid.year() == 2025);
        // The tax order comes first, to the company's tax account. The 581111 order comes last,
        // with its own account and ДЗПО as its basis.
        QCOMPARE(result.orders.front().acc, QLatin1String(kTaxIban));
        QCOMPARE(result.orders.back().acc, QStringLiteral("BG65BNBG96618000111801"));
        QCOMPARE(result.orders.back().osn, QStringLiteral("ДЗПО"));
    }
};

QTEST_GUILESS_MAIN(TestPaymentOrders)
#include "test_payment_orders.moc"
