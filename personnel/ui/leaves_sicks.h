#pragma once
// "Отпуски и болнични": the persons above, each person's leaves and sick-leave
// certificates on two tabs below, their dialogs with the last day counted from the
// calendar, the overlap, entitlement and minimum-service checks, and the leave order.
#include "base_forms.h"
#include "edit_forms.h"

#include <QDate>

#include <memory>
#include <optional>

class QSpinBox;
class QTabWidget;

namespace personnel {
class PersonnelStore;
}

// Where the edited leave or certificate stands in the person's list.
struct PersonRowPlace {
    int personId = 0;
    int rowId = 0;              // 0 for a new row
    bool isNew = true;
    bool isLast = true;
    std::optional<QDate> previousTo;
};

// What both dialogs share: the place, the store of checks and "Пресмятане на крайната дата".
class TfrmEditPersonRow : public TfrmBaseEditForm {
    Q_OBJECT
public:
    TfrmEditPersonRow(Tdm* dm, const PersonRowPlace& place, QWidget* parent);
    ~TfrmEditPersonRow() override;
    void SetDataSet(RecordSet* set) override;
    const PersonRowPlace& place() const { return m_place; }
    QAction* aCalc;
    // Computes the last day; false (with the message shown) when it cannot.
    virtual bool Calc() = 0;
    // Only a person's last row may change; its last day is computed before the checks.
    bool Validate() final;

protected:
    // The dialog's own checks of the edited row, after the shared ones passed.
    virtual bool ValidateRow(RecordSet& row) = 0;
    QLineEdit* addEdit(const QString& field, const QString& caption, int chars);
    TfmLookupFrame* addLookup(const QString& field, const QString& caption, DataSet* set, const QString& listField = QStringLiteral("NAME"));
    void addCalcButton(QLineEdit* beside);
    virtual void applyNewRowDefaults() = 0;
    void refuse(const QString& field, const QString& message);
    QDate dateIn(const QString& field) const;
    int intIn(const QString& field) const;
    personnel::PersonnelStore& store();

    PersonRowPlace m_place;
    Tdm* m_dm;
    int m_row = 0;

private:
    std::unique_ptr<personnel::PersonnelStore> m_store;
};

class TfrmEditLeave : public TfrmEditPersonRow {
    Q_OBJECT
public:
    TfrmEditLeave(Tdm* dm, const PersonRowPlace& place, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    bool Calc() override;
    QSpinBox* yearBox() const { return m_year; }

protected:
    bool ValidateRow(RecordSet& row) override;
    void applyNewRowDefaults() override;

private:
    QSpinBox* m_year;
    DataSet* m_workCodes = nullptr;
};

class TfrmEditSick : public TfrmEditPersonRow {
    Q_OBJECT
public:
    TfrmEditSick(Tdm* dm, const PersonRowPlace& place, QWidget* parent = nullptr);
    bool Calc() override;

protected:
    bool ValidateRow(RecordSet& row) override;
    void applyNewRowDefaults() override;
};

class TfrmLeavesSicks : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    explicit TfrmLeavesSicks(const FormStrings& fs, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void FitToContent() override;

    QTabWidget* tabs() const { return m_tabs; }
    TfrmBaseMasterDBGridForm* leavesList() const { return m_leaves; }
    TfrmBaseMasterDBGridForm* sicksList() const { return m_sicks; }
    QAction* aPrintLeaveOrder = nullptr;
    void printLeaveOrder();

private:
    TfrmBaseMasterDBGridForm* addRowsList(const QString& table, const QString& orderBy, DataSet*& set);
    PersonRowPlace placeOf(DataSet& set);
    void showPersonRows();
    void updateOwnActions();

    QTabWidget* m_tabs = nullptr;
    TfrmBaseMasterDBGridForm* m_leaves = nullptr;
    TfrmBaseMasterDBGridForm* m_sicks = nullptr;
    DataSet* m_leavesSet = nullptr;
    DataSet* m_sicksSet = nullptr;
};

// "aLeavesSicks".
void OpenLeavesSicks(Tdm& dm, SharedDataSets& data);
