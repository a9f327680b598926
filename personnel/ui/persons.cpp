#include "persons.h"

#include "contracts.h"
#include "fee_contracts.h"
#include "personnel_layout.h"
#include "forms_env.h"
#include "message_box.h"
#include "personnel_data.h"
#include "personnel_rules.h"
#include "personnel_store.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace personnel;

// ------------------------------------------------------------------ the person's dialog

TfrmEditPerson::TfrmEditPerson(Tdm* dm, QWidget* parent) : TfrmBaseEditForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmEditPerson"));
    // Two persons may share a name; the register tells them apart by number and EGN.
    uniqueName = false;
    addEdit(QStringLiteral("TAB_NUMBER"), QStringLiteral("Табелен номер"), 10);
    addEdit(QStringLiteral("NAME"), QStringLiteral("Име"), 30);
    addEdit(QStringLiteral("SURNAME"), QStringLiteral("Презиме"), 30);
    addEdit(QStringLiteral("FAMILY"), QStringLiteral("Фамилия"), 30);
    addEdit(QStringLiteral("EGN"), QStringLiteral("ЕГН"), 10);
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* foreigner = new QCheckBox(QStringLiteral("Чужденец"), content());
    foreigner->setObjectName(QStringLiteral("edFOREIGNER"));
    grid->addWidget(foreigner, m_row++, 1);
    bindControl(QStringLiteral("FOREIGNER"), foreigner);
    TfmLookupFrame* city = addLookup(QStringLiteral("CITY_ID"), QStringLiteral("CITIES"), QStringLiteral("Населено място"));
    grid->addWidget(new QLabel(QStringLiteral("Област"), content()), m_row, 0);
    m_district = new QLabel(content());
    m_district->setObjectName(QStringLiteral("lblDistrict"));
    grid->addWidget(m_district, m_row++, 1);
    connect(city->combo(), &QComboBox::currentIndexChanged, this, [this] { showDistrict(); });
    // The post code is a number in the table: only digits can be typed.
    addEdit(QStringLiteral("POST"), QStringLiteral("Пощенски код"), 4)
        ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    addEdit(QStringLiteral("ADDRESS"), QStringLiteral("Адрес"), 50);
    addLookup(QStringLiteral("EDUCATION_ID"), QStringLiteral("EDUCATIONS"), QStringLiteral("Образование"));
    addLookup(QStringLiteral("SPECIALITY_ID"), QStringLiteral("SPECIALITYS"), QStringLiteral("Специалност"));
    addLookup(QStringLiteral("SPECIALITY2_ID"), QStringLiteral("SPECIALITYS"), QStringLiteral("Втора специалност"));
    addEdit(QStringLiteral("BIRTHDAY"), QStringLiteral("Рождена дата"), 10);
    addLookup(QStringLiteral("SEX_ID"), QStringLiteral("SEX"), QStringLiteral("Пол"));
    auto* inBank = new QCheckBox(QStringLiteral("Превод заплата в банка"), content());
    inBank->setObjectName(QStringLiteral("edSAL_IN_BANK"));
    grid->addWidget(inBank, m_row++, 1);
    bindControl(QStringLiteral("SAL_IN_BANK"), inBank);
    addLookup(QStringLiteral("BANK_ID"), QStringLiteral("BANKS"), QStringLiteral("Банка"));
    addEdit(QStringLiteral("ACCOUNT"), QStringLiteral("IBAN"), 25);
    auto* card = new QLabel(QStringLiteral("<b>Лична карта</b>"), content());
    grid->addWidget(card, m_row++, 0, 1, 2);
    addEdit(QStringLiteral("LK_NUMBER"), QStringLiteral("Номер"), 9);
    addEdit(QStringLiteral("LK_DATE"), QStringLiteral("Издадена на"), 10);
    addEdit(QStringLiteral("LK_FROM"), QStringLiteral("Издадена от"), 50);
    grid->setColumnStretch(1, 1);
}

QLineEdit* TfrmEditPerson::addEdit(const QString& field, const QString& caption, int width)
{
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* e = new QLineEdit(content());
    e->setObjectName(QStringLiteral("ed") + field);
    e->setMaxLength(width);
    e->setFixedWidth(std::max(width, 10) * fontMetrics().averageCharWidth() + 16);
    auto* label = new QLabel(caption, content());
    label->setBuddy(e);
    grid->addWidget(label, m_row, 0);
    grid->addWidget(e, m_row++, 1, Qt::AlignLeft);
    bindControl(field, e);
    // A wrong character or number is refused when the field is left, not at saving only.
    connect(e, &QLineEdit::editingFinished, this, [this, field] {
        QTimer::singleShot(0, this, [this, field] {
            // Saving checks every field itself; a second box on top of its own helps nobody.
            if (QApplication::activeModalWidget() == this) checkField(field);
        });
    });
    return e;
}

