#pragma once
// Shared fixtures of the tests: throw-away folders and databases.
#include "db/fb.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A temporary folder that the Firebird server (running as its own user) may use too.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Connection parameters for a new embedded database file in `folder`.
ConnectionParams embeddedParams(const TempFolder& folder, const QString& name = QStringLiteral("test.fdb"));

// The loopback server started by the test script, if any (VESK_TEST_SERVER).
bool serverAvailable();
// Parameters of the same file reached through that server.
ConnectionParams serverParams(const QString& path);

// Creates an empty database (dialect 3, WIN1251) and returns it attached.
std::unique_ptr<FbDatabase> createEmptyDatabase(const ConnectionParams& params);

// Runs statements, each in its own committed transaction (data definition first).
void execAll(FbDatabase& db, const QStringList& statements);

}
