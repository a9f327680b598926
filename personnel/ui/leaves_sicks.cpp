/*
 * Shows a person list with two tabs below it, holding the chosen person's leaves and sick leaves;
 * each tab is a grid list of its own with an edit dialog. Moving to another person sets PERSON_ID
 * on both row datasets and reopens them. Both dialogs derive from TfrmEditPersonRow, which builds
 * a grid of bound controls and offers F9 to compute the end date through Calc. It validates in a
 * fixed order: Calc, then copying the controls into the row, then the base checks, then the
 * ValidateRow of its kind. The PersonRowPlace from placeOf tells a dialog whether its row is new
 * or the person's last, and only such rows may be changed; it also says where the previous row
 * ended.
 */
#include "leaves_sicks.h"

#include "contract_print.h"
#include "forms_env.h"
#include "message_box.h"
#include "personnel_data.h"
#include "personnel_layout.h"
#include "personnel_rules.h"
#include "personnel_store.h"
#include "report/preview.h"

#include "db/sql_clauses.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace personnel;

// ------------------------------------------------------------------ shared by both dialogs

TfrmEditPersonRow::TfrmEditPersonRow(Tdm* dm, const PersonRowPlace& place, QWidget* parent)
    : TfrmBaseEditForm(parent), m_place(place), m_dm(dm)
{
    // The base form's own numbering and uniqueness checks are switched off; leave numbers are
    // handled in ValidateRow instead.
    autoNumbering = false;
    uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
    aCalc = new QAction(QStringLiteral("Пресмятане на крайната дата"), this);
    aCalc->setToolTip(aCalc->text());
    aCalc->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(aCalc);
    // Calc's result is ignored here; only Validate acts on a refusal.
    connect(aCalc, &QAction::triggered, this, [this] { Guarded(this, [this] { Calc(); }); });
}

TfrmEditPersonRow::~TfrmEditPersonRow() = default;

PersonnelStore& TfrmEditPersonRow::store()
{
    // The store is built on first use from m_dm and kept for the dialog's lifetime, so every check
    // in one dialog goes through the same store.
    if (!m_store) m_store = std::make_unique<PersonnelStore>(m_dm->Database, m_dm->Transaction);
    return *m_store;
}

QLineEdit* TfrmEditPersonRow::addEdit(const QString& field, const QString& caption, int chars)
{
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* e = new QLineEdit(content());
    e->setObjectName(QStringLiteral("ed") + field);
    // The width holds at least 6 average characters plus 16 pixels of margin; at 7 pixels a
    // character, a 10-character date field gets 86 pixels.
    e->setFixedWidth(std::max(chars, 6) * fontMetrics().averageCharWidth() + 16);
    auto* label = new QLabel(caption, content());
    label->setBuddy(e);
    grid->addWidget(label, m_row, 0);
    // Each added control takes the next grid row, with the label in column 0 and the control in
    // column 1.
    grid->addWidget(e, m_row++, 1, Qt::AlignLeft);
    bindControl(field, e);
    return e;
}

TfmLookupFrame* TfrmEditPersonRow::addLookup(const QString& field, const QString& caption, DataSet* set, const QString& listField)
{
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* frame = new TfmLookupFrame(content());
    frame->setObjectName(QStringLiteral("fm") + field);
    frame->setCaption(caption);
    // The frame's own label is hidden because the caption already stands in column 0 of the grid.
    frame->findChild<QLabel*>()->hide();
    if (set) {
        frame->setLookup(set, QStringLiteral("ID"), listField);
        // Form strings are set only for lists shown by NAME, looked up by the main table of the
        // lookup's SQL.
        if (m_dm && listField == QLatin1String("NAME"))
            frame->setFormStrings(GetFormStrings(*m_dm, GetMainTableName(set->selectSQL())));
    }
    grid->addWidget(new QLabel(caption, content()), m_row, 0);
    // The frame spans columns 1 and 2; on an edit row, column 2 is where the calc button sits.
    grid->addWidget(frame, m_row++, 1, 1, 2);
    bindLookup(field, frame);
    return frame;
}

