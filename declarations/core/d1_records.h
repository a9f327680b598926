#pragma once
// Declaration form 1 records of the month's final payroll sheet: for each marked person a
// main record, a "27" record for the compensation under art. 222 para. 1 and a "28" record
// for unpaid leave insured for unemployment. Plain functions over data: the store reads
// the sheet, the persons' periods and the contribution mapping (d1_store.h).
#include "d1_draft.h"
#include "d1_layout.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <optional>

// The person marks of the list: left out, included, included as a correction.
inline constexpr char kD1Skip = ' ';
inline constexpr char kD1Include = '*';
inline constexpr char kD1Correction = 'K';

// What the whole month's records share.
struct D1Month {
    QDate d1;                  // the month's first day
    QString bulstat;           // the employer's identifier
    QString napNumber;         // the NAP number of the company's economic activity
    // The maximum monthly insurable income in force on D1; none refuses the month.
    std::optional<double> maxInsurable;
    // The summed working-time period (options SUMFM, SUMFY, SUMMC).
    int sumStartMonth = 1, sumStartYear = 2015, sumMonths = 2;

    D1Layout layout() const { return D1LayoutForYear(d1.year()); }
};

// One payroll line with what the record takes from the person and the reference data.
struct D1Person {
    int lineId = 0, personId = 0;
    char mark = kD1Include;
    D1Identity who;
    QString insuranceCipher;   // the insurance type's code ("1", "10", "16")
    QString categoryCipher;    // category of personnel code
    QString kidCipher;         // economic activity code of the line
    int lawHours = 0;          // legal daily hours of the position (0: none)
    double dailyHours = 0;     // the contract's daily hours
    D1Numbers line;            // the payroll line's numbers by column name
    QStringList periods;       // ten values of the insured periods
    int terminationCode = 0;
    QStringList unpaidPeriods; // ten values of the unpaid-leave periods
    QVector<D1Mapping> mainMapping, compensationMapping;
};

struct D1Records {
    QVector<QStringList> records;   // the values of each record, cut to their lengths
    // What the operator must know about the records: persons left without a record although
    // they have income, values from which double quotes were removed.
    QStringList warnings;
};

// The records of the marked persons in list order. Throws AppError when the month has
// no maximum insurable income or a person of insurance type 16 has no daily hours.
D1Records BuildD1Records(const D1Month& month, const QVector<D1Person>& persons);

// The final step of every record: each value cut to its length, double quotes removed
// from quoted values (with a warning naming the field and the value); a letter that
// Windows-1251 has not is refused naming the field.
QStringList FinishD1Record(const D1LayoutDef& def, const QStringList& values, QStringList& warnings);

// Two digits for a day count below 10 ("07"), the number otherwise.
QString TwoDigits(int n);
