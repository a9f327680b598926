/*
 * A person's civil contracts: a list form and the edit form it opens for a row.
 * NewFeeContractsList builds the list on its own dataset filtered by PERSON_ID. SetDataSet then
 * makes every new row carry that person and keeps the print action in step with the rows. The edit
 * form checks the period and the number, and when automatic numbering applies to an inserted row
 * it writes a fresh CONTRACT_NUMBER just before the base post. OpenFeeContracts shows the list in
 * a modal dialog that its exit action closes.
 */
#include "fee_contracts.h"

#include "contract_print.h"
#include "fee_data.h"
#include "fee_store.h"
#include "message_box.h"
#include "report/preview.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/tdm.h"

#include <QApplication>
#include <QDialog>
#include <QToolBar>
#include <QVBoxLayout>

using namespace personnel;

// ------------------------------------------------------------------ the dialog

TfrmEditFeeContract::TfrmEditFeeContract(Tdm& dm, QWidget* parent)
    : TfrmBaseEditForm(parent), m_dm(dm), m_store(std::make_unique<fees::FeeStore>(dm.Database, dm.Transaction))
{
    setObjectName(QStringLiteral("frmEditFeeContract"));
    // The base form's own numbering and uniqueness flags are off; the contract number is handled
    // by Validate and PostRecord below.
    autoNumbering = false;
    uniqueName = uniqueAbr = uniqueNumber = uniqueCode = false;
}

TfrmEditFeeContract::~TfrmEditFeeContract() = default;

// Warns, puts focus on the field's bound control when there is one, and returns false so that
// Validate can end with return refuse(...).
bool TfrmEditFeeContract::refuse(const QString& field, const QString& message)
{
    ShowMessageBox(message, MsgKind::Warning);
    if (QWidget* c = controlOf(field)) c->setFocus();
    return false;
}

bool TfrmEditFeeContract::automaticNumber()
{
    // Only an inserted row is numbered automatically, and only when numbering setting 6 says so;
    // an edited stored row keeps the number typed in it.
    return dataSet()->state() == RecordSet::State::Insert && m_store->Numbering(6).first;
}

bool TfrmEditFeeContract::Validate()
{
    if (!TfrmBaseEditForm::Validate()) return false;
    RecordSet* s = dataSet();
    if (!s || !s->isEditing()) return true;
    const QDate from = s->value(QStringLiteral("FROM_DATE")).toDate(), to = s->value(QStringLiteral("TO_DATE")).toDate();
    // Checked only when both dates are set, so an empty end date passes, while a start on the 10th
    // with an end on the 9th is refused.
    if (from.isValid() && to.isValid() && to < from)
        return refuse(QStringLiteral("TO_DATE"), QStringLiteral("Крайната дата на договора е преди началната!"));
    // An empty number reads as 0 and is refused too, unless the number will be drawn at post.
    if (!automaticNumber() && s->value(QStringLiteral("CONTRACT_NUMBER")).toInt() == 0)
        return refuse(QStringLiteral("CONTRACT_NUMBER"), QStringLiteral("Въведете N!"));
    return true;
}

void TfrmEditFeeContract::PostRecord()
{
    RecordSet* s = dataSet();
    // Every other case, including editing a stored row, posts as the base form does.
    if (!s || !s->isEditing() || !automaticNumber()) return TfrmBaseEditForm::PostRecord();
    // The second value of the numbering setting is the start handed to NextFeeContractNumber.
    // StoreWithFreshNumber takes a number from the first callable and hands it to the second,
    // which writes it into CONTRACT_NUMBER before the base post stores the row.
    const int fromNumber = m_store->Numbering(6).second;
    fees::StoreWithFreshNumber([&] { return m_store->NextFeeContractNumber(fromNumber); },
                               [&](int number) {
                                   s->setValue(QStringLiteral("CONTRACT_NUMBER"), number);
                                   TfrmBaseEditForm::PostRecord();
                               });
}

// ------------------------------------------------------------------ the list

