/*
 * Two field choosers built on TFieldChooser, each backed by its own in-memory list: the base
 * chooser changes the list through addField, removeRow and clearRows, and draws it from shownRows.
 * TfrmFields loads a definition's rows inside a transaction when it is built. It inserts plain
 * rows at the chosen position, adds or edits summary rows through TfrmFieldsSum, and writes the
 * whole list back on "Запис". TfrmFieldsSum edits one RecapRow in place. ChooseRecapFields runs
 * TfrmFields and reports whether it closed accepted.
 */
#include "recap_fields.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "recap_store.h"

#include "db/db_helpers.h"
#include "db/tdm.h"
#include "text/codepage.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::vector<ChooserField> RecapChooserFields(const RecapCatalogue& catalogue)
{
    std::vector<ChooserField> fields;
    // The chooser offers the catalogue in its own order, each field by id and name.
    for (const RecapField& f : catalogue) fields.push_back({f.id, f.name});
    return fields;
}

// ------------------------------------------------------------------ TfrmFieldsSum

TfrmFieldsSum::TfrmFieldsSum(const RecapCatalogue& catalogue, RecapRow& row, QWidget* parent)
    : TFieldChooser(QStringLiteral("Полета "), RecapChooserFields(catalogue), parent), m_recapCatalogue(catalogue), m_row(row)
{
    setObjectName(QStringLiteral("frmFieldsSum"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Име на сумарното поле"), this));
    m_name = new QLineEdit(m_row.fieldName, this);
    m_name->setObjectName(QStringLiteral("edName"));
    m_name->setMaxLength(100);
    nameRow->addWidget(m_name, 1);
    // Inserted at index 1, the name row sits second in the chooser's main layout.
    mainLayout()->insertLayout(1, nameRow);
    auto* ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttonRow()->addWidget(ok);
    showRows(0);
}

// Members always go to the end whatever the current row is; with three members the new one gets
// index 3.
int TfrmFieldsSum::addField(int id, int)
{
    m_row.members.push_back(id);
    return int(m_row.members.size()) - 1;
}

bool TfrmFieldsSum::removeRow(int row)
{
    // The position indexes members directly, because shownRows lists them in the same order.
    m_row.members.erase(m_row.members.begin() + row);
    return true;
}

void TfrmFieldsSum::clearRows() { m_row.members.clear(); }

std::vector<ChosenRow> TfrmFieldsSum::shownRows() const
{
    std::vector<ChosenRow> shown;
    // The second value is false: members are never drawn as summary rows.
    for (int id : m_row.members) shown.push_back({RecapFieldCaption(m_recapCatalogue, id), false});
    return shown;
}

void TfrmFieldsSum::done(int result)
{
    QChar bad;
    // Only an accepted close checks the name. A character that Windows-1251 cannot encode is
    // pointed out at the edit and the dialog stays open.
    if (result == QDialog::Accepted && !Win1251::canEncode(m_name->text(), &bad)) {
        ShowFieldHint(Win1251::unsupportedCharMessage(bad), 3, 0, 10, m_name);
        return;
    }
    // However the dialog closes, the row keeps what was typed.
    m_row.fieldName = m_name->text().trimmed();
    TFieldChooser::done(result);
}

// ------------------------------------------------------------------ TfrmFields

TfrmFields::TfrmFields(Tdm& dm, const RecapCatalogue& catalogue, int definitionId, QWidget* parent)
    : TFieldChooser(QStringLiteral("Полета"), RecapChooserFields(catalogue), parent), m_dm(dm), m_recapCatalogue(catalogue),
      m_definitionId(definitionId)
{
    setObjectName(QStringLiteral("frmFields"));
    // F11 and F12 act as shortcuts for adding and editing summary rows.
    aNew = addCommand("aNew", QStringLiteral("Добавя сумарно поле"), QStringLiteral("Добавя сумарно поле"), Qt::Key_F11);
    aEdit = addCommand("aEdit", QStringLiteral("Редактира сумарно поле"), QStringLiteral("Редактира сумарно поле"), Qt::Key_F12);
    // Both actions run inside Guarded, and so do the save button's clicks.
    connect(aNew, &QAction::triggered, this, [this] { Guarded(this, [this] { newSummary(); }); });
    connect(aEdit, &QAction::triggered, this, [this] { Guarded(this, [this] { editSummary(); }); });
    connect(chosenList(), &QListWidget::currentRowChanged, this, [this] { updateActions(); });
    auto* save = new QPushButton(QStringLiteral("Запис"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, [this] { Guarded(this, [this] { this->save(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttonRow()->addWidget(save);
    buttonRow()->addWidget(cancel);
    // The stored rows are read once, inside a transaction; every later change stays in m_rows
    // until save.
    m_rows = InTransaction(m_dm.Transaction, [&] { return RecapStore(m_dm.Database, m_dm.Transaction).Rows(definitionId); });
    showRows(0);
    updateActions();
}

int TfrmFields::insertRow(RecapRow row, int current)
{
    // RecapInsertIndex picks the position from the current row and the row count; the returned
    // index lets the caller select the new row.
    const int at = RecapInsertIndex(current, int(m_rows.size()));
    m_rows.insert(m_rows.begin() + at, std::move(row));
    return at;
}

int TfrmFields::addField(int id, int current)
{
    RecapRow row;
    row.fieldId = id;
    return insertRow(std::move(row), current);
}

bool TfrmFields::removeRow(int row)
{
    // Summary rows need confirmation before removal; plain rows go without asking. Returning false
    // leaves the list unchanged.
    if (m_rows[size_t(row)].summary && !Confirm(QStringLiteral("Потвърдете изтриването на сумарното поле"))) return false;
    m_rows.erase(m_rows.begin() + row);
    return true;
}

void TfrmFields::clearRows() { m_rows.clear(); }

std::vector<ChosenRow> TfrmFields::shownRows() const
{
    std::vector<ChosenRow> shown;
    for (const RecapRow& r : m_rows)
        shown.push_back(r.summary ? ChosenRow{r.fieldName, true} : ChosenRow{RecapFieldCaption(m_recapCatalogue, r.fieldId), false});
    return shown;
}

void TfrmFields::updateActions()
{
    const int row = chosenList()->currentRow();
    // Editing is allowed only when the current list row is in range and is a summary row.
    aEdit->setEnabled(row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].summary);
}

void TfrmFields::newSummary()
{
    RecapRow row;
    // New summaries get negative keys -1, -2 and so on, so each has a distinct id before it is
    // saved.
    row.id = m_nextTemporaryKey--;
    row.summary = true;
    TfrmFieldsSum dialog(m_recapCatalogue, row, this);
    // The exec result is ignored. TfrmFieldsSum edits the row directly and keeps the typed name
    // however it closes, so the row is inserted either way.
    dialog.exec();
    showRows(insertRow(std::move(row), chosenList()->currentRow()));
}

void TfrmFields::editSummary()
{
    const int current = chosenList()->currentRow();
    if (current < 0 || !m_rows[size_t(current)].summary) return;
    // A reference into m_rows is passed. Nothing inserts into the vector while the dialog runs, so
    // the reference stays valid.
    TfrmFieldsSum dialog(m_recapCatalogue, m_rows[size_t(current)], this);
    dialog.exec();
    showRows(current);
}

void TfrmFields::save()
{
    // The whole in-memory list replaces the definition's stored rows, and the dialog is accepted
    // only after that transaction returns.
    InTransaction(m_dm.Transaction, [&] { RecapStore(m_dm.Database, m_dm.Transaction).SaveRows(m_definitionId, m_rows); });
    accept();
}

bool ChooseRecapFields(Tdm& dm, const RecapCatalogue& catalogue, int definitionId, QWidget* parent)
{
    TfrmFields chooser(dm, catalogue, definitionId, parent);
    return chooser.exec() == QDialog::Accepted;
}
