// Civil contracts, fees and self-insured amounts through their real windows: a contract
// entered from the person's list and numbered automatically, its printed form; a fee
// account entered, calculated, copied and saved with a number drawn for it; the list's
// filters; a self-insured amount clamped to the maximum and its checks; the month's
// recapitulation, its payment orders and its file; the certificates of the fee list. With
// VESK_SCREENSHOTS set, the dialogs are written there as PNGs and the printed forms as PDFs.
#include "test_ui_support.h"
#include "ui_dialog_support.h"

#include "fee_fixture.h"

#include "contract_print.h"
#include "fee_contracts.h"
#include "fee_dialogs.h"
#include "fee_lists.h"
#include "fee_recap.h"
#include "add_recap.h"
#include "fee_store.h"
#include "main_window.h"
#include "persons.h"
#include "report/report.h"
#include "report/preview.h"
#include "report/report_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QPlainTextEdit>

using namespace uitest;
using namespace feefixture;

namespace {

QString text(TfrmBaseEditForm* d, const QString& field) { return qobject_cast<QLineEdit*>(d->controlOf(field))->text(); }

// With VESK_SCREENSHOTS set, a printed form is kept there as a PDF to be looked at.
void keepPdf(const LaidOutReport& pages, const QString& name)
{
    // With the variable unset or empty, nothing is written, so ordinary runs leave no files
    // behind.
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    // The folder may not exist yet. mkpath creates it with any missing parents and does nothing if
    // it is already there.
    QDir().mkpath(folder);
    const QString pdf = QDir(folder).filePath(name);
    // The laid-out pages are exported for the target path, and the resulting bytes are written
    // under that same path in one step.
    WriteFileAtomically(pdf, ExportReport(pages, pdf));
}

// Months from now back to March 2020, as the arrows of the month box step them.
int monthsBackToMarch2020()
{
    const QDate now = QDate::currentDate();
    // The result is negative whenever the current date is past March 2020, because the month boxes
    // start at the current month and are stepped back. For example, in June 2025 it gives (2020 −
    // 2025) × 12 + (3 − 6) = −63.
    return (2020 - now.year()) * 12 + (3 - now.month());
}

// "aGDRecap": the report window it opens.
TfrmBaseMasterReportsForm* RunCommandReport(TfrmMain& main)
{
    // Triggers the main window's command by name, then lets events run for a while so the report
    // window can open as the active MDI child.
    main.command(QStringLiteral("aGDRecap"))->trigger();
    processFor(30);
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    // Returns null when no subwindow is active or when its widget is of another type. The callers'
    // checks turn that null into a test failure.
    return sub ? qobject_cast<TfrmBaseMasterReportsForm*>(sub->widget()) : nullptr;
}

// Gathers the text of every placed item, page by page and in item order, joined by newlines. The
// checks can then look for phrases without knowing where on the page they were laid out.
QString pageTexts(const LaidOutReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const PlacedItem& i : r.pages[p].items) out << r.textOf(i, p);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Each slot builds its own Scene, so no slot depends on the data or windows left behind by another
// slot.
class TestUiFees : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        // The steps run in this order: set the user, connect, write the fixture rows in one
        // transaction, then show the main window. The window therefore opens over data that is
        // already committed.
        Scene()
        {
            setUser(5, 255);
            ws.connect();
            InTransaction(ws.dm->Transaction, [&] {
                Writer w(ws.dm->Transaction, 960000);
                addFeeRates(w);
                addPerson(w);
                w.exec("update or insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, BULSTAT, CITY_ID, ADDRESS) values "
                       "(1, 'Веск ООД', 'Петър Петров', 'Управител', '123456789', ?, 'ул. Витоша 2') matching (ID)",
                       {calcsheet::kCity});
                // Two automatic number registers are set up, one starting at 100 and one at 7. The
                // tests expect the first fee number 100 and the first contract number 7 to come
                // from them.
                w.exec("update or insert into START_NUMBERS (ID, NAME, AUTOMATIC, FROM_NUMBER) values (5, 'Сметки', 1, 100) matching (ID)");
                w.exec("update or insert into START_NUMBERS (ID, NAME, AUTOMATIC, FROM_NUMBER) values (6, 'Граждански', 1, 7) matching (ID)");
            });
            main = ShowMainWindow(ws, {1280, 800});
        }
        ~Scene()
        {
            // Closes the main window before the Scene's members are destroyed.
            if (main) main->close();
        }
        // Reads one value back through the workspace. The tests use it to check what the windows
        // stored.
        QVariant value(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params); }

        // A civil contract (№ 12) and, for March 2020, a fee of 400 paid on 15.03.2020 under
        // it (number `number`) and a self-insured amount of 560; each calculated and stored.
        void addMarchFees(int number = 100)
        {
            InTransaction(ws.dm->Transaction, [&] {
                Writer w(ws.dm->Transaction, 970000);
                addContract(w, kContract, QDate(2020, 3, 10), QDate(2020, 3, 20), 400, 12);
                // Gives the company an account and a code. The code 119000 is later looked for in
                // the payment orders.
                w.exec("update COMPANY set D_ACCOUNT = 'BG18BNBG96618000123456', CIPHER_DOD_H = '119000' where ID = 1");
                fees::FeeStore store(ws.dm->Database, ws.dm->Transaction);
                fees::FeeRow fee;
                fee.personId = kPerson;
                fee.feeContractId = kContract;
                fee.forMonth = QDate(2020, 3, 1);
                fee.feesDate = QDate(2020, 3, 15);
                fee.feesNumber = number;
                fee.suma = 400;
                fee.percExpence = 25;
                fee.taxablePart = fee.insuranceIncome = 300;
                fee.insElsewhere = true;
                // The self-insured row starts as a copy of the fee, so it keeps the person, month,
                // date and the 25 % / 300 figures. It then changes kind, insurance type, contract
                // (none), number (0), sum (560) and the insured-elsewhere flag.
                fees::FeeRow self = fee;
                self.typ = fees::SelfInsurance;
                self.feeContractId = QVariant();
                self.insuranceTypeId = kSelf;
                self.feesNumber = 0;
                self.suma = 560;
                self.insElsewhere = false;
                // Each row is calculated before it is saved, so the stored amounts are the store's
                // own results and not figures typed here.
                for (fees::FeeRow* r : {&fee, &self}) {
                    store.Calculate(*r);
                    store.Save(*r);
                }
            });
        }

        // "aGDRecap" over the March fees: empty at first (the current month), then at March.
        TfrmFeesRecap* marchRecap()
        {
            addMarchFees();
            auto* recap = qobject_cast<TfrmFeesRecap*>(RunCommandReport(*main));
            // Before stepping, the window shows the current month, where no fee exists, so all
            // three actions must be disabled. If the window is missing or any action is enabled,
            // the function returns null, which the callers' QVERIFY reports.
            if (!recap || recap->aRecap->isEnabled() || recap->aRecapAdd->isEnabled() || recap->aOrders->isEnabled()) return nullptr;
            // Steps the month box back to March 2020, where the recapitulation finds the two rows
            // written by addMarchFees.
            recap->stepMonth(monthsBackToMarch2020());
            return recap;
        }
    };

