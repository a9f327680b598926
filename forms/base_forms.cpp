#include "base_forms.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

std::vector<std::function<void(QWidget*, int)>>& notifications()
{
    static std::vector<std::function<void(QWidget*, int)>> list;
    return list;
}

class EnterAsTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier) return false;
        QWidget* focus = QApplication::focusWidget();
        auto* window = qobject_cast<QWidget*>(watched);
        if (!focus || !window || !window->isAncestorOf(focus)) return false;
        // Only one-line edits pass the focus on; memos, combos, grids, buttons keep Enter.
        if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QAbstractSpinBox*>(focus)) return false;
        if (qobject_cast<QComboBox*>(focus->parentWidget())) return false;
        QWidget* next = focus->nextInFocusChain();
        while (next && next != focus && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
            next = next->nextInFocusChain();
        if (next) next->setFocus(Qt::TabFocusReason);
        return true;
    }
};

// Seven columns of the status for the error report: class, name and entity texts.
void refuseWithoutRight(const FormStrings& fs)
{
    CheckViewRight(fs);
}

} // namespace

void InstallEnterAsTab(QWidget* window) { window->installEventFilter(new EnterAsTab(window)); }

// ------------------------------------------------------------------ TfrmBaseForm

TfrmBaseForm::TfrmBaseForm(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    InstallEnterAsTab(this);
}

TfrmBaseForm::~TfrmBaseForm() { Notify(this, Destroyed); }

void TfrmBaseForm::AddNotification(std::function<void(QWidget*, int)> callback) { notifications().push_back(std::move(callback)); }

void TfrmBaseForm::Notify(QWidget* window, int code)
{
    for (const auto& n : notifications()) n(window, code);
}

void TfrmBaseForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_createdSent) {
        m_createdSent = true;
        Notify(this, Created);
    }
    Notify(this, Shown);
}

void TfrmBaseForm::closeEvent(QCloseEvent* e)
{
    Notify(this, Closed);
    QWidget::closeEvent(e);
}

void TfrmBaseForm::closeWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->reject();
    else close();
}

// ------------------------------------------------------------------ TfrmBaseMasterForm

TfrmBaseMasterForm::TfrmBaseMasterForm(const FormStrings& fs, QWidget* parent) : TfrmBaseForm(parent), m_fs(fs)
{
    m_rights = CurrentUser().rightsFor(fs);
    if (!CheckRights()) throw AccessDenied(QString());
    setWindowTitle(fs.fsCaption);
}

bool TfrmBaseMasterForm::CheckRights()
{
    refuseWithoutRight(m_fs);
    return true;
}

void TfrmBaseMasterForm::ApplyExtraRight(int, bool) {}

void TfrmBaseMasterForm::ApplyExtraRights()
{
    for (int i = 0; i < 6; ++i) ApplyExtraRight(i + 1, m_rights & (4 << i));
}

// ------------------------------------------------------------------ TfrmBaseMasterDBGridForm

