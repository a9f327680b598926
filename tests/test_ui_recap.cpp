// The window that adds recapitulations of several sheets through their text files.
#include "test_ui_support.h"

#include "files/atomic_file.h"
#include "message_box.h"
#include "recap_add.h"
#include "recap_other.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringEncoder>

using namespace uitest;

namespace {

std::vector<RecapResultRow> Rows()
{
    std::vector<RecapResultRow> rows(2);
    rows[0] = {2, 1, 11, QStringLiteral("Бруто и премии"), {}, 1150.5};
    rows[1] = {1, 0, 10, QStringLiteral("Брутна заплата"), {}, 1100};
    return rows;
}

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
};

void TestUiRecap::savesAndAddsItsOwnFile()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("recap.txt"));
    TfrmAddRecap w(QStringLiteral("Рекапитулация от ведомост за Заплати N 1 за Февруари, 2026"), Rows());
    w.show();
    w.chooseFile = [&](bool) { return file; };
    QCOMPARE(w.rows().front().n, 1);  // ordered by number
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aSave");
    QStringEncoder cp1251("windows-1251");
    const QByteArray expected = cp1251.encode(QStringLiteral("1#0#Брутна заплата#1100#\r\n2#1#Бруто и премии#1150.5#\r\n"));
    QCOMPARE(ReadWholeFile(file), expected);
    answers.answer(MessageButtonText(MsgButton::Yes));
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    QCOMPARE(answers.messages,
             (QStringList{QStringLiteral("Рекапитулацията е записана!"),
                          QStringLiteral("Потвърдете зареждането(добавянето) на рекапитулация от ") + file + QStringLiteral(" !"),
                          QStringLiteral("Рекапитулацията е заредена(добавена)!")}));
    QCOMPARE(w.rows().at(0).all, 2200.0);
    QCOMPARE(w.rows().at(1).all, 2301.0);
    QVERIFY(w.memoText().endsWith(QStringLiteral("\n\n") + file));
}

void TestUiRecap::refusesBadFileWhole()
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("bad.txt"));
    WriteFileAtomically(file, "1#0#Брутна#5#\r\n2#0#Друго#abc#\r\n");
    TfrmAddRecap w(QStringLiteral("Рекапитулация"), Rows());
    w.chooseFile = [&](bool) { return file; };
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    Trigger(w, "aLoad");
    QCOMPARE(answers.messages,
             QStringList{file + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!")});
    QCOMPARE(w.rows().size(), size_t(2));
    QCOMPARE(w.rows().at(0).all, 1100.0);
}

// Two departments, a definition with a summary row, a sheet with a line in each; checking
// one department leaves the other out of the total; "Добяване" hands the rows over.
void TestUiRecap::computesAndHandsOverToAdding()
{
    Workspace ws;
    ws.connect();
    ws.exec(QStringLiteral("insert into DISTRICTS (ID, NAME) values (900001, 'София')"));
    ws.exec(QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (900001, 900001, 'София', '68134')"));
    ws.exec(QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
    ws.exec(QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Икономист')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'Цех', 'а')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900002, 'Администрация', 'б')"));
    ws.exec(QStringLiteral("insert into RECAP_DESCRIPTION (ID, NAME) values (900001, 'Заплати')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_ID) values (900001, 900001, 1, 0, 13)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_NAME) "
                           "values (900002, 900001, 2, 1, 'Бруто и брой')"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900001, 900002, 13)"));
    ws.exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID) values (900002, 900002, 118)"));
    int sheet = 0;
    InTransaction(ws.dm->Transaction, [&] {
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        sheet = rows.addSheet(QDate(2026, 2, 1), 2);
        rows.addLine(sheet, rows.addPerson(), {{"DEPARTAMENT_ID", 900001}, {"BRUTO", 1000.0}});
        rows.addLine(sheet, rows.addPerson(), {{"DEPARTAMENT_ID", 900002}, {"BRUTO", 800.0}});
    });
    RecapSheet s;
    s.sheetId = sheet;
    s.typeName = QStringLiteral("заплати");
    s.number = 1;
    s.month = QDate(2026, 2, 1);
    s.headings = {{QStringLiteral("BRUTO"), QStringLiteral("Брутна заплата")}};
    TfrmRecapOther w(*ws.dm, s);
    QCOMPARE(w.printTitle(), QStringLiteral("Рекапитулация от ведомост за заплати N 1 за Февруари, 2026"));
    auto rows = w.compute();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].name, QStringLiteral("Брутна заплата"));
    QCOMPARE(rows[0].all, 1800.0);
    QCOMPARE(rows[1].all, 1802.0);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstDepartments"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Цех"));
    list->item(1)->setCheckState(Qt::Checked);
    rows = w.compute();
    QCOMPARE(rows[0].all, 1000.0);
    QCOMPARE(rows[1].departments.value(900001), 1001.0);
    ModalAnswers answers;
    bool seen = false;
    onDialog<TfrmAddRecap>(answers, [&](TfrmAddRecap* adding) {
        seen = true;
        QCOMPARE(adding->windowTitle(), w.printTitle());
        QCOMPARE(adding->rows().at(1).all, 1001.0);
    });
    w.findChild<QAction*>(QStringLiteral("aAddR"))->trigger();
    QVERIFY(seen);
}

QTEST_MAIN(TestUiRecap)
#include "test_ui_recap.moc"
