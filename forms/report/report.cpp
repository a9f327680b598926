#include "report/report.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "text/formats.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

// ---------------------------------------------------------------- context

namespace {
int fieldIndexOrThrow(const RecordSet* set, const QString& field)
{
    const int i = set->fieldIndex(field);
    if (i < 0) throw AppError(QStringLiteral("Печатната форма използва непознато поле %1").arg(field));
    return i;
}
} // namespace

QVariant ReportContext::value(const QString& field) const
{
    if (!data || row < 0 || row >= data->recordCount()) return {};
    return data->rowValue(row, fieldIndexOrThrow(data, field));
}

QString ReportContext::text(const QString& field) const
{
    if (!data || row < 0 || row >= data->recordCount()) return {};
    const int i = fieldIndexOrThrow(data, field);
    if (data->recNo() != row) data->moveTo(row);
    return data->field(i).displayText();
}

double ReportContext::sum(const QString& field) const
{
    if (!data) return 0;
    const int i = fieldIndexOrThrow(data, field);
    double s = 0;
    for (int r = std::max(scopeFirst, 0); r <= scopeLast && r < data->recordCount(); ++r) s += data->rowValue(r, i).toDouble();
    return s;
}

// ---------------------------------------------------------------- band builders

namespace {
ReportItem textItem(double x, double y, double w, double h, TextExpr text, int style, Qt::Alignment align)
{
    ReportItem it;
    it.rect = QRectF(x, y, w, h);
    it.text = std::move(text);
    it.style = style;
    it.align = align;
    return it;
}
} // namespace

ReportBand& ReportBand::label(double x, double y, double w, double h, const QString& text, int style, Qt::Alignment a)
{
    items.append(textItem(x, y, w, h, [text](const ReportContext&) { return text; }, style, a));
    return *this;
}

ReportBand& ReportBand::field(double x, double y, double w, double h, const QString& f, int style, Qt::Alignment a)
{
    items.append(textItem(x, y, w, h, [f](const ReportContext& c) { return c.text(f); }, style, a));
    return *this;
}

ReportBand& ReportBand::number(double x, double y, double w, double h, const QString& f, const QString& format, int style)
{
    items.append(textItem(
        x, y, w, h,
        [f, format](const ReportContext& c) {
            if (format.isEmpty()) return c.text(f);
            const QVariant v = c.value(f);
            return v.isNull() ? QString() : FormatFloat(format, v.toDouble());
        },
        style, Qt::AlignRight | Qt::AlignVCenter));
    return *this;
}

ReportBand& ReportBand::expr(double x, double y, double w, double h, TextExpr text, int style, Qt::Alignment a)
{
    items.append(textItem(x, y, w, h, std::move(text), style, a));
    return *this;
}

ReportBand& ReportBand::sum(double x, double y, double w, double h, const QString& f, const QString& format, int style)
{
    items.append(textItem(
        x, y, w, h,
        [f, format](const ReportContext& c) {
            QString shown = format;
            if (shown.isEmpty() && c.data && c.data->hasField(f)) shown = c.data->fieldDef(c.data->fieldIndex(f)).displayFormat;
            return FormatFloat(shown.isEmpty() ? QStringLiteral("0.00") : shown, c.sum(f));
        },
        style,
        Qt::AlignRight | Qt::AlignVCenter));
    return *this;
}

ReportBand& ReportBand::count(double x, double y, double w, double h, int style)
{
    items.append(textItem(
        x, y, w, h, [](const ReportContext& c) { return QString::number(c.count()); }, style,
        Qt::AlignRight | Qt::AlignVCenter));
    return *this;
}

ReportBand& ReportBand::pageNumber(double x, double y, double w, double h, const QString& pattern, Qt::Alignment a)
{
    ReportItem it = textItem(x, y, w, h, {}, Plain, a);
    it.pageTemplate = pattern;
    items.append(it);
    return *this;
}

ReportBand& ReportBand::frame(double x, double y, double w, double h, double penWidth)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Frame;
    it.rect = QRectF(x, y, w, h);
    it.penWidth = penWidth;
    items.append(it);
    return *this;
}

ReportBand& ReportBand::hline(double x, double y, double w, double penWidth)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Line;
    it.rect = QRectF(x, y, w, 0);
    it.penWidth = penWidth;
    items.append(it);
    return *this;
}

