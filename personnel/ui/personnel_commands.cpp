#include "personnel_commands.h"

#include "fee_lists.h"
#include "fee_recap.h"
#include "leaves_sicks.h"
#include "personnel_report_forms.h"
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
    context.set(QStringLiteral("aPERSONS_TO_DATE"), [dm] { OpenPersonsToDate(*dm); });
    context.set(QStringLiteral("aFINISHING_CONTRACTS"), [dm] { OpenFinishingContracts(*dm); });
    context.set(QStringLiteral("aTERMINATED_CONTRACTS"), [dm] { OpenTerminatedContracts(*dm); });
    context.set(QStringLiteral("aREPORT_LEAVES"), [dm] { OpenLeavesReport(*dm); });
    context.set(QStringLiteral("aPRACTICE"), [dm] { OpenPractice(*dm); });
}
