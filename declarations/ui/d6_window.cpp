/*
 * Builds, for one month, a table of payment columns, shows it in a grid where the operator can
 * hide columns, writes the declaration file from the shown columns and previews the printed form
 * of the same data. The constructor puts a month stepper, two mode buttons and a label for undated
 * sheets in place of the base form's date and filter controls, and sets up the in-memory table
 * whose field order the row filling relies on. setMonth moves to the first day of a month, unhides
 * every column and calls RunReport, which loads the month, keeps the table and the undated list,
 * and refills the rows. writeFile reads the grid's hidden columns through shownTable, builds the
 * file bytes in the chosen mode, confirms and asks for the path before writing, then passes the
 * same company, columns and mode to Dek6Form.
 */
#include "d6_window.h"

#include "authority_file_dialog.h"
#include "d6_store.h"
#include "forms_env.h"
#include "gridtools/grid_tools.h"
#include "message_box.h"
#include "month_stepper.h"
#include "report/preview.h"
#include "report/report.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "files/atomic_file.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>

namespace {

// Before this month the file command is disabled and writeFile returns at once.
const QDate kFirstFileMonth(2014, 1, 1);

// The rows of the table: the column kind, month, year, the eight groups and the date.
struct TableRow {
    // Stored in the hidden GR field: negative codes for the three heading rows, the group's code
    // for group rows and 0 for the date row.
    int code;
    QString caption;
};
// RunReport gives grid row r the text at index r of each column's cell texts, so this order is the
// order the cells are paired in.
QVector<TableRow> tableRows()
{
    QVector<TableRow> rows{{-999, QStringLiteral("Тип")}, {-888, QStringLiteral("Месец")}, {-777, QStringLiteral("Година")}};
    // Each group's code is paired with the caption at the same index.
    for (size_t i = 0; i < d6::kGroups.size(); ++i) rows << TableRow{d6::kGroups[i], d6::GroupCaptions()[int(i)]};
    rows << TableRow{0, QStringLiteral("Дата на Начисляване/Изплащане")};
    return rows;
}

// The zero-based index becomes a one-based name: 0 gives "COL1", 3 gives "COL4", matching the
// "Колона %1" labels; grid columns are found by this name.
QString columnField(int i)
{
    return QStringLiteral("COL%1").arg(i + 1);
}

}   // namespace

