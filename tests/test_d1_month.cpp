// Declaration form 1 files of a small company read from the database: the month's final
// sheet, the persons' insured periods from their contracts and leaves, the contribution
// mapping of the year's layout, and the fees of civil contracts; the bytes of each file
// compared with the expected ones.
#include "d1_file.h"
#include "d1_fixture.h"
#include "d1_month.h"

#include "db/errors.h"
#include "dmr.h"
#include "files/atomic_file.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QProcess>
#include <QtTest>

using namespace testsupport;
using namespace d1fixture;

namespace {

// Reads the reference bytes from tests/expected/d1 under the source folder named by
// VESK_SOURCE_DIR. A missing file stops the whole run through qFatal, since no comparison can be
// made without it.
QByteArray expected(const QString& name)
{
    const QString path = qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/d1/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("%s not found (VESK_SOURCE_DIR)", qPrintable(path));
    return file.readAll();
}

// Writes `bytes` beside the test program when they differ, to look at.
bool sameBytes(const QByteArray& bytes, const QString& name)
{
    // On a difference the actual bytes go to actual_<name>, a relative path that resolves against
    // the working directory. If that file cannot be opened nothing is written, and the result is
    // still false.
    if (bytes == expected(name)) return true;
    QFile out(QStringLiteral("actual_") + name);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    return false;
}

}   // namespace

// One database is shared, created once with the company in initTestCase. Each test function gets a
// fresh transaction from init, and cleanup rolls it back, so months and fees added by one test
// never reach the next.
class TestD1Month : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;

    void exec(const QString& sql) { ExecSQL(*t, sql); }