void TfrmEditPersonRow::addCalcButton(QLineEdit* beside)
{
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* b = new QPushButton(QStringLiteral("..."), content());
    b->setObjectName(QStringLiteral("btnCalc"));
    b->setToolTip(aCalc->toolTip());
    b->setFixedWidth(30);
    int row = 0, column = 0, rs = 0, cs = 0;
    // The button goes into column 2 of the row that beside already occupies. Clicking it triggers
    // aCalc, so the button and F9 do the same thing.
    grid->getItemPosition(grid->indexOf(beside), &row, &column, &rs, &cs);
    grid->addWidget(b, row, 2, Qt::AlignLeft);
    connect(b, &QPushButton::clicked, aCalc, &QAction::trigger);
}

void TfrmEditPersonRow::SetDataSet(RecordSet* set)
{
    // m_set is assigned before the defaults are applied because applyNewRowDefaults writes through
    // it.
    m_set = set;
    // Only a row being inserted in a new place gets the person and the defaults; an edited row
    // keeps its values.
    if (set && set->state() == RecordSet::State::Insert && m_place.isNew) {
        set->setValue(QStringLiteral("PERSON_ID"), m_place.personId);
        applyNewRowDefaults();
    }
    TfrmBaseEditForm::SetDataSet(set);
    // Earlier rows of a person can be read, not changed.
    const bool mayChange = m_place.isNew || m_place.isLast;
    actnOK->setEnabled(mayChange);
    okButton()->setEnabled(mayChange);
}

void TfrmEditPersonRow::refuse(const QString& field, const QString& message)
{
    ShowMessageBox(message, MsgKind::Warning);
    // Focus moves only when the field has a bound control.
    if (QWidget* c = controlOf(field)) c->setFocus();
}

QDate TfrmEditPersonRow::dateIn(const QString& field) const
{
    auto* e = qobject_cast<QLineEdit*>(controlOf(field));
    // Without a bound edit the date is invalid, and Calc refuses an invalid start date.
    return e ? ParseDate(e->text().trimmed()) : QDate();
}

int TfrmEditPersonRow::intIn(const QString& field) const
{
    auto* e = qobject_cast<QLineEdit*>(controlOf(field));
    // Text that is not a whole number reads as 0, the same as a missing control, and Calc then
    // leaves the end date alone.
    return e ? e->text().trimmed().toInt() : 0;
}

// ------------------------------------------------------------------ the leave dialog

TfrmEditLeave::TfrmEditLeave(Tdm* dm, const PersonRowPlace& place, QWidget* parent) : TfrmEditPersonRow(dm, place, parent)
{
    setObjectName(QStringLiteral("frmEditLeave"));
    // The work-code list is created only when there is a data module; without one, that lookup has
    // no list.
    if (m_dm) m_workCodes = CreateWorkCodesDataSet(*m_dm, this);
    addEdit(QStringLiteral("LEAVE_DATE"), QStringLiteral("Дата"), 10);
    addEdit(QStringLiteral("LEAVE_NUMBER"), QStringLiteral("Номер"), 8);
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    // The year is a spin box outside the bound controls, limited to 1990–2100. SetDataSet fills it
    // from FOR_YEAR and ValidateRow writes it back.
    m_year = new QSpinBox(content());
    m_year->setObjectName(QStringLiteral("edFOR_YEAR"));
    m_year->setRange(1990, 2100);
    grid->addWidget(new QLabel(QStringLiteral("За година"), content()), m_row, 0);
    grid->addWidget(m_year, m_row++, 1, Qt::AlignLeft);
    addEdit(QStringLiteral("FROM_DATE"), QStringLiteral("От дата"), 10);
    // The end date gets the calc button beside it.
    addCalcButton(addEdit(QStringLiteral("TO_DATE"), QStringLiteral("До дата"), 10));
    addEdit(QStringLiteral("DAYS"), QStringLiteral("Брой дни"), 5);
    addEdit(QStringLiteral("NOTE"), QStringLiteral("Забележка"), 40);
    addEdit(QStringLiteral("ENTER_DATE"), QStringLiteral("Дата на завежд."), 10);
    addLookup(QStringLiteral("HOLIDAY_TYPE_ID"), QStringLiteral("Вид отпуск"), SharedData() ? SharedData()->get(QStringLiteral("HOLIDAY_TYPES")) : nullptr);
    addLookup(QStringLiteral("WORK_CODE_ID"), QStringLiteral("По чл. от КТ"), m_workCodes, QStringLiteral("TEXT"));
}

