#pragma once
// The users window with its commands (password change, rights editor, copying rights,
// the rights report, blocking instead of deleting) and its dialogs.
#include "base_forms.h"
#include "edit_forms.h"

class Tdm;
class SharedDataSets;
class QListWidget;

class TfrmEditUsers : public TfrmBaseEditForm {
    Q_OBJECT
public:
    explicit TfrmEditUsers(QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    void BeforeSave() override;

private:
    class QLineEdit* m_password;
};

class TfrmUsers : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmUsers(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    void SetDataSet(RecordSet* set) override;
    bool DeleteRecord() override;
    void updateUserActions();

    QAction* actChangePassword;
    QAction* actRights;
    QAction* actCopyRights;
    QAction* actPasteRights;
    QAction* actPrintRights;

private:
    void changePassword();
    void editRights();
    void pasteRights();
    void printRights();
    Tdm& m_dm;
    QByteArray m_copiedRights;
    QString m_copiedFrom;
    bool m_hasCopy = false;
};

// The rights editor of one user; answers the 1024 bytes when "Запис" was pressed.
class TfrmUserRights2 : public QDialog {
    Q_OBJECT
public:
    TfrmUserRights2(Tdm& dm, const QByteArray& rights, const QString& fullName, QWidget* parent = nullptr);
    QByteArray rights() const { return m_rights; }
    TDBGrid* grid() const { return m_grid; }
    QListWidget* checks() const { return m_checks; }
    // Selects the entity of a form number.
    bool selectForm(int formId);

private:
    void showChecks();
    void checkChanged();
    DataSet* m_forms;
    TDBGrid* m_grid;
    QListWidget* m_checks;
    QByteArray m_rights;
    bool m_loading = false;
};

// "Смяна на паролата": true with the new password when accepted.
bool ChangePasswordDialog(const QString& stored, QString* newPassword);
// Strength shown by the password dialog's bar (0..30).
int PasswordStrength(const QString& password);
// Lines of the rights report: category, element, "X"/"-" for view and edit.
QStringList RightsReportLines(Tdm& dm, const QByteArray& rights);

void OpenUsersWindow(Tdm& dm, SharedDataSets& data);
