#include "grid.h"

#include <QHeaderView>
#include <QStyle>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

class FooterBar : public QWidget {
public:
    FooterBar(QTableView* view, DataSetModel* model, QSortFilterProxyModel* proxy, QWidget* parent)
        : QWidget(parent), m_view(view), m_model(model), m_proxy(proxy)
    {
        setFixedHeight(fontMetrics().height() + 6);
        setObjectName(QStringLiteral("footer"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QHeaderView* h = m_view->horizontalHeader();
        const int offset = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
        for (int c = 0; c < m_proxy->columnCount(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const QString text = m_model->footerText(c);
            if (text.isEmpty()) continue;
            const QRect r(offset + h->sectionViewportPosition(c) + m_view->frameWidth(), 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    QTableView* m_view;
    DataSetModel* m_model;
    QSortFilterProxyModel* m_proxy;
};

TDBGrid::TDBGrid(QWidget* parent)
    : QWidget(parent), m_model(new DataSetModel(this)), m_proxy(new QSortFilterProxyModel(this)), m_view(new QTableView(this))
{
    setObjectName(QStringLiteral("dbg"));
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::UserRole);
    m_view->setObjectName(QStringLiteral("dbgView"));
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->setSortingEnabled(true);
    m_view->setWordWrap(false);
    m_footer = new FooterBar(m_view, m_model, m_proxy, this);
    m_footer->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { syncToSet(); });
    connect(m_view, &QTableView::doubleClicked, this, [this] { Q_EMIT rowActivated(); });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, m_footer, [this] { m_footer->update(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, [this] { m_footer->update(); });
    connect(m_model, &DataSetModel::footersChanged, this, [this] {
        m_footer->setVisible(m_showFooters && m_model->hasFooters());
        m_footer->update();
    });
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        restoreWidths();
        m_resetting = false;
        syncFromSet();
    });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_resetting) return;
        const QString field = fieldAt(column);
        if (!field.isEmpty()) m_widths.insert(field, size);
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { syncFromSet(); });
}

void TDBGrid::setDataSet(RecordSet* set)
{
    if (dataSet()) disconnect(dataSet(), nullptr, this, nullptr);
    if (set != dataSet()) m_widths.clear();
    m_model->setDataSet(set);
    if (set) connect(set, &RecordSet::currentChanged, this, [this] { syncFromSet(); });
    syncFromSet();
}

void TDBGrid::setSortable(bool on)
{
    m_sortable = on;
    m_view->setSortingEnabled(on);
    m_view->horizontalHeader()->setSectionsClickable(on);
    if (!on) m_proxy->sort(-1);
}

void TDBGrid::setShowFooters(bool on)
{
    m_showFooters = on;
    m_footer->setVisible(on && m_model->hasFooters());
}

QString TDBGrid::fieldAt(int column) const
{
    const RecordSet* set = dataSet();
    const int field = column >= 0 && column < m_model->columnCount() ? m_model->fieldOf(column) : -1;
    return set && field >= 0 && field < set->fieldCount() ? set->fieldDef(field).name : QString();
}

void TDBGrid::restoreWidths()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const auto it = m_widths.constFind(fieldAt(c));
        if (it != m_widths.constEnd()) m_view->setColumnWidth(c, it.value());
    }
}

void TDBGrid::syncFromSet()
{
    RecordSet* set = dataSet();
    if (m_syncing || !set || !set->isActive()) return;
    const int row = set->recNo();
    if (row < 0 || row >= set->recordCount()) return;
    const QModelIndex target = m_proxy->mapFromSource(m_model->index(row, 0));
    if (m_view->currentIndex().row() == target.row()) return;
    m_syncing = true;
    m_view->setCurrentIndex(target);
    m_syncing = false;
}

void TDBGrid::syncToSet()
{
    RecordSet* set = dataSet();
    if (m_syncing || !set || !set->isActive() || set->isEditing()) return;
    const QModelIndex source = m_proxy->mapToSource(m_view->currentIndex());
    if (!source.isValid() || source.row() == set->recNo()) return;
    m_syncing = true;
    set->moveTo(source.row());
    m_syncing = false;
}

void TDBGrid::fitColumns()
{
    RecordSet* set = dataSet();
    if (!set) return;
    const QFontMetrics fm = m_view->fontMetrics();
    const int unit = fm.horizontalAdvance(QStringLiteral("0"));
    // A heading is measured in the header's own font, with room for the margins and the
    // sort mark, so that it is never cut.
    QHeaderView* header = m_view->horizontalHeader();
    const QFontMetrics hfm = header->fontMetrics();
    const int headerRoom = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                           header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 12;
    // A cell draws its text inside a margin on each side and a grid line: a value of the
    // field's full width (a whole EGN) must not end in "…".
    const int cellRoom = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 2;
    const bool refit = m_fittedSet == set && m_fittedColumns == m_model->columnCount();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const FieldDef& d = set->fieldDef(m_model->fieldOf(c));
        int chars = d.displayWidth ? d.displayWidth : (d.kind == FbColumn::Kind::Text ? std::min(d.size, 40) : 12);
        int width = std::min(std::max(chars * unit + cellRoom, 30), 400);
        for (const QString& part : m_model->columnTitle(c).split(QLatin1Char('|')))
            width = std::max(width, hfm.horizontalAdvance(part) + headerRoom);
        // Refitting after a save or a refresh never narrows what is already shown.
        if (refit) width = std::max(width, m_view->columnWidth(c));
        m_view->setColumnWidth(c, width);
    }
    m_fittedSet = set;
    m_fittedColumns = m_model->columnCount();
}

QSize TDBGrid::contentSize() const
{
    int w = m_view->verticalHeader()->width() + 2 * m_view->frameWidth() + m_view->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        if (!m_view->isColumnHidden(c)) w += m_view->columnWidth(c);
    const int rows = std::min(std::max(m_proxy->rowCount(), 3), 25);
    int h = m_view->horizontalHeader()->sizeHint().height() + rows * m_view->verticalHeader()->defaultSectionSize() +
            2 * m_view->frameWidth() + m_view->horizontalScrollBar()->sizeHint().height();
    if (m_footer->isVisibleTo(const_cast<TDBGrid*>(this))) h += m_footer->height();
    return {w, h};
}

QString TDBGrid::toText() const
{
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        if (!m_view->isColumnHidden(c)) titles << m_model->columnTitle(c).replace(QLatin1Char('|'), QLatin1Char(' '));
    lines << titles.join(QLatin1Char('\t'));
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        const int source = m_proxy->mapToSource(m_proxy->index(r, 0)).row();
        QStringList cells;
        for (int c = 0; c < m_proxy->columnCount(); ++c)
            if (!m_view->isColumnHidden(c)) cells << m_model->cellText(source, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void TDBGrid::setColumnVisible(int column, bool visible) { m_view->setColumnHidden(column, !visible); }
