#pragma once
// A person's civil contracts: the list TfrmFeeContracts with the printed contract, and
// the automatic edit form, which numbers a new contract "largest plus one" (stepping past
// a number another workstation has just taken) when the numbering is automatic.
#include "base_forms.h"
#include "edit_forms.h"

namespace fees {
class FeeStore;
}

class TfrmEditFeeContract : public TfrmBaseEditForm {
    Q_OBJECT
public:
    TfrmEditFeeContract(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmEditFeeContract() override;
    bool Validate() override;
    void PostRecord() override;

private:
    bool refuse(const QString& field, const QString& message);
    bool automaticNumber();

    Tdm& m_dm;
    std::unique_ptr<fees::FeeStore> m_store;
};

class TfrmFeeContracts : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmFeeContracts(Tdm& dm, const FormStrings& fs, int personId, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;

    QAction* aPrintContract;
    void printContract();

private:
    void updateOwnActions();

    Tdm& m_dm;
    int m_personId;
};

// The person's civil-contract list bound to its own dataset (shown by the caller).
TfrmFeeContracts* NewFeeContractsList(Tdm& dm, SharedDataSets& data, int personId, const QString& title, QWidget* parent);
// The person's modal civil-contract list titled `title`.
void OpenFeeContracts(Tdm& dm, SharedDataSets& data, int personId, const QString& title);
