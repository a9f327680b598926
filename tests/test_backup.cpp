// Backups of a live database: the day's file name, the folder made on demand, a
// complete file that restores to an equal database, and an earlier good backup kept
// when a later one fails.
#include "backup.h"
#include "db/fb.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

using namespace testsupport;

namespace {
// Row count of every user table, by name.
QMap<QString, qint64> rowCounts(FbDatabase& db)
{
    FbTransaction t(db);
    FbStatement tables(db, &t);
    tables.setSQL("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0 and rdb$view_blr is null");
    tables.execute();
    QMap<QString, qint64> counts;
    for (const FbRow& row : tables.fetchAll()) {
        const QString name = row[0].toString();
        counts[name] = SelectValue(t, QStringLiteral("select count(*) from \"%1\"").arg(name)).toLongLong();
    }
    return counts;
}
}

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNameAfterTheDay()
    {
        QCOMPARE(QFileInfo(BackupFileName("/x/Backups", QDate(2019, 3, 5))).fileName(), QStringLiteral("Archive_20190305.gbk"));
    }

    void backupOfLiveEmbeddedDatabaseRestoresEqual()
    {
        TempFolder folder;
        const ConnectionParams params = embeddedParams(folder, "Vesk.fdb");
        auto db = CreateDatabase(params, 59, nullptr);
        FbTransaction work(*db);
        ExecSQL(work, "insert into options (id, opt, val) values (gen_id(general_gen_id, 1), 'Backup', 'Проба')");
        work.commitRetaining();  // the program holds the file and an open transaction meanwhile
        const QMap<QString, qint64> before = rowCounts(*db);

        const BackupSettings settings{folder.file("Архиви/2019"), false};
        const BackupResult r = MakeBackup(params, settings, QDate(2019, 3, 5));
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.message, QStringLiteral("Архивът е направен!"));
        QCOMPARE(r.file, folder.file("Архиви/2019/Archive_20190305.gbk"));
        QVERIFY(!QFile::exists(r.file + ".part"));

        const QString restored = folder.file("restored.fdb");
        QProcess gbak;
        gbak.start("gbak", {"-c", r.file, restored, "-user", "SYSDBA"});
        QVERIFY(gbak.waitForFinished(120000));
        QCOMPARE(gbak.exitCode(), 0);
        FbDatabase copy(embeddedParams(folder, "restored.fdb"));
        copy.open();
        QCOMPARE(rowCounts(copy), before);
        QVERIFY(before.value("OPTIONS") >= 1);
        copy.close();

        // A failing backup the same day leaves the good one in place.
        const QByteArray good = [&] { QFile f(r.file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        ConnectionParams wrong = params;
        wrong.databasePath = folder.file("missing.fdb");
        const BackupResult failed = MakeBackup(wrong, settings, QDate(2019, 3, 5));
        QVERIFY(!failed.ok);
        QVERIFY(failed.message.startsWith("Грешка при архивирането!"));
        QFile kept(r.file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), good);

        // Copying elsewhere; the backup itself as the target does nothing.
        QCOMPARE(CopyBackup(r.file, r.file).message, QString());
        const CopyResult c = CopyBackup(r.file, folder.file("copy.gbk"));
        QVERIFY(c.copied);
        QCOMPARE(QFileInfo(folder.file("copy.gbk")).size(), QFileInfo(r.file).size());
    }

    // A backup carries its checksum, so a damaged one is caught before anyone restores it;
    // what an interrupted backup left under ".part" goes with the next backup.
    void checksumBesideTheBackupAndNoLeftovers()
    {
        TempFolder folder;
        const ConnectionParams params = embeddedParams(folder, "Vesk.fdb");
        auto db = CreateDatabase(params, 59, nullptr);
        const QString backups = folder.file("b");
        QVERIFY(QDir().mkpath(backups));
        const QString stale = QDir(backups).filePath("Archive_20190304.gbk.part");
        {
            QFile f(stale);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half a backup");
        }
        const BackupResult r = MakeBackup(params, {backups, false}, QDate(2019, 3, 5));
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(!QFile::exists(stale));
        QCOMPARE(CheckBackup(r.file), QString());
        const QByteArray sum = [&] { QFile f(BackupChecksumFile(r.file)); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QVERIFY2(sum.endsWith("  Archive_20190305.gbk\n") && sum.size() == 64 + 23, sum.constData());

        struct Damage {
            const char* name;
            std::function<void()> apply;
            QString refusal;
        };
        const QByteArray good = [&] { QFile f(r.file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const Damage cases[] = {
            {"one bit flipped",
             [&] {
                 QByteArray bad = good;
                 bad[bad.size() / 2] = char(bad[bad.size() / 2] ^ 0x04);
                 QFile f(r.file);
                 f.open(QIODevice::WriteOnly);
                 f.write(bad);
             },
             "е повреден: съдържанието му не съвпада с контролната сума!"},
            {"checksum missing", [&] { QFile::remove(BackupChecksumFile(r.file)); }, "няма контролна сума"},
        };
        for (const Damage& d : cases) {
            d.apply();
            QVERIFY2(CheckBackup(r.file).contains(d.refusal), d.name);
        }
    }

    // A backup refused for a full disk ends vesk-admin with its message and exit code 1,
    // never a crash at the end of the process (the engine's backup thread was still
    // closing the database when the process shut the engine down: 139 about one run in
    // four). /dev/full under the temporary name stands for the full disk.
    void backupRefusedForAFullDiskEndsCleanly()
    {
        const QString admin = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/vesk-admin");
        if (!QFile::exists(admin)) QSKIP("vesk-admin is not built");
        if (!QFileInfo(QStringLiteral("/dev/full")).exists()) QSKIP("no /dev/full here");
        TempFolder folder;
        const ConnectionParams params = embeddedParams(folder, "Vesk.fdb");
        CreateDatabase(params, 59, nullptr);
        const QString target = folder.file("Archive.gbk");
        for (int run = 1; run <= 20; ++run) {
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), target + ".part"));
            QProcess p;
            p.setWorkingDirectory(folder.path());
            p.start(admin, {"backup", params.databasePath, "--out", target});
            QVERIFY(p.waitForFinished(60000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 1,
                     qPrintable(QStringLiteral("run %1: status %2, exit %3").arg(run).arg(p.exitStatus()).arg(p.exitCode())));
            QVERIFY2(err.contains(QStringLiteral("Няма място на диска.")), qPrintable(err));
            QVERIFY(!QFile::exists(target));
            QVERIFY(!QFileInfo(target + ".part").isSymLink());
        }
    }

    // With OnServer the server writes the file itself; its failure is a failure and the
    // day's earlier good file stays.
    void backupWrittenByTheServer()
    {
        if (!serverAvailable()) QSKIP("no Firebird server on loopback");
        TempFolder folder;
        auto local = createEmptyDatabase(embeddedParams(folder, "s.fdb"));
        execAll(*local, {"create table t (id integer)", "insert into t values (1)"});
        local->close();
        const QString backups = folder.file("b");
        QVERIFY(QDir().mkpath(backups));
        ::chmod(QFile::encodeName(backups).constData(), 0777);  // the server runs as another user
        const ConnectionParams params = serverParams(folder.file("s.fdb"));
        const BackupResult r = MakeBackup(params, {backups, true}, QDate(2020, 1, 2));
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.file, QDir(backups).filePath("Archive_20200102.gbk"));
        QVERIFY(QFileInfo(r.file).size() > 0);
        QVERIFY(!QFile::exists(r.file + ".part"));
        const qint64 goodSize = QFileInfo(r.file).size();

        ConnectionParams missing = params;
        missing.databasePath = folder.file("missing.fdb");
        const BackupResult failed = MakeBackup(missing, {backups, true}, QDate(2020, 1, 2));
        QVERIFY(!failed.ok);
        QVERIFY(failed.message.startsWith("Грешка при архивирането!"));
        QCOMPARE(QFileInfo(r.file).size(), goodSize);

        // A folder the server cannot write into is a failure too.
        const BackupResult nowhere = MakeBackup(params, {folder.file("no/such/folder"), true}, QDate(2020, 1, 2));
        QVERIFY(!nowhere.ok);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
