/*
 * The edit dialogs of a fee account and of a self-insured amount, on a shared base that lays out
 * its controls on a grid of two label/control column pairs. Each pair counts its next free row in
 * m_rows. The month the row is for lives in m_month; a stepper moves it, and it is written to
 * FOR_MONTH only in BeforeSave or before a calculation. row() and setRow() carry the record to a
 * FeeRow and back so that the FeeStore can calculate the figures. m_filling is set while controls
 * are loaded, and the change handlers hold back their effects then.
 */
#include "fee_dialogs.h"

#include "fee_data.h"
#include "fee_store.h"
#include "forms_env.h"
#include "message_box.h"
#include "month_stepper.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace fees;
using namespace personnel;

namespace {

// Every month value is kept on day 1.
QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

// ------------------------------------------------------------------ shared

FeeDialog::FeeDialog(Tdm& dm, QWidget* parent)
    : TfrmBaseEditForm(parent), m_dm(dm), m_store(std::make_unique<FeeStore>(dm.Database, dm.Transaction))
{
    // The base form's numbering and uniqueness flags are off; fee numbers are handled in Validate
    // and PostRecord.
    autoNumbering = false;
    uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
}

FeeDialog::~FeeDialog() = default;

// Precondition: content()'s layout is a QGridLayout, since static_cast does not check it.
QGridLayout* FeeDialog::grid() const { return static_cast<QGridLayout*>(content()->layout()); }

QLineEdit* FeeDialog::addEdit(const QString& field, const QString& caption, bool readOnly, int column)
{
    auto* e = new QLineEdit(content());
    e->setObjectName(QStringLiteral("ed") + field);
    e->setFixedWidth(110);
    e->setReadOnly(readOnly);
    // Read-only edits show calculated figures; they are right-aligned and never take focus.
    if (readOnly) {
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
    }
    auto* label = new QLabel(caption, content());
    label->setBuddy(e);
    // Pair 0 or 1 takes grid columns 0–1 or 2–3. The first call for pair 1 puts the label at row
    // m_rows[1], grid column 2, and the edit in column 3, then advances that pair's row.
    const int row = m_rows[column]++;
    grid()->addWidget(label, row, 2 * column);
    grid()->addWidget(e, row, 2 * column + 1, Qt::AlignLeft);
    bindControl(field, e);
    return e;
}

QCheckBox* FeeDialog::addCheck(const QString& field, const QString& caption, int column)
{
    auto* c = new QCheckBox(caption, content());
    c->setObjectName(QStringLiteral("ed") + field);
    // A check box carries its own caption, so it takes only the control column of its pair.
    grid()->addWidget(c, m_rows[column]++, 2 * column + 1);
    bindControl(field, c);
    return c;
}

TfmLookupFrame* FeeDialog::addLookup(const QString& field, const QString& caption, DataSet* list)
{
    auto* frame = new TfmLookupFrame(content());
    frame->setObjectName(QStringLiteral("fm") + field);
    frame->setCaption(caption);
    // The frame's own caption label is hidden; the grid label to its left takes its place.
    frame->findChild<QLabel*>()->hide();
    frame->setLookup(list);
    // Lookups always go in the first pair and span grid columns 1 to 3.
    const int row = m_rows[0]++;
    grid()->addWidget(new QLabel(caption, content()), row, 0);
    grid()->addWidget(frame, row, 1, 1, 3);
    bindLookup(field, frame);
    return frame;
}

void FeeDialog::addMonth(const QString& caption)
{
    auto* panel = new QWidget(content());
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The month is bound to no field: the stepper only calls stepMonth, and the text shows
    // m_month.
    m_monthText = AddMonthStepper(panel, layout, [this](int months) { stepMonth(months); });
    m_monthText->setObjectName(QStringLiteral("edFOR_MONTH"));
    layout->addStretch();
    const int row = m_rows[0]++;
    grid()->addWidget(new QLabel(caption, content()), row, 0);
    grid()->addWidget(panel, row, 1, 1, 3);
}

void FeeDialog::stepMonth(int months)
{
    // Because m_month is always day 1, adding months never clips a day: one step back from the
    // first of January gives the first of December of the year before.
    m_month = m_month.addMonths(months);
    m_monthText->setText(MonthText(m_month));
    // monthChanged lets a subclass react after the text is updated.
    monthChanged();
}

void FeeDialog::SetDataSet(RecordSet* set)
{
    // m_filling also covers the base SetDataSet, so handlers fired by loading the controls do not
    // act on the row.
    m_filling = true;
    TfrmBaseEditForm::SetDataSet(set);
    const QDate stored = set ? set->value(QStringLiteral("FOR_MONTH")).toDate() : QDate();
    // A row without FOR_MONTH, such as a new one, starts on the current month.
    m_month = stored.isValid() ? monthStart(stored) : monthStart(QDate::currentDate());
    // Without addMonth there is no month text to update.
    if (m_monthText) m_monthText->setText(MonthText(m_month));
    m_filling = false;
}

void FeeDialog::BeforeSave()
{
    TfrmBaseEditForm::BeforeSave();
    // Written only while editing, because the month never passes through a bound control.
    if (RecordSet* s = dataSet(); s && s->isEditing()) s->setValue(QStringLiteral("FOR_MONTH"), m_month);
}

FeeRow FeeDialog::row() const
{
    RecordSet* s = dataSet();
    // Columns the record lacks read as null, so the same conversion serves both kinds of row.
    return FeeRowFromColumns([s](const QString& c) { return s->hasField(c) ? s->value(c) : QVariant(); });
}

void FeeDialog::setRow(const FeeRow& r)
{
    RecordSet* s = dataSet();
    FeeRowToColumns(r, [s](const QString& c, const QVariant& v) {
        // ID is never written back, nor any column the record lacks, and only values that differ
        // are set.
        if (c != QLatin1String("ID") && s->hasField(c) && s->value(c) != v) s->setValue(c, v);
    });
    m_filling = true;
    // Controls are reloaded under m_filling so that the date and person handlers do not react to
    // the calculated values.
    loadControls();
    m_filling = false;
}

bool FeeDialog::refuse(const QString& field, const QString& message)
{
    ShowMessageBox(message, MsgKind::Warning);
    if (QWidget* c = controlOf(field)) c->setFocus();
    return false;
}

// ------------------------------------------------------------------ fee account

TfrmEditFees::TfrmEditFees(Tdm& dm, QWidget* parent) : FeeDialog(dm, parent)
{
    setObjectName(QStringLiteral("frmEditFees"));
    TfmLookupFrame* person = addLookup(QStringLiteral("PERSON_ID"), QStringLiteral("Лице"), CreatePersonChoiceDataSet(dm, this));
    m_contracts = new QComboBox(content());
    m_contracts->setObjectName(QStringLiteral("cbContract"));
    m_contracts->setMinimumWidth(420);
    // The contract combo is bound to FEE_CONTRACT_ID. Its items carry the contract ID as text and
    // are filled per person by SetDataSet and reloadContracts.
    const int contractRow = m_rows[0]++;
    grid()->addWidget(new QLabel(QStringLiteral("Договор"), content()), contractRow, 0);
    grid()->addWidget(m_contracts, contractRow, 1, 1, 3);
    bindControl(QStringLiteral("FEE_CONTRACT_ID"), m_contracts);
    addMonth(QStringLiteral("За месец"));
    // The second pair starts level with the date row, below the person, contract and month rows
    // that span the width.
    m_rows[1] = m_rows[0];

    m_date = addEdit(QStringLiteral("FEES_DATE"), QStringLiteral("Дата"));
    addEdit(QStringLiteral("FEES_NUMBER"), QStringLiteral("Номер"));
    addEdit(QStringLiteral("SUMA"), QStringLiteral("Сума"));
    m_percents = new QComboBox(content());
    m_percents->setObjectName(QStringLiteral("cbPERC_EXPENCE"));
    const int percentRow = m_rows[0]++;
    grid()->addWidget(new QLabel(QStringLiteral("% нормативно признати разходи"), content()), percentRow, 0);
    // The expense-percent combo holds each percent as text data, and its items depend on the year
    // of the date.
    grid()->addWidget(m_percents, percentRow, 1, Qt::AlignLeft);
    bindControl(QStringLiteral("PERC_EXPENCE"), m_percents);
    addEdit(QStringLiteral("SUMA_EXPENCE"), QStringLiteral("Нормативно признати разходи"), true);
    addEdit(QStringLiteral("TAXABLE_INCOME"), QStringLiteral("Облагаем доход по тази сметка"), true);
    auto* copy = new QPushButton(QStringLiteral(">>"), content());
    copy->setObjectName(QStringLiteral("btnCop"));
    copy->setToolTip(QStringLiteral("Копира облагаемия доход по тази сметка"));
    copy->setFixedWidth(32);
    // The >> button shares the cell of the taxable-income edit just added, right-aligned beside
    // the 110-pixel edit.
    grid()->addWidget(copy, m_rows[0] - 1, 1, Qt::AlignRight);
    addEdit(QStringLiteral("TAXABLE_PART"), QStringLiteral("Облагаема част от сумата"));
    addEdit(QStringLiteral("INSURANCE_INCOME"), QStringLiteral("Осигурителен доход"));
    addCheck(QStringLiteral("INS_ELSEWHERE"), QStringLiteral("Осигурен другаде"));

    addEdit(QStringLiteral("INSIRANCES_ALL_W"), QStringLiteral("Общо осигуровки"), true, 1);
    addEdit(QStringLiteral("DOO_W"), QStringLiteral("ДОО"), true, 1);
    addEdit(QStringLiteral("DZPO_W"), QStringLiteral("ДЗПО"), true, 1);
    addEdit(QStringLiteral("ZOV_W"), QStringLiteral("ЗОВ"), true, 1);
    addEdit(QStringLiteral("TAX_WITH_DOD"), QStringLiteral("Сума за авансово облагане"), true, 1);
    addEdit(QStringLiteral("PERC_DOD"), QStringLiteral("Процент ДОД"), true, 1);
    addEdit(QStringLiteral("DOD"), QStringLiteral("ДОД"), true, 1);
    addEdit(QStringLiteral("PAY_SUM"), QStringLiteral("Сума за получаване"), true, 1);
    m_declared = addCheck(QStringLiteral("SW30"), QStringLiteral("Декларация удържане ДОД"), 1);
    auto* calc = new QPushButton(QStringLiteral("Изчисление"), content());
    calc->setObjectName(QStringLiteral("btnCalc"));
    // The calculate button goes in the next row of the second pair, under the SW30 check.
    grid()->addWidget(calc, m_rows[1]++, 3, Qt::AlignLeft);

    // F9 and the button both trigger aCalc, so one handler runs either way; the >> button triggers
    // aCop in the same way.
    aCalc = new QAction(QStringLiteral("Изчисление"), this);
    aCalc->setObjectName(QStringLiteral("aCalc"));
    aCalc->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(aCalc);
    connect(aCalc, &QAction::triggered, this, [this] { Guarded(this, [this] { calculate(); }); });
    connect(calc, &QPushButton::clicked, aCalc, &QAction::trigger);
    aCop = new QAction(QStringLiteral(">>"), this);
    aCop->setObjectName(QStringLiteral("aCop"));
    aCop->setToolTip(QStringLiteral("Копира облагаемия доход по тази сметка"));
    addAction(aCop);
    connect(aCop, &QAction::triggered, this, [this] { Guarded(this, [this] { copyTaxableIncome(); }); });
    connect(copy, &QPushButton::clicked, aCop, &QAction::trigger);

    connect(person->combo(), &QComboBox::currentIndexChanged, this, [this] {
        Guarded(this, [this] {
            // Another person's contracts: the chosen one no longer belongs (unless the
            // dialog is still being filled, when the person may be the only one proposed).
            if (!m_filling && dataSet() && dataSet()->isEditing()) dataSet()->setValue(QStringLiteral("FEE_CONTRACT_ID"), QVariant());
            // reloadContracts then keeps the selected contract only while the dialog is filling.
            reloadContracts();
        });
    });
    // Every complete date typed decides the expense percentages and the declaration at once.
    connect(m_date, &QLineEdit::textChanged, this, [this] {
        // A year still being typed ("15.03.202") is no date yet.
        if (m_filling || ParseDate(m_date->text().trimmed()).year() < 1900) return;
        Guarded(this, [this] {
            reloadPercents();
            updateDeclaration();
        });
    });
}

void TfrmEditFees::SetDataSet(RecordSet* set)
{
    m_filling = true;
    // A new row without a payment date gets today before the lists that depend on the date are
    // filled.
    if (set && set->state() == RecordSet::State::Insert && set->value(QStringLiteral("FEES_DATE")).isNull())
        set->setValue(QStringLiteral("FEES_DATE"), QDate::currentDate());
    if (set) {
        const QVariant person = set->value(QStringLiteral("PERSON_ID"));
        // Both lists are filled for the record before the base SetDataSet loads the controls, so
        // the stored contract and percent have items to select.
        m_contracts->clear();
        for (const FeeContract& c : m_store->ContractsOf(person)) m_contracts->addItem(c.caption(), QString::number(c.id));
        // m_percentYear is cleared while the list is refilled and then set to the date's year, so
        // reloadPercents refills only when a date in another year is typed. With no date it stays
        // 0, and the first valid date reloads the list.
        m_percentYear = 0;
        const QDate date = set->value(QStringLiteral("FEES_DATE")).toDate();
        m_percents->clear();
        for (double p : m_store->ExpensePercents(date.isValid() ? date.year() : QDate::currentDate().year()))
            m_percents->addItem(FormatFloat(QStringLiteral("0.##"), p), QString::number(p));
        // A percent stored earlier stays choosable even when the year's list no longer has it.
        const QVariant stored = set->value(QStringLiteral("PERC_EXPENCE"));
        // Items are matched by QString::number of the percent, the same form they were added with.
        if (!stored.isNull() && m_percents->findData(QString::number(stored.toDouble())) < 0)
            m_percents->addItem(FormatFloat(QStringLiteral("0.##"), stored.toDouble()), QString::number(stored.toDouble()));
        m_percentYear = date.isValid() ? date.year() : 0;
    }
    FeeDialog::SetDataSet(set);
    // Runs after the base load, so the date text it reads is the record's.
    updateDeclaration();
    m_filling = false;
}

void TfrmEditFees::reloadContracts()
{
    // Without the person frame, ContractsOf is asked for a null value. The previous contract is
    // restored only while filling; after the user changes the person, no contract is selected.
    const QVariant current = m_contracts->currentData();
    auto* frame = findChild<TfmLookupFrame*>(QStringLiteral("fmPERSON_ID"));
    m_contracts->clear();
    for (const FeeContract& c : m_store->ContractsOf(frame ? frame->value() : QVariant()))
        m_contracts->addItem(c.caption(), QString::number(c.id));
    m_contracts->setCurrentIndex(m_filling ? m_contracts->findData(current) : -1);
}

void TfrmEditFees::reloadPercents()
{
    const QDate date = ParseDate(m_date->text().trimmed());
    // An invalid date, or one in the year already loaded, leaves the list as it is.
    if (!date.isValid() || date.year() == m_percentYear) return;
    m_percentYear = date.year();
    const QVariant current = m_percents->currentData();
    m_percents->clear();
    for (double p : m_store->ExpensePercents(date.year())) m_percents->addItem(FormatFloat(QStringLiteral("0.##"), p), QString::number(p));
    // The earlier percent stays selected when the new year has it; otherwise findData gives -1 and
    // none is selected.
    m_percents->setCurrentIndex(m_percents->findData(current));
}

void TfrmEditFees::updateDeclaration()
{
    const bool applies = DeclarationApplies(ParseDate(m_date->text().trimmed()));
    // When the date does not allow the declaration, the box is unchecked and disabled.
    if (!applies) m_declared->setChecked(false);
    m_declared->setEnabled(applies);
}

void TfrmEditFees::calculateRow()
{
    RecordSet* s = dataSet();
    // The stepper's month is put into the record before the row is read, because BeforeSave has
    // not run yet.
    s->setValue(QStringLiteral("FOR_MONTH"), month());
    // A flag the date does not allow is no flag.
    if (!m_declared->isEnabled()) s->setValue(QStringLiteral("SW30"), 0);
    FeeRow r = row();
    // Calculate fills in the derived figures of r and may return a warning. The figures are
    // written back first, so the warning appears over the updated dialog.
    const QString warning = m_store->Calculate(r);
    setRow(r);
    if (!warning.isEmpty()) ShowMessageBox(warning, MsgKind::Warning);
}

void TfrmEditFees::calculate()
{
    if (!dataSet() || !dataSet()->isEditing()) return;
    // Typed text reaches the record before the row is read, and a refusal stops before any figure
    // is computed.
    writeControls();
    if (const auto refusal = FeeRefusal(row())) {
        refuse(refusal->field, refusal->message);
        return;
    }
    calculateRow();
}

void TfrmEditFees::copyTaxableIncome()
{
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return;
    writeControls();
    // The taxable income of this account is copied to both the taxable part and the insurance
    // income; the controls are then reloaded under m_filling.
    const QVariant income = s->value(QStringLiteral("TAXABLE_INCOME"));
    s->setValue(QStringLiteral("TAXABLE_PART"), income);
    s->setValue(QStringLiteral("INSURANCE_INCOME"), income);
    m_filling = true;
    loadControls();
    m_filling = false;
}

bool TfrmEditFees::Validate()
{
    if (!FeeDialog::Validate()) return false;
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return true;
    const FeeRow r = row();
    if (const auto refusal = FeeRefusal(r)) return refuse(refusal->field, refusal->message);
    const bool inserting = s->state() == RecordSet::State::Insert;
    // FEES_NUMBER 0 is refused, except for an inserted row when numbering setting 5 draws the
    // number at post.
    if (r.feesNumber == 0 && !(inserting && m_store->Numbering(5).first))
        return refuse(QStringLiteral("FEES_NUMBER"), QStringLiteral("Въведете N!"));
    // An accepted row is recalculated here, so the figures saved match the inputs as validated.
    calculateRow();
    return true;
}

void TfrmEditFees::PostRecord()
{
    RecordSet* s = dataSet();
    if (s && s->state() == RecordSet::State::Insert && m_store->Numbering(5).first) {
        // Drawn in a unit of its own: a number once drawn stays used, as the register wants.
        FeeStore numbers(m_dm.Database, m_dm.WorkTransaction);
        s->setValue(QStringLiteral("FEES_NUMBER"), InTransaction(m_dm.WorkTransaction, [&] { return numbers.IssueFeeNumber(); }));
        // The drawn number is shown in the dialog before the base post stores the row.
        loadControls();
    }
    FeeDialog::PostRecord();
}

// ------------------------------------------------------------------ self-insured amount

TfrmEditSelfIns::TfrmEditSelfIns(Tdm& dm, QWidget* parent) : FeeDialog(dm, parent)
{
    setObjectName(QStringLiteral("frmEditSelfIns"));
    addLookup(QStringLiteral("PERSON_ID"), QStringLiteral("Лице"), CreatePersonChoiceDataSet(dm, this));
    // Self-insured amounts choose among the insurance types of code 12, while contracts use code
    // 14.
    addLookup(QStringLiteral("INSURANCE_TYPE_ID"), QStringLiteral("Вид осигурен"), CreateInsuranceTypesOfCodeDataSet(dm, 12, this));
    addMonth(QStringLiteral("За месец"));
    m_suma = addEdit(QStringLiteral("SUMA"), QStringLiteral("Осигурителна сума"));
    m_personalWork = addCheck(QStringLiteral("INS_ELSEWHERE"), QStringLiteral("Получава за личен труд"));
    m_personalPay = addEdit(QStringLiteral("TAX_WITH_DOD"), QStringLiteral("Сума за личен труд"));
    addEdit(QStringLiteral("FEES_DATE"), QStringLiteral("Дата на плащане"));
    // The filter below watches focus entering the personal-work pay.
    m_personalPay->installEventFilter(this);
}

bool TfrmEditSelfIns::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the pay for personal work offers the insured amount, never over what was typed.
    if (watched == m_personalPay && event->type() == QEvent::FocusIn && m_personalWork->isChecked() &&
        m_personalPay->text().trimmed().isEmpty())
        m_personalPay->setText(m_suma->text());
    return FeeDialog::eventFilter(watched, event);
}

bool TfrmEditSelfIns::Validate()
{
    if (!FeeDialog::Validate()) return false;
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return true;
    FeeRow r = row();
    // A refused row stops the save before any calculation.
    if (const auto refusal = SelfInsuranceRefusal(r, true)) return refuse(refusal->field, refusal->message);
    // The figures are recalculated and written back into the record before the save goes on.
    m_store->Calculate(r);
    setRow(r);
    return true;
}
