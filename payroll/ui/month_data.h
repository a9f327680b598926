#pragma once
// "Месечни данни за трудови договори": the month's payroll sheets, the persons and each
// person's lines, with the commands of the sheet life cycle. The screen chooses and
// shows; the life cycle itself is PayrollSheets.
#include "base_forms.h"
#include "edit_forms.h"
#include "payroll_ops.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;
class MonthSheetList;
class Tdm;

class TfrmMonthData : public TfrmBaseMasterForm {
    Q_OBJECT
public:
    TfrmMonthData(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr, TDMR* dmr = nullptr);
    ~TfrmMonthData() override;

    QDate month() const { return m_d1; }
    void setMonth(const QDate& anyDay);
    void stepMonth(int months) { setMonth(m_d1.addMonths(months)); }
    // The sheet of the current row of the sheets list (none when the month has none).
    std::optional<SheetInfo> currentSheet() const;
    bool selectSheet(int sheetId);
    bool selectPerson(int personId);
    PayrollSheets& sheets() { return *m_sheets; }
    void updateActions();

    QAction* aNewData;
    QAction* aAdvance;
    QAction* aReal;
    QAction* aCorrect;
    QAction* aCalc;
    QAction* aFinish;
    QAction* aDeleteV;
    QAction* aEditVedo;
    QAction* aDOD;
    QAction* aEditLine;
    QCheckBox* chkWorking;
    QLineEdit* edMonth;
    QComboBox* cbDepartment;
    TDBGrid* gridSheets;
    TDBGrid* gridPersons;
    TDBGrid* gridLines;
    MemTable* mSheets;
    DataSet* qPersons;
    DataSet* qLines;
    QMenu* newMenu;

private:
    void createCommands(QToolBar& toolBar);
    QWidget* createChoicePanel();
    QWidget* createLists();
    bool canAdd() const { return m_rights & 4; }
    bool canDelete() const { return m_rights & 8; }
    void monthChanged();
    void readSheets(int locateId = 0);
    void readPersons();
    void readLines();
    void refreshAll(int locateSheet);
    // Runs a life-cycle command under the wait cursor and, for long work, the progress dialog.
    template <typename F>
    void runCommand(const QString& progressCaption, F&& work);

    void aNewDataExecute();
    void aAdvanceExecute();
    void aRealExecute();
    void aCorrectExecute();
    void aCalcExecute();
    void aFinishExecute();
    void aDeleteVExecute();
    void aEditVedoExecute();
    void aDODExecute();
    void editLine();

    Tdm& m_dm;
    // The program's one calculation module; the window makes its own only when none is given.
    std::unique_ptr<TDMR> m_ownDmr;
    TDMR* m_dmr;
    std::unique_ptr<PayrollSheets> m_sheets;
    std::unique_ptr<MonthSheetList> m_sheetList;
    QDate m_d1;
};

// Opens the monthly screen (or brings it forward).
TfrmMonthData* OpenMonthData(Tdm& dm, TDMR* dmr = nullptr);
