#include "login.h"

#include "forms_env.h"
#include "message_box.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/password_digest.h"
#include "db/run_log.h"
#include "db/settings_store.h"
#include "db/tdm.h"
#include "schema/schema_updates.h"
#include "text/ini_file.h"

#include <QCryptographicHash>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

const char* const kBootstrapAdmin = "admin";

namespace {
const char* const kServiceUser = "vesk-service";
// Only the salt and the digest are in the program; the password itself is handed to the
// maker's support staff and cannot be read out of the executable.
const char* const kServiceSalt = "a6720dc53b2492acfc4adaddfb21d438";
const char* const kServiceHash = "98b2af41b63865c5e785368cea03145d798deb1d3e7df3793b2070c1a1175455";
constexpr int kServiceRounds = 100000;
constexpr int kMaxLength = 20;
const QString kSystem = QStringLiteral("SYSTEM");
const QString kPass = QStringLiteral("Pass");
const QString kToken = QStringLiteral("Token");
}

QByteArray SaltedPasswordDigest(const QByteArray& salt, const QString& password)
{
    const QByteArray input = salt + password.toUtf8();
    QByteArray digest = QCryptographicHash::hash(input, QCryptographicHash::Sha256);
    for (int i = 0; i < kServiceRounds; ++i) digest = QCryptographicHash::hash(digest + input, QCryptographicHash::Sha256);
    return digest.toHex();
}

bool IsServiceAccount(const QString& userName, const QString& password)
{
    if (userName.compare(QLatin1String(kServiceUser), Qt::CaseInsensitive) != 0 || password.isEmpty()) return false;
    return SaltedPasswordDigest(kServiceSalt, password) == QByteArray(kServiceHash);
}

bool LoadUserInfo(Tdm& dm, const QString& userName, TUserInfo& info)
{
    const std::optional<StoredUser> user = InTransaction(dm.WorkTransaction, [&] { return FindUser(dm.WorkTransaction, userName); });
    if (!user) return false;
    info.key = user->id;
    info.userName = user->userName;
    info.password = user->password;
    info.setRights(user->rights);
    info.fullName = user->fullName;
    info.active = user->active;
    return true;
}

