// vesk-admin slips and bank: the month's pay slips as one PDF (or one per employee) and
// the bank payment file of the month's final sheet, the same bytes the windows write.
#include "admin_commands.h"
#include "admin_support.h"

#include "bank_store.h"
#include "pay_slips.h"
#include "slip_files.h"

#include "db/errors.h"
#include "files/atomic_file.h"
#include "text/formats.h"

#include <QElapsedTimer>

namespace {

// Gives the key of the month's final sheet, or an AppError naming the month, which the caller in
// admin_main prints with exit 1.
int finalSheet(FbTransaction& t, const QDate& month)
{
    const auto id = FinalSheetId(t, month);
    if (!id) throw AppError(QStringLiteral("За %1 няма ведомост за заплати!").arg(MonthText(month)));
    return *id;
}

}   // namespace

int AdminSlips(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    const QString pdf = o.value(QStringLiteral("pdf")), folder = o.value(QStringLiteral("folder"));
    // Exactly one of --pdf and --folder is required: with neither, or with both, the two isEmpty()
    // results are equal and the usage is printed.
    if (!month.isValid() || pdf.isEmpty() == folder.isEmpty()) return AdminUsage();

    // The clock starts before the database is opened, so the printed time covers loading the slips
    // as well as writing them.
    QElapsedTimer clock;
    clock.start();
    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db, TransactionOptions().setReadOnly(true));
    t.start();
    const PaySlips slips = LoadPaySlips(t, finalSheet(t, month));
    // The read-only transaction ends once the slips are loaded; the PDF or files are written after
    // it.
    t.commit();
    if (!pdf.isEmpty()) {
        WriteFileAtomically(pdf, PaySlipsPdf(slips));
        ConsolePrompt::print(stdout, QStringLiteral("Записани са %1 фиша в %2 (%3 s).")
                                         .arg(slips.slips.size())
                                         .arg(pdf)
                                         .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    } else {
        const int files = WritePaySlipFiles(slips, folder);
        ConsolePrompt::print(stdout, QStringLiteral("Записани са %1 файла с фишове в %2 (%3 s).")
                                         .arg(files)
                                         .arg(folder)
                                         .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    }
    return 0;
}

int AdminBank(const QStringList& args)
{
    if (args.size() < 2) return AdminUsage();
    const QHash<QString, QString> o = AdminOptions(args, 2);
    const QDate month = ParseAdminMonth(o.value(QStringLiteral("month")));
    const QDate date = ParseAdminDate(o.value(QStringLiteral("date")));
    bool ok = false;
    // A --bank that is missing or not an integer leaves ok false, which gives the usage.
    const int bankId = o.value(QStringLiteral("bank")).toInt(&ok);
    const QString out = o.value(QStringLiteral("out"));
    if (!month.isValid() || !date.isValid() || !ok || out.isEmpty()) return AdminUsage();

    FbDatabase db(AdminConnectionParams(args[1]));
    db.open();
    FbTransaction t(db, TransactionOptions().setReadOnly(true));
    t.start();
    const auto bank = LoadBank(t, bankId);
    if (!bank) throw AppError(QStringLiteral("Няма банка с номер %1!").arg(bankId));
    // A bank whose layout has no file format is refused, naming the bank and its layout number.
    if (!HasBankLayout(bank->layout))
        throw AppError(QStringLiteral("Банката %1 няма вид експорт за файл (Тип експорт %2)!").arg(bank->name).arg(bank->layout));
    const PaySheet sheet = LoadPaySheet(t, finalSheet(t, month));
    // The one --date is passed for both date parameters; a missing --reason is an empty text.
    const BankExport e = MakeBankExport(t, sheet, *bank, date, date, o.value(QStringLiteral("reason")));
    // The transaction is committed before the file bytes are built and written.
    t.commit();
    const BankFile file = BuildBankFile(e);
    WriteFileAtomically(out, file.bytes);
    ConsolePrompt::print(stdout, QStringLiteral("Експортирани %1 записа.").arg(file.records));
    return 0;
}