TfrmBaseMasterDBGridForm::TfrmBaseMasterDBGridForm(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterForm(fs, parent)
{
    setObjectName(QStringLiteral("frmBaseMasterDBGridForm"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_layout->addWidget(m_toolBar);
    m_grid = new TDBGrid(this);
    m_layout->addWidget(m_grid, 1);
    m_grid->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    actNew = addCommand(QStringLiteral("Добавяне на ") + fs.fsEntity, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { newRecord(); });
    actEdit = addCommand(QStringLiteral("Редактиране на ") + fs.fsEntity, QKeySequence(Qt::CTRL | Qt::Key_Return),
                         [this] { editRecordCommand(); });
    actDelete = addCommand(QStringLiteral("Изтриване на ") + fs.fsEntity, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           [this] { DeleteRecord(); });
    actRefresh = addCommand(QStringLiteral("Опресняване"), QKeySequence(Qt::Key_F5), [this] { RefreshData(); });
    m_toolBar->addSeparator();
    // Filters, printing, export to a spreadsheet and named views come with the grid tools.
    actFilter = addCommand(QStringLiteral("Филтър"), QKeySequence(Qt::Key_F3), [] {});
    actNoFilter = addCommand(QStringLiteral("Без филтър"), QKeySequence(Qt::CTRL | Qt::Key_F3), [] {});
    actSaveFilter = addCommand(QStringLiteral("Запис на филтър"), {}, [] {});
    actPrint = addCommand(QStringLiteral("Печат"), QKeySequence(Qt::CTRL | Qt::Key_P), [] {});
    actTextPrint = addCommand(QStringLiteral("Текстов печат"), QKeySequence(Qt::ALT | Qt::Key_P), [] {});
    actExport = addCommand(QStringLiteral("Запис"), QKeySequence(Qt::CTRL | Qt::Key_S), [] {});
    actCopy = addCommand(QStringLiteral("Копиране"), QKeySequence(Qt::CTRL | Qt::Key_C),
                         [this] { QApplication::clipboard()->setText(m_grid->toText()); });
    actColumns = addCommand(QStringLiteral("Избор на колони"), QKeySequence(Qt::Key_F8), [this] { chooseColumns(); });
    actSaveView = addCommand(QStringLiteral("Запис на изглед"), {}, [] {});
    actLoadView = addCommand(QStringLiteral("Зареждане на изглед"), {}, [] {});
    actHistory = addCommand(QStringLiteral("История"), QKeySequence(Qt::Key_F10), [this] { showHistory(); });
    m_toolBar->addSeparator();
    actExit = addCommand(QStringLiteral("Изход"), {}, [this] { closeWindow(); });
    for (QAction* a : {actFilter, actNoFilter, actSaveFilter, actPrint, actTextPrint, actExport, actSaveView, actLoadView})
        m_hiddenForGood.append(a), a->setEnabled(false);
    m_hiddenForGood.clear();
    actSaveFilter->setVisible(false);
    connect(m_grid, &TDBGrid::rowActivated, this, [this] {
        if (actEdit->isEnabled() && actEdit->isVisible()) actEdit->trigger();
    });
    updateActions();
}

TfrmBaseMasterDBGridForm::~TfrmBaseMasterDBGridForm() = default;

QAction* TfrmBaseMasterDBGridForm::addCommand(const QString& caption, const QKeySequence& key, std::function<void()> run)
{
    auto* a = new QAction(caption, this);
    a->setToolTip(caption);
    a->setStatusTip(caption);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_baseShortcuts.insert(a, key);
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
        Guarded(this, run);
        updateActions();
    });
    addAction(a);
    m_toolBar->addAction(a);
    m_grid->view()->addAction(a);
    return a;
}

void TfrmBaseMasterDBGridForm::hideCommand(QAction* action)
{
    m_hiddenForGood.append(action);
    action->setVisible(false);
    action->setEnabled(false);
}

void TfrmBaseMasterDBGridForm::setReadOnly(bool on)
{
    m_readOnly = on;
    updateActions();
}

void TfrmBaseMasterDBGridForm::ApplyShortcutLevel(int level)
{
    shortcutLevel = level;
    const Qt::KeyboardModifiers extra = level == 1 ? Qt::ShiftModifier : (level == 2 ? Qt::ShiftModifier | Qt::AltModifier : Qt::NoModifier);
    for (auto it = m_baseShortcuts.cbegin(); it != m_baseShortcuts.cend(); ++it) {
        if (it.value().isEmpty()) continue;
        it.key()->setShortcut(QKeySequence(it.value()[0].key() | it.value()[0].keyboardModifiers() | extra));
    }
}

void TfrmBaseMasterDBGridForm::updateActions()
{
    const bool open = m_set && m_set->isActive();
    const bool hasRows = open && m_set->recordCount() > 0 && m_set->recNo() >= 0;
    bool rowEditable = true;
    if (hasRows && m_set->hasField(QStringLiteral("EDITABLE"))) {
        const QVariant v = m_set->value(QStringLiteral("EDITABLE"));
        rowEditable = v.isNull() || v.toInt() != 0;
    }
    const bool writable = !m_readOnly;
    auto enable = [this](QAction* a, bool on) {
        if (!m_hiddenForGood.contains(a)) a->setEnabled(on);
    };
    enable(actNew, open && writable);
    enable(actEdit, hasRows && rowEditable && writable);
    enable(actDelete, hasRows && rowEditable && writable);
    enable(actHistory, m_historyAvailable && hasRows && m_set->hasField(QStringLiteral("ID")));
}

void TfrmBaseMasterDBGridForm::SetDataSet(RecordSet* set)
{
    if (set == m_set) return;
    auto* db = qobject_cast<DataSet*>(set);
    // A free-standing list works on its own copy so that cursors of windows stay apart.
    bool hasBlob = false;
    if (db && db->isActive())
        for (int i = 0; i < db->fieldCount(); ++i)
            hasBlob |= db->fieldDef(i).kind == FbColumn::Kind::BinaryBlob;
    if (db && db->parent() != this && !hasBlob && qobject_cast<QMdiSubWindow*>(parentWidget())) set = db = CopyDataSet(*db, this);
    if (m_set) disconnect(m_set, nullptr, this, nullptr);
    m_set = set;
    if (!db) {
        filterEnabled = false;
        commitOnPost = false;
        m_grid->setSortable(false);
    }
    m_grid->setDataSet(set);
    if (db) {
        m_mainTable = GetMainTableName(db->selectSQL());
        if (!m_mainTable.isEmpty() && Env().dm && !TableExists(*Env().dm, m_mainTable)) m_mainTable.clear();
        m_historyAvailable = !m_mainTable.isEmpty() && Env().dm && TableExists(*Env().dm, QStringLiteral("USER_ACTIONS"));
        if (m_historyAvailable) AuditTrail::SetEnabled(true);
    }
    if (set) {
        for (auto sig : {&RecordSet::stateChanged, &RecordSet::dataReset}) connect(set, sig, this, [this] { updateActions(); });
        connect(set, &RecordSet::currentChanged, this, [this] { updateActions(); });
        if (!set->isActive() && openOnBind) RefreshData();
    }
    ApplyExtraRights();
    SetupColumns();
    if (autoSize) FitToContent();
    m_readOnlyByData = db && !db->canModify() && !db->canInsert();
    m_readOnly = !canEditByRights() || m_readOnlyByData;
    updateActions();
}

void TfrmBaseMasterDBGridForm::SetupColumns()
{
    m_grid->fitColumns();
}

void TfrmBaseMasterDBGridForm::FitToContent()
{
    QSize size = m_grid->contentSize() + QSize(0, m_toolBar->sizeHint().height());
    size.setWidth(std::max(size.width(), m_toolBar->sizeHint().width() / 2));
    QSize limit(1000, 700);
    if (Env().mdi) limit = Env().mdi->viewport()->size() - QSize(5, 25);
    size = size.boundedTo(limit);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const QSize frame = sub->size() - sub->widget()->size();
        sub->resize(size + (frame.isValid() && frame.width() > 0 ? frame : QSize(10, 30)));
        if (Env().mdi) {
            const QRect area = Env().mdi->viewport()->rect();
            sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        }
    } else {
        resize(size);
    }
}

