/*
 * Opens the save dialog for authority files in the configured export folder. A chooser set through
 * SetAuthorityFileChooser replaces the dialog for the whole program.
 */
#include "authority_file_dialog.h"

#include "db/tdm.h"

#include <QDir>
#include <QFileDialog>

namespace {
// A function-local static holds one chooser for the program; it is empty until one is set.
AuthorityFileChooser& chooser()
{
    static AuthorityFileChooser c;
    return c;
}
}

void SetAuthorityFileChooser(AuthorityFileChooser c)
{
    // Setting an empty function brings the dialog back.
    chooser() = std::move(c);
}

QString ExportFolder(Tdm& dm)
{
    const QString folder = dm.Ini().ReadString(QStringLiteral("EXPORT"), QStringLiteral("EXPORT_FILE_PATH"), dm.WorkingFolder());
    // A configured folder that no longer exists falls back to the working folder.
    return QDir(folder).exists() ? folder : dm.WorkingFolder();
}

QString AskAuthorityFile(QWidget* parent, Tdm& dm, const QString& fileName, const QString& filter, bool askOverwrite)
{
    // The chooser gets the full proposed path and its answer is returned as it is; `askOverwrite`
    // plays no part here.
    if (chooser()) return chooser()(QDir(ExportFolder(dm)).filePath(fileName));
    QFileDialog dialog(parent, QStringLiteral("Запис"), ExportFolder(dm), filter);
    dialog.setObjectName(QStringLiteral("dlgAuthorityFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program's own dialog: the same on every desktop, and reachable from the tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!askOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
