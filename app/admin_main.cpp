// vesk-admin: the program's operations without windows, for batch use and for tests.
// Every command prints what it did; a refused operation prints the screen's message on
// standard error and exits with 1; wrong arguments print the usage and exit with 2.
#include "admin/admin_commands.h"
#include "admin/admin_support.h"

#include "db/errors.h"
#include "error_handler.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <ibase.h>

#include <iterator>
#include <memory>

namespace {

const AdminCommand kCommands[] = {
    {"create-db", "create-db PATH [--version N]      a new database at version N (default: the program's)", AdminCreateDb},
    {"upgrade", "upgrade PATH                       the schema update the program runs at start", AdminUpgrade},
    {"validate", "validate PATH                      the full validation of the database (it must be free)", AdminValidate},
    {"sheet",
     "sheet PATH new --month YYYY-MM --kind advance|salary\n"
     "sheet PATH calc --month YYYY-MM           calculates the month's last sheet\n"
     "sheet PATH close --month YYYY-MM          closes the month's last sheet\n"
     "sheet PATH correct --month YYYY-MM --of YYYY-MM",
     AdminSheet},
    {"d1", "d1 PATH --month YYYY-MM --out FILE [--append] [--correction] [--fees]\n"
           "                                   declaration form 1 file (--fees: civil contracts and self-insured)",
     AdminD1},
    {"equalise", "equalise PATH --year YYYY            the annual income-tax equalisation of the year", AdminEqualise},
    {"fees", "fees PATH calc --month YYYY-MM          recalculates the month's fees and self-insured amounts", AdminFees},
    {"d6", "d6 PATH --month YYYY-MM --out FILE [--mode contributions|tax]   declaration form 6 of the month", AdminD6},
    {"notify",
     "notify PATH --from YYYY-MM-DD --to YYYY-MM-DD --out FILE [--before-2017 yes]\n"
     "                                   the employment-contract notifications of the period",
     AdminNotify},
    {"sick", "sick PATH --from YYYY-MM-DD --to YYYY-MM-DD --out FILE   appends the period's sick leaves", AdminSick},
    {"slips", "slips PATH --month YYYY-MM --pdf FILE | --folder DIR   the pay slips of the month's final sheet", AdminSlips,
     true},
    {"bank", "bank PATH --month YYYY-MM --bank ID --date YYYY-MM-DD --out FILE [--reason TEXT]", AdminBank},
    {"backup", "backup PATH --out FILE             the backup of the \"Архивиране\" dialog, with FILE.sha256 beside it", AdminBackup},
    {"backup-check", "backup-check FILE                  checks a backup against its checksum", AdminBackupCheck},
    {"acc", "acc PATH --month YYYY-MM --out FILE [--scheme NAME|ID]   appends the month's accounting entries",
     AdminAcc},
};

}   // namespace

int AdminUsage()
{
    QString text = QStringLiteral("usage:");
    for (const AdminCommand& c : kCommands)
        for (const QString& line : QString::fromUtf8(c.usage).split(QLatin1Char('\n')))
            text += QStringLiteral("\n  vesk-admin ") + line;
    text += QStringLiteral("\nPATH is a file (embedded) or host:path (through a server; the password comes from "
                           "VESK_SERVER_PASSWORD).");
    ConsolePrompt::print(stderr, text);
    return 2;
}

// Printed forms need fonts: their commands run with a display-less GUI application.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    for (const AdminCommand& c : kCommands)
        if (argc > 1 && c.prints && qstrcmp(argv[1], c.name) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

namespace {

int run(const QStringList& args)
{
    if (args.isEmpty()) return AdminUsage();
    try {
        for (const AdminCommand& c : kCommands)
            if (args[0] == QLatin1String(c.name)) return c.run(args);
        return AdminUsage();
    } catch (const VeskError& e) {
        // The database's own errors in the operator's words where there are such words.
        ConsolePrompt::print(stderr, ClassifyError(e, {}).text);
        return 1;
    } catch (const std::exception& e) {
        ConsolePrompt::print(stderr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

}   // namespace

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    const int code = run(app->arguments().mid(1));
    // The engine runs in this process: its threads (a backup service among them) are
    // stopped before the process ends, not torn down under them at exit.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return code;
}