TfmLookupFrame* TfrmEditPerson::addLookup(const QString& field, const QString& table, const QString& caption)
{
    auto* grid = static_cast<QGridLayout*>(content()->layout());
    auto* frame = new TfmLookupFrame(content());
    frame->setObjectName(QStringLiteral("fm") + field);
    frame->setCaption(caption);
    frame->findChild<QLabel*>()->hide();
    if (SharedDataSets* data = SharedData()) {
        frame->setLookup(data->get(table));
        if (m_dm) frame->setFormStrings(GetFormStrings(*m_dm, table));
    }
    grid->addWidget(new QLabel(caption, content()), m_row, 0);
    grid->addWidget(frame, m_row++, 1);
    bindLookup(field, frame);
    return frame;
}

void TfrmEditPerson::SetDataSet(RecordSet* set)
{
    TfrmBaseEditForm::SetDataSet(set);
    showDistrict();
}

void TfrmEditPerson::showDistrict()
{
    auto* frame = findChild<TfmLookupFrame*>(QStringLiteral("fmCITY_ID"));
    if (!frame || !m_dm || !frame->value().isValid()) {
        m_district->clear();
        return;
    }
    m_district->setText(PersonnelStore(m_dm->Database, m_dm->Transaction).DistrictOfCity(frame->value()));
}

QString TfrmEditPerson::fieldRefusal(const QString& field) const
{
    auto* e = qobject_cast<QLineEdit*>(controlOf(field));
    if (!e) return {};
    const QString text = e->text();
    if (field == QLatin1String("NAME") || field == QLatin1String("SURNAME") || field == QLatin1String("FAMILY"))
        return CheckNameChars(text);
    if (field == QLatin1String("ADDRESS")) return CheckAddressChars(text);
    if (field == QLatin1String("POST") && !text.trimmed().isEmpty() && !IsValidPostCode(text))
        return QStringLiteral("Въведете правилен пощенски код!");
    if (field == QLatin1String("ACCOUNT") && !text.trimmed().isEmpty() && !IsValidIBAN(text.trimmed()))
        return QStringLiteral("Въведете валиден IBAN!");
    return {};
}

bool TfrmEditPerson::checkField(const QString& field)
{
    const QString refusal = fieldRefusal(field);
    if (refusal.isEmpty()) return true;
    ShowMessageBox(refusal, MsgKind::Warning);
    if (QWidget* c = controlOf(field)) c->setFocus();
    return false;
}

bool TfrmEditPerson::Validate()
{
    RecordSet* set = dataSet();
    if (!set || !set->isEditing()) return TfrmBaseEditForm::Validate();
    for (const char* f : {"NAME", "SURNAME", "FAMILY", "ADDRESS", "POST", "ACCOUNT"})
        if (!checkField(QLatin1String(f))) return false;
    const QString egn = set->value(QStringLiteral("EGN")).toString().trimmed();
    const bool foreigner = set->value(QStringLiteral("FOREIGNER")).toInt() == 1;
    if (!egn.isEmpty() && !foreigner) {
        if (!IsValidEGN(egn)) {
            ShowMessageBox(QStringLiteral("Въведете валидно ЕГН!"), MsgKind::Warning);
            controlOf(QStringLiteral("EGN"))->setFocus();
            return false;
        }
        const QDate birthday = BirthdayFromEGN(egn);
        set->setValue(QStringLiteral("BIRTHDAY"), birthday);
        if (auto* e = qobject_cast<QLineEdit*>(controlOf(QStringLiteral("BIRTHDAY")))) e->setText(FormatDate(birthday));
    }
    return TfrmBaseEditForm::Validate();
}

// ------------------------------------------------------------------ the persons' list

TfrmPersons::TfrmPersons(const FormStrings& fs, QWidget* parent) : TfrmBaseMasterDBGridForm(fs, parent)
{
    setObjectName(QStringLiteral("frmPersons"));
    m_toolBar->addSeparator();
    aContracts = addCommand(QStringLiteral("Трудови договори"), QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { openContracts(); });
    aContracts->setObjectName(QStringLiteral("aContracts"));
    aContracts->setToolTip(QStringLiteral("Трудови договори, допълнителни споразумения и прекратявания"));
    aFeeContracts = addCommand(QStringLiteral("Граждански договори"), QKeySequence(Qt::CTRL | Qt::Key_F12), [this] { openFeeContracts(); });
    aFeeContracts->setObjectName(QStringLiteral("aFeeContracts"));
    placeAfterEditing({aContracts, aFeeContracts});

    Tdm* dm = m_fs.dm;
    SharedDataSets* data = SharedData();
    if (!dm || !data) return;
    auto* box = new QGroupBox(QStringLiteral(" Инвалидност от 50 до 100 %"), this);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    m_invalidSet = CreatePersonRowsDataSet(*data, QStringLiteral("INVALID"), QStringLiteral("t.FROM_DATE"), this);
    m_invalidSet->setObjectName(QStringLiteral("tbInvalid"));
    m_invalid = new TfrmBaseMasterDBGridForm(GetFormStrings(*dm, QStringLiteral("INVALID")), box);
    m_invalid->setObjectName(QStringLiteral("frmInvalid"));
    m_invalid->setAttribute(Qt::WA_DeleteOnClose, false);
    m_invalid->autoSize = false;
    m_invalid->hideCommand(m_invalid->actExit);
    l->addWidget(m_invalid);
    box->setMinimumHeight(170);
    m_layout->addWidget(box);
    m_invalidSet->onNewRecord = [this](RecordSet& r) {
        if (m_set && m_set->recNo() >= 0) r.setValue(QStringLiteral("PERSON_ID"), m_set->value(QStringLiteral("ID")));
    };
}

