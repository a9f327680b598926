// The personnel list reports opened from their commands: each shows its rows for the
// proposed dates at once, reports again for typed dates, and prints the company and its
// title for those dates above the grid.
#include "test_ui_support.h"

#include "personnel_report_forms.h"
#include "report/report.h"
#include "report/report_paint.h"

#include <QLineEdit>

using namespace uitest;

namespace {

// One accountant hired in 2020 with a leave from 25 February to 5 April 2026; one person
// hired on 2 February 2026 for a year and terminated on 16 March 2026 with 4:11:20 of
// service, counted for seniority.
void AddFixture(Workspace& ws)
{
    // The reference rows go in first, in their own transaction, before the office and company rows
    // below.
    InTransaction(ws.dm->Transaction, [&] { testsupport::PayrollRows(ws.dm->Transaction, [] { return 0; }).addReferenceRows(); });
    // Office 900001 is the accountant's office. Its name is what the OFFICE filter cases look for,
    // both as "счетовод" in any case and as "Счетоводител" exactly.
    ws.exec(QStringLiteral("insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) values (900001, 'Счетоводител', 7, '24111001')"));
    // The company name is looked for on the first page of every printed report.
    ws.exec(QStringLiteral("insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, BULSTAT, CITY_ID, ADDRESS) values "
                           "(1, 'Веск ООД', 'Петър Петров', 'Управител', '123456789', 900001, 'ул. Витоша 2')"));
    InTransaction(ws.dm->Transaction, [&] {
        // Each call to the key lambda returns the next number: 900101, 900102 and so on. This
        // keeps generated ids apart from the fixed 9000xx keys.
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        const int accountant = rows.addPerson();
        const int contract = rows.addContract(accountant, 1, QDate(2020, 1, 6), {{"OFFICE_ID", 900001}, {"HOURS", QTime(8, 0)}});
        // The leave runs from 25 February to 5 April 2026, so it covers all of March and is the
        // one row in the March leaves report.
        ExecSQL(ws.dm->Transaction,
                QStringLiteral("insert into LEAVES (ID, PERSON_ID, CONTRACT_ID, LEAVE_DATE, LEAVE_NUMBER, WORK_CODE_ID,"
                               " HOLIDAY_TYPE_ID, FOR_YEAR, FROM_DATE, TO_DATE, DAYS, ENTER_DATE) values"
                               " (?, ?, ?, '2026-02-20', 7, 1, 1, 2026, '2026-02-25', '2026-04-05', 28, '2026-02-20')"),
                {++key, accountant, contract});
        const int temporary = rows.addPerson();
        // FIXED_TIME 360 and an END_DATE of 31 January 2027 make a one-year term. PRACTICE is
        // 4*360+11*30+20 = 1790 days, that is 4 years, 11 months and 20 days counted in 360-day
        // years and 30-day months.
        const int fixed = rows.addContract(temporary, 1, QDate(2026, 2, 2),
                                           {{"FIXED_TIME", 360}, {"END_DATE", QDate(2027, 1, 31)}, {"HOURS", QTime(8, 0)},
                                            {"PRACTICE_ID", 1}, {"PRACTICE", 4 * 360 + 11 * 30 + 20}});
        // A type 3 contract linked through CONTRACT_ID to the fixed one records its termination on
        // 16 March, so the person still counts on 15 March.
        rows.addContract(temporary, 3, QDate(2026, 3, 16), {{"CONTRACT_ID", fixed}, {"REASON_OF_RELEASE", "По взаимно съгласие"}});
    });
}

// Collects the text of each item on the first page. value(0) gives an empty page when there is
// none, so the list is then empty.
QStringList PageTexts(const LaidOutReport& r)
{
    QStringList texts;
    for (const PlacedItem& item : r.pages.value(0).items)
        texts << r.textOf(item, 0);
    return texts;
}

}  // namespace

class TestUiPersonnelReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachReportFromItsCommand();
    void filterOverTheRowsRead();
};

