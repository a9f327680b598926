// The editable dataset and the in-memory table against a real embedded database.
#include "db/dataset.h"
#include "db/errors.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace testsupport;

// A throw-away database with the table CITIES; `seeded` puts in София, Пловдив and Варна
// (keys 1 to 3, no amounts), as every test that reads needs them.
struct Cities {
    // Declared before db and trans, so, as members are destroyed in reverse order, the database
    // and its transaction are closed before the folder holding the database file goes.
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> trans;

    explicit Cities(bool seeded = true)
    {
        db = createEmptyDatabase(embeddedParams(folder));
        execAll(*db, {"CREATE GENERATOR GEN_CITIES",
                      "CREATE TABLE CITIES (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL, "
                      "AMOUNT DOUBLE PRECISION, SINCE DATE)"});
        // The generator is set to 3 after the three seeded rows, so keys drawn by later inserts
        // start at 4 instead of colliding with them.
        if (seeded)
            execAll(*db, {"INSERT INTO CITIES (ID, NAME) VALUES (1, 'София')", "INSERT INTO CITIES (ID, NAME) VALUES (2, 'Пловдив')",
                          "INSERT INTO CITIES (ID, NAME) VALUES (3, 'Варна')", "SET GENERATOR GEN_CITIES TO 3"});
        trans = std::make_unique<FbTransaction>(*db);
    }

    std::unique_ptr<DataSet> dataSet()
    {
        auto ds = std::make_unique<DataSet>(*db, *trans);
        // :min_id is bound to 0 below, so by default all seeded rows (keys 1 to 3) are selected;
        // deleteAndParams raises it to narrow the set.
        ds->setSelectSQL("select id, name, amount, since from cities where id >= :min_id order by id");
        ds->setInsertSQL("insert into cities (id, name, amount, since) values (:id, :name, :amount, :since)");
        ds->setModifySQL("update cities set name = :name, amount = :amount, since = :since where id = :old_id");
        ds->setDeleteSQL("delete from cities where id = :old_id");
        ds->setRefreshSQL("select id, name, amount, since from cities where id = :id");
        ds->setGenerator("GEN_CITIES");
        ds->setParam("min_id", 0);
        return ds;
    }
};

class TestDataSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void insertTakesKeyFromGenerator()
    {
        // Unseeded, so the generator starts from its initial value and the three posts draw keys
        // 1, 2 and 3 in append order.
        Cities c(false);
        auto ds = c.dataSet();
        ds->open();
        QVERIFY(ds->isEmpty());
        for (const char* name : {"София", "Пловдив", "Варна"}) {
            ds->append();
            ds->setValue("NAME", QString::fromUtf8(name));
            ds->post();
        }
        c.trans->commitRetaining();
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->value("ID").toInt(), 3);
        ds->close();
        // Reopening reads the rows back from the database, so the posts reached it, and Пловдив,
        // appended second, has key 2.
        ds->open();
        QCOMPARE(ds->recordCount(), 3);
        QVERIFY(ds->locate("NAME", QStringLiteral("Пловдив")));
        QCOMPARE(ds->value("ID").toInt(), 2);
    }

    void requiredFieldKeepsRecordInInsert()
    {
        Cities c;
        auto ds = c.dataSet();
        ds->open();
        ds->append();
        // NAME is NOT NULL and was left empty, so post throws and the record stays in Insert to be
        // corrected; cancel then drops it, leaving the three seeded rows.
        QVERIFY_THROWS_EXCEPTION(AppError, ds->post());
        QCOMPARE(ds->state(), RecordSet::State::Insert);
        ds->cancel();
        QCOMPARE(ds->state(), RecordSet::State::Browse);
        QCOMPARE(ds->recordCount(), 3);
    }

    void editPostCancelAndOldValues()
    {
        Cities c;
        auto ds = c.dataSet();
        ds->open();
        QVERIFY(ds->locate("ID", 1));
        ds->edit();
        ds->setValue("AMOUNT", 12.5);
        // The seeded row has no amount, so the old value is a null QVariant while the edit buffer
        // holds 12.5.
        QCOMPARE(ds->oldValue("AMOUNT"), QVariant());
        ds->cancel();
        QVERIFY(ds->value("AMOUNT").isNull());
        ds->edit();
        // Text input is parsed: the space is read as a thousands separator, giving 1234.5, and
        // 29.02.2016 is a valid leap day.
        ds->field("AMOUNT").setText("1 234.50");
        ds->field("SINCE").setText("29.02.2016");
        ds->post();
        c.trans->commitRetaining();
        ds->close();
        ds->open();
        QVERIFY(ds->locate("ID", 1));
        QCOMPARE(ds->value("AMOUNT").toDouble(), 1234.5);
        QCOMPARE(ds->field("SINCE").asDate(), QDate(2016, 2, 29));
        // The lambda groups edit and setText into one expression for the macro; 30 February throws
        // a ConversionError and leaves the set in Edit, hence the cancel.
        QVERIFY_THROWS_EXCEPTION(ConversionError, [&] { ds->edit(); ds->field("SINCE").setText("30.02.2016"); }());
        ds->cancel();
    }

    void displayAndEditFormats()
    {
        Cities c;
        execAll(*c.db, {"UPDATE CITIES SET AMOUNT = 1234.5, SINCE = DATE '2016-02-29' WHERE ID = 1"});
        auto ds = c.dataSet();
        ds->fieldSettings("AMOUNT").displayFormat = "#,##0.00";
        ds->open();
        QVERIFY(ds->locate("ID", 1));
        // With "#,##0.00" the group separator shows as a space: 1234.5 becomes "1 234.50".
        QCOMPARE(ds->field("AMOUNT").displayText(), QStringLiteral("1 234.50"));
        // A number shown with thousands separators is edited without them.
        QCOMPARE(ds->fieldDef(ds->fieldIndex("AMOUNT")).effectiveEditFormat(), QStringLiteral("###0.00"));
        QCOMPARE(ds->field("AMOUNT").editText(), QStringLiteral("1234.50"));
        // An explicit edit format replaces the derived one at once, on an open set, giving one
        // decimal.
        ds->fieldSettings("AMOUNT").editFormat = "0.0";
        QCOMPARE(ds->field("AMOUNT").editText(), QStringLiteral("1234.5"));
        // No format was set for SINCE, yet the date shows as day.month.year.
        QCOMPARE(ds->field("SINCE").displayText(), QStringLiteral("29.02.2016"));
    }

    void deleteAndParams()
    {
        Cities c;
        auto ds = c.dataSet();
        // Set before open, min_id 2 leaves keys 2 and 3; last() and remove() then delete key 3.
        ds->setParam("min_id", 2);
        ds->open();
        QCOMPARE(ds->recordCount(), 2);
        ds->last();
        ds->remove();
        QCOMPARE(ds->recordCount(), 1);
        // Rolling back restores the row, so remove() wrote through the transaction, and reopening
        // shows both rows again.
        c.trans->rollbackRetaining();
        ds->close();
        ds->open();
        QCOMPARE(ds->recordCount(), 2);
    }

    void navigationFlags()
    {
        Cities c;
        auto ds = c.dataSet();
        ds->open();
        int seen = 0;
        // Three steps are counted, so eof turns true only when next() moves past the third record.
        for (ds->first(); !ds->eof(); ds->next()) ++seen;
        QCOMPARE(seen, 3);
        ds->last();
        // Unlike next() landing on the third record, last() already reports eof.
        QVERIFY(ds->eof());
        ds->prior();
        // recNo is zero-based: from the third record (2) prior() moves to the middle one, 1.
        QCOMPARE(ds->recNo(), 1);
    }

    void signalsForGrids()
    {
        Cities c;
        auto ds = c.dataSet();
        ds->open();
        QSignalSpy inserted(ds.get(), &RecordSet::rowInserted);
        QSignalSpy removed(ds.get(), &RecordSet::rowRemoved);
        // Appending emits one rowInserted and cancelling it one rowRemoved, so a grid bound to the
        // set adds and then drops the blank row.
        ds->append();
        ds->cancel();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(removed.count(), 1);
    }

    void memTableHasSameFieldInterface()
    {
        MemTable m;
        m.addField("NAME", FbColumn::Kind::Text, 20, "Име");
        m.addField("SUMA", FbColumn::Kind::Float);
        m.fieldSettings("SUMA").displayFormat = "#,##0.00";
        m.open();
        for (int i = 1; i <= 3; ++i) {
            m.append();
            m.setValue("NAME", QStringLiteral("Ред %1").arg(i));
            m.field("SUMA").setValue(i * 1000.5);
            m.post();
        }
        QCOMPARE(m.recordCount(), 3);
        // With these options the lower-case key "ред 2" finds "Ред 2" and makes it the current
        // record.
        QVERIFY(m.locate({"NAME"}, {QStringLiteral("ред 2")}, {true, false}));
        // 2 × 1000.5 = 2001, shown with the display format as "2 001.00".
        QCOMPARE(m.field("SUMA").displayText(), QStringLiteral("2 001.00"));
        QCOMPARE(m.fieldDef(0).label(), QStringLiteral("Име"));
        m.emptyTable();
        QVERIFY(m.isEmpty());
    }

    // A setting changed while the set is open is kept when it is closed and opened again.
    void settingsChangedWhileOpenSurviveReopening()
    {
        MemTable m;
        m.addField("SUMA", FbColumn::Kind::Float, 0, "Сума");
        m.fieldSettings("SUMA").visible = false;
        m.open();
        m.fieldSettings("SUMA").displayLabel = "Аванс";
        m.fieldSettings("SUMA").visible = true;
        m.close();
        m.open();
        QCOMPARE(m.fieldDef(0).label(), QStringLiteral("Аванс"));
        QVERIFY(m.fieldDef(0).visible);
        m.close();
        // Changed while closed, the label applies from the next open.
        m.fieldSettings("SUMA").displayLabel = "Брутна заплата";
        m.open();
        QCOMPARE(m.fieldDef(0).label(), QStringLiteral("Брутна заплата"));
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "test_dataset.moc"
