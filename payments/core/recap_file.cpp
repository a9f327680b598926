/*
 * Writes contribution totals to a recapitulation file and reads such a file back. Each row becomes
 * one Windows-1251 line of eight fields, each followed by "#" and the line ended by CRLF. Parsing
 * accepts LF or CRLF line ends and skips blank lines, and any malformed line rejects the whole
 * file.
 */
#include "recap_file.h"

#include "db/errors.h"
#include "text/codepage.h"
#include "text/text_utils.h"

namespace {

QString number(double v) { return QString::number(Round2(v), 'f', 2); }

// The 'g' format with 12 digits writes 20 as "20" and 12.5 as "12.5", with no trailing zeros.
QString percentText(double v) { return QString::number(v, 'g', 12); }

// An amount or percent field: empty is 0, otherwise a number.
std::optional<double> amountField(const QString& text)
{
    const QString t = text.trimmed();
    // A blank field reads as 0. Other amounts are rounded to the cent, so 12.3456 becomes 12.35.
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return Round2(v);
}

std::optional<int> integerField(const QString& text)
{
    // Unlike an amount field, an empty integer field fails, because toInt reports failure on empty
    // text.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}

QByteArray RecapFileBytes(const ContributionTotals& totals)
{
    QByteArray out;
    int n = 0;
    for (const PaymentTypeTotal& r : totals.rows()) {
        ++n;
        // Since "#" separates fields, it is refused in the two text fields. The message names the
        // row by its name, or by its code when the name is empty.
        for (const QString& text : {r.cipher, r.name})
            if (text.contains(QLatin1Char('#')))
                throw AppError(QStringLiteral("Ред %1 (%2): знакът \"#\" не може да се запише в рекапитулация!")
                                   .arg(n)
                                   .arg(r.name.isEmpty() ? r.cipher : r.name));
        const QStringList fields{r.cipher, percentText(r.percent), QString::number(r.paymentTypeId), r.name,
                                 QString::number(r.group), number(r.sw), number(r.se), number(r.sall)};
        QChar bad;
        // A character that Windows-1251 cannot encode stops the whole write; the message carries
        // the row number.
        const auto bytes = Win1251::tryEncode(fields.join(QLatin1Char('#')) + QLatin1Char('#'), &bad);
        if (!bytes) throw AppError(QStringLiteral("Ред %1: %2").arg(n).arg(Win1251::unsupportedCharMessage(bad)));
        out += *bytes + "\r\n";
    }
    return out;
}

std::optional<std::vector<PaymentTypeTotal>> ParseRecapFile(const QByteArray& bytes)
{
    std::vector<PaymentTypeTotal> rows;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList f = Win1251::decode(line).split(QLatin1Char('#'));
        // Eight fields, each followed by "#": nothing but blanks after the last one.
        if (f.size() != 9 || !f[8].trimmed().isEmpty()) return std::nullopt;
        const auto percent = amountField(f[1]);
        const auto type = integerField(f[2]);
        const auto group = integerField(f[4]);
        const auto sw = amountField(f[5]), se = amountField(f[6]), sall = amountField(f[7]);
        if (!percent || !type || !group || !sw || !se || !sall) return std::nullopt;
        PaymentTypeTotal r;
        r.cipher = f[0].trimmed();
        r.percent = *percent;
        r.paymentTypeId = *type;
        // Only the code is trimmed; the name is kept as read, blanks included.
        r.name = f[3];
        r.group = *group;
        r.sw = *sw;
        r.se = *se;
        r.sall = *sall;
        rows.push_back(r);
    }
    // An empty or all-blank file gives an empty list, not nullopt.
    return rows;
}
