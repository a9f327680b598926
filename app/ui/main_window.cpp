#include "main_window.h"

#include "backup_dialog.h"

#include "company.h"
#include "login.h"
#include "options.h"
#include "users.h"

#include "d1_commands.h"
#include "acc_commands.h"
#include "payroll_commands.h"
#include "authority_files_commands.h"
#include "personnel_commands.h"
#include "settings_commands.h"
#include "year_dod_commands.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "user_info.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "schema/schema_updates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Start numbers: only whether numbering is automatic and where it starts change.
class TfrmEditStartNumbers : public OldEdit {
public:
    explicit TfrmEditStartNumbers(QWidget* parent) : OldEdit(parent) { setObjectName(QStringLiteral("frmEditStartNumbers")); }
    void SetDataSet(RecordSet* set) override
    {
        OldEdit::SetDataSet(set);
        if (auto* name = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("NAME")))) {
            name->setReadOnly(true);
            name->setFocusPolicy(Qt::NoFocus);
        }
    }
};
}

TfrmMain::TfrmMain(Tdm& dm, SharedDataSets& data, TDMR* dmr, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_data(data), m_dmr(dmr)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QApplication::applicationName());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    Env().mdi = m_mdi;
    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("panelHint"));
    m_panel2 = new QLabel(QStringLiteral(" Оператор : ") + CurrentUser().fullName, this);
    m_panel2->setObjectName(QStringLiteral("panelOperator"));
    statusBar()->addWidget(m_panel1);
    statusBar()->addWidget(m_panel2, 1);
    statusBar()->setSizeGripEnabled(false);
    buildMenus();
    resize(1000, 700);
    LoadOptions(dm);
}

TfrmMain::~TfrmMain()
{
    if (Env().mdi == m_mdi) Env().mdi = nullptr;
}

QAction* TfrmMain::addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    const QString tip = hint == QLatin1String("=") ? caption : hint;
    a->setStatusTip(tip);
    a->setToolTip(tip);
    a->setEnabled(false);
    if (menu) menu->addAction(a);
    m_commands.insert(name, a);
    return a;
}

void TfrmMain::setCommandHandler(const QString& name, std::function<void()> run)
{
    QAction* a = m_commands.value(name);
    if (!a) return;
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
    a->setEnabled(true);
}

void TfrmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto list = [this](const QString& name, const QString& table, bool oldEdit = false) {
        setCommandHandler(name, [this, table, oldEdit] { openGenericList(table, oldEdit); });
    };

    QMenu* data = bar->addMenu(QStringLiteral("Данни"));
    data->menuAction()->setStatusTip(QStringLiteral("Данни"));
    addCommand(data, QStringLiteral("aPersons"), QStringLiteral("Персонал,  трудови и граждански договори"));
    addCommand(data, QStringLiteral("aLeavesSicks"), QStringLiteral("Отпуски и болнични"));
    addCommand(data, QStringLiteral("aMonthData"), QStringLiteral("Месечни данни за трудови договори"));
    addCommand(data, QStringLiteral("aFees"), QStringLiteral("Сметки за изплатени суми по граждански договори"));
    addCommand(data, QStringLiteral("aFees2"), QStringLiteral("Суми за самоосигуряване"));
    data->addSeparator();
    addCommand(data, QStringLiteral("aYearDod"), QStringLiteral("Годишна корекция ДОД"));

    QMenu* reports = bar->addMenu(QStringLiteral("Справки"));
    QMenu* salaries = reports->addMenu(QStringLiteral("Възнаграждения по трудови договори"));
    addCommand(salaries, QStringLiteral("aVedo"), QStringLiteral("Ведомости, Фишове, Рекапитулации"));
    addCommand(salaries, QStringLiteral("aSalPeriod"), QStringLiteral("Заплати и служебни бележки за период"));
    addCommand(salaries, QStringLiteral("aBankExport"), QStringLiteral("Експорт за банки"));
    salaries->addSeparator();
    addCommand(salaries, QStringLiteral("aZ_NOI"), QStringLiteral("Декларация 1"));
    addCommand(salaries, QStringLiteral("aDec6"), QStringLiteral("Декларация 6"));
    addCommand(salaries, QStringLiteral("aSICK_NOI"), QStringLiteral("Болнични за НОИ"));
    QMenu* fees = reports->addMenu(QStringLiteral("Възнаграждения по граждански договори и суми за самоосигуряващи се"));
    addCommand(fees, QStringLiteral("aGDRecap"), QStringLiteral("Рекапитулации"));
    addCommand(fees, QStringLiteral("aGD_NOI"), QStringLiteral("Декларация 1"));
    QMenu* staff = reports->addMenu(QStringLiteral("Личен състав"));
    addCommand(staff, QStringLiteral("aPERSONS_TO_DATE"), QStringLiteral("Персонал към дата"));
    addCommand(staff, QStringLiteral("aFINISHING_CONTRACTS"), QStringLiteral("Изтичащи договори към дата"));
    addCommand(staff, QStringLiteral("aTERMINATED_CONTRACTS"), QStringLiteral("Прекратени договори за период"));
    addCommand(staff, QStringLiteral("aREPORT_LEAVES"), QStringLiteral("Отпуски"));
    addCommand(staff, QStringLiteral("aPRACTICE"), QStringLiteral("Стаж"));
    addCommand(staff, QStringLiteral("aRest_leaves"), QStringLiteral("Използвани отпуски"));
    staff->addSeparator();
    addCommand(staff, QStringLiteral("aLS_NOI"), QStringLiteral("Уведомления НАП"));
    addCommand(reports, QStringLiteral("aSTATISTICS"), QStringLiteral("Статистика"));
    addCommand(reports, QStringLiteral("aAccReport"), QStringLiteral("Осчетоводяване"));

    QMenu* noms = bar->addMenu(QStringLiteral("Номенклатури"));
    noms->menuAction()->setStatusTip(QStringLiteral("Номенклатури"));
    addCommand(noms, QStringLiteral("aDISTRICTS"), QStringLiteral("Области"));
    addCommand(noms, QStringLiteral("aCITIES"), QStringLiteral("Населени места"));
    noms->addSeparator();
    addCommand(noms, QStringLiteral("aDEPARTAMENTS"), QStringLiteral("Отдели"));
    addCommand(noms, QStringLiteral("aOFFICES"), QStringLiteral("Длъжности"));
    noms->addSeparator();
    addCommand(noms, QStringLiteral("aSPECIALITYS"), QStringLiteral("Специалности"));
    addCommand(noms, QStringLiteral("aEDUCATIONS"), QStringLiteral("Образования"));
    addCommand(noms, QStringLiteral("aPENSION_TYPES"), QStringLiteral("Видове пенсионер"));
    addCommand(noms, QStringLiteral("aOTHER_CONDITIONS"), QStringLiteral("Други условия на трудовите договори"));
    addCommand(noms, QStringLiteral("aEXTRA_REWARDS"), QStringLiteral("Допълнителни възнаграждения"));
    addCommand(noms, QStringLiteral("aWORK_TIMES"), QStringLiteral("Работни времена"));
    addCommand(noms, QStringLiteral("aHOLIDAY_TYPES"), QStringLiteral("Видове отпуск"));
    addCommand(noms, QStringLiteral("aPayPeriods"), QStringLiteral("Периодичности на изплащане"), QString());
    addCommand(noms, QStringLiteral("aACTIVITY_TYPES"), QStringLiteral("Видове дейност"))->setVisible(false);
    noms->addSeparator();
    addCommand(noms, QStringLiteral("aWORK_CODES"), QStringLiteral("Кодекс на труда"));
    addCommand(noms, QStringLiteral("aECONOMIC_ACTIVITIES"), QStringLiteral("Икономически дейности"));
    addCommand(noms, QStringLiteral("aDEDUCTIONS"), QStringLiteral("Удръжки"));
    addCommand(noms, QStringLiteral("aExtra_Sums"), QStringLiteral("Допълнителни суми"));
    noms->addSeparator();
    addCommand(noms, QStringLiteral("aBANKS"), QStringLiteral("Банки"));

    QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
    addCommand(settings, QStringLiteral("aCalendar"), QStringLiteral("Календар"));
    addCommand(settings, QStringLiteral("aYEAR_HOLIDAYS"), QStringLiteral("Отпуск за година"));
    addCommand(settings, QStringLiteral("aYEARS_OF_SERVICE"), QStringLiteral("Проценти за прослужени години"));
    addCommand(settings, QStringLiteral("aMIN_WORK_SALARY"), QStringLiteral("Минимална работна заплата"));
    addCommand(settings, QStringLiteral("aMAX_MIN_INSURANCE_INCOME"), QStringLiteral("Максимален/минимален осигурителен доход"));
    addCommand(settings, QStringLiteral("aMIN_INSURANCE_BY_OFFICES"), QStringLiteral("Минимален осигурителен доход за длъжности (до 31.12.2014)"),
               QStringLiteral("Минимален осигурителен доход за длъжности"));
    addCommand(settings, QStringLiteral("aMin_Insurance"), QStringLiteral("Минимален осигурителен доход (от 01.01.2015)"),
               QStringLiteral("Минимален осигурителен доход"));
    addCommand(settings, QStringLiteral("aINS_PAY_BRUTO_SAL_P"), QStringLiteral("Проценти за осигурителни вноски"));
    addCommand(settings, QStringLiteral("aTax_Extra_Sums"), QStringLiteral("Облагане на допълнителни суми"));
    addCommand(settings, QStringLiteral("aPAY_TYPE_CIPHERS"), QStringLiteral("Кодове за видове плащане"));
    addCommand(settings, QStringLiteral("aNORM_EXPENSE"), QStringLiteral("Нормативно признати разходи"));
    addCommand(settings, QStringLiteral("aAdvanceTax"), QStringLiteral("Авансов данък"));
    addCommand(settings, QStringLiteral("aDOD"), QStringLiteral("Таблица за ДОД"));
    addCommand(settings, QStringLiteral("aDEC_DOD_FOR_CHILDREN"), QStringLiteral("Приспадане на ДОД за деца"))->setVisible(false);
    settings->addSeparator();
    addCommand(settings, QStringLiteral("aSTART_NUMBERS"), QStringLiteral("Начални номера"));
    QAction* other = addCommand(settings, QStringLiteral("miOptions"), QStringLiteral("Други настройки"));
    Q_UNUSED(other);
    settings->addSeparator();
    addCommand(settings, QStringLiteral("aACC"), QStringLiteral("Описание на счетоводни операции"));
    m_serviceActions << settings->addSeparator();
    m_serviceActions << addCommand(settings, QStringLiteral("aINSURANCE_PAY_BRUTO_SALARY"), QStringLiteral("Осигурителни вноски за видове осигурени"))
                     << addCommand(settings, QStringLiteral("aADDITIONS"), QStringLiteral("Добавки (Болнични, Отпуски, ...)"))
                     << addCommand(settings, QStringLiteral("aINSURANCE_TYPES"), QStringLiteral("Видове осигурен"))
                     << addCommand(settings, QStringLiteral("aINSURANCE_PAYMENTS"), QStringLiteral("Осигурителни вноски"))
                     << addCommand(settings, QStringLiteral("aCATEGORIES_INSURANCE"), QStringLiteral("Категории осигуряване"))
                     << addCommand(settings, QStringLiteral("aPAYMENT_TYPES"), QStringLiteral("Видове плащане"))
                     << addCommand(settings, QStringLiteral("aSICK_TYPES"), QStringLiteral("Типове болнични"));
    for (QAction* a : m_serviceActions) a->setVisible(false);

    QMenu* service = bar->addMenu(QStringLiteral("Служебни"));
    addCommand(service, QStringLiteral("aUsers"), QStringLiteral("Потребители"));
    addCommand(service, QStringLiteral("aArchive"), QStringLiteral("Архивиране на данните"));
    service->addSeparator();
    addCommand(service, QStringLiteral("aCOMPANY"), QStringLiteral("Информация за фирмата"));
    addCommand(service, QStringLiteral("aBEARERS"), QStringLiteral("Приносители"), QStringLiteral("Приносители на информация за НОИ"));
    service->addSeparator();
    addCommand(service, QStringLiteral("aTile"), QStringLiteral("Керемидално подреждане на формите"), QString());
    addCommand(service, QStringLiteral("aCascade"), QStringLiteral("Каскадно подреждане на формите"), QString());
    service->addSeparator();
    addCommand(service, QStringLiteral("aAbout"), QStringLiteral("За автора"));
    QAction* exit = addCommand(nullptr, QStringLiteral("aExit"), QStringLiteral("Изход"), QString());
    bar->addAction(exit);

    for (const char* t : {"DISTRICTS", "DEPARTAMENTS", "OFFICES", "SPECIALITYS", "EDUCATIONS", "PENSION_TYPES", "OTHER_CONDITIONS",
                          "EXTRA_REWARDS", "WORK_TIMES", "HOLIDAY_TYPES", "ACTIVITY_TYPES", "DEDUCTIONS", "BANKS", "YEAR_HOLIDAYS",
                          "MIN_WORK_SALARY", "MAX_MIN_INSURANCE_INCOME", "NORM_EXPENSE", "DEC_DOD_FOR_CHILDREN", "BEARERS",
                          "INSURANCE_TYPES", "INSURANCE_PAYMENTS", "CATEGORIES_INSURANCE", "PAYMENT_TYPES", "SICK_TYPES"})
        list(QStringLiteral("a") + QLatin1String(t), QLatin1String(t));
    list(QStringLiteral("aCITIES"), QStringLiteral("CITIES"), true);
    list(QStringLiteral("aWORK_CODES"), QStringLiteral("WORK_CODES"), true);
    list(QStringLiteral("aPayPeriods"), QStringLiteral("PAY_PERIODS"));
    list(QStringLiteral("aExtra_Sums"), QStringLiteral("EXTRA_SUMS"));
    list(QStringLiteral("aAdvanceTax"), QStringLiteral("ADVANCE_TAX"));
    setCommandHandler(QStringLiteral("aSTART_NUMBERS"), [this] { openStartNumbers(); });
    setCommandHandler(QStringLiteral("miOptions"), [this] { openOptions(); });
    setCommandHandler(QStringLiteral("aUsers"), [this] { openUsers(); });
    setCommandHandler(QStringLiteral("aCOMPANY"), [this] { openCompany(); });
    setCommandHandler(QStringLiteral("aArchive"), [this] { BackupDialog(m_dm); });
    setCommandHandler(QStringLiteral("aTile"), [this] { m_mdi->tileSubWindows(); });
    setCommandHandler(QStringLiteral("aCascade"), [this] { m_mdi->cascadeSubWindows(); });
    setCommandHandler(QStringLiteral("aAbout"), [this] { about(); });
    setCommandHandler(QStringLiteral("aExit"), [this] { close(); });

    const CommandContext context{m_dm, m_data, [this](const QString& name, std::function<void()> run) {
                                     setCommandHandler(name, std::move(run));
                                 },
                                 m_dmr};
    RegisterPersonnelCommands(context);
    RegisterPayrollCommands(context);
    RegisterD1Commands(context);
    RegisterYearDodCommands(context);
    RegisterSettingsCommands(context);
    RegisterAuthorityFileCommands(context);
    RegisterAccountingCommands(context);
}