void TfrmBaseMasterDBGridForm::RefreshData()
{
    if (!m_set) return;
    if (auto* db = qobject_cast<DataSet*>(m_set)) Reopen(*db, keyFields, 30);
    else if (!m_set->isActive()) m_set->open();
    updateActions();
}

bool TfrmBaseMasterDBGridForm::CanEditRecord(bool withMessage)
{
    if (!m_set || !m_set->hasField(QStringLiteral("EDITABLE")) || m_set->recNo() < 0) return true;
    const QVariant v = m_set->value(QStringLiteral("EDITABLE"));
    if (v.isNull() || v.toInt() != 0) return true;
    if (withMessage) ShowMessageBox(QStringLiteral("Този запис не може да се редактира!"), MsgKind::Warning);
    return false;
}

TfrmBaseEditForm* TfrmBaseMasterDBGridForm::RunEditDialog(bool inserting)
{
    if (inserting && newRecordDialog) return newRecordDialog(this);
    if (editDialog) return editDialog(this);
    return nullptr;
}

void TfrmBaseMasterDBGridForm::newRecord()
{
    if (!m_set) return;
    const QVariant keys = locateAfterEdit ? GetKeyValues(*m_set, keyFields) : QVariant();
    m_set->append();
    const bool saved = EditRecord();
    if (!saved && locateAfterEdit && keys.isValid() && m_set->isActive() && !m_set->isEmpty()) {
        QStringList fields = keyFields.split(QLatin1Char(';'));
        const QVariantList values = keys.typeId() == QMetaType::QVariantList ? keys.toList() : QVariantList{keys};
        m_set->locate(fields, values, {});
    }
}

