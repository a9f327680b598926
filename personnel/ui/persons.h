#pragma once
// The persons' list "Персонал,  трудови и граждански договори": every person the
// employer pays, the periods of invalidity of the current one below, and the way to a
// person's employment contracts. The person's dialog checks the typed names, address,
// post code and IBAN, and the personal number, from which it takes the birthday.
#include "base_forms.h"
#include "edit_forms.h"

class QLabel;

class TfrmEditPerson : public TfrmBaseEditForm {
    Q_OBJECT
public:
    explicit TfrmEditPerson(Tdm* dm, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    bool Validate() override;

private:
    QLineEdit* addEdit(const QString& field, const QString& caption, int width);
    TfmLookupFrame* addLookup(const QString& field, const QString& table, const QString& caption);
    // The checks of typed text made when a field is left (and again before saving).
    QString fieldRefusal(const QString& field) const;
    bool checkField(const QString& field);
    void showDistrict();

    Tdm* m_dm;
    QLabel* m_district = nullptr;
    int m_row = 0;
};

class TfrmPersons : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    explicit TfrmPersons(const FormStrings& fs, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void FitToContent() override;

    TfrmBaseMasterDBGridForm* invalidList() const { return m_invalid; }
    QAction* aContracts;
    QAction* aFeeContracts;

    // Opens the person's contract list (modal) after taking hold of the person's row.
    void openContracts();
    // Opens the person's civil-contract list (modal).
    void openFeeContracts();

private:
    void showPersonRows();
    void updateOwnActions();
    // "Name Surname Family, ЕГН n" of the current person.
    QString personTitle() const;

    TfrmBaseMasterDBGridForm* m_invalid = nullptr;
    DataSet* m_invalidSet = nullptr;
};

// "aPersons": the persons' list.
void OpenPersons(Tdm& dm, SharedDataSets& data);
