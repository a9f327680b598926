// Paying the month through the windows: the payment commands of the payroll sheet screen
// and when they are enabled, the recapitulation, slips and payment orders in the preview,
// the adding window's files, one PDF per employee, and the bank export window with its
// file. With VESK_SCREENSHOTS set, the printed forms are also saved there as pictures.
#include "payments_fixture.h"
#include "test_ui_support.h"

#include "add_recap.h"
#include "bank_export.h"
#include "main_window.h"
#include "message_box.h"
#include "report/preview.h"
#include "report/report_export.h"
#include "report/report_paint.h"
#include "sheet_payments.h"
#include "vedo.h"

#include "files/atomic_file.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace uitest;
using namespace paytest;

namespace {

const QDate kDec(2025, 12, 1);

// The preview windows open now; each is closed by the caller.
QList<TfrmQRCustomPreview*> previews()
{
    QList<TfrmQRCustomPreview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmQRCustomPreview*>(w); p && p->isVisible()) out << p;
    return out;
}

// The text of the one open preview, which is then closed; its first page is saved as a
// picture when VESK_SCREENSHOTS names a folder.
QString takePreview(const QString& picture)
{
    const auto open = previews();
    if (open.size() != 1) return QStringLiteral("previews open: %1").arg(open.size());
    const LaidOutReport& r = open.front()->report();
    const QString text = ReportToText(r) + QStringLiteral("\npages: %1").arg(r.pageCount());
    const QString dir = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (!dir.isEmpty()) RenderReportPage(r, 0, 6).save(QDir(dir).filePath(picture + QStringLiteral(".png")));
    open.front()->close();
    processFor(30);
    return text;
}

// Presses the given buttons of the next message boxes, one box after another.
void pressEach(ModalAnswers& answers, const QStringList& buttons)
{
    auto left = std::make_shared<QStringList>(buttons);
    answers.expect([left](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || left->isEmpty()) return false;
        const QString want = left->takeFirst();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == want) {
                b->click();
                break;
            }
        return left->isEmpty();
    });
}

// The main window as it looks, saved when VESK_SCREENSHOTS names a folder.
void shot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}

class TestUiPayments : public QObject {
    Q_OBJECT

    // December 2025 paid on 9 January 2026: two persons paid by transfer (banks A and B),
    // one in cash in another department; an advance sheet; a correction of November.
    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        std::unique_ptr<Company> c;
        int salary = 0, advance = 0, correction = 0, lineA = 0;
        Scene()
        {
            setUser(5, 255);
            ws.connect();
            c = std::make_unique<Company>(ws.dm->Transaction);
            const int a = c->person("Анна", "Иванова", "8001010001", kBankA, kIbanA, "001");
            const int b = c->person("Борис", "Борисов", "8001010002", kBankB, kIbanB, "002");
            const int cash = c->person("Цветан", "Цветков", "8001010003", 0, {}, "003");
            advance = c->sheet(kDec, 1, 1, 0, 0, QDate(2025, 12, 15));
            salary = c->sheet(kDec, 2, 1, 0, 0, QDate(2026, 1, 9));
            const int nov = c->sheet(kDec.addMonths(-1), 2);
            correction = c->sheet(kDec, 3, 1, nov);
            c->sheet(kDec.addMonths(-1), 4, 1, 0, correction);
            lineA = c->line(salary, a, {{"IN_BANK", 1}, {"PAY_SUM", 1551.96}, {"ALL_SUMS", 2000.0}, {"WORK_SUM", 2000.0},
                                        {"SE6", 200.0}, {"SW6", 80.0}, {"SE4", 120.0}, {"SW4", 60.0}, {"DOD", 150.0},
                                        {"DAYS", 22}, {"WORK_DAYS", 22}});
            c->line(salary, b, {{"IN_BANK", 1}, {"PAY_SUM", 100.0}, {"ALL_SUMS", 130.0}, {"SE6", 20.0}, {"DOD", 10.0}});
            c->line(salary, cash, {{"PAY_SUM", 900.0}, {"ALL_SUMS", 1000.0}, {"SE6", 100.0}, {"DOD", 60.0},
                                   {"DEPARTAMENT_ID", int(kDeptOther)}});
            c->line(advance, a, {{"BRUTO", 500.0}, {"SE6", 50.0}});
            c->commit();
            main = ShowMainWindow(ws, {1200, 800});
        }
        ~Scene()
        {
            for (TfrmQRCustomPreview* p : previews()) p->close();
            if (main) main->close();
        }
        TfrmVedo* vedo()
        {
            auto* screen = RunCommand<TfrmVedo>(*main, "aVedo");
            if (screen) screen->setMonth(kDec);
            return screen;
        }
    };

    static QString yes() { return MessageButtonText(MsgButton::Yes); }
    static QString no() { return MessageButtonText(MsgButton::No); }
    static QString ok() { return MessageButtonText(MsgButton::Ok); }

