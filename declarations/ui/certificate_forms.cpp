/*
 * Lays out the printed certificates and declarations the employer hands out: tax certificates,
 * income certificates, the unemployment declaration and the account of paid sums. Page wraps one
 * ReportForm and adds detail bands to it from the top down, so the order of calls is the order on
 * paper. Each form builder combines the same pieces: an employer header, a centred title, the
 * person, the figures as captioned amounts or boxed tables, a conversion note, and a foot with
 * signature lines. Every amount on one form carries the currency abbreviation its Page was made
 * with.
 */
#include "certificate_forms.h"

#include "certificate_data.h"

#include "text/formats.h"
#include "text/text_utils.h"

#include <functional>

namespace {

// Thirty dots serve as a blank to fill in by hand; dotted() uses the first 14.
const QString kDots = QStringLiteral("..............................");

// A missing key gives an empty string, and the value is trimmed.
QString text(const QVariantHash& h, const char* key) { return h.value(QLatin1String(key)).toString().trimmed(); }
QString amount(double x) { return FormatFloat(QStringLiteral("0.00"), x); }
// A null date prints nothing, so a missing card date leaves a gap instead of an invalid date.
QString dateText(const QVariant& v) { return v.isNull() ? QString() : FormatDate(v.toDate()); }

// A form written line after line, each line a band that grows with its text.
class Page {
public:
    // The width is read once and every band is laid out against it. The abbreviation is fixed for
    // the page, so all amount lines show the same currency.
    Page(ReportForm& f, Currency c) : m_f(f), m_w(f.printableWidth()), m_abbrev(CurrencyAbbrev(c)) {}
    double width() const { return m_w; }
    // A band 5 high that stretches with the wrapped text. Vertical centring is always added to the
    // given alignment.
    void line(const QString& t, int style = Plain, Qt::Alignment a = Qt::AlignLeft, double size = 9.5)
    {
        m_f.band(BandKind::Detail, 5).stretching().label(0, 0, m_w, 5, t, style, a | Qt::AlignVCenter).size(size).wrap();
    }
    // A gap of 2 comes before and after. All lines are bold and centred; the first is size 13 and
    // the rest size 10.
    void title(const QStringList& lines)
    {
        gap(2);
        for (int i = 0; i < lines.size(); ++i) line(lines[i], Bold, Qt::AlignHCenter, i == 0 ? 13 : 10);
        gap(2);
    }
    // A caption and its value on one line.
    void pair(const QString& caption, const QString& value, double captionWidth = 60)
    {
        m_f.band(BandKind::Detail, 5)
            .stretching()
            .label(0, 0, captionWidth, 5, caption).size(9.5).wrap()
            .label(captionWidth, 0, m_w - captionWidth, 5, value, Bold).size(9.5).wrap();
    }
    // A numbered line of a certificate: the caption, the amount and the currency.
    void amountLine(const QString& caption, const QString& value, bool withCurrency = true)
    {
        const double right = 40;
        ReportBand& b = m_f.band(BandKind::Detail, 5.5).stretching();
        b.label(0, 0, m_w - right - 2, 5.5, caption).size(9).wrap();
        b.label(m_w - right, 0, right - 10, 5.5, value, Bold, Qt::AlignRight | Qt::AlignVCenter).size(9.5);
        if (withCurrency) b.label(m_w - 9, 0, 9, 5.5, m_abbrev).size(9);
    }
    void money(const QString& caption, double x) { amountLine(caption, amount(x)); }
    // A blank of dots where the form expects a handwritten figure, with no currency after it.
    void dotted(const QString& caption) { amountLine(caption, kDots.left(14), false); }
    void gap(double h = 3) { m_f.band(BandKind::Detail, h); }
    // The positions are fixed: the position title from 0, the dots from 72 and the name from 125
    // to the right edge.
    void signature(const QString& position, const QString& name)
    {
        m_f.band(BandKind::Detail, 10)
            .label(0, 3, 70, 6, position).size(9.5)
            .label(72, 3, 50, 6, kDots).size(9.5)
            .label(125, 3, m_w - 125, 6, name).size(9.5);
    }
    // A table: one band per row, cells boxed; `widths` sum to at most the page width.
    // Figures stand to the right, the first column's text to the left, headings centred.
    void tableRow(const QStringList& cells, const QVector<double>& widths, int style = Plain, double h = 5.5)
    {
        ReportBand& b = m_f.band(BandKind::Detail, h);
        double x = 0;
        for (int i = 0; i < cells.size(); ++i) {
            bool figure = false;
            // A cell counts as a figure when, with its spaces removed, it parses as a number. "1
            // 234.50" does, and so does a row number such as "9". An empty cell does not. The
            // remove runs on a copy, leaving the printed text unchanged.
            QString(cells[i]).remove(QLatin1Char(' ')).toDouble(&figure);
            Qt::Alignment a = Qt::AlignHCenter;
            // In a bold row every cell is centred, figures included. Elsewhere figures go right,
            // and the first column's text goes left.
            if (style != Bold && figure) a = Qt::AlignRight;
            else if (style != Bold && i == 0) a = Qt::AlignLeft;
            b.label(x, 0, widths[i], h, cells[i], style, a | Qt::AlignVCenter).size(9).wrap().boxed();
            x += widths[i];
        }
    }
    // Prints nothing when ConversionNote has nothing to say for these amounts.
    void note(const CertificateCurrency& money)
    {
        const QString n = ConversionNote(money);
        if (!n.isEmpty()) line(n, Italic, Qt::AlignLeft, 8.5);
    }

private:
    ReportForm& m_f;
    double m_w;
    QString m_abbrev;
};

QString personLine(const CertificateParties& p) { return PersonFullName(p.person); }

// The header of the tax forms. The outgoing number is left as dots, and the issue date is the
// parties' today.
void employerTax(Page& s, const CertificateParties& p, const QString& nameCaption)
{
    s.line(nameCaption, Plain, Qt::AlignLeft, 8);
    s.line(text(p.company, "NAME"), Bold, Qt::AlignLeft, 11);
    s.pair(QStringLiteral("ЕИК:"), text(p.company, "BULSTAT"), 50);
    s.pair(QStringLiteral("ТД на НАП:"), text(p.company, "TP_NOI"), 50);
    s.pair(QStringLiteral("Адрес за кореспонденция:"), PostalAddress(p.company, "CITY_NAME"), 50);
    s.pair(QStringLiteral("Изходящ номер:"), kDots, 50);
    s.pair(QStringLiteral("Дата на издаване:"), FormatDate(p.today), 50);
}

// The foot of the tax forms. The date of handing over is left blank; then come the boss's
// signature, the recipient's line under `whoSigns` with a caption 110 wide, and a blank for an
// authorised person.
void footTax(Page& s, const CertificateParties& p, const QString& whoSigns)
{
    s.gap(5);
    s.pair(QStringLiteral("Дата на предоставяне: "), kDots, 50);
    s.signature(text(p.company, "BOS_OFFICE"), text(p.company, "BOS"));
    s.pair(whoSigns, kDots, 110);
    s.pair(QStringLiteral("Упълномощено лице:"), kDots + QStringLiteral("   ЕГН: ") + kDots, 50);
}

// The shorter header of the income certificates: name, address and registration number only.
void employerCertificate(Page& s, const CertificateParties& p)
{
    s.line(text(p.company, "NAME"), Bold, Qt::AlignLeft, 11);
    s.line(PostalAddress(p.company, "CITY_NAME"));
    s.pair(QStringLiteral("БУЛСТАТ"), text(p.company, "BULSTAT"), 25);
}

// `lead` runs straight into the person's full name in bold. The identity-card line follows, then
// `addressCaption` with the person's address.
void personWithCard(Page& s, const CertificateParties& p, const QString& lead, const QString& addressCaption)
{
    s.line(lead + personLine(p), Bold);
    s.line(QStringLiteral("ЕГН ") + text(p.person, "EGN") + QStringLiteral(", ЛК № ") + text(p.person, "LK_NUMBER") +
           QStringLiteral(" издадена на ") + dateText(p.person.value(QStringLiteral("LK_DATE"))) + QStringLiteral(" от ") +
           text(p.person, "LK_FROM"));
    s.line(addressCaption + PostalAddress(p.person, "TOWN_NAME"));
}

void footCertificate(Page& s, const CertificateParties& p)
{
    s.gap(6);
    s.pair(QStringLiteral("Дата:"), FormatDate(p.today), 20);
    s.line(text(p.company, "CITY_NAME"));
    s.signature(text(p.company, "BOS_OFFICE"), text(p.company, "BOS"));
}

// `sentence` continues the text after the year, so it starts with the word that follows it.
void incomeHeader(Page& s, const CertificateParties& p, int year, const QString& sentence)
{
    s.line(QStringLiteral("Настоящата служебна бележка се издава на ") + personLine(p) + QStringLiteral(", ЕГН: ") +
           text(p.person, "EGN"));
    s.line(QStringLiteral("в уверение на това, че през ") + QString::number(year) + QStringLiteral(" ") + sentence);
}

// A bold heading row 9 high, then one value row. Each code column is 32 wide and the caption
// column takes what is left: 84 on a 180 page with three columns, 52 with four. Only column
// `filled` gets the amount; the others stay empty boxes.
void codeGrid(Page& s, const QStringList& columns, int filled, const QString& caption, double value)
{
    const double w = s.width();
    const double first = w - 32 * columns.size();
    QVector<double> widths{first};
    for (int i = 0; i < columns.size(); ++i) widths << 32;
    s.tableRow(QStringList{QString()} + columns, widths, Bold, 9);
    QStringList cells{caption};
    for (int i = 0; i < columns.size(); ++i) cells << (i == filled ? amount(value) : QString());
    s.tableRow(cells, widths);
}

QString month(const QDate& d) { return MonthText(d); }

}

