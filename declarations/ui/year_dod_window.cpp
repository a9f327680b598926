/*
 * Builds the annual tax equalisation window: a year spin box with its create, compute and delete
 * commands, the year's rows in m_rows above, and the current row's monthly settlements in
 * m_settled below. reload pulls the year's rows from YearDodStore into m_data and rebuilds m_rows
 * from them. showSettlements then looks up the m_data entry whose ID matches the current row, so
 * m_data has to stay in step with m_rows. Every year command goes through run, which reloads
 * afterwards. The edit dialog saves its four amounts through the same store, and afterEdit reloads
 * the window onto the edited person.
 */
#include "year_dod_window.h"

#include "forms_env.h"
#include "message_box.h"
#include "user_info.h"

#include "db/tdm.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QApplication>
#include <QColor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background colour of the rows whose OPEN field is 1.
const QColor kOpenColour(255, 221, 221);

struct Column {
    const char* name;
    const char* label;
};
// These are the Float columns between EGN and NOTE, in grid order. Each gets a two-decimal format,
// and reload sets each one by name.
const Column kAmounts[] = {
    {"MINUS_TAXABLE", "Намалява облагаемата сума|За деца"},
    {"MINUS_TAXABLE_S", "Намалява облагаемата сума|За деца с увреждания"},
    {"OTHER_TAXABLE", "Облагаеми по други договори"},
    {"OTHER_PAYED", "Платен ДОД по други договори"},
    {"TAXABLE", "Облагаеми"},
    {"PAYED", "Платен ДОД"},
    {"FINAL_DOD", "Окончателен ДОД"},
    {"REST", "Разлика"},
    {"RETURNED", "Възстановен ДОД"},
};

// Before the year is computed, this leaves the cell null, so it shows blank and not 0.
QVariant amountOrNull(bool computed, double x) { return computed ? QVariant(x) : QVariant(); }

}

