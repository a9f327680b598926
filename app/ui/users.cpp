#include "users.h"

#include "forms_env.h"
#include "message_box.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/password_digest.h"
#include "db/settings_store.h"
#include "db/tdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString kActive = QStringLiteral("USER_ACTIVE");

QByteArray fullRights(const QByteArray& stored)
{
    TUserInfo u;
    u.setRights(stored);
    return u.rights;
}

void storeRights(Tdm& dm, const QVariant& userId, const QByteArray& rights)
{
    InTransaction(dm.Transaction, [&] { StoreUserRights(dm.Transaction, userId, rights); });
}
} // namespace

int PasswordStrength(const QString& password)
{
    if (password.isEmpty()) return 0;
    int strength = int(password.size());
    static const QString specials = QStringLiteral("!@#$%^&*()|");
    if (std::any_of(password.begin(), password.end(), [](QChar c) { return specials.contains(c); })) strength += 5;
    if (std::any_of(password.begin(), password.end(), [](QChar c) { return c.isDigit(); })) strength += 5;
    return std::min(strength, 30);
}

bool ChangePasswordDialog(const QString& stored, QString* newPassword)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmChangePassword"));
    dialog.setWindowTitle(QStringLiteral("Смяна на паролата"));
    auto* form = new QFormLayout(&dialog);
    auto* old = new QLineEdit(&dialog);
    old->setObjectName(QStringLiteral("edOld"));
    auto* fresh = new QLineEdit(&dialog);
    fresh->setObjectName(QStringLiteral("edNew"));
    auto* confirm = new QLineEdit(&dialog);
    confirm->setObjectName(QStringLiteral("edConfirm"));
    for (QLineEdit* e : {old, fresh, confirm}) {
        e->setMaxLength(20);
        e->setEchoMode(QLineEdit::Password);
    }
    auto* bar = new QProgressBar(&dialog);
    bar->setObjectName(QStringLiteral("pbStrength"));
    bar->setRange(0, 30);
    bar->setValue(0);
    bar->setTextVisible(false);
    form->addRow(QStringLiteral("Парола:"), old);
    form->addRow(QStringLiteral("Нова парола:"), fresh);
    form->addRow(QStringLiteral("Потвърждение:"), confirm);
    form->addRow(bar);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Запис"), &dialog);
    save->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), &dialog);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    QObject::connect(fresh, &QLineEdit::textChanged, bar, [bar](const QString& t) { bar->setValue(PasswordStrength(t)); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        if (fresh->text() != confirm->text())
            return ShowFieldHint(QStringLiteral("Въведената парола не съвпада с потвърждението си!"), 3, 0, 10, fresh);
        if (!PasswordMatches(stored, old->text())) return ShowFieldHint(QStringLiteral("Грешна парола!"), 3, 0, 10, old);
        dialog.accept();
    });
    InstallEnterAsTab(&dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    CloseFieldHint();
    if (ok && newPassword) *newPassword = fresh->text();
    return ok;
}

// ------------------------------------------------------------------ edit dialog

TfrmEditUsers::TfrmEditUsers(QWidget* parent) : TfrmBaseEditForm(parent)
{
    setObjectName(QStringLiteral("frmEditUsers"));
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto add = [&](const QString& caption, const QString& field, QWidget* control) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(caption, content()), row, 0);
        grid->addWidget(control, row, 1);
        control->setObjectName(QStringLiteral("ed") + field);
        bindControl(field, control);
    };
    auto* number = new QLineEdit(content());
    number->setFixedWidth(60);
    add(QStringLiteral("Номер"), QStringLiteral("NUMBER"), number);
    auto* name = new QLineEdit(content());
    name->setMaxLength(20);
    add(QStringLiteral("Потребителско име"), QStringLiteral("USER_NAME"), name);
    // The password is typed here and stored as its digest, never shown: the field starts
    // empty, and an empty field keeps the stored password.
    m_password = new QLineEdit(content());
    m_password->setMaxLength(20);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setObjectName(QStringLiteral("edPASSWD"));
    const int passwordRow = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Парола"), content()), passwordRow, 0);
    grid->addWidget(m_password, passwordRow, 1);
    auto* full = new QLineEdit(content());
    full->setMaxLength(50);
    full->setMinimumWidth(250);
    add(QStringLiteral("Пълно име"), QStringLiteral("FULL_NAME"), full);
    auto* active = new QCheckBox(QStringLiteral("Активен"), content());
    grid->addWidget(active, grid->rowCount(), 1);
    active->setObjectName(QStringLiteral("chkActive"));
    bindControl(kActive, active);
}

