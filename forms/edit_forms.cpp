/*
 * Runs modal dialogs that edit one record of a RecordSet. TfrmBaseEditForm binds widgets to
 * fields, fills them with loadControls and, on save, writes them back, numbers and rounds fields,
 * checks required and unique values and posts. ExecuteEditDialog drives one dialog: it gives it
 * form strings before SetDataSet, checks the view right, runs it, logs an accepted change and
 * cancels the pending edit when nothing was saved; EditNewRecord and EditCurrentRecord first put
 * the set into insert or edit state. BuildAutoEditForm builds a dialog from the field definitions,
 * using TfmLookupFrame combos for lookup fields, whose add and edit actions go back through the
 * same path. One sliding hint at a time, started by ShowFieldHint, points at the field that failed
 * a check, and ChooseRecord reuses the dialog as a searchable grid that returns the key of the
 * chosen row.
 */
#include "edit_forms.h"

#include "forms_store.h"

#include "forms_env.h"
#include "grid.h"
#include "message_box.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"
#include "error_handler.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QGuiApplication>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Field labels may use '|' between parts; "Address|City" is shown as "Address -> City" in dialog
// labels and in check messages.
QString labelText(const FieldDef& d) { return d.label().replace(QLatin1Char('|'), QStringLiteral(" -> ")); }

// Null, or a string holding only whitespace, counts as empty; a number 0 or a false boolean does
// not.
bool isEmptyValue(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }

// ---- the sliding hint
class TfrmRiser : public QWidget {
public:
    // `side` picks where the hint starts next to `target` (0 left, 1 right, 2 above, anything else
    // below), and `step` is the pixels it moves on each 10 ms tick. It shows as a frameless
    // tooltip window without taking focus and deletes itself when closed.
    TfrmRiser(const QString& message, int side, int step, const QRect& target)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_side(side), m_step(step),
          m_target(target)
    {
        setObjectName(QStringLiteral("frmRiser"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(255, 255, 239));
        setPalette(p);
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
        icon->setFixedSize(32, 32);
        m_text = new QLabel(message, this);
        m_text->setObjectName(QStringLiteral("lblHint"));
        m_text->setWordWrap(true);
        QFont f(QStringLiteral("Verdana"));
        f.setPixelSize(12);
        m_text->setFont(f);
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        auto* l = new QHBoxLayout(frame);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(icon, 0, Qt::AlignTop);
        l->addWidget(m_text, 1);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(frame);
        // The text wraps at the width left beside the 32-pixel icon and the frame margins (266 -
        // 48 = 218 pixels).
        const int textHeight = m_text->heightForWidth(266 - 48);
        // The height is never below 45. A text 20 pixels high gives 20 + 16 = 36, so the height
        // stays 45; a text 40 pixels high gives 56 > 45, so the height becomes 40 + 44 = 84.
        resize(266, std::max(45, textHeight + 16 > 45 ? textHeight + 44 : 45));
        // The start position depends on the final size, so it is set after the resize and before
        // the first tick.
        place();
        m_move.setInterval(10);
        QObject::connect(&m_move, &QTimer::timeout, this, [this] { slide(); });
        m_hide.setSingleShot(true);
        m_hide.setInterval(5000);
        QObject::connect(&m_hide, &QTimer::timeout, this, [this] { close(); });
        // Only the move timer starts here; the 5-second hide timer starts once slide() decides the
        // movement is over.
        m_move.start();
    }
    QString message() const { return m_text->text(); }

protected:
    // A click anywhere on the hint dismisses it at once.
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    // Computes the start position just outside the target on the chosen side. Without a primary
    // screen, a fixed 1280×800 area is used for the limits.
    void place()
    {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 800);
        QPoint pos;
        switch (m_side) {
        // Left side: the hint's right edge sits `step` pixels left of the target, its bottom lines
        // up with the target's bottom but is never above the screen top.
        case 0: pos = {m_target.left() - m_step - width(), std::max(screen.top(), m_target.bottom() - height())}; break;
        case 1: pos = {m_target.right() + m_step, std::max(screen.top(), m_target.bottom() - height())}; break;
        // Above and below, the hint's left edge lines up with the target's left edge.
        case 2: pos = {m_target.left(), m_target.top() - m_step - height()}; break;
        default: pos = {m_target.left(), m_target.bottom() + m_step}; break;
        }
        // Only for above and below, the hint is pulled left to fit the screen's right edge, but
        // never past the screen's left edge.
        if (m_side >= 2 && pos.x() + width() > screen.right()) pos.setX(std::max(screen.left(), screen.right() - width()));
        move(pos);
    }
    // Called every 10 ms. Each side moves in the direction opposite to where it started: below
    // moves up, above moves down, left moves right, right moves left.
    void slide()
    {
        // Moves across the control toward the opposite side, then waits and hides.
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
        QPoint p = pos();
        bool done = false;
        switch (m_side) {
        // From below the hint moves up and is done once it is wholly above the target or has
        // reached the screen top.
        case 3: p.ry() -= m_step; done = p.y() + height() < m_target.top() || p.y() <= screen.top(); break;
        case 2: p.ry() += m_step; done = p.y() > m_target.bottom() || p.y() + height() >= screen.bottom(); break;
        case 0: p.rx() += m_step; done = p.x() > m_target.right() || p.x() + width() >= screen.right(); break;
        default: p.rx() -= m_step; done = p.x() + width() < m_target.left() || p.x() <= screen.left(); break;
        }
        // Movement also stops after more than 2000 pixels. With step 10 that is about 200 ticks,
        // roughly two seconds.
        if (done || m_travelled > 2000) {
            m_move.stop();
            m_hide.start();
            return;
        }
        m_travelled += m_step;
        move(p);
    }
    int m_side, m_step;
    QRect m_target;
    QLabel* m_text;
    QTimer m_move, m_hide;
    // Total pixels moved so far. It caps the slide when the screen limits never end it.
    int m_travelled = 0;
};

// Holds the one visible hint. QPointer becomes null by itself when the hint deletes itself on
// close.
QPointer<TfrmRiser> g_riser;

// The new dialog is parented to the active window. With no factory, a plain TfrmBaseEditForm is
// made.
TfrmBaseEditForm* makeDialog(const std::function<TfrmBaseEditForm*(QWidget*)>& factory)
{
    QWidget* parent = QApplication::activeWindow();
    return factory ? factory(parent) : new TfrmBaseEditForm(parent);
}

} // namespace

