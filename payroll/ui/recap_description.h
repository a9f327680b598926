#pragma once
// The operator's recapitulation definitions: the list of definitions with their rows and
// a summary row's members below it; "Полета" chooses a definition's rows.
#include "base_forms.h"
#include "recap_eval.h"

class TDetailPane;
class Tdm;

class TfrmRecapDescription : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmRecapDescription(Tdm& dm, const RecapCatalogue& catalogue, const FormStrings& fs, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void FitToContent() override;

    TDetailPane* fieldsPane() const { return m_fields; }
    TDetailPane* membersPane() const { return m_members; }
    // "Полета": the field chooser of the current definition.
    void chooseFields();

    QAction* aFields;

private:
    void updateOwnActions();

    Tdm& m_dm;
    const RecapCatalogue& m_catalogue;
    TDetailPane* m_fields = nullptr;
    TDetailPane* m_members = nullptr;
};

// "Описание" of the recapitulations window: the definitions, modal, under the rights of
// RECAP_DESCRIPTION, with the catalogue of the sheet's month.
void OpenRecapDescriptions(Tdm& dm, const RecapCatalogue& catalogue);
