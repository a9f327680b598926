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
        const int rowKey = int(std::floor((it.rect.top() - bandTop) / 3.0));
        lines[{it.band, rowKey}].append({&it, r.textOf(it, pageIndex)});
    }
    QVector<Line> out;
    for (Line& l : lines) {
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
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

int columnOf(const QVector<int>& edges, const PlacedItem& it)
{
    return int(std::lower_bound(edges.begin(), edges.end(), qRound(it.rect.left())) - edges.begin());
}

bool isRightAligned(const PlacedItem& it) { return it.align & Qt::AlignRight; }

// "1 234.50", "-12", "0.000": a number as the program's formats write it.
QVariant numberOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}([ \\x{00A0}]?\\d{3})*(\\.\\d+)?$|^-?\\d+(\\.\\d+)?$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !re.match(t).hasMatch()) return {};
    bool ok = false;
    const double v = ParseFloat(QString(t).remove(QChar(0x00A0)), &ok);
    return ok ? QVariant(v) : QVariant();
}

// The spreadsheet format a number was shown in: its decimals and thousands grouping.
QString numberFormatOf(const QString& text)
{
    const QString t = text.trimmed();
    const int point = int(t.indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? 0 : int(t.size()) - point - 1;
    const bool grouped = t.contains(QLatin1Char(' ')) || t.contains(QChar(0x00A0));
    QString f = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) f += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return f;
}

// A right-aligned text that reads as a number, as the number (in the decimals it was shown with).
QString plainNumberOf(const Cell& c)
{
    if (!isRightAligned(*c.item)) return {};
    const QVariant n = numberOf(c.text);
    if (!n.isValid()) return {};
    QString t = c.text.trimmed();
    return t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
}

SheetCell sheetCellOf(const Cell& c)
{
    const bool bold = c.item->style & Bold;
    if (isRightAligned(*c.item)) {
        const QVariant n = numberOf(c.text);
        if (n.isValid()) return SheetCell{n, bold, 0, numberFormatOf(c.text)};
    }
    // A date alone in its box is a date.
    const QDate d = QDate::fromString(c.text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) return SheetCell{d, bold, 0, QStringLiteral("dd.mm.yyyy")};
    return SheetCell{c.text, bold, 0};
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
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("HTML") || ext == QLatin1String("HTM")) return ReportFileKind::Html;
    if (ext == QLatin1String("CSV")) return ReportFileKind::Csv;
    if (ext == QLatin1String("XLSX")) return ReportFileKind::Spreadsheet;
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XML")) return ReportFileKind::XmlSpreadsheet;
    if (ext == QLatin1String("PDF")) return ReportFileKind::Pdf;
    return ReportFileKind::Text;
}

QString ReportToText(const LaidOutReport& r)
{
    // Columns start at the texts' left edges across the whole form; each column is as wide
    // as the longest text that stays within it, so rows and their titles line up. A text
    // that spans several columns (a title) runs on over them.
    const QVector<int> edges = columnEdges(r);
    auto spansOne = [&](const PlacedItem& it) {
        const int col = columnOf(edges, it);
        return col + 1 >= edges.size() || qRound(it.rect.right()) <= edges[col + 1] + 1;
    };
    QVector<int> width(edges.size(), 0);
    for (int pi = 0; pi < r.pageCount(); ++pi)
        for (const Line& line : linesOf(r, pi))
            for (const Cell& c : line)
                if (spansOne(*c.item))
                    width[columnOf(edges, *c.item)] = std::max(width[columnOf(edges, *c.item)], int(c.text.simplified().size()));
    QVector<int> start(edges.size() + 1, 0);
    for (int i = 0; i < edges.size(); ++i) start[i + 1] = start[i] + (width[i] > 0 ? width[i] + 1 : 0);

    QString out;
    for (int pi = 0; pi < r.pageCount(); ++pi) {
        if (pi > 0) out += QLatin1Char('\f');
        for (const Line& line : linesOf(r, pi)) {
            QString s;
            for (const Cell& c : line) {
                const QString t = c.text.simplified();
                if (t.isEmpty()) continue;
                const int col = columnOf(edges, *c.item);
                int at = start[col];
                if (spansOne(*c.item) && (c.item->align & Qt::AlignRight)) at = start[col] + width[col] - int(t.size());
                else if (spansOne(*c.item) && (c.item->align & Qt::AlignHCenter)) at = start[col] + (width[col] - int(t.size())) / 2;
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
    QString h = QStringLiteral("<!DOCTYPE html>\n<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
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
                const int at = std::max(columnOf(edges, *c.item), col);
                if (at > col) h += QStringLiteral("<td colspan=\"%1\"></td>").arg(at - col);
                QString t = htmlEscape(c.text);
                if (c.item->style & Bold) t = QStringLiteral("<b>%1</b>").arg(t);
                const QString plain = plainNumberOf(c);
                if (!plain.isEmpty())
                    h += QStringLiteral("<td class=\"n\" x:num=\"%1\" sdval=\"%1\" sdnum=\"1033;0;%2\">%3</td>")
                             .arg(plain, numberFormatOf(c.text), t);
                else h += isRightAligned(*c.item) ? QStringLiteral("<td class=\"n\">%1</td>").arg(t) : QStringLiteral("<td>%1</td>").arg(t);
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
                if (cells.size() > at) cells.last() += QLatin1Char(' ') + c.text;
                else {
                    const QString plain = plainNumberOf(c);
                    cells << (plain.isEmpty() ? csvQuote(c.text) : plain);
                }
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
                if (!row[at].value.isNull() && row[at].value.isValid())
                    row[at].value = row[at].value.toString() + QLatin1Char(' ') + c.text;
                else
                    row[at] = sheetCellOf(c);
            }
        }
    }
    return sheet;
}

QByteArray EncodeTextFile(const QString& text)
{
    if (auto bytes = Win1251::tryEncode(text)) return *bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray EncodeCsvFile(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray ExportReport(const LaidOutReport& r, const QString& fileName)
{
    switch (ReportFileKindOf(fileName)) {
    case ReportFileKind::Html: return ReportToHtml(r).toUtf8();
    case ReportFileKind::Csv: return EncodeCsvFile(ReportToCsv(r));
    case ReportFileKind::Spreadsheet: return WriteXlsx(ReportToSheet(r));
    case ReportFileKind::XmlSpreadsheet: return WriteXmlSpreadsheet(ReportToSheet(r));
    case ReportFileKind::Pdf: return ReportToPdf(r);
    case ReportFileKind::Text: break;
    }
    return EncodeTextFile(ReportToText(r));
}
