#include "statistics.h"

#include "forms_env.h"
#include "report/preview.h"
#include "report/report.h"
#include "statistics_store.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolBar>
#include <QToolButton>

namespace {

// A month box with its arrows; `step` gets +1 or -1.
QLineEdit* AddMonthBox(QWidget* panel, QBoxLayout* layout, const QString& caption, const char* name,
                       std::function<void(int)> step)
{
    layout->addWidget(new QLabel(caption, panel));
    auto* box = new QLineEdit(panel);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFixedWidth(140);
    layout->addWidget(box);
    for (int months : {1, -1}) {
        auto* b = new QToolButton(panel);
        b->setArrowType(months > 0 ? Qt::UpArrow : Qt::DownArrow);
        QObject::connect(b, &QToolButton::clicked, panel, [panel, step, months] { Guarded(panel, [&] { step(months); }); });
        layout->addWidget(b);
    }
    return box;
}

}  // namespace

TfrmStatistics::TfrmStatistics(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Статистика"));
    setObjectName(QStringLiteral("frmStatistics"));
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const char* name, const QString& caption, const QString& hint, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, run); });
        return a;
    };
    add("aShow0", QStringLiteral("Наличност, приемане, напускане, среден списъчен брой"),
        QStringLiteral("Наличност, приемане, напускане, среден списъчен брой"), [this] { showHeadcount(); });
    add("aExit", QStringLiteral("Изход"), QStringLiteral("Изход"), [this] { reject(); });

    auto* form = new QVBoxLayout(this);
    form->addWidget(bar);
    auto* period = new QHBoxLayout;
    m_fromBox = AddMonthBox(this, period, QStringLiteral("От"), "edFrom", [this](int s) { setPeriod(m_from.addMonths(s), m_to); });
    m_toBox = AddMonthBox(this, period, QStringLiteral("До"), "edTo", [this](int s) { setPeriod(m_from, m_to.addMonths(s)); });
    period->addStretch();
    form->addLayout(period);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cbGroup"));
    m_group->addItem(QStringLiteral("Без код 04 и 10"), -1);
    m_group->addItem(QStringLiteral("Код 04"), 1);
    m_group->addItem(QStringLiteral("Код 10"), 2);
    form->addWidget(m_group);
    const int year = QDate::currentDate().year();
    setPeriod(QDate(year, 1, 1), QDate(year, 12, 1));
}

void TfrmStatistics::setPeriod(const QDate& from, const QDate& to)
{
    m_from = QDate(from.year(), from.month(), 1);
    m_to = QDate(to.year(), to.month(), 1);
    m_fromBox->setText(MonthText(m_from));
    m_toBox->setText(MonthText(m_to));
}

int TfrmStatistics::group() const
{
    return m_group->currentIndex() < 0 ? -1 : m_group->currentData().toInt();
}

void TfrmStatistics::checkPeriod() const
{
    if (m_from > m_to)
        throw AppError(QStringLiteral("Некоректен период!"));
}

QString TfrmStatistics::periodText() const
{
    return QStringLiteral("за периода от ") + MonthText(m_from) + QStringLiteral(" до ") + MonthText(m_to);
}

MemTable* TfrmStatistics::headcountTable(QObject* parent)
{
    checkPeriod();
    const auto lines = InTransaction(m_dm.Transaction, [&] {
        return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).HeadcountReport(m_from, m_to);
    });
    auto* t = new MemTable(parent);
    t->addField(QStringLiteral("TEXT"), FbColumn::Kind::Text, 100);
    t->addField(QStringLiteral("VAL"), FbColumn::Kind::Text, 20);
    t->open();
    for (const personnel::StatReportLine& l : lines) {
        t->append();
        t->setValue(QStringLiteral("TEXT"), l.text);
        t->setValue(QStringLiteral("VAL"), l.value);
        t->post();
    }
    t->first();
    return t;
}

QString TfrmStatistics::companyName() const
{
    return InTransaction(m_dm.Transaction, [&] {
        return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).CompanyName();
    });
}

void TfrmStatistics::showHeadcount()
{
    MemTable* table = headcountTable(this);
    TfrmQRCustomPreview::Show(HeadcountForm(companyName(), periodText(), table), this, true);
    table->deleteLater();
}

ReportForm HeadcountForm(const QString& company, const QString& periodText, MemTable* lines)
{
    const QString title = QStringLiteral("Наличност, приемане, напускане, среден списъчен брой");
    ReportForm f(title);
    f.setData(lines);
    const double w = f.printableWidth();
    f.band(BandKind::Title, 24)
        .label(0, 0, w, 6, company, Bold)
        .label(0, 8, w, 7, title, Bold, Qt::AlignHCenter | Qt::AlignVCenter).size(11)
        .label(0, 15, w, 6, periodText, Plain, Qt::AlignHCenter | Qt::AlignVCenter);
    f.band(BandKind::Detail, 6)
        .field(0, 0, w - 40, 6, QStringLiteral("TEXT"))
        .field(w - 40, 0, 40, 6, QStringLiteral("VAL"), Plain, Qt::AlignRight | Qt::AlignVCenter);
    f.band(BandKind::PageFooter, 6).pageNumber(0, 0, w, 6);
    return f;
}

void OpenStatistics(Tdm& dm)
{
    QWidget* parent = Env().mdi ? Env().mdi->window() : nullptr;
    TfrmStatistics dialog(dm, parent);
    dialog.exec();
}
