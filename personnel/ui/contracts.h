#pragma once
// A person's chain of employment-contract documents: the list TfrmContracts (contract,
// annexes, termination, a new contract...) and the dialog TfrmEditContract, which
// copies what a new annex or termination inherits, computes service and the seniority
// addition, and checks, numbers and dates the document before it is stored.
#include "base_forms.h"
#include "edit_forms.h"

#include <QVariantHash>

#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace personnel {
class PersonnelStore;
}

// Where the edited document stands in its chain.
struct ContractChainPlace {
    int personId = 0;
    int kind = 0;
    bool isNew = true;
    bool isLast = true;
    std::optional<QVariantHash> predecessor;   // every column of the document before
};

class TfrmEditContract : public TfrmBaseEditForm {
    Q_OBJECT
public:
    TfrmEditContract(Tdm* dm, const ContractChainPlace& place, QWidget* parent = nullptr);
    ~TfrmEditContract() override;
    void SetDataSet(RecordSet* set) override;
    void BeforeSave() override;
    bool Validate() override;
    QString GetModeWord(int mode) const override;

    const ContractChainPlace& place() const { return m_place; }
    QAction* aStaj;
    QAction* aKlas;
    QPushButton* termButton() const { return m_termButton; }

    // F7: service from the predecessor's; F8: the seniority addition.
    void computeService();
    void computeSeniority();
    void fillTermText();

private:
    QLineEdit* edit(QWidget* panel, int row, int column, const QString& field, const QString& caption, int chars);
    TfmLookupFrame* lookup(QWidget* panel, int row, int column, const QString& field, const QString& caption, DataSet* set,
                           int span = 1);
    void applyNewDocumentDefaults();
    void loadDays360();
    // The typed service and term lengths; false with the message shown when one is refused.
    bool writeDays360();
    bool checkDays360(const QString& field);
    void writeHours();
    void focusField(const QString& field);
    void refuse(const QString& field, const QString& message);
    personnel::PersonnelStore& store();
    void recomputeAdditional();

    ContractChainPlace m_place;
    Tdm* m_dm;
    std::unique_ptr<personnel::PersonnelStore> m_store;
    QHash<QString, QLineEdit*> m_days360;   // PRACTICE, SPECIALITY_PRACTICE, PRACTICE_IN_COMPANY, FIXED_TIME
    QLineEdit* m_hours = nullptr;
    QLabel* m_fromLabel = nullptr;
    QWidget* m_contractPanel = nullptr;
    QWidget* m_terminationPanel = nullptr;
    QPushButton* m_termButton = nullptr;
    DataSet* m_workCodes = nullptr;
};

class TfrmContracts : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmContracts(const FormStrings& fs, int personId, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void SetupColumns() override;
    TfrmBaseEditForm* RunEditDialog(bool inserting) override;
    bool DeleteRecord() override;

    QAction* aTerminate;
    QAction* aPrintContract;
    void terminate();
    void printContract();
    // The chain of the person in the database order (FROM_DATE, ID).
    QVector<QVariantHash> chain();

    bool currentIsLast();

private:
    void updateChainActions();

    int m_personId;
    bool m_terminating = false;
};

// The person's contract list bound to its own dataset (shown by the caller).
TfrmContracts* NewContractsList(Tdm& dm, SharedDataSets& data, int personId, const QString& title, QWidget* parent);
// The person's modal contract list titled `title`.
void OpenContracts(Tdm& dm, SharedDataSets& data, int personId, const QString& title);