// The tax certificate for income from employment. The three statement boxes are printed unticked.
// The taxable income goes under code 101. Items with no figure here are printed as dots to fill
// in.
ReportForm SBDodNewForm(const CertificateParties& p, const DodFigures& f)
{
    ReportForm form(QStringLiteral("Служебна бележка"));
    Page s(form, f.money.currency);
    employerTax(s, p, QStringLiteral("НАИМЕНОВАНИЕ/ИМЕ НА РАБОТОДАТЕЛЯ"));
    s.title({QStringLiteral("С Л У Ж Е Б Н А   Б Е Л Е Ж К А"), QStringLiteral("за доходи от трудови правоотношения"),
             QStringLiteral("по чл. 45, ал. 2, т. 1, 2 и 3 от ЗДДФЛ")});
    // The literals go through fromUtf8, so the source must be saved in UTF-8 for the text to come
    // out right.
    for (const char* box : {"Служебната бележка се издава при прекратяване на трудовото правоотношение",
                            "Служебната бележка се издава за доход от правоотношение по § 1, т. 26, буква „и“ от ДР на ЗДДФЛ",
                            "Не сте работодател по основно трудово правоотношение на лицето към 31 декември на данъчната година"})
        s.line(QStringLiteral("☐  ") + QString::fromUtf8(box), Plain, Qt::AlignLeft, 8.5);
    s.gap();
    incomeHeader(s, p, f.year, QStringLiteral("година е придобил/а облагаем доход от трудови правоотношения, както следва:"));
    codeGrid(s, {QStringLiteral("Доходи с код 101"), QStringLiteral("Доходи с код 102"), QStringLiteral("Доходи с код 103")}, 0,
             QStringLiteral("1.Облагаем доход по чл.24 от ЗДДФЛ"), f.taxable);
    s.money(QStringLiteral("2. Удържани задължителни осигурителни вноски по реда на КСО и ЗЗО"), f.contributions);
    s.dotted(QStringLiteral("3. Удържани вноски за  задължително осигуряване в чужбина"));
    s.dotted(QStringLiteral("4. Авансово внесени чрез дружеството осигурителни вноски, които самоосигуряващото се лице е "
                            "задължено да прави за своя сметка по реда на КСО и ЗЗО"));
    s.money(QStringLiteral("5. Данъчно облекчение за лица с намалена работоспособност"), f.invalidRelief);
    s.money(QStringLiteral("6. Данъчно облекчение за лични вноски за доброволно осигуряване, удържани при изплащане на дохода "
                           "- чл. 19, ал. 2 от ЗДДФЛ"),
            f.otherReductions);
    s.dotted(QStringLiteral("7. Данъчно облекчение за лични вноски за доброволно здравно осигуряване и за застраховки "
                            "\"Живот\", удържани при изплащане на дохода - чл. 19, ал. 2 от ЗДДФЛ - чл. 18, ал. 2 от ЗДДФЛ"));
    s.line(QStringLiteral("8. Суми за дарения, удържани при изплащане на дохода"), Plain, Qt::AlignLeft, 9);
    s.dotted(QStringLiteral("8.1. дарения в полза на лица, изброени в чл. 22, ал. 1, т. 1 от ЗДДФЛ"));
    s.dotted(QStringLiteral("8.2. дарения за културата"));
    s.dotted(QStringLiteral("8.3. дарения в полза на лица, изброени в чл. 22, ал. 1, т. 3 от ЗДДФЛ"));
    s.money(QStringLiteral("9.  Авансово удържан данък по реда на чл. 42 от ЗДДФЛ"), f.dod);
    s.note(f.money);
    footTax(s, p, QStringLiteral("Подпис на лицето, на което е предоставена служебната бележка:"));
    return form;
}

