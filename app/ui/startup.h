#pragma once
// The program's run: regional formats, splash, database module, login, the
// calculation module and the main window, in that order, and the orderly end.
int RunProgram(int argc, char** argv);

class QIcon;
class Tdm;

// After a run that ended without closing the local database: offers its validation and
// tells what it found. Runs before the login, while nothing else holds the database.
void OfferValidation(Tdm& dm);
class QCoreApplication;

// Qt's own dialogs (file, print, font, input, window menus) in Bulgarian, from the
// translations the system ships; false when they are not installed.
bool LoadQtTranslations(QCoreApplication& app);

// The program's icon for its windows and the desktop's task list.
QIcon ProgramIcon();
