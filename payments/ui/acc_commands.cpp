/*
 * Binds the main window's aAccReport and aACC actions to the accounting report dialog and the
 * scheme list.
 */
#include "acc_commands.h"

#include "acc_report.h"
#include "acc_schemes.h"

void RegisterAccountingCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    SharedDataSets& data = context.data;
    context.set(QStringLiteral("aAccReport"), [&dm] { OpenAccReport(dm); });
    context.set(QStringLiteral("aACC"), [&dm, &data] { OpenAccSchemes(dm, data); });
}
