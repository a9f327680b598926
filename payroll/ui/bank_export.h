#pragma once
// "Експорт за банки": the persons a month's sheet pays by transfer, for a chosen bank,
// and the payment file in that bank's layout. The file is built whole in memory and
// written under its name only when every check has passed.
#include "base_forms.h"
#include "payroll_ops.h"

#include "bank_store.h"

#include <QDate>

#include <memory>

class MonthSheetList;
class QComboBox;
class QLabel;
class QLineEdit;
class Tdm;

class TfrmBankExport : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmBankExport(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    ~TfrmBankExport() override;

    QDate month() const { return m_d1; }
    void setMonth(const QDate& anyDay);
    bool selectSheet(int sheetId);
    bool selectBank(int bankId);
    bool RunReport() override;
    MemTable* payees() const { return mPayees; }
    // The export with the file name given (no dialog); false when nothing was written.
    bool exportTo(const QString& fileName);
    QString PrintTitle() const;

    QLineEdit* edMonth;
    QComboBox* cbBank;
    QLineEdit* edReason;
    QLineEdit* edDate;
    QLineEdit* edPayDate;
    QLabel* lbCurrency;
    TDBGrid* gridSheets;
    QAction* aExpBank;

private:
    void exportFile();
    void print();
    std::optional<BankInfo> chosenBank() const;
    BankExport currentExport();
    void sheetChanged();

    Tdm& m_dm;
    std::unique_ptr<TDMR> m_dmr;
    std::unique_ptr<PayrollSheets> m_sheets;
    std::unique_ptr<MonthSheetList> m_sheetList;
    MemTable* mPayees;
    std::vector<BankInfo> m_banks;
    QDate m_d1;
};

TfrmBankExport* OpenBankExport(Tdm& dm);
