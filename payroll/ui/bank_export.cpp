/*
 * A report window that lists, for a month's sheet and a chosen bank, the persons paid by transfer,
 * and writes that bank's payment file. The constructor places a month stepper, a bank choice, the
 * reason and two date fields around the base form's grid. RunReport refills an in-memory table
 * from LoadBankPayees whenever the sheet, bank or payment date changes. The payment date is taken
 * from the sheet's DAT and, together with the sheet's month, decides the currency note shown.
 * Export builds the whole file with BuildBankFile before a name is chosen, and printing adds the
 * company's accountant and cashier below the grid.
 */
#include "bank_export.h"
#include "month_stepper.h"
#include "sheet_list.h"

#include "forms_env.h"
#include "message_box.h"
#include "gridtools/grid_print.h"
#include "gridtools/grid_state.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "files/atomic_file.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct PayeeColumn {
    const char* field;
    const char* heading;
};
// RunReport fills these fields by position, so this order must match the order of its values list.
const PayeeColumn kColumns[] = {
    {"TAB_NUMBER", "Табелен номер"}, {"NAME", "Име"},        {"SURNAME", "Презиме"}, {"FAMILY", "Фамилия"},
    {"EGN", "ЕГН"},                  {"BANK_NAME", "Банка"}, {"BIC", "Банков код"},  {"ACCOUNT", "IBAN"},
    {"OFFICE_NAME", "Длъжност"},     {"DEPARTAMENT_NAME", "Отдел"},
};

// The month's advance sheets and its last payroll sheet.
bool listedForBank(const SheetInfo& s, const std::vector<SheetInfo>& all)
{
    // Advance sheets are always listed. A salary or replacement sheet is listed only when no other
    // salary or replacement sheet of the month has a greater key.
    if (s.kind == SheetKind::Advance) return true;
    if (s.kind != SheetKind::Salary && s.kind != SheetKind::Replacement) return false;
    for (const SheetInfo& o : all)
        if ((o.kind == SheetKind::Salary || o.kind == SheetKind::Replacement) && o.id > s.id) return false;
    return true;
}

}

