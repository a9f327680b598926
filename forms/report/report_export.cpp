/*
 * Turns laid-out pages into plain text, HTML, CSV or a spreadsheet sheet; the PDF export paints
 * the pages instead. linesOf groups each page's texts into lines of output, and columnEdges with
 * columnOf map each text to a table column. A column is the rounded left edge of a text, collected
 * over every page, so one column index means the same position across the whole form. Only Text
 * items take part in the lines; frames and lines are dropped, except that the text export's left
 * origin counts them too.
 */
#include "report/report_export.h"

#include "db/errors.h"
#include "report/report_paint.h"
#include "text/codepage.h"
#include "text/formats.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A text of a placed band, for the exports that ignore the painted geometry.
struct Cell {
    const PlacedItem* item;
    QString text;
};
// One line of output: texts at about the same height within one band, left to right.
using Line = QVector<Cell>;

QVector<Line> linesOf(const LaidOutReport& r, int pageIndex)
{
    const ReportPage& page = r.pages[pageIndex];
    // Key: band, then the item's top in whole millimetres within the band (texts on one
    // printed line rarely differ by more than that).
    QMap<QPair<int, int>, Line> lines;
    for (const PlacedItem& it : page.items) {
        if (it.kind != ReportItem::Kind::Text) continue;
        const double bandTop = page.bands[it.band].top;
        // Tops fall into 3 mm steps below the band's top: a text 4.5 mm down gets key 1, one at
        // 2.9 mm key 0, so they land on separate lines.
        const int rowKey = int(std::floor((it.rect.top() - bandTop) / 3.0));
        lines[{it.band, rowKey}].append({&it, r.textOf(it, pageIndex)});
    }
    QVector<Line> out;
    // QMap iterates in key order, so lines come out band by band and top to bottom within a band.
    for (Line& l : lines) {
        // Stable sort keeps insertion order for texts with the same left edge.
        std::stable_sort(l.begin(), l.end(), [](const Cell& a, const Cell& b) { return a.item->rect.left() < b.item->rect.left(); });
        out.append(l);
    }
    return out;
}

QVector<int> columnEdges(const LaidOutReport& r)
{
    QVector<int> edges;
    for (const ReportPage& p : r.pages)
        for (const PlacedItem& it : p.items)
            if (it.kind == ReportItem::Kind::Text) edges.append(qRound(it.rect.left()));
    std::sort(edges.begin(), edges.end());
    // Distinct edges in ascending order; texts whose left edges round to the same millimetre share
    // a column.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

int columnOf(const QVector<int>& edges, const PlacedItem& it)
{
    // Every text's rounded left edge is in `edges`, so lower_bound finds its exact index.
    return int(std::lower_bound(edges.begin(), edges.end(), qRound(it.rect.left())) - edges.begin());
}

bool isRightAligned(const PlacedItem& it) { return it.align & Qt::AlignRight; }

// "1 234.50", "-12", "0.000": a number as the program's formats write it.
QVariant numberOf(const QString& text)
{
    // Accepts digits grouped in threes by a space or a no-break space, or ungrouped digits, with
    // an optional sign and decimals; "1 234.50" passes, "12.3.4" and "1,5" do not.
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}([ \\x{00A0}]?\\d{3})*(\\.\\d+)?$|^-?\\d+(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !re.match(t).hasMatch()) return {};
    bool ok = false;
    // No-break spaces are removed before parsing; the rest of the text goes to ParseFloat as it
    // is.
    const double v = ParseFloat(QString(t).remove(QChar(0x00A0)), &ok);
    return ok ? QVariant(v) : QVariant();
}

QVariant cellValue(const Cell& c)
{
    // Only right-aligned texts may become numbers, so a left-aligned code such as "0012" stays
    // text.
    if (isRightAligned(*c.item)) {
        const QVariant n = numberOf(c.text);
        if (n.isValid()) return n;
    }
    return c.text;
}

QString htmlEscape(const QString& s) { return s.toHtmlEscaped(); }

QString csvQuote(const QString& s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Millimetres per character of the text export: about a 10-pitch typewriter's.
constexpr double MmPerChar = 2.1;

} // namespace

ReportFileKind ReportFileKindOf(const QString& fileName)
{
    // Only the part after the last dot counts, uppercased, so "a.Csv" is CSV; a name without a
    // suffix is text.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("HTML") || ext == QLatin1String("HTM")) return ReportFileKind::Html;
    if (ext == QLatin1String("CSV")) return ReportFileKind::Csv;
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) return ReportFileKind::Spreadsheet;
    if (ext == QLatin1String("PDF")) return ReportFileKind::Pdf;
    return ReportFileKind::Text;
}

