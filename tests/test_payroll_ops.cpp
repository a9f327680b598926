// The payroll sheet life cycle on an embedded database: which sheets may follow which,
// the month's persons at creation and calculation, corrections of earlier months with
// their difference lines, the income-tax correction across two months, and every command
// rolled back whole when it fails.
#include "../bench/calc_sheet_data.h"
#include "payroll_ops.h"

#include "db/errors.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QtTest>

#include <functional>

using namespace testsupport;
using namespace calcsheet;

namespace {

// Reads an ISO date such as "2020-03-01". A string that does not parse gives an invalid QDate.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

}

// Every test works in one transaction on a database built once. cleanup empties persons, contracts
// and sheets afterwards, so the tests can run in any order.
class TestPayrollOps : public QObject {
    Q_OBJECT
    TempFolder folder;
    // Created once in initTestCase and shared by every test; the schema-changing tests also go
    // through it with execAll.
    std::unique_ptr<FbDatabase> db;
    // The working transaction of the current test. It is made in init, then rolled back and reused
    // for the clearing in cleanup.
    std::unique_ptr<FbTransaction> t;
    std::unique_ptr<TDMR> dmr;
    // Answers every question with yes and records the questions and messages shown. The tests
    // compare these recordings.
    RecordingPrompt prompt{true};
    std::unique_ptr<PayrollSheets> sheets;
    // The counter behind key(). Each call returns the next value, so rows inserted by hand within
    // a run get distinct ids.
    int next = 7000000;

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    int key() { return next++; }