TfrmUserLogin::TfrmUserLogin(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmUserLogin"));
    setWindowTitle(QStringLiteral("Идентификация на потребителя"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edUser"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {m_user, m_password}) {
        e->setMaxLength(kMaxLength);
        e->setMinimumWidth(180);
    }
    form->addRow(QStringLiteral("Потребител"), m_user);
    form->addRow(QStringLiteral("Парола"), m_password);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("Изход"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(m_ok);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded(this, [this] { tryLogin(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TfrmUserLogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_autoLoginDone) return;
    m_autoLoginDone = true;
    TWriteDefaultIniFile& ini = m_dm.Ini();
    if (!ini.ReadBool(kSystem, QStringLiteral("AutoLogin"), false)) return;
    const QString userName = ini.ReadString(kSystem, QStringLiteral("User"), QString(), false);
    m_user->setText(userName);
    // An older Vesk.ini kept the password itself. It still logs in (the clerk may never
    // have known it) until RememberAutoLogin puts the token in its place; a password
    // that does not open the user is taken out of the file at once.
    const QString plain = ini.ReadString(kSystem, kPass, QString(), false);
    if (!plain.isEmpty()) {
        m_password->setText(plain);
        m_fromOldPass = true;
        QTimer::singleShot(250, m_ok, &QPushButton::click);
        return;
    }
    const QString token = ini.ReadString(kSystem, kToken, QString(), false);
    if (!token.isEmpty() && !userName.isEmpty())
        QTimer::singleShot(250, this, [this, userName, token] { Guarded(this, [&] { tryTokenLogin(userName, token); }); });
}

void TfrmUserLogin::tryTokenLogin(const QString& userName, const QString& token)
{
    TUserInfo found;
    if (!LoadUserInfo(m_dm, userName, found) || !AutoLoginTokenMatches(token, found.password, found.userName, ThisMachineId())) {
        ShowMessageBox(QStringLiteral("Автоматичният вход не важи: паролата е сменена или настройката е от друг компютър.\n"
                                      "Въведете паролата си."),
                       MsgKind::Information);
        m_password->setFocus();
        return;
    }
    if (found.active == 0) {
        ShowMessageBox(QStringLiteral("Достъпът ви до системата е блокиран!"), MsgKind::Information);
        return;
    }
    CurrentUser() = found;
    accept();
}

void TfrmUserLogin::tryLogin()
{
    const bool fromOldPass = m_fromOldPass;
    m_fromOldPass = false;
    auto refuse = [this, fromOldPass](const QString& text, QLineEdit* focus) {
        if (fromOldPass) forgetOldPass();
        ShowMessageBox(text, MsgKind::Information);
        if (focus) focus->setFocus();
    };
    const QString name = m_user->text().trimmed();
    const QString password = m_password->text();
    if (password.isEmpty()) return refuse(QStringLiteral("Невалидна парола!"), m_password);
    TUserInfo& user = CurrentUser();
    if (IsServiceAccount(name, password)) {
        user = TUserInfo{};
        user.key = 0;
        user.rights.fill(char(255));
        user.fullName = QStringLiteral("Веск & ЛС");
        user.active = 1;
        return accept();
    }
    const int count = InTransaction(m_dm.UtilTransaction, [&] { return CountUsers(m_dm.UtilTransaction); });
    if (count == 0) {
        if (name != QLatin1String(kBootstrapAdmin) || password != QLatin1String(kBootstrapAdmin))
            return refuse(QStringLiteral("Невалидно потребителско име или парола!"), m_user);
        user = TUserInfo{};
        user.key = 0;
        user.rights.fill(char(255));
        user.fullName = QStringLiteral("Администратор");
        user.active = 1;
        ShowMessageBox(QStringLiteral("Не пропускайте да въведете потребители!"), MsgKind::Information);
        return accept();
    }
    TUserInfo found;
    if (!LoadUserInfo(m_dm, name, found)) return refuse(QStringLiteral("Невалидно потребителско име или парола!"), m_user);
    if (!PasswordMatches(found.password, password)) return refuse(QStringLiteral("Грешна парола!"), m_password);
    if (found.active == 0) return refuse(QStringLiteral("Достъпът ви до системата е блокиран!"), m_user);
    // A password still stored as typed (a database from before digests) becomes a digest
    // as soon as the database can hold one; until its update, the plain form is checked.
    if (!IsPasswordDigest(found.password) && ReadSchemaVersion(m_dm.Database) >= kPasswordDigestStep) {
        InTransaction(m_dm.WorkTransaction, [&] { StoreUserPassword(m_dm.WorkTransaction, found.key, password); });
        LoadUserInfo(m_dm, name, found);
    }
    user = found;
    accept();
}

void TfrmUserLogin::forgetOldPass()
{
    try {
        m_dm.Ini().DeleteKey(kSystem, kPass);
    } catch (const AppError& e) {
        m_dm.Log().write(QStringLiteral("Паролата в Vesk.ini не може да бъде премахната: ") + e.message());
    }
}

void RememberAutoLogin(Tdm& dm)
{
    TWriteDefaultIniFile& ini = dm.Ini();
    const TUserInfo& me = CurrentUser();
    if (me.key <= 0 || !ini.ReadBool(kSystem, QStringLiteral("AutoLogin"), false)) return;
    const QString named = ini.ReadString(kSystem, QStringLiteral("User"), QString(), false);
    if (!named.isEmpty() && named.trimmed().toUpper() != me.userName.trimmed().toUpper()) return;
    TUserInfo stored;
    if (!LoadUserInfo(dm, me.userName, stored)) return;
    const QString token = AutoLoginToken(stored.password, stored.userName, ThisMachineId());
    if (token.isEmpty()) return;  // the database still keeps the password as typed
    const bool hasPass = ini.ValueExists(kSystem, kPass);
    if (!hasPass && !named.isEmpty() && ini.ReadString(kSystem, kToken, QString(), false) == token) return;
    try {
        TWriteDefaultIniFile::UpdateScope scope(ini);
        if (named.isEmpty()) ini.WriteString(kSystem, QStringLiteral("User"), stored.userName);
        ini.WriteString(kSystem, kToken, token);
        if (hasPass) ini.DeleteKey(kSystem, kPass);
    } catch (const AppError& e) {
        dm.Log().write(QStringLiteral("Автоматичният вход не може да бъде записан в Vesk.ini: ") + e.message());
    }
}

bool RunLogin(Tdm& dm)
{
    TfrmUserLogin dialog(dm);
    return dialog.exec() == QDialog::Accepted;
}
