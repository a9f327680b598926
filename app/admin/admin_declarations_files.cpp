// vesk-admin d6, notify and sick: the files of the declaration form 6, notification and
// sick-leave windows, written with the same bytes for batch use.
#include "admin_commands.h"
#include "admin_support.h"

#include "d6_store.h"
#include "notification_store.h"
#include "sick_file_store.h"

#include "db/errors.h"
#include "files/atomic_file.h"
#include "text/formats.h"

namespace {

// Members are built in declaration order, so db exists before t is bound to it, and t is destroyed
// before db; the body opens the database and then starts the transaction on it.
struct Connection {
    explicit Connection(const QString& path) : db(AdminConnectionParams(path)), t(db)
    {
        db.open();
        t.start();
    }
    FbDatabase db;
    FbTransaction t;
};

}   // namespace

int AdminD6(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    const QString out = o.value(QStringLiteral("out"));
    // Without --mode the contributions file is written; a bare "--mode" is stored with an empty
    // value, matches neither allowed word and so gives the usage.
    const QString mode = o.value(QStringLiteral("mode"), QStringLiteral("contributions"));
    if (!month.isValid() || out.isEmpty() || (mode != QLatin1String("contributions") && mode != QLatin1String("tax")))
        return AdminUsage();
    // A month before January 2014 is an AppError (exit 1), not a usage error; it is checked only
    // after the arguments themselves are valid.
    if (month < QDate(2014, 1, 1)) throw AppError(QStringLiteral("Файлът за Декларация 6 се прави за месеци от Януари, 2014."));
    Connection c(args[1]);
    const d6::MonthData data = d6::LoadMonth(c.t, month);
    // Sheets without a payment date are left out of the file, and each is named on standard error.
    for (const QString& s : data.undated)
        ConsolePrompt::print(stderr, QStringLiteral("Без дата на изплащане (не е в декларацията): ") + s);
    const d6::Table table = d6::BuildTable(month, data.sheets, data.feeMonths, d6::DatabaseSources(c.t, month));
    const QByteArray bytes = d6::FormFile(d6::FormCompany(ReadCompany(c.t)), d6::DataColumns(table),
                                          mode == QLatin1String("tax") ? d6::Mode::IncomeTax : d6::Mode::Contributions);
    WriteFileAtomically(out, bytes);
    ConsolePrompt::print(stdout, QStringLiteral("Данните за Декларация 6 са записани! (%1, %2)").arg(MonthText(month), out));
    return 0;
}

int AdminNotify(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate from = ParseAdminDate(o.value(QStringLiteral("from")));
    const QDate to = ParseAdminDate(o.value(QStringLiteral("to")));
    const QString out = o.value(QStringLiteral("out"));
    if (!from.isValid() || !to.isValid() || out.isEmpty()) return AdminUsage();
    Connection c(args[1]);
    // Only the exact value "yes" selects re-notifications; "--before-2017" alone (empty value) or
    // any other word loads the period's events.
    const bool before2017 = o.value(QStringLiteral("before-2017")) == QLatin1String("yes");
    const QVector<notify::ContractEvent> events =
        before2017 ? notify::LoadReNotifications(c.t, to) : notify::LoadEvents(c.t, from, to);
    // An empty list is refused before the file is touched, so no empty notification file is
    // written.
    if (events.isEmpty()) throw AppError(QStringLiteral("Няма договори за уведомяване в този период."));
    WriteFileAtomically(out, notify::NotificationFile(ReadCompany(c.t).bulstat, events));
    ConsolePrompt::print(stdout, QStringLiteral("Данните за НАП са записани! (%1 записа, %2)").arg(events.size()).arg(out));
    return 0;
}

int AdminSick(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate from = ParseAdminDate(o.value(QStringLiteral("from")));
    const QDate to = ParseAdminDate(o.value(QStringLiteral("to")));
    const QString out = o.value(QStringLiteral("out"));
    if (!from.isValid() || !to.isValid() || out.isEmpty()) return AdminUsage();
    Connection c(args[1]);
    QVector<sickfile::Certificate> certificates;
    // Only the certificate of each listed sick leave goes to the file.
    for (const sickfile::ListedSickLeave& l : sickfile::LoadSickLeaves(c.t, from, to)) certificates << l.certificate;
    // The current contents of the output file are handed over, so what is appended depends on what
    // the file already holds.
    const sickfile::Append a = sickfile::AppendCertificates(ReadWholeFile(out), ReadCompany(c.t).bulstat, certificates);
    // The tail is written only when a.written is set; the message below is printed either way.
    if (a.written) AppendFileAtomically(out, a.tail);
    ConsolePrompt::print(stdout, sickfile::AppendMessage(a));
    return 0;
}
