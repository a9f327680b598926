#include "personnel_report_forms.h"

#include "forms_env.h"
#include "gridtools/grid_print.h"
#include "gridtools/grid_state.h"
#include "gridtools/grid_tools.h"
#include "personnel_reports_store.h"
#include "report/preview.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace personnel;

TfrmPersonnelReport::TfrmPersonnelReport(Tdm& dm, const FormStrings& fs, Dates dates, QWidget* parent)
    : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm), m_dates(dates)
{
    // Both dates are always part of the report: captions in place of the check boxes.
    auto* layout = static_cast<QHBoxLayout*>(chkFrom->parentWidget()->layout());
    chkFrom->hide();
    chkTo->hide();
    auto* fromLabel = new QLabel(dates == Dates::Day ? QStringLiteral("Към дата:") : QStringLiteral("От дата:"), chkFrom->parentWidget());
    fromLabel->setBuddy(edFrom);
    layout->insertWidget(layout->indexOf(edFrom), fromLabel);
    const QDate today = QDate::currentDate();
    if (dates == Dates::Day) {
        edTo->hide();
        edFrom->setText(FormatDate(today));
    } else {
        auto* toLabel = new QLabel(QStringLiteral("До дата:"), chkTo->parentWidget());
        toLabel->setBuddy(edTo);
        layout->insertWidget(layout->indexOf(edTo), toLabel);
    }
    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("mRows"));
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [this] { print(); }); });
}

QString TfrmPersonnelReport::dateText(const QDate& d)
{
    return FormatDate(d);
}

void TfrmPersonnelReport::setDates(const QDate& from, const QDate& to)
{
    edFrom->setText(FormatDate(from));
    if (to.isValid())
        edTo->setText(FormatDate(to));
}

bool TfrmPersonnelReport::RunReport()
{
    if (m_dates == Dates::Day)
        chkTo->setChecked(false);
    if (!CheckPeriod())
        return false;
    const QDate from = dateFrom().toDate();
    const QDate to = m_dates == Dates::Day ? from : dateTo().toDate();
    const ReportTable table = InTransaction(m_dm.Transaction, [&] {
        PersonnelReportsStore store(m_dm.Database, m_dm.Transaction);
        m_from = from;
        m_to = to;
        return read(store);
    });
    m_rows->close();
    m_rows->clearFields();
    for (const ReportColumn& c : table.columns)
        m_rows->addField(c.field, c.kind, c.size > 0 ? c.size : 100, c.label);
    m_rows->open();
    for (const ReportColumn& c : table.columns)
        m_rows->fieldSettings(c.field).displayFormat = c.displayFormat;
    for (const QVariantList& row : table.rows) {
        m_rows->append();
        for (int i = 0; i < row.size(); ++i)
            m_rows->setValue(i, row[i]);
        m_rows->post();
    }
    m_rows->first();
    m_grid->setDataSet(m_rows);
    gridTools()->bind(m_rows);
    m_grid->fitColumns();
    if (!m_layoutRestored) {
        gridTools()->restoreLayout();
        m_layoutRestored = true;
    }
    updateActions();
    return true;
}

ReportForm TfrmPersonnelReport::printForm()
{
    const QVector<ExportColumn> columns = gridTools()->exportColumns();
    const std::unique_ptr<MemTable> rows = GridSnapshot(*m_grid, columns);
    const QString company = InTransaction(m_dm.Transaction, [&] {
        return PersonnelReportsStore(m_dm.Database, m_dm.Transaction).CompanyName();
    });
    return GridReportForm(*rows, columns, {company, QString(), gridTools()->printTitle(printTitle()), QString()},
                          printOrientation == 1);
}

void TfrmPersonnelReport::print()
{
    if (!m_rows->isActive() || m_rows->isEmpty())
        return;
    TfrmQRCustomPreview::Show(printForm(), this, false, true);
}

// ---- the five reports

