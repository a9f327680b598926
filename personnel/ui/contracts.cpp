/*
 * Edits and lists one person's chain of employment documents: contracts, annexes and terminations.
 * TfrmContracts reads the chain through PersonnelStore and works out a new document's kind and
 * predecessor from the chain's last entry. It then opens TfrmEditContract with that place, and
 * only the chain's last document may be changed or deleted. The dialog fills defaults from the
 * predecessor and shows the contract or termination panel by kind. It keeps the service lengths
 * and daily hours in edits that bypass the normal bindings. In Validate it checks the document,
 * may turn it into a contract or an annex after a fixed term, numbers it, and derives the
 * seniority amounts and the end date.
 */
#include "contracts.h"

#include "contract_print.h"
#include "forms_env.h"
#include "message_box.h"
#include "personnel_data.h"
#include "personnel_rules.h"
#include "personnel_store.h"
#include "user_info.h"
#include "report/preview.h"

#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/tdm.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolBar>

using namespace personnel;

namespace {

// These fields are stored as day counts but typed as ГГ:ММ:ДД text. edit() leaves them unbound, so
// loadDays360 and writeDays360 move them between the edits and the record.
const QStringList kDays360Fields{QStringLiteral("PRACTICE"), QStringLiteral("SPECIALITY_PRACTICE"),
                                 QStringLiteral("PRACTICE_IN_COMPANY"), QStringLiteral("FIXED_TIME")};

// Only a contract or an annex as predecessor lets the dialog compute service, link CONTRACT_ID, or
// change a fixed-term follow-up.
bool isOpenKind(const QVariant& kind) { return kind.toInt() == Contract || kind.toInt() == Annex; }

// Empty or unparsable text gives a null variant, which callers treat as "no date yet".
QVariant dateOf(QLineEdit* e)
{
    const QDate d = ParseDate(e->text().trimmed());
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// ------------------------------------------------------------------ the dialog

TfrmEditContract::TfrmEditContract(Tdm* dm, const ContractChainPlace& place, QWidget* parent)
    : TfrmBaseEditForm(parent), m_place(place), m_dm(dm)
{
    setObjectName(QStringLiteral("frmEditContract"));
    // The base form's own numbering and uniqueness checks are turned off; Validate numbers the
    // document itself.
    autoNumbering = false;
    uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
    // The work-codes set exists only when there is a data module. lookup() recognises it by
    // pointer to show TEXT instead of NAME.
    if (m_dm) m_workCodes = CreateWorkCodesDataSet(*m_dm, this);
    SharedDataSets* data = SharedData();
    // Without shared data this returns null, and lookup() then leaves the frame without a list.
    auto shared = [data](const char* table) { return data ? data->get(QLatin1String(table)) : nullptr; };

    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* headPanel = new QWidget(content());
    auto* hl = new QGridLayout(headPanel);
    hl->setContentsMargins(0, 0, 0, 0);
    edit(headPanel, 0, 0, QStringLiteral("CONTRACT_DATE"), QStringLiteral("От дата:"), 10);
    edit(headPanel, 0, 2, QStringLiteral("CONTRACT_NUMBER"), QStringLiteral("N:"), 8);
    edit(headPanel, 1, 0, QStringLiteral("FROM_DATE"), QStringLiteral("Дата на пост.:"), 10);
    // The label in the cell left of FROM_DATE is kept so that SetDataSet can rename it for a
    // termination.
    m_fromLabel = qobject_cast<QLabel*>(hl->itemAtPosition(1, 0)->widget());
    edit(headPanel, 1, 2, QStringLiteral("ENTER_DATE"), QStringLiteral("Дата на завежд.:"), 10);
    lookup(headPanel, 2, 0, QStringLiteral("WORK_CODE_ID"), QStringLiteral("По чл.от КТ:"), m_workCodes, 3);
    grid->addWidget(headPanel, 0, 0, 1, 2);

    m_contractPanel = new QWidget(content());
    m_contractPanel->setObjectName(QStringLiteral("pnlContract"));
    auto* cl = new QGridLayout(m_contractPanel);
    cl->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    // writeDays360 uses the edit of every kDays360Fields entry without a null check. Each such
    // field created here must therefore also be inserted into m_days360.
    QLineEdit* term = edit(m_contractPanel, r, 0, QStringLiteral("FIXED_TIME"), QStringLiteral("Срок на договора:"), 8);
    m_days360.insert(QStringLiteral("FIXED_TIME"), term);
    // FIXED_TIME_NAME is bound by edit() and reached later through controlOf, so the pointer is
    // not kept.
    auto* termName = edit(m_contractPanel, r, 2, QStringLiteral("FIXED_TIME_NAME"), QString(), 40);
    Q_UNUSED(termName);
    m_termButton = new QPushButton(QStringLiteral("..."), m_contractPanel);
    m_termButton->setObjectName(QStringLiteral("btnTermText"));
    m_termButton->setToolTip(QStringLiteral("Срок на договора словом"));
    m_termButton->setFixedWidth(30);
    cl->addWidget(m_termButton, r++, 4);
    connect(m_termButton, &QPushButton::clicked, this, [this] { Guarded(this, [this] { fillTermText(); }); });
    // The hours edit is created by hand and not bound. writeHours and loadDays360 convert between
    // its "hh:mm" text and the time field.
    m_hours = new QLineEdit(m_contractPanel);
    m_hours->setObjectName(QStringLiteral("edHOURS"));
    m_hours->setFixedWidth(60);
    cl->addWidget(new QLabel(QStringLiteral("Раб.часа на ден:"), m_contractPanel), r, 0);
    cl->addWidget(m_hours, r, 1, Qt::AlignLeft);
    auto* bySpeciality = new QCheckBox(QStringLiteral("Раб. по специал."), m_contractPanel);
    bySpeciality->setObjectName(QStringLiteral("edWORK_BY_SPECIALITY"));
    cl->addWidget(bySpeciality, r++, 2, 1, 2);
    // The checkbox is bound to WORK_BY_SPECIALITY, which the list's dataset codes as 1 and 0.
    bindControl(QStringLiteral("WORK_BY_SPECIALITY"), bySpeciality);
    lookup(m_contractPanel, r, 0, QStringLiteral("PENSION_TYPE_ID"), QStringLiteral("Вид пенсионер:"), shared("PENSION_TYPES"));
    lookup(m_contractPanel, r++, 2, QStringLiteral("DEPARTAMENT_ID"), QStringLiteral("Отдел:"), shared("DEPARTAMENTS"));
    lookup(m_contractPanel, r, 0, QStringLiteral("OFFICE_ID"), QStringLiteral("Длъжност:"), shared("OFFICES"));
    lookup(m_contractPanel, r++, 2, QStringLiteral("WORK_TIME_ID"), QStringLiteral("Работно време:"), shared("WORK_TIMES"));
    lookup(m_contractPanel, r, 0, QStringLiteral("ECONOMIC_ACTIVITY_ID"), QStringLiteral("Иконом. дейност:"), shared("ECONOMIC_ACTIVITIES"));
    lookup(m_contractPanel, r++, 2, QStringLiteral("INSURANCE_TYPE_ID"), QStringLiteral("Вид осигурен"), shared("INSURANCE_TYPES"));
    lookup(m_contractPanel, r++, 0, QStringLiteral("PAY_PERIOD_ID"), QStringLiteral("Период. на изпл."), shared("PAY_PERIODS"));
    m_days360.insert(QStringLiteral("PRACTICE"), edit(m_contractPanel, r, 0, QStringLiteral("PRACTICE"), QStringLiteral("Стаж:"), 8));
    m_days360.insert(QStringLiteral("SPECIALITY_PRACTICE"),
                     edit(m_contractPanel, r++, 2, QStringLiteral("SPECIALITY_PRACTICE"), QStringLiteral("Стаж по спец.:"), 8));
    m_days360.insert(QStringLiteral("PRACTICE_IN_COMPANY"),
                     edit(m_contractPanel, r, 0, QStringLiteral("PRACTICE_IN_COMPANY"), QStringLiteral("Фирмен стаж:"), 8));
    auto* stajButton = new QPushButton(QStringLiteral("Стаж (F7)"), m_contractPanel);
    stajButton->setObjectName(QStringLiteral("btnStaj"));
    cl->addWidget(stajButton, r++, 2);
    edit(m_contractPanel, r, 0, QStringLiteral("SALARY"), QStringLiteral("ОТВ:"), 10);
    edit(m_contractPanel, r++, 2, QStringLiteral("ADDITIONAL_SALARY"), QStringLiteral("Увеличение на ОТВ:"), 10);
    for (int i = 1; i <= 3; ++i) {
        lookup(m_contractPanel, r, 0, QStringLiteral("EXTRA_REWARDS%1_ID").arg(i), QStringLiteral("Доп. възнагр. %1:").arg(i),
               shared("EXTRA_REWARDS"));
        QLineEdit* sum = edit(m_contractPanel, r++, 2, QStringLiteral("EXTRA_REWARDS%1_SUM").arg(i), QStringLiteral("Сума:"), 10);
        // Only the first extra reward's sum recomputes ADDITIONAL_SALARY when edited. The other
        // two sums still count once recomputeAdditional runs.
        if (i == 1)
            connect(sum, &QLineEdit::editingFinished, this, [this] { Guarded(this, [this] { recomputeAdditional(); }); });
    }
    lookup(m_contractPanel, r, 0, QStringLiteral("PRACTICE_ID"), QStringLiteral("За изчисл. клас"), shared("PRACTICES"));
    auto* klasButton = new QPushButton(QStringLiteral("Клас (F8)"), m_contractPanel);
    klasButton->setObjectName(QStringLiteral("btnKlas"));
    cl->addWidget(klasButton, r++, 2);
    edit(m_contractPanel, r, 0, QStringLiteral("PERCENT_OF_SERVICES"), QStringLiteral("Процент клас:"), 8);
    edit(m_contractPanel, r++, 2, QStringLiteral("SUM_OF_SERVICES"), QStringLiteral("Сума клас:"), 10);
    edit(m_contractPanel, r++, 0, QStringLiteral("NOTIFICATION"), QStringLiteral("Срок предизв.:"), 30);
    for (int i = 1; i <= 3; ++i) {
        // The paid-leave articles are chosen from the same work-codes set as the document's own
        // article.
        lookup(m_contractPanel, r, 0, QStringLiteral("PH_WORK_CODE%1_ID").arg(i), QStringLiteral("Платен отпуск %1:").arg(i), m_workCodes);
        edit(m_contractPanel, r++, 2, QStringLiteral("PH_DAYS%1").arg(i), QStringLiteral("Дни:"), 4);
    }
    grid->addWidget(m_contractPanel, 1, 0, 1, 2);

    m_terminationPanel = new QWidget(content());
    m_terminationPanel->setObjectName(QStringLiteral("pnlTermination"));
    auto* tl = new QGridLayout(m_terminationPanel);
    tl->setContentsMargins(0, 0, 0, 0);
    edit(m_terminationPanel, 0, 0, QStringLiteral("REASON_OF_RELEASE"), QStringLiteral("Причина прекрат.:"), 60);
    for (int i = 1; i <= 3; ++i) {
        edit(m_terminationPanel, i, 0, QStringLiteral("COMPENSATION%1").arg(i), QStringLiteral("Обезщетение %1:").arg(i), 40);
        edit(m_terminationPanel, i, 2, QStringLiteral("COMPENSATION_SUM%1").arg(i), QStringLiteral("Сума:"), 10);
    }
    grid->addWidget(m_terminationPanel, 2, 0, 1, 2);
    auto* lastPanel = new QWidget(content());
    auto* ll = new QGridLayout(lastPanel);
    ll->setContentsMargins(0, 0, 0, 0);
    lookup(lastPanel, 0, 0, QStringLiteral("OTHER_CONDITION_ID"), QStringLiteral("Други условия:"), shared("OTHER_CONDITIONS"), 3);
    grid->addWidget(lastPanel, 3, 0, 1, 2);

    // The actions are added to the dialog so that F7 and F8 work from any field. The buttons only
    // trigger them.
    aStaj = new QAction(QStringLiteral("Пресмятане на стаж"), this);
    aStaj->setShortcut(QKeySequence(Qt::Key_F7));
    aKlas = new QAction(QStringLiteral("Пресмятане на сума клас"), this);
    aKlas->setShortcut(QKeySequence(Qt::Key_F8));
    for (QAction* a : {aStaj, aKlas}) {
        a->setToolTip(a->text());
        addAction(a);
    }
    stajButton->setToolTip(aStaj->text());
    klasButton->setToolTip(aKlas->text());
    connect(aStaj, &QAction::triggered, this, [this] { Guarded(this, [this] { computeService(); }); });
    connect(aKlas, &QAction::triggered, this, [this] { Guarded(this, [this] { computeSeniority(); }); });
    connect(stajButton, &QPushButton::clicked, aStaj, &QAction::trigger);
    connect(klasButton, &QPushButton::clicked, aKlas, &QAction::trigger);
    // The service button follows its action's enabled state, which SetDataSet sets from the
    // predecessor.
    connect(aStaj, &QAction::enabledChanged, stajButton, &QPushButton::setEnabled);
}

TfrmEditContract::~TfrmEditContract() = default;

// The width is max(chars, 6) average character widths plus 16 pixels: 10 chars at 7 pixels gives
// 86. A caption label is added only when one is given, and it becomes the edit's buddy.
QLineEdit* TfrmEditContract::edit(QWidget* panel, int row, int column, const QString& field, const QString& caption, int chars)
{
    auto* layout = static_cast<QGridLayout*>(panel->layout());
    auto* e = new QLineEdit(panel);
    e->setObjectName(QStringLiteral("ed") + field);
    e->setFixedWidth(std::max(chars, 6) * fontMetrics().averageCharWidth() + 16);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(e);
        layout->addWidget(label, row, column);
    }
    layout->addWidget(e, row, column + 1, Qt::AlignLeft);
    // Day-count fields get a format hint and are checked when editing finishes, instead of being
    // bound to the record.
    if (kDays360Fields.contains(field)) {
        e->setPlaceholderText(QStringLiteral("ГГ:ММ:ДД"));
        connect(e, &QLineEdit::editingFinished, this, [this, field] { checkDays360(field); });
    } else {
        bindControl(field, e);
    }
    return e;
}

// The frame's own label is hidden because a separate QLabel goes in the grid's caption column. A
// span above 1 makes the frame and its combo wider.
TfmLookupFrame* TfrmEditContract::lookup(QWidget* panel, int row, int column, const QString& field, const QString& caption,
                                         DataSet* set, int span)
{
    auto* layout = static_cast<QGridLayout*>(panel->layout());
    auto* frame = new TfmLookupFrame(panel);
    frame->setObjectName(QStringLiteral("fm") + field);
    frame->setCaption(caption);
    frame->findChild<QLabel*>()->hide();
    frame->setMinimumWidth(span > 1 ? 520 : 260);
    // Long names (activities, kinds of insured person) must not widen the whole dialog.
    frame->combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    frame->combo()->setMinimumContentsLength(span > 1 ? 50 : 22);
    if (set) {
        const bool texts = set == m_workCodes;
        frame->setLookup(set, QStringLiteral("ID"), texts ? QStringLiteral("TEXT") : QStringLiteral("NAME"));
        // Form strings are looked up for the main table of the set's query, except for the work
        // codes, which only show their TEXT.
        if (m_dm && !texts) frame->setFormStrings(GetFormStrings(*m_dm, GetMainTableName(set->selectSQL())));
    }
    layout->addWidget(new QLabel(caption, panel), row, column);
    layout->addWidget(frame, row, column + 1, 1, span);
    bindLookup(field, frame);
    return frame;
}

// Needs m_dm. The store is created on first use and reused for the rest of the dialog's life.
PersonnelStore& TfrmEditContract::store()
{
    if (!m_store) m_store = std::make_unique<PersonnelStore>(m_dm->Database, m_dm->Transaction);
    return *m_store;
}

// The chain's documents are only ever added or edited, so states 3 and 2 get these words and any
// other mode goes to the base form.
QString TfrmEditContract::GetModeWord(int mode) const
{
    // The chain's documents are "added" or "edited", whatever the dataset's state.
    if (mode == 3) return QStringLiteral("Добавяне");
    if (mode == 2) return QStringLiteral("Редакция");
    return TfrmBaseEditForm::GetModeWord(mode);
}

// Runs only for a new document while the set is inserting. All three dates start as today, and the
// person comes from the chain's place.
void TfrmEditContract::applyNewDocumentDefaults()
{
    RecordSet& s = *dataSet();
    const QDate today = QDate::currentDate();
    for (const char* f : {"CONTRACT_DATE", "FROM_DATE", "ENTER_DATE"}) s.setValue(QLatin1String(f), today);
    s.setValue(QStringLiteral("WORK_BY_SPECIALITY"), 1);
    s.setValue(QStringLiteral("PERSON_ID"), m_place.personId);
    const QVariantHash* pred = m_place.predecessor ? &*m_place.predecessor : nullptr;
    if (m_place.kind == Annex && pred) {
        // The annex carries everything of the document it changes; only its own
        // number and dates are new.
        static const QStringList own{QStringLiteral("ID"), QStringLiteral("CONTRACT_DATE"), QStringLiteral("FROM_DATE"),
                                     QStringLiteral("ENTER_DATE"), QStringLiteral("CONTRACT_NUMBER")};
        // Copies every predecessor value the set has a field for. CONTRACT_TYPE_ID is copied too,
        // and Validate overwrites it for a new document.
        for (auto it = pred->cbegin(); it != pred->cend(); ++it)
            if (!own.contains(it.key()) && s.hasField(it.key())) s.setValue(it.key(), it.value());
        // The number is cleared so that it must come from automatic numbering in Validate or from
        // the user.
        s.setValue(QStringLiteral("CONTRACT_NUMBER"), QVariant());
    } else if (m_place.kind == Termination && pred) {
        // A termination takes over only where the person worked and the service lengths.
        // Everything else starts empty.
        for (const char* f : {"DEPARTAMENT_ID", "OFFICE_ID", "INSURANCE_TYPE_ID", "PRACTICE", "PRACTICE_IN_COMPANY", "SPECIALITY_PRACTICE",
                              "PRACTICE_ID"})
            s.setValue(QLatin1String(f), pred->value(QLatin1String(f)));
    }
    // Only a document that is not a termination gets 8:00, and only when no hours were copied.
    if (m_place.kind != Termination && s.value(QStringLiteral("HOURS")).isNull()) s.setValue(QStringLiteral("HOURS"), QTime(8, 0));
}

// For a new document after an open predecessor, the service lengths are moved forward before the
// base form takes the set. The days worked under the predecessor, from its FROM_DATE to the new
// FROM_DATE, are added to its three lengths.
void TfrmEditContract::SetDataSet(RecordSet* set)
{
    m_fs.fsEntity = KindName(m_place.kind);
    m_set = set;
    const bool inserting = set && set->state() == RecordSet::State::Insert;
    if (inserting && m_place.isNew) {
        applyNewDocumentDefaults();
        if (m_place.predecessor && isOpenKind(m_place.predecessor->value(QStringLiteral("CONTRACT_TYPE_ID")))) {
            const QVariantHash& pred = *m_place.predecessor;
            const int n = store().Service(m_place.personId, pred.value(QStringLiteral("HOURS")), pred.value(QStringLiteral("FROM_DATE")).toDate(),
                                          set->value(QStringLiteral("FROM_DATE")).toDate());
            const ServiceLengths after =
                ServiceAfter({pred.value(QStringLiteral("PRACTICE")).toInt(), pred.value(QStringLiteral("SPECIALITY_PRACTICE")).toInt(),
                              pred.value(QStringLiteral("PRACTICE_IN_COMPANY")).toInt()},
                             pred.value(QStringLiteral("WORK_BY_SPECIALITY")).toInt() == 1, n);
            set->setValue(QStringLiteral("PRACTICE"), after.total);
            set->setValue(QStringLiteral("SPECIALITY_PRACTICE"), after.speciality);
            set->setValue(QStringLiteral("PRACTICE_IN_COMPANY"), after.company);
        }
    }
    TfrmBaseEditForm::SetDataSet(set);
    const bool termination = m_place.kind == Termination;
    m_fromLabel->setText(termination ? QStringLiteral("Считано от:") : QStringLiteral("Дата на постъпв.:"));
    // Disabling the hidden panel matters. writeDays360, checkDays360 and writeHours skip disabled
    // edits, so a termination writes no service lengths or hours.
    m_contractPanel->setVisible(!termination);
    m_contractPanel->setEnabled(!termination);
    m_terminationPanel->setVisible(termination);
    m_terminationPanel->setEnabled(termination);
    aStaj->setEnabled(m_place.predecessor && isOpenKind(m_place.predecessor->value(QStringLiteral("CONTRACT_TYPE_ID"))));
    // Runs after the base SetDataSet, so the unbound edits show what the record now holds.
    loadDays360();
    // A new annex gets its seniority amounts computed straight away from the values it copied.
    if (inserting && m_place.isNew && m_place.kind == Annex) computeSeniority();
    // A number the system gives needs no typing.
    if (m_place.isNew && m_dm && store().Numbering(m_place.kind).automatic) {
        auto* number = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("CONTRACT_NUMBER")));
        number->setReadOnly(true);
        number->setPlaceholderText(QStringLiteral("автоматично"));
    }
    // Only the last document of a chain may change; earlier ones are for reading.
    const bool mayChange = m_place.isNew || m_place.isLast;
    actnOK->setEnabled(mayChange);
    okButton()->setEnabled(mayChange);
    // The whole dialog, not the part adjustSize() would allow on a small screen.
    layout()->activate();
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

