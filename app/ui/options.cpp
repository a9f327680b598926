#include "options.h"

#include "edit_forms.h"
#include "forms_env.h"
#include "grid.h"
#include "message_box.h"

#include "db/db_helpers.h"
#include "db/settings_store.h"
#include "db/tdm.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

AppOptions& Options()
{
    static AppOptions options;
    return options;
}

namespace {
QString readOr(Tdm& dm, const char* key, bool* failed)
{
    try {
        return ReadOption(dm, QLatin1String(key));
    } catch (const std::exception&) {
        *failed = true;
        return {};
    }
}
int intOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}
}

void LoadOptions(Tdm& dm)
{
    AppOptions& o = Options();
    bool failed = false;
    bool ok = false;
    o.PERSOC = ParseFloat(readOr(dm, "PERSOC", &failed), &ok);
    if (!ok) o.PERSOC = 0;
    failed = false;
    const QString podpis = readOr(dm, "PODPIS", &failed);
    // A database that cannot tell keeps the signature line on the slips.
    o.PODPIS = failed || podpis == QLatin1String("1");
    o.NWORK = readOr(dm, "NWORK", &failed) == QLatin1String("1");
    o.ADT = readOr(dm, "ADT", &failed);
    o.XML = readOr(dm, "XML", &failed) == QLatin1String("1");
    o.SUMFM = intOr(readOr(dm, "SUMFM", &failed), 1);
    o.SUMFY = intOr(readOr(dm, "SUMFY", &failed), 2015);
    o.SUMMC = intOr(readOr(dm, "SUMMC", &failed), 2);
}

void SaveOptions(Tdm& dm, const AppOptions& o)
{
    Options() = o;
    WriteOption(dm, QStringLiteral("PERSOC"), QString::number(o.PERSOC, 'g', 15));
    WriteOption(dm, QStringLiteral("PODPIS"), o.PODPIS ? QStringLiteral("1") : QStringLiteral("0"));
    WriteOption(dm, QStringLiteral("NWORK"), o.NWORK ? QStringLiteral("1") : QStringLiteral("0"));
    WriteOption(dm, QStringLiteral("ADT"), o.ADT);
    WriteOption(dm, QStringLiteral("XML"), o.XML ? QStringLiteral("1") : QStringLiteral("0"));
    WriteOption(dm, QStringLiteral("SUMFM"), QString::number(o.SUMFM));
    WriteOption(dm, QStringLiteral("SUMFY"), QString::number(o.SUMFY));
    WriteOption(dm, QStringLiteral("SUMMC"), QString::number(o.SUMMC));
}

