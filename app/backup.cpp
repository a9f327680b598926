#include "backup.h"

#include "db/errors.h"
#include "db/fb_services.h"
#include "files/atomic_file.h"
#include "text/ini_file.h"

#include <QCryptographicHash>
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

// What an interrupted backup left behind in the folder is never a backup: it goes.
void removeStaleParts(const QString& folder)
{
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.gbk.part")}, QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
}

QByteArray sha256Of(const QString& file)
{
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
        throw AppError(QStringLiteral("Не мога да прочета файла %1: %2").arg(QDir::toNativeSeparators(file), in.errorString()));
    return hash.result().toHex();
}

} // namespace

QString BackupChecksumFile(const QString& backupFile) { return backupFile + QStringLiteral(".sha256"); }

void BackupToFile(const ConnectionParams& params, const QString& file, const std::function<bool()>& keepGoing)
{
    const QString partial = file + QStringLiteral(".part");
    try {
        StreamBackupToFile(params, partial, keepGoing);
        const QByteArray digest = sha256Of(partial);
        replaceFile(partial, file);
        WriteFileAtomically(BackupChecksumFile(file), digest + "  " + QFileInfo(file).fileName().toUtf8() + "\n");
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

QString CheckBackup(const QString& backupFile)
{
    const QByteArray stored = ReadWholeFile(BackupChecksumFile(backupFile)).left(64);
    if (stored.size() != 64)
        return QStringLiteral("Архивът %1 няма контролна сума и не може да бъде проверен!").arg(QDir::toNativeSeparators(backupFile));
    if (sha256Of(backupFile) != stored)
        return QStringLiteral("Архивът %1 е повреден: съдържанието му не съвпада с контролната сума!")
            .arg(QDir::toNativeSeparators(backupFile));
    return {};
}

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
            removeStaleParts(settings.folder);
            BackupToFile(params, file, keepGoing);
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
    // The copy takes its name only when complete, and its checksum goes with it.
    try {
        CopyFileAtomically(backupFile, target);
        if (QFileInfo::exists(BackupChecksumFile(backupFile)))
            CopyFileAtomically(BackupChecksumFile(backupFile), BackupChecksumFile(target));
    } catch (const AppError& e) {
        r.message = QStringLiteral("Грешка при копиране!\r") + e.message();
        return r;
    }
    r.copied = true;
    r.message = QStringLiteral("Копирането е извършено.");
    return r;
}
