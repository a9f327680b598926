#include "version_screens.h"

#include "datasets.h"
#include "forms_env.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/sql_clauses.h"
#include "db/settings_store.h"
#include "db/tdm.h"
#include "text/text_utils.h"

#include <QDate>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kMasterParam = QStringLiteral("MASTER_ID");

// The items of a select list, split at the commas outside parentheses.
QStringList selectItems(const QString& list)
{
    QStringList items;
    int depth = 0, start = 0;
    for (int i = 0; i <= list.size(); ++i) {
        const QChar c = i < list.size() ? list[i] : QChar(',');
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            const QString item = list.mid(start, i - start).trimmed();
            if (!item.isEmpty()) items << item;
            start = i + 1;
        }
    }
    return items;
}

// The select list of `fields` (every column of the statement) with `lead` first: the
// grid shows its columns in the order of the statement.
QString orderedSelectList(const QString& list, const QStringList& fields, const QStringList& lead)
{
    QHash<QString, QString> byAlias;
    for (const QString& item : selectItems(list)) {
        const QString alias = item.section(QLatin1Char(' '), -1).toUpper();
        if (!alias.endsWith(QLatin1String(".*"))) byAlias.insert(alias.section(QLatin1Char('.'), -1), item);
    }
    QStringList ordered = lead;
    for (const QString& f : fields)
        if (!ordered.contains(f)) ordered << f;
    QStringList out;
    for (const QString& f : ordered) out << byAlias.value(f, QStringLiteral("t.") + f);
    return out.join(QStringLiteral(", "));
}

// The rows of `def.table` that belong to the master named by :MASTER_ID.
DataSet* paneDataSet(const PaneDef& def, QObject* parent)
{
    SharedDataSets* shared = SharedData();
    if (!shared) throw AppError(QStringLiteral("Няма връзка с базата данни."));
    DataSet* set = shared->create(def.table, parent);
    QString condition = QStringLiteral("t.%1 = :%2").arg(def.masterField, kMasterParam);
    if (!def.condition.isEmpty()) condition += QStringLiteral(" and ") + def.condition;
    SelectClauses clauses = GeTSelectSQLClauses(set->selectSQL());
    clauses[0] += def.extraColumns;
    if (!def.orderBy.isEmpty()) clauses[5] = def.orderBy;
    set->setSelectSQL(AddConditionToWhereClause(clauses, condition));
    if (!def.leadColumns.isEmpty()) {
        // The columns are known once the statement has run (with no master: no rows). A
        // probe of its own runs it: settings given to a dataset that was open go only to
        // its live columns and would not survive its next opening.
        DataSet probe(set->database(), set->transaction());
        probe.setSelectSQL(set->selectSQL());
        probe.open();
        const QStringList fields = probe.fieldNames();
        probe.close();
        clauses[0] = orderedSelectList(clauses[0], fields, def.leadColumns);
        set->setSelectSQL(AddConditionToWhereClause(clauses, condition));
    }
    if (!def.extraColumns.isEmpty()) {
        SelectClauses refresh = GeTSelectSQLClauses(set->refreshSQL());
        refresh[0] += def.extraColumns;
        set->setRefreshSQL(BuildSelect(refresh));
    }
    set->fieldSettings(def.masterField).visible = false;
    DataSetExtras& extras = EnsureExtras(*set);
    for (auto it = def.defaults.cbegin(); it != def.defaults.cend(); ++it) {
        extras.newRecordDefaults.insert(it.key(), it.value());
        set->fieldSettings(it.key()).visible = false;
    }
    // A new row belongs to the master the pane shows.
    const auto defaults = set->onNewRecord;
    const QString masterField = def.masterField;
    set->onNewRecord = [defaults, masterField](RecordSet& r) {
        if (defaults) defaults(r);
        r.setValue(masterField, static_cast<DataSet&>(r).param(kMasterParam));
    };
    return set;
}

} // namespace

// ------------------------------------------------------------------ TfrmVersionsForm

TfrmVersionsForm::TfrmVersionsForm(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent)
{
    setObjectName(QStringLiteral("frmVersions"));
    refreshAfterCommit = true;
    // The versions and the panes share the window's height.
    m_layout->removeWidget(m_grid);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_grid);
    m_layout->addWidget(m_splitter, 1);
}

void TfrmVersionsForm::label(RecordSet* set, const QString& field, const QString& caption)
{
    set->fieldSettings(field).displayLabel = caption;
}

