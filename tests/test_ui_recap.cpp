// The window that adds recapitulations of several sheets through their text files.
#include "test_ui_support.h"

#include "files/atomic_file.h"
#include "message_box.h"
#include "recap_add.h"
#include "recap_other.h"
#include "recap_description.h"
#include "recap_fields.h"
#include "dataset_model.h"
#include "detail_pane.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStringEncoder>

using namespace uitest;

namespace {

// The rows are given out of number order, 2 before 1, so the window's own ordering is tested
// below. Row n=1 has all=1100 and row n=2 has all=1150.5.
std::vector<RecapResultRow> Rows()
{
    std::vector<RecapResultRow> rows(2);
    rows[0] = {2, 1, 11, QStringLiteral("Бруто и премии"), {}, 1150.5};
    rows[1] = {1, 0, 10, QStringLiteral("Брутна заплата"), {}, 1100};
    return rows;
}

// Actions are looked up by object name, so the names passed must match the window's own.
void Trigger(TfrmAddRecap& w, const char* action)
{
    w.findChild<QAction*>(QLatin1String(action))->trigger();
}

}  // namespace

class TestUiRecap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesAndAddsItsOwnFile();
    void refusesBadFileWhole();
    void computesAndHandsOverToAdding();
    void definesRowsOnItsScreens();
    void deletingADefinitionTakesItsRows();
};

void TestUiRecap::savesAndAddsItsOwnFile()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("recap.txt"));
    TfrmAddRecap w(QStringLiteral("Рекапитулация от ведомост за Заплати N 1 за Февруари, 2026"), Rows());
    w.show();
    // chooseFile is replaced so no file dialog opens and every save or load uses the temporary
    // path. Its bool argument is ignored.
    w.chooseFile = [&](bool) { return file; };
    QCOMPARE(w.rows().front().n, 1);  // ordered by number
    ModalAnswers answers;
    // One Ok is queued for the message that says the file was written.
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aSave");
    QStringEncoder cp1251("windows-1251");
    // Each row is written as n#second value#name#all# with CRLF, in n order and encoded in
    // windows-1251. The third value of a row is not written.
    const QByteArray expected = cp1251.encode(QStringLiteral("1#0#Брутна заплата#1100#\r\n2#1#Бруто и премии#1150.5#\r\n"));
    QCOMPARE(ReadWholeFile(file), expected);
    // Loading asks for confirmation (Yes) and then reports success (Ok).
    answers.answer(MessageButtonText(MsgButton::Yes));
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    // The messages are listed in the order they appeared: save, confirm load, loaded.
    QCOMPARE(answers.messages,
             (QStringList{QStringLiteral("Рекапитулацията е записана!"),
                          QStringLiteral("Потвърдете зареждането(добавянето) на рекапитулация от ") + file + QStringLiteral(" !"),
                          QStringLiteral("Рекапитулацията е заредена(добавена)!")}));
    // Loading adds the file's amounts to the rows: 1100+1100 = 2200 and 1150.5+1150.5 = 2301.
    QCOMPARE(w.rows().at(0).all, 2200.0);
    QCOMPARE(w.rows().at(1).all, 2301.0);
    // After loading, the memo ends with a blank line and then the loaded file's path.
    QVERIFY(w.memoText().endsWith(QStringLiteral("\n\n") + file));
}

