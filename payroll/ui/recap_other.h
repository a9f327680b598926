#pragma once
// Recapitulations of a payroll sheet: a definition chosen from the list, computed in
// total or per checked department, printed or handed to the adding window.
#include "recap_eval.h"

#include <QDate>
#include <QDialog>
#include <QHash>

class QAction;
class QCheckBox;
class QListWidget;
class Tdm;

// What the sheet screen hands over: the sheet, its texts and the headings of its columns.
struct RecapSheet {
    int sheetId = 0;
    QString typeName;
    int number = 0;
    QDate month;
    int insuranceTypeId = 0;            // 0: every line
    QHash<QString, QString> headings;   // column -> heading, programme columns aside
};

class TfrmRecapOther : public QDialog {
    Q_OBJECT
public:
    TfrmRecapOther(Tdm& dm, RecapSheet sheet, QWidget* parent = nullptr);

    QString printTitle() const;
    // Computes the current definition with the options and departments checked.
    std::vector<RecapResultRow> compute() const;
    std::vector<int> checkedDepartments() const;
    void checkAll(bool on);
    void showReport();
    void addRecap();
    // "Описание": the definitions window, then the definitions read again.
    void describe();
    const RecapCatalogue& catalogue() const { return m_catalogue; }

private:
    void fillDefinitions();
    void updateActions();

    Tdm& m_dm;
    RecapSheet m_sheet;
    RecapCatalogue m_catalogue;
    QListWidget* m_departments;
    QListWidget* m_definitions;
    QCheckBox* m_withoutEmpty;
    QCheckBox* m_final;
    QAction* m_recap = nullptr;
    QAction* m_addR = nullptr;
};

void OpenRecapOther(Tdm& dm, const RecapSheet& sheet, QWidget* parent);
