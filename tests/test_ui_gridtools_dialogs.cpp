// The grid tools' dialogs: filter, column choice, named layouts, spreadsheet export.
#include "test_ui_support.h"

#include "db/dataset.h"
#include "gridtools/grid_dialogs.h"
#include "grid.h"
#include "gridtools/grid_print.h"
#include "gridtools/grid_state.h"
#include "report/report_paint.h"
#include "text/ini_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QMimeData>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QSet>
#include <QtTest>

using namespace uitest;

namespace {

// Closes the next modal box through the shared answerer and keeps the texts of its labels.
void answerNextBox(QString* texts)
{
    // Being static, one answerer is kept across calls, and each call queues one more expected box
    // on it. The lambda keeps the raw pointer, so the caller's string must still exist when the
    // box opens during the following call.
    static ModalAnswers answers;
    answers.expect([texts](QWidget* w) {
        // The text of every label is added, each followed by a newline, so callers can test with
        // contains() whichever label holds the message.
        for (QLabel* l : w->findChildren<QLabel*>()) *texts += l->text() + QLatin1Char('\n');
        // A QDialog is finished with Accepted so its modal loop returns. Any other top-level
        // widget is only closed. The handler returns true for every widget it gets, unlike the
        // typed handlers that return false on a mismatch.
        if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Accepted);
        else w->close();
        return true;
    });
}

} // namespace

// QtTest runs each private slot below as a separate test case, in the order they are declared.
class TestGridtoolsDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterDialogKeepsStateAndRefusesBadValues();
    void columnChooserOrderAndVisibility();
    void layoutNameDialog();
    void exportDialogWritesAndRemembersTheFile();
    void printedListAndClipboard();
    void wideListSpreadsAcrossPages();
    void gridColumnsRoundTrip();
};

void TestGridtoolsDialogs::filterDialogKeepsStateAndRefusesBadValues()
{
    // The second member of a field is a table prefix. FAMILY carries "P" and shows up as P.FAMILY
    // in the expected condition, while SALARY has none and appears bare.
    const QVector<FilterField> fields = {{QStringLiteral("FAMILY"), QStringLiteral("P"), FbColumn::Kind::Text, QStringLiteral("Фамилия"), {}},
                                         {QStringLiteral("SALARY"), {}, FbColumn::Kind::Float, QStringLiteral("Заплата"), {}}};
    TfrmFilterDialog d(fields);
    // With the first flag false, the expected condition joins the two terms with OR.
    const FilterState s{false, {{QStringLiteral("FAMILY"), FilterOp::Equal, QStringLiteral("О'Нийл"), {}},
                                {QStringLiteral("SALARY"), FilterOp::Less, QStringLiteral("100"), {}}}};
    d.setState(s);
    // The apostrophe in the text value is doubled inside the quotes. The Float field's value 100
    // is written without quotes.
    QCOMPARE(d.condition(), QStringLiteral("(P.FAMILY = 'О''Нийл') OR (SALARY < 100)"));
    // The state survives the trip through Filters.ini's hexadecimal text.
    TfrmFilterDialog again(fields);
    // The state goes through serialize, hex encode, hex decode and deserialize. Comparing the
    // built conditions checks what the user would see, not the state's inner members.
    again.setState(DeserializeFilter(DecodeHex(EncodeHex(SerializeFilter(d.state())))));
    QCOMPARE(again.condition(), d.condition());

    // Row 1 is the SALARY term, and column 2 holds its value. A word that is not a number must
    // make accept() refuse with a message.
    d.table()->item(1, 2)->setText(QStringLiteral("сто"));
    QString shown;
    // The answerer is armed before accept(), because the message box is modal and opens inside
    // that call.
    answerNextBox(&shown);
    // The dialog is shown first so that isVisible() afterwards proves the refused accept left it
    // open, rather than it never being open.
    d.show();
    d.accept();
    QVERIFY2(shown.contains(QStringLiteral("'сто' не е валидно число")), qPrintable(shown));
    QVERIFY(d.isVisible());   // kept open
    // With no terms left, the condition is an empty string rather than an empty pair of brackets.
    d.clearTerms();
    QCOMPARE(d.condition(), QString());
}

