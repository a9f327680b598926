/*
 * Builds the printed employment contract, its annex, the termination order, the leave order and
 * the civil contract, each from one hash of column values. Every form is a ReportForm filled top
 * to bottom through Lines, where each call adds one detail band. The contract and annex forms
 * share the head, titled, parties, rewards and signatures blocks in the same order.
 * ReadContractPrintValues and ReadLeavePrintValues fetch the hash through PersonnelStore, and
 * ContractPrintForm picks the form by CONTRACT_TYPE_ID. A key missing from the hash prints as
 * empty text, because QVariantHash::value then gives an invalid variant.
 */
#include "contract_print.h"

#include "personnel_data.h"
#include "personnel_rules.h"
#include "personnel_store.h"

#include "db/db_helpers.h"
#include "db/tdm.h"
#include "money/currency.h"
#include "text/formats.h"
#include "text/text_utils.h"


namespace personnel {

namespace {

// A null or missing value prints as empty text instead of a formatted invalid date.
QString date(const QVariant& v) { return v.isNull() ? QString() : FormatDate(v.toDate()); }
// Amounts of a document are in the currency of the day it takes effect.
Currency currencyOf(const QVariantHash& v) { return CurrencyOn(v.value(QStringLiteral("FROM_DATE")).toDate()); }
// The amount is formatted with the "0.00" pattern and followed by the abbreviation of the currency
// given. A null amount prints nothing at all, so an empty slot leaves no lone abbreviation behind.
QString money(const QVariant& v, Currency c)
{
    return v.isNull() ? QString() : FormatFloat(QStringLiteral("0.00"), v.toDouble()) + QLatin1Char(' ') + CurrencyAbbrev(c);
}
// A missing key gives an empty string, so every text the forms build can be concatenated without
// checks.
QString text(const QVariantHash& v, const char* key) { return v.value(QLatin1String(key)).toString(); }

// A document printed line after line, each line a band that grows with its text.
class Lines {
public:
    // Lines keeps only a reference to the form. Each builder creates the form first and Lines
    // after it, and returns the form once it is filled.
    explicit Lines(ReportForm& f) : m_f(f) {}
    // Adds one band 5.5 high across the whole printable width. Because the band stretches and the
    // label wraps, long text makes the band taller instead of being cut off. Vertical centring is
    // always added to the alignment the caller gives.
    void line(const QString& t, int style = Plain, Qt::Alignment a = Qt::AlignLeft, double size = 10)
    {
        m_f.band(BandKind::Detail, 5.5).stretching().label(0, 0, m_f.printableWidth(), 5.5, t, style, a | Qt::AlignVCenter).size(size).wrap();
    }
    // The caption takes the first 70 units and the value takes the rest in bold, both at size 10,
    // so every pair on a form lines up in two columns.
    void pair(const QString& label, const QString& value)
    {
        m_f.band(BandKind::Detail, 5.5)
            .stretching()
            .label(0, 0, 70, 5.5, label)
            .size(10)
            .label(70, 0, m_f.printableWidth() - 70, 5.5, value, Bold)
            .size(10)
            .wrap();
    }
    // An empty band of the given height, 3 by default, used to separate blocks.
    void gap(double h = 3) { m_f.band(BandKind::Detail, h); }
    // The band is a fixed 9 high and does not stretch. It holds the caption at the left, a 50-long
    // line from x 80 to sign on, and the printed name from x 135.
    void signature(const QString& label, const QString& name)
    {
        m_f.band(BandKind::Detail, 9)
            .label(0, 2, 80, 6, label)
            .size(10)
            .hline(80, 7, 50)
            .label(135, 2, m_f.printableWidth() - 135, 6, name)
            .size(10);
    }

private:
    ReportForm& m_f;
};

// The heading of the contract, annex and termination forms: the company centred and the person's
// identifiers aligned right. The leave and civil forms do not use it.
void head(Lines& l, const QVariantHash& v)
{
    l.line(text(v, "C_NAME"), Bold, Qt::AlignHCenter, 12);
    l.line(QStringLiteral("Булстат: ") + text(v, "BULSTAT") + QStringLiteral("   ") + text(v, "C_CITY") + QStringLiteral(", ") +
               text(v, "C_ADDRESS"),
           Plain, Qt::AlignHCenter);
    l.line(QStringLiteral("ЕГН: ") + text(v, "EGN") + QStringLiteral("   Табелен номер: ") + text(v, "TAB_NUMBER"), Plain, Qt::AlignRight);
    l.gap();
}

// mid(4) drops the first four characters of the WORK_CODE value before it is put after "чл. ". A
// value of four characters or fewer leaves only the prefix.
void titled(Lines& l, const QString& title, const QVariantHash& v)
{
    l.line(title, Bold, Qt::AlignHCenter, 14);
    l.line(QStringLiteral("№ ") + text(v, "CONTRACT_NUMBER"), Bold, Qt::AlignHCenter, 12);
    l.line(QStringLiteral("на основание чл. ") + text(v, "WORK_CODE").mid(4), Plain, Qt::AlignHCenter);
    l.gap();
}

// The service lengths are stored as day counts and printed through FormatDays360. A missing
// PRACTICE value reads as 0 and is formatted, not left blank.
void parties(Lines& l, const QVariantHash& v)
{
    l.line(QStringLiteral("Днес, ") + date(v.value(QStringLiteral("CONTRACT_DATE"))) + QStringLiteral(" г. в гр.(с.) ") + text(v, "C_CITY") +
           QStringLiteral(", област ") + text(v, "C_DISTRICT") + QStringLiteral(", между:"));
    l.line(text(v, "C_NAME") + QStringLiteral(", представлявано от ") + text(v, "BOS") + QStringLiteral(", ЕГН ") + text(v, "BOS_EGN") +
           QStringLiteral(", ") + text(v, "BOS_OFFICE") + QStringLiteral(", наричан по-долу РАБОТОДАТЕЛ, и"));
    l.line(text(v, "P_NAME") + QStringLiteral(","), Bold);
    l.line(QStringLiteral("с местоживеене гр.(с.): ") + text(v, "P_CITY") + QStringLiteral(", област: ") + text(v, "P_DISTRICT") +
           QStringLiteral(", адрес: ") + text(v, "P_ADDRESS"));
    l.line(QStringLiteral("с образование: ") + text(v, "EDUCATION") + QStringLiteral(" и специалност: ") + text(v, "SPECIALITY"));
    l.pair(QStringLiteral("Стаж:"), FormatDays360(v.value(QStringLiteral("PRACTICE")).toInt()));
    l.pair(QStringLiteral("в т.ч. по специалността:"), FormatDays360(v.value(QStringLiteral("SPECIALITY_PRACTICE")).toInt()));
    l.pair(QStringLiteral("Втора специалност:"), text(v, "SPECIALITY2"));
    l.pair(QStringLiteral("Вид пенсионер:"), text(v, "PENSION_TYPE"));
    l.line(QStringLiteral("наричан по-долу РАБОТНИК (СЛУЖИТЕЛ), се сключи настоящият договор за следното:"));
    l.gap();
}

// Prints three extra-reward slots and then three paid-leave slots, skipping the empty ones. A
// caption keeps its slot number, so if only slot 2 is filled the form shows "Допълнително
// възнаграждение 2:".
void rewards(Lines& l, const QVariantHash& v)
{
    for (int i = 1; i <= 3; ++i) {
        const QString name = v.value(QStringLiteral("EXTRA_REWARD%1").arg(i)).toString();
        if (name.isEmpty()) continue;
        // The amount is in the currency of FROM_DATE, through currencyOf.
        l.pair(QStringLiteral("Допълнително възнаграждение %1:").arg(i), name + QStringLiteral("  ") + money(v.value(QStringLiteral("EXTRA_REWARDS%1_SUM").arg(i)), currencyOf(v)));
    }
    for (int i = 1; i <= 3; ++i) {
        const QString article = v.value(QStringLiteral("PH_WORK_CODE%1").arg(i)).toString();
        // A line whose article is empty prints nothing.
        if (article.isEmpty()) continue;
        // Every paid-leave line has the same caption. The days are printed as stored, followed by
        // the article text.
        l.pair(QStringLiteral("Платен годишен отпуск:"), v.value(QStringLiteral("PH_DAYS%1").arg(i)).toString() + QStringLiteral(" дни по ") + article);
    }
}

// The six signature bands of the contract and annex, in a fixed order after a gap of 6. The
// termination form lists its own set instead.
void signatures(Lines& l, const QVariantHash& v)
{
    l.gap(6);
    l.signature(QStringLiteral("Работник (служител):"), text(v, "P_NAME"));
    l.signature(text(v, "BOS_OFFICE") + QStringLiteral(":"), text(v, "BOS"));
    l.signature(QStringLiteral("Личен състав:"), text(v, "HUMAN_RESOURCE"));
    l.signature(QStringLiteral("Гл. счетоводител:"), text(v, "CLERK"));
    l.signature(QStringLiteral("Юрисконсулт:"), text(v, "JURIST"));
    l.signature(QStringLiteral("Ръководител Веск:"), text(v, "VESK"));
}

ReportForm contractForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Трудов договор"));
    Lines l(f);
    head(l, v);
    titled(l, QStringLiteral("ТРУДОВ  ДОГОВОР"), v);
    parties(l, v);
    // A FIXED_TIME below 1, or a missing one, counts as indefinite and prints no end date. For
    // such a term, Validate in the contracts dialog saves FIXED_TIME 0 and END_DATE 9999-12-31, so
    // skipping END_DATE keeps that date off the page.
    const bool indefinite = v.value(QStringLiteral("FIXED_TIME")).toInt() < 1;
    l.line(QStringLiteral("1. РАБОТОДАТЕЛЯТ възлага, а РАБОТНИКЪТ (СЛУЖИТЕЛЯТ) приема да изпълнява в ") + text(v, "C_NAME") +
           QStringLiteral(", отдел ") + text(v, "DEPARTAMENT") + QStringLiteral(" (") + text(v, "DEP_ADDRESS") + QStringLiteral(")"));
    l.pair(QStringLiteral("длъжността:"), text(v, "OFFICE") + QStringLiteral(", код по НКП ") + text(v, "CIPHER_NKP") +
                                               QStringLiteral(", категория персонал ") + text(v, "CATEGORY"));
    l.pair(QStringLiteral("2. Срок на договора:"), text(v, "FIXED_TIME_NAME") +
                                                       (indefinite ? QString() : QStringLiteral(" до ") + date(v.value(QStringLiteral("END_DATE")))));
    l.pair(QStringLiteral("3. Работно време:"), text(v, "WORK_TIME") + QStringLiteral(", ") + text(v, "HOURS") + QStringLiteral(" часа дневно"));
    // Both salary lines are written in words, in the currency of FROM_DATE.
    l.line(QStringLiteral("4. с основно месечно (дневно) трудово възнаграждение: ") + SalaryInWords(v.value(QStringLiteral("SALARY")).toDouble(), currencyOf(v)));
    l.line(QStringLiteral("с увеличаване на основното трудово възнаграждение: ") +
           SalaryInWords(v.value(QStringLiteral("ADDITIONAL_SALARY")).toDouble(), currencyOf(v)));
    // The percentage uses "0.##", at most two decimals. The amount beside it uses money() with two
    // decimals and the currency.
    l.pair(QStringLiteral("за прослужени години:"), FormatFloat(QStringLiteral("0.##"), v.value(QStringLiteral("PERCENT_OF_SERVICES")).toDouble()) +
                                                       QStringLiteral(" %  ") + money(v.value(QStringLiteral("SUM_OF_SERVICES")), currencyOf(v)));
    rewards(l, v);
    l.pair(QStringLiteral("5. Постъпване на работа на:"), date(v.value(QStringLiteral("FROM_DATE"))));
    l.pair(QStringLiteral("Срок на предизвестие:"), text(v, "NOTIFICATION"));
    l.pair(QStringLiteral("Периодичност на изплащане:"), text(v, "PAY_PERIOD"));
    l.pair(QStringLiteral("6. Други условия:"), text(v, "OTHER_CONDITION"));
    l.line(QStringLiteral("Договорът се състави в два еднообразни екземпляра, по един за всяка от страните. За неуредените в него "
                          "въпроси се прилагат разпоредбите на Кодекса на труда."));
    signatures(l, v);
    l.gap(4);
    // The dotted lines are left to be filled in by hand.
    l.line(QStringLiteral("Получих екземпляр от договора и длъжностна характеристика на ............... г.   Подпис: ..............."));
    l.line(QStringLiteral("Постъпих на работа на ............... г.   Подпис: ..............."));
    return f;
}

// Follows the contract's heading and title, then puts the base contract's number before the
// parties. The items are numbered differently and the receipt lines at the end are left out.
ReportForm annexForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Допълнително споразумение"));
    Lines l(f);
    head(l, v);
    titled(l, QStringLiteral("Допълнително споразумение към ТРУДОВ  ДОГОВОР"), v);
    l.pair(QStringLiteral("трудов договор N:"), text(v, "BASE_NUMBER"));
    parties(l, v);
    l.pair(QStringLiteral("1. Считано от:"), date(v.value(QStringLiteral("FROM_DATE"))));
    l.pair(QStringLiteral("2. От длъжност:"), text(v, "PREV_OFFICE"));
    l.pair(QStringLiteral("3. На длъжност:"), text(v, "OFFICE") + QStringLiteral(", код по НКП ") + text(v, "CIPHER_NKP"));
    l.pair(QStringLiteral("4. В отдел:"), text(v, "DEPARTAMENT") + QStringLiteral(" (") + text(v, "DEP_ADDRESS") + QStringLiteral(")"));
    l.line(QStringLiteral("5. За основното месечно (дневно) трудово възнаграждение: ") + SalaryInWords(v.value(QStringLiteral("SALARY")).toDouble(), currencyOf(v)));
    l.line(QStringLiteral("6. За увеличаване на основното трудово възнаграждение: ") +
           SalaryInWords(v.value(QStringLiteral("ADDITIONAL_SALARY")).toDouble(), currencyOf(v)));
    l.pair(QStringLiteral("7. За прослужени години:"), FormatFloat(QStringLiteral("0.##"), v.value(QStringLiteral("PERCENT_OF_SERVICES")).toDouble()) +
                                                          QStringLiteral(" %  ") + money(v.value(QStringLiteral("SUM_OF_SERVICES")), currencyOf(v)));
    rewards(l, v);
    // Uses the same indefinite-term rule as the contract form: a FIXED_TIME below 1 prints no end
    // date.
    l.pair(QStringLiteral("8. Срок:"), text(v, "FIXED_TIME_NAME") + (v.value(QStringLiteral("FIXED_TIME")).toInt() < 1
                                                                          ? QString()
                                                                          : QStringLiteral(" до ") + date(v.value(QStringLiteral("END_DATE")))));
    l.pair(QStringLiteral("9. Работно време:"), text(v, "WORK_TIME") + QStringLiteral(", ") + text(v, "HOURS") + QStringLiteral(" часа дневно"));
    l.pair(QStringLiteral("10. Периодичност на изплащане:"), text(v, "PAY_PERIOD"));
    l.pair(QStringLiteral("11. Други условия:"), text(v, "OTHER_CONDITION"));
    signatures(l, v);
    return f;
}

