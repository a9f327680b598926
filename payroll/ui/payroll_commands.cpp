#include "payroll_commands.h"
#include "month_data.h"
#include "vedo.h"
#include "bank_export.h"

void RegisterPayrollCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    context.set(QStringLiteral("aMonthData"), [&dm] { OpenMonthData(dm); });
    context.set(QStringLiteral("aVedo"), [&dm] { OpenVedo(dm); });
    context.set(QStringLiteral("aBankExport"), [&dm] { OpenBankExport(dm); });
}
