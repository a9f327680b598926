/*
 * Builds a bank payment file in memory from a BankExport. BuildBankFile checks the dates and the
 * company IBAN that the layout needs, totals the payees, and then shares one Writer with header
 * and with record (or recordOf6 for layout 6). Those functions vet each text and amount through
 * the Writer before returning a line. The Writer encodes each line, converts it to MIK where the
 * layout asks for it, and collects the bytes.
 */
#include "bank_files.h"

#include "db/errors.h"
#include "text/codepage.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <functional>

namespace {

QString amountText(double amount) { return QString::number(Round2(amount), 'f', 2); }

QString spaces(int w) { return QString(w, QLatin1Char(' ')); }
QString L(const QString& v, int w) { return PadText(v, w, true); }
QString R(const QString& v, int w) { return PadText(v, w, false); }
QString Z(const QString& v, int w) { return PadZeros(v, w, false); }

QString ddmmyy(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")); }
QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Characters 5 to 12 of an IBAN: the bank and branch of a Bulgarian account.
QString bankCode(const QString& iban) { return iban.trimmed().mid(4, 8); }

// These are the layouts whose fields are joined by ";" (7, 8, 10, 11 and 13). Writer::check
// refuses a ";" inside any text written to them.
bool separated(int layout) { return layout == 7 || layout == 8 || layout == 10 || layout == 11 || layout == 13; }
// BuildBankFile refuses an invalid payment date for these layouts. Layouts 7, 8, 10 and 13 write
// the date into the file, and layout 12 names the file after it.
bool requiresPaymentDate(int layout) { return layout == 7 || layout == 8 || layout == 10 || layout == 12 || layout == 13; }
bool requiresCompanyIban(int layout) { return (layout >= 3 && layout <= 8) || layout == 10 || layout == 13; }
bool inMik(int layout) { return layout == 3 || layout == 4 || layout == 6 || layout == 7; }


// Holds the export by reference, so it must not outlive the BankExport it was built from. Header
// and records go through one instance so that their bytes land in order.
class Writer {
public:
    explicit Writer(const BankExport& e) : m_e(e) {}

    QString reason() const
    {
        // The typed reason wins unless it is blank after trimming: "  " falls back to
        // defaultReason. check compares texts against this same value.
        const QString typed = m_e.reason.trimmed();
        return typed.isEmpty() ? m_e.defaultReason : typed;
    }

    // An amount for a field of `width` characters: refused, naming whose it is, when it does not fit.
    QString amount(double value, int width, const QString& whose) const
    {
        const QString text = amountText(value);
        // The width counts the whole formatted text. With width 8, 99999.99 fits exactly, but
        // 100000.00 has 9 characters and throws, naming whose amount it was.
        if (text.size() > width)
            throw AppError(QStringLiteral("Сумата %1 на %2 е по-дълга от %3 знака на полето във файла на банката!"
                                          "\nФайлът не е записан.")
                               .arg(text, whose)
                               .arg(width));
        return text;
    }

    // A text going into the file: no line break anywhere, and no ";" in a ";"-separated layout.
    void check(const QString& value, const QString& whose) const
    {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            throw AppError(QStringLiteral("Текстът \"%1\" (%2) съдържа нов ред!").arg(value.simplified(), whose));
        if (separated(m_e.layout) && value.contains(QLatin1Char(';'))) {
            // When the offending text is the reason, the operator gets a message about the reason
            // field instead of a quote of the text.
            if (value == reason())
                throw AppError(QStringLiteral("Основанието не може да съдържа \";\" за този вид файл!"));
            throw AppError(QStringLiteral("Текстът \"%1\" (%2) съдържа \";\", който разделя полетата на файла!")
                               .arg(value, whose));
        }
    }

    // Appends without a line break; the caller closes the line with end(). This lets several
    // parts, each in its own code page, form one physical line.
    void line(const QString& text, bool mik)
    {
        QByteArray bytes = Win1251::encode(text);
        m_bytes += mik ? ToMIK(bytes) : bytes;
    }
    void end() { m_bytes += "\r\n"; }
    QByteArray bytes() const { return m_bytes; }

private:
    const BankExport& m_e;
    QByteArray m_bytes;
};

// Every layout needs the IBAN. Layouts 3 to 8, 10 and 13 also need a full name and an EGN, layouts
// 9, 11 and 12 need a name, and layout 9 also needs a BIC. The message names the person by full
// name, or by EGN when the name is blank.
void requireFields(const BankExport& e, const BankPayee& p)
{
    const int l = e.layout;
    bool ok = !p.iban.trimmed().isEmpty();
    if ((l >= 3 && l <= 8) || l == 10 || l == 13) ok = ok && !p.fullName().isEmpty() && !p.egn.trimmed().isEmpty();
    if (l == 9 || l == 11 || l == 12) ok = ok && !p.fullName().isEmpty();
    if (l == 9) ok = ok && !p.bic.trimmed().isEmpty();
    if (!ok)
        throw AppError(QStringLiteral("Има непопълнени полета!\n%1 (табелен номер %2)")
                           .arg(p.fullName().isEmpty() ? p.egn : p.fullName(), p.tabNumber.trimmed()));
}

// Only layouts 3, 5, 7, 8, 10 and 13 get a header; the rest get an empty string, which
// BuildBankFile skips. The company's texts are checked before the switch, so they are vetted even
// for layouts with no header.
QString header(const BankExport& e, Writer& w, double total, int count)
{
    const QString company = e.companyName.trimmed(), iban = e.companyIban.trimmed();
    const QString totalWhose = QStringLiteral("общата сума");
    const QString head8 = QStringLiteral("OMP;DP;") + yyyymmdd(e.paymentDate) + ';' + e.bankBic.trimmed() + ';' + iban + ';'
                          + company + ';';
    for (const QString& v : {company, e.bankBic.trimmed(), iban}) w.check(v, QStringLiteral("данни на фирмата"));
    switch (e.layout) {
    case 3:
        // Both header lines of layout 3 are one string with an embedded CR LF, so they are encoded
        // and converted to MIK together.
        return L(company, 50) + QStringLiteral("\r\n") + QStringLiteral("01") + Z(w.amount(total, 20, totalWhose), 20)
               + L(iban, 22) + spaces(3) + Z(QString::number(count), 5) + yyyymmdd(e.date);
    case 5:
        return yyyymmdd(e.date) + iban + L(w.amount(total, 21, totalWhose), 21) + L(QString::number(count), 5);
    case 7:
        return QStringLiteral("OMP;BP;") + ddmmyy(e.paymentDate) + ';' + e.bankBic.trimmed() + ';' + iban + QStringLiteral(";;")
               + company + ';' + CurrencyCode(e.currency) + ';' + amountText(total) + ';' + QString::number(count) + ';';
    case 8:
        return head8 + CurrencyCode(e.currency) + ';' + amountText(total) + ';' + QString::number(count) + QStringLiteral(";;");
    case 10:
        return head8 + LegacyCurrencyCode(e.currency) + ';' + amountText(total) + ';' + QString::number(count)
               + QStringLiteral(";;");
    case 13:
        return head8 + CurrencyCode(e.currency) + ';' + amountText(total) + ';' + QString::number(count)
               + QStringLiteral(";ZPL;");
    default:
        return {};
    }
}

// The record of one person; layout 6 is written by parts (see below).
QString record(const BankExport& e, Writer& w, const BankPayee& p)
{
    // Every text the record may use is checked up front, even fields the chosen layout omits. A
    // newline in the bank name is therefore refused for layout 2 too.
    const QString who = p.fullName();
    const QString iban = p.iban.trimmed(), egn = p.egn.trimmed(), bic = p.bic.trimmed(), bank = p.bankName.trimmed();
    const QString reason = w.reason(), company = e.companyName.trimmed(), companyIban = e.companyIban.trimmed();
    for (const QString& v : {who, iban, egn, bic, bank, reason}) w.check(v, who);
    const QString dp = QStringLiteral("DP;") + who + ';' + bic + ';' + iban + ';' + bank + ';' + amountText(p.amount) + ';'
                       + QStringLiteral("ЕГН") + egn + ' ' + reason;
    switch (e.layout) {
    case 2:
        return L(iban, 22) + ' ' + R(w.amount(p.amount, 8, who), 8);
    case 3:
        return QStringLiteral("02") + L(egn, 10) + L(who, 26) + spaces(34) + yyyymmdd(e.date)
               + Z(w.amount(p.amount, 20, who), 20) + '0' + L(iban, 22);
    case 4:
        // A payee whose BIC equals the chosen bank's gets a "1G" record with the bank name, the
        // person's name and the BIC left blank. A payee of any other bank gets "1P" with those
        // fields filled in.
        if (bic == e.bankBic.trimmed())
            return QStringLiteral("1G") + companyIban + QStringLiteral("02") + iban + R(w.amount(p.amount, 15, who), 15)
                   + spaces(30) + L(reason, 30) + L(egn, 10) + spaces(20) + spaces(30) + spaces(30)
                   + QStringLiteral("00000000");
        return QStringLiteral("1P") + companyIban + QStringLiteral("00") + iban + R(w.amount(p.amount, 15, who), 15) + spaces(30)
               + L(reason, 30) + L(egn, 10) + spaces(20) + L(bank, 30) + L(who, 30) + bic;
    case 5:
        return bic + L(iban, 22) + L(egn, 10) + L(who, 35) + L(w.amount(p.amount, 15, who), 15) + L(reason, 74);
    case 7:
        // The period runs from e.month to the last day of that month. With e.month on 1 March
        // 2014, that gives 010314 and 310314.
        return QStringLiteral("BP;") + who + ';' + bic + ';' + iban + ';' + bank + QStringLiteral(";;") + amountText(p.amount)
               + ';' + QStringLiteral("ЕГН") + egn + ' ' + reason + QStringLiteral(";;9;") + ddmmyy(e.paymentDate) + ';'
               + ddmmyy(e.month) + ';' + ddmmyy(e.month.addMonths(1).addDays(-1)) + ';' + company + ';'
               + e.bulstat.trimmed() + QStringLiteral(";;;");
    case 8:
        return dp + QStringLiteral(";;;;;");
    case 9:
        return L(bic, 8) + L(iban, 22) + R(w.amount(p.amount, 13, who), 13) + L(who, 35) + L(reason, 35);
    case 10:
        return dp + QStringLiteral(";;");
    case 11:
        return who + ';' + iban + ';' + amountText(p.amount) + ';' + reason;
    case 12:
        return L(iban, 22) + ' ' + R(w.amount(p.amount, 13, who), 13) + ' ' + L(who, 35) + ' ' + L(reason, 35);
    case 13:
        return dp + QStringLiteral(";;БИСЕРА;002;");
    default:
        return {};
    }
}

// Layout 6: the first two parts in MIK, then 233 blanks, then "9", the personal number.
void recordOf6(const BankExport& e, Writer& w, const BankPayee& p)
{
    // No break is added between the four parts, so they make one physical line that BuildBankFile
    // closes with a single CR LF.
    const QString who = p.fullName();
    for (const QString& v : {who, p.iban.trimmed(), p.bankName.trimmed(), w.reason()}) w.check(v, who);
    w.line(QStringLiteral("313") + spaces(14) + bankCode(e.companyIban) + L(e.bankName, 35) + L(who, 35) + L(p.iban, 22)
               + spaces(10) + bankCode(p.iban) + L(p.bankName, 35) + LegacyCurrencyCode(e.currency)
               + R(w.amount(p.amount, 15, who), 15) + ' ',
           true);
    w.line(L(w.reason(), 35) + L(QStringLiteral("."), 35) + L(e.companyName, 35) + L(e.companyIban, 22) + spaces(10), true);
    w.line(spaces(233), false);
    w.line(L(QStringLiteral("9"), 55) + L(p.egn, 10) + spaces(10), false);
}

}

// A blank middle part leaves a double space, because only the ends are trimmed. A person with no
// names gives an empty string, which requireFields treats as missing.
QString BankPayee::fullName() const { return (name + QLatin1Char(' ') + surname + QLatin1Char(' ') + family).trimmed(); }

bool HasBankLayout(int layout) { return layout >= 2 && layout <= 13; }

bool LayoutPaysOnlyOwnClients(int layout) { return layout >= 1 && layout <= 3; }

QString DefaultBankFileName(int layout, const QDate& today, const QDate& paymentDate, const QDate& month)
{
    // The dated names use today's date as ddMMyy, so layout 7 on 15 March 2014 proposes
    // "o150314.bp1". Layout 12 uses the payment date, layout 11 the month ("Sal_03_2014.txt"), and
    // layouts outside 2 to 13 get an empty name.
    switch (layout) {
    case 2: return QStringLiteral("sums");
    case 3: return QStringLiteral("zapdep.dat");
    case 4: return QStringLiteral("zapl_atm.txt");
    case 5: return QStringLiteral("mplssal.txt");
    case 6: return QStringLiteral("Sums.txt");
    case 7: return QLatin1Char('o') + ddmmyy(today) + QStringLiteral(".bp1");
    case 8: return ddmmyy(today) + QStringLiteral(".txt");
    case 9: return QLatin1Char('o') + ddmmyy(today) + QStringLiteral("p.dp0");
    case 10: return QLatin1Char('o') + ddmmyy(today) + QStringLiteral(".dp");
    case 11: return QStringLiteral("Sal_") + month.toString(QStringLiteral("MM_yyyy")) + QStringLiteral(".txt");
    case 12: return QLatin1Char('o') + ddmmyy(paymentDate) + QStringLiteral("p.dp0");
    case 13: return QLatin1Char('o') + ddmmyy(today) + QStringLiteral("p.txt");
    default: return {};
    }
}

QString DefaultBankReason(int layout, bool payrollSheet, const QString& typeName, int number, const QDate& month)
{
    const QString monthText = layout == 5 ? Formats::MonthNames().at(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year())
                                          : MonthText(month);
    if (payrollSheet) return QStringLiteral("Заплата за ") + monthText;
    return QStringLiteral("%1 N %2 за %3").arg(typeName).arg(number).arg(monthText);
}

BankFile BuildBankFile(const BankExport& e)
{
    // Layouts with no file get an empty BankFile with zero records. All date and IBAN checks run
    // before any byte is written. An exception thrown later discards the partly built Writer, so
    // no half file is returned.
    if (!HasBankLayout(e.layout)) return {};
    if (requiresPaymentDate(e.layout) && !e.paymentDate.isValid())
        throw AppError(e.layout == 12 ? QStringLiteral("Некоректна дата на плащане!") : QStringLiteral("Некоректна дата!"));
    // Layouts 3 and 5 carry "Дата:"; without it their date field would be blank.
    if ((e.layout == 3 || e.layout == 5) && !e.date.isValid()) throw AppError(QStringLiteral("Некоректна дата!"));
    if (requiresCompanyIban(e.layout) && !IsValidIBAN(e.companyIban.trimmed()))
        throw AppError(QStringLiteral("Некоректна банкова сметка!"));

    Writer w(e);
    double total = 0;
    // Rounding after each addition keeps the running total in whole cents.
    for (const BankPayee& p : e.payees) total = Round2(total + p.amount);
    // The header is built before any payee is checked, so a company-data error is reported ahead
    // of a payee's missing field.
    const QString head = header(e, w, total, int(e.payees.size()));
    if (!head.isEmpty()) {
        // Layout 3 has two header lines, both in MIK.
        w.line(head, inMik(e.layout));
        w.end();
    }
    BankFile file;
    for (const BankPayee& p : e.payees) {
        requireFields(e, p);
        if (e.layout == 6)
            recordOf6(e, w, p);
        else
            w.line(record(e, w, p), inMik(e.layout));
        w.end();
        ++file.records;
    }
    file.bytes = w.bytes();
    return file;
}
