// The personnel register through its real windows: the person's dialog (typed Cyrillic,
// refused characters, the personal number and the birthday from it), the contract chain
// (kinds, checks, numbering over all persons, a break in a fixed-term chain confirmed or
// not, read-only earlier documents, terminations), and leaves and sick leaves (the end
// day from the calendar, the overlap and entitlement checks, the minimum-service limit,
// the series typed). With VESK_SCREENSHOTS set, the screens are written there as PNGs.
#include "test_ui_support.h"
#include "ui_dialog_support.h"

#include "base_forms.h"
#include "contract_print.h"
#include "contracts.h"
#include "dataset_model.h"
#include "edit_forms.h"
#include "leaves_sicks.h"
#include "main_window.h"
#include "persons.h"
#include "report/preview.h"
#include "rest_leaves.h"

#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTabWidget>

using namespace uitest;

namespace {

// Keys of the fixture rows.
constexpr int kDept = 900001;
constexpr int kOffice = 900001;

// Gives each lookup that the person and contract dialogs need one row with id 900001, so a dialog
// can pick it by key. The office and company rows take the lowest existing category and city id
// from the template database, so they depend on those tables already holding a row.
void seedNomenclatures(Workspace& ws)
{
    ws.exec(QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
    ws.exec(QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Икономист')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'Счетоводство', 'ул. Шипка 1')"));
    ws.exec(QStringLiteral("insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) "
                           "values (900001, 'Счетоводител', (select min(ID) from CATEGORIES_PERSONNEL), '24111001')"));
    ws.exec(QStringLiteral("insert into WORK_TIMES (ID, NAME) values (900001, 'Пълно работно време')"));
    ws.exec(QStringLiteral("insert into PAY_PERIODS (ID, NAME) values (900001, 'Месечно')"));
    ws.exec(QStringLiteral("insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, BULSTAT, CITY_ID, ADDRESS) values "
                           "(1, 'Веск ООД', 'Петър Петров', 'Управител', '123456789', (select min(ID) from CITIES), 'ул. Витоша 2')"));
}

// Inserts a person straight into the table, without the dialog. The personal number, birthday,
// city, education and speciality are fixed, and only the id, tab number and first name vary. The
// id is returned so a call can initialise a const local.
int addPerson(Workspace& ws, int id, const QString& name, const QString& tab)
{
    ws.exec(QStringLiteral("insert into PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, ADDRESS, "
                           "EDUCATION_ID, SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK) values (?, ?, ?, 'Петров', 'Иванов', "
                           "'7512121231', 0, (select min(ID) from CITIES), 1000, 'ул. 1', 900001, 900001, '1975-12-12', 1, 0)"),
            {id, tab, name});
    return id;
}

// Inserts a document of contract type 1 whose signing date and start date are both `from`, with
// FIXED_TIME 0 and an open end date of 9999-12-31. It is tied to the 900001 department, office,
// work time and pay period seeded above.
void addContract(Workspace& ws, int id, int person, int number, const QDate& from, double salary = 1000)
{
    ws.exec(QStringLiteral("insert into CONTRACTS (ID, PERSON_ID, CONTRACT_TYPE_ID, CONTRACT_NUMBER, CONTRACT_DATE, FROM_DATE, "
                           "WORK_CODE_ID, DEPARTAMENT_ID, OFFICE_ID, INSURANCE_TYPE_ID, WORK_TIME_ID, ECONOMIC_ACTIVITY_ID, "
                           "PAY_PERIOD_ID, HOURS, FIXED_TIME, END_DATE, PRACTICE, SPECIALITY_PRACTICE, PRACTICE_IN_COMPANY, SALARY) "
                           "values (?, ?, 1, ?, ?, ?, 1, 900001, 900001, (select min(ID) from INSURANCE_TYPES), 900001, "
                           "(select min(ID) from ECONOMIC_ACTIVITIES), 900001, '08:00', 0, '9999-12-31', 0, 0, 0, ?)"),
            {id, person, number, from, from, salary});
}

// Selects a lookup entry by its position rather than its key, for fields whose rows come from the
// template. The frame is found by the object name "fm" followed by the field. QVERIFY2 in a void
// helper records the failure and returns only from the helper, so the calling test carries on
// until one of its own checks fails.
void choose(TfrmBaseEditForm* d, const QString& field, int row = 1)
{
    auto* frame = d->findChild<TfmLookupFrame*>(QStringLiteral("fm") + field);
    QVERIFY2(frame && frame->combo()->count() > row, qPrintable(field));
    frame->combo()->setCurrentIndex(row);
}

} // namespace

class TestUiPersonnel : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        Scene()
        {
            // The order matters: the user is set, then the connection is made, then the fixtures
            // are inserted, and only then does the main window open.
            setUser(5, 255);
            ws.connect();
            seedNomenclatures(ws);
            main = ShowMainWindow(ws, {1200, 800});
        }
        // Closes the main window explicitly. `main` is declared after `ws`, so it is also
        // destroyed first and the window never outlives the workspace it was built on.
        ~Scene()
        {
            if (main) main->close();
        }
        // Runs a main-window action by its object name and returns the window it opened as T.
        // Callers QVERIFY the result, since it may be null.
        template <typename T>
        T* run(const char* command)
        {
            return RunCommand<T>(*main, command);
        }
        // Returns the first column of a query through the workspace. The tests use it to check
        // what the dialogs wrote.
        QVariant value(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params); }
    };


