#pragma once
// Accounting entries of a month: a scheme lists entries (debit, credit), each fed by
// fields of four kinds of source; the composer turns the month's sums into amounts.
// Plain functions over data: the store reads the database, the screens and vesk-admin
// print or export the result.
#include <QHash>
#include <QMap>
#include <QString>

#include <set>
#include <vector>

// Kinds of source (ACC_CONT_L.TYP).
enum AccKind { AccEmployment = 1, AccManagement = 2, AccCivil = 3, AccSelfInsured = 4 };
QString AccKindName(int kind);

// One field a chooser offers and the composer adds: typ 0 a sheet or fee column named
// fname, typ 1 an extra sum (id - 10000000), typ 2 a deduction (id - 20000000).
struct AccCatalogueItem {
    int id = 0;
    QString fname;
    QString name;
    int typ = 0;
};
using AccCatalogue = std::vector<AccCatalogueItem>;

constexpr int kExtraSumBase = 10000000;
constexpr int kDeductionBase = 20000000;

// A kind of extra sum or deduction by its key and name.
struct AccNamedKind {
    int id = 0;
    QString name;
};

// Programme slots in force for the month: "SE3" -> the programme's name; a slot that is
// not named here drops out of the catalogues.
using AccProgrammeSlots = QMap<QString, QString>;

AccCatalogue PayrollAccCatalogue(const AccProgrammeSlots& slots, const std::vector<AccNamedKind>& extraSums,
                                 const std::vector<AccNamedKind>& deductions);
AccCatalogue FeeAccCatalogue(const AccProgrammeSlots& slots);
// The catalogue of a kind (1, 2: payroll; 3, 4: fees).
const AccCatalogue& CatalogueOfKind(int kind, const AccCatalogue& payroll, const AccCatalogue& fees);
const AccCatalogueItem* FindCatalogueItem(const AccCatalogue& catalogue, int id);

struct AccField {
    int kind = AccEmployment;
    int fieldId = 0;
};

struct AccEntry {
    int ord = 0;
    QString debit;
    QString credit;
    std::vector<AccField> fields;  // in stored order; a field may repeat
    std::set<int> departments;     // empty: every department (kinds 1 and 2 only)
};

struct AccScheme {
    int id = 0;
    QString name;
    std::vector<AccEntry> entries;  // in ORD order
};

// One line of the month's valid sheet: its department, its kind (1, 2, or 0 for a line
// without an insurance type) and its sums as paid for the month (corrections included).
struct AccSheetLine {
    int departmentId = 0;
    int kind = 0;
    QHash<QString, double> columns;
    QHash<int, double> extraSums;   // EXTRA_SUM_ID -> amount
    QHash<int, double> deductions;  // DEDUCTION_ID -> amount
};

// One FEES row of the month: TYP 1 (civil contracts) or 2 (self-insured).
struct AccFeeRow {
    int typ = 1;
    QHash<QString, double> columns;
};

struct AccMonthData {
    std::vector<AccSheetLine> lines;  // empty when the month has no valid sheet
    std::vector<AccFeeRow> fees;
};

struct AccResultLine {
    QString debit;
    QString credit;
    double amount = 0;
};

// Every entry of the scheme in order with the rounded sum of its four kinds.
std::vector<AccResultLine> ComposeAccounting(const AccScheme& scheme, const AccCatalogue& payroll,
                                             const AccCatalogue& fees, const AccMonthData& month);