// The certificate of the annual equalisation issued by the main employer. Items 4 and 5 both show
// income less contributions. Items 8 to 10.3 show "--", and item 3 is left empty without a
// currency.
ReportForm SBDodNew1Form(const CertificateParties& p, const Dod1Figures& f)
{
    ReportForm form(QStringLiteral("Служебна бележка"));
    Page s(form, f.base.money.currency);
    employerTax(s, p, QStringLiteral("НАИМЕНОВАНИЕ/ИМЕ НА РАБОТОДАТЕЛЯ"));
    s.title({QStringLiteral("С Л У Ж Е Б Н А   Б Е Л Е Ж К А"), QStringLiteral("за доходи от трудови правоотношения"),
             QStringLiteral("чл.45 ал.1 и ал.2 т.4 от ЗДДФЛ")});
    // The year of the certificate, never a fixed decade.
    s.line(QStringLiteral("Настоящата служебна бележка се издава от работодателя по основното трудово правоотношение към ") +
           FormatDate(QDate(f.base.year, 12, 31)) + QStringLiteral(" г. на:"));
    s.line(personLine(p) + QStringLiteral(", ЕГН: ") + text(p.person, "EGN"), Bold);
    s.line(QStringLiteral("в уверение на това, че през ") + QString::number(f.base.year) +
           QStringLiteral(" година е придобил/а облагаем доход от трудови правоотношения, както следва:"));
    codeGrid(s, {QStringLiteral("Доходи с код 101"), QStringLiteral("Доходи с код 103")}, 0,
             QStringLiteral("1.Облагаем доход по чл.24 от ЗДДФЛ"), f.base.taxable);
    s.money(QStringLiteral("2. Удържани задължителни осигурителни вноски по реда на КСО и ЗЗО"), f.base.contributions);
    s.amountLine(QStringLiteral("3. Удържани вноски за  задължително осигуряване в чужбина"), QString(), false);
    s.money(QStringLiteral("4. Годишна данъчна основа по чл. 25, ал. 1 и 3 от ЗДДФЛ"), f.incomeLessContributions);
    s.money(QStringLiteral("5. Годишна данъчна основа по чл. 49, ал. 1 от ЗДДФЛ"), f.incomeLessContributions);
    s.money(QStringLiteral("6. Данъчно облекчение за лица с намалена работоспособност"), f.base.invalidRelief);
    s.money(QStringLiteral("7. Данъчно облекчение за лични вноски за доброволно осигуряване, удържани при изплащане на дохода "
                           "- чл. 19, ал. 2 от ЗДДФЛ"),
            f.base.otherReductions);
    const QString none = QStringLiteral("--");
    s.amountLine(QStringLiteral("8. Данъчно облекчение за лични вноски за доброволно здравно осигуряване и за застраховки "
                                "\"Живот\", удържани при изплащане на дохода"), none, false);
    s.amountLine(QStringLiteral("9. Данъчно облекчение за лични вноски за осигурит. стаж при пенсиониране по чл. 20 от ЗДДФЛ"),
                 none, false);
    s.line(QStringLiteral("10. Данъчно облекчение за дарения по чл. 22 от ЗДДФЛ (до 65% от сумата на ред 5), в т.ч. за:"),
           Plain, Qt::AlignLeft, 9);
    s.amountLine(QStringLiteral("10.1. дарения в полза на лица, изброени в чл. 22, ал. 1, т. 1 от ЗДДФЛ"), none, false);
    s.amountLine(QStringLiteral("10.2. дарения за културата"), none, false);
    s.amountLine(QStringLiteral("10.3. дарения в полза на лица, изброени в чл. 22, ал. 1, т. 3 от ЗДДФЛ"), none, false);
    s.money(QStringLiteral("11. Данъчно облекчение за деца по чл. 22в от ЗДДФЛ"), f.minusTaxable);
    s.money(QStringLiteral("12. Данъчно облекчение за деца с увреждания по чл. 22г от ЗДДФЛ"), f.minusTaxableS);
    s.money(QStringLiteral("13. Годишна данъчна основа след намаленията"), f.taxBase);
    s.money(QStringLiteral("14. Дължим годишен данък"), f.annualTax);
    s.money(QStringLiteral("15.  Авансово удържан данък по реда на чл. 42 от ЗДДФЛ"), f.base.dod);
    // The difference is printed with no decimals, in line with the whole-unit rounding of REST.
    s.amountLine(QStringLiteral("16. Разлика между ред 14 и ред 15(Сумата се закръглява към всеки пълен лев)"),
                 FormatFloat(QStringLiteral("0"), f.difference));
    // Items 17 and 18 come from due() and refund() of the figures; the form does not choose
    // between them itself.
    s.money(QStringLiteral("17. Сума по ред 16, удържана от лицето до 31 януари на следващата година"), f.due());
    s.money(QStringLiteral("18. Сума по ред 16, възстановена на лицето до 31 януари на следващата година"), f.refund());
    s.money(QStringLiteral("19. Годишен данък за доходите от трудови правоотношения"), f.total);
    s.note(f.base.money);
    footTax(s, p, QStringLiteral("Подпис на лицето, на което е предоставена служебната бележка:"));
    return form;
}