TfrmDek6::TfrmDek6(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmDek6"));
    // The month stepper takes the place of the range controls and the run and filter commands.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, chkTo, edFrom, edTo}) w->hide();
    for (QAction* a : {actRun, actFilter, actNoFilter}) a->setVisible(false);
    filterEnabled = false;
    auto* panel = chkFrom->parentWidget();
    auto* layout = static_cast<QHBoxLayout*>(panel->layout());
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("Месец"), panel));
    // Each step moves the month by that many months and reloads through setMonth.
    m_monthBox = AddMonthStepper(panel, monthRow, [this](int step) { setMonth(m_month.addMonths(step)); });
    m_monthBox->setObjectName(QStringLiteral("edMonth"));
    rbContributions = new QRadioButton(QStringLiteral("Осигуровки"), panel);
    rbContributions->setObjectName(QStringLiteral("rbContributions"));
    rbIncomeTax = new QRadioButton(QStringLiteral("ДОД"), panel);
    rbIncomeTax->setObjectName(QStringLiteral("rbIncomeTax"));
    rbContributions->setChecked(true);
    monthRow->addSpacing(20);
    monthRow->addWidget(rbContributions);
    monthRow->addWidget(rbIncomeTax);
    lblUndated = new QLabel(panel);
    lblUndated->setObjectName(QStringLiteral("lblUndated"));
    lblUndated->setStyleSheet(QStringLiteral("color: #b00000"));
    lblUndated->setWordWrap(true);
    monthRow->addSpacing(20);
    monthRow->addWidget(lblUndated, 1);
    layout->insertLayout(0, monthRow, 1);

    // Field order matters: GR is index 0, CAPTION index 1 and column c is index 2 + c, the indexes
    // RunReport writes by.
    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("mDek6"));
    m_rows->addField(QStringLiteral("GR"), FbColumn::Kind::Integer);
    m_rows->addField(QStringLiteral("CAPTION"), FbColumn::Kind::Text, 60, QStringLiteral(" "));
    for (int i = 0; i < d6::kColumns; ++i)
        m_rows->addField(columnField(i), FbColumn::Kind::Text, 15, QStringLiteral("Колона %1").arg(i + 1));
    m_rows->open();
    m_rows->fieldSettings(QStringLiteral("GR")).visible = false;
    m_grid->setDataSet(m_rows);
    m_grid->setShowFooters(false);
    m_grid->setSortable(false);

    actDec6 = new QAction(QStringLiteral("Декларация 6"), this);
    actDec6->setObjectName(QStringLiteral("aDec6File"));
    connect(actDec6, &QAction::triggered, this, [this] { Guarded(this, [this] { writeFile(); }); });
    addAction(actDec6);
    m_toolBar->insertAction(actPrint, actDec6);
    // Dropping every connection of the print action keeps the base form's print from running along
    // with printTable.
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [this] { printTable(); }); });
    connect(rbIncomeTax, &QRadioButton::toggled, this, [this] { updateActions(); });

    // The month is set without setMonth, so no report runs here; OpenDec6 runs it once the window
    // is open.
    m_month = d6::LatestPaidMonth(m_dm.Transaction);
    m_monthBox->setText(MonthText(m_month));
}

d6::Mode TfrmDek6::mode() const
{
    return rbIncomeTax->isChecked() ? d6::Mode::IncomeTax : d6::Mode::Contributions;
}

void TfrmDek6::setMonth(const QDate& month)
{
    // Keeping only the first day lets months compare with kFirstFileMonth: 15 Mar 2014 becomes 1
    // Mar 2014.
    m_month = QDate(month.year(), month.month(), 1);
    m_monthBox->setText(MonthText(m_month));
    // A new month shows every column again.
    for (int i = 0; i < d6::kColumns; ++i) m_grid->setColumnVisible(m_grid->model()->columnOf(columnField(i)), true);
    RunReport();
}

bool TfrmDek6::RunReport()
{
    const d6::MonthData data = d6::LoadMonth(m_dm.Transaction, m_month);
    m_table = d6::BuildTable(m_month, data.sheets, data.feeMonths, d6::DatabaseSources(m_dm.Transaction, m_month));
    m_undated = data.undated;
    // Sheets without a payment date are listed here and asked about again before a file is
    // written.
    lblUndated->setText(m_undated.isEmpty() ? QString()
                                            : QStringLiteral("Без дата на изплащане (не са в декларацията): ") +
                                                  m_undated.join(QStringLiteral("; ")));
    // The rows are rebuilt from scratch on every run.
    m_rows->emptyTable();
    const QVector<TableRow> rows = tableRows();
    // Each column's texts are made once, then spread one per row.
    std::array<QStringList, d6::kColumns> cells;
    for (int c = 0; c < d6::kColumns; ++c) cells[c] = d6::CellTexts(m_table.columns[c]);
    for (int r = 0; r < rows.size(); ++r) {
        m_rows->append();
        m_rows->setValue(0, rows[r].code);
        m_rows->setValue(1, rows[r].caption);
        for (int c = 0; c < d6::kColumns; ++c) m_rows->setValue(2 + c, cells[c][r]);
        m_rows->post();
    }
    m_rows->first();
    m_grid->fitColumns();
    // writeFile checks the same month limit itself, since it can be called without the action.
    actDec6->setEnabled(m_month >= kFirstFileMonth);
    updateActions();
    return true;
}

