#pragma once
// The month's payroll sheets as the payroll screens list them: type, number, what a
// correction corrects and by what a sheet was corrected, closed sheets in light red.
#include "grid.h"
#include "payroll_ops.h"

#include "db/dataset.h"

#include <functional>

class QVBoxLayout;
class QWidget;

class MonthSheetList {
public:
    explicit MonthSheetList(QObject* parent);
    MemTable* table() const { return m_table; }
    void attach(TDBGrid& grid);
    // Reads the month's sheets; the current row is the sheet `locateId` when given, else the first.
    // `keep` chooses among them (all when empty).
    void fill(PayrollSheets& sheets, FbTransaction& t, const QDate& month, int locateId = 0,
              const std::function<bool(const SheetInfo&, const std::vector<SheetInfo>&)>& keep = {});
    // The key of the current row; 0 when the month has no sheet.
    int currentId() const;

private:
    MemTable* m_table;
};

// The month's sheets under " Ведомости за месеца" to the left of the report's grid, the two
// sharing a splitter that takes the rest of `layout`; gives the sheets' grid.
TDBGrid* PlaceSheetsBeside(MonthSheetList& list, TDBGrid* reportGrid, QVBoxLayout* layout, QWidget* owner);
