/*
 * Two report windows for declaration form 1 share one base. A month stepper picks the month, and
 * the subclass fills an in-memory table whose rows each carry a one-letter mark. The marks, keyed
 * by row ID, go to the subclass's build step, which turns them into declaration records. Those
 * records can be viewed, written to a new text file or appended to an existing one. After a write,
 * the protocol for the file's records is previewed for a chosen bearer. One window lists the
 * persons of the month's final payroll sheet, the other lists the month's fees. Each subclass adds
 * its columns before calling selectMonth, which reopens the table and reloads the rows.
 */
#include "d1_window.h"

#include "d1_file.h"
#include "d1_protocol.h"
#include "month_stepper.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "report/preview.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "dmr.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

// Name of the column that holds each row's mark, stored as a one-character string.
const QString kMark = QStringLiteral("M");

QString markText(char mark)
{
    return QString(QLatin1Char(mark));
}

// The file's folder of the last write, for the next one.
QString& lastFolder()
{
    // Starts at the home folder and is shared by every window in the process. It changes only when
    // a file dialog returns a path.
    static QString folder = QDir::homePath();
    return folder;
}

}   // namespace

TfrmD1Base::TfrmD1Base(const FormStrings& fs, Tdm& dm, QWidget* parent) : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    // A month of its own, not the period of the generic report window.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, chkTo, edFrom, edTo}) w->hide();
    // There is no Run step: rows load as soon as a month is selected.
    actRun->setVisible(false);
    actRun->setEnabled(false);
    auto* panel = chkFrom->parentWidget();
    // The caption goes in at index 0, the month stepper at 1 and the sheet label at 2, ahead of
    // whatever the panel already held.
    auto* layout = static_cast<QHBoxLayout*>(panel->layout());
    auto* caption = new QLabel(QStringLiteral("Месец"), panel);
    layout->insertWidget(0, caption);
    auto* months = new QHBoxLayout;
    layout->insertLayout(1, months);
    // The stepper moves the month by step months from the current month start; selectMonth then
    // normalises the result again.
    m_monthBox = AddMonthStepper(panel, months, [this](int step) { selectMonth(m_month.addMonths(step)); });
    m_monthBox->setObjectName(QStringLiteral("edMonth"));
    m_info = new QLabel(panel);
    m_info->setObjectName(QStringLiteral("lblSheet"));
    layout->insertWidget(2, m_info);

    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("Mem"));
    // Every window has a visible mark column and a hidden ID column. Subclasses append their own
    // columns after these in their constructors.
    addRowField(kMark, int(FbColumn::Kind::Text), 1, QStringLiteral("За запис"));
    addRowField(QStringLiteral("ID"), int(FbColumn::Kind::Integer), 0, QStringLiteral("ID"), false);

    // Each command runs its work through Guarded. Its shortcut is limited to this window and its
    // children, so the same keys in other windows do not fire it.
    auto command = [this](const QString& text, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(text, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        return a;
    };
    // writeFile(false) creates a new file; writeFile(true) asks for an existing file and appends
    // to it.
    actNewFile = command(QStringLiteral("Нов файл за НАП"), {}, [this] { writeFile(false); });
    actAppend = command(QStringLiteral("Добавяне във файл за НАП"), {}, [this] { writeFile(true); });
    actCorrectOne = command(QStringLiteral("Корекция един"), QKeySequence(Qt::CTRL | Qt::Key_K),
                            [this] { markCurrent(kD1Correction); });
    actCorrectAll = command(QStringLiteral("Корекция всички"), {}, [this] { markAll(kD1Correction); });
    actMarkAll = command(QStringLiteral("Маркира всички"), QKeySequence(Qt::Key_F11), [this] { markAll(kD1Include); });
    actUnmarkAll = command(QStringLiteral("Отмаркира всички"), QKeySequence(Qt::Key_F12), [this] { markAll(kD1Skip); });
    actRecords = command(QStringLiteral("Декларация 1"), {}, [this] { showRecords(); });

    auto menuButton = [this](const QString& text, const char* name, QList<QAction*> actions) {
        auto* b = new QToolButton(m_toolBar);
        b->setText(text);
        b->setObjectName(QLatin1String(name));
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(b);
        menu->addActions(actions);
        b->setMenu(menu);
        return b;
    };
    // Buttons and actions are inserted before the toolbar's original first action, in this order,
    // so they appear ahead of the inherited commands.
    QAction* first = m_toolBar->actions().value(0);
    m_fileButton = menuButton(QStringLiteral("Файл за НАП"), "btnFile", {actNewFile, actAppend});
    m_correctionButton = menuButton(QStringLiteral("Корекция"), "btnCorrection", {actCorrectOne, actCorrectAll});
    m_toolBar->insertWidget(first, m_fileButton);
    m_toolBar->insertWidget(first, m_correctionButton);
    m_toolBar->insertAction(first, actMarkAll);
    m_toolBar->insertAction(first, actUnmarkAll);
    m_toolBar->insertAction(first, actRecords);
    m_toolBar->insertSeparator(first);

    // The list's menu names the files as the older captions did.
    auto* context = new QMenu(this);
    context->addActions({actMarkAll, actUnmarkAll, actCorrectOne, actCorrectAll});
    // These context menu items trigger the same actions as the toolbar, so they share its
    // handlers, but not its enabled state.
    context->addAction(QStringLiteral("Нов файл за НОИ"), actNewFile, &QAction::trigger);
    context->addAction(QStringLiteral("Добавяне във файл за НОИ"), actAppend, &QAction::trigger);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this, context](const QPoint& p) { context->popup(m_grid->view()->viewport()->mapToGlobal(p)); });
    // The filter catches Space on the grid to toggle the current row's mark.
    m_grid->view()->installEventFilter(this);

    // Offers the proposed file name inside the last folder used. When existing is true, an
    // existing file is opened for appending; otherwise a save dialog opens. Cancelling returns an
    // empty path and leaves the folder unchanged.
    choosePath = [this](const QString& proposed, bool existing) {
        const QString start = QDir(lastFolder()).filePath(proposed);
        const QString path = existing ? QFileDialog::getOpenFileName(this, QStringLiteral("Добавяне във файл"), start,
                                                                     QStringLiteral("txt (*.txt *.TXT)"))
                                      : QFileDialog::getSaveFileName(this, QStringLiteral("Запис на файл"), start,
                                                                     QStringLiteral("txt (*.txt *.TXT)"));
        if (!path.isEmpty()) lastFolder() = QFileInfo(path).absolutePath();
        return path;
    };
    // Fills a temporary table of bearers with a hidden ID and lets the user pick one. It returns
    // the chosen ID, or 0 on cancel, which printProtocol treats as no protocol.
    chooseBearer = [this](D1Store& store) {
        MemTable bearers;
        bearers.addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
        bearers.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 60, QStringLiteral("Име"));
        bearers.addField(QStringLiteral("EGN"), FbColumn::Kind::Text, 10, QStringLiteral("ЕГН"));
        bearers.open();
        bearers.fieldSettings(QStringLiteral("ID")).visible = false;
        for (const D1Bearer& b : store.Bearers()) {
            bearers.append();
            bearers.setValue(QStringLiteral("ID"), b.id);
            bearers.setValue(QStringLiteral("NAME"), b.name);
            bearers.setValue(QStringLiteral("EGN"), b.egn);
            bearers.post();
        }
        bearers.first();
        int key = 0;
        if (!ChooseRecord(&bearers, QStringLiteral("ID"), QStringLiteral("NAME;EGN"), true, QStringLiteral("приносител"), &key))
            return 0;
        return key;
    };
}

