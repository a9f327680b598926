#pragma once
// "Използвани отпуски": for a year and a kind of leave, what each person is entitled
// to, has used and has left, with column totals and a printout.
#include "base_forms.h"

class QSpinBox;
class MemTable;
class TfmLookupFrame;

class TfrmRestLeaves : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    explicit TfrmRestLeaves(const FormStrings& fs, QWidget* parent = nullptr);
    bool RunReport() override;
    void printReport();

    QSpinBox* yearBox() const { return m_year; }
    TfmLookupFrame* kindFrame() const { return m_kind; }
    MemTable* result() const { return m_rows; }

private:
    QSpinBox* m_year;
    TfmLookupFrame* m_kind;
    MemTable* m_rows;
};

// "aRest_leaves".
void OpenRestLeaves(Tdm& dm);