// The workplace and job come from the PREV_ fields, that is, the ones in force before the
// termination. The order's own date is printed under the title.
ReportForm terminationForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Заповед за прекратяване"));
    Lines l(f);
    head(l, v);
    titled(l, QStringLiteral("ЗАПОВЕД"), v);
    l.line(QStringLiteral("от: ") + date(v.value(QStringLiteral("CONTRACT_DATE"))) + QStringLiteral(" г."), Plain, Qt::AlignHCenter);
    l.gap();
    l.line(QStringLiteral("Прекратявам  трудовото  правоотношение  с:"));
    l.line(text(v, "P_NAME"), Bold);
    l.pair(QStringLiteral("считано от:"), date(v.value(QStringLiteral("FROM_DATE"))));
    l.pair(QStringLiteral("месторабота:"), text(v, "C_NAME") + QStringLiteral(", отдел ") + text(v, "PREV_DEPARTAMENT") + QStringLiteral(" (") +
                                              text(v, "PREV_DEP_ADDRESS") + QStringLiteral(")"));
    l.pair(QStringLiteral("длъжност:"), text(v, "PREV_OFFICE") + QStringLiteral(", код по НКП ") + text(v, "PREV_CIPHER_NKP"));
    l.pair(QStringLiteral("Причина:"), text(v, "REASON_OF_RELEASE"));
    for (int i = 1; i <= 3; ++i) {
        const QString c = v.value(QStringLiteral("COMPENSATION%1").arg(i)).toString();
        // A compensation slot is skipped only when both its text and its sum are empty. A slot
        // with text but no sum prints the text alone.
        if (c.isEmpty() && v.value(QStringLiteral("COMPENSATION_SUM%1").arg(i)).isNull()) continue;
        l.pair(QStringLiteral("Обезщетение %1:").arg(i), c + QStringLiteral("  ") + money(v.value(QStringLiteral("COMPENSATION_SUM%1").arg(i)), currencyOf(v)));
    }
    l.pair(QStringLiteral("Други условия:"), text(v, "OTHER_CONDITION"));
    l.gap(6);
    l.signature(text(v, "BOS_OFFICE") + QStringLiteral(":"), text(v, "BOS"));
    l.signature(QStringLiteral("Изготвил заповедта:"), text(v, "HUMAN_RESOURCE"));
    l.signature(QStringLiteral("Гл. счетоводител:"), text(v, "CLERK"));
    l.signature(QStringLiteral("Юрисконсулт:"), text(v, "JURIST"));
    l.signature(QStringLiteral("Ръководител Веск:"), text(v, "VESK"));
    // The name is empty, so only the caption and the line to sign on are printed.
    l.signature(QStringLiteral("Синдикална организация:"), QString());
    l.line(QStringLiteral("Заповедта ми е връчена на ............... г."));
    l.signature(QStringLiteral("Подпис на лицето:"), text(v, "P_NAME"));
    return f;
}


