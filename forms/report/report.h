#pragma once
// Printed forms. A form is a short description: page set-up and bands, each band a
// list of items (labels, data-bound texts, expressions, frames, lines, page numbers)
// placed in millimetres from the band's top left corner. `LayoutReport` runs the form
// over its record set and places the bands onto pages; painting, printing and the file
// exports work on the laid-out pages only.
//
//   ReportForm f("Ведомост");
//   f.band(BandKind::PageHeader, 8).label(0, 0, 100, 6, "Фирма", Bold);
//   f.group("DEPARTAMENT_ID", 7).field(0, 0, 80, 6, "DEPARTAMENT_NAME", Bold);
//   f.band(BandKind::Detail, 5).field(0, 0, 60, 5, "NAME").number(60, 0, 25, 5, "BRUTO");
//   f.groupFooter(0, 6).sum(60, 0, 25, 6, "BRUTO");
//   f.band(BandKind::PageFooter, 6).pageNumber(150, 0, 40, 6);
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class RecordSet;

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// Text style flags for items.
enum TextStyle { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };

class ReportContext;
using TextExpr = std::function<QString(const ReportContext&)>;
using Condition = std::function<bool(const ReportContext&)>;

struct ReportItem {
    enum class Kind { Text, Frame, Line };
    Kind kind = Kind::Text;
    QRectF rect;                       // mm, relative to the band
    TextExpr text;                     // for Text items
    QString pageTemplate;              // "%1" page, "%2" pages: filled in once all pages are known
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int style = Plain;
    double fontSize = 9;               // points
    bool wordWrap = false;
    bool shrink = false;               // a text too long for its box is set smaller (wrapped: its longest word)
    Qt::Edges frame;                   // borders drawn around a text
    double penWidth = 0.2;             // mm, frames and lines
    Condition printIf;                 // empty: always
};

// Where an aggregate of a group footer, a page footer or the summary counts from.
class ReportContext {
public:
    RecordSet* data = nullptr;
    int row = -1;          // current record (the last one of the scope in footers and the summary)
    int scopeFirst = 0;    // rows the aggregates run over: [scopeFirst, scopeLast]
    int scopeLast = -1;
    int pageNumber = 0;    // 1-based page being filled
    int recordNumber = 0;  // 1-based number of the record within its innermost group

    QVariant value(const QString& field) const;
    // The value as the field's display format shows it.
    QString text(const QString& field) const;
    double number(const QString& field) const { return value(field).toDouble(); }
    double sum(const QString& field) const;
    int count() const { return scopeLast - scopeFirst + 1; }
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    double height = 5;                 // mm
    QVector<ReportItem> items;
    Condition printIf;                 // empty: always
    // Group headers: the rows of a group share the value of this expression.
    std::function<QVariant(const ReportContext&)> groupKey;
    bool newPageBefore = false;        // group header: every group starts a page (not the first)
    bool keepTogether = false;         // group header: the whole group goes to one page when it fits
    bool firstPage = true;             // page header and footer: printed on the first page too
    bool stretch = false;              // grows to hold its wrapped texts (wrap() items) in full;
                                       // its framed cells as high as the band grow with it
    int groupLevel = 0;                // group header and footer: 0 the outermost

