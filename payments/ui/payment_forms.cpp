/*
 * Builds the three printed payment forms. Each one fills an in-memory table with one record per
 * printed unit, then lays out report bands whose expressions read that table's fields by name. Pay
 * slips get one record per slip row, with the slip's header values repeated on each record and
 * grouped by line id. The recapitulation gets one record per payment type, carrying its group's
 * totals on every row, and payment orders get two identical records per order. Values go in
 * already formatted as text, so the layout only places strings, and the returned PrintedForm pairs
 * the table with the form that points at it.
 */
#include "payment_forms.h"

#include "money/currency.h"
#include "text/formats.h"
#include "text/text_utils.h"

namespace {

using Kind = FbColumn::Kind;

// Two decimals after Round2, e.g. 1234.5 prints as "1234.50".
QString money(double v) { return QString::number(Round2(v), 'f', 2); }
// Zero prints as an empty cell rather than "0.00".
QString moneyOrEmpty(double v) { return v == 0 ? QString() : money(v); }
// Up to six significant digits inside brackets, e.g. 12.5 gives "( 12.5% )"; zero gives an empty
// string.
QString percentText(double p) { return p == 0 ? QString() : QStringLiteral("( %1% )").arg(QString::number(p, 'g', 6)); }
// Up to ten significant digits with no trailing zeros, so 21.0 prints as "21" and 10.5 as "10.5".
QString number(double v) { return QString::number(v, 'g', 10); }

// Text fields come first, each 500 characters wide, then the number fields, so field indexes
// follow that order; RecapitulationForm relies on it when it sets values by index.
std::shared_ptr<MemTable> table(const QStringList& textFields, const QStringList& numberFields = {})
{
    auto t = std::make_shared<MemTable>();
    for (const QString& f : textFields) t->addField(f, Kind::Text, 500);
    for (const QString& f : numberFields) t->addField(f, Kind::Float);
    t->open();
    return t;
}

TextExpr text(const QString& field)
{
    // Reads the named field of the record being printed, as text; numbers were already formatted
    // when the table was filled.
    return [field](const ReportContext& c) { return c.value(field).toString(); };
}

}

// ---- pay slips