// The civil contract, dated and numbered, between the company and the person.
ReportForm feeContractForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Граждански договор"));
    Lines l(f);
    // The currency is taken on CONTRACT_DATE, whereas the other forms use FROM_DATE through
    // currencyOf.
    const Currency currency = CurrencyOn(v.value(QStringLiteral("CONTRACT_DATE")).toDate());
    // A missing SUMA reads as 0 and is printed both in figures and in words.
    const double sum = v.value(QStringLiteral("SUMA")).toDouble();
    l.line(QStringLiteral("Г Р А Ж Д А Н С К И    Д О Г О В О Р"), Bold, Qt::AlignHCenter, 14);
    l.line(QStringLiteral("№ ") + text(v, "CONTRACT_NUMBER") + QStringLiteral(" / ") + date(v.value(QStringLiteral("CONTRACT_DATE"))) +
               QStringLiteral(" г."),
           Bold, Qt::AlignHCenter, 12);
    l.gap(5);
    l.line(QStringLiteral("Днес ") + date(v.value(QStringLiteral("CONTRACT_DATE"))) + QStringLiteral(" г. в ") + text(v, "C_CITY") +
           QStringLiteral(" между ") + text(v, "C_NAME") + QStringLiteral(", ") + text(v, "C_ADDRESS") + QStringLiteral(", представляван от ") +
           text(v, "BOS") + QStringLiteral(" - ") + text(v, "BOS_OFFICE") + QStringLiteral(", наричан в договора \"ВЪЗЛОЖИТЕЛ\", и"));
    l.line(text(v, "NAME") + QLatin1Char(' ') + text(v, "SURNAME") + QLatin1Char(' ') + text(v, "FAMILY") + QStringLiteral(", ЕГН: ") +
           text(v, "EGN") + QStringLiteral(", ЛК № ") + text(v, "LK_NUMBER") + QStringLiteral(" издадена на ") +
           date(v.value(QStringLiteral("LK_DATE"))) + QStringLiteral(" от ") + text(v, "LK_FROM") + QStringLiteral(", постоянен адрес: ") +
           text(v, "POST") + QStringLiteral(" ") + text(v, "P_CITY") + QStringLiteral(", ") + text(v, "ADDRESS") +
           QStringLiteral(", наричан по долу \"ИЗПЪЛНИТЕЛ\", се сключи настоящият договор за следното:"));
    l.gap(4);
    l.line(QStringLiteral("I. ПРЕДМЕТ НА ДОГОВОРА"), Bold, Qt::AlignHCenter);
    // Each line of ABOUT becomes its own band. An empty ABOUT still gives one empty line, because
    // split keeps the single empty part.
    for (const QString& line : text(v, "ABOUT").split(QLatin1Char('\n'))) l.line(line);
    l.gap(4);
    l.line(QStringLiteral("II. ПРАВА И ЗАДЪЛЖЕНИЯ НА ИЗПЪЛНИТЕЛЯ"), Bold, Qt::AlignHCenter);
    l.line(QStringLiteral("1. ИЗПЪЛНИТЕЛЯТ се задължава да извърши възложената работа качествено, в срок и съобразно "
                          "указанията на ВЪЗЛОЖИТЕЛЯ."));
    l.line(QStringLiteral("2. ИЗПЪЛНИТЕЛЯТ има право да получи уговореното възнаграждение след приемане на работата."));
    l.gap(4);
    l.line(QStringLiteral("III. ПРАВА И ЗАДЪЛЖЕНИЯ НА ВЪЗЛОЖИТЕЛЯ"), Bold, Qt::AlignHCenter);
    l.line(QStringLiteral("1. ВЪЗЛОЖИТЕЛЯТ се задължава да приеме извършената работа и да заплати уговореното възнаграждение."));
    l.line(QStringLiteral("2. ВЪЗЛОЖИТЕЛЯТ удържа и внася дължимите осигурителни вноски и данък върху възнаграждението."));
    l.gap(4);
    l.line(QStringLiteral("IV. СРОКОВЕ И ПЛАЩАНИЯ"), Bold, Qt::AlignHCenter);
    l.line(QStringLiteral("1. За извършената работа ВЪЗЛОЖИТЕЛЯТ заплаща на ИЗПЪЛНИТЕЛЯ възнаграждение в размер на ") +
           FormatFloat(QStringLiteral("0.00"), sum) + QLatin1Char(' ') + CurrencyAbbrev(currency) + QStringLiteral(" (") +
           MoneyInWords(sum, currency) + QStringLiteral(")."));
    l.line(QStringLiteral("2. Договорът се сключва в срок от ") + date(v.value(QStringLiteral("FROM_DATE"))) + QStringLiteral(" г. до ") +
           date(v.value(QStringLiteral("TO_DATE"))) + QStringLiteral(" г."));
    l.line(QStringLiteral("Договорът се състави в два еднообразни екземпляра, по един за всяка от страните."));
    l.gap(12);
    l.signature(QStringLiteral("ВЪЗЛОЖИТЕЛ:"), text(v, "BOS"));
    l.gap(4);
    // The contractor's name under the signature is NAME and FAMILY only, without SURNAME.
    l.signature(QStringLiteral("ИЗПЪЛНИТЕЛ:"), text(v, "NAME") + QLatin1Char(' ') + text(v, "FAMILY"));
    return f;
}

} // namespace