private Q_SLOTS:
    // The template database is prepared once for the whole run, before any slot.
    void initTestCase() { templateDatabase(); }

    void civilContractEnteredNumberedAndPrinted()
    {
        Scene s;
        std::unique_ptr<TfrmFeeContracts> list(
            NewFeeContractsList(*s.ws.dm, *s.ws.data, kPerson, QStringLiteral("Мария Петрова Иванова, ЕГН 8001010000"), nullptr));
        list->show();
        // The person has no contract yet, so printing is disabled.
        QVERIFY(!list->aPrintContract->isEnabled());
        ModalAnswers answers;
        QString refused;
        // The handler runs when actNew below opens the edit dialog modally. The values it captures
        // are checked only after the trigger returns.
        onDialog<TfrmEditFeeContract>(answers, [&](TfrmEditFeeContract* d) {
            setText(d, QStringLiteral("CONTRACT_DATE"), QStringLiteral("01.03.2020"));
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("10.03.2020"));
            setText(d, QStringLiteral("TO_DATE"), QStringLiteral("09.03.2020"));
            auto* about = qobject_cast<QPlainTextEdit*>(d->controlOf(QStringLiteral("ABOUT")));
            QVERIFY(about);
            about->setPlainText(QStringLiteral("Ремонт на покрива\nи на улуците"));
            setText(d, QStringLiteral("SUMA"), QStringLiteral("400"));
            chooseKey(d, QStringLiteral("INSURANCE_TYPE_ID"), kCivil);
            // The period ends before it begins: refused at the field.
            answers.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            refused = answers.messages.value(0);
            // Correcting the end date to 20.03 lets the second OK save the contract.
            setText(d, QStringLiteral("TO_DATE"), QStringLiteral("20.03.2020"));
            screenshot(d, QStringLiteral("fee_contract_dialog.png"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(refused, QStringLiteral("Крайната дата на договора е преди началната!"));
        // The first automatic number of the register's settings.
        QCOMPARE(s.value("select CONTRACT_NUMBER from FEE_CONTRACTS where PERSON_ID = ?", {kPerson}).toInt(), 7);
        // The entry date is set to today when the contract is saved.
        QCOMPARE(s.value("select ENTER_DATE from FEE_CONTRACTS where PERSON_ID = ?", {kPerson}).toDate(), QDate::currentDate());
        // Once a contract exists, the print action becomes enabled.
        QVERIFY(list->aPrintContract->isEnabled());

        const int id = s.value("select ID from FEE_CONTRACTS where PERSON_ID = ?", {kPerson}).toInt();
        fees::FeeStore store(s.ws.dm->Database, s.ws.dm->Transaction);
        // Builds the print form from the stored contract's values and lays it out without a
        // window, so its text can be searched directly.
        const ReportForm form = personnel::FeeContractPrintForm(store.ContractPrintValues(id));
        const LaidOutReport pages = LayoutReport(form);
        const QString all = pageTexts(pages);
        // The number 7 drawn on save appears in the heading, and the second line of the multi-line
        // description is printed as well.
        for (const char* expected : {"Г Р А Ж Д А Н С К И    Д О Г О В О Р", "№ 7 / 01.03.2020 г.", "\"ВЪЗЛОЖИТЕЛ\"", "\"ИЗПЪЛНИТЕЛ\"",
                                     "Мария Петрова Иванова, ЕГН: 8001010000, ЛК № 123456789", "и на улуците",
                                     "в размер на 400.00 лв.", "от 10.03.2020 г. до 20.03.2020 г."})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
        keepPdf(pages, QStringLiteral("fee_contract.pdf"));
    }

    void feeAccountEnteredCalculatedAndNumbered()
    {
        Scene s;
        InTransaction(s.ws.dm->Transaction, [&] {
            Writer w(s.ws.dm->Transaction, 970000);
            addContract(w, kContract, QDate(2020, 3, 10), QDate(2020, 3, 20), 400, 12);
        });
        // The list opens on the current month, which holds no fee, so the account print action
        // starts disabled.
        auto* list = RunCommand<TfrmFees>(*s.main, "aFees");
        QVERIFY(list);
        QVERIFY(!list->aSmetka->isEnabled());
        ModalAnswers answers;
        QStringList shown;
        QString contractText;
        onDialog<TfrmEditFees>(answers, [&](TfrmEditFees* d) {
            chooseKey(d, QStringLiteral("PERSON_ID"), kPerson);
            // Choosing the person loads that person's contracts. Only contract 12 exists, so
            // exactly one item is offered.
            QCOMPARE(d->contracts()->count(), 1);
            contractText = d->contracts()->itemText(0);
            d->contracts()->setCurrentIndex(0);
            // The dialog's month box starts at the current month. Stepping it back makes this the
            // fee for March 2020.
            d->stepMonth(monthsBackToMarch2020());
            setText(d, QStringLiteral("FEES_DATE"), QStringLiteral("15.03.2020"));
            // Tab leaves the date field so that its exit handling runs before the sum is typed.
            QTest::keyClick(d->controlOf(QStringLiteral("FEES_DATE")), Qt::Key_Tab);
            setText(d, QStringLiteral("SUMA"), QStringLiteral("400"));
            // Picks the 25 % expense rate by its item data rather than by its position in the
            // list.
            d->expensePercents()->setCurrentIndex(d->expensePercents()->findData(QStringLiteral("25")));
            // First calculation: 400 less 25 % gives the taxable income of 300 that is captured
            // next.
            d->aCalc->trigger();
            shown << text(d, QStringLiteral("TAXABLE_INCOME"));
            // The copy action fills the taxable part and the insurance income from that income, so
            // both show 300.
            d->aCop->trigger();
            shown << text(d, QStringLiteral("TAXABLE_PART")) << text(d, QStringLiteral("INSURANCE_INCOME"));
            qobject_cast<QCheckBox*>(d->controlOf(QStringLiteral("INS_ELSEWHERE")))->setChecked(true);
            // March is no month of the declaration: the box stays off.
            shown << (d->controlOf(QStringLiteral("SW30"))->isEnabled() ? QStringLiteral("declaration on") : QStringLiteral("declaration off"));
            // Second calculation, with insured-elsewhere checked. The expected figures fit 35.94
            // of contributions, 10 % of 300 − 35.94 = 264.06 rounding to 26.41 of tax, and 400 −
            // 35.94 − 26.41 = 337.65 paid out.
            d->aCalc->trigger();
            shown << text(d, QStringLiteral("INSIRANCES_ALL_W")) << text(d, QStringLiteral("DOD")) << text(d, QStringLiteral("PAY_SUM"));
            screenshot(d, QStringLiteral("fee_dialog.png"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(contractText, QStringLiteral("№ 12 10.03.2020 Ремонт на покрива"));
        QCOMPARE(shown, (QStringList{"300.00", "300.00", "300.00", "declaration off", "35.94", "26.41", "337.65"}));
        QCOMPARE(s.value("select count(*) from FEES").toInt(), 1);
        // The number is drawn from the register that starts at 100, and the same number is
        // recorded in ALL_NUMBERS.
        QCOMPARE(s.value("select FEES_NUMBER from FEES").toInt(), 100);
        QCOMPARE(s.value("select NUMB from ALL_NUMBERS where TYP = 2").toInt(), 100);
        QCOMPARE(s.value("select FOR_MONTH from FEES").toDate(), QDate(2020, 3, 1));
        // The expected nine matches the weekdays from Tuesday 10 to Friday 20 March 2020.
        QCOMPARE(s.value("select WORK_DAYS from FEES").toInt(), 9);
        QCOMPARE(s.value("select PAY_SUM from FEES").toDouble(), 337.65);

        // The list shows the current month: the March fee appears once the range reaches it.
        QCOMPARE(list->dataSet()->recordCount(), 0);
        // Steps the start of the list's range back to March 2020, so the range reaches the new
        // fee.
        list->filter()->stepFrom(monthsBackToMarch2020());
        QCOMPARE(list->dataSet()->recordCount(), 1);
        QVERIFY(list->aSmetka->isEnabled());
        // Turning on the year filter limits the list to the current year, which holds no fee,
        // until the year is stepped back to 2020.
        list->filter()->yearBox()->setChecked(true);
        QCOMPARE(list->dataSet()->recordCount(), 0);
        list->filter()->stepYear(2020 - QDate::currentDate().year());
        QCOMPARE(list->dataSet()->recordCount(), 1);
        screenshot(list, QStringLiteral("fees_list.png"));

        // A saved fee with its number taken away cannot be stored again.
        s.ws.exec("update FEES set FEES_NUMBER = 0");
        // Refreshing loads the changed row before the edit dialog opens on it.
        list->actRefresh->trigger();
        QString refusal;
        onDialog<TfrmEditFees>(answers, [&](TfrmEditFees* d) {
            answers.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            // The refusal is the last message recorded, whatever came before it.
            refusal = answers.messages.value(answers.messages.size() - 1);
        });
        list->actEdit->trigger();
        QCOMPARE(refusal, QStringLiteral("Въведете N!"));
    }

    void selfInsuredAmountClampedAndChecked()
    {
        Scene s;
        auto* list = RunCommand<TfrmSelfIns>(*s.main, "aFees2");
        QVERIFY(list);
        ModalAnswers answers;
        QStringList messages;
        QString offered, kept;
        onDialog<TfrmEditSelfIns>(answers, [&](TfrmEditSelfIns* d) {
            chooseKey(d, QStringLiteral("PERSON_ID"), kPerson);
            chooseKey(d, QStringLiteral("INSURANCE_TYPE_ID"), kSelf);
            d->stepMonth(monthsBackToMarch2020());
            // 3500 is above the maximum, so it is stored as 3000.
            setText(d, QStringLiteral("SUMA"), QStringLiteral("3500"));
            qobject_cast<QCheckBox*>(d->controlOf(QStringLiteral("INS_ELSEWHERE")))->setChecked(true);
            // Entering the pay for personal work offers the amount; what is typed stays.
            auto* pay = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("TAX_WITH_DOD")));
            pay->setFocus();
            QApplication::processEvents();
            // When focus enters the empty pay field, the field is filled with the sum typed above.
            offered = pay->text();
            pay->setText(QStringLiteral("2000"));
            // Moving focus away and back again shows that a value already typed is left as it is.
            d->controlOf(QStringLiteral("SUMA"))->setFocus();
            pay->setFocus();
            QApplication::processEvents();
            kept = pay->text();
            // Pay for personal work wants its payment date.
            answers.answer(QStringLiteral("ОК"));
            // The first OK is refused because the payment date is missing. The date is then filled
            // in, and the second OK saves.
            d->okButton()->click();
            messages = answers.messages;
            setText(d, QStringLiteral("FEES_DATE"), QStringLiteral("10.04.2020"));
            screenshot(d, QStringLiteral("self_ins_dialog.png"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(offered, QStringLiteral("3500"));
        QCOMPARE(kept, QStringLiteral("2000"));
        QCOMPARE(messages, QStringList{QStringLiteral("Въведете дата!")});
        // The expected figures fit contributions of 359.4 on the clamped 3000, and a taxable part
        // of the typed 2000 − 359.4 = 1640.6.
        QCOMPARE(s.value("select SUMA from FEES where TYP = 2").toDouble(), 3000.0);
        QCOMPARE(s.value("select INSIRANCES_ALL_W from FEES where TYP = 2").toDouble(), 359.4);
        QCOMPARE(s.value("select TAXABLE_PART from FEES where TYP = 2").toDouble(), 1640.6);
        QVERIFY(s.value("select FEE_CONTRACT_ID from FEES where TYP = 2").isNull());
    }

    void recapitulationAndOrdersOfTheMonthsFees()
    {
        Scene s;
        TfrmFeesRecap* recap = s.marchRecap();
        QVERIFY(recap);
        QCOMPARE(recap->query()->recordCount(), 2);
        QStringList kinds;
        // Reads the kind name of both rows: the contract fee first, then the self-insured amount.
        for (int i = 0; i < 2; ++i) kinds << recap->query()->rowValue(i, recap->query()->fieldIndex(QStringLiteral("TYP_NAME"))).toString();
        QCOMPARE(kinds, (QStringList{"Сметка от граждански договор", "Сума за самоосигуряване"}));
        QVERIFY(recap->aRecap->isEnabled() && recap->aOrders->isEnabled());
        screenshot(recap, QStringLiteral("fees_recap.png"));

        ModalAnswers answers;
        // Answers the question the recapitulation asks before it opens its preview.
        answers.answer(QStringLiteral("Да"));
        recap->aRecap->trigger();
        processFor(200);
        // The preview is looked up among the main window's children after events have run.
        auto* preview = s.main->findChild<TfrmQRCustomPreview*>();
        QVERIFY(preview);
        const QString recapText = pageTexts(preview->report());
        QVERIFY(recapText.contains(QStringLiteral("за сметки по граждански договори за Март, 2020")));
        QVERIFY(recapText.contains(QStringLiteral("582020")));
        // Closing this preview leaves the orders' preview as the last one found below.
        preview->close();
        processFor(50);

        recap->aOrders->trigger();
        processFor(200);
        QList<TfrmQRCustomPreview*> previews = s.main->findChildren<TfrmQRCustomPreview*>();
        QVERIFY(!previews.isEmpty());
        // A character a cell: the reason of the tax order and its civil-contract code.
        QString orders = pageTexts(previews.last()->report());
        // Whitespace is removed so that text spread one character per cell can be matched as whole
        // words.
        orders.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY(orders.contains(QStringLiteral("ДОДгражданскидоговори")));
        QVERIFY(orders.contains(QStringLiteral("119000")));
    }

    // The fee month's recapitulation in the adding window: saved as the file kept with the
    // tests, added to itself, and a file cut short adds nothing.
    void recapitulationSavedAndAddedUp()
    {
        Scene s;
        TfrmFeesRecap* recap = s.marchRecap();
        QVERIFY(recap);
        QVERIFY(recap->aRecapAdd->isEnabled());
        QCOMPARE(recap->aRecapAdd->toolTip(), QStringLiteral("Рекапитулация - добавяне"));
        recap->aRecapAdd->trigger();
        processFor(50);
        TfrmAddRecapQ* adding = nullptr;
        // The adding window is a top-level widget, not an MDI child, so it is searched for among
        // the top-level widgets. The last match is kept.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfrmAddRecapQ*>(w)) adding = a;
        QVERIFY(adding);
        QCOMPARE(adding->windowTitle(), QStringLiteral("Рекапитулация за сметки по граждански договори за Март, 2020"));
        screenshot(adding, QStringLiteral("fees_recap_adding.png"));

        testsupport::TempFolder folder;
        const QString file = folder.file(QStringLiteral("recapOV.txt"));
        ModalAnswers saved;
        // Answers the confirmation that follows a successful save.
        saved.answer(QStringLiteral("ОК"));
        QVERIFY(adding->save(file));
        QCOMPARE(saved.messages, QStringList{QStringLiteral("Рекапитулацията е записана!")});
        const QByteArray bytes = ReadWholeFile(file);
        // The saved file must match the expected file under VESK_SOURCE_DIR byte for byte.
        QCOMPARE(bytes, ReadWholeFile(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/recap/fees_2020_03.txt")));

        ModalAnswers loaded;
        // Loading asks one question and then shows one message, and these two answers cover both.
        // Adding the same file into the window that made it doubles its totals.
        loaded.answer(QStringLiteral("Да"));
        loaded.answer(QStringLiteral("ОК"));
        QVERIFY(adding->load(file));
        QCOMPARE(adding->totals().find(kDoo)->sall, 162.5);   // twice 56.59 + 24.66
        // The memo shows the title, an empty line, and then the path of the loaded file.
        QCOMPARE(adding->memoText(), adding->windowTitle() + QStringLiteral("\n\n") + file);

        // Written only in part (the last line cut): refused whole, nothing added.
        const QString cut = folder.file(QStringLiteral("cut.txt"));
        // The last 8 bytes are dropped, so the final line is incomplete.
        WriteFileAtomically(cut, bytes.left(bytes.size() - 8));
        ModalAnswers refused;
        refused.answer(QStringLiteral("ОК"));
        QVERIFY(!adding->load(cut));
        QCOMPARE(refused.messages, QStringList{cut + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!")});
        // The refused load leaves both totals exactly as the first load left them.
        QCOMPARE(adding->totals().find(kDoo)->sall, 162.5);
        QCOMPARE(adding->totals().find(kZov)->sall, 83.84);
        adding->close();
    }

    // The fee list's printouts: the account and the income certificate of the current fee,
    // and the certificate of the person's fees of a year, offered only for a person and a year.
    void certificatesPrintedFromTheFeeList()
    {
        Scene s;
        s.addMarchFees();
        // April: 1000 with 40 %, insured elsewhere; contributions 71.88, tax 52.81.
        InTransaction(s.ws.dm->Transaction, [&] {
            Writer w(s.ws.dm->Transaction, 980000);
            addContract(w, kContract + 1, QDate(2020, 4, 1), QDate(2020, 4, 30), 1000, 13);
            fees::FeeStore store(s.ws.dm->Database, s.ws.dm->Transaction);
            fees::FeeRow april;
            april.personId = kPerson;
            april.feeContractId = kContract + 1;
            april.forMonth = QDate(2020, 4, 1);
            april.feesDate = QDate(2020, 4, 15);
            april.feesNumber = 101;
            april.suma = 1000;
            april.percExpence = 40;
            april.taxablePart = april.insuranceIncome = 600;
            april.insElsewhere = true;
            // Calculate returns an empty string when it has nothing to object to. The check
            // ensures the April row is computed before it is saved.
            QCOMPARE(store.Calculate(april), QString());
            store.Save(april);
        });
        auto* list = RunCommand<TfrmFees>(*s.main, "aFees");
        QVERIFY(list);
        // The list shows the current month, with no fee, so both certificate actions start
        // disabled.
        QVERIFY(!list->aSB->isEnabled() && !list->aSbAll->isEnabled());
        list->filter()->yearBox()->setChecked(true);
        list->filter()->stepYear(2020 - QDate::currentDate().year());
        // The year 2020 holds the two contract fees, March and April.
        QCOMPARE(list->dataSet()->recordCount(), 2);
        QVERIFY(list->aSB->isEnabled());
        QCOMPARE(list->aSB->toolTip(), QStringLiteral("Печат на служебна бележка"));
        // The yearly certificate wants a person as well as the year.
        QVERIFY(!list->aSbAll->isEnabled());
        // Selects the person by item data, which keeps the same two rows and enables the yearly
        // certificate.
        list->filter()->persons()->setCurrentIndex(list->filter()->persons()->findData(int(kPerson)));
        QCOMPARE(list->dataSet()->recordCount(), 2);
        QVERIFY(list->aSbAll->isEnabled());
        list->filter()->yearBox()->setChecked(false);
        // The yearly certificate follows the year box: off disables it, and on enables it again.
        QVERIFY(!list->aSbAll->isEnabled());
        list->filter()->yearBox()->setChecked(true);
        QVERIFY(list->aSbAll->isEnabled());

        // Triggers the action, waits, and takes the first preview found. It keeps that preview as
        // a PDF named after the action, returns its text and closes it. When no preview appears it
        // returns an empty string, so the following contains checks fail.
        const auto printed = [&](QAction* a) {
            a->trigger();
            processFor(100);
            auto* preview = s.main->findChildren<TfrmQRCustomPreview*>().value(0);
            if (!preview) return QString();
            keepPdf(preview->report(), a->objectName() + QStringLiteral(".pdf"));
            const QString text = pageTexts(preview->report());
            preview->close();
            processFor(50);
            return text;
        };
        // Makes the March fee, number 100, the current row before its certificate and account are
        // printed.
        list->dataSet()->locate(QStringLiteral("FEES_NUMBER"), 100);
        const QString one = printed(list->aSB);
        // 19.74 + 6.60 + 9.60 = 35.94, the contributions of the March fee.
        for (const char* expected : {"С Л У Ж Е Б Н А   Б Е Л Е Ж К А", "Мария Петрова Иванова",
                                     "в уверение на това, че по Сметка за изплатени суми № 100 / 15.03.2020 г.", "400.00", "26.41",
                                     "до 31.03.2020 г.", "19.74", "6.60", "9.60"})
            QVERIFY2(one.contains(QString::fromUtf8(expected)), expected);
        // The company has no post code: its address starts with the town.
        QVERIFY(one.split(QLatin1Char('\n')).contains(QStringLiteral("София, ул. Витоша 2")));

        const QString account = printed(list->aSmetka);
        for (const char* expected : {"С М Е Т К А   ЗА   И З П Л А Т Е Н И   С У М И", "по чл. 45, ал. 4 от ЗДДФЛ", "10.03.2020 г.",
                                     "2. Нормативно признати разходи за дейността 25.00 %", "8. Удържан авансов данък 10.00 процента от р.7",
                                     "337.65", "триста тридесет и седем лв. 65 ст."})
            QVERIFY2(account.contains(QString::fromUtf8(expected)), expected);

        const QString year = printed(list->aSbAll);
        // 400 + 1000, contributions 35.94 + 71.88, tax 26.41 + 52.81.
        for (const char* expected : {"по чл. 45, ал. 4 от ЗДДФЛ", "през 2020 година", "1400.00", "107.82", "79.22"})
            QVERIFY2(year.contains(QString::fromUtf8(expected)), expected);
    }

    void personsScreenOpensTheCivilContracts()
    {
        Scene s;
        auto* persons = RunCommand<TfrmPersons>(*s.main, "aPersons");
        QVERIFY(persons);
        // The person must be the current row for the contracts action to be enabled.
        persons->dataSet()->locate(QStringLiteral("ID"), kPerson);
        QVERIFY(persons->aFeeContracts->isEnabled());
        QCOMPARE(persons->aFeeContracts->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
        ModalAnswers answers;
        QString title;
        // The handler claims only the widget named dlgFeeContracts: it records the widget's title
        // and accepts it. It returns false for any other widget, leaving that widget alone.
        answers.expect([&](QWidget* w) {
            if (w->objectName() != QLatin1String("dlgFeeContracts")) return false;
            title = w->windowTitle();
            qobject_cast<QDialog*>(w)->accept();
            return true;
        });
        persons->aFeeContracts->trigger();
        QCOMPARE(title, QStringLiteral("Мария Петрова Иванова, ЕГН 8001010000"));
    }
};

QTEST_MAIN(TestUiFees)
#include "test_ui_fees.moc"