Toption::Toption(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_rates(new MemTable(this))
{
    setObjectName(QStringLiteral("option"));
    setWindowTitle(QStringLiteral("Други настройки"));
    const AppOptions& o = Options();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edPersoc = new QLineEdit(FormatFloat(QStringLiteral("0.000"), o.PERSOC), this);
    edPersoc->setObjectName(QStringLiteral("edPersoc"));
    form->addRow(QStringLiteral("% от БЗ за социални добавки"), edPersoc);
    chkPodpis = new QCheckBox(QStringLiteral("Подпис във фишове"), this);
    chkPodpis->setChecked(o.PODPIS);
    chkNwork = new QCheckBox(QStringLiteral("Нощен труд в база отпуски"), this);
    chkNwork->setChecked(o.NWORK);
    form->addRow(chkPodpis);
    form->addRow(chkNwork);
    edAdt = new QLineEdit(o.ADT, this);
    form->addRow(QStringLiteral("Тип документ за експорт в счетоводството"), edAdt);
    layout->addLayout(form);
    auto* xls = new QGroupBox(QStringLiteral("Тип на файла за експорт в Excel от формите:"), this);
    auto* xl = new QHBoxLayout(xls);
    rbExcel = new QRadioButton(QStringLiteral("Excel"), xls);
    rbXml = new QRadioButton(QStringLiteral("XML"), xls);
    (o.XML ? rbXml : rbExcel)->setChecked(true);
    xl->addWidget(rbExcel);
    xl->addWidget(rbXml);
    layout->addWidget(xls);
    auto* sum = new QGroupBox(QStringLiteral("Сумирано изчисляване на работно време"), this);
    auto* sl = new QFormLayout(sum);
    edMonth = new QLineEdit(QString::number(o.SUMFM), sum);
    edMonth->setObjectName(QStringLiteral("edMonth"));
    edYear = new QLineEdit(QString::number(o.SUMFY), sum);
    edYear->setObjectName(QStringLiteral("edYear"));
    edMonths = new QLineEdit(QString::number(o.SUMMC), sum);
    edMonths->setObjectName(QStringLiteral("edMonths"));
    sl->addRow(QStringLiteral("Стартов месец"), edMonth);
    sl->addRow(QStringLiteral("Стартова година"), edYear);
    sl->addRow(QStringLiteral("Брой месеци"), edMonths);
    layout->addWidget(sum);
    auto* lekt = new QGroupBox(QStringLiteral(" Лекторски за час"), this);
    auto* ll = new QVBoxLayout(lekt);
    m_rates->addField(QStringLiteral("ID"), FbColumn::Kind::Integer);
    m_rates->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Образование"));
    m_rates->addField(QStringLiteral("SUMA"), FbColumn::Kind::Float, 0, QStringLiteral("Сума"));
    m_rates->fieldSettings(QStringLiteral("ID")).visible = false;
    m_rates->fieldSettings(QStringLiteral("NAME")).readOnly = true;
    m_rates->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("0.00");
    m_rates->open();
    for (const TeacherRate& rate : InTransaction(dm.Transaction, [&] { return ReadTeacherRates(dm.Transaction); })) {
        m_rates->append();
        m_rates->setValue(0, rate.educationId);
        m_rates->setValue(1, rate.education);
        m_rates->setValue(2, rate.amount);
        m_rates->post();
    }
    m_rates->first();
    gridRates = new TDBGrid(lekt);
    gridRates->setDataSet(m_rates);
    gridRates->fitColumns();
    gridRates->setMinimumHeight(120);
    ll->addWidget(gridRates);
    layout->addWidget(lekt);
    connect(gridRates, &TDBGrid::rowActivated, this, [this] {
        Guarded(this, [this] {
            bool ok = false;
            const QString text = QInputDialog::getText(this, QStringLiteral("Сума"), m_rates->value(QStringLiteral("NAME")).toString(),
                                                       QLineEdit::Normal, m_rates->field(QStringLiteral("SUMA")).editText(), &ok);
            if (!ok) return;
            m_rates->edit();
            m_rates->field(QStringLiteral("SUMA")).setText(text);
            m_rates->post();
        });
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Запис"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Отказ"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        Guarded(this, [this] {
            if (save()) accept();
        });
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Toption::~Toption() = default;

AppOptions Toption::values() const
{
    AppOptions o;
    bool ok = false;
    o.PERSOC = ParseFloat(edPersoc->text(), &ok);
    if (!ok) o.PERSOC = 0;
    o.PODPIS = chkPodpis->isChecked();
    o.NWORK = chkNwork->isChecked();
    o.ADT = edAdt->text();
    o.XML = rbXml->isChecked();
    o.SUMFM = edMonth->text().trimmed().toInt();
    o.SUMFY = edYear->text().trimmed().toInt();
    o.SUMMC = edMonths->text().trimmed().toInt();
    return o;
}

void Toption::saveRates()
{
    std::vector<TeacherRate> rates;
    for (int r = 0; r < m_rates->recordCount(); ++r) rates.push_back({m_rates->rowValue(r, 0), {}, m_rates->rowValue(r, 2)});
    InTransaction(m_dm.Transaction, [&] { WriteTeacherRates(m_dm.Transaction, rates); });
}

bool Toption::save()
{
    const AppOptions o = values();
    bool ok = false;
    // An unreadable percentage would be stored as 0 and quietly drop the social additions.
    if (!edPersoc->text().trimmed().isEmpty()) {
        ParseFloat(edPersoc->text(), &ok);
        if (!ok) {
            ShowFieldHint(QStringLiteral("Въведете число!"), 3, 0, 10, edPersoc);
            return false;
        }
    }
    edMonth->text().toInt(&ok);
    if (!ok || o.SUMFM < 1 || o.SUMFM > 12) {
        ShowFieldHint(QStringLiteral("Въведете стойност между 1 и 12!"), 3, 0, 10, edMonth);
        return false;
    }
    if (o.SUMFY < 2015) {
        ShowFieldHint(QStringLiteral("Въведете стойност по-голяма от 2014!"), 3, 0, 10, edYear);
        return false;
    }
    if (o.SUMMC < 2 || o.SUMMC > 6) {
        ShowFieldHint(QStringLiteral("Въведете стойност между 2 и 6!"), 3, 0, 10, edMonths);
        return false;
    }
    saveRates();
    return true;
}

bool OptionsDialog(Tdm& dm, QWidget* parent)
{
    Toption dialog(dm, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    SaveOptions(dm, dialog.values());
    return true;
}
