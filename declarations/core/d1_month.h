#pragma once
// The declaration form 1 records of a month as the window and vesk-admin build them: the
// month's final sheet read fresh, the marks of the window's list applied by line, and the
// records built and written in the month's layout.
#include "d1_fees.h"
#include "d1_records.h"
#include "d1_store.h"

#include <QHash>

class TDMR;

// Marks by the key of the listed row (MONTH_DATA or FEES); a row not named takes the
// default mark (included, or a correction for "Корекция всички" in batch use).
using D1Marks = QHash<int, char>;

// The employee records of the month's final sheet. Throws AppError "За този месец няма
// ведомост за заплати!" when the month has none.
D1Records BuildMonthD1Records(D1Store& store, const QDate& month, const D1Marks& marks = {},
                              char defaultMark = kD1Include);

// The civil-contract and self-insurance records of the month's fees.
D1Records BuildMonthFeeRecords(D1Store& store, TDMR& dmr, const QDate& month, const D1Marks& marks = {},
                               char defaultMark = kD1Include);

// Writes or appends the records in the layout of the month's year; returns every record the
// file now holds (the protocol counts them).
QVector<QStringList> SaveD1Records(const QString& path, const QDate& month, const QVector<QStringList>& records,
                                   bool append);