namespace {

// The shared body of the income certificates. `cells(i)` is called once for each i from 0 to count
// - 1, in order. `heads` and every row must fit `widths`.
ReportForm incomeCertificate(const CertificateParties& p, const CertificateCurrency& money, const QStringList& heads,
                             const QVector<double>& widths, const std::function<QStringList(int)>& cells, int count)
{
    ReportForm form(QStringLiteral("Удостоверение"));
    Page s(form, money.currency);
    employerCertificate(s, p);
    s.title({QStringLiteral("У Д О С Т О В Е Р Е Н И Е")});
    personWithCard(s, p, QStringLiteral("Настоящото удостоверение се издава на "), QStringLiteral("живущ/а/ на адрес "));
    s.line(QStringLiteral("в уверение на това, че е получил/а/ доходи както следва:"));
    s.gap(2);
    s.tableRow(heads, widths, Bold, 9);
    for (int i = 0; i < count; ++i) s.tableRow(cells(i), widths);
    s.line(QStringLiteral("Сумите са в ") + CurrencyAbbrev(money.currency), Plain, Qt::AlignRight, 8.5);
    s.note(money);
    footCertificate(s, p);
    return form;
}

}

// Three columns: month, gross income and amount to be paid.
ReportForm SBDForm(const CertificateParties& p, const std::vector<IncomeRow>& rows, const CertificateCurrency& money)
{
    return incomeCertificate(p, money, {QStringLiteral("Месец и година"), QStringLiteral("Брутен доход"), QStringLiteral("Сума за получаване")},
                             {60, 45, 45},
                             [&](int i) { return QStringList{month(rows[i].month), amount(rows[i].bruto), amount(rows[i].paySum)}; },
                             int(rows.size()));
}