// A null day count shows as empty text, and null hours as empty; otherwise the hours show as
// "hh:mm".
void TfrmEditContract::loadDays360()
{
    if (!dataSet()) return;
    for (auto it = m_days360.cbegin(); it != m_days360.cend(); ++it) {
        const QVariant v = dataSet()->value(it.key());
        it.value()->setText(v.isNull() ? QString() : FormatDays360(v.toInt()));
    }
    const QVariant h = dataSet()->value(QStringLiteral("HOURS"));
    m_hours->setText(h.isNull() ? QString() : h.toTime().toString(QStringLiteral("hh:mm")));
}

// An empty, disabled or unknown field passes. Invalid text shows every message from ParseDays360
// and puts the focus back on the edit.
bool TfrmEditContract::checkDays360(const QString& field)
{
    QLineEdit* e = m_days360.value(field);
    if (!e || !e->isEnabled() || e->text().trimmed().isEmpty()) return true;
    const Days360Entry entry = ParseDays360(e->text());
    if (entry.value) return true;
    ShowMessageBox(entry.messages.join(QLatin1Char('\n')), MsgKind::Warning);
    e->setFocus();
    return false;
}

// Stops at the first invalid field, so the fields before it are already written. Empty text stores
// null, and Validate later turns that into 0.
bool TfrmEditContract::writeDays360()
{
    RecordSet* s = dataSet();
    for (const QString& field : kDays360Fields) {
        QLineEdit* e = m_days360.value(field);
        if (!e->isEnabled()) continue;
        if (!checkDays360(field)) return false;
        const QString text = e->text().trimmed();
        s->setValue(field, text.isEmpty() ? QVariant() : QVariant(*ParseDays360(text).value));
    }
    return true;
}

