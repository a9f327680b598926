#include "personnel_report_forms.h"

#include "forms_env.h"
#include "gridtools/grid_dialogs.h"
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

namespace {

// A term's typed value as its column's kind compares it; ConversionError when it is not one.
QVariant TermValue(FbColumn::Kind kind, const QString& text)
{
    switch (kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float: {
        bool ok = false;
        const double x = ParseFloat(text.trimmed(), &ok);
        if (!ok)
            throw ConversionError(QStringLiteral("'%1' не е валидно число").arg(text));
        return x;
    }
    case FbColumn::Kind::Date:
    case FbColumn::Kind::DateTime: {
        const QDate d = ParseDate(text.trimmed());
        if (!d.isValid())
            throw ConversionError(QStringLiteral("'%1' не е валидна дата").arg(text));
        return d;
    }
    default: return text;
    }
}

int Compare(FbColumn::Kind kind, const QVariant& a, const QVariant& b)
{
    switch (kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float: return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    case FbColumn::Kind::Date:
    case FbColumn::Kind::DateTime: return a.toDate() < b.toDate() ? -1 : a.toDate() > b.toDate() ? 1 : 0;
    default: return QString::compare(a.toString(), b.toString());
    }
}

// A term over one value, as the database would judge it: an empty value meets no comparison.
bool Meets(const ReportColumn& c, const QVariant& v, const FilterTerm& t)
{
    const bool empty = v.isNull() || (c.kind == FbColumn::Kind::Text && v.toString().isEmpty());
    switch (t.op) {
    case FilterOp::IsNull: return empty;
    case FilterOp::IsNotNull: return !empty;
    default: break;
    }
    if (empty)
        return false;
    switch (t.op) {
    case FilterOp::Contains: return v.toString().contains(t.value, Qt::CaseInsensitive);
    case FilterOp::StartsWith: return v.toString().startsWith(t.value);
    case FilterOp::Between:
        return Compare(c.kind, v, TermValue(c.kind, t.value)) >= 0 && Compare(c.kind, v, TermValue(c.kind, t.value2)) <= 0;
    default: break;
    }
    const int r = Compare(c.kind, v, TermValue(c.kind, t.value));
    switch (t.op) {
    case FilterOp::Equal: return r == 0;
    case FilterOp::NotEqual: return r != 0;
    case FilterOp::Less: return r < 0;
    case FilterOp::LessOrEqual: return r <= 0;
    case FilterOp::Greater: return r > 0;
    default: return r >= 0;
    }
}

bool RowMeets(const ReportTable& table, const QVariantList& row, const FilterState& state)
{
    bool any = false, all = true, terms = false;
    for (const FilterTerm& t : state.terms) {
        const int c = table.column(t.field);
        if (c < 0)
            continue;   // a column the report no longer has
        terms = true;
        const bool meets = Meets(table.columns[c], row.value(c), t);
        any = any || meets;
        all = all && meets;
    }
    return !terms || (state.matchAll ? all : any);
}

}  // namespace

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
    // The rows are the report's own: printing and filtering work on them, not on a query.
    filterEnabled = true;
    for (QAction* a : {actPrint, actFilter, actNoFilter})
        disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [this] { print(); }); });
    connect(actFilter, &QAction::triggered, this, [this] { Guarded(this, [this] { filter(); }); });
    connect(actNoFilter, &QAction::triggered, this, [this] { Guarded(this, [this] { clearFilter(); }); });
    updateOwnActions();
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
    m_table = InTransaction(m_dm.Transaction, [&] {
        PersonnelReportsStore store(m_dm.Database, m_dm.Transaction);
        m_from = from;
        m_to = to;
        return read(store);
    });
    showRows();
    return true;
}

