#include "db/tdm.h"

#include "db/errors.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString withSeparator(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath());
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}
}

Tdm::Tdm(const QString& workingFolder)
    : Transaction(Database), WorkTransaction(Database), WorkSQL(Database, &WorkTransaction),
      IBQuery(Database, &Transaction), UtilTransaction(Database),
      m_workingFolder(withSeparator(workingFolder)), m_ini(m_workingFolder + QStringLiteral("Vesk.ini"))
{
    m_log = std::make_unique<RunLog>(m_workingFolder + QStringLiteral("Vesk.log"));
    m_backupOnServer = m_ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("OnServer"), QStringLiteral("0")) ==
                       QLatin1String("1");
    Database.setParams(ReadConnectionParams(m_ini, m_workingFolder));
}

Tdm::~Tdm()
{
    try {
        if (Transaction.inTransaction()) Transaction.commitRetaining();
        Database.close();
    } catch (...) {
        Database.forceClose();
    }
}

ConnectionParams Tdm::ReadConnectionParams(TWriteDefaultIniFile& ini, const QString& workingFolder)
{
    // Read in this order: the defaults are written back to Vesk.ini in the order they are read.
    const QString server = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("ServerName"), QString());
    const QString path = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("DatabasePath"),
                                        QDir::toNativeSeparators(withSeparator(workingFolder)) + QStringLiteral("Vesk.fdb"));
    return ServerConnection(server, path);
}

void Tdm::Connect(const std::function<void(const ConnectionParams&)>& createMissing)
{
    const ConnectionParams& p = Database.params();
    try {
        if (p.embedded() && createMissing && !QFileInfo::exists(p.databasePath)) createMissing(p);
        Database.open();
    } catch (const VeskError& e) {
        throw AppError(QStringLiteral("Не мога да се свържа с базата данни!\n%1\n%2").arg(p.databaseName(), e.message()));
    }
}