private Q_SLOTS:
    // Prepares the template database once, before any test builds its Scene.
    void initTestCase() { templateDatabase(); }

    void personDialogChecksNamesAndTakesTheBirthdayFromTheEGN()
    {
        Scene s;
        auto* persons = s.run<TfrmPersons>("aPersons");
        QVERIFY(persons);
        QCOMPARE(persons->windowTitle(), QStringLiteral("Персонал,  трудови и граждански договори"));
        QVERIFY(persons->invalidList());
        QVERIFY(!persons->aContracts->isEnabled());   // nobody to open contracts for yet

        // Each answer() queued before a click supplies the button for the next message box, and
        // `messages` collects every text shown, so the checks after trigger() can test for them.
        ModalAnswers answers;
        QStringList seen;
        // The handler runs while the modal dialog opened by actNew is up. The checks after
        // trigger() therefore see the state once the dialog has closed.
        onDialog<TfrmEditPerson>(answers, [&](TfrmEditPerson* d) {
            setText(d, QStringLiteral("TAB_NUMBER"), QStringLiteral("7"));
            setText(d, QStringLiteral("NAME"), QStringLiteral("Мария"));
            setText(d, QStringLiteral("SURNAME"), QStringLiteral("Иванова"));
            setText(d, QStringLiteral("FAMILY"), QStringLiteral("Петрова-Димова"));
            setText(d, QStringLiteral("EGN"), QStringLiteral("0547150001"));
            setText(d, QStringLiteral("POST"), QStringLiteral("1000"));
            setText(d, QStringLiteral("ADDRESS"), QStringLiteral("ул. Шипка, 5"));
            // The city is chosen by position (row 1) and the sex by row 2, because those lookups
            // come from the template and have no fixture key.
            choose(d, QStringLiteral("CITY_ID"));
            chooseKey(d, QStringLiteral("EDUCATION_ID"), 900001);
            chooseKey(d, QStringLiteral("SPECIALITY_ID"), 900001);
            choose(d, QStringLiteral("SEX_ID"), 2);
            // A comma in the address is refused and the field keeps the focus.
            answers.answer(QStringLiteral("ОК"));
            // After each refused save, the name of the focused widget records which field the
            // dialog blamed.
            d->okButton()->click();
            seen << (d->focusWidget() ? d->focusWidget()->objectName() : QString());
            setText(d, QStringLiteral("ADDRESS"), QStringLiteral("ул. Шипка №5"));
            // A personal number with a wrong check digit is refused.
            answers.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            seen << (d->focusWidget() ? d->focusWidget()->objectName() : QString());
            setText(d, QStringLiteral("EGN"), QStringLiteral("0547150000"));
            // No answer is queued for this click: with valid data the save goes through and closes
            // the dialog.
            d->okButton()->click();
        });
        persons->actNew->trigger();
        QVERIFY2(answers.messages.contains(QStringLiteral("Непозволен символ: ,")), qPrintable(answers.messages.join('|')));
        QVERIFY(answers.messages.contains(QStringLiteral("Въведете валидно ЕГН!")));
        QCOMPARE(seen, (QStringList{QStringLiteral("edADDRESS"), QStringLiteral("edEGN")}));
        // Month 47 of the number: born in July 2005.
        QCOMPARE(s.value(QStringLiteral("select BIRTHDAY from PERSONS where EGN = '0547150000'")).toDate(), QDate(2005, 7, 15));
        QCOMPARE(s.value(QStringLiteral("select FAMILY from PERSONS where EGN = '0547150000'")).toString(), QStringLiteral("Петрова-Димова"));
        // Once a person exists, the contracts action becomes available.
        QVERIFY(persons->aContracts->isEnabled());

        // The invalidity periods below follow the current person and belong to her.
        TfrmBaseMasterDBGridForm* invalid = persons->invalidList();
        QVERIFY(invalid->actNew->isEnabled());
        // Handles the invalidity-period dialog, entering a three-year span that covers 2020 to
        // 2022.
        onDialog<TfrmBaseEditForm>(answers, [&](TfrmBaseEditForm* d) {
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("01.01.2020"));
            setText(d, QStringLiteral("TO_DATE"), QStringLiteral("31.12.2022"));
            d->okButton()->click();
        });
        invalid->actNew->trigger();
        // The period is counted through a join on the personal number, because the person's id was
        // assigned by the dialog.
        QCOMPARE(s.value(QStringLiteral("select count(*) from INVALID i join PERSONS p on p.ID = i.PERSON_ID where p.EGN = '0547150000'")).toInt(), 1);
        QCOMPARE(invalid->dataSet()->recordCount(), 1);
        screenshot(persons->window(), QStringLiteral("persons.png"));

        // Another workstation holding the person's row: her contracts do not open here.
        const int id = s.value(QStringLiteral("select ID from PERSONS where EGN = '0547150000'")).toInt();
        // A second connection with the same parameters stands for another workstation.
        FbDatabase other(s.ws.dm->Database.params());
        other.open();
        FbTransaction held(other);
        held.start();
        // Setting ID to itself changes nothing but makes this transaction hold the person's row
        // until it rolls back.
        ExecSQL(held, QStringLiteral("update PERSONS set ID = ID where ID = ?"), {id});
        answers.answer(QStringLiteral("ОК"));
        persons->aContracts->trigger();
        // Lets the event loop run so that the refusal message box can appear and be answered.
        processFor(30);
        QVERIFY(answers.messages.contains(QStringLiteral("Редактира се в момента!")));
        // Rolling back releases the row, so it is no longer held when the test ends.
        held.rollback();
    }

    void contractChainKindsChecksNumbersAndBreaks()
    {
        Scene s;
        const int person = addPerson(s.ws, 900101, QStringLiteral("Иван"), QStringLiteral("1"));
        // Another person's contract: numbers count over everybody's documents.
        const int other = addPerson(s.ws, 900102, QStringLiteral("Георги"), QStringLiteral("2"));
        // Number 41 on the other person's contract makes this person's first number 42 and the
        // next one 43.
        addContract(s.ws, 900201, other, 41, QDate(2013, 5, 1));
        // The contracts list is built directly for one person with a display caption and no
        // parent. The unique_ptr owns it.
        std::unique_ptr<TfrmContracts> list(NewContractsList(*s.ws.dm, *s.ws.data, person, QStringLiteral("Иван Петров Иванов, ЕГН 7512121231"), nullptr));
        list->show();
        ModalAnswers answers;

        // Nothing to terminate yet.
        answers.answer(QStringLiteral("ОК"));
        // The action is enabled by hand so that terminate() reaches its own check on an empty
        // list.
        list->aTerminate->setEnabled(true);
        list->terminate();
        QVERIFY(answers.messages.contains(QStringLiteral("Няма договор за прекратяване!")));

        // The first document is a contract: a one-year term from 1 January 2014.
        QString caption, termText;
        bool numberReadOnly = false;
        onDialog<TfrmEditContract>(answers, [&](TfrmEditContract* d) {
            caption = d->windowTitle();
            // The number field is read-only, so the dialog fills the number itself; the checks
            // below find 42.
            numberReadOnly = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("CONTRACT_NUMBER")))->isReadOnly();
            setText(d, QStringLiteral("CONTRACT_DATE"), QStringLiteral("01.01.2014"));
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("01.01.2014"));
            // The term is typed as years:months:days. Here "01:00:00" is read back as one year in
            // words, stored as 360 days and ends the contract on 31.12.2014.
            auto* term = d->findChild<QLineEdit*>(QStringLiteral("edFIXED_TIME"));
            term->clear();
            typeText(term, QStringLiteral("01:00:00"));
            d->termButton()->click();
            termText = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("FIXED_TIME_NAME")))->text();
            choose(d, QStringLiteral("WORK_CODE_ID"));
            setText(d, QStringLiteral("SALARY"), QStringLiteral("1500"));
            // The only department and office are proposed; without a kind of insured person the save stops.
            answers.answer(QStringLiteral("ОК"));
            // The first save stops on the missing kind of insured person. The remaining lookups
            // are filled only after that, and the second click saves.
            d->okButton()->click();
            for (const char* f : {"DEPARTAMENT_ID", "OFFICE_ID", "WORK_TIME_ID", "PAY_PERIOD_ID"}) chooseKey(d, QLatin1String(f), 900001);
            choose(d, QStringLiteral("INSURANCE_TYPE_ID"));
            choose(d, QStringLiteral("ECONOMIC_ACTIVITY_ID"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(caption, QStringLiteral("Добавяне на трудов договор"));
        QVERIFY(numberReadOnly);
        QCOMPARE(termText, QStringLiteral("Една г., нула м., нула д."));
        QVERIFY(answers.messages.contains(QStringLiteral("Липсва вид осигурен!")));
        // Firebird's "rows n to n" returns the n-th row, counting from 1, in FROM_DATE then ID
        // order. So doc(column, 1) is the earliest document.
        const auto doc = [&](const QString& column, int n) {
            return s.value(QStringLiteral("select %1 from CONTRACTS where PERSON_ID = ? order by FROM_DATE, ID rows %2 to %2").arg(column).arg(n),
                           {person});
        };
        QCOMPARE(s.value(QStringLiteral("select count(*) from CONTRACTS where PERSON_ID = ?"), {person}).toInt(), 1);
        QCOMPARE(doc(QStringLiteral("CONTRACT_NUMBER"), 1).toInt(), 42);
        QCOMPARE(doc(QStringLiteral("END_DATE"), 1).toDate(), QDate(2014, 12, 31));
        QCOMPARE(doc(QStringLiteral("FIXED_TIME"), 1).toInt(), 360);
        QCOMPARE(list->dataSet()->recordCount(), 1);

        // The list reads the service as years, months and days, in the one column of that caption.
        s.ws.exec(QStringLiteral("update CONTRACTS set PRACTICE = ? where PERSON_ID = ?"), {5 * 360 + 2 * 30 + 3, person});
        list->RefreshData();
        DataSetModel* model = list->grid()->model();
        const int service = model->columnOf(QStringLiteral("PRACTICE"));
        QVERIFY(service >= 0);
        QCOMPARE(model->headerData(service, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Стаж"));
        QCOMPARE(model->index(0, service).data().toString(), QStringLiteral("05:02:03"));
        int serviceColumns = 0;
        // Counts the fields labelled "Стаж". Each comparison adds 0 or 1, and exactly one such
        // column must exist.
        for (int i = 0; i < list->dataSet()->fieldCount(); ++i) serviceColumns += list->dataSet()->fieldDef(i).label() == QStringLiteral("Стаж");
        QCOMPARE(serviceColumns, 1);

        // An annex after the term's last day breaks the chain: "Не" keeps the dialog, "Да" makes it a contract.
        int attempts = 0;
        QString salaryCopied;
        // A second new document opens as an annex that copies the salary of the contract before
        // it.
        onDialog<TfrmEditContract>(answers, [&](TfrmEditContract* d) {
            caption = d->windowTitle();
            salaryCopied = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("SALARY")))->text();
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("01.02.2015"));
            answers.answer(QStringLiteral("Не"));
            d->okButton()->click();
            // After "Не" the dialog must still be visible, which adds 1. After "Да" the save
            // closes it.
            attempts += d->isVisible();
            answers.answer(QStringLiteral("Да"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(caption, QStringLiteral("Добавяне на допълнително споразумение"));
        QCOMPARE(salaryCopied, QStringLiteral("1500.00"));
        QCOMPARE(attempts, 1);
        QVERIFY(answers.messages.contains(QStringLiteral("Има прекъсване между договорите. Потвърдете записа!")));
        QCOMPARE(s.value(QStringLiteral("select count(*) from CONTRACTS where PERSON_ID = ?"), {person}).toInt(), 2);
        // The confirmed break stores the document as type 1, a contract, under the next number,
        // 43.
        QCOMPARE(doc(QStringLiteral("CONTRACT_TYPE_ID"), 2).toInt(), 1);
        QCOMPARE(doc(QStringLiteral("CONTRACT_NUMBER"), 2).toInt(), 43);

        // An earlier document opens for reading only and cannot be deleted.
        list->dataSet()->first();
        processFor(10);
        QVERIFY(!list->actDelete->isEnabled());
        bool saveEnabled = true;
        onDialog<TfrmEditContract>(answers, [&](TfrmEditContract* d) { saveEnabled = d->okButton()->isEnabled(); });
        list->actEdit->trigger();
        QVERIFY(!saveEnabled);

        // The termination follows the last document and needs its reason.
        list->dataSet()->last();
        processFor(10);
        QVERIFY(list->aTerminate->isEnabled());
        onDialog<TfrmEditContract>(answers, [&](TfrmEditContract* d) {
            caption = d->windowTitle();
            setText(d, QStringLiteral("CONTRACT_DATE"), QStringLiteral("01.03.2016"));
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("01.03.2016"));
            choose(d, QStringLiteral("WORK_CODE_ID"));
            answers.answer(QStringLiteral("ОК"));
            // The first save is refused for the missing reason. Once the reason is typed, the
            // second click saves.
            d->okButton()->click();
            setText(d, QStringLiteral("REASON_OF_RELEASE"), QStringLiteral("по взаимно съгласие"));
            d->okButton()->click();
        });
        list->aTerminate->trigger();
        QCOMPARE(caption, QStringLiteral("Добавяне на прекратяване на трудов договор"));
        QVERIFY(answers.messages.contains(QStringLiteral("Липсва причина за прекратяване!")));
        // The termination is stored as type 3, and its CONTRACT_ID points at the second document,
        // the one it ends.
        QCOMPARE(doc(QStringLiteral("CONTRACT_TYPE_ID"), 3).toInt(), 3);
        QCOMPARE(doc(QStringLiteral("CONTRACT_ID"), 3), doc(QStringLiteral("ID"), 2));
        list->dataSet()->last();
        processFor(10);
        // After a termination is current, no further termination is offered.
        QVERIFY(!list->aTerminate->isEnabled());
        // The termination order names the position of the document it ends.
        const LaidOutReport order = LayoutReport(personnel::ContractPrintForm(personnel::ReadContractPrintValues(*s.ws.dm, doc(QStringLiteral("ID"), 3).toInt())));
        QStringList orderTexts;
        for (const PlacedItem& item : order.pages[0].items) orderTexts << item.text;
        QVERIFY(orderTexts.contains(QStringLiteral("ЗАПОВЕД")));
        QVERIFY(orderTexts.contains(QStringLiteral("Счетоводител, код по НКП 24111001")));
        QVERIFY(orderTexts.contains(QStringLiteral("по взаимно съгласие")));

        // The printed contract in preview.
        list->dataSet()->first();
        list->printContract();
        processFor(200);
        TfrmQRCustomPreview* preview = list->findChild<TfrmQRCustomPreview*>();
        QVERIFY(preview);
        QVERIFY(preview->report().pageCount() >= 1);
        bool hasTitle = false, hasSalary = false;
        for (const PlacedItem& item : preview->report().pages[0].items) {
            hasTitle |= item.text == QStringLiteral("ТРУДОВ  ДОГОВОР");
            // 1500 must appear spelled out in leva and stotinki.
            hasSalary |= item.text.contains(QStringLiteral("възнаграждение: Хиляда и петстотин лв. 00 ст."));
        }
        QVERIFY(hasTitle);
        QVERIFY(hasSalary);
        // The preview is resized only so that the screenshot shows a full page.
        preview->resize(900, 1000);
        processFor(50);
        screenshot(preview, QStringLiteral("contract_preview.png"));
        preview->close();
    }

    // A contract's amounts are in the currency of the day it takes effect, in words with the
    // currency's own units (the euro neuter: "едно", "две").
    void printedContractSpeaksTheCurrencyOfItsDate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<double>("salary");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("services");
        // 31.12.2025 is printed in leva and 01.01.2026 in euro, so the switch falls between these
        // two rows.
        QTest::newRow("contract of 2025") << 1 << QDate(2025, 12, 31) << 1500.0 << "Хиляда и петстотин лв. 00 ст."
                                          << "15 %  225.00 лв.";
        QTest::newRow("contract of 2026") << 1 << QDate(2026, 1, 1) << 1022.59
                                          << "Хиляда двадесет и две евро и 59 евроцента" << "15 %  225.00 евро";
        QTest::newRow("annex of 2026") << 2 << QDate(2026, 3, 1) << 2.0 << "Две евро и 00 евроцента"
                                       << "15 %  225.00 евро";
    }
    void printedContractSpeaksTheCurrencyOfItsDate()
    {
        QFETCH(int, kind);
        QFETCH(QDate, from);
        QFETCH(double, salary);
        QFETCH(QString, words);
        QFETCH(QString, services);
        // SUM_OF_SERVICES is passed in as 225 whatever the salary, so the printed line shows that
        // stored amount: 225.00 even with a salary of 1022.59.
        const QVariantHash v{{QStringLiteral("CONTRACT_TYPE_ID"), kind}, {QStringLiteral("FROM_DATE"), from},
                             {QStringLiteral("SALARY"), salary}, {QStringLiteral("ADDITIONAL_SALARY"), 0.0},
                             {QStringLiteral("PERCENT_OF_SERVICES"), 15.0}, {QStringLiteral("SUM_OF_SERVICES"), 225.0}};
        QStringList texts;
        for (const auto& page : LayoutReport(personnel::ContractPrintForm(v)).pages)
            for (const PlacedItem& item : page.items) texts << item.text;
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("възнаграждение: ") + words), qPrintable(all));
        QVERIFY2(texts.contains(services), qPrintable(all));
        // The other currency's abbreviation must be absent: no euro before 2026, and no leva from
        // 2026 on.
        QVERIFY(!all.contains(CurrencyAbbrev(from.year() < 2026 ? Currency::EUR : Currency::BGN)));
    }

    void contractDialogScreenshot()
    {
        if (qEnvironmentVariable("VESK_SCREENSHOTS").isEmpty()) QSKIP("screenshots only on request");
        Scene s;
        const int person = addPerson(s.ws, 900101, QStringLiteral("Иван"), QStringLiteral("1"));
        addContract(s.ws, 900201, person, 1, QDate(2020, 1, 6));
        std::unique_ptr<TfrmContracts> list(NewContractsList(*s.ws.dm, *s.ws.data, person, QStringLiteral("Иван"), nullptr));
        list->show();
        ModalAnswers answers;
        onDialog<TfrmEditContract>(answers, [&](TfrmEditContract* d) {
            // Processes events so that the dialog is painted before it is grabbed.
            QApplication::processEvents();
            screenshot(d, QStringLiteral("contract_dialog.png"));
        });
        list->actNew->trigger();
    }

    void leavesEndInWorkingDaysAndMayNotTouchTheLastOne()
    {
        Scene s;
        const int person = addPerson(s.ws, 900101, QStringLiteral("Иван"), QStringLiteral("1"));
        addContract(s.ws, 900201, person, 1, QDate(2021, 1, 4));
        const int paid = 1;
        // Replaces the entitlement rows of leave type 1 with one row of 20 days valid from 2015,
        // so the entitlement for 2021 is known.
        s.ws.exec(QStringLiteral("delete from YEAR_HOLIDAYS where HOLIDAY_TYPE_ID = ?"), {paid});
        s.ws.exec(QStringLiteral("insert into YEAR_HOLIDAYS (ID, FROM_DATE, HOLIDAY_TYPE_ID, DAYS) values (900001, '2015-01-01', ?, 20)"), {paid});
        auto* screen = s.run<TfrmLeavesSicks>("aLeavesSicks");
        QVERIFY(screen);
        // Makes the person current. The wait lets the leave list below follow the new master row.
        QVERIFY(screen->dataSet()->locate(QStringLiteral("ID"), person));
        processFor(20);
        TfrmBaseMasterDBGridForm* leaves = screen->leavesList();
        QVERIFY(leaves->actNew->isEnabled());
        // With no leave yet, there is no order to print.
        QVERIFY(!screen->aPrintLeaveOrder->isEnabled());

        ModalAnswers answers;
        QString end;
        // Fills the dialog the same way each time: the same kind, the first article, the year 2021
        // and the order date. Only the start day and the number of days vary.
        const auto fill = [&](TfrmEditLeave* d, const QString& from, const QString& days) {
            chooseKey(d, QStringLiteral("HOLIDAY_TYPE_ID"), paid);
            choose(d, QStringLiteral("WORK_CODE_ID"));
            d->yearBox()->setValue(2021);
            setText(d, QStringLiteral("LEAVE_DATE"), QStringLiteral("01.03.2021"));
            setText(d, QStringLiteral("FROM_DATE"), from);
            setText(d, QStringLiteral("DAYS"), days);
        };
        // Two days from a Friday end on Monday.
        onDialog<TfrmEditLeave>(answers, [&](TfrmEditLeave* d) {
            fill(d, QStringLiteral("05.03.2021"), QStringLiteral("2"));
            // aCalc computes TO_DATE from the start day and the working days, skipping Saturday
            // and Sunday.
            d->aCalc->trigger();
            end = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("TO_DATE")))->text();
            d->okButton()->click();
        });
        leaves->actNew->trigger();
        QCOMPARE(end, QStringLiteral("08.03.2021"));
        QCOMPARE(s.value(QStringLiteral("select count(*) from LEAVES where PERSON_ID = ?"), {person}).toInt(), 1);
        // The list names the article as a clerk reads it, the row just saved included.
        const QString article = leaves->grid()->model()->index(0, leaves->grid()->model()->columnOf(QStringLiteral("WORK_CODE_TEXT"))).data().toString();
        QVERIFY2(article.startsWith(QStringLiteral("чл. ")), qPrintable(article));
        // The saved leave is tied to the person's only contract.
        QCOMPARE(s.value(QStringLiteral("select CONTRACT_ID from LEAVES where PERSON_ID = ?"), {person}).toInt(), 900201);
        QVERIFY(screen->aPrintLeaveOrder->isEnabled());

        // Starting on the day the last one ends is refused; the next day is accepted.
        onDialog<TfrmEditLeave>(answers, [&](TfrmEditLeave* d) {
            // 08.03.2021 is the end day of the first leave.
            fill(d, QStringLiteral("08.03.2021"), QStringLiteral("1"));
            answers.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("09.03.2021"));
            d->okButton()->click();
        });
        leaves->actNew->trigger();
        QVERIFY(answers.messages.contains(QStringLiteral("Отуска не може да се пресича с предния!")));
        QCOMPARE(s.value(QStringLiteral("select count(*) from LEAVES where PERSON_ID = ?"), {person}).toInt(), 2);

        // Beyond the year's 20 days the operator is asked; "Не" stores nothing.
        onDialog<TfrmEditLeave>(answers, [&](TfrmEditLeave* d) {
            // Days used so far are 2 + 1 = 3, and 3 + 18 = 21, which exceeds the 20 entitled.
            fill(d, QStringLiteral("01.04.2021"), QStringLiteral("18"));
            answers.answer(QStringLiteral("Не"));
            d->okButton()->click();
        });
        leaves->actNew->trigger();
        QVERIFY(answers.messages.contains(QStringLiteral("Броя дни превишава полагащите се. Полагащи се дни: 20, ползвани дни + този отпуск: 21. Запис!")));
        QCOMPARE(s.value(QStringLiteral("select count(*) from LEAVES where PERSON_ID = ?"), {person}).toInt(), 2);

        // The first leave is not the last one: it opens, it cannot be saved.
        leaves->dataSet()->first();
        bool saveEnabled = true;
        onDialog<TfrmEditLeave>(answers, [&](TfrmEditLeave* d) { saveEnabled = d->okButton()->isEnabled(); });
        leaves->actEdit->trigger();
        QVERIFY(!saveEnabled);

        // The order of the current leave.
        screen->printLeaveOrder();
        processFor(100);
        auto* preview = screen->findChild<TfrmQRCustomPreview*>();
        QVERIFY(preview);
        bool hasOrder = false;
        for (const PlacedItem& item : preview->report().pages[0].items) hasOrder |= item.text.startsWith(QStringLiteral("ЗАПОВЕД № "));
        QVERIFY(hasOrder);
        preview->close();
        // Under a window manager the main window gets the focus back a moment later; a
        // window opened before that would be sent behind the leave list again.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == s.main.get(); }, 3000));

        // Remaining leave: hired on 4 January, 20 x 361 / 365 rounds to 20; 3 days used.
        auto* rest = s.run<TfrmRestLeaves>("aRest_leaves");
        QVERIFY(rest);
        rest->yearBox()->setValue(2021);
        rest->kindFrame()->setValue(paid);
        QVERIFY(rest->RunReport());
        QCOMPARE(rest->result()->recordCount(), 1);
        QCOMPARE(rest->result()->value(QStringLiteral("ENTITLED")).toInt(), 20);
        QCOMPARE(rest->result()->value(QStringLiteral("USED")).toInt(), 3);
        // The rest is 20 − 3 = 17.
        QCOMPARE(rest->result()->value(QStringLiteral("REST")).toInt(), 17);
        rest->actPrint->trigger();
        processFor(100);
        auto* restPrint = rest->findChild<TfrmQRCustomPreview*>();
        QVERIFY(restPrint);
        QStringList restTexts;
        for (const PlacedItem& item : restPrint->report().pages[0].items) restTexts << item.text;
        // The heading is built from the leave type shown in the report's own lookup, so it does
        // not depend on that type's name.
        QVERIFY(restTexts.contains(QStringLiteral("Използван вид отпуск: ") + rest->kindFrame()->combo()->currentText() + QStringLiteral(" за 2021 година.")));
        QVERIFY(restTexts.contains(QStringLiteral("17")));
        restPrint->close();
    }

    void sickLeavesWithinTheMinimumServiceAndTypedSeries()
    {
        Scene s;
        const int person = addPerson(s.ws, 900101, QStringLiteral("Иван"), QStringLiteral("1"));
        addContract(s.ws, 900201, person, 1, QDate(2021, 1, 4));
        // A test sickness type whose MIN_PRACTICE of 180 exceeds the 56 days from 4 January to 1
        // March 2021, so the short-service limit applies to this person.
        s.ws.exec(QStringLiteral("insert into SICK_TYPES (ID, NAME, EMPLOYER_DAYS, HAVE_NUMBER, MIN_PRACTICE, DEC_WORK_DAYS) "
                                 "values (900001, 'Общо заболяване (тест)', 2, 1, 180, 1)"));
        auto* screen = s.run<TfrmLeavesSicks>("aLeavesSicks");
        QVERIFY(screen && screen->dataSet()->locate(QStringLiteral("ID"), person));
        processFor(20);
        // Tab 1 holds the sick leaves.
        screen->tabs()->setCurrentIndex(1);
        TfrmBaseMasterDBGridForm* sicks = screen->sicksList();
        ModalAnswers answers;
        QString series, to;
        onDialog<TfrmEditSick>(answers, [&](TfrmEditSick* d) {
            chooseKey(d, QStringLiteral("SICK_TYPE_ID"), 900001);
            setText(d, QStringLiteral("SICK_NUMBER"), QStringLiteral("123"));
            // A dash is refused as it is typed.
            answers.answer(QStringLiteral("ОК"));
            // The dash is refused as it is typed: a message is shown and the field keeps only "Б".
            setText(d, QStringLiteral("SICK_SERIES"), QStringLiteral("Б-"));
            series = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("SICK_SERIES")))->text();
            setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("01.03.2021"));
            // Two months of service: a primary certificate may hold 3 days, not 4.
            setText(d, QStringLiteral("DAYS"), QStringLiteral("4"));
            answers.answer(QStringLiteral("ОК"));
            // Four days are refused. The message is matched by a substring because it carries more
            // text around the limit.
            d->okButton()->click();
            setText(d, QStringLiteral("DAYS"), QStringLiteral("3"));
            d->okButton()->click();
            // TO_DATE is read after the save: three days from 01.03.2021 end on 03.03.2021.
            to = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("TO_DATE")))->text();
        });
        sicks->actNew->trigger();
        QCOMPARE(series, QStringLiteral("Б"));
        QVERIFY(answers.messages.contains(QStringLiteral("Непозволен символ: -")));
        QVERIFY(std::any_of(answers.messages.cbegin(), answers.messages.cend(),
                            [](const QString& m) { return m.contains(QStringLiteral("максимум 3 (три) дена")); }));
        QCOMPARE(to, QStringLiteral("03.03.2021"));
        // The return-to-work date is the day after the last sick day.
        QCOMPARE(s.value(QStringLiteral("select WORK_DATE from SICKS where PERSON_ID = ?"), {person}).toDate(), QDate(2021, 3, 4));
    }
};

QTEST_MAIN(TestUiPersonnel)
#include "test_ui_personnel.moc"