PrintedForm PaySlipsForm(const PaySlips& slips)
{
    const QStringList header{"COMPANY", "MONTH_TEXT", "PERSON", "BRUTO", "BASE_BRUTO", "BASE_SOCIAL", "TAX_WITH_DOD",
                             "PRACTICE", "PERCENT_OF_SERVICES", "SALARIES", "P_SUMC"};
    const QStringList rowFields{"N_DAYS", "V_DAYS", "N_ES", "V_ES", "N_D", "V_D", "PERC_D", "V_E_D", "PERC_E_D"};
    // LINE_ID keeps a slip's records together for the group below; EMPTY marks a record that
    // carries only the slip's header.
    PrintedForm p{table(header + rowFields, {"LINE_ID", "EMPTY"}), ReportForm(QStringLiteral("Фишове"))};
    MemTable& t = *p.data;
    const QString unit = CurrencyAbbrev(CurrencyOn(slips.month));
    for (const PaySlip& s : slips.slips) {
        const QStringList head{slips.company,
                               MonthText(slips.month),
                               s.person,
                               money(s.bruto),
                               money(s.baseBruto),
                               money(s.baseSocial),
                               money(s.taxWithDod),
                               FormatDays360(s.practice),
                               QString::number(s.percentOfServices, 'f', 3),
                               s.salaries,
                               money(s.pSumc) + QLatin1Char(' ') + unit};
        // Every record repeats the slip's header values, so the group header and footer can read
        // them from whichever record is current. row.value(i) yields an empty string past the
        // row's end, which blanks every row field for an empty row.
        const auto addRecord = [&](const QStringList& row) {
            t.append();
            for (int i = 0; i < header.size(); ++i) t.setValue(header[i], head[i]);
            for (int i = 0; i < rowFields.size(); ++i) t.setValue(rowFields[i], row.value(i));
            t.setValue(QStringLiteral("LINE_ID"), s.lineId);
            t.setValue(QStringLiteral("EMPTY"), row.isEmpty() ? 1 : 0);
            t.post();
        };
        // A slip with no rows still gets one record with EMPTY set to 1, so its header and footer
        // print while its detail line is hidden.
        if (s.rows.empty()) addRecord({});
        // Each column pair prints only when the row has that part, and a zero deduction leaves its
        // amount cell empty. For example, hasD with vD 0 and percD 3 prints no amount but "( 3%
        // )".
        for (const SlipRow& r : s.rows)
            addRecord({r.hasDays ? r.nDays : QString(), r.hasDays ? number(r.vDays) : QString(), r.hasEs ? r.nEs : QString(),
                       r.hasEs ? money(r.vEs) : QString(), r.hasD ? r.nD : QString(), r.hasD ? moneyOrEmpty(r.vD) : QString(),
                       r.hasD ? percentText(r.percD) : QString(), r.hasD ? moneyOrEmpty(r.vED) : QString(),
                       r.hasD ? percentText(r.percED) : QString()});
    }
    // Rewinds the table so the report starts from its first record.
    t.first();

    ReportForm& f = p.form;
    f.setData(&t);
    f.margins = QMarginsF(12, 10, 12, 10);
    const double w = f.printableWidth();  // 186 mm
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The slip's 29 mm header band repeats whenever LINE_ID changes.
    ReportBand& h = f.group(QStringLiteral("LINE_ID"), 29);
    h.keepTogether = true;
    h.hline(0, 0.5, w, 0.3)
        .expr(0, 1.5, 120, 5, text("COMPANY"), Bold).size(10)
        .expr(120, 1.5, w - 120, 5, text("MONTH_TEXT"), Bold, right).size(10)
        .expr(0, 7, w, 5, text("PERSON"), Bold).shrinkToFit();
    const char* const amounts[][2] = {{"Брутна заплата", "BRUTO"}, {"Осиг. сума за БЗ", "BASE_BRUTO"},
                                      {"Осиг. сума соц. доб.", "BASE_SOCIAL"}, {"Облагаема с ДОД", "TAX_WITH_DOD"}};
    // The four amounts sit in 46.5 mm steps, each a 30 mm caption then a 15 mm value. The last
    // pair, i = 3, starts at 139.5 and ends at 184.5, inside the 186 mm width.
    for (int i = 0; i < 4; ++i)
        h.label(i * 46.5, 12.5, 30, 4.5, QString::fromUtf8(amounts[i][0])).size(8).shrinkToFit()
            .expr(i * 46.5 + 30, 12.5, 15, 4.5, text(QLatin1String(amounts[i][1])), Plain, right).size(8);
    // The boxed column captions at 23 mm have edges at 0, 45, 102, 136 and 161 mm, matching the
    // detail cells and vertical lines below, so moving a column means moving it in both bands.
    h.label(0, 17, 10, 4.5, QStringLiteral("Стаж")).size(8)
        .expr(10, 17, 20, 4.5, text("PRACTICE")).size(8)
        .label(32, 17, 12, 4.5, QStringLiteral("% клас")).size(8)
        .expr(44, 17, 14, 4.5, text("PERCENT_OF_SERVICES")).size(8)
        .expr(60, 17, w - 60, 4.5, text("SALARIES")).size(8).shrinkToFit()
        .label(0, 23, 45, 5.5, QStringLiteral(" Дни"), Bold).size(8).boxed()
        .label(45, 23, 57, 5.5, QStringLiteral(" Начисления"), Bold).size(8).boxed()
        .label(102, 23, 34, 5.5, QStringLiteral(" Удръжки"), Bold).size(8).boxed()
        .label(136, 23, 25, 5.5, QStringLiteral("Работник"), Bold, Qt::AlignCenter).size(8).boxed()
        .label(161, 23, 25, 5.5, QStringLiteral("Работодател"), Bold, Qt::AlignCenter).size(8).boxed();
    // The when condition hides the detail line of a slip's EMPTY record, so a slip without rows
    // prints no blank line.
    f.band(BandKind::Detail, 4.5)
        .expr(1, 0, 32, 4.5, text("N_DAYS")).size(8)
        .expr(33, 0, 11, 4.5, text("V_DAYS"), Plain, right).size(8)
        .expr(46, 0, 38, 4.5, text("N_ES")).size(8).shrinkToFit()
        .expr(84, 0, 17, 4.5, text("V_ES"), Plain, right).size(8)
        .expr(103, 0, 33, 4.5, text("N_D")).size(8).shrinkToFit()
        .expr(136, 0, 14, 4.5, text("V_D"), Plain, right).size(8)
        .expr(150, 0, 11, 4.5, text("PERC_D"), Plain, right).size(6).shrinkToFit()
        .expr(161, 0, 14, 4.5, text("V_E_D"), Plain, right).size(8)
        .expr(175, 0, 11, 4.5, text("PERC_E_D"), Plain, right).size(6).shrinkToFit()
        .vline(0, 0, 4.5).vline(45, 0, 4.5).vline(102, 0, 4.5).vline(w, 0, 4.5)
        .when([](const ReportContext& c) { return c.value(QStringLiteral("EMPTY")).toInt() == 0; });
    // Each slip closes with the amount to be received; the signature line is an empty label unless
    // the slips ask for a signature.
    f.groupFooter(0, 16)
        .hline(0, 0, w)
        .label(102, 1, 40, 5, QStringLiteral("Сума за получаване"), Bold).size(9)
        .expr(142, 1, 44, 5, text("P_SUMC"), Bold, right).size(9)
        .label(102, 8, 84, 5, slips.signature ? QStringLiteral("Подпис: ............................") : QString())
        .size(9);
    return p;
}

