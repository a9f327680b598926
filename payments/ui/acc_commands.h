#pragma once
// The accounting commands of the main window.
#include "commands.h"

void RegisterAccountingCommands(const CommandContext& context);