void TfrmMain::openGenericList(const QString& table, bool oldEdit)
{
    const FormStrings fs = GetFormStrings(m_dm, table);
    DataSet* set = m_data.get(table);
    if (!set) throw AppError(QStringLiteral("Таблицата %1 не съществува в базата данни!").arg(table));
    ListWindowOptions o;
    if (oldEdit) o.autoEditClass = [](QWidget* p) { return new OldEdit(p); };
    OpenListWindow(fs, set, o);
}

void TfrmMain::openStartNumbers()
{
    const FormStrings fs = GetFormStrings(m_dm, QStringLiteral("START_NUMBERS"));
    ListWindowOptions o;
    o.editDialog = [](QWidget*) -> TfrmBaseEditForm* { return nullptr; };
    o.autoEditClass = [](QWidget* p) { return new TfrmEditStartNumbers(p); };
    o.configure = [](TfrmBaseMasterDBGridForm& w) {
        w.editDialog = nullptr;
        w.hideCommand(w.actNew);
        w.hideCommand(w.actDelete);
    };
    OpenListWindow(fs, m_data.get(QStringLiteral("START_NUMBERS")), o);
}

void TfrmMain::openUsers() { OpenUsersWindow(m_dm, m_data); }

void TfrmMain::openCompany() { EditCompany(m_dm, m_data); }

