#include "backup.h"

#include "db/errors.h"
#include "db/fb_services.h"
#include "text/ini_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

BackupSettings ReadBackupSettings(TWriteDefaultIniFile& ini, const QString& workingFolder)
{
    BackupSettings s;
    const QString folder = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("BackupsFolder"), QStringLiteral("Backups"));
    s.folder = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(QDir::fromNativeSeparators(folder)));
    s.onServer = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("OnServer"), QStringLiteral("0")) == QLatin1String("1");
    return s;
}

QString BackupFileName(const QString& folder, const QDate& day)
{
    return QDir(folder).filePath(QStringLiteral("Archive_") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".gbk"));
}

BackupResult MakeBackup(const ConnectionParams& params, const BackupSettings& settings, const QDate& day, int timeoutMs)
{
    BackupResult r;
    if (!QDir().mkpath(settings.folder)) {
        r.message = QStringLiteral("Грешка при създаване на архивната директория <%1>!").arg(QDir::toNativeSeparators(settings.folder));
        return r;
    }
    const QString file = BackupFileName(settings.folder, day);
    const QString partial = file + QStringLiteral(".part");
    QElapsedTimer timer;
    timer.start();
    try {
        StreamBackupToFile(params, partial, [&] { return timer.elapsed() < timeoutMs; });
        QFile::remove(file);
        if (!QFile::rename(partial, file)) throw AppError(QStringLiteral("Не мога да преименувам %1.").arg(partial));
    } catch (const std::exception& e) {
        QFile::remove(partial);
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