void TfrmEditLeave::applyNewRowDefaults()
{
    const QDate today = QDate::currentDate();
    // A new leave is dated, starts, ends and is entered today, for the current year.
    for (const char* f : {"LEAVE_DATE", "FROM_DATE", "TO_DATE", "ENTER_DATE"}) m_set->setValue(QLatin1String(f), today);
    m_set->setValue(QStringLiteral("FOR_YEAR"), today.year());
}

void TfrmEditLeave::SetDataSet(RecordSet* set)
{
    TfrmEditPersonRow::SetDataSet(set);
    const QVariant year = set->value(QStringLiteral("FOR_YEAR"));
    // An empty FOR_YEAR shows the current year.
    m_year->setValue(year.isNull() ? QDate::currentDate().year() : year.toInt());
    // With automatic numbering in Numbering(4), a new leave's number cannot be typed; ValidateRow
    // assigns it.
    if (m_place.isNew && m_dm && store().Numbering(4).automatic) {
        auto* number = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("LEAVE_NUMBER")));
        number->setReadOnly(true);
        number->setPlaceholderText(QStringLiteral("автоматично"));
    }
}

bool TfrmEditLeave::Calc()
{
    const QDate from = dateIn(QStringLiteral("FROM_DATE"));
    // A leave may only start on a day when the person has a contract.
    if (!from.isValid() || !store().ContractOn(m_place.personId, from)) {
        refuse(QStringLiteral("FROM_DATE"), QStringLiteral("Лицето не е на работа в началото на отпуска!"));
        return false;
    }
    const int days = intIn(QStringLiteral("DAYS"));
    if (days < 1) return true;   // nothing to count; the checks ask for the days
    // The store works out the end date from the start and the day count. It is only written into
    // the edit; Validate copies it into the row later.
    qobject_cast<QLineEdit*>(controlOf(QStringLiteral("TO_DATE")))->setText(FormatDate(store().LeaveEnd(from, days)));
    return true;
}

bool TfrmEditPersonRow::Validate()
{
    RecordSet* s = dataSet();
    // Outside editing only the base checks apply.
    if (!s || !s->isEditing()) return TfrmBaseEditForm::Validate();
    // An earlier row is refused without a message; its OK action is already disabled.
    if (!m_place.isNew && !m_place.isLast) return false;
    // Calc runs first so that the end date in the edit matches the start and the days before
    // writeControls copies the controls into the row; ValidateRow then sees those values.
    if (!Calc()) return false;
    writeControls();
    if (!TfrmBaseEditForm::Validate()) return false;
    return ValidateRow(*s);
}

