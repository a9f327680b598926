#include "gridtools/grid_print.h"

#include "db/dataset.h"
#include "report/preview.h"
#include "text/formats.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {
constexpr double MmPerPixel = 25.4 / 96;
constexpr double LineHeight = 5;
// The grid's widths are narrowed at most to this part before columns go onto further pages.
constexpr double MinimumScale = 0.75;
constexpr double MaximumColumnWidth = 40;   // mm
} // namespace

namespace {

// One slice of the list's columns on pages of their own.
ReportForm sliceForm(RecordSet& set, const QVector<ExportColumn>& columns, const QVector<double>& columnWidths,
                     const QStringList& titleLines, bool landscape, const QStringList& bottomLines)
{
    ReportForm f(titleLines.value(0));
    if (landscape) f.landscape();
    f.margins = QMarginsF(10, 10, 10, 10);
    f.setData(&set);
    const double printable = f.printableWidth();

    // Column widths from the grid, narrowed together when the slice is wider than the paper.
    QVector<double> widths = columnWidths;
    double total = 0;
    for (double w : widths) total += w;
    const double scale = total > printable ? printable / total : 1.0;
    QVector<double> xs;
    double x = 0;
    for (double& w : widths) {
        w *= scale;
        xs.append(x);
        x += w;
    }

    ReportBand& title = f.band(BandKind::Title, LineHeight * (titleLines.size() + 1));
    for (int i = 0; i < titleLines.size(); ++i)
        title.label(0, i * LineHeight, printable, LineHeight, titleLines[i], i == 0 ? Bold : Plain, Qt::AlignCenter).size(i == 0 ? 11 : 9);

    // Titles "A|B": A spans the neighbouring columns that share it, B sits below.
    int levels = 1;
    QVector<QStringList> parts;
    for (const ExportColumn& c : columns) {
        QString t = c.title;
        if (t.isEmpty() && set.hasField(c.field)) t = set.fieldDef(set.fieldIndex(c.field)).label();
        parts.append(t.split(QLatin1Char('|')));
        levels = std::max(levels, int(parts.last().size()));
    }
    ReportBand& head = f.band(BandKind::ColumnHeader, LineHeight * levels * 1.6);
    const double h = LineHeight * 1.6;
    for (int i = 0; i < columns.size();) {
        if (parts[i].size() > 1) {
            int j = i;
            double w = 0;
            while (j < columns.size() && parts[j].size() > 1 && parts[j][0] == parts[i][0]) w += widths[j++];
            head.label(xs[i], 0, w, h, parts[i][0], Bold, Qt::AlignCenter).size(7).wrap().boxed().shrinkToFit();
            for (int k = i; k < j; ++k)
                head.label(xs[k], h, widths[k], h * (levels - 1), parts[k].mid(1).join(QLatin1Char(' ')), Bold, Qt::AlignCenter).size(7).wrap().boxed().shrinkToFit();
            i = j;
        } else {
            head.label(xs[i], 0, widths[i], h * levels, parts[i][0], Bold, Qt::AlignCenter).size(7).wrap().boxed().shrinkToFit();
            ++i;
        }
    }

    ReportBand& detail = f.band(BandKind::Detail, LineHeight);
    for (int i = 0; i < columns.size(); ++i) {
        const int fi = set.fieldIndex(columns[i].field);
        const bool numeric = fi >= 0 && set.fieldDef(fi).isNumeric();
        detail.field(xs[i], 0, widths[i], LineHeight, columns[i].field, Plain,
                     (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter).size(7).boxed().shrinkToFit();
    }

    bool footers = false;
    ReportBand& summary = f.band(BandKind::Summary, LineHeight + 2 + LineHeight * bottomLines.size());
    for (int i = 0; i < columns.size(); ++i) {
        const ExportColumn& c = columns[i];
        if (c.footer == ExportColumn::Footer::None) continue;
        footers = true;
        const QString field = c.field;
        const int fi = set.fieldIndex(field);
        const QString format = fi >= 0 && !set.fieldDef(fi).displayFormat.isEmpty() ? set.fieldDef(fi).displayFormat : QStringLiteral("0.00");
        switch (c.footer) {
        case ExportColumn::Footer::Sum: summary.sum(xs[i], 0, widths[i], LineHeight, field, format).size(7).boxed().shrinkToFit(); break;
        case ExportColumn::Footer::Count: summary.count(xs[i], 0, widths[i], LineHeight).size(7).boxed(); break;
        case ExportColumn::Footer::Average:
            summary.expr(xs[i], 0, widths[i], LineHeight, [field, format](const ReportContext& ctx) {
                return ctx.count() ? FormatFloat(format, ctx.sum(field) / ctx.count()) : QString();
            }, Bold, Qt::AlignRight | Qt::AlignVCenter).size(7).boxed().shrinkToFit();
            break;
        case ExportColumn::Footer::None: break;
        }
    }
    const double top = footers ? LineHeight + 2 : 2;
    for (int i = 0; i < bottomLines.size(); ++i)
        summary.label(0, top + i * LineHeight, printable, LineHeight, bottomLines[i]);
    f.band(BandKind::PageFooter, LineHeight).pageNumber(0, 0, printable, LineHeight).size(7);
    return f;
}

} // namespace

ReportForm GridReportForm(RecordSet& set, const QVector<ExportColumn>& columns, const QStringList& titleLines, bool landscape,
                          const QStringList& bottomLines, int repeatedColumns)
{
    // A printed column is never wider than a long name needs.
    QVector<double> widths;
    for (const ExportColumn& c : columns) widths.append(std::min(std::max(c.width, 20) * MmPerPixel, MaximumColumnWidth));
    ReportForm probe;
    if (landscape) probe.landscape();
    probe.margins = QMarginsF(10, 10, 10, 10);
    const double room = probe.printableWidth() / MinimumScale;

    // The columns go onto as many slices of pages as they need at a readable size; the
    // leading (name) columns are repeated on each slice so every line is known.
    const int keys = std::clamp(repeatedColumns, 0, int(columns.size()));
    double keyWidth = 0;
    for (int i = 0; i < keys; ++i) keyWidth += widths[i];
    QVector<QVector<int>> slices;
    QVector<int> current;
    double used = keyWidth;
    for (int i = keys; i < columns.size(); ++i) {
        if (!current.isEmpty() && used + widths[i] > room) {
            slices.append(current);
            current.clear();
            used = keyWidth;
        }
        current.append(i);
        used += widths[i];
    }
    if (!current.isEmpty() || slices.isEmpty()) slices.append(current);

    std::vector<ReportForm> forms;
    for (int n = 0; n < slices.size(); ++n) {
        QVector<ExportColumn> sliceColumns;
        QVector<double> sliceWidths;
        for (int i = 0; i < keys; ++i) {
            sliceColumns.append(columns[i]);
            sliceWidths.append(widths[i]);
            // The count of lines belongs to the first slice only.
            if (n > 0) sliceColumns.last().footer = ExportColumn::Footer::None;
        }
        for (int i : slices[n]) {
            sliceColumns.append(columns[i]);
            sliceWidths.append(widths[i]);
        }
        const bool last = n == slices.size() - 1;
        // The further widths of pages carry the title alone, leaving room for the lines.
        forms.push_back(sliceForm(set, sliceColumns, sliceWidths, n == 0 ? titleLines : titleLines.mid(0, 1), landscape,
                                  last ? bottomLines : QStringList()));
    }
    ReportForm first = std::move(forms.front());
    for (size_t i = 1; i < forms.size(); ++i) first.continued.push_back(std::move(forms[i]));
    return first;
}

TfrmQRCustomPreview* PrintGrid(RecordSet& set, const QVector<ExportColumn>& columns, const QStringList& titleLines, bool landscape,
                               QWidget* parent, const QStringList& bottomLines, int repeatedColumns)
{
    return TfrmQRCustomPreview::Show(GridReportForm(set, columns, titleLines, landscape, bottomLines, repeatedColumns), parent,
                                     false, true);
}

void CopyGridToClipboard(RecordSet& set, const QVector<ExportColumn>& columns, const QString& title)
{
    QApplication::clipboard()->setMimeData(GridToMimeData(set, columns, title));
}
