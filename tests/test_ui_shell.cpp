// The shell's screens driven as the operator drives them: every list of the command map
// with its automatic form, "Начални номера", the company dialog, "Други настройки" with
// the teachers' rates, the users window and its commands, and what the error handler
// does with the work in progress and with a lost server.
#include "test_ui_support.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "main_window.h"
#include "options.h"
#include "users.h"

#include "db/errors.h"
#include "db/password_digest.h"
#include "schema/schema_updates.h"
#include "schema/create_database.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

using namespace uitest;

class TestUiShell : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        explicit Scene(int userKey = 0, int rights = 255)
        {
            setUser(userKey, rights);
            ws.connect();
            main = ShowMainWindow(ws);
        }
        ~Scene()
        {
            if (main) main->close();
        }
        QWidget* run(const QString& command)
        {
            main->command(command)->trigger();
            processFor(30);
            QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
            return sub ? sub->widget() : nullptr;
        }
        QVariant value(const QString& sql, const QVariantList& params = {}) { return ws.committed(sql, params); }
        QString errorLog() const
        {
            QFile f(ws.folder.file(QStringLiteral("Error.log")));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        }
    };


    static void addUser(Scene& s, int id, const QString& name, const QString& password, const QString& fullName, int active,
                        const QByteArray& rights)
    {
        s.ws.exec(QStringLiteral("insert into USERS (ID, NUMBER, USER_NAME, PASSWD, FULL_NAME, USER_RIGHTS, USER_ACTIVE) "
                                 "values (:id, :n, :u, :p, :f, :r, :a)"),
                  {id, id, name, password, fullName, rights, active});
    }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    // Every generic list of the command map opens over its table, never shows a password
    // column, and builds its automatic form; a cancelled new record leaves no row.
    void everyListOfTheCommandMap()
    {
        Scene s(0, 255);
        const QStringList commands{
            "aDISTRICTS", "aCITIES", "aDEPARTAMENTS", "aOFFICES", "aSPECIALITYS", "aEDUCATIONS", "aPENSION_TYPES",
            "aOTHER_CONDITIONS", "aEXTRA_REWARDS", "aWORK_TIMES", "aHOLIDAY_TYPES", "aPayPeriods", "aACTIVITY_TYPES",
            "aWORK_CODES", "aDEDUCTIONS", "aExtra_Sums", "aBANKS", "aYEAR_HOLIDAYS", "aMIN_WORK_SALARY",
            "aMAX_MIN_INSURANCE_INCOME", "aNORM_EXPENSE", "aAdvanceTax", "aDEC_DOD_FOR_CHILDREN", "aINSURANCE_TYPES",
            "aINSURANCE_PAYMENTS", "aCATEGORIES_INSURANCE", "aPAYMENT_TYPES", "aSICK_TYPES", "aBEARERS", "aUsers"};
        // Any message box on the way is an error of the command map: noted and closed.
        QStringList messages;
        QTimer boxes;
        connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->reject();
            }
        });
        boxes.start(20);
        ModalAnswers answers;
        for (const QString& name : commands) {
            QAction* command = s.main->command(name);
            QVERIFY2(command, qPrintable(name));
            // Hidden entries still have their screens; only the menu does not show them.
            command->setVisible(true);
            QVERIFY2(command->isEnabled(), qPrintable(name));
            auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(s.run(name));
            QVERIFY2(list, qPrintable(name));
            QVERIFY2(!list->windowTitle().isEmpty(), qPrintable(name));
            QVERIFY2(list->dataSet() && list->dataSet()->isActive(), qPrintable(name));
            for (int c = 0; c < list->grid()->model()->columnCount(); ++c) {
                const QString field = list->dataSet()->fieldDef(list->grid()->model()->fieldOf(c)).name;
                QVERIFY2(field != QLatin1String("PASSWD") && field != QLatin1String("USER_RIGHTS"), qPrintable(name));
            }
            if (list->actNew->isEnabled() && list->actNew->isVisible()) {
                const QString table = list->formStrings().fsTableName;
                const int before = s.value(QStringLiteral("select count(*) from ") + table).toInt();
                QString caption;
                onDialog(answers, [&](TfrmBaseEditForm* d) {
                    caption = d->windowTitle();
                    d->cancelButton()->click();
                });
                list->actNew->trigger();
                processFor(20);
                QCOMPARE(caption, QStringLiteral("Добавяне на ") + list->formStrings().fsEntity);
                QCOMPARE(s.value(QStringLiteral("select count(*) from ") + table).toInt(), before);
            }
            QVERIFY2(messages.isEmpty(), qPrintable(name + QLatin1Char(' ') + messages.join(QLatin1Char('|'))));
            qobject_cast<QMdiSubWindow*>(list->parentWidget())->close();
            processFor(20);
        }
        QCOMPARE(s.errorLog(), QString());
    }

    // The history of a row: its saves by kind, for any user who may see the list.
    void historyOfARow()
    {
        Scene s(5, 255);
        auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(s.run(QStringLiteral("aDISTRICTS")));
        QVERIFY(list);
        ModalAnswers answers;
        onDialog(answers, [](TfrmBaseEditForm* d) { d->okButton()->click(); });
        list->actEdit->trigger();
        processFor(30);
        QVERIFY(list->actHistory->isEnabled());
        QString caption;
        QStringList kinds;
        answers.expect([&](QWidget* w) {
            if (w->objectName() != QLatin1String("frmHistory")) return false;
            caption = w->windowTitle();
            auto* history = w->findChild<TfrmBaseMasterDBGridForm*>();
            DataSetModel* model = history->grid()->model();
            for (int r = 0; r < model->rowCount(); ++r) kinds << model->cellText(r, model->columnOf(QStringLiteral("ACTION_TYPE")));
            static_cast<QDialog*>(w)->reject();
            return true;
        });
        list->actHistory->trigger();
        processFor(30);
        QCOMPARE(caption, QStringLiteral("История на промените"));
        QCOMPARE(kinds, QStringList{QStringLiteral("Редактиран")});
    }

    // The generic report window: its period reaches the query as DATE_FROM and DATE_TO,
    // a reversed period is refused, and the same command brings the open window forward.
    void reportWindowRunsItsPeriod()
    {
        Scene s(5, 255);
        const FormStrings fs = GetFormStrings(*s.ws.dm, QStringLiteral("MIN_WORK_SALARY"));
        DataSet* query = nullptr;
        auto make = [&](const FormStrings& f) {
            auto* w = new TfrmBaseMasterReportsForm(f);
            query = new DataSet(s.ws.dm->Database, s.ws.dm->Transaction, w);
            query->setSelectSQL(QStringLiteral("select ID, FROM_DATE, SALARY from MIN_WORK_SALARY "
                                               "where FROM_DATE between :DATE_FROM and :DATE_TO order by FROM_DATE"));
            w->setQuery(query);
            return w;
        };
        TfrmBaseMasterReportsForm* report = OpenReportWindow("TfrmBaseMasterReportsForm", make, fs);
        QVERIFY(report && query);
        QCOMPARE(report->windowTitle(), fs.fsCaption);
        QCOMPARE(report->printOrientation, 1);
        QVERIFY(qobject_cast<QMdiSubWindow*>(report->parentWidget())->height() >= 450);
        QCOMPARE(OpenReportWindow("TfrmBaseMasterReportsForm", make, fs), report);
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);

        report->edFrom->setText(QStringLiteral("01.01.2015"));
        report->edTo->setText(QStringLiteral("31.12.2016"));
        QVERIFY(report->RunReport());
        const int expected = s.value(QStringLiteral("select count(*) from MIN_WORK_SALARY where FROM_DATE between '2015-01-01' and '2016-12-31'")).toInt();
        QVERIFY(expected > 0);
        QCOMPARE(query->recordCount(), expected);
        QCOMPARE(query->recNo(), 0);

        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        report->edFrom->setText(QStringLiteral("01.01.2017"));
        QVERIFY(!report->RunReport());
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Моля, въведете началната дата да е преди крайната дата!")});
        QCOMPARE(query->recordCount(), expected);
        // An unchecked date passes no value.
        report->chkFrom->setChecked(false);
        QVERIFY(report->dateFrom().isNull());
    }

    // A database newer than the program: the schema update of the first show says stop (the
    // window then ends the event loop; not shown here, since that would end this test's loops
    // too) and the service commands stay hidden.
    void firstShowStopsOnANewerDatabase()
    {
        setUser(0, 255);
        Workspace ws;
        ws.connect();
        ws.exec(QStringLiteral("update VER set ID = ID + 1"));
        RecordingPrompt prompt;
        TfrmMain main(*ws.dm, *ws.data);
        main.setUpdatePrompt(&prompt);
        QVERIFY(!main.runFirstShow());
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages[0].startsWith(QStringLiteral("Данните имат по-нова версия от")));
        QVERIFY(!main.command(QStringLiteral("aSICK_TYPES"))->isVisible());
    }

    // A database stopped before step 10 with its sick type 5 still used by a certificate
    // updates to the current version at the first show and the program works on.
    void databaseWithSickTypeFiveInUseStarts()
    {
        setUser(0, 255);
        testsupport::TempFolder folder;
        const QString path = folder.file(QStringLiteral("v9.fdb"));
        {
            ConnectionParams p;
            p.databasePath = path;
            auto db = CreateDatabase(p, 9);
            testsupport::execAll(*db, {
                "UPDATE OR INSERT INTO SICK_TYPES (ID, NAME, HAVE_NUMBER, DEC_WORK_DAYS) VALUES (5, 'Стар', 1, 1) MATCHING (ID)",
                "INSERT INTO DISTRICTS (ID, NAME) VALUES (900001, 'Тест')",
                "INSERT INTO CITIES (ID, DISTRICT_ID, NAME) VALUES (900001, 900001, 'Тест')",
                "INSERT INTO EDUCATIONS (ID, NAME) VALUES (900001, 'Висше')",
                "INSERT INTO SPECIALITYS (ID, NAME) VALUES (900001, 'Икономист')",
                "UPDATE OR INSERT INTO SEX (ID, NAME) VALUES (1, 'Мъж') MATCHING (ID)",
                "INSERT INTO PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, ADDRESS, "
                "EDUCATION_ID, SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK) VALUES (900001, 'T1', 'Иван', 'Иванов', "
                "'Петров', '7501010004', 0, 900001, 1000, 'ул. 1', 900001, 900001, '1975-01-01', 1, 0)",
                "INSERT INTO SICKS (ID, PERSON_ID, FROM_DATE, TO_DATE, DAYS, PRIMARY_SICK, SICK_TYPE_ID, ENTER_DATE, "
                "WORK_DATE) VALUES (900001, 900001, '2009-03-02', '2009-03-04', 3, 1, 5, '2009-03-05', '2009-03-05')",
            });
            db->close();
        }
        Workspace ws(path);
        ws.connect();
        RecordingPrompt prompt;
        TfrmMain main(*ws.dm, *ws.data);
        main.setUpdatePrompt(&prompt);
        QVERIFY(main.runFirstShow());
        QCOMPARE(prompt.messages, QStringList());
        QCOMPARE(ReadSchemaVersion(ws.dm->Database), kSchemaVersion);
        QCOMPARE(ws.committed(QStringLiteral("select count(*) from SICKS where SICK_TYPE_ID = 5")).toInt(), 1);
    }

    void aboutBox()
    {
        Scene s;
        ModalAnswers answers;
        QString caption;
        QStringList texts;
        bool closedByButton = false;
        answers.expect([&](QWidget* w) {
            if (w->objectName() != QLatin1String("frmAbout")) return false;
            caption = w->windowTitle();
            for (QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
            // The box closes with its own button.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Затваряне")) b->click();
            if (w->isVisible()) static_cast<QDialog*>(w)->reject();
            else closedByButton = true;
            return true;
        });
        s.main->command(QStringLiteral("aAbout"))->trigger();
        processFor(30);
        QVERIFY(closedByButton);
        QCOMPARE(caption, QStringLiteral("Автор"));
        // A program without a version record shows four zeros.
        QVERIFY(texts.contains(QStringLiteral("Версия: 0.0.0.0")));
    }

    void startNumbersOnlyChangeTheirNumbering()
    {
        Scene s;
        auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(s.run(QStringLiteral("aSTART_NUMBERS")));
        QVERIFY(list);
        QVERIFY(!list->actNew->isVisible() && !list->actNew->isEnabled());
        QVERIFY(!list->actDelete->isVisible() && !list->actDelete->isEnabled());
        QVERIFY(list->dataSet()->recordCount() > 0);
        list->setReadOnly(false);
        list->updateActions();
        QVERIFY(!list->actNew->isEnabled() && !list->actDelete->isEnabled());
        const QVariant id = list->dataSet()->value(QStringLiteral("ID"));
        const QString name = list->dataSet()->value(QStringLiteral("NAME")).toString();
        ModalAnswers answers;
        bool nameReadOnly = false;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            auto* edName = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("NAME")));
            nameReadOnly = edName && edName->isReadOnly();
            if (edName) edName->setText(QStringLiteral("Друго"));
            qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("FROM_NUMBER")))->setText(QStringLiteral("125"));
            d->okButton()->click();
        });
        list->actEdit->trigger();
        QVERIFY(nameReadOnly);
        QCOMPARE(s.value(QStringLiteral("select FROM_NUMBER from START_NUMBERS where ID = :id"), {id}).toInt(), 125);
        QCOMPARE(s.value(QStringLiteral("select NAME from START_NUMBERS where ID = :id"), {id}).toString(), name);
    }

    void companyDialogAddsTheOnlyRowThenEditsIt()
    {
        Scene s;
        s.ws.exec(QStringLiteral("delete from COMPANY_EA_L"));
        s.ws.exec(QStringLiteral("delete from COMPANY"));
        ModalAnswers answers;
        QString caption;
        bool hasActivities = false;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            caption = d->windowTitle();
            hasActivities = d->findChild<TfrmBaseMasterDBGridForm*>() != nullptr;
            qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("NAME")))->setText(QStringLiteral("Образец ООД"));
            d->okButton()->click();
        });
        s.main->command(QStringLiteral("aCOMPANY"))->trigger();
        processFor(30);
        QCOMPARE(caption, QStringLiteral("Добавяне на фирма"));
        QVERIFY(hasActivities);
        QCOMPARE(s.value(QStringLiteral("select count(*) from COMPANY")).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("select NAME from COMPANY")).toString(), QStringLiteral("Образец ООД"));

        onDialog(answers, [&](TfrmBaseEditForm* d) {
            caption = d->windowTitle();
            d->cancelButton()->click();
        });
        s.main->command(QStringLiteral("aCOMPANY"))->trigger();
        processFor(30);
        QCOMPARE(caption, QStringLiteral("Редакция на фирма"));
        QCOMPARE(s.value(QStringLiteral("select count(*) from COMPANY")).toInt(), 1);
    }

    // The company dialog never exceeds the screen: its fields scroll, its buttons stay in
    // reach, and the two settlements and two banks say whose they are.
    void companyDialogFitsTheScreen()
    {
        Scene s;
        ModalAnswers answers;
        QRect dialog, screen, okButton;
        QStringList captions;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            processFor(50);
            dialog = d->frameGeometry();
            screen = d->screen()->availableGeometry();
            okButton = QRect(d->okButton()->mapToGlobal(QPoint(0, 0)), d->okButton()->size());
            for (QLabel* l : d->findChildren<QLabel*>()) captions << l->text();
            if (const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS"); !folder.isEmpty())
                d->grab().save(folder + QStringLiteral("/company_dialog.png"));
            d->cancelButton()->click();
        });
        s.main->command(QStringLiteral("aCOMPANY"))->trigger();
        processFor(30);
        QVERIFY(dialog.isValid());
        QVERIFY2(dialog.height() <= screen.height(), qPrintable(QStringLiteral("%1 > %2").arg(dialog.height()).arg(screen.height())));
        QVERIFY2(dialog.width() <= screen.width(), qPrintable(QStringLiteral("%1 > %2").arg(dialog.width()).arg(screen.width())));
        QVERIFY(screen.contains(okButton.center()) || okButton.bottom() <= screen.height());
        for (const char* caption : {"Населено място на фирмата", "Населено място на ръководителя", "Банка на фирмата", "Банка на ТДД"})
            QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
    }

    void optionsReadWithTheirFallbacks()
    {
        Scene s;
        s.ws.exec(QStringLiteral("delete from OPTIONS"));
        LoadOptions(*s.ws.dm);
        const AppOptions& o = Options();
        QCOMPARE(o.PERSOC, 0.0);
        QVERIFY(!o.PODPIS && !o.NWORK && !o.XML);
        QCOMPARE(o.ADT, QString());
        QCOMPARE(o.SUMFM, 1);
        QCOMPARE(o.SUMFY, 2015);
        QCOMPARE(o.SUMMC, 2);
        WriteOption(*s.ws.dm, QStringLiteral("PODPIS"), QStringLiteral("yes"));
        WriteOption(*s.ws.dm, QStringLiteral("PERSOC"), QStringLiteral("12.5"));
        WriteOption(*s.ws.dm, QStringLiteral("SUMFY"), QStringLiteral("две хиляди"));
        LoadOptions(*s.ws.dm);
        QVERIFY(!Options().PODPIS);
        QCOMPARE(Options().PERSOC, 12.5);
        QCOMPARE(Options().SUMFY, 2015);
    }

    void optionsDialogChecksThePeriod_data()
    {
        QTest::addColumn<QString>("persoc");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("hint");
        QTest::newRow("month 0") << "1.5" << "0" << "2015" << "2" << "Въведете стойност между 1 и 12!";
        QTest::newRow("month 13") << "1.5" << "13" << "2015" << "2" << "Въведете стойност между 1 и 12!";
        QTest::newRow("year 2014") << "1.5" << "1" << "2014" << "2" << "Въведете стойност по-голяма от 2014!";
        QTest::newRow("1 month") << "1.5" << "1" << "2015" << "1" << "Въведете стойност между 2 и 6!";
        QTest::newRow("7 months") << "1.5" << "12" << "2016" << "7" << "Въведете стойност между 2 и 6!";
        QTest::newRow("percent not a number") << "едно" << "1" << "2015" << "2" << "Въведете число!";
        QTest::newRow("2015 and 2 months") << "1.5" << "1" << "2015" << "2" << "";
        QTest::newRow("6 months") << "" << "12" << "2020" << "6" << "";
    }

    void optionsDialogChecksThePeriod()
    {
        QFETCH(QString, persoc);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, months);
        QFETCH(QString, hint);
        Scene s;
        Toption dialog(*s.ws.dm);
        dialog.show();
        dialog.edPersoc->setText(persoc);
        dialog.edMonth->setText(month);
        dialog.edYear->setText(year);
        dialog.edMonths->setText(months);
        CloseFieldHint();
        QCOMPARE(dialog.save(), hint.isEmpty());
        QCOMPARE(CurrentFieldHint(), hint);
        CloseFieldHint();
    }

    void optionsKeepTheTeachersRates()
    {
        Scene s;
        s.ws.exec(QStringLiteral("delete from LEKT"));
        for (const char* name : {"Висше", "Средно"})
            s.ws.exec(QStringLiteral("insert into EDUCATIONS (ID, NAME) values (GEN_ID(GENERAL_GEN_ID, 1), :n)"), {QString::fromUtf8(name)});
        const QVariant first = s.value(QStringLiteral("select first 1 ID from EDUCATIONS order by NAME"));
        const QVariant second = s.value(QStringLiteral("select first 1 skip 1 ID from EDUCATIONS order by NAME"));
        QVERIFY(!first.isNull() && !second.isNull());
        s.ws.exec(QStringLiteral("insert into LEKT (ID, EDUCATION_ID, SUMA) values (GEN_ID(GENERAL_GEN_ID, 1), :e, 7.5)"), {first});
        auto rate = [&](const QVariant& education) {
            return s.value(QStringLiteral("select SUMA from LEKT where EDUCATION_ID = :e"), {education});
        };
        auto setRate = [](Toption& dialog, const QVariant& education, const QVariant& amount) {
            MemTable* rates = dialog.rates();
            QVERIFY(rates->locate(QStringLiteral("ID"), education));
            rates->edit();
            rates->setValue(QStringLiteral("SUMA"), amount);
            rates->post();
        };
        {
            Toption dialog(*s.ws.dm);
            QVERIFY(dialog.rates()->locate(QStringLiteral("ID"), first));
            QCOMPARE(dialog.rates()->value(QStringLiteral("SUMA")).toDouble(), 7.5);
            setRate(dialog, first, 8.25);
            setRate(dialog, second, 3);
            QVERIFY(dialog.save());
        }
        QCOMPARE(rate(first).toDouble(), 8.25);
        QCOMPARE(rate(second).toDouble(), 3.0);
        {
            // A cleared amount and an amount of 0 both take the rate away.
            Toption dialog(*s.ws.dm);
            setRate(dialog, first, QVariant());
            setRate(dialog, second, 0);
            QVERIFY(dialog.save());
        }
        QVERIFY(rate(first).isNull());
        QVERIFY(rate(second).isNull());
        QCOMPARE(s.value(QStringLiteral("select count(*) from LEKT")).toInt(), 0);
    }

    void optionsNeedTheirViewRight()
    {
        Scene s(5, 255);
        CurrentUser().rights[63] = char(kRightEdit);
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        s.main->command(QStringLiteral("miOptions"))->trigger();
        processFor(50);
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Нямате право на достъп!")});
    }

    void usersAreBlockedInsteadOfDeleted()
    {
        Scene s(7, 255);
        addUser(s, 7, QStringLiteral("иван"), QStringLiteral("Тайна1"), QStringLiteral("Иван Петров"), 1, QByteArray(10, char(255)));
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list);
        QCOMPARE(list->dataSet()->recordCount(), 1);
        QVERIFY(list->dataSet()->locate(QStringLiteral("ID"), 7));
        QCOMPARE(list->actDelete->text(), QStringLiteral("Блокиране на достъпа"));
        ModalAnswers answers;
        answers.answer(QStringLiteral("Не"));
        list->actDelete->trigger();
        QCOMPARE(answers.messages,
                 QStringList{QStringLiteral("Сигурни ли сте, че искате да забраните достъпа на Иван Петров до системата?")});
        QCOMPARE(s.value(QStringLiteral("select USER_ACTIVE from USERS where ID = 7")).toInt(), 1);
        answers.answer(QStringLiteral("Да"));
        list->actDelete->trigger();
        QCOMPARE(s.value(QStringLiteral("select USER_ACTIVE from USERS where ID = 7")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("select count(*) from USERS where ID = 7")).toInt(), 1);
        QCOMPARE(list->actDelete->text(), QStringLiteral("Разрешаване на достъпа"));
        answers.answer(QStringLiteral("Да"));
        list->actDelete->trigger();
        QCOMPARE(answers.messages.last(),
                 QStringLiteral("Сигурни ли сте, че искате да разрешите достъпа на Иван Петров до системата?"));
        QCOMPARE(s.value(QStringLiteral("select USER_ACTIVE from USERS where ID = 7")).toInt(), 1);
    }

    void newUserThroughItsOwnDialog()
    {
        Scene s(0, 255);
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list);
        ModalAnswers answers;
        QString dialogClass;
        bool activeChecked = false;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            dialogClass = QString::fromLatin1(d->metaObject()->className());
            activeChecked = d->findChild<QCheckBox*>(QStringLiteral("chkActive"))->isChecked();
            auto* password = d->findChild<QLineEdit*>(QStringLiteral("edPASSWD"));
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            QCOMPARE(password->maxLength(), 20);
            typeText(d->controlOf(QStringLiteral("USER_NAME")), QStringLiteral("петър"));
            typeText(password, QStringLiteral("Пар0ла"));
            typeText(d->controlOf(QStringLiteral("FULL_NAME")), QStringLiteral("Петър Петров"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        processFor(30);
        QCOMPARE(dialogClass, QStringLiteral("TfrmEditUsers"));
        QVERIFY(activeChecked);
        const QString where = QStringLiteral(" from USERS where USER_NAME = 'петър'");
        QCOMPARE(s.value(QStringLiteral("select count(*)") + where).toInt(), 1);
        // Stored as its digest only.
        const QString stored = s.value(QStringLiteral("select PASSWD") + where).toString();
        QVERIFY(IsPasswordDigest(stored));
        QVERIFY(PasswordMatches(stored, QStringLiteral("Пар0ла")));
        QCOMPARE(s.value(QStringLiteral("select USER_ACTIVE") + where).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("select NUMBER") + where).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("select USER_RIGHTS") + where).toByteArray(), QByteArray(200, char(255)));
    }

    // Editing a user without typing a password keeps the stored one; the stored digest is
    // never put into the field (a twenty-character field would cut it and lock him out).
    void editingAUserKeepsHisPassword()
    {
        Scene s(0, 255);
        const QString digest = PasswordDigest(QStringLiteral("Тайна1"));
        addUser(s, 7, QStringLiteral("иван"), digest, QStringLiteral("Иван Петров"), 1, QByteArray(10, char(255)));
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list && list->dataSet()->locate(QStringLiteral("ID"), 7));
        ModalAnswers answers;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            auto* name = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("FULL_NAME")));
            name->clear();
            typeText(name, QStringLiteral("Иван Иванов"));
            d->okButton()->click();
        });
        list->actEdit->trigger();
        processFor(30);
        QCOMPARE(s.value(QStringLiteral("select FULL_NAME from USERS where ID = 7")).toString(), QStringLiteral("Иван Иванов"));
        QCOMPARE(s.value(QStringLiteral("select PASSWD from USERS where ID = 7")).toString(), digest);
    }

    void passwordChange()
    {
        Scene s(7, 0);
        addUser(s, 7, QStringLiteral("иван"), QStringLiteral("Тайна1"), QStringLiteral("Иван Петров"), 1, QByteArray(10, char(255)));
        CurrentUser().rights[0] = char(kRightView);
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list);
        // His own row: allowed without the edit right of the users.
        QVERIFY(list->actChangePassword->isEnabled());
        QVERIFY(!list->actRights->isEnabled());
        ModalAnswers answers;
        QStringList hints;
        answers.expect([&](QWidget* w) {
            if (w->objectName() != QLatin1String("frmChangePassword")) return false;
            auto edit = [w](const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); };
            auto* save = w->findChild<QPushButton*>(QStringLiteral("btnOK"));
            edit("edOld")->setText(QStringLiteral("Тайна1"));
            edit("edNew")->setText(QStringLiteral("Нова#2"));
            edit("edConfirm")->setText(QStringLiteral("Нова#3"));
            save->click();
            hints << CurrentFieldHint();
            edit("edOld")->setText(QStringLiteral("тайна1"));
            edit("edConfirm")->setText(QStringLiteral("Нова#2"));
            save->click();
            hints << CurrentFieldHint();
            edit("edOld")->setText(QStringLiteral("Тайна1"));
            save->click();
            return true;
        });
        answers.answer(QStringLiteral("ОК"));
        list->actChangePassword->trigger();
        processFor(50);
        QCOMPARE(hints, (QStringList{QStringLiteral("Въведената парола не съвпада с потвърждението си!"), QStringLiteral("Грешна парола!")}));
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Паролата е сменена успешно!")});
        const QString stored = s.value(QStringLiteral("select PASSWD from USERS where ID = 7")).toString();
        QVERIFY(IsPasswordDigest(stored));
        QVERIFY(PasswordMatches(stored, QStringLiteral("Нова#2")));
        QCOMPARE(PasswordStrength(QString()), 0);
        QCOMPARE(PasswordStrength(QStringLiteral("abc")), 3);
        QCOMPARE(PasswordStrength(QStringLiteral("abc|1")), 15);
        QCOMPARE(PasswordStrength(QStringLiteral("abcdefghijklmnopqrst#1")), 30);
    }

    void rightsEditorAndCopyingRights()
    {
        Scene s(0, 255);
        addUser(s, 7, QStringLiteral("иван"), QStringLiteral("1"), QStringLiteral("Иван Петров"), 1, QByteArray(200, char(255)));
        addUser(s, 8, QStringLiteral("мария"), QStringLiteral("2"), QStringLiteral("Мария Иванова"), 1, QByteArray(1, char(1)));
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list);
        const int districts = s.value(QStringLiteral("select FORM_ID from DB_FORMS where FORM_NAME = 'DISTRICTS'")).toInt();
        auto storedByte = [&](int user, int form) {
            const QByteArray r = s.value(QStringLiteral("select USER_RIGHTS from USERS where ID = :id"), {user}).toByteArray();
            return form < r.size() ? int(quint8(r.at(form))) : 0;
        };

        // Unchecking "Преглед" clears every bit of the entity and disables the others.
        QVERIFY(list->dataSet()->locate(QStringLiteral("ID"), 7));
        ModalAnswers answers;
        QStringList seen;
        answers.expect([&](QWidget* w) {
            auto* editor = qobject_cast<TfrmUserRights2*>(w);
            if (!editor) return false;
            QListWidget* checks = editor->checks();
            auto byte = [&] { return QString::number(quint8(editor->rights().at(districts))); };
            auto state = [&](int i) {
                return QStringLiteral("%1:%2:%3").arg(checks->item(i)->text()).arg(checks->item(i)->checkState() == Qt::Checked)
                    .arg(bool(checks->item(i)->flags() & Qt::ItemIsEnabled));
            };
            seen << QString::number(editor->selectForm(districts)) << state(0) << state(1) << byte();
            checks->item(0)->setCheckState(Qt::Unchecked);
            seen << state(1) << byte();
            checks->item(0)->setCheckState(Qt::Checked);
            seen << state(1) << byte();
            editor->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return true;
        });
        list->actRights->trigger();
        processFor(30);
        QCOMPARE(seen, (QStringList{"1", "Преглед:1:1", "Редакция:1:1", "255", "Редакция:0:0", "0", "Редакция:0:1", "1"}));
        QCOMPARE(storedByte(7, districts), 1);
        QCOMPARE(storedByte(7, 0), 255);
        QCOMPARE(s.value(QStringLiteral("select octet_length(USER_RIGHTS) from USERS where ID = 7")).toInt(), 1024);

        // Copying Иван's rights onto Мария asks first.
        QVERIFY(!list->actPasteRights->isEnabled());
        list->actCopyRights->trigger();
        QVERIFY(list->dataSet()->locate(QStringLiteral("ID"), 8));
        list->updateUserActions();
        QVERIFY(list->actPasteRights->isEnabled());
        answers.answer(QStringLiteral("Да"));
        list->actPasteRights->trigger();
        processFor(30);
        QCOMPARE(answers.messages,
                 QStringList{QStringLiteral("Сигурни ли сте че правата\nна Иван Петров ще се копират\nна Мария Иванова?")});
        QCOMPARE(storedByte(8, districts), 1);
        QCOMPARE(storedByte(8, 0), 255);

        // A row deleted meanwhile by another workstation.
        s.ws.exec(QStringLiteral("delete from USERS where ID = 8"));
        answers.messages.clear();
        answers.answer(QStringLiteral("Да"));
        answers.answer(QStringLiteral("Игнориране"));
        list->actPasteRights->trigger();
        processFor(50);
        QCOMPARE(answers.messages.size(), 2);
        QVERIFY(answers.messages[1].contains(QStringLiteral("\nRecord not found!")));

        // The report: category, element, and X or - for view and edit.
        const QStringList lines = RightsReportLines(*s.ws.dm, QByteArray(2, char(1)));
        QVERIFY(lines.size() > 10);
        const QStringList users = lines.filter(QStringLiteral("\tПотребители\t"));
        QCOMPARE(users, QStringList{QStringLiteral("Служебни\tПотребители\tX\t-")});
    }

    // An internal error while a record is being edited is reported, the edit dialog
    // closes and the transaction is rolled back with everything the dialog wrote.
    void internalErrorUndoesTheWorkInProgress()
    {
        Scene s(0, 255);
        auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(s.run(QStringLiteral("aDISTRICTS")));
        QVERIFY(list);
        list->dbDataSet()->setInsertSQL(QStringLiteral("insert into DISTRICTS (ID, NAME, NO_SUCH_COLUMN) values (:ID, :NAME, 1)"));
        const int before = s.value(QStringLiteral("select count(*) from DISTRICTS")).toInt();
        ModalAnswers answers;
        bool closed = false;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            // What a dialog with detail rows writes before its own record is saved.
            ExecSQL(s.ws.dm->Transaction, QStringLiteral("insert into DISTRICTS (ID, NAME) values (GEN_ID(GENERAL_GEN_ID, 1), 'Подробност')"));
            qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("NAME")))->setText(QStringLiteral("Изгубена"));
            d->okButton()->click();
            closed = !d->isVisible();
        });
        answers.answer(QStringLiteral("Игнориране"));
        list->actNew->trigger();
        processFor(50);
        QVERIFY(closed);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages[0].startsWith(QStringLiteral("Вътрешна грешка!")));
        QVERIFY(answers.messages[0].endsWith(QStringLiteral("Грешката е записана във файла \"Error.log\"")));
        s.ws.dm->Transaction.commitRetaining();
        QCOMPARE(s.value(QStringLiteral("select count(*) from DISTRICTS")).toInt(), before);
        QCOMPARE(list->dataSet()->recordCount(), before);
        const QString log = s.errorLog();
        QVERIFY(log.startsWith(QStringLiteral("********** UNHANDLED EXCEPTION **********")));
        QVERIFY(log.contains(QStringLiteral("Main Form - MDI Childrens")));
        QVERIFY(log.contains(QStringLiteral("NO_SUCH_COLUMN")));
    }

    // Error.log describes the user being edited but never his password or rights.
    void errorReportsHideThePasswords()
    {
        Scene s(0, 255);
        addUser(s, 7, QStringLiteral("ivan"), QStringLiteral("Secret-77"), QStringLiteral("Ivan Petrov"), 1, QByteArray(3, 'Z'));
        auto* list = qobject_cast<TfrmUsers*>(s.run(QStringLiteral("aUsers")));
        QVERIFY(list && list->dataSet()->locate(QStringLiteral("ID"), 7));
        ModalAnswers answers;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            auto* password = d->findChild<QLineEdit*>(QStringLiteral("edPASSWD"));
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            QCOMPARE(password->text(), QString());  // never loaded from the row
            ReportError(QStringLiteral("test"), false, d, nullptr);
            d->cancelButton()->click();
        });
        list->actEdit->trigger();
        processFor(30);
        const QString log = s.errorLog();
        QVERIFY(log.contains(QStringLiteral("FULL_NAME = Ivan Petrov")));
        QVERIFY(log.contains(QStringLiteral("PASSWD = ***")));
        QVERIFY(!log.contains(QStringLiteral("Secret-77")));
        QVERIFY(!log.contains(QStringLiteral("ZZZ")));
    }

    void stoppedServerOrLostConnectionEndTheProgram_data()
    {
        QTest::addColumn<long>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("reported");
        QTest::newRow("shut down") << long(FbCode::DatabaseShutdown)
                                   << "Сървърът е временно спрян за поддръжка! Възможна е загуба на последните промени.\n"
                                      "Изчакайте, докато вашият администратор завърши работата по сървъра!"
                                   << false;
        QTest::newRow("connection lost") << long(FbCode::NetRead) << "Изгубена е връзката със сървъра!" << true;
    }

    void stoppedServerOrLostConnectionEndTheProgram()
    {
        QFETCH(long, code);
        QFETCH(QString, box);
        QFETCH(bool, reported);
        Scene s(0, 255);
        int ended = 0;
        SetTerminateHook([&] { ++ended; });
        ModalAnswers answers;
        answers.expect([](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            if (b) b->buttons().constFirst()->click();
            return b != nullptr;
        });
        Guarded(s.main.get(), [&] { throw DbError(QStringLiteral("Error reading data from the connection."), code, -902, {code}, {}); });
        SetTerminateHook({});
        QCOMPARE(ended, 1);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages[0].contains(box), qPrintable(answers.messages[0]));
        QCOMPARE(s.errorLog().isEmpty(), !reported);
        QVERIFY(!s.ws.dm->Connected());
        // The handler is gone: nothing more is shown for later errors of the dying program.
        QVERIFY(!Env().handleError);
    }

    // Without a test's hook the program really ends (in a child process of this test).
    void stoppedServerEndsTheProcess()
    {
        if (qEnvironmentVariableIsSet("VESK_SHELL_CHILD")) {
            Scene s(0, 255);
            ModalAnswers answers;
            answers.answer(QStringLiteral("ОК"));
            Guarded(s.main.get(), [] {
                throw DbError(QStringLiteral("connection shutdown"), FbCode::DatabaseShutdown, -902, {FbCode::DatabaseShutdown}, {});
            });
            QFAIL("the program went on after the server stopped");
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESK_SHELL_CHILD"), QStringLiteral("1"));
        // The child ends without cleaning up: its temporary folders go inside one of ours.
        testsupport::TempFolder childTemp;
        env.insert(QStringLiteral("TMPDIR"), childTemp.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("stoppedServerEndsTheProcess")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        QVERIFY(!child.readAllStandardOutput().contains("FAIL!"));
    }
};

QTEST_MAIN(TestUiShell)
#include "test_ui_shell.moc"
