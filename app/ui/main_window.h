#pragma once
// The main window TfrmMain: the MDI frame of every list and report, the command map,
// the two-panel status bar, the schema update on first show and the exit question.
#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class Tdm;
class TDMR;
class SharedDataSets;
class Prompt;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `dmr` is the run's payroll calculation module, handed on to the screens that calculate.
    TfrmMain(Tdm& dm, SharedDataSets& data, TDMR* dmr = nullptr, QWidget* parent = nullptr);
    ~TfrmMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    QLabel* hintPanel() const { return m_panel1; }
    QLabel* operatorPanel() const { return m_panel2; }
    // A command by its name ("aDISTRICTS"); nullptr when there is none.
    QAction* command(const QString& name) const { return m_commands.value(name); }
    const QHash<QString, QAction*>& commands() const { return m_commands; }
    // Gives a command its screen; commands without one stay disabled.
    void setCommandHandler(const QString& name, std::function<void()> run);
    // Runs the schema update and reveals the service commands (done once, on first show).
    // False when the program must stop.
    bool runFirstShow();
    // The schema update's prompt (tests answer it themselves).
    void setUpdatePrompt(Prompt* prompt) { m_updatePrompt = prompt; }
    // "Изход от програмата?" is asked unless this is off (tests and the shutdown path).
    bool askOnClose = true;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& hint = QStringLiteral("="));
    void buildMenus();
    void openGenericList(const QString& table, bool oldEdit = false);
    void openUsers();
    void openStartNumbers();
    void openCompany();
    void openOptions();
    void about();

    Tdm& m_dm;
    SharedDataSets& m_data;
    TDMR* m_dmr;
    QMdiArea* m_mdi;
    QLabel* m_panel1;
    QLabel* m_panel2;
    QHash<QString, QAction*> m_commands;
    QList<QAction*> m_serviceActions;
    bool m_firstShowDone = false;
    Prompt* m_updatePrompt = nullptr;
};