// ---- recapitulation

QString RecapSheetText(int kind, const QString& typeName, int number, const QDate& month, bool withAdvances)
{
    // Kind 2 names only the month. Any other kind names the sheet's type and number, e.g. typeName
    // "X" and number 3 give "от ведомост за X N 3 за " followed by the month text.
    QString text = kind == 2 ? QStringLiteral("от ведомост за изплатени заплати за ") + MonthText(month)
                             : QStringLiteral("от ведомост за %1 N %2 за %3").arg(typeName).arg(number).arg(MonthText(month));
    if (withAdvances) text += QStringLiteral(" с включени вноски за аванси");
    return text;
}

PrintedForm RecapitulationForm(const ContributionTotals& totals, const RecapHeading& heading, bool dropEmpty)
{
    // The heading's month picks the grouping, e.g. March 2020 is on or after 1 January 2013, so
    // byCode is true.
    const bool byCode = heading.month >= QDate(2013, 1, 1);
    PrintedForm p{table({"GROUP_KEY", "CIPHER", "PT_NAME", "SE", "SW", "SALL", "G_SE", "G_SW", "G_SALL"}),
                  ReportForm(QStringLiteral("Рекапитулация осигурителни вноски"))};
    MemTable& t = *p.data;
    // Grand totals are built while filling and rounded to two decimals after each addition, so
    // float error does not build up across groups.
    double se = 0, sw = 0, sall = 0;
    for (const RecapGroup& g : GroupRecap(totals, byCode, dropEmpty)) {
        se = Round2(se + g.se);
        sw = Round2(sw + g.sw);
        sall = Round2(sall + g.sall);
        for (const PaymentTypeTotal& r : g.rows) {
            t.append();
            // Every row of a group carries the group's totals, so the group footer finds them on
            // whichever record it reads. The values are listed in the table's field order because
            // they are set by index.
            const QStringList values{g.key, r.cipher, r.name, money(r.se), money(r.sw), money(r.sall),
                                     money(g.se), money(g.sw), money(g.sall)};
            for (int i = 0; i < values.size(); ++i) t.setValue(i, values[i]);
            t.post();
        }
    }
    t.first();

    ReportForm& f = p.form;
    f.setData(&t);
    const double w = f.printableWidth();
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    f.band(BandKind::Title, 30)
        .label(0, 0, w, 6, heading.company, Bold).size(11)
        .label(0, 8, w, 7, QStringLiteral("Рекапитулация осигурителни вноски"), Bold, Qt::AlignCenter).size(13)
        .label(0, 15, w, 6, heading.sheetText, Plain, Qt::AlignCenter).size(10).shrinkToFit()
        .label(0, 22, w, 5, QStringLiteral("Суми в ") + CurrencyAbbrev(CurrencyOn(heading.month)), Italic, right).size(8);
    // Columns start at 0, 25, 107, 132 and 157 mm in the header, detail, group footer and summary
    // alike; changing one means changing all four.
    f.band(BandKind::ColumnHeader, 7)
        .label(0, 0, 25, 7, QStringLiteral("Код вид плащане"), Bold).size(8).wrap().boxed()
        .label(25, 0, 82, 7, QStringLiteral("Плащане"), Bold).size(8).boxed()
        .label(107, 0, 25, 7, QStringLiteral("Работодател"), Bold, right).size(8).boxed()
        .label(132, 0, 25, 7, QStringLiteral("Работник"), Bold, right).size(8).boxed()
        .label(157, 0, w - 157, 7, QStringLiteral("Общо"), Bold, right).size(8).boxed();
    // Groups records by GROUP_KEY with a header of zero height, so only the group footer marks
    // each group.
    f.group(QStringLiteral("GROUP_KEY"), 0);
    ReportBand& d = f.band(BandKind::Detail, 6);
    d.expr(0, 0, 25, 6, text("CIPHER")).size(9).boxed()
        .expr(25, 0, 82, 6, text("PT_NAME")).size(8).shrinkToFit().boxed()
        .expr(107, 0, 25, 6, text("SE"), Plain, right).size(9).boxed()
        .expr(132, 0, 25, 6, text("SW"), Plain, right).size(9).boxed()
        .expr(157, 0, w - 157, 6, text("SALL"), Plain, right).size(9).boxed();
    d.stretch = false;
    f.groupFooter(0, 8)
        .label(25, 0, 82, 6, QStringLiteral("Общо:"), Bold).size(9)
        .expr(107, 0, 25, 6, text("G_SE"), Bold, right).size(9)
        .expr(132, 0, 25, 6, text("G_SW"), Bold, right).size(9)
        .expr(157, 0, w - 157, 6, text("G_SALL"), Bold, right).size(9);
    // The summary prints the grand totals as fixed labels computed while filling, not as
    // expressions over the table, followed by the three signer lines.
    f.band(BandKind::Summary, 52)
        .hline(0, 1, w, 0.4)
        .label(25, 2, 82, 7, QStringLiteral("Общо:"), Bold).size(10)
        .label(107, 2, 25, 7, money(se), Bold, right).size(10)
        .label(132, 2, 25, 7, money(sw), Bold, right).size(10)
        .label(157, 2, w - 157, 7, money(sall), Bold, right).size(10)
        .label(0, 16, 60, 6, heading.managerOffice).size(10)
        .label(60, 16, 60, 6, QStringLiteral("Подпис:..................")).size(10)
        .label(120, 16, w - 120, 6, heading.manager).size(10)
        .label(0, 26, 60, 6, QStringLiteral("Главен счетоводител")).size(10)
        .label(60, 26, 60, 6, QStringLiteral("Подпис:..................")).size(10)
        .label(120, 26, w - 120, 6, heading.clerk).size(10)
        .label(0, 36, 60, 6, QStringLiteral("Касиер")).size(10)
        .label(60, 36, 60, 6, QStringLiteral("Подпис:..................")).size(10)
        .label(120, 36, w - 120, 6, heading.cash).size(10);
    f.band(BandKind::PageFooter, 6).pageNumber(0, 0, w, 6);
    return p;
}

