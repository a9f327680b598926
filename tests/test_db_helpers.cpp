// Data-access helpers: options, single values, entity texts, the trial delete, the
// audit trail and select-statement surgery.
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace testsupport;

class TestDbHelpers : public QObject {
    Q_OBJECT
    TempFolder folder;
    // Created once in initTestCase and shared by the tests in declaration order, so later tests
    // depend on what earlier ones leave: one OPTIONS row, two cities, and no USER_ACTIONS until
    // the audit test creates it.
    std::unique_ptr<Tdm> dm;

    // A data set over CITIES whose delete statement lets the trial delete and ConfirmAndDelete act
    // on the current city.
    std::unique_ptr<DataSet> cities()
    {
        auto ds = std::make_unique<DataSet>(dm->Database, dm->Transaction);
        ds->setSelectSQL("select id, name from cities order by id");
        ds->setDeleteSQL("delete from cities where id = :old_id");
        ds->setInsertSQL("insert into cities (id, name) values (:id, :name)");
        return ds;
    }

private Q_SLOTS:
    void initTestCase()
    {
        dm = std::make_unique<Tdm>(folder.path());
        // The callback builds the schema the helpers read; person 1 references city 1 through
        // FK_PERSONS_CITY, so city 1 cannot be deleted while city 2 can.
        dm->Connect([](const ConnectionParams& p) {
            auto db = createEmptyDatabase(p);
            execAll(*db, {
                "CREATE TABLE OPTIONS (ID INTEGER NOT NULL PRIMARY KEY, OPT VARCHAR(50), VAL VARCHAR(255))",
                "CREATE GENERATOR GENERAL_GEN_ID",
                "CREATE TABLE DB_FORMS (ID INTEGER NOT NULL PRIMARY KEY, FORM_NAME VARCHAR(31), ENTITY VARCHAR(100), "
                "ENTITY_GENDER CHAR(1), FORM_CAPTION VARCHAR(255), DOMAIN_NAME VARCHAR(50), FORM_ID INTEGER)",
                "CREATE TABLE CITIES (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30))",
                "CREATE TABLE PERSONS (ID INTEGER NOT NULL PRIMARY KEY, CITY_ID INTEGER "
                "CONSTRAINT FK_PERSONS_CITY REFERENCES CITIES(ID))",
                "INSERT INTO DB_FORMS VALUES (1, 'PERSONS', 'лице', 'n', 'Лица', 'Персонал', 10)",
                "INSERT INTO DB_FORMS VALUES (2, 'CITIES', 'населено място', 'n', 'Населени места', 'Номенклатури', 11)",
                "INSERT INTO CITIES VALUES (1, 'София')",
                "INSERT INTO CITIES VALUES (2, 'Русе')",
                "INSERT INTO PERSONS VALUES (1, 1)",
            });
        });
    }

    void optionsBindTheirValues()
    {
        // An unknown key reads as an empty string.
        QCOMPARE(ReadOption(*dm, "NoSuchKey"), QString());
        // Apostrophes and an ampersand in key and value come back unchanged.
        WriteOption(*dm, "Company's name", "O'Brien & Co");
        QCOMPARE(ReadOption(*dm, "Company's name"), QStringLiteral("O'Brien & Co"));
        // The first write of a new key added exactly one row; -1 would come back only if the query
        // returned no row.
        QCOMPARE(QueryValue(*dm, "select count(*) from options", 0, -1).toInt(), 1);
        // An existing key is updated in every row that holds it.
        ExecSQL(dm->Transaction, "insert into options values (-1, 'Dup', 'a')");
        ExecSQL(dm->Transaction, "insert into options values (-2, 'Dup', 'b')");
        dm->Transaction.commitRetaining();
        WriteOption(*dm, "Dup", "c");
        // Both rows now hold c, so WriteOption updates every row with the key instead of adding a
        // third.
        QCOMPARE(QueryValue(*dm, "select count(*) from options where opt = 'Dup' and val = 'c'", 0, -1).toInt(), 2);
    }

    void queryValueDefault()
    {
        // The query yields no row, so the default 42 comes back.
        QCOMPARE(QueryValue(*dm, "select id from cities where id < 0", 0, 42).toInt(), 42);
        // Column index 1 of the row found with the bound key 2 is the name Русе.
        QCOMPARE(QueryValue(*dm, "select id, name from cities where id = ?", 1, {}, {2}).toString(), QStringLiteral("Русе"));
        // The table was created as CITIES; the lower-case name is still found.
        QVERIFY(TableExists(*dm, "cities"));
        QVERIFY(!TableExists(*dm, "user_actions"));
    }