d6::Table TfrmDek6::shownTable() const
{
    // A copy, so the hidden flags follow the grid without changing the kept table.
    d6::Table t = m_table;
    for (int i = 0; i < d6::kColumns; ++i)
        t.columns[i].visible = !m_grid->view()->isColumnHidden(m_grid->model()->columnOf(columnField(i)));
    return t;
}

void TfrmDek6::writeFile()
{
    if (m_month < kFirstFileMonth) return;
    const QVector<d6::Column> columns = d6::DataColumns(shownTable());
    const d6::Company company = d6::FormCompany(ReadCompany(m_dm.Transaction));
    QByteArray bytes;
    // The bytes are built before any dialog, so a build error is shown and nothing is asked or
    // written.
    try {
        bytes = d6::FormFile(company, columns, mode());
    } catch (const AppError& e) {
        ShowMessageBox(e.message(), MsgKind::Error);
        return;
    }
    // With undated sheets the operator must agree to a file without them; declining stops before
    // the path dialog.
    if (!m_undated.isEmpty() &&
        !Confirm(QStringLiteral("Тези ведомости нямат дата на изплащане и не са в декларацията:\n%1\n\nДа се запише ли файлът без тях?")
                     .arg(m_undated.join(QLatin1Char('\n')))))
        return;
    const QString path = AskAuthorityFile(this, m_dm, QStringLiteral("NRA62007.txt"), QStringLiteral("txt (*.txt)"), true);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    try {
        // A failed write shows its message and skips the success message and the preview.
        WriteFileAtomically(path, bytes);
    } catch (const VeskError& e) {
        ShowMessageBox(QStringLiteral("Грешка при запис на данни за Декларация 6!\n") + e.message(), MsgKind::Error);
        return;
    }
    ShowMessageBox(QStringLiteral("Данните за Декларация 6 са записани!"), MsgKind::Information);
    TfrmQRCustomPreview::Show(Dek6Form(company, columns, mode()), this, false);
}

void TfrmDek6::printTable()
{
    gridTools()->print(QStringLiteral("Декларация 6 за ") + MonthText(m_month), true);
}