// Five columns. The hours are printed as given; a plain number among them stands to the right,
// since tableRow treats it as a figure.
ReportForm SBODForm(const CertificateParties& p, const std::vector<IncomeRow>& rows, const CertificateCurrency& money)
{
    return incomeCertificate(p, money,
                             {QStringLiteral("Месец и година"), QStringLiteral("Длъжност"), QStringLiteral("Часове"),
                              QStringLiteral("Осигурителен доход"), QStringLiteral("Осиг.доход соц.доб.")},
                             {36, 62, 17, 34, 34},
                             [&](int i) {
                                 return QStringList{month(rows[i].month), rows[i].office, rows[i].hours, amount(rows[i].baseBruto),
                                                    amount(rows[i].baseSocial)};
                             },
                             int(rows.size()));
}

// The table always has 12 numbered rows and a thirteenth total row. Months beyond twelve are not
// printed. With 8 months, for example, rows 9 to 12 show only their numbers. The total row and the
// grand total under the table are taken from the figures and are not summed here.
ReportForm SBChildForm(const CertificateParties& p, const ChildFigures& f)
{
    ReportForm form(QStringLiteral("Удостоверение"));
    Page s(form, f.money.currency);
    employerCertificate(s, p);
    s.title({QStringLiteral("У Д О С Т О В Е Р Е Н И Е")});
    personWithCard(s, p, QStringLiteral("Настоящото удостоверение се издава на "), QStringLiteral("живущ/а/ на адрес "));
    s.line(QStringLiteral("в уверение на това, че е получил/а/ доходи както следва:"));
    s.gap(2);
    const QVector<double> widths{12, 60, 50};
    s.tableRow({QStringLiteral("№"), QStringLiteral("Месец и година"), QStringLiteral("Брутен доход по ЗДДФЛ")}, widths, Bold, 9);
    for (int i = 0; i < 12; ++i) {
        const bool has = i < int(f.months.size());
        s.tableRow({QString::number(i + 1), has ? month(f.months[size_t(i)].first) : QString(),
                    has ? amount(f.months[size_t(i)].second) : QString()},
                   widths);
    }
    s.tableRow({QStringLiteral("13"), QStringLiteral("Общо"), amount(f.total)}, widths);
    s.gap(2);
    s.money(QStringLiteral("Общо доходи:"), f.grandTotal);
    s.note(f.money);
    footCertificate(s, p);
    return form;
}

