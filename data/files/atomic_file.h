#pragma once
// The one way the program writes a file: the whole content is built in memory, written
// to a temporary file beside the target, flushed to the disk and renamed over the target.
// A failed or refused write leaves the old file byte for byte and no partial file under
// any final name.
#include <QByteArray>
#include <QString>

// Writes `bytes` as `path`. Throws AppError "Не мога да запиша файла "<path>"!" with the
// system's reason when the folder cannot be written or the disk is full.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The whole content of `path`, or an empty array when it does not exist. Throws AppError
// "Не мога да прочета файла "<path>"!" when it exists and cannot be read to its end.
QByteArray ReadWholeFile(const QString& path);

// Appends `tail` to `path` (creating it) by writing the old content and the tail as one new
// file: a failure leaves the old file as it was.
void AppendFileAtomically(const QString& path, const QByteArray& tail);

// Copies the file `from` to `to` the same way: through "<to>.part", on the disk before the
// rename, so `to` is either the old file or the whole copy. Throws AppError like
// WriteFileAtomically; a leftover "<to>.part" of an interrupted copy is replaced.
void CopyFileAtomically(const QString& from, const QString& to);
