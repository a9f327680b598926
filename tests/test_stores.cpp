// The stores that hold the screens' reads and writes, on a database of the current
// version and without windows: a payroll line's inputs and its extra sums and
// deductions, the teachers' hourly rates, the users and their rights, holding a person's
// row, the personnel documents' printed values and the sheet report's reads.
#include "codes.h"
#include "month_line_store.h"
#include "personnel_store.h"
#include "sheet_report_store.h"

#include "db/errors.h"
#include "db/settings_store.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

namespace {

// A database of the current version with the reference rows persons point to.
struct Company {
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;
    // Next id handed out by rows(); it is shared by every PayrollRows the struct returns.
    int next = 950000;

    // Builds the database and starts the one transaction that every helper below writes through.
    Company()
    {
        db = CreateDatabase(embeddedParams(folder));
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        const int ref = PayrollRows::kReference;
        exec("insert into DISTRICTS (ID, NAME) values (?, 'София')", {ref});
        exec("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (?, ?, 'София', '68134')", {ref, ref});
        exec("insert into EDUCATIONS (ID, NAME) values (?, 'Висше')", {ref});
        exec("insert into SPECIALITYS (ID, NAME) values (?, 'Тест')", {ref});
    }
    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    // Each call returns a new PayrollRows, but its ids come from next, so ids from successive
    // calls never repeat.
    PayrollRows rows() { return PayrollRows(*t, [this] { return next++; }); }
};

// Returns the first entry with that name, or nullptr; the pointer points into list and is good
// only while that vector is unchanged.
const LineDetail* kindNamed(const std::vector<LineDetail>& list, const QString& name)
{
    for (const LineDetail& d : list)
        if (d.name == name) return &d;
    return nullptr;
}

} // namespace

