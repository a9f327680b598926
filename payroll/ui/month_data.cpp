/*
 * The monthly payroll window. It lists a month's sheets, the persons of that month and the current
 * person's lines, and runs the sheet life-cycle commands through PayrollSheets. Choosing a month
 * rereads the sheets, clears the engine's caches, selects the month's calculation methods, then
 * reads the persons and, through them, the lines. afterScroll hooks chain persons to lines and
 * re-enable commands from the current sheet and line. Long commands run inside runCommand, which
 * shows a progress dialog fed by PayrollSheets under a wait cursor and clears the caches first.
 * Messages raised meanwhile pass through ScreenPrompt, which lifts the wait cursor while they are
 * shown.
 */
#include "month_data.h"
#include "month_line_dialog.h"
#include "sheet_list.h"
#include "month_stepper.h"

#include "month_lists.h"
#include "recap_store.h"

#include "forms_env.h"
#include "message_box.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The message boxes of the life cycle, shown with the normal cursor while a command waits.
class ScreenPrompt : public Prompt {
public:
    void show(Kind kind, const QString& text) override
    {
        Pause pause;
        WindowPrompt().show(kind, text);
    }
    bool confirm(const QString& text) override
    {
        Pause pause;
        return WindowPrompt().confirm(text);
    }

private:
    struct Pause {
        // Initialised before the constructor body runs, so it records whether a wait cursor was
        // active when the message began.
        bool had = QApplication::overrideCursor() != nullptr;
        Pause()
        {
            // restoreOverrideCursor removes only the top entry of Qt's override-cursor stack. One
            // pushed wait cursor is lifted while the box is shown.
            if (had) QApplication::restoreOverrideCursor();
        }
        ~Pause()
        {
            // Pushes the wait cursor back when the message ends, also when leaving by an
            // exception.
            if (had) QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    };
};

ScreenPrompt& screenPrompt()
{
    // One shared instance is created on first use. It lives as long as the program, so every
    // PayrollSheets holding it can rely on it.
    static ScreenPrompt prompt;
    return prompt;
}

void hideFields(RecordSet& set, std::initializer_list<const char*> fields)
{
    for (const char* f : fields) set.fieldSettings(QLatin1String(f)).visible = false;
}

void label(RecordSet& set, const char* field, const QString& text, const QString& format = {})
{
    FieldDef& d = set.fieldSettings(QLatin1String(field));
    d.displayLabel = text;
    // An empty format leaves the field's existing format in place.
    if (!format.isEmpty()) d.displayFormat = format;
}

QGroupBox* framed(const QString& title, QWidget* inside, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(inside);
    return box;
}

}

