/*
 * Builds the NAP notifications window. RunReport loads the contract events of the chosen period
 * into m_events and shows each one as a row of the in-memory table m_list in the grid. Row i of
 * m_list always mirrors event i of m_events, so every mark change goes through setMark, which
 * writes both. The file command writes all events with their marks to the chosen file and then, if
 * a bearer is picked, previews the covering form. The template letter fills the local text
 * template from the company data and the mark counts. The commands are enabled only while m_events
 * holds rows, so RunReport has to fill it first.
 */
#include "notification_window.h"

#include "authority_file_dialog.h"
#include "authority_period.h"
#include "datasets.h"
#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"
#include "notification_letters.h"
#include "report/preview.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "files/atomic_file.h"
#include "text/codepage.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QToolBar>

using namespace notify;

TfrmLS_NOI::TfrmLS_NOI(Tdm& dm, const FormStrings& fs, QWidget* parent) : TfrmBaseMasterReportsForm(fs, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmLS_NOI"));
    RequirePeriod(*this);
    auto* panel = chkFrom->parentWidget();
    // The checkbox joins the panel that holds chkFrom, at index 4 of its layout; the cast takes
    // for granted that this panel's layout is a QHBoxLayout.
    chkBefore2017 = new QCheckBox(QStringLiteral("Договори до 01.04.2017"), panel);
    chkBefore2017->setObjectName(QStringLiteral("chkBefore2017"));
    static_cast<QHBoxLayout*>(panel->layout())->insertWidget(4, chkBefore2017);

    m_list = new MemTable(this);
    m_list->setObjectName(QStringLiteral("Mem"));
    using K = FbColumn::Kind;
    // RunReport sets the values by index in exactly this order, so adding or moving a field means
    // changing its values list too. Field "M" is also written by name in setMark.
    const QList<std::tuple<const char*, K, int, const char*>> fields{
        {"M", K::Text, 1, "За запис"},
        {"CONTRACT_TYPE_NAME", K::Text, 25, "Тип договор"},
        {"EGN", K::Text, 10, "ЕГН"},
        {"FOREIGNER_NAME", K::Text, 3, "Чужденец"},
        {"NAME", K::Text, 30, "Име"},
        {"SURNAME", K::Text, 30, "Презиме"},
        {"FAMILY", K::Text, 30, "Фамилия"},
        {"CIPHER_NAP", K::Text, 4, "Тип договор НОИ"},
        {"CONTRACT_NUMBER", K::Integer, 0, "N"},
        {"CONTRACT_DATE", K::Date, 0, "Дата"},
        {"SALARY", K::Float, 0, "ОТВ"},
        {"TO_DATE", K::Date, 0, "Срок"},
        {"OFFICE_NAME", K::Text, 50, "Длъжност"},
        {"CIPHER_NKP", K::Text, 8, "НКП"},
        {"ECONOMIC_ACTIVITY_NAME", K::Text, 100, "Икономическа дейност"},
        {"CIPHER_KID", K::Text, 4, "НКИД"},
        {"TERMINATE_DATE", K::Date, 0, "Дата на прекратяване"}};
    for (const auto& [name, kind, size, caption] : fields)
        m_list->addField(QLatin1String(name), kind, size, QString::fromUtf8(caption));
    m_list->open();
    m_list->fieldSettings(QStringLiteral("SALARY")).displayFormat = QStringLiteral("0.00");
    m_grid->setDataSet(m_list);
    m_grid->setShowFooters(false);
    m_grid->setSortable(false);   // the file follows the list's order
    // The filter lets eventFilter catch Space on the grid and toggle the current row's mark.
    m_grid->view()->installEventFilter(this);
    // The letter table belongs to the window, so the template letter's preview can still read it
    // after printTemplateLetter returns.
    m_letterLines = new MemTable(this);

    // Each command's shortcut works only inside this window and its children, and the command runs
    // through Guarded. Its button goes before actPrint on the toolbar.
    auto add = [this](const QString& caption, const char* name, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        m_toolBar->insertAction(actPrint, a);
        return a;
    };
    actFile = add(QStringLiteral("Файл за НАП"), "aFile", {}, [this] { writeFile(); });
    actLetter = add(QStringLiteral("Придружително писмо"), "aLetter", {}, [this] { printTemplateLetter(); });
    actCorrection = add(QStringLiteral("Корекция"), "aCorrection", QKeySequence(Qt::CTRL | Qt::Key_K), [this] { markCorrection(); });
    actMarkAll = add(QStringLiteral("Маркира всички"), "aMarkAll", QKeySequence(Qt::Key_F11), [this] { markAll(kRegular); });
    actUnmarkAll = add(QStringLiteral("Отмаркира всички"), "aUnmarkAll", QKeySequence(Qt::Key_F12), [this] { markAll(kSkip); });
    // All commands start disabled, because m_events is still empty.
    updateCommands();
}

