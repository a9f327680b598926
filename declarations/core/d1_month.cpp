/*
 * Reads a month's payroll or fees from a D1Store, applies the window's marks and passes the rows
 * to the record builders. SaveD1Records then writes or appends the records in the layout of the
 * month's year.
 */
#include "d1_month.h"

#include "d1_file.h"

#include "db/errors.h"
#include "dmr.h"
#include "files/atomic_file.h"

D1Records BuildMonthD1Records(D1Store& store, const QDate& month, const D1Marks& marks, char defaultMark)
{
    const auto sheet = store.FinalSheet(month);
    if (!sheet) throw AppError(QStringLiteral("За този месец няма ведомост за заплати!"));
    QVector<D1Person> persons = store.Persons(sheet->id, month);
    for (D1Person& p : persons) p.mark = marks.value(p.lineId, defaultMark);
    return BuildD1Records(store.Month(month), persons);
}

D1Records BuildMonthFeeRecords(D1Store& store, TDMR& dmr, const QDate& month, const D1Marks& marks, char defaultMark)
{
    QVector<D1Fee> fees = store.Fees(month);
    for (D1Fee& f : fees) f.mark = marks.value(f.id, defaultMark);
    return BuildD1FeeRecords(store.Month(month), fees, [&](const QDate& day) { return dmr.IsWorkingDay(day); });
}

QVector<QStringList> SaveD1Records(const QString& path, const QDate& month, const QVector<QStringList>& records,
                                   bool append)
{
    const D1LayoutDef& def = D1Def(D1LayoutForYear(month.year()));
    if (!append) {
        WriteD1File(path, def, records);
        return records;
    }
    AppendD1File(path, def, records, month);
    // After an append the file is read back, so the returned list also holds the records that were
    // there before.
    return ParseD1File(def, ReadWholeFile(path)).records;
}
