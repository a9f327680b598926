#pragma once
// "Декларация 6": for a month, a column per payment made in it (advance, salary sheet,
// correction, civil-contract fees); the operator hides columns, writes up to four to
// "NRA62007.txt" and prints the form (TqrDek6).
#include "base_forms.h"

#include "d6_form.h"

class MemTable;
class QLabel;
class QLineEdit;
class QRadioButton;
class Tdm;

class TfrmDek6 : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmDek6(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    bool RunReport() override;   // rebuilds the table of the month

    void setMonth(const QDate& month);
    QDate month() const { return m_month; }
    d6::Mode mode() const;
    // The table with the columns hidden in the grid marked so.
    d6::Table shownTable() const;
    void writeFile();
    void printTable();

    MemTable* table() const { return m_rows; }
    QLineEdit* monthBox() const { return m_monthBox; }
    QRadioButton* rbContributions;
    QRadioButton* rbIncomeTax;
    QLabel* lblUndated;
    QAction* actDec6;

private:
    Tdm& m_dm;
    QDate m_month;
    QLineEdit* m_monthBox;
    MemTable* m_rows;
    d6::Table m_table;
    QStringList m_undated;
};

// TqrDek6: the printed form of the data columns as the file has them.
class ReportForm;
ReportForm Dek6Form(const d6::Company& company, const QVector<d6::Column>& columns, d6::Mode mode);

// "aDec6".
void OpenDec6(Tdm& dm);
