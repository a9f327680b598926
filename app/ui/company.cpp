#include "company.h"

#include "base_forms.h"
#include "datasets.h"
#include "forms_env.h"

#include "db/tdm.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmEditCompany::TfrmEditCompany(QWidget* parent) : OldEdit(parent) { setObjectName(QStringLiteral("frmEditCompany")); }

void TfrmEditCompany::SetDataSet(RecordSet* set)
{
    OldEdit::SetDataSet(set);
    Tdm* dm = Env().dm;
    if (!dm || findChild<TfrmBaseMasterDBGridForm*>()) return;
    // The economic activities by date, as an embedded list of their own.
    auto* activities = new DataSet(dm->Database, dm->Transaction, this);
    activities->setObjectName(QStringLiteral("tbCompanyEA"));
    activities->setSelectSQL(QStringLiteral(
        "select l.ID, l.FROM_DATE, l.ECONOMIC_ACTIVITY_ID, l.COMPANY_ID, ea.name ea_name from company_ea_l l left join "
        "ECONOMIC_ACTIVITies ea on l.ECONOMIC_ACTIVITY_ID = ea.id order by l.FROM_DATE"));
    activities->setInsertSQL(QStringLiteral("insert into COMPANY_EA_L (ID, FROM_DATE, ECONOMIC_ACTIVITY_ID, COMPANY_ID) "
                                            "values (:ID, :FROM_DATE, :ECONOMIC_ACTIVITY_ID, :COMPANY_ID)"));
    activities->setModifySQL(QStringLiteral("update COMPANY_EA_L set FROM_DATE = :FROM_DATE, ECONOMIC_ACTIVITY_ID = :ECONOMIC_ACTIVITY_ID "
                                            "where ID = :OLD_ID"));
    activities->setDeleteSQL(QStringLiteral("delete from COMPANY_EA_L where ID = :OLD_ID"));
    activities->setRefreshSQL(QStringLiteral("select l.ID, l.FROM_DATE, l.ECONOMIC_ACTIVITY_ID, l.COMPANY_ID, ea.name ea_name from "
                                             "company_ea_l l left join ECONOMIC_ACTIVITies ea on l.ECONOMIC_ACTIVITY_ID = ea.id where l.ID = :ID"));
    activities->setGenerator(QStringLiteral("GENERAL_GEN_ID"));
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
    const FormStrings fs = GetFormStrings(*dm, QStringLiteral("COMPANY_EA_L"));
    try {
        auto* list = new TfrmBaseMasterDBGridForm(fs, this);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->refreshAfterCommit = true;
        list->autoSize = false;
        list->hideCommand(list->actExit);
        list->SetDataSet(activities);
        list->setMinimumHeight(150);
        auto* grid = static_cast<QGridLayout*>(content()->layout());
        grid->addWidget(list, grid->rowCount(), 0, 1, 2);
        setFixedSize(QSize(std::max(width(), 600), sizeHint().height()));
    } catch (const std::exception&) {
        // Without the right to see the activities the company's own fields still edit.
    }
}

bool EditCompany(Tdm& dm, SharedDataSets& data)
{
    DataSet* company = data.get(QStringLiteral("COMPANY"));
    if (!company->isActive()) company->open();
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("COMPANY"));
    auto factory = [](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditCompany(p); };
    StartOrCommitRetaining(company->transaction());
    bool saved = false;
    try {
        saved = company->isEmpty() ? EditNewRecord(company, fs, nullptr, factory) : EditCurrentRecord(company, fs, nullptr, factory);
    } catch (...) {
        RollbackRetainingIfActive(company->transaction());
        throw;
    }
    if (saved) CommitRetainingIfActive(company->transaction());
    else RollbackRetainingIfActive(company->transaction());
    return saved;
}