// Spaces become zeros, so " 8:30" reads as 08:30. Text without minutes, such as "8", gives 8:00.
// An impossible time such as "25:00" throws ConversionError with the text as typed.
void TfrmEditContract::writeHours()
{
    if (!m_hours->isEnabled()) return;
    QString t = m_hours->text().trimmed();
    if (t.isEmpty()) {
        dataSet()->setValue(QStringLiteral("HOURS"), QVariant());
        return;
    }
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QStringList parts = t.split(QLatin1Char(':'));
    const QTime time(parts.value(0).toInt(), parts.value(1).toInt());
    if (!time.isValid()) throw ConversionError(QStringLiteral("'%1' не е валиден час").arg(m_hours->text()));
    dataSet()->setValue(QStringLiteral("HOURS"), time);
}

// The hours edit and the day-count edits are not bound controls, so they are looked up before
// controlOf.
void TfrmEditContract::focusField(const QString& field)
{
    QWidget* c = field == QLatin1String("HOURS") ? m_hours : m_days360.value(field, nullptr);
    if (!c) c = controlOf(field);
    if (c) c->setFocus();
}

void TfrmEditContract::refuse(const QString& field, const QString& message)
{
    ShowMessageBox(message, MsgKind::Warning);
    focusField(field);
}

// An empty term counts as 0 days. Invalid text stops here after checkDays360 has shown its
// warning.
void TfrmEditContract::fillTermText()
{
    if (!checkDays360(QStringLiteral("FIXED_TIME"))) return;
    const QString text = m_days360.value(QStringLiteral("FIXED_TIME"))->text().trimmed();
    const int n = text.isEmpty() ? 0 : *ParseDays360(text).value;
    if (auto* e = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("FIXED_TIME_NAME")))) e->setText(TermText(n));
}

