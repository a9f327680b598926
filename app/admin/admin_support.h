#pragma once
// What every vesk-admin command shares: printing to the console, the answers to the
// operations' questions, the connection from a PATH argument and the "--name value"
// options. Each command lives in a file of its own and is listed in admin_main.cpp.
#include "db/fb.h"
#include "db/prompt.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>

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

// Batch use answers every question of the sheet operations with yes and says so.
class YesPrompt : public ConsolePrompt {
public:
    bool confirm(const QString& text) override
    {
        print(stdout, text + QStringLiteral(" Да"));
        return true;
    }
};

// PATH is a file (embedded) or host:path (through a server): ConnectionFromName.
ConnectionParams AdminConnectionParams(const QString& path);

// "--name value" pairs from args[from] on.
QHash<QString, QString> AdminOptions(const QStringList& args, int from);
// "YYYY-MM" as the month's first day; invalid when it is not one.
QDate ParseAdminMonth(const QString& text);
// "YYYY-MM-DD"; invalid when it is not one.
QDate ParseAdminDate(const QString& text);

// Prints the usage of every command on standard error and gives the exit code 2.
int AdminUsage();

// One command: its first word, its usage lines, and what runs it (args[0] is the word).
struct AdminCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};