// The column kind arrives as an int and is cast back to FbColumn::Kind.
void TfrmD1Base::addRowField(const QString& name, int kind, int size, const QString& label, bool visible)
{
    m_rows->addField(name, FbColumn::Kind(kind), size, label);
    m_rows->fieldSettings(name).visible = visible;
}

void TfrmD1Base::selectMonth(const QDate& anyDay)
{
    // Normalises to the first day of the month, so that stepping from day 31 with addMonths never
    // clamps and drifts, and the store always receives a month start.
    m_month = QDate(anyDay.year(), anyDay.month(), 1);
    m_monthBox->setText(MonthText(m_month));
    // Closing and reopening empties the table before loadRows appends the month's rows. The text
    // loadRows returns goes to the info label.
    m_rows->close();
    m_rows->open();
    m_info->setText(loadRows());
    m_rows->first();
    m_grid->setDataSet(m_rows);
    m_grid->fitColumns();
    updateActions();
    enableCommands();
}

void TfrmD1Base::enableCommands()
{
    // All commands and both menu buttons are enabled only when the month produced at least one
    // row.
    const bool rows = m_rows->isActive() && m_rows->recordCount() > 0;
    for (QAction* a : {actNewFile, actAppend, actCorrectOne, actCorrectAll, actMarkAll, actUnmarkAll, actRecords})
        a->setEnabled(rows);
    m_fileButton->setEnabled(rows);
    m_correctionButton->setEnabled(rows);
}

