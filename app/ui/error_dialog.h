#pragma once
// The interactive half of the application-wide error handler: every error that leaves a
// command ends in HandleError, which shows it in plain words or reports it into
// Error.log, undoes the work in progress, and ends the program when the server stopped
// or the connection broke.
#include <QApplication>

#include <exception>
#include <functional>

class Tdm;

class VeskApplication : public QApplication {
    Q_OBJECT
public:
    VeskApplication(int& argc, char** argv);
    // Errors thrown out of an event handler go to the handler instead of ending the program.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs the handler (the database module does it when it is created).
void InstallErrorHandler(Tdm& dm);
void RemoveErrorHandler();
void HandleError(QObject* sender, const std::exception& error);
// Writes a report into Error.log; with showDialog the "Вътрешна грешка!" box follows.
void ReportError(const QString& message, bool showDialog, QObject* sender, const std::exception* error);
// What ends the program after a stopped server or a lost connection (tests replace it).
void SetTerminateHook(std::function<void()> hook);
// A description of the windows for the error report (datasets without passwords).
QString DescribeWindow(QWidget* window, bool withDataSet);
