/*
 * A dialog where the operator picks an accounting scheme and a month, then previews the operation
 * composed from them or exports it as an XML document. Both actions need a scheme chosen first and
 * read through AccStore inside InTransaction. The export remembers its folder in the ini file
 * under EXPORT_FILE_PATH.
 */
#include "acc_report.h"

#include "acc_print.h"
#include "acc_store.h"
#include "acc_xml.h"
#include "forms_env.h"
#include "message_box.h"
#include "month_stepper.h"
#include "report/preview.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kNoScheme = QStringLiteral("Необходимо е да се избере \"Осчетоводяване\"!");

QString AskXmlFile(QWidget* parent, const QString& folder)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Запис на файл"), folder, QStringLiteral("(*.xml) (*.xml)"));
}

}  // namespace

TfrmAccReport::TfrmAccReport(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Осчетоводяване"));
    setObjectName(QStringLiteral("frmAccReport"));
    // The default asks a save dialog; the export reaches the file name only through this member,
    // so a replacement can answer without a window.
    chooseFile = [this](const QString& folder) { return AskXmlFile(this, folder); };

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const char* name, const QString& caption, const QString& hint, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, run); });
        return a;
    };
    add("aShow", QStringLiteral("Справка"), QStringLiteral("Визуализация на счетоводна операция"), [this] { showReport(); });
    add("aFile", QStringLiteral("Запис на файл"), QStringLiteral("Експорт на счетоводна операция"), [this] { exportFile(); });
    add("aClose", QStringLiteral("Изход"), QStringLiteral("Изход"), [this] { reject(); });

    m_scheme = new QComboBox(this);
    m_scheme->setObjectName(QStringLiteral("cbScheme"));
    m_scheme->setMinimumWidth(300);
    InTransaction(m_dm.Transaction, [&] {
        for (const AccSchemeName& s : AccStore(m_dm.Database, m_dm.Transaction).Schemes())
            m_scheme->addItem(s.name, s.id);
    });
    // No scheme is preselected, so schemeId throws until the operator picks one.
    m_scheme->setCurrentIndex(-1);

    auto* form = new QVBoxLayout(this);
    form->addWidget(bar);
    auto* schemeRow = new QHBoxLayout;
    auto* schemeLabel = new QLabel(QStringLiteral("Осчетоводяване"), this);
    schemeLabel->setBuddy(m_scheme);
    schemeRow->addWidget(schemeLabel);
    schemeRow->addWidget(m_scheme, 1);
    form->addLayout(schemeRow);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("Месец"), this));
    // The arrows step by whole months from the month shown.
    m_monthBox = AddMonthStepper(this, monthRow, [this](int step) { setMonth(m_month.addMonths(step)); });
    monthRow->addStretch();
    form->addLayout(monthRow);
    const QDate today = QDate::currentDate();
    setMonth(QDate(today.year(), today.month(), 1));
}

void TfrmAccReport::setMonth(const QDate& month)
{
    // Any day is moved to the first of its month, so stepping and every query start from day 1.
    m_month = QDate(month.year(), month.month(), 1);
    m_monthBox->setText(MonthText(m_month));
}

int TfrmAccReport::schemeId() const
{
    // An empty list or no choice raises the kNoScheme error instead of returning an ID.
    if (m_scheme->currentIndex() < 0)
        throw AppError(kNoScheme);
    return m_scheme->currentData().toInt();
}

void TfrmAccReport::showReport()
{
    const int id = schemeId();
    AccCompany company;
    std::vector<AccResultLine> lines;
    // Company and lines are read inside one transaction; the table and the preview are built after
    // it ends.
    InTransaction(m_dm.Transaction, [&] {
        const AccStore store(m_dm.Database, m_dm.Transaction);
        company = store.Company();
        lines = store.Compose(id, m_month);
    });
    MemTable* table = AccResultTable(lines, this);
    TfrmQRCustomPreview::Show(AccOperationForm(company, AccDescription(m_scheme->currentText(), m_month), m_month, table), this, true);
    // The table is parented to the dialog and freed later, once the preview call has returned.
    table->deleteLater();
}

void TfrmAccReport::exportFile()
{
    const int id = schemeId();
    TWriteDefaultIniFile& ini = m_dm.Ini();
    QString file = chooseFile(ini.ReadString(QStringLiteral("EXPORT"), QStringLiteral("EXPORT_FILE_PATH"), QString(), false));
    // An empty answer means the operator cancelled; nothing is read or written.
    if (file.isEmpty())
        return;
    // A name typed without an extension gets .xml, so recap becomes recap.xml; a name with another
    // extension is kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xml");
    const AccDocument d = InTransaction(m_dm.Transaction, [&] {
        return AccStore(m_dm.Database, m_dm.Transaction).Document(id, m_month);
    });
    // The result picks the message: true reports the operation added to an existing file, false a
    // new file created.
    const bool added = ExportAccDocument(file, d);
    // The folder is saved only after the export has returned, so the next export opens there.
    ini.WriteString(QStringLiteral("EXPORT"), QStringLiteral("EXPORT_FILE_PATH"), QFileInfo(file).absolutePath());
    ShowMessageBox(added ? QStringLiteral("Осчетоводяването е добавенено!") : QStringLiteral("Осчетоводяването е създадено!"),
                   MsgKind::Information);
}

void OpenAccReport(Tdm& dm)
{
    // The dialog is modal over the MDI area's window, or has no parent when there is no MDI area.
    QWidget* parent = Env().mdi ? Env().mdi->window() : nullptr;
    TfrmAccReport dialog(dm, parent);
    dialog.exec();
}
