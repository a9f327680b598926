// The Firebird layer against real embedded databases: text in Windows-1251,
// parameters, types, retaining commits and the error codes the program relies on.
#include "db/errors.h"
#include "db/fb.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

class TestFb : public QObject {
    Q_OBJECT
    TempFolder folder;
    // One embedded database, created in initTestCase, serves every test. Tests work in their own
    // transactions and mostly roll back.
    std::unique_ptr<FbDatabase> db;

private Q_SLOTS:
    void initTestCase()
    {
        db = createEmptyDatabase(embeddedParams(folder));
        // T has one column of each kind the layer converts. CHILD's named foreign key gives a
        // known constraint name for the violation test.
        execAll(*db, {
            "CREATE TABLE T (ID INTEGER NOT NULL CONSTRAINT PK_T PRIMARY KEY, NAME VARCHAR(40), "
            "AMOUNT DOUBLE PRECISION, NUM NUMERIC(15,2), D DATE, TS TIMESTAMP, NOTE BLOB SUB_TYPE 1, "
            "RAW BLOB SUB_TYPE 0, FLAG SMALLINT)",
            "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, T_ID INTEGER "
            "CONSTRAINT FK_CHILD_T REFERENCES T(ID))",
            // The row the conflict and conversion tests work on; every test leaves it as it was.
            "INSERT INTO T (ID, NAME) VALUES (1, 'seed')",
        });
    }