bool TfrmLS_NOI::RunReport()
{
    const auto period = CheckedPeriod(*this);
    if (!period) return false;
    // With the box checked, only the period's end date is passed, to LoadReNotifications;
    // otherwise both bounds go to LoadEvents. Either way m_events is replaced, so marks set
    // earlier are dropped.
    m_events = chkBefore2017->isChecked() ? LoadReNotifications(m_dm.Transaction, period->second)
                                          : LoadEvents(m_dm.Transaction, period->first, period->second);
    // The table is emptied and refilled in m_events order, which keeps the row-to-event match that
    // setMark relies on.
    m_list->emptyTable();
    for (const ContractEvent& e : m_events) {
        m_list->append();
        // Foreigner is shown as Да/Не. An invalid term end becomes a null cell. The termination
        // date is filled from fromDate only for Termination events and left null for every other
        // kind.
        const QVariantList values{QString(e.mark), e.contractKindName, e.egn,
                                  e.foreigner ? QStringLiteral("Да") : QStringLiteral("Не"), e.name, e.surname, e.family,
                                  e.basisCode, e.contractNumber, e.contractDate, e.salary,
                                  e.termEnd.isValid() ? QVariant(e.termEnd) : QVariant(), e.officeName, e.occupationCode,
                                  e.activityName, e.activityCode,
                                  e.contractKind == Termination ? QVariant(e.fromDate) : QVariant()};
        for (int i = 0; i < values.size(); ++i) m_list->setValue(i, values[i]);
        m_list->post();
    }
    m_list->first();
    m_grid->fitColumns();
    updateActions();
    updateCommands();
    return true;
}

void TfrmLS_NOI::updateCommands()
{
    const bool rows = !m_events.isEmpty();
    for (QAction* a : {actFile, actLetter, actCorrection, actMarkAll, actUnmarkAll}) a->setEnabled(rows);
}

void TfrmLS_NOI::setMark(int row, QChar mark)
{
    // A negative row, or a row past the end of m_events, is ignored.
    if (row < 0 || row >= m_events.size()) return;
    m_events[row].mark = mark;
    // The table's cursor ends on the marked row; markAll puts it back afterwards.
    m_list->moveTo(row);
    m_list->edit();
    m_list->setValue(QStringLiteral("M"), QString(mark));
    m_list->post();
}

void TfrmLS_NOI::markCorrection()
{
    // This sets the mark and does not toggle it, so pressing Ctrl+K again keeps the correction
    // mark.
    setMark(m_list->recNo(), kCorrection);
}

void TfrmLS_NOI::toggleMark()
{
    const int row = m_list->recNo();
    if (row < 0 || row >= m_events.size()) return;
    // A skipped row becomes regular, and any other mark, including a correction, becomes skip. For
    // example, a correction row goes to skip on the first Space and back to regular on the second.
    setMark(row, m_events[row].mark == kSkip ? kRegular : kSkip);
}

void TfrmLS_NOI::markAll(QChar mark)
{
    const int current = m_list->recNo();
    for (int row = 0; row < m_events.size(); ++row) setMark(row, mark);
    // setMark leaves the cursor on the last row, so the row that was current before is restored
    // when there was one.
    if (current >= 0) m_list->moveTo(current);
}