// Only the first letter is raised to upper case. The emptiness check keeps an empty result from
// being indexed.
QString SalaryInWords(double amount, Currency currency)
{
    QString words = MoneyInWords(amount, currency);
    if (!words.isEmpty()) words[0] = words[0].toUpper();
    return words;
}

// Replaces HOURS with text: the DailyHours value in the "0.##" pattern, or an empty string when
// null. The forms print this text before "часа дневно", so they expect a hash read through this
// function and not straight from the store.
QVariantHash ReadContractPrintValues(Tdm& dm, int contractId)
{
    QVariantHash v = PersonnelStore(dm.Database, dm.Transaction).ContractPrintValues(contractId);
    const QVariant hours = v.value(QStringLiteral("HOURS"));
    v.insert(QStringLiteral("HOURS"), hours.isNull() ? QString() : FormatFloat(QStringLiteral("0.##"), DailyHours(hours)));
    return v;
}

// Annex and Termination get their own forms. Any other value, including a missing type that reads
// as 0, gets the contract form.
ReportForm ContractPrintForm(const QVariantHash& v)
{
    switch (v.value(QStringLiteral("CONTRACT_TYPE_ID")).toInt()) {
    case Annex: return annexForm(v);
    case Termination: return terminationForm(v);
    default: return contractForm(v);
    }
}

