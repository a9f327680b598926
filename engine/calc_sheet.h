#pragma once
// Calculating a whole payroll sheet ("Обработка"): the lines follow the persons under
// contract in the month, then every line goes through the engine steps in order and is
// written back with its salary-period rows. Runs in the caller's transaction; the
// caller commits, or rolls back on an error.
#include "dmr.h"
#include "line_record.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

// Reads and writes payroll lines with statements prepared once.
class LineStore {
public:
    LineStore(FbDatabase& db, FbTransaction& transaction);
    ~LineStore();

    std::vector<LineRecord> LoadSheet(int vedoId);
    LineRecord LoadLine(int lineId);
    // A line held only in memory (key 0, no sheet), as a correction's recalculated month uses it.
    LineRecord Blank(int personId, const QDate& forMonth);
    // Every column but the key; the salary-period rows when the line has them set.
    void Save(const LineRecord& line);
    // A new line written whole with a key from the generator, which the line takes.
    void Insert(LineRecord& line);
    // Removes the salary-period rows of every line of the sheet.
    void DeleteSalaryRowsOfSheet(int vedoId);
    void InsertSalaryRows(const LineRecord& line);

private:
    std::vector<LineRecord> load(const QString& where, const QVariant& key);
    FbDatabase& m_db;
    FbTransaction& m_t;
    std::shared_ptr<const LineLayout> m_layout;
    std::unique_ptr<FbStatement> m_update, m_insert, m_insertSal, m_deleteSal;
};

struct SheetCalcResult {
    int lines = 0;
    int added = 0;
    int removed = 0;
};

// Kind 1 (advance) sheets go through FillFromContracts and the advance contribution step;
// kinds 2 and 4 through all three steps. The month's calculation methods are selected
// here; without them the calculation is refused. `progress` hears of every line done
// (lines done, lines in all), so that a screen can show how far a long sheet has got.
using SheetProgress = std::function<void(int done, int total)>;
SheetCalcResult CalcSheet(TDMR& dmr, int vedoId, const SheetProgress& progress = {});
