#pragma once
// Pay slips: for every payroll line its days, earnings and deductions side by side, each
// column listing only the entries that are not 0. The layout of the three columns is the
// same for every person of a print (the month's insurance programmes, the company's
// additional sums and deductions); the values come from the sheet report's row, with
// the month's corrections and advances folded in.
#include "sheet_contributions.h"

#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

// One entry of a column: its label and the value's key (a report column, or "ES:<id>" for
// an additional sum, "D:<id>" for a deduction).
struct SlipEntry {
    QString label;
    QString key;
};
// A deduction: the employee's amount and percent, and for insurance programmes the
// employer's amount and percent beside them.
struct SlipDeductionEntry {
    QString label;
    QString sw, pw, se, pe;   // keys; empty when the entry has no such part
};
struct SlipLayout {
    std::vector<SlipEntry> days;
    std::vector<SlipEntry> earnings;
    std::vector<SlipDeductionEntry> deductions;
};

struct SlipNamed {
    int id = 0;
    QString slipName;
};
// The fixed entries with the programmes (n, S_NAME) that have a worker's percent slot, and
// the company's additional sums and deductions, each list ordered by name.
SlipLayout BuildSlipLayout(const std::vector<SlipNamed>& programmes, const std::vector<SlipNamed>& extraSums,
                           const std::vector<SlipNamed>& deductions);

using SlipValues = QHash<QString, double>;

// One printed row: the k-th non-zero entry of each column.
struct SlipRow {
    QString nDays;
    double vDays = 0;
    QString nEs;
    double vEs = 0;
    QString nD;
    double vD = 0, percD = 0, vED = 0, percED = 0;
    bool hasDays = false, hasEs = false, hasD = false;
};
std::vector<SlipRow> BuildSlipRows(const SlipLayout& layout, const SlipValues& values);

// One person's slip.
struct PaySlip {
    int lineId = 0;
    QString tabNumber;
    QString egn;
    QString person;            // name, ", ЕГН ", the personal number, ", " and the position
    double bruto = 0, baseBruto = 0, baseSocial = 0, taxWithDod = 0;
    int practice = 0;          // days, 360 a year
    double percentOfServices = 0;
    QString salaries;          // "ОТВ: 1200.00 ( 22 дни ); "
    std::vector<SlipRow> rows;
    double pSumc = 0;
};

struct PaySlips {
    QString company;
    QDate month;
    bool signature = false;    // the option PODPIS
    std::vector<PaySlip> slips;
};

// The slips of a sheet's lines that pass the filter, by roll number; `onlyLineId` > 0: that line's.
PaySlips LoadPaySlips(FbTransaction& t, int sheetId, const LineFilter& filter = {}, int onlyLineId = 0);