void TfrmD1Base::markAll(char mark)
{
    // Walks every row to set the mark, then returns to the row that was current. A current
    // position below 0 becomes the first row.
    const int current = m_rows->recNo();
    for (int row = 0; row < m_rows->recordCount(); ++row) {
        m_rows->moveTo(row);
        m_rows->edit();
        m_rows->setValue(kMark, markText(mark));
        m_rows->post();
    }
    if (m_rows->recordCount() > 0) m_rows->moveTo(std::max(current, 0));
}

void TfrmD1Base::markCurrent(char mark)
{
    // With no rows there is nothing to edit, so the call does nothing.
    if (m_rows->isEmpty()) return;
    m_rows->edit();
    m_rows->setValue(kMark, markText(mark));
    m_rows->post();
}

void TfrmD1Base::toggleCurrent()
{
    if (m_rows->isEmpty()) return;
    // A skipped row becomes included. Any other mark, including a correction, becomes skipped.
    markCurrent(m_rows->value(kMark).toString() == markText(kD1Skip) ? kD1Include : kD1Skip);
}

bool TfrmD1Base::eventFilter(QObject* watched, QEvent* event)
{
    // Space is consumed by returning true, so the grid does not also handle it. Every other event
    // goes on to the base form.
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Guarded(this, [this] { toggleCurrent(); });
        return true;
    }
    return TfrmBaseMasterReportsForm::eventFilter(watched, event);
}

D1Marks TfrmD1Base::marks() const
{
    // Reads each row by index without moving the cursor. An empty mark counts as skip.
    D1Marks marks;
    for (int row = 0; row < m_rows->recordCount(); ++row) {
        const QString mark = m_rows->rowValue(row, m_rows->fieldIndex(kMark)).toString();
        marks.insert(m_rows->rowValue(row, m_rows->fieldIndex(QStringLiteral("ID"))).toInt(),
                     mark.isEmpty() ? kD1Skip : mark.at(0).toLatin1());
    }
    return marks;
}

D1Records TfrmD1Base::buildRecords()
{
    // The store works on the window's transaction. Build warnings are shown together in one
    // warning box, one per line, and the records are still returned.
    D1Store store(m_dm.Transaction);
    const D1Records built = build(store, marks());
    if (!built.warnings.isEmpty()) ShowMessageBox(built.warnings.join(QStringLiteral("\r\n")), MsgKind::Warning);
    return built;
}

void TfrmD1Base::showRecords()
{
    const D1Records built = buildRecords();
    // The layout chosen by the month's year gives the columns' names, lengths and captions. Each
    // record's values are placed by position, and positions past the end of a record stay empty.
    const D1LayoutDef& def = D1Def(D1LayoutForYear(m_month.year()));
    // The table is created without a parent. It is handed to the list window if one opens, and
    // deleted otherwise.
    auto* table = new MemTable;
    for (int i = 0; i < def.size(); ++i) table->addField(def.fields()[i].name, FbColumn::Kind::Text, def.fields()[i].length,
                                                         def.caption(i));
    table->open();
    for (const QStringList& r : built.records) {
        table->append();
        for (int i = 0; i < def.size(); ++i) table->setValue(i, r.value(i));
        table->post();
    }
    table->first();
    ListWindowOptions o;
    // The records list is read-only, and its new, edit and delete commands are hidden.
    o.configure = [](TfrmBaseMasterDBGridForm& w) {
        for (QAction* a : {w.actNew, w.actEdit, w.actDelete}) w.hideCommand(a);
        w.setReadOnly(true);
    };
    TfrmBaseMasterDBGridForm* window = OpenListWindow(GetFormStrings(m_dm, QStringLiteral("DEK1")), table, o);
    if (window) table->setParent(window);
    else delete table;
}