QString ReportToText(const LaidOutReport& r)
{
    QString out;
    const double left = r.pages.isEmpty() ? 0 : 1e9;
    double minLeft = left;
    for (const ReportPage& p : r.pages)
        for (const PlacedItem& it : p.items) minLeft = std::min(minLeft, it.rect.left());
    for (int pi = 0; pi < r.pageCount(); ++pi) {
        // A form feed separates pages, so a printer starts each one on a new sheet.
        if (pi > 0) out += QLatin1Char('\f');
        for (const Line& line : linesOf(r, pi)) {
            QString s;
            for (const Cell& c : line) {
                const QString t = c.text.simplified();
                if (t.isEmpty()) continue;
                // Millimetres become character columns: with minLeft 15, a box from 57 to 82 mm
                // spans columns 20 to 32, and right-aligned "1 234.50" (8 characters) starts at
                // 24.
                const int from = qRound((c.item->rect.left() - minLeft) / MmPerChar);
                const int to = qRound((c.item->rect.right() - minLeft) / MmPerChar);
                int at = from;
                if (c.item->align & Qt::AlignRight) at = std::max(from, to - int(t.size()));
                else if (c.item->align & Qt::AlignHCenter) at = std::max(from, (from + to - int(t.size())) / 2);
                // Never overwrite the text before: keep one blank after it.
                if (!s.isEmpty()) at = std::max(at, int(s.size()) + 1);
                s = s.leftJustified(at, QLatin1Char(' ')) + t;
            }
            out += s + QStringLiteral("\r\n");
        }
    }
    return out;
}

QString ReportToHtml(const LaidOutReport& r)
{
    const QVector<int> edges = columnEdges(r);
    QString h = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                               "<style>table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}"
                               "td{padding:1px 4px;vertical-align:top}.n{text-align:right}"
                               ".page{page-break-after:always;margin-bottom:2em}</style>\n</head>\n<body>\n")
                    .arg(htmlEscape(r.title));
    for (int pi = 0; pi < r.pageCount(); ++pi) {
        h += QStringLiteral("<table class=\"page\">\n");
        for (const Line& line : linesOf(r, pi)) {
            h += QStringLiteral("<tr>");
            int col = 0;
            for (const Cell& c : line) {
                // A second text in the same column moves to the next one, so cells never go back
                // left.
                const int at = std::max(columnOf(edges, *c.item), col);
                // An empty spanning cell fills the skipped columns, so later texts stay under
                // their edge.
                if (at > col) h += QStringLiteral("<td colspan=\"%1\"></td>").arg(at - col);
                QString t = htmlEscape(c.text);
                if (c.item->style & Bold) t = QStringLiteral("<b>%1</b>").arg(t);
                h += isRightAligned(*c.item) ? QStringLiteral("<td class=\"n\">%1</td>").arg(t) : QStringLiteral("<td>%1</td>").arg(t);
                col = at + 1;
            }
            h += QStringLiteral("</tr>\n");
        }
        h += QStringLiteral("</table>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

QString ReportToCsv(const LaidOutReport& r)
{
    const QVector<int> edges = columnEdges(r);
    QString out;
    for (int pi = 0; pi < r.pageCount(); ++pi) {
        for (const Line& line : linesOf(r, pi)) {
            QStringList cells;
            for (const Cell& c : line) {
                const int at = columnOf(edges, *c.item);
                while (cells.size() < at) cells << QString();
                // Texts are sorted left to right, so a text whose column is already filled can
                // only be in the last cell; it joins that cell after a blank.
                if (cells.size() > at) cells.last() += QLatin1Char(' ') + c.text;
                else cells << csvQuote(c.text);
            }
            out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    }
    return out;
}

Sheet ReportToSheet(const LaidOutReport& r)
{
    const QVector<int> edges = columnEdges(r);
    Sheet sheet;
    sheet.name = r.title;
    sheet.landscape = r.orientation == QPageLayout::Landscape;
    for (int i = 0; i < edges.size(); ++i)
        sheet.columnWidths.append(i + 1 < edges.size() ? std::max(4.0, (edges[i + 1] - edges[i]) / MmPerChar) : 12.0);
    for (int pi = 0; pi < r.pageCount(); ++pi) {
        for (const Line& line : linesOf(r, pi)) {
            QVector<SheetCell>& row = sheet.addRow();
            for (const Cell& c : line) {
                const int at = columnOf(edges, *c.item);
                while (row.size() <= at) row.append(SheetCell());
                // A column already holding a value gets the new text appended, which turns it into
                // text.
                if (!row[at].value.isNull() && row[at].value.isValid())
                    row[at].value = row[at].value.toString() + QLatin1Char(' ') + c.text;
                else
                    row[at] = SheetCell{cellValue(c), bool(c.item->style & Bold), 0};
            }
        }
    }
    return sheet;
}

QByteArray EncodeTextFile(const QString& text)
{
    // When tryEncode yields bytes they are used as they are.
    if (auto bytes = Win1251::tryEncode(text)) return *bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray ExportReport(const LaidOutReport& r, const QString& fileName, bool xmlSpreadsheet)
{
    switch (ReportFileKindOf(fileName)) {
    // HTML is always UTF-8, matching the charset its head declares.
    case ReportFileKind::Html: return ReportToHtml(r).toUtf8();
    case ReportFileKind::Csv: return EncodeTextFile(ReportToCsv(r));
    case ReportFileKind::Spreadsheet: {
        const Sheet s = ReportToSheet(r);
        return xmlSpreadsheet ? WriteXmlSpreadsheet(s) : WriteXlsx(s);
    }
    case ReportFileKind::Pdf: return ReportToPdf(r);
    // Text breaks out of the switch, so it shares the final return with any kind not handled
    // above.
    case ReportFileKind::Text: break;
    }
    return EncodeTextFile(ReportToText(r));
}