// The declaration for unemployment benefit. The header band puts the company on the left (0 to
// 110) and the addressee from 120 to the edge. The table has a fixed ten rows and pads with empty
// rows. Months past the tenth are not shown, and the total row prints f.total as given.
ReportForm SBNotWorkForm(const CertificateParties& p, const NotWorkFigures& f, const NotWorkTermination& end)
{
    ReportForm form(QStringLiteral("СПРАВКА - ДЕКЛАРАЦИЯ"));
    Page s(form, f.money.currency);
    const double w = s.width();
    form.band(BandKind::Detail, 24)
        .label(0, 0, 110, 6, text(p.company, "NAME"), Bold).size(10.5)
        .label(0, 6, 110, 6, QStringLiteral("Изходящ № ................................... от ............................ г.")).size(9)
        .label(0, 12, 110, 6, QStringLiteral("Идентификационен код по БУЛСТАТ: ") + text(p.company, "BULSTAT")).size(9)
        .label(120, 0, w - 120, 6, QStringLiteral("ДО"), Bold).size(10)
        .label(120, 6, w - 120, 6, QStringLiteral("ДИРЕКТОРА на ТД на НАП"), Bold).size(10)
        .label(120, 12, w - 120, 6, text(p.company, "TP_NOI"), Bold).size(10);
    s.title({QStringLiteral("С П Р А В К А  -  Д Е К Л А Р А Ц И Я")});
    s.line(QStringLiteral("Уведомяваме Ви, че ") + personLine(p), Bold);
    s.line(QStringLiteral("ЕГН ") + text(p.person, "EGN") + QStringLiteral(", работил(а) ") + f.dailyHours +
           QStringLiteral(" часа дневно при законноустановено работно време 8:00 часа,"));
    s.line(QStringLiteral("на длъжност ") + end.officeName + QStringLiteral(", КИД ") + f.cipherKid + QStringLiteral(", НКП ") +
           end.occupationCode + QStringLiteral(", освободен(а) от ") + FormatDate(end.date) + QStringLiteral(" г."));
    s.line(QStringLiteral("на основание ") + end.legalBasis);
    s.line(QStringLiteral("има право на парично обезщетение за безработица по чл. 222, ал. 1 от Кодекса на труда за периода от "
                          ".............................. г. до .............................. г."));
    s.line(QStringLiteral("ДЕКЛАРИРАМЕ, че:"), Bold);
    s.line(QStringLiteral("1. Лицето е осигурено за безработица през периода, посочен в таблицата."));
    s.line(QStringLiteral("2. Осигурителният доход, върху който са внесени осигурителни вноски за безработица, е както следва:"));
    s.gap(2);
    const QVector<double> widths{37, 32, 38, 38, 38};
    s.tableRow({QStringLiteral("Месец, година"), QStringLiteral("Брой работни дни"), QStringLiteral("Работни дни в осигуряване"),
                QStringLiteral("Работни дни без осигуряване"), QStringLiteral("Осигурителен доход")},
               widths, Bold, 10);
    // A second heading row numbers the columns, as note 4 under the table refers to column 4.
    s.tableRow({QStringLiteral("- 1 -"), QStringLiteral("- 2 -"), QStringLiteral("- 3 -"), QStringLiteral("- 4 -"), QStringLiteral("- 5 -")},
               widths, Bold, 5);
    for (int i = 0; i < 10; ++i) {
        if (i >= int(f.months.size())) {
            s.tableRow({QString(), QString(), QString(), QString(), QString()}, widths);
            continue;
        }
        const NotWorkMonth& m = f.months[size_t(i)];
        s.tableRow({month(m.month), QString::number(m.days), QString::number(m.counted), QString::number(m.uncounted), amount(m.income)},
                   widths);
    }
    s.tableRow({QStringLiteral("Общо:"), QString::number(f.total.days), QString::number(f.total.counted),
                QString::number(f.total.uncounted), amount(f.total.income)},
               widths);
    s.line(QStringLiteral("Сумите са в ") + CurrencyAbbrev(f.money.currency), Plain, Qt::AlignRight, 8.5);
    s.note(f.money);
    s.line(QStringLiteral("3. Лицето не е получавало обезщетение за безработица през периода, посочен в таблицата."));
    s.line(QStringLiteral("Забележка: В колона 4 се посочват работните дни, през които лицето не е било осигурено за безработица."),
           Italic, Qt::AlignLeft, 8.5);
    s.line(QStringLiteral("Известна ми е наказателната отговорност по чл. 313 от Наказателния кодекс за деклариране на неверни данни."),
           Italic, Qt::AlignLeft, 8.5);
    s.gap(4);
    s.pair(QStringLiteral("ИЗГОТВИЛ:"), kDots + QStringLiteral("   тел.: ") + kDots, 30);
    s.line(QStringLiteral("(трите имена и длъжност)"), Plain, Qt::AlignLeft, 7.5);
    s.line(QStringLiteral("ГЛАВЕН СЧЕТОВОДИТЕЛ: .................................."));
    s.line(text(p.company, "CLERK"));
    s.signature(text(p.company, "BOS_OFFICE"), text(p.company, "BOS"));
    return form;
}