// Uses the typed FROM_DATE text, since the record may not have it yet. The results go only into
// the edits, and they reach the record through writeDays360.
void TfrmEditContract::computeService()
{
    if (!m_place.predecessor || !isOpenKind(m_place.predecessor->value(QStringLiteral("CONTRACT_TYPE_ID"))) || !dataSet()->isEditing()) return;
    const QVariantHash& pred = *m_place.predecessor;
    const QVariant from = dateOf(qobject_cast<QLineEdit*>(controlOf(QStringLiteral("FROM_DATE"))));
    if (from.isNull()) return;
    const int n = store().Service(m_place.personId, pred.value(QStringLiteral("HOURS")), pred.value(QStringLiteral("FROM_DATE")).toDate(),
                                  from.toDate());
    const ServiceLengths after =
        ServiceAfter({pred.value(QStringLiteral("PRACTICE")).toInt(), pred.value(QStringLiteral("SPECIALITY_PRACTICE")).toInt(),
                      pred.value(QStringLiteral("PRACTICE_IN_COMPANY")).toInt()},
                     pred.value(QStringLiteral("WORK_BY_SPECIALITY")).toInt() == 1, n);
    m_days360.value(QStringLiteral("PRACTICE"))->setText(FormatDays360(after.total));
    m_days360.value(QStringLiteral("SPECIALITY_PRACTICE"))->setText(FormatDays360(after.speciality));
    m_days360.value(QStringLiteral("PRACTICE_IN_COMPANY"))->setText(FormatDays360(after.company));
}

