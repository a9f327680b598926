// vesk-admin acc: the month's accounting operation appended to an XML file, the same
// document the accounting screen exports.
#include "admin_commands.h"
#include "admin_support.h"

#include "acc_store.h"
#include "acc_xml.h"
#include "db/errors.h"

namespace {

// The scheme by its key or its name; with one scheme only, that one.
int ChooseScheme(const AccStore& store, const QString& wanted)
{
    const auto schemes = store.Schemes();
    if (wanted.isEmpty() && schemes.size() == 1)
        return schemes.front().id;
    for (const AccSchemeName& s : schemes)
        if (s.name == wanted || QString::number(s.id) == wanted)
            return s.id;
    throw AppError(QStringLiteral("Необходимо е да се избере \"Осчетоводяване\"!"));
}

}   // namespace

int AdminAcc(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    const QString out = o.value(QStringLiteral("out"));
    if (!month.isValid() || out.isEmpty()) return AdminUsage();

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db);
    t.start();
    const AccStore store(db, t);
    const AccDocument d = store.Document(ChooseScheme(store, o.value(QStringLiteral("scheme"))), month);
    t.commit();
    const bool added = ExportAccDocument(out, d);
    ConsolePrompt::print(stdout, added ? QStringLiteral("Осчетоводяването е добавенено!")
                                       : QStringLiteral("Осчетоводяването е създадено!"));
    return 0;
}
