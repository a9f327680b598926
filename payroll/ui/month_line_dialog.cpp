#include "month_line_dialog.h"

#include "forms_env.h"

#include "db/errors.h"
#include "db/settings_store.h"
#include "db/tdm.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmEditMonthLine::TfrmEditMonthLine(Tdm& dm, const SheetInfo& sheet, QWidget* parent)
    : OldEdit(parent), m_dm(dm), m_sheet(sheet)
{
    setObjectName(sheet.kind == SheetKind::Advance ? QStringLiteral("TfrmEditAdvance") : QStringLiteral("TfrmEditMonthData"));
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* body = new QWidget(content());
    grid->addWidget(body, 0, 0);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(body);
    QFont f = m_heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    m_heading->setFont(f);
    m_heading->setText((sheet.kind == SheetKind::Advance ? QStringLiteral("Аванс N ") : QStringLiteral("Заплата N ")) +
                       QString::number(sheet.number));
    m_person = new QLabel(body);
    m_person->setObjectName(QStringLiteral("lblPerson"));
    v->addWidget(m_heading);
    v->addWidget(m_person);
    auto* columns = new QHBoxLayout;
    v->addLayout(columns);
    m_facts = new QFormLayout;
    columns->addLayout(m_facts);
    for (const auto& [caption, field] : {std::pair{"ОТВ", "SALARY"}, std::pair{"Длъжност", "OFFICE_NAME"},
                                         std::pair{"Отдел", "DEPARTAMENT_NAME"}, std::pair{"Стаж", "PRACTICE"}}) {
        auto* e = new QLineEdit(body);
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("ed") + QLatin1String(field));
        m_facts->addRow(QString::fromUtf8(caption), e);
    }
    auto* inputs = new QFormLayout;
    m_inputs = inputs;
    columns->addLayout(inputs);
    if (sheet.kind == SheetKind::Advance) {
        addEdit(inputs, QStringLiteral("Аванс"), QStringLiteral("BRUTO"));
        auto* bank = new QCheckBox(QStringLiteral("Превод в банка"), body);
        inputs->addRow(QString(), bank);
        bindControl(QStringLiteral("IN_BANK"), bank);
        return;
    }
    QLineEdit* leave = addEdit(inputs, QStringLiteral("Сума платен отпуск "), QStringLiteral("LEAVE_SUM"));
    leave->setReadOnly(true);
    leave->setStyleSheet(QStringLiteral("background: #e0e0e0"));
    addEdit(inputs, QStringLiteral("Доброволно осигуряване"), QStringLiteral("VOLUNTARY_INS"));
    addEdit(inputs, QStringLiteral("% от БЗ за социални добавки"), QStringLiteral("PERCENT_SOCIAL"));
    addEdit(inputs, QStringLiteral("Обезщетение по чл. 222 ал. 1"), QStringLiteral("M222P1"));
    addEdit(inputs, QStringLiteral("Осигурителна сума от основен ТД"), QStringLiteral("INS_SUM_BASE_CONTRACT"));
    addEdit(inputs, QStringLiteral("Корекция ДОД"), QStringLiteral("CORR_DOD"));
    auto* resInt = new QCheckBox(QStringLiteral("Изчислява ДОД дог. управл. и контрол"), body);
    resInt->setObjectName(QStringLiteral("chkRES_INT_1"));
    inputs->addRow(QString(), resInt);
    bindControl(QStringLiteral("RES_INT_1"), resInt);
    for (const auto& [caption, field] : {std::pair{"чл.7 от ЗГВРС", "M7"}, std::pair{"Превод в банка", "IN_BANK"}}) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), body);
        c->setObjectName(QStringLiteral("chk") + QLatin1String(field));
        inputs->addRow(QString(), c);
        bindControl(QLatin1String(field), c);
    }
    auto* more = new QFormLayout;
    columns->addLayout(more);
    addEdit(more, QStringLiteral("Часове нощен труд"), QStringLiteral("NIGHT_WORK_HOURS"));
    addEdit(more, QStringLiteral("Сума нощен труд"), QStringLiteral("NIGHT_WORK_SUM"));
    addEdit(more, QStringLiteral("Часове извънреден труд"), QStringLiteral("EXTRAORD_WORK_HOURS"));
    addEdit(more, QStringLiteral("Сума извънреден труд"), QStringLiteral("EXTRAORD_WORK_SUM"));
    QLineEdit* overtime = addEdit(more, QStringLiteral("Наднормени часове учители"), QStringLiteral("OVERTIME_HOURS"));
    addEdit(more, QStringLiteral("Сума наднормени часове учители"), QStringLiteral("OVERTIME_SUM"));
    addEdit(more, QStringLiteral("Отраб. часове за сумирано изч."), QStringLiteral("SW29"));
    connect(overtime, &QLineEdit::editingFinished, this, [this] { Guarded(this, [&] { overtimeLeft(); }); });

    auto* details = new QHBoxLayout;
    v->addLayout(details, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    details->addLayout(left, 1);
    details->addLayout(right, 1);
    gridExtraSums = makeDetailGrid(QStringLiteral(" Допълнителни начисления"), {QStringLiteral("Наименование"), QStringLiteral("Сума")}, left);
    gridDeductions = makeDetailGrid(QStringLiteral(" Удръжки"),
                                    {QStringLiteral("Наименование"), QStringLiteral("Сума"), QStringLiteral("Оставащ брой вноски")},
                                    right);
    resize(900, 560);
}

