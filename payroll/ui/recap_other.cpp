/*
 * A dialog for one payroll sheet. It lists checkable departments and the recapitulation
 * definitions read from RecapStore, and builds the catalogue of the sheet's month once, when it is
 * constructed. compute evaluates the current definition against the sheet's department sums, using
 * the checked departments and the two checkboxes. showReport turns that result into a MemTable and
 * a landscape printout, with one amount column per checked department plus a total. addRecap hands
 * the result to TfrmAddRecap. "Описание" opens the definitions window with the same catalogue and
 * then refills the list, keeping the selection by id.
 */
#include "recap_other.h"

#include "forms_env.h"
#include "recap_add.h"
#include "recap_description.h"
#include "recap_store.h"
#include "report/preview.h"
#include "report/report.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The result as a table for the printout: N, the row's name, one column per department, total.
MemTable* ResultTable(const std::vector<RecapResultRow>& rows, const std::vector<std::pair<int, QString>>& departments,
                      QObject* parent)
{
    // The table is parented to the given object; showReport schedules it for deletion once the
    // preview returns.
    auto* t = new MemTable(parent);
    t->addField(QStringLiteral("n"), FbColumn::Kind::Integer, 0, QStringLiteral("N"));
    t->addField(QStringLiteral("Name"), FbColumn::Kind::Text, 100, QStringLiteral("Поле от рекапитулацията"));
    // Department columns are named from the id, so department 7 becomes "d7"; the detail band
    // binds to the same names.
    for (const auto& [id, name] : departments)
        t->addField(QStringLiteral("d%1").arg(id), FbColumn::Kind::Float, 0, name);
    t->addField(QStringLiteral("all"), FbColumn::Kind::Float, 0, QStringLiteral("Общо"));
    t->open();
    for (const RecapResultRow& r : rows) {
        t->append();
        t->setValue(QStringLiteral("n"), r.n);
        t->setValue(QStringLiteral("Name"), r.name);
        // Only departments present in a row's map get a value in that record.
        for (auto it = r.departments.begin(); it != r.departments.end(); ++it)
            t->setValue(QStringLiteral("d%1").arg(it.key()), it.value());
        t->setValue(QStringLiteral("all"), r.all);
        t->post();
    }
    t->first();
    return t;
}

}  // namespace

TfrmRecapOther::TfrmRecapOther(Tdm& dm, RecapSheet sheet, QWidget* parent) : QDialog(parent), m_dm(dm), m_sheet(std::move(sheet))
{
    setWindowTitle(QStringLiteral("Рекапитулации"));
    setObjectName(QStringLiteral("frmRecapOther"));
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each toolbar action runs its handler through Guarded and carries its own name, hint and
    // shortcut.
    auto add = [&](const char* name, const QString& caption, const QString& hint, const QKeySequence& key,
                   std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, run); });
        return a;
    };
    QAction* recap = add("aRecap", QStringLiteral("Справка"), QStringLiteral("Показване на рекапитулацията"), Qt::Key_F10,
                         [this] { showReport(); });
    QAction* addR = add("aAddR", QStringLiteral("Добяване"), QStringLiteral("Показване на рекапитулацията за добавяне"), {},
                        [this] { addRecap(); });
    add("aOpis", QStringLiteral("Описание"), QStringLiteral("Описание на рекапитулации"), {}, [this] { describe(); });
    add("aAll", QStringLiteral("Всички"), QStringLiteral("Всички"), Qt::Key_F7, [this] { checkAll(true); });
    add("aNo", QStringLiteral("Никой"), QStringLiteral("Никой"), Qt::Key_F8, [this] { checkAll(false); });
    add("aExit", QStringLiteral("Изход"), QStringLiteral("Изход"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { reject(); });

    m_departments = new QListWidget(this);
    m_departments->setObjectName(QStringLiteral("lstDepartments"));
    m_definitions = new QListWidget(this);
    m_definitions->setObjectName(QStringLiteral("lstRecaps"));
    // The departments and the month's catalogue are read in one transaction. The catalogue is not
    // rebuilt later, even after "Описание".
    InTransaction(m_dm.Transaction, [&] {
        const RecapStore store(m_dm.Database, m_dm.Transaction);
        for (const RecapDefinition& d : store.Departments()) {
            auto* item = new QListWidgetItem(d.name, m_departments);
            item->setData(Qt::UserRole, d.id);
            item->setCheckState(Qt::Unchecked);
        }
        // The catalogue of the sheet's month: its columns and the programmes then in force.
        m_catalogue = BuildRecapCatalogue(RecapMonthHeadings(m_sheet.headings, store.ProgrammeHeadings(m_sheet.month)),
                                          store.ExtraSumKinds(), store.DeductionKinds());
    });
    // updateActions returns early while m_recap is null, so the two actions are stored before its
    // first call.
    fillDefinitions();
    m_recap = recap;
    m_addR = addR;
    updateActions();
    connect(m_definitions, &QListWidget::itemDoubleClicked, this, [this] { Guarded(this, [this] { showReport(); }); });

    m_withoutEmpty = new QCheckBox(QStringLiteral("Без празни редове"), this);
    m_final = new QCheckBox(QStringLiteral("Окончателна"), this);
    auto* form = new QVBoxLayout(this);
    form->addWidget(bar);
    form->addWidget(new QLabel(QStringLiteral("Ведомост за %1 N %2\nза %3")
                                   .arg(m_sheet.typeName).arg(m_sheet.number).arg(MonthText(m_sheet.month)),
                               this));
    auto panel = [&](const QString& caption, QWidget* w) {
        auto* box = new QGroupBox(caption, this);
        (new QVBoxLayout(box))->addWidget(w);
        form->addWidget(box, 1);
    };
    panel(QStringLiteral(" Отдели"), m_departments);
    panel(QStringLiteral(" Рекапитулации"), m_definitions);
    form->addWidget(m_withoutEmpty);
    form->addWidget(m_final);
    resize(520, 560);
}

