#pragma once
// Shared pieces of the window tests: a database of the current version in a throw-away
// working folder, the database module over it, and answering modal boxes.
#include "testsupport.h"

#include "datasets.h"
#include "forms_env.h"
#include "user_info.h"

#include "db/db_helpers.h"
#include "db/tdm.h"
#include "error_dialog.h"
#include "base_forms.h"
#include "edit_forms.h"
#include "main_window.h"
#include "schema/create_database.h"
#include "text/ini_file.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <type_traits>
#include <memory>
#include <vector>

namespace uitest {

// One database per test program, made once (it takes a few seconds) and copied.
inline QString templateDatabase()
{
    static testsupport::TempFolder folder;
    static QString path;
    if (path.isEmpty()) {
        path = folder.file(QStringLiteral("template.fdb"));
        ConnectionParams p;
        p.databasePath = path;
        CreateDatabase(p)->close();
    }
    return path;
}

// A working folder whose Vesk.ini names a fresh copy of the template database.
struct Workspace {
    testsupport::TempFolder folder;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<SharedDataSets> data;

    explicit Workspace(const QString& databasePath = {})
    {
        QString db = databasePath;
        if (db.isEmpty()) {
            db = folder.file(QStringLiteral("Vesk.fdb"));
            QFile::copy(templateDatabase(), db);
            QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
        }
        TWriteDefaultIniFile ini(folder.file(QStringLiteral("Vesk.ini")));
        ini.WriteString(QStringLiteral("DATABASE"), QStringLiteral("DatabasePath"), db);
    }
    void writeIni(const QString& section, const QString& key, const QString& value)
    {
        TWriteDefaultIniFile ini(folder.file(QStringLiteral("Vesk.ini")));
        ini.WriteString(section, key, value);
    }
    Tdm& connect()
    {
        dm = std::make_unique<Tdm>(folder.path());
        dm->Connect();
        InstallErrorHandler(*dm);
        Env().local = {&dm->Ini(), dm->WorkingFolder()};
        data = std::make_unique<SharedDataSets>(*dm);
        SetSharedData(data.get());
        return *dm;
    }
    ~Workspace()
    {
        SetSharedData(nullptr);
        RemoveErrorHandler();
        Env().local = {};
        data.reset();
        dm.reset();
    }
    // A value through a transaction of its own (what another workstation would see).
    QVariant committed(const QString& sql, const QVariantList& params = {})
    {
        FbDatabase other(dm->Database.params());
        other.open();
        FbTransaction t(other);
        return SelectValue(t, sql, params);
    }
    void exec(const QString& sql, const QVariantList& params = {})
    {
        InTransaction(dm->Transaction, [&] { ExecSQL(dm->Transaction, sql, params); });
    }
};

inline void setUser(int key, int rightsByte, const QString& fullName = QStringLiteral("Тест Тестов"))
{
    TUserInfo u;
    u.key = key;
    u.fullName = fullName;
    u.active = 1;
    u.rights.fill(char(rightsByte));
    CurrentUser() = u;
}

// Waits for a modal window of type T and hands it to `act`; the texts of message boxes
// are collected. The wait runs from a timer, so the modal loop of the caller is live. A
// wait still running when the answers go out of scope ends with them: it must not answer,
// or write into, a later test's boxes.
struct ModalAnswers {
    QStringList messages;
    ModalAnswers() = default;
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;
    ~ModalAnswers()
    {
        for (const QPointer<QTimer>& t : m_timers) delete t.data();
    }
    void expect(std::function<bool(QWidget*)> act, int timeoutMs = 10000)
    {
        auto* timer = new QTimer;
        m_timers.emplace_back(timer);
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        auto seen = std::make_shared<QPointer<QWidget>>();
        QObject::connect(timer, &QTimer::timeout, [this, timer, act, started, seen, timeoutMs] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != *seen) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) messages << box->text();
                if (act(modal)) {
                    timer->stop();
                    timer->deleteLater();
                    return;
                }
                *seen = modal;
            }
            if (started->elapsed() > timeoutMs) {
                // Nothing matched: close what waits, so that the test fails instead of hanging.
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start(20);
    }
    // Presses the button of the next message box with this text.
    void answer(const QString& button)
    {
        expect([button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return false;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) {
                    b->click();
                    return true;
                }
            return false;
        });
    }

private:
    std::vector<QPointer<QTimer>> m_timers;
};

// Types text character by character (Cyrillic included) into a widget.
inline void typeText(QWidget* w, const QString& text)
{
    w->setFocus();
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void processFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The main window over a connected workspace, shown at `size` without the exit question.
inline std::unique_ptr<TfrmMain> ShowMainWindow(Workspace& ws, QSize size = {1000, 700})
{
    auto main = std::make_unique<TfrmMain>(*ws.dm, *ws.data);
    main->askOnClose = false;
    main->resize(size);
    main->show();
    processFor(50);
    return main;
}

// Triggers a command of the main window; the MDI child it made active, if of class T.
template <typename T = TfrmBaseMasterDBGridForm>
T* RunCommand(TfrmMain& main, const char* command)
{
    main.command(QLatin1String(command))->trigger();
    processFor(30);
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
}

// Answers the next edit dialog of class T with `act`; a dialog the step left open would stop
// the test, so it is rejected and the test's own checks fail instead.
template <typename T = TfrmBaseEditForm>
void onDialog(ModalAnswers& answers, std::type_identity_t<std::function<void(T*)>> act)
{
    answers.expect([act](QWidget* w) {
        auto* dialog = qobject_cast<T*>(w);
        if (!dialog) return false;
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
        return true;
    });
}

} // namespace uitest
