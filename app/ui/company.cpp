#include "company.h"

#include "base_forms.h"
#include "datasets.h"
#include "forms_env.h"

#include "db/settings_store.h"
#include "db/tdm.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmEditCompany::TfrmEditCompany(Tdm& dm, QWidget* parent) : OldEdit(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmEditCompany"));
}

void TfrmEditCompany::SetDataSet(RecordSet* set)
{
    OldEdit::SetDataSet(set);
    if (findChild<TfrmBaseMasterDBGridForm*>()) return;
    // The economic activities by date, as an embedded list of their own.
    auto* activities = new DataSet(m_dm.Database, m_dm.Transaction, this);
    activities->setObjectName(QStringLiteral("tbCompanyEA"));
    DefineCompanyActivities(*activities);
    activities->fieldSettings(QStringLiteral("ID")).visible = false;
    activities->fieldSettings(QStringLiteral("COMPANY_ID")).visible = false;
    activities->fieldSettings(QStringLiteral("ECONOMIC_ACTIVITY_ID")).visible = false;
    activities->fieldSettings(QStringLiteral("FROM_DATE")).displayLabel = QStringLiteral("От дата");
    activities->fieldSettings(QStringLiteral("EA_NAME")).displayLabel = QStringLiteral("Икономическа дейност");
    activities->fieldSettings(QStringLiteral("EA_NAME")).readOnly = true;
    if (SharedDataSets* shared = SharedData())
        EnsureExtras(*activities).lookups.append({QStringLiteral("EA_NAME"), QStringLiteral("ECONOMIC_ACTIVITY_ID"),
                                                 shared->get(QStringLiteral("ECONOMIC_ACTIVITIES"))});
    activities->onNewRecord = [set](RecordSet& r) { r.setValue(QStringLiteral("COMPANY_ID"), set->value(QStringLiteral("ID"))); };
    const FormStrings fs = GetFormStrings(m_dm, QStringLiteral("COMPANY_EA_L"));
    try {
        auto* list = new TfrmBaseMasterDBGridForm(fs, this);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->refreshAfterCommit = true;
        list->autoSize = false;
        list->hideCommand(list->actExit);
        list->SetDataSet(activities);
        list->limitRightsTo(rights());
        list->setMinimumHeight(150);
        auto* grid = static_cast<QGridLayout*>(content()->layout());
        grid->addWidget(list, grid->rowCount(), 0, 1, 2);
        fitToScreen(std::max(width(), 600));
    } catch (const std::exception&) {
        // Without the right to see the activities the company's own fields still edit.
    }
}

bool EditCompany(Tdm& dm, SharedDataSets& data)
{
    DataSet* company = data.get(QStringLiteral("COMPANY"));
    if (!company->isActive()) company->open();
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("COMPANY"));
    auto factory = [&dm](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditCompany(dm, p); };
    TransactionGuard unit(company->transaction());
    const bool saved =
        company->isEmpty() ? EditNewRecord(company, fs, nullptr, factory) : EditCurrentRecord(company, fs, nullptr, factory);
    if (saved) unit.commit();
    else unit.rollback();
    return saved;
}