TfrmBaseMasterDBGridForm* TfrmVersionsForm::addPane(const PaneDef& def, TfrmBaseMasterDBGridForm* master)
{
    Tdm* dm = m_fs.dm;
    if (!dm) throw AppError(QStringLiteral("Няма връзка с базата данни."));
    auto* box = new QGroupBox(def.title, m_splitter);
    box->setObjectName(QStringLiteral("pnl") + def.table);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* pane = new TfrmBaseMasterDBGridForm(GetFormStrings(*dm, def.formKey), box);
    pane->setObjectName(QStringLiteral("frm") + def.table);
    pane->setAttribute(Qt::WA_DeleteOnClose, false);
    pane->refreshAfterCommit = true;
    pane->autoSize = false;
    pane->openOnBind = false;
    pane->hideCommand(pane->actExit);
    layout->addWidget(pane);
    m_splitter->addWidget(box);
    pane->SetDataSet(paneDataSet(def, pane));
    pane->limitRightsTo(m_rights);
    m_panes.append(pane);
    const Link link{pane, master ? master : this};
    m_links.append(link);
    if (link.master != this) connectMaster(link);
    return pane;
}

void TfrmVersionsForm::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    // The versions run by date: the operator works on the latest.
    RecordSet* versions = dataSet();
    if (versions && versions->isActive() && versions->hasField(QStringLiteral("FROM_DATE"))) versions->last();
    for (const Link& link : m_links)
        if (link.master == this) connectMaster(link);
    updateCopyCommands();
}

void TfrmVersionsForm::connectMaster(const Link& link)
{
    RecordSet* master = link.master->dataSet();
    if (!master) return;
    link.pane->masterDataSet = master;
    connect(master, &RecordSet::currentChanged, link.pane, [this, link] { followMaster(link, false); });
    connect(master, &RecordSet::stateChanged, link.pane, [this, link] { followMaster(link, false); });
    connect(master, &RecordSet::dataReset, link.pane, [this, link] { followMaster(link, true); });
    connect(link.pane->dataSet(), &RecordSet::dataReset, this, [this] { updateCopyCommands(); });
    connect(link.pane->dataSet(), &RecordSet::currentChanged, this, [this] { updateCopyCommands(); });
    followMaster(link, true);
}

void TfrmVersionsForm::followMaster(const Link& link, bool always)
{
    RecordSet* master = link.master->dataSet();
    DataSet* rows = link.pane->dbDataSet();
    if (!rows || rows->isEditing()) return;
    const bool current = master && master->isActive() && master->recNo() >= 0 && master->state() == RecordSet::State::Browse;
    const QVariant key = current ? master->value(QStringLiteral("ID")) : QVariant();
    const QVariant shown = rows->param(kMasterParam);
    if (!always && rows->isActive() && shown.isNull() == key.isNull() && shown == key) {
        link.pane->updateActions();
        return;
    }
    rows->setParam(kMasterParam, key);
    Reopen(*rows, QStringLiteral("ID"));
    if (!rows->isEmpty() && rows->recNo() < 0) rows->first();
    link.pane->grid()->fitColumns();
    link.pane->updateActions();
    updateCopyCommands();
}

QAction* TfrmVersionsForm::addCopyCommand(const QString& caption, const QString& procedure, TfrmBaseMasterDBGridForm* source)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QStringLiteral("a") + procedure);
    // The list's own "Копиране" copies the grid to the clipboard; the hint tells them apart.
    const QString hint = QStringLiteral("Копиране на ") + (source ? source : this)->formStrings().fsEntity;
    a->setToolTip(hint);
    a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, [this, procedure, source] {
        Guarded(this, [&] { CopyCurrent(procedure, source); });
        updateActions();
        updateCopyCommands();
    });
    addAction(a);
    // First on the toolbar: the long entity captions of the other commands crowd it.
    m_toolBar->insertAction(actNew, a);
    m_copies.append({a, source ? source : this});
    updateCopyCommands();
    return a;
}

void TfrmVersionsForm::updateCopyCommands()
{
    for (const Copy& c : m_copies) {
        RecordSet* set = c.source->dataSet();
        c.action->setEnabled(!readOnly() && set && set->isActive() && set->recNo() >= 0 &&
                             set->state() == RecordSet::State::Browse);
    }
}

