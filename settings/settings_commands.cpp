#include "settings_commands.h"

#include "calendar.h"
#include "datasets.h"
#include "version_screens.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "db/tdm.h"

namespace {

// A rate screen of class T over the versions in `table`, its texts under `key`.
template <typename T>
void openScreen(const CommandContext& context, const QString& key, const QString& table)
{
    DataSet* set = context.data.get(table);
    if (!set) throw AppError(QStringLiteral("Таблицата %1 не съществува в базата данни!").arg(table));
    ListWindowOptions options;
    options.refreshAfterCommit = true;
    OpenListWindow<T>(GetFormStrings(context.dm, key), set, options);
}

template <typename T>
void screen(const CommandContext& context, const char* command, const char* key, const char* table)
{
    context.set(QLatin1String(command), [context, key = QLatin1String(key), table = QLatin1String(table)] {
        openScreen<T>(context, key, table);
    });
}

} // namespace

void RegisterSettingsCommands(const CommandContext& context)
{
    screen<TfrmInsPayBruto>(context, "aINSURANCE_PAY_BRUTO_SALARY", "INS_PAY_BRUTO_SAL_DATE", "INS_PAY_BRUTO_SAL_DATE");
    screen<TfrmInsPayBrutoPerc>(context, "aINS_PAY_BRUTO_SAL_P", "INS_PAY_BRUTO_SAL_P", "INS_PAY_BRUTO_SAL_P");
    screen<TfrmAdditions>(context, "aADDITIONS", "ADDITIONS", "ADDITIONS");
    screen<TfrmTaxExtraSums>(context, "aTax_Extra_Sums", "TAX_EXTRA_SUMS", "TAX_EXTRA_SUMS");
    screen<TfrmDOD>(context, "aDOD", "DOD", "DOD");
    screen<TfrmMinIns>(context, "aMin_Insurance", "MIN_INSURANCE", "MIN_INSURANCES");
    screen<TfrmMinInsOffices>(context, "aMIN_INSURANCE_BY_OFFICES", "MIN_INSURANCE_BY_OFFICES", "MIN_INSURANCE_BY_OFFICES");
    screen<TfrmYearsService>(context, "aYEARS_OF_SERVICE", "YEARS_OF_SERVICE", "YEARS_OF_SERVICE");
    screen<TfrmPayTypeCiphers>(context, "aPAY_TYPE_CIPHERS", "PAY_TYPE_CIPHERS", "PAY_TYPE_CIPHERS");
    screen<TfrmEconomicActivities>(context, "aECONOMIC_ACTIVITIES", "ECONOMIC_ACTIVITIES", "ECONOMIC_ACTIVITIES");
    Tdm* dm = &context.dm;
    context.set(QStringLiteral("aCalendar"), [dm] { OpenCalendar(*dm); });
}