    // A row helper on the current transaction that draws its ids from key().
    PayrollRows rows() { return PayrollRows(*t, [this] { return key(); }); }
    int addPerson(int salInBank = 0) { return rows().addPerson(salInBank); }
    // Every contract gets the same office, department, hours and insurance type. A kind 3 contract
    // is written without a salary; the tests use kind 3 to end a person's work and kind 2 to
    // change the salary.
    int addContract(int person, int kind, const QDate& from, const QVariant& salary = 1200.0)
    {
        return rows().addContract(person, kind, from,
                                  {{"OFFICE_ID", kOffice + 5}, {"DEPARTAMENT_ID", kDept}, {"HOURS", QTime(8, 0)},
                                   {"SALARY", kind == 3 ? QVariant() : salary}, {"INSURANCE_TYPE_ID", kItWorker}});
    }
    // A new person with a single kind 1 contract from the given date.
    int employ(const QDate& from = d("2015-01-01"), double salary = 1200.0)
    {
        const int p = addPerson();
        addContract(p, 1, from, salary);
        return p;
    }
    int lines(int sheet) { return value("select count(*) from month_data where vedo_id = ?", {sheet}).toInt(); }
    // The column name is pasted into the SQL text. The result is a null QVariant when the person
    // has no line on that sheet.
    QVariant lineValue(int sheet, int person, const QString& column)
    {
        return value(QStringLiteral("select %1 from month_data where vedo_id = ? and person_id = ?").arg(column), {sheet, person});
    }
    // The month's salary sheet, calculated and closed.
    int closedSalarySheet(const QDate& month)
    {
        const int id = sheets->CreateSalary(month);
        sheets->Calculate(id);
        sheets->ToggleClosed(id);
        return id;
    }
    // Passes only when work throws AppError with exactly this message. A normal return fails the
    // test, and other exception types propagate out of it.
    void expectRefusal(const std::function<void()>& work, const QString& message)
    {
        try {
            work();
        } catch (const AppError& e) {
            QCOMPARE(e.message(), message);
            return;
        }
        QFAIL(qPrintable(QStringLiteral("not refused: ") + message));
    }
    // The chooser receives the sheets offered for correction. It returns correctionMonthSheet when
    // that sheet is among them, otherwise 0, which cancels.
    int chooseMonth(const QDate& month, int correctionMonthSheet)
    {
        return sheets->CreateCorrection(month, [&](const std::vector<SheetInfo>& list) {
            for (const SheetInfo& s : list)
                if (s.id == correctionMonthSheet) return s.id;
            return 0;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fills the new database with generated data, then deletes its sheets so tests start
        // without any; the rest of the generated rows stay for the tests to use.
        db = CreateDatabase(embeddedParams(folder));
        FbTransaction setup(*db);
        setup.start();
        generate(setup, 0);
        ExecSQL(setup, "delete from vedo");
        setup.commit();
    }

    // Each test gets a fresh transaction, a fresh prompt with empty recordings and a fresh
    // PayrollSheets built over dmr.
    void init()
    {
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        dmr = std::make_unique<TDMR>(*db, *t);
        prompt = RecordingPrompt(true);
        sheets = std::make_unique<PayrollSheets>(*dmr, prompt);
    }

    // Every test starts from a company without persons and sheets.
    void cleanup()
    {
        // The sheet operations and dmr are released before the transaction they were built on is
        // rolled back.
        sheets.reset();
        dmr.reset();
        // Rollback drops the test's uncommitted work. The restarted transaction then deletes what
        // some tests committed before changing the schema.
        t->rollback();
        t->start();
        // Child tables are emptied before their parents. Vedo's references between sheets are
        // nulled before its rows are deleted, and the PERSOC option one test inserts is removed.
        for (const char* sql : {"delete from year_dod_l", "delete from year_dod", "delete from month_data_l_sal",
                                "delete from month_data_l_es", "delete from month_data_l_d", "delete from month_data",
                                "update vedo set correct_vedo_id = null, correct_from_vedo_id = null", "delete from vedo",
                                "delete from contracts", "delete from persons", "delete from options where opt = 'PERSOC'"})
            exec(QLatin1String(sql));
        t->commit();
        t.reset();
    }

    void advanceThenSalaryThenNoMoreAdvances()
    {
        const int a = employ(), b = employ(), gone = employ();
        // gone's kind 3 contract from February 2020 ends its work, so the March sheets have two
        // lines, for a and b.
        addContract(gone, 3, d("2020-02-01"));
        // Last month's advance sheet: its amounts are taken over rounded, halves to the even number.
        const int feb = sheets->CreateAdvance(d("2020-02-01"));
        // Last month's advances of 250.5 and 251.5 are taken over as 250 and 252, each half going
        // to the even number.
        exec("update month_data set bruto = 250.5 where vedo_id = ? and person_id = ?", {feb, a});
        exec("update month_data set bruto = 251.5 where vedo_id = ? and person_id = ?", {feb, b});

        const int advance = sheets->CreateAdvance(d("2020-03-01"));
        // Only the last two questions are compared: taking over last month's values, then
        // confirming the advance.
        QCOMPARE(prompt.questions.mid(prompt.questions.size() - 2),
                 QStringList({"Да се вземат ли стойностите на авансите от миналия месец",
                              "Потвърдете създаването на авансова ведомост"}));
        QCOMPARE(lines(advance), 2);
        QCOMPARE(lineValue(advance, a, "BRUTO").toDouble(), 250.0);
        QCOMPARE(lineValue(advance, b, "BRUTO").toDouble(), 252.0);
        QCOMPARE(lineValue(advance, a, "SALARY").toDouble(), 1200.0);   // filled from the contract
        // The advance is numbered within its month, so March's first advance is 1 even though
        // February has one.
        QCOMPARE(sheets->Sheet(advance)->number, 1);

        const int salary = sheets->CreateSalary(d("2020-03-01"));
        QVERIFY(salary > advance);
        QCOMPARE(lines(salary), 2);
        // After the salary sheet exists, both a second advance and a second salary sheet are
        // refused. The month keeps exactly two sheets.
        expectRefusal([&] { sheets->CreateAdvance(d("2020-03-01")); },
                      "Авансова ведомост не може да има след ведомост за заплати!");
        expectRefusal([&] { sheets->CreateSalary(d("2020-03-01")); }, "Има ведомост за заплати за този месец!");
        QCOMPARE(sheets->SheetsOfMonth(d("2020-03-01")).size(), size_t(2));
    }

    void salarySheetNeedsLastMonthClosed()
    {
        const int p = employ();
        // The first month ever: the operator is asked; "Не" leaves nothing behind.
        RecordingPrompt no(false);
        // A second PayrollSheets on the same dmr whose prompt answers no.
        PayrollSheets declining(*dmr, no);
        QCOMPARE(declining.CreateSalary(d("2020-02-01")), 0);
        // With no salary sheet for the month before, the operator is asked, with the month named.
        // Answering no returns 0.
        QCOMPARE(no.questions, QStringList("За предния месец няма ведомост за заплати.\r\nДа се създаде ли за Февруари, 2020"));
        QVERIFY(!sheets->LatestMonth().isValid());

        const int feb = sheets->CreateSalary(d("2020-02-01"));
        QCOMPARE(lines(feb), 1);
        // Set after creation so that the carry-over can be seen on March's line.
        exec("update month_data set voluntary_ins = 12.5 where vedo_id = ?", {feb});
        // February is still open, so March is refused.
        expectRefusal([&] { sheets->CreateSalary(d("2020-03-01")); },
                      "Може да се създава ведомост за заплати само\r\nако е приключена ведомостта за миналия месец!");

        sheets->ToggleClosed(feb);
        // Counts the questions so far, so that only those asked for March are compared.
        const int questions = int(prompt.questions.size());
        const int march = sheets->CreateSalary(d("2020-03-01"));
        QCOMPARE(prompt.questions.mid(questions), QStringList("Потвърдете създаването на ведомост за заплати"));
        // The inputs are carried over from the closed sheet.
        QCOMPARE(lineValue(march, p, "VOLUNTARY_INS").toDouble(), 12.5);
        QCOMPARE(lineValue(march, p, "M7").toInt(), 0);
        QCOMPARE(sheets->LatestMonth(), d("2020-03-01"));
    }

    // A January 2026 salary sheet carries the inputs of December 2025 in euro, each converted once by
    // the pay rule (ЗВЕРБ чл. 45: 100 / 1.95583 = 51.129... up to 51.13); the contract's 2000 leva
    // are read as 1022.59 and the December sheet keeps its leva.
    void inputsCarriedFromLevaIntoEuro()
    {
        const int p = employ(d("2024-02-01"), 2000.0);
        // Marks kExtraSum + 9 as monthly, which is what carries its amount to the next month.
        // Update or insert works whether the row exists or not.
        exec("update or insert into extra_sums (id, name, monthly) values (?, 'всеки месец', 1) matching (id)",
             {kExtraSum + 9});
        const int dec = sheets->CreateSalary(d("2025-12-01"));
        const int decLine = lineValue(dec, p, "ID").toInt();
        // December gets 100 leva of voluntary insurance and night work. Below it come a monthly
        // extra sum of 200 and a deduction of 50 with payments 0.
        exec("update month_data set voluntary_ins = 100, night_work_sum = 100 where id = ?", {decLine});
        exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 200)",
             {key(), decLine, kExtraSum + 9});
        exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma, payments) values (?, ?, ?, 50, 0)",
             {key(), decLine, kDeduction});
        sheets->Calculate(dec);
        sheets->ToggleClosed(dec);
        const int jan = sheets->CreateSalary(d("2026-01-01"));
        const int janLine = lineValue(jan, p, "ID").toInt();
        // Each leva input is converted once: 100 becomes 51.13, 200 becomes 102.26, and 50 /
        // 1.95583 = 25.564... rounds up to 25.57.
        QCOMPARE(lineValue(jan, p, "VOLUNTARY_INS").toDouble(), 51.13);
        QCOMPARE(value("select suma from month_data_l_es where month_data_id = ?", {janLine}).toDouble(), 102.26);
        QCOMPARE(value("select suma from month_data_l_d where month_data_id = ?", {janLine}).toDouble(), 25.57);
        sheets->Calculate(jan);
        // The salary comes from the contract at calculation: 2000 / 1.95583 = 1022.584... rounds
        // up to 1022.59. December's line keeps its leva.
        QCOMPARE(lineValue(jan, p, "SALARY").toDouble(), 1022.59);
        QCOMPARE(lineValue(dec, p, "SALARY").toDouble(), 2000.0);
        QCOMPARE(lineValue(dec, p, "VOLUNTARY_INS").toDouble(), 100.0);
    }

    // The next month's line keeps the continuing inputs, the monthly extra sums and the running
    // deductions (one instalment less), and starts without the month's own night work, overtime
    // and teachers' extra hours, a one-off extra sum, a finished deduction or the tax correction.
    // The stored procedure that carries one person does the same.
    void continuingInputsCarriedOneMonthFactsNot()
    {
        const int p = employ(), q = employ();
        exec("update or insert into extra_sums (id, name, monthly) values (?, 'всеки месец', 1) matching (id)",
             {kExtraSum + 9});
        // A second extra sum that is not monthly. It has to be missing from March.
        exec("update or insert into extra_sums (id, name, monthly) values (?, 'еднократна', 0) matching (id)",
             {kExtraSum + 8});
        const int feb = sheets->CreateSalary(d("2020-02-01"));
        for (const int person : {p, q}) {
            const int line = lineValue(feb, person, "ID").toInt();
            // Both persons' February lines get the same inputs. p's March line from CreateSalary
            // and q's line from the procedure are then checked against one table.
            exec("update month_data set m7 = 1, in_bank = 1, m222p1 = 30, percent_social = 4, voluntary_ins = 20,"
                 " ins_sum_base_contract = 700, res_int_1 = 2, sw29 = 160, pe30 = 1.5, corr_dod = -9,"
                 " night_work_hours = 7, night_work_sum = 12.5, extraord_work_hours = 3, extraord_work_sum = 45,"
                 " overtime_hours = 4, overtime_sum = 60 where id = ?",
                 {line});
            exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 200)",
                 {key(), line, kExtraSum + 9});
            exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 300)",
                 {key(), line, kExtraSum + 8});
            // Four deductions with payments 1, 3, 0 and null.
            for (const QVariant& payments : {QVariant(1), QVariant(3), QVariant(0), QVariant()})
                exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma, payments) values (?, ?, ?, 50, ?)",
                     {key(), line, kDeduction, payments});
        }
        sheets->ToggleClosed(feb);
        const int march = sheets->CreateSalary(d("2020-03-01"));
        // q's line again through the procedure, onto a line of its own.
        const int procedureLine = key();
        exec("insert into month_data (id, person_id, vedo_id) values (?, ?, ?)", {procedureLine, q, march});
        exec("execute procedure copy_from_last_vedo(?, ?, ?)", {feb, q, procedureLine});

        const int marchLine = lineValue(march, p, "ID").toInt();
        for (const int line : {marchLine, procedureLine}) {
            const struct {
                const char* column;
                QVariant expected;
            } cases[] = {{"M7", 1},           {"IN_BANK", 1},           {"M222P1", 30.0},          {"PERCENT_SOCIAL", 4.0},
                         {"VOLUNTARY_INS", 20.0}, {"INS_SUM_BASE_CONTRACT", 700.0}, {"RES_INT_1", 2}, {"SW29", 160},
                         {"PE30", 1.5},       {"CORR_DOD", QVariant()}, {"NIGHT_WORK_HOURS", QVariant()},
                         {"NIGHT_WORK_SUM", QVariant()}, {"EXTRAORD_WORK_HOURS", QVariant()},
                         {"EXTRAORD_WORK_SUM", QVariant()}, {"OVERTIME_HOURS", QVariant()}, {"OVERTIME_SUM", QVariant()}};
            for (const auto& c : cases) {
                const QVariant v = value(QStringLiteral("select %1 from month_data where id = ?").arg(QLatin1String(c.column)), {line});
                // A column matches when both values are null, or both are non-null with equal
                // numeric value.
                QVERIFY2(v.isNull() == c.expected.isNull() && (v.isNull() || v.toDouble() == c.expected.toDouble()),
                         c.column);
            }
            // Only the monthly extra sum survives, with its 200.
            QCOMPARE(value("select list(extra_sum_id || ':' || cast(suma as integer)) from month_data_l_es where month_data_id = ?", {line})
                         .toString(),
                     QStringLiteral("%1:200").arg(kExtraSum + 9));
            // With payments 1 the deduction ends and is dropped, 3 becomes 2, and 0 and null are
            // carried as they are. Null is shown as -1, so the sorted list reads -1,0,2.
            QCOMPARE(value("select list(coalesce(payments, -1), ',') from (select payments from month_data_l_d"
                           " where month_data_id = ? order by coalesce(payments, -1))",
                           {line})
                         .toString(),
                     QStringLiteral("-1,0,2"));
        }
    }

    void calculationFollowsThePersonsUnderContract()
    {
        const int stays = employ(), leaves = employ();
        // The sheet is created before the contracts change, so Calculate must bring its lines up
        // to date.
        const int sheet = sheets->CreateSalary(d("2020-03-01"));
        // From 1 March leaves is under a kind 3 contract; hired starts on 16 March at 2000.
        addContract(leaves, 3, d("2020-03-01"));
        const int hired = employ(d("2020-03-16"), 2000.0);
        QVector<QPair<int, int>> progress;
        // Records every (done, total) pair the calculation reports.
        sheets->setProgress([&](int done, int total) { progress.append({done, total}); });

        const auto result = sheets->Calculate(sheet);
        QVERIFY(result);
        // One line is added for hired and one removed for leaves, so two lines remain.
        QCOMPARE(result->added, 1);
        QCOMPARE(result->removed, 1);
        QCOMPARE(prompt.messages.last(), QStringLiteral("Изчислението е извършено!"));
        QCOMPARE(lines(sheet), 2);
        QVERIFY(lineValue(sheet, leaves, "ID").isNull());
        // stays works the whole month.
        QCOMPARE(lineValue(sheet, stays, "WORK_DAYS").toInt(), lineValue(sheet, stays, "DAYS").toInt());
        QCOMPARE(lineValue(sheet, hired, "WORK_DAYS").toInt(), 12);   // 16 to 31 March
        QVERIFY(lineValue(sheet, hired, "PAY_SUM").toDouble() > 0);
        // The first report is (0, 0) and a (0, 2) appears later once the size is known. The last
        // report is (2, 2).
        QCOMPARE(progress.first(), qMakePair(0, 0));   // busy before the size is known
        QVERIFY(progress.contains(qMakePair(0, 2)));
        QCOMPARE(progress.last(), qMakePair(2, 2));
    }

    void onlyTheLastOpenSheetChanges()
    {
        employ();
        const int advance = sheets->CreateAdvance(d("2020-03-01"));
        const int salary = sheets->CreateSalary(d("2020-03-01"));
        // With one person the salary sheet has one line, so the single key() value is enough. The
        // row shows that Delete removes a sheet's extra sums too.
        exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma)"
             " select ?, id, ?, 10 from month_data where vedo_id = ?", {key(), kExtraSum + 1, salary});
        // The salary sheet follows the advance, so the advance can no longer be recalculated,
        // deleted or given a tax correction.
        expectRefusal([&] { sheets->Calculate(advance); }, "Може да се презчислява само последната ведомост!");
        expectRefusal([&] { sheets->Delete(advance); }, "Може да се изтрива само последната ведомост!");
        expectRefusal([&] { sheets->FillTaxCorrection(advance); },
                      "Може да се попълва корекция ДОД само за последната ведомост!");

        // A closed sheet is refused for calculation. Toggling again reopens it, back to stat 0.
        sheets->ToggleClosed(salary);
        expectRefusal([&] { sheets->Calculate(salary); }, "Ведомостта е приключена!");
        sheets->ToggleClosed(salary);
        QCOMPARE(sheets->Sheet(salary)->stat, 0);

        // Delete returns true and removes the sheet, its lines and their extra sums. The advance
        // becomes the month's last sheet.
        QVERIFY(sheets->Delete(salary));
        QVERIFY(!sheets->Sheet(salary));
        QCOMPARE(lines(salary), 0);
        QCOMPARE(value("select count(*) from month_data_l_es").toInt(), 0);
        QCOMPARE(sheets->LastSheet(d("2020-03-01"))->id, advance);

        sheets->SetAccrualDate(advance, d("2020-03-20"));
        QCOMPARE(sheets->Sheet(advance)->dat, d("2020-03-20"));
    }

    // The operations check the operator's rights themselves: a command reached without
    // its button (another screen, a script) is refused. The rows run in order on one sheet.
    void commandsCheckTheOperatorsRights()
    {
        employ();
        const int sheet = sheets->CreateSalary(d("2020-03-01"));
        struct Case {
            const char* name;
            int rights;
            std::function<void(PayrollSheets&)> command;
            bool allowed;
        };
        // The rows share one sheet and run in order, each on the state the rows before it left.
        // "add closes" closes the sheet, the next row finds it closed and may not reopen it, "add
        // and edit reopen" reopens it, and the last row deletes it.
        const Case cases[] = {
            {"view and edit create nothing", 1 | 2, [&](PayrollSheets& s) { s.CreateAdvance(d("2020-04-01")); }, false},
            {"view and edit calculate nothing", 1 | 2, [&](PayrollSheets& s) { s.Calculate(sheet); }, false},
            {"add calculates", 4, [&](PayrollSheets& s) { s.Calculate(sheet); }, true},
            {"add without delete deletes nothing", 4, [&](PayrollSheets& s) { s.Delete(sheet); }, false},
            {"add closes", 4, [&](PayrollSheets& s) { s.ToggleClosed(sheet); }, true},
            {"add without edit does not reopen", 4, [&](PayrollSheets& s) { s.ToggleClosed(sheet); }, false},
            {"add and edit reopen", 4 | 2, [&](PayrollSheets& s) { s.ToggleClosed(sheet); }, true},
            {"add and delete delete", 4 | 8, [&](PayrollSheets& s) { s.Delete(sheet); }, true},
        };
        for (const Case& c : cases) {
            // A fresh PayrollSheets for each row, holding only that row's rights. AccessDenied
            // marks the command refused; any other exception leaves the loop and fails the test.
            PayrollSheets limited(*dmr, prompt);
            limited.setRights(c.rights);
            bool allowed = true;
            try {
                c.command(limited);
            } catch (const AccessDenied&) {
                allowed = false;
            }
            QVERIFY2(allowed == c.allowed, c.name);
        }
        // The last row's delete has removed the sheet.
        QVERIFY(!sheets->Sheet(sheet));
    }

    // Neither the window nor vesk-admin may create a sheet that can never be calculated.
    void sheetsWithoutMethodsAreRefused()
    {
        employ();
        // March 2018 has no calculation methods. Neither kind of sheet is created, and vedo stays
        // empty.
        expectRefusal([&] { sheets->CreateAdvance(d("2018-03-01")); },
                      "За този месец няма методи за изчисление на заплатите!");
        expectRefusal([&] { sheets->CreateSalary(d("2018-03-01")); },
                      "За този месец няма методи за изчисление на заплатите!");
        QCOMPARE(value("select count(*) from vedo").toInt(), 0);
    }

    // A new sheet's lines are written once, whole: no line is changed after it is written, and
    // each holds what the contract, the person, the option and last month's inputs give it.
    void newLinesAreWrittenOnceWhole()
    {
        // p is added with 1 for salary in the bank and gets a contract from 2015. q starts on 10
        // March at 900 and so has no February line.
        const int p = addPerson(1), q = employ(d("2020-03-10"), 900.0);
        addContract(p, 1, d("2015-01-01"), 1200.0);
        const int feb = sheets->CreateSalary(d("2020-02-01"));
        exec("update month_data set voluntary_ins = 30, m7 = 1 where vedo_id = ?", {feb});
        sheets->ToggleClosed(feb);
        // The transaction is committed before execAll changes the schema and started again after
        // it.
        t->commit();
        // The trigger rejects every update of MONTH_DATA. Any line changed after its insert would
        // make these creations fail.
        execAll(*db, {QStringLiteral("create exception TEST_STOP 'changed'"),
                      QStringLiteral("create trigger TEST_NO_UPDATE for MONTH_DATA before update as begin"
                                     " exception TEST_STOP; end")});
        t->start();
        // The PERSOC option is stored with a comma decimal; it is expected back as 2.5.
        exec("insert into options (id, opt, val) values (?, 'PERSOC', '2,5')", {key()});
        const int march = sheets->CreateSalary(d("2020-03-01"));
        const int advance = sheets->CreateAdvance(d("2020-04-01"));
        const struct {
            int sheet, person;
            const char* column;
            QVariant expected;
        } cases[] = {{march, p, "IN_BANK", 1},          {march, p, "SALARY", 1200.0}, {march, p, "DAYS", 21},
                     {march, p, "WORK_DAYS", 21},       {march, p, "OFFICE_ID", kOffice + 5},
                     {march, p, "PERCENT_SOCIAL", QVariant()}, {march, q, "PERCENT_SOCIAL", 2.5}, {march, p, "VOLUNTARY_INS", 30.0}, {march, p, "M7", 1},
                     {march, p, "RES_INT_1", 0},        {march, q, "SALARY", 900.0},  {march, q, "M7", 0},
                     {march, q, "VOLUNTARY_INS", QVariant()}, {march, q, "IN_BANK", 0},
                     {advance, p, "SALARY", 1200.0},    {advance, p, "BRUTO", QVariant()},
                     {advance, p, "M7", QVariant()},    {advance, p, "PERCENT_SOCIAL", QVariant()}};
        for (const auto& c : cases) {
            const QVariant v = lineValue(c.sheet, c.person, QLatin1String(c.column));
            QVERIFY2(v.isNull() == c.expected.isNull() && (v.isNull() || v.toDouble() == c.expected.toDouble()),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(c.sheet).arg(c.column, v.toString())));
        }
        t->commit();
        // The trigger and its exception are dropped, so later tests can update lines again.
        execAll(*db, {"drop trigger TEST_NO_UPDATE", "drop exception TEST_STOP"});
        t->start();
    }

    // A failing statement in the middle leaves nothing of the command.
    void aFailedCommandLeavesNothing()
    {
        employ();
        const int bad = employ();
        t->commit();
        // The trigger fails only on bad's line once it has a salary. The creation therefore stops
        // after its other statements have already run.
        execAll(*db, {QStringLiteral("create exception TEST_STOP 'stop'"),
                      QStringLiteral("create trigger TEST_FAIL for MONTH_DATA before insert or update as begin"
                                     " if (new.PERSON_ID = %1 and new.SALARY is not null) then"
                                     " exception TEST_STOP; end").arg(bad)});
        t->start();
        try {
            sheets->CreateSalary(d("2020-03-01"));
            QFAIL("no error");
        } catch (const DbError&) {
        }
        // Neither the sheet nor any line of it is left.
        QCOMPARE(value("select count(*) from vedo").toInt(), 0);
        QCOMPARE(value("select count(*) from month_data").toInt(), 0);
        t->commit();
        execAll(*db, {"drop trigger TEST_FAIL", "drop exception TEST_STOP"});
        t->start();
    }

    void correctionDifferences()
    {
        const int same = employ(), raised = employ(), dropped = employ();
        const int feb = closedSalarySheet(d("2020-02-01"));
        const int march = sheets->CreateSalary(d("2020-03-01"));
        // Found out in March: a raise from February, a termination at the end of January,
        // and a person hired in February who was never entered.
        addContract(raised, 2, d("2020-02-01"), 1500.0);
        addContract(dropped, 3, d("2020-02-01"));
        const int late = employ(d("2020-02-10"), 1000.0);

        // The correction is made in March for the closed February sheet.
        const int correction = chooseMonth(d("2020-03-01"), feb);
        QVERIFY(correction);
        QCOMPARE(prompt.messages.last(), QStringLiteral("Коригиращата ведомост е създадена!"));
        const SheetInfo c = *sheets->Sheet(correction);
        // The correction is kind 3, for March, closed and pointing to February. February gets a
        // closed kind 4 replacement pointing back to it. Its three lines leave out dropped.
        QCOMPARE(c.kind, 3);
        QCOMPARE(c.forMonth, d("2020-03-01"));
        QVERIFY(c.closed());
        QCOMPARE(c.correctVedoId, feb);
        const SheetInfo n = *sheets->FinalSheet(d("2020-02-01"));
        QCOMPARE(n.kind, 4);
        QCOMPARE(n.correctFromVedoId, correction);
        QVERIFY(n.closed());
        QCOMPARE(lines(n.id), 3);

        // The correction has lines for raised, dropped and late only; same has no difference and
        // gets no line.
        QCOMPARE(lines(correction), 3);
        QVERIFY(lineValue(correction, same, "ID").isNull());
        const double raise = lineValue(correction, raised, "BRUTO").toDouble();
        // raised's difference equals the replacement minus the original within 0.006. It is at
        // least 1500 - 1200 = 300.
        QVERIFY(qAbs(raise - (lineValue(n.id, raised, "BRUTO").toDouble() - lineValue(feb, raised, "BRUTO").toDouble())) < 0.006);
        QVERIFY(raise >= 300.0);
        QCOMPARE(lineValue(correction, raised, "WORK_DAYS").toInt(), 0);
        // late was never entered, so each difference is the replacement's whole value. dropped's
        // are February's values negated.
        for (const char* column : {"PAY_SUM", "BRUTO", "WORK_DAYS", "SE6"})
            QCOMPARE(lineValue(correction, late, column).toDouble(), lineValue(n.id, late, column).toDouble());
        for (const char* column : {"PAY_SUM", "BRUTO", "WORK_DAYS", "SW6"})
            QCOMPARE(lineValue(correction, dropped, column).toDouble(), -lineValue(feb, dropped, column).toDouble());

        // The March salary sheet is still the last one of its month and is calculated.
        QCOMPARE(sheets->LastSheet(d("2020-03-01"))->id, march);
        QVERIFY(sheets->Calculate(march));
        // A second correction of February in March is refused.
        expectRefusal([&] { chooseMonth(d("2020-03-01"), n.id); },
                      "В този месец коригираща ведомост за избрания месец вече има!");

        // Reopening and recalculating the replacement sheet rewrites the differences.
        sheets->ToggleClosed(n.id);
        exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, 100)",
             {key(), lineValue(n.id, same, "ID"), kExtraSum + 1});
        QVERIFY(sheets->Calculate(n.id));
        QCOMPARE(lines(correction), 4);
        QCOMPARE(lineValue(correction, same, "EXTRA_SUMS").toDouble(), 100.0);
        QCOMPARE(lineValue(correction, raised, "BRUTO").toDouble(), raise);

        // Once March's salary sheet is closed, no correction can be made in March.
        sheets->ToggleClosed(march);
        expectRefusal([&] { chooseMonth(d("2020-03-01"), feb); },
                      "Коригираща ведомост не може да има след приключена ведомост за заплати!");
    }

    // December 2025 corrected in January 2026: the recalculated December keeps its leva, the
    // differences paid in January are in euro (a raise of 200 leva: 200 / 1.95583 = 102.258... up
    // to 102.26).
    void correctionOfLevaPaidInEuro()
    {
        const int p = employ(d("2024-02-01"), 2000.0);
        const int dec = closedSalarySheet(d("2025-12-01"));
        sheets->CreateSalary(d("2026-01-01"));
        // A raise to 2200 from December.
        addContract(p, 2, d("2025-12-01"), 2200.0);
        const int correction = chooseMonth(d("2026-01-01"), dec);
        QVERIFY(correction);
        const SheetInfo n = *sheets->FinalSheet(d("2025-12-01"));
        // The replacement December holds 2200 leva. The difference paid in January, 200 / 1.95583
        // = 102.258..., rounds up to 102.26 euro.
        QCOMPARE(lineValue(n.id, p, "BRUTO").toDouble(), 2200.0);
        QCOMPARE(lineValue(correction, p, "BRUTO").toDouble(), 102.26);
        QCOMPARE(lineValue(correction, p, "WORK_DAYS").toInt(), 0);
    }

    void correctionWithoutChangesAndRefusals()
    {
        employ();
        employ();
        const int jan = closedSalarySheet(d("2020-01-01"));
        const int feb = sheets->CreateSalary(d("2020-02-01"));
        // March is offered both January, closed, and February, still open.
        QCOMPARE(sheets->CorrectableSheets(d("2020-03-01")).size(), size_t(2));
        expectRefusal([&] { chooseMonth(d("2020-03-01"), feb); }, "Може да се създава коригираща само за приключена ведомост!");
        const int questions = int(prompt.questions.size());
        // A chooser returning 0 creates nothing and asks no question.
        QCOMPARE(sheets->CreateCorrection(d("2020-03-01"), [](const std::vector<SheetInfo>&) { return 0; }), 0);
        QCOMPARE(prompt.questions.size(), questions);

        // A correction of an unchanged January has no lines, while the replacement copies both of
        // January's lines.
        const int correction = chooseMonth(d("2020-02-01"), jan);
        QCOMPARE(lines(correction), 0);
        QCOMPARE(lines(sheets->FinalSheet(d("2020-01-01"))->id), 2);
    }

    // A refund of 50.00 against a tax of 30.00 in January leaves 20.00 for February.
    void incomeTaxCorrectionAcrossTwoMonths()
    {
        const int p = employ(), other = employ();
        const int yearDod = key();
        // p has 50 left to refund from 2019; other has nothing.
        exec("insert into year_dod (id, y, person_id, rest) values (?, 2019, ?, 50)", {yearDod, p});
        exec("insert into year_dod (id, y, person_id, rest) values (?, 2019, ?, 0)", {key(), other});
        const int jan = sheets->CreateSalary(d("2020-01-01"));
        // Each January line gets a tax of 30.
        exec("update month_data set dod = 30 where vedo_id = ?", {jan});

        // Only p's line is filled, so the count is 1. other's CORR_DOD stays null.
        QCOMPARE(sheets->FillTaxCorrection(jan), std::optional<int>(1));
        QCOMPARE(prompt.messages.last(), QStringLiteral("Корекция ДОД е попълнена!"));
        // The refund is capped by the month's tax: of the 50 left, 30 goes to January and is
        // recorded for that date.
        QCOMPARE(lineValue(jan, p, "CORR_DOD").toDouble(), -30.0);
        QVERIFY(lineValue(jan, other, "CORR_DOD").isNull());
        QCOMPARE(value("select suma from year_dod_l where year_dod_id = ? and dat = ?", {yearDod, d("2020-01-01")}).toDouble(), 30.0);
        // Filling again changes nothing.
        sheets->FillTaxCorrection(jan);
        QCOMPARE(value("select count(*) from year_dod_l").toInt(), 1);

        sheets->ToggleClosed(jan);
        const int feb = sheets->CreateSalary(d("2020-02-01"));
        QVERIFY(lineValue(feb, p, "CORR_DOD").isNull());   // a one-off correction is not carried
        exec("update month_data set dod = 45 where vedo_id = ?", {feb});
        sheets->FillTaxCorrection(feb);
        // What is left, 50 - 30 = 20, is below February's tax of 45, so February refunds 20.
        QCOMPARE(lineValue(feb, p, "CORR_DOD").toDouble(), -20.0);
        QCOMPARE(value("select suma from year_dod_l where year_dod_id = ? and dat = ?", {yearDod, d("2020-02-01")}).toDouble(), 20.0);

        // Nothing left to refund: the month's record goes away and the line is cleared.
        exec("update year_dod set rest = 30 where id = ?", {yearDod});
        // A rest of 30 minus January's 30 leaves 0. February's record and its CORR_DOD are
        // cleared, and only January's record remains.
        sheets->FillTaxCorrection(feb);
        QVERIFY(lineValue(feb, p, "CORR_DOD").isNull());
        QCOMPARE(value("select count(*) from year_dod_l").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPayrollOps)
#include "test_payroll_ops.moc"
