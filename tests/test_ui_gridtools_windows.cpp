// The grid tools in the list and report windows: filter commands with a saved filter
// found again, remembered column layouts and window positions, named views, export,
// copy and printing from the commands, and the character-mode print.
#include "test_ui_support.h"

#include "base_forms.h"
#include "grid.h"
#include "gridtools/grid_dialogs.h"
#include "gridtools/grid_tools.h"
#include "gridtools/text_print.h"
#include "gridtools/text_print_dialog.h"
#include "main_window.h"
#include "report/preview.h"
#include "db/errors.h"
#include "text/codepage.h"
#include "text/text_utils.h"

#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QMimeData>
#include <QRadioButton>
#include <QTableWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace uitest;

namespace {

// The list window's key is the form class plus the table. Filters.ini entries are named after it,
// and the GridLayout.ini section adds "_dbg" to it.
const QString ListKey = QStringLiteral("TfrmBaseMasterDBGridForm_DISTRICTS");

// Each Scene builds a connected workspace with one extra district and then shows the main window.
// total holds the committed row count, the new row included.
struct Scene {
    Workspace ws;
    std::unique_ptr<TfrmMain> main;
    int total = 0;
    explicit Scene(bool rememberGrids = false)
    {
        setUser(5, 255);
        // The setting is written before connect() and before the main window exists, so windows
        // opened later already see it.
        if (rememberGrids) ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("RememberGridsLayout"), QStringLiteral("1"));
        ws.connect();
        // The new district's name holds an apostrophe, which the filter tests need to be quoted
        // correctly.
        ws.exec(QStringLiteral("insert into DISTRICTS (ID, NAME) values (gen_id(DISTRICTS_GEN_ID, 1), ?)"), {QStringLiteral("Д'Артаньон")});
        total = ws.committed(QStringLiteral("select count(*) from DISTRICTS")).toInt();
        main = ShowMainWindow(ws);
    }
    ~Scene()
    {
        // The main window is closed only if its construction got that far.
        if (main) main->close();
    }
    // Triggers the main window's district command and waits briefly for the MDI child. Returns the
    // active child's form, or nullptr if there is none or its widget has another type.
    TfrmBaseMasterDBGridForm* districts()
    {
        main->command(QStringLiteral("aDISTRICTS"))->trigger();
        processFor(30);
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmBaseMasterDBGridForm*>(sub->widget()) : nullptr;
    }
    // Closing the subwindow must destroy the form, which the QPointer checks. Tests close lists
    // this way before reading the layout files. A failing QVERIFY here returns only from this
    // helper.
    static void close(TfrmBaseMasterDBGridForm* list)
    {
        QPointer<TfrmBaseMasterDBGridForm> gone(list);
        qobject_cast<QMdiSubWindow*>(list->parentWidget())->close();
        processFor(30);
        QVERIFY(gone.isNull());
    }
    QString file(const QString& name) const { return ws.folder.file(name); }
};

QString readAll(const QString& name)
{
    QFile f(name);
    // Bytes are decoded as Latin-1, one char per byte, so tests that need the UTF-8 text convert
    // back with toLatin1 and fromUtf8. A file that cannot be opened gives an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Fills the next filter dialog with one term and presses OK.
void answerFilter(ModalAnswers& answers, const FilterTerm& term)
{
    // Returning false for anything but a filter dialog leaves other boxes to other handlers. The
    // state's first flag is true with a single term.
    answers.expect([term](QWidget* w) {
        auto* d = qobject_cast<TfrmFilterDialog*>(w);
        if (!d) return false;
        d->setState(FilterState{true, {term}});
        d->accept();
        return true;
    });
}

// Builds rows "Служител i" whose SUMA is i × 100.5, formatted "#,##0.00". It ends on the first
// row, which the text-print test expects to still be current afterwards.
std::unique_ptr<MemTable> payments(int rows)
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 20, QStringLiteral("Име"));
    t->addField(QStringLiteral("SUMA"), FbColumn::Kind::Float, 0, QStringLiteral("Сума"));
    t->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("#,##0.00");
    t->open();
    for (int i = 1; i <= rows; ++i) {
        t->append();
        t->setValue(0, QStringLiteral("Служител %1").arg(i));
        t->setValue(1, i * 100.5);
        t->post();
    }
    t->first();
    return t;
}

} // namespace

class TestGridtoolsWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The template database is prepared once, before any test case runs.
    void initTestCase() { templateDatabase(); }

    void listCommandsCaptionsShortcutsAndStates()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.districts();
        QVERIFY(list);
        const QList<std::tuple<QAction*, QString, QKeySequence>> commands = {
            {list->actFilter, QStringLiteral("Филтър"), QKeySequence(Qt::Key_F3)},
            {list->actNoFilter, QStringLiteral("Без филтър"), QKeySequence(Qt::CTRL | Qt::Key_F3)},
            {list->actSaveFilter, QStringLiteral("Запис на филтър"), QKeySequence()},
            {list->actPrint, QStringLiteral("Печат"), QKeySequence(Qt::CTRL | Qt::Key_P)},
            {list->actTextPrint, QStringLiteral("Текстов печат"), QKeySequence(Qt::ALT | Qt::Key_P)},
            {list->actExport, QStringLiteral("Запис"), QKeySequence(Qt::CTRL | Qt::Key_S)},
            {list->actCopy, QStringLiteral("Копиране"), QKeySequence(Qt::CTRL | Qt::Key_C)},
            {list->actColumns, QStringLiteral("Избор на колони"), QKeySequence(Qt::Key_F8)},
            {list->actSaveView, QStringLiteral("Запис на изглед"), QKeySequence()},
            {list->actLoadView, QStringLiteral("Зареждане на изглед"), QKeySequence()}};
        // Each command's caption and shortcut are checked. An empty QKeySequence means the command
        // has no shortcut.
        for (const auto& [action, caption, key] : commands) {
            QCOMPARE(action->text(), caption);
            QCOMPARE(action->shortcut(), key);
        }
        // A free-standing list filters; nothing is filtered yet; rows can be printed.
        QVERIFY(list->actFilter->isEnabled());
        QVERIFY(list->actSaveFilter->isVisible());
        // Drop-filter stays disabled until a filter is applied.
        QVERIFY(!list->actNoFilter->isEnabled());
        QVERIFY(list->actPrint->isEnabled() && list->actTextPrint->isEnabled());
        for (QAction* a : {list->actExport, list->actCopy, list->actColumns, list->actSaveView, list->actLoadView}) QVERIFY(a->isEnabled());

        if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty())
            s.main->grab().save(folder + QStringLiteral("/list_window.png"));
        // Alt+P opens the character-mode print's settings over the list's fields.
        ModalAnswers answers;
        QString settingsCaption;
        int fields = 0;
        // The settings dialog is only inspected and then rejected, so nothing is printed.
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmTextPrint*>(w);
            if (!d) return false;
            settingsCaption = d->windowTitle();
            fields = d->columnList()->count();
            if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty())
                d->grab().save(folder + QStringLiteral("/text_print_dialog.png"));
            d->reject();
            return true;
        });
        list->actTextPrint->trigger();
        QCOMPARE(settingsCaption, QStringLiteral("Настройки на печат"));
        // The settings dialog offers one column per field of the list's dataset.
        QCOMPARE(fields, list->dataSet()->fieldCount());

        // A filter that leaves no row disables the two prints, not the export or the copy.
        answerFilter(answers, {QStringLiteral("NAME"), FilterOp::Equal, QStringLiteral("Няма такава"), {}});
        list->actFilter->trigger();
        QCOMPARE(list->dataSet()->recordCount(), 0);
        QVERIFY(list->actNoFilter->isEnabled());
        // With zero rows both prints are disabled, while export and copy stay enabled.
        QVERIFY(!list->actPrint->isEnabled() && !list->actTextPrint->isEnabled());
        QVERIFY(list->actExport->isEnabled() && list->actCopy->isEnabled());
        list->actNoFilter->trigger();
        QCOMPARE(list->dataSet()->recordCount(), s.total);
        QVERIFY(!list->actNoFilter->isEnabled());
    }

    void filterWithApostropheIsSavedAndReapplied()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.districts();
        ModalAnswers answers;
        answerFilter(answers, {QStringLiteral("NAME"), FilterOp::Equal, QStringLiteral("Д'Артаньон"), {}});
        list->actFilter->trigger();
        QCOMPARE(list->dataSet()->recordCount(), 1);
        QCOMPARE(list->dataSet()->value(QStringLiteral("NAME")).toString(), QStringLiteral("Д'Артаньон"));
        // The filter goes into the server query with its apostrophe doubled, not only into a
        // client-side view.
        QVERIFY(list->dbDataSet()->selectSQL().contains(QStringLiteral("'Д''Артаньон'")));
        // Saving writes an entry named ListKey + "_filter" into the workspace's Filters.ini.
        list->actSaveFilter->trigger();
        QVERIFY(readAll(s.file(QStringLiteral("Filters.ini"))).contains(ListKey + QStringLiteral("_filter=")));
        // The form is destroyed here, so the next districts() call builds a new one that must read
        // the saved filter itself.
        Scene::close(list);

        // Opened again, the list shows the saved filter's rows and can drop it.
        list = s.districts();
        QCOMPARE(list->dataSet()->recordCount(), 1);
        QVERIFY(list->actNoFilter->isEnabled());
        // The print title is the window title followed by the term, using the field's caption
        // rather than the field name NAME.
        QCOMPARE(list->gridTools()->printTitle(list->windowTitle()), QStringLiteral("Области Област = Д'Артаньон"));
        Scene::close(list);

        // A saved filter that does not decode is reported, and the list opens whole.
        TWriteDefaultIniFile(s.file(QStringLiteral("Filters.ini"))).WriteString(QStringLiteral("FILTERS"), ListKey + QStringLiteral("_filter"), QStringLiteral("XYZ"));
        ModalAnswers error;
        // The answerer presses "ОК" on the error box and records its text in messages.
        error.answer(QStringLiteral("ОК"));
        list = s.districts();
        QVERIFY(list);
        QCOMPARE(error.messages, QStringList{QStringLiteral("Грешка при прилагането на филтъра!\nФилтъра няма да бъде приложен!")});
        QCOMPARE(list->dataSet()->recordCount(), s.total);
        Scene::close(list);

        // So is one over a field the list no longer has: dropping the term would widen the list unseen.
        const FilterState gone{true, {{QStringLiteral("T.NAME"), FilterOp::Equal, QStringLiteral("Д'Артаньон"), {}},
                                      {QStringLiteral("T.REGION"), FilterOp::Equal, QStringLiteral("Юг"), {}}}};
        TWriteDefaultIniFile(s.file(QStringLiteral("Filters.ini"))).WriteString(QStringLiteral("FILTERS"), ListKey + QStringLiteral("_filter"), EncodeHex(SerializeFilter(gone)));
        ModalAnswers again;
        again.answer(QStringLiteral("ОК"));
        list = s.districts();
        QCOMPARE(again.messages.size(), 1);
        QCOMPARE(list->dataSet()->recordCount(), s.total);
    }

    void layoutAndPositionRememberedBetweenOpenings()
    {
        // Grid layouts are saved and restored only with the setting switched on.
        Scene s(true);
        TfrmBaseMasterDBGridForm* list = s.districts();
        QHeaderView* h = list->grid()->view()->horizontalHeader();
        const int name = list->grid()->model()->columnOf(QStringLiteral("NAME"));
        QVERIFY(name >= 0);
        h->resizeSection(name, 222);
        auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
        // The geometry is set on the MDI subwindow, since that is what is saved and restored, not
        // the inner form.
        sub->setGeometry(31, 17, 480, 360);
        Scene::close(list);
        const QString grids = readAll(s.file(QStringLiteral("GridLayout.ini")));
        // Closing the list writes its column widths to GridLayout.ini under ListKey + "_dbg". On
        // failure the file's text is printed.
        QVERIFY2(grids.contains(QStringLiteral("[") + ListKey + QStringLiteral("_dbg]")), qPrintable(grids));
        TWriteDefaultIniFile forms(s.file(QStringLiteral("FormsLayout.ini")));
        // The window's position, size and state go to FormsLayout.ini under ListKey itself.
        for (const char* key : {"Top", "Left", "Width", "Height", "FormState"}) QVERIFY(forms.ValueExists(ListKey, QLatin1String(key)));

        list = s.districts();
        QCOMPARE(list->grid()->view()->horizontalHeader()->sectionSize(name), 222);
        QCOMPARE(qobject_cast<QMdiSubWindow*>(list->parentWidget())->geometry(), QRect(31, 17, 480, 360));
    }

    void aWindowsOtherGridsKeepTheirLayoutsByName()
    {
        Scene s(true);
        // Each call builds a fresh window named frmSample holding a grid named dbgRows over a
        // one-field table. The table and grid are children of the window, so closing and deleting
        // the window removes them too.
        auto open = [] {
            auto* w = new TfrmBaseForm;
            w->setObjectName(QStringLiteral("frmSample"));
            auto* rows = new MemTable(w);
            rows->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
            rows->open();
            auto* grid = new TDBGrid(w);
            grid->setObjectName(QStringLiteral("dbgRows"));
            grid->setDataSet(rows);
            (new QVBoxLayout(w))->addWidget(grid);
            w->show();
            processFor(20);
            return std::pair{QPointer<TfrmBaseForm>(w), grid};
        };
        auto [first, grid] = open();
        const int name = grid->model()->columnOf(QStringLiteral("NAME"));
        grid->view()->horizontalHeader()->resizeSection(name, 171);
        first->close();
        processFor(20);
        QVERIFY(first.isNull());
        // A window that is not a list names the section by its object name and the grid's object
        // name, joined by a dot.
        QVERIFY(readAll(s.file(QStringLiteral("GridLayout.ini"))).contains(QStringLiteral("[frmSample.dbgRows]")));
        auto [second, again] = open();
        // The column index from the first window is reused, because the second window has the same
        // single field.
        QCOMPARE(again->view()->horizontalHeader()->sectionSize(name), 171);
        second->close();
    }

    void panelsOfASplitterKeepTheirSizes()
    {
        // The Scene supplies the workspace whose FormsLayout.ini is read. Its main window is not
        // used here.
        Scene s;
        QWidget window;
        auto* split = new QSplitter(Qt::Vertical, &window);
        auto* top = new QWidget(split);
        top->setObjectName(QStringLiteral("pnlTop"));
        new QWidget(split);
        (new QVBoxLayout(&window))->addWidget(split);
        window.resize(400, 330);
        window.show();
        processFor(20);
        split->setSizes({200, 100});
        processFor(20);
        // The sizes are read back after the layout settles, and the test compares against these
        // rather than the requested 200 and 100.
        const QList<int> kept = split->sizes();
        // The window is passed with a nullptr second argument and a key, and that key prefixes the
        // panel sections.
        TGridTools tools(&window, nullptr, QStringLiteral("TSample_ROWS"));
        tools.savePosition(&window);
        TWriteDefaultIniFile forms(s.file(QStringLiteral("FormsLayout.ini")));
        // A named panel keeps its own name; the other is named by its splitter and place.
        QVERIFY(forms.ValueExists(QStringLiteral("TSample_ROWS.pnlTop"), QStringLiteral("Height")));
        QVERIFY(forms.ValueExists(QStringLiteral("TSample_ROWS.Splitter1_2"), QStringLiteral("Height")));
        split->setSizes({50, 250});
        processFor(20);
        // Restoring must undo the 50/250 change and bring back exactly the kept sizes.
        tools.restorePosition(&window);
        processFor(20);
        QCOMPARE(split->sizes(), kept);
    }

    void layoutsAreLeftAloneWithoutTheSetting()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.districts();
        Scene::close(list);
        // Without the setting, closing a list creates no GridLayout.ini at all.
        QVERIFY(!QFile::exists(s.file(QStringLiteral("GridLayout.ini"))));
        TWriteDefaultIniFile ini(s.file(QStringLiteral("Vesk.ini")));
        // The setting reads back as "0" from Vesk.ini, although this Scene never wrote it.
        QCOMPARE(ini.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("RememberGridsLayout"), {}, false), QStringLiteral("0"));
    }

    void namedViewSavedAndLoaded()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.districts();
        QHeaderView* h = list->grid()->view()->horizontalHeader();
        const int name = list->grid()->model()->columnOf(QStringLiteral("NAME"));
        h->resizeSection(name, 150);
        ModalAnswers answers;
        answers.expect([](QWidget* w) {
            auto* d = qobject_cast<TfrmLayoutName*>(w);
            if (!d) return false;
            // The typed name passes through the same filtering as in the dialog test, so the space
            // becomes "_".
            typeText(d->edit(), QStringLiteral("Широк изглед"));
            d->accept();
            return true;
        });
        list->actSaveView->trigger();
        // Named views are kept in GridLayout.cfg with each name in angle brackets. The Latin-1
        // read is turned back into bytes and decoded as UTF-8.
        const QString cfg = QString::fromUtf8(readAll(s.file(QStringLiteral("GridLayout.cfg"))).toLatin1());
        QVERIFY2(cfg.contains(QStringLiteral("<Широк_изглед>")), qPrintable(cfg));

        h->resizeSection(name, 60);
        answers.expect([](QWidget* w) {
            auto* d = qobject_cast<TfrmLayoutName*>(w);
            if (!d) return false;
            // The handler declines unless exactly one saved view is listed, so a stray view makes
            // the test fail.
            if (d->list()->count() != 1) return false;
            d->list()->setCurrentRow(0);
            d->accept();
            return true;
        });
        list->actLoadView->trigger();
        QCOMPARE(h->sectionSize(name), 150);
    }

    void exportCopyAndPrintFromTheCommands()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.districts();
        // A Count footer on NAME must show up at the end of the copied text as the number of rows.
        list->grid()->model()->setFooter(QStringLiteral("NAME"), DataSetModel::Footer::Count);
        const QString target = s.file(QStringLiteral("Области.xlsx"));
        ModalAnswers answers;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmExportXls*>(w);
            if (!d) return false;
            d->fileEdit()->setText(target);
            // The "ОК" answer for the success box is queued before write(), since that box opens
            // inside write(). The dialog is accepted only if writing succeeded.
            answers.answer(QStringLiteral("ОК"));
            if (d->write()) d->accept();
            return true;
        });
        list->actExport->trigger();
        // An .xlsx file is a ZIP archive, whose bytes begin with "PK".
        QVERIFY(readAll(target).startsWith(QStringLiteral("PK")));
        QVERIFY(answers.messages.contains(QStringLiteral("Файла \"%1\" е записан успешно!").arg(target)));

        // With the XML option on, the same command writes the XML spreadsheet, whatever the name.
        s.ws.exec(QStringLiteral("insert into OPTIONS (ID, OPT, VAL) values (9001, 'XML', '1')"));
        const QString xls = s.file(QStringLiteral("Области.xls"));
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmExportXls*>(w);
            if (!d) return false;
            d->fileEdit()->setText(xls);
            answers.answer(QStringLiteral("ОК"));
            if (d->write()) d->accept();
            return true;
        });
        list->actExport->trigger();
        QVERIFY(readAll(xls).startsWith(QStringLiteral("<?xml")));
        QVERIFY(readAll(xls).contains(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet")));

        list->actCopy->trigger();
        const QString text = QApplication::clipboard()->text();
        // The copy starts with the NAME caption as its header line, followed by CRLF.
        QVERIFY2(text.startsWith(QStringLiteral("Област\r\n")) && text.contains(QStringLiteral("Пловдив")), qPrintable(text));
        // The grid's footer goes along: the count of the rows.
        QVERIFY2(text.trimmed().endsWith(QString::number(s.total)), qPrintable(text));
        // Rows go out in the order the grid shows them, and the list's own row stays.
        const int name = list->grid()->model()->columnOf(QStringLiteral("NAME"));
        // After a descending sort, the first data row is the largest NAME. It is compared with
        // max(NAME) from the database.
        list->grid()->view()->sortByColumn(name, Qt::DescendingOrder);
        list->dataSet()->moveTo(3);
        list->actCopy->trigger();
        const QString last = s.ws.committed(QStringLiteral("select max(NAME) from DISTRICTS")).toString();
        QCOMPARE(QApplication::clipboard()->text().split(QStringLiteral("\r\n")).value(1), last);
        // The dataset's current row, set to 3 before copying, is still 3 afterwards.
        QCOMPARE(list->dataSet()->recNo(), 3);

        list->actPrint->trigger();
        processFor(50);
        TfrmQRCustomPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmQRCustomPreview*>(w); p && p->isVisible()) preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->pagePositionText(), QStringLiteral("Стр. 1 от 1"));
        QCOMPARE(preview->report().title, QStringLiteral("Области"));
        // The printed list's own captions and hints.
        QVERIFY(preview->button(QStringLiteral("Пред.стр.")) && preview->button(QStringLiteral("Следв.стр.")));
        QCOMPARE(preview->button(QStringLiteral("Печат"))->toolTip(), QStringLiteral("Избор на принтер и печат на справката"));
        QCOMPARE(preview->button(QStringLiteral("Изход"))->toolTip(), QStringLiteral("Затваря прозореца с изгледа на справката"));
        // The preview's Save button exists but is hidden for this printed list.
        QVERIFY(!preview->button(QStringLiteral("Запис"))->isVisible());
        preview->close();
    }

    void reportWindowCommands()
    {
        Scene s;
        FormStrings fs;
        fs.fsCaption = QStringLiteral("Справка за области");
        fs.fsTableName = QStringLiteral("DISTRICTS_REPORT");
        fs.fsFormId = 1;
        fs.dm = s.ws.dm.get();
        // This report window gets its query from setQuery() and enables its commands only after
        // RunReport() has run it.
        TfrmBaseMasterReportsForm report(fs);
        DataSet query(s.ws.dm->Database, s.ws.dm->Transaction);
        query.setSelectSQL(QStringLiteral("select d.ID, d.NAME from DISTRICTS d order by d.NAME"));
        report.setQuery(&query);
        QVERIFY(!report.actPrint->isEnabled());
        // Filtering is hidden until filterEnabled is set.
        QVERIFY(!report.actFilter->isVisible());
        QVERIFY(report.RunReport());
        QVERIFY(report.actPrint->isEnabled() && report.actTextPrint->isEnabled());
        QVERIFY(report.actExport->isEnabled() && report.actColumns->isEnabled() && report.actCopy->isEnabled());
        report.actCopy->trigger();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("София")));

        // Created with filtering, the report filters its query on the server.
        report.filterEnabled = true;
        // updateActions() must be called after filterEnabled changes, because the flag alone does
        // not refresh the commands.
        report.updateActions();
        QVERIFY(report.actFilter->isVisible() && report.actFilter->isEnabled());
        ModalAnswers answers;
        answerFilter(answers, {QStringLiteral("D.NAME"), FilterOp::StartsWith, QStringLiteral("П"), {}});
        report.actFilter->trigger();
        // The expected count is taken from the server with the same starting-with test, and it
        // must be a real subset.
        const int plovdiv = s.ws.committed(QStringLiteral("select count(*) from DISTRICTS where NAME starting with 'П'")).toInt();
        QVERIFY(plovdiv > 0 && plovdiv < s.total);
        QCOMPARE(query.recordCount(), plovdiv);
        QVERIFY(report.actNoFilter->isEnabled());
        // Running the report again keeps the filter on its query.
        report.RunReport();
        QCOMPARE(query.recordCount(), plovdiv);
        report.actNoFilter->trigger();
        QCOMPARE(query.recordCount(), s.total);
    }

    void textPrintPagesSumsAndWidths()
    {
        auto data = payments(7);
        TextPrintSettings s = DefaultTextPrintSettings(*data);
        s.fields[1].hasSum = true;
        s.rowNumbers = true;
        // Nine lines per page hold the heading lines, the rows and, on the last page, the total,
        // so seven rows take at least two pages.
        s.linesPerPage = 9;
        // An empty "Символи/ред" text gives 80 characters per line, and text that is not a number
        // counts as 0.
        s.charsPerLine = CharsPerLineFromText(QString());   // "Символи/ред" left empty
        QCOMPARE(s.charsPerLine, 80);
        QCOMPARE(CountFromText(QStringLiteral("abc")), 0);
        const QVector<QStringList> pages = TextPrintPages(*data, s, QStringLiteral("Плащания"));
        QVERIFY(pages.size() >= 2);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].size() <= 9);
            // Each page's first line ends with its page number and two spaces. The third line
            // holds the column titles.
            QVERIFY2(pages[p][0].endsWith(QStringLiteral("Стр. %1  ").arg(p + 1)), qPrintable(pages[p][0]));
            QVERIFY(pages[p][2].contains(QStringLiteral("Сума")));
            for (const QString& line : pages[p]) QVERIFY(line.size() <= 80);
        }
        const QStringList last = pages.last();
        const QString total = last[last.size() - 2];
        // The total sits on the last page's second-to-last line: 100.5 × (1+…+7) = 100.5 × 28 =
        // 2814, shown with a space as the group separator.
        QVERIFY2(total.contains(QStringLiteral("Общо:")) && total.contains(QStringLiteral("2 814.00")), qPrintable(total));
        // Building the pages leaves the dataset on its first row.
        QCOMPARE(data->recNo(), 0);

        // DOS print: condensed mark first, the DOS code page, pages split by form feeds.
        s.toDos = true;
        s.condensed = true;
        const QByteArray raw = TextPrintBytes(pages, s);
        QCOMPARE(raw.at(0), '\x0F');
        // Pages are joined by form feeds, so there is one fewer than the number of pages.
        QCOMPARE(raw.count('\f'), pages.size() - 1);
        // Row text is first encoded with Win1251 and then converted by ToMIK.
        QVERIFY(raw.contains(ToMIK(Win1251::encode(QStringLiteral("Служител 1")))));
    }

    void textPrintSettingsFileAndDialog()
    {
        QTemporaryDir dir;
        // Settings are read from and written to this temporary XML file until the path is reset at
        // the end.
        SetTextPrintSettingsFile(dir.filePath(QStringLiteral("vesk.xml")));
        auto data = payments(3);
        {
            // The dialog is destroyed when this block ends, before the XML file is read.
            TfrmTextPrint dialog(*data, QStringLiteral("Плащания"));
            QCOMPARE(dialog.columnList()->count(), 2);
            dialog.charsEdit()->clear();
            dialog.windowsRadio()->setChecked(true);
            dialog.columnList()->item(0)->setCheckState(Qt::Unchecked);
            QVERIFY(dialog.printToFile(dir.filePath(QStringLiteral("out.txt"))));
            // Leaving the characters-per-line field empty gives 80, as CharsPerLineFromText does.
            QCOMPARE(dialog.settings().charsPerLine, 80);
        }
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("out.txt"))).size() > 0);
        if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
            QFile::remove(folder + QStringLiteral("/text_print.txt"));
            QFile::copy(dir.filePath(QStringLiteral("out.txt")), folder + QStringLiteral("/text_print.txt"));
        }
        QFile xml(dir.filePath(QStringLiteral("vesk.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray settings = xml.readAll();
        for (const char* part : {"<printsettings>", "<report>Плащания", "<preset>", "todos=\"false\"", "charsperline=\"80\"",
                                 "<font name=\"Courier New\"", "name=\"NAME\"", "shown=\"false\""})
            QVERIFY2(settings.contains(part), part);

        // The next dialog of the same report (any case) finds them.
        TfrmTextPrint again(*data, QStringLiteral("ПЛАЩАНИЯ"));
        QVERIFY(again.windowsRadio()->isChecked());
        QCOMPARE(again.columnList()->item(0)->checkState(), Qt::Unchecked);

        // A file that cannot be written is named in the message.
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        const QString bad = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
        // A path inside folders that do not exist makes printToFile() return false and show a
        // message with the full path.
        QVERIFY(!again.printToFile(bad));
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Неуспешен запис на файла: %1!").arg(bad)});

        // A printer that cannot be opened is named too.
        again.dosRadio()->setChecked(true);
        // sendRaw is replaced with a function that throws AppError. print() shows the error's text
        // as a message and returns false.
        again.sendRaw = [](const QString&, const QByteArray&) { throw AppError(QStringLiteral("Не може да се отвори принтер \"LPT1\"!")); };
        ModalAnswers printer;
        printer.answer(QStringLiteral("ОК"));
        QVERIFY(!again.print());
        QCOMPARE(printer.messages, QStringList{QStringLiteral("Не може да се отвори принтер \"LPT1\"!")});
        // Resetting the settings file keeps later users from the temporary folder, which is
        // removed when this test returns.
        SetTextPrintSettingsFile(QString());
    }
};

QTEST_MAIN(TestGridtoolsWindows)
#include "test_ui_gridtools_windows.moc"