TfrmMonthData::TfrmMonthData(Tdm& dm, const FormStrings& fs, QWidget* parent, TDMR* dmr)
    : TfrmBaseMasterForm(fs, parent), m_dm(dm), m_dmr(dmr)
{
    setObjectName(QStringLiteral("frmMonthData"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Месечни данни за трудови договори") : fs.fsCaption);
    m_dm.Transaction.ensureStarted();
    // Without a caller's engine the window makes its own. m_ownDmr keeps it alive, and m_dmr
    // points to whichever engine is in use.
    if (!m_dmr) {
        m_ownDmr = std::make_unique<TDMR>(m_dm.Database, m_dm.Transaction);
        m_dmr = m_ownDmr.get();
    }
    m_sheets = std::make_unique<PayrollSheets>(*m_dmr, screenPrompt());
    m_sheets->setRights(m_rights);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar);
    // The commands must exist before createLists, which attaches aEditLine to the lines grid.
    createCommands(*toolBar);
    layout->addWidget(createChoicePanel());
    layout->addWidget(createLists(), 1);

    const QDate latest = m_sheets->LatestMonth();
    // Runs only after the lists are built, because setMonth fills them.
    setMonth(latest.isValid() ? latest : QDate::currentDate());
    resize(980, 640);
}

void TfrmMonthData::createCommands(QToolBar& toolBar)
{
    // Each command runs its member function inside Guarded.
    auto command = [this](const QString& name, const QString& caption, void (TfrmMonthData::*run)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setToolTip(caption);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, [&] { (this->*run)(); }); });
        addAction(a);
        return a;
    };
    aNewData = command(QStringLiteral("aNewData"), QStringLiteral("Нова ведомост"), &TfrmMonthData::aNewDataExecute);
    aAdvance = command(QStringLiteral("aAdvance"), QStringLiteral("Авансова"), &TfrmMonthData::aAdvanceExecute);
    aReal = command(QStringLiteral("aReal"), QStringLiteral("Заплати"), &TfrmMonthData::aRealExecute);
    aCorrect = command(QStringLiteral("aCorrect"), QStringLiteral("Коригираща"), &TfrmMonthData::aCorrectExecute);
    aCalc = command(QStringLiteral("aCalc"), QStringLiteral("Обработка"), &TfrmMonthData::aCalcExecute);
    aFinish = command(QStringLiteral("aFinish"), QStringLiteral("Приключване"), &TfrmMonthData::aFinishExecute);
    aDeleteV = command(QStringLiteral("aDeleteV"), QStringLiteral("Изтриване"), &TfrmMonthData::aDeleteVExecute);
    aEditVedo = command(QStringLiteral("aEditVedo"), QStringLiteral("Дата ведомост"), &TfrmMonthData::aEditVedoExecute);
    aEditVedo->setToolTip(QStringLiteral("Дата на начисление/изплащане на ведомост"));
    aDOD = command(QStringLiteral("aDOD"), QStringLiteral("Корекция ДОД"), &TfrmMonthData::aDODExecute);
    aDOD->setToolTip(QStringLiteral("Попълва корекция ДОД от годишното преизчисление"));
    aEditLine = command(QStringLiteral("aEditLine"), QStringLiteral("Редактиране"), &TfrmMonthData::editLine);
    // F2 acts only while focus is inside this window.
    aEditLine->setShortcut(QKeySequence(Qt::Key_F2));
    aEditLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    newMenu = new QMenu(this);
    // The three creation commands live only in this popup menu, which aNewData opens.
    newMenu->addActions({aAdvance, aReal, aCorrect});
    for (QAction* a : {aNewData, aCalc, aFinish, aDeleteV, aEditVedo, aDOD}) toolBar.addAction(a);

}

// The month, whether only persons under contract are listed, and the department.
QWidget* TfrmMonthData::createChoicePanel()
{
    auto* panel = new QWidget(this);
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(4, 0, 4, 0);
    chkWorking = new QCheckBox(QStringLiteral("Лица с договор към"), panel);
    chkWorking->setChecked(true);
    cbDepartment = new QComboBox(panel);
    cbDepartment->setMinimumWidth(200);
    // The empty first entry passes 0 as DEP_ID.
    cbDepartment->addItem(QString(), 0);
    // A temporary store on the window's transaction, used only to list the departments.
    for (const RecapDefinition& d : RecapStore(m_dm.Database, m_dm.Transaction).Departments())
        cbDepartment->addItem(d.name, d.id);
    pl->addWidget(chkWorking);
    edMonth = AddMonthStepper(panel, pl, [this](int months) { stepMonth(months); });
    pl->addSpacing(20);
    pl->addWidget(new QLabel(QStringLiteral("Отдел"), panel));
    pl->addWidget(cbDepartment);
    pl->addStretch(1);

    // Toggling the contract filter rereads everything for the month, sheets and engine included.
    // Changing the department rereads only the persons.
    connect(chkWorking, &QCheckBox::toggled, this, [this] { Guarded(this, [&] { monthChanged(); }); });
    connect(cbDepartment, &QComboBox::currentIndexChanged, this, [this] { Guarded(this, [&] { readPersons(); }); });
    return panel;
}

