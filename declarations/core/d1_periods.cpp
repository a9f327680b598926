#include "d1_periods.h"

#include <algorithm>

namespace {

constexpr int kValues = 10;   // five periods of a start and an end day

bool inside(const QVector<D1Interval>& list, const QDate& day)
{
    return std::any_of(list.begin(), list.end(), [&](const D1Interval& i) { return i.from <= day && day <= i.to; });
}

// Writes day numbers into the ten positions, ignoring those after the fifth period.
struct PeriodWriter {
    QStringList values = QStringList(kValues, QString());
    int next = 0;
    void write(const QDate& day)
    {
        if (next >= 0 && next < kValues) values[next] = QString::number(day.day());
        ++next;
    }
};

}   // namespace

D1Employment EmploymentIntervals(const QVector<D1ContractDoc>& docs, const QDate& d1, const QDate& d2)
{
    D1Employment result;
    if (docs.isEmpty()) return result;
    const QDate open = d2.addDays(1);
    const D1ContractDoc& first = docs.first();
    if (docs.size() == 1) {
        // A termination alone employs nobody in the month.
        if (first.kind < 3) result.intervals.append({std::max(first.from, d1), open});
        return result;
    }
    QDate start = first.kind == 1 ? std::max(first.from, d1) : d1;
    int current = first.kind;
    int g = -1;
    for (int i = 1; i < docs.size(); ++i) {
        const D1ContractDoc& doc = docs[i];
        if (current > 2) {
            start = doc.from;
            current = doc.kind;
        } else if (doc.kind == 3) {
            result.intervals.append({start, doc.from.addDays(-1)});
            start = doc.from;
            current = 3;
            g = doc.g;
        }
    }
    if (current < 3) result.intervals.append({start, open});
    if (g >= 0) result.terminationCode = g == 1 ? 2 : 1;
    return result;
}

QStringList InsuredPeriods(const QDate& d1, const QDate& d2, bool continuing, const QVector<D1Interval>& employment,
                           const QVector<D1Interval>& unpaidLeaves)
{
    PeriodWriter w;
    w.next = continuing ? 1 : 0;   // a continuing period has no start day
    bool in = continuing;
    const QDate after = d2.addDays(1);
    for (QDate t = d1; t <= after; t = t.addDays(1)) {
        const bool insured = inside(employment, t) && !inside(unpaidLeaves, t);
        if (insured && !in) {
            // The day after the month only tells whether the last period goes on; a period
            // starting then belongs to the next month's declaration.
            if (t == after) break;
            w.write(t);
            in = true;
        } else if (!insured && in) {
            if (t == d1) --w.next;   // the period ended in the previous month
            else w.write(t.addDays(-1));
            in = false;
        }
    }
    return w.values;
}

QStringList UnpaidLeavePeriods(const QDate& d1, const QDate& d2, const QVector<D1Interval>& leaves)
{
    PeriodWriter w;
    if (leaves.isEmpty()) return w.values;
    w.next = leaves.first().from >= d1 ? 0 : 1;
    for (const D1Interval& leave : leaves) {
        if (leave.from >= d1 && leave.from <= d2) w.write(leave.from);
        if (leave.to >= d1 && leave.to <= d2) w.write(leave.to);
    }
    return w.values;
}