// Closing the hint also destroys it, because it is marked delete-on-close.
void CloseFieldHint()
{
    if (g_riser) g_riser->close();
}

// Returns an empty string when no hint is showing.
QString CurrentFieldHint() { return g_riser ? g_riser->message() : QString(); }

// `icon` is ignored. Any earlier hint is closed even when `control` is null, in which case nothing
// new is shown. The control gets the focus first, and the hint is placed by its rectangle in
// global screen coordinates.
void ShowFieldHint(const QString& message, int side, int icon, int step, QWidget* control)
{
    Q_UNUSED(icon);
    CloseFieldHint();
    if (!control) return;
    control->setFocus();
    const QRect target(control->mapToGlobal(QPoint(0, 0)), control->size());
    g_riser = new TfrmRiser(message, side, step, target);
    g_riser->show();
}

// ------------------------------------------------------------------ TfrmBaseEditForm

TfrmBaseEditForm::TfrmBaseEditForm(QWidget* parent) : QDialog(parent)
{
    // The dialog is a vertical stack: a content widget with a two-column grid for label and
    // control pairs, a sunken rule, and the button row. BuildAutoEditForm relies on that grid
    // layout.
    setObjectName(QStringLiteral("frmBaseEditForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 7);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    auto* grid = new QGridLayout(m_content);
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    layout->addWidget(m_content, 1);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("Запис"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(QStringLiteral("Отказ"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // autoDefault is off so Enter inside a field does not press a button. Both buttons act through
    // their actions, so a click and Ctrl+S take the same path to save().
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    actnOK = new QAction(QStringLiteral("Запис"), this);
    actnOK->setObjectName(QStringLiteral("actnOK"));
    actnOK->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actnOK->setToolTip(QStringLiteral("Запис"));
    actnCancel = new QAction(QStringLiteral("Отказ"), this);
    actnCancel->setObjectName(QStringLiteral("actnCancel"));
    actnCancel->setToolTip(QStringLiteral("Отказ (Esc)"));
    // Only the save action is added to the dialog, which is what makes its Ctrl+S shortcut work.
    // Esc reaches reject() through QDialog's own key handling.
    addAction(actnOK);
    m_ok->setToolTip(actnOK->toolTip());
    m_cancel->setToolTip(actnCancel->toolTip());
    connect(actnOK, &QAction::triggered, this, [this] { save(); });
    connect(m_ok, &QPushButton::clicked, actnOK, &QAction::trigger);
    connect(actnCancel, &QAction::triggered, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, actnCancel, &QAction::trigger);
    InstallEnterAsTab(this);
}

// The hint is a separate top-level window, so it is closed here rather than going away with the
// dialog.
TfrmBaseEditForm::~TfrmBaseEditForm() { CloseFieldHint(); }

// Hook for subclasses. SetDataSet calls it once for each of the six extra rights with whether the
// user holds that right; the base form ignores them.
void TfrmBaseEditForm::ApplyExtraRight(int, bool) {}

// Modes 0 to 3 pick a caption word (mode 3 is used for inserting). Any other mode gives an empty
// word.
QString TfrmBaseEditForm::GetModeWord(int mode) const
{
    static const QStringList words{QStringLiteral("Неактивен"), QStringLiteral("Преглеждане"), QStringLiteral("Редакция"),
                                   QStringLiteral("Добавяне")};
    return words.value(mode);
}

void TfrmBaseEditForm::SetMode(int mode)
{
    m_mode = mode;
    updateCaption();
}

// A user for whom isBuiltIn() is true may open forms whose form strings were not found. Everyone
// else needs the view right, otherwise a warning is shown and the dialog should not run.
bool TfrmBaseEditForm::CanShow()
{
    if (!m_fs.found() && CurrentUser().isBuiltIn()) return true;
    if (m_rights & kRightView) return true;
    ShowMessageBox(QStringLiteral("Нямате право на достъп!"), MsgKind::Warning);
    return false;
}

// The caption is the mode word, " на ", then the entity name.
void TfrmBaseEditForm::updateCaption()
{
    const QString caption = GetModeWord(m_mode) + QStringLiteral(" на ") + m_fs.fsEntity;
    setWindowTitle(caption);
    // Wide enough for the whole caption beside the title-bar buttons.
    const int wanted = fontMetrics().horizontalAdvance(caption) + 120;
    // The minimum width only grows. A caption 200 pixels wide asks for 320 pixels, which leaves
    // room for the title-bar buttons.
    if (width() < wanted) setMinimumWidth(wanted);
}

// Expects form strings to be given first (ExecuteEditDialog does this) and throws otherwise. It
// binds the set, loads the controls, reads the user's rights and sets the caption.
void TfrmBaseEditForm::SetDataSet(RecordSet* set)
{
    if (!m_hasFs) throw AppError(QStringLiteral("Ustanovete FormStrings pri suzdavaneto na tazi forma!"));
    m_set = set;
    // The set's state value is used directly as the mode number, so an inserting set gives the
    // same mode 3 that an explicit insert mode uses.
    if (modeFromDataSetState && set) m_mode = int(set->state());
    loadControls();
    // A new record preselects the only row of each lookup that has exactly one row. This runs
    // after loading, so a lookup that already holds a value keeps it.
    if (m_mode == 3)
        for (const FieldBinding& b : m_bindings)
            if (b.lookup) b.lookup->chooseOnlyRow();
    m_rights = CurrentUser().rightsFor(m_fs);
    // Extra right n is bit (4 << (n - 1)) of the rights, that is 4, 8, 16, 32, 64 and 128. For
    // example rights & 16 drives extra right 3.
    for (int i = 0; i < 6; ++i) ApplyExtraRight(i + 1, m_rights & (4 << i));
    updateCaption();
    auto* db = qobject_cast<DataSet*>(set);
    // Auto-numbering and uniqueness checks query the database, so they run only for a DataSet on a
    // form whose strings name a data module.
    m_checkAvailable = db != nullptr && m_fs.dm != nullptr;
}

// Sizes the dialog to its content, at least `minimumWidth` × 81 and within the work area. When the
// content is taller, it wraps the content in a scroll area once and fills the work area's height.
// Example: a hint of 400×900 on a 768-pixel-high work area gives room 720, so a scroll area is
// added and the height is 720.
void TfrmBaseEditForm::fitToScreen(int minimumWidth)
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Room for the window's title bar and frame, which the dialog's own size leaves out.
    const int room = screen ? screen->availableGeometry().height() - 48 : 10000;
    QSize want = sizeHint().expandedTo(QSize(minimumWidth, 81));
    if (want.height() > room && !m_scroll) {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("scrollContent"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        // The content is swapped into the scroll area in the same layout slot, so the rule and
        // buttons stay visible below it.
        layout()->replaceWidget(m_content, m_scroll);
        m_scroll->setWidget(m_content);
        // The field the keyboard reaches is scrolled into view.
        connect(qApp, &QApplication::focusChanged, m_scroll, [this](QWidget*, QWidget* now) {
            if (now && m_content->isAncestorOf(now)) m_scroll->ensureWidgetVisible(now, 10, 20);
        });
    }
    if (m_scroll) {
        const QMargins margins = layout()->contentsMargins();
        // In scroll mode the width comes from the content plus the outer margins, and room is
        // added for the vertical scroll bar.
        const int width = std::max(minimumWidth, m_content->sizeHint().width() + margins.left() + margins.right());
        want = QSize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4, room);
    }
    // The width never exceeds the work area less 16 pixels. The fixed size keeps the user from
    // resizing the dialog.
    if (screen) want.setWidth(std::min(want.width(), screen->availableGeometry().width() - 16));
    setFixedSize(want);
}

// Field names are kept upper-case. Only line edits get the check as the operator leaves the field;
// other controls are checked when the record is saved.
void TfrmBaseEditForm::bindControl(const QString& field, QWidget* control)
{
    m_bindings.append({field.toUpper(), control, nullptr});
    if (auto* e = qobject_cast<QLineEdit*>(control))
        connect(e, &QLineEdit::editingFinished, this, [this, name = field.toUpper(), e] { checkAtField(name, e); });
}

// Returns an empty string when the text suits the field, including when there is no set or the
// field is not in it. A parse failure becomes "label: message!", adding the '!' only when missing;
// "Price" with "not a number" gives "Price: not a number!". A parsed value otherwise goes to the
// field's validator, if any.
QString TfrmBaseEditForm::fieldProblem(const QString& field, const QString& text) const
{
    if (!m_set || !m_set->hasField(field)) return {};
    const FieldDef& d = m_set->fieldDef(m_set->fieldIndex(field));
    try {
        const QVariant v = ParseFieldText(d, text);
        return d.validator ? d.validator(v) : QString();
    } catch (const ConversionError& e) {
        const QString message = e.message();
        return QStringLiteral("%1: %2").arg(labelText(d), message.endsWith(QLatin1Char('!')) ? message : message + QLatin1Char('!'));
    }
}

// A value the field cannot take is refused as the operator leaves it, and the focus goes
// back to it.
void TfrmBaseEditForm::checkAtField(const QString& field, QLineEdit* edit)
{
    // The flag stops a second check while the message box is open: the box takes the focus, which
    // ends editing again. Unchanged, read-only or hidden fields are not checked.
    if (m_checkingField || !edit->isModified() || edit->isReadOnly() || !isVisible()) return;
    // "Отказ" drops the record anyway; "Запис" checks every field itself.
    if (QApplication::focusWidget() == m_cancel || QApplication::focusWidget() == m_ok) return;
    const QString problem = fieldProblem(field, edit->text());
    if (problem.isEmpty()) return;
    m_checkingField = true;
    ShowMessageBox(problem, MsgKind::Warning);
    m_checkingField = false;
    // The focus returns with the text selected, so the operator can type over the refused value.
    edit->setFocus();
    edit->selectAll();
}

// A lookup is bound by its key field, with the frame's combo as the control and the frame kept for
// reading and setting the key.
void TfrmBaseEditForm::bindLookup(const QString& keyField, TfmLookupFrame* frame)
{
    m_bindings.append({keyField.toUpper(), frame->combo(), frame});
}

// The first binding whose field matches, ignoring case, or null when the field has no control.
QWidget* TfrmBaseEditForm::controlOf(const QString& field) const
{
    for (const FieldBinding& b : m_bindings)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0) return b.control;
    return nullptr;
}

// Copies the current record into the controls; an inactive set leaves them as they are. Lookups
// are tested first because their control is also a QComboBox and would otherwise be filled by
// findData.
void TfrmBaseEditForm::loadControls()
{
    if (!m_set || !m_set->isActive()) return;
    for (const FieldBinding& b : m_bindings) {
        if (!b.control || !m_set->hasField(b.field)) continue;
        Field f = m_set->field(b.field);
        const QVariant v = f.value();
        if (b.lookup) {
            b.lookup->setValue(v);
        } else if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            // Date fields show FormatDate text, and a null date an empty box. Every other kind
            // shows the field's edit text.
            e->setText(f.def().kind == FbColumn::Kind::Date ? (v.isNull() ? QString() : FormatDate(f.asDate()))
                                                           : f.editText());
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(b.control)) {
            m->setPlainText(f.asString());
        } else if (auto* c = qobject_cast<QCheckBox*>(b.control)) {
            const CodedDef* coded = FindCoded(*m_set, b.field);
            // A coded field is checked when its value equals its first key; a field without codes
            // uses the value as a boolean.
            c->setChecked(coded ? v.toString() == coded->keys.value(0) : v.toBool());
        } else if (auto* cb = qobject_cast<QComboBox*>(b.control)) {
            // A value not among the combo's data gives index -1, so nothing is selected.
            cb->setCurrentIndex(v.isNull() ? -1 : cb->findData(v.toString()));
        }
    }
}

// Copies the controls back into the record while the set is editing. Disabled and read-only
// controls are left out, so their fields keep their values.
void TfrmBaseEditForm::writeControls()
{
    if (!m_set || !m_set->isEditing()) return;
    for (const FieldBinding& b : m_bindings) {
        if (!b.control || !m_set->hasField(b.field) || !b.control->isEnabled()) continue;
        Field f = m_set->field(b.field);
        if (b.lookup) {
            if (!b.lookup->readOnly()) f.setValue(b.lookup->value());
        } else if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            if (e->isReadOnly()) continue;
            // A blank line edit clears the field rather than storing empty text.
            if (e->text().trimmed().isEmpty()) {
                f.clear();
            } else if (const QString problem = fieldProblem(b.field, e->text()); !problem.isEmpty()) {
                e->setFocus();
                // The first refused value stops the save. Fields written before it keep their new
                // values, and the focus is left on the bad field for the error message.
                throw AppError(problem);
            } else {
                f.setText(e->text());
            }
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(b.control)) {
            if (m->isReadOnly()) continue;
            if (m->toPlainText().trimmed().isEmpty()) f.clear();
            else f.setValue(m->toPlainText());
        } else if (auto* c = qobject_cast<QCheckBox*>(b.control)) {
            const CodedDef* coded = FindCoded(*m_set, b.field);
            // A coded checkbox stores the first key when checked and the second when unchecked,
            // the reverse of what loadControls reads.
            if (coded) f.setText(coded->keys.value(c->isChecked() ? 0 : 1));
            else f.setValue(c->isChecked());
        } else if (auto* cb = qobject_cast<QComboBox*>(b.control)) {
            if (cb->currentIndex() < 0) f.clear();
            else f.setText(cb->currentData().toString());
        }
    }
}

// Fills NUMBER and NUMBER1 when they are null at save time. The table is the main table of the
// select statement, else the form's table name; with neither, nothing is numbered.
void TfrmBaseEditForm::numberFields()
{
    auto* db = qobject_cast<DataSet*>(m_set);
    if (!autoNumbering || !m_checkAvailable || !db) return;
    QString table = GetMainTableName(db->selectSQL());
    if (table.isEmpty()) table = m_fs.fsTableName;
    if (table.isEmpty()) return;
    for (const char* name : {"NUMBER", "NUMBER1"}) {
        const QString field = QLatin1String(name);
        if (!m_set->hasField(field) || !m_set->value(field).isNull()) continue;
        const QVariant old = m_set->oldValue(field);
        // A new record, or one that never had a number, gets the table's largest number plus one:
        // 41 gives 42, and a null maximum gives 1. An edited record whose number was cleared gets
        // its previous number back.
        if (m_mode == 3 || old.isNull()) {
            // A plain read: the lists' transactions are read-committed, so it sees every
            // number saved elsewhere, and the work the dialog's caller has not yet committed
            // stays one unit with the row being saved.
            const QVariant max = LargestNumber(db->transaction(), table, field);
            m_set->setValue(field, max.toLongLong() + 1);
        } else {
            m_set->setValue(field, old);
        }
    }
}

// Rounds each non-read-only float field that has a display format to the decimals of its format's
// first section. "#,##0.00;-#,##0.00" uses "#,##0.00" and gives 2 decimals; "0" has no dot and
// gives 0; only '0' characters after the dot are counted.
void TfrmBaseEditForm::roundFields()
{
    if (!rounding || !m_set) return;
    for (int i = 0; i < m_set->fieldCount(); ++i) {
        const FieldDef& d = m_set->fieldDef(i);
        if (d.kind != FbColumn::Kind::Float || d.displayFormat.isEmpty() || d.readOnly) continue;
        const QVariant v = m_set->value(i);
        if (v.isNull()) continue;
        const QString format = d.displayFormat.section(QLatin1Char(';'), 0, 0);
        const int dot = format.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(format.mid(dot + 1).count(QLatin1Char('0')));
        const double rounded = roundx(decimals, v.toDouble());
        // Only values that change are written, so an already rounded field is not set again.
        if (rounded != v.toDouble()) m_set->setValue(i, rounded);
    }
}

// The order matters: controls are written first so numbering sees a field the operator cleared,
// and rounding runs on the final values.
void TfrmBaseEditForm::BeforeSave()
{
    if (!m_set || !m_set->isEditing()) return;
    writeControls();
    numberFields();
    roundFields();
}

// Stops at the first enabled, writable bound field that is required but empty, in binding order,
// and points a hint at it from below.
bool TfrmBaseEditForm::checkRequired()
{
    if (!m_set || !m_set->isEditing()) return true;
    for (const FieldBinding& b : m_bindings) {
        if (!b.control || !b.control->isEnabled() || !m_set->hasField(b.field)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(b.control); e && e->isReadOnly()) continue;
        if (b.lookup && b.lookup->readOnly()) continue;
        const FieldDef& d = m_set->fieldDef(m_set->fieldIndex(b.field));
        if (!d.required || !isEmptyValue(m_set->value(b.field))) continue;
        const QString label = b.lookup ? b.lookup->caption() : labelText(d);
        ShowFieldHint(QStringLiteral("Необходимо е да въведете ") + label, 3, 0, 10, b.control);
        return false;
    }
    return true;
}

bool TfrmBaseEditForm::checkUnique()
{
    auto* db = qobject_cast<DataSet*>(m_set);
    if (!m_checkAvailable || !db || !m_set->isEditing()) return true;
    const QString table = GetMainTableName(db->selectSQL());
    if (table.isEmpty() || !TableExists(*m_fs.dm, table)) return true;
    // NUMBER and NUMBER1 share one switch. A record without an ID field is compared with id 0.
    const QList<QPair<QString, bool>> checks{{QStringLiteral("NAME"), uniqueName}, {QStringLiteral("ABR"), uniqueAbr},
                                             {QStringLiteral("NUMBER"), uniqueNumber}, {QStringLiteral("NUMBER1"), uniqueNumber},
                                             {QStringLiteral("CODE"), uniqueCode}};
    const int id = m_set->hasField(QStringLiteral("ID")) ? m_set->value(QStringLiteral("ID")).toInt() : 0;
    for (const auto& [name, on] : checks) {
        // Fields that are lookup results are not checked, and a null value is never reported as a
        // duplicate.
        if (!on || !m_set->hasField(name) || FindLookup(*m_set, name)) continue;
        const QVariant v = m_set->value(name);
        if (v.isNull()) continue;
        const FieldDef& d = m_set->fieldDef(m_set->fieldIndex(name));
        const bool isDate = d.kind == FbColumn::Kind::Date || d.kind == FbColumn::Kind::DateTime;
        // Date fields are compared by value; every other field by its text.
        const QVariant found = OtherRowWith(*m_fs.dm, table, name, isDate ? v : QVariant(m_set->field(name).asString()), id);
        if (found.isNull()) continue;
        QString message;
        // When the field is a lookup key, the message names the chosen row's display text if the
        // lookup set is open, otherwise it uses a gender-matched word with the entity name.
        if (const LookupDef* l = LookupByKey(*m_set, name)) {
            if (l->lookupDataSet && l->lookupDataSet->isActive() && m_set->hasField(l->field))
                message = QStringLiteral("Вече има %1 \"%2\"!").arg(m_fs.fsEntity, m_set->value(l->field).toString());
            else
                message = QStringLiteral("Вече има ") +
                          PickGenderWord(m_fs.fsGender, {QStringLiteral("такъв "), QStringLiteral("такава "), QStringLiteral("такова "),
                                                         QStringLiteral("такива ")}) + m_fs.fsEntity;
        } else {
            message = QStringLiteral("Вече има %1 с %2 \"%3\"!").arg(m_fs.fsEntity, labelText(d), m_set->field(name).asString());
        }
        QWidget* control = controlOf(name);
        // A field with a control gets a hint under it; any other field gets a message box.
        if (control) ShowFieldHint(message, 3, 0, 10, control);
        else ShowMessageBox(message, MsgKind::Warning);
        return false;
    }
    return true;
}

// The uniqueness queries run only once all required fields are filled.
bool TfrmBaseEditForm::Validate() { return checkRequired() && checkUnique(); }

void TfrmBaseEditForm::PostRecord()
{
    if (m_set && m_set->isEditing()) m_set->post();
}

void TfrmBaseEditForm::CancelRecord()
{
    if (m_set && m_set->isEditing()) m_set->cancel();
}

// Runs inside Guarded, so an error from any step keeps the dialog open. Moving the focus to the
// save button first lets a field being edited finish without its own check, because writeControls
// checks every field anyway.
void TfrmBaseEditForm::save()
{
    Guarded(this, [&] {
        m_ok->setFocus();
        BeforeSave();
        // A failed check leaves the dialog open with its hint showing.
        if (!Validate()) return;
        if (postOnOK) PostRecord();
        accept();
    });
}

// Every way the dialog closes passes here. A result other than Accepted cancels the pending record
// when the dialog owns posting; an error from that is reported, and the dialog still closes.
void TfrmBaseEditForm::done(int result)
{
    CloseFieldHint();
    if (result != QDialog::Accepted && postOnOK) {
        try {
            CancelRecord();
        } catch (const std::exception& e) {
            HandleException(e, this);
        }
    }
    QDialog::done(result);
}

// Turns off auto-numbering and every uniqueness check.
OldEdit::OldEdit(QWidget* parent) : TfrmBaseEditForm(parent)
{
    setObjectName(QStringLiteral("OldEdit"));
    autoNumbering = uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
}

// ------------------------------------------------------------------ TfmLookupFrame

TfmLookupFrame::TfmLookupFrame(QWidget* parent) : QWidget(parent)
{
    // A label, the combo and a "+" button whose menu offers adding and editing a lookup row.
    setObjectName(QStringLiteral("fmLookupFrame"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cbLookup"));
    m_combo->setMinimumWidth(220);
    m_plus = new QToolButton(this);
    m_plus->setText(QStringLiteral("+"));
    m_plus->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_plus);
    actAdd = menu->addAction(QStringLiteral("&Добавяне"));
    actEdit = menu->addAction(QStringLiteral("&Редактиране"));
    m_plus->setMenu(menu);
    l->addWidget(m_label);
    l->addWidget(m_combo, 1);
    l->addWidget(m_plus);
    // Both actions run inside Guarded, so an error while adding or editing is reported without
    // breaking the frame.
    connect(actAdd, &QAction::triggered, this, [this] { Guarded(this, [this] { addRecord(); }); });
    connect(actEdit, &QAction::triggered, this, [this] { Guarded(this, [this] { editRecord(); }); });
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { updateActions(); });
    // The actions are refreshed when the choice changes and again just before the menu opens, when
    // rights or the row's EDITABLE value may have changed.
    connect(menu, &QMenu::aboutToShow, this, [this] { updateActions(); });
}

// The lookup set is closed only if this frame opened it.
TfmLookupFrame::~TfmLookupFrame()
{
    if (m_openedHere && m_set) m_set->close();
}

void TfmLookupFrame::setCaption(const QString& caption) { m_label->setText(caption); }
QString TfmLookupFrame::caption() const { return m_label->text(); }

// Switches to another lookup set, dropping every connection from the previous set to this frame.
// An inactive set is opened here and remembered as opened by this frame. The combo is refilled
// whenever the set resets, changes state or changes a row.
void TfmLookupFrame::setLookup(DataSet* set, const QString& keyField, const QString& listField)
{
    if (m_set) disconnect(m_set, nullptr, this, nullptr);
    m_set = set;
    m_keyField = keyField;
    m_listField = listField;
    if (set && !set->isActive()) {
        m_openedHere = true;
        set->open();
    }
    if (set) {
        for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(set, sig, this, [this] { fill(); });
        connect(set, &RecordSet::rowChanged, this, [this] { fill(); });
    }
    fill();
}

// Without the edit right, adding and editing start disabled.
void TfmLookupFrame::setFormStrings(const FormStrings& fs)
{
    m_fs = fs;
    m_rights = CurrentUser().rightsFor(fs);
    if (!(m_rights & kRightEdit)) {
        actAdd->setEnabled(false);
        actEdit->setEnabled(false);
    }
}

// Rebuilds the list and keeps the current key if it is still listed. Item 0 is always a blank
// entry with null data. Rows are listed only while the set is open and not being edited, and only
// when both the key and list fields exist.
void TfmLookupFrame::fill()
{
    const QVariant keep = value();
    // Signals are blocked during the rebuild, so clearing and refilling do not count as choice
    // changes.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_combo->addItem(QString(), QVariant());
    if (m_set && m_set->isActive() && !m_set->isEditing()) {
        const int key = m_set->fieldIndex(m_keyField), text = m_set->fieldIndex(m_listField);
        for (int r = 0; key >= 0 && text >= 0 && r < m_set->recordCount(); ++r)
            m_combo->addItem(m_set->rowValue(r, text).toString(), m_set->rowValue(r, key));
    }
    if (!m_set || !m_set->isActive()) {
        m_combo->setCurrentIndex(0);
    } else {
        setValue(keep);
    }
    // The "+" button shows only for a set that can be modified.
    m_plus->setVisible(m_set && m_set->canModify());
}

// The blank entry, or no selection, reads as a null key.
QVariant TfmLookupFrame::value() const { return m_combo->currentIndex() > 0 ? m_combo->currentData() : QVariant(); }

// Keys are compared as 64-bit integers, so a key of 7 matches item data 7 stored as int or string.
// If several items match, the last one wins; no match, or a null key, selects the blank entry.
void TfmLookupFrame::setValue(const QVariant& key)
{
    int index = 0;
    if (!key.isNull())
        for (int i = 1; i < m_combo->count(); ++i)
            if (m_combo->itemData(i).toLongLong() == key.toLongLong()) index = i;
    m_combo->setCurrentIndex(index);
}

void TfmLookupFrame::setReadOnly(bool on)
{
    m_readOnly = on;
    m_combo->setEnabled(!on);
    updateActions();
}

// A count of 2 means the blank entry plus exactly one row. That row is chosen only when nothing is
// chosen yet and the option is on.
void TfmLookupFrame::chooseOnlyRow()
{
    if (chooseOnlyRowEnabled && m_combo->count() == 2 && !value().isValid()) m_combo->setCurrentIndex(1);
}

// Adding needs the edit right, a set and a writable frame. Editing also needs a chosen row and, if
// the set has an EDITABLE column, a non-zero value in it for that row (scanning all rows, the last
// match wins).
void TfmLookupFrame::updateActions()
{
    const bool may = (m_rights & kRightEdit) && m_set && !m_readOnly;
    actAdd->setEnabled(may);
    bool editable = may && value().isValid();
    if (editable && m_set->hasField(QStringLiteral("EDITABLE"))) {
        const int i = m_set->fieldIndex(m_keyField);
        for (int r = 0; r < m_set->recordCount(); ++r)
            if (m_set->rowValue(r, i).toLongLong() == value().toLongLong())
                editable = m_set->rowValue(r, m_set->fieldIndex(QStringLiteral("EDITABLE"))).toInt() != 0;
    }
    actEdit->setEnabled(editable);
}

// Runs the new-record dialog on the lookup set and then shows the new row as the choice. The key
// is read right after saving, before the refresh, while the new row is still the current record.
void TfmLookupFrame::addRecord()
{
    if (!m_set) return;
    TfrmBaseEditForm* dialog = newRecordDialog ? newRecordDialog(window()) : nullptr;
    if (!EditNewRecord(m_set, m_fs, dialog, autoEditClass)) return;
    const QVariant key = m_set->value(m_keyField);
    RefreshKeepingPosition(*m_set, m_keyField);
    fill();
    setValue(key);
}

void TfmLookupFrame::editRecord()
{
    if (!m_set || !value().isValid()) return;
    // The set's cursor is moved to the chosen row because EditCurrentRecord edits the current
    // record. A key that is no longer found cancels the edit.
    if (!m_set->locate(m_keyField, value())) return;
    const QVariant key = value();
    if (!EditCurrentRecord(m_set, m_fs, nullptr, autoEditClass)) return;
    // The refresh and refill happen with combo signals blocked, so the choice does not pass
    // through blank while the list is rebuilt.
    const QSignalBlocker block(m_combo);
    RefreshKeepingPosition(*m_set, m_keyField);
    fill();
    setValue(key);
}

// ------------------------------------------------------------------ running dialogs

bool ExecuteEditDialog(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog,
                       const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass, bool freeDialog, int mode, bool postOnOK)
{
    // Deletes the dialog on every return when it is built here or `freeDialog` is set; otherwise
    // the caller keeps it.
    std::unique_ptr<TfrmBaseEditForm> owned;
    bool saved = false;
    try {
        if (!dialog) {
            dialog = BuildAutoEditForm(set, autoEditClass, fs.dm);
            freeDialog = true;
        }
        if (freeDialog) owned.reset(dialog);
        dialog->postOnOK = postOnOK;
        dialog->setFormStrings(fs);
        RecordSet::State action = set->state();
        // Mode 11 takes the mode from the set's state. Any other mode is used as given and decides
        // the logged action: 3 logs an insert, everything else an edit.
        if (mode != 11) {
            dialog->modeFromDataSetState = false;
            dialog->SetMode(mode);
            action = mode == 3 ? RecordSet::State::Insert : RecordSet::State::Edit;
        }
        // Form strings are already set, so SetDataSet can load controls and read rights without
        // throwing.
        dialog->SetDataSet(set);
        if (!dialog->CanShow()) {
            // Rejecting runs done(), which cancels the pending record when the dialog owns
            // posting.
            dialog->reject();
            return false;
        }
        if (dialog->exec() == QDialog::Accepted) {
            saved = true;
            auto* db = qobject_cast<DataSet*>(set);
            // Only an accepted change on a DataSet with an ID field and a data module is logged,
            // with the record's ID.
            if (db && db->hasField(QStringLiteral("ID")) && fs.dm)
                LogUserAction(*fs.dm, *db, action, db->value(QStringLiteral("ID")), false, CurrentUser().key);
        }
    } catch (const AccessDenied&) {
        ShowMessageBox(QStringLiteral("Нямате право на достъп!"), MsgKind::Warning);
        saved = false;
    } catch (const std::exception& e) {
        if (Env().handleError) {
            // With error handling on, the error is written to Error.log, in the data module's
            // local folder when there is one, and the reporter's text is shown.
            ErrorReporter reporter(fs.dm ? fs.dm->LocalFile(QStringLiteral("Error.log")) : QStringLiteral("Error.log"));
            const QString text = reporter.ReportError(QStringLiteral("Грешка при редактиране! Промените не са записани."), &e);
            ShowMessageBox(text, MsgKind::Error, MsgButton::Ignore);
        } else {
            ShowMessageBox(QStringLiteral("Грешка при редактиране! Промените не са записани.\n") + ErrorText(e), MsgKind::Error);
        }
        saved = false;
    }
    // Whatever went wrong, a record still in edit or insert state is cancelled when the dialog
    // owned posting, so the set is not left half-edited.
    if (!saved && postOnOK && set && set->isEditing()) set->cancel();
    return saved;
}

bool EditNewRecord(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog,
                   const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass)
{
    // Appending puts the set into insert state, which mode 11 then reads as the dialog's mode.
    set->append();
    return ExecuteEditDialog(set, fs, dialog, autoEditClass, true, 11, true);
}

bool EditCurrentRecord(RecordSet* set, const FormStrings& fs, TfrmBaseEditForm* dialog,
                       const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass)
{
    set->edit();
    return ExecuteEditDialog(set, fs, dialog, autoEditClass, true, 11, true);
}

// Builds one label and control row per visible field. Read-only fields are left out unless they
// are lookups. The dialog is held by unique_ptr until it is finished, so an unhandled field kind
// that throws does not leak it.
TfrmBaseEditForm* BuildAutoEditForm(RecordSet* set, const std::function<TfrmBaseEditForm*(QWidget*)>& autoEditClass, Tdm* dm)
{
    std::unique_ptr<TfrmBaseEditForm> dialog(makeDialog(autoEditClass));
    auto* grid = static_cast<QGridLayout*>(dialog->content()->layout());
    const QFontMetrics fm = dialog->fontMetrics();
    // One width unit is half the width of "Wg", at least 1 pixel. With a 7-pixel unit, a
    // 20-character field gets 20 × 7 + 8 = 148 pixels.
    const int unit = std::max(1, fm.horizontalAdvance(QStringLiteral("Wg")) / 2);
    const int line = fm.height();
    int row = 0;
    QWidget* first = nullptr;
    for (int i = 0; i < set->fieldCount(); ++i) {
        const FieldDef& d = set->fieldDef(i);
        const LookupDef* lookup = FindLookup(*set, d.name);
        if (!d.visible || (!lookup && d.readOnly)) continue;
        QWidget* control = nullptr;
        auto* label = new QLabel(labelText(d), dialog->content());
        if (lookup) {
            auto* frame = new TfmLookupFrame(dialog->content());
            frame->setObjectName(QStringLiteral("fmLookupFrame%1").arg(i));
            frame->setCaption(labelText(d));
            // The grid's own label replaces the frame's label, which is hidden but still holds the
            // caption used in check messages.
            frame->findChild<QLabel*>()->hide();
            if (lookup->lookupDataSet) {
                frame->setLookup(lookup->lookupDataSet, lookup->lookupKeyField, lookup->resultField);
                if (dm) frame->setFormStrings(GetFormStrings(*dm, GetMainTableName(lookup->lookupDataSet->selectSQL())));
            }
            // A lookup is bound to the lookup definition's key field, not to the displayed field
            // it came from.
            dialog->bindLookup(lookup->keyField, frame);
            control = frame;
            grid->addWidget(label, row, 0);
            grid->addWidget(frame, row, 1);
            if (!first) first = frame->combo();
            ++row;
            continue;
        }
        const CodedDef* coded = FindCoded(*set, d.name);
        // Width in characters: the display width if set, else the size of a text field, else 10.
        const int width = d.displayWidth ? d.displayWidth : (d.kind == FbColumn::Kind::Text ? d.size : 10);
        // A coded field with exactly two keys becomes a checkbox, and with any other count a combo
        // whose items show their texts, or the keys when a text is missing.
        if (coded && coded->keys.size() == 2) {
            auto* c = new QCheckBox(dialog->content());
            control = c;
        } else if (coded) {
            auto* c = new QComboBox(dialog->content());
            for (int k = 0; k < coded->keys.size(); ++k) c->addItem(coded->texts.value(k, coded->keys[k]), coded->keys[k]);
            control = c;
        } else {
            switch (d.kind) {
            case FbColumn::Kind::Text:
            case FbColumn::Kind::Time:
            case FbColumn::Kind::TextBlob:
                // Text wider than 50 characters and text blobs get a multi-line box 40 units wide:
                // 150 pixels high for blobs, four lines plus 15 for sizes over 150, else two lines
                // plus 9.
                if (width > 50 || d.kind == FbColumn::Kind::TextBlob) {
                    auto* m = new QPlainTextEdit(dialog->content());
                    m->setFixedWidth(40 * unit);
                    m->setFixedHeight(d.kind == FbColumn::Kind::TextBlob ? 150 : (d.size > 150 ? 4 * line + 15 : 2 * line + 9));
                    control = m;
                } else {
                    auto* e = new QLineEdit(dialog->content());
                    // Short fields get a line edit at least three units wide; text fields also
                    // limit the input to the column size.
                    e->setFixedWidth(std::max(width, 3) * unit + 8);
                    if (d.size > 0 && d.kind == FbColumn::Kind::Text) e->setMaxLength(d.size);
                    if (d.name == QLatin1String("PASSWD") || d.name == QLatin1String("USER_PASS")) e->setEchoMode(QLineEdit::Password);
                    control = e;
                }
                break;
            case FbColumn::Kind::Integer:
            case FbColumn::Kind::Float: {
                auto* e = new QLineEdit(dialog->content());
                e->setFixedWidth(std::max(width, 3) * unit + 8);
                control = e;
                break;
            }
            case FbColumn::Kind::Date:
            case FbColumn::Kind::DateTime: {
                auto* e = new QLineEdit(dialog->content());
                e->setFixedWidth(10 * unit + 8);
                e->setPlaceholderText(QStringLiteral("дд.мм.гггг"));
                control = e;
                break;
            }
            case FbColumn::Kind::Boolean: control = new QCheckBox(dialog->content()); break;
            // Binary blobs get no control, and their already created label is deleted.
            case FbColumn::Kind::BinaryBlob: delete label; continue;
            default: throw AppError(QStringLiteral("Unhandled field type!!!"));
            }
        }
        control->setObjectName(QStringLiteral("ed") + d.name);
        label->setBuddy(control);
        dialog->bindControl(d.name, control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, Qt::AlignLeft);
        ++row;
        // The first focus goes to the first control, passing over an optional NUMBER field, which
        // numberFields can fill on save.
        const bool skip = d.name == QLatin1String("NUMBER") && !d.required;
        if (!first && !skip) first = control;
    }
    grid->setColumnStretch(1, 1);
    if (first) first->setFocus();
    dialog->adjustSize();
    // adjustSize settles the layout first, so fitToScreen works from the real size hint; 166 is
    // the minimum width.
    dialog->fitToScreen(166);
    return dialog.release();
}

// ------------------------------------------------------------------ choosing a record

namespace {
// A choice dialog built on the edit form: a search box above a grid of the set's rows, where
// choosing keeps the key of the current row. Posting, numbering and uniqueness checks are off, and
// SetDataSet is never called, so nothing is written to the set.
class TfrmChoiceGrid : public TfrmBaseEditForm {
public:
    TfrmChoiceGrid(RecordSet* set, const QString& keyField, const QStringList& search, bool sortable, QWidget* parent)
        : TfrmBaseEditForm(parent), m_set(set), m_keyField(keyField)
    {
        setObjectName(QStringLiteral("frmChoiceGrid"));
        autoNumbering = uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
        postOnOK = false;
        setSizeGripEnabled(true);
        // The base grid layout is replaced by a vertical one holding the search box and the grid.
        delete content()->layout();
        auto* l = new QVBoxLayout(content());
        l->setContentsMargins(0, 0, 0, 0);
        m_box = new QGroupBox(QStringLiteral(" Търсене по: "), content());
        m_box->setFixedHeight(57);
        auto* sl = new QGridLayout(m_box);
        int column = 0;
        for (const QString& f : search) {
            // Search fields missing from the set are skipped. With none left, the search box is
            // hidden and takes no height.
            if (!set->hasField(f)) continue;
            sl->addWidget(new QLabel(labelText(set->fieldDef(set->fieldIndex(f))), m_box), 0, column);
            auto* e = new QLineEdit(m_box);
            e->setObjectName(QStringLiteral("edSearch") + f);
            e->setFixedWidth(121);
            sl->addWidget(e, 1, column++);
            m_search.append({f, e});
            connect(e, &QLineEdit::textChanged, this, [this] { applySearch(); });
        }
        m_box->setVisible(!m_search.isEmpty());
        l->addWidget(m_box);
        m_grid = new TDBGrid(content());
        m_grid->setSortable(sortable);
        m_grid->setDataSet(set);
        m_grid->fitColumns();
        l->addWidget(m_grid, 1);
        okButton()->setText(QStringLiteral("Избор"));
        actnOK->setText(QStringLiteral("Избор"));
        // Without a key field the dialog only browses: the choose button is hidden and cancel
        // closes it.
        if (keyField.isEmpty()) {
            okButton()->hide();
            cancelButton()->setText(QStringLiteral("Затвори"));
        }
        // Activating a row chooses it, but only while choosing is enabled.
        connect(m_grid, &TDBGrid::rowActivated, this, [this] { if (okButton()->isEnabled()) save(); });
        // The default height is 234 pixels, plus 57 when the search box shows.
        resize(512, 234 + (m_search.isEmpty() ? 0 : 57));
        okButton()->setEnabled(set->recordCount() > 0);
    }
    QString GetModeWord(int) const override { return QStringLiteral("Търсене"); }
    // The choice posts nothing (post on OK is off): the key of the row under the cursor is kept here.
    void BeforeSave() override
    {
        // The key comes from the set's current record, and only when it has one.
        if (!m_keyField.isEmpty() && m_set->recNo() >= 0) chosen = m_set->value(m_keyField).toInt();
    }
    // Choosing needs rows in the set, at least one row left by the search and a current row that
    // is not hidden.
    bool Validate() override { return m_set->recordCount() > 0 && visibleRows() > 0 && !currentHidden(); }
    int chosen = 0;

private:
    bool currentHidden() const
    {
        const QModelIndex current = m_grid->view()->currentIndex();
        return !current.isValid() || m_grid->view()->isRowHidden(current.row());
    }
    int visibleRows() const
    {
        int n = 0;
        for (int r = 0; r < m_grid->view()->model()->rowCount(); ++r) n += !m_grid->view()->isRowHidden(r);
        return n;
    }
    // Hides every grid row that does not contain each non-empty search text, ignoring case. Texts
    // "IV" in NAME and "10" in CODE keep only rows that match both. View rows are mapped through
    // the sort proxy to the set's rows, so the check reads the right row after sorting.
    void applySearch()
    {
        QAbstractItemModel* proxy = m_grid->view()->model();
        auto* sp = static_cast<QSortFilterProxyModel*>(proxy);
        for (int r = 0; r < proxy->rowCount(); ++r) {
            const int source = sp->mapToSource(proxy->index(r, 0)).row();
            bool keep = true;
            for (const auto& [field, edit] : m_search) {
                const QString needle = edit->text().trimmed().toUpper();
                if (needle.isEmpty()) continue;
                const QVariant v = m_set->rowValue(source, m_set->fieldIndex(field));
                if (!v.toString().toUpper().contains(needle)) keep = false;
            }
            m_grid->view()->setRowHidden(r, !keep);
        }
        // The cursor never stays on a row the search hid.
        if (currentHidden())
            for (int r = 0; r < proxy->rowCount(); ++r)
                if (!m_grid->view()->isRowHidden(r)) {
                    m_grid->view()->setCurrentIndex(proxy->index(r, 0));
                    break;
                }
        // Choosing is disabled when the search leaves no rows.
        okButton()->setEnabled(visibleRows() > 0);
    }
    RecordSet* m_set;
    QString m_keyField;
    QGroupBox* m_box;
    TDBGrid* m_grid;
    QVector<QPair<QString, QLineEdit*>> m_search;
};
} // namespace

// Search fields are given as one ';'-separated string; empty entries are dropped.
bool ChooseRecord(RecordSet* set, const QString& keyField, const QString& searchFields, bool sortable, const QString& entityWords,
                  int* chosenKey)
{
    TfrmChoiceGrid dialog(set, keyField, searchFields.split(QLatin1Char(';'), Qt::SkipEmptyParts), sortable,
                          QApplication::activeWindow());
    FormStrings fs;
    fs.fsEntity = entityWords;
    dialog.setFormStrings(fs);
    dialog.setWindowTitle(QStringLiteral("Търсене на ") + entityWords);
    // Returns false when the dialog is cancelled or has no key field; `chosenKey` is written only
    // on success, and only when it is not null.
    if (dialog.exec() != QDialog::Accepted || keyField.isEmpty()) return false;
    if (chosenKey) *chosenKey = dialog.chosen;
    return true;
}