void TfrmD1Base::writeFile(bool append)
{
    const D1Layout layout = D1LayoutForYear(m_month.year());
    // The proposed file name depends on the year's layout. On cancel the method returns before any
    // records are built.
    const QString path = choosePath(D1DefaultFileName(layout), append);
    if (path.isEmpty()) return;
    const D1Records built = buildRecords();
    // The protocol is built from what SaveD1Records returns, not from built.records.
    const QVector<QStringList> all = SaveD1Records(path, m_month, built.records, append);
    ShowMessageBox(append ? QStringLiteral("Данните за НАП са добавени!") : QStringLiteral("Данните за НАП са записани!"),
                   MsgKind::Information);
    printProtocol(all);
}

// The bearer is chosen first. Choosing none ends here without a preview. The protocol's month
// range comes from the records, and its record count is their number.
void TfrmD1Base::printProtocol(const QVector<QStringList>& records)
{
    D1Store store(m_dm.Transaction);
    const int bearer = chooseBearer(store);
    if (!bearer) return;
    ReportForm form(QStringLiteral("ПРОТОКОЛ"));
    BuildD1Protocol(form, store.ProtocolPeople(bearer), D1RecordMonths(records), int(records.size()));
    TfrmQRCustomPreview::Show(form, this, false);
}

// ---- TfrmZNOI

TfrmZNOI::TfrmZNOI(const FormStrings& fs, Tdm& dm, QWidget* parent) : TfrmD1Base(fs, dm, parent)
{
    setObjectName(QStringLiteral("frmZNOI"));
    // Hidden person and sheet IDs come first, then the visible tab number, names and EGN.
    addRowField(QStringLiteral("PERSON_ID"), int(FbColumn::Kind::Integer), 0, QString(), false);
    addRowField(QStringLiteral("VEDO_ID"), int(FbColumn::Kind::Integer), 0, QString(), false);
    addRowField(QStringLiteral("TAB_NUMBER"), int(FbColumn::Kind::Text), 10, QStringLiteral("Табелен номер"));
    addRowField(QStringLiteral("NAME"), int(FbColumn::Kind::Text), 30, QStringLiteral("Име"));
    addRowField(QStringLiteral("SURNAME"), int(FbColumn::Kind::Text), 30, QStringLiteral("Презиме"));
    addRowField(QStringLiteral("FAMILY"), int(FbColumn::Kind::Text), 30, QStringLiteral("Фамилия"));
    addRowField(QStringLiteral("EGN"), int(FbColumn::Kind::Text), 10, QStringLiteral("ЕГН"));
    // Opens on the latest month the store knows of, or on the current month when there is none.
    const QDate latest = D1Store(dm.Transaction).LatestMonth();
    selectMonth(latest.isValid() ? latest : QDate::currentDate());
}

QString TfrmZNOI::loadRows()
{
    D1Store store(m_dm.Transaction);
    // Only the month's final sheet counts. With none, the table stays empty and the label says so,
    // which leaves the commands disabled.
    const auto sheet = store.FinalSheet(m_month);
    if (!sheet) return QStringLiteral("Няма ведомост за заплати за месеца");
    // Each person starts marked for inclusion. The ID column holds the sheet line ID, so the marks
    // are keyed by sheet line.
    for (const D1Person& p : store.Persons(sheet->id, m_month)) {
        m_rows->append();
        m_rows->setValue(kMark, markText(kD1Include));
        m_rows->setValue(QStringLiteral("ID"), p.lineId);
        m_rows->setValue(QStringLiteral("PERSON_ID"), p.personId);
        m_rows->setValue(QStringLiteral("VEDO_ID"), sheet->id);
        m_rows->setValue(QStringLiteral("TAB_NUMBER"), p.who.tabNumber);
        m_rows->setValue(QStringLiteral("NAME"), p.who.name);
        m_rows->setValue(QStringLiteral("SURNAME"), p.who.surname);
        m_rows->setValue(QStringLiteral("FAMILY"), p.who.family);
        m_rows->setValue(QStringLiteral("EGN"), p.who.egn);
        m_rows->post();
    }
    // The label shows the sheet's row type name and its number.
    return QStringLiteral("Ведомост: %1; N %2").arg(sheet->rowTypeName).arg(sheet->rowTypeN);
}

D1Records TfrmZNOI::build(D1Store& store, const D1Marks& marks)
{
    // Records come from the month's sheet lines and the marks given.
    return BuildMonthD1Records(store, m_month, marks);
}

// ---- TfrmF_NOI

