#include "settings_commands.h"

void RegisterSettingsCommands(const CommandContext& context)
{
    Q_UNUSED(context);
}
