// The accounting screen from its command: the operation of a month composed from the
// sheet, printed and appended to the XML file.
#include "test_ui_support.h"

#include "acc_print.h"
#include "acc_report.h"
#include "acc_schemes.h"
#include "detail_pane.h"
#include "acc_store.h"
#include "acc_xml.h"
#include "error_handler.h"
#include "files/atomic_file.h"
#include "message_box.h"
#include "report/report_paint.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace uitest;

namespace {

// A company with two departments, a salary sheet for February 2026 with an employee in
// each and a management contract, and a scheme booking gross pay of employees of the
// first department.
void AddFixture(Workspace& ws)
{
    // The payroll helper's reference rows are added first, in a transaction of their own, before
    // the departments, company and sheet below that use them.
    InTransaction(ws.dm->Transaction, [&] { testsupport::PayrollRows(ws.dm->Transaction, [] { return 0; }).addReferenceRows(); });
    // Department 900001 is the one the first entry of scheme 1 is limited to (see the ACC_CONT_LD
    // row), so only its lines count toward that entry.
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'Счетоводство', 'ул. Шипка 1')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900002, 'Цех', 'ул. Шипка 2')"));
    // BOS, BOS_OFFICE and CLERK come back as printed text on the operation form, which
    // printsTheOperation checks.
    ws.exec(QStringLiteral("insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, CLERK, BULSTAT, CITY_ID, ADDRESS) values "
                           "(1, 'Веск ООД', 'Петър Петров', 'Управител', 'Мария Иванова', '123456789', 900001, 'ул. Витоша 2')"));
    InTransaction(ws.dm->Transaction, [&] {
        // The counter is pre-incremented, so the first key handed out is 900101; the sheet,
        // persons and lines all draw from it and stay clear of the fixture's fixed 9000xx keys.
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        const int sheet = rows.addSheet(QDate(2026, 2, 1), 2);
        // Each element becomes one person with one line on the sheet: 1500.505 and 700 in
        // department 900001, 900 in department 900002. 1500.505 is expected back rounded as
        // 1500.51, both from Compose and in the exported XML.
        const struct {
            int department, insuranceType;
            double bruto;
        } lines[] = {{900001, 28, 1500.505}, {900002, 28, 900}, {900001, 34, 700}};
        for (const auto& l : lines)
            rows.addLine(sheet, rows.addPerson(),
                         {{"DEPARTAMENT_ID", l.department}, {"INSURANCE_TYPE_ID", l.insuranceType}, {"BRUTO", l.bruto}});
    });
    // Two schemes; the report dialog's combo is expected to list both, with 'Заплати' first.
    ws.exec(QStringLiteral("insert into ACC (ID, NAME) values (1, 'Заплати')"));
    ws.exec(QStringLiteral("insert into ACC (ID, NAME) values (2, 'Управители')"));
    // The credit '421&1' holds an ampersand, which the XML export must escape as &amp;.
    ws.exec(QStringLiteral("insert into ACC_CONT (ID, ACC_ID, ORD, DT, KT) values (1, 1, 1, '604', '421&1')"));
    ws.exec(QStringLiteral("insert into ACC_CONT (ID, ACC_ID, ORD, DT, KT) values (2, 1, 2, '604', '421')"));
    // Entry 1 lists field 13 under TYP 1 only, while entry 2 lists it under TYP 1 and TYP 2. The
    // expected amounts show the difference: 1500.51 for entry 1, and 1500.51 + 900 + 700 = 3100.51
    // for entry 2, which adds the insurance-type-34 line.
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (1, 1, 1, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (2, 2, 1, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (3, 2, 2, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_LD (ID, ACC_CONT_ID, DEPARTAMENT_ID) values (1, 1, 900001)"));
    // 'update or insert ... matching (OPT)' replaces an existing ADT option instead of adding a
    // second row with the same OPT.
    ws.exec(QStringLiteral("update or insert into OPTIONS (ID, OPT, VAL) values (900001, 'ADT', 'ЗАПЛ') matching (OPT)"));
    // Rows the screens add take their keys after the fixture's.
    for (const char* generator : {"ACC_GEN_ID", "ACC_CONT_GEN_ID", "ACC_CONT_L_GEN_ID", "ACC_CONT_LD_GEN_ID"})
        ws.exec(QStringLiteral("alter sequence %1 restart with 100").arg(QLatin1String(generator)));
}

// Fails the check with the field's name when the control bound to the field is not a line edit;
// the edit is cleared first so the typed text replaces the value the form proposed instead of
// being appended to it.
void SetText(TfrmBaseEditForm* d, const QString& field, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(d->controlOf(field));
    QVERIFY2(e, qPrintable(field));
    e->clear();
    typeText(e, text);
}

// Chooses the fields named on a chooser (in this order) and saves.
void ChooseAndSave(TfrmAccFields* f, const QStringList& names)
{
    for (const QString& name : names) {
        // Matching is exact, so a name must equal the catalogue item's text in full; a missing
        // name stops the helper at the check below.
        const auto found = f->catalogueList()->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        // aL acts on the current item, so each name is made current before the action is
        // triggered; choosing names one by one keeps the order given.
        f->catalogueList()->setCurrentItem(found.first());
        f->aL->trigger();
    }
    // Saving closes the chooser; with an empty list it saves whatever remains chosen, which
    // anEntryIsOneUnitWithItsFields uses after removing everything.
    f->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
}

}  // namespace

// QTEST_MAIN runs the private slots in declaration order, and each one builds its own Workspace,
// so they share no database state.
class TestUiAccounting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composesTheMonthsEntries();
    void exportsFromTheCommand();
    void refusesWithoutScheme();
    void printsTheOperation();
    void describesASchemeOnItsScreens();
    void anEntryIsOneUnitWithItsFields();
    void choosersOfferEarlierProgrammes();
};

