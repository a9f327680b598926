/*
 * Builds the FEES list windows and the filter strip above them. FeeFilterPanel holds a person
 * choice, a from month and a to month and, when built with a year, a by-year switch with its year.
 * Every step or choice refreshes the panel's texts and enabled controls in show() and then emits
 * changed. TfrmFeeRows writes the panel's person and range into its dataset through SetFeesFilter,
 * once when the dataset is handed over and again on each changed, when it also reopens the set.
 * TfrmFees adds three print commands whose enabling follows both the rows and the filter;
 * TfrmSelfIns only supplies its own edit dialog.
 */
#include "fee_lists.h"

#include "fee_data.h"
#include "fee_dialogs.h"
#include "fee_certificates.h"
#include "fee_store.h"
#include "forms_env.h"
#include "month_stepper.h"
#include "report/preview.h"

#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace personnel;

namespace {
// Any day of a month maps to the 1st of that month; the panel keeps its months in this form, so
// stepping by whole months always lands on a 1st.
QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }
}

// ------------------------------------------------------------------ the filter strip

FeeFilterPanel::FeeFilterPanel(Tdm& dm, bool withYear, QWidget* parent)
    : QWidget(parent), m_from(monthStart(QDate::currentDate())), m_to(m_from), m_year(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("pnlFilter"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Лице"), this));
    m_persons = new QComboBox(this);
    m_persons->setObjectName(QStringLiteral("cbPerson"));
    m_persons->setMinimumWidth(260);
    // Item 0 is blank and stands for every person: personId() returns null while it is chosen.
    m_persons->addItem(QString());
    DataSet* persons = CreatePersonChoiceDataSet(dm, this);
    persons->open();
    // Column 1 of each person row becomes the shown text and column 0 the item data that
    // personId() returns; once the box is filled, the dataset is deleted.
    for (int i = 0; i < persons->recordCount(); ++i)
        m_persons->addItem(persons->rowValue(i, 1).toString(), persons->rowValue(i, 0));
    delete persons;
    layout->addWidget(m_persons);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("От"), this));
    // Each stepper calls back with a signed count of months; show() enables and disables these
    // edits by the object names set next.
    m_fromText = AddMonthStepper(this, layout, [this](int m) { stepFrom(m); });
    m_fromText->setObjectName(QStringLiteral("edFrom"));
    layout->addWidget(new QLabel(QStringLiteral("До"), this));
    m_toText = AddMonthStepper(this, layout, [this](int m) { stepTo(m); });
    m_toText->setObjectName(QStringLiteral("edTo"));
    if (withYear) {
        layout->addSpacing(12);
        m_byYear = new QCheckBox(QStringLiteral("За година на изплащане"), this);
        m_byYear->setObjectName(QStringLiteral("chkByYear"));
        layout->addWidget(m_byYear);
        m_yearText = new QLineEdit(this);
        m_yearText->setObjectName(QStringLiteral("edYear"));
        m_yearText->setReadOnly(true);
        m_yearText->setFixedWidth(60);
        layout->addWidget(m_yearText);
        // Up adds a year and down takes one away; the step is copied into a plain int so the click
        // lambda captures it by value.
        for (auto [arrow, name, step] : {std::tuple{Qt::UpArrow, "btnNextYear", 1}, std::tuple{Qt::DownArrow, "btnPriorYear", -1}}) {
            auto* b = new QToolButton(this);
            b->setArrowType(arrow);
            b->setObjectName(QLatin1String(name));
            const int years = step;
            connect(b, &QToolButton::clicked, this, [this, years] { Guarded(this, [&] { stepYear(years); }); });
            layout->addWidget(b);
        }
        // Switching between month and year mode changes both the enabled controls and the range
        // that from() and to() return, so the list is filtered again.
        connect(m_byYear, &QCheckBox::toggled, this, [this] {
            show();
            Q_EMIT changed();
        });
    }
    layout->addStretch();
    connect(m_persons, &QComboBox::currentIndexChanged, this, &FeeFilterPanel::changed);
    // This call reaches the panel's own show(), not QWidget::show: it writes the month and year
    // texts and sets which controls are enabled.
    show();
}

