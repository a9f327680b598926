#include "files/atomic_file.h"

#include "db/errors.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace {

[[noreturn]] void refuseWrite(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("Не мога да запиша файла \"%1\"!\n%2").arg(QDir::toNativeSeparators(path), reason));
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
