#pragma once
// "Архивиране": makes the day's backup of the database and copies it elsewhere.
#include "backup.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class Tdm;

class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackup(Tdm& dm, QWidget* parent = nullptr);

    // "Архивиране": true when the backup was made.
    bool runBackup();
    // "Копиране" to `target` (asked for in a save dialog when empty).
    void copyBackup(const QString& target = {});
    const QString& lastBackup() const { return m_lastBackup; }

    QAction* actBackup;
    QAction* actCopy;
    QAction* actExit;
    QLabel* status() const { return m_status; }

private:
    void updateActions();

    Tdm& m_dm;
    QLabel* m_status;
    QString m_lastBackup;  // the file of the last backup made in this dialog
    bool m_running = false;
    bool m_onServer = false;
};

void BackupDialog(Tdm& dm);