void TestGridtoolsDialogs::columnChooserOrderAndVisibility()
{
    // The brace fields used below are, in order: field, position, width and then visible as the
    // fifth value. The other values are not checked here.
    TfrmColumnChooser d({{QStringLiteral("A"), 0, 50, 0, true, 0}, {QStringLiteral("B"), 1, 60, 0, true, 0}},
                        {QStringLiteral("Първа"), QStringLiteral("Пенсии|Сума")});
    QCOMPARE(d.list()->item(1)->text(), QStringLiteral("Пенсии Сума"));
    d.list()->item(0)->setCheckState(Qt::Unchecked);
    // Taking B from row 1 and inserting it at row 0 reorders the rows without touching the check
    // states.
    d.list()->insertItem(0, d.list()->takeItem(1));   // what dragging does
    // columns() rebuilds the states from the list rows. Position is the row index, width is
    // carried over unchanged, and visible comes from the check box, so A ends at position 1,
    // hidden, still 50 wide.
    const QVector<GridColumnState> c = d.columns();
    QCOMPARE(c[0].field, QStringLiteral("B"));
    QCOMPARE(c[0].position, 0);
    QCOMPARE(c[1].field, QStringLiteral("A"));
    QVERIFY(!c[1].visible);
    QCOMPARE(c[1].width, 50);
}