// The month's sheets, its persons and the current person's lines.
QWidget* TfrmMonthData::createLists()
{
    m_sheetList = std::make_unique<MonthSheetList>(this);
    // mSheets is the list's own table and is owned by m_sheetList.
    mSheets = m_sheetList->table();

    qPersons = new DataSet(m_dm.Database, m_dm.Transaction, this);
    DefineMonthPersons(*qPersons);
    hideFields(*qPersons, {"ID"});
    label(*qPersons, "TAB_NUMBER", QStringLiteral("Табелен номер"));
    label(*qPersons, "NAME", QStringLiteral("Име"));
    label(*qPersons, "SURNAME", QStringLiteral("Презиме"));
    label(*qPersons, "FAMILY", QStringLiteral("Фамилия"));
    label(*qPersons, "EGN", QStringLiteral("ЕГН"));

    qLines = new DataSet(m_dm.Database, m_dm.Transaction, this);
    DefineMonthLines(*qLines);
    hideFields(*qLines, {"ID", "VEDO_ID", "ROW_TYPE_ID", "STAT"});
    label(*qLines, "TYPE_NAME", QStringLiteral("Ведомост"));
    label(*qLines, "ROW_TYPE_N", QStringLiteral("N"));
    label(*qLines, "SALARY", QStringLiteral("ОТВ"), QStringLiteral("#,##0.00"));
    label(*qLines, "WORK_DAYS", QStringLiteral("Отработени дни"));
    label(*qLines, "BRUTO", QStringLiteral("Брутна заплата"), QStringLiteral("#,##0.00"));
    label(*qLines, "ALL_SUMS", QStringLiteral("Всичко начисления"), QStringLiteral("#,##0.00"));
    label(*qLines, "DOD", QStringLiteral("ДОД"), QStringLiteral("#,##0.00"));
    label(*qLines, "ALL_DEDUCTIONS", QStringLiteral("Всичко удръжки"), QStringLiteral("#,##0.00"));
    label(*qLines, "PAY_SUM", QStringLiteral("Сума за получаване"), QStringLiteral("#,##0.00"));

    gridSheets = new TDBGrid(this);
    gridSheets->setObjectName(QStringLiteral("gridSheets"));
    m_sheetList->attach(*gridSheets);
    gridPersons = new TDBGrid(this);
    gridPersons->setObjectName(QStringLiteral("gridPersons"));
    gridPersons->setShowFooters(false);
    gridPersons->setDataSet(qPersons);
    gridLines = new TDBGrid(this);
    gridLines->setObjectName(QStringLiteral("gridLines"));
    gridLines->setShowFooters(false);
    gridLines->setDataSet(qLines);
    gridLines->addAction(aEditLine);
    gridLines->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    gridLines->view()->addAction(aEditLine);
    // Activating a row triggers the same command as F2 and the context menu.
    connect(gridLines, &TDBGrid::rowActivated, aEditLine, &QAction::trigger);

    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(framed(QStringLiteral(" Ведомости за месеца"), gridSheets, top));
    top->addWidget(framed(QStringLiteral(" Лица"), gridPersons, top));
    top->setStretchFactor(1, 1);
    top->setSizes({440, 540});
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(top);
    split->addWidget(framed(QStringLiteral(" Месечни данни"), gridLines, split));
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);

    // Moving in persons rereads that person's lines, and readLines updates the commands in turn.
    mSheets->afterScroll = [this](RecordSet&) { updateActions(); };
    qPersons->afterScroll = [this](RecordSet&) { readLines(); };
    qLines->afterScroll = [this](RecordSet&) { updateActions(); };
    return split;
}

TfrmMonthData::~TfrmMonthData() = default;

void TfrmMonthData::setMonth(const QDate& anyDay)
{
    m_d1 = MonthStart(anyDay);
    edMonth->setText(MonthText(m_d1));
    monthChanged();
}

void TfrmMonthData::monthChanged()
{
    // The sheets are read before the engine is reset and the persons are reread.
    readSheets();
    // Methods and rates entered in other windows meanwhile are read afresh; the engine
    // then keeps the methods and legal periods of the month last chosen.
    m_dmr->ClearCaches();
    m_dmr->SelectCalcMethods(m_d1);
    readPersons();
}

std::optional<SheetInfo> TfrmMonthData::currentSheet() const
{
    const int id = m_sheetList->currentId();
    // Sheet id 0 means no sheet is current.
    if (!id) return std::nullopt;
    return m_sheets->Sheet(id);
}

bool TfrmMonthData::selectSheet(int sheetId) { return mSheets->locate(QStringLiteral("ID"), sheetId); }
bool TfrmMonthData::selectPerson(int personId) { return qPersons->locate(QStringLiteral("ID"), personId); }

