// The grid model keeps Qt's model rules while its record set changes underneath it:
// Qt's own model tester watches the model and a sorting proxy through every change.
#include "dataset_model.h"
#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <functional>

using namespace testsupport;

namespace {

using Step = std::function<void(RecordSet&)>;

void appendRow(RecordSet& set, const QString& name)
{
    set.append();
    set.setValue("NAME", name);
    set.post();
}

// A model and a sorting proxy on `set`, both under Qt's model tester.
struct WatchedModel {
    // The model is declared before the testers that take its address in the constructor's
    // initializer list, so it already exists when they start watching. Members are destroyed in
    // reverse order, so both testers go before the proxy and the model.
    DataSetModel model;
    QSortFilterProxyModel proxy;
    QAbstractItemModelTester modelTester;
    QAbstractItemModelTester proxyTester;

    explicit WatchedModel(RecordSet& set)
        : modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest),
          proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // The data set is attached only after both testers exist, so the model's signals during
        // the first load of rows are checked as well.
        model.setDataSet(&set);
        proxy.setSourceModel(&model);
        // The proxy sorts on the raw value the model gives for Qt::UserRole, not on the display
        // text; the check at the end of the test reads the same role.
        proxy.setSortRole(Qt::UserRole);
        // Column 0 is NAME, the first field added to the table.
        proxy.sort(0);
    }
};

} // namespace

class TestDataSetModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is one change applied to a table that holds three posted rows, and the row count
    // the model and the proxy must show afterwards.
    void memTableChangesKeepModelRules_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("rows");
        QTest::newRow("append and post") << Step([](RecordSet& s) { appendRow(s, "Г"); }) << 4;
        // A pending appended row already counts as a model row: 3 + 1 = 4, even though it is not
        // posted.
        QTest::newRow("append pending") << Step([](RecordSet& s) { s.append(); }) << 4;
        // Cancelling the pending row must take it out of the model again, back to 3.
        QTest::newRow("append then cancel") << Step([](RecordSet& s) { s.append(); s.cancel(); }) << 3;
        QTest::newRow("insert in the middle") << Step([](RecordSet& s) {
            s.moveTo(1);
            s.insert();
            s.setValue("NAME", "Аа");
            s.post();
        }) << 4;
        QTest::newRow("insert then cancel") << Step([](RecordSet& s) { s.moveTo(1); s.insert(); s.cancel(); }) << 3;
        QTest::newRow("edit and post") << Step([](RecordSet& s) {
            s.moveTo(2);
            s.edit();
            s.setValue("NAME", "Я");
            s.post();
        }) << 3;
        QTest::newRow("edit then cancel") << Step([](RecordSet& s) { s.first(); s.edit(); s.setValue("NAME", "Я"); s.cancel(); }) << 3;
        QTest::newRow("remove first") << Step([](RecordSet& s) { s.first(); s.remove(); }) << 2;
        QTest::newRow("remove last") << Step([](RecordSet& s) { s.last(); s.remove(); }) << 2;
        // Each remove deletes the current row; the loop ends only once the set reports itself
        // empty.
        QTest::newRow("remove every row") << Step([](RecordSet& s) { while (!s.isEmpty()) s.remove(); }) << 0;
        // Removing a pending append only discards that row, so the three posted rows stay.
        QTest::newRow("remove while inserting") << Step([](RecordSet& s) { s.append(); s.remove(); }) << 3;
        // Closing and reopening the in-memory table leaves it with no rows, and the model must
        // follow the reopen down to 0.
        QTest::newRow("refresh") << Step([](RecordSet& s) { s.close(); s.open(); }) << 0;
        // The cast holds because the test below always passes a MemTable.
        QTest::newRow("empty the table") << Step([](RecordSet& s) { static_cast<MemTable&>(s).emptyTable(); }) << 0;
        QTest::newRow("close") << Step([](RecordSet& s) { s.close(); }) << 0;
    }

    void memTableChangesKeepModelRules()
    {
        QFETCH(Step, step);
        QFETCH(int, rows);
        MemTable table;
        table.addField("NAME", FbColumn::Kind::Text, 20, "Име");
        table.addField("SUMA", FbColumn::Kind::Float);
        table.open();
        // The names go in reverse order, so the proxy must actually reorder them to pass the sort
        // check.
        for (const char* name : {"В", "Б", "А"}) appendRow(table, QString::fromUtf8(name));
        WatchedModel watched(table);
        QCOMPARE(watched.model.rowCount(), 3);
        // The change runs while both testers are attached, so any broken model rule fails the test
        // here.
        step(table);
        QCOMPARE(watched.model.rowCount(), rows);
        QCOMPARE(watched.proxy.rowCount(), rows);
        // The proxy still sorts the names by their raw value after the change (a pending
        // row without a name has no place in that order).
        QStringList names;
        for (int r = 0; r < watched.proxy.rowCount(); ++r) {
            const QVariant v = watched.proxy.index(r, 0).data(Qt::UserRole);
            // A pending row has a null NAME; it is skipped so that it does not break the sort
            // comparison.
            if (!v.isNull()) names << v.toString();
        }
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
    }

    // The same against a database table: posting, deleting, cancelling and reopening on a record.
    void dataSetChangesKeepModelRules()
    {
        TempFolder folder;
        // Each run gets a new embedded database in a temporary folder, so the table starts empty.
        auto db = createEmptyDatabase(embeddedParams(folder));
        execAll(*db, {"CREATE GENERATOR GEN_CITIES",
                      "CREATE TABLE CITIES (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL)"});
        FbTransaction trans(*db);
        DataSet ds(*db, trans);
        // Rows are ordered by ID, so after the reopen the model order follows insertion order.
        ds.setSelectSQL("select id, name from cities order by id");
        ds.setInsertSQL("insert into cities (id, name) values (:id, :name)");
        ds.setDeleteSQL("delete from cities where id = :old_id");
        ds.setRefreshSQL("select id, name from cities where id = :id");
        // The inserts never set ID themselves. In the shown statements, the generator named here
        // is the only source of the NOT NULL key.
        ds.setGenerator("GEN_CITIES");
        ds.open();
        WatchedModel watched(ds);
        // The spies are attached after open, so they count only the changes made below.
        QSignalSpy inserted(&watched.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&watched.model, &QAbstractItemModel::rowsRemoved);

        for (const char* name : {"София", "Пловдив", "Варна"}) appendRow(ds, QString::fromUtf8(name));
        // Each appended and posted row emits one rowsInserted: 3.
        QCOMPARE(inserted.count(), 3);
        ds.append();
        ds.cancel();
        // Cancelling a pending append emits rowsRemoved, the first removal.
        QCOMPARE(removed.count(), 1);
        QVERIFY(ds.locate("NAME", QStringLiteral("Пловдив")));
        ds.remove();
        QCOMPARE(removed.count(), 2);
        // Commits the remaining inserts while keeping the transaction usable for the reopen that
        // follows.
        trans.commitRetaining();
        Reopen(ds);
        // 3 inserted minus Пловдив leaves 2. Ordered by ID, they are София at row 0 and Варна at
        // row 1.
        QCOMPARE(watched.model.rowCount(), 2);
        QCOMPARE(watched.model.cellText(1, watched.model.columnOf("NAME")), QStringLiteral("Варна"));
        // A failed post keeps the row pending; cancelling it removes it cleanly.
        ds.append();
        // The new row has no NAME, which the table declares NOT NULL, so the post is expected to
        // throw AppError and leave the row pending.
        QVERIFY_THROWS_EXCEPTION(AppError, ds.post());
        ds.cancel();
        // After the cancel, the proxy is back to the two stored rows.
        QCOMPARE(watched.proxy.rowCount(), 2);
    }
};

QTEST_MAIN(TestDataSetModel)
#include "test_ui_dataset_model.moc"
