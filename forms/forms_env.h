#pragma once
// What the window classes need from the running program: the database module, the
// frame that hosts list windows, and the application-wide error handler.
#include <QPointer>

#include <exception>
#include <functional>

class QMdiArea;
class QObject;
class QWidget;
class Tdm;

struct FormsEnv {
    Tdm* dm = nullptr;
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