void TfrmMonthData::readSheets(int locateId)
{
    m_sheetList->fill(*m_sheets, m_dm.Transaction, m_d1, locateId);
    gridSheets->fitColumns();
    updateActions();
}

void TfrmMonthData::readPersons()
{
    // Remembers the current person so the same person can be found again after the query reopens.
    const QVariant person = qPersons->isActive() && !qPersons->isEmpty() ? qPersons->value(QStringLiteral("ID")) : QVariant();
    qPersons->close();
    qPersons->setParam(QStringLiteral("D1"), m_d1);
    qPersons->setParam(QStringLiteral("D2"), MonthEnd(m_d1));
    // ALL_PERSONS is 0 while "Лица с договор към" is checked.
    qPersons->setParam(QStringLiteral("ALL_PERSONS"), chkWorking->isChecked() ? 0 : 1);
    qPersons->setParam(QStringLiteral("DEP_ID"), cbDepartment->currentData().toInt());
    qPersons->open();
    // Falls back to the first person when none was current or the remembered one is no longer
    // listed.
    if (!person.isValid() || !qPersons->locate(QStringLiteral("ID"), person)) qPersons->first();
    gridPersons->fitColumns();
    readLines();
}

void TfrmMonthData::readLines()
{
    qLines->close();
    // Passes 0 when the list of persons is empty.
    qLines->setParam(QStringLiteral("PERSON_ID"), qPersons->isEmpty() ? QVariant(0) : qPersons->value(QStringLiteral("ID")));
    qLines->setParam(QStringLiteral("FOR_MONTH"), m_d1);
    qLines->open();
    qLines->first();
    // Headings are measured in the header's font each time, never cut.
    gridLines->fitColumns();
    updateActions();
}

void TfrmMonthData::refreshAll(int locateSheet)
{
    readSheets(locateSheet);
    readPersons();
}

void TfrmMonthData::updateActions()
{
    const std::optional<SheetInfo> s = currentSheet();
    // Kind 0 when no sheet is current, which matches no sheet kind in the tests below.
    const int kind = s ? s->kind : 0;
    const bool open = s && !s->closed();
    aNewData->setEnabled(canAdd());
    aAdvance->setEnabled(canAdd());
    aReal->setEnabled(canAdd());
    aCorrect->setEnabled(canAdd());
    aCalc->setEnabled(canAdd() && open && kind != SheetKind::Correction);
    // Finishing toggles the closed state, so reopening a closed sheet also needs edit rights.
    // Correction sheets are never finished here.
    aFinish->setEnabled(canAdd() && s && kind != SheetKind::Correction && (open || canEditByRights()));
    aDeleteV->setEnabled(canAdd() && canDelete() && open && kind != SheetKind::Correction);
    aEditVedo->setEnabled(canAdd() && open && kind != SheetKind::Replacement);
    aDOD->setEnabled(canAdd() && open && (kind == SheetKind::Salary || kind == SheetKind::Replacement));
    const bool line = qLines->isActive() && !qLines->isEmpty();
    // A line can be edited only while its STAT is 0 and it does not belong to a correction sheet.
    aEditLine->setEnabled(canAdd() && line && qLines->value(QStringLiteral("STAT")).toInt() == 0 &&
                          qLines->value(QStringLiteral("ROW_TYPE_ID")).toInt() != SheetKind::Correction);
}