// The typed values are written first so that ComputeSeniority sees them. The percent is looked up
// at FROM_DATE for the given number of years, and all controls are reloaded afterwards.
void TfrmEditContract::computeSeniority()
{
    RecordSet* s = dataSet();
    if (!s || !s->isEditing() || m_place.kind == Termination) return;
    writeControls();
    if (!writeDays360()) return;
    const double extras[3] = {s->value(QStringLiteral("EXTRA_REWARDS1_SUM")).toDouble(), s->value(QStringLiteral("EXTRA_REWARDS2_SUM")).toDouble(),
                              s->value(QStringLiteral("EXTRA_REWARDS3_SUM")).toDouble()};
    const QDate from = s->value(QStringLiteral("FROM_DATE")).toDate();
    const Seniority r = ComputeSeniority(
        s->value(QStringLiteral("PRACTICE_ID")).toInt(),
        {s->value(QStringLiteral("PRACTICE")).toInt(), s->value(QStringLiteral("SPECIALITY_PRACTICE")).toInt(),
         s->value(QStringLiteral("PRACTICE_IN_COMPANY")).toInt()},
        s->value(QStringLiteral("SALARY")).toDouble(), extras, [&](int years) { return store().PercentOfServices(from, years); });
    s->setValue(QStringLiteral("PERCENT_OF_SERVICES"), r.percent);
    s->setValue(QStringLiteral("SUM_OF_SERVICES"), r.sum);
    s->setValue(QStringLiteral("ADDITIONAL_SALARY"), r.additionalSalary);
    // bySpeciality can only set the flag to 1; it never clears it.
    if (r.bySpeciality) s->setValue(QStringLiteral("WORK_BY_SPECIALITY"), 1);
    loadControls();
    loadDays360();
}

// ADDITIONAL_SALARY becomes SUM_OF_SERVICES plus the three extra sums, rounded to two decimals.
// For example, 52.40 + 100 + 25.50 + 0 gives 177.90. Only that one edit is refreshed, from the
// field's edit text.
void TfrmEditContract::recomputeAdditional()
{
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return;
    writeControls();
    double sum = s->value(QStringLiteral("SUM_OF_SERVICES")).toDouble();
    for (int i = 1; i <= 3; ++i) sum += s->value(QStringLiteral("EXTRA_REWARDS%1_SUM").arg(i)).toDouble();
    s->setValue(QStringLiteral("ADDITIONAL_SALARY"), Round2(sum));
    if (auto* e = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("ADDITIONAL_SALARY")))) e->setText(s->field(QStringLiteral("ADDITIONAL_SALARY")).editText());
}

