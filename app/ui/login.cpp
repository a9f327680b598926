#include "login.h"

#include "forms_env.h"
#include "message_box.h"

#include "db/db_helpers.h"
#include "db/settings_store.h"
#include "db/tdm.h"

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
    if (!m_dm.Ini().ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("AutoLogin"), false)) return;
    m_user->setText(m_dm.Ini().ReadString(QStringLiteral("SYSTEM"), QStringLiteral("User"), QString(), false));
    m_password->setText(m_dm.Ini().ReadString(QStringLiteral("SYSTEM"), QStringLiteral("Pass"), QString(), false));
    QTimer::singleShot(250, m_ok, &QPushButton::click);
}

void TfrmUserLogin::tryLogin()
{
    auto refuse = [this](const QString& text, QLineEdit* focus) {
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
    if (found.password != password) return refuse(QStringLiteral("Грешна парола!"), m_password);
    if (found.active == 0) return refuse(QStringLiteral("Достъпът ви до системата е блокиран!"), m_user);
    user = found;
    accept();
}

bool RunLogin(Tdm& dm)
{
    TfrmUserLogin dialog(dm);
    return dialog.exec() == QDialog::Accepted;
}
