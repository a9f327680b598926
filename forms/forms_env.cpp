#include "forms_env.h"

#include "message_box.h"

#include "error_handler.h"

FormsEnv& Env()
{
    static FormsEnv env;
    return env;
}

void HandleException(const std::exception& error, QObject* sender)
{
    if (Env().handleError) {
        Env().handleError(error, sender);
        return;
    }
    ShowMessageBox(ErrorText(error), MsgKind::Error);
}
