#pragma once
// Choosing the rows of a recapitulation: TfrmFields lists the catalogue of the month and
// the definition's rows, plain and summary; TfrmFieldsSum edits a summary row's name and
// members. Rows and members whose numbers the month's catalogue lacks are shown by their
// number and kept when saving: another month may have them.
#include "field_chooser.h"
#include "recap_eval.h"

class QLineEdit;
class Tdm;

std::vector<ChooserField> RecapChooserFields(const RecapCatalogue& catalogue);

class TfrmFieldsSum : public TFieldChooser {
    Q_OBJECT
public:
    // Works on `row` directly: members change at once, the name when the dialog closes.
    TfrmFieldsSum(const RecapCatalogue& catalogue, RecapRow& row, QWidget* parent = nullptr);
    QLineEdit* nameEdit() const { return m_name; }

protected:
    int addField(int id, int current) override;
    bool removeRow(int row) override;
    void clearRows() override;
    std::vector<ChosenRow> shownRows() const override;
    void done(int result) override;

private:
    const RecapCatalogue& m_recapCatalogue;
    RecapRow& m_row;
    QLineEdit* m_name;
};

class TfrmFields : public TFieldChooser {
    Q_OBJECT
public:
    TfrmFields(Tdm& dm, const RecapCatalogue& catalogue, int definitionId, QWidget* parent = nullptr);

    const std::vector<RecapRow>& rows() const { return m_rows; }
    // "Добавя сумарно поле" and "Редактира сумарно поле".
    void newSummary();
    void editSummary();
    // "Запис": the rows replace the stored ones in one unit.
    void save();

    QAction* aNew;
    QAction* aEdit;

protected:
    int addField(int id, int current) override;
    bool removeRow(int row) override;
    void clearRows() override;
    std::vector<ChosenRow> shownRows() const override;

private:
    int insertRow(RecapRow row, int current);
    void updateActions();

    Tdm& m_dm;
    const RecapCatalogue& m_recapCatalogue;
    int m_definitionId;
    std::vector<RecapRow> m_rows;
    int m_nextTemporaryKey = -1;
};

// Opens the chooser of a definition; true when the operator saved.
bool ChooseRecapFields(Tdm& dm, const RecapCatalogue& catalogue, int definitionId, QWidget* parent);
