// The main window and the generic lists driven through their commands: windows reused
// and reopened, new records typed in Cyrillic, required and unique fields, rights, the
// service commands, the status bar and the exit question.
#include "test_ui_support.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace uitest;

class TestUiMain : public QObject {
    Q_OBJECT

    struct Scene {
        Workspace ws;
        std::unique_ptr<TfrmMain> main;
        explicit Scene(int userKey = 5, int rights = 255)
        {
            setUser(userKey, rights);
            ws.connect();
            main = ShowMainWindow(ws);
        }
        ~Scene()
        {
            if (main) {
                main->askOnClose = false;
                main->close();
            }
        }
        TfrmBaseMasterDBGridForm* run(const char* command)
        {
            return RunCommand<TfrmBaseMasterDBGridForm>(*main, command);
        }
        int districts(const QString& name)
        {
            return ws.committed(QStringLiteral("select count(*) from DISTRICTS where NAME = :n"), {name}).toInt();
        }
    };


private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void statusBarPanels()
    {
        Scene s(5, 255);
        s.main->resize(1000, 700);
        processFor(30);
        QCOMPARE(s.main->hintPanel()->width(), 666);
        QCOMPARE(s.main->operatorPanel()->text(), QStringLiteral(" Оператор : Тест Тестов"));
        QCOMPARE(s.main->windowTitle(), QApplication::applicationName());
    }

    void serviceCommandsOnlyForTheBuiltInAccounts()
    {
        for (int key : {5, 0}) {
            Scene s(key, 255);
            for (const char* name : {"aINSURANCE_PAY_BRUTO_SALARY", "aADDITIONS", "aINSURANCE_TYPES", "aINSURANCE_PAYMENTS",
                                     "aCATEGORIES_INSURANCE", "aPAYMENT_TYPES", "aSICK_TYPES"})
                QCOMPARE(s.main->command(QLatin1String(name))->isVisible(), key == 0);
            QVERIFY(!s.main->command(QStringLiteral("aACTIVITY_TYPES"))->isVisible());
            QVERIFY(!s.main->command(QStringLiteral("aDEC_DOD_FOR_CHILDREN"))->isVisible());
        }
    }

    void sameCommandBringsTheOpenWindowForward()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* first = s.run("aDISTRICTS");
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Области"));
        s.run("aBANKS");
        QCOMPARE(s.run("aDISTRICTS"), first);
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 2);
        QPointer<TfrmBaseMasterDBGridForm> gone(first);
        qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
        processFor(30);
        QVERIFY(gone.isNull());
        TfrmBaseMasterDBGridForm* again = s.run("aDISTRICTS");
        QVERIFY(again);
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 2);
    }

    void newDistrictsThroughTheAutomaticForm()
    {
        Scene s;
        TfrmBaseMasterDBGridForm* list = s.run("aDISTRICTS");
        QVERIFY(list && list->actNew->isEnabled());
        QCOMPARE(list->actNew->text(), QStringLiteral("Добавяне на област"));
        const int before = list->dataSet()->recordCount();

        // A cancelled dialog leaves no row.
        ModalAnswers answers;
        QString caption;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            caption = d->windowTitle();
            typeText(d->controlOf(QStringLiteral("NAME")), QStringLiteral("Временна"));
            d->cancelButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(caption, QStringLiteral("Добавяне на област"));
        QCOMPARE(list->dataSet()->recordCount(), before);
        QCOMPARE(s.districts(QStringLiteral("Временна")), 0);

        // An empty required field points at itself; typed Cyrillic is saved and committed.
        QString hint, focused;
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            d->okButton()->click();
            hint = CurrentFieldHint();
            // The dialog's own focus: whether the offscreen platform made it the active window yet varies.
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            typeText(d->controlOf(QStringLiteral("NAME")), QStringLiteral("Тестова област"));
            d->okButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(hint, QStringLiteral("Необходимо е да въведете Област"));
        QCOMPARE(focused, QStringLiteral("edNAME"));
        QCOMPARE(s.districts(QStringLiteral("Тестова област")), 1);
        QCOMPARE(list->dataSet()->recordCount(), before + 1);
        QCOMPARE(list->dataSet()->value(QStringLiteral("NAME")).toString(), QStringLiteral("Тестова област"));

        // The same name in other letters is refused; the dialog stays until cancelled.
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            typeText(d->controlOf(QStringLiteral("NAME")), QStringLiteral("тестова ОБЛАСТ"));
            d->okButton()->click();
            hint = CurrentFieldHint();
            QVERIFY(d->isVisible());
            d->cancelButton()->click();
        });
        list->actNew->trigger();
        QCOMPARE(hint, QStringLiteral("Вече има област с Област \"тестова ОБЛАСТ\"!"));
        QCOMPARE(s.districts(QStringLiteral("тестова ОБЛАСТ")), 0);

        // Editing a row keeping its own name is accepted.
        QVERIFY(list->dataSet()->locate(QStringLiteral("NAME"), QStringLiteral("Тестова област")));
        onDialog(answers, [&](TfrmBaseEditForm* d) {
            caption = d->windowTitle();
            d->okButton()->click();
        });
        list->actEdit->trigger();
        QCOMPARE(caption, QStringLiteral("Редакция на област"));
        QCOMPARE(s.districts(QStringLiteral("Тестова област")), 1);
    }

    void rightsGovernCommandsAndOpening()
    {
        {
            Scene s(5, kRightView);
            TfrmBaseMasterDBGridForm* list = s.run("aBANKS");
            QVERIFY(list);
            QVERIFY(!list->actNew->isEnabled());
            QVERIFY(!list->actEdit->isEnabled());
            QVERIFY(!list->actDelete->isEnabled());
            QVERIFY(list->actRefresh->isEnabled());
        }
        {
            Scene s(5, kRightEdit);
            ModalAnswers answers;
            answers.answer(QStringLiteral("ОК"));
            s.main->command(QStringLiteral("aBANKS"))->trigger();
            processFor(50);
            QCOMPARE(s.main->mdiArea()->subWindowList().size(), 0);
            QCOMPARE(answers.messages.size(), 1);
            QVERIFY(answers.messages[0].startsWith(QStringLiteral("Нямате право на достъп!")));
        }
    }

    void exitQuestionAnsweredNoKeepsEveryChild()
    {
        Scene s;
        s.run("aDISTRICTS");
        s.run("aBANKS");
        s.main->askOnClose = true;
        ModalAnswers answers;
        answers.answer(QStringLiteral("Не"));
        s.main->close();
        processFor(50);
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Изход от програмата?")});
        QVERIFY(s.main->isVisible());
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 2);
        answers.answer(QStringLiteral("Да"));
        s.main->close();
        processFor(50);
        QVERIFY(!s.main->isVisible());
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 0);
    }
};

QTEST_MAIN(TestUiMain)
#include "test_ui_main.moc"