ReportBand& ReportBand::vline(double x, double y, double h, double penWidth)
{
    ReportItem it;
    it.kind = ReportItem::Kind::Line;
    it.rect = QRectF(x, y, 0, h);
    it.penWidth = penWidth;
    items.append(it);
    return *this;
}

ReportBand& ReportBand::size(double points) { items.last().fontSize = points; return *this; }
ReportBand& ReportBand::wrap() { items.last().wordWrap = true; return *this; }
ReportBand& ReportBand::shrinkToFit() { items.last().shrink = true; return *this; }
ReportBand& ReportBand::boxed(Qt::Edges edges) { items.last().frame = edges; return *this; }
ReportBand& ReportBand::align(Qt::Alignment a) { items.last().align = a; return *this; }
ReportBand& ReportBand::when(Condition c) { items.last().printIf = std::move(c); return *this; }

// ---------------------------------------------------------------- form

ReportForm::ReportForm(const QString& t) : title(t) {}

ReportBand& ReportForm::band(BandKind kind, double height)
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    m_bands.append(b);
    return m_bands.last();
}

ReportBand& ReportForm::group(const QString& keyField, double headerHeight)
{
    return group([keyField](const ReportContext& c) { return c.value(keyField); }, headerHeight);
}

ReportBand& ReportForm::group(std::function<QVariant(const ReportContext&)> key, double headerHeight)
{
    ReportBand& b = band(BandKind::GroupHeader, headerHeight);
    b.groupKey = std::move(key);
    b.groupLevel = m_groups++;
    return b;
}

ReportBand& ReportForm::groupFooter(int level, double height)
{
    ReportBand& b = band(BandKind::GroupFooter, height);
    b.groupLevel = level;
    return b;
}

QSizeF ReportForm::pageSize() const
{
    return orientation == QPageLayout::Landscape ? paperSize.transposed() : paperSize;
}

QVector<const ReportBand*> ReportForm::bandsOf(BandKind kind) const
{
    QVector<const ReportBand*> out;
    for (const ReportBand& b : m_bands)
        if (b.kind == kind) out.append(&b);
    return out;
}

QString LaidOutReport::textOf(const PlacedItem& item, int pageIndex) const
{
    if (!item.pageTemplate) return item.text;
    QString t = item.text;
    t.replace(QLatin1String("%1"), QString::number(pageIndex + 1));
    t.replace(QLatin1String("%2"), QString::number(pageCount()));
    return t;
}

// ---------------------------------------------------------------- layout

namespace {

class Layouter {
public:
    Layouter(const ReportForm& f, const LayoutCallbacks& cb) : m_form(f), m_cb(cb)
    {
        m_out.title = f.title;
        m_out.pageSize = f.pageSize();
        m_out.orientation = f.orientation;
        m_out.fontFamily = f.fontFamily;
        m_ctx.data = f.data;
        for (int level = 0; level < f.groupCount(); ++level) {
            m_headers.append(nullptr);
            m_footers.append(QVector<const ReportBand*>());
        }
        for (const ReportBand& b : f.bands()) {
            if (b.kind == BandKind::GroupHeader) m_headers[b.groupLevel] = &b;
            if (b.kind == BandKind::GroupFooter && b.groupLevel < m_footers.size()) m_footers[b.groupLevel].append(&b);
        }
    }

    LaidOutReport run()
    {
        RecordSet* data = m_form.data;
        const int savedRow = data ? data->recNo() : -1;
        const int n = data ? data->recordCount() : 1;
        const int groups = int(m_headers.size());
        QVector<QVariant> keys(groups);
        m_groupStart = QVector<int>(groups, 0);
        bool stopped = false;

        newPage(0);
        for (int r = 0; r < n && !stopped; ++r) {
            const int row = data ? r : -1;
            setRow(row);
            int breakLevel = -1;
            for (int g = 0; g < groups; ++g) {
                const QVariant k = m_headers[g] && m_headers[g]->groupKey ? m_headers[g]->groupKey(m_ctx) : QVariant();
                if (breakLevel < 0 && (r == 0 || k != keys[g])) breakLevel = g;
                if (breakLevel >= 0) keys[g] = k;
            }
            if (breakLevel >= 0) {
                if (r > 0) closeGroups(breakLevel, r - 1);
                setRow(row);
                for (int g = breakLevel; g < groups; ++g) openGroup(g, r, n);
            }
            setRow(row);
            m_ctx.recordNumber = r - (groups ? m_groupStart[groups - 1] : 0) + 1;
            for (const ReportBand* b : m_form.bandsOf(BandKind::Detail)) place(*b);
            m_lastRow = r;
            if (m_cb.progress && !m_cb.progress(int((qint64(r) + 1) * 100 / n))) stopped = true;
        }
        if (n > 0) closeGroups(0, m_lastRow);
        if (!stopped) {
            setScope(0, data ? m_lastRow : -1, data ? m_lastRow : -1);
            for (const ReportBand* b : m_form.bandsOf(BandKind::Summary)) place(*b);
        }
        finishPage();
        m_out.complete = !stopped;
        if (data && savedRow >= 0 && savedRow < data->recordCount()) data->moveTo(savedRow);
        return m_out;
    }

private:
    void setRow(int row)
    {
        m_ctx.row = row;
        m_ctx.scopeFirst = row;
        m_ctx.scopeLast = row;
        if (m_form.data && row >= 0 && m_form.data->recNo() != row) m_form.data->moveTo(row);
    }