void TfrmEditUsers::SetDataSet(RecordSet* set)
{
    // A user without rights starts with every right on the first 200 form numbers.
    if (set && set->isEditing() && set->value(QStringLiteral("USER_RIGHTS")).toByteArray().isEmpty())
        set->setValue(QStringLiteral("USER_RIGHTS"), QByteArray(200, char(255)));
    TfrmBaseEditForm::SetDataSet(set);
}

void TfrmEditUsers::BeforeSave()
{
    TfrmBaseEditForm::BeforeSave();
    if (m_set && m_set->isEditing() && !m_password->text().isEmpty())
        m_set->setValue(QStringLiteral("PASSWD"), PasswordDigest(m_password->text()));
}

// ------------------------------------------------------------------ users list

TfrmUsers::TfrmUsers(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmUsers"));
    // Ctrl+C copies rights here, so the grid copy gives its shortcut up.
    actCopy->setShortcut({});
    m_baseShortcuts.remove(actCopy);
    actChangePassword = addCommand(QStringLiteral("Смяна на парола"), QKeySequence(Qt::ALT | Qt::Key_Return), [this] { changePassword(); });
    actRights = addCommand(QStringLiteral("Права"), QKeySequence(Qt::Key_F4), [this] { editRights(); });
    actCopyRights = addCommand(QStringLiteral("Копиране на права"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        m_copiedRights = fullRights(m_set->value(QStringLiteral("USER_RIGHTS")).toByteArray());
        m_copiedFrom = m_set->value(QStringLiteral("FULL_NAME")).toString();
        m_hasCopy = true;
    });
    actPasteRights = addCommand(QStringLiteral("Установяване на права"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteRights(); });
    actPrintRights = addCommand(QStringLiteral("Печат на права"), {}, [this] { printRights(); });
    editDialog = [](QWidget* p) { return new TfrmEditUsers(p); };
    grid()->model()->rowStyle = [](const RecordSet& set, int row, DataSetModel::RowStyle& s) {
        const int f = set.fieldIndex(kActive);
        if (f >= 0 && set.rowValue(row, f).toInt() == 0) {
            s.foreground = QColor(192, 192, 192);
            s.strikeOut = true;
        }
    };
}

void TfrmUsers::SetDataSet(RecordSet* set)
{
    if (auto* db = qobject_cast<DataSet*>(set)) EnsureExtras(*db).newRecordDefaults.insert(kActive, 1);
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    if (auto* db = qobject_cast<DataSet*>(m_set)) EnsureExtras(*db).newRecordDefaults.insert(kActive, 1);
    if (m_set) {
        connect(m_set, &RecordSet::currentChanged, this, [this] { updateUserActions(); });
        connect(m_set, &RecordSet::dataReset, this, [this] { updateUserActions(); });
        connect(m_set, &RecordSet::rowChanged, this, [this] { updateUserActions(); });
    }
    updateUserActions();
}

void TfrmUsers::updateUserActions()
{
    const TUserInfo& me = CurrentUser();
    const bool row = m_set && m_set->isActive() && m_set->recNo() >= 0;
    const bool own = row && m_set->value(QStringLiteral("ID")).toInt() == me.key;
    actChangePassword->setEnabled(row && (own || (me.rightsByte(0) & kRightEdit) || me.isBuiltIn()));
    actRights->setEnabled(row && (me.rightsByte(1) & kRightView));
    actCopyRights->setEnabled(row && (me.rightsByte(1) & kRightEdit));
    actPasteRights->setEnabled(row && m_hasCopy && (me.rightsByte(1) & kRightEdit));
    actPrintRights->setEnabled(row && (me.rightsByte(1) & kRightView));
    if (row) {
        const bool active = m_set->value(kActive).toInt() != 0;
        actDelete->setText(active ? QStringLiteral("Блокиране на достъпа") : QStringLiteral("Разрешаване на достъпа"));
        actDelete->setToolTip(actDelete->text());
    }
}

