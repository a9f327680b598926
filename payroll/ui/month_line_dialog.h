#pragma once
// The dialog of a payroll line on the monthly screen.
#include "edit_forms.h"
#include "month_line_store.h"
#include "payroll_ops.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;
class Tdm;

// The dialog of one payroll line: the advance (kind 1) or the month's inputs with the
// extra sums and deductions (other kinds). Saves the line and its detail rows in one unit.
class TfrmEditMonthLine : public OldEdit {
    Q_OBJECT
public:
    TfrmEditMonthLine(Tdm& dm, const SheetInfo& sheet, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void PostRecord() override;

    QTableWidget* gridExtraSums = nullptr;
    QTableWidget* gridDeductions = nullptr;

private:
    QLineEdit* addEdit(QFormLayout* form, const QString& caption, const QString& field);
    QTableWidget* makeDetailGrid(const QString& title, const QStringList& columns, QVBoxLayout* into);
    void fillDetails();
    void saveDetails(int lineId);
    void overtimeLeft();

    Tdm& m_dm;
    SheetInfo m_sheet;
    QLabel* m_heading;
    QLabel* m_person;
    QFormLayout* m_facts;
    QFormLayout* m_inputs = nullptr;
};

