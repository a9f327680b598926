#pragma once
// The bridge between the list grid and the grid tools: its columns' order, widths and
// visibility as layout records, and its visible columns as export columns.
#include "gridtools/grid_export.h"
#include "gridtools/layouts.h"

class TDBGrid;

QVector<GridColumnState> ReadGridColumns(const TDBGrid& grid);
// Visual order, widths and visibility from the records; columns not listed stay as they are.
void ApplyGridColumns(TDBGrid& grid, const QVector<GridColumnState>& columns);
// The visible columns in the order shown, with their titles and widths.
QVector<ExportColumn> GridExportColumns(const TDBGrid& grid);