bool TfrmVersionsForm::CopyCurrent(const QString& procedure, TfrmBaseMasterDBGridForm* source)
{
    if (!source) source = this;
    DataSet* set = source->dbDataSet();
    if (!set || !set->isActive() || set->recNo() < 0 || readOnly()) return false;
    set->checkBrowseMode();
    FbTransaction& t = set->transaction();
    const QVariant newKey = InTransaction(t, [&] { return CopyRateVersion(t, procedure, set->value(QStringLiteral("ID"))); });
    ReopenAndLocate(*set, QStringLiteral("ID"), QVariant());
    if (newKey.isNull() || !set->locate(QStringLiteral("ID"), newKey))
        throw AppError(QStringLiteral("Новият запис не е намерен!!! ID = ") + newKey.toString());
    // The copy is dated today; the operator now gives it its own date.
    set->edit();
    source->EditRecord();
    ReopenAndLocate(*set, QStringLiteral("ID"), newKey);
    return true;
}

void TfrmVersionsForm::FitToContent()
{
    QSize size(900, 620);
    if (Env().mdi) size = size.boundedTo(Env().mdi->viewport()->size() - QSize(5, 25));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->resize(size + QSize(10, 30));
    else resize(size);
    m_splitter->setSizes(QList<int>(m_splitter->count(), size.height() / std::max(1, m_splitter->count())));
}

// ------------------------------------------------------------------ field checks

QString CheckActivityYear(const QVariant& year, int currentYear)
{
    if (year.isNull()) return {};
    const int last = currentYear + 1;
    bool ok = false;
    const int y = year.toInt(&ok);
    if (ok && y >= 2000 && y <= last) return {};
    return QStringLiteral("Въведете година между 2000 и %1!").arg(last);
}

QString CheckBudgetAccount(const QVariant& account)
{
    const QString text = account.toString().trimmed();
    if (text.isEmpty() || IsValidIBAN(text)) return {};
    return QStringLiteral("Въведете валиден IBAN!");
}

// ------------------------------------------------------------------ the screens

TfrmInsPayBruto::TfrmInsPayBruto(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmInsPayBruto"));
    auto* payments = addPane({QStringLiteral(" Осигурителни вноски"), QStringLiteral("INSURANCE_PAY_BRUTO_SALARY"),
                              QStringLiteral("INSURANCE_PAY_BRUTO_SALARY"), QStringLiteral("INS_PAY_BRUTO_SAL_DATE_ID"),
                              QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), {}, {}, {},
                              {QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("NOI_E"), QStringLiteral("NOI_W")}});
    label(payments->dataSet(), QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("Осигурителна вноска"));
    auto* types = addPane({QStringLiteral(" Видове осигурени към осигурителни вноски"), QStringLiteral("INS_PAY_BRUTO_SALARY_L_CI"),
                           QStringLiteral("INS_PAY_BRUTO_SALARY_L_CI"), QStringLiteral("INS_PAY_BRUTO_SALARY_ID"),
                           QStringLiteral("INSURANCE_TYPE_ID_NAME"), {}, {}, {},
                           {QStringLiteral("INSURANCE_TYPE_ID_NAME"), QStringLiteral("PAYMENT_TYPE_ID_NAME")}},
                          payments);
    label(types->dataSet(), QStringLiteral("INSURANCE_TYPE_ID_NAME"), QStringLiteral("Вид осигурен"));
    label(types->dataSet(), QStringLiteral("PAYMENT_TYPE_ID_NAME"), QStringLiteral("Вид плащане"));
    addCopyCommand(QStringLiteral("Копиране на осигурителна вноска"), QStringLiteral("COPY_IPBS"), payments);
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_IPBSD"));
}

TfrmInsPayBrutoPerc::TfrmInsPayBrutoPerc(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmInsPayBrutoPerc"));
    auto* rows = addPane({QStringLiteral(" Проценти за осигурителни вноски"), QStringLiteral("INS_PAY_BRUTO_SAL_P_L"),
                          QStringLiteral("INS_PAY_BRUTO_SAL_P_L"), QStringLiteral("INS_PAY_BRUTO_SAL_P_ID"),
                          QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), {}, {}, {},
                          {QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("PERCENT_EMPLOYER"), QStringLiteral("PERCENT_WORKER")}});
    label(rows->dataSet(), QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("Осигурителна вноска"));
    rows->dataSet()->fieldSettings(QStringLiteral("PERCENT_EMPLOYER")).displayFormat = QStringLiteral("0.000");
    rows->dataSet()->fieldSettings(QStringLiteral("PERCENT_WORKER")).displayFormat = QStringLiteral("0.000");
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_IPBSP"));
}

