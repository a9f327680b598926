// A new database at version 59 against the documented schema
// (tests/data/schema_listing.txt), its readable constraint messages and its unique numbers.
#include "db/errors.h"
#include "db/fb.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QtTest>

using namespace testsupport;

namespace {

QStringList listing(const QString& kind)
{
    QFile file(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/data/schema_listing.txt"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("schema_listing.txt not found (VESK_SOURCE_DIR)");
    QStringList lines;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(kind + QLatin1Char(' '))) lines.append(line.mid(kind.size() + 1));
    }
    return lines;
}

QStringList column(FbDatabase& db, const QString& sql)
{
    FbTransaction t(db);
    t.start();
    FbStatement st(db, &t);
    st.setSQL(sql, false);
    st.execute();
    QStringList values;
    while (st.fetch()) values.append(st.value(0).toString().trimmed());
    return values;
}

// "TABLE.COLUMN TYPE [NOT NULL]" for every column of the database's own tables.
QStringList databaseColumns(FbDatabase& db)
{
    return column(db, QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || "
        "CASE F.RDB$FIELD_TYPE "
        "  WHEN 7 THEN 'SMALLINT' WHEN 8 THEN 'INTEGER' WHEN 27 THEN 'DOUBLE PRECISION' "
        "  WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME' WHEN 35 THEN 'TIMESTAMP' "
        "  WHEN 37 THEN 'VARCHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
        "  WHEN 14 THEN 'CHAR(' || F.RDB$CHARACTER_LENGTH || ')' "
        "  WHEN 16 THEN IIF(F.RDB$FIELD_SUB_TYPE = 0, 'BIGINT', "
        "       'NUMERIC(' || F.RDB$FIELD_PRECISION || ',' || (-F.RDB$FIELD_SCALE) || ')') "
        "  WHEN 261 THEN 'BLOB SUB_TYPE ' || F.RDB$FIELD_SUB_TYPE "
        "  ELSE 'TYPE' || F.RDB$FIELD_TYPE END || "
        "IIF(COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1, ' NOT NULL', '') "
        "FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
}

// "TABLE.COLUMN TARGET" for every single-column foreign key.
QStringList databaseForeignKeys(FbDatabase& db)
{
    return column(db, QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME) || '.' || TRIM(S.RDB$FIELD_NAME) || ' ' || TRIM(PK.RDB$RELATION_NAME) "
        "FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
        "JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
}

QString tableOf(const QString& columnLine) { return columnLine.section(QLatin1Char('.'), 0, 0); }

QStringList missingFrom(const QStringList& wanted, const QStringList& present)
{
    const QSet<QString> have(present.begin(), present.end());
    QStringList missing;
    for (const QString& w : wanted)
        if (!have.contains(w)) missing.append(w);
    return missing;
}

}

