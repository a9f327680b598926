#pragma once
// What the operator edits on one payroll line: the line's own inputs (through a dataset
// for its dialog) and its extra sums and deductions, one amount per kind.
#include "db/dataset.h"
#include "db/fb.h"

#include <QString>
#include <QVariant>

#include <vector>

// One kind of extra sum or deduction with the line's amount of it (0: none).
struct LineDetail {
    QVariant kindId;
    QString name;
    double amount = 0;
    int payments = 0;  // deductions: instalments left (0: not given)
};

struct LineDetails {
    std::vector<LineDetail> extraSums;
    std::vector<LineDetail> deductions;
};

class MonthLineStore {
public:
    MonthLineStore(FbDatabase& db, FbTransaction& transaction) : m_db(db), m_t(transaction) {}

    // Defines `line` as the payroll line `lineId` with the person's and position's texts
    // its dialog shows; the dataset writes only the operator's inputs.
    void DefineLine(DataSet& line, int lineId) const;
    // Every kind of extra sum and deduction, by name, with the line's amounts.
    LineDetails ReadDetails(int lineId) const;
    // A kind whose amount is zero loses its row; any other keeps exactly one. Runs in the
    // caller's unit of work.
    void WriteDetails(int lineId, const LineDetails& details) const;

private:
    FbDatabase& m_db;
    FbTransaction& m_t;
};
