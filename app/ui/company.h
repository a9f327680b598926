#pragma once
// "Информация за фирмата": the company's single row, edited (or created when the
// table is empty) in TfrmEditCompany with its economic activities by date.
#include "edit_forms.h"

class Tdm;
class SharedDataSets;

class TfrmEditCompany : public OldEdit {
    Q_OBJECT
public:
    explicit TfrmEditCompany(Tdm& dm, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;

private:
    Tdm& m_dm;
};

// True when the company row was saved.
bool EditCompany(Tdm& dm, SharedDataSets& data);
