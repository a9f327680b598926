#include "base_forms.h"

#include "forms_store.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "gridtools/grid_tools.h"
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

// A child window lies wholly inside the visible work area: narrowed to it, moved into it.
static void keepInsideWorkArea(QWidget* frame)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    if (!sub || !Env().mdi || sub->isMaximized()) return;
    const QRect area = Env().mdi->viewport()->rect();
    if (area.width() < 50 || area.height() < 50) return;
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area.size()));
    if (g.right() > area.right()) g.moveRight(area.right());
    if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
    if (g.left() < area.left()) g.moveLeft(area.left());
    if (g.top() < area.top()) g.moveTop(area.top());
    sub->setGeometry(g);
}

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
        for (TDBGrid* g : otherGrids()) RestoreGridLayoutFromFile(*g, otherGridSection(*g));
        Notify(this, Created);
    }
    Notify(this, Shown);
}

// The window's grids besides a list's own one, which its grid tools keep.
QList<TDBGrid*> TfrmBaseForm::otherGrids() const
{
    QList<TDBGrid*> grids;
    for (TDBGrid* g : findChildren<TDBGrid*>())
        if (!g->property(kToolsOwnLayout).toBool() && !g->objectName().isEmpty()) grids << g;
    return grids;
}

QString TfrmBaseForm::otherGridSection(const TDBGrid& grid) const
{
    const QString owner = objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
    return owner + QLatin1Char('.') + grid.objectName();
}

void TfrmBaseForm::closeEvent(QCloseEvent* e)
{
    // Closing frees the window: its grids' layouts are kept now, while their data still exist.
    for (TDBGrid* g : otherGrids()) {
        try {
            SaveGridLayoutToFile(*g, otherGridSection(*g));
        } catch (const std::exception&) {
            // A layout file that cannot be written must not keep the window open.
        }
    }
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
    m_tools = new TGridTools(this, m_grid, QString());
    m_tools->dm = fs.dm;
    m_tools->refresh = [this] { RefreshData(); };
    actFilter = addCommand(QStringLiteral("Филтър"), QKeySequence(Qt::Key_F3), [this] { m_tools->filter(); });
    actNoFilter = addCommand(QStringLiteral("Без филтър"), QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { m_tools->clearFilter(); });
    actSaveFilter = addCommand(QStringLiteral("Запис на филтър"), {}, [this] { m_tools->saveFilter(); });
    actPrint = addCommand(QStringLiteral("Печат"), QKeySequence(Qt::CTRL | Qt::Key_P),
                          [this] { m_tools->print(windowTitle(), printOrientation == 1); });
    actTextPrint = addCommand(QStringLiteral("Текстов печат"), QKeySequence(Qt::ALT | Qt::Key_P),
                              [this] { m_tools->textPrint(windowTitle()); });
    actExport = addCommand(QStringLiteral("Запис"), QKeySequence(Qt::CTRL | Qt::Key_S),
                           [this] { m_tools->exportGrid(windowTitle(), printOrientation == 1); });
    actCopy = addCommand(QStringLiteral("Копиране"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { m_tools->copy(windowTitle()); });
    actColumns = addCommand(QStringLiteral("Избор на колони"), QKeySequence(Qt::Key_F8), [this] { m_tools->chooseColumns(); });
    actSaveView = addCommand(QStringLiteral("Запис на изглед"), {}, [this] { m_tools->saveView(); });
    actLoadView = addCommand(QStringLiteral("Зареждане на изглед"), {}, [this] { m_tools->loadView(); });
    actHistory = addCommand(QStringLiteral("История"), QKeySequence(Qt::Key_F10), [this] { showHistory(); });
    m_toolBar->addSeparator();
    actExit = addCommand(QStringLiteral("Изход"), {}, [this] { closeWindow(); });
    actSaveFilter->setVisible(false);
    connect(m_grid, &TDBGrid::rowActivated, this, [this] {
        if (actEdit->isEnabled() && actEdit->isVisible()) actEdit->trigger();
    });
    updateActions();
}

TfrmBaseMasterDBGridForm::~TfrmBaseMasterDBGridForm()
{
    // The grid and the frame are still whole here: their children go after this body.
    try {
        m_tools->saveLayout();
        if (m_frame) m_tools->savePosition(m_frame);
    } catch (const std::exception&) {
        // A layout file that cannot be written must not stop the window from closing.
    }
}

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
        const QKeyCombination base = it.value()[0];
        it.key()->setShortcut(QKeySequence(QKeyCombination(base.keyboardModifiers() | extra, base.key())));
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
    enable(actNew, open && writable && masterHasRecord());
    enable(actEdit, hasRows && rowEditable && writable);
    enable(actDelete, hasRows && rowEditable && writable);
    enable(actHistory, m_historyAvailable && hasRows && m_set->hasField(QStringLiteral("ID")));
    enable(actFilter, filterEnabled && open);
    enable(actNoFilter, filterEnabled && m_tools->hasFilter());
    enable(actSaveFilter, filterEnabled);
    if (!m_hiddenForGood.contains(actSaveFilter)) actSaveFilter->setVisible(filterEnabled);
    enable(actPrint, hasRows);
    enable(actTextPrint, hasRows);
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
    m_tools->setWindowKey(QString::fromLatin1(metaObject()->className()) + QLatin1Char('_') + m_fs.fsTableName);
    m_tools->bind(set);
    if (db) {
        m_mainTable = GetMainTableName(db->selectSQL());
        if (!m_mainTable.isEmpty() && m_fs.dm && !TableExists(*m_fs.dm, m_mainTable)) m_mainTable.clear();
        m_historyAvailable = !m_mainTable.isEmpty() && m_fs.dm && TableExists(*m_fs.dm, QStringLiteral("USER_ACTIONS"));
        if (m_historyAvailable) AuditTrail::SetEnabled(true);
    }
    if (set) {
        for (auto sig : {&RecordSet::stateChanged, &RecordSet::dataReset}) connect(set, sig, this, [this] { updateActions(); });
        connect(set, &RecordSet::currentChanged, this, [this] { updateActions(); });
        // A saved filter of this window over this table turns filtering on and applies.
        if (db && !filterEnabled && m_tools->applySavedFilter()) filterEnabled = true;
        if (!set->isActive() && openOnBind) RefreshData();
    }
    ApplyExtraRights();
    SetupColumns();
    if (autoSize) FitToContent();
    m_tools->restoreLayout();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_frame = sub;
        m_tools->restorePosition(sub);
        keepInsideWorkArea(sub);
    }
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
        keepInsideWorkArea(sub);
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

