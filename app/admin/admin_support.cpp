#include "admin_support.h"

#include "db/errors.h"
#include "schema/schema_updates.h"

ConnectionParams AdminConnectionParams(const QString& path) { return ConnectionFromName(path); }

void AdminOpen(FbDatabase& db)
{
    try {
        db.open();
    } catch (const DbError& e) {
        throw AppError(QStringLiteral("Не мога да се свържа с базата данни!\n%1\n%2").arg(db.databaseName(), e.message()));
    }
}

void AdminRequireCurrentVersion(FbDatabase& db)
{
    const int version = ReadSchemaVersion(db);
    if (const QString refusal = UnusableVersionMessage(version); !refusal.isEmpty()) throw AppError(refusal);
    if (version < kSchemaVersion)
        throw AppError(QStringLiteral("Данните са от версия %1, а програмата работи с версия %2.\n"
                                      "Обновете ги първо: vesk-admin upgrade PATH")
                           .arg(version)
                           .arg(kSchemaVersion));
}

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
    return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

QDate ParseAdminDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}
