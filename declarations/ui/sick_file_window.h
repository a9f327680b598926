#pragma once
// "Болнични за НОИ": the sick leaves that start in a period, appended to the data file of
// the social security institute's submission program ("dataB.dat").
#include "base_forms.h"

#include "sick_file_store.h"

class MemTable;
class Tdm;

class TfrmSick_Noi : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmSick_Noi(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    bool RunReport() override;
    // "Запис": asks for the file and the confirmation, appends the listed sick leaves.
    void writeFile();

    MemTable* list() const { return m_list; }
    QAction* actWrite;

private:
    void updateWrite();
    Tdm& m_dm;
    MemTable* m_list;
    QVector<sickfile::ListedSickLeave> m_rows;
};

// "aSICK_NOI".
void OpenSickNoi(Tdm& dm);
