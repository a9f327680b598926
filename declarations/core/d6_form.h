#pragma once
// Declaration form 6 ("Данни за дължими вноски и данък по чл. 42 ЗДДФЛ"): the columns of
// a month's payments, one per sheet paid or accrued and one per month of civil-contract
// fees, and the one-line file "NRA62007.txt". Plain functions over the sheets' sums.
#include "money/currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

namespace d6 {

// The eight amount groups (PAYMENT_TYPES.GR) in the order of the table and the form:
// the funds 1 to 6, then the tax by art. 42 (-1) and by art. 42 para. 6 (-2).
inline constexpr std::array<int, 8> kGroups{1, 2, 3, 4, 5, 6, -1, -2};
using GroupSums = std::array<double, 8>;
int GroupIndex(int group);   // -1 for a group not declared
const QStringList& GroupCaptions();   // the row captions of the eight groups

inline constexpr int kColumns = 20;
inline constexpr int kFileColumns = 4;

enum class Kind { None, Advance, Salary, Correction, CivilContracts };
QString KindCaption(Kind kind);   // the row "Тип": "Аванс", "Заплатa", "Корекция", "Гражд. договори"

enum class Mode { Contributions, IncomeTax };   // "Осигуровки" / "ДОД"

struct Column {
    Kind kind = Kind::None;
    bool used = false;        // holds something (a correction before 2014 is used and empty)
    bool hasAmounts = false;
    GroupSums amounts{};
    int month = 0;            // of the income it declares
    int year = 0;
    QDate date;               // paid or accrued
    Currency currency = Currency::BGN;
    bool visible = true;
    bool isData() const { return visible && kind != Kind::None; }
};

// A sheet paid or accrued in the month (VEDO), with what its column needs of its relatives.
struct Sheet {
    int id = 0;
    QDate forMonth;
    int rowType = 0;          // 1 advance, 2 salary, 3 correction, 4 replacement
    QDate paid;               // VEDO.DAT
    int correctedId = 0;      // a correction: the sheet it corrects (0: missing)
    QDate correctedMonth;     // a correction: that sheet's month
    int producedId = 0;       // the replacement sheet made from this one by correction (0: none)
    QDate producedSalaryPaid; // a correction: DAT of the salary sheet of the replacement's month
};

// Where the builder takes its amounts from (the database, or a test's table). Both give
// amounts in the currency of the month they are for.
struct Sources {
    // The group sums of one sheet's lines, with the contribution columns valid on `reference`.
    std::function<GroupSums(int sheetId, const QDate& reference)> sheetSums;
    // The group sums of the civil-contract fees paid in the month for one fee month.
    std::function<GroupSums(const QDate& feeMonth)> feeSums;
};

struct Table {
    QDate month;              // first day
    std::array<Column, kColumns> columns;
};

// The table of the month `month` (its first day) from its sheets (ordered by DAT,
// ROW_TYPE_ID, ROW_TYPE_N) and the fee months with fees paid in it. Amounts of regular
// columns are in the currency of the month's end; a correction keeps the currency of the
// month it corrects.
Table BuildTable(const QDate& month, const QVector<Sheet>& sheets, const QVector<QDate>& feeMonths,
                 const Sources& sources);

// The cell texts as the table shows them: "Тип", "Месец", "Година", the eight amounts and the date.
QStringList CellTexts(const Column& column);

struct Company {
    QString bulstat, name, email, phone, gsm;
};

// The data columns (visible, with a kind) in table order.
QVector<Column> DataColumns(const Table& table);
// The file: one line without line end followed by 0x1A, Windows-1251. AppError
// "Колоните с данни за декрацията не може да са повече от 4 !" for more than four columns.
QByteArray FormFile(const Company& company, const QVector<Column>& dataColumns, Mode mode);

// One block of the form as the file and the printed form see it (fields 7 to 18).
struct Block {
    bool correction = false;
    QString paymentKind;
    int month = 0, year = 0;
    QDate date;
    std::array<QString, 8> amounts;   // the file's texts: empty for nothing to declare
    Currency currency = Currency::BGN;
};
Block BlockOf(const Column& column, Mode mode);

}   // namespace d6
