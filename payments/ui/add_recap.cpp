/*
 * Runs the recapitulation-adding window: the constructor builds a toolbar of print, save and load
 * commands plus exit, over a read-only memo. All three commands work on the one ContributionTotals
 * the window holds. Load parses a saved file and adds its rows into those totals, save writes the
 * current totals out, and print lays out whatever the totals hold at that moment. The order of
 * loads therefore decides what a later print or save includes. The memo only records the title and
 * each file name added; it never feeds the totals.
 */
#include "add_recap.h"
#include "recap_file.h"

#include "forms_env.h"
#include "message_box.h"
#include "report/preview.h"

#include "db/errors.h"
#include "files/atomic_file.h"

#include <QAction>
#include <functional>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kDefaultFile = "recapOV.txt";
const char* const kFilter = "Text files (*.txt);;All files (*)";

}

TfrmAddRecapQ::TfrmAddRecapQ(ContributionTotals totals, RecapHeading heading, QWidget* parent)
    : QDialog(parent), m_totals(std::move(totals)), m_heading(std::move(heading))
{
    setObjectName(QStringLiteral("frmAddRecapQ"));
    // The window is deleted when it is closed, so a caller that creates it with new need not
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QStringLiteral("Рекапитулация ") + m_heading.sheetText;
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Builds one toolbar command. The lambda captures bar and this by reference, so it is used
    // only inside the constructor. Every command made here runs through Guarded with this window,
    // while Exit below is wired straight to close.
    const auto add = [&](const QString& caption, const QString& hint, const QKeySequence& key, std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, [&] { run(); }); });
        return a;
    };
    actPrint = add(QStringLiteral("Справка"), QStringLiteral("Показване на рекапитулацията"), QKeySequence(Qt::Key_F10),
                   [this] { print(); });
    actSave = add(QStringLiteral("Запис"), QStringLiteral("Запис на текущата"), {}, [this] { save(); });
    actLoad = add(QStringLiteral("Зареждане"), QStringLiteral("Зареждане (добавяне към текущата)"), {}, [this] { load(); });
    actExit = bar->addAction(QStringLiteral("Изход"));
    actExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(actExit, &QAction::triggered, this, &QDialog::close);
    memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    // The memo starts with the title line; each successful load appends one more line with the
    // file name.
    memo->setPlainText(title + QStringLiteral("\n"));
    layout->addWidget(bar);
    layout->addWidget(memo, 1);
    resize(640, 360);
}

QString TfrmAddRecapQ::memoText() const { return memo->toPlainText(); }

void TfrmAddRecapQ::print()
{
    const bool dropEmpty = Confirm(QStringLiteral("Да се махнат ли празните редове"));
    const PrintedForm p = RecapitulationForm(m_totals, m_heading, dropEmpty);
    TfrmQRCustomPreview* w = TfrmQRCustomPreview::Show(p.form, this, false);
    // The lambda holds a copy of the table's shared pointer and lives as long as the connection,
    // which ends when the preview is destroyed, so the table outlives the preview; with no preview
    // the table is freed on return.
    if (w) connect(w, &QObject::destroyed, w, [data = p.data] {});
}

bool TfrmAddRecapQ::save(const QString& fileName)
{
    const QByteArray bytes = RecapFileBytes(m_totals);  // a "#" in a text is refused here, naming the row
    const QString name = !fileName.isEmpty() ? fileName
                                             : QFileDialog::getSaveFileName(this, QStringLiteral("Запис на рекапитулация"),
                                                                            QLatin1String(kDefaultFile), QLatin1String(kFilter));
    // An empty name means the dialog was cancelled: nothing is written and the result is false.
    if (name.isEmpty()) return false;
    try {
        WriteFileAtomically(name, bytes);
    } catch (const AppError& e) {
        ShowMessageBox(QStringLiteral("Грешка при запис!\n") + e.message(), MsgKind::Error);
        return false;
    }
    ShowMessageBox(QStringLiteral("Рекапитулацията е записана!"), MsgKind::Information);
    return true;
}

bool TfrmAddRecapQ::load(const QString& fileName)
{
    const QString name = !fileName.isEmpty() ? fileName
                                             : QFileDialog::getOpenFileName(this, QStringLiteral("Зареждане на рекапитулация"),
                                                                            QLatin1String(kDefaultFile), QLatin1String(kFilter));
    if (name.isEmpty()) return false;
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(name);
    } catch (const AppError& e) {
        // A file that cannot be read to its end adds nothing.
        ShowMessageBox(QStringLiteral("Грешка при четене!\n") + e.message(), MsgKind::Error);
        return false;
    }
    // Parsing comes before the confirmation, so a bad file is reported without asking and the
    // totals stay untouched.
    const auto rows = ParseRecapFile(bytes);
    if (!rows) {
        ShowMessageBox(name + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!"), MsgKind::Error);
        return false;
    }
    if (!Confirm(QStringLiteral("Потвърдете зареждането(добавянето) на рекапитулация от ") + name + QStringLiteral(" !")))
        return false;
    // Rows are added only after the whole file was read and parsed and the operator confirmed;
    // each goes through the totals' addRow, which later prints and saves see.
    for (const PaymentTypeTotal& r : *rows) m_totals.addRow(r);
    memo->appendPlainText(name);
    ShowMessageBox(QStringLiteral("Рекапитулацията е заредена(добавена)!"), MsgKind::Information);
    return true;
}
