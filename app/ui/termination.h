#pragma once
// Ending the program on SIGTERM (log-out, shutdown) as if the operator had closed it:
// open edit dialogs are cancelled (their changes rolled back), the windows close and the
// event loop ends, so the database is closed and the log gets its last line.
#include <functional>

// Installs the handler; `closeMain` closes the main window without its question.
void EndOnTermination(std::function<void()> closeMain);