TfrmFeeContracts::TfrmFeeContracts(Tdm& dm, const FormStrings& fs, int personId, QWidget* parent)
    : TfrmBaseMasterDBGridForm(fs, parent), m_dm(dm), m_personId(personId)
{
    setObjectName(QStringLiteral("frmFeeContracts"));
    m_toolBar->addSeparator();
    aPrintContract = addCommand(QStringLiteral("Печат"), QKeySequence(Qt::Key_F12), [this] { printContract(); });
    aPrintContract->setObjectName(QStringLiteral("aPrintContract"));
    aPrintContract->setToolTip(QStringLiteral("Печат на договор"));
    // The factory lambda captures a pointer to the data module, so each edit form it makes works
    // on the same module.
    Tdm* db = &dm;
    autoEditClass = [db](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditFeeContract(*db, p); };
}

void TfrmFeeContracts::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    if (!m_set) return;
    const int person = m_personId;
    // The dataset's earlier new-record hook is copied and run first, so its defaults (today's
    // ENTER_DATE) stay and PERSON_ID is set after them.
    auto before = m_set->onNewRecord;
    m_set->onNewRecord = [before, person](RecordSet& r) {
        if (before) before(r);
        r.setValue(QStringLiteral("PERSON_ID"), person);
    };
    // Any insert, removal, reset or state change re-evaluates whether printing is allowed.
    for (auto sig : {&RecordSet::rowInserted, &RecordSet::rowRemoved})
        connect(m_set, sig, this, [this] { updateOwnActions(); });
    for (auto sig : {&RecordSet::dataReset, &RecordSet::stateChanged}) connect(m_set, sig, this, [this] { updateOwnActions(); });
    updateOwnActions();
}

void TfrmFeeContracts::updateOwnActions()
{
    // Printing reads the stored contract by ID, so it is off for an empty list and while a row is
    // being edited or inserted.
    aPrintContract->setEnabled(m_set && m_set->isActive() && !m_set->isEmpty() && !m_set->isEditing());
}

void TfrmFeeContracts::printContract()
{
    if (!m_set || m_set->recNo() < 0) return;
    fees::FeeStore store(m_dm.Database, m_dm.Transaction);
    // The print values are read inside the module's main transaction and then laid out by
    // FeeContractPrintForm.
    const QVariantHash values = InTransaction(m_dm.Transaction, [&] { return store.ContractPrintValues(m_set->value(QStringLiteral("ID")).toInt()); });
    TfrmQRCustomPreview::Show(FeeContractPrintForm(values), this, false);
}

TfrmFeeContracts* NewFeeContractsList(Tdm& dm, SharedDataSets& data, int personId, const QString& title, QWidget* parent)
{
    FormStrings fs = GetFormStrings(dm, QStringLiteral("FEE_CONTRACTS"));
    fs.fsCaption = title;
    // The view right is checked before the form exists; the title has already replaced the stored
    // caption.
    CheckViewRight(fs);
    auto* w = new TfrmFeeContracts(dm, fs, personId, parent);
    DataSet* set = CreateFeeContractsDataSet(dm, data, w);
    // PERSON_ID is set before SetDataSet, so the list is bound to the person's rows from the
    // start.
    set->setParam(QStringLiteral("PERSON_ID"), personId);
    w->setWindowTitle(title);
    w->SetDataSet(set);
    return w;
}

void OpenFeeContracts(Tdm& dm, SharedDataSets& data, int personId, const QString& title)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgFeeContracts"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    TfrmFeeContracts* list = NewFeeContractsList(dm, data, personId, title, &dialog);
    // The list is a child of the dialog on the stack, so closing it must not delete it; the
    // dialog's destruction deletes it.
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    layout->addWidget(list);
    QObject::connect(list->actExit, &QAction::triggered, &dialog, &QDialog::accept);
    // The dialog is at least 800 by 400, and larger when the list itself is bigger.
    dialog.resize(list->size().expandedTo(QSize(800, 400)));
    dialog.exec();
}
