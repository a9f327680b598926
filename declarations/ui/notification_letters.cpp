/*
 * Lays out the two printed forms of the covering letter. LsLetterForm places a fixed letter on one
 * title band: employer rows from the company record, the regular and correction counts, the
 * bearer's details, date and signature lines, and a framed block for the receiving office, with y
 * moving down after each part. TemplateLetterForm prints lines already filled from a template, one
 * per detail row, after rebuilding the given memory table to hold them.
 */
#include "notification_letters.h"

#include "db/dataset.h"
#include "text/formats.h"

ReportForm LsLetterForm(const CompanyRecord& c, const notify::MarkCounts& counts, const notify::Bearer& b)
{
    ReportForm f(QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО"));
    const double w = f.printableWidth();
    // Captions take the left 70 and values the rest of the printable width.
    const double caption = 70, value = w - caption;
    ReportBand& band = f.band(BandKind::Title, 230);
    band.label(0, 0, w, 6, QStringLiteral("Приложение 2"), Bold, Qt::AlignRight | Qt::AlignVCenter)
        .label(0, 14, w, 8, QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО"), Bold, Qt::AlignCenter)
        .size(14)
        .label(0, 23, w, 6, QStringLiteral("(Подаване на уведомление по чл.62 ал.4 от Кодекса на труда)"), Plain,
               Qt::AlignCenter);
    double y = 38;
    auto row = [&](const QString& label, const QString& text) {
        // Each caption shrinks to fit its 70 width and each value is bold with only a bottom edge;
        // y moves by 8, leaving 2 between the 6-high rows.
        band.label(0, y, caption, 6, label).shrinkToFit().label(caption, y, value, 6, text, Bold).boxed(Qt::BottomEdge);
        y += 8;
    };
    band.label(0, y, w, 6, QStringLiteral("Работодател"), Bold | Underline);
    y += 8;
    row(QStringLiteral("Наименование:"), c.name);
    row(QStringLiteral("ЕИК/БУЛСТАТ:"), c.bulstat);
    row(QStringLiteral("Населено място:"), c.city);
    row(QStringLiteral("Адрес:"), c.address);
    row(QStringLiteral("Пощенски код:"), c.post);
    row(QStringLiteral("Телефон:"), c.phone);
    row(QStringLiteral("E-mail:"), c.email);
    row(QStringLiteral("ТД на НАП където е регистриран осигурителят:"), c.revenueOffice);
    y += 4;
    band.label(0, y, w, 6, QStringLiteral("Подадени уведомления"), Bold | Underline);
    y += 8;
    row(QStringLiteral("(записи) - редовни"), QString::number(counts.regular));
    row(QStringLiteral("(записи) - корекции"), QString::number(counts.corrections));
    // The deletions count always prints 0.
    row(QStringLiteral("(записи) - заличаване"), QStringLiteral("0"));
    y += 4;
    band.label(0, y, w, 6, QStringLiteral("Приносител"), Bold | Underline);
    y += 8;
    row(QStringLiteral("Име:"), b.name);
    row(QStringLiteral("ЕГН:"), b.egn);
    row(QStringLiteral("Лична карта №:"), b.idNumber);
    row(QStringLiteral("Издадена от:"), b.idIssuedBy);
    // An invalid issue date leaves the value blank.
    row(QStringLiteral("На дата:"), b.idIssued.isValid() ? FormatDate(b.idIssued) : QString());
    y += 10;
    band.label(0, y, 90, 6, QStringLiteral("Дата: ........................"))
        .label(100, y, w - 100, 6, QStringLiteral("Подпис: ........................"));
    y += 16;
    // A 24-high frame holds three lines inset by 3 on each side, at 2, 10 and 17 below its top.
    band.frame(0, y, w, 24)
        .label(3, y + 2, w - 6, 6, QStringLiteral("Попълва се от ТД на НАП"), Italic)
        .label(3, y + 10, w - 6, 6, QStringLiteral("Входящ № ........................     Дата: ........................"))
        .label(3, y + 17, w - 6, 6, QStringLiteral("Служител: ........................     Подпис: ........................"));
    return f;
}

ReportForm TemplateLetterForm(const QStringList& filled, MemTable* lines)
{
    // Closing and clearing first replaces whatever fields the table had, so each filled string
    // becomes one LINE record of up to 250 characters.
    lines->close();
    lines->clearFields();
    lines->addField(QStringLiteral("LINE"), FbColumn::Kind::Text, 250);
    lines->open();
    for (const QString& l : filled) {
        lines->append();
        lines->setValue(0, l);
        lines->post();
    }
    ReportForm f(QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО"));
    // The template lines up its blanks by character: a fixed-pitch font keeps them lined up.
    f.fontFamily = QStringLiteral("DejaVu Sans Mono");
    f.setData(lines);
    // One 3.6-high detail band prints per record, so the letter has as many printed lines as
    // filled strings.
    f.band(BandKind::Detail, 3.6).field(0, 0, f.printableWidth(), 3.6, QStringLiteral("LINE")).size(8);
    return f;
}