    void setScope(int first, int last, int row)
    {
        m_ctx.scopeFirst = first;
        m_ctx.scopeLast = last;
        m_ctx.row = row;
    }

    double top() const { return m_form.margins.top(); }
    double bottom() const { return m_out.pageSize.height() - m_form.margins.bottom(); }

    double footerHeight() const
    {
        double h = 0;
        for (const ReportBand* b : m_form.bandsOf(BandKind::PageFooter))
            if (b->firstPage || m_pageNo > 1) h += b->height;
        return h;
    }

    bool fits(double h) const { return m_y + h <= bottom() - footerHeight() + 1e-6; }
    bool pageEmpty() const { return m_y <= m_bodyTop + 1e-6; }

    void newPage(int firstRow)
    {
        if (!m_out.pages.isEmpty()) finishPage();
        m_out.pages.append(ReportPage());
        ++m_pageNo;
        m_ctx.pageNumber = m_pageNo;
        m_y = top();
        m_pageFirstRow = firstRow;
        const ReportContext saved = m_ctx;
        for (const ReportBand* b : m_form.bandsOf(BandKind::PageHeader))
            if (b->firstPage || m_pageNo > 1) put(*b);
        if (m_pageNo == 1)
            for (const ReportBand* b : m_form.bandsOf(BandKind::Title)) put(*b);
        for (const ReportBand* b : m_form.bandsOf(BandKind::ColumnHeader)) put(*b);
        m_ctx = saved;
        m_bodyTop = m_y;
    }

    void finishPage()
    {
        const ReportContext saved = m_ctx;
        setScope(m_pageFirstRow, m_lastRow, m_lastRow);
        m_y = bottom() - footerHeight();
        for (const ReportBand* b : m_form.bandsOf(BandKind::PageFooter))
            if (b->firstPage || m_pageNo > 1) put(*b);
        m_ctx = saved;
        if (m_cb.pageReady) m_cb.pageReady(m_out);
    }

    // Places a band below the last one, starting a page when it does not fit.
    // Height a wrapped text needs at its width, in mm, measured at 10 dots per mm.
    double textHeight(const ReportItem& it, const QString& text) const
    {
        static QImage device = [] {
            QImage img(1, 1, QImage::Format_RGB32);
            img.setDotsPerMeterX(10000);
            img.setDotsPerMeterY(10000);
            return img;
        }();
        QFont f(m_form.fontFamily);
        f.setPointSizeF(it.fontSize);
        f.setBold(it.style & Bold);
        f.setItalic(it.style & Italic);
        const QFontMetricsF fm(f, &device);
        const double widthDots = std::max(it.rect.width() - 1.2, 1.0) * 10;   // less the painter's padding
        return fm.boundingRect(QRectF(0, 0, widthDots, 1e7), Qt::TextWordWrap | int(it.align), text).height() / 10 + 0.5;
    }

    // The band's height for the current record; `heights` gets each item's height.
    double bandHeight(const ReportBand& b, QVector<double>* heights = nullptr)
    {
        double h = b.height;
        for (const ReportItem& it : b.items) {
            double ih = it.rect.height();
            if (b.stretch && it.wordWrap && it.kind == ReportItem::Kind::Text && it.text && (!it.printIf || it.printIf(m_ctx))) {
                ih = std::max(ih, textHeight(it, it.text(m_ctx)));
                h = std::max(h, it.rect.top() + ih);
            }
            if (heights) heights->append(ih);
        }
        return h;
    }

