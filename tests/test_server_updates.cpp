// The schema update through the Firebird server, where other workstations are seen:
// an update is refused while another connection is open, a current database starts.
#include "db/fb.h"
#include "db/prompt.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"
#include "testsupport.h"

#include <QtTest>

using namespace testsupport;

namespace {

// The prompt text is compared whole against what RunSchemaUpdate shows, so any change to its
// wording must be made here too.
const QString kOthersConnected = QStringLiteral("Необходима е модификация на данните.\n"
                                                "Всички потребители трябва да преустановят работа.\n"
                                                "След това стартирайте отново Vesk & LS!");

}

class TestServerUpdates : public QObject {
    Q_OBJECT
    TempFolder folder;

    // Each call makes a fresh database at the given schema version in the temporary folder,
    // reached through the server so that a second connection to it can be seen.
    std::unique_ptr<FbDatabase> databaseAt(int version, const QString& name)
    {
        return CreateDatabase(serverParams(folder.file(name)), version);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!serverAvailable()) QSKIP("no Firebird server on loopback (VESK_TEST_SERVER)");
    }

    void updateWaitsForOtherWorkstations()
    {
        auto db = databaseAt(58, QStringLiteral("v58.fdb"));
        {
            // The second connection lives only inside this block, and the update after the block
            // runs with it gone.
            FbDatabase other(db->params());
            other.open();
            RecordingPrompt prompt;
            // While it is open, the run is expected to return true, show the one message and leave
            // the version at 58.
            QVERIFY(TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
            QCOMPARE(prompt.messages, QStringList{kOthersConnected});
            QCOMPARE(ReadSchemaVersion(*db), 58);
        }
        RecordingPrompt prompt;
        // With the other connection gone, false goes with the schema now being at kSchemaVersion.
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(ReadSchemaVersion(*db), kSchemaVersion);
    }

    void currentDatabaseStartsWithOthersConnected()
    {
        auto db = databaseAt(kSchemaVersion, QStringLiteral("v59.fdb"));
        FbDatabase other(db->params());
        other.open();
        RecordingPrompt prompt;
        // There is nothing to update, so no prompt appears even with another connection open.
        QVERIFY(!TUpdates(*db, prompt, nullptr).RunSchemaUpdate());
        QCOMPARE(prompt.messages, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestServerUpdates)
#include "test_server_updates.moc"
