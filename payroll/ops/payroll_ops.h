#pragma once
// The life cycle of payroll sheets as operations without windows: creating the advance,
// salary and correction sheets, calculating, closing and reopening, deleting, the accrual
// date and the income-tax correction from the annual equalisation. Each command is one
// unit of work on the engine's transaction (commit-retaining, rolled back whole on any
// error); a refusal is an AppError with the operator's message, and every question goes
// through the Prompt, so the monthly screen asks with message boxes and vesk-admin
// answers yes.
#include "calc_sheet.h"
#include "codes.h"
#include "dmr.h"

#include "db/prompt.h"

#include <QDate>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The operator's rights byte on the monthly data, as the screen reads it.
namespace SheetRight {
enum : int { Edit = 2, Add = 4, Delete = 8, All = 255 };
}

// One VEDO row.
struct SheetInfo {
    int id = 0;
    QDate forMonth;
    int kind = 0;
    int number = 0;          // ROW_TYPE_N
    int stat = 0;
    QDate dat;
    int correctVedoId = 0;   // kind 3: the corrected sheet
    int correctFromVedoId = 0;  // kind 4: its kind-3 sheet
    bool closed() const { return stat == 1; }
};

QDate MonthStart(const QDate& anyDay);
QDate MonthEnd(const QDate& anyDay);

// The columns a correction compares, with whether each is a whole number (else an amount).
struct DifferenceColumn {
    QString name;
    bool whole;
};
const std::vector<DifferenceColumn>& DifferenceColumns();

class PayrollSheets {
public:
    PayrollSheets(TDMR& dmr, Prompt& prompt);

    // Told of every line calculated or filled (lines done, lines in all); (0, 0) when
    // long work has begun whose size is not known yet.
    void setProgress(SheetProgress progress) { m_progress = std::move(progress); }
    // The commands check the operator's rights themselves, so one reached without its
    // button is refused (AccessDenied); every right unless told otherwise.
    void setRights(int rightsByte) { m_rights = rightsByte; }

    // ---- reading (in the engine's transaction)
    std::vector<SheetInfo> SheetsOfMonth(const QDate& month);
    std::optional<SheetInfo> Sheet(int id);
    // The month's kind 2 or 4 sheet with the greatest key: what every consumer reads.
    std::optional<SheetInfo> FinalSheet(const QDate& month);
    // The month's sheet with the greatest key among kinds other than 3: the only one that changes.
    std::optional<SheetInfo> LastSheet(const QDate& month);
    // The month of the latest sheet; invalid when there is none.
    QDate LatestMonth();
    // The final sheets of the months from January 2014 up to the month before `month`.
    std::vector<SheetInfo> CorrectableSheets(const QDate& month);
    bool HasCalcMethods(const QDate& month);

    // ---- commands; 0 (or nothing) when the operator declined a confirmation
    int CreateAdvance(const QDate& month);
    int CreateSalary(const QDate& month);
    // `choose` picks the sheet to correct from the list (0: cancelled). Returns the kind-3 sheet.
    using ChooseSheet = std::function<int(const std::vector<SheetInfo>&)>;
    int CreateCorrection(const QDate& month, const ChooseSheet& choose);
    std::optional<SheetCalcResult> Calculate(int sheetId);
    // Closes an open sheet, reopens a closed one; false when declined.
    bool ToggleClosed(int sheetId);
    bool Delete(int sheetId);
    void SetAccrualDate(int sheetId, const QDate& date);
    // Fills CORR_DOD from the annual equalisation; the number of lines given a correction.
    std::optional<int> FillTaxCorrection(int sheetId);

private:
    struct Working {
        int personId;
        int salInBank;
    };
    FbTransaction& t() const { return m_dmr.transaction(); }
    void busy();
    SheetInfo requireSheet(int id);
    void requireLast(const SheetInfo& sheet, const QString& message);
    void requireOpen(const SheetInfo& sheet);
    void requireRights(int bits, const QString& command) const;
    void holdMonths(std::initializer_list<QDate> months, bool addsSheets = false);
    SheetInfo holdChangeableSheet(int id, const QString& notLastMessage);
    void checkAdvanceAllowed(const QDate& d1);
    std::optional<SheetInfo> closedPreviousSheet(const QDate& d1);
    void checkNoSalarySheet(const QDate& d1);
    void checkCorrectionAllowed(const QDate& d1);
    void checkCorrectable(const QDate& d1, const SheetInfo& corrected);
    void requireCalcMethods(const QDate& month);
    std::vector<Working> workingPersons(const QDate& d1, const QDate& d2);
    int insertSheet(const QDate& month, int kind, int stat, int correctVedoId = 0, int correctFromVedoId = 0);
    void writeNewLines(int sheetId, const QDate& d1, const std::vector<Working>& persons, bool salaryLine,
                       const std::vector<QVariant>& bruto, const std::function<void(LineRecord&)>& complete = {},
                       const std::function<void(const LineRecord&)>& written = {});
    void deleteLinesOf(int sheetId);
    void writeDifferences(int correctionId, int correctedId, const std::vector<LineRecord>& recalculated);
    void refreshCorrection(const SheetInfo& replacement);

    TDMR& m_dmr;
    Prompt& m_prompt;
    SheetProgress m_progress;
    int m_rights = SheetRight::All;
};
