// The statistics window from its command: a wrong period refused, the headcount report of
// a small company composed from its contracts and sheets.
#include "test_ui_support.h"

#include "message_box.h"
#include "report/report_paint.h"
#include "statistics.h"

#include <QAction>
#include <QComboBox>

using namespace uitest;

namespace {

// Three persons: a full-time man, a part-time woman (4 hours) hired in February 2026, and
// a man hired, terminated and hired again within the period. Sheets of January and
// February 2026.
void AddFixture(Workspace& ws)
{
    // The reference rows are committed in a transaction of their own before the company row is
    // inserted. The key generator passed here returns 0 on every call.
    InTransaction(ws.dm->Transaction, [&] { testsupport::PayrollRows(ws.dm->Transaction, [] { return 0; }).addReferenceRows(); });
    // `ws.exec` commits this row at once. The contracts below pass the same 1 as their second
    // argument only for hirings, so that argument is not this company's ID.
    ws.exec(QStringLiteral("insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, BULSTAT, CITY_ID, ADDRESS) values "
                           "(1, 'Веск ООД', 'Петър Петров', 'Управител', '123456789', 900001, 'ул. Витоша 2')"));
    InTransaction(ws.dm->Transaction, [&] {
        // Each call of the generator returns `++key`, so the rows of this transaction get the keys
        // 900101, 900102, … in the order they are added.
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        const QVariantMap full{{"INSURANCE_TYPE_ID", 28}, {"HOURS", QTime(8, 0)}, {"PRACTICE", 100}};
        // The part-time terms differ from the full-time ones only in HOURS (4 instead of 8) and
        // PRACTICE (0 instead of 100).
        QVariantMap part = full;
        part["HOURS"] = QTime(4, 0);
        part["PRACTICE"] = 0;
        const int man = rows.addPerson();
        rows.addContract(man, 1, QDate(2020, 1, 6), full);
        const int woman = rows.addPerson();
        // Only this person is given SEX_ID 2, which is why the report's women line expects exactly
        // 1.
        ExecSQL(ws.dm->Transaction, QStringLiteral("update PERSONS set SEX_ID = 2 where ID = ?"), {woman});
        rows.addContract(woman, 1, QDate(2026, 2, 2), part);
        const int again = rows.addPerson();
        // The second argument is 1 for each hiring and 3 for the termination on 20 January. This
        // gives one person leaving and, with the woman's hiring, three hirings inside
        // January–February.
        rows.addContract(again, 1, QDate(2026, 1, 5), full);
        rows.addContract(again, 3, QDate(2026, 1, 20), full);
        rows.addContract(again, 1, QDate(2026, 2, 16), full);
        const int jan = rows.addSheet(QDate(2026, 1, 1), 2);
        const int feb = rows.addSheet(QDate(2026, 2, 1), 2);
        // Every line has insurance type 28 and a gross of 1000, so the five lines add up to 5000
        // in the wages tests.
        auto line = [&](int sheet, int person, const QTime& hours, int days, int work) {
            rows.addLine(sheet, person, {{"INSURANCE_TYPE_ID", 28}, {"HOURS", hours}, {"DAYS", days}, {"WORK_DAYS", work},
                                         {"BRUTO", 1000.0}});
        };
        // WORK_DAYS 20 + 10 + 20 + 20 + 10 = 80 person-days. Hours are 20×8 + 10×8 + 20×8 + 20×4 +
        // 10×8 = 560.
        line(jan, man, QTime(8, 0), 20, 20);
        line(jan, again, QTime(8, 0), 20, 10);
        line(feb, man, QTime(8, 0), 20, 20);
        line(feb, woman, QTime(4, 0), 20, 20);
        line(feb, again, QTime(8, 0), 20, 10);
    });
}

// Returns column 1 of the row whose column 0 equals `text`, skipping `occurrence` earlier matches.
// With occurrence 1 the first match only decrements it to 0 and the second match is returned.
// "(none)" makes a missing label visible in a failed comparison.
QString Value(MemTable* t, const QString& text, int occurrence = 0)
{
    for (int row = 0; row < t->recordCount(); ++row)
        if (t->rowValue(row, 0).toString() == text && occurrence-- == 0)
            return t->rowValue(row, 1).toString();
    return QStringLiteral("(none)");
}

}  // namespace

class TestUiStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusesWrongPeriodFromCommand();
    void headcountReport();
    void wagesByGroup();
    void headcountAndWagesTable();
};

void TestUiStatistics::refusesWrongPeriodFromCommand()
{
    // Every byte of the rights is set to 255 before the main window is built from the current
    // user.
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    auto main = ShowMainWindow(ws);
    ModalAnswers answers;
    bool seen = false;
    // The command opens the statistics window modally. This check runs from the wait's timer
    // inside that modal loop, and first confirms the defaults: January to December of the current
    // year and no group.
    onDialog<TfrmStatistics>(answers, [&](TfrmStatistics* d) {
        seen = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Статистика"));
        QCOMPARE(d->fromMonth(), QDate(QDate::currentDate().year(), 1, 1));
        QCOMPARE(d->toMonth(), QDate(QDate::currentDate().year(), 12, 1));
        QCOMPARE(d->group(), -1);
        // The start month lies after the end month, so each report must refuse the period.
        d->setPeriod(QDate(2026, 3, 1), QDate(2026, 2, 1));
        for (const char* report : {"aShow0", "aShow1", "aShow2"}) {
            // The answer is queued before the trigger because the trigger blocks in the message
            // box's modal loop. Each wait starts only after the previous box has closed, so each
            // box's text is collected once.
            answers.answer(MessageButtonText(MsgButton::Ok));
            d->findChild<QAction*>(QLatin1String(report))->trigger();
        }
    });
    main->command(QStringLiteral("aSTATISTICS"))->trigger();
    QVERIFY(seen);
    // All three report actions must have shown the same refusal; the OK answers only close the
    // boxes.
    QCOMPARE(answers.messages.count(QStringLiteral("Некоректен период!")), 3);
}

void TestUiStatistics::headcountReport()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    // The window is built directly over the database module; no main window is needed to compute
    // its tables.
    TfrmStatistics d(*ws.dm);
    d.setPeriod(QDate(2026, 1, 1), QDate(2026, 2, 1));
    MemTable* t = d.headcountTable(this);
    // Only the full-time man's contract, from 2020, is in force on 1 January 2026.
    QCOMPARE(Value(t, QStringLiteral("Наличност по списък в началото на периода:")), QStringLiteral("1"));
    // The hirings on 5 January, 2 February and 16 February make three.
    QCOMPARE(Value(t, QStringLiteral("Приети от началото на периода:")), QStringLiteral("3"));
    QCOMPARE(Value(t, QStringLiteral("в т.ч. постъпили за първи път от образователната система:")), QStringLiteral("1"));
    QCOMPARE(Value(t, QStringLiteral("Напуснали през периода:")), QStringLiteral("1"));
    // The man, the woman and the rehired person are all employed at the end of February.
    QCOMPARE(Value(t, QStringLiteral("Наличност по списък в края на периода:")), QStringLiteral("3"));
    QCOMPARE(Value(t, QStringLiteral("жени:")), QStringLiteral("1"));
    QCOMPARE(Value(t, QStringLiteral("наети на непълно работно време:")), QStringLiteral("1"));
    // (1 + 0.5) in January, (1 + 0.5 + 0.5) in February: 3.5 / 2 months.
    QCOMPARE(Value(t, QStringLiteral("Общо:")), QStringLiteral("2"));
    QCOMPARE(Value(t, QStringLiteral("Отработени човекодни:")), QStringLiteral("80"));
    QCOMPARE(Value(t, QStringLiteral("Отработени човекочасове:")), QStringLiteral("560"));
    // The composed form must fit on one page. The picture is written only when VESK_PICTURES names
    // a folder.
    const LaidOutReport r = LayoutReport(HeadcountForm(d.companyName(), d.periodText(), t));
    QCOMPARE(r.pageCount(), 1);
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty())
        RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/statistics.png"));
}

