#pragma once
// The accounting schemes the operator describes: TfrmACC lists the schemes with the
// current scheme's entries below; TfrmEditAccCont edits an entry (accounts, order, the
// departments it is limited to) and opens TfrmAccFields, the chooser of the fields of
// one kind of source that feed the entry.
#include "acc_compose.h"
#include "base_forms.h"
#include "edit_forms.h"
#include "field_chooser.h"

class TDetailPane;
class Tdm;

class TfrmACC : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmACC(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void FitToContent() override;
    TDetailPane* entriesPane() const { return m_entries; }

private:
    Tdm& m_dm;
    TDetailPane* m_entries = nullptr;
};

class TfrmEditAccCont : public TfrmBaseEditForm {
    Q_OBJECT
public:
    explicit TfrmEditAccCont(Tdm& dm, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    TDetailPane* departmentsPane() const { return m_departments; }
    // The chooser of one kind of source (AccKind) for this entry.
    void chooseFields(int kind);

    QAction* aTD;
    QAction* aKS;
    QAction* aGD;
    QAction* aSI;

private:
    Tdm& m_dm;
    TDetailPane* m_departments = nullptr;
    AccCatalogue m_payroll;
    AccCatalogue m_fees;
};

// Writes into the entry dialog's unit of work: the entry's "Запис" or "Отказ" decides.
class TfrmAccFields : public TFieldChooser {
    Q_OBJECT
public:
    TfrmAccFields(Tdm& dm, const AccCatalogue& catalogue, int entryId, int kind, QWidget* parent = nullptr);
    const std::vector<int>& fields() const { return m_fields; }
    // "Запис": the chosen fields replace this entry's fields of this kind, in order.
    void save();

protected:
    int addField(int id, int current) override;
    bool removeRow(int row) override;
    void clearRows() override;
    std::vector<ChosenRow> shownRows() const override;

private:
    Tdm& m_dm;
    int m_entryId;
    int m_kind;
    std::vector<int> m_fields;
};

// "aACC".
void OpenAccSchemes(Tdm& dm, SharedDataSets& data);
