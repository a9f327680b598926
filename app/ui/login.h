#pragma once
// The login dialog "Идентификация на потребителя" and the user look-up behind it.
#include "user_info.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class Tdm;

// The built-in service account: its password is kept only as a salted, iterated hash.
// The digest: SHA-256 over salt + password, repeated over itself with the input 100000 times, in hex.
QByteArray SaltedPasswordDigest(const QByteArray& salt, const QString& password);
bool IsServiceAccount(const QString& userName, const QString& password);
// The word of the bootstrap administrator, accepted only while USERS is empty.
extern const char* const kBootstrapAdmin;

// Reads the user (case-insensitive name) into `info`; false when there is none.
bool LoadUserInfo(Tdm& dm, const QString& userName, TUserInfo& info);

class TfrmUserLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUserLogin(Tdm& dm, QWidget* parent = nullptr);
    QLineEdit* userEdit() const { return m_user; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* okButton() const { return m_ok; }
    // "OK": the checks in order; accepts the dialog when the user may enter.
    void tryLogin();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tdm& m_dm;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_ok;
    bool m_autoLoginDone = false;
};

// Runs the dialog; true when accepted (the current user is then set).
bool RunLogin(Tdm& dm);
