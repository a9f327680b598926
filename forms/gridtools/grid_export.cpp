#include "gridtools/grid_export.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "text/formats.h"

#include <QMimeData>
#include <QRegularExpression>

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

const FieldDef* fieldOf(const RecordSet& set, const ExportColumn& c)
{
    const int i = set.fieldIndex(c.field);
    return i < 0 ? nullptr : &set.fieldDef(i);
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
    if (d.kind == FbColumn::Kind::Date) return v.toDate();
    if (d.kind == FbColumn::Kind::DateTime) return v.toDateTime();
    return set.field(i).displayText();
}

// A number as a data file writes it: no thousands separator, "." before the decimals the
// field's format shows.
QString plainNumber(const FieldDef* d, double v)
{
    const QString format = d ? d->effectiveEditFormat() : QString();
    if (!format.isEmpty()) return FormatFloat(format, v);
    return d && d->kind == FbColumn::Kind::Integer ? QString::number(qint64(v)) : QString::number(v, 'g', 15);
}

// A text that a spreadsheet would read as a number (and so lose "0012"'s zeros).
bool looksNumeric(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?\\s*$"));
    return re.match(s).hasMatch();
}

double footerValue(RecordSet& set, const ExportColumn& c);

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

// A CSV text field: a text a spreadsheet would take for a number is written as the
// formula ="0012" so that it stays text; the rest quoted only where needed.
QString csvText(const QString& s)
{
    if (looksNumeric(s)) return QStringLiteral("\"=\"\"%1\"\"\"").arg(s.trimmed());
    return csvQuote(s);
}

// The cells of one record (or, with `footer`, of the footer row) as a data file writes
// them: numbers plain, texts as `text` makes them.
QStringList dataCells(RecordSet& set, const QVector<ExportColumn>& columns, bool footer, QString (*text)(const QString&))
{
    QStringList cells;
    for (const ExportColumn& c : columns) {
        const FieldDef* d = fieldOf(set, c);
        if (footer) {
            if (c.footer == ExportColumn::Footer::None) cells << QString();
            else if (c.footer == ExportColumn::Footer::Count) cells << QString::number(set.recordCount());
            else cells << plainNumber(d, footerValue(set, c));
            continue;
        }
        const QVariant v = d ? set.value(set.fieldIndex(c.field)) : QVariant();
        if (d && d->isNumeric() && !v.isNull()) cells << plainNumber(d, v.toDouble());
        else cells << text(cellText(set, c));
    }
    return cells;
}

// Header rows, then a line per record and the footers, each cell made by `cell`.
QString joinRows(RecordSet& set, const QVector<ExportColumn>& columns, const QString& sep, QString (*quote)(const QString&),
                 bool plainNumbers)
{
    QString out;
    for (const QStringList& h : headerRows(set, columns)) {
        QStringList q;
        for (const QString& t : h) q << quote(t);
        out += q.join(sep) + QStringLiteral("\r\n");
    }
    forEachRow(set, [&](int) {
        QStringList cells;
        if (plainNumbers) cells = dataCells(set, columns, false, quote);
        else for (const ExportColumn& c : columns) cells << quote(cellText(set, c));
        out += cells.join(sep) + QStringLiteral("\r\n");
    });
    if (hasFooters(columns)) {
        QStringList cells;
        if (plainNumbers) cells = dataCells(set, columns, true, quote);
        else for (const ExportColumn& c : columns) cells << quote(footerText(set, c));
        out += cells.join(sep) + QStringLiteral("\r\n");
    }
    return out;
}

QString htmlNumberCell(const QString& plain, const QString& format, const QString& shown, bool bold)
{
    const QString sdnum = format.isEmpty() ? QString() : QStringLiteral(" sdnum=\"1033;0;%1\"").arg(format.toHtmlEscaped());
    return QStringLiteral("<td align=\"right\" x:num=\"%1\" sdval=\"%1\"%2>%3</td>")
        .arg(plain, sdnum, bold ? QStringLiteral("<b>%1</b>").arg(shown) : shown);
}

QString noQuote(const QString& s) { return QString(s).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

} // namespace