// Only a real person gives an id; the blank item gives a null QVariant.
QVariant FeeFilterPanel::personId() const { return m_persons->currentIndex() > 0 ? m_persons->currentData() : QVariant(); }
// False when the panel was built without the year controls, because m_byYear then stays null.
bool FeeFilterPanel::byYear() const { return m_byYear && m_byYear->isChecked(); }
// In year mode the range is the whole of m_year, from 1 January to 31 December. Otherwise it runs
// from the 1st of the from month to the last day of the to month; a to month starting on the 1st
// of February ends on the 28th or 29th. The two months are stepped independently, so from can come
// after to.
QDate FeeFilterPanel::from() const { return byYear() ? QDate(m_year, 1, 1) : m_from; }
QDate FeeFilterPanel::to() const { return byYear() ? QDate(m_year, 12, 31) : m_to.addMonths(1).addDays(-1); }

// Each step re-shows the texts and emits changed, which makes the owning list re-read its rows.
void FeeFilterPanel::stepFrom(int months)
{
    m_from = m_from.addMonths(months);
    show();
    Q_EMIT changed();
}

void FeeFilterPanel::stepTo(int months)
{
    m_to = m_to.addMonths(months);
    show();
    Q_EMIT changed();
}

void FeeFilterPanel::stepYear(int years)
{
    m_year += years;
    show();
    Q_EMIT changed();
}

// Controls are found by object name among all of the panel's children. The month edits and month
// buttons are enabled only outside year mode, and the year edit and year buttons only inside it.
// In a panel without year controls the year names match nothing.
void FeeFilterPanel::show()
{
    m_fromText->setText(MonthText(m_from));
    m_toText->setText(MonthText(m_to));
    if (m_yearText) m_yearText->setText(QString::number(m_year));
    const bool months = !byYear();
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n == QLatin1String("edFrom") || n == QLatin1String("edTo") || n == QLatin1String("btnNextMonth") ||
            n == QLatin1String("btnPriorMonth"))
            w->setEnabled(months);
        if (n == QLatin1String("edYear") || n == QLatin1String("btnNextYear") || n == QLatin1String("btnPriorYear"))
            w->setEnabled(!months);
    }
}

// ------------------------------------------------------------------ the lists

TfrmFeeRows::TfrmFeeRows(Tdm& dm, const FormStrings& fs, bool withYear, QWidget* parent)
    : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm), m_filter(new FeeFilterPanel(dm, withYear, this))
{
    m_layout->insertWidget(1, m_filter);
    refreshAfterCommit = true;
    connect(m_filter, &FeeFilterPanel::changed, this, [this] { Guarded(this, [this] { applyFilter(); }); });
}

void TfrmFeeRows::SetDataSet(RecordSet* set)
{
    // The filter goes onto the dataset before the base class takes it, so the dataset carries the
    // panel's person and range from the start. A RecordSet that is not a DataSet is passed on
    // unfiltered.
    if (auto* db = qobject_cast<DataSet*>(set))
        SetFeesFilter(*db, m_filter->personId(), m_filter->byYear(), m_filter->from(), m_filter->to());
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    if (!m_set) return;
    // Inserts, removals, resets and state changes of the set can each change what a subclass
    // enables, so every one of them re-runs updateOwnActions.
    for (auto sig : {&RecordSet::rowInserted, &RecordSet::rowRemoved}) connect(m_set, sig, this, [this] { updateOwnActions(); });
    for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(m_set, sig, this, [this] { updateOwnActions(); });
    updateOwnActions();
}

void TfrmFeeRows::applyFilter()
{
    // Without a DataSet there is nothing to filter; with one, the new parameters only take effect
    // through Reopen.
    DataSet* set = dbDataSet();
    if (!set) return;
    SetFeesFilter(*set, m_filter->personId(), m_filter->byYear(), m_filter->from(), m_filter->to());
    Reopen(*set);
    updateOwnActions();
}

