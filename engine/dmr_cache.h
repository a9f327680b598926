#pragma once
// What the calculation module keeps between look-ups of one calculation.
#include "dmr.h"

#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <memory>

// A person's rows over a range of days, and a person's month: keys built without text.
struct PersonRange {
    int id = 0;
    qint64 d1 = 0, d2 = 0;
    bool operator==(const PersonRange&) const = default;
};
inline size_t qHash(const PersonRange& k, size_t seed = 0) { return qHashMulti(seed, k.id, k.d1, k.d2); }
inline PersonRange rangeKey(int id, const QDate& d1, const QDate& d2) { return {id, d1.toJulianDay(), d2.toJulianDay()}; }
inline qint64 personMonthKey(int id, const QDate& month) { return (qint64(id) << 32) ^ quint32(month.toJulianDay()); }

struct TDMR::Cache {
    // Prepared statements live as long as the module: preparing is not a look-up.
    QHash<QString, std::shared_ptr<FbStatement>> statements;

    // Scalar look-ups by a key of their arguments.
    QHash<QString, QVariant> scalars;
    std::map<QDate, bool> workingDays;
    QHash<QString, QVector<InsPerc>> insPerc;
    QHash<QString, QVector<SlotMapping>> slots;
    QHash<int, QHash<int, QVector<std::pair<int, int>>>> taxation;  // version -> extra sum -> (type, IN_HOL)
    // Income-tax scale rows (OVER_SUMA, SUMA, PERCENT), greatest threshold first, by day and scale.
    QHash<qint64, QVector<std::array<QVariant, 3>>> taxScales;

    // Per person and per line; the key holds the range where the rows depend on it.
    QHash<PersonRange, QVector<ContractRow>> contracts;
    QHash<PersonRange, QVector<SickRow>> sicks;
    QHash<PersonRange, QVector<LeaveRow>> leaves;
    QHash<int, QVector<LeaveRow>> unpaidLeaves;   // every unpaid leave of the person
    QHash<PersonRange, bool> disabled;
    QHash<qint64, PrevMonthSource> prevMonth;
    QHash<int, QVector<ExtraSumRow>> lineExtras;
    QHash<int, double> deductions;
    QHash<qint64, double> advances;

    void clearData()
    {
        scalars.clear();
        workingDays.clear();
        insPerc.clear();
        slots.clear();
        taxation.clear();
        taxScales.clear();
        contracts.clear();
        sicks.clear();
        leaves.clear();
        unpaidLeaves.clear();
        disabled.clear();
        prevMonth.clear();
        lineExtras.clear();
        deductions.clear();
        advances.clear();
    }

    template <typename F>
    QVariant memo(bool on, const QString& key, F&& fresh)
    {
        return memoT(on, scalars, key, std::forward<F>(fresh));
    }

    template <typename K, typename V, typename F>
    static V memoT(bool on, QHash<K, V>& map, const K& key, F&& fresh)
    {
        if (!on) return V(fresh());
        const auto it = map.constFind(key);
        if (it != map.constEnd()) return it.value();
        V v = V(fresh());
        map.insert(key, v);
        return v;
    }
};
