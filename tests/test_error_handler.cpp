// How errors reach the operator: plain words for what is understood, a report in
// Error.log for the rest.
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "error_handler.h"
#include "testsupport.h"
#include "text/codepage.h"

#include <QFile>
#include <QtTest>

using namespace testsupport;
using Action = ErrorVerdict::Action;

class TestErrorHandler : public QObject {
    Q_OBJECT
    TempFolder folder;
    // dm is created once in initTestCase and shared by every test. Each test ends with
    // rollbackRetaining, so the seeded rows stay as the next test expects them.
    std::unique_ptr<Tdm> dm;

    ErrorVerdict classify(const std::exception& e)
    {
        // The lookup passed to ClassifyError turns a constraint name into its friendly message
        // through dm. Constraint verdicts therefore depend on the rows seeded into
        // CONSTRAINT_MESSAGES.
        return ClassifyError(e, [&](const QString& name) { return FriendlyConstraintMessage(*dm, name); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(folder.path());
        dm->Connect([](const ConnectionParams& p) {
            // The callback builds a fresh database from the parameters it receives.
            // FK_PERSONS_BANK gets a message with FATAL_ERROR 0 and FK_PERSONS_CITY gets one with
            // FATAL_ERROR 1. Bank 1 is referenced twice: by person 1 through BANK_ID and by person
            // 2 through CITY_ID.
            auto db = createEmptyDatabase(p);
            execAll(*db, {
                "CREATE TABLE CONSTRAINT_MESSAGES (ID NUMERIC(18,0) NOT NULL PRIMARY KEY, CONSTRAINT_NAME VARCHAR(31), "
                "FRIENDLY_MESSAGE VARCHAR(255), FATAL_ERROR SMALLINT)",
                "CREATE TABLE BANKS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
                "CREATE TABLE PERSONS (ID INTEGER NOT NULL PRIMARY KEY, BANK_ID INTEGER CONSTRAINT FK_PERSONS_BANK "
                "REFERENCES BANKS(ID), CITY_ID INTEGER CONSTRAINT FK_PERSONS_CITY REFERENCES BANKS(ID))",
                "INSERT INTO CONSTRAINT_MESSAGES VALUES (1, 'FK_PERSONS_BANK', "
                "'Банката се използва от лица и не може да бъде изтрита!', 0)",
                "INSERT INTO CONSTRAINT_MESSAGES VALUES (2, 'FK_PERSONS_CITY', 'Фатално', 1)",
                "INSERT INTO BANKS VALUES (1, 'ОББ')",
                "INSERT INTO PERSONS VALUES (1, 1, NULL)",
                "INSERT INTO PERSONS VALUES (2, NULL, 1)",
            });
        });
    }

    void rowHeldByAnotherUser()
    {
        // A second transaction updates bank 1 first, so the later update of the same row in
        // dm->Transaction meets a row held by another transaction.
        FbTransaction other(dm->Database);
        ExecSQL(other, "update banks set name = 'X' where id = 1");
        try {
            ExecSQL(dm->Transaction, "delete from persons where id = 1");
            ExecSQL(dm->Transaction, "update banks set name = 'Y' where id = 1");
            // QFAIL is reached only if neither statement throws; the update of bank 1 is the step
            // that meets the other transaction's change.
            QFAIL("conflict expected");
        } catch (const DbError& e) {
            const ErrorVerdict v = classify(e);
            QCOMPARE(v.action, Action::Show);
            QVERIFY(v.text.startsWith("Не може да редактирате/изтриете тези данни, защото в момента те се редактират от някой друг."));
        }
        // rollbackRetaining undoes the delete but keeps dm->Transaction usable for later tests,
        // while the other transaction is closed.
        dm->Transaction.rollbackRetaining();
        other.rollback();
        // A shown verdict writes nothing, so Error.log must still be absent.
        QVERIFY(!QFile::exists(folder.file("Error.log")));
    }

    void constraintMessages_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        // "friendly" deletes bank 1 while person 1 still references it, and that constraint's row
        // has a message and FATAL_ERROR 0, so the result is Show. "fatal row" breaks
        // FK_PERSONS_CITY, since bank 99 does not exist, and that row is flagged fatal, so the
        // result is Report. "no row" repeats primary key 1, which has no message row, so the
        // result is Report.
        QTest::newRow("friendly") << "delete from banks where id = 1" << int(Action::Show)
                                  << "Банката се използва от лица и не може да бъде изтрита!";
        QTest::newRow("fatal row") << "insert into persons (id, city_id) values (5, 99)" << int(Action::Report) << "";
        QTest::newRow("no row") << "insert into persons (id) values (1)" << int(Action::Report) << "";
    }
    void constraintMessages()
    {
        QFETCH(QString, sql);
        QFETCH(int, action);
        QFETCH(QString, text);
        try {
            // The bank row is referenced twice; drop the second reference so only the named key fails.
            ExecSQL(dm->Transaction, "update persons set city_id = null where id = 2");
            ExecSQL(dm->Transaction, sql);
            QFAIL("constraint violation expected");
        } catch (const DbError& e) {
            const ErrorVerdict v = classify(e);
            QCOMPARE(int(v.action), action);
            // An empty expected text means only the action is checked.
            if (!text.isEmpty()) QCOMPARE(v.text, text);
        }
        // The rollback also restores person 2's city_id, so every data row starts from the seeded
        // state.
        dm->Transaction.rollbackRetaining();
    }

    void programMessagesAndConversions()
    {
        // AppError text passes through unchanged. AccessDenied puts a fixed sentence and a
        // carriage return before its argument. A plain std::runtime_error is reported.
        QCOMPARE(classify(AppError("Изберете договор!")).text, QStringLiteral("Изберете договор!"));
        QCOMPARE(classify(AppError("Изберете договор!")).action, Action::Show);
        QCOMPARE(classify(AccessDenied("Лица")).text, QStringLiteral("Нямате право на достъп!\rЛица"));
        QCOMPARE(classify(std::runtime_error("vector::at")).action, Action::Report);
        try {
            // Text that is not a number, cast to integer, raises a conversion error; the operator
            // sees it and it is not reported.
            ExecSQL(dm->Transaction, "select cast(? as integer) from rdb$database", {QStringLiteral("12a")});
            QFAIL("conversion error expected");
        } catch (const DbError& e) {
            QCOMPARE(classify(e).action, Action::Show);
        }
        dm->Transaction.rollbackRetaining();
        // Errors built by hand with the shutdown and network-read codes reach the two connection
        // actions without stopping a server.
        const DbError shutdown("shutdown", FbCode::DatabaseShutdown, -902, {FbCode::DatabaseShutdown}, {});
        QCOMPARE(classify(shutdown).action, Action::ServerShutdown);
        QVERIFY(classify(shutdown).text.startsWith("Сървърът е временно спрян за поддръжка!"));
        const DbError lost("net", FbCode::NetRead, -902, {FbCode::NetRead}, {});
        QCOMPARE(classify(lost).action, Action::ConnectionLost);
        // A full disk under the database reaches the operator in plain words, not as the engine's text.
        for (long code : {FbCode::IoWrite, FbCode::OutOfTempSpace}) {
            // Both rounds share the same leading code, and only the second entry of the code list
            // changes. The disk-full verdict must therefore come from the whole list, not the
            // primary code.
            const DbError full("I/O error during \"write\" operation", 335544344, -902, {335544344, code}, {});
            QCOMPARE(classify(full).action, Action::Show);
            QVERIFY(classify(full).text.startsWith("Базата данни не може да бъде записана на диска"));
        }
    }

    void reportsAreAppendedAndFramed()
    {
        // ReportError appends an entry to this file. It returns the message box text: a fixed
        // heading, a blank line, the caller's message, and a closing note naming the log file.
        ErrorReporter reporter(folder.file("Error.log"));
        const DbError e("arithmetic exception", 335544321, -802, {335544321}, {});
        const QString box = reporter.ReportError("Грешка при редактиране! Промените не са записани.", &e);
        QVERIFY(box.startsWith("Вътрешна грешка!\n\nГрешка при редактиране! Промените не са записани."));
        QVERIFY(box.endsWith("Грешката е записана във файла \"Error.log\""));
        // A report with no message and no exception still writes a framed entry, so the file now
        // holds two entries.
        reporter.ReportError({}, nullptr);
        QFile f(folder.file("Error.log"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The log is written in Windows-1251 with CRLF line ends. Each entry opens with the titled
        // banner and closes with a line of 41 asterisks, so two entries give a count of two for
        // each.
        const QString log = Win1251::decode(f.readAll());
        QCOMPARE(log.count("********** UNHANDLED EXCEPTION **********"), 2);
        QCOMPARE(log.count(QString(41, '*') + "\r\n"), 2);
        // For a DbError the entry puts the engine code and the SQL code on consecutive lines.
        QVERIFY(log.contains("IBErrorCode: 335544321\r\nSQLCode: -802"));
        // In this run, started by QTEST_GUILESS_MAIN, an entry contains this line.
        QVERIFY(log.contains("MainForm is unassigned!"));
    }
};

QTEST_GUILESS_MAIN(TestErrorHandler)
#include "test_error_handler.moc"