void TestUiAccounting::composesTheMonthsEntries()
{
    Workspace ws;
    ws.connect();
    // An exception from the fixture is turned into a readable test failure through ErrorText
    // instead of escaping the slot.
    try {
        AddFixture(ws);
    } catch (const std::exception& e) {
        QFAIL(qPrintable(ErrorText(e)));
    }
    // Compose runs inside a transaction and returns one line per entry of scheme 1, in ORD order,
    // for the month starting 1 February 2026.
    const auto lines = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Compose(1, QDate(2026, 2, 1));
    });
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines[0].credit, QStringLiteral("421&1"));
    QCOMPARE(lines[0].amount, 1500.51);         // the first department's employees
    QCOMPARE(lines[1].amount, 1500.51 + 900 + 700);  // everybody, managers included
    // March has no salary sheet, yet Compose still returns both entries, and the second one comes
    // back with amount 0.0; indexing none[1] relies on that.
    const auto none = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Compose(1, QDate(2026, 3, 1));
    });
    QCOMPARE(none[1].amount, 0.0);
}

void TestUiAccounting::exportsFromTheCommand()
{
    // The main window's commands depend on the current user, so the user is set before the window
    // is shown.
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws);
    const QString file = ws.folder.file(QStringLiteral("acc.xml"));
    ModalAnswers answers;
    bool seen = false;
    // The handler runs when the modal report dialog opens from the command at the end; seen proves
    // it actually ran.
    onDialog<TfrmAccReport>(answers, [&](TfrmAccReport* d) {
        seen = true;
        auto* scheme = d->findChild<QComboBox*>(QStringLiteral("cbScheme"));
        QCOMPARE(scheme->count(), 2);
        QCOMPARE(scheme->itemText(0), QStringLiteral("Заплати"));
        scheme->setCurrentIndex(0);
        // Any day of the month selects the month, and the document is compared below against
        // Document(1, 1 February 2026).
        d->setMonth(QDate(2026, 2, 10));
        // Replacing chooseFile skips the file dialog and sends both exports to the same file.
        d->chooseFile = [&](const QString&) { return file; };
        // A message box is modal, so its answer is queued before each trigger. The first export
        // creates the file and the second appends to it, which gives the two different messages
        // checked below.
        for (int i = 0; i < 2; ++i) {
            answers.answer(MessageButtonText(MsgButton::Ok));
            d->findChild<QAction*>(QStringLiteral("aFile"))->trigger();
        }
    });
    main->command(QStringLiteral("aAccReport"))->trigger();
    QVERIFY(seen);
    QCOMPARE(answers.messages, (QStringList{QStringLiteral("Осчетоводяването е създадено!"),
                                            QStringLiteral("Осчетоводяването е добавенено!")}));
    // The same bytes as the document the store gives vesk-admin, twice.
    const AccDocument d = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Document(1, QDate(2026, 2, 1));
    });
    QCOMPARE(d.description, QStringLiteral("Заплати за Февруари, 2026"));
    // Two exports to one file must equal appending the same document twice, starting from empty
    // bytes. A second export that overwrote the file would fail this comparison.
    QCOMPARE(ReadWholeFile(file), AppendAccDocument(AppendAccDocument({}, d, {}), d, {}));
    QVERIFY(ReadWholeFile(file).contains("credit=\"421&amp;1\" amount=\"1500.51\""));
}

