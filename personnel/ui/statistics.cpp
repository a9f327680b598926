#include "statistics.h"

#include "forms_env.h"
#include "report/preview.h"
#include "report/report.h"
#include "statistics_store.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "money/currency.h"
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
    add("aShow1", QStringLiteral("Заплата на наети по трудови правоотношения"),
        QStringLiteral("Начислени средства за работна заплата на наети по трудови правоотношения"), [this] { showWages(); });
    add("aShow2", QStringLiteral("Среден списъчен брой и начислени средства за работна заплата"),
        QStringLiteral("Среден списъчен брой и начислени средства за работна заплата"), [this] { showHeadcountWages(); });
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

namespace {

MemTable* LinesTable(const std::vector<personnel::StatReportLine>& lines, QObject* parent)
{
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

const QString kWagesTitle = QStringLiteral("Начислени средства за работна заплата на наети по трудови правоотношения");
const QString kHeadcountWagesTitle = QStringLiteral("Среден списъчен брой и начислени средства за работна заплата");

}  // namespace

MemTable* TfrmStatistics::headcountTable(QObject* parent)
{
    checkPeriod();
    return LinesTable(InTransaction(m_dm.Transaction, [&] {
                          return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).HeadcountReport(m_from, m_to);
                      }),
                      parent);
}

MemTable* TfrmStatistics::wagesTable(QObject* parent)
{
    checkPeriod();
    return LinesTable(InTransaction(m_dm.Transaction, [&] {
                          return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).WagesReport(m_from, m_to, group());
                      }),
                      parent);
}

MemTable* TfrmStatistics::headcountWagesTable(QObject* parent)
{
    checkPeriod();
    const auto rows = InTransaction(m_dm.Transaction, [&] {
        return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).HeadcountWagesReport(m_from, m_to);
    });
    auto* t = new MemTable(parent);
    t->addField(QStringLiteral("TEXT"), FbColumn::Kind::Text, 200);
    for (const char* f : {"ALL", "NO_MAT", "WOMEN", "WAGES"})
        t->addField(QLatin1String(f), FbColumn::Kind::Integer);
    t->open();
    auto set = [t](const char* field, const std::optional<long long>& v) {
        if (v)
            t->setValue(QLatin1String(field), *v);
    };
    for (const personnel::HeadcountWageRow& r : rows) {
        t->append();
        t->setValue(QStringLiteral("TEXT"), r.text);
        set("ALL", r.headcount);
        set("NO_MAT", r.withoutMaternity);
        set("WOMEN", r.women);
        set("WAGES", r.wages);
        t->post();
    }
    t->first();
    return t;
}

QString TfrmStatistics::wagesCaption() const
{
    return QStringLiteral("Средства за работна заплата в ") + CurrencyAbbrev(CurrencyOn(m_to));
}

QString TfrmStatistics::companyName() const
{
    return InTransaction(m_dm.Transaction, [&] {
        return personnel::StatisticsStore(m_dm.Database, m_dm.Transaction).CompanyName();
    });
}

void TfrmStatistics::preview(const ReportForm& form, MemTable* table)
{
    TfrmQRCustomPreview::Show(form, this, true);
    table->deleteLater();
}

void TfrmStatistics::showHeadcount()
{
    MemTable* table = headcountTable(this);
    preview(HeadcountForm(companyName(), periodText(), table), table);
}

void TfrmStatistics::showWages()
{
    MemTable* table = wagesTable(this);
    preview(WagesForm(companyName(), periodText(), CurrencyAbbrev(CurrencyOn(m_to)), table), table);
}

void TfrmStatistics::showHeadcountWages()
{
    MemTable* table = headcountWagesTable(this);
    preview(HeadcountWagesForm(companyName(), periodText(), wagesCaption(), table), table);
}

ReportForm StatLinesForm(const QString& title, const QString& company, const QString& periodText, MemTable* lines)
{
    ReportForm f(title);
    f.setData(lines);
    const double w = f.printableWidth();
    f.band(BandKind::Title, 28)
        .label(0, 0, w, 6, company, Bold)
        .label(0, 8, w, 12, title, Bold, Qt::AlignHCenter | Qt::AlignVCenter).size(11).wrap()
        .label(0, 20, w, 6, periodText, Plain, Qt::AlignHCenter | Qt::AlignVCenter);
    f.band(BandKind::Detail, 6)
        .field(0, 0, w - 40, 6, QStringLiteral("TEXT")).wrap()
        .field(w - 40, 0, 40, 6, QStringLiteral("VAL"), Plain, Qt::AlignRight | Qt::AlignVCenter)
        .stretching();
    f.band(BandKind::PageFooter, 6).pageNumber(0, 0, w, 6);
    return f;
}

ReportForm HeadcountForm(const QString& company, const QString& periodText, MemTable* lines)
{
    return StatLinesForm(QStringLiteral("Наличност, приемане, напускане, среден списъчен брой"), company, periodText, lines);
}

ReportForm WagesForm(const QString& company, const QString& periodText, const QString& currency, MemTable* lines)
{
    ReportForm f = StatLinesForm(kWagesTitle, company, periodText, lines);
    const double w = f.printableWidth();
    f.band(BandKind::ColumnHeader, 6).label(w - 40, 0, 40, 6, QStringLiteral("(в ") + currency + QLatin1Char(')'), Italic,
                                             Qt::AlignRight | Qt::AlignVCenter);
    return f;
}

ReportForm HeadcountWagesForm(const QString& company, const QString& periodText, const QString& wagesCaption, MemTable* rows)
{
    ReportForm f(kHeadcountWagesTitle);
    f.setData(rows);
    const double w = f.printableWidth();
    const double num = 22, text = w - 4 * num;
    f.band(BandKind::Title, 28)
        .label(0, 0, w, 6, company, Bold)
        .label(0, 8, w, 12, kHeadcountWagesTitle, Bold, Qt::AlignHCenter | Qt::AlignVCenter).size(11).wrap()
        .label(0, 20, w, 6, periodText, Plain, Qt::AlignHCenter | Qt::AlignVCenter);
    const Qt::Alignment centre = Qt::AlignCenter;
    f.band(BandKind::ColumnHeader, 20)
        .label(0, 0, text, 20, QString(), Bold).boxed()
        .label(text, 0, 2 * num, 8, QStringLiteral("Среден спис. брой"), Bold, centre).size(8).wrap().boxed()
        .label(text, 8, num, 12, QStringLiteral("общо"), Bold, centre).size(8).boxed()
        .label(text + num, 8, num, 12, QStringLiteral("без лицата в майч."), Bold, centre).size(8).wrap().boxed()
        .label(text + 2 * num, 0, num, 20, QStringLiteral("Среден спис. брой жени"), Bold, centre).size(8).wrap().boxed()
        .label(text + 3 * num, 0, num, 20, wagesCaption, Bold, centre).size(8).wrap().boxed();
    ReportBand& d = f.band(BandKind::Detail, 6);
    d.field(0, 0, text, 6, QStringLiteral("TEXT")).wrap().boxed();
    double x = text;
    for (const char* field : {"ALL", "NO_MAT", "WOMEN", "WAGES"}) {
        d.number(x, 0, num, 6, QLatin1String(field), QStringLiteral("0")).boxed();
        x += num;
    }
    d.stretching();
    f.band(BandKind::PageFooter, 6).pageNumber(0, 0, w, 6);
    return f;
}

void OpenStatistics(Tdm& dm)
{
    QWidget* parent = Env().mdi ? Env().mdi->window() : nullptr;
    TfrmStatistics dialog(dm, parent);
    dialog.exec();
}
