/*
 * Shows the lines of one payroll sheet of a chosen month and drives the slips, recapitulations and
 * payment orders for it. The month stepper calls setMonth, which refills the MonthSheetList.
 * Moving in that list or changing the department or insurance-type filter calls RunReport, which
 * reopens qVedomost for the current sheet and filters and enables the commands the sheet's kind
 * allows. defineColumns sets the columns once, while applyProgrammeColumns relabels the programme
 * columns when the month's calc-method set changes. print and PrintForm share printLines and
 * namingColumns.
 */
#include "vedo.h"

#include "sheet_report_store.h"

#include "sheet_list.h"
#include "month_stepper.h"
#include "recap_other.h"

#include "sheet_payments.h"

#include "forms_env.h"
#include "message_box.h"
#include "gridtools/grid_print.h"
#include "gridtools/grid_state.h"
#include "user_info.h"

#include "db/db_helpers.h"
#include "db/tdm.h"
#include "money/currency.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets how a column is formatted and footed: Amount with two decimals, Percent with three, Time as
// hours and minutes, and Flag coded 1/0 as да/не. Count only gets a footer, and Text and Service
// are left as they come.
enum class Col { Text, Flag, Amount, Percent, Count, Service, Time };

struct ReportColumn {
    const char* field;
    const char* heading;
    Col kind;
};

