#pragma once
// The personnel reports as plain data: a report is a list of columns and rows of values
// that a grid shows and a printout lays out. And the rules they apply that are not a
// database selection: the labour-code article as text, the service length chosen for
// seniority and the day a whole year of service is completed.
#include "db/fb.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace personnel {

struct ReportColumn {
    QString field;
    QString label;
    FbColumn::Kind kind = FbColumn::Kind::Text;
    int size = 0;              // characters of a text
    QString displayFormat;     // "0.00", "dd.MM.yyyy"
};

struct ReportTable {
    QVector<ReportColumn> columns;
    std::vector<QVariantList> rows;   // one value per column
    int column(const QString& field) const;
    QVariant value(size_t row, const QString& field) const;
};

// "чл. 325, ал. 1, т. 1, текст: ..." (empty parts as empty text); "" without an article.
QString ArticleText(const QVariant& member, const QVariant& paragraph, const QVariant& point, const QVariant& name);

// The stored service length that PRACTICE_ID chooses: 1 total, 2 in the speciality,
// 3 in the company; none for any other value.
std::optional<int> ChosenServiceLength(int practiceId, int total, int speciality, int company);

struct WholeYearOfService {
    int length = 0;   // the whole years reached, in 360-day units
    QDate onDate;     // the day they are reached
};
// A whole year of service completed between `from` and the end of a period: `atFrom` is
// the service on `from`, `atEnd` at the end of the period. None when the whole years do
// not grow.
std::optional<WholeYearOfService> WholeYearCompleted(int atFrom, int atEnd, const QDate& from);

}  // namespace personnel