TfrmYearDod::TfrmYearDod(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmYearDod"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Годишна корекция ДОД") : fs.fsCaption);
    m_dm.Transaction.ensureStarted();
    // The transaction is started before the TDMR is built on the database and that transaction.
    // m_store is built on *m_dmr, and m_store is declared after m_dmr, so it is destroyed first.
    m_dmr = std::make_unique<TDMR>(m_dm.Database, m_dm.Transaction);
    m_store = std::make_unique<YearDodStore>(*m_dmr, WindowPrompt());
    // Rows are never added or deleted one by one; they come only from the year commands.
    hideCommand(actNew);
    hideCommand(actDelete);

    m_toolBar->addSeparator();
    // Each year command works on the spin box's current year, and run reloads the grid afterwards.
    actCreate = addCommand(QStringLiteral("Създаване"), {}, [this] { run([this] { m_store->Create(m_year->value()); }); });
    actCreate->setToolTip(QStringLiteral("Създаване на данни за нова година"));
    actCompute = addCommand(QStringLiteral("Изчисление"), {}, [this] { run([this] { m_store->Compute(m_year->value()); }); });
    actCompute->setToolTip(QStringLiteral("Изчисление на ДОД"));
    actDeleteYear = addCommand(QStringLiteral("Изтриване"), {}, [this] { run([this] { m_store->DeleteYear(m_year->value()); }); });
    actDeleteYear->setToolTip(QStringLiteral("Изтриване на всички данни за годината"));
    // Object names are "act" plus the caption, for example "actИзтриване".
    for (QAction* a : {actCreate, actCompute, actDeleteYear}) a->setObjectName(QStringLiteral("act") + a->text());

    auto* yearPanel = new QWidget(this);
    auto* yl = new QHBoxLayout(yearPanel);
    yl->setContentsMargins(4, 2, 4, 2);
    yl->addWidget(new QLabel(QStringLiteral("Година"), yearPanel));
    m_year = new QSpinBox(yearPanel);
    m_year->setObjectName(QStringLiteral("edYear"));
    // The range is 2000 to 2100, and the box starts at the current year.
    m_year->setRange(2000, 2100);
    m_year->setValue(QDate::currentDate().year());
    // Typed years are not taken: the arrows step the year.
    if (auto* text = m_year->findChild<QLineEdit*>()) text->setReadOnly(true);
    yl->addWidget(m_year);
    // The year's commands beside the year, where they cannot slip behind the toolbar's edge.
    for (QAction* a : {actCreate, actCompute, actDeleteYear}) {
        auto* b = new QToolButton(yearPanel);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        yl->addWidget(b);
    }
    yl->addStretch(1);
    // The year panel goes at index 1 of the window's layout.
    m_layout->insertWidget(1, yearPanel);

    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("mYearDod"));
    // ID matches the row with its m_data entry (used by showSettlements and SaveInputs), and
    // PERSON_ID is used to find the person again after a reload. Both are hidden below.
    m_rows->addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
    m_rows->addField(QStringLiteral("PERSON_ID"), FbColumn::Kind::Integer);
    m_rows->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    m_rows->addField(QStringLiteral("SURNAME"), FbColumn::Kind::Text, 30, QStringLiteral("Презиме"));
    m_rows->addField(QStringLiteral("FAMILY"), FbColumn::Kind::Text, 30, QStringLiteral("Фамилия"));
    m_rows->addField(QStringLiteral("EGN"), FbColumn::Kind::Text, 10, QStringLiteral("ЕГН"));
    for (const Column& c : kAmounts) m_rows->addField(QLatin1String(c.name), FbColumn::Kind::Float, 0, QString::fromUtf8(c.label));
    m_rows->addField(QStringLiteral("NOTE"), FbColumn::Kind::Text, 100, QStringLiteral("Забележка"));
    // OPEN holds 1 or 0 from YearDodRow::open and only drives the row colour.
    m_rows->addField(QStringLiteral("OPEN"), FbColumn::Kind::Integer);
    for (const char* hidden : {"ID", "PERSON_ID", "OPEN"}) m_rows->fieldSettings(QLatin1String(hidden)).visible = false;
    for (const Column& c : kAmounts) m_rows->fieldSettings(QLatin1String(c.name)).displayFormat = QStringLiteral("0.00");
    m_rows->open();

    m_settled = new MemTable(this);
    m_settled->setObjectName(QStringLiteral("mYearDodL"));
    // DAT keeps the month's date hidden, and MONTH_TEXT shows it as text.
    m_settled->addField(QStringLiteral("DAT"), FbColumn::Kind::Date, 0, QStringLiteral("Месец"));
    m_settled->addField(QStringLiteral("MONTH_TEXT"), FbColumn::Kind::Text, 30, QStringLiteral("Месец"));
    m_settled->addField(QStringLiteral("SUMA"), FbColumn::Kind::Float, 0, QStringLiteral("Сума"));
    m_settled->fieldSettings(QStringLiteral("DAT")).visible = false;
    m_settled->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("0.00");
    m_settled->open();

    // The list above, the month's settlements of its current person below.
    const int gridAt = m_layout->indexOf(m_grid);
    // gridAt is read before addWidget moves m_grid into the splitter, which takes it out of
    // m_layout. The splitter then goes into the grid's old place with stretch 1.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splYearDod"));
    split->addWidget(m_grid);
    auto* box = new QGroupBox(QStringLiteral(" Месечни корекции ДОД"), split);
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(2, 2, 2, 2);
    m_settledGrid = new TDBGrid(box);
    m_settledGrid->setObjectName(QStringLiteral("grdYearDodL"));
    m_settledGrid->setSortable(false);
    m_settledGrid->setDataSet(m_settled);
    bl->addWidget(m_settledGrid);
    split->addWidget(box);
    // The list gets three parts of the height and the settlements one.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    m_layout->insertWidget(gridAt, split, 1);

    SetDataSet(m_rows);
    // A row is coloured only when its OPEN value is 1.
    m_grid->model()->rowStyle = [](const RecordSet& set, int row, DataSetModel::RowStyle& style) {
        if (set.rowValue(row, set.fieldIndex(QStringLiteral("OPEN"))).toInt() == 1) style.background = kOpenColour;
    };
    // The lower grid follows the current row of the list.
    connect(m_rows, &RecordSet::currentChanged, this, [this] { showSettlements(); });
    connect(m_year, &QSpinBox::valueChanged, this, [this] { Guarded(this, [this] { reload(); }); });
    // After an edit the list is rebuilt and the cursor goes back to the edited person.
    afterEdit = [this] { reload(m_rows->value(QStringLiteral("PERSON_ID")).toInt()); };
    reload();
    resize(1000, 600);
}