private Q_SLOTS:
    void initTestCase()
    {
        // The company is committed here, outside the per-test transactions, so every later
        // transaction sees it and no rollback removes it.
        db = CreateDatabase(embeddedParams(folder));
        FbTransaction setup(*db);
        setup.start();
        addCompany(setup);
        setup.commit();
    }

    void init()
    {
        t = std::make_unique<FbTransaction>(*db);
        t->start();
    }

    void cleanup()
    {
        // Rolling back undoes whatever the test added; the reset releases the transaction before
        // init makes the next one.
        t->rollback();
        t.reset();
    }

    void filesOfTheThreeLayouts()
    {
        // There is one month per layout: December 2014 uses Noi, December 2016 uses Noi2015 and
        // January 2017 uses Noi2017, matching the years that layoutFollowsTheYear checks.
        const struct {
            const char* month;
            const char* file;
        } cases[] = {{"2014-12-01", "noi_2014_12.txt"}, {"2016-12-01", "noi2015_2016_12.txt"}, {"2017-01-01", "noi2017_2017_01.txt"}};
        for (const auto& c : cases) {
            const QDate m = d(c.month);
            // The savepoint lets each case add its month and then return the transaction to its
            // earlier state, so no case sees another case's data.
            exec("savepoint d1_case");
            Month(*t).addMonth(m);
            D1Store store(*t);
            QCOMPARE(store.FinalSheet(m)->rowType, 4);
            const D1Records built = BuildMonthD1Records(store, m);
            QVERIFY(built.warnings.isEmpty());
            QCOMPARE(built.records.size(), 5);   // main and "27", main, main and "28"
            // The file takes the layout's default name inside the temporary folder, for example
            // EMPL2017.TXT for 2017.
            const QString path = folder.file(D1DefaultFileName(D1LayoutForYear(m.year())));
            SaveD1Records(path, m, built.records, false);
            QVERIFY2(sameBytes(ReadWholeFile(path), QLatin1String(c.file)), c.file);
            exec("rollback to savepoint d1_case");
        }
    }

    void marksChooseAndCorrect()
    {
        const QDate m = d("2017-01-01");
        Month(*t).addMonth(m);
        D1Store store(*t);
        // The third person's unpaid leave from the 5th to the 8th leaves insured days up to the
        // 4th and from the 9th, while the leave days themselves are kept in unpaidPeriods.
        const QVector<D1Person> persons = store.Persons(store.FinalSheet(m)->id, m);
        QCOMPARE(persons.size(), 3);
        QCOMPARE(persons[1].who.family, QStringLiteral("Смит"));
        QCOMPARE(persons[1].periods.mid(0, 3), QStringList({"10", "20", ""}));
        QCOMPARE(persons[1].terminationCode, 2);
        QCOMPARE(persons[2].periods.mid(0, 3), QStringList({"", "4", "9"}));
        QCOMPARE(persons[2].unpaidPeriods.mid(0, 3), QStringList({"5", "8", ""}));

        // Skipping the first person drops its main and "27" records, so three of the full month's
        // five remain. The first is the second person's main record, now carrying the correction
        // flag; the next is the third person's main record, which keeps 0.
        const D1Marks marks{{persons[0].lineId, kD1Skip}, {persons[1].lineId, kD1Correction}};
        const D1Records built = BuildMonthD1Records(store, m, marks);
        QCOMPARE(built.records.size(), 3);
        QCOMPARE(built.records[0][3], QStringLiteral("1000000001"));
        QCOMPARE(built.records[0][53], QStringLiteral("1"));   // correction
        QCOMPARE(built.records[1][53], QStringLiteral("0"));
    }

    void monthsThatCannotBeDeclared()
    {
        D1Store store(*t);
        try {
            BuildMonthD1Records(store, d("2017-02-01"));
            QFAIL("a month without a sheet was declared");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("За този месец няма ведомост за заплати!"));
        }
        // February 2017 was never added above, so it has no sheet; December 2006 has a sheet, but
        // no maximum insurable income exists for its first day.
        Month(*t).addMonth(d("2006-12-01"));
        try {
            BuildMonthD1Records(store, d("2006-12-01"));
            QFAIL("a month without a maximum insurable income was declared");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Няма въведен максимален осигурителен доход към 01.12.2006!"));
        }
    }

    // vesk-admin writes the window's bytes: every person included, as the window lists them.
    void adminCommandWritesTheSameBytes()
    {
        // The command-line program is looked for in the app folder next to the tests' build
        // folder. If it is not there, the test is skipped rather than failed.
        const QString admin = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/vesk-admin");
        if (!QFileInfo::exists(admin)) QSKIP("vesk-admin is not built");
        // A separate database in its own folder is filled, committed and closed, so the child
        // process opens a file with all the data in place while the shared database keeps its
        // transaction open.
        TempFolder own;
        const ConnectionParams params = embeddedParams(own);
        {
            auto other = CreateDatabase(params);
            FbTransaction setup(*other);
            setup.start();
            addCompany(setup);
            Month(setup).addMonth(d("2017-01-01"));
            Month(setup, 8500000).addFee(d("2017-03-01"));
            setup.commit();
            other->close();
        }
        const struct {
            QStringList args;
            const char* file;
        } cases[] = {{{"--month", "2017-01"}, "noi2017_2017_01.txt"}, {{"--month", "2017-03", "--fees"}, "fees_2017_03.txt"}};
        for (const auto& c : cases) {
            const QString out = own.file(QLatin1String(c.file));
            QProcess p;
            p.start(admin, QStringList{"d1", params.databasePath, "--out", out} + c.args);
            // The run may take up to 60 seconds. A non-zero exit code shows the program's standard
            // error as the failure message.
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
            QVERIFY2(sameBytes(ReadWholeFile(out), QLatin1String(c.file)), c.file);
        }
    }

    void feeRecordsFile()
    {
        const QDate m = d("2017-03-01");
        Month(*t).addFee(m);
        D1Store store(*t);
        TDMR dmr(*db, *t);
        // The fixture's single fee has insurance cipher 14, the same cipher the records tests give
        // a civil contract.
        const QVector<D1Fee> fees = store.Fees(m);
        QCOMPARE(fees.size(), 1);
        QCOMPARE(fees[0].insuranceCipher, QStringLiteral("14"));
        const D1Records built = BuildMonthFeeRecords(store, dmr, m);
        QCOMPARE(built.records.size(), 1);
        // D1FileBytes returns the file's bytes without writing a file, here in the 2017 layout.
        // They must match what vesk-admin writes with --fees.
        QVERIFY(sameBytes(D1FileBytes(D1Def(D1Layout::Noi2017), built.records), QStringLiteral("fees_2017_03.txt")));
    }
};

QTEST_GUILESS_MAIN(TestD1Month)
#include "test_d1_month.moc"
