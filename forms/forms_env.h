#pragma once
// What the window classes need from the running program: the workstation's local
// settings, the frame that hosts list windows, and the application-wide error handler.
// The database module is no part of it: a window has it from its entity's texts.
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

class QMdiArea;
class QObject;
class QWidget;
class TWriteDefaultIniFile;

// The workstation's own files: Vesk.ini and the working folder that keeps the window
// layouts and saved filters.
struct LocalSettings {
    TWriteDefaultIniFile* ini = nullptr;   // none: no layout is remembered
    QString folder;                        // with a trailing separator; empty: the current folder
};

struct FormsEnv {
    LocalSettings local;
    QPointer<QMdiArea> mdi;
    // The application-wide handler; without one the error is shown in an error box.
    std::function<void(const std::exception&, QObject* sender)> handleError;
};

FormsEnv& Env();

// Hands an error that a command did not handle to the application-wide handler.
void HandleException(const std::exception& error, QObject* sender);

// Runs a command, handing any error to the handler (a command never lets one escape).
template <typename F>
void Guarded(QObject* sender, F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        HandleException(e, sender);
    }
}

// Enter moves to the next control as Tab does (not in memos, open combo boxes, grids).
void InstallEnterAsTab(QWidget* window);