TfrmPersonsToDate::TfrmPersonsToDate(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmPersonnelReport(dm, fs, Dates::Day, parent)
{
    setObjectName(QStringLiteral("frmPersonsToDate"));
}

QString TfrmPersonsToDate::printTitle() const
{
    return QStringLiteral("Персонал към ") + dateText(from());
}

ReportTable TfrmPersonsToDate::read(PersonnelReportsStore& store)
{
    return store.PersonsToDate(from());
}

TfrmFinishingContracts::TfrmFinishingContracts(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmPersonnelReport(dm, fs, Dates::Day, parent)
{
    setObjectName(QStringLiteral("frmFinishingContracts"));
}

QString TfrmFinishingContracts::printTitle() const
{
    return QStringLiteral("Изтичащи договори към ") + dateText(from());
}

ReportTable TfrmFinishingContracts::read(PersonnelReportsStore& store)
{
    return store.FinishingContracts(from());
}

TfrmTerminatedContracts::TfrmTerminatedContracts(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmPersonnelReport(dm, fs, Dates::Period, parent)
{
    setObjectName(QStringLiteral("frmTerminatedContracts"));
}

QString TfrmTerminatedContracts::printTitle() const
{
    return QStringLiteral("Прекратени договори в периода от ") + dateText(from()) + QStringLiteral(" до ") + dateText(to());
}

ReportTable TfrmTerminatedContracts::read(PersonnelReportsStore& store)
{
    return store.TerminatedContracts(from(), to());
}

TfrmLeavesReport::TfrmLeavesReport(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmPersonnelReport(dm, fs, Dates::Period, parent)
{
    setObjectName(QStringLiteral("frmLeavesReport"));
}

QString TfrmLeavesReport::printTitle() const
{
    return QStringLiteral("Отпуски в периода от ") + dateText(from()) + QStringLiteral(" до ") + dateText(to());
}

ReportTable TfrmLeavesReport::read(PersonnelReportsStore& store)
{
    return store.LeavesInPeriod(from(), to());
}

TfrmPractice::TfrmPractice(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmPersonnelReport(dm, fs, Dates::Period, parent)
{
    setObjectName(QStringLiteral("frmPractice"));
}

QString TfrmPractice::printTitle() const
{
    return QStringLiteral("Кръгла година стаж в периода от ") + dateText(from()) + QStringLiteral(" до ") + dateText(to());
}

ReportTable TfrmPractice::read(PersonnelReportsStore& store)
{
    return store.WholeYears(from(), to());
}

// ---- openers

namespace {

template <typename T>
void OpenPersonnelReport(Tdm& dm, const char* entity)
{
    Tdm* db = &dm;
    auto* w = OpenReportWindow(T::staticMetaObject.className(), [db](const FormStrings& f) { return new T(*db, f); },
                               GetFormStrings(dm, QLatin1String(entity)));
    // A newly opened report shows its rows for the proposed dates at once.
    if (auto* report = qobject_cast<T*>(w); report && !report->result()->isActive()) {
        report->RunReport();
        report->FitToContent();
    }
}

}  // namespace

void OpenPersonsToDate(Tdm& dm) { OpenPersonnelReport<TfrmPersonsToDate>(dm, "PERSONS_TO_DATE"); }
void OpenFinishingContracts(Tdm& dm) { OpenPersonnelReport<TfrmFinishingContracts>(dm, "FINISHING_CONTRACTS"); }
void OpenTerminatedContracts(Tdm& dm) { OpenPersonnelReport<TfrmTerminatedContracts>(dm, "TERMINATED_CONTRACTS"); }
void OpenLeavesReport(Tdm& dm) { OpenPersonnelReport<TfrmLeavesReport>(dm, "REPORT_LEAVES"); }
void OpenPractice(Tdm& dm) { OpenPersonnelReport<TfrmPractice>(dm, "PRACTICE"); }
