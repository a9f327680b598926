// vesk-admin slips and bank on a small company: the bank file of the month's final sheet
// (the same bytes the window writes), a refused file that leaves the old one in place,
// and the pay slips as one PDF or one per employee.
#include "payments_fixture.h"

#include "bank_files.h"
#include "bank_store.h"

#include "files/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

using namespace paytest;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

QString adminPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/vesk-admin"); }

Run admin(const QStringList& args)
{
    QProcess p;
    p.start(adminPath(), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

// December 2025 paid on 9 January 2026: two persons by transfer, one in cash.
struct Scene {
    testsupport::TempFolder folder;
    QString path;
    BankExport expected;
    Scene()
    {
        Company c(folder);
        path = c.db->params().databasePath;
        const QDate dec(2025, 12, 1);
        const int a = c.person("Анна", "Иванова", "8001010001", kBankA, kIbanA, "001");
        const int b = c.person("Борис", "Борисов", "8001010002", kBankB, kIbanB, "002");
        const int cash = c.person("Цветан", "Цветков", "8001010003", 0, {}, "003");
        const int salary = c.sheet(dec, 2, 1, 0, 0, QDate(2026, 1, 9));
        c.line(salary, a, {{"IN_BANK", 1}, {"PAY_SUM", 1551.96}, {"ALL_SUMS", 2000.0}});
        c.line(salary, b, {{"IN_BANK", 1}, {"PAY_SUM", 100.0}, {"ALL_SUMS", 130.0}});
        c.line(salary, cash, {{"PAY_SUM", 900.0}, {"ALL_SUMS", 1000.0}});
        c.commit();
        expected = MakeBankExport(*c.t, LoadPaySheet(*c.t, salary), *LoadBank(*c.t, kBankA), QDate(2026, 1, 9),
                                  QDate(2026, 1, 9), {});
        c.t->commit();
        c.db->close();   // the embedded file is opened by one process at a time
    }
};

}

class TestAdminPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (!QFile::exists(adminPath())) QSKIP("vesk-admin is not built");
    }

    void bankFileAndItsRefusal()
    {
        Scene s;
        const QString out = s.folder.file(QStringLiteral("mplssal.txt"));
        Run r = admin({"bank", s.path, "--month", "2025-12", "--bank", QString::number(kBankA), "--date", "2026-01-09",
                       "--out", out});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Експортирани 2 записа."));
        const QByteArray bytes = ReadWholeFile(out);
        QCOMPARE(bytes, BuildBankFile(s.expected).bytes);
        QVERIFY(bytes.contains("793.51"));   // 1551.96 leva paid in euro

        // A person without an IBAN: refused naming the person, the old file untouched.
        {
            FbDatabase db(testsupport::embeddedParams(s.folder));
            db.open();
            FbTransaction t(db);
            t.start();
            ExecSQL(t, QStringLiteral("update persons set account = '' where egn = '8001010002'"));
            t.commit();
        }
        r = admin({"bank", s.path, "--month", "2025-12", "--bank", QString::number(kBankA), "--date", "2026-01-09",
                   "--out", out});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("Има непопълнени полета!\nБорис Петров Борисов (табелен номер 002)"));
        QCOMPARE(ReadWholeFile(out), bytes);

        // Wrong arguments: the usage.
        QCOMPARE(admin({"bank", s.path, "--month", "2025-12", "--out", out}).code, 2);
        r = admin({"bank", s.path, "--month", "2025-11", "--bank", QString::number(kBankA), "--date", "2026-01-09",
                   "--out", out});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err, QStringLiteral("За Ноември, 2025 няма ведомост за заплати!"));
    }

    void paySlipsAsOnePdfOrOnePerEmployee()
    {
        Scene s;
        const QString pdf = s.folder.file(QStringLiteral("slips.pdf"));
        Run r = admin({"slips", s.path, "--month", "2025-12", "--pdf", pdf});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Записани са 3 фиша в ")), qPrintable(r.out));
        QVERIFY(ReadWholeFile(pdf).startsWith("%PDF"));

        const QString dir = s.folder.file(QStringLiteral("slips"));
        QVERIFY(QDir().mkpath(dir));
        r = admin({"slips", s.path, "--month", "2025-12", "--folder", dir});
        QCOMPARE(r.code, 0);
        QCOMPARE(QDir(dir).entryList(QDir::Files),
                 QStringList({"8001010001_2025-12.pdf", "8001010002_2025-12.pdf", "8001010003_2025-12.pdf"}));
    }
};

QTEST_GUILESS_MAIN(TestAdminPayments)
#include "test_admin_payments.moc"