    // Builders: each returns the band so that items read as one statement.
    ReportBand& label(double x, double y, double w, double h, const QString& text, int style = Plain,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    ReportBand& field(double x, double y, double w, double h, const QString& field, int style = Plain,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A numeric field right aligned, in `format` (FormatFloat) or the field's own display format.
    ReportBand& number(double x, double y, double w, double h, const QString& field, const QString& format = {},
                       int style = Plain);
    ReportBand& expr(double x, double y, double w, double h, TextExpr text, int style = Plain,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // The sum of a field over the band's scope (group, page or the whole form), right aligned;
    // in `format`, or the field's own display format, or "0.00".
    ReportBand& sum(double x, double y, double w, double h, const QString& field, const QString& format = {}, int style = Bold);
    ReportBand& count(double x, double y, double w, double h, int style = Bold);
    // "Стр. 1 от 3" by default; "%1" is the page, "%2" the number of pages.
    ReportBand& pageNumber(double x, double y, double w, double h,
                           const QString& pattern = QStringLiteral("Стр. %1 от %2"),
                           Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    ReportBand& frame(double x, double y, double w, double h, double penWidth = 0.2);
    ReportBand& hline(double x, double y, double w, double penWidth = 0.2);
    ReportBand& vline(double x, double y, double h, double penWidth = 0.2);

    // Settings of the item added last.
    ReportBand& size(double points);
    ReportBand& wrap();
    ReportBand& shrinkToFit();
    ReportBand& boxed(Qt::Edges edges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    ReportBand& align(Qt::Alignment a);
    ReportBand& when(Condition c);
    ReportBand& stretching() { stretch = true; return *this; }
    ReportItem& last() { return items.last(); }
};

class ReportForm {
public:
    explicit ReportForm(const QString& title = {});

    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paperSize = QSizeF(210, 297);          // mm
    QMarginsF margins = QMarginsF(15, 12, 12, 12); // mm
    QString fontFamily = QStringLiteral("DejaVu Sans");
    RecordSet* data = nullptr;                     // no data: the detail bands print once
    // Forms laid out after this one, on pages of their own, numbered on (a list whose
    // columns do not fit one page width).
    std::vector<ReportForm> continued;

    ReportForm& landscape() { orientation = QPageLayout::Landscape; return *this; }
    ReportForm& setData(RecordSet* set) { data = set; return *this; }

    ReportBand& band(BandKind kind, double height);
    // A group level (outermost first) with its header band; groupFooter(level) adds its footer.
    ReportBand& group(const QString& keyField, double headerHeight);
    ReportBand& group(std::function<QVariant(const ReportContext&)> key, double headerHeight);
    ReportBand& groupFooter(int level, double height);

    QSizeF pageSize() const;           // mm, oriented
    double printableWidth() const { return pageSize().width() - margins.left() - margins.right(); }
    const QVector<ReportBand>& bands() const { return m_bands; }
    QVector<const ReportBand*> bandsOf(BandKind kind) const;
    int groupCount() const { return m_groups; }

private:
    QVector<ReportBand> m_bands;
    int m_groups = 0;
};

// ---- laid-out pages

struct PlacedItem {
    ReportItem::Kind kind = ReportItem::Kind::Text;
    QRectF rect;                       // mm on the page
    QString text;
    bool pageTemplate = false;         // text still holds "%1"/"%2"
    Qt::Alignment align;
    int style = Plain;
    double fontSize = 9;
    bool wordWrap = false;
    bool shrink = false;
    Qt::Edges frame;
    double penWidth = 0.2;
    int band = 0;                      // index of the placed band on its page
};

struct PlacedBand {
    BandKind kind;
    double top = 0;                    // mm on the page
    double height = 0;
};

struct ReportPage {
    QVector<PlacedBand> bands;
    QVector<PlacedItem> items;
};

struct LaidOutReport {
    QString title;
    QSizeF pageSize;                   // mm, oriented
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily;
    QVector<ReportPage> pages;
    bool complete = false;             // false when the generation was stopped

    int pageCount() const { return int(pages.size()); }
    // The item's text with its page numbers filled in.
    QString textOf(const PlacedItem& item, int pageIndex) const;
};

struct LayoutCallbacks {
    // Percent of the records done; returning false stops the generation.
    std::function<bool(int percent)> progress;
    // A page has been completed; `sofar` holds it as its last page.
    std::function<void(const LaidOutReport& sofar)> pageReady;
};

LaidOutReport LayoutReport(const ReportForm& form, const LayoutCallbacks& callbacks = {});
