/*
 * Runs the month recap window. The report form's generic period controls are hidden and a month
 * stepper takes their place. The query of the month's FEES rows runs with FOR_MONTH set to the
 * chosen month, and three commands work on its result, enabled only while the query has rows. The
 * recap and the adding window share contribution totals and a heading, both read inside a
 * transaction. The payment orders come from FeeBudgetOrders for the same month.
 */
#include "fee_recap.h"

#include "fee_contributions.h"
#include "fee_data.h"
#include "message_box.h"
#include "payment_forms.h"
#include "report/preview.h"
#include "sheet_contributions.h"
#include "forms_env.h"
#include "month_stepper.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace personnel;

// m_month is always the first day of a month, starting from the current month.
TfrmFeesRecap::TfrmFeesRecap(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm), m_month(QDate::currentDate().year(), QDate::currentDate().month(), 1)
{
    setObjectName(QStringLiteral("frmFeesRecap"));
    // The rows are those of one month, not of the generic period.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, chkTo, edFrom, edTo}) w->hide();
    auto* panel = chkFrom->parentWidget();
    // The static_cast relies on the period panel having a horizontal layout; the label and the
    // stepper box go in front of its other widgets.
    auto* layout = static_cast<QHBoxLayout*>(panel->layout());
    auto* label = new QLabel(QStringLiteral("За месец"), panel);
    layout->insertWidget(0, label);
    auto* box = new QWidget(panel);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_monthText = AddMonthStepper(box, boxLayout, [this](int months) { stepMonth(months); });
    m_monthText->setObjectName(QStringLiteral("edMonth"));
    m_monthText->setText(MonthText(m_month));
    layout->insertWidget(1, box);
    setQuery(CreateFeesOfMonthDataSet(dm, this));

    m_toolBar->addSeparator();
    // Each command is added to the window, so its shortcut works, and also to the toolbar; its
    // work runs under Guarded.
    const auto add = [this](const QString& caption, const char* name, std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        m_toolBar->addAction(a);
        return a;
    };
    aRecap = add(QStringLiteral("Рекапитулация"), "aRecap", [this] { printRecap(); });
    aRecapAdd = add(QStringLiteral("Добавяне"), "aRecapAdd", [this] { openAdding(); });
    aRecapAdd->setToolTip(QStringLiteral("Рекапитулация - добавяне"));
    aRecapAdd->setStatusTip(aRecapAdd->toolTip());
    aOrders = add(QStringLiteral("Платежни"), "aOrders", [this] { printOrders(); });
    connect(query(), &RecordSet::dataReset, this, [this] { updateOwnActions(); });
    updateOwnActions();
}

// Each step reruns the report at once, so the rows always belong to the month shown.
void TfrmFeesRecap::stepMonth(int months)
{
    m_month = m_month.addMonths(months);
    m_monthText->setText(MonthText(m_month));
    RunReport();
}

bool TfrmFeesRecap::RunReport()
{
    // The parameter must be set before the base class runs the query.
    query()->setParam(QStringLiteral("FOR_MONTH"), m_month);
    const bool ran = TfrmBaseMasterReportsForm::RunReport();
    updateOwnActions();
    return ran;
}

void TfrmFeesRecap::updateOwnActions()
{
    const bool rows = query() && query()->isActive() && query()->recordCount() > 0;
    aRecap->setEnabled(rows);
    aRecapAdd->setEnabled(rows);
    aOrders->setEnabled(rows);
}

void OpenFeesRecap(Tdm& dm)
{
    Tdm* db = &dm;
    auto* w = OpenReportWindow(TfrmFeesRecap::staticMetaObject.className(),
                               [db](const FormStrings& f) { return new TfrmFeesRecap(*db, f); },
                               GetFormStrings(dm, QStringLiteral("FEES_RECAP")));
    // The report runs only when the window's query is not yet active; a recap that was already
    // open keeps its month and rows.
    if (auto* recap = qobject_cast<TfrmFeesRecap*>(w); recap && !recap->query()->isActive()) {
        recap->RunReport();
        recap->FitToContent();
    }
}

namespace {

void preview(const PrintedForm& p, QWidget* parent)
{
    TfrmQRCustomPreview* w = TfrmQRCustomPreview::Show(p.form, parent, false);
    // The form runs over its table: the table lives as long as the preview.
    if (w) QObject::connect(w, &QObject::destroyed, w, [data = p.data] {});
}

} // namespace

ContributionTotals TfrmFeesRecap::totals()
{
    FbTransaction& t = m_dm.Transaction;
    return InTransaction(t, [&] { return FeeContributionTotals(t, m_month); });
}

RecapHeading TfrmFeesRecap::heading()
{
    FbTransaction& t = m_dm.Transaction;
    const CompanySigners c = InTransaction(t, [&] { return LoadCompanySigners(t); });
    return {c.name, FeeRecapText(m_month), m_month, c.managerOffice, c.manager, c.clerk, c.cash};
}

void TfrmFeesRecap::printRecap()
{
    const ContributionTotals sums = totals();
    const RecapHeading head = heading();
    // The answer decides whether empty rows are left out of the printed recap.
    const bool dropEmpty = Confirm(QStringLiteral("Да се махнат ли празните редове"));
    preview(RecapitulationForm(sums, head, dropEmpty), this);
}

TfrmAddRecapQ* TfrmFeesRecap::openAdding()
{
    // The window is parented to the recap and shown without waiting; the caller gets it back.
    auto* w = new TfrmAddRecapQ(totals(), heading(), this);
    w->show();
    return w;
}

void TfrmFeesRecap::printOrders()
{
    FbTransaction& t = m_dm.Transaction;
    const BudgetOrders orders = InTransaction(t, [&] { return FeeBudgetOrders(t, m_month); });
    // With no orders for the month an AppError is thrown instead of showing an empty preview.
    if (orders.orders.empty()) throw AppError(QStringLiteral("Няма суми за плащане към бюджета!"));
    preview(PaymentOrdersForm(orders), this);
}