void TestUiStatistics::wagesByGroup()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    InTransaction(ws.dm->Transaction, [&] {
        int key = 901000;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        const int pensioner = rows.addPerson();   // code 04
        rows.addContract(pensioner, 1, QDate(2025, 1, 6), {{"INSURANCE_TYPE_ID", 31}, {"HOURS", QTime(8, 0)}});
        // The February sheet of the fixture is found by its month; max(ID) picks the highest ID if
        // the month has more than one sheet.
        const int feb = SelectValue(ws.dm->Transaction, QStringLiteral("select max(ID) from VEDO where FOR_MONTH = '2026-02-01'")).toInt();
        rows.addLine(feb, pensioner, {{"INSURANCE_TYPE_ID", 31}, {"HOURS", QTime(8, 0)}, {"DAYS", 20}, {"WORK_DAYS", 20},
                                      {"BRUTO", 700.0}, {"WORK_SUM", 700.0}});
    });
    TfrmStatistics d(*ws.dm);
    d.setPeriod(QDate(2026, 1, 1), QDate(2026, 2, 1));
    MemTable* all = d.wagesTable(this);
    // Five lines of 1000 each; the woman's 1000 of February.
    QCOMPARE(Value(all, QStringLiteral("Работна заплата")), QStringLiteral("5000.00"));
    // Women 1000 plus men 4000 equals the 5000 total above.
    QCOMPARE(Value(all, QStringLiteral("Работна заплата жени")), QStringLiteral("1000.00"));
    QCOMPARE(Value(all, QStringLiteral("Работна заплата мъже")), QStringLiteral("4000.00"));
    auto* group = d.findChild<QComboBox*>(QStringLiteral("cbGroup"));
    // Choosing the "Код 04" entry must map to group 1, and the table is computed again for that
    // group alone.
    group->setCurrentIndex(group->findText(QStringLiteral("Код 04")));
    QCOMPARE(d.group(), 1);
    MemTable* code04 = d.wagesTable(this);
    // Only the pensioner's February line, with BRUTO and WORK_SUM of 700, belongs to this group.
    QCOMPARE(Value(code04, QStringLiteral("Работна заплата")), QStringLiteral("700.00"));
    QCOMPARE(Value(code04, QStringLiteral("Основна заплата за отработено време")), QStringLiteral("700.00"));
    const LaidOutReport r = LayoutReport(WagesForm(d.companyName(), d.periodText(), QStringLiteral("евро"), code04));
    QCOMPARE(r.pageCount(), 1);
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty())
        RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/statistics_wages.png"));
}

void TestUiStatistics::headcountAndWagesTable()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    TfrmStatistics d(*ws.dm);
    d.setPeriod(QDate(2026, 1, 1), QDate(2026, 2, 1));
    MemTable* t = d.headcountWagesTable(this);
    // The combined table has 15 rows, and the totals are read from its first record.
    QCOMPARE(t->recordCount(), 15);
    t->first();
    // 3.5 weighted persons over 2 months; 5 lines of 1000.
    QCOMPARE(t->value(QStringLiteral("ALL")).toInt(), 2);
    QCOMPARE(t->value(QStringLiteral("WAGES")).toInt(), 5000);
    QCOMPARE(d.wagesCaption(), QStringLiteral("Средства за работна заплата в евро"));
    const LaidOutReport r = LayoutReport(HeadcountWagesForm(d.companyName(), d.periodText(), d.wagesCaption(), t));
    QCOMPARE(r.pageCount(), 1);
    QStringList texts;
    // The text of every item on the first page is collected, so that company, period and row
    // captions can be looked up by exact match.
    for (const PlacedItem& item : r.pages[0].items)
        texts << r.textOf(item, 0);
    QVERIFY(texts.contains(QStringLiteral("Веск ООД")));
    QVERIFY(texts.contains(QStringLiteral("за периода от Януари, 2026 до Февруари, 2026")));
    QVERIFY(texts.contains(QStringLiteral("  в т.ч. без лицата в отпуск по майчинство")));
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty())
        RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/statistics_table.png"));
}

QTEST_MAIN(TestUiStatistics)
#include "test_ui_statistics.moc"