void TestUiAccounting::refusesWithoutScheme()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    // The dialog is built directly and no scheme is chosen, so exportFile has nothing to compose
    // from.
    TfrmAccReport d(*ws.dm);
    const QString file = ws.folder.file(QStringLiteral("acc.xml"));
    d.chooseFile = [&](const QString&) { return file; };
    QVERIFY_THROWS_EXCEPTION(AppError, d.exportFile());
    // The refusal comes before anything is written, so the chosen file never appears.
    QVERIFY(!QFile::exists(file));
}

void TestUiAccounting::printsTheOperation()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    // Company and Compose read through the same transaction, and the pair is unpacked by
    // structured binding.
    const auto [company, lines] = InTransaction(ws.dm->Transaction, [&] {
        const AccStore store(ws.dm->Database, ws.dm->Transaction);
        return std::make_pair(store.Company(), store.Compose(1, QDate(2026, 2, 1)));
    });
    // The result table is parented to the test object and deleted explicitly once the layout has
    // been read.
    MemTable* table = AccResultTable(lines, this);
    const LaidOutReport r = LayoutReport(AccOperationForm(company, QStringLiteral("Заплати за Февруари, 2026"), QDate(2026, 2, 1), table));
    QCOMPARE(r.pageCount(), 1);
    QStringList texts;
    for (const PlacedItem& i : r.pages[0].items)
        texts << r.textOf(i, 0);
    // 3100.51 is entry 2's total, 1500.51 + 900 + 700; the remaining strings come from the company
    // row and the form's own label for the clerk.
    for (const char* t : {"Веск ООД", "Заплати за Февруари, 2026", "421&1", "1500.51", "3100.51", "Управител", "Петър Петров",
                          "Главен счетоводител", "Мария Иванова"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // A picture is rendered only when VESK_PICTURES names a folder; the checks do not depend on
    // it.
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty())
        RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/accounting.png"));
    delete table;
}