// The base form writes the bound controls first; the hours are not bound, so they are written
// here.
void TfrmEditContract::BeforeSave()
{
    TfrmBaseEditForm::BeforeSave();
    if (dataSet() && dataSet()->isEditing()) writeHours();
}

bool TfrmEditContract::Validate()
{
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return TfrmBaseEditForm::Validate();
    // An earlier document of the chain is refused without a message.
    if (!m_place.isNew && !m_place.isLast) return false;
    // The day counts are written before the base checks run and before doc.service reads them from
    // the record.
    if (!writeDays360()) return false;
    if (!TfrmBaseEditForm::Validate()) return false;

    const QVariantHash* pred = m_place.predecessor ? &*m_place.predecessor : nullptr;
    ContractDocument doc;
    doc.kind = m_place.kind;
    doc.contractDate = s->value(QStringLiteral("CONTRACT_DATE")).toDate();
    doc.fromDate = s->value(QStringLiteral("FROM_DATE")).toDate();
    doc.workCode = s->value(QStringLiteral("WORK_CODE_ID"));
    doc.departament = s->value(QStringLiteral("DEPARTAMENT_ID"));
    doc.office = s->value(QStringLiteral("OFFICE_ID"));
    doc.insuranceType = s->value(QStringLiteral("INSURANCE_TYPE_ID"));
    doc.workTime = s->value(QStringLiteral("WORK_TIME_ID"));
    doc.economicActivity = s->value(QStringLiteral("ECONOMIC_ACTIVITY_ID"));
    doc.payPeriod = s->value(QStringLiteral("PAY_PERIOD_ID"));
    doc.termText = s->value(QStringLiteral("FIXED_TIME_NAME")).toString();
    doc.reason = s->value(QStringLiteral("REASON_OF_RELEASE")).toString();
    doc.salary = s->value(QStringLiteral("SALARY")).toDouble();
    doc.service = {s->value(QStringLiteral("PRACTICE")).toInt(), s->value(QStringLiteral("SPECIALITY_PRACTICE")).toInt(),
                   s->value(QStringLiteral("PRACTICE_IN_COMPANY")).toInt()};
    const std::optional<QDate> predFrom = pred ? std::optional<QDate>(pred->value(QStringLiteral("FROM_DATE")).toDate()) : std::nullopt;
    // CheckContractDocument receives the predecessor's FROM_DATE when there is one. A refusal
    // names the field that gets the focus.
    const Refusal refusal = CheckContractDocument(doc, predFrom);
    if (!refusal.ok()) {
        refuse(refusal.field, refusal.message);
        return false;
    }

    const QVariant kindBefore = s->value(QStringLiteral("CONTRACT_TYPE_ID"));
    int kind = m_place.isNew ? m_place.kind : kindBefore.toInt();
    if (m_place.isNew) {
        s->setValue(QStringLiteral("CONTRACT_TYPE_ID"), kind);
        if (pred && isOpenKind(pred->value(QStringLiteral("CONTRACT_TYPE_ID")))) s->setValue(QStringLiteral("CONTRACT_ID"), pred->value(QStringLiteral("ID")));
    }
    const int kindAsOpened = kind;
    // Any refusal after this point must leave CONTRACT_TYPE_ID as it was on entry: null for a new
    // document, or the old kind for an edited one.
    const auto restoreKind = [&] { s->setValue(QStringLiteral("CONTRACT_TYPE_ID"), m_place.isNew ? QVariant() : kindBefore); };
    // After a fixed-term contract or annex, any follow-up that is not a termination is decided by
    // IsFixedTermBreak. A break makes it a new Contract once the user confirms, and no break makes
    // it an Annex.
    if (kind != Termination && pred && isOpenKind(pred->value(QStringLiteral("CONTRACT_TYPE_ID"))) &&
        pred->value(QStringLiteral("FIXED_TIME")).toInt() > 0) {
        if (IsFixedTermBreak(pred->value(QStringLiteral("FIXED_TIME")).toInt(), pred->value(QStringLiteral("FROM_DATE")).toDate(), doc.fromDate)) {
            kind = Contract;
            if (!Confirm(QStringLiteral("Има прекъсване между договорите. Потвърдете записа!"))) {
                restoreKind();
                return false;
            }
        } else {
            kind = Annex;
        }
        s->setValue(QStringLiteral("CONTRACT_TYPE_ID"), kind);
    }
    // Numbering runs only for a new document, or when the kind has just changed. With automatic
    // numbering it takes NextContractNumber, and otherwise a number of 0 is refused.
    if (m_place.isNew || kind != kindAsOpened) {
        const NumberingSettings numbering = store().Numbering(kind);
        if (numbering.automatic) {
            s->setValue(QStringLiteral("CONTRACT_NUMBER"), store().NextContractNumber(kind, numbering.fromNumber));
        } else if (s->value(QStringLiteral("CONTRACT_NUMBER")).toInt() == 0) {
            restoreKind();
            refuse(QStringLiteral("CONTRACT_NUMBER"), QStringLiteral("Въведете N!"));
            return false;
        }
    }

    // The seniority amounts are always derived again on save, replacing whatever was typed.
    if (kind != Termination) {
        const double extras[3] = {s->value(QStringLiteral("EXTRA_REWARDS1_SUM")).toDouble(), s->value(QStringLiteral("EXTRA_REWARDS2_SUM")).toDouble(),
                                  s->value(QStringLiteral("EXTRA_REWARDS3_SUM")).toDouble()};
        const Seniority r = ComputeSeniority(s->value(QStringLiteral("PRACTICE_ID")).toInt(), doc.service, doc.salary, extras,
                                             [&](int years) { return store().PercentOfServices(doc.fromDate, years); });
        s->setValue(QStringLiteral("PERCENT_OF_SERVICES"), r.percent);
        s->setValue(QStringLiteral("SUM_OF_SERVICES"), r.sum);
        s->setValue(QStringLiteral("ADDITIONAL_SALARY"), r.additionalSalary);
        if (r.bySpeciality) s->setValue(QStringLiteral("WORK_BY_SPECIALITY"), 1);
    }
    const int term = s->value(QStringLiteral("FIXED_TIME")).toInt();
    // A term below 1, including a null one, is saved as 0 with END_DATE 9999-12-31. The print
    // forms rely on this and then leave the end date out.
    if (term < 1) {
        s->setValue(QStringLiteral("FIXED_TIME"), 0);
        s->setValue(QStringLiteral("END_DATE"), QDate(9999, 12, 31));
    } else {
        s->setValue(QStringLiteral("END_DATE"), FixedTermEnd(term, doc.fromDate));
    }
    for (const char* f : {"PRACTICE", "SPECIALITY_PRACTICE", "PRACTICE_IN_COMPANY"})
        if (s->value(QLatin1String(f)).isNull()) s->setValue(QLatin1String(f), 0);
    // The place keeps the kind actually saved, which may differ from the kind the dialog was
    // opened with.
    m_place.kind = kind;
    return true;
}