// The report's columns before the insurance programmes, in their order.
const ReportColumn kColumns[] = {
    {"TAB_NUMBER", "Табелен номер", Col::Text},
    {"NAME", "Име", Col::Text},
    {"SURNAME", "Презиме", Col::Text},
    {"FAMILY", "Фамилия", Col::Text},
    {"EGN", "ЕГН", Col::Text},
    {"FOREIGNER", "Чужд.", Col::Flag},
    {"SEX_NAME", "Пол", Col::Text},
    {"CATEGORY_PERSONNEL_NAME", "Категория персонал", Col::Text},
    {"INSURANCE_TYPE_NAME", "Вид осигурен", Col::Text},
    {"IN_BANK", "Превод в банка", Col::Flag},
    {"BANK_NAME", "Банка", Col::Text},
    {"ACCOUNT", "IBAN", Col::Text},
    {"SALARY", "ОТВ", Col::Amount},
    {"PRACTICE_TEXT", "Стаж", Col::Service},
    {"PERCENT_OF_SERVICES", "% клас", Col::Percent},
    {"OFFICE_NAME", "Длъжност", Col::Text},
    {"DEPARTAMENT_NAME", "Отдел", Col::Text},
    {"EA_NAME", "Икономическа дейност", Col::Text},
    {"M7", "чл.7 от ЗГВРС", Col::Flag},
    {"INVALID", "Инвалидност 50-100%", Col::Flag},
    {"HOURS", "Бр. часа на ден", Col::Time},
    {"DAYS", "Работни дни", Col::Count},
    {"WORK_DAYS", "Отработени дни", Col::Count},
    {"SICK_DAYS", "Дни болнични", Col::Count},
    {"MOTHER_DAYS", "Дни болнични майчинство", Col::Count},
    {"SICK_WORK_ACC_DAYS", "Дни болнични трудова злополука", Col::Count},
    {"SICK_DAYS_E", "Дни болнични работодател", Col::Count},
    {"WORK_MOTHER_DAYS", "Дни майчинство работи", Col::Count},
    {"NOPAY_MOTHER_DAYS", "Дни неплатено майчинство", Col::Count},
    {"PROF_SICK_DAYS", "Дни професионална болест", Col::Count},
    {"LEAVE_DAYS_NP_ZOV", "Дни неплатен отпуск със ЗОВ", Col::Count},
    {"LEAVE_DAYS_P", "Дни платен отпуск", Col::Count},
    {"LEAVE_DAYS_NP", "Дни неплатен отпуск", Col::Count},
    {"BRUTO", "Брутна заплата", Col::Amount},
    {"EXTRA_SUMS", "Допълнителни суми към БЗ", Col::Amount},
    {"WORK_SUM", "Сума отработени дни", Col::Amount},
    {"SERVICES_SUM", "Сума клас", Col::Amount},
    {"LEAVE_SUM", "Сума платен отпуск", Col::Amount},
    {"BASE_LEAVE_NP_ZOV", "Осигурителна сума за неплатен отпуск със ЗОВ", Col::Amount},
    {"SICK_SUM", "Сума болнични", Col::Amount},
    {"SICK_SUM_E", "Сума болнични работодател", Col::Amount},
    {"BASE_SICK_SUM_E", "Осигурителна сума за болничен", Col::Amount},
    {"RES_DP_2", "Осигурителна сума за майчинство", Col::Amount},
    {"INS_SUM_BASE_CONTRACT", "Осиг. сума от основен ТД", Col::Amount},
    {"BASE_BRUTO", "Осигурителна сума за БЗ", Col::Amount},
    {"M222P1", "Обезщетение по чл. 222 ал. 1", Col::Amount},
    {"BASE_PENSION", "Осигурителна сума обезщетение пенсии", Col::Amount},
    {"OTHER_SUMS_WITH_DOD", "Допълнителни суми с ДОД", Col::Amount},
    {"OTHER_SUMS", "Допълнителни суми", Col::Amount},
    {"PERCENT_SOCIAL", "% от БЗ за социални добавки", Col::Percent},
    {"SOCIAL_SUM_CALC", "Сума социални добавки (изчислена от %)", Col::Amount},
    {"SOCIAL_WITH_DOD", "Социални добавки с ДОД", Col::Amount},
    {"SOCIAL_WITHOUT_DOD", "Социални добавки без ДОД", Col::Amount},
    {"ALL_SOCIAL", "Общо социални добавки", Col::Amount},
    {"BASE_SOCIAL", "Осигурителна сума социални добавки", Col::Amount},
    {"NIGHT_WORK_HOURS", "Часове нощен труд", Col::Count},
    {"NIGHT_WORK_SUM", "Сума нощен труд", Col::Amount},
    {"EXTRAORD_WORK_HOURS", "Часове извънреден труд", Col::Count},
    {"EXTRAORD_WORK_SUM", "Сума извънреден труд", Col::Amount},
    {"OVERTIME_HOURS", "Наднормени часове учители", Col::Count},
    {"OVERTIME_SUM", "Сума наднормени часове учители", Col::Amount},
    {"VOLUNTARY_INS", "Доброволно осигуряване", Col::Amount},
    {"PERCENT_DEC_TAX", "% от БЗ за намаляване облагаемата сума", Col::Percent},
    {"SUM_DEC_TAX_CALC", "Сума за намаляване облагаемата сума (изчислена от %)", Col::Amount},
    {"SUM_DEC_TAX", "Сума за намаляне на облагаемата сума", Col::Amount},
    {"ALL_SUM_DEC_TAX", "Общо сума за намаляне на облагаемата сума", Col::Amount},
    {"ALL_SUMS", "Всичко начисления", Col::Amount},
    {"TAX_WITH_DOD", "Облагаема с ДОД", Col::Amount},
    {"DOD", "ДОД", Col::Amount},
    {"CORR_DOD", "Корекция ДОД", Col::Amount},
    {"RES_DP_3", "ДОД дог. управл. и контрол", Col::Amount},
    {"DEDUCTIONS", "Удръжки", Col::Amount},
    {"ALL_DEDUCTIONS", "Всичко удръжки", Col::Amount},
    {"ADVANCE", "Аванси", Col::Amount},
};

// Columns after the thirty insurance-programme groups.
const ReportColumn kTail[] = {
    {"B_SUMC", "Превод в банка", Col::Amount},
    {"P_SUMC", "Сума за получаване", Col::Amount},
    {"SIGNATURE", "Подпис", Col::Text},
};

// Kept in the query but never shown.
const char* const kHidden[] = {"ID", "PERSON_ID", "VEDO_ID", "PAY_SUM"};