void TfrmRecapOther::fillDefinitions()
{
    // The current definition's id is remembered (0 when nothing is current) so the same definition
    // is selected again after the reload.
    const int current = m_definitions->currentItem() ? m_definitions->currentItem()->data(Qt::UserRole).toInt() : 0;
    m_definitions->clear();
    InTransaction(m_dm.Transaction, [&] {
        for (const RecapDefinition& d : RecapStore(m_dm.Database, m_dm.Transaction).Definitions()) {
            auto* item = new QListWidgetItem(d.name, m_definitions);
            item->setData(Qt::UserRole, d.id);
            if (d.id == current) m_definitions->setCurrentItem(item);
        }
    });
    // When the remembered definition is gone, the first row becomes current; an empty list leaves
    // nothing current.
    if (!m_definitions->currentItem()) m_definitions->setCurrentRow(0);
}

void TfrmRecapOther::updateActions()
{
    if (!m_recap) return;
    // Both report actions need at least one definition.
    m_recap->setEnabled(m_definitions->count() > 0);
    m_addR->setEnabled(m_definitions->count() > 0);
}

void TfrmRecapOther::describe()
{
    // The definitions window gets the catalogue built at construction; the list is then re-read
    // because definitions may have been added, renamed or deleted.
    OpenRecapDescriptions(m_dm, m_catalogue);
    fillDefinitions();
    updateActions();
}

QString TfrmRecapOther::printTitle() const
{
    return QStringLiteral("Рекапитулация от ведомост за %1 N %2 за %3")
        .arg(m_sheet.typeName).arg(m_sheet.number).arg(MonthText(m_sheet.month));
}

