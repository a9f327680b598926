#pragma once
// The application-wide treatment of errors that no command handled: plain Bulgarian
// words where the error is understood (a row held by another user, a constraint with a
// friendly message, a conversion error, the program's own message), a report in
// Error.log for everything else, and an orderly end when the server stops or the
// connection breaks.
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class Tdm;

struct ErrorVerdict {
    enum class Action {
        Show,            // an error box with `text`
        Report,          // a report in Error.log, then the "Вътрешна грешка!" box; work in progress is undone
        ServerShutdown,  // box with `text`, then the program ends
        ConnectionLost,  // report with `text`, then the program ends
    };
    Action action = Action::Report;
    QString text;
};

// Looks up the friendly message of a constraint (empty when there is none or it is fatal).
using FriendlyMessageLookup = std::function<QString(const QString& constraintName)>;

// Decides how an error is shown, by its codes and kind, never by the words of its text.
ErrorVerdict ClassifyError(const std::exception& error, const FriendlyMessageLookup& friendlyMessage);

// The friendly-message lookup over CONSTRAINT_MESSAGES (FATAL_ERROR 0), name bound.
QString FriendlyConstraintMessage(Tdm& dm, const QString& constraintName);

// What the windowed program knows about its windows at the time of an error.
struct ErrorScene {
    bool hasMainWindow = false;
    QStringList childDescriptions;   // one text per MDI child, without its dataset
    int formCount = 0;
    QString activeForm;              // with its dataset
    QString activeControl;
    QString sender;                  // "Name: ...\nClassName: ..."
};

// Appends reports to Error.log (created when missing).
class ErrorReporter {
public:
    explicit ErrorReporter(QString errorLogPath);
    const QString& path() const { return m_path; }
    // Supplies the description of the windows; without it the report says there are none.
    std::function<ErrorScene()> scene;
    // Writes one report; returns the text of the box to show afterwards.
    QString ReportError(const QString& message, const std::exception* error);
    // The report text alone (tests and the box use it).
    QString FormatReport(const QString& message, const std::exception* error) const;

private:
    QString m_path;
};

// The box text after a report: "Вътрешна грешка!", the message and the error's own text,
// and where the report went.
QString InternalErrorBoxText(const QString& message, const std::exception* error);

// Text of an exception as the operator should read it.
QString ErrorText(const std::exception& error);
