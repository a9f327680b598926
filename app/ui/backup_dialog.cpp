#include "backup_dialog.h"

#include "forms_env.h"
#include "message_box.h"

#include "db/tdm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* buttonFor(QAction* action, QWidget* parent)
{
    auto* b = new QPushButton(action->text(), parent);
    b->setToolTip(action->toolTip());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    return b;
}

// The wait cursor for as long as the work lasts.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmBackup::TfrmBackup(Tdm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Архивиране"));
    auto make = [this](const QString& text) {
        auto* a = new QAction(text, this);
        a->setToolTip(text);
        a->setStatusTip(text);
        addAction(a);
        return a;
    };
    actBackup = make(QStringLiteral("Архивиране"));
    actCopy = make(QStringLiteral("Копиране"));
    actExit = make(QStringLiteral("Изход"));
    connect(actBackup, &QAction::triggered, this, [this] { Guarded(this, [this] { runBackup(); }); });
    connect(actCopy, &QAction::triggered, this, [this] { Guarded(this, [this] { copyBackup(); }); });
    connect(actExit, &QAction::triggered, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setMinimumWidth(360);
    layout->addWidget(m_status);
    auto* row = new QHBoxLayout;
    for (QAction* a : {actBackup, actCopy, actExit}) row->addWidget(buttonFor(a, this));
    layout->addLayout(row);
    m_onServer = ReadBackupSettings(m_dm.Ini(), m_dm.WorkingFolder()).onServer;
    updateActions();
}

void TfrmBackup::updateActions()
{
    actBackup->setEnabled(!m_running);
    // A file on the server cannot be copied from here.
    actCopy->setEnabled(!m_running && !m_lastBackup.isEmpty() && !m_onServer);
    actExit->setEnabled(!m_running);
}

bool TfrmBackup::runBackup()
{
    if (m_running) return false;
    const BackupSettings settings = ReadBackupSettings(m_dm.Ini(), m_dm.WorkingFolder());
    m_onServer = settings.onServer;
    m_running = true;
    updateActions();
    BackupResult r;
    {
        WaitCursor wait;
        QElapsedTimer total, shown;
        total.start();
        shown.start();
        m_status->setText(QStringLiteral("Архивиране..."));
        // The backup runs on this thread; the dialog is repainted between chunks, and
        // the operator's input waits until it ends.
        r = MakeBackup(m_dm.Database.params(), settings, QDate::currentDate(), 180000, [&] {
            if (shown.elapsed() < 250) return;
            shown.restart();
            m_status->setText(QStringLiteral("Архивиране... %1 сек.").arg(total.elapsed() / 1000));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    m_running = false;
    if (r.ok) m_lastBackup = r.file;
    m_status->setText(r.ok ? QDir::toNativeSeparators(r.file) : QString());
    updateActions();
    ShowMessageBox(r.message, r.ok ? MsgKind::Information : MsgKind::Error);
    return r.ok;
}

void TfrmBackup::copyBackup(const QString& chosen)
{
    if (m_lastBackup.isEmpty() || m_onServer) return;
    QString target = chosen;
    if (target.isEmpty()) {
        const QString proposal = QDir(QDir::rootPath()).filePath(QFileInfo(m_lastBackup).fileName());
        target = QFileDialog::getSaveFileName(this, QStringLiteral("Копиране"), proposal);
        if (target.isEmpty()) return;
    }
    CopyResult r;
    {
        WaitCursor wait;
        r = CopyBackup(m_lastBackup, target);
    }
    if (r.message.isEmpty()) return;
    ShowMessageBox(r.message, r.copied ? MsgKind::Information : MsgKind::Error);
}

void BackupDialog(Tdm& dm)
{
    TfrmBackup dialog(dm, QApplication::activeWindow());
    dialog.exec();
}
