// The rate table screens, the calendar and the backup dialog driven as the operator
// drives them: a version copied with all its rows and opened, detail rows only under a
// version, holidays that may not overlap, years and accounts refused, the day's backup.
#include "test_ui_support.h"

#include "backup_dialog.h"
#include "base_forms.h"
#include "calendar.h"
#include "edit_forms.h"
#include "main_window.h"
#include "version_screens.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

using namespace uitest;

class TestUiSettings : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        Scene()
        {
            setUser(0, 255);
            ws.connect();
            main = ShowMainWindow(ws, {1100, 800});
        }
        ~Scene()
        {
            if (main) main->close();
        }
        template <typename T>
        T* run(const char* command)
        {
            return RunCommand<T>(*main, command);
        }
        int count(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params).toInt(); }
    };


    static void setText(TfrmBaseEditForm* d, const char* field, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(d->controlOf(QLatin1String(field)));
        QVERIFY2(edit, field);
        edit->clear();
        typeText(edit, text);
    }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void copyingAVersionMakesTodaysVersionWithAllRowsAndOpensIt()
    {
        Scene s;
        s.ws.exec("insert into ADDITIONS (ID, FROM_DATE) values (gen_id(ADDITIONS_GEN_ID, 1), '2017-01-01')");
        const int source = s.count("select max(ID) from ADDITIONS where FROM_DATE = '2017-01-01'");
        s.ws.exec("insert into ADDITIONS_L (ID, ADD_TYPE_ID, ADDITION_ID, NAME, ADD_TYPE_CALC_ID) "
                  "select gen_id(ADDITIONS_L_GEN_ID, 1), (select min(ID) from ADD_TYPES), ?, 'Болничен ' || n.x, "
                  "(select min(ID) from ADD_TYPE_CALCS) from (select 1 x from rdb$database union all select 2 from rdb$database) n",
                  {source});
        s.ws.exec("insert into ADDITIONS_L_INS_PAY (ID, PROG_NAME, ADDITION_L_ID, INSURANCE_PAYMENT_ID) "
                  "select gen_id(ADDITIONS_L_INS_PAY_GEN_ID, 1), 'ДОО', l.ID, (select min(ID) from INSURANCE_PAYMENTS) "
                  "from ADDITIONS_L l where l.ADDITION_ID = ?",
                  {source});
        const int versions = s.count("select count(*) from ADDITIONS");

        auto* w = s.run<TfrmAdditions>("aADDITIONS");
        QVERIFY(w);
        QCOMPARE(w->paneCount(), 2);
        QVERIFY(w->dataSet()->locate("ID", source));
        processFor(20);
        QCOMPARE(w->pane(0)->dataSet()->recordCount(), 2);

        ModalAnswers answers;
        QVariant openedKey, openedDate;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            openedKey = d->dataSet()->value("ID");
            openedDate = d->dataSet()->value("FROM_DATE");
            d->okButton()->click();
        });
        QAction* copy = w->copyCommand(0);
        QCOMPARE(copy->text(), QStringLiteral("Копиране"));
        QVERIFY(copy->isEnabled());
        copy->trigger();
        processFor(30);

        QCOMPARE(s.count("select count(*) from ADDITIONS"), versions + 1);
        const int copied = s.count("select max(ID) from ADDITIONS");
        QCOMPARE(openedKey.toInt(), copied);
        QCOMPARE(openedDate.toDate(), QDate::currentDate());
        QCOMPARE(s.ws.committed("select FROM_DATE from ADDITIONS where ID = ?", {copied}).toDate(), QDate::currentDate());
        QCOMPARE(s.count("select count(*) from ADDITIONS_L where ADDITION_ID = ?", {copied}), 2);
        QCOMPARE(s.count("select count(*) from ADDITIONS_L_INS_PAY p join ADDITIONS_L l on l.ID = p.ADDITION_L_ID "
                         "where l.ADDITION_ID = ?",
                         {copied}),
                 2);
        // The screen stands on the copy and shows its rows.
        QCOMPARE(w->dataSet()->value("ID").toInt(), copied);
        QCOMPARE(w->pane(0)->dataSet()->recordCount(), 2);
        QVERIFY(answers.messages.isEmpty());
    }

    // Every copy command runs its own procedure: the latest version comes back dated
    // today with as many rows.
    void everyVersionCopyCarriesItsRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("copyIndex");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("masterColumn");
        QTest::addColumn<QString>("seed");  // a version where the template has none
        QTest::newRow("contributions") << "aINSURANCE_PAY_BRUTO_SALARY" << 1 << "INS_PAY_BRUTO_SAL_DATE"
                                       << "INSURANCE_PAY_BRUTO_SALARY" << "INS_PAY_BRUTO_SAL_DATE_ID" << "";
        QTest::newRow("percentages") << "aINS_PAY_BRUTO_SAL_P" << 0 << "INS_PAY_BRUTO_SAL_P" << "INS_PAY_BRUTO_SAL_P_L"
                                     << "INS_PAY_BRUTO_SAL_P_ID" << "";
        QTest::newRow("taxation") << "aTax_Extra_Sums" << 0 << "TAX_EXTRA_SUMS" << "TAX_EXTRA_SUMS_L" << "TAX_EXTRA_SUMS_ID"
                                  << "insert into TAX_EXTRA_SUMS (ID, FROM_DATE) values (gen_id(TAX_EXTRA_SUMS_GEN_ID, 1), '2017-01-01')";
        QTest::newRow("payment codes") << "aPAY_TYPE_CIPHERS" << 0 << "PAY_TYPE_CIPHERS" << "PAY_TYPE_CIPHERS_L"
                                       << "PAY_TYPE_CIPHERS_ID" << "";
        QTest::newRow("minimum by position") << "aMIN_INSURANCE_BY_OFFICES" << 0 << "MIN_INSURANCE_BY_OFFICES"
                                             << "MIN_INSURANCE_BY_OFFICES_L" << "MIN_INS_BY_OFFICES_ID"
                                             << "insert into MIN_INSURANCE_BY_OFFICES (ID, FROM_DATE, ECONOMIC_ACTIVITY_ID) values "
                                                "(gen_id(MIN_INSURANCE_BY_OFFICES_GEN_ID, 1), '2014-01-01', "
                                                "(select min(ID) from ECONOMIC_ACTIVITIES))";
    }
    void everyVersionCopyCarriesItsRows()
    {
        QFETCH(QString, command);
        QFETCH(int, copyIndex);
        QFETCH(QString, head);
        QFETCH(QString, rows);
        QFETCH(QString, masterColumn);
        QFETCH(QString, seed);
        Scene s;
        if (!seed.isEmpty()) s.ws.exec(seed);
        auto* w = s.run<TfrmVersionsForm>(command.toLatin1().constData());
        QVERIFY(w);
        const int source = w->dataSet()->value("ID").toInt();
        const int sourceRows = s.count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(rows, masterColumn), {source});
        ModalAnswers answers;
        onDialog(answers, [](TfrmBaseEditForm* d) { d->okButton()->click(); });
        w->copyCommand(copyIndex)->trigger();
        processFor(30);
        const int copied = w->dataSet()->value("ID").toInt();
        QVERIFY(copied != source);
        QCOMPARE(s.ws.committed(QStringLiteral("select FROM_DATE from %1 where ID = ?").arg(head), {copied}).toDate(), QDate::currentDate());
        QCOMPARE(s.count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(rows, masterColumn), {copied}), sourceRows);
        QCOMPARE(w->pane(0)->dataSet()->recordCount(), sourceRows);
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join("; ")));
    }

    // The contribution copy stays within its version and carries its kinds of insured.
    void copyingAContributionKeepsItsInsuredKinds()
    {
        Scene s;
        auto* w = s.run<TfrmInsPayBruto>("aINSURANCE_PAY_BRUTO_SALARY");
        QVERIFY(w);
        RecordSet* payments = w->pane(0)->dataSet();
        QVERIFY(payments->recordCount() > 0);
        const int version = w->dataSet()->value("ID").toInt();
        const int before = payments->recordCount();
        const int source = payments->value("ID").toInt();
        const int kinds = s.count("select count(*) from INS_PAY_BRUTO_SALARY_L_CI where INS_PAY_BRUTO_SALARY_ID = ?", {source});
        ModalAnswers answers;
        onDialog(answers, [](TfrmBaseEditForm* d) { d->okButton()->click(); });
        QCOMPARE(w->copyCommand(0)->toolTip(), QStringLiteral("Копиране на осигурителна вноска"));
        w->copyCommand(0)->trigger();
        processFor(30);
        const int copied = payments->value("ID").toInt();
        QVERIFY(copied != source);
        QCOMPARE(payments->recordCount(), before + 1);
        QCOMPARE(s.count("select INS_PAY_BRUTO_SAL_DATE_ID from INSURANCE_PAY_BRUTO_SALARY where ID = ?", {copied}), version);
        QCOMPARE(s.count("select count(*) from INS_PAY_BRUTO_SALARY_L_CI where INS_PAY_BRUTO_SALARY_ID = ?", {copied}), kinds);
        QCOMPARE(w->pane(1)->dataSet()->recordCount(), kinds);
        QCOMPARE(w->dataSet()->value("ID").toInt(), version);
    }

    // Without the edit right on a rate screen its lower panes are read-only too, although
    // they have rights entries of their own; their operations refuse even when called.
    void panesFollowTheScreensRights()
    {
        Scene s;
        auto* w = s.run<TfrmInsPayBruto>("aINSURANCE_PAY_BRUTO_SALARY");
        QVERIFY(w);
        const int screenForm = w->formStrings().fsFormId;
        QVERIFY(screenForm >= 0);
        QVERIFY(!w->pane(0)->readOnly());
        w->closeWindow();
        processFor(30);

        setUser(5, 255);
        CurrentUser().rights[screenForm] = char(1);   // view only; the panes' entries keep every right
        w = s.run<TfrmInsPayBruto>("aINSURANCE_PAY_BRUTO_SALARY");
        QVERIFY(w);
        QVERIFY(w->readOnly());
        QVERIFY(!w->copyCommand(0)->isEnabled());
        for (int i : {0, 1}) {
            TfrmBaseMasterDBGridForm* pane = w->pane(i);
            QVERIFY(pane->readOnly());
            QVERIFY(!pane->actNew->isEnabled());
            QVERIFY(!pane->actEdit->isEnabled());
            QVERIFY(!pane->actDelete->isEnabled());
        }
        TfrmBaseMasterDBGridForm* payments = w->pane(0);
        QVERIFY(payments->dataSet()->recordCount() > 0);
        const int rows = s.count("select count(*) from INSURANCE_PAY_BRUTO_SALARY");
        payments->dataSet()->edit();
        QVERIFY_THROWS_EXCEPTION(AccessDenied, payments->EditRecord());
        QVERIFY(!payments->dataSet()->isEditing());
        QVERIFY_THROWS_EXCEPTION(AccessDenied, payments->DeleteRecord());
        QCOMPARE(s.count("select count(*) from INSURANCE_PAY_BRUTO_SALARY"), rows);
    }

    void taxBandsOnlyUnderAVersion()
    {
        Scene s;
        s.ws.exec("delete from DOD_L_PERCENTS");
        s.ws.exec("delete from DOD");
        auto* w = s.run<TfrmDOD>("aDOD");
        QVERIFY(w);
        TfrmBaseMasterDBGridForm* monthly = w->pane(0);
        QVERIFY(!monthly->actNew->isEnabled());
        monthly->actNew->trigger();
        QTest::keyClick(monthly->grid()->view(), Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        processFor(50);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!monthly->dataSet()->isEditing());
        QCOMPARE(s.count("select count(*) from DOD_L_PERCENTS"), 0);

        // Under a version a monthly band belongs to it and to the monthly pane only.
        s.ws.exec("insert into DOD (ID, FROM_DATE) values (gen_id(DOD_GEN_ID, 1), '2026-01-01')");
        w->RefreshData();
        processFor(20);
        QVERIFY(monthly->actNew->isEnabled());
        ModalAnswers answers;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            setText(d, "OVER_SUMA", "0");
            setText(d, "SUMA", "0");
            setText(d, "PERCENT", "10");
            d->okButton()->click();
        });
        monthly->actNew->trigger();
        processFor(30);
        QCOMPARE(s.count("select count(*) from DOD_L_PERCENTS where M_Y = 1 and DOD_ID = (select max(ID) from DOD)"), 1);
        QCOMPARE(monthly->dataSet()->recordCount(), 1);
        QCOMPARE(w->pane(1)->dataSet()->recordCount(), 0);
    }

    void holidayPeriodsOverlap_data()
    {
        QTest::addColumn<QVariant>("from1");
        QTest::addColumn<QVariant>("to1");
        QTest::addColumn<QVariant>("from2");
        QTest::addColumn<QVariant>("to2");
        QTest::addColumn<bool>("overlap");
        const QVariant none;
        const auto d = [](int y, int m, int day) { return QVariant(QDate(y, m, day)); };
        QTest::newRow("both open") << none << none << none << none << true;
        QTest::newRow("open end meets later") << d(2008, 1, 1) << none << d(2030, 1, 1) << d(2030, 12, 31) << true;
        QTest::newRow("ends the day before") << none << d(2019, 12, 31) << d(2020, 1, 1) << none << false;
        QTest::newRow("same single day") << d(2020, 1, 1) << d(2020, 1, 1) << d(2020, 1, 1) << d(2020, 1, 1) << true;
        QTest::newRow("later apart") << d(2021, 1, 1) << d(2021, 12, 31) << d(2020, 1, 1) << d(2020, 12, 31) << false;
    }
    void holidayPeriodsOverlap()
    {
        QFETCH(QVariant, from1);
        QFETCH(QVariant, to1);
        QFETCH(QVariant, from2);
        QFETCH(QVariant, to2);
        QFETCH(bool, overlap);
        QCOMPARE(HolidayPeriodsOverlap(from1, to1, from2, to2), overlap);
        QCOMPARE(HolidayPeriodsOverlap(from2, to2, from1, to1), overlap);
    }

    void calendarRefusesAnOverlappingHolidayAndFiltersByYear()
    {
        Scene s;
        s.ws.exec("delete from HOLIDAYS where DD = 24 and MM = 5");
        s.ws.exec("insert into HOLIDAYS (ID, DD, MM, FROM_DATE) values (gen_id(GENERAL_GEN_ID, 1), 24, 5, '2020-01-01')");
        s.main->command(QStringLiteral("aCalendar"))->trigger();
        processFor(30);
        auto* calendar = s.main->findChild<TfrmCalendar*>();
        QVERIFY(calendar);
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearBox()->value(), QDate::currentDate().year());

        auto shown = [&] {
            RecordSet* set = calendar->holidays()->dataSet();
            int n = 0;
            for (int r = 0; r < set->recordCount(); ++r)
                n += set->rowValue(r, set->fieldIndex("DD")).toInt() == 24 && set->rowValue(r, set->fieldIndex("MM")).toInt() == 5;
            return n;
        };
        QCOMPARE(shown(), 1);
        calendar->yearBox()->setValue(2019);
        processFor(20);
        QCOMPARE(shown(), 0);
        calendar->noFilterBox()->setChecked(true);
        processFor(20);
        QCOMPARE(shown(), 1);

        ModalAnswers answers;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            setText(d, "DD", "24");
            setText(d, "MM", "5");
            setText(d, "FROM_DATE", "01.01.2025");
            answers.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            processFor(300);
        });
        calendar->holidays()->actNew->trigger();
        processFor(50);
        QVERIFY(answers.messages.contains(QStringLiteral("Периода за почивния ден не може да се пресича с друг за същия почивен ден!")));
        QCOMPARE(s.count("select count(*) from HOLIDAYS where DD = 24 and MM = 5"), 1);

        // The same day before the first period is accepted.
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            setText(d, "DD", "24");
            setText(d, "MM", "5");
            setText(d, "TO_DATE", "31.12.2019");
            d->okButton()->click();
        });
        calendar->holidays()->actNew->trigger();
        processFor(50);
        QCOMPARE(s.count("select count(*) from HOLIDAYS where DD = 24 and MM = 5"), 2);
    }

    void yearsAndAccountsChecked()
    {
        const int year = 2026;
        QCOMPARE(CheckActivityYear(2000, year), QString());
        QCOMPARE(CheckActivityYear(2027, year), QString());  // next year's numbers ahead of time
        QCOMPARE(CheckActivityYear(2028, year), QStringLiteral("Въведете година между 2000 и 2027!"));
        QCOMPARE(CheckActivityYear(1999, year), QStringLiteral("Въведете година между 2000 и 2027!"));
        QCOMPARE(CheckBudgetAccount(QString()), QString());
        QCOMPARE(CheckBudgetAccount(QStringLiteral("BG80BNBG96611020345678")), QString());
        QCOMPARE(CheckBudgetAccount(QStringLiteral("BG80BNBG96611020345679")), QStringLiteral("Въведете валиден IBAN!"));
    }

    void nextYearsActivityNumberEnteredOnItsScreen()
    {
        Scene s;
        auto* w = s.run<TfrmEconomicActivities>("aECONOMIC_ACTIVITIES");
        QVERIFY(w);
        QVERIFY(w->dataSet()->recordCount() > 0);
        const int activity = w->dataSet()->value("ID").toInt();
        const int next = QDate::currentDate().year() + 1;
        ModalAnswers answers;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            // The year after next is refused as the field is left, again at "Запис", and
            // the dialog stays for a better one.
            answers.answer(QStringLiteral("ОК"));
            answers.answer(QStringLiteral("ОК"));
            setText(d, "YYYY", QString::number(next + 1));
            setText(d, "NAP_NUMBER", "7");
            d->okButton()->click();
            processFor(300);
            QVERIFY(d->isVisible());
            setText(d, "YYYY", QString::number(next));
            d->okButton()->click();
        });
        w->pane(0)->actNew->trigger();
        processFor(30);
        QCOMPARE(s.count("select count(*) from ECONOMIC_ACTIVITIES_L_NAP where ECONOMIC_ACTIVITY_ID = ? and YYYY = ? and NAP_NUMBER = 7",
                         {activity, next}),
                 1);
        QCOMPARE(answers.messages.value(0), QStringLiteral("Въведете година между 2000 и %1!").arg(next));
        QCOMPARE(s.count("select count(*) from ECONOMIC_ACTIVITIES_L_NAP where YYYY > ?", {next}), 0);
    }

    void everyRateScreenOpensFromItsCommand()
    {
        Scene s;
        for (const char* command : {"aINSURANCE_PAY_BRUTO_SALARY", "aINS_PAY_BRUTO_SAL_P", "aADDITIONS", "aTax_Extra_Sums", "aDOD",
                                    "aMin_Insurance", "aMIN_INSURANCE_BY_OFFICES", "aYEARS_OF_SERVICE", "aPAY_TYPE_CIPHERS",
                                    "aECONOMIC_ACTIVITIES"}) {
            ModalAnswers answers;
            auto* w = s.run<TfrmVersionsForm>(command);
            QVERIFY2(w, command);
            QVERIFY2(w->paneCount() >= 1, command);
            for (int i = 0; i < w->paneCount(); ++i) QVERIFY2(w->pane(i)->dataSet()->isActive(), command);
            QVERIFY2(answers.messages.isEmpty(), command);
        }
        for (const char* command : {"aCalendar", "aArchive"}) QVERIFY2(s.main->command(QLatin1String(command))->isEnabled(), command);
    }

    void backupDialogMakesAndCopiesTheDaysBackup()
    {
        Workspace ws;
        setUser(5, 255);
        Tdm& dm = ws.connect();
        TfrmBackup dialog(dm);
        QVERIFY(!dialog.actCopy->isEnabled());
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        QVERIFY(dialog.runBackup());
        const QString file = ws.folder.file("Backups/Archive_" + QDate::currentDate().toString("yyyyMMdd") + ".gbk");
        QCOMPARE(dialog.lastBackup(), file);
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(answers.messages.value(0), QStringLiteral("Архивът е направен!"));
        QVERIFY(dialog.actCopy->isEnabled());
        answers.answer(QStringLiteral("ОК"));
        dialog.copyBackup(ws.folder.file("copy.gbk"));
        QCOMPARE(answers.messages.value(1), QStringLiteral("Копирането е извършено."));
        QCOMPARE(QFileInfo(ws.folder.file("copy.gbk")).size(), QFileInfo(file).size());

        // Made by the server into its own folder, the backup is not for copying from here.
        dm.Ini().WriteString("BACKUP", "OnServer", "1");
        answers.answer(QStringLiteral("ОК"));
        QVERIFY(dialog.runBackup());
        QCOMPARE(answers.messages.value(2), QStringLiteral("Архивът е направен!"));
        QVERIFY(!dialog.actCopy->isEnabled());
    }
};

QTEST_MAIN(TestUiSettings)
#include "test_ui_settings.moc"