TfrmFees::TfrmFees(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmFeeRows(dm, fs, true, parent)
{
    setObjectName(QStringLiteral("frmFees"));
    // Builds one command whose tooltip and status tip are both the hint, with an object name to
    // find it by.
    const auto add = [this](const QString& caption, const QString& hint, const char* name, const QKeySequence& key,
                            std::function<void()> run) {
        QAction* a = addCommand(caption, key, std::move(run));
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    aSmetka = add(QStringLiteral("Печат на сметка"), QStringLiteral("Печат на сметка"), "aSmetka", QKeySequence(Qt::Key_F12),
                  [this] { printAccount(); });
    aSB = add(QStringLiteral("Служебна бележка"), QStringLiteral("Печат на служебна бележка"), "aSB", {},
              [this] { printCertificate(); });
    aSbAll = add(QStringLiteral("Обща служебна бележка"), QStringLiteral("Печат на служебна бележка за период"), "aSbAll", {},
                 [this] { printYearCertificate(); });
    placeAfterEditing({aSmetka, aSB, aSbAll});
    // The yearly certificate follows the filter as well as the rows.
    connect(m_filter, &FeeFilterPanel::changed, this, [this] { updateOwnActions(); });
    // The factory captures the Tdm by pointer, so every edit opens a new TfrmEditFees over the
    // same data module.
    Tdm* db = &dm;
    editDialog = [db](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditFees(*db, p); };
}

void TfrmFees::updateOwnActions()
{
    // Printing needs an open, non-empty set that is not being edited. The yearly certificate also
    // needs one chosen person and year mode, the same conditions that printYearCertificate checks.
    const bool rows = m_set && m_set->isActive() && !m_set->isEmpty() && !m_set->isEditing();
    aSmetka->setEnabled(rows);
    aSB->setEnabled(rows);
    aSbAll->setEnabled(rows && !m_filter->personId().isNull() && m_filter->byYear());
}

void TfrmFees::printAccount()
{
    // A recNo() below zero means there is no current row, so nothing is printed.
    if (!m_set || m_set->recNo() < 0) return;
    TfrmQRCustomPreview::Show(FeeAccountForm(m_dm.Transaction, *m_set, m_set->recNo()), this, false);
}

void TfrmFees::printCertificate()
{
    if (!m_set || m_set->recNo() < 0) return;
    TfrmQRCustomPreview::Show(FeeIncomeForm(m_dm.Transaction, *m_set, m_set->recNo()), this, false);
}

void TfrmFees::printYearCertificate()
{
    if (!m_set || m_set->isEmpty() || m_filter->personId().isNull() || !m_filter->byYear()) return;
    // In year mode from() is 1 January of the chosen year, so its year is the year of the
    // certificate.
    TfrmQRCustomPreview::Show(FeeYearIncomeForm(m_dm.Transaction, *m_set, m_filter->personId().toInt(), m_filter->from().year()),
                              this, false);
}

TfrmSelfIns::TfrmSelfIns(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmFeeRows(dm, fs, false, parent)
{
    setObjectName(QStringLiteral("frmSelfIns"));
    Tdm* db = &dm;
    editDialog = [db](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditSelfIns(*db, p); };
}

namespace {

// Opens (or brings forward) the list of class W over FEES rows of `kind`.
template <typename W>
void openFeeRows(Tdm& dm, SharedDataSets& data, const QString& entity, int kind)
{
    Tdm* db = &dm;
    // The dataset starts without a parent; configure makes the new window its parent only when a
    // window is actually built.
    DataSet* set = CreateFeesDataSet(data, kind, nullptr);
    ListWindowOptions o;
    o.configure = [set](TfrmBaseMasterDBGridForm& f) { set->setParent(&f); };
    OpenListWindow(W::staticMetaObject.className(), [db](const FormStrings& f) { return new W(*db, f); },
                   GetFormStrings(dm, entity), set, o);
    // An open window of the kind was brought forward instead.
    if (!set->parent()) delete set;
}

} // namespace

// Fee accounts are rows of kind 1 shown with the form strings of FEES; self-insured amounts below
// are rows of kind 2 under FEES_2.
void OpenFees(Tdm& dm, SharedDataSets& data) { openFeeRows<TfrmFees>(dm, data, QStringLiteral("FEES"), 1); }

void OpenSelfIns(Tdm& dm, SharedDataSets& data) { openFeeRows<TfrmSelfIns>(dm, data, QStringLiteral("FEES_2"), 2); }