bool TfrmEditLeave::ValidateRow(RecordSet& row)
{
    const int forYear = m_year->value();
    LeaveDocument leave;
    leave.holidayType = row.value(QStringLiteral("HOLIDAY_TYPE_ID"));
    leave.workCode = row.value(QStringLiteral("WORK_CODE_ID"));
    leave.leaveDate = row.value(QStringLiteral("LEAVE_DATE")).toDate();
    leave.fromDate = row.value(QStringLiteral("FROM_DATE")).toDate();
    leave.toDate = row.value(QStringLiteral("TO_DATE")).toDate();
    leave.days = row.value(QStringLiteral("DAYS")).toInt();
    leave.forYear = forYear;
    // The document's own rules are checked against the end of the person's previous row.
    const Refusal r = CheckLeaveDocument(leave, m_place.previousTo);
    if (!r.ok()) {
        // FOR_YEAR has no bound control, so the message is shown without a field and focus goes to
        // the spin box instead.
        refuse(r.field == QLatin1String("FOR_YEAR") ? QString() : r.field, r.message);
        if (r.field == QLatin1String("FOR_YEAR")) m_year->setFocus();
        return false;
    }
    // The entitlement check can refuse outright or ask a question; answering no cancels the save.
    const EntitlementVerdict v =
        store().CheckEntitlement(m_place.personId, m_place.rowId, leave.holidayType, forYear, leave.fromDate, leave.days);
    if (!v.refusal.isEmpty()) {
        refuse(QStringLiteral("FROM_DATE"), v.refusal);
        return false;
    }
    if (!v.question.isEmpty() && !Confirm(v.question)) return false;
    // The row stores the contract the verdict bases the leave on, and also the year from the spin
    // box.
    row.setValue(QStringLiteral("CONTRACT_ID"), v.baseContract);
    row.setValue(QStringLiteral("FOR_YEAR"), forYear);
    // An edited leave must already have a number other than 0. Under automatic numbering a new
    // leave gets the next number from the store, counting from the configured first number;
    // otherwise a number must be typed.
    if (!m_place.isNew) {
        if (row.value(QStringLiteral("LEAVE_NUMBER")).toInt() == 0) {
            refuse(QStringLiteral("LEAVE_NUMBER"), QStringLiteral("Въведете N!"));
            return false;
        }
    } else {
        const NumberingSettings numbering = store().Numbering(4);
        // The number is written before the overlap check. If that check refuses, the next Validate
        // assigns a number again.
        if (numbering.automatic) {
            row.setValue(QStringLiteral("LEAVE_NUMBER"), store().NextLeaveNumber(numbering.fromNumber));
        } else if (row.value(QStringLiteral("LEAVE_NUMBER")).toInt() == 0) {
            refuse(QStringLiteral("LEAVE_NUMBER"), QStringLiteral("Въведете N!"));
            return false;
        }
    }
    // A leave may not overlap any of the person's sick leaves.
    if (store().SicksOverlap(m_place.personId, leave.fromDate, leave.toDate)) {
        refuse(QStringLiteral("FROM_DATE"), QStringLiteral("Лицето има болнични през периода на отпуска!\r\nКоригирайте първо данните за тях."));
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ the sick-leave dialog

TfrmEditSick::TfrmEditSick(Tdm* dm, const PersonRowPlace& place, QWidget* parent) : TfrmEditPersonRow(dm, place, parent)
{
    setObjectName(QStringLiteral("frmEditSick"));
    addEdit(QStringLiteral("SICK_DATE"), QStringLiteral("Дата на издаване"), 10);
    addEdit(QStringLiteral("SICK_NUMBER"), QStringLiteral("Номер"), 10);
    QLineEdit* series = addEdit(QStringLiteral("SICK_SERIES"), QStringLiteral("Серия"), 20);
    series->setMaxLength(20);
    // A wrong character never enters the series: it is refused as it is typed.
    connect(series, &QLineEdit::textEdited, this, [this, series](const QString& text) {
        const QString refusal = CheckSeriesChars(text);
        if (refusal.isEmpty()) {
            series->setProperty("accepted", text);
            return;
        }
        series->setText(series->property("accepted").toString());
        ShowMessageBox(refusal, MsgKind::Warning);
        series->setFocus();
    });
    addEdit(QStringLiteral("FROM_DATE"), QStringLiteral("От дата"), 10);
    addEdit(QStringLiteral("DAYS"), QStringLiteral("Брой дни"), 5);
    // Here the day count comes before the end date, and the calc button sits beside the end date.
    addCalcButton(addEdit(QStringLiteral("TO_DATE"), QStringLiteral("До дата"), 10));
    addEdit(QStringLiteral("ENTER_DATE"), QStringLiteral("Дата на завежд."), 10);
    addEdit(QStringLiteral("NOTE"), QStringLiteral("Забележка"), 40);
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* primary = new QCheckBox(QStringLiteral("Първичен"), content());
    primary->setObjectName(QStringLiteral("edPRIMARY_SICK"));
    // The checkbox has no label in column 0; its own text stands in column 1.
    grid->addWidget(primary, m_row++, 1);
    bindControl(QStringLiteral("PRIMARY_SICK"), primary);
    addLookup(QStringLiteral("SICK_TYPE_ID"), QStringLiteral("Тип болничен"), SharedData() ? SharedData()->get(QStringLiteral("SICK_TYPES")) : nullptr);
    addEdit(QStringLiteral("AVG_DAY_SAL"), QStringLiteral("Дневно обезщетение"), 10);
    addEdit(QStringLiteral("ALL_SAL"), QStringLiteral("Месечно обезщетение"), 10);
    addEdit(QStringLiteral("FROM_SUM_DAY_NOI"), QStringLiteral("От дневна сума (НОИ)"), 10);
}

void TfrmEditSick::applyNewRowDefaults()
{
    const QDate today = QDate::currentDate();
    for (const char* f : {"SICK_DATE", "FROM_DATE", "TO_DATE", "ENTER_DATE"}) m_set->setValue(QLatin1String(f), today);
    // A new sick leave is issued, starts, ends and is entered today and is marked primary; the
    // return to work is tomorrow.
    m_set->setValue(QStringLiteral("WORK_DATE"), today.addDays(1));
    m_set->setValue(QStringLiteral("PRIMARY_SICK"), 1);
}

bool TfrmEditSick::Calc()
{
    const QDate from = dateIn(QStringLiteral("FROM_DATE"));
    if (!from.isValid() || !store().ContractOn(m_place.personId, from)) {
        refuse(QStringLiteral("FROM_DATE"), QStringLiteral("Лицето не е на работа в началото на болничния!"));
        return false;
    }
    const int days = intIn(QStringLiteral("DAYS"));
    if (days < 1) return true;
    // SickEndDates gives both the end date and the return date. The return date goes straight into
    // the row, and only while the row is being edited.
    const SickEnd end = SickEndDates(from, days);
    qobject_cast<QLineEdit*>(controlOf(QStringLiteral("TO_DATE")))->setText(FormatDate(end.to));
    if (dataSet() && dataSet()->isEditing()) dataSet()->setValue(QStringLiteral("WORK_DATE"), end.workDate);
    return true;
}

bool TfrmEditSick::ValidateRow(RecordSet& row)
{
    // The sick type's rules decide whether a number is required, the minimum service and the
    // employer's days.
    const SickTypeRules type = store().SickType(row.value(QStringLiteral("SICK_TYPE_ID")));
    SickDocument sick;
    sick.sickType = row.value(QStringLiteral("SICK_TYPE_ID"));
    sick.haveNumber = type.haveNumber;
    sick.number = row.value(QStringLiteral("SICK_NUMBER")).toString();
    sick.series = row.value(QStringLiteral("SICK_SERIES")).toString();
    sick.fromDate = row.value(QStringLiteral("FROM_DATE")).toDate();
    sick.toDate = row.value(QStringLiteral("TO_DATE")).toDate();
    sick.days = row.value(QStringLiteral("DAYS")).toInt();
    const Refusal r = CheckSickDocument(sick, m_place.previousTo);
    if (!r.ok()) {
        refuse(r.field, r.message);
        return false;
    }
    // The contract is read again here because its hours, start and practice feed the service
    // count.
    const auto contract = store().ContractOn(m_place.personId, sick.fromDate);
    if (!contract) {
        refuse(QStringLiteral("FROM_DATE"), QStringLiteral("Лицето не е на работа в началото на болничния!"));
        return false;
    }
    // The store counts service from the contract's start up to the sick leave's start, and the
    // contract's practice is added on top; 200 counted plus 30 practice gives 230.
    const int service = store().Service(m_place.personId, contract->hours, contract->from, sick.fromDate) + contract->practice;
    // Whether the sick leave is primary changes the minimum service test; a shortfall is refused
    // on the days field.
    const QString lacking = CheckSickMinimumService(service, type.minPractice, type.employerDays,
                                                    row.value(QStringLiteral("PRIMARY_SICK")).toInt() == 1, sick.fromDate, sick.days);
    if (!lacking.isEmpty()) {
        refuse(QStringLiteral("DAYS"), lacking);
        return false;
    }
    // A sick leave may not overlap any of the person's leaves.
    if (store().LeavesOverlap(m_place.personId, sick.fromDate, sick.toDate)) {
        refuse(QStringLiteral("FROM_DATE"), QStringLiteral("Лицето има отпуски през периода на болничния!\r\nКоригирайте първо данните за тях."));
        return false;
    }
    // The return to work is always the day after the end, so an end on the 10th gives the 11th;
    // this replaces what Calc took from SickEndDates.
    row.setValue(QStringLiteral("WORK_DATE"), sick.toDate.addDays(1));
    return true;
}

// ------------------------------------------------------------------ the screen

TfrmLeavesSicks::TfrmLeavesSicks(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent)
{
    setObjectName(QStringLiteral("frmLeavesSicks"));
    // The persons are kept on their own screen; here they are only chosen.
    hideCommand(actNew);
    hideCommand(actEdit);
    hideCommand(actDelete);
    // Without a data module or shared data the screen stays a bare person list: no tabs are built
    // and m_leaves stays null, which SetDataSet checks.
    if (!m_fs.dm || !SharedData()) return;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabsLeavesSicks"));
    m_leaves = addRowsList(QStringLiteral("LEAVES"), QStringLiteral("t.FROM_DATE, t.ID"), m_leavesSet);
    m_sicks = addRowsList(QStringLiteral("SICKS"), QStringLiteral("t.SICK_DATE, t.ID"), m_sicksSet);
    m_tabs->addTab(m_leaves, QStringLiteral("Отпуски"));
    m_tabs->addTab(m_sicks, QStringLiteral("Болнични"));
    m_layout->addWidget(m_tabs, 1);
    Label(*m_leavesSet, QStringLiteral("HOLIDAY_TYPE_ID_NAME"), QStringLiteral("Вид отпуск"));
    Label(*m_leavesSet, QStringLiteral("WORK_CODE_TEXT"), QStringLiteral("По чл. от КТ"));
    Hide(*m_leavesSet, {QStringLiteral("CONTRACT_ID"), QStringLiteral("WORK_CODE_ID_NAME")});
    AddLeaveListColumns(*m_leavesSet);
    // PRIMARY_SICK is shown through a coded list of the values 1 and 0.
    EnsureExtras(*m_sicksSet).coded.append({QStringLiteral("PRIMARY_SICK"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    Label(*m_sicksSet, QStringLiteral("SICK_TYPE_ID_NAME"), QStringLiteral("Тип болничен"));
    for (const char* f : {"AVG_DAY_SAL", "ALL_SAL", "FROM_SUM_DAY_NOI"}) m_sicksSet->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("0.00");
    // The place is computed when a dialog is created, from the list's current row or insert state
    // and from the current person.
    m_leaves->editDialog = [this](QWidget* p) -> TfrmBaseEditForm* {
        return new TfrmEditLeave(m_fs.dm, placeOf(*m_leavesSet), p);
    };
    m_sicks->editDialog = [this](QWidget* p) -> TfrmBaseEditForm* {
        return new TfrmEditSick(m_fs.dm, placeOf(*m_sicksSet), p);
    };
    // The leaves' own toolbar carries the order of the current leave.
    auto* toolBar = m_leaves->findChild<QToolBar*>();
    aPrintLeaveOrder = new QAction(QStringLiteral("Печат на заповед за отпуск"), m_leaves);
    aPrintLeaveOrder->setObjectName(QStringLiteral("aPrintLeaveOrder"));
    aPrintLeaveOrder->setToolTip(aPrintLeaveOrder->text());
    if (toolBar) toolBar->addAction(aPrintLeaveOrder);
    m_leaves->placeAfterEditing({aPrintLeaveOrder});
    connect(aPrintLeaveOrder, &QAction::triggered, this, [this] { Guarded(this, [this] { printLeaveOrder(); }); });
}

TfrmBaseMasterDBGridForm* TfrmLeavesSicks::addRowsList(const QString& table, const QString& orderBy, DataSet*& set)
{
    set = CreatePersonRowsDataSet(*SharedData(), table, orderBy, this);
    // A new row belongs to the person who is current in the person list; with no current person,
    // PERSON_ID stays empty.
    set->onNewRecord = [this](RecordSet& r) {
        if (m_set && m_set->recNo() >= 0) r.setValue(QStringLiteral("PERSON_ID"), m_set->value(QStringLiteral("ID")));
    };
    auto* list = new TfrmBaseMasterDBGridForm(GetFormStrings(*m_fs.dm, table), m_tabs);
    // The object name is built from the table name, so LEAVES gives frmLeaves and SICKS gives
    // frmSicks.
    list->setObjectName(QStringLiteral("frm") + table.left(1) + table.mid(1).toLower());
    // The list lives in a tab, so closing it must not delete it; its exit and delete commands are
    // hidden as well.
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->autoSize = false;
    list->hideCommand(list->actExit);
    list->hideCommand(list->actDelete);
    return list;
}

PersonRowPlace TfrmLeavesSicks::placeOf(DataSet& set)
{
    PersonRowPlace place;
    // m_set must have a current person; that person's ID decides whose rows are read.
    place.personId = m_set->value(QStringLiteral("ID")).toInt();
    // The person's rows in the list's order; the place is found among them by key.
    const bool inserting = set.state() == RecordSet::State::Insert;
    const QVariant id = inserting ? QVariant() : set.value(QStringLiteral("ID"));
    // The table is the main table of the set's SQL, so one call serves both leaves and sick
    // leaves.
    const QVector<PersonRowEnd> rows =
        PersonnelStore(m_fs.dm->Database, m_fs.dm->Transaction).RowEnds(GetMainTableName(set.selectSQL()), place.personId);
    if (inserting) {
        // A row being inserted follows the last existing row, and the rest of the place keeps its
        // defaults.
        if (!rows.isEmpty()) place.previousTo = rows.last().toDate;
        return place;
    }
    place.isNew = false;
    place.rowId = id.toInt();
    // With three rows and the second one current, isLast is false and previousTo is the first
    // row's end; a first row keeps the default previousTo.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == id.toInt()) {
            place.isLast = i == rows.size() - 1;
            if (i > 0) place.previousTo = rows[i - 1].toDate;
        }
    return place;
}

void TfrmLeavesSicks::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    // Without tabs or a person set there is nothing to link.
    if (!m_set || !m_leaves) return;
    const auto show = [this] { Guarded(this, [this] { showPersonRows(); }); };
    connect(m_set, &RecordSet::currentChanged, this, show);
    connect(m_set, &RecordSet::dataReset, this, show);
    // Both row sets get an empty PERSON_ID before the lists take them; showPersonRows then sets
    // the current person.
    for (DataSet* rows : {m_leavesSet, m_sicksSet}) rows->setParam(QStringLiteral("PERSON_ID"), QVariant());
    m_leaves->SetDataSet(m_leavesSet);
    m_sicks->SetDataSet(m_sicksSet);
    // The leave-order command follows the leaves set's rows and its current row.
    const auto update = [this] { updateOwnActions(); };
    connect(m_leavesSet, &RecordSet::dataReset, this, update);
    for (auto sig : {&RecordSet::rowInserted, &RecordSet::rowRemoved, &RecordSet::currentChanged}) connect(m_leavesSet, sig, this, update);
    showPersonRows();
}

void TfrmLeavesSicks::FitToContent()
{
    TfrmBaseMasterDBGridForm::FitToContent();
    GrowToHold(this, 600);
}

void TfrmLeavesSicks::showPersonRows()
{
    // While the person row is being edited, the tabs keep their rows.
    if (!m_set || m_set->isEditing()) return;
    // With no current person the parameter is null.
    const QVariant person = m_set->isActive() && m_set->recNo() >= 0 ? m_set->value(QStringLiteral("ID")) : QVariant();
    for (auto [set, list] : {std::pair{m_leavesSet, m_leaves}, std::pair{m_sicksSet, m_sicks}}) {
        // A set that is already open for this person is not read again, so repeated current-row
        // signals for one person cost nothing.
        if (set->isActive() && set->param(QStringLiteral("PERSON_ID")) == person) continue;
        set->setParam(QStringLiteral("PERSON_ID"), person);
        Reopen(*set);
        // New rows need a person to belong to.
        list->setReadOnly(person.isNull() || !canEditByRights());
    }
    updateOwnActions();
}

void TfrmLeavesSicks::updateOwnActions()
{
    // Printing an order needs at least one leave row.
    if (aPrintLeaveOrder) aPrintLeaveOrder->setEnabled(m_leavesSet && m_leavesSet->isActive() && m_leavesSet->recordCount() > 0);
}

void TfrmLeavesSicks::printLeaveOrder()
{
    if (!m_leavesSet || m_leavesSet->recNo() < 0 || !m_fs.dm) return;
    // The print values are read by the current leave's ID.
    TfrmQRCustomPreview::Show(LeaveOrderForm(ReadLeavePrintValues(*m_fs.dm, m_leavesSet->value(QStringLiteral("ID")).toInt())), this, false);
}

void OpenLeavesSicks(Tdm& dm, SharedDataSets& data)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("LEAVES_SICKS"));
    // The persons dataset is shared: it is looked up among data's children by name, and it is
    // created, with data as its parent, only the first time.
    auto* set = qobject_cast<DataSet*>(data.findChild<QObject*>(QStringLiteral("tbPersonsList")));
    if (!set) {
        set = CreatePersonsDataSet(data, &data);
        set->setObjectName(QStringLiteral("tbPersonsList"));
    }
    OpenListWindow<TfrmLeavesSicks>(fs, set);
}
