#include "line_record.h"

#include "db/errors.h"
#include "text/text_utils.h"

#include <QTime>

namespace {

constexpr const char* kColumnNames[] = {
#define VESK_NAME(n) #n,
    VESK_LINE_COLUMNS(VESK_NAME)
#undef VESK_NAME
};

}

LineLayout::LineLayout(QStringList names) : m_names(std::move(names))
{
    for (int i = 0; i < m_names.size(); ++i) m_index.insert(m_names[i].toUpper(), i);
    for (size_t c = 0; c < size_t(C::Count); ++c) {
        const int i = indexOf(QLatin1String(kColumnNames[c]));
        if (i < 0)
            throw AppError(QStringLiteral("Липсва колона %1 в MONTH_DATA!").arg(QLatin1String(kColumnNames[c])));
        m_cols[c] = i;
    }
    for (int n = 1; n <= 30; ++n) {
        m_pe[size_t(n)] = indexOf(QStringLiteral("PE%1").arg(n));
        m_pw[size_t(n)] = indexOf(QStringLiteral("PW%1").arg(n));
        m_se[size_t(n)] = indexOf(QStringLiteral("SE%1").arg(n));
        m_sw[size_t(n)] = indexOf(QStringLiteral("SW%1").arg(n));
    }
}

LineRecord::LineRecord(std::shared_ptr<const LineLayout> layout, FbRow values, QDate forMonth)
    : m_layout(std::move(layout)), m_values(std::move(values)), m_forMonth(forMonth)
{
    m_values.resize(m_layout->size());
}

double LineRecord::numAt(int index) const
{
    const QVariant& v = m_values[index];
    return v.isNull() ? 0.0 : v.toDouble();
}

double LineRecord::hoursFraction() const { return DayFraction(value(C::HOURS)); }

double DecimalHours(const QVariant& time)
{
    if (time.isNull()) return 0;
    const QTime t = time.toTime();
    return t.hour() + roundx(2, t.minute() / 60.0);
}

double DayFraction(const QVariant& time)
{
    if (time.isNull()) return 0;
    return time.toTime().msecsSinceStartOfDay() / 86400000.0;
}
