#pragma once
// The main window's commands of declaration form 1.
#include "commands.h"

void RegisterD1Commands(const CommandContext& context);
