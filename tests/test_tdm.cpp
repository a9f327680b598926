// The database module's start: Vesk.ini with its defaults written back, Vesk.log
// replaced at every start, and the connection to the local database file.
#include "db/errors.h"
#include "db/fb_services.h"
#include "db/tdm.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"
#include "testsupport.h"
#include "text/codepage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {
// Reads the whole file and decodes it from Windows-1251, so the Cyrillic text the module writes
// compares equal to the QString literals below; if the open fails, readAll returns nothing and the
// result is an empty string.
QString readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return Win1251::decode(f.readAll());
}
}

// Each slot starts from its own TempFolder, so a Tdm built on that folder finds no Vesk.ini,
// Vesk.log or database unless the test writes them first.
class TestTdm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartWritesIniAndLog()
    {
        TempFolder folder;
        const QString wf = folder.path() + "/";
        {
            // The inner block ends this Tdm's lifetime before the files are read, so the closing
            // log line and the ini are on disk when they are checked.
            Tdm dm(folder.path());
            QCOMPARE(dm.Database.params().databasePath, wf + "Vesk.fdb");
            QVERIFY(dm.Database.params().embedded());
            QVERIFY(!dm.BackupOnServer());
            dm.Log().write("работа");
        }
        // The expected ini has BACKUP before DATABASE, CRLF line ends, an empty ServerName, and a
        // DatabasePath made of the folder path with its trailing slash followed by Vesk.fdb.
        const QString ini = readFile(wf + "Vesk.ini");
        QCOMPARE(ini, QStringLiteral("[BACKUP]\r\nOnServer=0\r\n[DATABASE]\r\nServerName=\r\nDatabasePath=%1Vesk.fdb\r\n")
                          .arg(wf));
        // SkipEmptyParts drops the empty piece after the final CRLF, so three entries are the
        // start line, the written line and the end line; only the text after each line's tab is
        // checked, never the prefix before it.
        const QStringList log = readFile(wf + "Vesk.log").split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(log.size(), 3);
        QVERIFY(log.first().endsWith("\tLog Started"));
        QVERIFY(log[1].endsWith("\tработа"));
        QVERIFY(log.last().endsWith("\tLog Ended"));

        // The next start replaces the log and keeps the configuration as it is.
        { Tdm dm(folder.path()); }
        // A start that writes nothing leaves only the two framing lines, which shows that the
        // three earlier lines were replaced rather than appended to.
        QCOMPARE(readFile(wf + "Vesk.log").split("\r\n", Qt::SkipEmptyParts).size(), 2);
        QCOMPARE(readFile(wf + "Vesk.ini"), ini);
    }

    void serverNameComposesHostAndPath()
    {
        TempFolder folder;
        // The ini is written before the Tdm is built, so the values it reads come from this file
        // and not from the defaults.
        QFile f(folder.file("Vesk.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[DATABASE]\r\nServerName=office-srv\r\nDatabasePath=D:\\Data\\Vesk.fdb\r\n");
        f.close();
        Tdm dm(folder.path());
        // The server name and the path are joined with a colon, so office-srv and D:\Data\Vesk.fdb
        // give office-srv:D:\Data\Vesk.fdb; a non-empty server name also makes the params not
        // embedded.
        QCOMPARE(dm.Database.databaseName(), QStringLiteral("office-srv:D:\\Data\\Vesk.fdb"));
        QVERIFY(!dm.Database.params().embedded());
    }

    void connectCreatesMissingLocalFile()
    {
        TempFolder folder;
        Tdm dm(folder.path());
        bool created = false;
        // The callback passed to Connect gets the connection params when the local file is
        // missing; here it creates the empty database and records that it was called.
        dm.Connect([&](const ConnectionParams& p) {
            createEmptyDatabase(p);
            created = true;
        });
        QVERIFY(created);
        QVERIFY(dm.Connected());
        // A trivial query through the module's own transaction shows that the connection is usable
        // right after the file is created.
        QCOMPARE(SelectValue(dm.Transaction, "select 1 from rdb$database").toInt(), 1);
    }

    // A local database is marked in use while the program holds it; the mark of a run
    // that never closed it tells the next start to offer the validation.
    void runThatDidNotCloseTheDatabaseIsNoticed()
    {
        TempFolder folder;
        // The marker is named after the database file with .running appended.
        const QString marker = folder.file("Vesk.fdb.running");
        {
            Tdm dm(folder.path());
            dm.Connect([](const ConnectionParams& p) { createEmptyDatabase(p); });
            QVERIFY(!dm.StoppedUncleanly());
            // The marker exists while this Tdm is alive and connected.
            QVERIFY(QFile::exists(marker));
        }
        // Destroying the Tdm removes the marker, so the next start finds no leftover mark and
        // reports a clean stop.
        QVERIFY(!QFile::exists(marker));
        { Tdm dm(folder.path()); dm.Connect(); QVERIFY(!dm.StoppedUncleanly()); }

        QFile(marker).open(QIODevice::WriteOnly);  // what a killed run leaves
        Tdm dm(folder.path());
        dm.Connect();
        QVERIFY(dm.StoppedUncleanly());
        // An empty list means the validation found nothing wrong; the test then checks that the
        // connection still answers and that the log has the no-errors line.
        QCOMPARE(dm.ValidateDatabase(), QStringList());
        QVERIFY(dm.Connected());
        QCOMPARE(SelectValue(dm.Transaction, "select 1 from rdb$database").toInt(), 1);
        QVERIFY(readFile(folder.file("Vesk.log")).contains(QStringLiteral("Проверка на базата данни: няма грешки.")));
    }

    // The validation finds a damaged data page (its line index overwritten).
    void validationFindsADamagedPage()
    {
        TempFolder folder;
        const ConnectionParams params = embeddedParams(folder, "damaged.fdb");
        {
            // The database is built directly through FbDatabase and FbTransaction rather than
            // through Tdm, and the block closes both before the file is read as raw bytes.
            FbDatabase db(params);
            // The page size given here must equal pageSize below, since the scan steps through the
            // file in pages of that size.
            db.create(4096);
            FbTransaction t(db);
            t.start();
            ExecSQL(t, "create table T (ID integer, S varchar(200))");
            t.commit();
            t.start();
            // Two thousand rows of about 150 bytes each fill several data pages of T, so the scan
            // has at least one page to damage.
            ExecSQL(t, "execute block as declare i int = 0; begin while (i < 2000) do begin "
                       "insert into T values (:i, lpad('', 150, 'x')); i = i + 1; end end", {}, false);
            t.commit();
        }
        // The undamaged database has to pass first, so the later failure can come only from the
        // bytes written below.
        QVERIFY(!ValidationFoundErrors(ValidateDatabase(params)));
        QFile file(params.databasePath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray all = file.readAll();
        const int pageSize = 4096;
        // A data page (type 5) of the first user table (relation 128): its line index from byte 24.
        int damaged = -1;
        // The scan starts at page 1, stops at the first match, and stops when the next page would
        // start past the end of the file.
        for (int page = 1; page * pageSize < all.size() && damaged < 0; ++page) {
            const char* p = all.constData() + page * pageSize;
            // A page matches when byte 0 is 5 and bytes 20 and 21 are 128 and 0.
            if (p[0] == 5 && quint8(p[20]) == 128 && p[21] == 0) damaged = page;
        }
        QVERIFY(damaged > 0);
        // The page number is widened to qint64 before the multiplication, so a large page number
        // cannot overflow int.
        file.seek(qint64(damaged) * pageSize + 24);
        // Sixty-four bytes of 0x7f overwrite the line index that starts at byte 24 of the chosen
        // page.
        file.write(QByteArray(64, char(0x7f)));
        file.close();
        const QStringList report = ValidateDatabase(params);
        // The report is passed as the failure text, so a missed detection shows what the
        // validation printed.
        QVERIFY2(ValidationFoundErrors(report), qPrintable(report.join('\n')));
    }

    void failedConnectionNamesTheDatabase()
    {
        TempFolder folder;
        Tdm dm(folder.path());
        try {
            // Without a callback Connect does not create the missing file and throws instead;
            // QFAIL runs only if nothing is thrown.
            dm.Connect();
            QFAIL("connection to a missing file should fail");
        } catch (const AppError& e) {
            // The message is a fixed first line followed by the full database path, with a newline
            // after each.
            QVERIFY(e.message().startsWith("Не мога да се свържа с базата данни!\n" + folder.path() + "/Vesk.fdb\n"));
        }
        QVERIFY(!dm.Connected());
    }

    // A configuration the program cannot use stops the start with a plain message, and
    // nothing in the working folder is written but the run log.
    void badConfigurationIsRefusedWritingNothing()
    {
        // Each case prepares the folder and gives the text the refusal must begin with;
        // rootCannotSee marks a case that depends on a permission that root ignores.
        struct Case {
            const char* name;
            std::function<void(const QString& folder)> arrange;
            QString message;   // the refusal begins so
            bool rootCannotSee = false;
        };
        // Writes a complete ini in which only DatabasePath varies; the callers pass the path in
        // the file-name encoding.
        auto ini = [](const QString& folder, const QByteArray& databasePath) {
            QFile f(folder + "/Vesk.ini");
            f.open(QIODevice::WriteOnly);
            f.write("[BACKUP]\r\nOnServer=0\r\n[DATABASE]\r\nServerName=\r\nDatabasePath=" + databasePath + "\r\n");
        };
        // The cases cover an ini that is a folder and cannot be read, an ini holding bytes that
        // are not text, and a DatabasePath in a missing folder, in a folder without write
        // permission, or on a file of plain bytes.
        const Case cases[] = {
            {"Vesk.ini cannot be read", [](const QString& f) { QDir(f).mkdir("Vesk.ini"); },
             "Не мога да прочета файла \""},
            {"Vesk.ini of garbage bytes",
             [](const QString& f) {
                 QFile ini(f + "/Vesk.ini");
                 ini.open(QIODevice::WriteOnly);
                 // The explicit length of 20 keeps the embedded zero byte; without it the array
                 // would end at the first zero.
                 ini.write(QByteArray("[DATABASE]\r\nServer\0\x07\xff\x01Name=", 20) + QByteArray(64, '\x02'));
             },
             "Файлът \""},
            {"database in a missing folder", [&](const QString& f) { ini(f, QFile::encodeName(f) + "/no/such/Vesk.fdb"); },
             "Не мога да се свържа с базата данни!"},
            {"database in a read-only folder",
             [&](const QString& f) {
                 QDir(f).mkdir("ro");
                 ::chmod(QFile::encodeName(f + "/ro").constData(), 0555);
                 ini(f, QFile::encodeName(f) + "/ro/Vesk.fdb");
             },
             "Не мога да се свържа с базата данни!", true},
            {"a file that is not a database",
             [&](const QString& f) {
                 QFile text(f + "/notes.fdb");
                 text.open(QIODevice::WriteOnly);
                 text.write(QByteArray(20000, 'x'));
                 ini(f, QFile::encodeName(f) + "/notes.fdb");
             },
             "Не мога да се свържа с базата данни!"},
        };
        for (const Case& c : cases) {
            if (c.rootCannotSee && ::geteuid() == 0) continue;   // root writes anywhere; the fault harness mounts one
            TempFolder folder;
            c.arrange(folder.path());
            // Lists every file and folder below the working folder with its bytes in hex and sorts
            // the list, skipping Vesk.log; any file created or changed apart from the run log
            // makes two snapshots differ, and a path that cannot be opened gets empty content.
            auto snapshot = [&] {
                QStringList files;
                QDirIterator it(folder.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    const QString path = it.next();
                    if (QFileInfo(path).fileName() == QLatin1String("Vesk.log")) continue;
                    QFile f(path);
                    files << path + QLatin1Char('=') + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
                }
                files.sort();
                return files;
            };
            const QStringList before = snapshot();
            QString refusal;
            try {
                Tdm dm(folder.path());
                // The callback is CreateDatabase, so a case that got past the checks would try to
                // create a full database; the snapshot comparison shows that nothing was written.
                dm.Connect([](const ConnectionParams& p) { CreateDatabase(p); });
            } catch (const AppError& e) {
                refusal = e.message();
            }
            // If no AppError is thrown, the refusal stays empty and cannot begin with the expected
            // text, so the case fails under its name.
            QVERIFY2(refusal.startsWith(c.message), qPrintable(QString::fromLatin1(c.name) + ": " + refusal));
            QVERIFY2(snapshot() == before, c.name);
        }
        // A database newer than the program, or one that cannot tell its version.
        QVERIFY(UnusableVersionMessage(kSchemaVersion + 1).startsWith("Данните имат по-нова версия от\nверсията на Vesk & LS!"));
        QVERIFY(UnusableVersionMessage(0).startsWith("Грешка при определянето на версията на данните!"));
        QCOMPARE(UnusableVersionMessage(39), QString());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication before the slots run, without any GUI.
QTEST_GUILESS_MAIN(TestTdm)
#include "test_tdm.moc"