void TfrmPersonnelReport::showRows()
{
    QStringList fields;
    for (const ReportColumn& c : m_table.columns)
        fields << c.field;
    if (m_rows->isActive() && m_rows->fieldNames() == fields) {
        // The same columns: the grid keeps what the operator made of them.
        m_rows->emptyTable();
    } else {
        m_rows->close();
        m_rows->clearFields();
        for (int i = 0; i < m_table.columns.size(); ++i) {
            // A text column as wide as its longest value, so the grid and the printout fit it.
            const ReportColumn& c = m_table.columns[i];
            qsizetype size = c.size;
            for (const QVariantList& row : m_table.rows)
                size = std::max(size, row.value(i).toString().size());
            m_rows->addField(c.field, c.kind, int(std::max<qsizetype>(size, 1)), c.label);
        }
        m_rows->open();
        for (const ReportColumn& c : m_table.columns)
            m_rows->fieldSettings(c.field).displayFormat = c.displayFormat;
    }
    for (const QVariantList& row : m_table.rows) {
        if (!RowMeets(m_table, row, m_filter))
            continue;
        m_rows->append();
        for (int i = 0; i < row.size(); ++i)
            m_rows->setValue(i, row[i]);
        m_rows->post();
    }
    m_rows->first();
    if (m_grid->dataSet() != m_rows) {
        m_grid->setDataSet(m_rows);
        gridTools()->bind(m_rows);
    }
    m_grid->fitColumns();
    if (!m_layoutRestored) {
        gridTools()->restoreLayout();
        m_layoutRestored = true;
    }
    updateOwnActions();
}

void TfrmPersonnelReport::updateOwnActions()
{
    updateActions();
    actFilter->setEnabled(m_rows->isActive());
    actNoFilter->setEnabled(!m_filter.terms.isEmpty());
}

QVector<FilterField> TfrmPersonnelReport::filterFields() const
{
    QVector<FilterField> fields;
    for (const ReportColumn& c : m_table.columns) {
        FilterField f;
        f.sqlName = c.field;
        f.kind = c.kind;
        f.label = c.label;
        fields.append(f);
    }
    return fields;
}

bool TfrmPersonnelReport::filter()
{
    if (!m_rows->isActive())
        return false;
    TfrmFilterDialog dialog(filterFields(), this);
    dialog.setState(m_filter);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applyFilter(dialog.state());
    return true;
}

void TfrmPersonnelReport::applyFilter(const FilterState& state)
{
    // Every typed value is checked before any row is left out.
    for (const FilterTerm& t : state.terms)
        if (const int c = m_table.column(t.field); c >= 0 && t.op != FilterOp::Contains && t.op != FilterOp::StartsWith &&
                                                    t.op != FilterOp::IsNull && t.op != FilterOp::IsNotNull) {
            TermValue(m_table.columns[c].kind, t.value);
            if (t.op == FilterOp::Between)
                TermValue(m_table.columns[c].kind, t.value2);
        }
    m_filter = state;
    showRows();
}

void TfrmPersonnelReport::clearFilter()
{
    m_filter = {};
    showRows();
}

QString TfrmPersonnelReport::filterText() const
{
    QStringList parts;
    for (const FilterTerm& t : m_filter.terms) {
        const int c = m_table.column(t.field);
        if (c < 0)
            continue;
        QString part = m_table.columns[c].label + QLatin1Char(' ') + FilterOpCaptions().value(int(t.op));
        if (t.op != FilterOp::IsNull && t.op != FilterOp::IsNotNull)
            part += QLatin1Char(' ') + t.value;
        if (t.op == FilterOp::Between)
            part += QStringLiteral(" и ") + t.value2;
        parts << part;
    }
    return parts.join(m_filter.matchAll ? QStringLiteral("; ") : QStringLiteral(" или "));
}

QString TfrmPersonnelReport::printedTitle() const
{
    const QString f = filterText();
    return f.isEmpty() ? printTitle() : printTitle() + QStringLiteral(" (") + f + QLatin1Char(')');
}

ReportForm TfrmPersonnelReport::printForm()
{
    const QVector<ExportColumn> columns = gridTools()->exportColumns();
    // The form reads the grid as shown when printed; the copy lives until the next printout.
    m_printed = GridSnapshot(*m_grid, columns);
    const QString company = InTransaction(m_dm.Transaction, [&] {
        return PersonnelReportsStore(m_dm.Database, m_dm.Transaction).CompanyName();
    });
    return GridReportForm(*m_printed, columns, {company, QString(), printedTitle(), QString()},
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
