#pragma once
// The insured periods of a month as declaration form 1 writes them: up to five periods,
// each a start day and an end day (numbers 1-31), ten values in all. A period that began
// before the month has no start day; one still open at its end has no end day.
#include <QDate>
#include <QStringList>
#include <QVector>

struct D1Interval {
    QDate from, to;   // both included
};

// A contract document bearing on the month, in effect order: kind 1 contract, 2 annex,
// 3 termination with the `G` of its work code (1: the person left of their own will or
// through their fault).
struct D1ContractDoc {
    int kind = 0;
    QDate from;
    int g = 0;
};

struct D1Employment {
    QVector<D1Interval> intervals;   // the employed stretches, up to D2 + 1 when still open
    int terminationCode = 0;         // 0 none, 1 termination with G 0, 2 with G 1
};

// The employment intervals of the month D1..D2 from its contract documents.
D1Employment EmploymentIntervals(const QVector<D1ContractDoc>& docs, const QDate& d1, const QDate& d2);

// The ten period values: days insured are inside an employment interval and in no
// unpaid leave; `continuing` when the person was insured on the day before D1.
QStringList InsuredPeriods(const QDate& d1, const QDate& d2, bool continuing, const QVector<D1Interval>& employment,
                           const QVector<D1Interval>& unpaidLeaves);

// The ten period values of the unpaid-leave record: the leaves (ordered by their start)
// cut to the month.
QStringList UnpaidLeavePeriods(const QDate& d1, const QDate& d2, const QVector<D1Interval>& leaves);
