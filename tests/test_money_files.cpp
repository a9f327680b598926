// The currency rule of amounts, the leva-to-euro conversions of the euro act, amounts in
// words in either currency, and the atomic file writer.
#include "db/errors.h"
#include "files/atomic_file.h"
#include "money/currency.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestMoneyFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currencyOfDates_data();
    void currencyOfDates();
    void bgnToEur_data();
    void bgnToEur();
    void amountForMonth();
    void moneyInWords_data();
    void moneyInWords();

    void writeReplacesWhole();
    void refusedWriteKeepsOldFile();
    void appendKeepsOldBytes();
    void unreadableFileRefused();
};

void TestMoneyFiles::currencyOfDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("abbrev");
    QTest::newRow("first leva month of the program") << QDate(2009, 1, 1) << "BGN" << "лв.";
    QTest::newRow("last day in leva") << QDate(2025, 12, 31) << "BGN" << "лв.";
    QTest::newRow("first day in euro") << QDate(2026, 1, 1) << "EUR" << "евро";
    QTest::newRow("December 2026") << QDate(2026, 12, 1) << "EUR" << "евро";
}

void TestMoneyFiles::currencyOfDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, code);
    QFETCH(QString, abbrev);
    QCOMPARE(CurrencyCode(CurrencyOn(date)), code);
    QCOMPARE(CurrencyAbbrev(CurrencyOn(date)), abbrev);
    QCOMPARE(CurrencyOfMonth(date.year(), date.month()), CurrencyOn(date));
}

void TestMoneyFiles::bgnToEur_data()
{
    QTest::addColumn<double>("bgn");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<double>("eur");
    const int up = int(EuroRounding::Up), halfUp = int(EuroRounding::HalfUp);
    // Contract salary of the facts' vector E2: 1022.5838 -> up to 1022.59.
    QTest::newRow("salary 2000 up") << 2000.0 << up << 1022.59;
    QTest::newRow("salary 2000 half-up") << 2000.0 << halfUp << 1022.58;
    // December 2025 net paid in January 2026 (vector E1): 793.5045 -> 793.51.
    QTest::newRow("net 1551.96 up") << 1551.96 << up << 793.51;
    QTest::newRow("net 1551.96 half-up") << 1551.96 << halfUp << 793.50;
    // Legal amounts of the 2026 acts are half-up: 1226 -> 626.84.
    QTest::newRow("legal 1226 half-up") << 1226.0 << halfUp << 626.84;
    // 1.0021 has 2 in the third decimal: up; 100.000 has 0 there: unchanged.
    QTest::newRow("just above one euro") << 1.96 << up << 1.01;
    QTest::newRow("third decimal 0 stays") << 1.33 << up << 0.68;   // 0.680018
    QTest::newRow("zero") << 0.0 << up << 0.0;
    QTest::newRow("negative up is away from zero") << -2000.0 << up << -1022.59;
    QTest::newRow("large") << 9999999.99 << halfUp << 5112918.81;
}

void TestMoneyFiles::bgnToEur()
{
    QFETCH(double, bgn);
    QFETCH(int, rounding);
    QFETCH(double, eur);
    QCOMPARE(BgnToEur(bgn, EuroRounding(rounding)), eur);
}

void TestMoneyFiles::amountForMonth()
{
    // A 2025 contract's salary read for January 2026 is converted once, by the pay rule.
    QCOMPARE(AmountForMonth(2000.0, QDate(2025, 3, 1), QDate(2026, 1, 1)), 1022.59);
    // Read for its own year it stays in leva; a euro contract stays in euro.
    QCOMPARE(AmountForMonth(2000.0, QDate(2025, 3, 1), QDate(2025, 12, 1)), 2000.0);
    QCOMPARE(AmountForMonth(1022.59, QDate(2026, 1, 1), QDate(2026, 2, 1)), 1022.59);
    QCOMPARE(ConvertAmount(100.0, Currency::EUR, Currency::BGN, EuroRounding::HalfUp), 195.58);
    // December 2025 pay paid in January 2026 is paid in euro, rounded up (half-up gives 793.50);
    // paid in December it stays in leva.
    QCOMPARE(AmountPaidOn(1551.96, QDate(2025, 12, 1), QDate(2026, 1, 9)), 793.51);
    QCOMPARE(AmountPaidOn(1551.96, QDate(2025, 12, 1), QDate(2025, 12, 30)), 1551.96);
}

void TestMoneyFiles::moneyInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("words");
    const int bgn = int(Currency::BGN), eur = int(Currency::EUR);
    QTest::newRow("leva") << 1234.29 << bgn << "хиляда двеста тридесет и четири лв. 29 ст.";
    QTest::newRow("one lev") << 1.0 << bgn << "един лв. 00 ст.";
    QTest::newRow("one euro is neuter") << 1.05 << eur << "едно евро и 05 евроцента";
    QTest::newRow("two euro") << 2.0 << eur << "две евро и 00 евроцента";
    QTest::newRow("euro") << 1022.59 << eur << "хиляда двадесет и две евро и 59 евроцента";
    QTest::newRow("zero") << 0.0 << eur << "нула евро и 00 евроцента";
}

void TestMoneyFiles::moneyInWords()
{
    QFETCH(double, amount);
    QFETCH(int, currency);
    QFETCH(QString, words);
    QCOMPARE(MoneyInWords(amount, Currency(currency)), words);
}

void TestMoneyFiles::writeReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    WriteFileAtomically(path, "first version, long\r\n");
    WriteFileAtomically(path, "second\r\n");
    QCOMPARE(ReadWholeFile(path), QByteArray("second\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});   // no temporary left
}

void TestMoneyFiles::refusedWriteKeepsOldFile()
{
    if (::geteuid() == 0) QSKIP("root writes into read-only folders");
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    WriteFileAtomically(path, "good\r\n");
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0500) == 0);
    QVERIFY_THROWS_EXCEPTION(AppError, WriteFileAtomically(path, "bad"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    QCOMPARE(ReadWholeFile(path), QByteArray("good\r\n"));
}

void TestMoneyFiles::appendKeepsOldBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.dat");
    AppendFileAtomically(path, "a\r\n");   // creates it
    AppendFileAtomically(path, "b\r\n");
    QCOMPARE(ReadWholeFile(path), QByteArray("a\r\nb\r\n"));
    // A folder where the file should be cannot be written: refused, nothing created.
    QVERIFY_THROWS_EXCEPTION(AppError, WriteFileAtomically(dir.filePath("missing/x.txt"), "x"));
    QVERIFY(!QFile::exists(dir.filePath("missing/x.txt")));
}

void TestMoneyFiles::unreadableFileRefused()
{
    QTemporaryDir dir;
    QCOMPARE(ReadWholeFile(dir.filePath("none.txt")), QByteArray());
    // A folder is not a file to read.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY_THROWS_EXCEPTION(AppError, ReadWholeFile(dir.filePath("sub")));
}

QTEST_APPLESS_MAIN(TestMoneyFiles)
#include "test_money_files.moc"
