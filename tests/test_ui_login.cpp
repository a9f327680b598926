// The login dialog driven as the operator drives it: typed names and passwords,
// the refusals in their order, the empty users table and the automatic login.
#include "test_ui_support.h"

#include "login.h"

using namespace uitest;

class TestUiLogin : public QObject {
    Q_OBJECT

    // Types the credentials, presses OK and answers the message box that follows, if any.
    static QStringList attempt(TfrmUserLogin& dialog, const QString& name, const QString& password)
    {
        dialog.userEdit()->clear();
        dialog.passwordEdit()->clear();
        typeText(dialog.userEdit(), name);
        typeText(dialog.passwordEdit(), password);
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        processFor(100);
        return answers.messages;
    }

    static void addUsers(Workspace& ws)
    {
        const QString insert = QStringLiteral("insert into USERS (ID, NUMBER, USER_NAME, PASSWD, FULL_NAME, USER_RIGHTS, USER_ACTIVE) "
                                              "values (:id, :n, :name, :pass, :full, :rights, :active)");
        ws.exec(insert, {1, 1, QStringLiteral("Иван"), QStringLiteral("Тайна#2024"), QStringLiteral("Иван Петров"), QByteArray(3, char(3)), 1});
        ws.exec(insert, {2, 2, QStringLiteral("blocked"), QStringLiteral("pass"), QStringLiteral("Блокиран Служител"), QByteArray(1, char(1)), 0});
        ws.exec(insert, {3, 3, QStringLiteral("twentycharacters2345"), QStringLiteral("abcdefghij0123456789"),
                         QStringLiteral("Дълго Име"), QByteArray(1, char(1)), 1});
    }

private Q_SLOTS:
    void initTestCase() { templateDatabase(); }

    void emptyUsersTableAcceptsOnlyTheBootstrapAdministrator()
    {
        Workspace ws;
        Tdm& dm = ws.connect();
        TfrmUserLogin dialog(dm);
        dialog.show();
        QCOMPARE(attempt(dialog, QStringLiteral("admin"), QStringLiteral("wrong")),
                 QStringList{QStringLiteral("Невалидно потребителско име или парола!")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(attempt(dialog, QStringLiteral("Иван"), QStringLiteral("admin")),
                 QStringList{QStringLiteral("Невалидно потребителско име или парола!")});
        QCOMPARE(attempt(dialog, QStringLiteral("admin"), QStringLiteral("admin")),
                 QStringList{QStringLiteral("Не пропускайте да въведете потребители!")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 0);
        QCOMPARE(CurrentUser().fullName, QStringLiteral("Администратор"));
        QCOMPARE(CurrentUser().rightsByte(1023), 255);
    }

    void refusalsInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty password") << QStringLiteral("Иван") << QString() << QStringLiteral("Невалидна парола!");
        QTest::newRow("unknown user") << QStringLiteral("Петър") << QStringLiteral("x") << QStringLiteral("Невалидно потребителско име или парола!");
        QTest::newRow("password case") << QStringLiteral("Иван") << QStringLiteral("тайна#2024") << QStringLiteral("Грешна парола!");
        QTest::newRow("blocked, right password") << QStringLiteral("blocked") << QStringLiteral("pass")
                                                 << QStringLiteral("Достъпът ви до системата е блокиран!");
        QTest::newRow("bootstrap word once users exist") << QStringLiteral("admin") << QStringLiteral("admin")
                                                         << QStringLiteral("Невалидно потребителско име или парола!");
    }
    void refusalsInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Workspace ws;
        ws.connect();
        addUsers(ws);
        TfrmUserLogin dialog(*ws.dm);
        dialog.show();
        QCOMPARE(attempt(dialog, name, password), QStringList{message});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void nameIgnoresCaseAndTwentyCharactersFit()
    {
        Workspace ws;
        ws.connect();
        addUsers(ws);
        TfrmUserLogin dialog(*ws.dm);
        dialog.show();
        QCOMPARE(attempt(dialog, QStringLiteral("иВАН"), QStringLiteral("Тайна#2024")), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 1);
        QCOMPARE(CurrentUser().fullName, QStringLiteral("Иван Петров"));
        QCOMPARE(CurrentUser().rightsByte(2), 3);
        QCOMPARE(CurrentUser().rightsByte(3), 0);  // beyond the stored blob

        TfrmUserLogin second(*ws.dm);
        second.show();
        QCOMPARE(attempt(second, QStringLiteral("twentycharacters2345"), QStringLiteral("abcdefghij0123456789")), QStringList{});
        QCOMPARE(second.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 3);
    }

    void automaticLoginWithWrongPasswordLeavesTheDialogOpen()
    {
        Workspace ws;
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("AutoLogin"), QStringLiteral("1"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("User"), QStringLiteral("иван"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("Pass"), QStringLiteral("wrong"));
        ws.connect();
        addUsers(ws);
        TfrmUserLogin dialog(*ws.dm);
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        dialog.show();
        processFor(800);
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Грешна парола!")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.userEdit()->text(), QStringLiteral("иван"));
        QCOMPARE(attempt(dialog, QStringLiteral("иван"), QStringLiteral("Тайна#2024")), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void serviceAccountNeedsItsExactPassword()
    {
        QVERIFY(!IsServiceAccount(QStringLiteral("vesk-service"), QString()));
        QVERIFY(!IsServiceAccount(QStringLiteral("vesk-service"), QStringLiteral("admin")));
        QVERIFY(!IsServiceAccount(QStringLiteral("admin"), QStringLiteral("admin")));
        // The digest the account is checked against, from a salt and password known here only.
        QCOMPARE(SaltedPasswordDigest("0123456789abcdef", QStringLiteral("Тайна#1")),
                 QByteArray("028d0f7a24d7c11bd29e289f5a58469f99b7addb42f3ed8503d5e4ff5fab6473"));
        QVERIFY(SaltedPasswordDigest("0123456789abcdef", QStringLiteral("тайна#1")) !=
                SaltedPasswordDigest("0123456789abcdef", QStringLiteral("Тайна#1")));
    }
};

QTEST_MAIN(TestUiLogin)
#include "test_ui_login.moc"