std::vector<int> TfrmRecapOther::checkedDepartments() const
{
    std::vector<int> ids;
    // Ids are collected in list order; showReport collects the names in the same order, so printed
    // columns match the computed ones.
    for (int i = 0; i < m_departments->count(); ++i)
        if (m_departments->item(i)->checkState() == Qt::Checked)
            ids.push_back(m_departments->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

void TfrmRecapOther::checkAll(bool on)
{
    for (int i = 0; i < m_departments->count(); ++i)
        m_departments->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

std::vector<RecapResultRow> TfrmRecapOther::compute() const
{
    QListWidgetItem* current = m_definitions->currentItem();
    // With no current definition the result is empty and the cursor is left untouched.
    if (!current)
        return {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The local object's destructor restores the cursor on every exit from here on, including an
    // exception out of the transaction.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    RecapOptions o;
    o.departments = checkedDepartments();
    o.withoutEmptyRows = m_withoutEmpty->isChecked();
    o.final = m_final->isChecked();
    return InTransaction(m_dm.Transaction, [&] {
        const RecapStore store(m_dm.Database, m_dm.Transaction);
        // The department sums come from the sheet id and its insurance type, and are evaluated
        // against the definition's stored rows and the month's catalogue.
        return EvaluateRecap(store.Rows(current->data(Qt::UserRole).toInt()), m_catalogue,
                             store.DepartmentSums(m_sheet.sheetId, m_sheet.insuranceTypeId), o);
    });
}

void TfrmRecapOther::showReport()
{
    const std::vector<RecapResultRow> rows = compute();
    std::vector<std::pair<int, QString>> departments;
    for (int i = 0; i < m_departments->count(); ++i)
        if (m_departments->item(i)->checkState() == Qt::Checked)
            departments.emplace_back(m_departments->item(i)->data(Qt::UserRole).toInt(), m_departments->item(i)->text());
    // Index 0 heads the title band and indexes 1 to 4 fill the signature lines; QStringList::value
    // gives an empty string for a missing index.
    const QStringList company = InTransaction(m_dm.Transaction, [&] {
        return RecapStore(m_dm.Database, m_dm.Transaction).CompanyTexts();
    });
    MemTable* table = ResultTable(rows, departments, this);
    ReportForm f(printTitle());
    f.landscape().setData(table);
    const double w = f.printableWidth();
    // The title band stacks three bold lines: the company text, the definition's name and the
    // centred sheet title.
    f.band(BandKind::Title, 26)
        .label(0, 0, w, 6, company.value(0), Bold)
        .label(0, 8, w, 6, m_definitions->currentItem()->text(), Bold)
        .label(0, 16, w, 7, printTitle(), Bold, Qt::AlignHCenter | Qt::AlignVCenter);
    const double amountWidth = 28;
    // The name column takes what is left after the 10-unit N column and one 28-unit column per
    // department plus the total. For example, a width of 277 with two departments gives 277 - 10 -
    // 84 = 183.
    const double nameWidth = w - 10 - amountWidth * double(departments.size() + 1);
    ReportBand& head = f.band(BandKind::ColumnHeader, 8);
    head.label(0, 0, 10, 8, QStringLiteral("N"), Bold).boxed();
    head.label(10, 0, nameWidth, 8, QStringLiteral("Поле от рекапитулацията"), Bold).boxed();
    ReportBand& detail = f.band(BandKind::Detail, 6);
    detail.field(0, 0, 10, 6, QStringLiteral("n"));
    detail.field(10, 0, nameWidth, 6, QStringLiteral("Name"));
    // Amount columns start right after the N and name columns and advance by amountWidth, so the
    // header and detail bands share each x.
    double x = 10 + nameWidth;
    for (const auto& [id, name] : departments) {
        head.label(x, 0, amountWidth, 8, name, Bold, Qt::AlignRight | Qt::AlignVCenter).boxed().shrinkToFit();
        detail.number(x, 0, amountWidth, 6, QStringLiteral("d%1").arg(id), QStringLiteral("0.00"));
        x += amountWidth;
    }
    head.label(x, 0, amountWidth, 8, QStringLiteral("Общо"), Bold, Qt::AlignRight | Qt::AlignVCenter).boxed();
    detail.number(x, 0, amountWidth, 6, QStringLiteral("all"), QStringLiteral("0.00"));
    const QString dots = QStringLiteral(".............................." );
    // Three signature blocks at heights 12, 30 and 48, each followed six units lower by the name
    // in slashes.
    f.band(BandKind::Summary, 60)
        .label(0, 12, w, 6, company.value(1) + QStringLiteral(":           ") + dots)
        .label(0, 18, w, 6, QStringLiteral("                        /") + company.value(2) + QStringLiteral("/"))
        .label(0, 30, w, 6, QStringLiteral("Главен счетоводител: ") + dots)
        .label(0, 36, w, 6, QStringLiteral("                        /") + company.value(3) + QStringLiteral("/"))
        .label(0, 48, w, 6, QStringLiteral("Касиер:                 ") + dots)
        .label(0, 54, w, 6, QStringLiteral("                        /") + company.value(4) + QStringLiteral("/"));
    TfrmQRCustomPreview::Show(f, this, true);
    // The table outlives the preview call and is deleted later through the event loop.
    table->deleteLater();
}

void TfrmRecapOther::addRecap()
{
    // The adding window receives the same rows that compute returns for the printout, under the
    // same title.
    TfrmAddRecap adding(printTitle(), compute(), this);
    adding.exec();
}

void OpenRecapOther(Tdm& dm, const RecapSheet& sheet, QWidget* parent)
{
    TfrmRecapOther dialog(dm, sheet, parent);
    dialog.exec();
}