bool TfrmUsers::DeleteRecord()
{
    if (!m_set || m_set->recNo() < 0) return false;
    const bool active = m_set->value(kActive).toInt() != 0;
    const QString question = QStringLiteral("Сигурни ли сте, че искате да ") +
                             (active ? QStringLiteral("забраните ") : QStringLiteral("разрешите ")) + QStringLiteral("достъпа на ") +
                             m_set->value(QStringLiteral("FULL_NAME")).toString() + QStringLiteral(" до системата?");
    if (!Confirm(question)) return false;
    auto* db = dbDataSet();
    TransactionGuard unit(db && commitOnPost ? &db->transaction() : nullptr);
    try {
        m_set->edit();
        m_set->setValue(kActive, active ? 0 : 1);
        m_set->post();
    } catch (...) {
        if (m_set->isEditing()) m_set->cancel();
        throw;
    }
    unit.commit();
    if (db && refreshAfterCommit) Reopen(*db, keyFields, 30);
    updateUserActions();
    return true;
}

void TfrmUsers::changePassword()
{
    QString fresh;
    if (!ChangePasswordDialog(m_set->value(QStringLiteral("PASSWD")).toString(), &fresh)) return;
    auto* db = dbDataSet();
    InTransaction(db->transaction(), [&] {
        m_set->edit();
        m_set->setValue(QStringLiteral("PASSWD"), PasswordDigest(fresh));
        m_set->post();
    });
    if (m_set->value(QStringLiteral("ID")).toInt() == CurrentUser().key) CurrentUser().password = m_set->value(QStringLiteral("PASSWD")).toString();
    ShowMessageBox(QStringLiteral("Паролата е сменена успешно!"), MsgKind::Information);
}

void TfrmUsers::editRights()
{
    TfrmUserRights2 editor(m_dm, m_set->value(QStringLiteral("USER_RIGHTS")).toByteArray(),
                           m_set->value(QStringLiteral("FULL_NAME")).toString(), this);
    if (editor.exec() != QDialog::Accepted) return;
    storeRights(m_dm, m_set->value(QStringLiteral("ID")), editor.rights());
    RefreshData();
}

void TfrmUsers::pasteRights()
{
    const QString target = m_set->value(QStringLiteral("FULL_NAME")).toString();
    if (!Confirm(QStringLiteral("Сигурни ли сте че правата\nна %1 ще се копират\nна %2?").arg(m_copiedFrom, target))) return;
    storeRights(m_dm, m_set->value(QStringLiteral("ID")), m_copiedRights);
    RefreshData();
}

QStringList RightsReportLines(Tdm& dm, const QByteArray& stored)
{
    const QByteArray rights = fullRights(stored);
    QStringList lines;
    const std::vector<RightsEntity> entities = InTransaction(dm.UtilTransaction, [&] { return RightsEntities(dm.UtilTransaction); });
    for (const RightsEntity& e : entities) {
        const int id = e.formId;
        const int byte = id >= 0 && id < rights.size() ? quint8(rights.at(id)) : 0;
        const QChar tab = QLatin1Char('\t');
        const QChar view = (byte & 1) ? QLatin1Char('X') : QLatin1Char('-');
        const QChar edit = (byte & 2) ? QLatin1Char('X') : QLatin1Char('-');
        QString line = e.domain;
        line += tab;
        line += e.caption;
        line += tab;
        line += view;
        line += tab;
        line += edit;
        lines << line;
    }
    return lines;
}

void TfrmUsers::printRights()
{
    const QString title = QStringLiteral("Права на ") + m_set->value(QStringLiteral("FULL_NAME")).toString();
    QString html = QStringLiteral("<h3>%1</h3><table border=1 cellspacing=0 cellpadding=2>").arg(title.toHtmlEscaped());
    QString category;
    for (const QString& line : RightsReportLines(m_dm, m_set->value(QStringLiteral("USER_RIGHTS")).toByteArray())) {
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c[0] != category) {
            category = c[0];
            html += QStringLiteral("<tr><td colspan=3><b>Категория: %1</b></td></tr><tr><th>Елемент</th><th>Преглед</th><th>Редакция</th></tr>")
                        .arg(category.toHtmlEscaped());
        }
        html += QStringLiteral("<tr><td>%1</td><td align=center>%2</td><td align=center>%3</td></tr>").arg(c[1].toHtmlEscaped(), c[2], c[3]);
    }
    html += QStringLiteral("</table>");
    QTextDocument doc;
    doc.setHtml(html);
    QPrinter printer;
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&doc](QPrinter* p) { doc.print(p); });
    preview.exec();
}

// ------------------------------------------------------------------ rights editor

