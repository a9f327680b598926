/*
 * Screens for describing accounting schemes. TfrmACC lists the schemes with a pane of the current
 * scheme's entries, and that pane opens TfrmEditAccCont for a new or an existing entry. The entry
 * dialog edits the accounts and order, holds a pane of the entry's departments and opens
 * TfrmAccFields for one kind of source. A new entry is posted at once so it has an ID before its
 * fields and departments are chosen; without an ID the kind buttons are disabled and the
 * departments are read-only.
 */
#include "acc_schemes.h"

#include "acc_store.h"
#include "datasets.h"
#include "detail_pane.h"
#include "forms_env.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Catalogue items become chooser fields by id and name, in catalogue order.
std::vector<ChooserField> ChooserFields(const AccCatalogue& catalogue)
{
    std::vector<ChooserField> fields;
    for (const AccCatalogueItem& f : catalogue) fields.push_back({f.id, f.name});
    return fields;
}

DataSet* EntryRows(SharedDataSets& data)
{
    // Entries of the scheme given by ACC_ID, ordered by ORD and then ID.
    DataSet* set = CreateDetailDataSet(data, QStringLiteral("ACC_CONT"), QStringLiteral("ACC_ID"),
                                       {QStringLiteral("ORD"), QStringLiteral("ID")}, nullptr);
    set->setObjectName(QStringLiteral("tbAccCont"));
    set->fieldSettings(QStringLiteral("ORD")).displayLabel = QStringLiteral("Номер поред");
    set->fieldSettings(QStringLiteral("DT")).displayLabel = QStringLiteral("Сметка ДЕБИТ");
    set->fieldSettings(QStringLiteral("KT")).displayLabel = QStringLiteral("Сметка КРЕДИТ");
    return set;
}

DataSet* DepartmentRows(SharedDataSets& data)
{
    // Departments of one entry, linked through ACC_CONT_ID and ordered by ID; the entry dialog
    // fills the MASTER_ID parameter itself.
    DataSet* set = CreateDetailDataSet(data, QStringLiteral("ACC_CONT_LD"), QStringLiteral("ACC_CONT_ID"), {QStringLiteral("ID")}, nullptr);
    set->setObjectName(QStringLiteral("tbAccContLD"));
    set->fieldSettings(QStringLiteral("DEPARTAMENT_ID_NAME")).displayLabel = QStringLiteral("Отдел");
    return set;
}

} // namespace

// ------------------------------------------------------------------ TfrmACC

TfrmACC::TfrmACC(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmACC"));
    refreshAfterCommit = true;
    SharedDataSets* data = SharedData();
    // Without shared data sets the form shows only the scheme list, and m_entries stays null,
    // which SetDataSet checks.
    if (!data) return;
    QGroupBox* box = PaneFrame(GetFormStrings(dm, QStringLiteral("ACC_CONT")).fsCaption, this);
    m_entries = new TDetailPane(GetFormStrings(dm, QStringLiteral("ACC_CONT")), EntryRows(*data), box);
    m_entries->setObjectName(QStringLiteral("frmAccCont"));
    // A new entry is stored at once: its fields and departments hang on its key. The
    // entry's dialog is one unit with them; "Отказ" takes the new entry away again.
    m_entries->postNewAtOnce = true;
    Tdm* db = &dm;
    m_entries->editDialog = [db](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditAccCont(*db, p); };
    m_entries->newRecordDialog = m_entries->editDialog;
    DataSet* entries = m_entries->dbDataSet();
    // The handler already set on the data set runs first; then ORD takes the scheme's next order
    // number, read in its own InTransaction call.
    const auto defaults = entries->onNewRecord;
    entries->onNewRecord = [defaults, db](RecordSet& r) {
        if (defaults) defaults(r);
        const int scheme = r.value(QStringLiteral("ACC_ID")).toInt();
        r.setValue(QStringLiteral("ORD"),
                   InTransaction(db->Transaction, [&] { return AccStore(db->Database, db->Transaction).NextEntryOrd(scheme); }));
    };
    // An entry goes with its fields and departments, in the unit of the delete.
    m_entries->checkReferencesOnDelete = false;
    // With the reference check off, this handler removes the parts stored under the entry's ID.
    entries->beforeDelete = [db](RecordSet& r) {
        AccStore(db->Database, db->Transaction).DeleteEntryParts(r.value(QStringLiteral("ID")).toInt());
    };
    m_layout->addWidget(box, 1);
}

