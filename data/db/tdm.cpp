#include "db/tdm.h"

#include "db/errors.h"
#include "db/fb_services.h"
#include "files/atomic_file.h"

#include <QDir>
#include <QFile>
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
    if (!m_log->isOpen())
        throw AppError(QStringLiteral("Не мога да запиша файла \"%1\"!\nПрограмата се стартира в папка, в която може да се "
                                      "записва.").arg(QDir::toNativeSeparators(m_log->path())));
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
    if (m_marked) QFile::remove(InUseMarker(Database.params()));
}

QStringList Tdm::ValidateDatabase()
{
    Database.close();
    QStringList report;
    try {
        report = ::ValidateDatabase(Database.params());
    } catch (...) {
        Database.open();
        throw;
    }
    Database.open();
    m_log->write(report.isEmpty() ? QStringLiteral("Проверка на базата данни: няма грешки.")
                                  : QStringLiteral("Проверка на базата данни:\n") + report.join(QLatin1Char('\n')));
    return report;
}

ConnectionParams Tdm::ReadConnectionParams(TWriteDefaultIniFile& ini, const QString& workingFolder)
{
    // Read in this order: the defaults are written back to Vesk.ini in the order they are read.
    const QString server = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("ServerName"), QString());
    const QString path = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("DatabasePath"),
                                        QDir::toNativeSeparators(withSeparator(workingFolder)) + QStringLiteral("Vesk.fdb"));
    ConnectionParams p = ServerConnection(server, path);
    if (p.embedded()) return p;
    // The installation's own server account: its name in Vesk.ini, its password in a file
    // only the installation may read (or in VESK_SERVER_PASSWORD), never in Vesk.ini.
    const QString user = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("User"), QString(), false);
    if (!user.isEmpty()) p.user = user;
    const QString passwordFile = ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("PasswordFile"), QString(), false);
    if (p.password.isEmpty() && !passwordFile.isEmpty()) p.password = QString::fromUtf8(ReadWholeFile(passwordFile)).trimmed();
    return p;
}

void Tdm::Connect(const std::function<void(const ConnectionParams&)>& createMissing)
{
    const ConnectionParams& p = Database.params();
    try {
        if (p.embedded() && !QFileInfo::exists(p.databasePath)) {
            const QFileInfo folder(QFileInfo(p.databasePath).absolutePath());
            if (!folder.isDir()) throw AppError(QStringLiteral("Папката \"%1\" не съществува.").arg(folder.filePath()));
            if (!folder.isWritable())
                throw AppError(QStringLiteral("В папката \"%1\" не може да се записва.").arg(folder.filePath()));
            if (createMissing) createMissing(p);
        }
        Database.open();
    } catch (const VeskError& e) {
        throw AppError(QStringLiteral("Не мога да се свържа с базата данни!\n%1\n%2").arg(p.databaseName(), e.message()));
    }
    if (!p.embedded()) return;
    // An embedded database is held by this process alone, so a mark that is there now
    // was left by a run that ended without closing it.
    const QString marker = InUseMarker(p);
    m_stoppedUncleanly = QFileInfo::exists(marker);
    QFile mark(marker);
    m_marked = m_stoppedUncleanly || mark.open(QIODevice::WriteOnly);
}