// ------------------------------------------------------------------ the list

TfrmContracts::TfrmContracts(const FormStrings& fs, int personId, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent), m_personId(personId)
{
    setObjectName(QStringLiteral("frmContracts"));
    m_toolBar->addSeparator();
    // Terminate has its own shortcut and action. It is enabled only on an open document when the
    // list is not read-only.
    aTerminate = addCommand(QString(), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { terminate(); });
    aTerminate->setObjectName(QStringLiteral("aTerminate"));
    aTerminate->setIconText(QStringLiteral("Прекратяване"));
    aTerminate->setToolTip(QStringLiteral("Прекратяване на трудов договор"));
    aPrintContract = addCommand(QStringLiteral("Печат на договор"), QKeySequence(Qt::Key_F12), [this] { printContract(); });
    aPrintContract->setObjectName(QStringLiteral("aPrintContract"));
    aPrintContract->setToolTip(QStringLiteral("Печат на договор/прекратяване"));
    placeAfterEditing({aTerminate, aPrintContract});
    // Only the last document of a chain may go.
    connect(actDelete, &QAction::enabledChanged, this, [this](bool on) {
        if (on && !currentIsLast()) actDelete->setEnabled(false);
    });
}

// The chain actions are refreshed on every cursor, row, reset and state change of the set.
void TfrmContracts::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    if (!m_set) return;
    const auto update = [this] { updateChainActions(); };
    for (auto sig : {&RecordSet::currentChanged, &RecordSet::rowChanged, &RecordSet::rowInserted, &RecordSet::rowRemoved})
        connect(m_set, sig, this, update);
    for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(m_set, sig, this, update);
    updateChainActions();
}

// Every field is hidden first and then only the listed ones are shown with these captions. Listed
// fields that the set lacks are skipped.
void TfrmContracts::SetupColumns()
{
    static const QList<QPair<QString, QString>> shown{
        {QStringLiteral("ENTER_DATE"), QStringLiteral("Дата на завеждане")},
        {QStringLiteral("CONTRACT_TYPE_ID_NAME"), QStringLiteral("Вид")},
        {QStringLiteral("CONTRACT_NUMBER"), QStringLiteral("Номер")},
        {QStringLiteral("CONTRACT_DATE"), QStringLiteral("От дата")},
        {QStringLiteral("FROM_DATE"), QStringLiteral("Считано от")},
        {QStringLiteral("WORK_CODE_TEXT"), QStringLiteral("По чл. от кодекса на труда")},
        {QStringLiteral("OFFICE_ID_NAME"), QStringLiteral("Длъжност")},
        {QStringLiteral("INSURANCE_TYPE_ID_NAME"), QStringLiteral("Вид осигурен")},
        {QStringLiteral("DEPARTAMENT_ID_NAME"), QStringLiteral("Отдел")},
        {QStringLiteral("ECONOMIC_ACTIVITY_ID_NAME"), QStringLiteral("Икономическа дейност")},
        {QStringLiteral("PRACTICE"), QStringLiteral("Стаж")},
        {QStringLiteral("SPECIALITY_PRACTICE"), QStringLiteral("Стаж по специалността")},
        {QStringLiteral("PRACTICE_IN_COMPANY"), QStringLiteral("Стаж във фирмата")},
        {QStringLiteral("SALARY"), QStringLiteral("ОТВ")},
        {QStringLiteral("ADDITIONAL_SALARY"), QStringLiteral("Увеличение на ОТВ")},
        {QStringLiteral("PAY_PERIOD_ID_NAME"), QStringLiteral("Периодичност на изплащане")},
    };
    if (m_set) {
        for (int i = 0; i < m_set->fieldCount(); ++i) m_set->fieldSettings(m_set->fieldDef(i).name).visible = false;
        for (const auto& [field, caption] : shown) {
            if (!m_set->hasField(field)) continue;
            FieldDef& d = m_set->fieldSettings(field);
            d.visible = true;
            d.displayLabel = caption;
        }
    }
    TfrmBaseMasterDBGridForm::SetupColumns();
}

// Empty without a data module. Each call reads the chain anew through a fresh PersonnelStore.
QVector<QVariantHash> TfrmContracts::chain()
{
    if (!m_fs.dm) return {};
    return PersonnelStore(m_fs.dm->Database, m_fs.dm->Transaction).ContractChain(m_personId);
}