void TfrmMain::openOptions()
{
    if (!(CurrentUser().rightsByte(63) & kRightView)) {
        ShowMessageBox(QStringLiteral("Нямате право на достъп!"), MsgKind::Information);
        return;
    }
    OptionsDialog(m_dm, this);
}

void TfrmMain::about()
{
    QDialog box(this);
    box.setObjectName(QStringLiteral("frmAbout"));
    box.setWindowTitle(QStringLiteral("Автор"));
    auto* l = new QVBoxLayout(&box);
    const QString version = QApplication::applicationVersion().isEmpty() ? QStringLiteral("0.0.0.0") : QApplication::applicationVersion();
    auto* name = new QLabel(QStringLiteral("<b>Vesk & LS</b><br>Програма за работни заплати и личен състав"), &box);
    l->addWidget(name);
    auto* mail = new QLabel(QStringLiteral("<a href=\"mailto\">office@vesk-ls.bg</a>"), &box);
    auto* web = new QLabel(QStringLiteral("<a href=\"web\">www.vesk-ls.bg</a>"), &box);
    l->addWidget(mail);
    l->addWidget(web);
    l->addWidget(new QLabel(QStringLiteral("Версия: ") + version, &box));
    connect(mail, &QLabel::linkActivated, &box, [] {
        QUrl url(QStringLiteral("mailto:office@vesk-ls.bg"));
        url.setQuery(QStringLiteral("subject=Относно %1&body=(Напишете вашето писмо тук)").arg(QApplication::applicationName()));
        if (!QDesktopServices::openUrl(url)) ShowMessageBox(QStringLiteral("Грешка при стартирането на e-mail клиента!"), MsgKind::Error);
    });
    connect(web, &QLabel::linkActivated, &box, [] {
        if (!QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.vesk-ls.bg"))))
            ShowMessageBox(QStringLiteral("Грешка при стартирането на WEB браузъра!"), MsgKind::Error);
    });
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Затваряне"));
    connect(close, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    l->addWidget(close);
    box.exec();
}

bool TfrmMain::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        m_panel1->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TfrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    m_panel1->setFixedWidth(width() / 3 * 2);
}

bool TfrmMain::runFirstShow()
{
    m_firstShowDone = true;
    TUpdates updates(m_dm.Database, m_updatePrompt ? *m_updatePrompt : WindowPrompt(), &m_dm.Log());
    if (updates.RunSchemaUpdate()) return false;
    RememberAutoLogin(m_dm);
    const bool builtIn = CurrentUser().isBuiltIn();
    for (QAction* a : m_serviceActions) a->setVisible(builtIn);
    return true;
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_firstShowDone) return;
    if (!runFirstShow()) {
        askOnClose = false;
        QTimer::singleShot(0, qApp, [] { QApplication::exit(1); });
    }
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    if (askOnClose && !Confirm(QStringLiteral("Изход от програмата?"))) {
        e->ignore();
        return;
    }
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) (*it)->close();
    e->accept();
}
