/*
 * Binds the main window's two declaration form 1 commands to their windows; the fees one first
 * requires the payroll module.
 */
#include "d1_commands.h"
#include "d1_window.h"

#include "db/errors.h"

void RegisterD1Commands(const CommandContext& context)
{
    Tdm& dm = context.dm;
    TDMR* dmr = context.dmr;
    context.set(QStringLiteral("aZ_NOI"), [&dm] { OpenZNOI(dm); });
    context.set(QStringLiteral("aGD_NOI"), [&dm, dmr] {
        if (!dmr) throw AppError(QStringLiteral("Модулът за изчисление на заплатите не е зареден!"));
        OpenFNOI(dm, *dmr);
    });
}