void TestUiRecap::refusesBadFileWhole()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("bad.txt"));
    // The second line's amount "abc" is not a number. The first line is valid but must not be
    // applied either.
    WriteFileAtomically(file, "1#0#Брутна#5#\r\n2#0#Друго#abc#\r\n");
    TfrmAddRecap w(QStringLiteral("Рекапитулация"), Rows());
    w.chooseFile = [&](bool) { return file; };
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    QCOMPARE(answers.messages,
             QStringList{file + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!")});
    // Nothing was added: row 0 keeps 1100 and not 1100+5.
    QCOMPARE(w.rows().size(), size_t(2));
    QCOMPARE(w.rows().at(0).all, 1100.0);
}

// Two departments, a definition with a summary row, a sheet with a line in each; checking
// one department leaves the other out of the total; "Добяване" hands the rows over.
void TestUiRecap::computesAndHandsOverToAdding()
{
    Workspace ws;
    ws.connect();
    InTransaction(ws.dm->Transaction, [&] { testsupport::PayrollRows(ws.dm->Transaction, [] { return 0; }).addReferenceRows(); });
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'Цех', 'а')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900002, 'Администрация', 'б')"));
    ws.exec(QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900001, 'Заплати')"));
    // This definition has a plain row for field 13 and a summary row (CALC 1) whose members, in
    // R_D_FIELDS_L, are fields 13 and 118.
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_ID) values (900001, 900001, 1, 0, 13)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_NAME) "
                           "values (900002, 900001, 2, 1, 'Бруто и брой')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900001, 900002, 13)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900002, 900002, 118)"));
    int sheet = 0;
    InTransaction(ws.dm->Transaction, [&] {
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        // One February 2026 sheet with one line in each department: gross 1000 in 900001 and 800
        // in 900002.
        sheet = rows.addSheet(QDate(2026, 2, 1), 2);
        rows.addLine(sheet, rows.addPerson(), {{"DEPARTAMENT_ID", 900001}, {"BRUTO", 1000.0}});
        rows.addLine(sheet, rows.addPerson(), {{"DEPARTAMENT_ID", 900002}, {"BRUTO", 800.0}});
    });
    RecapSheet s;
    s.sheetId = sheet;
    s.typeName = QStringLiteral("заплати");
    s.number = 1;
    s.month = QDate(2026, 2, 1);
    // The heading gives field BRUTO the name shown as the first row's name.
    s.headings = {{QStringLiteral("BRUTO"), QStringLiteral("Брутна заплата")}};
    TfrmRecapOther w(*ws.dm, s);
    // The title is built from the type name as given, the number and the month's name with its
    // year.
    QCOMPARE(w.printTitle(), QStringLiteral("Рекапитулация от ведомост за заплати N 1 за Февруари, 2026"));
    auto rows = w.compute();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].name, QStringLiteral("Брутна заплата"));
    // Gross over all lines is 1000+800 = 1800. The summary row is 1802, so field 118 adds 1 for
    // each of the two lines.
    QCOMPARE(rows[0].all, 1800.0);
    QCOMPARE(rows[1].all, 1802.0);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstDepartments"));
    // Item 1 of the department list is Цех. Checking it limits the totals to that department.
    QCOMPARE(list->item(1)->text(), QStringLiteral("Цех"));
    list->item(1)->setCheckState(Qt::Checked);
    rows = w.compute();
    QCOMPARE(rows[0].all, 1000.0);
    // For department 900001 alone, the summary is 1000+1 = 1001.
    QCOMPARE(rows[1].departments.value(900001), 1001.0);
    ModalAnswers answers;
    bool seen = false;
    // The handler checks that the adding window takes the report's title and the
    // department-limited rows.
    onDialog<TfrmAddRecap>(answers, [&](TfrmAddRecap* adding) {
        seen = true;
        QCOMPARE(adding->windowTitle(), w.printTitle());
        QCOMPARE(adding->rows().at(1).all, 1001.0);
    });
    w.findChild<QAction*>(QStringLiteral("aAddR"))->trigger();
    // seen proves that aAddR actually opened the adding window.
    QVERIFY(seen);
}

