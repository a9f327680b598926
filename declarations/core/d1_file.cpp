/*
 * Reads and writes declaration form 1 text files: records become lines with the layout's quoting,
 * encoded and closed by an end byte. Appending parses the existing file and rejects it when a
 * loaded record has another year or matches a new one on the layout's duplicate key. It keeps the
 * old bytes verbatim before the new ones. Write failures are rethrown behind the screen's message,
 * read failures behind the load message.
 */
#include "d1_file.h"

#include "record_text.h"

#include "db/errors.h"
#include "files/atomic_file.h"
#include "text/codepage.h"
#include "text/formats.h"

#include <QFileInfo>

namespace {

// Closes every written file; reading stops at its first occurrence.
const char kEnd = '\x1A';

QString loadError()
{
    return QStringLiteral("Грешка при зареждане на данните за НАП!");
}

// Write errors carry the screen's message before the system's reason.
template <typename F>
void writing(F&& write)
{
    try {
        write();
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Грешка при запис на данни за НАП!\r\n") + e.message());
    }
}

}   // namespace

QByteArray D1FileBytes(const D1LayoutDef& def, const QVector<QStringList>& records)
{
    const QVector<bool> quoted = def.quotedFlags();
    QStringList lines;
    for (const QStringList& r : records) lines.append(RecordText::JoinLine(r, quoted));
    return RecordText::EncodeLines(lines) + kEnd;
}

D1LoadedFile ParseD1File(const D1LayoutDef& def, const QByteArray& bytes)
{
    D1LoadedFile file;
    const int end = int(bytes.indexOf(kEnd));
    // The bytes before the first end byte are kept raw so an append reuses them unchanged; a file
    // without one is taken whole.
    file.lines = end < 0 ? bytes : bytes.left(end);
    const QStringList lines = Win1251::decode(file.lines).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Carriage returns are stripped and blank lines skipped, yet the error below counts lines
        // from 1 including blank ones.
        if (line.trimmed().isEmpty()) continue;
        QStringList values = RecordText::SplitLine(line);
        // A line one value short is still read (files of the layout's later form).
        if (values.size() > def.size() || values.size() < def.size() - 1)
            throw AppError(loadError() + QStringLiteral("\r\nРед %1 съдържа %2 стойности вместо %3.")
                                             .arg(i + 1).arg(values.size()).arg(def.size()));
        for (int k = 0; k < values.size(); ++k)
            if (def.fields()[k].quoted) values[k] = RecordText::Unquote(values[k]);
        file.records.append(values);
    }
    return file;
}

QByteArray D1AppendedBytes(const D1LayoutDef& def, const QByteArray& old, const QVector<QStringList>& records,
                           const QDate& month)
{
    const D1LoadedFile file = ParseD1File(def, old);
    const int year = def.indexOf(QStringLiteral("F2")), egn = def.indexOf(QStringLiteral("F4"));
    for (const QStringList& loaded : file.records)
        if (loaded.value(year) != QString::number(month.year()))
            throw AppError(QStringLiteral("Файлът, към който добавяте, съдържа информация за различна година!"));
    const QVector<int> key = def.duplicateKey();
    auto same = [&](const QStringList& a, const QStringList& b) {
        for (int k : key)
            if (a.value(k) != b.value(k)) return false;
        return true;
    };
    // A new record equal to a loaded one on every duplicate-key position aborts the append, naming
    // the new record's EGN.
    for (const QStringList& added : records)
        for (const QStringList& loaded : file.records)
            if (same(added, loaded))
                throw AppError(QStringLiteral("Файлът, към който добавяте, съдържа информация за \r\n%1 за ЕГН: %2")
                                   .arg(MonthText(month), added.value(egn)));
    QByteArray bytes = file.lines;
    // A CRLF is added only when the old content does not end in a newline, so the first new record
    // starts its own line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    return bytes + D1FileBytes(def, records);
}

void WriteD1File(const QString& path, const D1LayoutDef& def, const QVector<QStringList>& records)
{
    const QByteArray bytes = D1FileBytes(def, records);
    writing([&] { WriteFileAtomically(path, bytes); });
}

void AppendD1File(const QString& path, const D1LayoutDef& def, const QVector<QStringList>& records, const QDate& month)
{
    // The existence check and read errors get the load message. Errors from D1AppendedBytes pass
    // through unwrapped, and only the write is wrapped.
    if (!QFileInfo(path).isFile()) throw AppError(loadError() + QStringLiteral("\r\nНяма файл \"%1\".").arg(path));
    QByteArray old;
    try {
        old = ReadWholeFile(path);
    } catch (const AppError& e) {
        throw AppError(loadError() + QStringLiteral("\r\n") + e.message());
    }
    const QByteArray bytes = D1AppendedBytes(def, old, records, month);
    writing([&] { WriteFileAtomically(path, bytes); });
}

D1MonthRange D1RecordMonths(const QVector<QStringList>& records)
{
    D1MonthRange range;
    for (const QStringList& r : records) {
        // Position 0 is the month and 1 the year. Records that form no valid date are skipped, and
        // with none both ends stay invalid.
        const QDate m(r.value(1).toInt(), r.value(0).toInt(), 1);
        if (!m.isValid()) continue;
        if (!range.first.isValid() || m < range.first) range.first = m;
        if (!range.last.isValid() || m > range.last) range.last = m;
    }
    return range;
}
