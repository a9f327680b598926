#include "acc_commands.h"

#include "acc_report.h"

void RegisterAccountingCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    context.set(QStringLiteral("aAccReport"), [&dm] { OpenAccReport(dm); });
}
