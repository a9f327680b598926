// The headcount report read from contracts and sheets: persons at the ends of the period,
// hirings (one re-hired in the period counts twice), leavers and the weighted averages.
#include "testsupport.h"

#include "schema/create_database.h"
#include "statistics_store.h"

#include <QtTest>

using namespace testsupport;
using namespace personnel;

class TestStatisticsStore : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;

private Q_SLOTS:
    // One database serves the test case, and the report test works in a transaction that it rolls
    // back at the end.
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }

    void headcountReport()
    {
        FbTransaction t(*db);
        t.start();
        ExecSQL(t, QStringLiteral("insert into DISTRICTS (ID, NAME) values (900001, 'София')"));
        ExecSQL(t, QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (900001, 900001, 'София', '68134')"));
        ExecSQL(t, QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
        ExecSQL(t, QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Тест')"));
        int key = 900100;
        // Ids start at 900101, clear of the 900001 reference rows inserted above.
        PayrollRows rows(t, [&key] { return ++key; });
        // Practice 0 on the part-time contract is what makes the woman's hiring count as from
        // education.
        const QVariantMap full{{"INSURANCE_TYPE_ID", 28}, {"HOURS", QTime(8, 0)}, {"PRACTICE", 100}};
        QVariantMap part = full;
        part["HOURS"] = QTime(4, 0);
        part["PRACTICE"] = 0;
        const int man = rows.addPerson();
        rows.addContract(man, 1, QDate(2020, 1, 6), full);
        const int woman = rows.addPerson();
        ExecSQL(t, QStringLiteral("update PERSONS set SEX_ID = 2 where ID = ?"), {woman});
        rows.addContract(woman, 1, QDate(2026, 2, 2), part);
        const int again = rows.addPerson();
        // This person is hired, has a kind-3 row on 20 January and is hired again on 16 February,
        // giving two of the three hirings and the one leaver.
        rows.addContract(again, 1, QDate(2026, 1, 5), full);
        rows.addContract(again, 3, QDate(2026, 1, 20), full);
        rows.addContract(again, 1, QDate(2026, 2, 16), full);
        const int manager = rows.addPerson();  // code 10: left out
        QVariantMap code10 = full;
        code10["INSURANCE_TYPE_ID"] = 34;
        rows.addContract(manager, 1, QDate(2026, 1, 5), code10);
        const int jan = rows.addSheet(QDate(2026, 1, 1), 2);
        const int feb = rows.addSheet(QDate(2026, 2, 1), 2);
        auto line = [&](int sheet, int person, const QTime& hours, int work, int type = 28) {
            rows.addLine(sheet, person, {{"INSURANCE_TYPE_ID", type}, {"HOURS", hours}, {"DAYS", 20}, {"WORK_DAYS", work}});
        };
        // Averages: January is 1 + 10/20 = 1.5 with the code 10 line left out, February is 1 + 0.5
        // + 0.5 = 2, so 3.5 / 2 rounds to 2; days are 20 + 10 + 20 + 20 + 10 = 80, and hours 60 ×
        // 8 + 20 × 4 = 560.
        line(jan, man, QTime(8, 0), 20);
        line(jan, again, QTime(8, 0), 10);
        line(jan, manager, QTime(8, 0), 20, 34);
        line(feb, man, QTime(8, 0), 20);
        line(feb, woman, QTime(4, 0), 20);
        line(feb, again, QTime(8, 0), 10);
        const StatisticsStore store(*db, t);
        QStringList got;
        // Lines with an empty value are skipped, so only figures are joined.
        for (const StatReportLine& l : store.HeadcountReport(QDate(2026, 1, 1), QDate(2026, 2, 1)))
            if (!l.value.isEmpty())
                got << l.value;
        // start 1; hired 3 (1 from education); left 1 (+ its article line); end 3, women 1,
        // part-time 1, maternity 0, minimum wage 0; averages 2, 2, 0, 2; days 80 and 20;
        // hours 560 and 80; overtime 0; not worked 0.
        QCOMPARE(got.join(QLatin1Char(' ')), QStringLiteral("1 3 1 1 1 3 1 1 0 0 2 2 0 2 80 20 560 80 0 0 0 0 0"));
        // No COMPANY row is written in this test, and the name is expected to be empty.
        QCOMPARE(store.CompanyName(), QString());
        t.rollback();
    }
};

QTEST_GUILESS_MAIN(TestStatisticsStore)
#include "test_statistics_store.moc"
