/*
 * Builds a report window of payroll lines over a range of whole months, optionally narrowed to one
 * person, one extra sum and one deduction, and issues employee certificates from the same lines.
 * The constructor swaps the base form's date edits for two month steppers, adds three lookup
 * frames and a certificates toolbar, and binds the grid to an in-memory table laid out from
 * kColumns. RunReport reads the lines into m_lines, and fill copies them into that table.
 * PrintForm prints the table, while Certificate re-runs the report and hands m_lines to the
 * certificate builders. m_from and m_to, kept by setPeriod, feed every query.
 */
#include "sal_period.h"

#include "certificate_data.h"
#include "certificate_figures.h"
#include "certificate_forms.h"
#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "month_stepper.h"
#include "report/preview.h"
#include "user_info.h"

#include "db/tdm.h"
#include "dmr.h"
#include "money/currency.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// One report column: the field name shared by the line values and the memory table, its heading,
// and its kind, which sets the field size and format here and how PrintForm prints it.
struct Column {
    const char* field;
    const char* heading;
    FbColumn::Kind kind;
};

// The report's columns: the person, the month and the line's chief amounts as stored.
const Column kColumns[] = {
    {"MONTH_TEXT", "За месец", FbColumn::Kind::Text},
    {"CURRENCY", "Валута", FbColumn::Kind::Text},
    {"TAB_NUMBER", "Табелен номер", FbColumn::Kind::Text},
    {"NAME", "Име", FbColumn::Kind::Text},
    {"SURNAME", "Презиме", FbColumn::Kind::Text},
    {"FAMILY", "Фамилия", FbColumn::Kind::Text},
    {"EGN", "ЕГН", FbColumn::Kind::Text},
    {"OFFICE_NAME", "Длъжност", FbColumn::Kind::Text},
    {"DEPARTAMENT_NAME", "Отдел", FbColumn::Kind::Text},
    {"EA_NAME", "Икономическа дейност", FbColumn::Kind::Text},
    {"CIPHER_KID", "КИД", FbColumn::Kind::Text},
    {"IT_NAME", "Вид осигурен", FbColumn::Kind::Text},
    {"PRACTICE_TEXT", "Стаж", FbColumn::Kind::Text},
    {"SALARY", "ОТВ", FbColumn::Kind::Float},
    {"DAYS", "Работни дни", FbColumn::Kind::Integer},
    {"WORK_DAYS", "Отработени дни", FbColumn::Kind::Integer},
    {"SICK_DAYS", "Дни болнични", FbColumn::Kind::Integer},
    {"LEAVE_DAYS_P", "Дни платен отпуск", FbColumn::Kind::Integer},
    {"BRUTO", "Брутна заплата", FbColumn::Kind::Float},
    {"SICK_SUM", "Сума болнични", FbColumn::Kind::Float},
    {"BASE_BRUTO", "Осигурителна сума за БЗ", FbColumn::Kind::Float},
    {"BASE_SOCIAL", "Осигурителна сума социални добавки", FbColumn::Kind::Float},
    {"TAX_WITH_DOD", "Облагаема с ДОД", FbColumn::Kind::Float},
    {"DOD", "ДОД", FbColumn::Kind::Float},
    {"CORR_DOD", "Корекция ДОД", FbColumn::Kind::Float},
    {"DEDUCTIONS", "Удръжки", FbColumn::Kind::Float},
    {"PAY_SUM", "Сума за получаване", FbColumn::Kind::Float},
    {"ES_NAME", "Допълнителна сума|Наименование", FbColumn::Kind::Text},
    {"ES_SUMA", "Допълнителна сума|Сума", FbColumn::Kind::Float},
    {"D_NAME", "Удръжка|Наименование", FbColumn::Kind::Text},
    {"D_SUMA", "Удръжка|Сума", FbColumn::Kind::Float},
};

