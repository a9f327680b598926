/*
 * Turns composed accounting entries into an in-memory table and lays out the printed operation
 * over it. AccOperationForm reads the fields DT, KT and Suma, so its table is the one
 * AccResultTable builds, and that table must live while the form is shown.
 */
#include "acc_print.h"

#include "db/dataset.h"
#include "money/currency.h"

MemTable* AccResultTable(const std::vector<AccResultLine>& lines, QObject* parent)
{
    auto* t = new MemTable(parent);
    t->addField(QStringLiteral("DT"), FbColumn::Kind::Text, 50, QStringLiteral("Сметка ДЕБИТ"));
    t->addField(QStringLiteral("KT"), FbColumn::Kind::Text, 50, QStringLiteral("Сметка КРЕДИТ"));
    t->addField(QStringLiteral("Suma"), FbColumn::Kind::Float, 0, QStringLiteral("Сума"));
    t->fieldSettings(QStringLiteral("Suma")).displayFormat = QStringLiteral("0.00");
    // The table is opened after its fields are declared and before any row is appended; each row
    // is posted on its own.
    t->open();
    for (const AccResultLine& l : lines) {
        t->append();
        t->setValue(QStringLiteral("DT"), l.debit);
        t->setValue(QStringLiteral("KT"), l.credit);
        t->setValue(QStringLiteral("Suma"), l.amount);
        t->post();
    }
    // Rewinds to the first row so the form and any grid start at the top.
    t->first();
    return t;
}

ReportForm AccOperationForm(const AccCompany& company, const QString& title, const QDate& month, MemTable* lines)
{
    ReportForm f(title);
    f.setData(lines);
    const double w = f.printableWidth();
    f.band(BandKind::Title, 22)
        .label(0, 0, w, 6, company.name, Bold)
        .label(0, 8, w, 7, title, Bold, Qt::AlignHCenter | Qt::AlignVCenter)
        .size(11)
        .label(0, 15, w, 6, QStringLiteral("Сумите са в ") + CurrencyAbbrev(CurrencyOn(month)), Plain, Qt::AlignRight | Qt::AlignVCenter);
    f.band(BandKind::ColumnHeader, 7)
        .label(0, 0, 70, 7, QStringLiteral("Дебит"), Bold).boxed()
        .label(70, 0, 70, 7, QStringLiteral("Кредит"), Bold).boxed()
        .label(140, 0, w - 140, 7, QStringLiteral("Сума"), Bold, Qt::AlignRight | Qt::AlignVCenter).boxed();
    // Detail fields sit 1 unit inside the header boxes above them; for example, the debit field
    // starts at 1 with width 68 inside the box from 0 to 70.
    f.band(BandKind::Detail, 6)
        .field(1, 0, 68, 6, QStringLiteral("DT"))
        .field(71, 0, 68, 6, QStringLiteral("KT"))
        .number(140, 0, w - 141, 6, QStringLiteral("Suma"), QStringLiteral("0.00"));
    const QString line = QStringLiteral("Подпис:.........................................................................");
    // Signatures: the manager's office beside a signature line with the manager's name under it,
    // then the chief accountant's line with the clerk's name under it.
    f.band(BandKind::Summary, 40)
        .hline(0, 1, w)
        .label(0, 8, 60, 6, company.bosOffice)
        .label(60, 8, w - 60, 6, line)
        .label(60, 14, w - 60, 6, company.bos)
        .label(0, 24, 60, 6, QStringLiteral("Главен счетоводител"))
        .label(60, 24, w - 60, 6, line)
        .label(60, 30, w - 60, 6, company.clerk);
    f.band(BandKind::PageFooter, 6).pageNumber(0, 0, w, 6);
    return f;
}
