#include "backup.h"

#include "db/errors.h"
#include "db/fb_services.h"
#include "text/ini_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

BackupSettings ReadBackupSettings(TWriteDefaultIniFile& ini, const QString& workingFolder)
{
    BackupSettings s;
    const QString folder = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("BackupsFolder"), QStringLiteral("Backups"));
    s.folder = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(QDir::fromNativeSeparators(folder)));
    s.onServer = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("OnServer"), QStringLiteral("0")) == QLatin1String("1");
    // The backup goes through the server's services interface and needs no tool on this
    // computer; the tool's key stays in the file for installations that share it.
    ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("GBAKPath"),
                   QStringLiteral("C:\\Program Files\\Borland\\Interbase\\Bin\\gbak.exe"));
    return s;
}

QString BackupFileName(const QString& folder, const QDate& day)
{
    return QDir(folder).filePath(QStringLiteral("Archive_") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".gbk"));
}

namespace {

// Puts the finished file in place of the day's earlier backup in one step, so that
// there is always one complete backup under the day's name.
void replaceFile(const QString& finished, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(finished).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        throw AppError(QStringLiteral("Не мога да преименувам %1: %2").arg(finished, QString::fromLocal8Bit(error.message().c_str())));
}

} // namespace

BackupResult MakeBackup(const ConnectionParams& params, const BackupSettings& settings, const QDate& day, int timeoutMs,
                        const std::function<void()>& waiting)
{
    BackupResult r;
    // A folder on the server is the server's business; a local one is made here.
    if (!settings.onServer && !QDir().mkpath(settings.folder)) {
        r.message = QStringLiteral("Грешка при създаване на архивната директория <%1>!").arg(QDir::toNativeSeparators(settings.folder));
        return r;
    }
    const QString file = BackupFileName(settings.folder, day);
    const QString partial = file + QStringLiteral(".part");
    QElapsedTimer timer;
    timer.start();
    const auto keepGoing = [&] {
        if (waiting) waiting();
        return timer.elapsed() < timeoutMs;
    };
    try {
        if (!settings.onServer) {
            StreamBackupToFile(params, partial, keepGoing);
            replaceFile(partial, file);
        } else {
            BackupOnServer(params, partial, keepGoing);
            if (QFileInfo::exists(partial)) {
                // The server's folder is reachable from here (the same computer or a share).
                replaceFile(partial, file);
            } else {
                // A folder only the server sees cannot be renamed from here: the complete
                // copy under the temporary name stays while the day's file is written again.
                BackupOnServer(params, file, keepGoing);
            }
        }
    } catch (const std::exception& e) {
        QFile::remove(partial);  // when it is within reach
        r.message = QStringLiteral("Грешка при архивирането!\n") + QString::fromUtf8(e.what());
        return r;
    }
    r.ok = true;
    r.file = file;
    r.message = QStringLiteral("Архивът е направен!");
    return r;
}

CopyResult CopyBackup(const QString& backupFile, const QString& target)
{
    CopyResult r;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(backupFile).absoluteFilePath()) return r;
    QFile in(backupFile), out(target);
    QString error;
    if (!in.open(QIODevice::ReadOnly)) error = in.errorString();
    else if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) error = out.errorString();
    while (error.isEmpty() && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (out.write(chunk) != chunk.size()) error = out.errorString();
    }
    if (error.isEmpty() && !out.flush()) error = out.errorString();
    if (!error.isEmpty()) {
        r.message = QStringLiteral("Грешка при копиране!\r") + error;
        return r;
    }
    r.copied = true;
    r.message = QStringLiteral("Копирането е извършено.");
    return r;
}
