#include "gridtools/grid_state.h"

#include "grid.h"

#include <QHeaderView>

namespace {
QString fieldOfColumn(const TDBGrid& grid, int column)
{
    const RecordSet* set = grid.dataSet();
    const int f = grid.model()->fieldOf(column);
    return set && f >= 0 ? set->fieldDef(f).name : QString();
}
} // namespace

QVector<GridColumnState> ReadGridColumns(const TDBGrid& grid)
{
    const QHeaderView* h = grid.view()->horizontalHeader();
    QVector<GridColumnState> out;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        GridColumnState c;
        c.field = fieldOfColumn(grid, logical);
        c.position = visual;
        c.width = h->sectionSize(logical);
        c.visible = !h->isSectionHidden(logical);
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == logical)
            c.sortMarker = h->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 2;
        out.append(c);
    }
    return out;
}

void ApplyGridColumns(TDBGrid& grid, const QVector<GridColumnState>& columns)
{
    QHeaderView* h = grid.view()->horizontalHeader();
    QVector<GridColumnState> ordered = columns;
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (const GridColumnState& c : ordered) {
        for (int logical = 0; logical < h->count(); ++logical) {
            if (fieldOfColumn(grid, logical) != c.field) continue;
            if (c.width > 0) h->resizeSection(logical, c.width);
            h->setSectionHidden(logical, !c.visible);
            const int from = h->visualIndex(logical);
            const int to = std::clamp(c.position, 0, h->count() - 1);
            if (from != to) h->moveSection(from, to);
            break;
        }
    }
}

QVector<ExportColumn> GridExportColumns(const TDBGrid& grid)
{
    const QHeaderView* h = grid.view()->horizontalHeader();
    QVector<ExportColumn> out;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (h->isSectionHidden(logical)) continue;
        ExportColumn c;
        c.field = fieldOfColumn(grid, logical);
        c.title = grid.model()->columnTitle(logical);
        c.width = h->sectionSize(logical);
        switch (grid.model()->footerOf(c.field)) {
        case DataSetModel::Footer::Sum: c.footer = ExportColumn::Footer::Sum; break;
        case DataSetModel::Footer::Count: c.footer = ExportColumn::Footer::Count; break;
        case DataSetModel::Footer::Average: c.footer = ExportColumn::Footer::Average; break;
        case DataSetModel::Footer::None: break;
        }
        out.append(c);
    }
    return out;
}