// Compares IDs with the chain's last document. An empty chain, or no current row, is never last.
bool TfrmContracts::currentIsLast()
{
    if (!m_set || !m_set->isActive() || m_set->recNo() < 0) return false;
    const QVector<QVariantHash> docs = chain();
    return !docs.isEmpty() && docs.last().value(QStringLiteral("ID")) == m_set->value(QStringLiteral("ID"));
}

// Nothing can be terminated or printed without a current row, or while the row is being edited.
// Delete is only ever turned off here, never on.
void TfrmContracts::updateChainActions()
{
    const bool hasRow = m_set && m_set->isActive() && m_set->recNo() >= 0 && !m_set->isEditing();
    const bool mayEdit = !readOnly();
    aTerminate->setEnabled(hasRow && mayEdit && isOpenKind(m_set->value(QStringLiteral("CONTRACT_TYPE_ID"))));
    aPrintContract->setEnabled(hasRow);
    if (actDelete->isEnabled() && !currentIsLast()) actDelete->setEnabled(false);
}

// For a new document, the kind follows from the last document's type (NoDocument for an empty
// chain) and from m_terminating, and the last document becomes the predecessor. For an edit, the
// row's place in the chain gives isLast and the document before it.
TfrmBaseEditForm* TfrmContracts::RunEditDialog(bool inserting)
{
    ContractChainPlace place;
    place.personId = m_personId;
    const QVector<QVariantHash> docs = chain();
    if (inserting) {
        const int last = docs.isEmpty() ? NoDocument : docs.last().value(QStringLiteral("CONTRACT_TYPE_ID")).toInt();
        place.kind = KindOfNewDocument(last, m_terminating).kind;
        if (!docs.isEmpty()) place.predecessor = docs.last();
    } else {
        place.isNew = false;
        const QVariant id = m_set->value(QStringLiteral("ID"));
        int at = -1;
        for (int i = 0; i < docs.size(); ++i)
            if (docs[i].value(QStringLiteral("ID")) == id) at = i;
        place.kind = m_set->value(QStringLiteral("CONTRACT_TYPE_ID")).toInt();
        place.isLast = at == docs.size() - 1;
        if (at > 0) place.predecessor = docs[at - 1];
    }
    return new TfrmEditContract(m_fs.dm, place, this);
}

// Refused without a message for any row but the last.
bool TfrmContracts::DeleteRecord()
{
    // A chain only shrinks from its end: an earlier document keeps the later ones valid.
    if (!currentIsLast()) return false;
    return TfrmBaseMasterDBGridForm::DeleteRecord();
}

// Asks KindOfNewDocument first, so a chain that cannot be terminated shows its refusal without
// opening the dialog. RunEditDialog reads m_terminating, which is set only for the span of
// newRecord and cleared on return or on an exception.
void TfrmContracts::terminate()
{
    const QVector<QVariantHash> docs = chain();
    const NewKind k = KindOfNewDocument(docs.isEmpty() ? NoDocument : docs.last().value(QStringLiteral("CONTRACT_TYPE_ID")).toInt(), true);
    if (k.kind == NoDocument) {
        ShowMessageBox(k.refusal, MsgKind::Warning);
        return;
    }
    m_terminating = true;
    try {
        newRecord();
    } catch (...) {
        m_terminating = false;
        throw;
    }
    m_terminating = false;
}

void TfrmContracts::printContract()
{
    // The values are read fresh by ID, so HOURS reaches the form as text through
    // ReadContractPrintValues.
    if (!m_set || m_set->recNo() < 0 || !m_fs.dm) return;
    const ReportForm form = ContractPrintForm(ReadContractPrintValues(*m_fs.dm, m_set->value(QStringLiteral("ID")).toInt()));
    TfrmQRCustomPreview::Show(form, this, false);
}

TfrmContracts* NewContractsList(Tdm& dm, SharedDataSets& data, int personId, const QString& title, QWidget* parent)
{
    FormStrings fs = GetFormStrings(dm, QStringLiteral("CONTRACTS"));
    fs.fsCaption = title;
    // The view right is checked before any widget or dataset exists.
    CheckViewRight(fs);
    auto* w = new TfrmContracts(fs, personId, parent);
    DataSet* set = CreatePersonRowsDataSet(data, QStringLiteral("CONTRACTS"), QStringLiteral("t.FROM_DATE, t.ID"), w);
    set->setObjectName(QStringLiteral("tbContracts"));
    AddContractListColumns(*set);
    set->setParam(QStringLiteral("PERSON_ID"), personId);
    // WORK_BY_SPECIALITY is coded as 1 and 0 for the list and for the checkbox.
    EnsureExtras(*set).coded.append({QStringLiteral("WORK_BY_SPECIALITY"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    // Amounts are shown, typed and rounded to the stotinka.
    for (const char* f : {"SALARY", "ADDITIONAL_SALARY", "SUM_OF_SERVICES", "EXTRA_REWARDS1_SUM", "EXTRA_REWARDS2_SUM", "EXTRA_REWARDS3_SUM",
                          "COMPENSATION_SUM1", "COMPENSATION_SUM2", "COMPENSATION_SUM3", "PERCENT_OF_SERVICES"})
        set->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("0.00");
    w->setWindowTitle(title);
    // The set is handed over last, after its parameter, codes and formats are in place.
    w->SetDataSet(set);
    return w;
}

void OpenContracts(Tdm& dm, SharedDataSets& data, int personId, const QString& title)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgContracts"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    TfrmContracts* list = NewContractsList(dm, data, personId, title, &dialog);
    // The list is a child of a dialog on the stack, which deletes it, so it must not delete itself
    // on close.
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    layout->addWidget(list);
    // "Изход" of the list closes the dialog around it.
    QObject::connect(list->actExit, &QAction::triggered, &dialog, &QDialog::accept);
    // The dialog is at least 800 by 400, or larger if the list asks for more.
    dialog.resize(list->size().expandedTo(QSize(800, 400)));
    dialog.exec();
}