// Field list in display order: kColumns, then PE, PW, SE and SW for each programme 1 to 30 (PE1,
// PW1, SE1, SW1, PE2 and so on), then kTail, then the hidden keys. SheetReportSelect turns it into
// the query.
QString selectSql()
{
    QStringList fields;
    for (const ReportColumn& c : kColumns) fields << QLatin1String(c.field);
    for (int n = 1; n <= 30; ++n)
        for (const char* p : {"PE", "PW", "SE", "SW"}) fields << QStringLiteral("%1%2").arg(QLatin1String(p)).arg(n);
    for (const ReportColumn& c : kTail) fields << QLatin1String(c.field);
    for (const char* h : kHidden) fields << QLatin1String(h);
    return SheetReportSelect(fields);
}

}

// Uses the caller's TDMR when one is given, otherwise one owned by this form through m_ownDmr.
TfrmVedo::TfrmVedo(Tdm& dm, const FormStrings& fs, QWidget* parent, TDMR* dmr)
    : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm), m_dmr(dmr)
{
    setObjectName(QStringLiteral("frmVedo"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Ведомости, Фишове, Рекапитулации") : fs.fsCaption);
    m_dm.Transaction.ensureStarted();
    if (!m_dmr) {
        m_ownDmr = std::make_unique<TDMR>(m_dm.Database, m_dm.Transaction);
        m_dmr = m_ownDmr.get();
    }
    m_sheets = std::make_unique<PayrollSheets>(*m_dmr, WindowPrompt());

    // The month and the sheet take the place of the period; the report runs by itself.
    chkFrom->parentWidget()->hide();
    // The base form's run command is hidden and disabled; RunReport is driven by the month, the
    // sheet and the filters.
    actRun->setVisible(false);
    actRun->setEnabled(false);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* panel = new QWidget(this);
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(4, 0, 4, 0);
    cbDepartment = new QComboBox(panel);
    cbInsuranceType = new QComboBox(panel);
    // Each filter combo starts with an empty entry whose data is 0, so "nothing chosen" reaches
    // the query and the payment selection as 0.
    auto fillCombo = [&](QComboBox* combo, const std::vector<ReportChoice>& choices) {
        combo->addItem(QString(), 0);
        for (const ReportChoice& c : choices) combo->addItem(c.text, c.id);
        combo->setMinimumWidth(180);
    };
    fillCombo(cbDepartment, DepartmentChoices(m_dm.Transaction));
    fillCombo(cbInsuranceType, InsuranceTypeChoices(m_dm.Transaction));
    edMonth = AddMonthStepper(panel, pl, [this](int months) { stepMonth(months); });
    pl->addSpacing(16);
    pl->addWidget(new QLabel(QStringLiteral("Отдел"), panel));
    pl->addWidget(cbDepartment);
    pl->addWidget(new QLabel(QStringLiteral("Вид осигурен"), panel));
    pl->addWidget(cbInsuranceType);
    pl->addStretch(1);
    layout->insertWidget(1, panel);

    m_sheetList = std::make_unique<MonthSheetList>(this);
    gridSheets = PlaceSheetsBeside(*m_sheetList, m_grid, layout, this);

    qVedomost = new DataSet(m_dm.Database, m_dm.Transaction, this);
    qVedomost->setSelectSQL(selectSql());
    // The field settings are made before setQuery hands the data set to the base form.
    defineColumns();
    setQuery(qVedomost);

    actPrint->setEnabled(true);
    actCopy->setEnabled(true);
    // All previous handlers of actPrint are dropped, so print is the only one left.
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [&] { print(); }); });

    definePaymentCommands();
    QAction* recaps = m_toolBar->addAction(QStringLiteral("Рекапитулации"));
    recaps->setObjectName(QStringLiteral("aRecapOther"));
    recaps->setShortcut(Qt::Key_F11);
    connect(recaps, &QAction::triggered, this, [this] { Guarded(this, [&] { openRecapitulations(); }); });

    // Moving to another row of the sheet list reruns the report for the new current sheet;
    // changing either filter does the same.
    m_sheetList->table()->afterScroll = [this](RecordSet&) { RunReport(); };
    for (QComboBox* c : {cbDepartment, cbInsuranceType})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Guarded(this, [&] { RunReport(); }); });

    const QDate latest = m_sheets->LatestMonth();
    // The latest month that m_sheets reports, or the current month when it gives no valid date.
    setMonth(latest.isValid() ? latest : QDate::currentDate());
}

