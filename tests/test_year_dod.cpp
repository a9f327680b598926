// The annual income-tax equalisation: who is equalised (the employer on 31 December),
// the sums of the year's final sheets, the yearly tax and the whole-unit difference,
// rows already settled never lost, leva differences settled on euro sheets, and the
// whole loop through the next January's salary sheet.
#include "../bench/calc_sheet_data.h"
#include "payroll_ops.h"
#include "year_dod_store.h"

#include "schema/create_database.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;
using namespace calcsheet;

namespace {

// Parses an ISO date literal such as "2018-12-31" to keep the test data short.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

}

class TestYearDod : public QObject {
    Q_OBJECT
    TempFolder folder;
    // The one database shared by every test, created once in initTestCase.
    std::unique_ptr<FbDatabase> db;
    // Each test works in its own transaction, made in init and ended in cleanup.
    std::unique_ptr<FbTransaction> t;
    std::unique_ptr<TDMR> dmr;
    // Answers yes to every confirmation, so Create, Compute and DeleteYear go ahead unless a test
    // builds its own declining prompt.
    RecordingPrompt prompt{true};
    std::unique_ptr<YearDodStore> store;
    // Ids for the rows the tests insert, counted up from 8000000 over the whole run.
    int next = 8000000;

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    int key() { return next++; }