TfrmAdditions::TfrmAdditions(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmAdditions"));
    auto* bases = addPane({QStringLiteral(" Добавки"), QStringLiteral("ADDITIONS_L"), QStringLiteral("ADDITIONS_L"),
                           QStringLiteral("ADDITION_ID"), QStringLiteral("t.ID"), {}, {}, {},
                           {QStringLiteral("NAME"), QStringLiteral("ADD_TYPE_ID_NAME"), QStringLiteral("NOTE"), QStringLiteral("ADD_TYPE_CALC_ID_NAME")}});
    label(bases->dataSet(), QStringLiteral("ADD_TYPE_ID_NAME"), QStringLiteral("Тип"));
    label(bases->dataSet(), QStringLiteral("ADD_TYPE_CALC_ID_NAME"), QStringLiteral("Формула"));
    auto* mapping = addPane({QStringLiteral(" Осигурителни вноски към добавки"), QStringLiteral("ADDITIONS_L_INS_PAY"),
                             QStringLiteral("ADDITIONS_L_INS_PAY"), QStringLiteral("ADDITION_L_ID"),
                             QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), {}, {}, {},
                             {QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("PROG_NAME"), QStringLiteral("PERC_E"),
                              QStringLiteral("PERC_W"), QStringLiteral("SUM_E"), QStringLiteral("SUM_W"), QStringLiteral("S_NAME")}},
                            bases);
    label(mapping->dataSet(), QStringLiteral("INSURANCE_PAYMENT_ID_NAME"), QStringLiteral("Осигурителна вноска"));
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_ADDITIONS"));
}