TfrmVedo::~TfrmVedo() = default;

// Labels and formats every column, codes the flags, hides the keys and all programme columns,
// shows three fixed programme fields, and sets the footers.
void TfrmVedo::defineColumns()
{
    auto& extras = EnsureExtras(*qVedomost);
    auto settle = [&](const ReportColumn& c) {
        FieldDef& d = qVedomost->fieldSettings(QLatin1String(c.field));
        d.displayLabel = QString::fromUtf8(c.heading);
        switch (c.kind) {
        case Col::Amount: d.displayFormat = QStringLiteral("0.00"); break;
        case Col::Percent: d.displayFormat = QStringLiteral("0.000"); break;
        case Col::Time: d.displayFormat = QStringLiteral("hh:mm"); break;
        case Col::Flag:
            extras.coded.append({QLatin1String(c.field), {QStringLiteral("1"), QStringLiteral("0")},
                                 {QStringLiteral("да"), QStringLiteral("не")}});
            break;
        default: break;
        }
    };
    for (const ReportColumn& c : kColumns) settle(c);
    for (const char* name : {"NAME", "SURNAME", "FAMILY"}) qVedomost->fieldSettings(QLatin1String(name)).displayWidth = 14;
    for (const ReportColumn& c : kTail) settle(c);
    for (const char* h : kHidden) qVedomost->fieldSettings(QLatin1String(h)).visible = false;
    for (int n = 1; n <= 30; ++n)
        for (const char* p : {"PE", "PW", "SE", "SW"}) {
            FieldDef& d = qVedomost->fieldSettings(QStringLiteral("%1%2").arg(QLatin1String(p)).arg(n));
            // PE and PW columns show three decimals, SE and SW two.
            d.displayFormat = p[0] == 'P' ? QStringLiteral("0.000") : QStringLiteral("0.00");
            d.visible = false;
        }
    // SE30, SW30 and SW29 are shown under their own headings; SE30 and SW29 lose the two-decimal
    // format set just above.
    FieldDef& se30 = qVedomost->fieldSettings(QStringLiteral("SE30"));
    se30.visible = true;
    se30.displayLabel = QStringLiteral("Дни неплатен отпуск със ЗОВ 2");
    se30.displayFormat.clear();
    FieldDef& sw30 = qVedomost->fieldSettings(QStringLiteral("SW30"));
    sw30.visible = true;
    sw30.displayLabel = QStringLiteral("Осигурителна сума за неплатен отпуск със ЗОВ 2");
    FieldDef& sw29 = qVedomost->fieldSettings(QStringLiteral("SW29"));
    sw29.visible = true;
    sw29.displayLabel = QStringLiteral("Отраб. часове за сумирано изчисляване");
    sw29.displayFormat.clear();

    // Sums of every day, hour and amount column from the salary on; a count of the persons.
    DataSetModel* model = m_grid->model();
    model->setFooter(QStringLiteral("TAB_NUMBER"), DataSetModel::Footer::Count);
    // Sums start at SALARY itself: from there on every amount and count column is summed. So
    // SALARY and BRUTO get sums, TAB_NUMBER gets a count, and HOURS or the percentages get no
    // footer.
    bool summed = false;
    for (const ReportColumn& c : kColumns) {
        if (QLatin1String(c.field) == QLatin1String("SALARY")) summed = true;
        if (summed && (c.kind == Col::Amount || c.kind == Col::Count))
            model->setFooter(QLatin1String(c.field), DataSetModel::Footer::Sum);
    }
    // SE and SW of every programme are summed; PE and PW are not.
    for (int n = 1; n <= 30; ++n)
        for (const char* p : {"SE", "SW"}) model->setFooter(QStringLiteral("%1%2").arg(QLatin1String(p)).arg(n), DataSetModel::Footer::Sum);
    model->setFooter(QStringLiteral("B_SUMC"), DataSetModel::Footer::Sum);
    model->setFooter(QStringLiteral("P_SUMC"), DataSetModel::Footer::Sum);
}

