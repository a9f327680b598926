#include "gridtools/grid_export.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "text/formats.h"

#include <QMimeData>

#include <algorithm>

namespace {

QStringList titleLevels(const RecordSet& set, const ExportColumn& c)
{
    QString t = c.title;
    if (t.isEmpty() && set.hasField(c.field)) t = set.fieldDef(set.fieldIndex(c.field)).label();
    return t.split(QLatin1Char('|'));
}

int levelCount(const RecordSet& set, const QVector<ExportColumn>& columns)
{
    int n = 1;
    for (const ExportColumn& c : columns) n = std::max(n, int(titleLevels(set, c).size()));
    return n;
}

// Header rows: a title with fewer levels than the deepest fills the rows below with its last part.
QVector<QStringList> headerRows(const RecordSet& set, const QVector<ExportColumn>& columns)
{
    const int levels = levelCount(set, columns);
    QVector<QStringList> rows(levels);
    for (const ExportColumn& c : columns) {
        const QStringList t = titleLevels(set, c);
        for (int l = 0; l < levels; ++l) rows[l] << (l < t.size() ? t[l] : (l == levels - 1 ? t.last() : QString()));
    }
    // A one-level title stands in the top row only.
    for (int i = 0; i < columns.size(); ++i)
        if (titleLevels(set, columns[i]).size() == 1 && levels > 1)
            for (int l = 1; l < levels; ++l) rows[l][i].clear();
    return rows;
}

// Visits every record in order and puts the set back where it was.
template <class F>
void forEachRow(RecordSet& set, F f)
{
    const int saved = set.recNo();
    for (int r = 0; r < set.recordCount(); ++r) {
        set.moveTo(r);
        f(r);
    }
    if (saved >= 0) set.moveTo(saved);
}

QString cellText(RecordSet& set, const ExportColumn& c)
{
    const int i = set.fieldIndex(c.field);
    return i < 0 ? QString() : set.field(i).displayText();
}

QVariant cellValue(RecordSet& set, const ExportColumn& c)
{
    const int i = set.fieldIndex(c.field);
    if (i < 0) return {};
    const FieldDef& d = set.fieldDef(i);
    const QVariant v = set.value(i);
    if (v.isNull()) return {};
    if (d.kind == FbColumn::Kind::Float) return v.toDouble();
    if (d.kind == FbColumn::Kind::Integer) return v.toLongLong();
    return set.field(i).displayText();
}

double footerValue(RecordSet& set, const ExportColumn& c)
{
    const int i = set.fieldIndex(c.field);
    double sum = 0;
    int count = 0;
    for (int r = 0; r < set.recordCount(); ++r) {
        const QVariant v = i < 0 ? QVariant() : set.rowValue(r, i);
        if (v.isNull()) continue;
        sum += v.toDouble();
        ++count;
    }
    switch (c.footer) {
    case ExportColumn::Footer::Sum: return sum;
    case ExportColumn::Footer::Average: return count ? sum / count : 0;
    case ExportColumn::Footer::Count: return set.recordCount();
    case ExportColumn::Footer::None: break;
    }
    return 0;
}

QString footerWord(ExportColumn::Footer f)
{
    switch (f) {
    case ExportColumn::Footer::Sum: return QStringLiteral("сума");
    case ExportColumn::Footer::Average: return QStringLiteral("средно");
    case ExportColumn::Footer::Count: return QStringLiteral("брой");
    case ExportColumn::Footer::None: break;
    }
    return {};
}

bool hasFooters(const QVector<ExportColumn>& columns)
{
    return std::any_of(columns.begin(), columns.end(), [](const ExportColumn& c) { return c.footer != ExportColumn::Footer::None; });
}

// A footer as the grid shows it, in the field's display format.
QString footerText(RecordSet& set, const ExportColumn& c)
{
    if (c.footer == ExportColumn::Footer::None) return {};
    const double v = footerValue(set, c);
    if (c.footer == ExportColumn::Footer::Count) return QString::number(qint64(v));
    const int i = set.fieldIndex(c.field);
    const QString format = i >= 0 && !set.fieldDef(i).displayFormat.isEmpty() ? set.fieldDef(i).displayFormat : QStringLiteral("#,##0.00");
    return FormatFloat(format, v);
}

QString csvQuote(const QString& s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString joinRows(RecordSet& set, const QVector<ExportColumn>& columns, const QString& sep, QString (*quote)(const QString&))
{
    QString out;
    for (const QStringList& h : headerRows(set, columns)) {
        QStringList q;
        for (const QString& t : h) q << quote(t);
        out += q.join(sep) + QStringLiteral("\r\n");
    }
    forEachRow(set, [&](int) {
        QStringList cells;
        for (const ExportColumn& c : columns) cells << quote(cellText(set, c));
        out += cells.join(sep) + QStringLiteral("\r\n");
    });
    if (hasFooters(columns)) {
        QStringList cells;
        for (const ExportColumn& c : columns) cells << quote(footerText(set, c));
        out += cells.join(sep) + QStringLiteral("\r\n");
    }
    return out;
}

QString noQuote(const QString& s) { return QString(s).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

} // namespace

QVector<ExportColumn> VisibleColumns(const RecordSet& set)
{
    QVector<ExportColumn> out;
    for (int i = 0; i < set.fieldCount(); ++i) {
        const FieldDef& d = set.fieldDef(i);
        if (!d.visible) continue;
        ExportColumn c;
        c.field = d.name;
        c.title = d.label();
        if (d.displayWidth > 0) c.width = d.displayWidth * 7;
        out.append(c);
    }
    return out;
}

void CheckExportable(const RecordSet& set)
{
    if (!set.isActive()) throw AppError(QStringLiteral("Данните не са отворени за четене!"));
    if (set.isEmpty()) throw AppError(QStringLiteral("Няма данни, които да бъдат записани в Excel формат!"));
}

Sheet GridToSheet(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape)
{
    CheckExportable(set);
    Sheet s;
    s.name = title;
    s.landscape = landscape;
    // Grid width × 40 is in 1/256 of a character.
    for (const ExportColumn& c : columns) s.columnWidths.append(c.width * 40 / 256.0);
    const QVector<QStringList> headers = headerRows(set, columns);
    for (const QStringList& h : headers) {
        QVector<SheetCell>& row = s.addRow();
        for (const QString& t : h) row.append(SheetCell{t.isEmpty() ? QVariant() : QVariant(t), true, 0});
    }
    s.frozenRows = int(headers.size());
    forEachRow(set, [&](int) {
        QVector<SheetCell>& row = s.addRow();
        for (const ExportColumn& c : columns) row.append(SheetCell{cellValue(set, c), false, 0});
    });
    if (hasFooters(columns)) {
        QVector<SheetCell>& words = s.addRow();
        for (const ExportColumn& c : columns) words.append(SheetCell{c.footer == ExportColumn::Footer::None ? QVariant() : QVariant(footerWord(c.footer)), true, 0});
        QVector<SheetCell>& values = s.addRow();
        for (const ExportColumn& c : columns)
            values.append(SheetCell{c.footer == ExportColumn::Footer::None ? QVariant() : QVariant(footerValue(set, c)), true, 0});
    }
    return s;
}

QByteArray GridToSpreadsheet(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape, bool xml)
{
    const Sheet s = GridToSheet(set, columns, title, landscape);
    return xml ? WriteXmlSpreadsheet(s) : WriteXlsx(s);
}

QString GridToText(RecordSet& set, const QVector<ExportColumn>& columns) { return joinRows(set, columns, QStringLiteral("\t"), noQuote); }

QString GridToCsv(RecordSet& set, const QVector<ExportColumn>& columns) { return joinRows(set, columns, QStringLiteral(","), csvQuote); }

QString GridToHtml(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title)
{
    QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n<table border=\"1\" cellspacing=\"0\">\n")
                    .arg(title.toHtmlEscaped());
    for (const QStringList& row : headerRows(set, columns)) {
        h += QStringLiteral("<tr>");
        for (const QString& t : row) h += QStringLiteral("<th>%1</th>").arg(t.toHtmlEscaped());
        h += QStringLiteral("</tr>\n");
    }
    forEachRow(set, [&](int) {
        h += QStringLiteral("<tr>");
        for (const ExportColumn& c : columns) {
            const int i = set.fieldIndex(c.field);
            const bool numeric = i >= 0 && set.fieldDef(i).isNumeric();
            const QString cell = numeric ? QStringLiteral("<td align=\"right\">%1</td>") : QStringLiteral("<td>%1</td>");
            h += cell.arg(cellText(set, c).toHtmlEscaped());
        }
        h += QStringLiteral("</tr>\n");
    });
    if (hasFooters(columns)) {
        h += QStringLiteral("<tr>");
        for (const ExportColumn& c : columns) h += QStringLiteral("<td align=\"right\"><b>%1</b></td>").arg(footerText(set, c).toHtmlEscaped());
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n</body></html>\n");
    return h;
}

QMimeData* GridToMimeData(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title)
{
    auto* m = new QMimeData;
    m->setText(GridToText(set, columns));
    m->setData(QStringLiteral("text/csv"), GridToCsv(set, columns).toUtf8());
    m->setHtml(GridToHtml(set, columns, title));
    m->setData(QStringLiteral("application/x-qt-windows-mime;value=\"XML Spreadsheet\""),
               WriteXmlSpreadsheet(GridToSheet(set, columns, title, false)));
    return m;
}

bool ReadXmlOption(Tdm& dm)
{
    try {
        return ReadOption(dm, QStringLiteral("XML")) == QLatin1String("1");
    } catch (const VeskError&) {
        return false;
    }
}