// The account of paid sums. Every figure is printed as given. The formulas in the captions, such
// as "р.1 - р.2", are not checked here. The percentages are printed with two decimals, and the
// amount to be paid is also written out in words.
ReportForm SBSmetkaForm(const CertificateParties& p, const SmetkaFigures& f, const SmetkaText& t)
{
    ReportForm form(QStringLiteral("Служебна бележка"));
    Page s(form, f.money.currency);
    employerTax(s, p, QStringLiteral("Наименование/име на предприятието или на самоосигуряващото се лице"));
    s.title({QStringLiteral("С М Е Т К А   ЗА   И З П Л А Т Е Н И   С У М И")});
    s.line(t.documentLine, Bold, Qt::AlignHCenter);
    s.line(QStringLiteral("Настоящата сметка се издава на: ") + personLine(p) + QStringLiteral(", ЕГН: ") + text(p.person, "EGN"));
    s.pair(QStringLiteral("Съгласно договор №"), t.contract, 40);
    s.pair(QStringLiteral("Дата на договора:"), t.contractDate, 40);
    s.line(QStringLiteral("е изплатена"));
    s.money(QStringLiteral("1. Сума по тази сметка"), f.income);
    s.money(QStringLiteral("2. Нормативно признати разходи за дейността ") + amount(f.expensePercent) + QStringLiteral(" %"), f.expenses);
    s.money(QStringLiteral("3. Облагаем доход по тази сметка (р.1 - р.2)"), f.taxable);
    s.money(QStringLiteral("4. Облагаема част от сумата на р.3"), f.taxablePart);
    s.money(QStringLiteral("5. Осигурителен доход от сумата по тази сметка, върху който се дължат осигурителни вноски"), f.insurable);
    s.money(QStringLiteral("6. Задължителни осигурителни вноски върху осигурителния доход от ред 5 за сметка на осигуреното лице "
                           "за съответната година, в т.ч. за:"),
            f.contributions);
    s.money(QStringLiteral("6.1. фонд Пенсии на ДОО"), f.group1);
    s.money(QStringLiteral("6.2. ДЗПО в универсален пенсионен фонд"), f.group3);
    s.money(QStringLiteral("6.3. здравно осигуряване"), f.group5);
    s.money(QStringLiteral("7. Сума подлежаща на авансово облагане (р.4 - р.6)"), f.taxBase);
    s.money(QStringLiteral("8. Удържан авансов данък ") + amount(f.advanceTaxPercent) + QStringLiteral(" процента от р.7"), f.tax);
    s.money(QStringLiteral("9. Сума за получаване (р.1 - р.6 - р.8)"), f.toPay);
    s.pair(QStringLiteral("словом:"), MoneyInWords(f.toPay, f.money.currency), 20);
    s.gap(5);
    s.pair(QStringLiteral("Дата на предоставяне:"), FormatDate(p.today), 50);
    s.signature(text(p.company, "BOS_OFFICE"), text(p.company, "BOS"));
    s.pair(QStringLiteral("Подпис на лицето, на което е предоставена сметката:"), kDots, 110);
    s.pair(QStringLiteral("Упълномощено лице:"), kDots + QStringLiteral("   ЕГН: ") + kDots, 50);
    return form;
}

