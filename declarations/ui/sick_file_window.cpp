/*
 * Builds the sick-leave window. RunReport loads the sick leaves of the chosen period into m_rows
 * and shows one grid row per leave in the in-memory table m_list. The write command asks for the
 * target data file and a confirmation, then appends the certificates of all listed leaves.
 * sickfile::AppendCertificates decides from the file's current content what to add, and only the
 * tail it returns is appended. The command is enabled only while m_rows holds leaves, so a report
 * has to run first.
 */
#include "sick_file_window.h"

#include "authority_file_dialog.h"
#include "authority_period.h"
#include "forms_env.h"
#include "message_box.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "files/atomic_file.h"

#include <QLineEdit>
#include <QToolBar>

TfrmSick_Noi::TfrmSick_Noi(Tdm& dm, const FormStrings& fs, QWidget* parent)
    : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmSick_Noi"));
    RequirePeriod(*this);
    m_list = new MemTable(this);
    m_list->setObjectName(QStringLiteral("mSicks"));
    using K = FbColumn::Kind;
    // RunReport sets the values by index in this order, so the two lists have to change together.
    const QList<std::tuple<const char*, K, int, const char*>> fields{
        {"NAME", K::Text, 30, "Име"},          {"SURNAME", K::Text, 30, "Презиме"},
        {"FAMILY", K::Text, 30, "Фамилия"},    {"EGN", K::Text, 10, "ЕГН"},
        {"FOREIGNER", K::Text, 3, "Чужденец"}, {"SICK_TYPE", K::Text, 50, "Тип болничен"},
        {"SICK_DATE", K::Date, 0, "Дата"},     {"SICK_NUMBER", K::Text, 12, "Номер"},
        {"SICK_SERIES", K::Text, 20, "Серия"}, {"FROM_DATE", K::Date, 0, "От дата"},
        {"TO_DATE", K::Date, 0, "До дата"},    {"WORK_DATE", K::Date, 0, "На работа на"},
        {"DAYS", K::Integer, 0, "Брой дни"},   {"PRIMARY_SICK", K::Text, 3, "Първичен"},
        {"NOTE", K::Text, 100, "Забележка"},   {"BANK", K::Text, 50, "Банка"},
        {"ACCOUNT", K::Text, 25, "IBAN"}};
    for (const auto& [name, kind, size, caption] : fields)
        m_list->addField(QLatin1String(name), kind, size, QString::fromUtf8(caption));
    m_list->open();
    m_grid->setDataSet(m_list);
    m_grid->setShowFooters(false);
    // The window's "Запис" is the file for the institute; the grid export stays in the grid tools.
    actExport->setVisible(false);
    actWrite = new QAction(QStringLiteral("Запис"), this);
    actWrite->setObjectName(QStringLiteral("aWrite"));
    actWrite->setToolTip(QStringLiteral("Добавяне на информацията за болничните в програмата на НОИ"));
    // The shortcut works only inside this window and its children.
    actWrite->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actWrite->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Clicking the command runs writeFile inside Guarded, with the window as its context.
    connect(actWrite, &QAction::triggered, this, [this] { Guarded(this, [this] { writeFile(); }); });
    addAction(actWrite);
    m_toolBar->insertAction(actPrint, actWrite);
    // The command starts disabled, because m_rows is still empty.
    updateWrite();
}

bool TfrmSick_Noi::RunReport()
{
    const auto period = CheckedPeriod(*this);
    if (!period) return false;
    // m_rows is replaced, and the table is emptied and refilled in the same order.
    m_rows = sickfile::LoadSickLeaves(m_dm.Transaction, period->first, period->second);
    m_list->emptyTable();
    auto yesNo = [](bool b) { return b ? QStringLiteral("Да") : QStringLiteral("Не"); };
    for (const sickfile::ListedSickLeave& l : m_rows) {
        const sickfile::Certificate& c = l.certificate;
        m_list->append();
        // A null certificate number becomes a null cell, and any other number is shown as text.
        // The two flags are shown as Да/Не.
        const QVariantList values{c.name, c.surname, c.family, c.egn, yesNo(c.foreigner), l.sickType, l.issued,
                                  c.number.isNull() ? QVariant() : QVariant(c.number.toString()), c.series, c.from, c.to,
                                  l.backToWork, l.days, yesNo(l.primary), l.note, l.bankName, c.account};
        for (int i = 0; i < values.size(); ++i) m_list->setValue(i, values[i]);
        m_list->post();
    }
    m_list->first();
    m_grid->fitColumns();
    updateActions();
    updateWrite();
    return true;
}

void TfrmSick_Noi::updateWrite()
{
    actWrite->setEnabled(!m_rows.isEmpty());
}

void TfrmSick_Noi::writeFile()
{
    if (m_rows.isEmpty()) return;
    const QString path = AskAuthorityFile(this, m_dm, QStringLiteral("dataB.dat"),
                                          QStringLiteral("Dat Files (*.dat);;All Files (*)"), false);
    if (path.isEmpty()) return;
    // If the clerk declines, the file is left untouched.
    if (!Confirm(QStringLiteral("Потвърдете записа на болничните!"))) return;
    QVector<sickfile::Certificate> certificates;
    // Only the certificate part of each listed leave goes into the file.
    for (const sickfile::ListedSickLeave& l : m_rows) certificates << l.certificate;
    sickfile::Append a;
    try {
        // The whole existing file is read and passed with the company's bulstat. Only when the
        // result reports that something was written is its tail appended atomically. A throw from
        // either step skips the append.
        a = sickfile::AppendCertificates(ReadWholeFile(path), ReadCompany(m_dm.Transaction).bulstat, certificates);
        if (a.written) AppendFileAtomically(path, a.tail);
    } catch (const VeskError& e) {
        ShowMessageBox(QStringLiteral("Грешка при записа!\n") + e.message(), MsgKind::Error);
        return;
    }
    // The summary comes from the result, so it is shown even when nothing was appended.
    ShowMessageBox(sickfile::AppendMessage(a), MsgKind::Information);
}

void OpenSickNoi(Tdm& dm)
{
    FormStrings fs = GetFormStrings(dm, QStringLiteral("SICK_NOI"));
    if (fs.fsCaption.isEmpty()) fs.fsCaption = QStringLiteral("Болнични за НОИ");
    fs.fsTableName = QStringLiteral("SICK_NOI");
    OpenReportWindow(TfrmSick_Noi::staticMetaObject.className(),
                     [&dm](const FormStrings& f) { return new TfrmSick_Noi(dm, f); }, fs);
}
