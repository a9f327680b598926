/*
 * Builds the Windows-1251 lines of the sick-leave data file, one per certificate, and works out
 * what an append to an existing file adds. line() sets out the values of one certificate.
 * keyOfValues() picks the identifying values from a line split at its commas, and keysIn() does
 * this for every line the file already holds. A certificate therefore matches an earlier line by
 * personal number, certificate number and first day. AppendCertificates() leaves out the matches
 * and encodes the rest through CertificateLines().
 */
#include "sick_file.h"

#include "filing_text.h"

#include "db/errors.h"
#include "text/codepage.h"

#include <QSet>

namespace sickfile {

namespace {

// The certificate number is padded to this width with leading zeros; a longer number is refused
// rather than cut.
constexpr int kNumberWidth = 7;

// Day, month and year are joined by commas, so one date fills three values of the line.
QString dayMonthYear(const QDate& d)
{
    return d.toString(QStringLiteral("dd,MM,yyyy"));
}

// Without a bank to pay into, or after an earlier sick leave, the institute pays by the
// way it already knows.
bool paidAsBefore(const Certificate& c)
{
    return c.earlierSickLeave || c.bic.trimmed().isEmpty() || c.account.trimmed().isEmpty();
}

// The order of values is fixed, and keyOfValues depends on it. The personal number is fourth, the
// certificate number tenth, and the first day takes the eleventh to thirteenth. When paid as
// before, the payment value is "2" and the bank code and account stay empty; otherwise it is "0"
// and both are filled in.
QString line(const QString& bulstat, const Certificate& c)
{
    const bool asBefore = paidAsBefore(c);
    QStringList v;
    v << UnquotedValue(bulstat) << QStringLiteral("0") << QString() << UnquotedValue(c.egn)
      << (c.foreigner ? QStringLiteral("2") : QStringLiteral("0")) << UnquotedValue(c.name)
      << UnquotedValue(c.surname) << UnquotedValue(c.family) << QStringLiteral("0") << CertificateNumber(c)
      << dayMonthYear(c.from) << dayMonthYear(c.to) << QStringLiteral("0") << QString()
      << (asBefore ? QStringLiteral("2") : QStringLiteral("0"))
      << (asBefore ? QString() : UnquotedValue(c.bic.trimmed()))
      << (asBefore ? QString() : UnquotedValue(c.account.trimmed())) << QStringLiteral("POPWIN")
      << QStringLiteral("\"\"");
    return v.join(QLatin1Char(','));
}

// Personal number, certificate number and first day: values 4, 10 and 11-13.
QString keyOfValues(const QStringList& v)
{
    return QStringList{v[3], v[9], v[10], v[11], v[12]}.join(QLatin1Char(','));
}

// Lines are split at '\n' and then trimmed, which drops the '\r' of CR LF. Blank lines and lines
// with fewer than 13 values give no key.
QSet<QString> keysIn(const QByteArray& existing)
{
    QSet<QString> keys;
    for (const QString& l : Win1251::decode(existing).split(QLatin1Char('\n'))) {
        const QStringList v = l.trimmed().split(QLatin1Char(','));
        if (v.size() >= 13) keys.insert(keyOfValues(v));
    }
    return keys;
}

}   // namespace

QString Certificate::personName() const
{
    return QStringList{name.trimmed(), surname.trimmed(), family.trimmed()}.join(QLatin1Char(' ')).simplified();
}

QString CertificateNumber(const Certificate& c)
{
    // A null number becomes empty, and padding then turns it into seven zeros.
    const QString number = c.number.isNull() ? QString() : c.number.toString().trimmed();
    if (number.size() > kNumberWidth)
        throw AppError(QStringLiteral("Номерът на болничния лист %1 на %2 (ЕГН %3) е по-дълъг от %4 знака!\n"
                                      "Поправете го в болничните листове.")
                           .arg(number, c.personName(), c.egn)
                           .arg(kNumberWidth));
    // For example, number 12 with series "Б" gives "Б0000012".
    return UnquotedValue(c.series.trimmed()) + number.rightJustified(kNumberWidth, QLatin1Char('0'));
}

QByteArray CertificateLines(const QString& bulstat, const QVector<Certificate>& certificates)
{
    QString text;
    for (const Certificate& c : certificates) text += line(bulstat, c) + QStringLiteral("\r\n");
    return Win1251::encode(text);
}

QString AppendMessage(const Append& a)
{
    QString text = QStringLiteral("Записани %1 болнични листа.").arg(a.written);
    if (a.alreadyThere)
        text += QStringLiteral("\n%1 вече са във файла и не са записани отново.").arg(a.alreadyThere);
    return text;
}

Append AppendCertificates(const QByteArray& existing, const QString& bulstat, const QVector<Certificate>& certificates)
{
    QSet<QString> keys = keysIn(existing);
    QVector<Certificate> fresh;
    Append a;
    for (const Certificate& c : certificates) {
        // The key comes from the certificate's own line, laid out exactly as it would be written,
        // so it compares like with like against the file's keys.
        const QString key = keyOfValues(line(bulstat, c).split(QLatin1Char(',')));
        if (keys.contains(key)) {
            ++a.alreadyThere;
            continue;
        }
        keys.insert(key);   // the same certificate twice in one list is written once
        fresh << c;
    }
    a.written = int(fresh.size());
    a.tail = CertificateLines(bulstat, fresh);
    // Without its line end, the file's last line would run into the first new one. CR LF goes
    // first only when there is something to write.
    if (!existing.isEmpty() && !existing.endsWith('\n') && !a.tail.isEmpty()) a.tail.prepend("\r\n");
    return a;
}

}   // namespace sickfile