    // Inserts a person tied to the fixture's city, education and speciality; the tab number is the
    // id itself, so it is unique. Kept lists show the person as family, name, surname and EGN.
    int addPerson(const QString& family = QStringLiteral("Иванов"))
    {
        const int id = key();
        exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
             " education_id, speciality_id, birthday, sex_id, sal_in_bank)"
             " values (?, ?, 'Иван', 'Петров', ?, '8001010000', 0, ?, 1000, 'ул. 1', ?, ?, '1980-01-01', 1, 0)",
             {id, QString::number(id), family, kCity, kEducation, kSpeciality});
        return id;
    }
    // The tests use kind 1 for a hiring and kind 3 for a leaving from the given date; kind 3 gets
    // a null salary. insuranceType lets a test make a manager.
    void addContract(int person, int kind, const QDate& from, int insuranceType = kItWorker)
    {
        exec("insert into contracts (id, person_id, contract_type_id, contract_number, contract_date, from_date,"
             " office_id, departament_id, hours, salary, insurance_type_id) values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
             {key(), person, kind, from, from, kOffice + 5, kDept, QTime(8, 0), kind == 3 ? QVariant() : QVariant(1200.0),
              insuranceType});
    }
    // A person hired on kind 1 from the given date.
    int employ(const QDate& from = d("2015-01-01"), const QString& family = QStringLiteral("Иванов"))
    {
        const int p = addPerson(family);
        addContract(p, 1, from);
        return p;
    }
    // Inserts a sheet with status 1 for the first of the month; kind 2 is the ordinary salary
    // sheet, and the tests pass 4 for a February replacement and 1 for an advance.
    int sheet(const QDate& month, int kind = 2)
    {
        const int id = key();
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat, dat) values (?, ?, ?, 1, 1, ?)",
             {id, month, kind, month});
        return id;
    }
    // One line per month of the year on a closed salary sheet per month.
    QHash<int, int> yearOfSheets(int year)
    {
        QHash<int, int> sheets;
        for (int m = 1; m <= 12; ++m) sheets.insert(m, sheet(QDate(year, m, 1)));
        return sheets;
    }
    // One sheet line: taxable income, tax withheld, and the insurable amount of a main contract
    // held elsewhere, 0 unless given.
    void line(int vedo, int person, double taxable, double dod, double mainContract = 0)
    {
        exec("insert into month_data (id, person_id, vedo_id, tax_with_dod, dod, ins_sum_base_contract) values (?, ?, ?, ?, ?, ?)",
             {key(), person, vedo, taxable, dod, mainContract});
    }
    // Reads one column of the person's row for the year; the column name is spliced into the SQL,
    // so only literal names are passed.
    QVariant col(int person, int year, const char* column)
    {
        return value(QStringLiteral("select %1 from year_dod where person_id = ? and y = ?").arg(QLatin1String(column)),
                     {person, year});
    }
    int rowsOf(int year) { return value("select count(*) from year_dod where y = ?", {year}).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture from generate is committed once, and its sheets are deleted so each test
        // starts with none.
        db = CreateDatabase(embeddedParams(folder));
        FbTransaction setup(*db);
        setup.start();
        generate(setup, 0);
        ExecSQL(setup, "delete from vedo");
        // The yearly scale beside the fixture's monthly one: a flat 10 %.
        ExecSQL(setup, "insert into dod_l_percents (id, over_suma, dod_id, m_y, suma, percent)"
                       " select 8999999, 0, id, 2, 0, 10 from dod");
        setup.commit();
    }

    void init()
    {
        // A new transaction, TDMR and store for each test; the prompt is replaced so earlier
        // questions and messages do not carry over.
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        dmr = std::make_unique<TDMR>(*db, *t);
        prompt = RecordingPrompt(true);
        store = std::make_unique<YearDodStore>(*dmr, prompt);
    }

    void cleanup()
    {
        store.reset();
        dmr.reset();
        // Rolls back the test's open work, then in a new transaction deletes child rows before
        // their parents; the links between sheets are cleared before the sheets, since sheets
        // refer to other sheets.
        t->rollback();
        t->start();
        for (const char* sql : {"delete from year_dod_l", "delete from year_dod", "delete from month_data_l_sal",
                                "delete from month_data_l_es", "delete from month_data_l_d", "delete from month_data",
                                "update vedo set correct_vedo_id = null, correct_from_vedo_id = null", "delete from vedo",
                                "delete from contracts", "delete from persons"})
            exec(QLatin1String(sql));
        t->commit();
        t.reset();
    }

    // The rest is payed + otherPayed - finalDod rounded to a whole unit, halves away from zero;
    // positive goes back to the person, negative is still to withhold. For example, 1200 - 1219.60
    // = -19.60 gives -20, and 1200 + 312.40 - 1500 = 12.40 gives 12.
    void differenceInWholeUnits_data()
    {
        QTest::addColumn<double>("finalDod");
        QTest::addColumn<double>("payed");
        QTest::addColumn<double>("otherPayed");
        QTest::addColumn<double>("rest");
        QTest::newRow("19.60 still to withhold") << 1219.60 << 1200.0 << 0.0 << -20.0;
        QTest::newRow("35.60 withheld too much") << 1164.40 << 1200.0 << 0.0 << 36.0;
        QTest::newRow("half a unit returned") << 1199.50 << 1200.0 << 0.0 << 1.0;
        QTest::newRow("half a unit withheld") << 1200.50 << 1200.0 << 0.0 << -1.0;
        QTest::newRow("tax paid elsewhere counts") << 1500.0 << 1200.0 << 312.40 << 12.0;
        QTest::newRow("nothing is 0, not -0") << 1200.0 << 1200.0 << 0.0 << 0.0;
    }
    void differenceInWholeUnits()
    {
        QFETCH(double, finalDod);
        QFETCH(double, payed);
        QFETCH(double, otherPayed);
        QFETCH(double, rest);
        YearDodInputs in;
        in.payed = payed;
        in.otherPayed = otherPayed;
        const double got = YearDodRest(finalDod, in);
        QCOMPARE(got, rest);
        // Passes for any negative result, and for any other only when its sign bit is clear, so a
        // zero must be +0.
        QVERIFY(!std::signbit(got) || got < 0);
    }

    void taxBaseAndWhoIsEqualised()
    {
        YearDodInputs in;
        // 12000.004 + 3000 - 200 - 2000 = 12800.004, which the base returns as 12800.
        in.taxable = 12000.004;
        in.otherTaxable = 3000;
        in.minusTaxable = 200;
        in.minusTaxableS = 2000;
        QCOMPARE(YearDodTaxBase(in), 12800.0);
        // Only the true, 1 case is equalised; type 10 and a false first argument are not.
        QVERIFY(EqualisedByThisEmployer(true, 1));
        QVERIFY(!EqualisedByThisEmployer(true, 10));   // management and control contract
        QVERIFY(!EqualisedByThisEmployer(false, 1));
    }

    // A leva difference settled on euro sheets is converted at 1.95583, never mixed.
    void outstandingAcrossTheEuroChangeover_data()
    {
        QTest::addColumn<double>("rest");
        QTest::addColumn<int>("year");
        // settled holds pairs of date and amount, read two at a time into YearDodSettlement.
        QTest::addColumn<QVariantList>("settled");   // month, amount, month, amount...
        QTest::addColumn<QDate>("in");
        QTest::addColumn<double>("outstanding");
        QTest::addColumn<bool>("fully");
        // A leva year settled in leva is plain subtraction: 50 - 30 = 20.
        QTest::newRow("leva year, leva month") << 50.0 << 2018 << QVariantList{d("2019-01-01"), 30.0} << d("2019-02-01") << 20.0 << false;
        // 36 leva over 1.95583 is 18.406..., kept as 18.41 euro.
        QTest::newRow("2025 in January 2026") << 36.0 << 2025 << QVariantList{} << d("2026-01-01") << 18.41 << false;
        // The leva payment is converted on its own, 10 / 1.95583 = 5.11, and taken from the 18.41
        // euro rest, leaving 13.30; converting the 26 leva left at once would give 13.29.
        QTest::newRow("part in December, rest in euro") << 36.0 << 2025 << QVariantList{d("2025-12-01"), 10.0} << d("2026-01-01") << 13.30 << false;
        // Negative rests convert the same way: -20 / 1.95583 = -10.23.
        QTest::newRow("to withhold, in euro") << -20.0 << 2025 << QVariantList{} << d("2026-02-01") << -10.23 << false;
        // A euro payment equal to the converted rest closes the row.
        QTest::newRow("settled in euro in full") << 36.0 << 2025 << QVariantList{d("2026-01-01"), 18.41} << d("2026-02-01") << 0.0 << true;
        QTest::newRow("euro year") << 12.0 << 2026 << QVariantList{d("2027-01-01"), 12.0} << d("2027-02-01") << 0.0 << true;
    }
    void outstandingAcrossTheEuroChangeover()
    {
        QFETCH(double, rest);
        QFETCH(int, year);
        QFETCH(QVariantList, settled);
        QFETCH(QDate, in);
        QFETCH(double, outstanding);
        QFETCH(bool, fully);
        std::vector<YearDodSettlement> list;
        // The loop stops before an unpaired last entry.
        for (int i = 0; i + 1 < settled.size(); i += 2) list.push_back({settled[i].toDate(), settled[i + 1].toDouble()});
        QCOMPARE(YearDodOutstanding(rest, year, list, in), outstanding);
        QCOMPARE(YearDodFullySettled(rest, year, list), fully);
    }

    // The persons of the year: the employer of 31 December equalises.
    void whoGetsARow()
    {
        const int stays = employ(d("2015-01-01"), "Аврамов");
        const int leftInOctober = employ(d("2015-01-01"), "Борисов");
        addContract(leftInOctober, 3, d("2018-10-15"));
        const int leftInDecember = employ(d("2018-03-01"), "Василев");
        addContract(leftInDecember, 3, d("2018-12-20"));
        const int leftOn31December = employ(d("2018-03-01"), "Георгиев");   // worked the 31st, leaves from 1 January
        addContract(leftOn31December, 3, d("2019-01-01"));
        const int manager = addPerson("Данов");
        addContract(manager, 1, d("2015-01-01"), kItManager);
        const int hiredLater = employ(d("2019-01-10"), "Емилов");

        // Only the person still employed and the one leaving from 1 January are employed on 31
        // December; the October and December leavers, the manager and the 2019 hire get no row.
        QCOMPARE(store->Create(2018)->created, 2);
        QCOMPARE(prompt.questions.last(), QStringLiteral("Потвърдете създаването на данните за 2018"));
        for (int p : {stays, leftOn31December}) QCOMPARE(value("select count(*) from year_dod where person_id = ?", {p}).toInt(), 1);
        for (int p : {leftInOctober, leftInDecember, manager, hiredLater})
            QCOMPARE(value("select count(*) from year_dod where person_id = ?", {p}).toInt(), 0);
        // Creating again adds nobody twice; "Не" changes nothing.
        QCOMPARE(store->Create(2018)->created, 0);
        RecordingPrompt no(false);
        YearDodStore declining(*dmr, no);
        // With the declining prompt each operation returns an empty result, and the two rows stay.
        QVERIFY(!declining.Create(2018));
        QVERIFY(!declining.Compute(2018));
        QVERIFY(!declining.DeleteYear(2018));
        QCOMPARE(rowsOf(2018), 2);
    }

    void computeTheYear()
    {
        const auto sheets = yearOfSheets(2018);
        // Tax 10 % a month on 1000, annual 10 % on 12000: withheld 1219.60 against 1200.00.
        const int a = employ(d("2015-01-01"), "Аврамов");
        // Withheld 35.60 too much, and other income and children reliefs entered by the clerk.
        const int b = employ(d("2015-01-01"), "Борисов");
        // Main contract elsewhere: the December line records its insurable amount.
        const int elsewhere = employ(d("2015-01-01"), "Василев");
        // Left in October, with a row created before.
        const int gone = employ(d("2015-01-01"), "Георгиев");
        addContract(gone, 3, d("2018-10-15"));
        // No December line at all.
        const int noLine = employ(d("2018-12-20"), "Данов");
        // a: 1000 taxed 100 each month, 119.60 in December; b: 135.60 in January; elsewhere: a 650
        // main-contract amount in December; gone: lines only to October.
        for (int m = 1; m <= 12; ++m) {
            line(sheets[m], a, 1000, m == 12 ? 119.60 : 100);
            line(sheets[m], b, 1000, m == 1 ? 135.60 : 100);
            line(sheets[m], elsewhere, 500, 50, m == 12 ? 650.0 : 0.0);
            if (m <= 10) line(sheets[m], gone, 1000, 100);
        }
        // February was corrected: the replacement sheet alone counts.
        const int febReplacement = sheet(d("2018-02-01"), 4);
        // The replacement stands for February's original line: a's taxable is 11 × 1000 + 1100 =
        // 12100 and withheld 10 × 100 + 100 + 119.60 = 1219.60.
        line(febReplacement, a, 1100, 100);
        line(febReplacement, b, 1000, 100);
        // Advances and corrections of other years stay out.
        line(sheet(d("2018-03-01"), 1), a, 400, 40);
        line(sheet(d("2017-12-01")), a, 1000, 100);
        line(sheet(d("2019-01-01")), a, 1000, 100);

        // gone already has a row, so Create adds only a, b, elsewhere and noLine: 4.
        exec("insert into year_dod (id, y, person_id) values (?, 2018, ?)", {key(), gone});
        QCOMPARE(store->Create(2018)->created, 4);
        exec("update year_dod set other_taxable = 3000, other_payed = 300, minus_taxable = 200, minus_taxable_s = 2000"
             " where person_id = ?", {b});

        // Compute deletes gone's row, since gone left before 31 December and no settlement holds
        // the row.
        const auto run = store->Compute(2018);
        QVERIFY(run);
        QCOMPARE(prompt.questions.last(), QStringLiteral("Потвърдете изчислението на ДОД"));
        QCOMPARE(prompt.messages.last(), QStringLiteral("Изчислението е извършено!"));
        QCOMPARE(run->deleted, 1);
        QVERIFY(run->kept.isEmpty());
        QCOMPARE(value("select count(*) from year_dod where person_id = ?", {gone}).toInt(), 0);

        QCOMPARE(col(a, 2018, "TAXABLE").toDouble(), 12100.0);
        QCOMPARE(col(a, 2018, "PAYED").toDouble(), 1219.60);
        QCOMPARE(col(a, 2018, "FINAL_DOD").toDouble(), 1210.0);
        QCOMPARE(col(a, 2018, "REST").toDouble(), 10.0);   // 9.60 withheld too much, returned as 10
        // b: base 12000 + 3000 - 200 - 2000 = 12800, tax 1280.00; withheld 1235.60 + 300.
        QCOMPARE(col(b, 2018, "FINAL_DOD").toDouble(), 1280.0);
        // 1235.60 + 300 - 1280 = 255.60, rounded to 256.
        QCOMPARE(col(b, 2018, "REST").toDouble(), 256.0);
        // elsewhere has a main-contract amount on the December line and noLine has no December
        // line, so neither gets figures.
        for (int p : {elsewhere, noLine})
            for (const char* c : {"TAXABLE", "PAYED", "FINAL_DOD", "REST"}) QVERIFY2(col(p, 2018, c).isNull(), c);
    }

    void annualTaxAboveWithheld()
    {
        const auto sheets = yearOfSheets(2018);
        const int p = employ();
        // Withheld 11 × 100 + 80.40 = 1180.40 against 1200, so the rest of -19.60 rounds to -20.
        for (int m = 1; m <= 12; ++m) line(sheets[m], p, 1000, m == 12 ? 80.40 : 100);
        store->Create(2018);
        store->Compute(2018);
        QCOMPARE(col(p, 2018, "REST").toDouble(), -20.0);   // 19.60 still to withhold
    }

    // Rows already settled on a sheet are kept, by "Изчисление" and by "Изтриване".
    void settledRowsAreKept()
    {
        const int settled = employ(d("2015-01-01"), "Аврамов");
        addContract(settled, 3, d("2018-11-01"));   // found out after the January settlement
        const int plain = employ(d("2015-01-01"), "Борисов");
        const int settledRow = key();
        // The leaver's row already carries a 40 settlement dated January 2019, and that keeps it.
        exec("insert into year_dod (id, y, person_id, rest) values (?, 2018, ?, 40)", {settledRow, settled});
        exec("insert into year_dod_l (id, year_dod_id, dat, suma) values (?, ?, '2019-01-01', 40)", {key(), settledRow});
        store->Create(2018);

        const auto run = store->Compute(2018);
        // The message starts with the done text and ends with the list of kept people.
        QCOMPARE(run->kept, QStringList("Аврамов Иван Петров (8001010000)"));
        QCOMPARE(run->deleted, 0);
        QVERIFY(prompt.messages.last().startsWith(QStringLiteral("Изчислението е извършено!\r\nЗапазени са данните")));
        QVERIFY(prompt.messages.last().endsWith(QStringLiteral("Аврамов Иван Петров (8001010000)")));
        QCOMPARE(col(settled, 2018, "REST").toDouble(), 40.0);   // left as it was

        // DeleteYear removes plain's row, keeps the settled one with its settlement, and ends with
        // a warning.
        const auto removed = store->DeleteYear(2018);
        QCOMPARE(prompt.questions.last(), QStringLiteral("Потвърдете изтриването на данните за 2018!"));
        QCOMPARE(removed->deleted, 1);
        QCOMPARE(removed->kept.size(), 1);
        QCOMPARE(prompt.lastKind, Prompt::Kind::Warning);
        QCOMPARE(rowsOf(2018), 1);
        QCOMPARE(value("select count(*) from year_dod where person_id = ?", {plain}).toInt(), 0);
        QCOMPARE(value("select count(*) from year_dod_l").toInt(), 1);
    }

    void listRowsWithTheirSettlements()
    {
        const int p = employ();
        const int row = key();
        // taxable is set, which marks the row computed; the rest is 36 leva, with 10 leva settled
        // in December 2025.
        exec("insert into year_dod (id, y, person_id, rest, taxable) values (?, 2025, ?, 36, 100)", {row, p});
        exec("insert into year_dod_l (id, year_dod_id, dat, suma) values (?, ?, '2025-12-01', 10)", {key(), row});
        auto rows = store->Rows(2025);
        QCOMPARE(rows.size(), size_t(1));
        QVERIFY(rows[0].computed);
        // While every settlement is in leva, the total stays in leva.
        QCOMPARE(rows[0].settledTotal(2025), 10.0);
        QVERIFY(rows[0].open(2025));
        // The rest, 36 leva less 10, is 13.30 euro; settled in January 2026 the row is done.
        exec("insert into year_dod_l (id, year_dod_id, dat, suma) values (?, ?, '2026-01-01', 13.30)", {key(), row});
        rows = store->Rows(2025);
        QCOMPARE(rows[0].settledTotal(2025), 18.41);   // in euro: 5.11 + 13.30
        // 18.41 euro settled equals the 36 leva rest converted, so the row is closed.
        QVERIFY(!rows[0].open(2025));

        // The values map in order: the third lands in OTHER_TAXABLE and the sixth in
        // MINUS_TAXABLE_S.
        store->SaveInputs(row, {0, 0, 1000, 100, 200, 400});
        QCOMPARE(col(p, 2025, "OTHER_TAXABLE").toDouble(), 1000.0);
        QCOMPARE(col(p, 2025, "MINUS_TAXABLE_S").toDouble(), 400.0);
    }

    // Equalise 2018, then January 2019's salary sheet settles it: the tax is lowered by
    // the refund and never below 0, and what is left waits for February.
    void theWholeLoop()
    {
        const auto sheets = yearOfSheets(2018);
        const int small = employ(d("2015-01-01"), "Аврамов");   // refund 36
        const int big = employ(d("2015-01-01"), "Борисов");     // refund above January's tax
        const int owes = employ(d("2015-01-01"), "Василев");    // 20 still to withhold
        for (int m = 1; m <= 12; ++m) {
            line(sheets[m], small, 1000, m == 1 ? 135.60 : 100);
            line(sheets[m], big, 1000, m == 1 ? 1000 : 100);
            line(sheets[m], owes, 1000, m == 12 ? 80.40 : 100);
        }
        store->Create(2018);
        store->Compute(2018);
        // small: 135.60 + 1100 - 1200 = 35.60, giving 36; big: 1000 + 1100 - 1200 = 900; owes:
        // 1180.40 - 1200, giving -20.
        QCOMPARE(col(small, 2018, "REST").toDouble(), 36.0);
        QCOMPARE(col(big, 2018, "REST").toDouble(), 900.0);
        QCOMPARE(col(owes, 2018, "REST").toDouble(), -20.0);

        PayrollSheets payroll(*dmr, prompt);
        // The January sheet is calculated first, so each line's own tax and pay are known before
        // the correction.
        const int jan = payroll.CreateSalary(d("2019-01-01"));
        QVERIFY(payroll.Calculate(jan));
        auto lineOf = [&](int person, const char* column) {
            return value(QStringLiteral("select %1 from month_data where vedo_id = ? and person_id = ?").arg(QLatin1String(column)),
                         {jan, person}).toDouble();
        };
        const double taxBig = lineOf(big, "DOD"), paySmall = lineOf(small, "PAY_SUM"), payOwes = lineOf(owes, "PAY_SUM");
        // big's January tax must lie between small's refund and big's rest, so the refund meets
        // the cap of the tax.
        QVERIFY(taxBig > 36 && taxBig < 900);

        // FillTaxCorrection fills the correction on the three lines that have a rest and returns
        // how many; the sheet is calculated again to apply them.
        QCOMPARE(payroll.FillTaxCorrection(jan), std::optional<int>(3));
        QVERIFY(payroll.Calculate(jan));
        // A refund enters as a negative CORR_DOD and raises pay. big's correction equals its tax,
        // so its net tax is exactly 0. A debt withholds 20 more and lowers pay.
        QCOMPARE(lineOf(small, "CORR_DOD"), -36.0);
        QCOMPARE(lineOf(small, "PAY_SUM"), paySmall + 36.0);
        QCOMPARE(lineOf(big, "CORR_DOD"), -taxBig);
        QCOMPARE(lineOf(big, "DOD") + lineOf(big, "CORR_DOD"), 0.0);
        QCOMPARE(lineOf(owes, "CORR_DOD"), 20.0);
        QCOMPARE(lineOf(owes, "PAY_SUM"), payOwes - 20.0);

        // The list shows who is done.
        for (const YearDodRow& r : store->Rows(2018)) QCOMPARE(r.open(2018), r.personId == big);
        const auto bigRow = value("select id from year_dod where person_id = ?", {big});
        QCOMPARE(value("select suma from year_dod_l where year_dod_id = ?", {bigRow}).toDouble(), taxBig);
    }
};

QTEST_GUILESS_MAIN(TestYearDod)
#include "test_year_dod.moc"