namespace {

// Selects the exact-named entry of the chooser's catalogue. A failed QVERIFY2 here returns from
// this helper only; QTest still records the failure.
void Choose(TFieldChooser* f, const QString& name)
{
    const auto found = f->catalogueList()->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    f->catalogueList()->setCurrentItem(found.first());
}

// Returns the item texts in list order.
QStringList Shown(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

}  // namespace

// "Описание" of the recapitulations window: a definition typed in Cyrillic gets gross pay
// and a summary row on the chooser. A stored definition whose plain row and summary member
// are programme slots not in force this month keeps both when saved from this month.
void TestUiRecap::definesRowsOnItsScreens()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    ws.exec(QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900001, 'Вноски')"));
    // The stored definition 'Вноски' has a plain row for slot 93 and a summary 'Бруто и фонд' over
    // fields 13 and 92. Slots 93 and 92 are the ones shown below as not used for the month.
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_ID) values (900001, 900001, 1, 0, 93)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_NAME) "
                           "values (900002, 900001, 2, 1, 'Бруто и фонд')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900001, 900002, 13)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900002, 900002, 92)"));
    RecapSheet sheet;
    sheet.typeName = QStringLiteral("заплати");
    sheet.number = 1;
    sheet.month = QDate(2026, 2, 1);
    sheet.headings = {{QStringLiteral("BRUTO"), QStringLiteral("Брутна заплата")}, {QStringLiteral("SE25"), QStringLiteral("SE25")}};
    TfrmRecapOther w(*ws.dm, sheet);
    QVERIFY(!FindRecapField(w.catalogue(), 92));  // SE25, shown by the grid, is in force in no month here
    ModalAnswers answers;
    bool seen = false;
    auto describe = [&](TfrmRecapDescription* d) {
        // Only the stored definition is listed.
        QCOMPARE(d->dataSet()->recordCount(), 1);
        // The stored definition as it is: the unknown slot by its number, the members below.
        QCOMPARE(d->fieldsPane()->dataSet()->recordCount(), 2);
        // Moving to the last row, the summary, makes the members pane show its two members.
        d->fieldsPane()->dataSet()->last();
        QCOMPARE(d->membersPane()->dataSet()->recordCount(), 2);
        DataSetModel* members = d->membersPane()->grid()->model();
        // A known member is shown by its name, not its number.
        QCOMPARE(members->cellText(0, members->columnOf(QStringLiteral("FIELD_ID"))), QStringLiteral("Брутна заплата"));
        // Saved unchanged from this month's chooser.
        onDialog<TfrmFields>(answers, [&](TfrmFields* f) {
            // Slots that are not in force are listed as "Поле N (не се използва за месеца)" and
            // are not dropped.
            QCOMPARE(Shown(f->chosenList()), (QStringList{QStringLiteral("Поле 93 (не се използва за месеца)"),
                                                          QStringLiteral("Бруто и фонд")}));
            // Selecting the summary row enables aEdit, which opens the summary editor with its
            // members.
            f->chosenList()->setCurrentRow(1);
            QVERIFY(f->aEdit->isEnabled());
            onDialog<TfrmFieldsSum>(answers, [&](TfrmFieldsSum* sum) {
                QCOMPARE(Shown(sum->chosenList()),
                         (QStringList{QStringLiteral("Брутна заплата"), QStringLiteral("Поле 92 (не се използва за месеца)")}));
            });
            f->aEdit->trigger();
            // The definition is saved unchanged; the queries at the end confirm that 93, 13 and 92
            // stayed.
            f->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        });
        d->aFields->trigger();

        // A new definition, its rows chosen.
        onDialog(answers, [&](TfrmBaseEditForm* e) {
            typeText(e->controlOf(QStringLiteral("NAME")), QStringLiteral("Разходи за труд"));
            e->okButton()->click();
        });
        d->actNew->trigger();
        QCOMPARE(d->dataSet()->value(QStringLiteral("NAME")).toString(), QStringLiteral("Разходи за труд"));
        QCOMPARE(d->fieldsPane()->dataSet()->recordCount(), 0);
        onDialog<TfrmFields>(answers, [&](TfrmFields* f) {
            Choose(f, QStringLiteral("Брутна заплата"));
            // aL moves the selected catalogue entry into the chosen list.
            f->aL->trigger();
            Choose(f, QStringLiteral("Брой служители"));
            f->aL->trigger();
            f->chosenList()->setCurrentRow(0);
            onDialog<TfrmFieldsSum>(answers, [&](TfrmFieldsSum* sum) {
                // The expected title ends in a space, so it must match exactly.
                QCOMPARE(sum->windowTitle(), QStringLiteral("Полета "));
                typeText(sum->nameEdit(), QStringLiteral("Бруто и брой"));
                Choose(sum, QStringLiteral("Брутна заплата"));
                sum->aL->trigger();
                Choose(sum, QStringLiteral("Брой служители"));
                sum->aL->trigger();
                sum->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            });
            f->aNew->trigger();
            // The summary row goes after the row that follows the current one: last.
            QCOMPARE(Shown(f->chosenList()), (QStringList{QStringLiteral("Брутна заплата"), QStringLiteral("Брой служители"),
                                                          QStringLiteral("Бруто и брой")}));
            // Summary rows are told apart from plain rows by SummaryRowColour.
            QCOMPARE(f->chosenList()->item(2)->background().color(), SummaryRowColour());
            if (!qEnvironmentVariableIsEmpty("VESK_PICTURES"))
                f->grab().save(qEnvironmentVariable("VESK_PICTURES") + QStringLiteral("/recap_fields.png"));
            f->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        });
        d->aFields->trigger();
        // Saving gave the new definition three rows: two plain rows and the summary.
        QCOMPARE(d->fieldsPane()->dataSet()->recordCount(), 3);
        d->fieldsPane()->dataSet()->last();
        if (!qEnvironmentVariableIsEmpty("VESK_PICTURES"))
            d->window()->grab().save(qEnvironmentVariable("VESK_PICTURES") + QStringLiteral("/recap_description.png"));
    };
    // The description screen is found inside whatever modal window opens. The handler runs the
    // checks and then accepts that window, so that aOpis->trigger() returns.
    answers.expect([&](QWidget* window) {
        auto* d = window->findChild<TfrmRecapDescription*>();
        if (!d) return false;
        seen = true;
        describe(d);
        static_cast<QDialog*>(window)->accept();
        return true;
    });
    w.findChild<QAction*>(QStringLiteral("aOpis"))->trigger();
    QVERIFY(seen);
    // The list of definitions is read again; both definitions are committed as chosen.
    QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("lstRecaps"))->count(), 2);
    // Ordered by L.ID, the old summary's members are still 13 and 92.
    QCOMPARE(ws.committed(QStringLiteral("select list(FIELD_ID, ',') from (select L.FIELD_ID from R_D_FIELDS_L L join R_D_FIELDS F "
                                         "on F.ID = L.R_D_FIELDS_ID where F.RECAP_DESCRIPTION_ID = 900001 order by L.ID)"))
                 .toString(),
             QStringLiteral("13,92"));
    QCOMPARE(ws.committed(QStringLiteral("select FIELD_ID from R_D_FIELDS where RECAP_DESCRIPTION_ID = 900001 and N_ORD = 1")).toInt(),
             93);
    // coalesce shows a plain row by its FIELD_ID and a summary row by its FIELD_NAME, in N_ORD
    // order.
    QCOMPARE(ws.committed(QStringLiteral("select list(coalesce(cast(F.FIELD_ID as varchar(20)), F.FIELD_NAME), ';') from (select FIELD_ID, FIELD_NAME "
                                         "from R_D_FIELDS R join RECAP_DESCRIPTION D on D.ID = R.RECAP_DESCRIPTION_ID "
                                         "where D.NAME = 'Разходи за труд' order by R.N_ORD) F"))
                 .toString(),
             QStringLiteral("13;118;Бруто и брой"));
    // The new summary's members are the two fields chosen in the sum editor.
    QCOMPARE(ws.committed(QStringLiteral("select list(L.FIELD_ID, ',') from R_D_FIELDS_L L join R_D_FIELDS F on F.ID = L.R_D_FIELDS_ID "
                                         "where F.FIELD_NAME = 'Бруто и брой'"))
                 .toString(),
             QStringLiteral("13,118"));
}

