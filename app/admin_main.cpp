// vesk-admin: the program's operations without windows, for batch use and for tests.
// Every command prints what it did; a refused operation prints the screen's message on
// standard error and exits with 1; wrong arguments print the usage and exit with 2.
#include "admin/admin_commands.h"
#include "admin/admin_support.h"

#include "db/errors.h"

#include <QCoreApplication>

#include <iterator>

namespace {

const AdminCommand kCommands[] = {
    {"create-db", "create-db PATH [--version N]      a new database at version N (default: the program's)", AdminCreateDb},
    {"upgrade", "upgrade PATH                       the schema update the program runs at start", AdminUpgrade},
    {"sheet",
     "sheet PATH new --month YYYY-MM --kind advance|salary\n"
     "sheet PATH calc --month YYYY-MM           calculates the month's last sheet\n"
     "sheet PATH close --month YYYY-MM          closes the month's last sheet\n"
     "sheet PATH correct --month YYYY-MM --of YYYY-MM",
     AdminSheet},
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return AdminUsage();
    try {
        for (const AdminCommand& c : kCommands)
            if (args[0] == QLatin1String(c.name)) return c.run(args);
        return AdminUsage();
    } catch (const VeskError& e) {
        ConsolePrompt::print(stderr, e.message());
        return 1;
    } catch (const std::exception& e) {
        ConsolePrompt::print(stderr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