// One certificate command: the certificate it issues, the action's object name, its caption and
// its tooltip.
struct CertificateCommand {
    SalCertificate kind;
    const char* name;
    const char* caption;
    const char* hint;
};
// Each entry becomes one QAction on the certificates toolbar, in this order, and is also stored in
// m_certificates under its kind.
const CertificateCommand kCertificates[] = {
    {SalCertificate::NotWork, "aSBNotWork", "Безработица", "Безработица"},
    {SalCertificate::Child, "aSBChild", "Детски надбавки", "Детски надбавки"},
    {SalCertificate::Dod, "aSBDod", "Доход ЗДДФЛ", "Служебна бележка за доход ЗДДФЛ"},
    {SalCertificate::Smetka, "aSBSmetka", "Сметка", "Сметка за изплатени суми"},
    {SalCertificate::D, "aSBD", "Доход", "Служебна бележка за доход"},
    {SalCertificate::OD, "aSBOD", "Осигурителен доход", "Служебна бележка за осигурителен доход"},
    {SalCertificate::Dod1, "aSBDod1", "Доход ЗДДФЛ осн. р-л",
     "Служебна бележка за доход ЗДДФЛ основен работодател чл.45 ал.1 и ал.2 т.4"},
};

// A data set for a lookup list, built on the form's database and transaction with the given select
// and created with `parent`.
DataSet* lookupSet(Tdm& dm, const QString& sql, QObject* parent)
{
    auto* set = new DataSet(dm.Database, dm.Transaction, parent);
    set->setSelectSQL(sql);
    return set;
}

// The lookup combo's text, but only when the frame holds a valid value; empty when nothing is
// chosen.
QString chosenName(TfmLookupFrame* frame) { return frame->value().isValid() ? frame->combo()->currentText() : QString(); }

}

