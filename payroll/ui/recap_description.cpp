/*
 * Shows the operator's recapitulation definitions (RECAP_DESCRIPTION) in a master grid with two
 * detail panes below it. The first pane holds the current definition's rows (R_D_FIELDS, linked
 * through RECAP_DESCRIPTION_ID). The second holds the members of the current row (R_D_FIELDS_L,
 * linked through R_D_FIELDS_ID). SetDataSet chains them: the rows pane follows the master set, and
 * the members pane follows the rows pane's set. "Полета" opens the field chooser for the current
 * definition. OpenRecapDescriptions builds the master set, clears a definition's stored rows
 * before that definition is deleted, and opens the form.
 */
#include "recap_description.h"

#include "datasets.h"
#include "detail_pane.h"
#include "forms_env.h"
#include "recap_fields.h"
#include "recap_store.h"

#include "db/tdm.h"

#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// FIELD_ID shown as the name the catalogue gives it.
void ShowFieldNames(DataSet& set, const RecapCatalogue& catalogue)
{
    // Keys and texts are appended in the same loop, so the i-th catalogue id lines up with the
    // i-th name; an id of 12 becomes the key "12".
    CodedDef names{QStringLiteral("FIELD_ID"), {}, {}};
    for (const RecapField& f : catalogue) {
        names.keys << QString::number(f.id);
        names.texts << f.name;
    }
    // Appended to the set's extras, so FIELD_ID is shown through this id-to-name pairing rather
    // than as a bare number.
    EnsureExtras(set).coded.append(names);
    // The field is forced visible with a fixed width, whichever set calls this.
    FieldDef& d = set.fieldSettings(QStringLiteral("FIELD_ID"));
    d.visible = true;
    d.displayLabel = QStringLiteral("Поле");
    d.displayWidth = 40;
}

DataSet* FieldRows(SharedDataSets& data, const RecapCatalogue& catalogue)
{
    // Rows of R_D_FIELDS belong to the master definition through RECAP_DESCRIPTION_ID, with N_ORD
    // and ID handed over as the column list.
    DataSet* set = CreateDetailDataSet(data, QStringLiteral("R_D_FIELDS"), QStringLiteral("RECAP_DESCRIPTION_ID"),
                                       {QStringLiteral("N_ORD"), QStringLiteral("ID")}, nullptr);
    set->setObjectName(QStringLiteral("tbRDFields"));
    set->fieldSettings(QStringLiteral("N_ORD")).displayLabel = QStringLiteral("N");
    set->fieldSettings(QStringLiteral("CALC")).displayLabel = QStringLiteral("Сумарно");
    // CALC is stored as 1 or 0 and shown as "да" or "не".
    EnsureExtras(*set).coded.append({QStringLiteral("CALC"), {QStringLiteral("1"), QStringLiteral("0")},
                                     {QStringLiteral("да"), QStringLiteral("не")}});
    ShowFieldNames(*set, catalogue);
    set->fieldSettings(QStringLiteral("FIELD_NAME")).displayLabel = QStringLiteral("Име на сумарно поле ");
    return set;
}

DataSet* MemberRows(SharedDataSets& data, const RecapCatalogue& catalogue)
{
    // Members of one summary row, linked to the current R_D_FIELDS row through R_D_FIELDS_ID.
    DataSet* set = CreateDetailDataSet(data, QStringLiteral("R_D_FIELDS_L"), QStringLiteral("R_D_FIELDS_ID"),
                                       {QStringLiteral("ID")}, nullptr);
    set->setObjectName(QStringLiteral("tbRDFieldsL"));
    ShowFieldNames(*set, catalogue);
    return set;
}

} // namespace

