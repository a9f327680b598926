#include "payroll_commands.h"

void RegisterPayrollCommands(const CommandContext& context)
{
    Q_UNUSED(context);
}
