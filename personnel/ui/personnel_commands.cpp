#include "personnel_commands.h"

void RegisterPersonnelCommands(const CommandContext& context)
{
    Q_UNUSED(context);
}
