// "Декларация 1" through its window: the month's persons with their marks (Space, F11, F12,
// Ctrl+K), a new file with the marked persons, an append refused for a repeated person, the
// records' preview and the protocol printed for the bearer.
#include "d1_fixture.h"
#include "test_ui_support.h"

#include "d1_file.h"
#include "d1_window.h"
#include "message_box.h"
#include "report/preview.h"
#include "report/report_export.h"

#include "dmr.h"
#include "files/atomic_file.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

using namespace uitest;
using namespace d1fixture;

namespace {

const QDate kJanuary(2017, 1, 1);

QString markOf(TfrmD1Base& w, int row)
{
    MemTable* rows = w.rows();
    return rows->rowValue(row, rows->fieldIndex(QStringLiteral("M"))).toString();
}

void pressOn(TfrmD1Base& w, int row, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView* view = w.grid()->view();
    // Shortcuts reach only an active window (no window manager activates one under Xvfb).
    view->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view->window()));
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key(key), modifiers);
    processFor(20);
}

template <typename T>
T* openWindow()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) return found;
    return nullptr;
}

}   // namespace

class TestUiD1 : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        Scene()
        {
            setUser(5, 255);
            ws.connect();
            InTransaction(ws.dm->Transaction, [&] {
                addCompany(ws.dm->Transaction);
                Month(ws.dm->Transaction).addMonth(kJanuary);
            });
            main = ShowMainWindow(ws, {1200, 800});
        }
        ~Scene()
        {
            if (main) main->close();
        }
    };

    static QString ok() { return MessageButtonText(MsgButton::Ok); }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void marksFileAppendAndProtocol()
    {
        Scene s;
        auto* w = RunCommand<TfrmZNOI>(*s.main, "aZ_NOI");
        QVERIFY(w);
        // The latest month with a salary sheet, its final sheet, every person included.
        QCOMPARE(w->monthBox()->text(), QStringLiteral("Януари, 2017"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblSheet"))->text(), QStringLiteral("Ведомост: Заплати след корекция; N 1"));
        QCOMPARE(w->rows()->recordCount(), 3);
        QVERIFY(w->actNewFile->isEnabled());

        pressOn(*w, 0, Qt::Key_Space);
        QCOMPARE(markOf(*w, 0), QStringLiteral(" "));
        pressOn(*w, 0, Qt::Key_F12);
        QCOMPARE(markOf(*w, 2), QStringLiteral(" "));
        pressOn(*w, 0, Qt::Key_F11);
        QCOMPARE(markOf(*w, 2), QStringLiteral("*"));
        pressOn(*w, 1, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(markOf(*w, 1), QStringLiteral("K"));
        pressOn(*w, 1, Qt::Key_Space);   // a correction toggles to left out, and back to included
        pressOn(*w, 1, Qt::Key_Space);
        QCOMPARE(markOf(*w, 1), QStringLiteral("*"));
        pressOn(*w, 1, Qt::Key_K, Qt::ControlModifier);
        pressOn(*w, 0, Qt::Key_Space);
        const QString pictures = qEnvironmentVariable("VESK_PICTURES");
        if (!pictures.isEmpty()) s.main->grab().save(pictures + QStringLiteral("/d1_window.png"));

        // A new file of the marked persons, then the protocol for the chosen bearer.
        const QString path = s.ws.folder.file(QStringLiteral("EMPL2017.TXT"));
        QString proposed;
        w->choosePath = [&](const QString& name, bool) {
            proposed = name;
            return path;
        };
        w->chooseBearer = [](D1Store& store) { return store.Bearers().value(0).id; };
        ModalAnswers written;
        written.answer(ok());
        w->actNewFile->trigger();
        processFor(100);
        QCOMPARE(proposed, QStringLiteral("EMPL2017.TXT"));
        QCOMPARE(written.messages, QStringList(QStringLiteral("Данните за НАП са записани!")));
        const QByteArray bytes = ReadWholeFile(path);
        const D1LoadedFile file = ParseD1File(D1Def(D1Layout::Noi2017), bytes);
        QCOMPARE(file.records.size(), 3);   // the foreigner as a correction, the third person and her "28"
        QCOMPARE(file.records[0][3], QStringLiteral("1000000001"));
        QCOMPARE(file.records[0][53], QStringLiteral("1"));
        QCOMPARE(file.records[2][7], QStringLiteral("28"));

        auto* preview = openWindow<TfrmQRCustomPreview>();
        QVERIFY(preview);
        const QString protocol = ReportToText(preview->report());
        for (const char* text : {"ПРОТОКОЛ", "от месец Януари, 2017 г.", "до месец Януари, 2017 г.", "Брой записи: 3",
                                 "Петър Петров Колев, ЕГН 7001010000", "УПЪЛНОМОЩАВАМ:"})
            QVERIFY2(protocol.contains(QString::fromUtf8(text)), qPrintable(protocol));
        if (!pictures.isEmpty()) WriteFileAtomically(pictures + QStringLiteral("/d1_protocol.pdf"),
                                                     ExportReport(preview->report(), QStringLiteral("protocol.pdf")));
        preview->close();

        // Appending the same persons again is refused and leaves the file as it was.
        ModalAnswers refused;
        refused.answer(ok());
        w->actAppend->trigger();
        processFor(100);
        QVERIFY(refused.messages.value(0).contains(
            QStringLiteral("Файлът, към който добавяте, съдържа информация за \r\nЯнуари, 2017 за ЕГН: 1000000001")));
        QCOMPARE(ReadWholeFile(path), bytes);

        // The records' preview: one column per field, captioned with its position and label.
        w->actRecords->trigger();
        processFor(50);
        auto* records = qobject_cast<TfrmBaseMasterDBGridForm*>(s.main->mdiArea()->activeSubWindow()->widget());
        QVERIFY(records);
        QCOMPARE(records->dataSet()->recordCount(), 3);
        QCOMPARE(records->dataSet()->fieldDef(19).label(), QStringLiteral("20/16"));
        QVERIFY(!records->actNew->isVisible());

        // A month without a sheet: nothing to write.
        w->findChild<QToolButton*>(QStringLiteral("btnNextMonth"))->click();
        processFor(20);
        QCOMPARE(w->monthBox()->text(), QStringLiteral("Февруари, 2017"));
        QCOMPARE(w->rows()->recordCount(), 0);
        QVERIFY(!w->actNewFile->isEnabled());
    }

    // The fees of civil contracts: listed for the month, written in the month's layout.
    void feesWindowWritesTheirRecords()
    {
        setUser(5, 255);
        Workspace ws;
        ws.connect();
        const QDate march(2017, 3, 1);
        InTransaction(ws.dm->Transaction, [&] {
            addCompany(ws.dm->Transaction);
            Month(ws.dm->Transaction).addFee(march);
        });
        TDMR dmr(ws.dm->Database, ws.dm->Transaction);
        TfrmMain main(*ws.dm, *ws.data, &dmr);
        main.askOnClose = false;
        main.resize(1200, 800);
        main.show();
        processFor(50);
        auto* w = RunCommand<TfrmF_NOI>(main, "aGD_NOI");
        QVERIFY(w);
        w->selectMonth(march);
        QCOMPARE(w->rows()->recordCount(), 1);
        QCOMPARE(w->rows()->value(QStringLiteral("TYP")).toString(), QStringLiteral("Сметка от граждански договор"));
        QCOMPARE(w->rows()->value(QStringLiteral("SUMA")).toDouble(), 1000.0);

        const QString path = ws.folder.file(QStringLiteral("EMPL2017.TXT"));
        w->choosePath = [&](const QString&, bool) { return path; };
        w->chooseBearer = [](D1Store&) { return 0; };   // no protocol
        ModalAnswers written;
        written.answer(ok());
        w->actNewFile->trigger();
        processFor(100);
        QCOMPARE(written.messages, QStringList(QStringLiteral("Данните за НАП са записани!")));
        const QString expected = qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/d1/fees_2017_03.txt");
        QCOMPARE(ReadWholeFile(path), ReadWholeFile(expected));
        main.close();
    }
};

QTEST_MAIN(TestUiD1)
#include "test_ui_d1.moc"
