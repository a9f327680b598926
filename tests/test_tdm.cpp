// The database module's start: Vesk.ini with its defaults written back, Vesk.log
// replaced at every start, and the connection to the local database file.
#include "db/errors.h"
#include "db/tdm.h"
#include "testsupport.h"
#include "text/codepage.h"

#include <QFile>
#include <QtTest>

using namespace testsupport;

namespace {
QString readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return Win1251::decode(f.readAll());
}
}

class TestTdm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartWritesIniAndLog()
    {
        TempFolder folder;
        const QString wf = folder.path() + "/";
        {
            Tdm dm(folder.path());
            QCOMPARE(dm.Database.params().databasePath, wf + "Vesk.fdb");
            QVERIFY(dm.Database.params().embedded());
            QVERIFY(!dm.BackupOnServer());
            dm.Log().write("работа");
        }
        const QString ini = readFile(wf + "Vesk.ini");
        QCOMPARE(ini, QStringLiteral("[BACKUP]\r\nOnServer=0\r\n[DATABASE]\r\nServerName=\r\nDatabasePath=%1Vesk.fdb\r\n")
                          .arg(wf));
        const QStringList log = readFile(wf + "Vesk.log").split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(log.size(), 3);
        QVERIFY(log.first().endsWith("\tLog Started"));
        QVERIFY(log[1].endsWith("\tработа"));
        QVERIFY(log.last().endsWith("\tLog Ended"));

        // The next start replaces the log and keeps the configuration as it is.
        { Tdm dm(folder.path()); }
        QCOMPARE(readFile(wf + "Vesk.log").split("\r\n", Qt::SkipEmptyParts).size(), 2);
        QCOMPARE(readFile(wf + "Vesk.ini"), ini);
    }

    void serverNameComposesHostAndPath()
    {
        TempFolder folder;
        QFile f(folder.file("Vesk.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[DATABASE]\r\nServerName=office-srv\r\nDatabasePath=D:\\Data\\Vesk.fdb\r\n");
        f.close();
        Tdm dm(folder.path());
        QCOMPARE(dm.Database.databaseName(), QStringLiteral("office-srv:D:\\Data\\Vesk.fdb"));
        QVERIFY(!dm.Database.params().embedded());
    }

    void connectCreatesMissingLocalFile()
    {
        TempFolder folder;
        Tdm dm(folder.path());
        bool created = false;
        dm.Connect([&](const ConnectionParams& p) {
            createEmptyDatabase(p);
            created = true;
        });
        QVERIFY(created);
        QVERIFY(dm.Connected());
        QCOMPARE(SelectValue(dm.Transaction, "select 1 from rdb$database").toInt(), 1);
    }

    void failedConnectionNamesTheDatabase()
    {
        TempFolder folder;
        Tdm dm(folder.path());
        try {
            dm.Connect();
            QFAIL("connection to a missing file should fail");
        } catch (const AppError& e) {
            QVERIFY(e.message().startsWith("Не мога да се свържа с базата данни!\n" + folder.path() + "/Vesk.fdb\n"));
        }
        QVERIFY(!dm.Connected());
    }
};

QTEST_GUILESS_MAIN(TestTdm)
#include "test_tdm.moc"