    void formStringsOfMissingEntityGrantNothing()
    {
        // The lower-case form name matches the PERSONS row of DB_FORMS, giving its caption and
        // form id 10.
        const FormStrings fs = GetFormStrings(*dm, "persons");
        QCOMPARE(fs.fsCaption, QStringLiteral("Лица"));
        QCOMPARE(fs.fsFormId, 10);
        const FormStrings none = GetFormStrings(*dm, "NO_SUCH");
        // An unknown form gives an empty result and a line in the log file instead of an
        // exception.
        QVERIFY(!none.found());
        QVERIFY(none.fsCaption.isEmpty());
        QFile log(dm->Log().path());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("not found in db_forms"));
    }

    void trialDeleteNamesTheModuleAndKeepsTheRow()
    {
        auto ds = cities();
        ds->open();
        QVERIFY(ds->locate("ID", 1));
        RecordingPrompt prompt;
        // City 1 is used by person 1, so the trial fails and the prompt gets the given text
        // followed by the domain and caption of the PERSONS form row.
        QVERIFY(!CanDeleteRecord(*dm, *ds, &prompt, "Не може да изтриете записа"));
        QCOMPARE(prompt.messages.value(0),
                 QStringLiteral("Не може да изтриете записа, защото се използва в модул \"Персонал\" -> \"Лица\""));
        QVERIFY(ds->locate("ID", 2));
        // No person references city 2, so the trial succeeds; the count that follows shows the
        // delete was undone.
        QVERIFY(CanDeleteRecord(*dm, *ds, &prompt, "x"));
        // The trial leaves no trace.
        QCOMPARE(QueryValue(*dm, "select count(*) from cities", 0, 0).toInt(), 2);
    }

    void confirmAndDeleteAsksByGender()
    {
        auto ds = cities();
        ds->open();
        QVERIFY(ds->locate("ID", 2));
        // This prompt answers no to every question; the question uses the entity noun of the
        // CITIES form row and the current NAME.
        RecordingPrompt no(false);
        const FormStrings fs = GetFormStrings(*dm, "cities");
        QVERIFY(!ConfirmAndDelete(*dm, *ds, fs, true, no, 1));
        QCOMPARE(no.questions.value(0), QStringLiteral("Моля потвърдете изтриването на населено място \"Русе\""));
        RecordingPrompt yes(true);
        // Answering yes deletes city 2; the rollback restores it for the tests that follow.
        QVERIFY(ConfirmAndDelete(*dm, *ds, fs, true, yes, 1));
        dm->Transaction.rollbackRetaining();
        // f selects the feminine word; an unknown gender code throws.
        QCOMPARE(SelectedWord("f"), QStringLiteral("избраната"));
        QVERIFY_THROWS_EXCEPTION(AppError, SelectedWord("x"));
    }

    void auditWritesOnlyWhenTableExists()
    {
        AuditTrail::SetEnabled(true);
        auto ds = cities();
        ds->open();
        LogUserAction(*dm, *ds, RecordSet::State::Insert, 5, false, 1);  // no USER_ACTIONS: nothing, no error
        execAll(dm->Database, {"CREATE GENERATOR GEN_USER_ACTIONS_ID",
                               "CREATE TABLE USER_ACTIONS (ID INTEGER NOT NULL PRIMARY KEY, TABLE_ID INTEGER, "
                               "TABLE_NAME VARCHAR(31), ACTION_TYPE INTEGER, USER_ID INTEGER, ACTION_DATE_TIME TIMESTAMP)",
                               "CREATE TABLE USERS (ID INTEGER NOT NULL PRIMARY KEY)", "INSERT INTO USERS VALUES (7)"});
        // Reading the expected list below: an Edit gives action type 2, a Browse with the flag set
        // 3 and an Insert 1, each for table CITIES with the given key and user.
        LogUserAction(*dm, *ds, RecordSet::State::Edit, 2, false, 7);
        LogUserAction(*dm, *ds, RecordSet::State::Browse, 2, true, 7);
        LogUserAction(*dm, *ds, RecordSet::State::Browse, 2, false, 7);  // nothing to record
        // User 0 is stored as a null USER_ID, shown as - in the list.
        LogUserAction(*dm, *ds, RecordSet::State::Insert, 3, false, 0);   // the service account has no USERS row
        dm->Transaction.commitRetaining();
        // Each audit row is joined, in key order, as action type, table name, table key and user.
        QCOMPARE(QueryValue(*dm, "select list(action_type || table_name || table_id || coalesce(user_id, '-'), ',') "
                                 "from (select * from user_actions order by id)", 0, {})
                     .toString(),
                 QStringLiteral("2CITIES27,3CITIES27,1CITIES3-"));
        AuditTrail::SetEnabled(false);
    }

    // Only committed work stays: a guard left uncommitted, or left by a throw, undoes its work.
    void transactionGuardKeepsOnlyCommittedWork()
    {
        FbTransaction& t = dm->Transaction;
        auto insert = [&](int id) { ExecSQL(t, "insert into cities (id, name) values (?, 'x')", {id}); };
        {
            // Committed inside its scope, 101 survives the final rollback.
            TransactionGuard unit(t);
            insert(101);
            unit.commit();
        }
        {
            // Destroyed without a commit, the guard undoes 102.
            TransactionGuard unit(t);
            insert(102);
        }
        try {
            // Unwinding from the throw destroys the guard uncommitted, undoing 103.
            TransactionGuard unit(t);
            insert(103);
            throw AppError("stop");
        } catch (const AppError&) {
        }
        // InTransaction returns the lambda's result and keeps 104.
        QCOMPARE(InTransaction(t, [&] {
                     insert(104);
                     return 7;
                 }),
                 7);
        // A throw inside undoes 105 and still reaches the caller.
        QVERIFY_THROWS_EXCEPTION(AppError, InTransaction(t, [&] {
                                     insert(105);
                                     throw AppError("stop");
                                 }));
        {
            TransactionGuard none(nullptr);  // a window that leaves the unit to its caller
            // With no transaction, commit on the guard does not throw.
            none.commit();
        }
        // Whatever is still pending is dropped here, so only the committed 101 and 104 remain.
        t.rollbackRetaining();
        QCOMPARE(QueryValue(*dm, "select list(id, ',') from (select id from cities where id > 100 order by id)", 0, {})
                     .toString(),
                 QStringLiteral("101,104"));
        // Removes the test rows, leaving the two seeded cities again.
        InTransaction(t, [&] { ExecSQL(t, "delete from cities where id > 100"); });
    }

    void selectSurgery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("table");
        // The output upper-cases words outside literals, puts each clause on its own line, and
        // adds a new WHERE before ORDER BY.
        QTest::newRow("no where") << "select * from persons p order by p.id" << "p.id > 1"
                                  << "SELECT *\nFROM PERSONS P\nWHERE p.id > 1\nORDER BY P.ID\n" << "PERSONS";
        // An existing condition with OR is bracketed before the new one is joined with AND, so the
        // OR cannot take in the new condition.
        QTest::newRow("or is bracketed") << "select a from t where a = 1 or b = 2" << "c = 3"
                                         << "SELECT A\nFROM T\nWHERE (A = 1 OR B = 2) AND (c = 3)\n" << "T";
        // The sub-select's WHERE is not taken as the main one, and the leading "where" of the
        // condition is dropped.
        QTest::newRow("sub-select in list")
            << "select p.id, (select name from cities c where c.id = p.city_id) as city from persons p where p.id > 0"
            << "where x = 1"
            << "SELECT P.ID, (SELECT NAME FROM CITIES C WHERE C.ID = P.CITY_ID) AS CITY\nFROM PERSONS P\nWHERE (P.ID > 0) AND (x = 1)\n"
            << "PERSONS";
        // Keywords inside quotes are not taken as clauses and keep their case; an empty condition
        // leaves WHERE as it was.
        QTest::newRow("keywords in literal") << "select 'from where' as t from x where n = 'order by'" << ""
                                             << "SELECT 'from where' AS T\nFROM X\nWHERE N = 'order by'\n" << "X";
        // Comments are stripped, the doubled quote in the condition is kept, and the new WHERE
        // goes before GROUP BY.
        QTest::newRow("comments and group by")
            << "select a, -- from here\n count(*) /* where */ from t group by a having count(*) > 1" << "a <> 'it''s'"
            << "SELECT A, COUNT(*)\nFROM T\nWHERE a <> 'it''s'\nGROUP BY A\nHAVING COUNT(*) > 1\n" << "T";
    }
    void selectSurgery()
    {
        QFETCH(QString, sql);
        QFETCH(QString, condition);
        QFETCH(QString, expected);
        QFETCH(QString, table);
        QCOMPARE(AddConditionToWhereClause(GeTSelectSQLClauses(sql), condition), expected);
        // The main table is the first one after FROM, upper-cased and without its alias.
        QCOMPARE(GetMainTableName(sql), table);
    }
};

QTEST_GUILESS_MAIN(TestDbHelpers)
#include "test_db_helpers.moc"
