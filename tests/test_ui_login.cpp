// The login dialog driven as the operator drives it: typed names and passwords,
// the refusals in their order, the empty users table and the automatic login.
#include "test_ui_support.h"

#include "login.h"
#include "startup.h"

#include "db/password_digest.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"

#include <QFile>

using namespace uitest;

class TestUiLogin : public QObject {
    Q_OBJECT

    // Types the credentials, presses OK and answers the message box that follows, if any.
    static QStringList attempt(TfrmUserLogin& dialog, const QString& name, const QString& password)
    {
        // Both fields are cleared first because one dialog is reused for several attempts within a
        // test; without this the new text would be appended to what the previous attempt left
        // there.
        dialog.userEdit()->clear();
        dialog.passwordEdit()->clear();
        typeText(dialog.userEdit(), name);
        typeText(dialog.passwordEdit(), password);
        // The answers object must exist before the click, because the message box is modal and
        // appears while the click is being handled; its messages list is what each caller
        // compares.
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // Lets queued events run for 100 ms, so that a closing dialog or a message box that opens
        // later has finished before the messages are read.
        processFor(100);
        return answers.messages;
    }

    // Three users cover the cases below. ID 1 is active with three rights bytes of value 3 and a
    // mixed-case password. ID 2 has USER_ACTIVE 0. ID 3 has a name and a password of exactly
    // twenty characters each. Passwords are inserted as plain text; tests that need digests
    // overwrite them.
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
    // QtTest runs this once before every other test function, so the template database exists
    // before the first Workspace is built.
    void initTestCase() { templateDatabase(); }