void TfrmBaseMasterDBGridForm::editRecordCommand()
{
    if (!m_set || m_set->recNo() < 0) return;
    if (!CanEditRecord(true)) return;
    m_set->edit();
    EditRecord();
}

bool TfrmBaseMasterDBGridForm::EditRecord()
{
    if (!CanEditRecord(true)) {
        m_set->cancel();
        return false;
    }
    auto* db = qobject_cast<DataSet*>(m_set);
    FbTransaction* t = (db && commitOnPost) ? &db->transaction() : nullptr;
    const bool inserting = m_set->state() == RecordSet::State::Insert;
    bool savedAtOnce = false;
    int mode = 11;
    try {
        if (t) StartOrCommitRetaining(*t);
        if (postNewAtOnce && inserting) {
            m_set->post();
            if (db) db->refreshRecord();
            m_set->edit();
            savedAtOnce = true;
            mode = 3;
        } else if (postEditAtOnce && m_set->state() == RecordSet::State::Edit) {
            m_set->post();
            m_set->edit();
            savedAtOnce = true;
        }
    } catch (...) {
        if (m_set->isEditing()) m_set->cancel();
        if (t) RollbackRetainingIfActive(*t);
        throw;
    }
    TfrmBaseEditForm* dialog = RunEditDialog(inserting);
    const bool accepted = ExecuteEditDialog(m_set, m_fs, dialog, autoEditClass, true, mode, true);
    if (!accepted) {
        if (m_set->isEditing()) m_set->cancel();
        if (t) RollbackRetainingIfActive(*t);
        if (savedAtOnce) {
            // The row saved for the dialog's sake goes again; the rollback above already
            // removed it from the database, the refresh below from the grid.
            if (db) Reopen(*db, keyFields, 30);
            else if (m_set->recNo() >= 0) m_set->remove();
        } else if (db && !inserting) {
            db->refreshRecord();
        }
        return false;
    }
    if (t) CommitRetainingIfActive(*t);
    if (db) {
        if (refreshAfterCommit) Reopen(*db, keyFields, 30);
        else db->refreshRecord();
    }
    if (afterEdit) afterEdit();
    return true;
}

bool TfrmBaseMasterDBGridForm::DeleteRecord()
{
    if (!m_set || m_set->recNo() < 0 || !CanEditRecord(true) || !Env().dm) return false;
    auto* db = qobject_cast<DataSet*>(m_set);
    FbTransaction* t = (db && commitOnPost) ? &db->transaction() : nullptr;
    bool deleted = false;
    try {
        if (t) StartOrCommitRetaining(*t);
        deleted = ConfirmAndDelete(*Env().dm, *m_set, m_fs, checkReferencesOnDelete, WindowPrompt(), CurrentUser().key);
        if (deleted && t) CommitRetainingIfActive(*t);
    } catch (...) {
        if (t) RollbackRetainingIfActive(*t);
        if (db) Reopen(*db, keyFields, 30);
        throw;
    }
    if (!deleted) return false;
    if (db && refreshAfterCommit) Reopen(*db, keyFields, 30);
    if (afterDelete) afterDelete();
    return true;
}

void TfrmBaseMasterDBGridForm::chooseColumns()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgListChoose"));
    dialog.setWindowTitle(QStringLiteral("Избор на колони"));
    dialog.resize(271, 382);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setFixedSize(248, 299);
    DataSetModel* model = m_grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        auto* item = new QListWidgetItem(model->columnTitle(c).replace(QLatin1Char('|'), QLatin1Char(' ')), list);
        item->setCheckState(m_grid->view()->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("+"), &dialog);
    all->setToolTip(QStringLiteral("Всички"));
    auto* none = new QPushButton(QStringLiteral("-"), &dialog);
    none->setToolTip(QStringLiteral("Никой"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), &dialog);
    for (QPushButton* b : {all, none, ok, cancel}) row->addWidget(b);
    layout->addLayout(row);
    auto setAll = [list](Qt::CheckState s) {
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(s);
    };
    connect(all, &QPushButton::clicked, &dialog, [=] { setAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, &dialog, [=] { setAll(Qt::Unchecked); });
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    connect(ok, &QPushButton::clicked, &dialog, [&] {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) return dialog.accept();
        ShowMessageBox(QStringLiteral("Не сте направили избор!"), MsgKind::Warning);
    });
    if (dialog.exec() != QDialog::Accepted) return;
    for (int i = 0; i < list->count(); ++i) m_grid->setColumnVisible(i, list->item(i)->checkState() == Qt::Checked);
}