TfrmF_NOI::TfrmF_NOI(const FormStrings& fs, Tdm& dm, TDMR& dmr, QWidget* parent) : TfrmD1Base(fs, dm, parent), m_dmr(dmr)
{
    setObjectName(QStringLiteral("frmF_NOI"));
    // The fees window has no sheet label; its loadRows returns empty text.
    m_info->hide();
    addRowField(QStringLiteral("TYP"), int(FbColumn::Kind::Text), 30, QStringLiteral("Тип"));
    addRowField(QStringLiteral("FOR_MONTH"), int(FbColumn::Kind::Text), 20, QStringLiteral("За месец"));
    addRowField(QStringLiteral("FEES_NUMBER"), int(FbColumn::Kind::Integer), 0, QStringLiteral("Номер"));
    addRowField(QStringLiteral("FEES_DATE"), int(FbColumn::Kind::Date), 0, QStringLiteral("Дата"));
    addRowField(QStringLiteral("NAME"), int(FbColumn::Kind::Text), 30, QStringLiteral("Име"));
    addRowField(QStringLiteral("SURNAME"), int(FbColumn::Kind::Text), 30, QStringLiteral("Презиме"));
    addRowField(QStringLiteral("FAMILY"), int(FbColumn::Kind::Text), 30, QStringLiteral("Фамилия"));
    addRowField(QStringLiteral("EGN"), int(FbColumn::Kind::Text), 10, QStringLiteral("ЕГН"));
    addRowField(QStringLiteral("TAB_NUMBER"), int(FbColumn::Kind::Text), 10, QStringLiteral("Табелен номер"));
    addRowField(QStringLiteral("SUMA"), int(FbColumn::Kind::Float), 0, QStringLiteral("Сума"));
    m_rows->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("#,##0.00");
    m_rows->fieldSettings(QStringLiteral("FEES_DATE")).displayFormat = QStringLiteral("dd.MM.yyyy");
    // Opens on the current month.
    selectMonth(QDate::currentDate());
}

QString TfrmF_NOI::loadRows()
{
    D1Store store(m_dm.Transaction);
    for (const D1Fee& f : store.Fees(m_month)) {
        m_rows->append();
        m_rows->setValue(kMark, markText(kD1Include));
        m_rows->setValue(QStringLiteral("ID"), f.id);
        // Any type other than a civil contract is shown as a self-insurance amount.
        m_rows->setValue(QStringLiteral("TYP"), f.typ == kFeeCivilContract ? QStringLiteral("Сметка от граждански договор")
                                                                           : QStringLiteral("Сума за самоосигуряване"));
        m_rows->setValue(QStringLiteral("FOR_MONTH"), MonthText(f.forMonth));
        m_rows->setValue(QStringLiteral("FEES_NUMBER"), f.number);
        m_rows->setValue(QStringLiteral("FEES_DATE"), f.date);
        m_rows->setValue(QStringLiteral("NAME"), f.who.name);
        m_rows->setValue(QStringLiteral("SURNAME"), f.who.surname);
        m_rows->setValue(QStringLiteral("FAMILY"), f.who.family);
        m_rows->setValue(QStringLiteral("EGN"), f.who.egn);
        m_rows->setValue(QStringLiteral("TAB_NUMBER"), f.who.tabNumber);
        // The amount is looked up under the key SUMA in the fee's numbers.
        m_rows->setValue(QStringLiteral("SUMA"), f.numbers.value(QStringLiteral("SUMA")));
        m_rows->post();
    }
    return QString();
}

D1Records TfrmF_NOI::build(D1Store& store, const D1Marks& marks)
{
    // Fee records also need the payroll module, which this window holds by reference.
    return BuildMonthFeeRecords(store, m_dmr, m_month, marks);
}

void OpenZNOI(Tdm& dm)
{
    // The window is opened through OpenReportWindow under its class name, with the Z_NOI form
    // strings.
    OpenReportWindow(TfrmZNOI::staticMetaObject.className(),
                     [&dm](const FormStrings& f) { return new TfrmZNOI(f, dm); }, GetFormStrings(dm, QStringLiteral("Z_NOI")));
}

void OpenFNOI(Tdm& dm, TDMR& dmr)
{
    // The fees window keeps a reference to dmr, and it opens with the F_NOI form strings.
    OpenReportWindow(TfrmF_NOI::staticMetaObject.className(),
                     [&dm, &dmr](const FormStrings& f) { return new TfrmF_NOI(f, dm, dmr); },
                     GetFormStrings(dm, QStringLiteral("F_NOI")));
}
