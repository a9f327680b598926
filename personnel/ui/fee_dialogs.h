#pragma once
// The dialogs of one FEES row: TfrmEditFees (a payment under a civil contract, with its
// calculation shown as it is made) and TfrmEditSelfIns (a self-insured person's amount).
// Both run the calculation of their kind before the row is written.
#include "edit_forms.h"

#include "fee_calc.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class Tdm;

namespace fees {
class FeeStore;
}

// What the two dialogs share: the store, the month box, the row in and out of the dataset.
class FeeDialog : public TfrmBaseEditForm {
    Q_OBJECT
public:
    FeeDialog(Tdm& dm, QWidget* parent);
    ~FeeDialog() override;
    void SetDataSet(RecordSet* set) override;
    void BeforeSave() override;

    QDate month() const { return m_month; }
    void stepMonth(int months);

protected:
    QLineEdit* addEdit(const QString& field, const QString& caption, bool readOnly = false, int column = 0);
    QCheckBox* addCheck(const QString& field, const QString& caption, int column = 0);
    TfmLookupFrame* addLookup(const QString& field, const QString& caption, DataSet* list);
    void addMonth(const QString& caption);
    QGridLayout* grid() const;
    // The dataset's row as the calculation takes it, and the results back into the dataset and the controls.
    fees::FeeRow row() const;
    void setRow(const fees::FeeRow& row);
    bool refuse(const QString& field, const QString& message);
    virtual void monthChanged() {}

    Tdm& m_dm;
    std::unique_ptr<fees::FeeStore> m_store;
    QDate m_month;
    QLineEdit* m_monthText = nullptr;
    int m_rows[2] = {0, 0};
    bool m_filling = false;
};

class TfrmEditFees : public FeeDialog {
    Q_OBJECT
public:
    TfrmEditFees(Tdm& dm, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    bool Validate() override;
    void PostRecord() override;

    QAction* aCalc;
    QAction* aCop;
    QComboBox* contracts() const { return m_contracts; }
    QComboBox* expensePercents() const { return m_percents; }
    // "Изчисление": the fee calculation over what the dialog holds now.
    void calculate();
    // Copies the taxable income into the taxable part and the insurable income.
    void copyTaxableIncome();

private:
    void reloadContracts();
    void reloadPercents();
    void updateDeclaration();
    // The calculation of the dialog's row; a warning is shown, a refusal thrown.
    void calculateRow();

    QComboBox* m_contracts = nullptr;
    QComboBox* m_percents = nullptr;
    QCheckBox* m_declared = nullptr;
    QLineEdit* m_date = nullptr;
    int m_percentYear = 0;
};

class TfrmEditSelfIns : public FeeDialog {
    Q_OBJECT
public:
    TfrmEditSelfIns(Tdm& dm, QWidget* parent = nullptr);
    bool Validate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_suma = nullptr;
    QLineEdit* m_personalPay = nullptr;
    QCheckBox* m_personalWork = nullptr;
};
