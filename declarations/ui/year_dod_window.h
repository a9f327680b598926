#pragma once
// "Годишна корекция ДОД": the equalisation rows of a year with their monthly
// settlements below, the commands that create, compute and delete the year, and the
// dialog of the four amounts the clerk enters per person.
#include "base_forms.h"
#include "edit_forms.h"
#include "year_dod_store.h"

#include <memory>

class QSpinBox;
class MemTable;
class Tdm;

class TfrmYearDod : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmYearDod(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    ~TfrmYearDod() override;

    void RefreshData() override;
    TfrmBaseEditForm* RunEditDialog(bool inserting) override;

    QSpinBox* yearBox() const { return m_year; }
    MemTable* rows() const { return m_rows; }
    MemTable* settlements() const { return m_settled; }
    TDBGrid* settlementGrid() const { return m_settledGrid; }
    YearDodStore& store() { return *m_store; }
    QAction* actCreate;
    QAction* actCompute;
    QAction* actDeleteYear;

private:
    void reload(int locatePerson = 0);
    void showSettlements();
    void updateYearActions();
    void run(const std::function<void()>& work);

    Tdm& m_dm;
    std::unique_ptr<TDMR> m_dmr;
    std::unique_ptr<YearDodStore> m_store;
    std::vector<YearDodRow> m_data;
    QSpinBox* m_year;
    MemTable* m_rows;
    MemTable* m_settled;
    TDBGrid* m_settledGrid;
};

// The dialog of one row: the person in the heading, the income and tax from other
// contracts and the two children reliefs.
class TfrmEditYearDod : public OldEdit {
    Q_OBJECT
public:
    TfrmEditYearDod(YearDodStore& store, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void PostRecord() override;
    QLabel* heading() const { return m_heading; }

private:
    YearDodStore& m_store;
    QLabel* m_heading;
};

// "aYearDod".
TfrmYearDod* OpenYearDod(Tdm& dm);