TfrmBankExport::TfrmBankExport(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmBankExport"));
    setWindowTitle(fs.fsCaption.isEmpty() ? QStringLiteral("Експорт за банки") : fs.fsCaption);
    m_dm.Transaction.ensureStarted();
    m_dmr = std::make_unique<TDMR>(m_dm.Database, m_dm.Transaction);
    // PayrollSheets is built on m_dmr, so m_dmr must exist first. The member order keeps m_dmr
    // alive until m_sheets is destroyed.
    m_sheets = std::make_unique<PayrollSheets>(*m_dmr, WindowPrompt());

    // The base form's "from" choice and run command are hidden. The list is rebuilt by itself
    // whenever a choice changes.
    chkFrom->parentWidget()->hide();
    actRun->setVisible(false);
    actRun->setEnabled(false);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* panel = new QWidget(this);
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(4, 0, 4, 0);
    edMonth = AddMonthStepper(panel, pl, [this](int months) { setMonth(m_d1.addMonths(months)); });
    cbBank = new QComboBox(panel);
    cbBank->setObjectName(QStringLiteral("cbBank"));
    // The empty first entry carries id 0.
    cbBank->addItem(QString(), 0);
    m_banks = LoadBanks(m_dm.Transaction);
    for (const BankInfo& b : m_banks) cbBank->addItem(b.name, b.id);
    cbBank->setMinimumWidth(200);
    edReason = new QLineEdit(panel);
    edReason->setObjectName(QStringLiteral("edReason"));
    // The reason is limited to 74 characters.
    edReason->setMaxLength(74);
    // The document date defaults to today. The payment date is filled from the chosen sheet in
    // sheetChanged.
    edDate = new QLineEdit(FormatDate(QDate::currentDate()), panel);
    edPayDate = new QLineEdit(panel);
    for (QLineEdit* e : {edDate, edPayDate}) e->setFixedWidth(90);
    pl->addSpacing(12);
    pl->addWidget(new QLabel(QStringLiteral("Банка"), panel));
    pl->addWidget(cbBank);
    pl->addWidget(new QLabel(QStringLiteral("Основание:"), panel));
    pl->addWidget(edReason, 1);
    pl->addWidget(new QLabel(QStringLiteral("Дата:"), panel));
    pl->addWidget(edDate);
    pl->addWidget(new QLabel(QStringLiteral("Дата плащане:"), panel));
    pl->addWidget(edPayDate);
    // The choice panel and the currency note are inserted after the layout's first item.
    layout->insertWidget(1, panel);
    lbCurrency = new QLabel(this);
    lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    layout->insertWidget(2, lbCurrency);

    m_sheetList = std::make_unique<MonthSheetList>(this);
    gridSheets = PlaceSheetsBeside(*m_sheetList, m_grid, layout, this);

    mPayees = new MemTable(this);
    for (const PayeeColumn& c : kColumns)
        mPayees->addField(QLatin1String(c.field), FbColumn::Kind::Text, 50, QString::fromUtf8(c.heading));
    // The transferred amount follows the ten text columns, with a count footer on the table number
    // and a sum footer on the amount.
    mPayees->addField(QStringLiteral("B_SUMC"), FbColumn::Kind::Float, 0, QStringLiteral("Превод в банка"));
    mPayees->fieldSettings(QStringLiteral("B_SUMC")).displayFormat = QStringLiteral("0.00");
    mPayees->open();
    m_grid->setDataSet(mPayees);
    m_grid->model()->setFooter(QStringLiteral("TAB_NUMBER"), DataSetModel::Footer::Count);
    m_grid->model()->setFooter(QStringLiteral("B_SUMC"), DataSetModel::Footer::Sum);

    aExpBank = new QAction(QStringLiteral("Експорт"), this);
    aExpBank->setToolTip(QStringLiteral("Експорт на данни за банка"));
    connect(aExpBank, &QAction::triggered, this, [this] { Guarded(this, [&] { exportFile(); }); });
    addAction(aExpBank);
    m_toolBar->addAction(aExpBank);
    // The base form's print handler is removed so that only this window's print runs.
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [&] { print(); }); });

    // Moving in the sheet list refreshes the payment date and the payee list.
    m_sheetList->table()->afterScroll = [this](RecordSet&) { sheetChanged(); };
    connect(cbBank, &QComboBox::currentIndexChanged, this, [this] { Guarded(this, [&] { RunReport(); }); });
    connect(edPayDate, &QLineEdit::editingFinished, this, [this] { Guarded(this, [&] { RunReport(); }); });

    const BankCompany company = LoadBankCompany(m_dm.Transaction);
    // Selecting the company's own bank changes the index, which emits currentIndexChanged and runs
    // RunReport. At this point the sheet list is still empty, so the run only clears.
    if (company.bankId > 0) selectBank(company.bankId);
    const QDate latest = m_sheets->LatestMonth();
    // Opens on the latest month with sheets, or on the current month when there are none.
    setMonth(latest.isValid() ? latest : QDate::currentDate());
}

TfrmBankExport::~TfrmBankExport() = default;

void TfrmBankExport::setMonth(const QDate& anyDay)
{
    m_d1 = MonthStart(anyDay);
    edMonth->setText(MonthText(m_d1));
    // Only the sheets that listedForBank accepts are shown.
    m_sheetList->fill(*m_sheets, m_dm.Transaction, m_d1, 0, listedForBank);
    sheetChanged();
}

bool TfrmBankExport::selectSheet(int sheetId)
{
    const bool found = m_sheetList->table()->locate(QStringLiteral("ID"), sheetId);
    // On success the payment date and the payee list follow the newly located sheet.
    if (found) sheetChanged();
    return found;
}

bool TfrmBankExport::selectBank(int bankId)
{
    const int i = cbBank->findData(bankId);
    // An unknown bank id leaves the choice as it was and returns false.
    if (i >= 0) cbBank->setCurrentIndex(i);
    return i >= 0;
}

void TfrmBankExport::sheetChanged()
{
    const int id = m_sheetList->currentId();
    // DAT is read only when a sheet is current. A null DAT leaves the payment date empty.
    const QVariant dat = id ? m_sheetList->table()->value(QStringLiteral("DAT")) : QVariant();
    edPayDate->setText(dat.isNull() ? QString() : FormatDate(dat.toDate()));
    // setText does not emit editingFinished, so the report is run here explicitly.
    RunReport();
}

std::optional<BankInfo> TfrmBankExport::chosenBank() const
{
    const int id = cbBank->currentData().toInt();
    // Searches the banks loaded at construction. Returns nullopt when the chosen id matches none
    // of them.
    for (const BankInfo& b : m_banks)
        if (b.id == id) return b;
    return std::nullopt;
}

