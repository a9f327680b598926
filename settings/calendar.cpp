#include "calendar.h"

#include "base_forms.h"
#include "datasets.h"
#include "forms_env.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QPointer<TfrmCalendar> g_calendar;

// A dataset of `table` filtered by `condition` and ordered by `order`.
DataSet* filtered(const QString& table, const QString& condition, const QString& order, QObject* parent)
{
    SharedDataSets* shared = SharedData();
    if (!shared) throw AppError(QStringLiteral("Няма връзка с базата данни."));
    DataSet* set = shared->create(table, parent);
    SelectClauses clauses = GeTSelectSQLClauses(set->selectSQL());
    clauses[5] = order;
    set->setSelectSQL(AddConditionToWhereClause(clauses, condition));
    return set;
}

TfrmBaseMasterDBGridForm* pane(Tdm& dm, const QString& title, const QString& table, DataSet* set, QSplitter* splitter)
{
    auto* box = new QGroupBox(title, splitter);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* list = new TfrmBaseMasterDBGridForm(GetFormStrings(dm, table), box);
    list->setObjectName(QStringLiteral("frm") + table);
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->refreshAfterCommit = true;
    list->autoSize = false;
    list->openOnBind = false;
    list->hideCommand(list->actExit);
    layout->addWidget(list);
    splitter->addWidget(box);
    list->SetDataSet(set);
    return list;
}

} // namespace

TfrmCalendar::TfrmCalendar(Tdm& dm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Календар"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("За година"), this);
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("edYear"));
    m_year->setRange(1900, 2999);
    m_year->setValue(QDate::currentDate().year());
    caption->setBuddy(m_year);
    m_noFilter = new QCheckBox(QStringLiteral("без филтър"), this);
    m_noFilter->setObjectName(QStringLiteral("cbNoFilter"));
    top->addWidget(caption);
    top->addWidget(m_year);
    top->addWidget(m_noFilter);
    top->addStretch(1);
    layout->addLayout(top);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);

    // Null ends of a holiday's validity reach as far as any year on the screen.
    m_holidaySet = filtered(QStringLiteral("HOLIDAYS"),
                            QStringLiteral("(:ALL_YEARS = 1 or (coalesce(t.FROM_DATE, date '1000-01-01') <= :YEAR_END and "
                                           "coalesce(t.TO_DATE, date '3000-01-01') >= :YEAR_START))"),
                            QStringLiteral("t.MM, t.DD"), this);
    m_holidaySet->beforePost = [](RecordSet& r) {
        auto& set = static_cast<DataSet&>(r);
        if (r.value(QStringLiteral("DD")).isNull() || r.value(QStringLiteral("MM")).isNull()) return;
        if (HolidayOverlapsAnother(set.transaction(), r.value(QStringLiteral("ID")), r.value(QStringLiteral("DD")).toInt(),
                                   r.value(QStringLiteral("MM")).toInt(), r.value(QStringLiteral("FROM_DATE")),
                                   r.value(QStringLiteral("TO_DATE"))))
            throw AppError(QStringLiteral("Периода за почивния ден не може да се пресича с друг за същия почивен ден!"));
    };
    m_workingSet = filtered(QStringLiteral("NO_HOLIDAYS"),
                            QStringLiteral("(:ALL_YEARS = 1 or t.FOR_DATE between :YEAR_START and :YEAR_END)"),
                            QStringLiteral("t.FOR_DATE"), this);
    m_holidays = pane(dm, QStringLiteral("Празници"), QStringLiteral("HOLIDAYS"), m_holidaySet, splitter);
    m_workingDays = pane(dm, QStringLiteral("Почивни дни обявени за работни"), QStringLiteral("NO_HOLIDAYS"), m_workingSet, splitter);

    connect(m_year, &QSpinBox::valueChanged, this, [this] { Guarded(this, [this] { applyFilter(); }); });
    connect(m_noFilter, &QCheckBox::toggled, this, [this](bool on) {
        m_year->setEnabled(!on);
        Guarded(this, [this] { applyFilter(); });
    });
    applyFilter();
    resize(600, 640);
}

TfrmCalendar::~TfrmCalendar() = default;

void TfrmCalendar::applyFilter()
{
    const int year = m_year->value();
    for (DataSet* set : {m_holidaySet, m_workingSet}) {
        if (set->isEditing()) continue;
        set->setParam(QStringLiteral("ALL_YEARS"), m_noFilter->isChecked() ? 1 : 0);
        set->setParam(QStringLiteral("YEAR_START"), QDate(year, 1, 1));
        set->setParam(QStringLiteral("YEAR_END"), QDate(year, 12, 31));
        Reopen(*set, QStringLiteral("ID"));
    }
    for (TfrmBaseMasterDBGridForm* list : {m_holidays, m_workingDays}) {
        list->grid()->fitColumns();
        list->updateActions();
    }
}

void OpenCalendar(Tdm& dm)
{
    // Owned by the main window, so it lasts as long as the program's window does.
    if (!g_calendar) g_calendar = new TfrmCalendar(dm, Env().mdi ? Env().mdi->window() : QApplication::activeWindow());
    g_calendar->show();
    g_calendar->raise();
    g_calendar->activateWindow();
}
