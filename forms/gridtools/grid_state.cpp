#include "gridtools/grid_state.h"

#include "datasets.h"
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

std::unique_ptr<MemTable> GridSnapshot(const TDBGrid& grid, const QVector<ExportColumn>& columns)
{
    auto out = std::make_unique<MemTable>();
    const RecordSet* set = grid.dataSet();
    if (!set) return out;
    struct Source {
        int field;
        int column;
        bool asText;
    };
    QVector<Source> sources;
    for (const ExportColumn& c : columns) {
        const int f = set->fieldIndex(c.field);
        if (f < 0) continue;
        const FieldDef& d = set->fieldDef(f);
        const bool coded = FindCoded(*set, d.name) != nullptr;
        out->addField(d.name, coded ? FbColumn::Kind::Text : d.kind, coded ? 0 : d.size, d.displayLabel);
        FieldDef& copy = out->fieldSettings(d.name);
        if (!coded) copy.displayFormat = d.displayFormat;
        copy.displayWidth = d.displayWidth;
        sources.append({f, grid.model()->columnOf(d.name), coded});
    }
    out->open();
    if (!set->isActive()) return out;
    const QAbstractItemModel* shown = grid.view()->model();
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(shown);
    for (int r = 0; r < shown->rowCount(); ++r) {
        const int row = proxy ? proxy->mapToSource(proxy->index(r, 0)).row() : r;
        out->append();
        for (int i = 0; i < sources.size(); ++i)
            out->setValue(i, sources[i].asText ? QVariant(grid.model()->cellText(row, sources[i].column)) : set->rowValue(row, sources[i].field));
        out->post();
    }
    out->first();
    return out;
}