// Replaces the base form's date range with month steppers, adds the filters and the certificate
// commands, and opens on the current month. The transaction is started before the TDMR and the
// lookup sets are built on it.
TfrmSalPeriod::TfrmSalPeriod(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmSalPeriod"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Заплати и служебни бележки за период") : fs.fsCaption);
    m_dm.Transaction.ensureStarted();
    m_dmr = std::make_unique<TDMR>(m_dm.Database, m_dm.Transaction);
    // The base form's date checkboxes and edits are hidden, not removed; the period lives only in
    // m_from and m_to.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, chkTo, edFrom, edTo}) w->hide();
    auto* panel = chkFrom->parentWidget();
    auto* layout = static_cast<QHBoxLayout*>(panel->layout());
    auto* months = new QHBoxLayout;
    months->addWidget(new QLabel(QStringLiteral("От"), panel));
    // Each stepper moves only its own end by `step` months and passes both ends through setPeriod,
    // which sets them back to the first of their month.
    edFromMonth = AddMonthStepper(panel, months, [this](int step) { setPeriod(m_from.addMonths(step), m_to); });
    edFromMonth->setObjectName(QStringLiteral("edFrom"));
    months->addWidget(new QLabel(QStringLiteral("До"), panel));
    edToMonth = AddMonthStepper(panel, months, [this](int step) { setPeriod(m_from, m_to.addMonths(step)); });
    edToMonth->setObjectName(QStringLiteral("edTo"));
    // Index 0 puts the month pair ahead of everything already in the panel's row; the person frame
    // then goes at 1 and the filter group at 2, each with stretch 2.
    layout->insertLayout(0, months);

    fmPerson = new TfmLookupFrame(panel);
    fmPerson->setObjectName(QStringLiteral("fmPerson"));
    fmPerson->setCaption(QStringLiteral("Лице"));
    // The plus button is hidden in all three frames, so each one only chooses from its list.
    fmPerson->plusButton()->hide();
    fmPerson->chooseOnlyRowEnabled = false;
    fmPerson->setLookup(lookupSet(dm, SalPeriodPersonsSql(), this), QStringLiteral("ID"), QStringLiteral("FULL_NAME"));
    layout->insertWidget(1, fmPerson, 2);
    auto* group = new QGroupBox(QStringLiteral("Допълнителна сума / Удръжка за справката"), panel);
    auto* gl = new QHBoxLayout(group);
    gl->setContentsMargins(4, 2, 4, 2);
    fmExtraSum = new TfmLookupFrame(group);
    fmExtraSum->setObjectName(QStringLiteral("fmExtraSum"));
    fmExtraSum->setCaption(QStringLiteral("Доп. сума"));
    fmExtraSum->plusButton()->hide();
    fmExtraSum->chooseOnlyRowEnabled = false;
    fmExtraSum->setLookup(lookupSet(dm, SalPeriodExtraSumsSql(), this));
    fmDeduction = new TfmLookupFrame(group);
    fmDeduction->setObjectName(QStringLiteral("fmDeduction"));
    fmDeduction->setCaption(QStringLiteral("Удръжка"));
    fmDeduction->plusButton()->hide();
    fmDeduction->chooseOnlyRowEnabled = false;
    fmDeduction->setLookup(lookupSet(dm, SalPeriodDeductionsSql(), this));
    gl->addWidget(fmExtraSum);
    gl->addWidget(fmDeduction);
    layout->insertWidget(2, group, 2);

    // The grid shows this memory table, not a query; fill rebuilds it from m_lines after each
    // report.
    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("mSalPeriod"));
    for (const Column& c : kColumns)
        m_rows->addField(QLatin1String(c.field), c.kind, c.kind == FbColumn::Kind::Text ? 100 : 0, QString::fromUtf8(c.heading));
    for (const Column& c : kColumns)
        if (c.kind == FbColumn::Kind::Float) m_rows->fieldSettings(QLatin1String(c.field)).displayFormat = QStringLiteral("0.00");
    m_rows->open();
    m_grid->setDataSet(m_rows);
    m_grid->setShowFooters(true);

    // The certificates on a row of their own under the report's commands.
    auto* certificates = new QToolBar(this);
    certificates->setObjectName(QStringLiteral("tbCertificates"));
    certificates->setToolButtonStyle(Qt::ToolButtonTextOnly);
    certificates->addWidget(new QLabel(QStringLiteral(" Служебни бележки: "), certificates));
    for (const CertificateCommand& c : kCertificates) {
        auto* a = new QAction(QString::fromUtf8(c.caption), this);
        a->setObjectName(QLatin1String(c.name));
        a->setToolTip(QString::fromUtf8(c.hint));
        const SalCertificate kind = c.kind;
        // The lambda holds its own copy of kind, so each action issues the certificate of its own
        // entry.
        connect(a, &QAction::triggered, this, [this, kind] { Guarded(this, [&] { issue(kind); }); });
        certificates->addAction(a);
        m_certificates.insert(int(kind), a);
    }
    // The certificates toolbar goes directly under m_toolBar, but only when the form's layout is a
    // vertical box.
    if (auto* column = qobject_cast<QVBoxLayout*>(this->layout())) column->insertWidget(column->indexOf(m_toolBar) + 1, certificates);
    // Every existing handler of actPrint is dropped first, so printing runs only the PrintForm
    // preview connected next.
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [this] { TfrmQRCustomPreview::Show(PrintForm(), this, false); }); });

    const QDate today = QDate::currentDate();
    // Both ends start on the first day of the current month, so a fresh window covers a single
    // month.
    setPeriod(QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), 1));
    resize(1100, 640);
}

TfrmSalPeriod::~TfrmSalPeriod() = default;

// Null for a kind not in kCertificates, since QHash::value then returns a default-constructed
// pointer.
QAction* TfrmSalPeriod::certificateAction(SalCertificate c) const { return m_certificates.value(int(c)); }

// 0 when no person is chosen; Certificate and PrintForm test for that 0.
int TfrmSalPeriod::personId() const { return fmPerson->value().isValid() ? fmPerson->value().toInt() : 0; }

void TfrmSalPeriod::setPeriod(const QDate& from, const QDate& to)
{
    // Any day becomes its month's first day, e.g. the 17th becomes the 1st, so both ends are
    // always month keys; the step texts are set from the normalised dates.
    m_from = QDate(from.year(), from.month(), 1);
    m_to = QDate(to.year(), to.month(), 1);
    edFromMonth->setText(MonthText(m_from));
    edToMonth->setText(MonthText(m_to));
}

