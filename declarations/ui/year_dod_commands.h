#pragma once
// The annual equalisation's command of the main window ("aYearDod").
#include "commands.h"

void RegisterYearDodCommands(const CommandContext& context);
