#include "recap_add.h"

#include "forms_env.h"
#include "grid.h"
#include "message_box.h"

#include "db/dataset.h"
#include "db/errors.h"
#include "files/atomic_file.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString AskRecapFile(QWidget* parent, bool save)
{
    const QString filter = QStringLiteral("Текстови файлове (*.txt)");
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Запис"), QStringLiteral("recap.txt"), filter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Зареждане"), QStringLiteral("recap.txt"), filter);
}

}  // namespace

TfrmAddRecap::TfrmAddRecap(const QString& caption, std::vector<RecapResultRow> rows, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_table(new MemTable(this))
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("frmAddRecap"));
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const auto& a, const auto& b) { return a.n < b.n; });
    chooseFile = [this](bool save) { return AskRecapFile(this, save); };

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const char* name, const QString& caption, const QString& hint, const QKeySequence& key,
                   std::function<void()> run) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, run] { Guarded(this, run); });
    };
    add("aSave", QStringLiteral("Запис"), QStringLiteral("Запис на текущата"), {}, [this] { save(); });
    add("aLoad", QStringLiteral("Зареждане"), QStringLiteral("Зареждане (добавяне към текущата)"), {}, [this] { load(); });
    add("aExit", QStringLiteral("Изход"), QStringLiteral("Изход"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { reject(); });

    m_table->addField(QStringLiteral("n"), FbColumn::Kind::Integer, 0, QStringLiteral("N"));
    m_table->addField(QStringLiteral("Name"), FbColumn::Kind::Text, 100, QStringLiteral("Поле от рекапитулацията"));
    m_table->addField(QStringLiteral("all"), FbColumn::Kind::Float, 0, QStringLiteral("Общо"));
    m_table->fieldSettings(QStringLiteral("all")).displayFormat = QStringLiteral("0.00");
    m_table->open();
    auto* grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("grdRecap"));
    grid->setDataSet(m_table);
    m_memo = new QPlainTextEdit(caption, this);
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(90);

    auto* form = new QVBoxLayout(this);
    form->addWidget(bar);
    form->addWidget(grid, 1);
    form->addWidget(m_memo);
    resize(640, 480);
    showRows();
}

QString TfrmAddRecap::memoText() const
{
    return m_memo->toPlainText();
}

void TfrmAddRecap::showRows()
{
    m_table->emptyTable();
    for (const RecapResultRow& r : m_rows) {
        m_table->append();
        m_table->setValue(QStringLiteral("n"), r.n);
        m_table->setValue(QStringLiteral("Name"), r.name);
        m_table->setValue(QStringLiteral("all"), r.all);
        m_table->post();
    }
    m_table->first();
}

void TfrmAddRecap::save()
{
    const QString file = chooseFile(true);
    if (file.isEmpty())
        return;
    try {
        WriteFileAtomically(file, WriteRecapText(m_rows));
    } catch (const AppError&) {
        ShowMessageBox(QStringLiteral("Грешка при запис!"), MsgKind::Error);
        return;
    }
    ShowMessageBox(QStringLiteral("Рекапитулацията е записана!"), MsgKind::Information);
}

void TfrmAddRecap::load()
{
    const QString file = chooseFile(false);
    if (file.isEmpty())
        return;
    if (!QFileInfo(file).isFile())
        throw AppError(QStringLiteral("Файлът \"%1\" не съществува!").arg(file));
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const AppError&) {
        // Nothing of a file that could not be read to its end is added.
        ShowMessageBox(QStringLiteral("Грешка при четене!"), MsgKind::Error);
        return;
    }
    std::vector<RecapResultRow> loaded;
    if (!ReadRecapText(bytes, loaded)) {
        ShowMessageBox(file + QStringLiteral(" не съдържа или съдържа грешна информация за рекапитулация!"), MsgKind::Error);
        return;
    }
    if (!Confirm(QStringLiteral("Потвърдете зареждането(добавянето) на рекапитулация от ") + file + QStringLiteral(" !")))
        return;
    AddRecapRows(m_rows, loaded);
    showRows();
    m_memo->appendPlainText(QString());
    m_memo->appendPlainText(file);
    ShowMessageBox(QStringLiteral("Рекапитулацията е заредена(добавена)!"), MsgKind::Information);
}