TfrmTaxExtraSums::TfrmTaxExtraSums(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmTaxExtraSums"));
    auto* rows = addPane({QStringLiteral(" Облагане на допълнителни суми"), QStringLiteral("TAX_EXTRA_SUMS_L"),
                          QStringLiteral("TAX_EXTRA_SUMS_L"), QStringLiteral("TAX_EXTRA_SUMS_ID"),
                          QStringLiteral("EXTRA_SUM_ID_NAME"), {}, {}, {},
                          {QStringLiteral("EXTRA_SUM_ID_NAME"), QStringLiteral("EXTRA_SUM_TYPE_ID_NAME"), QStringLiteral("IN_HOL")}});
    label(rows->dataSet(), QStringLiteral("EXTRA_SUM_ID_NAME"), QStringLiteral("Допълнитена сума"));
    label(rows->dataSet(), QStringLiteral("EXTRA_SUM_TYPE_ID_NAME"), QStringLiteral("Тип облагане"));
    EnsureExtras(*rows->dataSet()).coded.append({QStringLiteral("IN_HOL"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    EnsureExtras(*rows->dataSet()).newRecordDefaults.insert(QStringLiteral("IN_HOL"), 0);
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_TES"));
}

TfrmDOD::TfrmDOD(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmDOD"));
    const QString titles[] = {QStringLiteral(" Проценти за месечен данък общ доход"), QStringLiteral(" Проценти за годишен данък общ доход")};
    for (int kind : {1, 2}) {
        PaneDef def{titles[kind - 1], QStringLiteral("DOD_L_PERCENTS"), QStringLiteral("DOD_L_PERCENTS"),
                      QStringLiteral("DOD_ID"), QStringLiteral("t.OVER_SUMA"), QStringLiteral("t.M_Y = %1").arg(kind), {}, {}, {}};
        def.defaults.insert(QStringLiteral("M_Y"), kind);
        def.leadColumns = QStringList{QStringLiteral("OVER_SUMA"), QStringLiteral("SUMA"), QStringLiteral("PERCENT")};
        TfrmBaseMasterDBGridForm* pane = addPane(def);
        pane->setObjectName(kind == 1 ? QStringLiteral("frmDodMonthly") : QStringLiteral("frmDodYearly"));
        for (const char* f : {"OVER_SUMA", "SUMA"}) pane->dataSet()->fieldSettings(QLatin1String(f)).displayFormat = QStringLiteral("#,##0.00");
    }
}

TfrmMinIns::TfrmMinIns(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmMinIns"));
    auto* rows = addPane({QStringLiteral(" Минимален осигурителен доход по дейности"), QStringLiteral("MIN_INSURANCE_L"),
                          QStringLiteral("MIN_INSURANCES_L"), QStringLiteral("MIN_INSURANCES_ID"), QStringLiteral("t.TROW"), {}, {}, {},
                          {QStringLiteral("TROW")}});
    for (int i = 1; i <= 9; ++i) rows->dataSet()->fieldSettings(QStringLiteral("S%1").arg(i)).displayFormat = QStringLiteral("#,##0.00");
}

TfrmMinInsOffices::TfrmMinInsOffices(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmMinInsOffices"));
    PaneDef def{QStringLiteral(" Минимален осигурителен доход за длъжности"), QStringLiteral("MIN_INSURANCE_BY_OFFICES_L"),
                  QStringLiteral("MIN_INSURANCE_BY_OFFICES_L"), QStringLiteral("MIN_INS_BY_OFFICES_ID"),
                  QStringLiteral("OFFICE_ID_NAME"), {}, {}, {}, {}};
    def.extraColumns = OfficeCodeColumn();
    def.leadColumns = QStringList{QStringLiteral("OFFICE_CODE"), QStringLiteral("OFFICE_ID_NAME"), QStringLiteral("SUMA")};
    auto* rows = addPane(def);
    label(rows->dataSet(), QStringLiteral("OFFICE_CODE"), QStringLiteral("Длъжност|Код"));
    rows->dataSet()->fieldSettings(QStringLiteral("OFFICE_CODE")).readOnly = true;
    label(rows->dataSet(), QStringLiteral("OFFICE_ID_NAME"), QStringLiteral("Длъжност|Наименование"));
    rows->dataSet()->fieldSettings(QStringLiteral("SUMA")).displayFormat = QStringLiteral("#,##0.00");
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_MIO"));
}

TfrmYearsService::TfrmYearsService(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmYearsService"));
    addPane({QStringLiteral(" Проценти за прослужени години"), QStringLiteral("YEARS_OF_SERVICE_L"), QStringLiteral("YEARS_OF_SERVICE_L"),
             QStringLiteral("YEARS_OF_SERVICE_ID"), QStringLiteral("t.START_YEARS"), {}, {}, {}, {}});
}

TfrmPayTypeCiphers::TfrmPayTypeCiphers(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmPayTypeCiphers"));
    auto* rows = addPane({QStringLiteral(" Кодове за видове плащане"), QStringLiteral("PAY_TYPE_CIPHERS_L"), QStringLiteral("PAY_TYPE_CIPHERS_L"),
                          QStringLiteral("PAY_TYPE_CIPHERS_ID"), QStringLiteral("PAYMENT_TYPE_ID_NAME"), {}, {}, {},
                          {QStringLiteral("CIPHER"), QStringLiteral("PERCENT"), QStringLiteral("PAYMENT_TYPE_ID_NAME"), QStringLiteral("ACC"),
                           QStringLiteral("SHORT_NAME")}});
    label(rows->dataSet(), QStringLiteral("PAYMENT_TYPE_ID_NAME"), QStringLiteral("Вид плащане"));
    rows->dataSet()->fieldSettings(QStringLiteral("ACC")).validator = [](const QVariant& v) { return CheckBudgetAccount(v); };
    addCopyCommand(QStringLiteral("Копиране"), QStringLiteral("COPY_PTC"));
}

TfrmEconomicActivities::TfrmEconomicActivities(const FormStrings& fs, QWidget* parent) : TfrmVersionsForm(fs, parent)
{
    setObjectName(QStringLiteral("frmEconomicActivities"));
    auto* numbers = addPane({QStringLiteral(" Номера в НОИ по години"), QStringLiteral("ECONOMIC_ACTIVITIES_L_NAP"),
                             QStringLiteral("ECONOMIC_ACTIVITIES_L_NAP"), QStringLiteral("ECONOMIC_ACTIVITY_ID"), QStringLiteral("t.YYYY"),
                             {}, {}, {}, {QStringLiteral("YYYY"), QStringLiteral("NAP_NUMBER")}});
    // Next year's numbers are entered ahead of the year.
    numbers->dataSet()->fieldSettings(QStringLiteral("YYYY")).validator = [](const QVariant& v) {
        return CheckActivityYear(v, QDate::currentDate().year());
    };
}