TfrmUserRights2::TfrmUserRights2(Tdm& dm, const QByteArray& rights, const QString& fullName, QWidget* parent)
    : QDialog(parent), m_rights(fullRights(rights))
{
    setObjectName(QStringLiteral("frmUserRights2"));
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("USER_RIGHTS"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Права на ") + fullName : fs.fsCaption + QStringLiteral(" - ") + fullName);
    m_forms = new DataSet(dm.Database, dm.Transaction, this);
    DefineRightsEntities(*m_forms);
    m_forms->fieldSettings(QStringLiteral("ID")).visible = false;
    m_forms->fieldSettings(QStringLiteral("DOMAIN_NAME")).displayLabel = QStringLiteral("Категория");
    m_forms->fieldSettings(QStringLiteral("FORM_CAPTION")).displayLabel = QStringLiteral("Елемент");
    m_forms->fieldSettings(QStringLiteral("FORM_ID")).displayLabel = QStringLiteral("Номер");
    for (int i = 1; i <= 6; ++i) m_forms->fieldSettings(QStringLiteral("UR_CAPTION%1").arg(i)).visible = false;
    InTransaction(dm.Transaction, [&] { m_forms->open(); });
    auto* layout = new QHBoxLayout(this);
    m_grid = new TDBGrid(this);
    m_grid->setDataSet(m_forms);
    m_grid->fitColumns();
    m_grid->setMinimumSize(500, 400);
    layout->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    m_checks = new QListWidget(this);
    m_checks->setObjectName(QStringLiteral("clbRights"));
    m_checks->setMinimumWidth(220);
    side->addWidget(m_checks, 1);
    auto* save = new QPushButton(QStringLiteral("Запис"), this);
    save->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), this);
    side->addWidget(save);
    side->addWidget(cancel);
    layout->addLayout(side);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_forms, &RecordSet::currentChanged, this, [this] { showChecks(); });
    connect(m_checks, &QListWidget::itemChanged, this, [this] { checkChanged(); });
    // Without the edit bit of the rights entity the editor only shows.
    const bool mayEdit = CurrentUser().rightsFor(fs) & kRightEdit;
    save->setEnabled(mayEdit);
    m_checks->setEnabled(mayEdit);
    m_forms->first();
    showChecks();
}

bool TfrmUserRights2::selectForm(int formId) { return m_forms->locate(QStringLiteral("FORM_ID"), formId); }

void TfrmUserRights2::showChecks()
{
    m_loading = true;
    m_checks->clear();
    if (m_forms->recNo() >= 0) {
        const int id = m_forms->value(QStringLiteral("FORM_ID")).toInt();
        const int byte = id >= 0 && id < m_rights.size() ? quint8(m_rights.at(id)) : 0;
        auto add = [&](const QString& text, int bit) {
            auto* item = new QListWidgetItem(text, m_checks);
            item->setData(Qt::UserRole, bit);
            item->setCheckState((byte & bit) ? Qt::Checked : Qt::Unchecked);
        };
        add(QStringLiteral("Преглед"), 1);
        add(QStringLiteral("Редакция"), 2);
        for (int i = 1; i <= 6; ++i) {
            const QString caption = m_forms->value(QStringLiteral("UR_CAPTION%1").arg(i)).toString();
            if (!caption.trimmed().isEmpty()) add(caption, 2 << i);
        }
        const bool view = byte & 1;
        for (int i = 1; i < m_checks->count(); ++i)
            m_checks->item(i)->setFlags(view ? m_checks->item(i)->flags() | Qt::ItemIsEnabled : m_checks->item(i)->flags() & ~Qt::ItemIsEnabled);
    }
    m_loading = false;
}

void TfrmUserRights2::checkChanged()
{
    if (m_loading || m_forms->recNo() < 0) return;
    const int id = m_forms->value(QStringLiteral("FORM_ID")).toInt();
    if (id < 0 || id >= m_rights.size()) return;
    const bool view = m_checks->count() > 0 && m_checks->item(0)->checkState() == Qt::Checked;
    int byte = 0;
    for (int i = 0; i < m_checks->count(); ++i)
        if (m_checks->item(i)->checkState() == Qt::Checked && (view || i == 0)) byte += m_checks->item(i)->data(Qt::UserRole).toInt();
    m_rights[id] = char(byte);
    showChecks();
}

void OpenUsersWindow(Tdm& dm, SharedDataSets& data)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("USERS"));
    OpenListWindow(TfrmUsers::staticMetaObject.className(), [&dm](const FormStrings& f) { return new TfrmUsers(dm, f); }, fs,
                   data.get(QStringLiteral("USERS")));
}