// Collects the filter into a SalPeriodQuery, with 0 for each lookup left empty. It reads the
// lines, adds their contribution groups in place and refills the table. It always returns true.
bool TfrmSalPeriod::RunReport()
{
    SalPeriodQuery q;
    q.from = m_from;
    q.to = m_to;
    q.personId = personId();
    q.extraSumId = fmExtraSum->value().isValid() ? fmExtraSum->value().toInt() : 0;
    q.deductionId = fmDeduction->value().isValid() ? fmDeduction->value().toInt() : 0;
    m_lines = ReadSalPeriod(m_dm.Transaction, q);
    AddContributionGroups(m_dm.Transaction, m_lines);
    m_methodsId = m_dmr->SelectCalcMethods(m_to);
    fill();
    return true;
}

// Rebuilds the table from m_lines: it is emptied first, then gets one posted record per line. Only
// fields present in the line's values are copied; the month text, currency and service text are
// derived for each line.
void TfrmSalPeriod::fill()
{
    const QString esName = chosenName(fmExtraSum), dName = chosenName(fmDeduction);
    m_rows->emptyTable();
    for (const SalPeriodRow& r : m_lines) {
        m_rows->append();
        for (const Column& c : kColumns)
            if (r.v.contains(QLatin1String(c.field))) m_rows->setValue(QLatin1String(c.field), r.v.value(QLatin1String(c.field)));
        m_rows->setValue(QStringLiteral("MONTH_TEXT"), MonthText(r.forMonth()));
        // The currency is taken for the line's own month, not for the period, so each line keeps
        // the abbreviation of its month.
        m_rows->setValue(QStringLiteral("CURRENCY"), CurrencyAbbrev(CurrencyOn(r.forMonth())));
        // The service text is formatted from the whole-number PRACTICE value by FormatDays360.
        m_rows->setValue(QStringLiteral("PRACTICE_TEXT"), FormatDays360(r.whole("PRACTICE")));
        // The extra sum's and the deduction's names come from the lookups chosen now, and are
        // written only on lines that carry an amount for them.
        if (!r.v.value(QStringLiteral("ES_SUMA")).isNull()) m_rows->setValue(QStringLiteral("ES_NAME"), esName);
        if (!r.v.value(QStringLiteral("D_SUMA")).isNull()) m_rows->setValue(QStringLiteral("D_NAME"), dName);
        m_rows->post();
    }
    // Moves to the first record and re-binds the grid, then lets the base form refresh its actions
    // for the new rows.
    m_rows->first();
    m_grid->setDataSet(m_rows);
    updateActions();
}