ReportForm Dek6Form(const d6::Company& company, const QVector<d6::Column>& columns, d6::Mode mode)
{
    ReportForm f(QStringLiteral("Декларация 6"));
    // Every position below is measured from the printable width, so the layout stretches with the
    // page.
    const double w = f.printableWidth();
    ReportBand& b = f.band(BandKind::Title, 250);
    b.label(0, 0, w, 6, QStringLiteral("НАЦИОНАЛНА АГЕНЦИЯ ЗА ПРИХОДИТЕ"), Bold, Qt::AlignCenter)
        .label(0, 8, w, 8, QStringLiteral("Д Е К Л А Р А Ц И Я"), Bold, Qt::AlignCenter)
        .size(14)
        .label(0, 17, w, 6, QStringLiteral("\"Данни за дължими вноски и данък по чл. 42 ЗДДФЛ\""), Bold, Qt::AlignCenter)
        .label(0, 23, w, 6, QStringLiteral("образец №6   2013  г."), Plain, Qt::AlignCenter);
    double y = 34;
    const double cap = 70;
    auto companyRow = [&](const QString& label, const QString& value) {
        // Caption boxes are 70 wide and values take the rest; each company row moves y down by its
        // 6 height.
        b.label(0, y, cap, 6, label).boxed().label(cap, y, w - cap, 6, value, Bold).boxed();
        y += 6;
    };
    companyRow(QStringLiteral("1. Код на задълженото лице"), company.bulstat);
    companyRow(QStringLiteral("2. Наименование на задълженото лице"), company.name);
    companyRow(QStringLiteral("3. Член на осиг. каса"), QStringLiteral("0"));
    companyRow(QStringLiteral("4. E-mail"), company.email);
    companyRow(QStringLiteral("5. Телефон"), company.phone);
    companyRow(QStringLiteral("6. GSM"), company.gsm);
    y += 6;

    // The caption column is 75 wide and the rest is shared equally: a printable width of 190 with
    // four file columns gives cells of (190 - 75) / 4 = 28.75.
    const double label = 75, cell = (w - label) / d6::kFileColumns;
    QVector<d6::Block> blocks;
    for (const d6::Column& c : columns) blocks << d6::BlockOf(c, mode);
    // text(n) is called only for n below the block count, so the lambdas index blocks and columns
    // without checks; with two data columns, the cells from column 3 on stay blank.
    auto row = [&](const QString& caption, const std::function<QString(int)>& text, double h = 6) {
        b.label(0, y, label, h, caption).size(8).wrap().boxed();
        for (int n = 0; n < d6::kFileColumns; ++n)
            b.label(label + n * cell, y, cell, h, n < blocks.size() ? text(n) : QString(), Plain, Qt::AlignRight | Qt::AlignVCenter)
                .boxed();
        y += h;
    };
    for (int n = 0; n < d6::kFileColumns; ++n)
        b.label(label + n * cell, y, cell, 6, QStringLiteral("Колона %1").arg(n + 1), Bold, Qt::AlignCenter).boxed();
    y += 6;
    row(QStringLiteral("7. Код корекция"), [&](int n) { return blocks[n].correction ? QStringLiteral("K") : QString(); });
    row(QStringLiteral("8. Вид плащане"), [&](int n) { return blocks[n].paymentKind; });
    row(QStringLiteral("9. Месец и година"),
        [&](int n) { return QStringLiteral("%1.%2").arg(blocks[n].month, 2, 10, QLatin1Char('0')).arg(blocks[n].year); });
    static const char* amountCaptions[] = {
        "10.Дължими вноски за ДОО",
        "11.Дължими вноски за Учителски пенсионен фонд",
        "12.Дължими вноски за ДЗПО - УПФ и/или фонд \"Пенсии\"",
        "13.Дължими вноски за ДЗПО - ППФ и/или фонд \"Пенсии\"",
        "14.Дължими вноски за здравно осигуряване",
        "15.Дължими вноски за фонд \"ГВРС\"",
        "16.Авансово удържан данък по чл. 42 и чл. 49, ал. 5 от ЗДДФЛ",
        "17.Авансово удържан данък по чл. 42, ал. 6 от ЗДДФЛ"};
    for (int i = 0; i < 8; ++i)
        row(QString::fromUtf8(amountCaptions[i]),
            [&, i](int n) {
                // Row 17 is formatted from the column's own eighth amount; the other amounts come
                // from the block, and an empty one prints "0.00". These rows are 9 high to fit
                // their longer captions.
                if (i == 7) return FormatFloat(QStringLiteral("0.00"), columns[n].amounts[7]);
                return blocks[n].amounts[i].isEmpty() ? QStringLiteral("0.00") : blocks[n].amounts[i];
            },
            9);
    row(QStringLiteral("Валута на сумите"), [&](int n) { return CurrencyAbbrev(blocks[n].currency); });
    row(QStringLiteral("18. Дата на изплащане/ Начисляване (ден, месец, година)"),
        [&](int n) { return blocks[n].date.isValid() ? blocks[n].date.toString(QStringLiteral("dd  MM  yyyy")) : QString(); }, 9);
    return f;
}

void OpenDec6(Tdm& dm)
{
    FormStrings fs = GetFormStrings(dm, QStringLiteral("DEC_6"));
    // Without a stored caption the window is titled "Декларация 6".
    if (fs.fsCaption.isEmpty()) fs.fsCaption = QStringLiteral("Декларация 6");
    auto* w = OpenReportWindow(TfrmDek6::staticMetaObject.className(),
                               [&dm](const FormStrings& f) { return new TfrmDek6(dm, f); }, fs);
    // The report runs only when a window is returned.
    if (w) Guarded(w, [w] { w->RunReport(); });
}
