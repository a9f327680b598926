/*
 * Turns command-line text into the values commands use: connection parameters, a hash of --name
 * options, and months or dates, invalid when malformed.
 */
#include "admin_support.h"

ConnectionParams AdminConnectionParams(const QString& path) { return ConnectionFromName(path); }

// A later repeat of a name replaces the earlier one; "--out a.txt --append" gives out "a.txt" and
// append empty.
QHash<QString, QString> AdminOptions(const QStringList& args, int from)
{
    QHash<QString, QString> o;
    for (int i = from; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--"))) continue;
        // A flag without a value ("--append") is stored with an empty value.
        if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) {
            o.insert(args[i].mid(2), args[i + 1]);
            ++i;
        } else {
            o.insert(args[i].mid(2), QString());
        }
    }
    return o;
}

QDate ParseAdminMonth(const QString& text)
{
    // "-01" is appended, so a month like "2021-13" is invalid.
    return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

QDate ParseAdminDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}