// Programmes 1 to 20 show the columns the month's rules book into; 21 to 29 stay hidden.
void TfrmVedo::applyProgrammeColumns()
{
    const QHash<QString, QString> headings = SheetProgrammeHeadings(m_dm.Transaction, m_d1);
    for (int n = 1; n <= 20; ++n)
        for (const char* p : {"PE", "PW", "SE", "SW"}) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1String(p)).arg(n);
            FieldDef& d = qVedomost->fieldSettings(name);
            // A programme column shows only when the month's headings name it, and then under that
            // heading. Others are hidden again, so columns from a previous rule set don't stay.
            d.visible = headings.contains(name);
            if (d.visible) d.displayLabel = headings.value(name);
        }
}

// Sets the form's month to the given day's month start. It re-reads the programme headings only
// when the calc-method set differs from the last one applied. It then refills the sheet list, with
// its first sheet current, and runs the report.
void TfrmVedo::setMonth(const QDate& anyDay)
{
    m_d1 = MonthStart(anyDay);
    edMonth->setText(MonthText(m_d1));
    const int methods = m_dmr->SelectCalcMethods(m_d1);
    if (methods != m_methodsId) {
        m_methodsId = methods;
        applyProgrammeColumns();
    }
    m_sheetList->fill(*m_sheets, m_dm.Transaction, m_d1);
    RunReport();
}

// Makes the given sheet current and reruns the report; returns false, with nothing changed, when
// the month has no such sheet.
bool TfrmVedo::selectSheet(int sheetId)
{
    const bool found = m_sheetList->table()->locate(QStringLiteral("ID"), sheetId);
    if (found) RunReport();
    return found;
}

// Sets the query parameters: V_ID is the current sheet (0 with none), D_ID and IT_ID are the
// filters, and YES is 1 for salary and replacement sheets. V_FOR_MONTH is the sheet's own month,
// or the form's month when the list is empty.
bool TfrmVedo::RunReport()
{
    MemTable& sheet = *m_sheetList->table();
    const int kind = sheet.isEmpty() ? 0 : sheet.value(QStringLiteral("ROW_TYPE_ID")).toInt();
    // The query is closed before its parameters change and opened again afterwards.
    qVedomost->close();
    qVedomost->setParam(QStringLiteral("V_ID"), m_sheetList->currentId());
    qVedomost->setParam(QStringLiteral("D_ID"), cbDepartment->currentData().toInt());
    qVedomost->setParam(QStringLiteral("IT_ID"), cbInsuranceType->currentData().toInt());
    qVedomost->setParam(QStringLiteral("YES"), kind == SheetKind::Salary || kind == SheetKind::Replacement ? 1 : 0);
    qVedomost->setParam(QStringLiteral("V_FOR_MONTH"), sheet.isEmpty() ? QVariant(m_d1) : sheet.value(QStringLiteral("FOR_MONTH")));
    const bool advance = kind == SheetKind::Advance;
    // On an advance sheet BRUTO is headed "Аванс" and the advances column gets a blank heading;
    // other kinds restore the usual labels.
    qVedomost->fieldSettings(QStringLiteral("BRUTO")).displayLabel = advance ? QStringLiteral("Аванс") : QStringLiteral("Брутна заплата");
    qVedomost->fieldSettings(QStringLiteral("ADVANCE")).displayLabel = advance ? QStringLiteral(" ") : QStringLiteral("Аванси");
    qVedomost->open();
    qVedomost->first();
    m_grid->fitColumns();
    updatePaymentCommands();
    return true;
}