class TestStores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every kind is listed by name with the line's amount; saving leaves exactly one row for
    // a kind with an amount (two rows typed in earlier included) and none for a zero.
    void lineDetailsKeepOneRowPerKind()
    {
        Company c;
        c.exec("insert into EXTRA_SUMS (ID, NAME, MONTHLY) values (960001, 'Бонус', 0)");
        c.exec("insert into EXTRA_SUMS (ID, NAME, MONTHLY) values (960002, 'Премия', 0)");
        c.exec("insert into DEDUCTIONS (ID, NAME) values (960003, 'Заем')");
        const int person = c.rows().addPerson();
        const int line = c.rows().addLine(c.rows().addSheet(QDate(2020, 3, 1), SheetKind::Salary), person, {{"BRUTO", 1000.0}});
        // Two rows for the same kind 960002, so the read must add them: 5 + 7 = 12.
        for (double amount : {5.0, 7.0})
            c.exec("insert into MONTH_DATA_L_ES (ID, MONTH_DATA_ID, EXTRA_SUM_ID, SUMA) values (gen_id(MONTH_DATA_L_ES_GEN_ID, 1), ?, 960002, ?)",
                   {line, amount});

        MonthLineStore store(*c.db, *c.t);
        LineDetails details = store.ReadDetails(line);
        QVERIFY(kindNamed(details.extraSums, "Бонус"));
        QCOMPARE(kindNamed(details.extraSums, "Премия")->amount, 12.0);
        QVERIFY(kindNamed(details.deductions, "Заем"));
        for (LineDetail& e : details.extraSums) e.amount = e.name == "Бонус" ? 120.5 : e.name == "Премия" ? 30.0 : 0.0;
        for (LineDetail& d : details.deductions) {
            d.amount = d.name == "Заем" ? 50.0 : 0.0;
            d.payments = d.name == "Заем" ? 4 : 0;
        }
        // Writing merges the two rows of kind 960002 into one and keeps the other extra sum, hence
        // the count of 2 below; the deduction goes to MONTH_DATA_L_D.
        store.WriteDetails(line, details);
        LineDetails again = store.ReadDetails(line);
        QCOMPARE(kindNamed(again.extraSums, "Бонус")->amount, 120.5);
        QCOMPARE(kindNamed(again.extraSums, "Премия")->amount, 30.0);
        QCOMPARE(kindNamed(again.deductions, "Заем")->payments, 4);
        QCOMPARE(c.value("select count(*) from MONTH_DATA_L_ES where MONTH_DATA_ID = ?", {line}).toInt(), 2);

        for (LineDetail& e : again.extraSums) e.amount = 0;
        for (LineDetail& d : again.deductions) d.amount = 0;
        // With all amounts zero, the write must leave no rows in either table.
        store.WriteDetails(line, again);
        QCOMPARE(c.value("select count(*) from MONTH_DATA_L_ES where MONTH_DATA_ID = ?", {line}).toInt(), 0);
        QCOMPARE(c.value("select count(*) from MONTH_DATA_L_D where MONTH_DATA_ID = ?", {line}).toInt(), 0);

        // The line's own inputs go through its dataset; the person's texts come along to show.
        DataSet set(*c.db, *c.t);
        // DefineLine binds the dataset to this one line, and P_NAME comes from the person that
        // addPerson made.
        store.DefineLine(set, line);
        set.open();
        QCOMPARE(set.value("P_NAME").toString(), QStringLiteral("Иван"));
        set.edit();
        set.setValue("BRUTO", 1100.0);
        set.post();
        // post writes through the same transaction, so the plain select sees the new BRUTO before
        // any commit.
        QCOMPARE(c.value("select BRUTO from MONTH_DATA where ID = ?", {line}).toDouble(), 1100.0);
    }

    void teacherRatesKeepOneRowPerEducation()
    {
        Company c;
        c.exec("insert into EDUCATIONS (ID, NAME) values (960010, 'Средно')");
        auto rateRows = [&] { return c.value("select count(*) from LEKT where EDUCATION_ID = 960010").toInt(); };
        // Each write reads the full rate list, changes only education 960010 and writes the whole
        // list back.
        auto write = [&](const QVariant& amount) {
            std::vector<TeacherRate> rates = ReadTeacherRates(*c.t);
            for (TeacherRate& r : rates) r.amount = r.educationId.toInt() == 960010 ? amount : r.amount;
            WriteTeacherRates(*c.t, rates);
        };
        write(12.5);
        QCOMPARE(TeacherRateOf(*c.t, 960010), 12.5);
        write(13.0);
        // Writing 13.0 over 12.5 must update the row, not add a second one.
        QCOMPARE(rateRows(), 1);
        QCOMPARE(TeacherRateOf(*c.t, 960010), 13.0);
        write(0.0);
        // A rate of 0 deletes the row; a null then adds none and reads back as 0.0.
        QCOMPARE(rateRows(), 0);
        write(QVariant());
        QCOMPARE(TeacherRateOf(*c.t, 960010), 0.0);
    }

    void userRightsAreStoredOrRefused()
    {
        Company c;
        c.exec("insert into USERS (ID, NUMBER, USER_NAME, FULL_NAME, USER_RIGHTS, USER_ACTIVE) values (960020, 960020, 'ivan', 'Иван', ?, 1)",
               {QByteArray("\x00", 1)});
        // Four bytes with a zero inside, so the exact compare shows the whole value is stored and
        // read back.
        const QByteArray rights("\x01\xff\x00\x07", 4);
        StoreUserRights(*c.t, 960020, rights);
        QCOMPARE(c.value("select USER_RIGHTS from USERS where ID = 960020").toByteArray(), rights);
        // No USERS row has ID 960021, and storing to it is expected to throw AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, StoreUserRights(*c.t, 960021, rights));
    }

    // The login finds a user whatever the case typed; the rights list names every entity with a number.
    void usersAreFoundByName()
    {
        Company c;
        c.exec("insert into USERS (ID, NUMBER, USER_NAME, FULL_NAME, PASSWD, USER_RIGHTS, USER_ACTIVE) values (960030, 960030, 'Maria', 'Мария', 'x', ?, 1)",
               {QByteArray("\x03", 1)});
        // Spaces around the name and a different case still find the row stored as 'Maria'.
        const std::optional<StoredUser> u = FindUser(*c.t, QStringLiteral(" MARIA "));
        QVERIFY(u);
        QCOMPARE(u->fullName, QStringLiteral("Мария"));
        QCOMPARE(u->rights, QByteArray("\x03", 1));
        QVERIFY(!FindUser(*c.t, QStringLiteral("maria2")));
        // Compared with a live count, so any users the new database already holds are included.
        QCOMPARE(CountUsers(*c.t), c.value("select count(*) from USERS").toInt());
        const std::vector<RightsEntity> entities = RightsEntities(*c.t);
        // One entity is expected for each DB_FORMS row with a FORM_ID.
        QCOMPARE(int(entities.size()), c.value("select count(*) from DB_FORMS where FORM_ID is not null").toInt());
    }

    // A contract's printout follows its chain back to the contract that opens it, takes the
    // document it follows and the company; the person's documents come in date order.
    void contractChainAndPrintedValues()
    {
        Company c;
        c.exec("update or insert into COMPANY (ID, NAME, BOS) values (1, 'Фирма', 'Управител') matching (ID)");
        // Two offices, one for the contract and one for the annex, so the printout can show the
        // previous office.
        for (const auto& [id, name] : {std::pair{960040, "Счетоводител"}, std::pair{960041, "Главен счетоводител"}})
            c.exec("insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) values (?, ?, (select min(ID) from CATEGORIES_PERSONNEL), '24111001')",
                   {id, QString::fromUtf8(name)});
        const int person = c.rows().addPerson();
        const int contract = c.rows().addContract(person, ContractType::Contract, QDate(2020, 1, 1), {{"OFFICE_ID", 960040}});
        // The annex points back to its contract through CONTRACT_ID, the link the chain is
        // followed through.
        const int annex = c.rows().addContract(person, ContractType::Annex, QDate(2020, 6, 1), {{"OFFICE_ID", 960041}, {"CONTRACT_ID", contract}});
        // The number is set after both rows exist, and BASE_NUMBER must read it from the opening
        // contract.
        c.exec("update CONTRACTS set CONTRACT_NUMBER = 17 where ID = ?", {contract});
        personnel::PersonnelStore store(*c.db, *c.t);
        const QVector<QVariantHash> chain = store.ContractChain(person);
        QCOMPARE(chain.size(), 2);
        QCOMPARE(chain[0].value("ID").toInt(), contract);
        QCOMPARE(chain[1].value("ID").toInt(), annex);
        const QVariantHash v = store.ContractPrintValues(annex);
        QCOMPARE(v.value("OFFICE").toString(), QStringLiteral("Главен счетоводител"));
        QCOMPARE(v.value("PREV_OFFICE").toString(), QStringLiteral("Счетоводител"));
        QCOMPARE(v.value("BASE_NUMBER").toInt(), 17);
        // simplified collapses the spacing between the three names.
        QCOMPARE(v.value("P_NAME").toString().simplified(), QStringLiteral("Иван Петров Иванов"));
        QCOMPARE(v.value("C_NAME").toString(), QStringLiteral("Фирма"));
        QCOMPARE(v.value("P_DISTRICT").toString(), QStringLiteral("София"));
        QCOMPARE(store.DistrictOfCity(PayrollRows::kReference), QStringLiteral("София"));
        // A null city gives an empty district rather than an error.
        QCOMPARE(store.DistrictOfCity(QVariant()), QString());
        QCOMPARE(store.CompanyName(), QStringLiteral("Фирма"));
    }

    // A person's leaves in the order of their first days, each with its last day; the
    // leave order takes the person's job on the leave's first day.
    void leavesInOrderAndTheLeaveOrder()
    {
        Company c;
        c.exec("insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) values (960050, 'Касиер', (select min(ID) from CATEGORIES_PERSONNEL), '42111001')");
        const int person = c.rows().addPerson();
        const int contract = c.rows().addContract(person, ContractType::Contract, QDate(2020, 1, 1), {{"OFFICE_ID", 960050}});
        auto leave = [&](int id, const QDate& from, const QDate& to) {
            c.exec("insert into LEAVES (ID, PERSON_ID, CONTRACT_ID, LEAVE_DATE, LEAVE_NUMBER, WORK_CODE_ID, FROM_DATE, TO_DATE, DAYS, "
                   "FOR_YEAR, HOLIDAY_TYPE_ID, ENTER_DATE) values (?, ?, ?, ?, ?, (select min(ID) from WORK_CODES), ?, ?, 1, 2020, "
                   "(select min(ID) from HOLIDAY_TYPES), ?)",
                   {id, person, contract, from, id, from, to, from});
        };
        // The leave with the higher id has the later first day and is inserted first, so the order
        // checked below comes from the dates.
        leave(960052, QDate(2020, 8, 3), QDate(2020, 8, 7));
        leave(960051, QDate(2020, 3, 2), QDate(2020, 3, 3));
        personnel::PersonnelStore store(*c.db, *c.t);
        const QVector<personnel::PersonRowEnd> ends = store.RowEnds(QStringLiteral("LEAVES"), person);
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends[0].id, 960051);
        QCOMPARE(ends[1].toDate, QDate(2020, 8, 7));
        // A table with no rows for the person gives an empty list, while a table that RowEnds does
        // not accept throws invalid_argument.
        QVERIFY(store.RowEnds(QStringLiteral("SICKS"), person).isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.RowEnds(QStringLiteral("PERSONS"), person));
        const QVariantHash v = store.LeavePrintValues(960052);
        // The office is the one on the person's contract, which is in force on the leave's first
        // day.
        QCOMPARE(v.value("OFFICE").toString(), QStringLiteral("Касиер"));
        QCOMPARE(v.value("TO_DATE").toDate(), QDate(2020, 8, 7));
    }

    // The sheet report's programme columns carry the programme's name and the part; its
    // query reads the columns named, the service as "YY:MM:DD".
    void sheetReportReads()
    {
        Company c;
        c.exec("update or insert into COMPANY (ID, NAME, CASH) values (1, 'Фирма', 'Касиерка') matching (ID)");
        const SheetCompany company = ReadSheetCompany(*c.t);
        QCOMPARE(company.name, QStringLiteral("Фирма"));
        QCOMPARE(company.cashier, QStringLiteral("Касиерка"));
        // Headings for the programmes on 15 March 2020: each key is PE, PW, SE or SW with a
        // number, and each value ends with the matching part after a bar.
        const QHash<QString, QString> headings = SheetProgrammeHeadings(*c.t, QDate(2020, 3, 15));
        QVERIFY(!headings.isEmpty());
        for (auto it = headings.cbegin(); it != headings.cend(); ++it) {
            QVERIFY2(QRegularExpression(QStringLiteral("^(PE|PW|SE|SW)\\d+$")).match(it.key()).hasMatch(), qPrintable(it.key()));
            const QString part = it.key().startsWith("PE") ? "|% работодател" : it.key().startsWith("PW") ? "|% работник"
                               : it.key().startsWith("SE") ? "|Сума работодател" : "|Сума работник";
            QVERIFY2(it.value().endsWith(part), qPrintable(it.value()));
        }
        // The kind's name must equal the NAME of the ROW_TYPES row with ID 2.
        QCOMPARE(SheetKindName(*c.t, SheetKind::Salary), c.value("select NAME from ROW_TYPES where ID = 2").toString());

        const int person = c.rows().addPerson();
        const int sheet = c.rows().addSheet(QDate(2020, 3, 1), SheetKind::Salary);
        // Practice is in days counted as 360 a year and 30 a month: 1800 + 60 + 3 = 1863 days
        // reads as 05:02:03.
        c.rows().addLine(sheet, person, {{"PRACTICE", 5 * 360 + 2 * 30 + 3}});
        DataSet set(*c.db, *c.t);
        set.setSelectSQL(SheetReportSelect({"TAB_NUMBER", "PRACTICE_TEXT", "SIGNATURE", "ID"}));
        // Every parameter is given a value before open.
        set.setParam("V_ID", sheet);
        set.setParam("D_ID", 0);
        set.setParam("IT_ID", 0);
        set.setParam("YES", 0);
        set.setParam("V_FOR_MONTH", QDate(2020, 3, 1));
        set.open();
        // Only the columns asked for come back, in the order asked.
        QCOMPARE(set.fieldNames(), QStringList({"TAB_NUMBER", "PRACTICE_TEXT", "SIGNATURE", "ID"}));
        QCOMPARE(set.recordCount(), 1);
        QCOMPARE(set.value("PRACTICE_TEXT").toString(), QStringLiteral("05:02:03"));
        // SIGNATURE is asked for but expected to be null.
        QVERIFY(set.value("SIGNATURE").isNull());
    }

    // Holding a person's row stops a second workstation that tries the same until the first ends.
    void heldPersonStopsASecondWorkstation()
    {
        Company c;
        const int person = c.rows().addPerson();
        // Committed so that the person row is visible to the two new transactions.
        c.t->commit();
        FbTransaction first(*c.db), second(*c.db);
        first.start();
        second.start();
        // The first hold keeps the row until its transaction ends.
        personnel::PersonnelStore(*c.db, first).HoldPerson(person);
        try {
            personnel::PersonnelStore(*c.db, second).HoldPerson(person);
            QFAIL("the second hold should conflict");
        } catch (const DbError& e) {
            QVERIFY(e.isLockConflict());
        }
        // The first transaction commits, and the second, which holds nothing, rolls back.
        first.commit();
        second.rollback();
    }
};

QTEST_GUILESS_MAIN(TestStores)
#include "test_stores.moc"
