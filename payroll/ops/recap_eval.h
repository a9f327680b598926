#pragma once
// Recapitulations the operator defines: a named list of rows, each one field of the
// payroll sheet (a sheet column, a kind of extra sum or of deduction) or a summary row
// that adds several. Evaluated per department over a sheet's sums; plain functions over
// data, read by the store and shown, printed or added up by the screens.
#include <QHash>
#include <QMap>
#include <QString>

#include <vector>

constexpr int kRecapExtraSumBase = 10000000;
constexpr int kRecapDeductionBase = 20000000;
constexpr int kRecapPersonsCount = 118;

// typ 0: the sheet column fname; 1: an extra sum (id - 10000000); 2: a deduction.
struct RecapField {
    int id = 0;
    QString fname;
    QString name;
    int typ = 0;
};
using RecapCatalogue = std::vector<RecapField>;

struct RecapNamedKind {
    int id = 0;
    QString name;
};

// The fixed numbers of the sheet columns (1 to 118; 115 and 116 unused, 118 the count of
// lines); the column names, in number order.
const std::vector<std::pair<int, QString>>& RecapSheetColumns();

// The catalogue of a month: every numbered column the month's sheet has (named by its
// heading in `headings`, fname -> heading; a column absent from it, such as a programme
// slot not in force that month, is left out), the count of lines, then the extra sums and
// deductions in name order. Built from the month, not from what a grid happens to show.
// The headings of a month's columns: the sheet's own headings, except that a programme
// slot (SE1..SW29, SW29 aside, which carries hours) is named only by the programmes in
// force that month (`programmes`, slot -> heading): what the sheet's grid shows or hides
// does not decide.
QHash<QString, QString> RecapMonthHeadings(const QHash<QString, QString>& sheetHeadings,
                                           const QHash<QString, QString>& programmes);
RecapCatalogue BuildRecapCatalogue(const QHash<QString, QString>& headings, const std::vector<RecapNamedKind>& extraSums,
                                   const std::vector<RecapNamedKind>& deductions);
const RecapField* FindRecapField(const RecapCatalogue& c, int id);
// The name of a field; a number the catalogue lacks (a programme not in force that month,
// a removed kind) is named by its number, so that it can be seen and removed on purpose.
QString RecapFieldCaption(const RecapCatalogue& c, int id);

// One stored row of a definition (R_D_FIELDS with its R_D_FIELDS_L members).
struct RecapRow {
    int id = 0;
    int nOrd = 0;
    bool summary = false;
    int fieldId = 0;        // a plain row's field
    QString fieldName;      // a summary row's caption
    std::vector<int> members;
};

// The sums of one department's lines of the sheet. `columns` are the sheet's own sums;
// `corrections` what the month's correction sheets add to them (left out of a final
// recapitulation). Extra sums and deductions come from the sheet's own lines.
struct RecapDepartmentSums {
    int departmentId = 0;
    QHash<QString, double> columns;
    QHash<QString, double> corrections;
    QHash<int, double> extraSums;
    QHash<int, double> deductions;
};

struct RecapOptions {
    std::vector<int> departments;  // chosen; empty: one total over every line
    bool withoutEmptyRows = false; // "Без празни редове"
    bool final = false;            // "Окончателна"
};

struct RecapResultRow {
    int n = 0;
    int c = 0;  // 1: summary row
    int id = 0;
    QString name;
    QMap<int, double> departments;  // chosen department -> amount
    double all = 0;
};

// Where the field chooser puts a new row: at the end when the last row (or none) is
// current, otherwise after the row that follows the current one.
int RecapInsertIndex(int current, int count);

std::vector<RecapResultRow> EvaluateRecap(const std::vector<RecapRow>& rows, const RecapCatalogue& catalogue,
                                          const std::vector<RecapDepartmentSums>& sums, const RecapOptions& options);

// The text file of a recapitulation for adding several sheets: "n#c#Name#all#" per row,
// CR LF, Windows-1251. Throws AppError for a name Windows-1251 cannot hold.
QByteArray WriteRecapText(const std::vector<RecapResultRow>& rows);
// Reads such a file whole; false (and nothing in `rows`) when any line is not of that form.
bool ReadRecapText(const QByteArray& bytes, std::vector<RecapResultRow>& rows);
// Adds loaded rows: a row of the same name gets the rounded sum, any other is appended.
void AddRecapRows(std::vector<RecapResultRow>& into, const std::vector<RecapResultRow>& loaded);