void TestGridtoolsDialogs::layoutNameDialog()
{
    // The factory returns a dialog the caller owns, so it is held in a unique_ptr.
    std::unique_ptr<TfrmLayoutName> save(TfrmLayoutName::forSave());
    QCOMPARE(save->windowTitle(), QStringLiteral("Запис на изглед"));
    save->show();
    // Accepting with an empty name puts a hint on the dialog instead of a message box and keeps it
    // open.
    save->accept();
    QCOMPARE(save->hintText(), QStringLiteral("Трябва да въведете наименование на изгледа!"));
    QVERIFY(save->isVisible());
    // typeText sends real keystrokes, so the edit's input filtering applies. The expected result
    // shows spaces turned into "_" and ':', '<' and '>' dropped: "Мой изглед: <2>" becomes
    // "Мой_изглед_2".
    typeText(save->edit(), QStringLiteral("Мой изглед: <2>"));
    QCOMPARE(save->edit()->text(), QStringLiteral("Мой_изглед_2"));
    QCOMPARE(save->name(), QStringLiteral("Мой_изглед_2"));
    save->accept();
    QCOMPARE(save->result(), int(QDialog::Accepted));

    // The load form lists the given names. With no row chosen, accept() shows a message box
    // instead of a hint.
    std::unique_ptr<TfrmLayoutName> load(TfrmLayoutName::forLoad({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(load->windowTitle(), QStringLiteral("Зареждане на изглед"));
    load->show();
    QString shown;
    answerNextBox(&shown);
    load->accept();
    QVERIFY(shown.contains(QStringLiteral("Не сте избрали изглед!")));
    QVERIFY(load->isVisible());
    // name() follows the current row of the list, so row 1 gives "b".
    load->list()->setCurrentRow(1);
    QCOMPARE(load->name(), QStringLiteral("b"));
}

void TestGridtoolsDialogs::exportDialogWritesAndRemembersTheFile()
{
    // The temporary folder and everything written into it are removed when the test returns.
    QTemporaryDir dir;
    // The dialog gets this ini object. It is where the last exported file name is stored and read
    // back by the second dialog.
    TWriteDefaultIniFile ini(dir.filePath(QStringLiteral("Vesk.ini")));
    MemTable t;
    t.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    t.addField(QStringLiteral("SUMA"), FbColumn::Kind::Float, 0, QStringLiteral("Сума"));
    // After open(), each row is added with append, the setValue calls and post.
    t.open();
    t.append();
    t.setValue(QStringLiteral("NAME"), QStringLiteral("Петров"));
    t.setValue(QStringLiteral("SUMA"), 12.5);
    t.post();

    // With the XML option on, a name ending in .xls still gets the XML spreadsheet.
    TfrmExportXls d(t, VisibleColumns(t), QStringLiteral("Справка"), false, true, ini);
    // An empty file name makes write() return false after a message box. The box is answered by
    // the handler armed just below.
    d.fileEdit()->clear();
    QString shown;
    answerNextBox(&shown);
    QVERIFY(!d.write());
    QVERIFY(shown.contains(QStringLiteral("Трябва да въведете име на файла!")));

    const QString file = dir.filePath(QStringLiteral("Справка.xls"));
    d.fileEdit()->setText(file);
    shown.clear();
    answerNextBox(&shown);
    QVERIFY(d.write());
    // On success write() shows a box naming the full path in quotes. QVERIFY2 prints the collected
    // labels if the text differs.
    QVERIFY2(shown.contains(QStringLiteral("Файла \"%1\" е записан успешно!").arg(file)), qPrintable(shown));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file begins with an XML declaration although its name ends in .xls. The Float value 12.5
    // is written as a Number cell.
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("<Data ss:Type=\"Number\">12.5</Data>"));
    // The written path is stored under section EXPORT_TO_XLS, key LastFileName.
    QCOMPARE(ini.ReadString(QStringLiteral("EXPORT_TO_XLS"), QStringLiteral("LastFileName"), QString(), false), file);

    // A new dialog over the same ini starts with the remembered path already in its file field.
    TfrmExportXls next(t, VisibleColumns(t), QStringLiteral("Справка"), false, false, ini);
    QCOMPARE(next.fileEdit()->text(), file);
}

void TestGridtoolsDialogs::printedListAndClipboard()
{
    MemTable t;
    t.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    // Two titles share the upper part "Пенсии". The report and the clipboard are expected to group
    // them under one upper title.
    t.addField(QStringLiteral("SE1"), FbColumn::Kind::Float, 0, QStringLiteral("Пенсии|Сума работодател"));
    t.addField(QStringLiteral("SW1"), FbColumn::Kind::Float, 0, QStringLiteral("Пенсии|Сума работник"));
    // Only SE1 gets the "0.00" format. SW1 keeps the default and is copied below as a bare "1".
    t.fieldSettings(QStringLiteral("SE1")).displayFormat = QStringLiteral("0.00");
    t.open();
    // Ninety rows are enough to need at least two pages, which is asserted below.
    for (int i = 1; i <= 90; ++i) {
        t.append();
        t.setValue(QStringLiteral("NAME"), QStringLiteral("Лице %1").arg(i));
        t.setValue(QStringLiteral("SE1"), i * 1.5);
        t.setValue(QStringLiteral("SW1"), i * 1.0);
        t.post();
    }
    QVector<ExportColumn> cols = VisibleColumns(t);
    cols[0].width = 200;
    // Only the SE1 column gets a Sum footer. Its total, 1.5 × 4095 = 6142.5, is printed with the
    // field's "0.00" format as "6142.50".
    cols[1].footer = ExportColumn::Footer::Sum;
    const LaidOutReport r = LayoutReport(GridReportForm(t, cols, {QStringLiteral("Ведомост за Май, 2018"), QStringLiteral("Фирма")},
                                                        true, {QStringLiteral("Касиер: ...........")}));
    QVERIFY(r.pageCount() >= 2);
    QStringList first, last;
    // textOf takes the page index, because items such as the page counter read differently on each
    // page.
    for (const PlacedItem& it : r.pages[0].items) first << r.textOf(it, 0);
    for (const PlacedItem& it : r.pages.last().items) last << r.textOf(it, r.pageCount() - 1);
    QCOMPARE(first.count(QStringLiteral("Пенсии")), 1);   // one upper title over both columns
    QVERIFY(first.contains(QStringLiteral("Сума работодател")) && first.contains(QStringLiteral("Сума работник")));
    QVERIFY(first.contains(QStringLiteral("Стр. 1 от %1").arg(r.pageCount())));
    QVERIFY(last.contains(QStringLiteral("Пенсии")));     // titles repeat on every page
    QVERIFY(last.contains(QStringLiteral("6142.50")));    // 1.5 * (1 + ... + 90)
    QVERIFY(last.contains(QStringLiteral("Касиер: ...........")));
    // A sample PDF is written only when VESK_REPORT_SAMPLE names a folder. Normal runs leave the
    // disk alone.
    const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE");
    if (!folder.isEmpty()) {
        QFile f(folder + QStringLiteral("/sample_list.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ReportToPdf(r));
    }

    // In the plain text the two-part titles become two header rows. Each cell repeats its upper
    // title and the lower titles go on the second row, with tabs between cells and CRLF after each
    // line.
    CopyGridToClipboard(t, cols, QStringLiteral("Ведомост"));
    const QMimeData* m = QApplication::clipboard()->mimeData();
    QVERIFY(m->text().startsWith(QStringLiteral("Име\tПенсии\tПенсии\r\n\tСума работодател\tСума работник\r\nЛице 1\t1.50\t1")));
    QVERIFY(m->hasHtml());
    // The same copy also carries an HTML form and a text/csv form whose first row begins with the
    // first title.
    QVERIFY(m->data(QStringLiteral("text/csv")).startsWith("Име,"));
}

// A list much wider than the paper is not squeezed onto one page: its columns continue on
// further pages at a readable size, the naming columns repeated, the pages numbered on.
void TestGridtoolsDialogs::wideListSpreadsAcrossPages()
{
    MemTable t;
    t.addField(QStringLiteral("TAB_NUMBER"), FbColumn::Kind::Text, 10, QStringLiteral("Таб. N"));
    t.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    // With 62 columns at 80 px each, the list is about 4960 px wide, far more than one page can
    // hold.
    for (int c = 1; c <= 60; ++c) {
        t.addField(QStringLiteral("S%1").arg(c), FbColumn::Kind::Float, 0, QStringLiteral("Колона %1").arg(c));
        t.fieldSettings(QStringLiteral("S%1").arg(c)).displayFormat = QStringLiteral("0.00");
    }
    t.open();
    for (int i = 1; i <= 30; ++i) {
        t.append();
        t.setValue(QStringLiteral("TAB_NUMBER"), QString::number(i));
        t.setValue(QStringLiteral("NAME"), QStringLiteral("Лице %1").arg(i));
        for (int c = 1; c <= 60; ++c) t.setValue(QStringLiteral("S%1").arg(c), 1234.56 + c);
        t.post();
    }
    QVector<ExportColumn> cols = VisibleColumns(t);
    // Every column, the two naming ones included, gets the same width of 80 px.
    for (ExportColumn& c : cols) c.width = 80;
    cols.last().footer = ExportColumn::Footer::Sum;
    // The final 2 matches the two leading columns, TAB_NUMBER and NAME, that the loop below
    // expects on every page.
    const LaidOutReport r = LayoutReport(GridReportForm(t, cols, {QStringLiteral("Ведомост")}, true,
                                                        {QStringLiteral("Касиер: ...........")}, 2));
    QVERIFY(r.complete);
    QVERIFY(r.pageCount() >= 3);
    QSet<QString> titles;
    // The narrowest width starts at a huge value and is lowered only by items whose text parses as
    // a number and contains a '.'. This leaves out page counters and the integer tab numbers.
    double narrowest = 1e9;
    for (int p = 0; p < r.pageCount(); ++p) {
        QStringList texts;
        for (const PlacedItem& it : r.pages[p].items) {
            texts << r.textOf(it, p);
            titles << r.textOf(it, p);
            bool number = false;
            r.textOf(it, p).toDouble(&number);
            if (number && r.textOf(it, p).contains(QLatin1Char('.'))) narrowest = std::min(narrowest, it.rect.width());
        }
        // Every page must carry both naming titles. On failure the page index is printed.
        QVERIFY2(texts.contains(QStringLiteral("Таб. N")) && texts.contains(QStringLiteral("Име")), qPrintable(QString::number(p)));
        QVERIFY(texts.contains(QStringLiteral("Стр. %1 от %2").arg(p + 1).arg(r.pageCount())));
    }
    // All titles from every page are gathered into one set, so each of the 60 columns must appear
    // on some page.
    for (int c = 1; c <= 60; ++c) QVERIFY(titles.contains(QStringLiteral("Колона %1").arg(c)));
    // The bound turns 80 px at 96 dpi into millimetres (80 × 25.4 / 96 ≈ 21.17) and allows down to
    // three quarters of that, about 15.875, less 0.01 for rounding.
    QVERIFY(narrowest >= 80 * 25.4 / 96 * 0.75 - 0.01);   // a figure keeps room for its digits
    QStringList last;
    for (const PlacedItem& it : r.pages.last().items) last << r.textOf(it, r.pageCount() - 1);
    QVERIFY(last.contains(QStringLiteral("Касиер: ...........")));
    // The last column holds 1234.56 + 60 = 1294.56 on each of the 30 rows.
    QVERIFY(last.contains(QStringLiteral("38836.80")));   // 30 × 1294.56
    const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE");
    if (!folder.isEmpty()) {
        QFile f(folder + QStringLiteral("/wide_list.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ReportToPdf(r));
    }
}

void TestGridtoolsDialogs::gridColumnsRoundTrip()
{
    MemTable t;
    t.addField(QStringLiteral("A"), FbColumn::Kind::Text, 10, QStringLiteral("Първа"));
    t.addField(QStringLiteral("B"), FbColumn::Kind::Text, 10, QStringLiteral("Група|Втора"));
    t.addField(QStringLiteral("C"), FbColumn::Kind::Integer, 0, QStringLiteral("Трета"));
    t.open();
    // The grid gets its columns from the table's fields. It is shown before its columns are read.
    TDBGrid grid;
    grid.setDataSet(&t);
    grid.show();
    // One state comes back per field, in field order, so B is at index 1.
    QVector<GridColumnState> cols = ReadGridColumns(grid);
    QCOMPARE(cols.size(), 3);
    QCOMPARE(cols[1].field, QStringLiteral("B"));
    // A named layout: C first and 150 wide, A hidden.
    cols[2].position = 0;
    cols[2].width = 150;
    cols[0].position = 2;
    cols[0].visible = false;
    cols[1].position = 1;
    NamedLayouts layouts;
    // A layout is stored under a form key, a grid key and a layout name.
    layouts.save(QStringLiteral("TfrmTest"), QStringLiteral("dbg"), QStringLiteral("изглед 1"), cols);
    // now is read fresh from the still unchanged grid. load() overwrites it with the saved states
    // and returns true only when that name is found.
    QVector<GridColumnState> now = ReadGridColumns(grid);
    QVERIFY(layouts.load(QStringLiteral("TfrmTest"), QStringLiteral("dbg"), QStringLiteral("изглед 1"), now));
    ApplyGridColumns(grid, now);
    // Only visible columns are exported, in shown order, so there are two: C with its 150 width,
    // then B. B keeps its raw two-part title.
    const QVector<ExportColumn> shown = GridExportColumns(grid);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].field, QStringLiteral("C"));
    QCOMPARE(shown[0].width, 150);
    QCOMPARE(shown[1].title, QStringLiteral("Група|Втора"));
    // ReadGridColumns lists columns in display order, so the hidden A now comes last.
    QCOMPARE(ReadGridColumns(grid)[2].field, QStringLiteral("A"));
    QVERIFY(!ReadGridColumns(grid)[2].visible);
}

QTEST_MAIN(TestGridtoolsDialogs)
#include "test_ui_gridtools_dialogs.moc"