bool TfrmBaseMasterDBGridForm::masterHasRecord() const
{
    return !masterDataSet ||
           (masterDataSet->isActive() && masterDataSet->recNo() >= 0 && masterDataSet->state() == RecordSet::State::Browse);
}

void TfrmBaseMasterDBGridForm::placeAfterEditing(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        m_toolBar->removeAction(a);
        m_toolBar->insertAction(actRefresh, a);
    }
}

void TfrmBaseMasterDBGridForm::refuseWhenReadOnly() const
{
    if (m_readOnly) throw AccessDenied(m_fs.fsCaption);
}

void TfrmBaseMasterDBGridForm::limitRightsTo(int screenRights)
{
    m_rights &= screenRights;
    m_readOnly = !canEditByRights() || m_readOnlyByData;
    updateActions();
}

void TfrmBaseMasterDBGridForm::newRecord()
{
    if (!m_set || !masterHasRecord()) return;
    refuseWhenReadOnly();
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
    if (m_readOnly && m_set->isEditing()) m_set->cancel();
    refuseWhenReadOnly();
    if (!CanEditRecord(true)) {
        m_set->cancel();
        return false;
    }
    auto* db = qobject_cast<DataSet*>(m_set);
    FbTransaction* t = (db && commitOnPost) ? &db->transaction() : nullptr;
    const bool inserting = m_set->state() == RecordSet::State::Insert;
    bool savedAtOnce = false;
    int mode = 11;
    TransactionGuard unit(t);
    try {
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
        throw;
    }
    TfrmBaseEditForm* dialog = RunEditDialog(inserting);
    const bool accepted = ExecuteEditDialog(m_set, m_fs, dialog, autoEditClass, true, mode, true);
    if (!accepted) {
        if (m_set->isEditing()) m_set->cancel();
        unit.rollback();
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
    unit.commit();
    if (db) {
        if (refreshAfterCommit) Reopen(*db, keyFields, 30);
        else db->refreshRecord();
    }
    if (afterEdit) afterEdit();
    return true;
}

bool TfrmBaseMasterDBGridForm::DeleteRecord()
{
    if (!m_set || m_set->recNo() < 0) return false;
    refuseWhenReadOnly();
    if (!CanEditRecord(true) || !m_fs.dm) return false;
    auto* db = qobject_cast<DataSet*>(m_set);
    FbTransaction* t = (db && commitOnPost) ? &db->transaction() : nullptr;
    bool deleted = false;
    try {
        TransactionGuard unit(t);
        deleted = ConfirmAndDelete(*m_fs.dm, *m_set, m_fs, checkReferencesOnDelete, WindowPrompt(), CurrentUser().key);
        if (deleted) unit.commit();
    } catch (...) {
        if (db) Reopen(*db, keyFields, 30);
        throw;
    }
    if (!deleted) return false;
    if (db && refreshAfterCommit) Reopen(*db, keyFields, 30);
    if (afterDelete) afterDelete();
    return true;
}

void TfrmBaseMasterDBGridForm::showHistory()
{
    if (!m_set || m_set->recNo() < 0 || !m_set->hasField(QStringLiteral("ID"))) return;
    if (m_fs.dm) ShowHistory(*m_fs.dm, m_mainTable, m_set->value(QStringLiteral("ID")), m_readOnly);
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
    // A free-standing window filters.
    if (level == 0 && qobject_cast<DataSet*>(m_set) && !filterEnabled) {
        filterEnabled = true;
        updateActions();
    }
}

// ------------------------------------------------------------------ history

void ShowHistory(Tdm& dm, const QString& table, const QVariant& key, bool readOnly)
{
    if (table.isEmpty()) return;
    FormStrings fs;
    fs.dm = &dm;
    fs.fsCaption = QStringLiteral("История на промените");
    fs.fsEntity = QStringLiteral("бележки");
    fs.fsGender = QStringLiteral("p");
    fs.fsTableName = QStringLiteral("USER_ACTIONS");
    fs.fsFormId = -1;
    DataSet set(dm.Database, dm.Transaction);
    set.setObjectName(QStringLiteral("tbHistory"));
    DefineRecordHistory(set);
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
        f->gridTools()->initialFilter = options.filterText;
        f->SetDataSet(set);
    };
    if (options.modal || !Env().mdi) return showWindow(w, true, bind);
    return showWindow(w, false, bind);
}

