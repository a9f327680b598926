#include "payroll_commands.h"
#include "month_data.h"
#include "vedo.h"

void RegisterPayrollCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    TDMR* dmr = context.dmr;
    context.set(QStringLiteral("aMonthData"), [&dm, dmr] { OpenMonthData(dm, dmr); });
    context.set(QStringLiteral("aVedo"), [&dm, dmr] { OpenVedo(dm, dmr); });
}