QLineEdit* TfrmEditMonthLine::addEdit(QFormLayout* form, const QString& caption, const QString& field)
{
    auto* e = new QLineEdit(content());
    e->setObjectName(QStringLiteral("ed") + field);
    e->setMaximumWidth(120);
    form->addRow(caption, e);
    bindControl(field, e);
    return e;
}

QTableWidget* TfrmEditMonthLine::makeDetailGrid(const QString& title, const QStringList& columns, QVBoxLayout* into)
{
    auto* box = new QGroupBox(title, content());
    auto* l = new QVBoxLayout(box);
    auto* table = new QTableWidget(0, int(columns.size()), box);
    table->setHorizontalHeaderLabels(columns);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    l->addWidget(table);
    into->addWidget(box);
    return table;
}

void TfrmEditMonthLine::SetDataSet(RecordSet* set)
{
    OldEdit::SetDataSet(set);
    m_person->setText(QStringLiteral("%1 %2 %3%4ЕГН %5")
                          .arg(set->value(QStringLiteral("P_NAME")).toString(), set->value(QStringLiteral("P_SURNAME")).toString(),
                               set->value(QStringLiteral("P_FAMILY")).toString(),
                               m_sheet.kind == SheetKind::Advance ? QStringLiteral("\n") : QStringLiteral(", "),
                               set->value(QStringLiteral("P_EGN")).toString()));
    auto fact = [this](const char* field, const QString& text) {
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("ed") + QLatin1String(field))) e->setText(text);
    };
    fact("SALARY", FormatFloat(QStringLiteral("#,##0.00"), set->value(QStringLiteral("SALARY")).toDouble()));
    fact("OFFICE_NAME", set->value(QStringLiteral("OFFICE_NAME")).toString());
    fact("DEPARTAMENT_NAME", set->value(QStringLiteral("DEPARTAMENT_NAME")).toString());
    fact("PRACTICE", FormatDays360(set->value(QStringLiteral("PRACTICE")).toInt()));
    if (m_sheet.kind == SheetKind::Advance) return;
    // Managers' contracts before 2008 were taxed by a flag of their own instead of a correction.
    const bool managerBefore2008 = set->value(QStringLiteral("IT_CIPHER")).toInt() == 10 && m_sheet.forMonth < QDate(2008, 1, 1);
    if (QWidget* corr = controlOf(QStringLiteral("CORR_DOD"))) m_inputs->setRowVisible(corr, !managerBefore2008);
    if (QWidget* resInt = controlOf(QStringLiteral("RES_INT_1"))) m_inputs->setRowVisible(resInt, managerBefore2008);
    fillDetails();
}

void TfrmEditMonthLine::fillDetails()
{
    const LineDetails details = MonthLineStore(m_dm.Database, m_dm.Transaction).ReadDetails(m_set->value(QStringLiteral("ID")).toInt());
    auto fill = [](QTableWidget* table, const std::vector<LineDetail>& rows, bool withPayments) {
        table->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            auto* name = new QTableWidgetItem(rows[r].name);
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            name->setData(Qt::UserRole, rows[r].kindId);
            table->setItem(r, 0, name);
            const double amount = rows[r].amount;
            table->setItem(r, 1, new QTableWidgetItem(amount != 0 ? FormatFloat(QStringLiteral("0.00"), amount) : QString()));
            if (withPayments)
                table->setItem(r, 2, new QTableWidgetItem(rows[r].payments != 0 ? QString::number(rows[r].payments) : QString()));
        }
    };
    fill(gridExtraSums, details.extraSums, false);
    fill(gridDeductions, details.deductions, true);
}

void TfrmEditMonthLine::overtimeLeft()
{
    auto* hours = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("OVERTIME_HOURS")));
    auto* sum = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("OVERTIME_SUM")));
    if (!hours || !sum) return;
    if (hours->text().trimmed().isEmpty()) hours->setText(QStringLiteral("0"));
    bool ok = false;
    const double h = ParseFloat(hours->text(), &ok);
    if (!ok) return;
    const double rate = TeacherRateOf(m_dm.Transaction, m_set->value(QStringLiteral("P_EDUCATION_ID")));
    sum->setText(FormatFloat(QStringLiteral("0.00"), roundx(2, h * rate)));
}

void TfrmEditMonthLine::PostRecord()
{
    if (!m_set || !m_set->isEditing()) return;
    const int lineId = m_set->value(QStringLiteral("ID")).toInt();
    InTransaction(m_dm.Transaction, [&] {
        m_set->post();
        saveDetails(lineId);
    });
}

// The grids' texts as amounts; a text that is not a number stops the saving.
void TfrmEditMonthLine::saveDetails(int lineId)
{
    if (!gridExtraSums) return;
    auto amount = [](QTableWidget* t, int r, int c) {
        const QTableWidgetItem* item = t->item(r, c);
        const QString text = item ? item->text().trimmed() : QString();
        if (text.isEmpty()) return 0.0;
        bool ok = false;
        const double v = ParseFloat(text, &ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' не е валидно число").arg(text));
        return v;
    };
    LineDetails details;
    for (int r = 0; r < gridExtraSums->rowCount(); ++r)
        details.extraSums.push_back({gridExtraSums->item(r, 0)->data(Qt::UserRole), {}, amount(gridExtraSums, r, 1), 0});
    for (int r = 0; r < gridDeductions->rowCount(); ++r)
        details.deductions.push_back({gridDeductions->item(r, 0)->data(Qt::UserRole), {}, amount(gridDeductions, r, 1),
                                      int(amount(gridDeductions, r, 2))});
    MonthLineStore(m_dm.Database, m_dm.Transaction).WriteDetails(lineId, details);
}
