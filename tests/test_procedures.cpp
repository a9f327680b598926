// The stored procedures of the database, on a database made by CreateDatabase.
// Every test builds its own small fixture in a transaction that is rolled back, and
// clears the tables it reads first, so the shipped reference data never interferes.
#include "db/fb.h"
#include "schema/create_database.h"
#include "schema/sql_script.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

namespace {

// Parses an ISO "yyyy-mm-dd" literal into a QDate; a malformed literal yields an invalid QDate
// rather than an error, so a typo shows up only as a failing comparison.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Keys of the fixture rows: far above anything shipped.
constexpr int kCity = 900001;
// Several fixture constants share the value 900001, which is harmless because each one keys a row
// in a different table.
constexpr int kEducation = 900001;
constexpr int kSpeciality = 900001;
constexpr int kCategory = 900001;
constexpr int kItWorker = 900001;   // kind of insured person with code 1
constexpr int kItManager = 900002;  // code 10
constexpr int kItExcluded = 31;     // left out of the headcounts by key
// kDeptA is the department every contract and line gets unless a test names another; kDeptB exists
// only so a test can tell the two apart.
constexpr int kDeptA = 900001;
constexpr int kDeptB = 900002;

}

// Each test function, and each data row of a data-driven test, runs inside its own transaction.
// init opens it and inserts the reference rows, and cleanup rolls it back. Nothing a test inserts
// or deletes, including the clearing of shipped tables, reaches the next test. The database itself
// is created once per run.
class TestProcedures : public QObject {
    Q_OBJECT
    TempFolder folder;
    // Owns the connection for the whole run. The transaction t is created in init and destroyed in
    // cleanup, so it is null outside a test and every helper below needs a running test.
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;
    // Keys start above the fixed 9000xx fixture keys and keep growing across the whole run. A
    // rollback does not reset this counter, so no two rows made by different tests ever share a
    // key.
    int nextKey = 910000;