private Q_SLOTS:
    void initTestCase() { uitest::templateDatabase(); }

    void commandsFollowTheSheetKind_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("advance") << "advance" << "aRecap aRecapA";
        QTest::newRow("payroll") << "salary" << "aRecap aRecapA aRecapWA aRecapWaA aFish aOneFish aFishFiles aPayBudget";
        QTest::newRow("correcting") << "correction" << "aRecap aRecapA";
    }
    void commandsFollowTheSheetKind()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, enabled);
        Scene s;
        TfrmVedo* screen = s.vedo();
        QVERIFY(screen);
        const QHash<QString, int> ids{{"advance", s.advance}, {"salary", s.salary}, {"correction", s.correction}};
        QVERIFY(screen->selectSheet(ids[sheet]));
        const QList<std::pair<QString, QAction*>> actions{
            {"aRecap", screen->aRecap}, {"aRecapA", screen->aRecapA}, {"aRecapWA", screen->aRecapWA},
            {"aRecapWaA", screen->aRecapWaA}, {"aFish", screen->aFish}, {"aOneFish", screen->aOneFish},
            {"aFishFiles", screen->aFishFiles}, {"aPayBudget", screen->aPayBudget}};
        QStringList on;
        for (const auto& [name, a] : actions)
            if (a->isEnabled()) on << name;
        QCOMPARE(on.join(' '), enabled);
        QCOMPARE(screen->aRecap->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(screen->aRecapWA->shortcut(), QKeySequence(Qt::Key_F10));
        QCOMPARE(screen->aOneFish->shortcut(), QKeySequence(Qt::Key_F12));
        // The toolbar's "Фишове" button drops down the slip commands.
        auto* button = screen->findChild<QToolButton*>(QStringLiteral("btnFish"));
        QVERIFY(button && button->menu());
        QCOMPARE(button->menu()->actions().value(0), screen->aOneFish);
        QCOMPARE(button->menu()->actions().value(1), screen->aFish);
    }

    void recapitulationsInThePreview()
    {
        Scene s;
        TfrmVedo* screen = s.vedo();
        QVERIFY(screen->selectSheet(s.salary));
        shot(s.main.get(), QStringLiteral("vedo_window"));
        // F9: the advance's contributions taken out (state insurance 400 - 50); empty rows dropped.
        ModalAnswers answers;
        answers.answer(yes());
        s.main->activateWindow();
        screen->grid()->setFocus();
        processFor(30);
        QTest::keyClick(screen->grid(), Qt::Key_F9);
        processFor(100);
        QCOMPARE(answers.messages, QStringList{"Да се махнат ли празните редове"});
        QString text = takePreview(QStringLiteral("recapitulation"));
        QVERIFY2(text.contains(QStringLiteral("от ведомост за изплатени заплати за Декември, 2025")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("с включени вноски за аванси")));
        QVERIFY2(text.contains(QStringLiteral("270.00")) && text.contains(QStringLiteral("80.00")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Гарантирани")) == false);  // an empty row, dropped
        QVERIFY(text.contains(QStringLiteral("Иван Управителев")));

        // F10: in full, empty rows kept.
        ModalAnswers keep;
        keep.answer(no());
        s.main->activateWindow();
        screen->grid()->setFocus();
        processFor(30);
        QTest::keyClick(screen->grid(), Qt::Key_F10);
        processFor(100);
        QCOMPARE(keep.messages, QStringList{"Да се махнат ли празните редове"});
        text = takePreview(QStringLiteral("recapitulation_with_advances"));
        QVERIFY2(text.contains(QStringLiteral("с включени вноски за аванси")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("320.00")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Гарантирани")));
    }

    void paySlipsInThePreviewAndInFiles()
    {
        Scene s;
        TfrmVedo* screen = s.vedo();
        QVERIFY(screen->selectSheet(s.salary));
        screen->aOneFish->trigger();
        processFor(100);
        QString text = takePreview(QStringLiteral("pay_slip"));
        QVERIFY2(text.contains(QStringLiteral("Анна Петров Иванова, ЕГН 8001010001")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Борис")));
        QVERIFY(text.contains(QStringLiteral("Сума отработени дни")));

        screen->aFish->trigger();
        processFor(100);
        text = takePreview(QStringLiteral("pay_slips"));
        QVERIFY(text.contains(QStringLiteral("Борис")) && text.contains(QStringLiteral("Цветан")));

        // With a department chosen only its lines get slips.
        screen->cbDepartment->setCurrentIndex(screen->cbDepartment->findData(int(kDeptOther)));
        processFor(50);
        testsupport::TempFolder folder;
        ModalAnswers written;
        written.answer(ok());
        QCOMPARE(SavePaySlipFiles(*s.c->t, screen->paymentSelection(), screen, folder.path()), 1);
        QCOMPARE(written.messages, QStringList{"Записани са 1 файла с фишове."});
        const QByteArray pdf = ReadWholeFile(folder.file(QStringLiteral("8001010003_2025-12.pdf")));
        QVERIFY(pdf.startsWith("%PDF"));
    }

    void addingWindowSavesAndAddsFiles()
    {
        Scene s;
        TfrmVedo* screen = s.vedo();
        QVERIFY(screen->selectSheet(s.salary));
        screen->aRecapWaA->trigger();
        processFor(50);
        TfrmAddRecapQ* adding = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmAddRecapQ*>(w)) adding = a;
        QVERIFY(adding);
        shot(adding, QStringLiteral("adding_window"));
        QCOMPARE(adding->windowTitle(),
                 QStringLiteral("Рекапитулация от ведомост за изплатени заплати за Декември, 2025 с включени вноски за аванси"));
        const double doo = adding->totals().find(kPtDoo)->sall;
        QCOMPARE(doo, 400.0);

        testsupport::TempFolder folder;
        const QString file = folder.file(QStringLiteral("recapOV.txt"));
        ModalAnswers saved;
        saved.answer(ok());
        QVERIFY(adding->save(file));
        QCOMPARE(saved.messages, QStringList{"Рекапитулацията е записана!"});
        for (int i = 0; i < 2; ++i) {
            ModalAnswers loaded;
            pressEach(loaded, {yes(), ok()});
            QVERIFY(adding->load(file));
            QCOMPARE(loaded.messages, QStringList({"Потвърдете зареждането(добавянето) на рекапитулация от " + file + " !",
                                                   "Рекапитулацията е заредена(добавена)!"}));
        }
        QCOMPARE(adding->totals().find(kPtDoo)->sall, 3 * doo);
        QCOMPARE(adding->memoText(), adding->windowTitle() + "\n\n" + file + "\n" + file);

        // A file with one bad line adds nothing.
        const QString bad = folder.file(QStringLiteral("bad.txt"));
        WriteFileAtomically(bad, ReadWholeFile(file) + "551111#x#1#ДОО#1#1#1#2#\r\n");
        ModalAnswers refused;
        refused.answer(ok());
        QVERIFY(!adding->load(bad));
        QCOMPARE(refused.messages, QStringList{bad + " не съдържа или съдържа грешна информация за рекапитулация!"});
        QCOMPARE(adding->totals().find(kPtDoo)->sall, 3 * doo);
        adding->close();
    }

    void paymentOrdersInEuro()
    {
        Scene s;
        TfrmVedo* screen = s.vedo();
        QVERIFY(screen->selectSheet(s.salary));
        screen->aPayBudget->trigger();
        processFor(100);
        const QString text = takePreview(QStringLiteral("payment_orders"));
        // Paid on 9 January 2026: euro, converted person by person; tax 150 + 10 + 60 leva is
        // 76.70 + 5.12 + 30.68 euro, its words too long for the cells.
        QVERIFY2(text.contains(QStringLiteral("\nсто и дванадесет евро и 50 евроцента")), qPrintable(text));
        // The order's character cells, read without the blanks the text extraction puts between them.
        QVERIFY2(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("EUR<<<<<<<11250")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Сумите са преизчислени от BGN в EUR")));
        QVERIFY2(text.contains(QStringLiteral("pages: 3")), qPrintable(text));  // three orders, each twice, two to a page
    }

    void bankExportWindow()
    {
        Scene s;
        auto* screen = RunCommand<TfrmBankExport>(*s.main, "aBankExport");
        QVERIFY(screen);
        screen->setMonth(kDec);
        QVERIFY(screen->selectSheet(s.salary));
        // The company's bank (layout 5) is chosen: every person paid by transfer, in euro.
        QCOMPARE(screen->cbBank->currentData().toInt(), int(kBankA));
        QCOMPARE(screen->edPayDate->text(), QStringLiteral("09.01.2026"));
        QCOMPARE(screen->payees()->recordCount(), 2);
        QCOMPARE(screen->payees()->value(QStringLiteral("B_SUMC")).toDouble(), 793.51);
        QVERIFY(!screen->lbCurrency->text().isEmpty());
        QVERIFY(screen->aExpBank->isEnabled());
        shot(s.main.get(), QStringLiteral("bank_export_window"));

        testsupport::TempFolder folder;
        const QString file = folder.file(QStringLiteral("mplssal.txt"));
        screen->edDate->setText(QStringLiteral("08.01.2026"));
        ModalAnswers done;
        done.answer(ok());
        QVERIFY(screen->exportTo(file));
        QCOMPARE(done.messages, QStringList{"Експортирани 2 записа."});
        const QByteArray bytes = ReadWholeFile(file);
        QVERIFY(bytes.startsWith(QByteArray("20260108") + kCompanyIban + "844.64"));

        // A person without an IBAN stops the export and the old file stays as it was.
        s.ws.exec("update persons set account = null where egn = '8001010002'");
        screen->selectSheet(s.salary);
        ModalAnswers refused;
        refused.answer(ok());
        screen->aExpBank->trigger();
        processFor(100);
        QVERIFY2(refused.messages.value(0).contains(QStringLiteral("Има непопълнени полета!\nБорис Петров Борисов (табелен номер 002)")),
                 qPrintable(refused.messages.join('|')));
        QCOMPARE(ReadWholeFile(file), bytes);

        // Bank B has layout 2: only its own clients.
        screen->selectBank(kBankB);
        QCOMPARE(screen->payees()->recordCount(), 1);
        QCOMPARE(screen->PrintTitle(), QStringLiteral("Експорт за банка за месец Декември, 2025"));
    }
};

QTEST_MAIN(TestUiPayments)
#include "test_ui_payments.moc"
