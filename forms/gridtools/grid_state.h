#pragma once
// The bridge between the list grid and the grid tools: its columns' order, widths and
// visibility as layout records, and its visible columns as export columns.
#include "gridtools/grid_export.h"
#include "gridtools/layouts.h"

#include <memory>

class MemTable;
class TDBGrid;

QVector<GridColumnState> ReadGridColumns(const TDBGrid& grid);
// Visual order, widths and visibility from the records; columns not listed stay as they are.
void ApplyGridColumns(TDBGrid& grid, const QVector<GridColumnState>& columns);
// The visible columns in the order shown, with their titles and widths.
QVector<ExportColumn> GridExportColumns(const TDBGrid& grid);

// The grid as it is shown: its visible columns in order as fields (coded fields as their
// texts), its rows in the order shown, a title click's sorting included. The exports
// work on it, so the list's own cursor never moves.
std::unique_ptr<MemTable> GridSnapshot(const TDBGrid& grid, const QVector<ExportColumn>& columns);
