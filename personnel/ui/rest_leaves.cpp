#include "rest_leaves.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "personnel_data.h"
#include "personnel_store.h"
#include "report/preview.h"

#include "db/tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace personnel;

TfrmRestLeaves::TfrmRestLeaves(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterReportsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmRestLeaves"));
    // The report is for a year, not for the period of the generic report window.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFrom, chkTo, edFrom, edTo}) w->hide();
    auto* panel = chkFrom->parentWidget();
    auto* layout = static_cast<QHBoxLayout*>(panel->layout());
    m_year = new QSpinBox(panel);
    m_year->setObjectName(QStringLiteral("edYear"));
    m_year->setRange(1990, 2100);
    m_year->setValue(QDate::currentDate().year());
    m_kind = new TfmLookupFrame(panel);
    m_kind->setObjectName(QStringLiteral("fmHolidayType"));
    m_kind->setCaption(QStringLiteral("Вид отпуск"));
    m_kind->plusButton()->hide();
    if (fs.dm) {
        // Kinds by name; the first one is proposed.
        m_kind->setLookup(CreateHolidayKindsDataSet(*fs.dm, this));
        if (m_kind->combo()->count() > 1) m_kind->combo()->setCurrentIndex(1);
    }
    layout->insertWidget(0, new QLabel(QStringLiteral("За година"), panel));
    layout->insertWidget(1, m_year);
    layout->insertWidget(2, m_kind, 1);
    m_rows = new MemTable(this);
    m_rows->setObjectName(QStringLiteral("mRestLeaves"));
    m_rows->addField(QStringLiteral("TAB_NUMBER"), FbColumn::Kind::Text, 10, QStringLiteral("Табелен номер"));
    m_rows->addField(QStringLiteral("EGN"), FbColumn::Kind::Text, 10, QStringLiteral("ЕГН"));
    m_rows->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    m_rows->addField(QStringLiteral("SURNAME"), FbColumn::Kind::Text, 30, QStringLiteral("Презиме"));
    m_rows->addField(QStringLiteral("FAMILY"), FbColumn::Kind::Text, 30, QStringLiteral("Фамилия"));
    m_rows->addField(QStringLiteral("ENTITLED"), FbColumn::Kind::Integer, 0, QStringLiteral("Полагащ се"));
    m_rows->addField(QStringLiteral("USED"), FbColumn::Kind::Integer, 0, QStringLiteral("Ползван"));
    m_rows->addField(QStringLiteral("REST"), FbColumn::Kind::Integer, 0, QStringLiteral("Остатък"));
    m_rows->open();
    m_grid->setDataSet(m_rows);
    m_grid->setShowFooters(true);
    disconnect(actPrint, &QAction::triggered, nullptr, nullptr);
    connect(actPrint, &QAction::triggered, this, [this] { Guarded(this, [this] { printReport(); }); });
}

bool TfrmRestLeaves::RunReport()
{
    if (!m_kind->value().isValid()) {
        ShowMessageBox(QStringLiteral("За справката е необходимо да се избере вид отпуск!"), MsgKind::Warning);
        m_kind->combo()->setFocus();
        return false;
    }
    PersonnelStore store(m_fs.dm->Database, m_fs.dm->Transaction);
    const QVector<RestLeaveRow> rows = store.RestLeaves(m_year->value(), m_kind->value());
    m_rows->close();
    m_rows->open();
    for (const RestLeaveRow& r : rows) {
        m_rows->append();
        m_rows->setValue(QStringLiteral("TAB_NUMBER"), r.tabNumber);
        m_rows->setValue(QStringLiteral("EGN"), r.egn);
        m_rows->setValue(QStringLiteral("NAME"), r.name);
        m_rows->setValue(QStringLiteral("SURNAME"), r.surname);
        m_rows->setValue(QStringLiteral("FAMILY"), r.family);
        m_rows->setValue(QStringLiteral("ENTITLED"), r.entitled);
        m_rows->setValue(QStringLiteral("USED"), r.used);
        // Less than a day of entitlement leaves nothing to show as the rest.
        m_rows->setValue(QStringLiteral("REST"), r.entitled < 1 ? QVariant() : QVariant(r.entitled - r.used));
        m_rows->post();
    }
    m_rows->first();
    for (const char* f : {"ENTITLED", "USED", "REST"}) m_rows->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("0");
    m_grid->setDataSet(m_rows);
    m_grid->fitColumns();
    updateActions();
    return true;
}

void TfrmRestLeaves::printReport()
{
    ReportForm f(windowTitle());
    f.landscape();
    f.setData(m_rows);
    const QString company = m_fs.dm ? PersonnelStore(m_fs.dm->Database, m_fs.dm->Transaction).CompanyName() : QString();
    const double w = f.printableWidth();
    f.band(BandKind::Title, 16)
        .label(0, 0, w, 6, company, Bold)
        .label(0, 8, w, 6, QStringLiteral("Използван вид отпуск: ") + m_kind->combo()->currentText() + QStringLiteral(" за ") +
                               QString::number(m_year->value()) + QStringLiteral(" година."));
    static const QList<std::pair<const char*, double>> columns{{"TAB_NUMBER", 25}, {"EGN", 28}, {"NAME", 40}, {"SURNAME", 40},
                                                              {"FAMILY", 40}, {"ENTITLED", 25}, {"USED", 25}, {"REST", 25}};
    ReportBand& head = f.band(BandKind::ColumnHeader, 6);
    double x = 0;
    for (const auto& [field, width] : columns) {
        head.label(x, 0, width, 6, m_rows->fieldDef(m_rows->fieldIndex(QLatin1String(field))).label(), Bold).boxed();
        x += width;
    }
    ReportBand& detail = f.band(BandKind::Detail, 5);
    x = 0;
    for (const auto& [field, width] : columns) {
        if (x >= 173) detail.number(x, 0, width, 5, QLatin1String(field), QStringLiteral("0")).boxed();
        else detail.field(x, 0, width, 5, QLatin1String(field)).boxed();
        x += width;
    }
    ReportBand& total = f.band(BandKind::Summary, 6);
    total.label(0, 0, 173, 6, QStringLiteral("Общо"), Bold);
    total.sum(173, 0, 25, 6, QStringLiteral("ENTITLED"), QStringLiteral("0"))
        .sum(198, 0, 25, 6, QStringLiteral("USED"), QStringLiteral("0"))
        .sum(223, 0, 25, 6, QStringLiteral("REST"), QStringLiteral("0"));
    TfrmQRCustomPreview::Show(f, this, false);
}

void OpenRestLeaves(Tdm& dm)
{
    // The report shares the rights of the leave reports.
    FormStrings fs = GetFormStrings(dm, QStringLiteral("REPORT_LEAVES"));
    fs.fsCaption = QStringLiteral("Използвани отпуски");
    fs.fsTableName = QStringLiteral("REST_LEAVES");
    OpenReportWindow(TfrmRestLeaves::staticMetaObject.className(), [](const FormStrings& f) { return new TfrmRestLeaves(f); }, fs);
}
