#pragma once
// Edit dialogs: TfrmBaseEditForm ("Запис"/"Отказ" over one record, required and unique
// checks, numbering and rounding), ExecuteEditDialog with the audit trail,
// BuildAutoEditForm, the lookup strip TfmLookupFrame, ChooseRecord and the field hint.
#include "db/db_helpers.h"
#include "datasets.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TfmLookupFrame;

// A control showing one field of the dialog's record.
struct FieldBinding {
    QString field;
    QPointer<QWidget> control;
    TfmLookupFrame* lookup = nullptr;
};

class TfrmBaseEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBaseEditForm(QWidget* parent = nullptr);
    ~TfrmBaseEditForm() override;

    // Settings.
    bool postOnOK = true;
    bool modeFromDataSetState = true;
    bool autoNumbering = true;
    bool uniqueName = true;
    bool uniqueAbr = true;
    bool uniqueNumber = true;
    bool uniqueCode = true;
    bool rounding = true;

    void setFormStrings(const FormStrings& fs) { m_fs = fs; m_hasFs = true; }
    const FormStrings& formStrings() const { return m_fs; }
    int mode() const { return m_mode; }
    int rights() const { return m_rights; }
    RecordSet* dataSet() const { return m_set; }

    virtual void ApplyExtraRight(int number, bool granted);
    virtual bool Validate();
    virtual QString GetModeWord(int mode) const;
    virtual void SetMode(int mode);
    virtual bool CanShow();
    virtual void SetDataSet(RecordSet* set);
    virtual void BeforeSave();
    virtual void PostRecord();
    virtual void CancelRecord();

    // Binds a control to a field (in tab order); the dialog loads and saves it.
    void bindControl(const QString& field, QWidget* control);
    void bindLookup(const QString& keyField, TfmLookupFrame* frame);
    const QVector<FieldBinding>& bindings() const { return m_bindings; }
    QWidget* controlOf(const QString& field) const;

    // The dialog's fixed size, never taller than the screen: a longer form scrolls its
    // fields while the buttons stay in reach.
    void fitToScreen(int minimumWidth = 0);
    // The area controls go into, above the button row.
    QWidget* content() const { return m_content; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QAction* actnOK;
    QAction* actnCancel;

    // "Запис": hand the text to the field, write, check, post, close.
    void save();

protected:
    void loadControls();
    void writeControls();
    void numberFields();
    void roundFields();
    bool checkRequired();
    bool checkUnique();
    void updateCaption();
    void done(int result) override;
    // The message for text the field cannot take (naming the field), or "".
    QString fieldProblem(const QString& field, const QString& text) const;
    void checkAtField(const QString& field, class QLineEdit* edit);

    FormStrings m_fs;
    bool m_hasFs = false;
    int m_mode = 0;
    int m_rights = 0;
    bool m_checkAvailable = false;
    RecordSet* m_set = nullptr;
    QVector<FieldBinding> m_bindings;
    bool m_checkingField = false;
    class QScrollArea* m_scroll = nullptr;
    QWidget* m_content;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// A TfrmBaseEditForm without numbering and uniqueness checks.
class OldEdit : public TfrmBaseEditForm {
    Q_OBJECT
public:
    explicit OldEdit(QWidget* parent = nullptr);
};

// Label, lookup combo and a "+" button with "&Добавяне" and "&Редактиране".
class TfmLookupFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfmLookupFrame(QWidget* parent = nullptr);
    ~TfmLookupFrame() override;
    // The looked-up dataset (opened here when closed), its key and shown fields.
    void setLookup(DataSet* set, const QString& keyField = QStringLiteral("ID"),
                   const QString& listField = QStringLiteral("NAME"));
    void setFormStrings(const FormStrings& fs);
    void setCaption(const QString& caption);
    QString caption() const;
    QComboBox* combo() const { return m_combo; }
    QToolButton* plusButton() const { return m_plus; }
    QVariant value() const;
    void setValue(const QVariant& key);
    void setReadOnly(bool on);
    bool readOnly() const { return m_readOnly; }
    // Takes the only row of the looked-up dataset when it has exactly one.
    void chooseOnlyRow();
    bool chooseOnlyRowEnabled = true;
    std::function<TfrmBaseEditForm*(QWidget*)> newRecordDialog;
    std::function<TfrmBaseEditForm*(QWidget*)> autoEditClass;
    QAction* actAdd;
    QAction* actEdit;

private:
    void fill();
    void addRecord();
    void editRecord();
    void updateActions();

    QLabel* m_label;
    QComboBox* m_combo;
    QToolButton* m_plus;
    QPointer<DataSet> m_set;
    QString m_keyField, m_listField;
    FormStrings m_fs;
    int m_rights = 255;
    bool m_openedHere = false;
    bool m_readOnly = false;
};

// Runs `dialog` (or the automatic form) over the record the caller put in insert or edit
// state; true when saved. Mode 11 follows the dataset's state.
bool ExecuteEditDialog(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog,
                       const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass = {},
                       bool freeDialog = true, int mode = 11, bool postOnOK = true);
bool EditNewRecord(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog = nullptr,
                   const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass = {});
bool EditCurrentRecord(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog = nullptr,
                       const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass = {});
// One labelled control per visible, editable field; with the database module its lookups
// can add and edit the looked-up rows.
TfrmBaseEditForm* BuildAutoEditForm(RecordSet* set, const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass = {},
                                    Tdm* dm = nullptr);

// Picks a record from a searchable grid; `searchFields` as "NAME;EGN".
bool ChooseRecord(RecordSet* set, const QString& keyField, const QString& searchFields, bool sortable,
                  const QString& entityWords, int* chosenKey);

// The sliding hint next to a control (side 0 left, 1 right, 2 above, 3 below).
void ShowFieldHint(const QString& message, int side, int icon, int step, QWidget* control);
void CloseFieldHint();
// The text of the hint now shown ("" when none), for tests.
QString CurrentFieldHint();