// ---- payment orders

namespace {

// The captions of the form's rows, printed small above the cells.
const char* const kOrderCaptions[OrderGrid::kRows] = {
    "Платете на - име на бенефициента",
    "IBAN на бенефициента                                                 BIC на банката на бенефициента",
    "При банка - име на банката на бенефициента                                        Вид плащане",
    "                                                    Вид валута       Сума",
    "Словом",
    "Основание за плащане",
    "Още пояснения",
    "Вид на документа, по който се плаща",
    "Период, за който се плаща:     от дата                               до дата",
    "Задължено лице - наименование на юридическото лице или трите имена на физическото лице",
    "ЕИК/код по БУЛСТАТ",
    "Наредител - наименование на юридическото лице или трите имена на физическото лице",
    "IBAN на наредителя                                                   BIC на банката на наредителя",
    "Платежна система                                Такси",
};

}

// Fills two identical records per order, one for each printed copy. Each grid row's text goes in
// R<n>, any free text for that row in F<n>, and the currency note in NOTE.
PrintedForm PaymentOrdersForm(const BudgetOrders& orders)
{
    QStringList fields;
    for (int r = 0; r < OrderGrid::kRows; ++r) fields << QStringLiteral("R%1").arg(r) << QStringLiteral("F%1").arg(r);
    fields << QStringLiteral("NOTE");
    PrintedForm p{table(fields), ReportForm(QStringLiteral("Платежни нареждания за бюджета"))};
    MemTable& t = *p.data;
    for (const PaymentOrder& o : orders.orders) {
        const OrderGrid g = PaymentOrderGrid(o, orders.company);
        for (int copy = 0; copy < 2; ++copy) {
            t.append();
            for (int r = 0; r < OrderGrid::kRows; ++r) {
                t.setValue(QStringLiteral("R%1").arg(r), g.rows[size_t(r)]);
                // Only some rows have a freeText entry; the others store an empty F field, which
                // makes that row print in cells.
                const auto free = g.freeText.find(r);
                t.setValue(QStringLiteral("F%1").arg(r), free == g.freeText.end() ? QString() : free->second);
            }
            t.setValue(QStringLiteral("NOTE"), orders.currency.conversionNote());
            t.post();
        }
    }
    t.first();

    ReportForm& f = p.form;
    f.setData(&t);
    f.margins = QMarginsF(15, 10, 10, 10);
    // Each grid row is 8.4 mm: a 2.8 mm caption strip above 5.6 mm cells, each cell 5 mm wide.
    const double cell = 5.0, rowH = 8.4, cellH = 5.6;
    ReportBand& b = f.band(BandKind::Detail, 138);
    b.label(0, 0, 175, 6, QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ / ВНОСНА БЕЛЕЖКА за плащане от/към бюджета"), Bold, Qt::AlignCenter)
        .size(10);
    for (int r = 0; r < OrderGrid::kRows; ++r) {
        // For example, r = 2 gives y = 23.8, with its cells from 26.6 to 32.2 mm.
        const double y = 7 + r * rowH;
        const QString rowField = QStringLiteral("R%1").arg(r), freeField = QStringLiteral("F%1").arg(r);
        b.label(0, y, 175, rowH - cellH, QString::fromUtf8(kOrderCaptions[r])).size(5);
        const Condition inCells = [freeField](const ReportContext& c) { return c.value(freeField).toString().isEmpty(); };
        // Cell k shows the k-th character of the row's text, or nothing past its end; the cells
        // print only when the row's free text is empty.
        for (int k = 0; k < OrderGrid::kCells; ++k)
            b.expr(k * cell, y + rowH - cellH, cell, cellH,
                   [rowField, k](const ReportContext& c) { return c.value(rowField).toString().mid(k, 1); }, Plain,
                   Qt::AlignCenter)
                .size(9)
                .boxed()
                .when(inCells);
        // With free text the row prints as one wide box instead of cells; the two conditions are
        // opposite, so exactly one of them shows per row.
        b.expr(0, y + rowH - cellH, 175, cellH, text(freeField), Plain)
            .size(9)
            .shrinkToFit()
            .boxed()
            .when([freeField](const ReportContext& c) { return !c.value(freeField).toString().isEmpty(); });
    }
    // The note sits 0.5 mm below the last grid row.
    b.expr(0, 7 + OrderGrid::kRows * rowH + 0.5, 175, 5, text("NOTE"), Italic).size(7);
    return p;
}
