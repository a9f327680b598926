// The year end through its windows: the annual equalisation created, computed, edited and
// deleted in "Годишна корекция ДОД", and the employee certificates of "Заплати и служебни
// бележки за период" refused with their messages or printed with their figures. With
// VESK_SHOTS set, the printed certificates are saved there as pictures.
#include "../bench/calc_sheet_data.h"
#include "test_ui_support.h"

#include "certificate_forms.h"
#include "edit_forms.h"
#include "main_window.h"
#include "message_box.h"
#include "report/report_export.h"
#include "report/report_paint.h"
#include "sal_period.h"
#include "year_dod_window.h"

#include <QDir>
#include <QSpinBox>

using namespace uitest;
using namespace calcsheet;

class TestUiYearEnd : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        // These IDs are inserted by the constructor, and the tests use them for their queries and
        // person fields.
        int a = 8001, b = 8002;   // Аврамов and Борисов, employed since 2015
        Scene()
        {
            setUser(5, 255);
            ws.connect();
            InTransaction(ws.dm->Transaction, [&] {
                FbTransaction& t = ws.dm->Transaction;
                // The generated data is followed by removing every salary sheet, so the only
                // sheets are the ones `sheet` adds below.
                generate(t, 0);
                ExecSQL(t, QStringLiteral("delete from VEDO"));
                // One row per DOD row carries a 10 percent rate, which is consistent with the
                // 1200.00 due on the 12000 of yearly income that the tests expect.
                ExecSQL(t, QStringLiteral("insert into DOD_L_PERCENTS (ID, OVER_SUMA, DOD_ID, M_Y, SUMA, PERCENT)"
                                          " select 8999999, 0, ID, 2, 0, 10 from DOD"));
                // The company table is emptied and refilled with a single row, which the
                // certificates print by name.
                ExecSQL(t, QStringLiteral("delete from COMPANY"));
                ExecSQL(t, QStringLiteral("insert into COMPANY (ID, NAME, BULSTAT, TP_NOI, BOS, BOS_OFFICE, CLERK, POST, ADDRESS,"
                                          " CITY_ID) values (1, 'Веста ООД', '121212121', 'София', 'Георги Николов',"
                                          " 'Управител', 'Елена Стоянова', 1000, 'бул. Витоша 1', ?)"), {kCity});
                int key = 8100;
                // Both persons share first name, second name and EGN and differ only in ID, tab
                // number and family name. Their contracts are type 1, from 2015, with a salary of
                // 1000.
                for (const auto& [id, family] : {std::pair{8001, "Аврамов"}, std::pair{8002, "Борисов"}}) {
                    ExecSQL(t, QStringLiteral("insert into PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER,"
                                              " CITY_ID, POST, ADDRESS, EDUCATION_ID, SPECIALITY_ID, BIRTHDAY, SEX_ID,"
                                              " SAL_IN_BANK, LK_NUMBER, LK_DATE, LK_FROM) values (?, ?, 'Иван', 'Петров', ?,"
                                              " '8001010000', 0, ?, 1000, 'ул. Шипка 5', ?, ?, '1980-01-01', 1, 0, '645123987',"
                                              " '2015-03-02', 'МВР София')"),
                            {id, QString::number(id), QString::fromUtf8(family), kCity, kEducation, kSpeciality});
                    ExecSQL(t, QStringLiteral("insert into CONTRACTS (ID, PERSON_ID, CONTRACT_TYPE_ID, CONTRACT_NUMBER,"
                                              " CONTRACT_DATE, FROM_DATE, OFFICE_ID, DEPARTAMENT_ID, HOURS, SALARY,"
                                              " INSURANCE_TYPE_ID) values (?, ?, 1, 1, ?, ?, ?, ?, '08:00', 1000, ?)"),
                            {key++, id, QDate(2015, 1, 1), QDate(2015, 1, 1), kOffice + 5, kDept, kItWorker});
                }
                // 2018 and the months around the euro: one closed salary sheet a month.
                for (int m = 1; m <= 12; ++m) sheet(t, key, QDate(2018, m, 1), m == 1 ? 112.40 : 100);
                // January 2018 withholds 112.40 from a and every other month 100. This gives a
                // 112.40 + 11×100 = 1212.40 for 2018 against 1200.00 for b.
                for (const QDate& m : {QDate(2025, 11, 1), QDate(2025, 12, 1), QDate(2026, 1, 1)}) sheet(t, key, m, 100);
            });
            // The main window is shown only after the fixture transaction has committed, so its
            // windows read the complete data.
            main = ShowMainWindow(ws, {1280, 800});
        }
        // Both persons earn 1000; a pays `dodA`, b 100.
        void sheet(FbTransaction& t, int& key, const QDate& month, double dodA)
        {
            // The sheet and its two lines take consecutive keys from the shared counter, three per
            // month. DAT is the month's last day; for February 2018 that is the 1st plus 27 days,
            // the 28th.
            const int v = key++;
            ExecSQL(t, QStringLiteral("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT, DAT) values (?, ?, 2, 1, 1, ?)"),
                    {v, month, month.addDays(month.daysInMonth() - 1)});
            // PAY_SUM is gross less tax, for example 1000 − 112.40 = 887.60 for a in January 2018.
            for (const auto& [person, dod] : {std::pair{a, dodA}, std::pair{b, 100.0}})
                ExecSQL(t, QStringLiteral("insert into MONTH_DATA (ID, PERSON_ID, VEDO_ID, OFFICE_ID, INSURANCE_TYPE_ID, ECONOMIC_ACTIVITY_ID,"
                                          " HOURS, DAYS, WORK_DAYS, BRUTO, BASE_BRUTO, TAX_WITH_DOD, DOD, PAY_SUM)"
                                          " values (?, ?, ?, ?, ?, ?, '08:00', 21, 21, 1000, 1000, 1000, ?, ?)"),
                        {key++, person, v, kOffice + 5, kItWorker, kEa, dod, 1000 - dod});
        }
        // `main` is declared after `ws`, so it is destroyed first. Closing it here happens while
        // the database module it was built over still exists.
        ~Scene()
        {
            if (main) main->close();
        }
        template <typename T>
        T* open(const char* command) { return RunCommand<T>(*main, command); }
        // The value is read through a separate connection and transaction, so only committed
        // changes are visible.
        QVariant value(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params); }
    };

    static QString yes() { return MessageButtonText(MsgButton::Yes); }
    static QString ok() { return MessageButtonText(MsgButton::Ok); }

    // The form is laid out and turned into plain text, so that lines can be checked by substring.
    static QString printed(const ReportForm& form) { return ReportToText(LayoutReport(form)); }
    // The printed line that starts so, its blanks collapsed; empty when there is none.
    static QString lineStarting(const QString& text, const QString& start)
    {
        // The match ignores leading blanks, and the returned line has its runs of blanks collapsed
        // to one.
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(start)) return l.simplified();
        return {};
    }
    static void shootWindow(QWidget* w, const QString& name)
    {
        const QString dir = qEnvironmentVariable("VESK_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        // A window with a parent is captured through that parent, so the frame around it is in the
        // picture.
        QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
        frame->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    static void shoot(const ReportForm& form, const QString& name)
    {
        const QString dir = qEnvironmentVariable("VESK_SHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        RenderReportPage(LayoutReport(form), 0, 5).save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    // The template database is built here once, so its creation is not counted in the first test.
    void initTestCase() { templateDatabase(); }

    void equalisationWindow()
    {
        Scene s;
        auto* w = s.open<TfrmYearDod>("aYearDod");
        QVERIFY(w);
        // No equalisation exists for 2018 yet: only creating is offered, and computing stays
        // disabled until rows exist.
        w->yearBox()->setValue(2018);
        QCOMPARE(w->rows()->recordCount(), 0);
        QVERIFY(w->actCreate->isEnabled());
        QVERIFY(!w->actCompute->isEnabled());

        ModalAnswers created;
        created.answer(yes());
        w->actCreate->trigger();
        processFor(50);
        QCOMPARE(created.messages, QStringList("Потвърдете създаването на данните за 2018"));
        // One row per employee: a and b.
        QCOMPARE(w->rows()->recordCount(), 2);
        QVERIFY(!w->actCreate->isEnabled());

        ModalAnswers computed;
        // Both answers are queued before the trigger: the Yes goes to the confirmation and the OK
        // to the box reporting that the computation is done.
        computed.answer(yes());
        computed.answer(ok());
        w->actCompute->trigger();
        processFor(80);
        QCOMPARE(computed.messages, QStringList({"Потвърдете изчислението на ДОД", "Изчислението е извършено!"}));
        // a withheld 1212.40 against 1200.00: 12 to return, drawn highlighted; b nothing.
        DataSetModel* model = w->grid()->model();
        // Columns are found by field name, so the checks do not depend on the grid's column order.
        const int restColumn = model->columnOf(QStringLiteral("REST"));
        QCOMPARE(model->cellText(0, restColumn), QStringLiteral("12.00"));
        QCOMPARE(model->cellText(1, restColumn), QStringLiteral("0.00"));
        // Only a row with an amount still to return gets a background colour; b's row has no
        // background role at all.
        QCOMPARE(model->data(model->index(0, restColumn), Qt::BackgroundRole).value<QColor>(), QColor(255, 221, 221));
        QVERIFY(!model->data(model->index(1, restColumn), Qt::BackgroundRole).isValid());
        shootWindow(w, QStringLiteral("year_dod_window"));

        // The dialog: the person in its heading, the reliefs typed in.
        w->rows()->first();
        ModalAnswers edited;
        QString heading;
        // `selectAll` makes the typed "200" replace the field's old text rather than append to it.
        // OK commits the edit, which the separate connection then reads.
        onDialog<TfrmEditYearDod>(edited, [&](TfrmEditYearDod* d) {
            heading = d->heading()->text();
            auto* children = d->findChild<QLineEdit*>(QStringLiteral("edMINUS_TAXABLE"));
            children->selectAll();
            typeText(children, QStringLiteral("200"));
            d->okButton()->click();
        });
        w->actEdit->trigger();
        processFor(80);
        // The heading gives the full name on one line and the EGN on the next.
        QCOMPARE(heading, QStringLiteral("Иван Петров Аврамов\nЕГН: 8001010000"));
        QCOMPARE(s.value("select MINUS_TAXABLE from YEAR_DOD where PERSON_ID = ?", {s.a}).toDouble(), 200.0);

        // Settled in full on January's sheet: no more highlight, the month below.
        const int row = s.value("select ID from YEAR_DOD where PERSON_ID = ?", {s.a}).toInt();
        // The 12 paid in January 2019 equals the whole REST of 12.00. The grid only reflects it
        // after RefreshData reads the rows again.
        s.ws.exec("insert into YEAR_DOD_L (ID, YEAR_DOD_ID, DAT, SUMA) values (gen_id(YEAR_DOD_L_GEN_ID, 1), ?, '2019-01-01', 12)", {row});
        w->RefreshData();
        QVERIFY(!model->data(model->index(0, restColumn), Qt::BackgroundRole).isValid());
        QCOMPARE(model->cellText(0, model->columnOf(QStringLiteral("RETURNED"))), QStringLiteral("12.00"));
        QCOMPARE(w->settlements()->recordCount(), 1);
        QCOMPARE(w->settlementGrid()->model()->cellText(0, w->settlementGrid()->model()->columnOf(QStringLiteral("MONTH_TEXT"))),
                 QStringLiteral("Януари, 2019"));

        // Deleting the year keeps the settled row and says so.
        ModalAnswers deleted;
        // The Yes confirms the deletion. The OK closes the message that names the row that was
        // kept.
        deleted.answer(yes());
        deleted.answer(ok());
        w->actDeleteYear->trigger();
        processFor(80);
        QCOMPARE(deleted.messages.value(0), QStringLiteral("Потвърдете изтриването на данните за 2018!"));
        QVERIFY(deleted.messages.value(1).contains(QStringLiteral("Аврамов Иван Петров (8001010000)")));
        // Only a's row remains, since b had nothing settled.
        QCOMPARE(w->rows()->recordCount(), 1);
    }

    void certificatesRefusedWithTheirMessages()
    {
        Scene s;
        auto* w = s.open<TfrmSalPeriod>("aSalPeriod");
        QVERIFY(w);
        // Each case pairs a certificate with a period, whether a person is chosen, and the single
        // message it must show.
        const struct {
            SalCertificate c;
            QDate from, to;
            bool person;
            const char* message;
        } cases[] = {
            {SalCertificate::Dod, QDate(2018, 1, 1), QDate(2018, 12, 1), false, "За справката е необходимо да се избере лице!"},
            {SalCertificate::Child, QDate(2018, 1, 1), QDate(2018, 11, 1), true, "Периода трябва да обхваща една година!"},
            {SalCertificate::NotWork, QDate(2018, 3, 1), QDate(2018, 12, 1), true,
             "Няма прекратяване на трудовия договор през последния избран месец!"},
            {SalCertificate::Smetka, QDate(2018, 3, 1), QDate(2018, 3, 1), true,
             "Сметки за изплатени суми се издават за периоди преди 2008 година!"},
            {SalCertificate::Dod1, QDate(2018, 12, 1), QDate(2019, 1, 1), true, "Периода трябва да е в една календарна година!"},
        };
        for (const auto& c : cases) {
            // An invalid QVariant clears the person, which is what the first case needs.
            w->fmPerson->setValue(c.person ? QVariant(s.a) : QVariant());
            w->setPeriod(c.from, c.to);
            // The answers are rebuilt for each case; their destructor stops any wait still
            // running, so it cannot answer the next case's box.
            ModalAnswers refused;
            refused.answer(ok());
            w->certificateAction(c.c)->trigger();
            processFor(60);
            QCOMPARE(refused.messages, QStringList(QString::fromUtf8(c.message)));
        }
    }

    void certificatesPrintTheirFigures()
    {
        Scene s;
        auto* w = s.open<TfrmSalPeriod>("aSalPeriod");
        QVERIFY(w);
        w->fmPerson->setValue(s.a);
        w->setPeriod(QDate(2018, 1, 1), QDate(2018, 12, 1));
        // A year for a gives one result row per month of 2018.
        QVERIFY(w->RunReport());
        QCOMPARE(w->result()->recordCount(), 12);
        shootWindow(w, QStringLiteral("sal_period_window"));
        QCOMPARE(w->grid()->model()->cellText(0, w->grid()->model()->columnOf(QStringLiteral("MONTH_TEXT"))),
                 QStringLiteral("Януари, 2018"));

        // The main employer's certificate: 1200.00 against 1212.40 withheld gives -12.
        const auto dod1 = w->Certificate(SalCertificate::Dod1);
        QVERIFY(dod1);
        const QString text = printed(*dod1);
        if (qEnvironmentVariableIsSet("VESK_SHOW_TEXT")) qInfo().noquote() << text;
        QVERIFY(text.contains(QStringLiteral("към 31.12.2018 г. на:")));
        for (const char* line : {"14. Дължим годишен данък", "15. Авансово удържан данък", "Веста ООД"}) QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        // The check is the same as `lineStarting`, applied to this certificate's text.
        auto lineOf = [&](const QString& start) {
            for (const QString& l : text.split(QLatin1Char('\n')))
                if (l.trimmed().startsWith(start)) return l.simplified();
            return QString();
        };
        QVERIFY(lineOf("14.").contains(QStringLiteral("1200.00")));
        QVERIFY(lineOf("15.").contains(QStringLiteral("1212.40")));
        QVERIFY(lineOf("16.").contains(QStringLiteral(" -12 ")));
        QVERIFY(lineOf("17.").contains(QStringLiteral("0.00")));
        QVERIFY(lineOf("18.").contains(QStringLiteral("12.00")));
        QVERIFY(lineOf("19.").contains(QStringLiteral("1200.40")));
        shoot(*dod1, QStringLiteral("sb_dod_new1"));

        const auto child = w->Certificate(SalCertificate::Child);
        QVERIFY(child);
        // 12000.00 is a's twelve monthly grosses of 1000 in 2018.
        QVERIFY(printed(*child).contains(QStringLiteral("12000.00")));
        shoot(*child, QStringLiteral("sb_child"));

        // Unemployment: ten months up to the December of the termination.
        s.ws.exec("insert into CONTRACTS (ID, PERSON_ID, CONTRACT_TYPE_ID, CONTRACT_NUMBER, CONTRACT_DATE, FROM_DATE,"
                  " OFFICE_ID, WORK_CODE_ID) values (8190, ?, 3, 2, '2018-12-20', '2018-12-20', ?, ?)",
                  {s.b, kOffice + 5, kWorkCode});
        // The type 3 contract dated 20 December 2018 is b's termination, in the last month of the
        // chosen period as NotWork requires.
        w->fmPerson->setValue(s.b);
        w->setPeriod(QDate(2018, 3, 1), QDate(2018, 12, 1));
        const auto notWork = w->Certificate(SalCertificate::NotWork);
        QVERIFY(notWork);
        const QString notWorkText = printed(*notWork);
        shoot(*notWork, QStringLiteral("sb_not_work"));
        QVERIFY(notWorkText.contains(QStringLiteral("освободен(а) от 20.12.2018 г.")));
        QVERIFY(notWorkText.contains(QStringLiteral(", КИД 4711,")));
        const QStringList notWorkLines = notWorkText.split(QLatin1Char('\n'));
        const auto total = std::find_if(notWorkLines.begin(), notWorkLines.end(),
                                        [](const QString& l) { return l.trimmed().startsWith(QStringLiteral("Общо:")); });
        QVERIFY(total != notWorkLines.end());
        // Ten months from March to December at 21 DAYS and 21 WORK_DAYS give 210 and 210. The ten
        // grosses of 1000 give 10000.00.
        QCOMPARE(total->simplified(), QStringLiteral("Общо: 210 210 0 10000.00"));
        QVERIFY(!notWorkText.contains(QStringLiteral("200....")));

        // Across the euro: leva months converted, and the form says so.
        w->fmPerson->setValue(s.a);
        // November and December 2025 are leva months and January 2026 follows them, so the period
        // crosses into the euro.
        w->setPeriod(QDate(2025, 11, 1), QDate(2026, 1, 1));
        const auto income = w->Certificate(SalCertificate::D);
        QVERIFY(income);
        const QString incomeText = printed(*income);
        QVERIFY(incomeText.contains(QStringLiteral("511.29")));   // 1000 лв.
        QVERIFY(incomeText.contains(QStringLiteral("преизчислени в евро")));
        shoot(*income, QStringLiteral("sb_d_euro"));
    }

    // The account of sums paid of a manager before 2008: no contract in force at the
    // period's start leaves the contract fields empty; its number is kept and reused.
    void accountOfSumsPaid()
    {
        Scene s;
        // Turning a into a manager changes only the insurance type of the existing contract; its
        // start date in 2015 stays.
        s.ws.exec("update CONTRACTS set INSURANCE_TYPE_ID = ? where PERSON_ID = ?", {kItManager, s.a});
        s.ws.exec("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT, DAT) values (8300, '2007-05-01', 2, 1, 1, '2007-05-31')");
        s.ws.exec("insert into MONTH_DATA (ID, PERSON_ID, VEDO_ID, INSURANCE_TYPE_ID, BRUTO, BASE_BRUTO, RES_INT_1, RES_DP_3)"
                  " values (8301, ?, 8300, ?, 2000, 1000, 1, 150)", {s.a, kItManager});
        auto* w = s.open<TfrmSalPeriod>("aSalPeriod");
        w->fmPerson->setValue(s.a);
        w->setPeriod(QDate(2007, 5, 1), QDate(2007, 5, 1));
        const auto form = w->Certificate(SalCertificate::Smetka);
        QVERIFY(form);
        const QString text = printed(*form);
        shoot(*form, QStringLiteral("sb_smetka"));
        // The issued number is read back through a separate transaction, so it must already be
        // committed.
        const int number = s.value("select NUMB from ALL_NUMBERS where TYP = 1 and PERSON_ID = ?", {s.a}).toInt();
        QVERIFY(text.contains(QStringLiteral("№ %1 / 31.05.2007 г.").arg(number)));
        QCOMPARE(lineStarting(text, QStringLiteral("Съгласно договор")), QStringLiteral("Съгласно договор №"));
        QCOMPARE(lineStarting(text, QStringLiteral("1. Сума")), QStringLiteral("1. Сума по тази сметка 2000.00 лв."));
        QCOMPARE(lineStarting(text, QStringLiteral("9. Сума")), QStringLiteral("9. Сума за получаване (р.1 - р.6 - р.8) 1850.00 лв."));
        QVERIFY(text.contains(QStringLiteral("словом:")));
        // A second request must reuse the stored number, so ALL_NUMBERS still holds a single row
        // afterwards.
        QVERIFY(w->Certificate(SalCertificate::Smetka));
        QCOMPARE(s.value("select count(*) from ALL_NUMBERS").toInt(), 1);
    }

    // The fees window's certificates over fee rows: one fee, and the fees of a year.
    void feeCertificates()
    {
        // These certificates are built from values alone, without a Scene or any database.
        CertificateParties p;
        p.company = {{"NAME", "Веста ООД"}, {"D_ACCOUNT", "BG80BNBG96611020345678"}, {"TDD", "София"}};
        p.person = {{"NAME", "Иван"}, {"SURNAME", ""}, {"FAMILY", "Колев"}, {"EGN", "8001010000"}};
        FeeFigures fee;
        fee.feesNumber = QStringLiteral("17");
        fee.feesDate = QDate(2019, 3, 15);
        fee.forMonth = QDate(2019, 3, 1);
        fee.suma = 1000;
        fee.dod = 70.5;
        fee.insuranceIncome = 750;
        fee.dooW = 65.25;
        fee.dzpoW = 16.5;
        fee.zovW = 24;
        const QString one = printed(SBDod10Form(p, fee));
        QVERIFY(one.contains(QStringLiteral("Иван Колев")));   // a missing part leaves no double blank
        QVERIFY(one.contains(QStringLiteral("по Сметка за изплатени суми № 17 / 15.03.2019 г.")));
        // The date is the last day of the fee's month, March 2019.
        QVERIFY(one.contains(QStringLiteral("до 31.03.2019 г.")));
        FeeFigures second = fee;
        second.suma = 500.25;
        second.dod = 29.5;
        // The yearly certificate sums both fees: 1000 + 500.25 = 1500.25 of income.
        const QString year = printed(SBDodFForm(p, FeeYearCertificate(2019, {fee, second})));
        QVERIFY(year.contains(QStringLiteral("1500.25")));
        QVERIFY(year.contains(QStringLiteral("211.50")));   // twice 65.25 + 16.50 + 24.00
        // The tax of the two fees adds up to 70.5 + 29.5 = 100.00.
        QVERIFY(year.contains(QStringLiteral("100.00")));
        QVERIFY(year.contains(QStringLiteral("по чл. 45, ал. 4 от ЗДДФЛ")));
    }
};

QTEST_MAIN(TestUiYearEnd)
#include "test_ui_year_end.moc"
