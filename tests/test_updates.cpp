// The schema update: script splitting, the version checks and their messages, steps
// applied in order and each either whole or not at all, and steps safe to run again.
#include "db/errors.h"
#include "db/fb.h"
#include "db/prompt.h"
#include "db/run_log.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"
#include "schema/sql_script.h"
#include "testsupport.h"
#include "text/codepage.h"

#include <QFile>
#include <QtTest>

using namespace testsupport;

namespace {

// Reads the stored version straight from the database, so each check sees what the update actually
// committed.
int version(FbDatabase& db) { return ReadSchemaVersion(db); }

// True when the Firebird system table lists exactly one field of that name on that table; used to
// see whether a step's column change was committed. Names must be given as stored, here in upper
// case.
bool hasColumn(FbDatabase& db, const QString& table, const QString& column)
{
    FbTransaction t(db);
    t.start();
    return SelectValue(t, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                       {table, column}).toInt() == 1;
}

// Returns the whole file as UTF-8 text; a file that cannot be opened reads as empty, so a later
// contains() check fails instead of stopping the test.
QString readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The message expected whenever the stored version cannot be read at all: a zero, a missing row or
// a missing VER table.
const QString kUnknownVersion = QStringLiteral("Грешка при определянето на версията на данните!\n"
                                               "Не може да продължите работа!");

}