    void place(const ReportBand& b)
    {
        if (b.printIf && !b.printIf(m_ctx)) return;
        if (!fits(b.stretch ? bandHeight(b) : b.height) && !pageEmpty()) {
            const ReportContext saved = m_ctx;
            newPage(std::max(m_ctx.row, 0));
            m_ctx = saved;
            m_ctx.pageNumber = m_pageNo;
        }
        put(b);
    }

    void put(const ReportBand& b)
    {
        if (b.printIf && !b.printIf(m_ctx)) return;
        QVector<double> heights;
        const double height = b.stretch ? bandHeight(b, &heights) : b.height;
        ReportPage& page = m_out.pages.last();
        const int bandIndex = int(page.bands.size());
        page.bands.append({b.kind, m_y, height});
        const double x0 = m_form.margins.left();
        for (int i = 0; i < b.items.size(); ++i) {
            const ReportItem& it = b.items[i];
            if (it.printIf && !it.printIf(m_ctx)) continue;
            PlacedItem p;
            p.kind = it.kind;
            p.rect = it.rect.translated(x0, m_y);
            if (b.stretch) {
                p.rect.setHeight(heights[i]);
                // A framed cell as high as its row grows with the row: a table's boxes stay even.
                if (it.frame != Qt::Edges() && it.rect.top() <= 0 && it.rect.height() >= b.height) p.rect.setHeight(height);
            }
            p.align = it.align;
            p.style = it.style;
            p.fontSize = it.fontSize;
            p.wordWrap = it.wordWrap;
            p.shrink = it.shrink;
            p.frame = it.frame;
            p.penWidth = it.penWidth;
            p.band = bandIndex;
            if (it.kind == ReportItem::Kind::Text) {
                p.pageTemplate = !it.pageTemplate.isEmpty();
                p.text = p.pageTemplate ? it.pageTemplate : (it.text ? it.text(m_ctx) : QString());
            }
            page.items.append(p);
        }
        m_y += height;
    }

    void closeGroups(int fromLevel, int lastRow)
    {
        for (int g = int(m_headers.size()) - 1; g >= fromLevel; --g) {
            setRow(lastRow);
            setScope(m_groupStart[g], lastRow, lastRow);
            for (const ReportBand* b : m_footers[g]) place(*b);
        }
    }

    // Height of a group from its header to its footer, for keeping it on one page.
    double groupHeight(int level, int firstRow, int n)
    {
        const ReportBand* header = m_headers[level];
        setRow(m_form.data ? firstRow : -1);
        const QVariant key = header->groupKey(m_ctx);
        double h = header->height;
        int r = firstRow;
        for (; r < n; ++r) {
            setRow(m_form.data ? r : -1);
            if (r > firstRow && header->groupKey(m_ctx) != key) break;
            for (const ReportBand* b : m_form.bandsOf(BandKind::Detail))
                if (!b->printIf || b->printIf(m_ctx)) h += b->height;
        }
        for (int g = int(m_headers.size()) - 1; g >= level; --g)
            for (const ReportBand* b : m_footers[g]) h += b->height;
        setRow(m_form.data ? firstRow : -1);
        return h;
    }

    void openGroup(int level, int row, int n)
    {
        m_groupStart[level] = row;
        const ReportBand* h = m_headers[level];
        if (!pageEmpty()) {
            if ((h->newPageBefore && row > 0) || (h->keepTogether && !fits(groupHeight(level, row, n)))) newPage(row);
        }
        place(*h);
    }

    const ReportForm& m_form;
    const LayoutCallbacks& m_cb;
    LaidOutReport m_out;
    ReportContext m_ctx;
    QVector<const ReportBand*> m_headers;
    QVector<QVector<const ReportBand*>> m_footers;
    QVector<int> m_groupStart;
    double m_y = 0, m_bodyTop = 0;
    int m_pageNo = 0;
    int m_pageFirstRow = 0;
    int m_lastRow = -1;
};

} // namespace

LaidOutReport LayoutReport(const ReportForm& form, const LayoutCallbacks& callbacks)
{
    LaidOutReport out = Layouter(form, callbacks).run();
    for (const ReportForm& next : form.continued) {
        if (!out.complete) break;
        const LaidOutReport more = LayoutReport(next, {callbacks.progress, {}});
        out.pages += more.pages;
        out.complete = more.complete;
    }
    return out;
}
