/*
 * Builds the notification file and its covering letter from contract events. NotificationFile
 * writes one comma-separated record per event not marked kSkip. Each record comes from `line`,
 * which quotes text values and gives a termination empty contract fields. The text is then encoded
 * and closed with 0x1A. CountMarks counts regular and correction events for the letter.
 * FillLetterTemplate writes the company's values, those counts, a zero and today's date over the
 * template's $n$ placeholders.
 */
#include "notification_file.h"

#include "filing_text.h"

#include "text/codepage.h"
#include "text/formats.h"

namespace notify {

namespace {

constexpr int kNameWidth = 25;
const QString kRevenueAgencyCode = QStringLiteral("907318264");

QString dayMonthYear(const QDate& d)
{
    // A date takes three fields, so an invalid one still writes three empty fields and keeps the
    // field count.
    if (!d.isValid()) return QStringLiteral(",,");
    return d.toString(QStringLiteral("dd,MM,yyyy"));
}

QString nameValue(const QString& name)
{
    // Names are trimmed, then cut to 25 characters before quoting.
    return QuotedValue(name.trimmed().left(kNameWidth));
}

QString line(const QString& bulstat, const ContractEvent& e)
{
    const bool terminated = e.contractKind == Termination;
    const QString basis = BasisCode(e.basisCode);
    QStringList v;
    v << (e.mark == kCorrection ? QStringLiteral("1") : QStringLiteral("0")) << QString::number(e.contractKind)
      << QuotedValue(bulstat) << QuotedValue(e.egn)
      << (e.foreigner ? QStringLiteral("2") : QStringLiteral("0")) << nameValue(e.name) << nameValue(e.surname)
      << nameValue(e.family) << basis << dayMonthYear(e.contractDate);
    // A termination writes an empty salary, an empty three-field date, four empty texts and the
    // date it takes effect. That is eleven fields, the same as the salary, end date, four codes
    // and empty date of the other kinds, so later fields keep their place.
    if (terminated) {
        v << QString() << QStringLiteral(",,") << QString() << QString() << QString() << QString()
          << dayMonthYear(e.fromDate);
    } else {
        // Only basis code "2" writes the fixed term's end; every other basis writes an empty date.
        const bool fixedTermBasis = e.basisCode.trimmed() == QLatin1String("2");
        v << FormatFloat(QStringLiteral("0.00"), e.salary.toDouble())
          << (fixedTermBasis ? dayMonthYear(e.termEnd) : QStringLiteral(",,")) << QuotedValue(e.officeName.trimmed())
          << QuotedValue(e.occupationCode) << QuotedValue(e.activityCode)
          << QuotedValue(e.settlementCode.isNull() ? QStringLiteral("00000") : e.settlementCode.toString())
          << QStringLiteral(",,");
    }
    v << QuotedValue(kRevenueAgencyCode);
    return v.join(QLatin1Char(','));
}

}   // namespace

QString BasisCode(const QString& code)
{
    const QString c = code.trimmed().left(2);
    return c.size() == 1 ? QLatin1Char('0') + c : c.isEmpty() ? QStringLiteral("00") : c;
}

QByteArray NotificationFile(const QString& bulstat, const QVector<ContractEvent>& events)
{
    QString text;
    for (const ContractEvent& e : events)
        if (e.mark != kSkip) text += line(bulstat, e) + QStringLiteral("\r\n");
    return Win1251::encode(text) + QByteArray(1, '\x1A');
}

MarkCounts CountMarks(const QVector<ContractEvent>& events)
{
    MarkCounts c;
    for (const ContractEvent& e : events) {
        if (e.mark == kRegular) ++c.regular;
        else if (e.mark == kCorrection) ++c.corrections;
    }
    return c;
}

QStringList FillLetterTemplate(const QStringList& lines, const LetterCompany& company, const MarkCounts& counts,
                               const QDate& today)
{
    const QStringList values{company.name,
                             company.bulstat,
                             company.city,
                             company.post,
                             company.address,
                             company.phone,
                             company.email,
                             company.revenueOffice,
                             QString::number(counts.regular),
                             QString::number(counts.corrections),
                             QStringLiteral("0"),
                             FormatDate(today)};
    QStringList out;
    for (QString line : lines) {
        // Placeholders are filled from $1$ to $12$ in turn. "$1$" never matches inside "$10$"
        // because the closing '$' must follow the digit.
        for (int n = 1; n <= values.size(); ++n) {
            const QString placeholder = QStringLiteral("$%1$").arg(n);
            // The value is padded to the placeholder's width, so a short value blanks the whole
            // placeholder: "5" over "$9$" becomes "5" and two blanks.
            const QString value = values[n - 1].leftJustified(placeholder.size(), QLatin1Char(' '));
            // Searching on after the value written keeps a value holding "$n$" from being filled forever.
            for (int at = line.indexOf(placeholder); at >= 0; at = line.indexOf(placeholder, at + value.size())) {
                // A value running past the line's end first grows the line with blanks, so the
                // whole value is written.
                if (line.size() < at + value.size()) line.resize(at + value.size(), QLatin1Char(' '));
                // Exactly as many characters are replaced as written, so text after a value that
                // fits keeps its column.
                line.replace(at, value.size(), value);
            }
        }
        out << line;
    }
    return out;
}

}   // namespace notify
