// A clerk's first payroll from an empty register, through the real windows only: the
// person typed into the persons' list, the contract added in the person's contract list,
// then the monthly screen creates and calculates the salary sheet of March 2020 and the
// person's line carries the contract's salary as gross pay. The company's nomenclatures
// and rates are the generated ones of the sheet benchmark (they have screens of their own).
#include "../bench/calc_sheet_data.h"
#include "test_ui_support.h"
#include "ui_dialog_support.h"

#include "contracts.h"
#include "edit_forms.h"
#include "main_window.h"
#include "message_box.h"
#include "month_data.h"
#include "persons.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace uitest;

class TestUiPersonnelE2E : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once, before the first test slot, so templateDatabase runs before
    // any Workspace here connects.
    void initTestCase() { templateDatabase(); }

    void personAndContractReachTheSalarySheet()
    {
        setUser(5, 255);
        Workspace ws;
        ws.connect();
        // The sheet benchmark's reference rows go in within one transaction. Rates are cleared
        // before nomenclatures and rates are added. The WORK_TIMES and PAY_PERIODS rows with key
        // 900001 are the ones the contract form picks further down.
        InTransaction(ws.dm->Transaction, [&] {
            calcsheet::Writer w(ws.dm->Transaction);
            calcsheet::clearRates(w);
            calcsheet::addNomenclatures(w);
            calcsheet::addRates(w);
            w.exec(QStringLiteral("insert into WORK_TIMES (ID, NAME) values (900001, 'Пълно работно време')"));
            w.exec(QStringLiteral("insert into PAY_PERIODS (ID, NAME) values (900001, 'Месечно')"));
        });
        TfrmMain main(*ws.dm, *ws.data);
        // With askOnClose off, main.close() at the end should not raise a question that no queued
        // answer covers.
        main.askOnClose = false;
        main.resize(1200, 800);
        main.show();
        // Letting the event loop run makes the main window shown and laid out before any command
        // is triggered.
        processFor(50);
        // The button texts are read once so the queued answers match the labels that the message
        // boxes show.
        const QString yes = MessageButtonText(MsgButton::Yes), ok = MessageButtonText(MsgButton::Ok);

        // 1. The person, typed into the persons' list.
        main.command(QStringLiteral("aPersons"))->trigger();
        processFor(30);
        // The persons' list opens as the active MDI subwindow. If another widget were active, the
        // cast gives null and QVERIFY ends the test.
        auto* persons = qobject_cast<TfrmPersons*>(main.mdiArea()->activeSubWindow()->widget());
        QVERIFY(persons);
        ModalAnswers answers;
        // The handler is queued before actNew triggers, because the person form is modal and the
        // trigger does not return until the form closes. It returns false for any window that is
        // not the person form.
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmEditPerson*>(w);
            if (!d) return false;
            setText(d, QStringLiteral("TAB_NUMBER"), QStringLiteral("1"));
            setText(d, QStringLiteral("NAME"), QStringLiteral("Елена"));
            setText(d, QStringLiteral("SURNAME"), QStringLiteral("Димитрова"));
            setText(d, QStringLiteral("FAMILY"), QStringLiteral("Стоянова"));
            // The EGN is the key used below to find the committed person.
            setText(d, QStringLiteral("EGN"), QStringLiteral("7512121231"));
            setText(d, QStringLiteral("POST"), QStringLiteral("1000"));
            setText(d, QStringLiteral("ADDRESS"), QStringLiteral("ул. Раковски 10"));
            chooseKey(d, QStringLiteral("CITY_ID"), calcsheet::kCity);
            chooseKey(d, QStringLiteral("EDUCATION_ID"), calcsheet::kEducation);
            chooseKey(d, QStringLiteral("SPECIALITY_ID"), calcsheet::kSpeciality);
            chooseKey(d, QStringLiteral("SEX_ID"), 2);
            d->okButton()->click();
            // If the form is still open after OK, it is rejected so the modal loop ends. The test
            // then fails at the query below instead of hanging.
            if (d->isVisible()) d->reject();
            return true;
        });
        persons->actNew->trigger();
        const int person = ws.committed(QStringLiteral("select ID from PERSONS where EGN = '7512121231'")).toInt();
        QVERIFY(person > 0);
        // Locating the new person makes her the current row. After events run, aContracts must be
        // enabled for her.
        QVERIFY(persons->dataSet()->locate(QStringLiteral("ID"), person));
        processFor(20);
        QVERIFY(persons->aContracts->isEnabled());

        // 2. Her contract, added in her contract list (a modal window over the persons).
        QString listTitle;
        int listRows = -1;
        // The outer handler answers the contract list, found by its object name. Inside it, the
        // contract form's handler is queued before actNew, since that form is modal over the list.
        // The title and row count are kept so they can be checked after the list closes.
        answers.expect([&](QWidget* w) {
            if (w->objectName() != QLatin1String("dlgContracts")) return false;
            auto* list = w->findChild<TfrmContracts*>();
            listTitle = w->windowTitle();
            answers.expect([&](QWidget* dw) {
                auto* d = qobject_cast<TfrmEditContract*>(dw);
                if (!d) return false;
                setText(d, QStringLiteral("CONTRACT_DATE"), QStringLiteral("01.02.2020"));
                setText(d, QStringLiteral("FROM_DATE"), QStringLiteral("03.02.2020"));
                d->termButton()->click();   // no term typed: "Безсрочен"
                chooseKey(d, QStringLiteral("WORK_CODE_ID"), 1);
                chooseKey(d, QStringLiteral("DEPARTAMENT_ID"), calcsheet::kDept);
                chooseKey(d, QStringLiteral("OFFICE_ID"), calcsheet::kOffice + 5);
                chooseKey(d, QStringLiteral("INSURANCE_TYPE_ID"), calcsheet::kItWorker);
                chooseKey(d, QStringLiteral("WORK_TIME_ID"), 900001);
                chooseKey(d, QStringLiteral("ECONOMIC_ACTIVITY_ID"), calcsheet::kEa);
                chooseKey(d, QStringLiteral("PAY_PERIOD_ID"), 900001);
                setText(d, QStringLiteral("SALARY"), QStringLiteral("1234.56"));
                d->okButton()->click();
                if (d->isVisible()) d->reject();
                return true;
            });
            list->actNew->trigger();
            listRows = list->dataSet()->recordCount();
            // Closing the list lets persons->aContracts->trigger() return.
            list->actExit->trigger();
            return true;
        });
        persons->aContracts->trigger();
        processFor(30);
        // The list's title joins the three names and the EGN typed in step 1.
        QCOMPARE(listTitle, QStringLiteral("Елена Димитрова Стоянова, ЕГН 7512121231"));
        QCOMPARE(listRows, 1);
        // An END_DATE of '9999-12-31' together with FIXED_TIME 0 is what the term button leaves
        // when no term is typed.
        QCOMPARE(ws.committed(QStringLiteral("select count(*) from CONTRACTS where PERSON_ID = ? and CONTRACT_TYPE_ID = 1 "
                                             "and END_DATE = '9999-12-31' and FIXED_TIME = 0"),
                              {person})
                     .toInt(),
                 1);

        // 3. The monthly screen: the salary sheet of March 2020, created and calculated.
        main.command(QStringLiteral("aMonthData"))->trigger();
        processFor(50);
        auto* month = qobject_cast<TfrmMonthData*>(main.mdiArea()->activeSubWindow()->widget());
        QVERIFY(month);
        // The contract runs from 3 February 2020, so every day of March 2020 falls under it.
        month->setMonth(QDate(2020, 3, 1));
        ModalAnswers sheet;
        // Two Yes answers are queued for the confirmations that creating the sheet raises.
        sheet.answer(yes);
        sheet.answer(yes);
        month->aReal->trigger();
        processFor(50);
        const auto created = month->currentSheet();
        QVERIFY(created);
        QCOMPARE(created->kind, 2);
        ModalAnswers calc;
        // The Yes confirms the calculation. The Ok closes its closing message, whose text is then
        // looked for in calc.messages.
        calc.answer(yes);
        calc.answer(ok);
        month->aCalc->trigger();
        processFor(50);
        // On failure, every message seen is printed, joined by '|'.
        QVERIFY2(calc.messages.contains(QStringLiteral("Изчислението е извършено!")), qPrintable(calc.messages.join('|')));

        // 4. Her line: a whole month worked under the contract, the salary is the gross pay.
        QVERIFY(month->selectPerson(person));
        // BRUTO must equal the contract's salary exactly, because March was worked in full.
        QCOMPARE(ws.committed(QStringLiteral("select BRUTO from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?"), {created->id, person})
                     .toDouble(),
                 1234.56);
        // The net amount is only checked to be positive.
        QVERIFY(ws.committed(QStringLiteral("select PAY_SUM from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?"), {created->id, person})
                    .toDouble() > 0);
        main.close();
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestUiPersonnelE2E)
#include "test_ui_personnel_e2e.moc"