// Each test builds its own database file in the shared temporary folder, each under a distinct
// name, so no test sees another's leftovers.
class TestUpdates : public QObject {
    Q_OBJECT
    TempFolder folder;

private Q_SLOTS:
    void splitsScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("terminators, blank lines")
            << "SELECT 1 FROM A;\n\nSELECT 2 FROM B ;  " << QStringList{"SELECT 1 FROM A", "SELECT 2 FROM B"}
            << QList<int>{1, 3};
        // A ';' inside a string literal, a quoted identifier or a comment does not end a
        // statement; comments standing alone produce no statement, while a block comment inside a
        // statement stays in its text.
        QTest::newRow("terminator inside quotes and comments")
            << "-- head; comment\nINSERT INTO T VALUES ('a;b', \"x;\") /* c; */;\n/* tail; */"
            << QStringList{"INSERT INTO T VALUES ('a;b', \"x;\") /* c; */"} << QList<int>{2};
        // Two single quotes are an escaped quote, so the string stays open and its ';' is only
        // text.
        QTest::newRow("doubled quote") << "SELECT 'it''s; fine' FROM R;" << QStringList{"SELECT 'it''s; fine' FROM R"}
                                       << QList<int>{1};
        QTest::newRow("set term around a body")
            << "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND^\nSET TERM ; ^\nSELECT 1 FROM R;"
            << QStringList{"CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\nEND", "SELECT 1 FROM R"} << QList<int>{2, 7};
        // SplitSqlScript returns INPUT as an ordinary statement; following it is LoadSqlScript's
        // work.
        QTest::newRow("input kept for the loader") << "INPUT 'x/y.sql';" << QStringList{"INPUT 'x/y.sql'"}
                                                   << QList<int>{1};
        // The end of the text closes a pending statement even without a terminator.
        QTest::newRow("last statement without terminator") << "SELECT 1 FROM R" << QStringList{"SELECT 1 FROM R"}
                                                           << QList<int>{1};
    }
    void splitsScripts()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QFETCH(QList<int>, lines);
        QStringList texts;
        QList<int> starts;
        // Only text and line are compared; the file name passed only labels the statements.
        for (const SqlStatement& s : SplitSqlScript(script, QStringLiteral("t.sql"))) {
            texts.append(s.text);
            starts.append(s.line);
        }
        QCOMPARE(texts, statements);
        QCOMPARE(starts, lines);
    }

    // A COMMIT inside a script is rejected with AppError when the script is split, which keeps a
    // step from committing part of itself.
    void refusesTransactionControlInScripts()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, SplitSqlScript(QStringLiteral("DELETE FROM T;\nCOMMIT;"), QStringLiteral("t")));
    }

    // LoadSqlScript follows INPUT lines: base.sql must expand to more than 100 statements, at
    // least one read from procedures/CALC_DOD.sql relative to base.sql's folder, as the
    // statement's source shows.
    void resolvesInputRelativeToTheScript()
    {
        const QVector<SqlStatement> base = LoadSqlScript(SchemaScriptPath(QStringLiteral("base/base.sql")));
        QVERIFY(base.size() > 100);
        QVERIFY(std::any_of(base.begin(), base.end(), [](const SqlStatement& s) {
            return s.source.endsWith(QLatin1String("procedures/CALC_DOD.sql"));
        }));
    }

    // Steps from 43 run in order: with step 50 failing, 43 to 49 are in (step 47's
    // column), 50 on are not (step 56's column), VER says 49, and the next start resumes.
    void failedStepLeavesThePreviousVersionAndResumes()
    {
        // Starting at 42 makes step 43 the first one run.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("v42.fdb")), 42);
        QCOMPARE(version(*db), 42);
        QVERIFY(!hasColumn(*db, QStringLiteral("OFFICES"), QStringLiteral("LAW_H")));

        // The log lives in the test folder so its text can be read back after the failure.
        RunLog log(folder.file(QStringLiteral("Vesk.log")));
        RecordingPrompt prompt;
        TUpdates failing(*db, prompt, &log);
        // The log check below shows the statement the failing step runs: a division by zero
        // against VER.
        failing.setFailingStep(50);
        // RunSchemaUpdate returns true when the update stopped or was refused and false when the
        // database reached the current version; every test here relies on that.
        QVERIFY(failing.RunSchemaUpdate());
        // 49 is the last step that finished; step 50 was rolled back whole, its version bump
        // included.
        QCOMPARE(version(*db), 49);
        QVERIFY(hasColumn(*db, QStringLiteral("OFFICES"), QStringLiteral("LAW_H")));
        QVERIFY(!hasColumn(*db, QStringLiteral("WORK_CODES"), QStringLiteral("G")));
        QCOMPARE(prompt.messages.size(), 1);
        // Exactly one message reaches the user and it starts with the internal-error heading; the
        // details go to the log.
        QVERIFY(prompt.messages[0].startsWith(QStringLiteral("Вътрешна грешка!\n")));
        // The log entry names the sender, the failing SQL and its line within the step, with the
        // line breaks exactly as shown.
        QVERIFY(readAll(log.path()).contains(
            QStringLiteral("Sender: test\r\nOn executing SQL: UPDATE VER SET ID = 1 / 0\n\rin line #1 error:")));

        RecordingPrompt again;
        // A fresh TUpdates on the same database, with no failing step, resumes from 49, reaches
        // kSchemaVersion without any message and adds step 56's column.
        QVERIFY(!TUpdates(*db, again, &log).RunSchemaUpdate());
        QCOMPARE(version(*db), kSchemaVersion);
        QVERIFY(hasColumn(*db, QStringLiteral("WORK_CODES"), QStringLiteral("G")));
        QCOMPARE(again.messages, QStringList());
    }

    void failureMessageFollowsTheKindOfStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        // Step 53 runs from a script and step 2 does not; each kind reports its own wording.
        QTest::newRow("script step") << 53 << "Вътрешна грешка при Update! Виж vesk.log!";
        QTest::newRow("step 2") << 2 << "Update error! See vesk.log file.";
    }
    void failureMessageFollowsTheKindOfStep()
    {
        QFETCH(int, step);
        QFETCH(QString, message);
        // The database is created one version below the step, so the failing step is the first one
        // run and the version must stay at step - 1; step 53 starts from 52 and still reads 52
        // afterwards.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("kind%1.fdb").arg(step)), step - 1);
        RecordingPrompt prompt;
        // A null log is accepted; the message is still shown.
        TUpdates updates(*db, prompt, nullptr);
        updates.setFailingStep(step);
        QVERIFY(updates.RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList{message});
        QCOMPARE(version(*db), step - 1);
    }

    // Step 10 removes a kind of sick leave; while a certificate still uses it the row is
    // kept and logged and the update goes on, so such a database still starts.
    void step10KeepsARowInUseAndGoesOn()
    {
        // These rows build the chain of reference records a person and a sick-leave certificate
        // need, ending in a certificate that uses sick type 5.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("v9.fdb")), 9);
        execAll(*db, {
            "UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, HAVE_NUMBER, DEC_WORK_DAYS) VALUES (5, 'Стар', 1, 1) MATCHING (ID)",
            "INSERT INTO DISTRICTS (ID, NAME) VALUES (900001, 'Тест')",
            "INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (900001, 900001, 'Тест')",
            "INSERT INTO EDUCATIONS (ID, NAME) VALUES (900001, 'Висше')",
            "INSERT INTO SPECIALITYS (ID, NAME) VALUES (900001, 'Икономист')",
            "UPDATE OR INSERT INTO SEX (ID, NAME) VALUES (1, 'Мъж') MATCHING (ID)",
            "INSERT INTO PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, ADDRESS, "
            "EDUCATION_ID, SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK) VALUES (900001, 'T1', 'Иван', 'Иванов', "
            "'Петров', '7501010000', 0, 900001, 1000, 'ул. 1', 900001, 900001, '1975-01-01', 1, 0)",
            "INSERT INTO SICKS (ID, PERSON_ID, FROM_DATE, TO_DATE, DAYS, PRIMARY_SICK, SICK_TYPE_ID, ENTER_DATE, "
            "WORK_DATE) VALUES (900001, 900001, '2009-03-02', '2009-03-04', 3, 1, 5, '2009-03-05', '2009-03-05')",
        });
        RunLog log(folder.file(QStringLiteral("step10.log")));
        RecordingPrompt prompt;
        // The update still reaches the current version while type 5 stays, and nothing is shown to
        // the user; the only trace is the log line.
        QVERIFY(!TUpdates(*db, prompt, &log).RunSchemaUpdate());
        QCOMPARE(version(*db), kSchemaVersion);
        QCOMPARE(prompt.messages, QStringList());
        QFile logFile(log.path());
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        // The log is written in Windows-1251, so it is decoded with that code page before the text
        // is searched.
        QVERIFY(Win1251::decode(logFile.readAll()).contains(QStringLiteral("Видът болничен 5 се използва и остава")));
        {
            FbTransaction t(*db);
            t.start();
            QCOMPARE(SelectValue(t, QStringLiteral("SELECT COUNT(*) FROM SICK_TYPES WHERE ID = 5")).toInt(), 1);
        }

        // Unused, the row goes.
        auto unused = CreateDatabase(embeddedParams(folder, QStringLiteral("v9b.fdb")), 9);
        // The same start without a certificate: step 10 then deletes type 5.
        execAll(*unused, {"UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, HAVE_NUMBER, DEC_WORK_DAYS) VALUES (5, 'Стар', 1, 1) MATCHING (ID)"});
        QVERIFY(!TUpdates(*unused, prompt, nullptr).RunSchemaUpdate());
        FbTransaction t(*unused);
        t.start();
        QCOMPARE(SelectValue(t, QStringLiteral("SELECT COUNT(*) FROM SICK_TYPES WHERE ID = 5")).toInt(), 0);
    }

    // The yearly steps give the employer's accident-fund percentage (fund 39) from the
    // class of the activity registered on 1 January; no activity means 0.
    void accidentFundRateFollowsTheCompanyActivity_data()
    {
        QTest::addColumn<QStringList>("activity");
        QTest::addColumn<double>("percent");
        // With no activity on record the employer percent for fund 39 is 0.
        QTest::newRow("no activity") << QStringList{} << 0.0;
        // Activity 4120, registered from 2010-01-01, is in force on both 1 January dates checked
        // below, and its class gives 1.1.
        QTest::newRow("construction")
            << QStringList{"INSERT INTO ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) VALUES (900001, '4120', 'Строителство')",
                           "INSERT INTO COMPANY_EA_L (ID, FROM_DATE, ECONOMIC_ACTIVITY_ID) VALUES (900001, '2010-01-01', 900001)"}
            << 1.1;
    }
    void accidentFundRateFollowsTheCompanyActivity()
    {
        QFETCH(QStringList, activity);
        QFETCH(double, percent);
        // The data tag names the database file, with spaces replaced by underscores.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("af_%1.fdb").arg(QTest::currentDataTag()).replace(' ', '_')), 42);
        execAll(*db, activity);
        RecordingPrompt prompt;
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        FbTransaction t(*db);
        t.start();
        // Two separate years are checked, so more than one yearly step is held to the same rule; a
        // missing row fails with the year as the message.
        for (const char* year : {"2015-01-01", "2018-01-01"}) {
            const QVariant employer = SelectValue(t, QStringLiteral(
                "SELECT L.PERCENT_EMPLOYER FROM INS_PAY_BRUTO_SAL_P_L L "
                "JOIN INS_PAY_BRUTO_SAL_P P ON P.ID = L.INS_PAY_BRUTO_SAL_P_ID "
                "WHERE P.FROM_DATE = ? AND L.INSURANCE_PAYMENT_ID = 39"), {QDate::fromString(QLatin1String(year), Qt::ISODate)});
            QVERIFY2(!employer.isNull(), year);
            QCOMPARE(employer.toDouble(), percent);
        }
    }

    // Versions the program cannot work with are refused and the database stays as it is.
    void refusesUnusableVersions_data()
    {
        // Each row changes VER after creation, then gives the version expected to be read
        // afterwards and the single message expected.
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<QString>("message");
        // Zero, a missing row and a missing table all read as version 0 and give the same message.
        QTest::newRow("0") << QStringList{"UPDATE VER SET ID = 0"} << 0 << kUnknownVersion;
        QTest::newRow("no row") << QStringList{"DELETE FROM VER"} << 0 << kUnknownVersion;
        QTest::newRow("no table") << QStringList{"DROP TABLE VER"} << 0 << kUnknownVersion;
        // One above the program's own version is the smallest newer version; it is refused with
        // its own message and left as stored.
        const int newer = kSchemaVersion + 1;
        QTest::addRow("%d", newer) << QStringList{QStringLiteral("UPDATE VER SET ID = %1").arg(newer)} << newer
                                   << "Данните имат по-нова версия от\nверсията на Vesk & LS!\nНе може да продължите работа!";
    }
    void refusesUnusableVersions()
    {
        QFETCH(QStringList, change);
        QFETCH(int, storedAfter);
        QFETCH(QString, message);
        // Created at version 1, so that any step run by mistake would show up.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("refused_%1.fdb").arg(QTest::currentDataTag())), 1);
        execAll(*db, change);
        RecordingPrompt prompt;
        // True marks the refusal; the version read afterwards must equal storedAfter, and COMPANY
        // must still lack the BUDGET column.
        QVERIFY(TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList{message});
        QCOMPARE(version(*db), storedAfter);
        QVERIFY(!hasColumn(*db, QStringLiteral("COMPANY"), QStringLiteral("BUDGET")));
    }

    // Every step can run again over its own result: a current database taken back to
    // version 1 goes through all steps once more and ends where it was.
    void everyStepRunsAgain()
    {
        // Created at the current version with only VER set back, so every step meets objects it
        // already made and must get past them without an error or a message.
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("again.fdb")));
        execAll(*db, {"UPDATE VER SET ID = 1"});
        RecordingPrompt prompt;
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList());
        QCOMPARE(version(*db), kSchemaVersion);
    }

    // A database of version 59 in use (the company's activity entered, КИД-2008) brought up to
    // date holds the same reference tables as a new database with the same activity: every column
    // but the keys, which the generators hand out.
    void oldAndNewDatabasesHaveTheSameTables()
    {
        // Company 1 with activity 70 from 2015-01-01: applied to the old database before its
        // update and to the new one after creation.
        const QStringList activity{
            "UPDATE OR INSERT INTO COMPANY (ID, NAME) VALUES (1, 'Фирма') MATCHING (ID)",
            "INSERT INTO COMPANY_EA_L (ID, FROM_DATE, ECONOMIC_ACTIVITY_ID, COMPANY_ID) VALUES (900001, '2015-01-01', 70, 1)"};
        // Version 59 is brought up through every later step, which must fill the reference tables
        // exactly as creation does.
        auto old = CreateDatabase(embeddedParams(folder, QStringLiteral("old59.fdb")), 59);
        execAll(*old, activity);
        RecordingPrompt prompt;
        QVERIFY(!TUpdates(*old, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(version(*old), kSchemaVersion);
        auto fresh = CreateDatabase(embeddedParams(folder, QStringLiteral("new.fdb")));
        execAll(*fresh, activity);

        // Key columns that the generators fill are left out, since the two databases hand out
        // different numbers.
        const QStringList tables{
            "SELECT DD, MM, FROM_DATE, TO_DATE FROM HOLIDAYS",
            "SELECT FOR_DATE FROM NO_HOLIDAYS",
            "SELECT FROM_DATE, SALARY FROM MIN_WORK_SALARY",
            "SELECT FROM_DATE, MAX_INCOME, MIN_INCOME FROM MAX_MIN_INSURANCE_INCOME",
            "SELECT YYYY, PERCENT FROM ADVANCE_TAX",
            "SELECT YYYY, PERCENT1, PERCENT2, PERCENT3, PERCENT4, PERCENT5 FROM NORM_EXPENSE",
            "SELECT P.FROM_DATE, L.INSURANCE_PAYMENT_ID, L.PERCENT_EMPLOYER, L.PERCENT_WORKER FROM INS_PAY_BRUTO_SAL_P P"
            " JOIN INS_PAY_BRUTO_SAL_P_L L ON L.INS_PAY_BRUTO_SAL_P_ID = P.ID",
            "SELECT M.FROM_DATE, L.TROW, L.S1, L.S2, L.S3, L.S4, L.S5, L.S6, L.S7, L.S8, L.S9 FROM MIN_INSURANCES M"
            " JOIN MIN_INSURANCES_L L ON L.MIN_INSURANCES_ID = M.ID",
            "SELECT ID, YYYY, EA, PERC, FROM_DATE, KID_VERSION FROM ACCIDENT_FUND_RATES",
            "SELECT CIPHER_KID, NAME, KID_VERSION FROM ECONOMIC_ACTIVITIES",
            "SELECT A.CIPHER_KID, A.NAME, A.KID_VERSION, N.NAP_NUMBER, N.YYYY FROM ECONOMIC_ACTIVITIES_L_NAP N"
            " JOIN ECONOMIC_ACTIVITIES A ON A.ID = N.ECONOMIC_ACTIVITY_ID",
            "SELECT C.FROM_DATE, L.CIPHER, L.PERCENT, L.PAYMENT_TYPE_ID, L.SHORT_NAME, L.ACC FROM PAY_TYPE_CIPHERS C"
            " JOIN PAY_TYPE_CIPHERS_L L ON L.PAY_TYPE_CIPHERS_ID = C.ID",
            "SELECT ID, FROM_DATE FROM ADDITIONS",
            "SELECT ID, FROM_DATE FROM INS_PAY_BRUTO_SAL_DATE"};
        // Renders each row as its cells joined by '|', with nulls as <null>, then sorts the lines,
        // so row order does not affect the comparison while a null and an empty string still
        // differ.
        auto contents = [](FbDatabase& db, const QString& sql) {
            FbTransaction t(db);
            t.start();
            FbStatement s(db, &t);
            s.setSQL(sql);
            s.execute();
            QStringList lines;
            for (const FbRow& row : s.fetchAll()) {
                QStringList cells;
                for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                lines << cells.join(QLatin1Char('|'));
            }
            lines.sort();
            return lines;
        };
        for (const QString& sql : tables) {
            const QStringList a = contents(*old, sql);
            // A table empty in both databases would compare equal without proving anything, so
            // each query must return rows.
            QVERIFY2(!a.isEmpty(), qPrintable(sql));
            QCOMPARE(a, contents(*fresh, sql));
        }
    }

    // An update ended in the middle of a step (the program killed) leaves the copy taken
    // before it; the next start puts the copy back and updates again from there. The
    // half-done step here left an index under the name its table's key needs, which no
    // later run could get past.
    void interruptedUpdateStartsOverFromItsCopy()
    {
        // A folder of its own keeps the .before-update copy away from the other tests' files.
        TempFolder own;
        const ConnectionParams p = embeddedParams(own, QStringLiteral("v39.fdb"));
        // Per the comment above, while this copy exists beside the database file, the database
        // counts as interrupted in the middle of a step.
        const QString copy = p.databasePath + QStringLiteral(".before-update");
        auto db = CreateDatabase(p, 39);
        // The database is closed while the file is copied, so the copy is a whole version-39
        // database.
        db->close();
        QVERIFY(QFile::copy(p.databasePath, copy));
        db->open();
        // These stand for the half-done step: a table, and an index holding the name that the key
        // of MIN_INSURANCES_L needs later.
        execAll(*db, {"CREATE TABLE HALF_DONE (ID INTEGER NOT NULL)",
                      "CREATE UNIQUE INDEX PK_MIN_INSURANCES_L ON HALF_DONE (ID)"});
        db->close();
        // A second file has the same broken state but no copy beside it.
        const QString withoutCopy = own.file(QStringLiteral("nocopy.fdb"));
        QVERIFY(QFile::copy(p.databasePath, withoutCopy));

        FbDatabase broken(embeddedParams(own, QStringLiteral("nocopy.fdb")));
        broken.open();
        RecordingPrompt refused;
        // Without a copy the update cannot get past the taken index name, so it reports failure
        // and leaves version 39.
        QVERIFY(TUpdates(broken, refused, nullptr).RunSchemaUpdate());
        QCOMPARE(version(broken), 39);

        db->open();
        RecordingPrompt prompt;
        // With the copy, the update puts it back, runs every step from 39, deletes the copy and
        // leaves no HALF_DONE table.
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList());
        QCOMPARE(version(*db), kSchemaVersion);
        QVERIFY(!QFile::exists(copy));
        FbTransaction t(*db);
        QCOMPARE(SelectValue(t, "select count(*) from rdb$relations where rdb$relation_name = 'HALF_DONE'").toInt(), 0);
    }

    // A database already at kSchemaVersion goes through without any message.
    void currentDatabaseStartsUntouched()
    {
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("current.fdb")));
        RecordingPrompt prompt;
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList());
        QCOMPARE(version(*db), kSchemaVersion);
    }
};

QTEST_GUILESS_MAIN(TestUpdates)
#include "test_updates.moc"