// "Описание на счетоводни операции": a scheme and its entry typed in Cyrillic, the entry fed
// by the gross pay of employment contracts and the fees of civil contracts and limited to
// one department; the month's operation prints it.
void TestUiAccounting::describesASchemeOnItsScreens()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws);
    auto* schemes = RunCommand<TfrmACC>(*main, "aACC");
    QVERIFY(schemes);
    ModalAnswers answers;
    // The edit form handler is queued before actNew fires; the name holds an ampersand so that the
    // form and the stored value both keep it literally.
    onDialog(answers, [&](TfrmBaseEditForm* d) {
        typeText(d->controlOf(QStringLiteral("NAME")), QStringLiteral("Премии & хонорари"));
        d->okButton()->click();
    });
    schemes->actNew->trigger();
    QCOMPARE(schemes->dataSet()->value(QStringLiteral("NAME")).toString(), QStringLiteral("Премии & хонорари"));
    // The new scheme's key comes from the generator restarted by the fixture, so it cannot collide
    // with schemes 1 and 2.
    const int scheme = schemes->dataSet()->value(QStringLiteral("ID")).toInt();
    TDetailPane* entries = schemes->entriesPane();
    QCOMPARE(entries->dataSet()->recordCount(), 0);
    QStringList titles;
    onDialog<TfrmEditAccCont>(answers, [&](TfrmEditAccCont* d) {
        // The first entry of a new scheme proposes ORD 1; with two existing entries, scheme 1
        // proposes 3 in the next test.
        QCOMPARE(qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("ORD")))->text(), QStringLiteral("1"));
        SetText(d, QStringLiteral("DT"), QStringLiteral("604 Разходи"));
        SetText(d, QStringLiteral("KT"), QStringLiteral("421 \"Персонал\""));
        // aTD opens the chooser titled 'Трудови договори' and aGD the one titled 'Граждански
        // договори'; the collected titles check which action opened which chooser.
        onDialog<TfrmAccFields>(answers, [&](TfrmAccFields* f) {
            titles << f->windowTitle();
            ChooseAndSave(f, {QStringLiteral("Брутна заплата")});
        });
        d->aTD->trigger();
        onDialog<TfrmAccFields>(answers, [&](TfrmAccFields* f) {
            titles << f->windowTitle();
            ChooseAndSave(f, {QStringLiteral("Сума")});
        });
        d->aGD->trigger();
        TDetailPane* departments = d->departmentsPane();
        QVERIFY(departments);
        // The department is picked through the lookup frame's value, 900001, and the pane then
        // shows its resolved name.
        onDialog(answers, [&](TfrmBaseEditForm* l) {
            auto* frame = l->findChild<TfmLookupFrame*>();
            QVERIFY(frame);
            frame->setValue(900001);
            l->okButton()->click();
        });
        departments->actNew->trigger();
        QCOMPARE(departments->dataSet()->recordCount(), 1);
        QCOMPARE(departments->dataSet()->value(QStringLiteral("DEPARTAMENT_ID_NAME")).toString(), QStringLiteral("Счетоводство"));
        if (!qEnvironmentVariableIsEmpty("VESK_PICTURES"))
            d->grab().save(qEnvironmentVariable("VESK_PICTURES") + QStringLiteral("/accounting_entry.png"));
        d->okButton()->click();
    });
    entries->actNew->trigger();
    QCOMPARE(titles, (QStringList{QStringLiteral("Трудови договори"), QStringLiteral("Граждански договори")}));
    QCOMPARE(entries->dataSet()->recordCount(), 1);
    QCOMPARE(entries->dataSet()->value(QStringLiteral("KT")).toString(), QStringLiteral("421 \"Персонал\""));
    if (!qEnvironmentVariableIsEmpty("VESK_PICTURES"))
        main->grab().save(qEnvironmentVariable("VESK_PICTURES") + QStringLiteral("/accounting_schemes.png"));
    // Committed, as another workstation sees it.
    const int entry = entries->dataSet()->value(QStringLiteral("ID")).toInt();
    // committed reads through another connection, so these rows must already be committed when the
    // entry's dialog closes. '1:13,3:1' is TYP 1 with field 13 from the first chooser and TYP 3
    // with field 1 from the second.
    QCOMPARE(ws.committed(QStringLiteral("select list(TYP || ':' || FIELD_ID, ',') from ACC_CONT_L where ACC_CONT_ID = ?"), {entry})
                 .toString(),
             QStringLiteral("1:13,3:1"));
    QCOMPARE(ws.committed(QStringLiteral("select DEPARTAMENT_ID from ACC_CONT_LD where ACC_CONT_ID = ?"), {entry}).toInt(), 900001);
    const auto [company, lines] = InTransaction(ws.dm->Transaction, [&] {
        const AccStore store(ws.dm->Database, ws.dm->Transaction);
        return std::make_pair(store.Company(), store.Compose(scheme, QDate(2026, 2, 1)));
    });
    QCOMPARE(lines.size(), size_t(1));
    // Only the 1500.51 line counts: the 700 line shares department 900001 but is not taken by TYP
    // 1, and the sheet has no fees for the month.
    QCOMPARE(lines[0].amount, 1500.51);  // the first department's employee; no fees that month
    MemTable* table = AccResultTable(lines, this);
    const LaidOutReport r = LayoutReport(AccOperationForm(company, QStringLiteral("Премии & хонорари за Февруари, 2026"), QDate(2026, 2, 1), table));
    QStringList texts;
    for (const PlacedItem& i : r.pages[0].items) texts << r.textOf(i, 0);
    // Both the debit and the credit appear exactly as typed, quotes included, along with the
    // form's note about the currency.
    for (const char* t : {"604 Разходи", "421 \"Персонал\"", "1500.51", "Сумите са в евро"}) QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty()) RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/accounting_scheme.png"));
    delete table;
}