    // Runs a statement inside the current test's transaction, so its effects vanish at cleanup.
    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    // Binds the parameters by position, 0-based and in list order, to match the "?" placeholders
    // left to right. It then returns every result row at once, so callers can index rows freely or
    // compare the row count.
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params = {})
    {
        FbStatement s(*db, t.get());
        s.setSQL(sql);
        for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
        s.execute();
        return s.fetchAll();
    }
    // Hands out the next unused key; callers use it as the primary key of every row the fixture
    // inserts by hand.
    int key() { return nextKey++; }

    // A fresh PayrollRows is made per call. It shares the transaction and draws its keys from this
    // class's counter, so rows it creates never collide with rows inserted directly by exec.
    PayrollRows payrollRows() { return PayrollRows(*t, [this] { return key(); }); }
    int addPerson(int salInBank = 0) { return payrollRows().addPerson(salInBank); }
    // Only the four named columns are set here. Tests that need another insurance type, practice
    // or fixed term pass it explicitly; everything else falls back to kDeptA, kItWorker and zero.
    int addContract(int person, int kind, const QDate& from, int dept = kDeptA, int insuranceType = kItWorker,
                    int practice = 0, int fixedTime = 0)
    {
        return payrollRows().addContract(person, kind, from,
                                         {{"DEPARTAMENT_ID", dept}, {"INSURANCE_TYPE_ID", insuranceType},
                                          {"PRACTICE", practice}, {"FIXED_TIME", fixedTime}});
    }
    // Contracts from a text "kind@yyyy-mm-dd[@department]" separated by ";".
    void addContracts(int person, const QString& chain)
    {
        // Empty parts are skipped, so a trailing ";" is tolerated. Each part needs at least kind
        // and date, and the insurance type is always kItWorker. For example,
        // "1@2020-01-01@900001;2@2020-06-01@900002" adds a kind-1 document in kDeptA and a kind-2
        // document in kDeptB.
        for (const QString& doc : chain.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = doc.split(QLatin1Char('@'));
            addContract(person, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate),
                        f.size() > 2 ? f[2].toInt() : kDeptA);
        }
    }
    // rowType is the sheet kind the tests rely on: 1 is used as the advance sheet, 2 as the salary
    // sheet and 3 as the correction sheet.
    int addSheet(const QDate& month, int rowType) { return payrollRows().addSheet(month, rowType); }
    // A payroll line with the named columns set, e.g. {{"BRUTO", 1000}, {"IN_BANK", 1}}.
    int addLine(int sheet, int person, const QVariantMap& columns = {}) { return payrollRows().addLine(sheet, person, columns); }
    // Deletes run in the order given, inside the test transaction, so the shipped rows come back
    // after rollback. Lists must name referring tables before the tables they refer to.
    void clearTables(const QStringList& tables)
    {
        for (const QString& table : tables) exec(QStringLiteral("delete from %1").arg(table));
    }
    void clearContributionTables()
    {
        // Ordered children first: the fund-percent lines, then the methods and their lines, then
        // the fund map lines and their versions, matching the references the inserts in addFundMap
        // and addMethods create.
        clearTables({"ADDITIONS_L_INS_PAY", "ADDITIONS_L", "ADDITIONS", "INS_PAY_BRUTO_SALARY_L_CI",
                     "INSURANCE_PAY_BRUTO_SALARY", "INS_PAY_BRUTO_SAL_DATE", "INS_PAY_BRUTO_SAL_P_L",
                     "INS_PAY_BRUTO_SAL_P"});
    }
    // Fund map version, its funds ({fund, NOI_E, NOI_W, payment type}) paid by kind kItWorker.
    void addFundMap(int id, const QDate& from, const QList<QVariantList>& funds)
    {
        // Creates the map version, then for each fund a map line carrying NOI_E and NOI_W, plus a
        // row linking that line to kItWorker and the payment type f[3], which may be null. Only
        // kItWorker is ever linked, which is why the manager kind must get no rows.
        exec("insert into ins_pay_bruto_sal_date (id, from_date) values (?, ?)", {id, from});
        for (const QVariantList& f : funds) {
            const int line = key();
            exec("insert into insurance_pay_bruto_salary (id, noi_e, noi_w, ins_pay_bruto_sal_date_id,"
                 " insurance_payment_id) values (?, ?, ?, ?, ?)", {line, f[1], f[2], id, f[0]});
            exec("insert into ins_pay_bruto_salary_l_ci (id, ins_pay_bruto_salary_id, insurance_type_id,"
                 " payment_type_id) values (?, ?, ?, ?)", {key(), line, kItWorker, f[3]});
        }
    }
    // Calculation methods: {base kind, fund, PERC_E, PERC_W, SUM_E, SUM_W} per mapping row.
    void addMethods(int id, const QDate& from, const QList<QVariantList>& mappings)
    {
        // Each mapping becomes an additions_l row for base kind m[0] under this version, and an
        // additions_l_ins_pay row for fund m[1]. That row holds m[2]..m[5] as the percent and sum
        // columns. Tests pass marker strings such as "PE6" there so they can be read back
        // verbatim.
        exec("insert into additions (id, from_date) values (?, ?)", {id, from});
        for (const QVariantList& m : mappings) {
            const int line = key();
            exec("insert into additions_l (id, add_type_id, addition_id, name, add_type_calc_id)"
                 " values (?, ?, ?, 'основа', 1)", {line, m[0], id});
            exec("insert into additions_l_ins_pay (id, perc_e, perc_w, sum_e, sum_w, prog_name, addition_l_id,"
                 " insurance_payment_id) values (?, ?, ?, ?, ?, 'програма', ?, ?)",
                 {key(), m[2], m[3], m[4], m[5], line, m[1]});
        }
    }
    // Matching on id makes this idempotent: a fund that already exists is renamed instead of
    // causing a duplicate-key error.
    void addFunds(const QList<int>& ids)
    {
        for (int id : ids)
            exec("update or insert into insurance_payments (id, name) values (?, 'вноска') matching (id)", {id});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One embedded database in the temporary folder serves every test. The procedure scripts
        // that follow are run and committed, so they survive the per-test rollbacks.
        db = CreateDatabase(embeddedParams(folder));
        // The database at hand may predate the update step that installs a procedure;
        // the files under test are installed over it (dependencies first).
        for (const char* name : {"WORKING", "GET_INS_PERC", "GET_RECAP_F", "VEDO_SUMS", "VEDOMOST", "COPY_VEDO",
                                 "IS_NEW_PERS_WITHOUT_PRACTICE", "NEW_PERSONS_WITHOUT_PRACTICE"})
            RunSqlStatementsCommitted(*db, LoadSqlScript(SchemaScriptPath(
                                               QStringLiteral("procedures/%1.sql").arg(QLatin1String(name)))));
    }

    // Opens the test's transaction and upserts the reference rows the fixture helpers point at.
    // update or insert reuses rows with these keys if they already exist.
    void init()
    {
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        // The city refers to the district by the same key, so the district has to be written
        // first.
        exec("update or insert into districts (id, name) values (?, 'София') matching (id)", {kCity});
        exec("update or insert into cities (id, district_id, name, ekatte) values (?, ?, 'София', '68134')"
             " matching (id)", {kCity, kCity});
        exec("update or insert into educations (id, name) values (?, 'висше') matching (id)", {kEducation});
        exec("update or insert into specialitys (id, name) values (?, 'икономист') matching (id)", {kSpeciality});
        exec("update or insert into categories_insurance (id, name) values (?, 'осигурени') matching (id)",
             {kCategory});
        // Three insurance kinds with ciphers 1, 10 and 4. working expects cipher 1 back because
        // every contract it makes uses kItWorker.
        for (const QVariantList& it : QList<QVariantList>{{kItWorker, 1}, {kItManager, 10}, {kItExcluded, 4}})
            exec("update or insert into insurance_types (id, category_insurance_id, cipher, name)"
                 " values (?, ?, ?, 'вид') matching (id)", {it[0], kCategory, it[1]});
        for (int dept : {kDeptA, kDeptB})
            exec("update or insert into departaments (id, name) values (?, 'отдел') matching (id)", {dept});
    }

    // Rolling back undoes both the fixture rows and any clearing of shipped tables. The reset
    // makes the next init start a new transaction.
    void cleanup()
    {
        t->rollback();
        t.reset();
    }

    // The rights numbers the program reads directly, including the rows of later steps,
    // and no entity or number given twice.
    void fixedEntityRows()
    {
        // Reads the fixed form ids the program relies on and renders each as "id name", so one
        // comparison checks both the presence and the name of all ten.
        QStringList numbered;
        for (const FbRow& r : rows("select form_id, form_name from db_forms"
                                   " where form_id in (0, 1, 49, 63, 66, 77, 83, 84, 85, 86) order by form_id"))
            numbered << QStringLiteral("%1 %2").arg(r[0].toInt()).arg(r[1].toString());
        QCOMPARE(numbered, (QStringList{"0 USERS", "1 USER_RIGHTS", "49 LS_NOI", "63 OPTIONS", "66 Z_NOI", "77 F_NOI",
                                        "83 PAY_PERIODS", "84 MIN_INSURANCE", "85 MIN_INSURANCE_L",
                                        "86 REST_LEAVES"}));
        // count(*) minus count(distinct) is zero only when no form name appears twice. The next
        // line applies the same check to the ids.
        QCOMPARE(value("select count(*) - count(distinct form_name) from db_forms").toInt(), 0);
        QCOMPARE(value("select count(*) - count(distinct form_id) from db_forms").toInt(), 0);
        QCOMPARE(value("select name from holiday_calc_types where id = 5").toString(), QStringLiteral("Неплатен (ЗОВ)"));
    }

    // Each row gives a contract chain, a period d1..d2, the expected YES flag and the department
    // expected in D_ID.
    void working_data()
    {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QDate>("d1");
        QTest::addColumn<QDate>("d2");
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("dept");
        // Contract from 15 March 2020: February is expected to give 0, while March, though only
        // partly covered, and any later month give 1.
        const QString open = "1@2020-03-15";
        QTest::newRow("open, month before") << open << d("2020-02-01") << d("2020-02-29") << 0 << kDeptA;
        QTest::newRow("open, first month") << open << d("2020-03-01") << d("2020-03-31") << 1 << kDeptA;
        QTest::newRow("open, years later") << open << d("2023-07-01") << d("2023-07-31") << 1 << kDeptA;
        // Terminated by a kind-3 document on 1 May: April still counts, but May is expected to
        // give 0, so a termination on the month's first day drops the whole month.
        const QString ended = "1@2020-01-01;3@2020-05-01";
        QTest::newRow("ended, last month") << ended << d("2020-04-01") << d("2020-04-30") << 1 << kDeptA;
        QTest::newRow("ended, month of termination") << ended << d("2020-05-01") << d("2020-05-31") << 0 << kDeptA;
        // The annex closes the first interval, so its department answers for it.
        const QString annexed = QStringLiteral("1@2020-01-01@%1;2@2020-06-01@%2").arg(kDeptA).arg(kDeptB);
        // Even for March, before the annex, the expected department is kDeptB, the annex's, as the
        // comment above explains.
        QTest::newRow("annex, before it") << annexed << d("2020-03-01") << d("2020-03-31") << 1 << kDeptB;
        QTest::newRow("annex, after it") << annexed << d("2020-07-01") << d("2020-07-31") << 1 << kDeptB;
        // A contract terminated on the day it starts leaves February uncovered; the new contract
        // of 1 March makes March count again.
        const QString rehired = "1@2020-01-10;3@2020-01-10;1@2020-03-01";
        QTest::newRow("ended on its first day, gap") << rehired << d("2020-02-01") << d("2020-02-29") << 0 << kDeptA;
        QTest::newRow("ended on its first day, rehired") << rehired << d("2020-03-01") << d("2020-03-31") << 1
                                                         << kDeptA;
        // August 2019 falls between the June termination and the 2020 rehiring, so it is expected
        // to give 0.
        QTest::newRow("rehired after a gap") << "1@2019-01-01;3@2019-06-01;1@2020-01-01" << d("2019-08-01")
                                             << d("2019-08-31") << 0 << kDeptA;
    }
    // Exactly one row is expected whatever the chain. it_cipher is always 1 because addContracts
    // assigns kItWorker.
    void working()
    {
        QFETCH(QString, chain);
        QFETCH(QDate, d1);
        QFETCH(QDate, d2);
        QFETCH(int, yes);
        QFETCH(int, dept);
        const int person = addPerson();
        addContracts(person, chain);
        const auto r = rows("select yes, d_id, it_cipher from working(?, ?, ?)", {person, d1, d2});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0][0].toInt(), yes);
        QCOMPARE(r[0][1].toInt(), dept);
        QCOMPARE(r[0][2].toInt(), 1);
    }

    // Even with no contract at all, one row is expected, with YES 0 and null department and
    // cipher.
    void workingWithoutContracts()
    {
        const auto r = rows("select yes, d_id, it_cipher from working(?, ?, ?)",
                            {addPerson(), d("2020-01-01"), d("2020-01-31")});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0][0].toInt(), 0);
        QVERIFY(r[0][1].isNull());
        QVERIFY(r[0][2].isNull());
    }

    // The fixture holidays are 3 March from 2008 onward and 24 May through 2020, and Saturday 14
    // March 2020 is listed as a worked day.
    void isHoliday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("noHol");
        QTest::newRow("holiday on a weekday") << d("2020-03-03") << 1 << 0;
        // 3 March 2007 predates the holiday's from_date of 2008, and 24 May 2021 is after its
        // to_date, so both expect 0.
        QTest::newRow("holiday before its first year") << d("2007-03-03") << 0 << 0;
        QTest::newRow("holiday after its last year") << d("2021-05-24") << 0 << 0;
        QTest::newRow("worked Saturday") << d("2020-03-14") << 0 << 1;
        // An ordinary Sunday expects 0 in both columns, so weekends by themselves are not reported
        // as holidays.
        QTest::newRow("ordinary Sunday") << d("2020-03-15") << 0 << 0;
        QTest::newRow("ordinary weekday") << d("2020-03-16") << 0 << 0;
    }
    void isHoliday()
    {
        QFETCH(QDate, date);
        QFETCH(int, yes);
        QFETCH(int, noHol);
        // The shipped holiday lists are emptied first, so only the three fixture rows decide the
        // answer.
        clearTables({"HOLIDAYS", "NO_HOLIDAYS"});
        exec("insert into holidays (id, dd, mm, from_date, to_date) values (?, 3, 3, '2008-01-01', null)", {key()});
        exec("insert into holidays (id, dd, mm, from_date, to_date) values (?, 24, 5, null, '2020-12-31')", {key()});
        exec("insert into no_holidays (id, for_date) values (?, '2020-03-14')", {key()});
        const auto r = rows("select yes, no_hol from is_holiday(?)", {date});
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0][0].toInt(), yes);
        QCOMPARE(r[0][1].toInt(), noHol);
    }

    // The expectations follow the fixture brackets as the fixed sum plus the percent of the excess
    // over the bound. For example, 700 is above 600, giving 91 + (700 - 600) * 24% = 115, and the
    // yearly 3000 gives (3000 - 2160) * 20% = 168.
    void calcDod_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("tax");
        QTest::newRow("2007 monthly, under the minimum") << d("2007-06-30") << 150.0 << 1 << 0.0;
        // 200 is above the lowest bound of 180, giving (200 - 180) * 20% = 4. The next row,
        // exactly on 250, expects 14: the next bracket's fixed sum with no excess.
        QTest::newRow("2007 monthly, first bracket") << d("2007-06-30") << 200.0 << 1 << 4.0;
        QTest::newRow("2007 monthly, on a bound") << d("2007-06-30") << 250.0 << 1 << 14.0;
        QTest::newRow("2007 monthly, upper bracket") << d("2007-06-30") << 700.0 << 1 << 115.0;
        QTest::newRow("2007 yearly") << d("2007-12-31") << 3000.0 << 2 << 168.0;
        // The dod table is not cleared, so rows dated 2018 expect one tenth of the amount from a
        // later version already in the database, rather than from the 2007 fixture brackets.
        QTest::newRow("shipped flat tax, monthly") << d("2018-03-31") << 1234.56 << 1 << 123.456;
        QTest::newRow("shipped flat tax, yearly") << d("2018-12-31") << 15000.0 << 2 << 1500.0;
        QTest::newRow("nothing to tax") << d("2018-03-31") << 0.0 << 1 << 0.0;
        // Before the 2007 version no scale applies, so even 1000 expects 0.
        QTest::newRow("before the first scale") << d("2006-12-31") << 1000.0 << 1 << 0.0;
    }
    void calcDod()
    {
        QFETCH(QDate, date);
        QFETCH(double, amount);
        QFETCH(int, scale);
        QFETCH(double, tax);
        const int version = key();
        exec("insert into dod (id, from_date) values (?, '2007-01-01')", {version});
        // Each bracket is {scale, over_suma, suma, percent}, where the scale matches the third
        // argument of calc_dod. Three brackets are monthly and one is yearly.
        for (const QVariantList& b : QList<QVariantList>{
                 {1, 180, 0, 20}, {1, 250, 14, 22}, {1, 600, 91, 24}, {2, 2160, 0, 20}}) {
            exec("insert into dod_l_percents (id, dod_id, m_y, over_suma, suma, percent) values (?, ?, ?, ?, ?, ?)",
                 {key(), version, b[0], b[1], b[2], b[3]});
        }
        // QCOMPARE on doubles is a fuzzy comparison, so values such as 123.456 compare equal
        // despite binary rounding.
        QCOMPARE(value("select dods from calc_dod(?, ?, ?)", {date, amount, scale}).toDouble(), tax);
    }

    void percentOfServices_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("years");
        QTest::addColumn<double>("percent");
        // 2020 predates the fixture version, so the expected 6 comes from the scale already in the
        // database.
        QTest::newRow("shipped scale") << d("2020-01-01") << 10 << 6.0;
        // From 2031 the fixture bands apply as the start percent plus the yearly step per year
        // beyond the band start: 3 years gives 1 + (3 - 1) * 1 = 3, and 7 years gives 10 + (7 - 5)
        // * 2 = 14.
        QTest::newRow("first band") << d("2031-01-01") << 3 << 3.0;
        QTest::newRow("second band") << d("2031-01-01") << 7 << 14.0;
        QTest::newRow("no service") << d("2031-01-01") << 0 << 0.0;
    }
    void percentOfServices()
    {
        QFETCH(QDate, date);
        QFETCH(int, years);
        QFETCH(double, percent);
        // Two bands: from 1 year at 1% plus 1% per further year, and from 5 years at 10% plus 2%
        // per further year.
        const int version = key();
        exec("insert into years_of_service (id, from_date) values (?, '2031-01-01')", {version});
        exec("insert into years_of_service_l (id, years_of_service_id, start_years, percent_start_years,"
             " percent_next_years) values (?, ?, 1, 1, 1)", {key(), version});
        exec("insert into years_of_service_l (id, years_of_service_id, start_years, percent_start_years,"
             " percent_next_years) values (?, ?, 5, 10, 2)", {key(), version});
        QCOMPARE(value("select percent from get_perc_of_services(?, ?)", {date, years}).toDouble(), percent);
    }

    // The document column indexes the chain built in getContract: 0 is the fixed-term contract, 1
    // the annex, and -1 means no row is expected.
    void getContract_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("document");  // index in the chain, -1 for none
        QTest::newRow("before the contract") << d("2019-12-31") << 1 << -1;
        QTest::newRow("under the contract") << d("2020-03-01") << 1 << 0;
        QTest::newRow("under the annex") << d("2020-07-01") << 1 << 1;
        // On the termination date itself nothing is expected. In mode 0 only the contract carrying
        // a fixed term of 360 qualifies, and the annex, whose fixed term is 0, does not.
        QTest::newRow("on the termination date") << d("2021-01-01") << 1 << -1;
        QTest::newRow("fixed-term list, fixed term") << d("2020-03-01") << 0 << 0;
        QTest::newRow("fixed-term list, indefinite annex") << d("2020-07-01") << 0 << -1;
    }
    void getContract()
    {
        QFETCH(QDate, date);
        QFETCH(int, mode);
        QFETCH(int, document);
        const int person = addPerson();
        // The index in this list is what the data column refers to. Only the first document
        // carries a fixed term.
        const QList<int> chain{addContract(person, 1, d("2020-01-01"), kDeptA, kItWorker, 0, 360),
                               addContract(person, 2, d("2020-06-01")),
                               addContract(person, 3, d("2021-01-01"))};
        const auto r = rows("select id from get_contract(?, ?, ?)", {person, date, mode});
        // get_contract is expected to return at most one row, never several.
        QCOMPARE(r.size(), size_t(document < 0 ? 0 : 1));
        if (document >= 0) QCOMPARE(r[0][0].toInt(), chain[document]);
    }

    // The chain runs: contract in May 2019, annexes in August 2019 and March 2020, termination on
    // 20 March, and a new contract on 25 March.
    void contractsForCalc()
    {
        const int person = addPerson();
        const int contract = addContract(person, 1, d("2019-05-01"));
        addContract(person, 2, d("2019-08-01"));
        const int annex = addContract(person, 2, d("2020-03-01"));
        const int termination = addContract(person, 3, d("2020-03-20"));
        const int rehired = addContract(person, 1, d("2020-03-25"));
        auto ids = [&](const QDate& from, const QDate& to) {
            QList<int> result;
            for (const FbRow& r : rows("select id from contracts_for_calc(?, ?, ?)", {person, from, to}))
                result << r[0].toInt();
            return result;
        };
        QCOMPARE(ids(d("2019-06-01"), d("2019-06-30")), QList<int>{contract});
        // For March 2020 the expected ids are the annex in force at the month's start, the
        // termination and the rehiring contract. The earlier contract and annex are not expected,
        // and the comparison depends on that order.
        QCOMPARE(ids(d("2020-03-01"), d("2020-03-31")), (QList<int>{annex, termination, rehired}));
        QCOMPARE(ids(d("2020-04-01"), d("2020-04-30")), QList<int>{rehired});
        QCOMPARE(ids(d("2019-01-01"), d("2019-01-31")), QList<int>{});
        // Once the rehiring contract is gone, April has nothing after the termination, so an empty
        // list is expected.
        exec("delete from contracts where id = ?", {rehired});
        QCOMPARE(ids(d("2020-04-01"), d("2020-04-30")), QList<int>{});
    }

    // The map starts 2030-01-01 and the percents 2030-02-01, so 10 January has a map but no
    // percents. Fund 900103 has a map line but no percent row and is expected with 0:0. Fund
    // 900102, whose first-version map line has negative NOI codes, is not expected on 30 June.
    void getInsPerc_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");  // fund:employer:worker, ordered by fund
        QTest::newRow("before the first version") << d("2029-12-31") << "";
        QTest::newRow("map only, no percents yet") << d("2030-01-10") << "";
        QTest::newRow("both versions") << d("2030-06-30") << "900101:10:8;900103:0:0";
        // From 2031 the later map version lists only fund 900102, so only its percents are
        // expected.
        QTest::newRow("later map version") << d("2031-01-01") << "900102:3.5:1.5";
    }
    void getInsPerc()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // Emptying the shipped maps and percent versions leaves only the fixture versions in
        // force.
        clearContributionTables();
        addFunds({900101, 900102, 900103});
        addFundMap(key(), d("2030-01-01"), {{900101, 1, 2, QVariant()}, {900102, -1045, -1046, QVariant()},
                                            {900103, 3, 4, QVariant()}});
        addFundMap(key(), d("2031-01-01"), {{900102, 5, 6, QVariant()}});
        const int percents = key();
        exec("insert into ins_pay_bruto_sal_p (id, from_date) values (?, '2030-02-01')", {percents});
        for (const QVariantList& p : QList<QVariantList>{{900101, 10, 8}, {900102, 3.5, 1.5}})
            exec("insert into ins_pay_bruto_sal_p_l (id, ins_pay_bruto_sal_p_id, insurance_payment_id,"
                 " percent_employer, percent_worker) values (?, ?, ?, ?, ?)", {key(), percents, p[0], p[1], p[2]});
        QStringList got;
        for (const FbRow& r : rows("select insurance_payment_id, percent_employer, percent_worker"
                                   " from get_ins_perc(?, ?) order by 1", {date, kItWorker}))
            got << QStringLiteral("%1:%2:%3").arg(r[0].toInt()).arg(r[1].toDouble()).arg(r[2].toDouble());
        QCOMPARE(got.join(QLatin1Char(';')), expected);
        // The fund map links only kItWorker, so the manager kind is expected to get nothing.
        QCOMPARE(rows("select * from get_ins_perc(?, ?)", {date, kItManager}).size(), size_t(0));
    }

    // GET_RECAP_F and GET_PERC_NAP read the same map and methods.
    void recapAndDeclarationColumns()
    {
        clearContributionTables();
        addFunds({900101, 900102});
        exec("update or insert into payment_types (id, name) values (900201, 'ДОО') matching (id)");
        // Both funds are mapped under one payment type. Fund 900102 carries negative NOI codes,
        // which the declaration check reads back.
        addFundMap(key(), d("2030-01-01"), {{900101, 6, 7, 900201}, {900102, -1037, -1038, 900201}});
        // Base kinds 2 and 6 carry identical values for fund 900101, and kind 3 is the only method
        // on fund 900102.
        addMethods(key(), d("2030-01-01"), {{1, 900101, "PE6", "PW6", "SE6", "SW6"},
                                            {2, 900101, "PE16", QVariant(), "SE16", QVariant()},
                                            {6, 900101, "PE16", QVariant(), "SE16", QVariant()},
                                            {3, 900102, "PE11", "PW11", "SE11", "SW11"}});
        QStringList recap;
        for (const FbRow& r : rows("select sw, se, payment_type_id from get_recap_f(?, ?) order by 2",
                                   {d("2030-05-01"), kItWorker}))
            recap << QStringLiteral("%1/%2/%3").arg(r[0].toString(), r[1].toString()).arg(r[2].toInt());
        // Two rows are expected: one for kinds 2 and 6, which collapse into one, and one for kind
        // 1; none is expected for fund 900102. A null SW prints as empty text, and "SE16" sorts
        // before "SE6" because the texts compare character by character.
        QCOMPARE(recap, (QStringList{"/SE16/900201", "SW6/SE6/900201"}));
        // Before the 2030 versions no rows are expected.
        QCOMPARE(rows("select * from get_recap_f(?, ?)", {d("2029-05-01"), kItWorker}).size(), size_t(0));

        auto declaration = [&](int kind) {
            QStringList result;
            for (const FbRow& r : rows("select noi_e, noi_w, perc_e, perc_w from get_perc_nap(?, ?, ?) order by 1",
                                       {kItWorker, d("2030-05-01"), kind}))
                result << QStringLiteral("%1:%2:%3:%4").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toString(),
                                                                                                 r[3].toString());
            return result;
        };
        // Kind 0 is expected to yield the kind-1 values of fund 900101, while kind 3 yields fund
        // 900102 with its negative codes.
        QCOMPARE(declaration(0), QStringList{"6:7:PE6:PW6"});
        QCOMPARE(declaration(3), QStringList{"-1037:-1038:PE11:PW11"});
    }

    // The salary line has BRUTO 1000, SE1 50, SW1 30, 20 work days and pay 800. Folding in the
    // March correction adds 100, 5, 3, 1 and 80. Folding in the advance is expected to take its
    // SE1 of 10 off, so all folded gives 1100 and 55 - 10 = 45.
    void vedoSums_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("withAvans");
        QTest::addColumn<int>("withCor");
        QTest::addColumn<QString>("expected");  // BRUTO SE1 SW1 WORK_DAYS PAY_SUM B_SUMC P_SUMC ADVANCE
        QTest::newRow("salary, all folded") << "salary" << 1 << 1 << "1100 45 33 21 880 880 0 300";
        QTest::newRow("salary, corrections only") << "salary" << 0 << 1 << "1100 55 33 21 880 880 0 300";
        QTest::newRow("salary, advances only") << "salary" << 1 << 0 << "1000 40 30 20 800 800 0 300";
        QTest::newRow("salary alone") << "salary" << 0 << 0 << "1000 50 30 20 800 800 0 300";
        // A line on the advance or correction sheet is expected back unchanged, with its pay in
        // P_SUMC and no ADVANCE, regardless of the two flags.
        QTest::newRow("advance sheet is its own line") << "advance" << 1 << 1 << "300 10 5 0 300 0 300 0";
        QTest::newRow("correction sheet is its own line") << "correction" << 1 << 1 << "100 5 3 1 80 0 80 0";
        // The May sheet has no line for the person. One row is still expected, and its nulls print
        // as 0.
        QTest::newRow("no line, nothing to fold") << "empty" << 1 << 1 << "0 0 0 0 0 0 0 0";
    }
    void vedoSums()
    {
        QFETCH(QString, sheet);
        QFETCH(int, withAvans);
        QFETCH(int, withCor);
        QFETCH(QString, expected);
        const int person = addPerson();
        const QDate march = d("2020-03-01");
        // Three March sheets of kinds 1, 2 and 3, plus a kind-2 sheet in May that gets no line.
        const QMap<QString, int> sheets{{"advance", addSheet(march, 1)},
                                        {"salary", addSheet(march, 2)},
                                        {"correction", addSheet(march, 3)},
                                        {"empty", addSheet(d("2020-05-01"), 2)}};
        addLine(sheets["advance"], person, {{"BRUTO", 300}, {"PAY_SUM", 300}, {"SE1", 10}, {"SW1", 5}});
        addLine(sheets["salary"], person, {{"BRUTO", 1000}, {"PAY_SUM", 800}, {"SE1", 50}, {"SW1", 30},
                                           {"WORK_DAYS", 20}, {"IN_BANK", 1}});
        addLine(sheets["correction"], person, {{"BRUTO", 100}, {"PAY_SUM", 80}, {"SE1", 5}, {"SW1", 3},
                                               {"WORK_DAYS", 1}, {"IN_BANK", 0}});
        // A correction made in another month stays out.
        addLine(addSheet(d("2020-04-01"), 3), person, {{"BRUTO", 7}, {"SE1", 7}});
        const auto r = rows("select bruto, se1, sw1, work_days, pay_sum, b_sumc, p_sumc, advance"
                            " from vedo_sums(?, ?, ?, ?)", {sheets[sheet], person, withAvans, withCor});
        QCOMPARE(r.size(), size_t(1));
        QStringList got;
        for (const QVariant& v : r[0]) got << QString::number(v.toDouble());
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    void vedomostAddsCorrectionOnlyPersons()
    {
        // The paid person has advance, salary and correction lines. The second person has only a
        // correction line, and the third has one only in kDeptB.
        const QDate march = d("2020-03-01");
        const int advance = addSheet(march, 1);
        const int salary = addSheet(march, 2);
        const int correction = addSheet(march, 3);
        const int paid = addPerson();
        const int correctedOnly = addPerson();
        const int otherDept = addPerson();
        addLine(advance, paid, {{"BRUTO", 300}, {"DEPARTAMENT_ID", kDeptA}});
        addLine(salary, paid, {{"BRUTO", 1000}, {"PAY_SUM", 700}, {"DEPARTAMENT_ID", kDeptA}});
        addLine(correction, paid, {{"BRUTO", 50}, {"PAY_SUM", 40}, {"DEPARTAMENT_ID", kDeptA}});
        addLine(correction, correctedOnly, {{"BRUTO", 20}, {"PAY_SUM", 15}, {"DEPARTAMENT_ID", kDeptA}});
        addLine(correction, otherDept, {{"BRUTO", 9}, {"PAY_SUM", 9}, {"DEPARTAMENT_ID", kDeptB}});
        // Arguments are sheet, department (0 meaning all), a fixed 0, the YES flag and the month.
        auto report = [&](int sheet, int dept, int yes) {
            QStringList result;
            for (const FbRow& r : rows("select person_id, bruto, advance, p_sumc, name from vedomost(?, ?, 0, ?, ?)"
                                       " order by person_id", {sheet, dept, yes, march}))
                result << QStringLiteral("%1 %2 %3 %4 %5").arg(r[0].toInt()).arg(r[1].toDouble())
                              .arg(r[2].toDouble()).arg(r[3].toDouble()).arg(r[4].toString());
            return result;
        };
        // For kDeptA the paid person is expected with BRUTO 1000 + 50 = 1050 and P_SUMC 700 + 40 =
        // 740. The correction-only person is expected to appear from the correction line alone,
        // and the kDeptB person is filtered out.
        QCOMPARE(report(salary, kDeptA, 1), (QStringList{QStringLiteral("%1 1050 300 740 Иван").arg(paid),
                                                         QStringLiteral("%1 20 0 15 Иван").arg(correctedOnly)}));
        // With department 0 all three persons are expected, including the kDeptB one.
        QCOMPARE(report(salary, 0, 1).size(), 3);
        // On the advance sheet with YES 0, only the paid person's advance line is expected, with
        // no correction folded in.
        QCOMPARE(report(advance, 0, 0), QStringList{QStringLiteral("%1 300 0 0 Иван").arg(paid)});
    }

    // The third field is the insurance type, where 0 means kItWorker, and the fourth is the
    // practice. hired counts hirings in 2020, and fromEducation counts those without practice.
    void isNewPersWithoutPractice_data()
    {
        QTest::addColumn<QString>("chain");  // kind@date@insurance type@practice
        QTest::addColumn<int>("hired");
        QTest::addColumn<int>("fromEducation");
        QTest::newRow("first contract in the period") << "1@2020-02-10@0@0" << 1 << 1;
        // A practice of 360 still counts as a hiring but is expected not to count as one without
        // practice.
        QTest::newRow("first contract with service") << "1@2020-02-10@0@360" << 1 << 0;
        QTest::newRow("first contract before the period") << "1@2019-12-10@0@0" << 0 << 0;
        QTest::newRow("first row an annex") << "2@2020-02-10@0@0" << 0 << 0;
        // A new contract after an annex, with no termination in between, is expected not to count,
        // while one after a termination does.
        QTest::newRow("contract after an annex") << "1@2019-01-01@0@0;2@2019-05-01@0@0;1@2020-02-10@0@0" << 0 << 0;
        QTest::newRow("contract after a termination") << "1@2019-01-01@0@0;3@2019-05-01@0@0;1@2020-02-10@0@0"
                                                       << 1 << 1;
        // Two hirings in 2020: the first without practice and the second with practice 400, so 2
        // and 1 are expected.
        QTest::newRow("hired twice in the period") << "1@2020-01-05@0@0;3@2020-02-01@0@0;1@2020-03-01@0@400" << 2
                                                   << 1;
        // Insurance kind 31 is expected to keep the hiring out of both counts.
        QTest::newRow("kind left out of the counts") << "1@2020-02-10@31@0" << 0 << 0;
    }
    void isNewPersWithoutPractice()
    {
        QFETCH(QString, chain);
        QFETCH(int, hired);
        QFETCH(int, fromEducation);
        const int person = addPerson();
        // Unlike addContracts, this parser does not skip empty parts. Each part here needs all
        // four fields.
        for (const QString& doc : chain.split(QLatin1Char(';'))) {
            const QStringList f = doc.split(QLatin1Char('@'));
            addContract(person, f[0].toInt(), QDate::fromString(f[1], Qt::ISODate), kDeptA,
                        f[2].toInt() ? f[2].toInt() : kItWorker, f[3].toInt());
        }
        const QVariantList period{d("2020-01-01"), d("2020-12-31")};
        const auto r = rows("select b_in, b_out from is_new_pers_without_practice(?, ?, ?)",
                            QVariantList{person} + period);
        QCOMPARE(r[0][0].toInt(), hired);
        QCOMPARE(r[0][1].toInt(), fromEducation);
        // Over all persons: this one and a second hiring without service.
        exec("delete from contracts where person_id <> ?", {person});
        addContract(addPerson(), 1, d("2020-06-01"));
        const auto all = rows("select b_in, b_out from new_persons_without_practice(?, ?)", period);
        QCOMPARE(all[0][0].toInt(), hired + 1);
        QCOMPARE(all[0][1].toInt(), fromEducation + 1);
    }

    void copyVedoCopiesInputsAndDetails()
    {
        // The copy goes from a kind-2 sheet to a kind-4 sheet in the same month.
        const int source = addSheet(d("2020-03-01"), 2);
        const int target = addSheet(d("2020-03-01"), 4);
        const int a = addPerson();
        const int b = addPerson();
        // Line A carries input columns plus a BRUTO of 999, which the copy is expected not to
        // carry.
        const int lineA = addLine(source, a, {{"M7", 1}, {"CORR_DOD", -12.5}, {"NIGHT_WORK_HOURS", 6},
                                              {"INSURANCE_TYPE_ID", kItWorker}, {"SW29", 160}, {"PE30", 2},
                                              {"BRUTO", 999}});
        addLine(source, b);
        exec("update or insert into extra_sums (id, name, monthly) values (900301, 'бонус', 0) matching (id)");
        exec("update or insert into deductions (id, name) values (900401, 'заем') matching (id)");
        exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, 900301, 75)",
             {key(), lineA});
        exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma, payments)"
             " values (?, ?, 900401, 40, 3)", {key(), lineA});

        exec("execute procedure copy_vedo(?, ?)", {source, target});

        // Each deduction is packed as suma * 100 + payments, so the copied 40 with 3 payments must
        // read 4003. The extra sums are simply counted.
        const auto lines = rows("select person_id, m7, corr_dod, night_work_hours, insurance_type_id, sw29, pe30, bruto,"
                                " (select count(*) from month_data_l_es e where e.month_data_id = m.id),"
                                " (select sum(d.suma * 100 + d.payments) from month_data_l_d d"
                                "  where d.month_data_id = m.id)"
                                " from month_data m where vedo_id = ? order by person_id", {target});
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0][0].toInt(), a);
        QCOMPARE(lines[0][1].toInt(), 1);
        QCOMPARE(lines[0][2].toDouble(), -12.5);
        QCOMPARE(lines[0][3].toInt(), 6);
        QCOMPARE(lines[0][4].toInt(), kItWorker);
        QCOMPARE(lines[0][5].toDouble(), 160.0);
        QCOMPARE(lines[0][6].toDouble(), 2.0);
        QVERIFY(lines[0][7].isNull());  // results are left to the calculation
        QCOMPARE(lines[0][8].toInt(), 1);
        QCOMPARE(lines[0][9].toDouble(), 4003.0);
        QCOMPARE(lines[1][0].toInt(), b);
        // The source sheet is expected to keep both of its lines after the copy.
        QCOMPARE(value("select count(*) from month_data where vedo_id = ?", {source}).toInt(), 2);
    }

    void copyFromLastVedoCarriesContinuingInputs()
    {
        const int person = addPerson();
        const int previous = addSheet(d("2020-02-01"), 2);
        // February line with inputs, a one-off tax correction and a result column, all expected to
        // be handled differently on the March line.
        const int old = addLine(previous, person, {{"M7", 1}, {"IN_BANK", 1}, {"VOLUNTARY_INS", 60},
                                                   {"CORR_DOD", -30}, {"SW29", 168}, {"BRUTO", 1000}});
        // Extra sum 900301 is monthly and 900302 is not; only the monthly one is expected on the
        // new line.
        exec("update or insert into extra_sums (id, name, monthly) values (900301, 'добавка', 1) matching (id)");
        exec("update or insert into extra_sums (id, name, monthly) values (900302, 'премия', 0) matching (id)");
        for (int kind : {900301, 900302})
            exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 50)",
                 {key(), old, kind});
        // Deductions with 3, 1 and null remaining payments. Expected afterwards: 3 becomes 2, the
        // one with a single payment left is gone, and the null one is carried with a null count.
        for (const QVariantList& dd : QList<QVariantList>{{900401, 3}, {900402, 1}, {900403, QVariant()}}) {
            exec("update or insert into deductions (id, name) values (?, 'удръжка') matching (id)", {dd[0]});
            exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma, payments)"
                 " values (?, ?, ?, 20, ?)", {key(), old, dd[0], dd[1]});
        }
        // The new line starts with M7 and IN_BANK at 0, so the expected 1s can only come from the
        // earlier line.
        const int line = addLine(addSheet(d("2020-03-01"), 2), person, {{"M7", 0}, {"IN_BANK", 0}});

        // Arguments are the earlier sheet, the person and the line to fill.
        exec("execute procedure copy_from_last_vedo(?, ?, ?)", {previous, person, line});

        const auto r = rows("select m7, in_bank, voluntary_ins, corr_dod, sw29, bruto from month_data where id = ?",
                            {line});
        QCOMPARE(r[0][0].toInt(), 1);
        QCOMPARE(r[0][1].toInt(), 1);
        QCOMPARE(r[0][2].toDouble(), 60.0);
        QVERIFY(r[0][3].isNull());  // a one-off tax correction is not repeated
        QCOMPARE(r[0][4].toDouble(), 168.0);
        QVERIFY(r[0][5].isNull());
        QCOMPARE(value("select list(extra_sum_id) from month_data_l_es where month_data_id = ?", {line}).toString(),
                 QStringLiteral("900301"));
        QStringList deductions;
        for (const FbRow& dr : rows("select deduction_id, payments from month_data_l_d where month_data_id = ?"
                                    " order by deduction_id", {line}))
            deductions << QStringLiteral("%1:%2").arg(dr[0].toInt()).arg(dr[1].isNull() ? "-" : dr[1].toString());
        QCOMPARE(deductions, (QStringList{"900401:2", "900403:-"}));

        // A person without a line in the earlier sheet keeps the new line as it is.
        const int newcomer = addPerson();
        // The newcomer has no February line, so IN_BANK must stay 1 and no extra sums may appear.
        const int fresh = addLine(addSheet(d("2020-03-01"), 1), newcomer, {{"IN_BANK", 1}});
        exec("execute procedure copy_from_last_vedo(?, ?, ?)", {previous, newcomer, fresh});
        QCOMPARE(value("select in_bank from month_data where id = ?", {fresh}).toInt(), 1);
        QCOMPARE(value("select count(*) from month_data_l_es where month_data_id = ?", {fresh}).toInt(), 0);
    }

    void copyAdditionsMakesVersionOfToday()
    {
        clearContributionTables();
        addFunds({900101, 900102});
        const int source = key();
        addMethods(source, d("2017-01-01"), {{1, 900101, "PE6", "PW6", "SE6", "SW6"},
                                             {2, 900102, "PE16", QVariant(), "SE16", QVariant()}});
        // copy_additions returns the new version id as its single output row, read back through
        // rows.
        const auto r = rows("execute procedure copy_additions(?)", {source});
        const int copy = r[0][0].toInt();
        QVERIFY(copy != source);
        // The copy is expected to carry today's date, not the source's 2017 from_date.
        QCOMPARE(value("select from_date from additions where id = ?", {copy}).toDate(), QDate::currentDate());
        // Concatenates each line's kind, name, fund and values in add_type_id order, with nulls
        // shown as "-". The texts of the source and the copy match only if every line and value
        // was copied.
        const QString content = "select list(l.add_type_id || l.name || p.insurance_payment_id || p.perc_e"
                                " || coalesce(p.perc_w, '-') || p.sum_e || coalesce(p.sum_w, '-'), ';')"
                                " from (select * from additions_l where addition_id = ? order by add_type_id) l"
                                " join additions_l_ins_pay p on p.addition_l_id = l.id";
        QCOMPARE(value(content, {copy}).toString(), value(content, {source}).toString());
        // The source is expected to keep its own two lines, so the copy must add lines rather than
        // move them.
        QCOMPARE(value("select count(*) from additions_l where addition_id = ?", {copy}).toInt(), 2);
        QCOMPARE(value("select count(*) from additions_l where addition_id = ?", {source}).toInt(), 2);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestProcedures)
#include "test_procedures.moc"