class TestSchema : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;

    QString friendlyMessage(const QString& constraint)
    {
        FbTransaction t(*db);
        t.start();
        return SelectValue(t, QStringLiteral("SELECT FRIENDLY_MESSAGE FROM CONSTRAINT_MESSAGES "
                                             "WHERE CONSTRAINT_NAME = ? AND FATAL_ERROR = 0"),
                           {constraint}).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QElapsedTimer timer;
        timer.start();
        db = CreateDatabase(embeddedParams(folder), 59);
        qInfo("a new database at version 59 took %lld ms", timer.elapsed());
    }

    void createdAtVersion59()
    {
        FbTransaction t(*db);
        t.start();
        QCOMPARE(SelectValue(t, QStringLiteral("SELECT ID FROM VER")).toInt(), 59);
        QCOMPARE(SelectValue(t, QStringLiteral("SELECT COUNT(*) FROM VER")).toInt(), 1);
    }

    // Every listed table has exactly the listed columns, types, lengths and required flags.
    void columnsMatchTheListing()
    {
        const QStringList wanted = listing(QStringLiteral("COLUMN"));
        QSet<QString> tables;
        for (const QString& c : wanted) tables.insert(tableOf(c));
        QStringList actual;
        for (const QString& c : databaseColumns(*db))
            if (tables.contains(tableOf(c))) actual.append(c);
        QCOMPARE(missingFrom(wanted, actual), QStringList());
        QCOMPARE(missingFrom(actual, wanted), QStringList());
    }

    void foreignKeysMatchTheListing()
    {
        const QStringList wanted = listing(QStringLiteral("FK"));
        QSet<QString> tables;
        for (const QString& c : listing(QStringLiteral("COLUMN"))) tables.insert(tableOf(c));
        QStringList actual;
        for (const QString& fk : databaseForeignKeys(*db))
            if (tables.contains(tableOf(fk))) actual.append(fk);
        QCOMPARE(missingFrom(wanted, actual), QStringList());
        QCOMPARE(missingFrom(actual, wanted), QStringList());
    }

    // A database that cannot be made (here: its folder is missing) is refused in the
    // operator's words, with the file's name, and leaves nothing behind.
    void aDatabaseThatCannotBeMadeIsRefusedPlainly()
    {
        ConnectionParams params;
        params.databasePath = folder.path() + QStringLiteral("/missing/new.fdb");
        try {
            CreateDatabase(params);
            QFAIL("created");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Не мога да създам базата данни!\n") + params.databasePath),
                     qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(params.databasePath));
    }

    void newDatabaseWritesSynchronously()
    {
        // Built without forced writes for speed, the file must end with them on.
        QCOMPARE(column(*db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), QStringList{QStringLiteral("1")});
    }

    void generatorsAndProceduresExist()
    {
        QCOMPARE(missingFrom(listing(QStringLiteral("GENERATOR")),
                             column(*db, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"))),
                 QStringList());
        const QStringList procedures =
            column(*db, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"));
        QCOMPARE(missingFrom(listing(QStringLiteral("PROCEDURE")), procedures), QStringList());
        QVERIFY2(procedures.contains(QStringLiteral("VEDOMOST")), "the sheet report still calls VEDOMOST");
    }

    void everyForeignKeyHasAMessage()
    {
        QCOMPARE(column(*db, QStringLiteral("SELECT CONSTRAINT_NAME FROM SYS_MISSED_CONSTRAINTS")), QStringList());
        QCOMPARE(column(*db, QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                                            "WHERE RDB$CONSTRAINT_NAME STARTING WITH 'INTEG_' "
                                            "AND RDB$CONSTRAINT_TYPE <> 'NOT NULL'")),
                 QStringList());
    }

    // A referenced nomenclature row stays, and the server names a constraint that has
    // its readable message; a level of education takes its LEKT amounts with it.
    void deletingReferencedRows_data()
    {
        QTest::addColumn<QStringList>("fixture");
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<QString>("message");
        QTest::newRow("district of a city")
            << QStringList{"INSERT INTO DISTRICTS (ID, NAME) VALUES (900001, 'Тест')",
                           "INSERT INTO CITIES (ID, DISTRICT_ID, NAME, EKATTE) VALUES (900001, 900001, 'Тест', '00000')"}
            << "DELETE FROM DISTRICTS WHERE ID = 900001" << "FK_CITIES_DISTRICT"
            << "Записът не може да бъде изтрит, защото се използва в \"Населени места\".";
        QTest::newRow("pay period of a contract (step 19)")
            << QStringList{"INSERT INTO PAY_PERIODS (ID, NAME) VALUES (900002, 'Месечно')",
                           "INSERT INTO DISTRICTS (ID, NAME) VALUES (900002, 'Тест')",
                           "INSERT INTO CITIES (ID, DISTRICT_ID, NAME, EKATTE) VALUES (900002, 900002, 'Тест', '00000')",
                           "INSERT INTO EDUCATIONS (ID, NAME) VALUES (900002, 'Висше')",
                           "INSERT INTO SPECIALITYS (ID, NAME) VALUES (900002, 'Икономист')",
                           "UPDATE OR INSERT INTO SEX (ID, NAME) VALUES (1, 'Мъж') MATCHING (ID)",
                           "INSERT INTO PERSONS (ID, TAB_NUMBER, NAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, "
                           "ADDRESS, EDUCATION_ID, SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK) VALUES (900002, "
                           "'T900002', 'Иван', 'Петров', '7501010000', 0, 900002, 1000, 'ул. 1', 900002, 900002, "
                           "'1975-01-01', 1, 0)",
                           "UPDATE OR INSERT INTO CONTRACT_TYPES (ID, NAME) VALUES (1, 'Договор') MATCHING (ID)",
                           "INSERT INTO CONTRACTS (ID, PERSON_ID, CONTRACT_TYPE_ID, CONTRACT_NUMBER, CONTRACT_DATE, "
                           "PAY_PERIOD_ID) VALUES (900002, 900002, 1, 1, '2018-01-02', 900002)"}
            << "DELETE FROM PAY_PERIODS WHERE ID = 900002" << "FK_CONTRACTS_PAY_PERIOD"
            << "Записът не може да бъде изтрит, защото се използва в \"Трудови договори\".";
    }
    void deletingReferencedRows()
    {
        QFETCH(QStringList, fixture);
        QFETCH(QString, deletion);
        QFETCH(QString, constraint);
        QFETCH(QString, message);
        execAll(*db, fixture);
        FbTransaction t(*db);
        t.start();
        try {
            ExecSQL(t, deletion);
            QFAIL("the delete went through");
        } catch (const DbError& e) {
            QVERIFY(e.hasCode(FbCode::ForeignKey));
            QCOMPARE(e.constraintName(), constraint);
            QCOMPARE(friendlyMessage(e.constraintName()), message);
        }
        t.rollback();
        FbTransaction check(*db);
        check.start();
        const QString table = deletion.section(QLatin1Char(' '), 2, 2);
        const QString key = deletion.section(QLatin1Char(' '), -1);
        QCOMPARE(SelectValue(check, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(table, key)).toInt(), 1);
    }

    void educationTakesItsLektRows()
    {
        execAll(*db, {"INSERT INTO EDUCATIONS (ID, NAME) VALUES (900003, 'Средно')",
                      "INSERT INTO LEKT (ID, SUMA, EDUCATION_ID) VALUES (900003, 10, 900003)",
                      "DELETE FROM EDUCATIONS WHERE ID = 900003"});
        FbTransaction t(*db);
        t.start();
        QCOMPARE(SelectValue(t, QStringLiteral("SELECT COUNT(*) FROM LEKT WHERE ID = 900003")).toInt(), 0);
    }

    // Two workstations that both take "largest plus one" cannot both keep the number.
    void documentNumbersAreUnique()
    {
        execAll(*db, {"INSERT INTO ALL_NUMBERS (ID, TYP, NUMB) VALUES (900001, 2, 77)"});
        FbTransaction t(*db);
        t.start();
        try {
            ExecSQL(t, QStringLiteral("INSERT INTO ALL_NUMBERS (ID, TYP, DAT, NUMB) VALUES (900002, 1, '2018-01-01', 77)"));
            QFAIL("a number was given twice");
        } catch (const DbError& e) {
            QVERIFY(e.hasCode(FbCode::UniqueKey));
            QCOMPARE(friendlyMessage(e.constraintName()),
                     QStringLiteral("Номерът вече е даден на друг документ. Опитайте отново."));
        }
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
