#pragma once
// The declaration form 1 file: one line per record, values separated by ",", quoted
// values in double quotes, Windows-1251, CR LF after every line and one byte 0x1A at the
// end. Appending checks the file first and rewrites it whole: a refused append leaves it
// byte for byte as it was.
#include "d1_layout.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QVector>

// The bytes of a new file holding `records`.
QByteArray D1FileBytes(const D1LayoutDef& def, const QVector<QStringList>& records);

struct D1LoadedFile {
    QByteArray lines;                // the file's bytes before its end byte
    QVector<QStringList> records;    // the values of each line, quoted ones without their quotes
};
// Reads a file of the layout. Throws AppError "Грешка при зареждане на данните за НАП!"
// with the line number when a line holds too many values or more than one too few.
D1LoadedFile ParseD1File(const D1LayoutDef& def, const QByteArray& bytes);

// The bytes of the file `old` with `records` of the month `month` appended. Throws AppError
// when a loaded record is of another year or a new record repeats a loaded one's month,
// year, personal number and insurance type.
QByteArray D1AppendedBytes(const D1LayoutDef& def, const QByteArray& old, const QVector<QStringList>& records,
                           const QDate& month);

// Writes a new file / appends to an existing one, atomically.
void WriteD1File(const QString& path, const D1LayoutDef& def, const QVector<QStringList>& records);
void AppendD1File(const QString& path, const D1LayoutDef& def, const QVector<QStringList>& records, const QDate& month);

// The first and the last month of the records (their fields 1 and 2), for the protocol.
struct D1MonthRange {
    QDate first, last;
};
D1MonthRange D1RecordMonths(const QVector<QStringList>& records);
