#include "personnel_commands.h"

#include "fee_lists.h"
#include "fee_recap.h"
#include "leaves_sicks.h"
#include "persons.h"
#include "rest_leaves.h"
#include "statistics.h"

void RegisterPersonnelCommands(const CommandContext& context)
{
    Tdm* dm = &context.dm;
    SharedDataSets* data = &context.data;
    context.set(QStringLiteral("aPersons"), [dm, data] { OpenPersons(*dm, *data); });
    context.set(QStringLiteral("aLeavesSicks"), [dm, data] { OpenLeavesSicks(*dm, *data); });
    context.set(QStringLiteral("aRest_leaves"), [dm] { OpenRestLeaves(*dm); });
    context.set(QStringLiteral("aFees"), [dm, data] { OpenFees(*dm, *data); });
    context.set(QStringLiteral("aFees2"), [dm, data] { OpenSelfIns(*dm, *data); });
    context.set(QStringLiteral("aGDRecap"), [dm] { OpenFeesRecap(*dm); });
    context.set(QStringLiteral("aSTATISTICS"), [dm] { OpenStatistics(*dm); });
}
