// Bank payment files: every layout's bytes for a fixed two-person payment compared with
// the file kept beside the tests; the refusals that leave no file; and the persons a
// sheet pays by transfer read from the database, a correction-only person included and
// December's leva paid in euro.
#include "payments_fixture.h"

#include "bank_files.h"
#include "bank_store.h"

#include "db/errors.h"

#include <QFile>
#include <QtTest>

using namespace paytest;

namespace {

// Every payee gets the same surname, so the refusal messages below name the second payee as name,
// surname, family: "Борис Петрова Борисов".
BankPayee payee(const char* tab, const char* name, const char* family, const char* egn, const char* iban, int bank,
                const char* bankName, const char* bic, double amount)
{
    BankPayee p;
    p.tabNumber = QLatin1String(tab);
    p.name = QString::fromUtf8(name);
    p.surname = QStringLiteral("Петрова");
    p.family = QString::fromUtf8(family);
    p.egn = QLatin1String(egn);
    p.iban = QLatin1String(iban);
    p.bankId = bank;
    p.bankName = QString::fromUtf8(bankName);
    p.bic = QLatin1String(bic);
    p.amount = amount;
    return p;
}

// March 2014 paid on 5 April 2014 through bank A; one client of A, one of another bank.
BankExport twoPersons(int layout, Currency currency = Currency::BGN)
{
    BankExport e;
    e.layout = layout;
    e.bankName = QStringLiteral("Райфайзенбанк");
    e.bankBic = QStringLiteral("RZBBBGSF");
    e.companyName = QStringLiteral("Веско ООД");
    e.companyIban = QLatin1String(kCompanyIban);
    e.bulstat = QStringLiteral("123456789");
    e.month = QDate(2014, 3, 1);
    e.date = QDate(2014, 4, 2);
    e.paymentDate = QDate(2014, 4, 5);
    e.currency = currency;
    // The default reason comes from DefaultBankReason for this layout and March 2014, so each
    // layout's expected file holds whatever text that layout makes of it.
    e.defaultReason = DefaultBankReason(layout, true, QStringLiteral("Заплати"), 1, e.month);
    // The second payee is the one the refusal rows change. The amounts 1234.56 and 793.5 also
    // check two-decimal output, for example 793.5 written as 793.50.
    e.payees = {payee("001", "Анна", "Иванова", "8001010001", kIbanA, kBankA, "Райфайзенбанк", "RZBBBGSF", 1234.56),
                payee("002", "Борис", "Борисов", "8001010002", kIbanB, kBankB, "Банка ДСК", "STSABGSF", 793.5)};
    return e;
}

// Reads from $VESK_SOURCE_DIR/tests/expected/bank. A missing file calls qFatal, which stops the
// whole test run instead of failing one row.
QByteArray expectedFile(const QString& name)
{
    QFile f(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/bank/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("expected file %s not found (VESK_SOURCE_DIR)", qPrintable(name));
    return f.readAll();
}

}

class TestBankFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds one row per layout from 2 to 13, paid in leva. The file name is zero-padded to two
    // digits, so layout 7 reads "layout07.txt". Only layouts 6, 8 and 10 get an extra euro row.
    void layoutBytes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("expected");
        for (int layout = 2; layout <= 13; ++layout)
            QTest::addRow("layout %d", layout) << layout << int(Currency::BGN) << QStringLiteral("layout%1.txt").arg(layout, 2, 10, QLatin1Char('0'));
        // Paid in euro: the currency code of the header, the lev's older code replaced too.
        QTest::newRow("layout 6 in euro") << 6 << int(Currency::EUR) << "layout06_eur.txt";
        QTest::newRow("layout 8 in euro") << 8 << int(Currency::EUR) << "layout08_eur.txt";
        QTest::newRow("layout 10 in euro") << 10 << int(Currency::EUR) << "layout10_eur.txt";
    }
    void layoutBytes()
    {
        QFETCH(int, layout);
        QFETCH(int, currency);
        QFETCH(QString, expected);
        const BankFile file = BuildBankFile(twoPersons(layout, Currency(currency)));
        // With VESK_WRITE_EXPECTED set, the built bytes are first written into that folder under
        // the row's file name. The comparison below still reads from VESK_SOURCE_DIR, so the row
        // passes only if the two folders agree.
        if (qEnvironmentVariableIsSet("VESK_WRITE_EXPECTED")) {
            QFile out(qEnvironmentVariable("VESK_WRITE_EXPECTED") + QLatin1Char('/') + expected);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.bytes);
        }
        // Two records for every layout, including 2 and 3 whose bank pays only its own clients.
        // BuildBankFile writes every payee it is given; leaving out other banks' clients happens
        // in LoadBankPayees.
        QCOMPARE(file.records, 2);
        QCOMPARE(file.bytes, expectedFile(expected));
    }

    // Layout 1 throws nothing but yields empty bytes and zero records.
    void layoutOneWritesNothing()
    {
        const BankFile file = BuildBankFile(twoPersons(1));
        QVERIFY(file.bytes.isEmpty());
        QCOMPARE(file.records, 0);
        // Of the layouts checked, 1 and 14 have no file and 13 has one.
        QVERIFY(!HasBankLayout(1) && !HasBankLayout(14) && HasBankLayout(13));
        QVERIFY(LayoutPaysOnlyOwnClients(1) && LayoutPaysOnlyOwnClients(3) && !LayoutPaysOnlyOwnClients(4));
    }

    // Each row gives a layout, a named change to the two-person export and the exact AppError
    // message. The date messages differ by layout: a missing payment date reads "Некоректна дата!"
    // for layout 7 but "...на плащане!" for layout 12.
    void refusals_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no payment date") << 7 << "no payment date" << "Некоректна дата!";
        QTest::newRow("no payment date, layout 12") << 12 << "no payment date" << "Некоректна дата на плащане!";
        QTest::newRow("no date, layout 3") << 3 << "no date" << "Некоректна дата!";
        QTest::newRow("bad company IBAN") << 3 << "bad company iban" << "Некоректна банкова сметка!";
        // A missing-field message names the person by name, surname and family, followed by the
        // tab number. An IBAN of two blanks counts as missing.
        QTest::newRow("missing IBAN") << 2 << "no iban" << "Има непопълнени полета!\nБорис Петрова Борисов (табелен номер 002)";
        QTest::newRow("missing personal number") << 5 << "no egn" << "Има непопълнени полета!\nБорис Петрова Борисов (табелен номер 002)";
        QTest::newRow("missing BIC") << 9 << "no bic" << "Има непопълнени полета!\nБорис Петрова Борисов (табелен номер 002)";
        // The amount 100000 formats as "100000.00", nine characters, one more than layout 2's
        // 8-character field. For layout 5, 1e15 formats as "1000000000000000.00", 19 characters
        // against 15.
        QTest::newRow("amount too wide") << 2 << "100000"
                                         << "Сумата 100000.00 на Борис Петрова Борисов е по-дълга от 8 знака на полето във файла на банката!\nФайлът не е записан.";
        QTest::newRow("amount too wide, layout 5") << 5 << "huge"
                                                   << "Сумата 1000000000000000.00 на Борис Петрова Борисов е по-дълга от 15 знака на полето във файла на банката!\nФайлът не е записан.";
        // The ";" separator is refused in the reason for layout 8 and in a name for layout 11. The
        // name message quotes the full name twice.
        QTest::newRow("separator in the reason") << 8 << "reason;" << "Основанието не може да съдържа \";\" за този вид файл!";
        QTest::newRow("separator in a name") << 11 << "name;"
                                             << "Текстът \"Борис;Б Петрова Борисов\" (Борис;Б Петрова Борисов) съдържа \";\", който разделя полетата на файла!";
    }
    void refusals()
    {
        QFETCH(int, layout);
        QFETCH(QString, change);
        QFETCH(QString, message);
        BankExport e = twoPersons(layout);
        // A reference, so the edits below reach the export that gets built.
        BankPayee& second = e.payees[1];
        if (change == "no payment date") e.paymentDate = QDate();
        if (change == "no date") e.date = QDate();
        if (change == "bad company iban") e.companyIban = QStringLiteral("BG80BNBG96611020345679");
        if (change == "no iban") second.iban = QStringLiteral("  ");
        if (change == "no egn") second.egn.clear();
        if (change == "no bic") second.bic.clear();
        if (change == "100000") second.amount = 100000;
        if (change == "huge") second.amount = 1e15;
        if (change == "reason;") e.reason = QStringLiteral("Заплата; март");
        if (change == "name;") second.name = QStringLiteral("Борис;Б");
        // A normal return fails the row. An exception other than AppError escapes the test
        // function.
        try {
            BuildBankFile(e);
            QFAIL("not refused");
        } catch (const AppError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    void typedReasonAndLayoutFiveReason()
    {
        QCOMPARE(DefaultBankReason(5, true, {}, 1, QDate(2014, 3, 1)), QStringLiteral("Заплата за Март 2014"));
        QCOMPARE(DefaultBankReason(11, false, QStringLiteral("Аванс"), 2, QDate(2014, 3, 1)), QStringLiteral("Аванс N 2 за Март, 2014"));
        BankExport e = twoPersons(11);
        e.reason = QStringLiteral("  Премия  ");
        // Only a slice of the line is checked: the second payee's amount as 793.50, a separator,
        // the reason text, and CR LF. This shows that the typed reason, given with blanks around
        // it, is what gets written.
        QVERIFY(BuildBankFile(e).bytes.contains(";793.50;\xcf\xf0\xe5\xec\xe8\xff\r\n"));
    }

    // Names follow the dates passed to DefaultBankFileName. The date 2 April 2014 gives "020414"
    // for layouts 7, 8 and 13. Layout 12 uses the payment date 5 April, giving "050414". Layout 11
    // uses the month, giving "03_2014". Layouts 2 and 3 have fixed names.
    void defaultFileNames_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("name");
        QTest::newRow("2") << 2 << "sums";
        QTest::newRow("3") << 3 << "zapdep.dat";
        QTest::newRow("7") << 7 << "o020414.bp1";
        QTest::newRow("8") << 8 << "020414.txt";
        QTest::newRow("11") << 11 << "Sal_03_2014.txt";
        QTest::newRow("12: the payment date") << 12 << "o050414p.dp0";
        QTest::newRow("13") << 13 << "o020414p.txt";
    }
    void defaultFileNames()
    {
        QFETCH(int, layout);
        QFETCH(QString, name);
        // The arguments are date, payment date and month, in that order.
        QCOMPARE(DefaultBankFileName(layout, QDate(2014, 4, 2), QDate(2014, 4, 5), QDate(2014, 3, 1)), name);
    }

    // A payroll sheet of December 2025 with: a client of bank A, a client of bank B, a
    // person paid in cash, and a person paid only a correction this month.
    void payeesOfASheet()
    {
        testsupport::TempFolder folder;
        Company c(folder);
        const QDate dec(2025, 12, 1);
        const int a = c.person("Анна", "Иванова", "8001010001", kBankA, kIbanA, "001");
        const int b = c.person("Борис", "Борисов", "8001010002", kBankB, kIbanB, "002");
        const int cash = c.person("Цветан", "Цветков", "8001010003", kBankA, kIbanA, "003");
        const int corrOnly = c.person("Дора", "Дончева", "8001010004", kBankA, kIbanA, "004");
        // The salary sheet's last argument is a 2026 date. The euro check below depends on the
        // sheet's payment date being in 2026.
        const int salary = c.sheet(dec, 2, 1, 0, 0, QDate(2026, 1, 9));
        const int nov = c.sheet(dec.addMonths(-1), 2);
        // A December correction of the November sheet. Its lines still count as payees of the
        // December salary sheet.
        const int correction = c.sheet(dec, 3, 1, nov);
        c.line(salary, a, {{"IN_BANK", 1}, {"PAY_SUM", 1551.96}});
        c.line(salary, b, {{"IN_BANK", 1}, {"PAY_SUM", 100.0}});
        // IN_BANK 0 marks a cash payment, so person 003 is missing from every list below.
        c.line(salary, cash, {{"IN_BANK", 0}, {"PAY_SUM", 900.0}});
        // Person 004 has a line only on the correction sheet, yet appears among the salary sheet's
        // payees.
        c.line(correction, corrOnly, {{"IN_BANK", 1}, {"PAY_SUM", 20.0}});
        c.commit();

        const PaySheet sheet = LoadPaySheet(*c.t, salary);
        const auto bankA = LoadBank(*c.t, kBankA);
        QVERIFY(bankA);
        const auto names = [](const std::vector<BankPayee>& list) {
            QStringList out;
            for (const BankPayee& p : list) out << p.tabNumber + QLatin1Char('=') + QString::number(p.amount, 'f', 2);
            return out;
        };
        // Layout 5 pays everybody by transfer, in euro on a 2026 payment date: 1551.96 leva is 793.51 euro.
        const PaymentCurrency euro = PaymentCurrencyFor(sheet.month, sheet.dat);
        QVERIFY(euro.converted());
        // Both banks' clients are listed, since bank A's stored layout is not an own-clients one.
        // Person 002's 100.00 leva becomes 51.13 and person 004's 20.00 leva becomes 10.23.
        QCOMPARE(names(LoadBankPayees(*c.t, sheet, bankA, euro)), QStringList({"001=793.51", "002=51.13", "004=10.23"}));
        // Layouts 1 to 3 pay only the bank's clients; in leva on a 2025 date.
        BankInfo own = *bankA;
        // Switching to layout 2 drops 002, the client of bank B.
        own.layout = 2;
        // A 2025 payment date keeps leva, so the amounts are unconverted.
        const PaymentCurrency leva = PaymentCurrencyFor(sheet.month, QDate(2025, 12, 30));
        QCOMPARE(names(LoadBankPayees(*c.t, sheet, own, leva)), QStringList({"001=1551.96", "004=20.00"}));
        // With no bank given, nobody is paid by transfer.
        QVERIFY(LoadBankPayees(*c.t, sheet, std::nullopt, leva).empty());

        // Under bank A's own layout, the export holds the same three transfer payees, in euro
        // because of the 2026 payment date. Its default reason names December 2025, the sheet's
        // month.
        const BankExport e = MakeBankExport(*c.t, sheet, *bankA, QDate(2026, 1, 8), sheet.dat, {});
        QCOMPARE(e.currency, Currency::EUR);
        QCOMPARE(e.defaultReason, QStringLiteral("Заплата за Декември 2025"));
        QCOMPARE(e.companyIban, QLatin1String(kCompanyIban));
        QCOMPARE(e.payees.size(), size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestBankFiles)
#include "test_bank_files.moc"
