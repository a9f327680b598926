/*
 * Holds one declaration form 1 record as strings indexed by a layout definition's positions and
 * looked up by field name. Format fields start and end in their own number format: the constructor
 * zeroes them, applyMapping adds mapped percentages and re-formats them, and zero() resets chosen
 * ones. FillD1Identity writes the month and person fields, some only in the Noi layout.
 */
#include "d1_draft.h"

#include "text/formats.h"
#include "text/text_utils.h"

// The layout definition is held by pointer and must outlive the draft; non-format fields start
// empty.
D1Draft::D1Draft(const D1LayoutDef& def) : m_def(&def), m_values(def.size(), QString())
{
    zeroFormats();
}

void D1Draft::set(const QString& name, const QString& value)
{
    const int i = m_def->indexOf(name);
    if (i >= 0) m_values[i] = value;
}

void D1Draft::setAmount(const QString& name, double value)
{
    set(name, FormatFloat(QStringLiteral("0.00"), value));
}

void D1Draft::setCount(const QString& name, double value)
{
    set(name, FormatFloat(QStringLiteral("0"), value));
}

QString D1Draft::get(const QString& name) const
{
    const int i = m_def->indexOf(name);
    return i >= 0 ? m_values[i] : QString();
}

bool D1Draft::isZero(const QString& name) const
{
    return get(name).toDouble() == 0.0;
}

void D1Draft::zeroFormats()
{
    const auto& fields = m_def->fields();
    for (int i = 0; i < fields.size(); ++i)
        if (!fields[i].format.isEmpty()) m_values[i] = FormatFloat(fields[i].format, 0.0);
}

void D1Draft::zero(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const int i = m_def->indexOf(QLatin1String(name));
        // Names that are not format fields are skipped, so zeroing a plain field changes nothing.
        if (i >= 0 && !m_def->fields()[i].format.isEmpty()) m_values[i] = FormatFloat(m_def->fields()[i].format, 0.0);
    }
}

void D1Draft::copyFrom(const D1Draft& other, int count)
{
    for (int i = 0; i < count && i < m_values.size(); ++i) m_values[i] = other.m_values[i];
}

void D1Draft::applyMapping(const QVector<D1Mapping>& mapping, const D1Numbers& numbers, bool compensation)
{
    const auto& fields = m_def->fields();
    QVector<double> sums(fields.size(), 0.0);
    // Sums start from the current values, so percentages add to what is already there, and two
    // mapping rows aimed at one position accumulate.
    for (int i = 0; i < fields.size(); ++i) sums[i] = m_values[i].toDouble();
    auto target = [&](int v) {
        // The main record takes positive positions. The compensation record takes negative ones
        // made positive, with 1000 removed below -1000: -1005 becomes 5 and -3 becomes 3. Anything
        // else maps to 0, which add() rejects.
        if (!compensation) return v > 0 ? v : 0;
        if (v >= 0) return 0;
        if (v < -1000) v += 1000;
        return -v;
    };
    // Only format fields take percentages; a target outside the layout is no field of it.
    auto add = [&](int position, const QString& column) {
        const int i = position - 1;
        if (column.trimmed().isEmpty() || i < 0 || i >= fields.size() || fields[i].format.isEmpty()) return;
        sums[i] += numbers.value(column.trimmed().toUpper(), 0.0);
    };
    for (const D1Mapping& m : mapping) {
        add(target(m.noiE), m.percE);
        add(target(m.noiW), m.percW);
    }
    for (int i = 0; i < fields.size(); ++i)
        if (!fields[i].format.isEmpty()) m_values[i] = FormatFloat(fields[i].format, sums[i]);
}

QString D1Identity::fullName() const
{
    // Empty parts leave double spaces that simplified() collapses: name "A", empty surname and
    // family "C" give "A C".
    return QStringList{name.trimmed(), surname.trimmed(), family.trimmed()}.join(QLatin1Char(' ')).simplified();
}

void FillD1Identity(D1Draft& r, const QDate& month, const QString& bulstat, const D1Identity& who)
{
    r.set(QStringLiteral("F1"), QString::number(month.month()));
    r.set(QStringLiteral("F2"), QString::number(month.year()));
    r.set(QStringLiteral("F3"), bulstat.trimmed());
    r.set(QStringLiteral("F4"), who.egn.trimmed());
    r.set(QStringLiteral("F5"), who.foreigner ? QStringLiteral("2") : QStringLiteral("0"));
    r.set(QStringLiteral("F6"), UpperCaseBG(who.family.trimmed()));
    // F7 holds the upper-cased initials of name and surname.
    r.set(QStringLiteral("F7"), UpperCaseBG(who.name.trimmed().left(1) + who.surname.trimmed().left(1)));
    if (r.def().layout() != D1Layout::Noi) return;
    // The address fields are written only for years up to 2010.
    if (month.year() - 2006 <= 4) {
        r.set(QStringLiteral("F8"), who.post.trimmed());
        r.set(QStringLiteral("F9"), UpperCaseBG(who.district.trimmed()));
        r.set(QStringLiteral("F10"), UpperCaseBG(who.city.trimmed()));
        r.set(QStringLiteral("F11"), UpperCaseBG(who.address.trimmed()));
    }
    if (who.foreigner && who.birthday.isValid()) {
        r.set(QStringLiteral("F74"), QString::number(who.birthday.day()));
        r.set(QStringLiteral("F75"), QString::number(who.birthday.month()));
        r.set(QStringLiteral("F76"), QString::number(who.birthday.year()));
        // F77 holds sexId minus one.
        r.set(QStringLiteral("F77"), QString::number(who.sexId - 1));
    }
}
