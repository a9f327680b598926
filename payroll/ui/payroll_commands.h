#pragma once
// The monthly payroll commands of the main window.
#include "commands.h"

void RegisterPayrollCommands(const CommandContext& context);