QString SpreadsheetNumberFormat(const FieldDef& d)
{
    switch (d.kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float:
        // The program's number formats are written as spreadsheets read them.
        return d.displayFormat;
    case FbColumn::Kind::Date: {
        if (d.displayFormat.isEmpty()) return QStringLiteral("dd.mm.yyyy");
        return QString(d.displayFormat).replace(QLatin1String("MM"), QLatin1String("mm"));
    }
    case FbColumn::Kind::DateTime: return QStringLiteral("dd.mm.yyyy hh:mm");
    default: return {};
    }
}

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
        for (const ExportColumn& c : columns) {
            const FieldDef* d = fieldOf(set, c);
            row.append(SheetCell{cellValue(set, c), false, 0, d ? SpreadsheetNumberFormat(*d) : QString()});
        }
    });
    if (hasFooters(columns)) {
        QVector<SheetCell>& words = s.addRow();
        for (const ExportColumn& c : columns) words.append(SheetCell{c.footer == ExportColumn::Footer::None ? QVariant() : QVariant(footerWord(c.footer)), true, 0});
        QVector<SheetCell>& values = s.addRow();
        for (const ExportColumn& c : columns) {
            const FieldDef* d = fieldOf(set, c);
            const bool count = c.footer == ExportColumn::Footer::Count;
            values.append(SheetCell{c.footer == ExportColumn::Footer::None ? QVariant() : QVariant(footerValue(set, c)), true, 0,
                                    d && !count ? SpreadsheetNumberFormat(*d) : QString()});
        }
    }
    return s;
}

QByteArray GridToSpreadsheet(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title, bool landscape, bool xml)
{
    const Sheet s = GridToSheet(set, columns, title, landscape);
    return xml ? WriteXmlSpreadsheet(s) : WriteXlsx(s);
}

QString GridToText(RecordSet& set, const QVector<ExportColumn>& columns)
{
    return joinRows(set, columns, QStringLiteral("\t"), noQuote, false);
}

QString GridToCsv(RecordSet& set, const QVector<ExportColumn>& columns)
{
    return joinRows(set, columns, QStringLiteral(","), csvText, true);
}

QString GridToHtml(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title)
{
    // x:num/x:str and sdval/sdnum tell the two common spreadsheet programs a cell's value and
    // type, so that pasted or opened amounts are numbers and "0012" stays text.
    QString h = QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
                               "<title>%1</title></head><body>\n<table border=\"1\" cellspacing=\"0\">\n")
                    .arg(title.toHtmlEscaped());
    for (const QStringList& row : headerRows(set, columns)) {
        h += QStringLiteral("<tr>");
        for (const QString& t : row) h += QStringLiteral("<th>%1</th>").arg(t.toHtmlEscaped());
        h += QStringLiteral("</tr>\n");
    }
    forEachRow(set, [&](int) {
        h += QStringLiteral("<tr>");
        for (const ExportColumn& c : columns) {
            const FieldDef* d = fieldOf(set, c);
            const QVariant v = d ? set.value(set.fieldIndex(c.field)) : QVariant();
            const QString shown = cellText(set, c).toHtmlEscaped();
            if (d && d->isNumeric() && !v.isNull()) h += htmlNumberCell(plainNumber(d, v.toDouble()), SpreadsheetNumberFormat(*d), shown, false);
            else if (looksNumeric(cellText(set, c))) h += QStringLiteral("<td x:str style=\"mso-number-format:'\\@'\" sdnum=\"1033;0;@\">%1</td>").arg(shown);
            else h += QStringLiteral("<td>%1</td>").arg(shown);
        }
        h += QStringLiteral("</tr>\n");
    });
    if (hasFooters(columns)) {
        h += QStringLiteral("<tr>");
        const QStringList plain = dataCells(set, columns, true, noQuote);
        for (int i = 0; i < columns.size(); ++i) {
            const ExportColumn& c = columns[i];
            const FieldDef* d = fieldOf(set, c);
            if (c.footer == ExportColumn::Footer::None) h += QStringLiteral("<td></td>");
            else h += htmlNumberCell(plain[i], d && c.footer != ExportColumn::Footer::Count ? SpreadsheetNumberFormat(*d) : QString(),
                                     footerText(set, c).toHtmlEscaped(), true);
        }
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