TfrmRecapDescription::TfrmRecapDescription(Tdm& dm, const RecapCatalogue& catalogue, const FormStrings& fs, QWidget* parent)
    : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmRecapDescription"));
    refreshAfterCommit = true;
    aFields = addCommand(QStringLiteral("Полета"), {}, [this] { chooseFields(); });
    aFields->setObjectName(QStringLiteral("aFields"));
    aFields->setToolTip(QStringLiteral("Избор на полета"));
    placeAfterEditing({aFields});
    // Without shared data sets the panes are never built and m_fields stays null; SetDataSet
    // checks for that before wiring them.
    SharedDataSets* data = SharedData();
    if (!data) return;
    QGroupBox* fields = PaneFrame(QStringLiteral(" Полета"), this);
    m_fields = new TDetailPane(GetFormStrings(dm, QStringLiteral("R_D_FIELDS")), FieldRows(*data, catalogue), fields);
    m_fields->setObjectName(QStringLiteral("frmRDFields"));
    m_fields->showOnly();
    QGroupBox* members = PaneFrame(QStringLiteral(" Полета участващи в сумата"), this);
    m_members = new TDetailPane(GetFormStrings(dm, QStringLiteral("R_D_FIELDS_L")), MemberRows(*data, catalogue), members);
    m_members->setObjectName(QStringLiteral("frmRDFieldsL"));
    m_members->showOnly();
    // Both panes get the same stretch, so they share the space below the grid equally.
    m_layout->addWidget(fields, 1);
    m_layout->addWidget(members, 1);
}

void TfrmRecapDescription::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    grid()->fitColumns();
    // The base setup and column fit still happen when there is no set or no panes; only the pane
    // wiring is skipped.
    if (!m_set || !m_fields) return;
    // The "Полета" state depends on activity, edit state and the current record, so it is
    // recomputed on every signal that can change one of them.
    for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(m_set, sig, this, [this] { updateOwnActions(); });
    for (auto sig : {&RecordSet::rowInserted, &RecordSet::rowRemoved, &RecordSet::currentChanged})
        connect(m_set, sig, this, [this] { updateOwnActions(); });
    // The order matters: the rows pane must follow the master before its data set can serve as the
    // master of the members pane.
    m_fields->follow(m_set, m_rights);
    m_members->follow(m_fields->dataSet(), m_rights);
    updateOwnActions();
}

void TfrmRecapDescription::FitToContent()
{
    TfrmBaseMasterDBGridForm::FitToContent();
    GrowWithPanes(this, QSize(820, 600));
}

void TfrmRecapDescription::updateOwnActions()
{
    // "Полета" needs an active set with a current record that is not being edited, on a form that
    // is not read-only.
    aFields->setEnabled(m_set && m_set->isActive() && m_set->recNo() >= 0 && !m_set->isEditing() && !readOnly());
}

void TfrmRecapDescription::chooseFields()
{
    // The method is public and can be reached while the action is disabled; this check stops it
    // without a valid current definition.
    if (!aFields->isEnabled()) return;
    // The rows pane is re-read only when the chooser reports a save.
    if (ChooseRecapFields(m_dm, m_catalogue, m_set->value(QStringLiteral("ID")).toInt(), this))
        m_fields->followMaster(true);
}

void OpenRecapDescriptions(Tdm& dm, const RecapCatalogue& catalogue)
{
    SharedDataSets* data = SharedData();
    if (!data) return;
    // The set is owned here and freed when this function returns.
    std::unique_ptr<DataSet> set(data->create(QStringLiteral("RECAP_DESCRIPTION"), nullptr));
    // A definition goes with its rows, in the unit of the delete.
    Tdm* store = &dm;
    set->beforeDelete = [store](RecordSet& r) {
        // SaveRows with an empty list leaves the definition with no stored rows.
        RecapStore(store->Database, store->Transaction).SaveRows(r.value(QStringLiteral("ID")).toInt(), {});
    };
    ListWindowOptions o;
    o.modal = true;
    o.refreshAfterCommit = true;
    // Reference checking is turned off; the rows that refer to a definition are removed by
    // beforeDelete instead.
    o.configure = [](TfrmBaseMasterDBGridForm& f) { f.checkReferencesOnDelete = false; };
    // Plain pointers are captured so the form factory can be copied and called later.
    Tdm* db = &dm;
    const RecapCatalogue* c = &catalogue;
    OpenListWindow(TfrmRecapDescription::staticMetaObject.className(),
                   [db, c](const FormStrings& fs) { return new TfrmRecapDescription(*db, *c, fs); },
                   GetFormStrings(dm, QStringLiteral("RECAP_DESCRIPTION")), set.get(), o);
}