void TfrmBaseMasterDBGridForm::showHistory()
{
    if (!m_set || m_set->recNo() < 0 || !m_set->hasField(QStringLiteral("ID"))) return;
    ShowHistory(m_mainTable, m_set->value(QStringLiteral("ID")), m_readOnly);
}

void TfrmBaseMasterDBGridForm::showEvent(QShowEvent* e)
{
    const bool first = !m_createdSent;
    TfrmBaseMasterForm::showEvent(e);
    if (!first) return;
    // A free-standing window takes the plain shortcuts; embedded lists add Shift (and Alt).
    int level = 0;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<TfrmBaseMasterDBGridForm*>(w) || qobject_cast<QDialog*>(w)) ++level;
    ApplyShortcutLevel(std::min(level, 2));
}

// ------------------------------------------------------------------ history

void ShowHistory(const QString& table, const QVariant& key, bool readOnly)
{
    Tdm* dm = Env().dm;
    if (!dm || table.isEmpty()) return;
    FormStrings fs;
    fs.fsCaption = QStringLiteral("История на промените");
    fs.fsEntity = QStringLiteral("бележки");
    fs.fsGender = QStringLiteral("p");
    fs.fsTableName = QStringLiteral("USER_ACTIONS");
    fs.fsFormId = -1;
    DataSet set(dm->Database, dm->Transaction);
    set.setObjectName(QStringLiteral("tbHistory"));
    set.setSelectSQL(QStringLiteral(
        "select a.ID, a.ACTION_DATE_TIME, a.ACTION_TYPE, u.FULL_NAME USER_FULL_NAME, a.NOTES from USER_ACTIONS a "
        "left join USERS u on u.ID = a.USER_ID where a.TABLE_NAME = :TABLE_NAME and a.TABLE_ID = :TABLE_ID order by a.ID"));
    set.setModifySQL(QStringLiteral("update USER_ACTIONS set NOTES = :NOTES where ID = :OLD_ID"));
    set.setRefreshSQL(QStringLiteral("select a.NOTES from USER_ACTIONS a where a.ID = :ID"));
    set.setParam(QStringLiteral("TABLE_NAME"), table);
    set.setParam(QStringLiteral("TABLE_ID"), key);
    set.fieldSettings(QStringLiteral("ID")).visible = false;
    set.fieldSettings(QStringLiteral("ACTION_DATE_TIME")).displayLabel = QStringLiteral("Дата");
    set.fieldSettings(QStringLiteral("ACTION_DATE_TIME")).readOnly = true;
    set.fieldSettings(QStringLiteral("ACTION_TYPE")).displayLabel = QStringLiteral("Операция");
    set.fieldSettings(QStringLiteral("ACTION_TYPE")).readOnly = true;
    set.fieldSettings(QStringLiteral("USER_FULL_NAME")).displayLabel = QStringLiteral("Потребител");
    set.fieldSettings(QStringLiteral("USER_FULL_NAME")).readOnly = true;
    set.fieldSettings(QStringLiteral("NOTES")).displayLabel = QStringLiteral("Бележки");
    EnsureExtras(set).coded.append({QStringLiteral("ACTION_TYPE"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                    {QStringLiteral("Добавен"), QStringLiteral("Редактиран"), QStringLiteral("Изтрит")}});
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmHistory"));
    dialog.setWindowTitle(fs.fsCaption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The history has no form number of its own: anybody who may see the row may see it.
    auto* list = new TfrmBaseMasterDBGridForm(fs, &dialog);
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->hideCommand(list->actNew);
    list->hideCommand(list->actDelete);
    list->hideCommand(list->actHistory);
    list->autoEditClass = [](QWidget* p) { return new OldEdit(p); };
    layout->addWidget(list);
    list->SetDataSet(&set);
    list->setReadOnly(readOnly);
    dialog.resize(list->size().expandedTo(QSize(600, 300)));
    dialog.exec();
    delete list;
}

// ------------------------------------------------------------------ opening windows

TfrmBaseMasterForm* FindOpenWindow(const char* className, const FormStrings& fs)
{
    if (!Env().mdi || fs.fsTableName.isEmpty()) return nullptr;
    for (QMdiSubWindow* sub : Env().mdi->subWindowList()) {
        QWidget* w = sub->widget();
        auto* master = qobject_cast<TfrmBaseMasterForm*>(w);
        if (!master) throw AppError(QStringLiteral("Няма поддръжка за клас ") + QString::fromLatin1(w ? w->metaObject()->className() : "?"));
        if (qstrcmp(master->metaObject()->className(), className) == 0 &&
            master->formStrings().fsTableName.compare(fs.fsTableName, Qt::CaseInsensitive) == 0)
            return master;
    }
    return nullptr;
}

namespace {
template <typename W>
W* showWindow(W* w, bool modal, const std::function<void(W*)>& bind)
{
    if (modal) {
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(w->windowTitle());
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setParent(&dialog);
        layout->addWidget(w);
        bind(w);
        dialog.resize(w->size());
        dialog.exec();
        delete w;
        return nullptr;
    }
    QMdiSubWindow* sub = Env().mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
    bind(w);
    w->show();
    sub->show();
    Env().mdi->setActiveSubWindow(sub);
    return w;
}
} // namespace

TfrmBaseMasterDBGridForm* OpenListWindow(const char* className, const ListWindowFactory& make, const FormStrings& fs,
                                         RecordSet* set, const ListWindowOptions& options)
{
    if (!options.modal && Env().mdi) {
        if (TfrmBaseMasterForm* open = FindOpenWindow(className, fs)) {
            auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
            if (sub) {
                if (sub->isMinimized()) sub->showNormal();
                Env().mdi->setActiveSubWindow(sub);
            }
            return qobject_cast<TfrmBaseMasterDBGridForm*>(open);
        }
    }
    CheckViewRight(fs);
    TfrmBaseMasterDBGridForm* w = make(fs);
    std::function<void(TfrmBaseMasterDBGridForm*)> bind = [&](TfrmBaseMasterDBGridForm* f) {
        f->userData = options.userData;
        f->autoSize = options.autoSize;
        // A screen's own dialog classes and settings stay unless the command names others.
        if (options.refreshAfterCommit) f->refreshAfterCommit = true;
        if (options.editDialog) f->editDialog = options.editDialog;
        if (options.autoEditClass) f->autoEditClass = options.autoEditClass;
        if (options.configure) options.configure(*f);
        f->SetDataSet(set);
    };
    if (options.modal || !Env().mdi) return showWindow(w, true, bind);
    return showWindow(w, false, bind);
}

TfrmBaseMasterReportsForm* OpenReportWindow(const char* className, const ReportWindowFactory& make, const FormStrings& fs, bool modal)
{
    if (!modal && Env().mdi)
        if (TfrmBaseMasterForm* open = FindOpenWindow(className, fs)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) Env().mdi->setActiveSubWindow(sub);
            return qobject_cast<TfrmBaseMasterReportsForm*>(open);
        }
    CheckViewRight(fs);
    TfrmBaseMasterReportsForm* w = make(fs);
    std::function<void(TfrmBaseMasterReportsForm*)> bind = [](TfrmBaseMasterReportsForm* f) {
        if (f->autoSize) f->FitToContent();
    };
    return showWindow(w, modal || !Env().mdi, bind);
}

// ------------------------------------------------------------------ report windows

TfrmBaseMasterReportsForm::TfrmBaseMasterReportsForm(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterForm(fs, parent)
{
    setObjectName(QStringLiteral("frmBaseMasterReportsForm"));
    printOrientation = 1;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    auto* pl = new QHBoxLayout(panel);
    const QDate today = QDate::currentDate();
    chkFrom = new QCheckBox(QStringLiteral("От дата"), panel);
    edFrom = new QLineEdit(FormatDate(QDate(today.year(), today.month(), 1)), panel);
    chkTo = new QCheckBox(QStringLiteral("До дата"), panel);
    edTo = new QLineEdit(FormatDate(QDate(today.year(), today.month(), today.daysInMonth())), panel);
    for (QCheckBox* c : {chkFrom, chkTo}) c->setChecked(true);
    for (QLineEdit* e : {edFrom, edTo}) e->setFixedWidth(90);
    pl->addWidget(chkFrom);
    pl->addWidget(edFrom);
    pl->addWidget(chkTo);
    pl->addWidget(edTo);
    pl->addStretch(1);
    layout->addWidget(panel);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    m_grid = new TDBGrid(this);
    layout->addWidget(m_grid, 1);
    auto add = [this](const QString& caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(caption);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        m_toolBar->addAction(a);
        return a;
    };
    actRun = add(QStringLiteral("Справка"), QKeySequence(Qt::Key_F5), [this] { RunReport(); });
    actPrint = add(QStringLiteral("Печат"), QKeySequence(Qt::CTRL | Qt::Key_P), [] {});
    actExport = add(QStringLiteral("Запис"), QKeySequence(Qt::CTRL | Qt::Key_S), [] {});
    actFilter = add(QStringLiteral("Филтър"), QKeySequence(Qt::Key_F3), [] {});
    actNoFilter = add(QStringLiteral("Без филтър"), QKeySequence(Qt::CTRL | Qt::Key_F3), [] {});
    actColumns = add(QStringLiteral("Избор на колони"), QKeySequence(Qt::Key_F8), [] {});
    actSaveView = add(QStringLiteral("Запис на изглед"), {}, [] {});
    actLoadView = add(QStringLiteral("Зареждане на изглед"), {}, [] {});
    actTextPrint = add(QStringLiteral("Текстов печат"), QKeySequence(Qt::ALT | Qt::Key_P), [] {});
    actCopy = add(QStringLiteral("Копиране"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { QApplication::clipboard()->setText(m_grid->toText()); });
    // Ctrl+F4 belongs to the MDI frame's own menu; the command closes through the frame.
    actExit = add(QStringLiteral("Изход"), {}, [this] { closeWindow(); });
    for (QAction* a : {actPrint, actExport, actFilter, actNoFilter, actColumns, actSaveView, actLoadView, actTextPrint}) a->setEnabled(false);
}

void TfrmBaseMasterReportsForm::setQuery(DataSet* query)
{
    m_query = query;
    m_grid->setDataSet(query);
}

QVariant TfrmBaseMasterReportsForm::dateFrom() const { return chkFrom->isChecked() ? QVariant(ParseDate(edFrom->text())) : QVariant(); }
QVariant TfrmBaseMasterReportsForm::dateTo() const { return chkTo->isChecked() ? QVariant(ParseDate(edTo->text())) : QVariant(); }

bool TfrmBaseMasterReportsForm::RunReport()
{
    for (auto [check, edit] : {std::pair{chkFrom, edFrom}, std::pair{chkTo, edTo}})
        if (check->isChecked() && !ParseDate(edit->text()).isValid()) {
            edit->setFocus();
            throw ConversionError(QStringLiteral("'%1' не е валидна дата").arg(edit->text()));
        }
    if (chkFrom->isChecked() && chkTo->isChecked() && ParseDate(edFrom->text()) > ParseDate(edTo->text())) {
        ShowMessageBox(QStringLiteral("Моля, въведете началната дата да е преди крайната дата!"), MsgKind::Warning);
        edFrom->setFocus();
        return false;
    }
    if (!m_query) return false;
    const QStringList params = m_query->paramNames();
    if (params.contains(QStringLiteral("DATE_FROM"))) m_query->setParam(QStringLiteral("DATE_FROM"), dateFrom());
    if (params.contains(QStringLiteral("DATE_TO"))) m_query->setParam(QStringLiteral("DATE_TO"), dateTo());
    Reopen(*m_query, QStringLiteral("ID"), 10);
    m_query->first();
    m_grid->fitColumns();
    return true;
}

void TfrmBaseMasterReportsForm::FitToContent()
{
    QSize size = m_grid->contentSize() + QSize(0, 80);
    size.setHeight(std::max(size.height(), 450));
    if (Env().mdi) size = size.boundedTo(Env().mdi->viewport()->size() - QSize(5, 25));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->resize(size + QSize(10, 30));
    else resize(size);
}
