#pragma once
// One declaration form 1 record while it is being filled: values addressed by field name,
// the format fields kept in their own number format, and the contribution mapping that
// adds percentages into them.
#include "d1_layout.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVector>

// One row of the contribution mapping: the target positions (1-based; 0 none; negative
// for the compensation record, below -1000 offset by 1000) and the columns whose
// percentages go there.
struct D1Mapping {
    int noiE = 0;
    int noiW = 0;
    QString percE, percW;
};

using D1Numbers = QHash<QString, double>;   // a row's numbers by upper-case column name

// The insured person as the record names them.
struct D1Identity {
    QString tabNumber, name, surname, family, egn;
    bool foreigner = false;
    QDate birthday;
    int sexId = 0;
    QString post, district, city, address;

    QString fullName() const;
};   // a row's numbers by upper-case column name

class D1Draft {
public:
    explicit D1Draft(const D1LayoutDef& def);

    // Setting a field the layout does not have does nothing: the layouts share names.
    void set(const QString& name, const QString& value);
    void setAmount(const QString& name, double value);   // "0.00"
    void setCount(const QString& name, double value);    // "0", rounded
    QString get(const QString& name) const;
    bool isZero(const QString& name) const;
    // Every format field at its format applied to 0.
    void zeroFormats();
    // The named format fields at their format applied to 0.
    void zero(std::initializer_list<const char*> names);
    void copyFrom(const D1Draft& other, int count);   // the first `count` positions
    // Adds the mapped percentages into the format fields (main record: positive targets;
    // compensation record: negative ones), then re-formats every format field.
    void applyMapping(const QVector<D1Mapping>& mapping, const D1Numbers& numbers, bool compensation);

    const QStringList& values() const { return m_values; }
    const D1LayoutDef& def() const { return *m_def; }

private:
    const D1LayoutDef* m_def;
    QStringList m_values;
};

// Fields 1-7 (month, year, employer, the person); in the 2007-2014 layout also the address
// of 2007-2010 (8-11) and a foreigner's birth date and sex (74-77).
void FillD1Identity(D1Draft& r, const QDate& month, const QString& bulstat, const D1Identity& who);

// A value of a numbers row; 0 for a missing column.
inline double Num(const D1Numbers& numbers, const char* column)
{
    return numbers.value(QLatin1String(column), 0.0);
}
