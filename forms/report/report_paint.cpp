/*
 * Paints laid-out pages, whose coordinates are millimetres from the paper's top left corner, onto
 * any paint device. PaintReportPage scales millimetres to device dots by the device's logical
 * resolution and draws each page's frames, lines and texts in order. RenderReportPage paints one
 * page into an image; PaintReport runs every page through a paged device, and PrintReport and
 * ReportToPdf hand it a printer or a PDF writer. ShrinkFontToFit lowers a font's size until a text
 * fits a width, and both item fonts and shrinking measure without hinting so that sizes match at
 * any resolution.
 */
#include "report/report_paint.h"

#include "db/errors.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

QFont itemFont(const LaidOutReport& r, const PlacedItem& it)
{
    QFont f(r.fontFamily);
    f.setPointSizeF(it.fontSize);
    f.setBold(it.style & Bold);
    f.setItalic(it.style & Italic);
    f.setUnderline(it.style & Underline);
    // Design metrics: what is measured is what a PDF or a printer places, at any resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPageLayout pageLayoutOf(const LaidOutReport& r)
{
    // pageSize is stored already oriented while QPageSize takes portrait dimensions, so a
    // landscape size is transposed back.
    const QSizeF portrait = r.orientation == QPageLayout::Landscape ? r.pageSize.transposed() : r.pageSize;
    // Zero margins, because placed items count from the paper's corner and carry the form's
    // margins themselves.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), r.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

void ShrinkFontToFit(QFont& font, const QString& text, double width, QPaintDevice* device)
{
    constexpr double smallest = 4;   // points; below that a printout cannot be read
    // The glyphs' ink may reach a little past their advance (italics, a final "а"): keep a
    // small reserve so that nothing touches the box's edge.
    width *= 0.97;
    font.setHintingPreference(QFont::PreferNoHinting);
    const double wide = QFontMetricsF(font, device).horizontalAdvance(text);
    // Nothing changes when the text already fits, or when either width is zero or negative.
    if (wide <= width || wide <= 0 || width <= 0) return;
    // First guess by proportion: a 9 pt text 100 wide for a 77.6 width gives about 6.98 pt, but
    // never below the smallest size.
    double size = std::max(smallest, font.pointSizeF() * width / wide);
    font.setPointSizeF(size);
    // Sizes are kept in steps, so the proportion can leave the text a little wide.
    while (size > smallest && QFontMetricsF(font, device).horizontalAdvance(text) > width) {
        size = std::max(smallest, size - 0.25);
        font.setPointSizeF(size);
    }
}

void PaintReportPage(QPainter& p, const LaidOutReport& r, int pageIndex)
{
    // X and Y use separate scales since a device's horizontal and vertical resolutions may differ.
    const double k = p.device()->logicalDpiX() / 25.4;   // dots per mm
    const double ky = p.device()->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& mm) { return QRectF(mm.x() * k, mm.y() * ky, mm.width() * k, mm.height() * ky); };
    const ReportPage& page = r.pages[pageIndex];
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedItem& it : page.items) {
        // A pen of at least one dot: 0.2 mm at 96 dpi is about 0.76 dots and would otherwise fade
        // or vanish.
        QPen pen(Qt::black, std::max(it.penWidth * k, 1.0));
        p.setPen(pen);
        const QRectF rc = px(it.rect);
        switch (it.kind) {
        case ReportItem::Kind::Frame:
            p.setBrush(Qt::NoBrush);
            p.drawRect(rc);
            break;
        case ReportItem::Kind::Line:
            p.drawLine(rc.topLeft(), rc.bottomRight());
            break;
        case ReportItem::Kind::Text: {
            if (it.frame & Qt::TopEdge) p.drawLine(rc.topLeft(), rc.topRight());
            if (it.frame & Qt::BottomEdge) p.drawLine(rc.bottomLeft(), rc.bottomRight());
            if (it.frame & Qt::LeftEdge) p.drawLine(rc.topLeft(), rc.bottomLeft());
            if (it.frame & Qt::RightEdge) p.drawLine(rc.topRight(), rc.bottomRight());
            QFont font = itemFont(r, it);
            const double pad = 0.6 * k;   // text keeps clear of its frame
            const QRectF inner = rc.adjusted(pad, 0, -pad, 0);
            const QString text = r.textOf(it, pageIndex);
            if (it.shrink) {
                // A wrapped text shrinks until its longest word fits a line.
                QString widest = text;
                if (it.wordWrap) {
                    const QFontMetricsF fm(font, p.device());
                    widest.clear();
                    // The widest word is measured at the item's unshrunk font.
                    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                        if (fm.horizontalAdvance(word) > fm.horizontalAdvance(widest)) widest = word;
                }
                ShrinkFontToFit(font, widest, inner.width(), p.device());
            }
            p.setFont(font);
            int flags = int(it.align);
            if (it.wordWrap) flags |= Qt::TextWordWrap;
            p.drawText(inner, flags, text);
            break;
        }
        }
    }
    p.restore();
}

QImage RenderReportPage(const LaidOutReport& r, int pageIndex, double dotsPerMm)
{
    const QSize size(qRound(r.pageSize.width() * dotsPerMm), qRound(r.pageSize.height() * dotsPerMm));
    QImage img(size, QImage::Format_RGB32);
    // The image's resolution matches dotsPerMm, so PaintReportPage's scale works out to about
    // dotsPerMm; at 4 dots per mm an A4 portrait page is 840 by 1188 dots.
    img.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    img.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    img.fill(Qt::white);
    QPainter p(&img);
    PaintReportPage(p, r, pageIndex);
    return img;
}

void PaintReport(const LaidOutReport& r, QPagedPaintDevice& device)
{
    device.setPageLayout(pageLayoutOf(r));
    QPainter p;
    if (!p.begin(&device)) throw AppError(QStringLiteral("Печатът не може да започне."));
    for (int i = 0; i < r.pageCount(); ++i) {
        // The painter's begin already opened the first page, so new pages start only from the
        // second on; on failure the painter is ended before throwing.
        if (i > 0 && !device.newPage()) {
            p.end();
            throw AppError(QStringLiteral("Печатът беше прекъснат на страница %1.").arg(i + 1));
        }
        PaintReportPage(p, r, i);
    }
    if (!p.end()) throw AppError(QStringLiteral("Печатът не завърши успешно."));
}

void PrintReport(const LaidOutReport& r, QPrinter& printer)
{
    // Full page mode puts the origin at the paper's corner rather than the printable area,
    // matching the page layout's coordinates.
    printer.setFullPage(true);
    if (!r.title.isEmpty()) printer.setDocName(r.title);
    PaintReport(r, printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw AppError(QStringLiteral("Печатът не завърши успешно."));
}

QByteArray ReportToPdf(const LaidOutReport& r)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope, so it is destroyed before the buffer's bytes are
        // read.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setTitle(r.title);
        pdf.setCreator(QStringLiteral("Vesk & LS"));
        PaintReport(r, pdf);
    }
    return buffer.data();
}
