#pragma once
// Where the files for the authorities go: the save dialog starts in the export folder of
// Vesk.ini ("EXPORT", "EXPORT_FILE_PATH", the working folder by default) with the file
// name the authority expects.
#include <QString>

#include <functional>

class QWidget;
class Tdm;

QString ExportFolder(Tdm& dm);

// The chosen path, or empty when the operator cancels. `askOverwrite` asks before
// replacing a file; without it an existing file is chosen as it is (to append to).
QString AskAuthorityFile(QWidget* parent, Tdm& dm, const QString& fileName, const QString& filter, bool askOverwrite);

// Tests answer the question themselves: while a chooser is set, it gets the proposed
// path and its answer is taken instead of showing the dialog.
using AuthorityFileChooser = std::function<QString(const QString& proposedPath)>;
void SetAuthorityFileChooser(AuthorityFileChooser chooser);
