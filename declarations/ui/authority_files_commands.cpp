/*
 * Binds the three command names to the windows they open. Each closure holds a pointer to the
 * context's data module, so the module must outlive the commands.
 */
#include "authority_files_commands.h"

#include "d6_window.h"
#include "notification_window.h"
#include "sick_file_window.h"

void RegisterAuthorityFileCommands(const CommandContext& context)
{
    Tdm* dm = &context.dm;
    context.set(QStringLiteral("aDec6"), [dm] { OpenDec6(*dm); });
    context.set(QStringLiteral("aLS_NOI"), [dm] { OpenLsNoi(*dm); });
    context.set(QStringLiteral("aSICK_NOI"), [dm] { OpenSickNoi(*dm); });
}
