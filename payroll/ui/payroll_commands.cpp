#include "payroll_commands.h"
#include "month_data.h"
#include "sal_period.h"
#include "vedo.h"
#include "bank_export.h"

void RegisterPayrollCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    TDMR* dmr = context.dmr;
    context.set(QStringLiteral("aMonthData"), [&dm, dmr] { OpenMonthData(dm, dmr); });
    context.set(QStringLiteral("aVedo"), [&dm, dmr] { OpenVedo(dm, dmr); });
    context.set(QStringLiteral("aSalPeriod"), [&dm] { OpenSalPeriod(dm); });
    context.set(QStringLiteral("aBankExport"), [&dm] { OpenBankExport(dm); });
}
