/*
 * Finds report columns and values by field name and applies the rules the reports share: it joins
 * a labour-code article into one text, picks one of three stored service lengths by PRACTICE_ID,
 * and detects a new whole year of service in 360-day units.
 */
#include "personnel_reports.h"

#include "text/text_utils.h"

namespace personnel {

int ReportTable::column(const QString& field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return i;
    return -1;
}

QVariant ReportTable::value(size_t row, const QString& field) const
{
    const int c = column(field);
    // An unknown field or a row past the end gives a null value.
    return c < 0 || row >= rows.size() ? QVariant() : rows[row].value(c);
}

QString ArticleText(const QVariant& member, const QVariant& paragraph, const QVariant& point, const QVariant& name)
{
    if (member.isNull() && name.isNull())
        return {};
    return QStringLiteral("чл. ") + member.toString() + QStringLiteral(", ал. ") + paragraph.toString() +
           QStringLiteral(", т. ") + point.toString() + QStringLiteral(", текст: ") + name.toString();
}

std::optional<int> ChosenServiceLength(int practiceId, int total, int speciality, int company)
{
    switch (practiceId) {
    case 1: return total;
    case 2: return speciality;
    case 3: return company;
    default: return std::nullopt;
    }
}

std::optional<WholeYearOfService> WholeYearCompleted(int atFrom, int atEnd, const QDate& from)
{
    const int years = SplitDays360(atFrom).years;
    // Nothing is returned unless the whole years grow. For example, 11 whole years at `from` and
    // 12 at the end give a length of 12 whole years, dated when the days still missing at `from`
    // have run.
    if (SplitDays360(atEnd).years <= years)
        return std::nullopt;
    WholeYearOfService r;
    r.length = ComposeDays360(years + 1, 0, 0);
    r.onDate = FixedTermEnd(r.length - atFrom, from);
    return r;
}

}  // namespace personnel