void TestUiPersonnelReports::eachReportFromItsCommand()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws, {1200, 800});
    // Each case names the command, the expected window class, the dates to type, the expected rows
    // and the title. An invalid `to` marks a one-date report, whose edTo is left untouched.
    const struct {
        const char* command;
        const char* className;
        QDate from, to;
        int rows;
        const char* title;
    } cases[] = {
        {"aPERSONS_TO_DATE", "TfrmPersonsToDate", {2026, 3, 15}, {}, 2, "Персонал към 15.03.2026"},
        {"aFINISHING_CONTRACTS", "TfrmFinishingContracts", {2026, 3, 15}, {}, 1, "Изтичащи договори към 15.03.2026"},
        {"aTERMINATED_CONTRACTS", "TfrmTerminatedContracts", {2026, 3, 1}, {2026, 3, 31}, 1,
         "Прекратени договори в периода от 01.03.2026 до 31.03.2026"},
        // The leave spans the whole of March and is in its report.
        {"aREPORT_LEAVES", "TfrmLeavesReport", {2026, 3, 1}, {2026, 3, 31}, 1, "Отпуски в периода от 01.03.2026 до 31.03.2026"},
        {"aPRACTICE", "TfrmPractice", {2026, 2, 2}, {2026, 2, 28}, 1, "Кръгла година стаж в периода от 02.02.2026 до 28.02.2026"},
    };
    for (const auto& c : cases) {
        // RunCommand yields the window as the common report base; the class name check then proves
        // the right subclass opened.
        auto* w = RunCommand<TfrmPersonnelReport>(*main, c.command);
        QVERIFY2(w, c.command);
        QCOMPARE(w->metaObject()->className(), c.className);
        QVERIFY2(w->result()->isActive(), c.command);   // shown at once for the proposed dates
        w->edFrom->setText(c.from.toString(QStringLiteral("dd.MM.yyyy")));
        if (c.to.isValid())
            w->edTo->setText(c.to.toString(QStringLiteral("dd.MM.yyyy")));
        // The report is run again for the typed dates, which may differ from the proposed ones.
        w->actRun->trigger();
        QVERIFY2(w->result()->recordCount() == c.rows, c.command);
        QVERIFY(w->actPrint->isEnabled());
        QCOMPARE(w->printTitle(), QString::fromUtf8(c.title));
        const LaidOutReport r = LayoutReport(w->printForm());
        const QStringList texts = PageTexts(r);
        QVERIFY2(texts.contains(QStringLiteral("Веск ООД")), c.command);
        QVERIFY2(texts.contains(QString::fromUtf8(c.title)), qPrintable(texts.join('|')));
        // When VESK_PICTURES names a folder, page 0 is rendered and saved there as <class
        // name>.png.
        if (const QString pictures = qEnvironmentVariable("VESK_PICTURES"); !pictures.isEmpty())
            RenderReportPage(r, 0, 3).save(pictures + QLatin1Char('/') + QLatin1String(c.className) + QStringLiteral(".png"));
        w->actExit->trigger();
        // The window is given time to close before the next command opens its own.
        processFor(30);
    }
    main->close();
}

void TestUiPersonnelReports::filterOverTheRowsRead()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws, {1200, 800});
    auto* w = RunCommand<TfrmPersonnelReport>(*main, "aPERSONS_TO_DATE");
    QVERIFY(w);
    // Here the date is set and the report run through the methods directly, not by typing.
    w->setDates(QDate(2026, 3, 15));
    QVERIFY(w->RunReport());
    QCOMPARE(w->result()->recordCount(), 2);
    // Before any filter, Filter is offered and "no filter" is not.
    QVERIFY(w->actFilter->isVisible() && w->actFilter->isEnabled());
    QVERIFY(!w->actNoFilter->isEnabled());

    // Builds one filter term. value2 is only filled for Between.
    const auto term = [](const char* field, FilterOp op, const QString& value, const QString& value2 = {}) {
        FilterTerm t;
        t.field = QLatin1String(field);
        t.op = op;
        t.value = value;
        t.value2 = value2;
        return t;
    };
    const struct {
        const char* name;
        FilterTerm term;
        int rows;
        const char* text;
    } cases[] = {
        {"a date between", term("FROM_DATE", FilterOp::Between, "01.01.2026", "31.12.2026"), 1, "Считано от между 01.01.2026 и 31.12.2026"},
        {"a term in words", term("FIXED_TIME", FilterOp::Equal, "01:00:00"), 1, "Срок = 01:00:00"},
        {"an empty end date", term("END_DATE", FilterOp::IsNull, {}), 1, "Краен срок празно"},
        {"a name contained, any case", term("OFFICE", FilterOp::Contains, "счетовод"), 1, "Длъжност съдържа счетовод"},
        {"a number", term("CONTRACT_NUMBER", FilterOp::GreaterOrEqual, "1"), 2, "Номер >= 1"},
    };
    // Each case starts from a fresh FilterState, so its single term replaces the previous filter
    // rather than adding to it. The printed title gets the filter's text in parentheses.
    for (const auto& c : cases) {
        FilterState state;
        state.terms = {c.term};
        w->applyFilter(state);
        QVERIFY2(w->result()->recordCount() == c.rows, c.name);
        QCOMPARE(w->printedTitle(), QStringLiteral("Персонал към 15.03.2026 (") + QString::fromUtf8(c.text) + QLatin1Char(')'));
        QVERIFY(w->actNoFilter->isEnabled());
    }
    // A value that is not a number leaves the rows as they were.
    FilterState wrong;
    wrong.terms = {term("CONTRACT_NUMBER", FilterOp::Greater, "едно")};
    // The ConversionError must escape applyFilter, and the two rows read before stay shown.
    QVERIFY_THROWS_EXCEPTION(ConversionError, w->applyFilter(wrong));
    QCOMPARE(w->result()->recordCount(), 2);
    // A new report keeps the filter; "Без филтър" shows every row again.
    FilterState office;
    office.terms = {term("OFFICE", FilterOp::Equal, "Счетоводител")};
    w->applyFilter(office);
    // Running the report again keeps the office filter, so only the accountant is left.
    QVERIFY(w->RunReport());
    QCOMPARE(w->result()->recordCount(), 1);
    // "Без филтър" brings back both rows and the plain title.
    w->actNoFilter->trigger();
    QCOMPARE(w->result()->recordCount(), 2);
    QCOMPARE(w->printedTitle(), QStringLiteral("Персонал към 15.03.2026"));
    main->close();
}

QTEST_MAIN(TestUiPersonnelReports)
#include "test_ui_personnel_reports.moc"
