#pragma once
// "Ведомости, Фишове, Рекапитулации": the chosen sheet of a month as the payroll sheet
// report (VEDOMOST: each line with the month's corrections folded in and the advances
// beside it), with the insurance programmes of the month's rules as columns, footers of
// sums, and the printed sheet with the cashier's signature lines.
#include "base_forms.h"
#include "payroll_ops.h"

#include "report/report.h"

#include <QDate>

#include <memory>

class MonthSheetList;
class QComboBox;
class QLineEdit;
class Tdm;

class TfrmVedo : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmVedo(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr, TDMR* dmr = nullptr);
    ~TfrmVedo() override;

    QDate month() const { return m_d1; }
    void setMonth(const QDate& anyDay);
    void stepMonth(int months) { setMonth(m_d1.addMonths(months)); }
    bool selectSheet(int sheetId);
    bool RunReport() override;
    // The printed sheet: title, company, department, the grid's visible columns, the cashier.
    ReportForm PrintForm();
    QString ReportTitle() const;

    QLineEdit* edMonth;
    QComboBox* cbDepartment;
    QComboBox* cbInsuranceType;
    TDBGrid* gridSheets;

private:
    void defineColumns();
    void applyProgrammeColumns();
    void print();
    std::pair<QStringList, QStringList> printLines();

    Tdm& m_dm;
    // The program's one calculation module; the window makes its own only when none is given.
    std::unique_ptr<TDMR> m_ownDmr;
    TDMR* m_dmr;
    std::unique_ptr<PayrollSheets> m_sheets;
    std::unique_ptr<MonthSheetList> m_sheetList;
    DataSet* qVedomost;
    QDate m_d1;
    int m_methodsId = -1;
};

TfrmVedo* OpenVedo(Tdm& dm, TDMR* dmr = nullptr);
