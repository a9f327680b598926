#include "error_dialog.h"

#include "base_forms.h"
#include "edit_forms.h"
#include "forms_env.h"
#include "message_box.h"

#include "db/errors.h"
#include "db/tdm.h"
#include "error_handler.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdlib>

namespace {

Tdm* g_dm = nullptr;
bool g_handling = false;
std::function<void()> g_terminate;

bool isSecret(const QString& name)
{
    return name == QLatin1String("PASSWD") || name == QLatin1String("USER_PASS") || name == QLatin1String("PASS") ||
           name == QLatin1String("USER_RIGHTS");
}

QString describeDataSet(RecordSet* set)
{
    if (!set) return QStringLiteral("DataSet is unassigned");
    QStringList r;
    r << QStringLiteral("DataSet Name: ") + set->objectName() << QStringLiteral("DataSet ClassName: ") + set->metaObject()->className();
    static const char* states[] = {"dsInactive", "dsBrowse", "dsEdit", "dsInsert"};
    r << QStringLiteral("DataSet State: ") + QLatin1String(states[int(set->state())]);
    r << QStringLiteral("DataSet RecordCount: ") + QString::number(set->isActive() ? set->recordCount() : 0);
    if (auto* db = qobject_cast<DataSet*>(set)) {
        r << QStringLiteral("SelectSQL") << db->selectSQL() << QStringLiteral("InsertSQL") << db->insertSQL()
          << QStringLiteral("ModifySQL") << db->modifySQL() << QStringLiteral("RefreshSQL") << db->refreshSQL();
        r << QStringLiteral("Params:");
        for (const QString& p : db->paramNames())
            r << p + QStringLiteral(" = ") + (isSecret(p) ? QStringLiteral("***") : db->param(p).toString());
    }
    if (set->isActive() && set->recNo() >= 0) {
        r << QStringLiteral("Fields:");
        // Passwords and rights never reach the report.
        for (int i = 0; i < set->fieldCount(); ++i) {
            const QString name = set->fieldDef(i).name;
            r << name + QStringLiteral(" = ") + (isSecret(name) ? QStringLiteral("***") : set->value(i).toString());
        }
    }
    return r.join(QStringLiteral("\r\n"));
}

void terminateProgram()
{
    RemoveErrorHandler();
    if (g_dm) g_dm->Database.forceClose();
    if (g_terminate) {
        g_terminate();
        return;
    }
    std::exit(1);
}

ErrorScene currentScene(QObject* sender)
{
    ErrorScene s;
    QMdiArea* mdi = Env().mdi;
    s.hasMainWindow = mdi != nullptr;
    if (mdi)
        for (QMdiSubWindow* sub : mdi->subWindowList()) s.childDescriptions << DescribeWindow(sub->widget(), false);
    s.formCount = int(QApplication::topLevelWidgets().size());
    QWidget* active = QApplication::activeModalWidget();
    if (!active && mdi && mdi->activeSubWindow()) active = mdi->activeSubWindow()->widget();
    if (!active) active = QApplication::activeWindow();
    s.activeForm = active ? DescribeWindow(active, true) : QString();
    if (QWidget* focus = QApplication::focusWidget())
        s.activeControl = QStringLiteral("Name: ") + focus->objectName() + QStringLiteral("\r\nClassName: ") + focus->metaObject()->className();
    if (sender)
        s.sender = QStringLiteral("Name: ") + sender->objectName() + QStringLiteral("\r\nClassName: ") + sender->metaObject()->className();
    return s;
}

// Undoes the work of the window the error came from: an edit dialog (and the dialogs
// that opened it) closes with Cancel, a list rolls its transaction back.
void abandonWork()
{
    QWidget* modal = QApplication::activeModalWidget();
    bool rolledBack = false;
    while (auto* dialog = qobject_cast<TfrmBaseEditForm*>(modal)) {
        if (auto* db = qobject_cast<DataSet*>(dialog->dataSet()); db && !rolledBack) {
            RollbackRetainingIfActive(db->transaction());
            rolledBack = true;
        }
        dialog->reject();
        QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        modal = parent != dialog ? parent : nullptr;
    }
    if (rolledBack) return;
    if (QMdiArea* mdi = Env().mdi; mdi && mdi->activeSubWindow())
        if (auto* list = qobject_cast<TfrmBaseMasterDBGridForm*>(mdi->activeSubWindow()->widget()))
            if (DataSet* db = list->dbDataSet()) RollbackRetainingIfActive(db->transaction());
}

} // namespace

