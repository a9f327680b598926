// vesk-admin: makes and updates databases without the windowed program.
//   vesk-admin create-db PATH [--version N]   a new database at version N (default 59)
//   vesk-admin upgrade PATH                    the schema update the program runs at start
// PATH is a file (opened in this process) or host:path (through a server; the password
// comes from VESK_SERVER_PASSWORD, else the server's default).
#include "db/errors.h"
#include "db/fb.h"
#include "db/prompt.h"
#include "db/run_log.h"
#include "schema/create_database.h"
#include "schema/schema_updates.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

class ConsolePrompt : public Prompt {
public:
    void show(Kind kind, const QString& text) override
    {
        print(kind == Kind::Information ? stdout : stderr, text);
    }
    // Nothing here asks; a question left unanswered is a "Не".
    bool confirm(const QString& text) override
    {
        print(stderr, text);
        return false;
    }
    static void print(FILE* stream, const QString& text)
    {
        const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
        std::fflush(stream);
    }
};

ConnectionParams paramsFor(const QString& path)
{
    ConnectionParams params;
    const int colon = path.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        params.serverName = path.left(colon);
        params.databasePath = path.mid(colon + 1);
        const QString password = qEnvironmentVariable("VESK_SERVER_PASSWORD");
        if (!password.isEmpty()) params.password = password;
    } else {
        params.databasePath = path;
    }
    return params;
}

int usage()
{
    ConsolePrompt::print(stderr, QStringLiteral("usage: vesk-admin create-db PATH [--version N]\n"
                                                "       vesk-admin upgrade PATH"));
    return 2;
}

int createDb(const QStringList& args)
{
    int version = kSchemaVersion;
    if (args.size() == 4 && args[2] == QLatin1String("--version")) {
        bool ok = false;
        version = args[3].toInt(&ok);
        if (!ok) return usage();
    } else if (args.size() != 2) {
        return usage();
    }
    RunLog log(QStringLiteral("Vesk.log"));
    auto db = CreateDatabase(paramsFor(args[1]), version, &log);
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(*db)));
    return 0;
}

int upgrade(const QStringList& args)
{
    if (args.size() != 2) return usage();
    FbDatabase db(paramsFor(args[1]));
    db.open();
    RunLog log(QStringLiteral("Vesk.log"));
    ConsolePrompt prompt;
    if (TUpdates(db, prompt, &log).RunSchemaUpdate()) return 1;
    ConsolePrompt::print(stdout, QString::number(ReadSchemaVersion(db)));
    return 0;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return usage();
    try {
        if (args[0] == QLatin1String("create-db")) return createDb(args);
        if (args[0] == QLatin1String("upgrade")) return upgrade(args);
        return usage();
    } catch (const VeskError& e) {
        ConsolePrompt::print(stderr, e.message());
        return 1;
    }
}
