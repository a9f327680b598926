#pragma once
// Declaration form 1 records of the fees paid under civil contracts and of the amounts of
// self-insured persons (table FEES): one record per fee, in the layout of the month's year.
#include "d1_draft.h"
#include "d1_records.h"

#include <QDate>
#include <QVector>

#include <functional>

// Kinds of FEES rows.
inline constexpr int kFeeCivilContract = 1;
inline constexpr int kFeeSelfInsurance = 2;

struct D1Fee {
    int id = 0;
    int typ = kFeeCivilContract;
    char mark = kD1Include;
    QDate forMonth;
    int number = 0;
    QDate date;
    D1Identity who;
    QVariant insuranceTypeId;   // the contract's (civil contract) or the row's own (self-insurance)
    QString insuranceCipher;
    QDate contractFrom, contractTo;
    D1Numbers numbers;          // the FEES row's numbers by column name
    QVector<D1Mapping> mapping;
};

using D1WorkingDay = std::function<bool(const QDate&)>;

// The last day of the walk from `start`: the day on which the working days counted reach
// `workDays`, or `limit` when they do not.
QDate FeePeriodEnd(const QDate& start, const QDate& limit, int workDays, const D1WorkingDay& isWorkingDay);

// The records of the marked fees of the month; `isWorkingDay` is the company's calendar.
// Throws AppError when two records would declare the same person, month and insurance type.
D1Records BuildD1FeeRecords(const D1Month& month, const QVector<D1Fee>& fees, const D1WorkingDay& isWorkingDay);
