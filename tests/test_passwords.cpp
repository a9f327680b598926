// Passwords as the database keeps them: the PBKDF2 digest against published vectors, the
// tagged form and its check, and the update that turns stored plain passwords into digests.
#include "db/fb.h"
#include "db/password_digest.h"
#include "db/prompt.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

class TestPasswords : public QObject {
    Q_OBJECT
    TempFolder folder;

private Q_SLOTS:
    // PBKDF2-HMAC-SHA-256 vectors of RFC 7914 (section 11) and of the common test set.
    void pbkdf2MatchesPublishedVectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("rfc7914 1 round, 64 bytes")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("long password and salt, 40 bytes")
            << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    }
    void pbkdf2MatchesPublishedVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, rounds);
        QFETCH(QByteArray, hex);
        QCOMPARE(Pbkdf2Sha256(password, salt, rounds, int(hex.size() / 2)).toHex(), hex);
    }

    void digestIsTaggedSaltedAndChecked()
    {
        const QString password = QStringLiteral("Тайна#2024");
        const QString a = PasswordDigest(password);
        const QString b = PasswordDigest(password);
        QVERIFY(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(a != b);  // a fresh salt each time
        QVERIFY(!a.contains(password));
        QVERIFY(a.size() <= 128);
        QVERIFY(IsPasswordDigest(a));
        QVERIFY(PasswordMatches(a, password));
        QVERIFY(PasswordMatches(b, password));
        QVERIFY(!PasswordMatches(a, QStringLiteral("тайна#2024")));
        QVERIFY(!PasswordMatches(a, QString()));
        QVERIFY(!PasswordMatches(a, a));  // the digest itself is not the password

        // A fixed salt gives a fixed digest: the stored form does not depend on the machine.
        QCOMPARE(PasswordDigest(QStringLiteral("Тайна#1"), QByteArray("0123456789abcdef"), 1000),
                 QStringLiteral("pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$") +
                     QString::fromLatin1(Pbkdf2Sha256(QStringLiteral("Тайна#1").toUtf8(), "0123456789abcdef", 1000, 32).toBase64()));
    }

    void whatIsNotAWholeDigestIsAPlainPassword_data()
    {
        QTest::addColumn<QString>("stored");
        const QString good = PasswordDigest(QStringLiteral("x"), QByteArray(16, 'a'), 10);
        QTest::newRow("typed password") << QStringLiteral("abcdefghij0123456789");
        QTest::newRow("tag only") << QStringLiteral("pbkdf2-sha256$1$a$b");
        QTest::newRow("other kind") << QString(good).replace(QStringLiteral("sha256"), QStringLiteral("sha1"));
        QTest::newRow("key cut short") << good.left(good.size() - 4);
        QTest::newRow("no rounds") << QString(good).replace(QStringLiteral("$10$"), QStringLiteral("$0$"));
    }
    void whatIsNotAWholeDigestIsAPlainPassword()
    {
        QFETCH(QString, stored);
        QVERIFY(!IsPasswordDigest(stored));
        QVERIFY(PasswordMatches(stored, stored));  // compared as it is, as before digests
        QVERIFY(!PasswordMatches(stored, stored + QLatin1Char('x')));
    }

    // A database from before digests keeps its users: after the update every password is
    // a digest that the old password opens, and nothing of the plain text remains.
    void updateTurnsPlainPasswordsIntoDigests()
    {
        auto db = CreateDatabase(embeddedParams(folder, QStringLiteral("plain.fdb")), kPasswordDigestStep - 1);
        {
            FbTransaction t(*db);
            t.start();
            const QString insert = QStringLiteral("INSERT INTO USERS (ID, NUMBER, USER_NAME, PASSWD, FULL_NAME, USER_RIGHTS, USER_ACTIVE) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, 1)");
            ExecSQL(t, insert, {1, 1, QStringLiteral("Иван"), QStringLiteral("Тайна#2024"), QStringLiteral("Иван"), QByteArray(1, '\1')});
            ExecSQL(t, insert, {2, 2, QStringLiteral("long"), QStringLiteral("abcdefghij0123456789"), QStringLiteral("L"), QByteArray(1, '\1')});
            ExecSQL(t, insert, {3, 3, QStringLiteral("none"), QVariant(), QStringLiteral("N"), QByteArray(1, '\1')});
            t.commit();
        }
        RecordingPrompt prompt;
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList());
        auto stored = [&](int id) {
            FbTransaction t(*db);
            t.start();
            return SelectValue(t, QStringLiteral("SELECT PASSWD FROM USERS WHERE ID = ?"), {id});
        };
        QVERIFY(IsPasswordDigest(stored(1).toString()));
        QVERIFY(PasswordMatches(stored(1).toString(), QStringLiteral("Тайна#2024")));
        QVERIFY(PasswordMatches(stored(2).toString(), QStringLiteral("abcdefghij0123456789")));
        QVERIFY(stored(3).isNull());

        // The step again over its own result leaves the digests as they are.
        const QString digest = stored(1).toString();
        QVERIFY(TUpdates(*db, prompt, nullptr, kSchemaVersion).ApplyStepsAfter(kPasswordDigestStep - 1));
        QCOMPARE(stored(1).toString(), digest);
    }
};

QTEST_MAIN(TestPasswords)
#include "test_passwords.moc"