TfrmYearDod::~TfrmYearDod() = default;

// The wait cursor is restored and the grid reloaded on both paths, so after a failure the grid
// shows what the store holds. The exception is then rethrown to the caller.
void TfrmYearDod::run(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        reload();
        throw;
    }
    QApplication::restoreOverrideCursor();
    reload();
}

// With no current record the person is 0, and reload then lands on the first row.
void TfrmYearDod::RefreshData() { reload(m_rows->recNo() >= 0 ? m_rows->value(QStringLiteral("PERSON_ID")).toInt() : 0); }

void TfrmYearDod::reload(int locatePerson)
{
    const int year = m_year->value();
    // m_data is replaced as a whole, and m_rows is rebuilt from it in the same order.
    m_data = m_store->Rows(year);
    m_rows->emptyTable();
    for (const YearDodRow& r : m_data) {
        m_rows->append();
        m_rows->setValue(QStringLiteral("ID"), r.id);
        m_rows->setValue(QStringLiteral("PERSON_ID"), r.personId);
        m_rows->setValue(QStringLiteral("NAME"), r.name);
        m_rows->setValue(QStringLiteral("SURNAME"), r.surname);
        m_rows->setValue(QStringLiteral("FAMILY"), r.family);
        m_rows->setValue(QStringLiteral("EGN"), r.egn);
        m_rows->setValue(QStringLiteral("MINUS_TAXABLE"), r.in.minusTaxable);
        m_rows->setValue(QStringLiteral("MINUS_TAXABLE_S"), r.in.minusTaxableS);
        m_rows->setValue(QStringLiteral("OTHER_TAXABLE"), r.in.otherTaxable);
        m_rows->setValue(QStringLiteral("OTHER_PAYED"), r.in.otherPayed);
        m_rows->setValue(QStringLiteral("TAXABLE"), amountOrNull(r.computed, r.in.taxable));
        m_rows->setValue(QStringLiteral("PAYED"), amountOrNull(r.computed, r.in.payed));
        m_rows->setValue(QStringLiteral("FINAL_DOD"), amountOrNull(r.computed, r.finalDod));
        m_rows->setValue(QStringLiteral("REST"), amountOrNull(r.computed, r.rest));
        // The returned total is filled whether or not the year has been computed.
        m_rows->setValue(QStringLiteral("RETURNED"), r.settledTotal(year));
        m_rows->setValue(QStringLiteral("NOTE"), r.note);
        m_rows->setValue(QStringLiteral("OPEN"), r.open(year) ? 1 : 0);
        m_rows->post();
    }
    // A person of 0, or one that is no longer in the year, leaves the cursor on the first row.
    if (!locatePerson || !m_rows->locate(QStringLiteral("PERSON_ID"), locatePerson)) m_rows->first();
    // The settlements are refilled explicitly here, so they match the newly located row.
    showSettlements();
    updateActions();
    updateYearActions();
}

void TfrmYearDod::showSettlements()
{
    m_settled->emptyTable();
    // With no current row the lower table stays empty.
    if (m_rows->recNo() >= 0 && m_rows->recordCount() > 0) {
        const int id = m_rows->value(QStringLiteral("ID")).toInt();
        for (const YearDodRow& r : m_data) {
            // The current row's ID picks its m_data entry. All of m_data is scanned, and only the
            // matching entry's settlements are added.
            if (r.id != id) continue;
            for (const YearDodSettlement& s : r.settled) {
                m_settled->append();
                m_settled->setValue(QStringLiteral("DAT"), s.month);
                m_settled->setValue(QStringLiteral("MONTH_TEXT"), MonthText(s.month));
                m_settled->setValue(QStringLiteral("SUMA"), s.suma);
                m_settled->post();
            }
        }
    }
    m_settled->first();
    updateYearActions();
}

void TfrmYearDod::updateYearActions()
{
    // Create needs an empty year, and compute and delete need rows; all three need edit rights.
    // For example, a year that already has rows enables only compute and delete.
    const bool empty = m_rows->recordCount() == 0;
    const bool mayAdd = canEditByRights();
    actCreate->setEnabled(empty && mayAdd);
    actCompute->setEnabled(!empty && mayAdd);
    actDeleteYear->setEnabled(!empty && mayAdd);
}

