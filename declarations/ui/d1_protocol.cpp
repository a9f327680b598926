/*
 * Lays out the handover protocol and the power of attorney on one title band, stacking labels from
 * the top by a running y offset. Blank text and invalid dates print as a row of dots so the paper
 * can be completed by hand. The record count is printed as given. The bearer's and
 * representative's particulars come from the people block passed in.
 */
#include "d1_protocol.h"

#include "text/formats.h"

namespace {

const QString kDots = QStringLiteral("........................................");

// An invalid date, such as an empty end of the month range, prints as dots instead of a month
// name.
QString monthText(const QDate& m)
{
    return m.isValid() ? MonthText(m) + QStringLiteral(" г.") : kDots;
}

// Returns the trimmed text, or the dots when nothing but spaces is left; for example "  " prints
// as dots and " Sofia " as "Sofia".
QString orDots(const QString& text)
{
    return text.trimmed().isEmpty() ? kDots : text.trimmed();
}

// District, town and street, those given.
QString address(const QStringList& parts)
{
    // Blank parts are dropped before joining, so a missing district gives "town, street" with no
    // empty comma, and all three blank gives the dots.
    QStringList given;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) given.append(part.trimmed());
    return orDots(given.join(QStringLiteral(", ")));
}

QString dateOrDots(const QDate& d)
{
    return d.isValid() ? FormatDate(d) + QStringLiteral(" г.") : kDots;
}

}   // namespace

void BuildD1Protocol(ReportForm& form, const D1ProtocolPeople& p, const D1MonthRange& months, int records)
{
    // Each line() call draws a wrapped, full-width label of height h at y and then moves y down by
    // h. The separate y += steps only add gaps between sections. The band is asked for a height of
    // 250.
    const double w = form.printableWidth();
    ReportBand& b = form.band(BandKind::Title, 250);
    double y = 0;
    auto line = [&](const QString& text, int style = Plain, double h = 6, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        b.label(0, y, w, h, text, style, a).wrap();
        y += h;
    };
    const Qt::Alignment center = Qt::AlignHCenter | Qt::AlignVCenter;
    // The titles are drawn directly rather than through line() because they need a larger font and
    // their own height and gap.
    b.label(0, y, w, 10, QStringLiteral("ПРОТОКОЛ"), Bold, center).size(16);
    y += 11;
    line(QStringLiteral("за предаване на декларации образец № 1 „Данни за осигуреното лице“"), Plain, 6, center);
    y += 4;
    line(QStringLiteral("Осигурител: ") + orDots(p.companyName), Bold);
    line(QStringLiteral("ЕИК/БУЛСТАТ: ") + orDots(p.bulstat));
    y += 4;
    line(QStringLiteral("1. Данни на електронен носител"), Bold);
    // The electronic and the paper sections show the same month range; only the electronic one
    // gets a count, and the sheet count is left for hand entry.
    line(QStringLiteral("от месец ") + monthText(months.first) + QStringLiteral("   до месец ") + monthText(months.last));
    line(QStringLiteral("Брой записи: ") + QString::number(records));
    y += 2;
    line(QStringLiteral("2. Данни на хартиен носител"), Bold);
    line(QStringLiteral("от месец ") + monthText(months.first) + QStringLiteral("   до месец ") + monthText(months.last));
    line(QStringLiteral("Брой листове: ") + kDots);
    y += 6;
    // Signature fields split the width in two halves: the left one for the person handing over,
    // the right one for the receiver.
    b.label(0, y, w / 2, 6, QStringLiteral("Предал: ") + kDots);
    b.label(w / 2, y, w / 2, 6, QStringLiteral("Приел: ") + kDots);
    y += 7;
    b.label(0, y, w / 2, 6, QStringLiteral("Дата: ") + kDots);
    b.label(w / 2, y, w / 2, 6, QStringLiteral("Дата: ") + kDots);
    y += 14;
    b.hline(0, y, w);
    y += 6;

    b.label(0, y, w, 10, QStringLiteral("ПЪЛНОМОЩНО"), Bold, center).size(14);
    y += 12;
    // The authorisation sentence gets a height of 18, and the bearer's 12, so the wrapped text has
    // room for several lines before y moves on.
    line(QStringLiteral("Долуподписаният ") + orDots(p.bos) + QStringLiteral(", ЕГН ") + orDots(p.bosEgn) +
             QStringLiteral(", с адрес: ") + address({p.bosDistrict, p.bosCity, p.bosAddress}) +
             QStringLiteral(", лична карта № ") + orDots(p.bosLkNumber) + QStringLiteral(", издадена на ") +
             dateOrDots(p.bosLkDate) + QStringLiteral(" от ") + orDots(p.bosLkFrom) +
             QStringLiteral(", в качеството си на представляващ ") + orDots(p.companyName) + QStringLiteral(", ЕИК/БУЛСТАТ ") +
             orDots(p.bulstat),
         Plain, 18);
    y += 2;
    line(QStringLiteral("УПЪЛНОМОЩАВАМ:"), Bold);
    line(orDots(p.bearerName) + QStringLiteral(", ЕГН ") + orDots(p.bearerEgn) + QStringLiteral(", с адрес: ") +
             address({p.bearerDistrict, p.bearerCity, p.bearerAddress}) +
             QStringLiteral(", лична карта № ") + orDots(p.bearerLkNumber) + QStringLiteral(", издадена на ") +
             dateOrDots(p.bearerLkDate) + QStringLiteral(" от ") + orDots(p.bearerLkFrom),
         Plain, 12);
    y += 2;
    line(QStringLiteral("да предаде от мое име данните по декларации образец № 1 за посочения период и да получи протокола "
                        "за тяхното приемане."),
         Plain, 12);
    y += 10;
    b.label(0, y, w / 2, 6, QStringLiteral("Дата: ") + kDots);
    b.label(w / 2, y, w / 2, 6, QStringLiteral("Упълномощител: ") + kDots);
}