void TfrmPersons::SetDataSet(RecordSet* set)
{
    TfrmBaseMasterDBGridForm::SetDataSet(set);
    if (!m_set) return;
    const auto follow = [this] {
        Guarded(this, [this] { showPersonRows(); });
        updateOwnActions();
    };
    connect(m_set, &RecordSet::currentChanged, this, follow);
    connect(m_set, &RecordSet::dataReset, this, follow);
    connect(m_set, &RecordSet::stateChanged, this, [this] { updateOwnActions(); });
    if (m_invalid) {
        m_invalidSet->setParam(QStringLiteral("PERSON_ID"), QVariant());
        m_invalid->SetDataSet(m_invalidSet);
        m_invalid->limitRightsTo(m_rights);
    }
    showPersonRows();
    updateOwnActions();
}

void TfrmPersons::FitToContent()
{
    TfrmBaseMasterDBGridForm::FitToContent();
    // The grid alone decides the width; the periods below need their share of the height.
    GrowToHold(this, 560);
}

void TfrmPersons::showPersonRows()
{
    if (!m_invalidSet || !m_set || m_set->isEditing()) return;
    const QVariant person = m_set->isActive() && m_set->recNo() >= 0 ? m_set->value(QStringLiteral("ID")) : QVariant();
    if (m_invalidSet->isActive() && m_invalidSet->param(QStringLiteral("PERSON_ID")) == person) return;
    m_invalidSet->setParam(QStringLiteral("PERSON_ID"), person);
    Reopen(*m_invalidSet);
    // Without a person there is nobody to add a period to.
    m_invalid->setReadOnly(person.isNull() || !canEditByRights());
}

void TfrmPersons::updateOwnActions()
{
    const bool hasPerson = m_set && m_set->isActive() && m_set->recNo() >= 0 && !m_set->isEditing();
    const bool mayEdit = !readOnly();
    aContracts->setEnabled(hasPerson && mayEdit);
    aFeeContracts->setEnabled(hasPerson);
}

void TfrmPersons::openContracts()
{
    Tdm* dm = m_fs.dm;
    if (!dm || !m_set || m_set->recNo() < 0) return;
    const int personId = m_set->value(QStringLiteral("ID")).toInt();
    const QString title = personTitle();
    // Writing the person's row unchanged holds it: a second workstation doing the same
    // on the same person fails here instead of building a second chain beside this one.
    TransactionGuard unit(dm->Transaction);
    try {
        personnel::PersonnelStore(dm->Database, dm->Transaction).HoldPerson(personId);
    } catch (const std::exception&) {
        unit.rollback();
        ShowMessageBox(QStringLiteral("Редактира се в момента!"), MsgKind::Warning);
        return;
    }
    OpenContracts(*dm, *SharedData(), personId, title);
    unit.commit();
}

void TfrmPersons::openFeeContracts()
{
    Tdm* dm = m_fs.dm;
    if (!dm || !m_set || m_set->recNo() < 0) return;
    OpenFeeContracts(*dm, *SharedData(), m_set->value(QStringLiteral("ID")).toInt(), personTitle());
}

QString TfrmPersons::personTitle() const
{
    return m_set->value(QStringLiteral("NAME")).toString() + QLatin1Char(' ') + m_set->value(QStringLiteral("SURNAME")).toString() +
           QLatin1Char(' ') + m_set->value(QStringLiteral("FAMILY")).toString() + QStringLiteral(", ЕГН ") +
           m_set->value(QStringLiteral("EGN")).toString();
}

void OpenPersons(Tdm& dm, SharedDataSets& data)
{
    const FormStrings fs = GetFormStrings(dm, QStringLiteral("PERSONS"));
    auto* set = qobject_cast<DataSet*>(data.findChild<QObject*>(QStringLiteral("tbPersonsList")));
    if (!set) {
        set = CreatePersonsDataSet(data, &data);
        set->setObjectName(QStringLiteral("tbPersonsList"));
    }
    ListWindowOptions o;
    o.editDialog = [dm = &dm](QWidget* p) -> TfrmBaseEditForm* { return new TfrmEditPerson(dm, p); };
    OpenListWindow<TfrmPersons>(fs, set, o);
}