template <typename F>
void TfrmMonthData::runCommand(const QString& progressCaption, F&& work)
{
    // The dialog is created on the first progress report. Work that reports nothing shows no
    // dialog.
    std::unique_ptr<QProgressDialog> progress;
    int step = 1;
    m_sheets->setProgress([&](int done, int total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(progressCaption, QString(), 0, 0, this);
            progress->setObjectName(QStringLiteral("dlgProgress"));
            progress->setWindowTitle(windowTitle());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            // Auto-reset and auto-close are off, so reaching the maximum does not hide the dialog.
            // Done removes it.
            progress->setAutoReset(false);
            progress->setAutoClose(false);
        }
        if (total == 0) {
            // Work of unknown size: a busy bar, shown at once.
            progress->setRange(0, 0);
            progress->show();
            // Lets the busy dialog paint before the blocking work continues.
            QCoreApplication::processEvents();
            return;
        }
        if (progress->maximum() != total) {
            progress->setRange(0, total);
            // Updates about once per percent: a total of 2500 gives a step of 25. The first and
            // last values are always shown.
            step = std::max(1, total / 100);
        }
        if (done == 0 || done == total || done % step == 0) progress->setValue(done);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Done's destructor runs when runCommand returns or an exception leaves it. It restores the
    // cursor, detaches the progress callback, which holds references to `progress` and `step`, and
    // destroys the dialog.
    struct Done {
        TfrmMonthData* self;
        std::unique_ptr<QProgressDialog>& progress;
        ~Done()
        {
            QApplication::restoreOverrideCursor();
            self->m_sheets->setProgress({});
            progress.reset();
        }
    } done{this, progress};
    // Every operation sees what other windows have saved since the month was chosen.
    m_dmr->ClearCaches();
    // Exceptions from the work pass through to the caller's Guarded after Done has cleaned up.
    work();
}

// ------------------------------------------------------------------ commands

void TfrmMonthData::aNewDataExecute()
{
    // Caches are cleared so that the check sees methods saved in other windows.
    m_dmr->ClearCaches();
    if (!m_sheets->HasCalcMethods(m_d1)) {
        ShowMessageBox(QStringLiteral("За този месец няма методи за изчисление на заплатите!"), MsgKind::Warning);
        return;
    }
    newMenu->popup(QCursor::pos());
}

void TfrmMonthData::aAdvanceExecute()
{
    int id = 0;
    runCommand(QStringLiteral("Създаване на авансова ведомост..."), [&] { id = m_sheets->CreateAdvance(m_d1); });
    // An id of 0 means no sheet was created, and the lists stay as they were.
    if (id) refreshAll(id);
}

void TfrmMonthData::aRealExecute()
{
    int id = 0;
    runCommand(QStringLiteral("Създаване на ведомост за заплати..."), [&] { id = m_sheets->CreateSalary(m_d1); });
    if (id) refreshAll(id);
}

void TfrmMonthData::aCorrectExecute()
{
    int id = 0;
    // Offered to CreateCorrection to choose the sheet to correct. It lists the candidates and
    // starts on the last one.
    auto choose = [this](const std::vector<SheetInfo>& list) {
        MemTable table;
        table.addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
        table.addField(QStringLiteral("MONTH_TEXT"), FbColumn::Kind::Text, 30, QStringLiteral("Месец"));
        table.addField(QStringLiteral("ROW_TYPE_N"), FbColumn::Kind::Integer, 0, QStringLiteral("N"));
        hideFields(table, {"ID"});
        table.open();
        for (const SheetInfo& s : list) {
            table.append();
            table.setValue(QStringLiteral("ID"), s.id);
            table.setValue(QStringLiteral("MONTH_TEXT"), MonthText(s.forMonth));
            table.setValue(QStringLiteral("ROW_TYPE_N"), s.number);
            table.post();
        }
        table.last();
        int chosen = 0;
        // The wait cursor is lifted while the user chooses and pushed back afterwards. A cancelled
        // choice returns 0.
        QApplication::restoreOverrideCursor();
        const bool ok = ChooseRecord(&table, QStringLiteral("ID"), QStringLiteral("MONTH_TEXT"), false,
                                     QStringLiteral("ведомост заплати"), &chosen);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return ok ? chosen : 0;
    };
    runCommand(QStringLiteral("Създаване на коригираща ведомост..."), [&] { id = m_sheets->CreateCorrection(m_d1, choose); });
    if (id) refreshAll(id);
}

void TfrmMonthData::aCalcExecute()
{
    const auto s = currentSheet();
    if (!s) return;
    runCommand(QStringLiteral("Изчисляване на ведомостта..."), [&] { m_sheets->Calculate(s->id); });
    // Reached only when Calculate returns normally.
    refreshAll(s->id);
}

void TfrmMonthData::aFinishExecute()
{
    const auto s = currentSheet();
    if (!s) return;
    if (m_sheets->ToggleClosed(s->id)) refreshAll(s->id);
}

void TfrmMonthData::aDeleteVExecute()
{
    const auto s = currentSheet();
    if (!s) return;
    // After a deletion the sheet list is reread with 0 as the sheet to locate.
    if (m_sheets->Delete(s->id)) refreshAll(0);
}

void TfrmMonthData::aEditVedoExecute()
{
    const auto s = currentSheet();
    if (!s) return;
    MemTable table;
    table.addField(QStringLiteral("DAT"), FbColumn::Kind::Date, 0, QStringLiteral("Дата на начисление/изплащане"));
    table.fieldSettings(QStringLiteral("DAT")).displayFormat = QStringLiteral("dd.MM.yyyy");
    table.open();
    table.append();
    // An invalid date is shown as an empty field.
    table.setValue(QStringLiteral("DAT"), s->dat.isValid() ? QVariant(s->dat) : QVariant());
    FormStrings fs = m_fs;
    fs.fsCaption = QStringLiteral("Дата ведомост");
    // A cancelled dialog changes nothing.
    if (!ExecuteEditDialog(&table, fs, nullptr, [](QWidget* parent) { return new OldEdit(parent); })) return;
    m_sheets->SetAccrualDate(s->id, table.value(QStringLiteral("DAT")).toDate());
    refreshAll(s->id);
}

void TfrmMonthData::aDODExecute()
{
    const auto s = currentSheet();
    if (!s) return;
    if (m_sheets->FillTaxCorrection(s->id)) refreshAll(s->id);
}

void TfrmMonthData::editLine()
{
    if (!qLines->isActive() || qLines->isEmpty()) return;
    const int lineId = qLines->value(QStringLiteral("ID")).toInt();
    // Dereferences the result of Sheet, so the line's VEDO_ID must name an existing sheet.
    const SheetInfo sheet = *m_sheets->Sheet(qLines->value(QStringLiteral("VEDO_ID")).toInt());
    const auto last = m_sheets->LastSheet(sheet.forMonth);
    // Only the sheet returned by LastSheet for the line's month may be edited.
    if (!last || last->id != sheet.id) throw AppError(QStringLiteral("Може да се редактира само последната ведомост!"));

    DataSet line(m_dm.Database, m_dm.Transaction);
    MonthLineStore(m_dm.Database, m_dm.Transaction).DefineLine(line, lineId);
    // The three flags are shown as "да" and "не" and stored as 1 and 0.
    for (const char* flag : {"M7", "IN_BANK", "RES_INT_1"})
        EnsureExtras(line).coded.append({QLatin1String(flag), {QStringLiteral("1"), QStringLiteral("0")},
                                         {QStringLiteral("да"), QStringLiteral("не")}});
    line.open();
    if (line.isEmpty()) throw AppError(QStringLiteral("Редът на ведомостта не е намерен!"));
    line.edit();
    if (ExecuteEditDialog(&line, m_fs, new TfrmEditMonthLine(m_dm, sheet, this))) {
        // The person and the line are remembered so that both can be found again after the lines
        // are reread.
        const int person = qPersons->value(QStringLiteral("ID")).toInt();
        readLines();
        selectPerson(person);
        qLines->locate(QStringLiteral("ID"), lineId);
    }
}

TfrmMonthData* OpenMonthData(Tdm& dm, TDMR* dmr)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("MONTH_DATA"));
    // One window per form: an already open one is brought forward in the MDI area and returned.
    if (TfrmBaseMasterForm* open = FindOpenWindow(TfrmMonthData::staticMetaObject.className(), fs)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && Env().mdi)
            Env().mdi->setActiveSubWindow(sub);
        return qobject_cast<TfrmMonthData*>(open);
    }
    // The view right is checked only before a new window is created.
    CheckViewRight(fs);
    auto* w = new TfrmMonthData(dm, fs, nullptr, dmr);
    // The window, and its MDI frame when there is one, is deleted when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (Env().mdi) {
        QMdiSubWindow* sub = Env().mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(1000, 680);
        w->show();
    } else {
        w->show();
    }
    return w;
}