// The same dialog serves both paths, and the flag is not used.
TfrmBaseEditForm* TfrmYearDod::RunEditDialog(bool) { return new TfrmEditYearDod(*m_store, this); }

TfrmEditYearDod::TfrmEditYearDod(YearDodStore& store, QWidget* parent) : OldEdit(parent), m_store(store)
{
    setObjectName(QStringLiteral("TfrmEditYearDod"));
    // The cast takes for granted that the dialog's content layout is a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* body = new QWidget(content());
    grid->addWidget(body, 0, 0);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(body);
    m_heading->setObjectName(QStringLiteral("lblPerson"));
    QFont f = m_heading->font();
    f.setBold(true);
    m_heading->setFont(f);
    v->addWidget(m_heading);
    // Each field gets a line edit named "ed" plus the field name, bound to that field of the
    // record.
    auto edit = [this, body](QFormLayout* form, const QString& caption, const QString& field) {
        auto* e = new QLineEdit(body);
        e->setObjectName(QStringLiteral("ed") + field);
        e->setMaximumWidth(140);
        form->addRow(caption, e);
        bindControl(field, e);
    };
    auto* other = new QFormLayout;
    v->addLayout(other);
    edit(other, QStringLiteral("Облагаеми по други договори"), QStringLiteral("OTHER_TAXABLE"));
    edit(other, QStringLiteral("Платен ДОД по други договори"), QStringLiteral("OTHER_PAYED"));
    auto* box = new QGroupBox(QStringLiteral("Намалява облагаемата сума"), body);
    auto* reliefs = new QFormLayout(box);
    edit(reliefs, QStringLiteral("За деца"), QStringLiteral("MINUS_TAXABLE"));
    edit(reliefs, QStringLiteral("За деца с увреждания"), QStringLiteral("MINUS_TAXABLE_S"));
    v->addWidget(box);
}

void TfrmEditYearDod::SetDataSet(RecordSet* set)
{
    OldEdit::SetDataSet(set);
    if (!set) return;
    // The heading shows the three names on one line and the EGN on the next.
    m_heading->setText(set->value(QStringLiteral("NAME")).toString() + QLatin1Char(' ') + set->value(QStringLiteral("SURNAME")).toString() +
                       QLatin1Char(' ') + set->value(QStringLiteral("FAMILY")).toString() + QStringLiteral("\nЕГН: ") +
                       set->value(QStringLiteral("EGN")).toString());
}

void TfrmEditYearDod::PostRecord()
{
    RecordSet* set = dataSet();
    if (!set || !set->isEditing()) return;
    // Each amount is read from the record and rounded to two places with roundx.
    auto amount = [set](const char* f) { return roundx(2, set->value(QLatin1String(f)).toDouble()); };
    YearDodInputs in;
    in.otherTaxable = amount("OTHER_TAXABLE");
    in.otherPayed = amount("OTHER_PAYED");
    in.minusTaxable = amount("MINUS_TAXABLE");
    in.minusTaxableS = amount("MINUS_TAXABLE_S");
    // The inputs are saved by the row's ID before the record is posted, so if SaveInputs throws,
    // the record is not posted.
    m_store.SaveInputs(set->value(QStringLiteral("ID")).toInt(), in);
    set->post();
}

TfrmYearDod* OpenYearDod(Tdm& dm)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("YEAR_DOD"));
    // An open window with the same form strings is reused: it is activated in the MDI area and
    // returned, and no second one is created.
    if (TfrmBaseMasterForm* open = FindOpenWindow(TfrmYearDod::staticMetaObject.className(), fs)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && Env().mdi) Env().mdi->setActiveSubWindow(sub);
        return qobject_cast<TfrmYearDod*>(open);
    }
    CheckViewRight(fs);
    auto* w = new TfrmYearDod(dm, fs);
    // The window is deleted on close; inside an MDI area, so is its sub-window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (Env().mdi) {
        QMdiSubWindow* sub = Env().mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(1000, 620);
    }
    w->show();
    return w;
}