TfrmBaseMasterReportsForm* OpenReportWindow(const char* className, const ReportWindowFactory& make, const FormStrings& fs, bool modal,
                                            bool withFilter)
{
    if (!modal && Env().mdi)
        if (TfrmBaseMasterForm* open = FindOpenWindow(className, fs)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) Env().mdi->setActiveSubWindow(sub);
            return qobject_cast<TfrmBaseMasterReportsForm*>(open);
        }
    CheckViewRight(fs);
    TfrmBaseMasterReportsForm* w = make(fs);
    std::function<void(TfrmBaseMasterReportsForm*)> bind = [withFilter](TfrmBaseMasterReportsForm* f) {
        if (withFilter) f->filterEnabled = true;
        f->updateActions();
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
    m_tools = new TGridTools(this, m_grid, QString::fromLatin1(metaObject()->className()) + QLatin1Char('_') + fs.fsTableName);
    m_tools->dm = fs.dm;
    m_tools->refresh = [this] {
        if (m_query) Reopen(*m_query, QStringLiteral("ID"), 10);
    };
    actRun = add(QStringLiteral("Справка"), QKeySequence(Qt::Key_F5), [this] { RunReport(); });
    actPrint = add(QStringLiteral("Печат"), QKeySequence(Qt::CTRL | Qt::Key_P),
                   [this] { m_tools->print(windowTitle(), printOrientation == 1); });
    actExport = add(QStringLiteral("Запис"), QKeySequence(Qt::CTRL | Qt::Key_S),
                    [this] { m_tools->exportGrid(windowTitle(), printOrientation == 1); });
    actFilter = add(QStringLiteral("Филтър"), QKeySequence(Qt::Key_F3), [this] { m_tools->filter(); });
    actNoFilter = add(QStringLiteral("Без филтър"), QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { m_tools->clearFilter(); });
    actColumns = add(QStringLiteral("Избор на колони"), QKeySequence(Qt::Key_F8), [this] { m_tools->chooseColumns(); });
    actSaveView = add(QStringLiteral("Запис на изглед"), {}, [this] { m_tools->saveView(); });
    actLoadView = add(QStringLiteral("Зареждане на изглед"), {}, [this] { m_tools->loadView(); });
    actTextPrint = add(QStringLiteral("Текстов печат"), QKeySequence(Qt::ALT | Qt::Key_P),
                       [this] { m_tools->textPrint(windowTitle()); });
    actCopy = add(QStringLiteral("Копиране"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { m_tools->copy(windowTitle()); });
    // Ctrl+F4 belongs to the MDI frame's own menu; the command closes through the frame.
    actExit = add(QStringLiteral("Изход"), {}, [this] { closeWindow(); });
    connect(m_tools, &TGridTools::filterChanged, this, [this] { updateActions(); });
    updateActions();
}

TfrmBaseMasterReportsForm::~TfrmBaseMasterReportsForm()
{
    try {
        m_tools->saveLayout();
    } catch (const std::exception&) {
        // A layout file that cannot be written must not stop the window from closing.
    }
}

void TfrmBaseMasterReportsForm::updateActions()
{
    const bool open = m_query && m_query->isActive();
    // A report may show rows it gathered itself in memory rather than its query's.
    const RecordSet* shown = m_grid->dataSet();
    const bool hasRows = shown && shown->isActive() && shown->recordCount() > 0;
    actPrint->setEnabled(hasRows);
    actTextPrint->setEnabled(hasRows);
    for (QAction* a : {actFilter, actNoFilter}) a->setVisible(filterEnabled);
    actFilter->setEnabled(filterEnabled && open);
    actNoFilter->setEnabled(filterEnabled && m_tools->hasFilter());
}

void TfrmBaseMasterReportsForm::setQuery(DataSet* query)
{
    if (m_query) disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_grid->setDataSet(query);
    m_tools->bind(query);
    if (query)
        for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(query, sig, this, [this] { updateActions(); });
    if (query && query->isActive()) {
        m_tools->restoreLayout();
        m_layoutRestored = true;
    }
    updateActions();
}

QVariant TfrmBaseMasterReportsForm::dateFrom() const { return chkFrom->isChecked() ? QVariant(ParseDate(edFrom->text())) : QVariant(); }
QVariant TfrmBaseMasterReportsForm::dateTo() const { return chkTo->isChecked() ? QVariant(ParseDate(edTo->text())) : QVariant(); }

bool TfrmBaseMasterReportsForm::CheckPeriod()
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
    return true;
}

bool TfrmBaseMasterReportsForm::RunReport()
{
    if (!CheckPeriod()) return false;
    if (!m_query) return false;
    const QStringList params = m_query->paramNames();
    if (params.contains(QStringLiteral("DATE_FROM"))) m_query->setParam(QStringLiteral("DATE_FROM"), dateFrom());
    if (params.contains(QStringLiteral("DATE_TO"))) m_query->setParam(QStringLiteral("DATE_TO"), dateTo());
    Reopen(*m_query, QStringLiteral("ID"), 10);
    m_query->first();
    m_grid->fitColumns();
    // The columns are known from the first run on; later runs keep what the operator set.
    if (!m_layoutRestored) {
        m_tools->restoreLayout();
        m_layoutRestored = true;
    }
    updateActions();
    return true;
}

void TfrmBaseMasterReportsForm::FitToContent()
{
    QSize size = m_grid->contentSize() + QSize(0, 80);
    size.setHeight(std::max(size.height(), 450));
    if (Env().mdi) size = size.boundedTo(Env().mdi->viewport()->size() - QSize(5, 25));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->resize(size + QSize(10, 30));
        keepInsideWorkArea(sub);
    } else {
        resize(size);
    }
}