// The currency comes from the fee's month, not from a figure set. The employer header uses 60-wide
// caption pairs instead of employerTax.
ReportForm SBDod10Form(const CertificateParties& p, const FeeFigures& fee)
{
    ReportForm form(QStringLiteral("Служебна бележка"));
    Page s(form, CurrencyOn(fee.forMonth));
    s.pair(QStringLiteral("Наименование на предприятието:"), text(p.company, "NAME"), 60);
    s.pair(QStringLiteral("ЕИК:"), text(p.company, "BULSTAT"), 60);
    s.pair(QStringLiteral("ТД на НАП:"), text(p.company, "TP_NOI"), 60);
    s.pair(QStringLiteral("Адрес за кореспонденция:"), PostalAddress(p.company, "CITY_NAME"), 60);
    s.title({QStringLiteral("С Л У Ж Е Б Н А   Б Е Л Е Ж К А")});
    personWithCard(s, p, QStringLiteral("Настоящата служебна бележка се издава на "), QStringLiteral("постоянен адрес: "));
    s.line(QStringLiteral("в уверение на това, че по Сметка за изплатени суми № ") + fee.feesNumber + QStringLiteral(" / ") +
           FormatDate(fee.feesDate) + QStringLiteral(" г."));
    s.money(QStringLiteral("1. Върху сумата по тази сметка"), fee.suma);
    s.money(QStringLiteral("е удържан данък в размер на"), fee.dod);
    s.pair(QStringLiteral("Удържания данък е преведен по сметка №"), text(p.company, "D_ACCOUNT") + QStringLiteral(" към ТД на НАП ") +
                                                                          text(p.company, "TDD"), 70);
    // Only the year and month of forMonth count, so any day in it gives the month's last day: 29
    // for February of a leap year.
    const QDate last(fee.forMonth.year(), fee.forMonth.month(), fee.forMonth.daysInMonth());
    s.money(QStringLiteral("2. Осигурителният доход за периода от ") + FormatDate(fee.forMonth) + QStringLiteral(" г. до ") +
                FormatDate(last) + QStringLiteral(" г., върху който са внесени вноски за ДОО, ЗО и ДЗПО в универсален "
                                                  "пенсионен фонд, е в размер на:"),
            fee.insuranceIncome);
    s.line(QStringLiteral("3. Удържани задължителни осигурителни вноски за сметка на лицето, в т.ч. за:"));
    s.money(QStringLiteral("а) фондовете на ДОО"), fee.dooW);
    s.money(QStringLiteral("б) ДЗПО в универсален пенсионен фонд"), fee.dzpoW);
    s.money(QStringLiteral("в) здравно осигуряване"), fee.zovW);
    s.gap(5);
    s.pair(QStringLiteral("Дата:"), FormatDate(p.today) + QStringLiteral("   ") + text(p.company, "CITY_NAME"), 20);
    s.signature(text(p.company, "BOS_OFFICE"), text(p.company, "BOS"));
    s.pair(QStringLiteral("Лице, на което е предоставен формулярът"), kDots, 80);
    s.pair(QStringLiteral("Упълномощено лице"), kDots + QStringLiteral("   ЛК № ") + kDots, 80);
    return form;
}

// The certificate for other income. The amount goes in the third code column ("306 and 307"), and
// with four columns the caption column is 128 narrower than the page.
ReportForm SBDodFForm(const CertificateParties& p, const FeeYearFigures& y)
{
    ReportForm form(QStringLiteral("Служебна бележка"));
    Page s(form, y.money.currency);
    employerTax(s, p, QStringLiteral("Наименование/име на предприятието или на самоосигуряващото се лице"));
    s.title({QStringLiteral("С Л У Ж Е Б Н А   Б Е Л Е Ж К А"),
             QStringLiteral("за доходи от друга стопанска дейност и/или от наем или от друго възмездно предоставяне за ползване "
                            "на права или имущество"),
             QStringLiteral("по чл. 45, ал. 4 от ЗДДФЛ")});
    incomeHeader(s, p, y.year, QStringLiteral("година е придобил/а облагаем доход, както следва:"));
    codeGrid(s, {QStringLiteral("Доходи с код 301"), QStringLiteral("Доходи с код от 302 до 305"), QStringLiteral("Доходи с код 306 и 307"),
                 QStringLiteral("Доходи с код от 401 до 403")},
             2, QStringLiteral("1. Размер на изплатения доход"), y.suma);
    s.money(QStringLiteral("2. Удържани задължителни осигурителни вноски за сметка за лицето по КСО и ЗЗО:"), y.contributions);
    s.money(QStringLiteral("3. Авансово удържан данък по чл.43 от ЗДДФЛ:"), y.dod);
    s.dotted(QStringLiteral("4. Авансово удържан данък по чл.44 от ЗДДФЛ:"));
    s.note(y.money);
    footTax(s, p, QStringLiteral("Подпис на лицето, на което е предоставена служебната бележка:"));
    return form;
}
