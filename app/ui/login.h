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

    // The automatic login with the token of Vesk.ini; the dialog stays open for the
    // password when the token does not open the user.
    void tryTokenLogin(const QString& userName, const QString& token);

protected:
    void showEvent(QShowEvent* e) override;

private:
    Tdm& m_dm;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QPushButton* m_ok;
    void forgetOldPass();
    bool m_autoLoginDone = false;
    bool m_fromOldPass = false;  // the password field holds the Pass of an older Vesk.ini
};

// Runs the dialog; true when accepted (the current user is then set).
bool RunLogin(Tdm& dm);

// With the automatic login on, keeps in Vesk.ini the token of the current user (the user
// named there, or anybody while none is) and takes out a password an older file kept.
// Runs after the schema update, which turns the passwords of an older database into the
// digests the token needs. Nothing is written when the token is already there.
void RememberAutoLogin(Tdm& dm);
