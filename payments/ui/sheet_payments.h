#pragma once
// What the payroll sheet screen prints for paying a month: pay slips (all lines shown,
// the current one, or one PDF per employee into a folder), the recapitulation of
// contributions with or without the advances' contributions (printed, or opened in the
// adding window) and the payment orders to the budget. Each uses the sheet and the
// department and insurance-type filters chosen on the screen.
#include "sheet_contributions.h"

class QWidget;

struct SheetSelection {
    int sheetId = 0;
    LineFilter filter;
    int currentLineId = 0;
};

void PrintPaySlips(FbTransaction& t, const SheetSelection& s, bool onlyCurrent, QWidget* parent);
// Asks for a folder; returns the number of files written (0 when cancelled).
int SavePaySlipFiles(FbTransaction& t, const SheetSelection& s, QWidget* parent, const QString& folder = {});
void PrintRecapitulation(FbTransaction& t, const SheetSelection& s, bool withAdvances, QWidget* parent);
void OpenRecapitulationAdding(FbTransaction& t, const SheetSelection& s, bool withAdvances, QWidget* parent);
void PrintBudgetOrders(FbTransaction& t, const SheetSelection& s, QWidget* parent);