    void connectionFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("serverPassword");
        QTest::newRow("plain path") << "/var/vesk/Vesk.fdb" << "" << "/var/vesk/Vesk.fdb" << false;
        QTest::newRow("drive letter") << "C:\\Vesk\\Vesk.fdb" << "" << "C:\\Vesk\\Vesk.fdb" << false;
        QTest::newRow("server and path") << "office:/srv/vesk/Vesk.fdb" << "office" << "/srv/vesk/Vesk.fdb" << true;
        QTest::newRow("server and Windows path") << "10.0.0.5:C:\\Vesk\\Vesk.fdb" << "10.0.0.5" << "C:\\Vesk\\Vesk.fdb" << true;
        QTest::newRow("blanks around") << "  office:/v.fdb " << "office" << "/v.fdb" << true;
    }

    void connectionFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(bool, serverPassword);
        // The variable is saved, and put back or unset before any QCOMPARE, so a failing
        // comparison cannot leave the process environment changed.
        const QByteArray saved = qgetenv("VESK_SERVER_PASSWORD");
        qputenv("VESK_SERVER_PASSWORD", "office-secret");
        const ConnectionParams p = ConnectionFromName(name);
        if (saved.isEmpty()) qunsetenv("VESK_SERVER_PASSWORD");
        else qputenv("VESK_SERVER_PASSWORD", saved);
        QCOMPARE(p.serverName, server);
        QCOMPARE(p.databasePath, path);
        // embedded() must be true exactly when no server was parsed.
        QCOMPARE(p.embedded(), server.isEmpty());
        // The server's password never goes to a file opened in this process.
        QCOMPARE(p.password, serverPassword ? QStringLiteral("office-secret") : ConnectionParams().password);
    }

    void parsesNamedParams_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        // Each :name outside string literals and comments becomes ?. Names are collected
        // upper-cased in order of appearance. Quoted text, doubled quotes and both comment styles
        // are copied untouched, and the old_ prefix stays part of the name.
        QTest::newRow("plain") << "select * from t where id = :id and name=:Name"
                               << "select * from t where id = ? and name=?" << QStringList{"ID", "NAME"};
        QTest::newRow("in literal") << "select ':x' from t where a = :a"
                                    << "select ':x' from t where a = ?" << QStringList{"A"};
        QTest::newRow("doubled quote") << "select 'it''s :x' , :b from t" << "select 'it''s :x' , ? from t"
                                       << QStringList{"B"};
        QTest::newRow("comments") << "select 1 -- :no\n from t /* :neither */ where x=:yes"
                                  << "select 1 -- :no\n from t /* :neither */ where x=?" << QStringList{"YES"};
        QTest::newRow("old_ prefix") << "update t set a=:a where id=:old_id" << "update t set a=? where id=?"
                                     << QStringList{"A", "OLD_ID"};
    }
    void parsesNamedParams()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const ParsedSql p = ParseSqlParams(sql);
        QCOMPARE(p.sql, expected);
        QCOMPARE(p.names, names);
    }

    void roundTripsValues()
    {
        FbTransaction t(*db);
        // Besides Cyrillic letters the name holds an en dash and typographic quotes, all present
        // in Windows-1251, so the whole string must survive encoding.
        const QString cyr = QStringLiteral("Иван Петров – „Щастливец“ ЁёЪъ");
        // The blob holds a zero byte and high bytes; the explicit length of 4 keeps the zero byte
        // in the array.
        const QByteArray raw("\x00\x01\xff\x80", 4);
        FbStatement ins(*db, &t);
        ins.setSQL("insert into t (id, name, amount, num, d, ts, note, raw, flag) "
                   "values (:id, :name, :amount, :num, :d, :ts, :note, :raw, :flag)");
        ins.setParam("id", 100);
        ins.setParam("name", cyr);
        ins.setParam("amount", 1234.56);
        // NUMERIC(15,2) stores 10.005 as 10.01, as checked further down.
        ins.setParam("num", 10.005);
        ins.setParam("d", QDate(2018, 2, 28));
        ins.setParam("ts", QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)));
        // Three thousand copies of the name make a text blob many thousand characters long, which
        // must come back whole.
        ins.setParam("note", QString(cyr).repeated(3000));
        ins.setParam("raw", raw);
        // A null QVariant binds SQL NULL; it is read back as a null value.
        ins.setParam("flag", QVariant());
        ins.execute();
        // commitRetaining makes row 100 permanent while keeping t open for the select, so the
        // final rollback does not remove it.
        t.commitRetaining();

        FbStatement sel(*db, &t);
        sel.setSQL("select name, amount, num, d, ts, note, raw, flag from t where name = :n");
        // Searching by the Cyrillic name checks that a WHERE parameter is encoded the same way as
        // the inserted value.
        sel.setParam("n", cyr);
        sel.execute();
        QVERIFY(sel.fetch());
        QCOMPARE(sel.value("NAME").toString(), cyr);
        QCOMPARE(sel.value("AMOUNT").toDouble(), 1234.56);
        QCOMPARE(sel.value("NUM").toDouble(), 10.01);  // NUMERIC(15,2) rounds on store
        QCOMPARE(sel.value("D").toDate(), QDate(2018, 2, 28));
        QCOMPARE(sel.value("TS").toDateTime(), QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(sel.value("NOTE").toString(), QString(cyr).repeated(3000));
        QCOMPARE(sel.value("RAW").toByteArray(), raw);
        QVERIFY(sel.value("FLAG").isNull());
        // Exactly one row may match.
        QVERIFY(!sel.fetch());
        // The bytes in the database are Windows-1251: one byte per letter.
        QCOMPARE(SelectValue(t, "select octet_length(name) from t where id = 100").toInt(), int(cyr.size()));
        t.rollback();
    }

    // One prepared statement run again with values of other kinds, lengths and nulls in turn:
    // each row holds exactly what it was given (the input message is reused only while it fits).
    void reusedStatementTakesEachRowsValues()
    {
        FbTransaction t(*db);
        FbStatement ins(*db, &t);
        ins.setSQL("insert into t (id, name, amount, num, d, note, flag) values (?, ?, ?, ?, ?, ?, ?)");
        // Between runs each column changes kind and length. Row 200 is all null, the name grows
        // from 2 to 24 characters, and num goes from int to double to text. Flag moves between
        // int, bool and null.
        const struct {
            int id;
            QVariant name, amount, num, d, note, flag;
        } rows[] = {
            {200, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {201, QStringLiteral("ab"), 1.5, 7, QDate(2020, 1, 31), QStringLiteral("бележка"), 1},
            {202, QStringLiteral("по-дълго име на кирилица"), 2, 3.25, QVariant(), QVariant(), true},
            {203, QStringLiteral("x"), QVariant(), 12.345, QDate(2026, 1, 1), QStringLiteral("друга"), QVariant()},
            {204, QStringLiteral("12"), 3.75, QStringLiteral("4.5"), QVariant(), QVariant(), 0},
        };
        for (const auto& r : rows) {
            ins.setParam(0, r.id);
            ins.setParam(1, r.name);
            ins.setParam(2, r.amount);
            ins.setParam(3, r.num);
            ins.setParam(4, r.d);
            ins.setParam(5, r.note);
            ins.setParam(6, r.flag);
            ins.execute();
        }
        FbStatement sel(*db, &t);
        sel.setSQL("select name, amount, num, d, note, flag from t where id = ?");
        for (const auto& r : rows) {
            sel.setParam(0, r.id);
            sel.execute();
            QVERIFY(sel.fetch());
            // The order follows the select list. Name and note are compared as text and d as a
            // date. num is rounded to two places as NUMERIC(15,2) keeps it, so 3.25 stays 3.25 and
            // "4.5" becomes 4.5. Amount and flag compare as doubles, where true counts as 1.
            const QVariant expected[] = {r.name, r.amount, r.num, r.d, r.note, r.flag};
            for (int i = 0; i < 6; ++i) {
                const QVariant v = sel.row()[i];
                // Nullness must match first; a null value skips the content check.
                QVERIFY2(v.isNull() == expected[i].isNull(), qPrintable(QStringLiteral("row %1 column %2").arg(r.id).arg(i)));
                if (v.isNull()) continue;
                if (i == 0 || i == 4)
                    QCOMPARE(v.toString(), expected[i].toString());
                else if (i == 3)
                    QCOMPARE(v.toDate(), expected[i].toDate());
                else if (i == 2)
                    QCOMPARE(v.toDouble(), std::round(expected[i].toDouble() * 100) / 100);
                else
                    QCOMPARE(v.toDouble(), expected[i].toDouble());
            }
        }
        t.rollback();
    }

    // A number bound for an exact numeric or integer slot is put in the slot's form by the
    // statement layer: it must be, to the last digit, what the server makes of the same
    // double (halves, values a hair off a half, negatives, large amounts, integers).
    void numbersInExactSlotsAsTheServerConvertsThem()
    {
        // The list holds halves, values whose binary double lies just off a half (1.005, 2.675),
        // sums that are inexact in binary (0.3 * 3), amounts at the edges of smallint and integer,
        // an int64 and a bool.
        QVector<QVariant> values = {0.0, -0.0, 0.005, 0.015, 1.005, 2.675, 1.115, -1.005, -2.675, 0.125, -0.125,
                                    1234567.895, 99.995, 4.9999999999999, 0.3 * 3, 1.1 + 2.2, 1200 * 0.1378,
                                    1e13 + 0.005, -1e13 - 0.005, 32767.4, -32768.4, 2147483646.6, 7, -7,
                                    qint64(123456789012), true, 0.49999999999999994, 0.5, -0.5, 2.5, -2.5};
        // k takes 858 values from -3000 to 2999, adding four values each: 3432 in all.
        for (int k = -3000; k <= 3000; k += 7) {
            values << k / 1000.0 << k * 0.0575 << k * 1.0 / 3.0 << k * 0.1378 * 12.5;
        }
        FbTransaction t(*db);
        FbStatement mine(*db, &t), server(*db, &t);
        const char* slots[] = {"numeric(15,2)", "numeric(9,2)", "numeric(15,4)", "numeric(4,1)", "integer", "smallint",
                               "bigint"};
        for (const char* slot : slots) {
            // mine binds the value straight into the slot type, so the statement layer does the
            // conversion. server binds it as double precision and lets the server cast. Both go
            // through varchar, so they are compared digit by digit.
            mine.setSQL(QStringLiteral("select cast(cast(? as %1) as varchar(40)) from rdb$database").arg(slot));
            server.setSQL(
                QStringLiteral("select cast(cast(cast(? as double precision) as %1) as varchar(40)) from rdb$database")
                    .arg(slot));
            for (const QVariant& v : values) {
                // A failure on either side becomes the same marker text, so a value the server
                // rejects as out of range must also be rejected by the layer.
                const auto run = [&](FbStatement& s) -> QString {
                    s.setParam(0, v);
                    try {
                        s.execute();
                        s.fetch();
                        return s.row()[0].toString();
                    } catch (const DbError&) {
                        return QStringLiteral("out of range");
                    }
                };
                const QString ours = run(mine), theirs = run(server);
                QVERIFY2(ours == theirs, qPrintable(QStringLiteral("%1 as %2: %3, the server %4")
                                                        .arg(v.toString(), QLatin1String(slot), ours, theirs)));
            }
        }
        // A column filled through a reused insert holds the same.
        FbStatement ins(*db, &t);
        // The first 200 values go through one reused insert. Flag alternates between a half (i +
        // 0.5 for even i, e.g. 0.5) and an int (odd i), so smallint rounding of halves is checked
        // in stored rows too.
        ins.setSQL("insert into t (id, num, flag) values (?, ?, ?)");
        for (int i = 0; i < 200; ++i) {
            ins.setParam(0, 1000 + i);
            ins.setParam(1, values[i]);
            ins.setParam(2, i % 2 ? QVariant(i) : QVariant(i + 0.5));
            ins.execute();
        }
        const auto stored = SelectRows(t, "select cast(num as varchar(40)), flag from t where id >= 1000 order by id");
        for (int i = 0; i < 200; ++i) {
            // The server statement casts both inputs through double precision, matching how each
            // stored value was checked above.
            server.setSQL("select cast(cast(cast(? as double precision) as numeric(15,2)) as varchar(40)),"
                          " cast(cast(? as double precision) as smallint) from rdb$database");
            server.setParam(0, values[i]);
            // The same flag value is bound as a double, since the server side converts from double
            // precision.
            server.setParam(1, i % 2 ? double(i) : i + 0.5);
            server.execute();
            server.fetch();
            QCOMPARE(stored[size_t(i)][0].toString(), server.row()[0].toString());
            QCOMPARE(stored[size_t(i)][1].toInt(), server.row()[1].toInt());
        }
        t.rollback();
    }

    void refusesCharactersOutsideWin1251()
    {
        FbTransaction t(*db);
        FbStatement ins(*db, &t);
        ins.setSQL("insert into t (id, name) values (2, :name)");
        // This letter has no Windows-1251 byte, so execute throws AppError. The count then shows
        // that no row 2 was written.
        ins.setParam("name", QStringLiteral("Ѝ"));
        QVERIFY_THROWS_EXCEPTION(AppError, ins.execute());
        QCOMPARE(SelectValue(t, "select count(*) from t where id = 2").toInt(), 0);
        t.rollback();
    }

    void apostropheInBoundValue()
    {
        FbTransaction t(*db);
        // The apostrophe travels as a bound value, first by position and then by name, so it is
        // never doubled.
        ExecSQL(t, "insert into t (id, name) values (?, ?)", {3, QStringLiteral("O'Brien")});
        QCOMPARE(SelectValue(t, "select name from t where name = :n", {QStringLiteral("O'Brien")}).toString(),
                 QStringLiteral("O'Brien"));
        t.rollback();
    }

    void commitRetainingKeepsCursor()
    {
        FbTransaction t(*db);
        for (int i = 10; i < 20; ++i) ExecSQL(t, "insert into t (id) values (?)", {i});
        // After each commitRetaining the open cursor keeps fetching. One row is read before the
        // second commit and nine after it, for a count of 10.
        t.commitRetaining();
        FbStatement sel(*db, &t);
        sel.setSQL("select id from t where id between 10 and 19 order by id");
        sel.execute();
        QVERIFY(sel.fetch());
        QCOMPARE(sel.value(0).toInt(), 10);
        ExecSQL(t, "update t set flag = 1 where id = 10");
        t.commitRetaining();
        int count = 1;
        while (sel.fetch()) ++count;
        QCOMPARE(count, 10);
        t.rollbackRetaining();
        // After rollbackRetaining t is still in a transaction, so the delete runs in it and the
        // final commit removes rows 10 to 19.
        QVERIFY(t.inTransaction());
        ExecSQL(t, "delete from t where id between 10 and 19");
        t.commit();
    }

    void executeProcedureAndReturning()
    {
        FbTransaction t(*db);
        FbStatement s(*db, &t);
        // A RETURNING clause makes the insert yield exactly one row through fetch; the rollback
        // removes row 30.
        s.setSQL("insert into t (id, name) values (30, 'x') returning id, name");
        s.execute();
        QVERIFY(s.fetch());
        QCOMPARE(s.value("ID").toInt(), 30);
        QVERIFY(!s.fetch());
        t.rollback();
    }

    void foreignKeyViolationNamesConstraint()
    {
        FbTransaction t(*db);
        try {
            ExecSQL(t, "insert into child (id, t_id) values (1, 999)");
            QFAIL("insert should fail");
        } catch (const DbError& e) {
            QVERIFY(e.hasCode(FbCode::ForeignKey));
            // The error carries the violated constraint's name, FK_CHILD_T, and counts as a
            // constraint violation but not as a lock conflict.
            QCOMPARE(e.constraintName(), QStringLiteral("FK_CHILD_T"));
            QVERIFY(e.isConstraintViolation());
            QVERIFY(!e.isLockConflict());
        }
        t.rollback();
    }

    void conversionErrorFromText()
    {
        FbTransaction t(*db);
        try {
            // The text with a comma and a letter cannot become a double precision value, so the
            // string conversion code is raised.
            ExecSQL(t, "update t set amount = ? where id = 1", {QStringLiteral("12,3x")});
            QFAIL("update should fail");
        } catch (const DbError& e) {
            QVERIFY(e.hasCode(FbCode::ConversionStr));
        }
        t.rollback();
    }

    void nowaitConflictIsImmediate()
    {
        FbTransaction a(*db), b(*db);
        ExecSQL(a, "update t set flag = 5 where id = 1");
        QElapsedTimer timer;
        timer.start();
        try {
            // b fails on the row a has changed, with SQL code -913. The 5-second bound makes the
            // test fail if b waits for a instead of failing at once.
            ExecSQL(b, "update t set flag = 6 where id = 1");
            QFAIL("second update should conflict");
        } catch (const DbError& e) {
            QVERIFY(e.isLockConflict());
            QCOMPARE(e.sqlCode(), -913);
        }
        QVERIFY(timer.elapsed() < 5000);
        a.rollback();
        b.rollback();
    }

    void reconnectReprepares()
    {
        FbTransaction t(*db);
        FbStatement s(*db, &t);
        s.setSQL("select count(*) from t");
        s.execute();
        QVERIFY(s.fetch());
        // After reconnect the transaction is no longer active. The same statement still executes
        // and fetches, so it is prepared again on the new connection; the seed row makes the count
        // at least 1.
        db->reconnect();
        QVERIFY(!t.inTransaction());
        s.execute();
        QVERIFY(s.fetch());
        QVERIFY(s.value(0).toInt() >= 1);
        t.commit();
    }
};

QTEST_GUILESS_MAIN(TestFb)
#include "test_fb.moc"
