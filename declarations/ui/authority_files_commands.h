#pragma once
// The main window's commands of declaration form 6, the contract notifications and the
// sick-leave file.
#include "commands.h"

void RegisterAuthorityFileCommands(const CommandContext& context);
