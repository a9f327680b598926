#include "files/atomic_file.h"

#include "db/errors.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void refuseWrite(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("Не мога да запиша файла \"%1\"!\n%2").arg(QDir::toNativeSeparators(path), reason));
}

// The rename itself is on the disk only once the folder is.
void syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}   // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);   // never write into the target in place
    if (!file.open(QIODevice::WriteOnly)) refuseWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        refuseWrite(path, reason);
    }
    // On the disk before the rename, so a crash cannot leave the final name with no content.
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        refuseWrite(path, QStringLiteral("Неуспешен запис на диска."));
    }
    if (!file.commit()) refuseWrite(path, file.errorString());
    syncFolderOf(path);
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не мога да прочета файла \"%1\"!\n%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        throw AppError(QStringLiteral("Не мога да прочета файла \"%1\"!\n%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

void AppendFileAtomically(const QString& path, const QByteArray& tail)
{
    WriteFileAtomically(path, ReadWholeFile(path) + tail);
}

void CopyFileAtomically(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не мога да прочета файла \"%1\"!\n%2").arg(QDir::toNativeSeparators(from), source.errorString()));
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile target(part);
    auto fail = [&](const QString& reason) {
        target.close();
        QFile::remove(part);
        refuseWrite(to, reason);
    };
    if (!target.open(QIODevice::WriteOnly)) fail(target.errorString());
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty())
        if (target.write(chunk) != chunk.size()) fail(target.errorString());
    if (source.error() != QFileDevice::NoError) fail(source.errorString());
    if (!target.flush() || ::fsync(target.handle()) != 0) fail(QStringLiteral("Неуспешен запис на диска."));
    target.close();
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    syncFolderOf(to);
}
