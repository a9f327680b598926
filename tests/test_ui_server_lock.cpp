// Two workstations on one database through the server: a row that the other one holds
// cannot be saved, the operator reads the plain lock-conflict message, the dialog keeps
// what he typed, and nothing of either side is lost.
#include "test_ui_support.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "main_window.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace uitest;

class TestUiServerLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!testsupport::serverAvailable()) QSKIP("needs the Firebird server (VESK_TEST_SERVER)");
        templateDatabase();
    }

    void rowHeldByTheOtherWorkstation()
    {
        testsupport::TempFolder shared;
        const QString path = shared.file(QStringLiteral("shared.fdb"));
        QVERIFY(QFile::copy(templateDatabase(), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        Workspace ws(path);
        ws.writeIni(QStringLiteral("DATABASE"), QStringLiteral("ServerName"), qEnvironmentVariable("VESK_TEST_SERVER"));
        setUser(5, 255);
        ws.connect();
        ws.exec(QStringLiteral("insert into DISTRICTS (ID, NAME) values (9001, 'Спорна')"));

        // The other workstation changes the row and keeps its transaction open.
        FbDatabase other(testsupport::serverParams(path));
        other.open();
        FbTransaction otherWork(other);
        ExecSQL(otherWork, QStringLiteral("update DISTRICTS set NAME = 'Чужда' where ID = 9001"));

        TfrmMain main(*ws.dm, *ws.data);
        main.askOnClose = false;
        main.show();
        main.command(QStringLiteral("aDISTRICTS"))->trigger();
        auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(main.mdiArea()->activeSubWindow()->widget());
        QVERIFY(list);
        QVERIFY(list->dataSet()->locate(QStringLiteral("ID"), 9001));

        ModalAnswers answers;
        QString typed;
        bool stayedOpen = false;
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            auto* name = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("NAME")));
            name->clear();
            typeText(name, QStringLiteral("Моята"));
            ModalAnswers box;
            box.answer(QStringLiteral("ОК"));
            d->okButton()->click();
            processFor(50);
            answers.messages << box.messages;
            stayedOpen = d->isVisible();
            typed = name->text();
            d->cancelButton()->click();
            return true;
        });
        list->actEdit->trigger();
        processFor(50);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages[0].startsWith(QStringLiteral("Не може да редактирате/изтриете тези данни, защото в момента те се "
                                                               "редактират от някой друг.")), qPrintable(answers.messages[0]));
        QVERIFY(stayedOpen);
        QCOMPARE(typed, QStringLiteral("Моята"));
        QVERIFY(!QFile::exists(ws.folder.file(QStringLiteral("Error.log"))));

        // The other side's change stands; once it is committed this side may save its own.
        otherWork.commit();
        QCOMPARE(ws.committed(QStringLiteral("select NAME from DISTRICTS where ID = 9001")).toString(), QStringLiteral("Чужда"));
        list->RefreshData();
        QVERIFY(list->dataSet()->locate(QStringLiteral("ID"), 9001));
        answers.expect([&](QWidget* w) {
            auto* d = qobject_cast<TfrmBaseEditForm*>(w);
            if (!d) return false;
            auto* name = qobject_cast<QLineEdit*>(d->controlOf(QStringLiteral("NAME")));
            name->clear();
            typeText(name, QStringLiteral("Моята"));
            d->okButton()->click();
            if (d->isVisible()) d->reject();
            return true;
        });
        list->actEdit->trigger();
        processFor(50);
        QCOMPARE(ws.committed(QStringLiteral("select NAME from DISTRICTS where ID = 9001")).toString(), QStringLiteral("Моята"));
        main.close();
    }
};

QTEST_MAIN(TestUiServerLock)
#include "test_ui_server_lock.moc"