    // With USERS empty, only the name and password pair admin/admin is let in, and it still shows
    // a reminder to add users.
    void emptyUsersTableAcceptsOnlyTheBootstrapAdministrator()
    {
        Workspace ws;
        Tdm& dm = ws.connect();
        TfrmUserLogin dialog(dm);
        dialog.show();
        // A wrong password for admin gets the same generic refusal as an unknown name, so the
        // refusal does not reveal which part was wrong.
        QCOMPARE(attempt(dialog, QStringLiteral("admin"), QStringLiteral("wrong")),
                 QStringList{QStringLiteral("Невалидно потребителско име или парола!")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(attempt(dialog, QStringLiteral("Иван"), QStringLiteral("admin")),
                 QStringList{QStringLiteral("Невалидно потребителско име или парола!")});
        QCOMPARE(attempt(dialog, QStringLiteral("admin"), QStringLiteral("admin")),
                 QStringList{QStringLiteral("Не пропускайте да въведете потребители!")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The bootstrap login has key 0 and a fixed full name, and it reads 255 for rights byte
        // 1023, an index far past any stored blob.
        QCOMPARE(CurrentUser().key, 0);
        QCOMPARE(CurrentUser().fullName, QStringLiteral("Администратор"));
        QCOMPARE(CurrentUser().rightsByte(1023), 255);
    }

    // Each row yields exactly one refusal. An empty password gets its own message even for an
    // existing name. A right name with a wrongly cased password gets the wrong-password message
    // rather than the generic one. The blocked user is refused with the correct password.
    // admin/admin stops working once USERS has rows.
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
        // A refusal leaves the dialog shown with result Rejected, so the operator can try again in
        // the same dialog.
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
        // The name is matched regardless of case: the typed name differs from the stored one in
        // the case of every letter, yet the login succeeds with no message.
        QCOMPARE(attempt(dialog, QStringLiteral("иВАН"), QStringLiteral("Тайна#2024")), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 1);
        QCOMPARE(CurrentUser().fullName, QStringLiteral("Иван Петров"));
        // The rights blob of user 1 has three bytes, indexes 0 to 2. Index 2 gives 3, and index 3
        // lies past the end.
        QCOMPARE(CurrentUser().rightsByte(2), 3);
        QCOMPARE(CurrentUser().rightsByte(3), 0);  // beyond the stored blob

        // A second dialog on the same data module replaces the current user, so the key moves from
        // 1 to 3. This also shows that twenty-character names and passwords are accepted whole.
        TfrmUserLogin second(*ws.dm);
        second.show();
        QCOMPARE(attempt(second, QStringLiteral("twentycharacters2345"), QStringLiteral("abcdefghij0123456789")), QStringList{});
        QCOMPARE(second.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 3);
    }

    void automaticLoginWithWrongPasswordLeavesTheDialogOpen()
    {
        Workspace ws;
        // With AutoLogin set, the dialog tries the stored user and password by itself after it is
        // shown, without any typing.
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("AutoLogin"), QStringLiteral("1"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("User"), QStringLiteral("иван"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("Pass"), QStringLiteral("wrong"));
        ws.connect();
        addUsers(ws);
        TfrmUserLogin dialog(*ws.dm);
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        dialog.show();
        // The automatic attempt runs after the dialog appears, so the test waits longer here than
        // attempt() does.
        processFor(800);
        QCOMPARE(answers.messages, QStringList{QStringLiteral("Грешна парола!")});
        QVERIFY(dialog.isVisible());
        // The stored name stays in the user field, so after the refusal the operator only has to
        // type the password.
        QCOMPARE(dialog.userEdit()->text(), QStringLiteral("иван"));
        QCOMPARE(attempt(dialog, QStringLiteral("иван"), QStringLiteral("Тайна#2024")), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A stored password that did not open the user is not kept.
        QVERIFY(!iniText(ws).contains("Pass"));
    }

    static QByteArray iniText(Workspace& ws)
    {
        // Reads the raw bytes of the ini file, so the checks below see exactly what was written,
        // in whatever encoding.
        QFile f(ws.folder.file(QStringLiteral("Vesk.ini")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // An older Vesk.ini with the password itself logs in once more; after the login the
    // file keeps a token in its place, which logs in without any password typed.
    void oldPasswordInVeskIniGivesWayToAToken()
    {
        Workspace ws;
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("AutoLogin"), QStringLiteral("1"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("User"), QStringLiteral("иван"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("Pass"), QStringLiteral("Тайна#2024"));
        ws.connect();
        addUsers(ws);
        {
            TfrmUserLogin dialog(*ws.dm);
            dialog.show();
            processFor(600);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(CurrentUser().key, 1);
        // RememberAutoLogin is the step that rewrites the ini after a login; the test calls it
        // directly.
        RememberAutoLogin(*ws.dm);
        const QByteArray ini = iniText(ws);
        QVERIFY(!ini.contains("Pass"));
        QVERIFY(!ini.contains("#2024"));  // no part of the password, in any code page
        QVERIFY(ini.contains("Token=hmac-sha256$"));
        // The login stored the user's password as a digest too.
        QVERIFY(IsPasswordDigest(ws.committed(QStringLiteral("select PASSWD from USERS where ID = 1")).toString()));

        // The current user is reset so that key 1 after the second dialog can only come from the
        // token.
        CurrentUser() = TUserInfo{};
        TfrmUserLogin again(*ws.dm);
        ModalAnswers answers;
        again.show();
        processFor(600);
        QCOMPARE(answers.messages, QStringList{});
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(CurrentUser().key, 1);
        // The empty password field shows that the token alone opened the user.
        QVERIFY(again.passwordEdit()->text().isEmpty());
        RememberAutoLogin(*ws.dm);
        // The bytes captured after the first rewrite are compared, so any change to the file would
        // fail here.
        QCOMPARE(iniText(ws), ini);  // nothing written when the token stands
    }

    // A token opens its own user on its own machine while his password stays.
    void tokenThatDoesNotFitAsksForThePassword_data()
    {
        QTest::addColumn<QString>("tokenUser");
        QTest::addColumn<QByteArray>("machine");
        QTest::addColumn<bool>("passwordChanged");
        QTest::newRow("another machine") << QStringLiteral("Иван") << QByteArray("another-machine") << false;
        // The token is made for the blocked user while the ini names user 1, so the user does not
        // match.
        QTest::newRow("another user's token") << QStringLiteral("blocked") << ThisMachineId() << false;
        // The token is made from the digest as it stood; the update that follows changes PASSWD,
        // so the token no longer matches.
        QTest::newRow("password changed since") << QStringLiteral("Иван") << ThisMachineId() << true;
    }
    void tokenThatDoesNotFitAsksForThePassword()
    {
        QFETCH(QString, tokenUser);
        QFETCH(QByteArray, machine);
        QFETCH(bool, passwordChanged);
        Workspace ws;
        ws.connect();
        addUsers(ws);
        // Both users get digests first, so each token is built from the digest form that a real
        // login leaves in PASSWD.
        ws.exec(QStringLiteral("update USERS set PASSWD = :p where ID = 1"), {PasswordDigest(QStringLiteral("Тайна#2024"))});
        ws.exec(QStringLiteral("update USERS set PASSWD = :p where ID = 2"), {PasswordDigest(QStringLiteral("pass"))});
        // The token is bound to the stored PASSWD of the token's user, looked up by upper-cased
        // name because names ignore case.
        const QString stored = ws.committed(QStringLiteral("select PASSWD from USERS where UPPER(USER_NAME) = :n"), {tokenUser.toUpper()}).toString();
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("AutoLogin"), QStringLiteral("1"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("User"), QStringLiteral("Иван"));
        ws.writeIni(QStringLiteral("SYSTEM"), QStringLiteral("Token"), AutoLoginToken(stored, tokenUser, machine));
        if (passwordChanged)
            ws.exec(QStringLiteral("update USERS set PASSWD = :p where ID = 1"), {PasswordDigest(QStringLiteral("Нова#1"))});
        TfrmUserLogin dialog(*ws.dm);
        ModalAnswers answers;
        answers.answer(QStringLiteral("ОК"));
        dialog.show();
        processFor(600);
        // Any of the three mismatches gives exactly one message, and leaves the dialog shown,
        // rejected, with the user name filled in from the ini.
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages[0].startsWith(QStringLiteral("Автоматичният вход не важи")));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.userEdit()->text(), QStringLiteral("Иван"));
    }

    // A database from before digests (its column holds twenty characters) still logs in
    // with the password as stored; it becomes a digest with the database's update.
    void databaseFromBeforeDigestsLogsIn()
    {
        testsupport::TempFolder old;
        const QString path = old.file(QStringLiteral("old.fdb"));
        // The schema is created only up to the step before kPasswordDigestStep, so PASSWD keeps
        // its older twenty-character form and holds plain text.
        CreateDatabase(testsupport::embeddedParams(old, QStringLiteral("old.fdb")), kPasswordDigestStep - 1);
        Workspace ws(path);
        ws.connect();
        addUsers(ws);
        TfrmUserLogin dialog(*ws.dm);
        dialog.show();
        QCOMPARE(attempt(dialog, QStringLiteral("Иван"), QStringLiteral("Тайна#2024")), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // On this older schema the login leaves the password as typed; it is not turned into a
        // digest.
        QCOMPARE(ws.committed(QStringLiteral("select PASSWD from USERS where ID = 1")).toString(), QStringLiteral("Тайна#2024"));
    }

    // A run that did not close the local database leaves its mark; the next start offers
    // the validation before the login and says what it found, or logs the refusal.
    void validationOfferedAfterAnUncleanStop_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("validated") << QStringLiteral("Да") << QStringLiteral("Проверката завърши: в базата данни няма грешки.");
        QTest::newRow("declined") << QStringLiteral("Не") << QString();
    }
    void validationOfferedAfterAnUncleanStop()
    {
        QFETCH(QString, answer);
        QFETCH(QString, outcome);
        Workspace ws;
        // An empty marker file beside the database, created before connecting, is what makes
        // StoppedUncleanly report true after Connect.
        QFile(ws.folder.file(QStringLiteral("Vesk.fdb.running"))).open(QIODevice::WriteOnly);
        Tdm dm(ws.folder.path());
        dm.Connect();
        QVERIFY(dm.StoppedUncleanly());
        ModalAnswers answers;
        answers.answer(answer);
        // A second answers object presses OK on the box that reports the result, but only when
        // validation is accepted; on a decline no such box is expected.
        ModalAnswers result;
        if (!outcome.isEmpty()) result.answer(QStringLiteral("ОК"));
        OfferValidation(dm);
        QVERIFY(answers.messages.value(0).startsWith(QStringLiteral("Последната работа с базата данни не е завършила нормално")));
        if (!outcome.isEmpty()) QVERIFY2(result.messages.contains(outcome), qPrintable(result.messages.join('|')));
        // Whatever the answer, the database is connected afterwards and VER still holds one row,
        // so validation neither closes it nor changes its data.
        QVERIFY(dm.Connected());
        QCOMPARE(QueryValue(dm, QStringLiteral("select count(*) from VER"), 0, 0).toInt(), 1);
    }

    void serviceAccountNeedsItsExactPassword()
    {
        // An empty password, a wrong password, and the password used as the name are each refused;
        // only the exact pair is accepted.
        QVERIFY(!IsServiceAccount(QStringLiteral("vesk-service"), QString()));
        QVERIFY(!IsServiceAccount(QStringLiteral("vesk-service"), QStringLiteral("admin")));
        QVERIFY(!IsServiceAccount(QStringLiteral("admin"), QStringLiteral("admin")));
        // The digest the account is checked against, from a salt and password known here only.
        QCOMPARE(SaltedPasswordDigest("0123456789abcdef", QStringLiteral("Тайна#1")),
                 QByteArray("028d0f7a24d7c11bd29e289f5a58469f99b7addb42f3ed8503d5e4ff5fab6473"));
        // Changing only the case of one letter changes the salted digest, so the password
        // comparison is case-sensitive.
        QVERIFY(SaltedPasswordDigest("0123456789abcdef", QStringLiteral("тайна#1")) !=
                SaltedPasswordDigest("0123456789abcdef", QStringLiteral("Тайна#1")));
    }
};

QTEST_MAIN(TestUiLogin)
#include "test_ui_login.moc"