// Builds the payment and recapitulation commands. Each one calls paymentSelection when triggered,
// so it acts on the sheet, the filters and the line current at that moment.
void TfrmVedo::definePaymentCommands()
{
    const auto command = [this](const QString& caption, const QString& hint, const QKeySequence& key,
                                std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (!key.isEmpty()) a->setShortcut(key);
        // Shortcuts work only while focus is inside this form. Adding the action to the form keeps
        // its key live even for commands shown only in the slips menu, such as F12.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        return a;
    };
    FbTransaction& t = m_dm.Transaction;
    aRecap = command(QStringLiteral("Рекапитулация ОВ"), QStringLiteral("Рекапитулация по кодове за видове плащане"),
                     QKeySequence(Qt::Key_F9), [this, &t] { PrintRecapitulation(t, paymentSelection(), false, this); });
    aRecapA = command(QStringLiteral("+"), QStringLiteral("Рекапитулация по кодове за видове плащане - добавяне"), {},
                      [this, &t] { OpenRecapitulationAdding(t, paymentSelection(), false, this); });
    // The true flag gives the variant with advances, as its caption says.
    aRecapWA = command(QStringLiteral("Рекапитулация ОВ с аванси"), QStringLiteral("Рекапитулация ОВ с аванси"),
                       QKeySequence(Qt::Key_F10), [this, &t] { PrintRecapitulation(t, paymentSelection(), true, this); });
    aRecapWaA = command(QStringLiteral("+"), QStringLiteral("Рекапитулация ОВ с аванси - добавяне"), {},
                        [this, &t] { OpenRecapitulationAdding(t, paymentSelection(), true, this); });
    aFish = command(QStringLiteral("Фишове"), QStringLiteral("Фишове"), {},
                    [this, &t] { PrintPaySlips(t, paymentSelection(), false, this); });
    // The flag set to true separates this single-slip command from aFish, which passes false.
    aOneFish = command(QStringLiteral("Един фиш"), QStringLiteral("Един фиш"), QKeySequence(Qt::Key_F12),
                       [this, &t] { PrintPaySlips(t, paymentSelection(), true, this); });
    aFishFiles = command(QStringLiteral("Фишове във файлове (PDF за всеки служител)"),
                         QStringLiteral("Фишовете в отделни PDF файлове за всеки служител"), {},
                         [this, &t] { SavePaySlipFiles(t, paymentSelection(), this); });
    aPayBudget = command(QStringLiteral("Платежни"), QStringLiteral("Платежни за бюджета"), {},
                         [this, &t] { PrintBudgetOrders(t, paymentSelection(), this); });

    m_toolBar->addSeparator();
    // The three slip commands share one instant-popup button; the recapitulations and payment
    // orders follow as plain toolbar actions.
    auto* fishButton = new QToolButton(m_toolBar);
    fishButton->setText(QStringLiteral("Фишове"));
    fishButton->setObjectName(QStringLiteral("btnFish"));
    fishButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(fishButton);
    menu->addAction(aOneFish);
    menu->addAction(aFish);
    menu->addAction(aFishFiles);
    fishButton->setMenu(menu);
    m_toolBar->addWidget(fishButton);
    for (QAction* a : {aRecap, aRecapA, aRecapWA, aRecapWaA, aPayBudget}) m_toolBar->addAction(a);
}

// currentLineId is set only when the query is open and has rows; otherwise it keeps its default.
SheetSelection TfrmVedo::paymentSelection() const
{
    SheetSelection s;
    s.sheetId = m_sheetList->currentId();
    s.filter = {cbDepartment->currentData().toInt(), cbInsuranceType->currentData().toInt()};
    if (qVedomost->isActive() && !qVedomost->isEmpty()) s.currentLineId = qVedomost->value(QStringLiteral("ID")).toInt();
    return s;
}

// Recapitulations need a sheet; slips and the recapitulation with advances a payroll or
// replacement sheet; payment orders a payroll sheet.
void TfrmVedo::updatePaymentCommands()
{
    MemTable& sheet = *m_sheetList->table();
    // With no sheet the kind is 0, which disables both recapitulation commands and the slips.
    const int kind = sheet.isEmpty() ? 0 : sheet.value(QStringLiteral("ROW_TYPE_ID")).toInt();
    const bool payroll = kind == SheetKind::Salary || kind == SheetKind::Replacement;
    aRecap->setEnabled(kind != 0);
    aRecapA->setEnabled(kind != 0);
    for (QAction* a : {aRecapWA, aRecapWaA, aFish, aOneFish, aFishFiles}) a->setEnabled(payroll);
    aPayBudget->setEnabled(kind == SheetKind::Salary);
}

