// Several workstations on one database through the Firebird server on loopback:
// the attached users, a row held by another workstation, and a database shut down
// under the program.
#include "db/errors.h"
#include "db/fb.h"
#include "error_handler.h"
#include "testsupport.h"

#include <QProcess>
#include <QtTest>

using namespace testsupport;

class TestServerMultiUser : public QObject {
    Q_OBJECT
    TempFolder folder;
    QString path;

private Q_SLOTS:
    void initTestCase()
    {
        if (!serverAvailable()) QSKIP("no Firebird server on loopback (scripts/test.sh starts one)");
        path = folder.file("shared.fdb");
        auto db = createEmptyDatabase(serverParams(path));
        execAll(*db, {"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
                      "INSERT INTO T VALUES (1, 'Първи')"});
    }

    void seesOtherWorkstations()
    {
        FbDatabase a(serverParams(path)), b(serverParams(path));
        a.open();
        QCOMPARE(a.attachedUserCount(), 1);
        b.open();
        QCOMPARE(a.attachedUserCount(), 2);
        b.close();
        QCOMPARE(a.attachedUserCount(), 1);
    }

    void rowHeldByAnotherWorkstation()
    {
        FbDatabase a(serverParams(path)), b(serverParams(path));
        a.open();
        b.open();
        FbTransaction ta(a), tb(b);
        ExecSQL(ta, "update t set name = 'А' where id = 1");
        try {
            ExecSQL(tb, "delete from t where id = 1");
            QFAIL("conflict expected");
        } catch (const DbError& e) {
            QVERIFY(e.isLockConflict());
            QVERIFY(ClassifyError(e, {}).text.startsWith("Не може да редактирате/изтриете тези данни"));
        }
        tb.rollback();
        ta.rollback();
    }

    void databaseShutDownUnderUs()
    {
        FbDatabase a(serverParams(path));
        a.open();
        FbTransaction t(a);
        const ConnectionParams p = serverParams(path);
        const QStringList auth{"-user", p.user, "-password", p.password};
        QCOMPARE(QProcess::execute("gfix", QStringList{"-shut", "full", "-force", "0", p.databaseName()} + auth), 0);
        try {
            SelectValue(t, "select count(*) from t");
            QFAIL("the shut-down database should refuse");
        } catch (const DbError& e) {
            QCOMPARE(ClassifyError(e, {}).action, ErrorVerdict::Action::ServerShutdown);
        }
        a.forceClose();
        QCOMPARE(QProcess::execute("gfix", QStringList{"-online", p.databaseName()} + auth), 0);
    }
};

QTEST_GUILESS_MAIN(TestServerMultiUser)
#include "test_server_multiuser.moc"