void TfrmACC::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    grid()->fitColumns();
    // The entries pane follows the current scheme with the list's rights; it follows nothing until
    // a set is given and the pane exists.
    if (m_set && m_entries) m_entries->follow(m_set, m_rights);
}

void TfrmACC::FitToContent()
{
    TfrmBaseMasterDBGridForm::FitToContent();
    GrowWithPanes(this, QSize(820, 600));
}

// ------------------------------------------------------------------ TfrmEditAccCont

TfrmEditAccCont::TfrmEditAccCont(Tdm& dm, QWidget* parent) : TfrmBaseEditForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmEditAccCont"));
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    int row = 0;
    // Three line edits bound to DT, KT and ORD, each label made the buddy of its edit.
    for (const auto& [field, caption] : {std::pair{"DT", "Сметка ДЕБИТ"}, std::pair{"KT", "Сметка КРЕДИТ"}, std::pair{"ORD", "Номер поред"}}) {
        auto* e = new QLineEdit(content());
        e->setObjectName(QStringLiteral("ed") + QLatin1String(field));
        auto* label = new QLabel(QString::fromUtf8(caption), content());
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row++, 1);
        bindControl(QLatin1String(field), e);
    }
    grid->addWidget(new QLabel(QStringLiteral("Полета за сумиране за договори:"), content()), row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    // Each kind gets an action captioned with the kind's name and a tool button showing it; the
    // button name drops the action's leading a, so aTD gives btnTD.
    auto kindButton = [&](const char* name, int kind, const QString& hint) {
        auto* a = new QAction(AccKindName(kind), this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        // The kind is captured by value, so each button opens the chooser of its own kind.
        connect(a, &QAction::triggered, this, [this, kind] { Guarded(this, [&] { chooseFields(kind); }); });
        auto* b = new QToolButton(content());
        b->setDefaultAction(a);
        b->setObjectName(QStringLiteral("btn") + QLatin1String(name).mid(1));
        buttons->addWidget(b);
        return a;
    };
    aTD = kindButton("aTD", AccEmployment, QStringLiteral("Полета за сумиране от трудови договори"));
    aKS = kindButton("aKS", AccManagement, QStringLiteral("Полета за сумиране от договори за контрол и самоуправление"));
    aGD = kindButton("aGD", AccCivil, QStringLiteral("Полета за сумиране от граждански договори"));
    aSI = kindButton("aSI", AccSelfInsured, QStringLiteral("Полета за сумиране от суми за самоосигуряващи се"));
    buttons->addStretch();
    grid->addLayout(buttons, row++, 0, 1, 2);
    SharedDataSets* data = SharedData();
    // Without shared data sets there is no departments pane, and m_departments stays null, which
    // SetDataSet checks.
    if (!data) return;
    QGroupBox* box = PaneFrame(QStringLiteral(" Отдели (за трудовите договори и договорите за контрол и самоуправление)"), content());
    try {
        m_departments = new TDetailPane(GetFormStrings(dm, QStringLiteral("ACC_CONT_LD")), DepartmentRows(*data), box);
        m_departments->setObjectName(QStringLiteral("frmAccContLD"));
        // The entry's "Запис" or "Отказ" decides for its departments too.
        m_departments->commitOnPost = false;
        box->setMinimumHeight(180);
        // The list's long toolbar folds into its overflow rather than widening the dialog.
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(box, row, 0, 1, 2);
    } catch (const AccessDenied&) {
        // Without the right to see the departments the entry's own fields still edit.
        delete box;
    }
}

void TfrmEditAccCont::SetDataSet(RecordSet* set)
{
    TfrmBaseEditForm::SetDataSet(set);
    const AccStore store(m_dm.Database, m_dm.Transaction);
    // The catalogues are read again each time a record is set, so the chooser offers the fields
    // that exist now.
    m_payroll = store.ChooserPayrollCatalogue();
    m_fees = store.ChooserFeeCatalogue();
    const bool stored = set && !set->value(QStringLiteral("ID")).isNull();
    // The four kind buttons work only for a stored entry and only when mode() is not 1.
    for (QAction* a : {aTD, aKS, aGD, aSI}) a->setEnabled(stored && mode() != 1);
    if (m_departments) {
        DataSet* rows = m_departments->dbDataSet();
        // A new entry gets a null MASTER_ID and, below, a read-only list.
        rows->setParam(QStringLiteral("MASTER_ID"), stored ? set->value(QStringLiteral("ID")) : QVariant());
        Reopen(*rows);
        // The departments pane gets no more rights than the dialog itself.
        m_departments->limitRightsTo(rights());
        if (!stored) m_departments->setReadOnly(true);
    }
    fitToScreen(620);
}

void TfrmEditAccCont::chooseFields(int kind)
{
    RecordSet* set = dataSet();
    // An entry without an ID opens nothing, even if the action is triggered.
    if (!set || set->value(QStringLiteral("ID")).isNull()) return;
    // The kind picks either the payroll or the fee catalogue through CatalogueOfKind.
    const AccCatalogue& catalogue = CatalogueOfKind(kind, m_payroll, m_fees);
    TfrmAccFields chooser(m_dm, catalogue, set->value(QStringLiteral("ID")).toInt(), kind, this);
    chooser.exec();
}

// ------------------------------------------------------------------ TfrmAccFields

TfrmAccFields::TfrmAccFields(Tdm& dm, const AccCatalogue& catalogue, int entryId, int kind, QWidget* parent)
    : TFieldChooser(AccKindName(kind), ChooserFields(catalogue), parent), m_dm(dm), m_entryId(entryId), m_kind(kind)
{
    setObjectName(QStringLiteral("frmAccFields"));
    auto* save = new QPushButton(QStringLiteral("Запис"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, [this] { Guarded(this, [this] { this->save(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttonRow()->addWidget(save);
    buttonRow()->addWidget(cancel);
    // A field of a kind that no longer exists (a removed extra sum) is not offered again.
    for (int id : AccStore(m_dm.Database, m_dm.Transaction).EntryFields(entryId, kind))
        if (FindCatalogueItem(catalogue, id)) m_fields.push_back(id);
    // The stored fields of this entry and kind come first, in stored order; those missing from the
    // catalogue are dropped and so disappear on the next save.
    showRows(0);
}

int TfrmAccFields::addField(int id, int)
{
    // The position asked for is ignored: a field is always appended and its new row index
    // returned, so adding to two chosen fields returns 2.
    m_fields.push_back(id);
    return int(m_fields.size()) - 1;
}

bool TfrmAccFields::removeRow(int row)
{
    // The row must be an index into m_fields, since the rows shown are the fields in this same
    // order.
    m_fields.erase(m_fields.begin() + row);
    return true;
}

void TfrmAccFields::clearRows() { m_fields.clear(); }

std::vector<ChosenRow> TfrmAccFields::shownRows() const
{
    std::vector<ChosenRow> shown;
    // Each row shows the field's name with its flag false.
    for (int id : m_fields) shown.push_back({fieldName(id), false});
    return shown;
}

void TfrmAccFields::save()
{
    // If writing throws, accept is not reached and the chooser stays open with its choice.
    AccStore(m_dm.Database, m_dm.Transaction).SetEntryFields(m_entryId, m_kind, m_fields);
    accept();
}

void OpenAccSchemes(Tdm& dm, SharedDataSets& data)
{
    DataSet* set = data.get(QStringLiteral("ACC"));
    ListWindowOptions o;
    o.refreshAfterCommit = true;
    Tdm* db = &dm;
    // The list window is keyed by TfrmACC's class name and built by the factory over the shared
    // ACC data set, refreshed after each commit.
    OpenListWindow(TfrmACC::staticMetaObject.className(), [db](const FormStrings& fs) { return new TfrmACC(*db, fs); },
                   GetFormStrings(dm, QStringLiteral("ACC")), set, o);
}