bool TfrmLS_NOI::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain Space on the grid view is taken, and returning true keeps the view from
    // handling it too. Space with a modifier, and every other key, go on to the base filter.
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        Guarded(this, [this] { toggleMark(); });
        return true;
    }
    return TfrmBaseMasterReportsForm::eventFilter(watched, event);
}

void TfrmLS_NOI::writeFile()
{
    if (m_events.isEmpty()) return;
    const QString path = AskAuthorityFile(this, m_dm, QStringLiteral("UTD62_2017.txt"), QStringLiteral("txt (*.txt)"), true);
    if (path.isEmpty()) return;
    const CompanyRecord company = ReadCompany(m_dm.Transaction);
    try {
        // NotificationFile builds the whole content from the company's bulstat and every event
        // with its mark, and the content is written atomically. If this throws, the clerk sees the
        // message and no letter follows.
        WriteFileAtomically(path, NotificationFile(company.bulstat, m_events));
    } catch (const VeskError& e) {
        m_list->first();
        ShowMessageBox(QStringLiteral("Грешка при запис на данни за НАП!\n") + e.message(), MsgKind::Error);
        return;
    }
    ShowMessageBox(QStringLiteral("Данните за НАП са записани!"), MsgKind::Information);
    // Without the shared data module no bearer list exists, so the method stops silently after the
    // file is written.
    DataSet* bearers = SharedData() ? SharedData()->create(QStringLiteral("BEARERS"), this) : nullptr;
    if (!bearers) return;
    bearers->open();
    int bearer = 0;
    const bool chosen = ChooseRecord(bearers, QStringLiteral("ID"), QStringLiteral("NAME;EGN"), true,
                                     QStringLiteral("приносители"), &bearer);
    bearers->deleteLater();
    if (!chosen) return;   // the file stays written; no letter without a bearer
    // The form takes the mark counts of all events and the chosen bearer's record.
    TfrmQRCustomPreview::Show(LsLetterForm(company, CountMarks(m_events), ReadBearer(m_dm.Transaction, bearer)), this, false);
}

void TfrmLS_NOI::printTemplateLetter()
{
    const MarkCounts counts = CountMarks(m_events);
    const QString path = m_dm.LocalFile(QStringLiteral("UTD.TXT"));
    if (!QFile::exists(path)) {
        ShowMessageBox(QStringLiteral("Ненамерен файл: UTD.TXT!"), MsgKind::Error);
        return;
    }
    // The template is decoded as Windows-1251 and split on LF, and a trailing CR is cut from each
    // line so CRLF files read the same. The empty piece after a final newline is dropped; for
    // example "A\r\nB\r\n" gives ["A", "B"].
    QStringList lines = Win1251::decode(ReadWholeFile(path)).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // The letter is dated with today's date.
    const QStringList filled =
        FillLetterTemplate(lines, LetterCompanyOf(ReadCompany(m_dm.Transaction)), counts, QDate::currentDate());
    TfrmQRCustomPreview::Show(TemplateLetterForm(filled, m_letterLines), this, false);
}

void OpenLsNoi(Tdm& dm)
{
    FormStrings fs = GetFormStrings(dm, QStringLiteral("LS_NOI"));
    // If the stored form strings have no caption, a fixed one is used; the table name is always
    // set to LS_NOI.
    if (fs.fsCaption.isEmpty()) fs.fsCaption = QStringLiteral("Уведомления НАП");
    fs.fsTableName = QStringLiteral("LS_NOI");
    auto* w = OpenReportWindow(TfrmLS_NOI::staticMetaObject.className(),
                               [&dm](const FormStrings& f) { return new TfrmLS_NOI(dm, f); }, fs);
    // The report runs as soon as the window opens; if OpenReportWindow returns null, nothing runs.
    if (w) Guarded(w, [w] { w->RunReport(); });
}