// "Отказ" on a new entry takes it away with the fields chosen for it meanwhile, and undoes a
// new choice on an existing one; deleting an entry deletes its fields and departments.
void TestUiAccounting::anEntryIsOneUnitWithItsFields()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws);
    auto* schemes = RunCommand<TfrmACC>(*main, "aACC");
    QVERIFY(schemes);
    // Scheme 1 is made current so that its two fixture entries fill the entries pane.
    QVERIFY(schemes->dataSet()->locate(QStringLiteral("ID"), 1));
    QCOMPARE(schemes->entriesPane()->dataSet()->recordCount(), 2);
    ModalAnswers answers;
    onDialog<TfrmEditAccCont>(answers, [&](TfrmEditAccCont* d) {
        // A field chosen through aKS on an unsaved entry must disappear together with the entry
        // when the dialog is cancelled.
        QCOMPARE(qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("ORD")))->text(), QStringLiteral("3"));
        onDialog<TfrmAccFields>(answers, [&](TfrmAccFields* f) { ChooseAndSave(f, {QStringLiteral("ДОД")}); });
        d->aKS->trigger();
        d->cancelButton()->click();
    });
    schemes->entriesPane()->actNew->trigger();
    // After the cancel, both the pane and the committed tables still hold only the fixture's two
    // entries and three field rows.
    QCOMPARE(schemes->entriesPane()->dataSet()->recordCount(), 2);
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT")).toInt(), 2);
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT_L")).toInt(), 3);
    // An existing entry's chooser shows its fields; "Отказ" of the entry undoes a new choice.
    onDialog<TfrmEditAccCont>(answers, [&](TfrmEditAccCont* d) {
        onDialog<TfrmAccFields>(answers, [&](TfrmAccFields* f) {
            // The existing entry's chooser opens on its stored field 13. aRAll asks for
            // confirmation, so Yes is queued before it fires, and saving the now empty choice is
            // then cancelled with the entry.
            QCOMPARE(f->fields(), (std::vector<int>{13}));
            answers.answer(MessageButtonText(MsgButton::Yes));
            f->aRAll->trigger();
            ChooseAndSave(f, {});
        });
        d->aTD->trigger();
        d->cancelButton()->click();
    });
    QVERIFY(schemes->entriesPane()->dataSet()->locate(QStringLiteral("ID"), 1));
    schemes->entriesPane()->actEdit->trigger();
    // The committed field rows are still 3 after the entry is opened again with actEdit, so the
    // emptied choice was never written.
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT_L")).toInt(), 3);
    // Deleting an entry takes its fields and its department with it.
    answers.answer(MessageButtonText(MsgButton::Yes));
    schemes->entriesPane()->actDelete->trigger();
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT")).toInt(), 1);
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT_L")).toInt(), 2);
    QCOMPARE(ws.committed(QStringLiteral("select count(*) from ACC_CONT_LD")).toInt(), 0);
}

// A programme slot of an earlier version stays on offer (named as the latest version names
// it), while each month is composed by the version in force then.
void TestUiAccounting::choosersOfferEarlierProgrammes()
{
    Workspace ws;
    ws.connect();
    // Two versions of the same programme slot: the 1990 one fills only SE27, and the 1991 one
    // fills SE27 and SW28 under a different name.
    const struct {
        int id;
        const char* from;
        const char* sumE;
        const char* sumW;
        const char* name;
    } versions[] = {{900001, "1990-01-01", "SE27", nullptr, "Фонд А"}, {900002, "1991-01-01", "SE27", "SW28", "Фонд Б"}};
    for (const auto& v : versions) {
        ws.exec(QStringLiteral("insert into ADDITIONS (ID, FROM_DATE) values (?, ?)"), {v.id, QString::fromLatin1(v.from)});
        ws.exec(QStringLiteral("insert into ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) values "
                               "(?, (select min(ID) from ADD_TYPES), ?, 'Осигуровки', (select min(ID) from ADD_TYPE_CALCS))"),
                {v.id, v.id});
        // SUM_W is stored as null when the version has no value for it, so the 1990 version has no
        // SW28 slot at all.
        ws.exec(QStringLiteral("insert into ADDITIONS_L_INS_PAY (ID, PROG_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID, SUM_E, SUM_W) "
                               "values (?, ?, ?, (select min(ID) from INSURANCE_PAYMENTS), ?, ?)"),
                {v.id, QString::fromUtf8(v.name), v.id, QString::fromLatin1(v.sumE),
                 v.sumW ? QVariant(QString::fromLatin1(v.sumW)) : QVariant()});
    }
    InTransaction(ws.dm->Transaction, [&] {
        const AccStore store(ws.dm->Database, ws.dm->Transaction);
        // June 1990 falls under the version from 1 January 1990, so SE27 carries that version's
        // name and SW28 is absent.
        const AccProgrammeSlots early = store.ProgrammeSlots(QDate(1990, 6, 1));
        QCOMPARE(early.value(QStringLiteral("SE27")), QStringLiteral("Фонд А"));
        QVERIFY(!early.contains(QStringLiteral("SW28")));
        // The chooser's catalogue uses the names of the latest version, 'Фонд Б', joined with '|'
        // to the amount's caption; the fee catalogue is expected to hold item 99 as well.
        const AccCatalogue offered = store.ChooserPayrollCatalogue();
        QCOMPARE(FindCatalogueItem(offered, 96)->name, QStringLiteral("Фонд Б|Сума работодател"));
        QCOMPARE(FindCatalogueItem(offered, 99)->name, QStringLiteral("Фонд Б|Сума работник"));
        QVERIFY(FindCatalogueItem(store.ChooserFeeCatalogue(), 99));
    });
}

// QTEST_MAIN supplies main(), which creates the application object and runs each slot; the moc
// include supplies the Q_OBJECT code for this file's class.
QTEST_MAIN(TestUiAccounting)
#include "test_ui_accounting.moc"