// Definition 900001 owns one summary row with one member. 900002 owns none, so zero counts at the
// end show that the delete removed the rows too.
void TestUiRecap::deletingADefinitionTakesItsRows()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    ws.exec(QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900001, 'Вноски')"));
    ws.exec(QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900002, 'Заплати')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_NAME) "
                           "values (900002, 900001, 1, 1, 'Бруто')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900001, 900002, 13)"));
    // The catalogue passed to the description screen is built from three empty inputs.
    const RecapCatalogue catalogue = BuildRecapCatalogue({}, {}, {});
    ModalAnswers answers;
    bool seen = false;
    auto remove = [&](TfrmRecapDescription* d) {
        // Locating 900001 makes 'Вноски' the row that actDelete acts on, not 'Заплати'.
        QVERIFY(d->dataSet()->locate(QStringLiteral("ID"), 900001));
        // The Yes is queued before the delete because the confirmation is modal.
        answers.answer(MessageButtonText(MsgButton::Yes));
        d->actDelete->trigger();
        QCOMPARE(answers.messages.value(0), QStringLiteral("Моля потвърдете изтриването на рекапитулация \"Вноски\""));
    };
    answers.expect([&](QWidget* window) {
        auto* d = window->findChild<TfrmRecapDescription*>();
        if (!d) return false;
        seen = true;
        remove(d);
        static_cast<QDialog*>(window)->accept();
        return true;
    });
    // OpenRecapDescriptions does not return until the handler above accepts its window.
    OpenRecapDescriptions(*ws.dm, catalogue);
    QVERIFY(seen);
    QCOMPARE(ws.committed(QStringLiteral("select list(NAME) from RECAP_DESCRIPTION")).toString(), QStringLiteral("Заплати"));
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from R_D_FIELDS")).toInt(), 0);
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from R_D_FIELDS_L")).toInt(), 0);
}

QTEST_MAIN(TestUiRecap)
#include "test_ui_recap.moc"