QString DescribeWindow(QWidget* window, bool withDataSet)
{
    if (!window) return {};
    QStringList r;
    r << QStringLiteral("ClassName: ") + window->metaObject()->className() << QStringLiteral("Name: ") + window->objectName();
    const FormStrings* fs = nullptr;
    RecordSet* set = nullptr;
    if (auto* m = qobject_cast<TfrmBaseMasterForm*>(window)) fs = &m->formStrings();
    if (auto* l = qobject_cast<TfrmBaseMasterDBGridForm*>(window)) set = l->dataSet();
    if (auto* e = qobject_cast<TfrmBaseEditForm*>(window)) {
        fs = &e->formStrings();
        set = e->dataSet();
    }
    if (fs)
        r << QStringLiteral("FormStrings:") << QStringLiteral("fsCaption = ") + fs->fsCaption << QStringLiteral("fsEntity = ") + fs->fsEntity
          << QStringLiteral("fsTableName = ") + fs->fsTableName << QStringLiteral("fsDomain = ") + fs->fsDomain;
    if (withDataSet && (fs || set)) r << describeDataSet(set);
    return r.join(QStringLiteral("\r\n"));
}

VeskApplication::VeskApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VeskApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleError(receiver, e);
    } catch (...) {
        const AppError unknown(QStringLiteral("Unknown exception"));
        HandleError(receiver, unknown);
    }
    return false;
}

void InstallErrorHandler(Tdm& dm)
{
    g_dm = &dm;
    Env().handleError = [](const std::exception& e, QObject* sender) { HandleError(sender, e); };
}

void RemoveErrorHandler()
{
    Env().handleError = nullptr;
}

void SetTerminateHook(std::function<void()> hook) { g_terminate = std::move(hook); }

void ReportError(const QString& message, bool showDialog, QObject* sender, const std::exception* error)
{
    ErrorReporter reporter(g_dm ? g_dm->LocalFile(QStringLiteral("Error.log")) : QStringLiteral("Error.log"));
    reporter.scene = [sender] { return currentScene(sender); };
    const QString text = reporter.ReportError(message, error);
    if (showDialog) ShowMessageBox(text, MsgKind::Error, MsgButton::Ignore);
}

void HandleError(QObject* sender, const std::exception& error)
{
    if (g_handling) return;
    g_handling = true;
    try {
        const ErrorVerdict verdict = ClassifyError(error, [](const QString& name) {
            return g_dm ? FriendlyConstraintMessage(*g_dm, name) : QString();
        });
        switch (verdict.action) {
        case ErrorVerdict::Action::ServerShutdown:
            ShowMessageBox(verdict.text, MsgKind::Error);
            g_handling = false;
            terminateProgram();
            return;
        case ErrorVerdict::Action::ConnectionLost:
            ReportError(verdict.text, true, sender, &error);
            g_handling = false;
            terminateProgram();
            return;
        case ErrorVerdict::Action::Show:
            ShowMessageBox(verdict.text, MsgKind::Error);
            break;
        case ErrorVerdict::Action::Report:
            ReportError(QString(), true, sender, &error);
            abandonWork();
            break;
        }
    } catch (const std::exception& second) {
        try {
            ReportError(QString(), true, sender, &error);
            ReportError(QStringLiteral("Error handling the exception!!!"), false, sender, &second);
        } catch (...) {
        }
    }
    g_handling = false;
}
