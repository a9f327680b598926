// Recapitulation definitions in the database and the department sums of a sheet with
// its month's corrections.
#include "testsupport.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "recap_store.h"
#include "schema/create_database.h"

#include <QtTest>

using namespace testsupport;

class TestRecapStore : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;

private Q_SLOTS:
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }

    // Department 1: a person in the sheet, corrected by +100; department 2: a person paid
    // only through the correction sheet. The final recapitulation leaves both corrections
    // out of the sheet sums; extra sums come from the sheet's own lines either way.
    void sumsWithCorrections()
    {
        FbTransaction t(*db);
        t.start();
        ExecSQL(t, QStringLiteral("insert into DISTRICTS (ID, NAME) values (900001, 'София')"));
        ExecSQL(t, QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (900001, 900001, 'София', '68134')"));
        ExecSQL(t, QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
        ExecSQL(t, QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Тест')"));
        ExecSQL(t, QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'А', 'а')"));
        ExecSQL(t, QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900002, 'Б', 'б')"));
        ExecSQL(t, QStringLiteral("insert into EXTRA_SUMS (ID, NAME, MONTHLY) values (900005, 'Премия', 0)"));
        int key = 900100;
        PayrollRows rows(t, [&key] { return ++key; });
        const int sheet = rows.addSheet(QDate(2026, 2, 1), 2);
        const int correction = rows.addSheet(QDate(2026, 2, 1), 3);
        const int inSheet = rows.addPerson();
        const int onlyCorrected = rows.addPerson();
        const int line = rows.addLine(sheet, inSheet, {{"DEPARTAMENT_ID", 900001}, {"BRUTO", 1000.0}, {"INSURANCE_TYPE_ID", 28}});
        rows.addLine(correction, inSheet, {{"DEPARTAMENT_ID", 900001}, {"BRUTO", 100.0}, {"INSURANCE_TYPE_ID", 28}});
        rows.addLine(correction, onlyCorrected, {{"DEPARTAMENT_ID", 900002}, {"BRUTO", 50.0}, {"INSURANCE_TYPE_ID", 28}});
        ExecSQL(t, QStringLiteral("insert into MONTH_DATA_L_ES (ID, MONTH_DATA_ID, EXTRA_SUM_ID, SUMA) values (900900, ?, 900005, 25)"),
                {line});
        const RecapStore store(*db, t);
        const auto sums = store.DepartmentSums(sheet, 0);
        const RecapCatalogue catalogue =
            BuildRecapCatalogue({{QStringLiteral("BRUTO"), QStringLiteral("Бруто")}}, store.ExtraSumKinds(), {});
        RecapRow bruto{1, 1, false, 13, {}, {}};
        RecapRow count{2, 2, false, kRecapPersonsCount, {}, {}};
        RecapRow extra{3, 3, false, 10900005, {}, {}};
        RecapOptions o;
        o.departments = {900001, 900002};
        auto all = [&](bool final) {
            o.final = final;
            QList<double> out;
            for (const RecapResultRow& r : EvaluateRecap({bruto, count, extra}, catalogue, sums, o))
                out << r.departments.value(900001) << r.departments.value(900002) << r.all;
            return out;
        };
        QCOMPARE(all(false), (QList<double>{1100, 50, 1150, 1, 1, 2, 25, 0, 25}));
        QCOMPARE(all(true), (QList<double>{1000, 0, 1000, 1, 0, 1, 25, 0, 25}));
        // Only the lines of another insurance type: nothing.
        QVERIFY(store.DepartmentSums(sheet, 34).empty());
        t.rollback();
    }

    // Saving renumbers the rows and keeps the members of a summary row, a number the
    // catalogue of this month lacks included.
    void savesRowsWithTheirMembers()
    {
        FbTransaction t(*db);
        t.start();
        ExecSQL(t, QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900001, 'Заплати')"));
        const RecapStore store(*db, t);
        RecapRow summary{-1, 7, true, 0, QStringLiteral("Бруто & премии"), {13, 10000005, 60}};
        RecapRow plain{0, 9, false, 44, {}, {}};
        store.SaveRows(900001, {summary, plain});
        store.SaveRows(900001, store.Rows(900001));
        const auto read = store.Rows(900001);
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[0].nOrd, 1);
        QVERIFY(read[0].summary);
        QCOMPARE(read[0].fieldName, QStringLiteral("Бруто & премии"));
        QCOMPARE(read[0].members, (std::vector<int>{13, 10000005, 60}));
        QCOMPARE(read[1].nOrd, 2);
        QCOMPARE(read[1].fieldId, 44);
        QCOMPARE(store.Definitions().size(), size_t(1));
        // A name the database cannot hold is refused before the stored rows go.
        RecapRow bad{-2, 1, true, 0, QStringLiteral("Бруто и добавкѝ"), {13}};
        QVERIFY_THROWS_EXCEPTION(AppError, store.SaveRows(900001, {bad}));
        QCOMPARE(store.Rows(900001).size(), size_t(2));
        t.rollback();
    }
};

QTEST_GUILESS_MAIN(TestRecapStore)
#include "test_recap_store.moc"
