/*
 * Registers the command aYearDod, which opens the annual equalisation window.
 */
#include "year_dod_commands.h"

#include "year_dod_window.h"

void RegisterYearDodCommands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    context.set(QStringLiteral("aYearDod"), [&dm] { OpenYearDod(dm); });
}