// Builds a landscape page with a title band of the company, the chosen filters and the period, a
// boxed header band, and a detail band for twelve fixed columns.
ReportForm TfrmSalPeriod::PrintForm()
{
    ReportForm f(windowTitle());
    f.landscape();
    f.setData(m_rows);
    const double w = f.printableWidth();
    // Title lines alternate with blank ones, and only the first and the last are bold. With only a
    // person chosen the lines are company, blank, person, blank and period: five lines, so the
    // title band is 25 high.
    QStringList head{ReadCertificateCompany(m_dm.Transaction).value(QStringLiteral("NAME")).toString(), QString()};
    if (personId()) head << QStringLiteral("Лице: ") + fmPerson->combo()->currentText() << QString();
    if (fmExtraSum->value().isValid()) head << QStringLiteral("Допълнителна сума: ") + chosenName(fmExtraSum) << QString();
    if (fmDeduction->value().isValid()) head << QStringLiteral("Удръжка: ") + chosenName(fmDeduction) << QString();
    head << QStringLiteral("Справка за периода от ") + edFromMonth->text() + QStringLiteral(" до ") + edToMonth->text();
    ReportBand& title = f.band(BandKind::Title, 5.0 * head.size());
    for (int i = 0; i < head.size(); ++i) title.label(0, 5.0 * i, w, 5, head[i], i == head.size() - 1 || i == 0 ? Bold : Plain);
    // The printed columns and their widths, left to right, add up to 239. They do not depend on
    // the printable width, which only the title labels use.
    static const QList<std::pair<const char*, double>> printed{
        {"MONTH_TEXT", 28}, {"NAME", 22}, {"FAMILY", 26}, {"EGN", 21}, {"DAYS", 12}, {"WORK_DAYS", 12}, {"BRUTO", 22},
        {"BASE_BRUTO", 22}, {"TAX_WITH_DOD", 22}, {"DOD", 18}, {"PAY_SUM", 22}, {"CURRENCY", 12}};
    ReportBand& columns = f.band(BandKind::ColumnHeader, 9);
    ReportBand& detail = f.band(BandKind::Detail, 5);
    double x = 0;
    for (const auto& [field, width] : printed) {
        const int index = m_rows->fieldIndex(QLatin1String(field));
        // The memory table's label is reused as the heading, with '|' turned into a space.
        columns.label(x, 0, width, 9, QString(m_rows->fieldDef(index).label()).replace(QLatin1Char('|'), QLatin1Char(' ')), Bold,
                      Qt::AlignCenter).size(7.5).wrap().boxed();
        // Amounts print with two decimals and day counts with none; text fields shrink to fit
        // their box.
        const bool amount = m_rows->fieldDef(index).kind == FbColumn::Kind::Float;
        const bool count = m_rows->fieldDef(index).kind == FbColumn::Kind::Integer;
        if (amount) detail.number(x, 0, width, 5, QLatin1String(field), QStringLiteral("0.00")).size(7.5).boxed();
        else if (count) detail.number(x, 0, width, 5, QLatin1String(field), QStringLiteral("0")).size(7.5).boxed();
        else detail.field(x, 0, width, 5, QLatin1String(field)).size(7.5).shrinkToFit().boxed();
        x += width;
    }
    return f;
}

