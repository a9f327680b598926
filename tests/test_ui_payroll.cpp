// The monthly payroll through its windows: a salary sheet created, calculated and closed
// on the monthly screen, a line edited in its dialog, and the amounts read back from the
// payroll sheet report and its printed form.
#include "../bench/calc_sheet_data.h"
#include "codes.h"
#include "test_ui_support.h"

#include "edit_forms.h"
#include "main_window.h"
#include "message_box.h"
#include "month_data.h"
#include "month_line_dialog.h"
#include "text/formats.h"
#include "vedo.h"
#include "report/report_paint.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QProgressDialog>
#include <QTableWidget>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScreen>

using namespace uitest;
using namespace calcsheet;

namespace {

const QDate kMarch(2020, 3, 1);

// Counts the progress dialogs that appear.
struct ProgressWatch : QObject {
    int shown = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) ++shown;
        return false;
    }
};

}

class TestUiPayroll : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        QVector<int> persons;
        Scene()
        {
            setUser(5, 255);
            ws.connect();
            InTransaction(ws.dm->Transaction, [&] {
                FbTransaction& t = ws.dm->Transaction;
                generate(t, 0);
                ExecSQL(t, QStringLiteral("delete from VEDO"));
                for (int i = 0; i < 3; ++i) {
                    const int p = rows(t).addPerson(i % 2, {{"TAB_NUMBER", QString::number(100 + i)}, {"NAME", QStringLiteral("Мария")},
                                                            {"SURNAME", QStringLiteral("Петрова")}, {"FAMILY", QStringLiteral("Иванова")},
                                                            {"SEX_ID", 2}});
                    rows(t).addContract(p, ContractType::Contract, QDate(2015, 1, 1), job(1000.0 + 250 * i));
                    persons << p;
                }
            });
            main = ShowMainWindow(ws, {1200, 800});
        }
        ~Scene()
        {
            if (main) main->close();
        }
        int addPerson(int tab, const QDate& from, const QDate& until = {})
        {
            return InTransaction(ws.dm->Transaction, [&] {
                FbTransaction& t = ws.dm->Transaction;
                const int p = rows(t).addPerson(0, {{"TAB_NUMBER", QString::number(tab)}, {"NAME", QStringLiteral("Петър")},
                                                    {"SURNAME", QStringLiteral("Петров")}, {"FAMILY", QStringLiteral("Колев")}});
                rows(t).addContract(p, ContractType::Contract, from, job(1100.0));
                if (until.isValid()) rows(t).addContract(p, ContractType::Termination, until);
                return p;
            });
        }
        // Persons, contracts and sheets keep their keys apart from the reference rows.
        int nextKey = 8000;
        testsupport::PayrollRows rows(FbTransaction& t) { return testsupport::PayrollRows(t, [this] { return nextKey++; }); }
        static QVariantMap job(double salary)
        {
            return {{"OFFICE_ID", kOffice + 5}, {"DEPARTAMENT_ID", kDept}, {"HOURS", QTime(8, 0)}, {"SALARY", salary},
                    {"INSURANCE_TYPE_ID", kItWorker}};
        }
        template <typename T>
        T* open(const char* command)
        {
            main->command(QLatin1String(command))->trigger();
            processFor(50);
            QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
            return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
        }
        QVariant value(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params); }
    };

    static QString yes() { return MessageButtonText(MsgButton::Yes); }
    static QString ok() { return MessageButtonText(MsgButton::Ok); }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void salarySheetCreatedCalculatedClosedAndReported()
    {
        Scene s;
        auto* screen = s.open<TfrmMonthData>("aMonthData");
        QVERIFY(screen);
        screen->setMonth(kMarch);
        QCOMPARE(screen->edMonth->text(), QStringLiteral("Март, 2020"));
        QVERIFY(screen->aNewData->isEnabled());
        QVERIFY(!screen->aCalc->isEnabled());

        ModalAnswers answers;
        answers.answer(yes());
        answers.answer(yes());
        screen->aReal->trigger();
        processFor(50);
        QCOMPARE(answers.messages, QStringList({"За предния месец няма ведомост за заплати.\r\nДа се създаде ли за Март, 2020",
                                                "Потвърдете създаването на ведомост за заплати"}));
        const auto sheet = screen->currentSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->kind, 2);
        QCOMPARE(s.value("select count(*) from MONTH_DATA where VEDO_ID = ?", {sheet->id}).toInt(), 3);
        QCOMPARE(screen->gridSheets->model()->cellText(0, screen->gridSheets->model()->columnOf("STAT_TEXT")), QStringLiteral("не"));
        QVERIFY(screen->aCalc->isEnabled());

        // An advance after the salary sheet is refused with the operator's message.
        ModalAnswers refused;
        refused.answer(ok());
        screen->aAdvance->trigger();
        processFor(50);
        QVERIFY(refused.messages.value(0).contains(QStringLiteral("Авансова ведомост не може да има след ведомост за заплати!")));

        // The line dialog: night work and an extra sum typed in, saved with the line.
        QVERIFY(screen->selectPerson(s.persons[1]));
        ModalAnswers dialog;
        dialog.expect([](QWidget* w) {
            auto* d = qobject_cast<TfrmEditMonthLine*>(w);
            if (!d) return false;
            auto* night = d->findChild<QLineEdit*>(QStringLiteral("edNIGHT_WORK_SUM"));
            night->clear();
            typeText(night, QStringLiteral("40.50"));
            d->gridExtraSums->item(0, 1)->setText(QStringLiteral("100"));
            d->save();
            return true;
        });
        screen->aEditLine->trigger();
        processFor(50);
        const int line = s.value("select ID from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", {sheet->id, s.persons[1]}).toInt();
        QCOMPARE(s.value("select NIGHT_WORK_SUM from MONTH_DATA where ID = ?", {line}).toDouble(), 40.5);
        QCOMPARE(s.value("select sum(SUMA) from MONTH_DATA_L_ES where MONTH_DATA_ID = ?", {line}).toDouble(), 100.0);

        ModalAnswers calc;
        calc.answer(yes());
        calc.answer(ok());
        ProgressWatch watch;
        qApp->installEventFilter(&watch);
        screen->aCalc->trigger();
        processFor(50);
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shown > 0);
        QCOMPARE(calc.messages, QStringList({"Потвърдете изчислението на ведомостта", "Изчислението е извършено!"}));
        QVERIFY(s.value("select min(PAY_SUM) from MONTH_DATA where VEDO_ID = ?", {sheet->id}).toDouble() > 0);

        // Every heading of the screen's lists fits its column; with VESK_SCREENSHOTS set the
        // whole screen is pictured (under a window manager: xcb).
        for (TDBGrid* g : {screen->gridSheets, screen->gridPersons, screen->gridLines}) {
            const QFontMetrics header = g->view()->horizontalHeader()->fontMetrics();
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                if (g->view()->isColumnHidden(c)) continue;
                for (const QString& part : g->model()->columnTitle(c).split(QLatin1Char('|')))
                    QVERIFY2(g->view()->columnWidth(c) >= header.horizontalAdvance(part), qPrintable(part));
            }
        }
        if (const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS"); !folder.isEmpty()) {
            s.main->activateWindow();
            processFor(500);
            QDir().mkpath(folder);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("monthly_screen.png")));
        }

        ModalAnswers close;
        close.answer(yes());
        screen->aFinish->trigger();
        processFor(50);
        QCOMPARE(close.messages, QStringList("Потвърдете промяната на статуса на ведомостта!"));
        QCOMPARE(s.value("select STAT from VEDO where ID = ?", {sheet->id}).toInt(), 1);
        QVERIFY(!screen->aCalc->isEnabled());
        QVERIFY(!screen->aDeleteV->isEnabled());
        QVERIFY(screen->aFinish->isEnabled());   // reopening: the edit right

        // The report: one row per person with the sheet's amounts, the net pay split by bank.
        auto* report = s.open<TfrmVedo>("aVedo");
        QVERIFY(report);
        QCOMPARE(report->month(), kMarch);
        QVERIFY(report->selectSheet(sheet->id));
        RecordSet& rows = *report->query();
        QCOMPARE(rows.recordCount(), 3);
        double bruto = 0, pay = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            const int person = rows.value("PERSON_ID").toInt();
            const QVariantList params{sheet->id, person};
            const double lineBruto = s.value("select BRUTO from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", params).toDouble();
            const double linePay = s.value("select PAY_SUM from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", params).toDouble();
            const bool bank = s.value("select IN_BANK from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", params).toInt() == 1;
            QCOMPARE(rows.value("BRUTO").toDouble(), lineBruto);
            QCOMPARE(rows.value(bank ? "B_SUMC" : "P_SUMC").toDouble(), linePay);
            QCOMPARE(rows.value(bank ? "P_SUMC" : "B_SUMC").toDouble(), 0.0);
            bruto += lineBruto;
            pay += linePay;
            Q_UNUSED(pay);
        }
        const DataSetModel& model = *report->grid()->model();
        QCOMPARE(model.footerText(model.columnOf("BRUTO")), FormatFloat("0.00", bruto));
        QCOMPARE(model.footerText(model.columnOf("TAB_NUMBER")), QStringLiteral("3"));
        QVERIFY(model.columnOf("PAY_SUM") < 0);
        QVERIFY(model.columnOf("SE6") >= 0);    // a programme of the month's rules
        QVERIFY(model.columnOf("PW2") < 0);     // booked for the employer only
        QVERIFY(model.columnOf("SE21") < 0);

        // The printed sheet carries the title, the amounts and the cashier's lines.
        const LaidOutReport printed = LayoutReport(report->PrintForm());
        QStringList texts;
        for (int p = 0; p < printed.pageCount(); ++p)
            for (const PlacedItem& item : printed.pages[p].items) texts << printed.textOf(item, p);
        QVERIFY(texts.contains(QStringLiteral("Ведомост за изплатени заплати за Март, 2020")));
        QVERIFY(texts.contains(QStringLiteral("Сумите са в лв.")));
        QVERIFY(texts.contains(QStringLiteral("                   Касиер: .................")));
        rows.first();
        QVERIFY(texts.contains(FormatFloat("0.00", rows.value("BRUTO").toDouble())));
        QVERIFY(texts.contains(FormatFloat("0.00", rows.value("P_SUMC").toDouble() + rows.value("B_SUMC").toDouble())));
    }

    // A correction paid this month shows as its own row on the salary sheet; the
    // correction sheet alone shows only its lines; an advance sheet relabels its gross.
    void reportFoldsCorrectionsAndAdvances()
    {
        Scene s;
        FbTransaction& t = s.ws.dm->Transaction;
        TDMR dmr(s.ws.dm->Database, t);
        RecordingPrompt yes(true);
        PayrollSheets sheets(dmr, yes);
        const int feb = sheets.CreateSalary(kMarch.addMonths(-1));
        sheets.Calculate(feb);
        sheets.ToggleClosed(feb);
        const int advance = sheets.CreateAdvance(kMarch);
        s.ws.exec("update MONTH_DATA set BRUTO = 300 where VEDO_ID = ? and PERSON_ID = ?", {advance, s.persons[0]});
        const int salary = sheets.CreateSalary(kMarch);
        sheets.Calculate(salary);
        const int onlyFebruary = s.addPerson(900, QDate(2020, 2, 1), kMarch);
        const int correction = sheets.CreateCorrection(kMarch, [&](const std::vector<SheetInfo>& list) {
            return list.back().forMonth == kMarch.addMonths(-1) ? list.back().id : 0;
        });
        QVERIFY(correction);

        auto* report = s.open<TfrmVedo>("aVedo");
        QVERIFY(report);
        QCOMPARE(report->edMonth->text(), QStringLiteral("Март, 2020"));
        RecordSet& rows = *report->query();
        QVERIFY(report->selectSheet(salary));
        QCOMPARE(report->ReportTitle(), QStringLiteral("Ведомост за изплатени заплати за Март, 2020"));
        QCOMPARE(rows.recordCount(), 4);
        QVERIFY(rows.locate("PERSON_ID", onlyFebruary));
        QCOMPARE(rows.value("PAY_SUM").toDouble(),
                 s.value("select PAY_SUM from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", {correction, onlyFebruary}).toDouble());
        QVERIFY(rows.locate("PERSON_ID", s.persons[0]));
        QCOMPARE(rows.value("ADVANCE").toDouble(), 300.0);
        const DataSetModel& model = *report->grid()->model();
        QCOMPARE(model.columnTitle(model.columnOf("BRUTO")), QStringLiteral("Брутна заплата"));

        QVERIFY(report->selectSheet(correction));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value("PERSON_ID").toInt(), onlyFebruary);

        QVERIFY(report->selectSheet(advance));
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(report->ReportTitle(), QStringLiteral("Ведомост за Аванс N 1 за Март, 2020"));
        QCOMPARE(model.columnTitle(model.columnOf("BRUTO")), QStringLiteral("Аванс"));

        report->setMonth(QDate(2020, 1, 1));
        report->stepMonth(-1);
        QCOMPARE(report->edMonth->text(), QStringLiteral("Декември, 2019"));
        QCOMPARE(rows.recordCount(), 0);
    }

    // The printed sheet of a 30-person month: the columns the screen shows, on as many
    // widths of pages as they need at a readable size, each page naming its persons.
    void printedSheetIsReadable()
    {
        Scene s;
        for (int i = 0; i < 27; ++i) s.addPerson(200 + i, QDate(2019, 1, 1));
        {
            TDMR dmr(s.ws.dm->Database, s.ws.dm->Transaction);
            RecordingPrompt yes(true);
            PayrollSheets sheets(dmr, yes);
            sheets.Calculate(sheets.CreateSalary(kMarch));
        }
        auto* report = s.open<TfrmVedo>("aVedo");
        QVERIFY(report);
        QCOMPARE(report->query()->recordCount(), 30);
        const LaidOutReport r = LayoutReport(report->PrintForm());
        QVERIFY(r.pageCount() > 1);
        QSet<QString> texts;
        for (int p = 0; p < r.pageCount(); ++p) {
            QStringList page;
            for (const PlacedItem& it : r.pages[p].items) {
                page << r.textOf(it, p);
                texts << r.textOf(it, p);
                QVERIFY(it.fontSize >= 7);
            }
            QVERIFY2(page.contains(QStringLiteral("Фамилия")), qPrintable(QString::number(p)));   // the persons on every page
        }
        const DataSetModel& model = *report->grid()->model();
        for (const char* field : {"BRUTO", "PAY_SUM"})
            QVERIFY(texts.contains(model.columnTitle(model.columnOf(QLatin1String(field)))));
        if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
            QFile f(folder + QStringLiteral("/payroll_sheet.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ReportToPdf(r));
        }
    }

    // The commands follow the operator's rights on the monthly data and the chosen sheet.
    void commandsFollowRightsAndTheSheet()
    {
        Scene s;
        {
            TDMR dmr(s.ws.dm->Database, s.ws.dm->Transaction);
            RecordingPrompt yes(true);
            PayrollSheets sheets(dmr, yes);
            sheets.CreateAdvance(kMarch);
            sheets.ToggleClosed(sheets.CreateSalary(kMarch));
        }
        setUser(5, 1 | 4 | 8);   // view, create and calculate, delete; no edit right
        auto* screen = s.open<TfrmMonthData>("aMonthData");
        QVERIFY(screen);
        QCOMPARE(screen->month(), kMarch);   // the month of the latest sheet
        QCOMPARE(screen->mSheets->recordCount(), 2);
        screen->mSheets->last();
        QVERIFY(screen->aNewData->isEnabled());
        QVERIFY(!screen->aFinish->isEnabled());   // reopening a closed sheet needs the edit right
        QVERIFY(!screen->aCalc->isEnabled());
        screen->mSheets->first();
        QVERIFY(screen->aCalc->isEnabled());
        QVERIFY(screen->aDeleteV->isEnabled());
        QVERIFY(!screen->aDOD->isEnabled());      // income-tax correction: salary sheets only

        // A line of a sheet that is no longer the last one is not edited.
        QVERIFY(screen->selectPerson(s.persons[0]));
        QCOMPARE(screen->qLines->recordCount(), 2);
        screen->qLines->first();
        QVERIFY(screen->aEditLine->isEnabled());
        ModalAnswers refused;
        refused.answer(ok());
        screen->aEditLine->trigger();
        processFor(50);
        QVERIFY(refused.messages.value(0).contains(QStringLiteral("Може да се редактира само последната ведомост!")));
        screen->closeWindow();
        processFor(30);

        setUser(5, 1);
        screen = s.open<TfrmMonthData>("aMonthData");
        QVERIFY(screen);
        for (QAction* a : {screen->aNewData, screen->aCalc, screen->aFinish, screen->aDeleteV, screen->aEditVedo, screen->aDOD})
            QVERIFY(!a->isEnabled());
    }

    // Methods entered in another window while the monthly screen is open count at once:
    // the screen's look-ups are read afresh for each command.
    void monthlyScreenSeesMethodsEnteredMeanwhile()
    {
        Scene s;
        auto* screen = s.open<TfrmMonthData>("aMonthData");
        QVERIFY(screen);
        const QDate month(2018, 3, 1);
        screen->setMonth(month);
        ModalAnswers refused;
        refused.answer(ok());
        screen->aNewData->trigger();
        processFor(50);
        QCOMPARE(refused.messages.value(0), QStringLiteral("За този месец няма методи за изчисление на заплатите!"));

        s.ws.exec("insert into ADDITIONS (ID, FROM_DATE) values (gen_id(ADDITIONS_GEN_ID, 1), '2018-01-01')");
        ModalAnswers answers;
        answers.answer(yes());
        answers.answer(yes());
        screen->aAdvance->trigger();
        processFor(100);
        QCOMPARE(s.value("select count(*) from VEDO where FOR_MONTH = ?", {month}).toInt(), 1);
    }

    // The advance dialog takes the advance; in the month-data dialog the teachers' extra
    // hours give their pay at the rate of the person's education, and a manager's line
    // before 2008 shows the flag of its own tax in place of the tax correction.
    void lineDialogs()
    {
        Scene s;
        s.ws.exec("insert into LEKT (ID, SUMA, EDUCATION_ID) values (1, 12.345, ?)", {kEducation});
        s.ws.exec("update CONTRACTS set INSURANCE_TYPE_ID = ?, FROM_DATE = ?, CONTRACT_DATE = ? where PERSON_ID = ?",
                  {kItManager, QDate(2005, 1, 1), QDate(2005, 1, 1), s.persons[2]});
        // A sheet is made only for a month with calculation methods.
        s.ws.exec("insert into ADDITIONS (ID, FROM_DATE) values (gen_id(ADDITIONS_GEN_ID, 1), '2007-01-01')");
        int advance = 0, salary = 0;
        {
            TDMR dmr(s.ws.dm->Database, s.ws.dm->Transaction);
            RecordingPrompt yes(true);
            PayrollSheets sheets(dmr, yes);
            advance = sheets.CreateAdvance(kMarch);
            salary = sheets.CreateSalary(QDate(2007, 6, 1));
        }
        auto* screen = s.open<TfrmMonthData>("aMonthData");
        QVERIFY(screen);
        screen->setMonth(kMarch);
        QVERIFY(screen->selectPerson(s.persons[0]));
        ModalAnswers answers;
        QString heading;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmEditMonthLine*>(w);
            if (!d) return false;
            heading = d->findChild<QLabel*>(QStringLiteral("lblPerson"))->text();
            auto* amount = d->findChild<QLineEdit*>(QStringLiteral("edBRUTO"));
            amount->clear();
            typeText(amount, QStringLiteral("250"));
            d->save();
            return true;
        });
        screen->aEditLine->trigger();
        processFor(50);
        QCOMPARE(heading, QStringLiteral("Мария Петрова Иванова\nЕГН 8001010000"));
        QCOMPARE(s.value("select BRUTO from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", {advance, s.persons[0]}).toDouble(), 250.0);

        screen->setMonth(QDate(2007, 6, 1));
        QVERIFY(screen->selectPerson(s.persons[2]));
        bool flagShown = false, correctionShown = true;
        QString overtimeSum;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmEditMonthLine*>(w);
            if (!d) return false;
            flagShown = d->findChild<QCheckBox*>(QStringLiteral("chkRES_INT_1"))->isVisibleTo(d);
            correctionShown = d->findChild<QLineEdit*>(QStringLiteral("edCORR_DOD"))->isVisibleTo(d);
            auto* hours = d->findChild<QLineEdit*>(QStringLiteral("edOVERTIME_HOURS"));
            hours->clear();
            typeText(hours, QStringLiteral("10"));
            Q_EMIT hours->editingFinished();   // leaving the field
            overtimeSum = d->findChild<QLineEdit*>(QStringLiteral("edOVERTIME_SUM"))->text();
            d->save();
            return true;
        });
        screen->aEditLine->trigger();
        processFor(50);
        QVERIFY(flagShown);
        QVERIFY(!correctionShown);
        QCOMPARE(overtimeSum, QStringLiteral("123.45"));
        QCOMPARE(s.value("select OVERTIME_SUM from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?", {salary, s.persons[2]}).toDouble(), 123.45);
    }
};

QTEST_MAIN(TestUiPayroll)
#include "test_ui_payroll.moc"