QVariantHash ReadLeavePrintValues(Tdm& dm, int leaveId)
{
    return PersonnelStore(dm.Database, dm.Transaction).LeavePrintValues(leaveId);
}

// Unlike titled, this form prints WORK_CODE whole after "На основание".
ReportForm LeaveOrderForm(const QVariantHash& v)
{
    ReportForm f(QStringLiteral("Заповед за отпуск"));
    Lines l(f);
    l.line(text(v, "C_NAME"), Bold, Qt::AlignHCenter, 12);
    l.gap(6);
    l.line(QStringLiteral("ЗАПОВЕД № ") + text(v, "LEAVE_NUMBER") + QStringLiteral(" от ") + date(v.value(QStringLiteral("LEAVE_DATE"))) +
               QStringLiteral(" г."),
           Bold, Qt::AlignHCenter, 14);
    l.gap(6);
    l.line(QStringLiteral("На основание ") + text(v, "WORK_CODE"));
    l.line(QStringLiteral("и лична молба "));
    l.gap();
    l.line(QStringLiteral("Разрешавам"), Bold, Qt::AlignHCenter, 12);
    l.gap();
    l.line(text(v, "P_NAME"), Bold);
    l.line(QStringLiteral("на длъжност ") + text(v, "OFFICE") + QStringLiteral(", отдел ") + text(v, "DEPARTAMENT"));
    l.line(text(v, "DAYS") + QStringLiteral(" дни ") + text(v, "HOLIDAY_TYPE") + QStringLiteral(" за ") + text(v, "FOR_YEAR") +
           QStringLiteral(" година,"));
    l.line(QStringLiteral("считано от ") + date(v.value(QStringLiteral("FROM_DATE"))) + QStringLiteral(" до ") +
           date(v.value(QStringLiteral("TO_DATE"))) + QStringLiteral(" включително."));
    l.gap(12);
    l.signature(text(v, "BOS_OFFICE") + QStringLiteral(":"), text(v, "BOS"));
    return f;
}

// The public entry to the civil contract form, which stays file-local.
ReportForm FeeContractPrintForm(const QVariantHash& v) { return feeContractForm(v); }

} // namespace personnel