bool TfrmBankExport::RunReport()
{
    // Emptied first, so a missing sheet leaves an empty grid and a disabled export.
    mPayees->emptyTable();
    const int id = m_sheetList->currentId();
    lbCurrency->clear();
    if (id) {
        const PaySheet sheet = LoadPaySheet(m_dm.Transaction, id);
        // The currency depends on both the sheet's month and the payment date typed in edPayDate.
        const PaymentCurrency currency = PaymentCurrencyFor(sheet.month, ParseDate(edPayDate->text()));
        lbCurrency->setText(currency.conversionNote());
        for (const BankPayee& p : LoadBankPayees(m_dm.Transaction, sheet, chosenBank(), currency)) {
            mPayees->append();
            const QStringList values{p.tabNumber, p.name,   p.surname, p.family, p.egn, p.bankName,
                                     p.bic,       p.iban,   p.office,  p.department};
            // Sets fields by position, following the order of kColumns.
            for (int i = 0; i < values.size(); ++i) mPayees->setValue(i, values[i]);
            mPayees->setValue(QStringLiteral("B_SUMC"), p.amount);
            mPayees->post();
        }
        mPayees->first();
    }
    m_grid->fitColumns();
    // Export is enabled only while at least one payee is listed.
    aExpBank->setEnabled(!mPayees->isEmpty());
    updateActions();
    return true;
}

BankExport TfrmBankExport::currentExport()
{
    const PaySheet sheet = LoadPaySheet(m_dm.Transaction, m_sheetList->currentId());
    // Dereferences chosenBank, so callers must already have checked that a bank is chosen, as
    // exportTo does.
    return MakeBankExport(m_dm.Transaction, sheet, *chosenBank(), ParseDate(edDate->text()), ParseDate(edPayDate->text()),
                          edReason->text());
}

void TfrmBankExport::exportFile() { exportTo({}); }

bool TfrmBankExport::exportTo(const QString& fileName)
{
    const auto bank = chosenBank();
    // Returns false, without a message, when no bank, no sheet or no known layout for the bank is
    // available.
    if (!bank || !m_sheetList->currentId() || !HasBankLayout(bank->layout)) return false;
    const BankExport e = currentExport();
    // Every check runs on the file in memory before a name is asked for.
    const BankFile file = BuildBankFile(e);
    QString name = fileName;
    if (name.isEmpty()) {
        QString selected = QStringLiteral("All files (*.*)");
        // The suggested name is built from the layout, today's date, the payment date and the
        // sheet's month.
        name = QFileDialog::getSaveFileName(this, QStringLiteral("Експорт за банка"),
                                            DefaultBankFileName(e.layout, QDate::currentDate(), e.paymentDate, e.month),
                                            QStringLiteral("Text files (*.txt);;All files (*.*)"), &selected);
    }
    // A cancelled dialog gives an empty name, and nothing is written.
    if (name.trimmed().isEmpty()) return false;
    try {
        // A write failure is reported as an AppError, shown to the user, and the method returns
        // false.
        WriteFileAtomically(name, file.bytes);
    } catch (const AppError& error) {
        ShowMessageBox(QStringLiteral("Грешка при експортирането!\n") + error.message(), MsgKind::Error);
        return false;
    }
    // The record count comes from the file that was built, not from the grid.
    ShowMessageBox(QStringLiteral("Експортирани %1 записа.").arg(file.records), MsgKind::Information);
    return true;
}

QString TfrmBankExport::PrintTitle() const { return QStringLiteral("Експорт за банка за месец ") + MonthText(m_d1); }

void TfrmBankExport::print()
{
    const BankCompany c = LoadBankCompany(m_dm.Transaction);
    // The title is followed by the company name, indented, and an empty line.
    const QStringList title{PrintTitle(), QStringLiteral("        ") + c.name, QString()};
    const QStringList bottom{QString(), QString(), QStringLiteral("          Гл.счетоводител: ................."),
                             QStringLiteral("                              /") + c.clerk + QStringLiteral("/"), QString(),
                             QString(), QStringLiteral("                   Касиер: ................."),
                             QStringLiteral("                              /") + c.cash + QStringLiteral("/")};
    // Prints the in-memory payees with the grid's export columns, plus signature lines for the
    // chief accountant and cashier.
    PrintGrid(*mPayees, GridExportColumns(*m_grid), title, true, this, bottom);
}

TfrmBankExport* OpenBankExport(Tdm& dm)
{
    // The cast assumes OpenReportWindow returns a window of this class, created by the factory or
    // already open.
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("BANK_EXPORT"));
    return static_cast<TfrmBankExport*>(OpenReportWindow(TfrmBankExport::staticMetaObject.className(),
                                                         [&dm](const FormStrings& f) { return new TfrmBankExport(dm, f); }, fs));
}
