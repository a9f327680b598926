#include "testsupport.h"

#include <QFile>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace testsupport {

TempFolder::TempFolder()
{
    // The server runs as another user and must reach files created here.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
}

ConnectionParams embeddedParams(const TempFolder& folder, const QString& name)
{
    ConnectionParams p;
    p.databasePath = folder.file(name);
    return p;
}

bool serverAvailable() { return !qEnvironmentVariable("VESK_TEST_SERVER").isEmpty(); }

ConnectionParams serverParams(const QString& path)
{
    return ServerConnection(qEnvironmentVariable("VESK_TEST_SERVER"), path);
}

std::unique_ptr<FbDatabase> createEmptyDatabase(const ConnectionParams& params)
{
    auto db = std::make_unique<FbDatabase>(params);
    db->create();
    ::chmod(QFile::encodeName(params.databasePath).constData(), 0666);
    return db;
}

void execAll(FbDatabase& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        FbTransaction t(db);
        ExecSQL(t, sql, {}, false);
        t.commit();
    }
}

}
