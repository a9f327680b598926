#pragma once
// The personnel register commands of the main window.
#include "commands.h"

void RegisterPersonnelCommands(const CommandContext& context);
