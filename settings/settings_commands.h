#pragma once
// The rate table and calendar commands of the main window.
#include "commands.h"

void RegisterSettingsCommands(const CommandContext& context);