// Checks run before anything is read: first the general refusal for the kind, the period and
// whether a person is chosen, then, for unemployment, a termination in the last month and the
// period rule. Each refusal shows its message and returns nothing.
std::optional<ReportForm> TfrmSalPeriod::Certificate(SalCertificate c)
{
    auto refuse = [](const QString& message) -> std::optional<ReportForm> {
        ShowMessageBox(message, MsgKind::Information);
        return std::nullopt;
    };
    const int person = personId();
    if (const QString m = SalCertificateRefusal(c, m_from, m_to, person != 0); !m.isEmpty()) return refuse(m);
    std::optional<Termination> end;
    if (c == SalCertificate::NotWork) {
        end = TerminationInMonth(m_dm.Transaction, person, m_to);
        if (!end) return refuse(QStringLiteral("Няма прекратяване на трудовия договор през последния избран месец!"));
        if (const QString m = SalPeriodRule(c, m_from, m_to); !m.isEmpty()) return refuse(m);
    }
    // The report is re-run with the current filter, so the certificate is built from freshly read
    // lines rather than what the grid last held.
    RunReport();
    // The company and the chosen person are read once, for whichever form is built.
    CertificateParties p{ReadCertificateCompany(m_dm.Transaction), ReadCertificatePerson(m_dm.Transaction, person)};
    switch (c) {
    case SalCertificate::NotWork: {
        // The minimum wage is looked up month by month through TDMR as the figures ask for it.
        const NotWorkFigures f = NotWorkCertificate(m_lines, m_to, [this](const QDate& m) { return m_dmr->MinWage(m); });
        // The termination found above gives its date, office name, occupation code and legal
        // basis; it is always set here, because the unemployment case refused without one.
        return SBNotWorkForm(p, f, {end->date, end->officeName, end->occupationCode, end->legalBasis});
    }
    case SalCertificate::Child:
        return SBChildForm(p, ChildCertificate(m_lines, m_to));
    case SalCertificate::Dod:
    // Both income-tax certificates use the same figures. The main-employer form also needs the
    // children's reliefs for the figures' year and the income tax recomputed on that year's last
    // day.
    case SalCertificate::Dod1: {
        const DodFigures f = DodCertificate(m_lines, m_from, m_to);
        if (!f.any) return refuse(QStringLiteral("Няма данни за лицето през избрания период!"));
        if (c == SalCertificate::Dod) return SBDodNewForm(p, f);
        const auto [minus, minusS] = ChildrenReliefs(m_dm.Transaction, person, f.year);
        return SBDodNew1Form(p, Dod1Certificate(f, minus, minusS, [&](double base) {
                                 return m_dmr->CalcIncomeTax(2, base, QDate(f.year, 12, 31));
                             }));
    }
    case SalCertificate::Smetka: {
        if (m_lines.empty()) return refuse(QStringLiteral("Няма данни за лицето през избрания период!"));
        // Only the first line is used. Its sheet date, when present, follows the number in the
        // document line; when VEDO_DAT is null, number 7 gives just "№ 7".
        const SalPeriodRow& row = m_lines.front();
        if (const QString m = SmetkaRefusal(m_from, row); !m.isEmpty()) return refuse(m);
        const SmetkaFigures f =
            SmetkaCertificate(row, m_dmr->NormExpensePercent(m_from.year()), m_dmr->AdvanceTaxPercent(m_from.year()));
        // The number is kept at once, whatever happens to the printout.
        const int number = InTransaction(m_dm.Transaction, [&] { return CertificateNumber(m_dm.Transaction, person, m_from); });
        const QVariant dat = row.v.value(QStringLiteral("VEDO_DAT"));
        SmetkaText text;
        text.documentLine = QStringLiteral("№ ") + QString::number(number) +
                            (dat.isNull() ? QString() : QStringLiteral(" / ") + FormatDate(dat.toDate()) + QStringLiteral(" г."));
        std::tie(text.contract, text.contractDate) = ContractInForce(m_dm.Transaction, person, m_from);
        return SBSmetkaForm(p, f, text);
    }
    case SalCertificate::D:
    case SalCertificate::OD: {
        // One income row per line: the month, the office, the daily-hours text and four amounts,
        // each taken through PeriodAmount against the period's last month.
        std::vector<IncomeRow> rows;
        for (const SalPeriodRow& r : m_lines)
            rows.push_back({r.forMonth(), r.v.value(QStringLiteral("OFFICE_NAME")).toString(),
                            DailyHoursText(r.v.value(QStringLiteral("HOURS"))), PeriodAmount(r, "BRUTO", m_to),
                            PeriodAmount(r, "PAY_SUM", m_to), PeriodAmount(r, "BASE_BRUTO", m_to),
                            PeriodAmount(r, "BASE_SOCIAL", m_to)});
        const CertificateCurrency money = PeriodCurrency(m_lines, m_to);
        // D and OD share the rows and the currency and differ only in the form they fill.
        return c == SalCertificate::D ? SBDForm(p, rows, money) : SBODForm(p, rows, money);
    }
    }
    // Reached only for a kind the switch doesn't list.
    return std::nullopt;
}

// Shows the preview only when Certificate produced a form; a refusal has already shown its
// message.
void TfrmSalPeriod::issue(SalCertificate c)
{
    if (const auto form = Certificate(c)) TfrmQRCustomPreview::Show(*form, this, false);
}

// Reuses a window already open with the same form strings, activating its MDI subwindow when there
// is an MDI area. Otherwise it checks the view right and creates a new window.
TfrmSalPeriod* OpenSalPeriod(Tdm& dm)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("SAL_PERIOD"));
    if (TfrmBaseMasterForm* open = FindOpenWindow(TfrmSalPeriod::staticMetaObject.className(), fs)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()); sub && Env().mdi) Env().mdi->setActiveSubWindow(sub);
        return qobject_cast<TfrmSalPeriod*>(open);
    }
    CheckViewRight(fs);
    auto* w = new TfrmSalPeriod(dm, fs);
    // Both the form and its subwindow delete themselves on close; the subwindow gets the same size
    // the constructor gives the form.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (Env().mdi) {
        QMdiSubWindow* sub = Env().mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(1100, 640);
    }
    w->show();
    return w;
}