// The sheet chosen, its filter and the headings of its columns, for the recapitulations.
void TfrmVedo::openRecapitulations()
{
    MemTable& sheet = *m_sheetList->table();
    // Nothing opens without a sheet.
    if (sheet.isEmpty()) return;
    RecapSheet s;
    s.sheetId = m_sheetList->currentId();
    s.typeName = sheet.value(QStringLiteral("TYPE_NAME")).toString();
    s.number = sheet.value(QStringLiteral("ROW_TYPE_N")).toInt();
    s.month = m_d1;
    s.insuranceTypeId = cbInsuranceType->currentData().toInt();
    // Every field is sent with its display label, or with its name when the label is empty, hidden
    // programme columns included.
    for (int i = 0; i < qVedomost->fieldCount(); ++i) {
        const FieldDef& d = qVedomost->fieldDef(i);
        s.headings.insert(d.name, d.displayLabel.isEmpty() ? d.name : d.displayLabel);
    }
    OpenRecapOther(m_dm, s, this);
}

// A salary sheet gets its own wording; any other sheet is named by type and number, e.g. number 2
// gives "Ведомост за <type> N 2 за" followed by the month. With no sheet the window title is used.
QString TfrmVedo::ReportTitle() const
{
    MemTable& sheet = *m_sheetList->table();
    if (sheet.isEmpty()) return windowTitle();
    if (sheet.value(QStringLiteral("ROW_TYPE_ID")).toInt() == SheetKind::Salary)
        return QStringLiteral("Ведомост за изплатени заплати за ") + MonthText(m_d1);
    return QStringLiteral("Ведомост за %1 N %2 за %3")
        .arg(sheet.value(QStringLiteral("TYPE_NAME")).toString())
        .arg(sheet.value(QStringLiteral("ROW_TYPE_N")).toInt())
        .arg(MonthText(m_d1));
}

// Above the grid the company, the month's currency and the department, below it the cashier's signature.
std::pair<QStringList, QStringList> TfrmVedo::printLines()
{
    const SheetCompany company = ReadSheetCompany(m_dm.Transaction);
    QStringList title{ReportTitle(), company.name, QStringLiteral("Сумите са в ") + CurrencyAbbrev(CurrencyOn(m_d1)), QString()};
    // The department line and its blank follow only when a department is chosen.
    if (cbDepartment->currentData().toInt() != 0) title << QStringLiteral("Отдел: ") + cbDepartment->currentText() << QString();
    const QStringList bottom{QString(), QString(), QStringLiteral("                   Касиер: ................."),
                             QStringLiteral("                              /") + company.cashier + QStringLiteral("/")};
    return {title, bottom};
}

// The leading columns that name the person, repeated on every width of pages.
static int namingColumns(const QVector<ExportColumn>& columns)
{
    static const QStringList naming{QStringLiteral("TAB_NUMBER"), QStringLiteral("NAME"), QStringLiteral("SURNAME"),
                                    QStringLiteral("FAMILY")};
    int n = 0;
    while (n < columns.size() && naming.contains(columns[n].field)) ++n;
    return std::max(n, 1);
}

// Uses the same title, bottom lines and columns as print, built as a form instead of printed; the
// columns follow the grid's current export columns.
ReportForm TfrmVedo::PrintForm()
{
    const auto [title, bottom] = printLines();
    const QVector<ExportColumn> columns = GridExportColumns(*m_grid);
    return GridReportForm(*qVedomost, columns, title, true, bottom, namingColumns(columns));
}

void TfrmVedo::print()
{
    const auto [title, bottom] = printLines();
    const QVector<ExportColumn> columns = GridExportColumns(*m_grid);
    PrintGrid(*qVedomost, columns, title, true, this, bottom, namingColumns(columns));
}

// Opens through OpenReportWindow with a factory; the TDMR passed in, possibly null, goes to the
// new form.
TfrmVedo* OpenVedo(Tdm& dm, TDMR* dmr)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("VEDO"));
    return static_cast<TfrmVedo*>(OpenReportWindow(TfrmVedo::staticMetaObject.className(),
                                                   [&dm, dmr](const FormStrings& f) { return new TfrmVedo(dm, f, nullptr, dmr); }, fs));
}
