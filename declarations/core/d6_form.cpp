/*
 * Builds a monthly declaration table of columns from payroll sheets and civil-contract fee months,
 * then writes the data columns as one comma-separated Windows-1251 file. BuildTable fills columns
 * in sheet order through fillSheetColumn, which takes sums from Sources, splits negative
 * corrections with applyNegativeRule and converts amounts into the currency of the period's last
 * day. DataColumns picks the columns to file, BlockOf turns each into payment kind, dates and
 * amount texts for the chosen mode, and FormFile lays out the fixed number of blocks. CellTexts
 * gives the same column as display cells.
 */
#include "d6_form.h"

#include "filing_text.h"

#include "db/errors.h"
#include "text/codepage.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <algorithm>

namespace d6 {

namespace {

const QDate kFirstMonthByPayment(2014, 1, 1);   // from here columns follow the payments
const QDate kMonthEndDates(2016, 1, 1);         // from here a column is dated at its month's end
// A sheet can fill its own column plus one more from applyNegativeRule, so sheets stop one column
// early to keep that index inside the table.
constexpr int kSheetColumns = kColumns - 1;     // a sheet may need the column after its own

GroupSums add(const GroupSums& a, const GroupSums& b, double sign)
{
    GroupSums r = a;
    // With sign -1 and an empty a this negates b, as columnSums uses it.
    for (size_t i = 0; i < r.size(); ++i) r[i] = Round2(r[i] + sign * b[i]);
    return r;
}

GroupSums converted(const GroupSums& sums, Currency from, Currency to)
{
    GroupSums r = sums;
    for (double& v : r) v = ConvertAmount(v, from, to, EuroRounding::HalfUp);
    return r;
}

QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

Kind kindOf(int rowType)
{
    return rowType == 1 ? Kind::Advance : rowType == 3 ? Kind::Correction : Kind::Salary;
}

// What a sheet's column declares before the rule for negative amounts.
GroupSums columnSums(const Sheet& s, const QDate& reference, const Sources& src)
{
    if (s.rowType != 3) return src.sheetSums(s.id, reference);
    // A correction lacking either the corrected or the produced sheet declares all-zero sums.
    if (!s.correctedId || !s.producedId) return {};
    // The difference produced minus corrected: corrected 1000 and produced 1200 give 200 in that
    // group.
    return add(add({}, src.sheetSums(s.correctedId, reference), -1), src.sheetSums(s.producedId, reference), 1);
}

GroupSums afterCorrection(const Sheet& s, const QDate& reference, const Sources& src)
{
    return s.producedId ? src.sheetSums(s.producedId, reference) : GroupSums{};
}

void setMonth(Column& c, const QDate& month)
{
    c.month = month.month();
    c.year = month.year();
}

// A column with a group below zero declares the replacement sheet's sums less what rose,
// and what rose goes into the next column as salary.
void applyNegativeRule(Table& t, int& used, const Sheet& s, const Sources& src)
{
    Column& c = t.columns[used - 1];
    // Negativity is tested on amounts rounded to cents, so -0.004 does not count.
    const bool negative = std::any_of(c.amounts.begin(), c.amounts.end(), [](double v) { return Round2(v) < 0; });
    if (!negative) {
        // With no negative group the column, even a correction, is declared as salary.
        c.kind = Kind::Salary;
        return;
    }
    Column& next = t.columns[used];
    bool copied = false;
    // Groups that went up are kept here before the column is overwritten.
    GroupSums raised{};
    for (size_t i = 0; i < raised.size(); ++i)
        if (c.amounts[i] > 0) {
            raised[i] = c.amounts[i];
            copied = true;
        }
    const QDate reference = s.rowType == 3 ? s.correctedMonth : s.forMonth;
    // The column now holds the sums after the correction, taken from the produced sheet.
    c.amounts = afterCorrection(s, reference, src);
    if (!copied) return;
    for (size_t i = 0; i < raised.size(); ++i)
        if (raised[i] > 0) c.amounts[i] = Round2(c.amounts[i] - raised[i]);
    next = c;
    next.kind = Kind::Salary;
    next.amounts = raised;
    ++used;
}

void fillSheetColumn(Table& t, int& used, const Sheet& s, const Sources& src, Currency periodCurrency)
{
    const int first = used;
    Column& c = t.columns[used++];
    c.used = true;
    const bool correction = s.rowType == 3;
    // Months before 2014 follow the old rules: amounts are read for the sheet's month only when
    // the table itself is from 2014 on.
    if (s.forMonth < kFirstMonthByPayment) {
        if (correction) return;   // declared by the old rules on their own: an empty column
        c.kind = kindOf(s.rowType);
        c.hasAmounts = true;
        c.amounts = src.sheetSums(s.id, t.month >= kFirstMonthByPayment ? s.forMonth : t.month);
        c.currency = CurrencyOn(s.forMonth);
        c.date = s.paid;
        setMonth(c, s.forMonth);
        return;
    }
    c.kind = kindOf(s.rowType);
    c.hasAmounts = true;
    const QDate incomeMonth = correction ? s.correctedMonth : s.forMonth;
    // Corrections read sums as of the corrected month, other sheets as of the table's month.
    c.amounts = columnSums(s, correction ? s.correctedMonth : t.month, src);
    setMonth(c, incomeMonth);
    c.date = correction ? s.producedSalaryPaid : s.paid;
    // From 2016 income months the payment date is moved to its month's end: paid 2016-03-05 gives
    // 2016-03-31.
    if (incomeMonth >= kMonthEndDates && c.date.isValid()) c.date = monthEnd(c.date);
    // A correction keeps the currency of the month it corrects.
    c.currency = correction ? CurrencyOn(monthEnd(s.correctedMonth)) : periodCurrency;
    applyNegativeRule(t, used, s, src);
    // Every column this sheet produced, including a split-off salary column, is converted from the
    // sheet month's currency; corrections keep their corrected month's currency unconverted.
    if (!correction)
        for (int i = first; i < used; ++i)
            t.columns[i].amounts = converted(t.columns[i].amounts, CurrencyOn(s.forMonth), periodCurrency);
}

QString amountText(double v)
{
    return FormatFloat(QStringLiteral("0.00"), v);
}

}   // namespace

int GroupIndex(int group)
{
    // Gives the position of a group code in kGroups, or -1 when the code is not there.
    for (size_t i = 0; i < kGroups.size(); ++i)
        if (kGroups[i] == group) return int(i);
    return -1;
}

const QStringList& GroupCaptions()
{
    static const QStringList captions{QStringLiteral("ДОО"),
                                      QStringLiteral("Учителски пенсионен фонд"),
                                      QStringLiteral("ДЗПО - УПФ и/или фонд \"Пенсии\""),
                                      QStringLiteral("ДЗПО - ППФ и/или фонд \"Пенсии\""),
                                      QStringLiteral("Здравно осигуряване"),
                                      QStringLiteral("Фонд \"ГВРС\""),
                                      QStringLiteral("Авансов данък по чл. 42 и чл. 49, ал. 5 от ЗДДФЛ"),
                                      QStringLiteral("Авансов данък по чл. 42, ал. 6 от ЗДДФЛ")};
    return captions;
}

QString KindCaption(Kind kind)
{
    switch (kind) {
    case Kind::Advance: return QStringLiteral("Аванс");
    case Kind::Salary: return QStringLiteral("Заплат") + QLatin1Char('a');   // the form's own spelling, Latin a
    case Kind::Correction: return QStringLiteral("Корекция");
    case Kind::CivilContracts: return QStringLiteral("Гражд. договори");
    case Kind::None: break;
    }
    return {};
}

Table BuildTable(const QDate& month, const QVector<Sheet>& sheets, const QVector<QDate>& feeMonths,
                 const Sources& sources)
{
    Table t;
    // The table's month is moved to its first day; the period currency is the one in force on its
    // last day.
    t.month = QDate(month.year(), month.month(), 1);
    const QDate last = monthEnd(t.month);
    const Currency periodCurrency = CurrencyOn(last);
    int used = 0;
    for (const Sheet& s : sheets) {
        if (used >= kSheetColumns) break;
        // From 2013 advances are skipped and do not take a column.
        if (s.rowType == 1 && s.forMonth.year() >= 2013) continue;   // advances are declared with their salary
        fillSheetColumn(t, used, s, sources, periodCurrency);
    }
    for (const QDate& feeMonth : feeMonths) {
        // Fee months may use every column, including the one sheets keep free.
        if (used >= kColumns) break;
        Column& c = t.columns[used++];
        c.used = true;
        c.kind = Kind::CivilContracts;
        c.hasAmounts = true;
        // Fee sums are converted from the fee month's currency and dated at the table month's end.
        c.amounts = converted(sources.feeSums(feeMonth), CurrencyOn(feeMonth), periodCurrency);
        c.currency = periodCurrency;
        c.date = last;
        setMonth(c, feeMonth);
    }
    return t;
}

QStringList CellTexts(const Column& c)
{
    QStringList cells{KindCaption(c.kind)};
    // Month and year of zero are shown blank; the month gets two digits, "03".
    cells << (c.month ? QStringLiteral("%1").arg(c.month, 2, 10, QLatin1Char('0')) : QString())
          << (c.year ? QString::number(c.year) : QString());
    for (double v : c.amounts) cells << (c.hasAmounts ? amountText(v) : QString());
    cells << (c.date.isValid() ? FormatDate(c.date) : QString());
    return cells;
}

QVector<Column> DataColumns(const Table& table)
{
    QVector<Column> r;
    for (const Column& c : table.columns)
        if (c.isData()) r << c;
    return r;
}

Block BlockOf(const Column& c, Mode mode)
{
    Block b;
    b.correction = c.kind == Kind::Correction;
    b.month = c.month;
    b.year = c.year;
    b.date = c.date;
    b.currency = c.currency;
    const bool pay = c.kind == Kind::Salary || c.kind == Kind::Correction;
    const bool tax = mode == Mode::IncomeTax;
    // Payment kind: civil contracts "4"; up to 2012 advance "1", else "3" in income-tax mode or
    // "2"; later salary and correction "8" in tax mode or "5"; a later advance gets none.
    if (c.kind == Kind::CivilContracts) b.paymentKind = QStringLiteral("4");
    else if (c.year <= 2012)
        b.paymentKind = c.kind == Kind::Advance ? QStringLiteral("1") : tax ? QStringLiteral("3") : QStringLiteral("2");
    else if (pay) b.paymentKind = tax ? QStringLiteral("8") : QStringLiteral("5");
    // Amounts that round to zero, or columns without amounts, give empty cells.
    auto text = [&](int i) { return c.hasAmounts && Round2(c.amounts[i]) != 0 ? amountText(c.amounts[i]) : QString(); };
    // Tax mode for pay columns fills only group 6; other modes fill groups 0 to 5, and group 6
    // only for non-pay columns.
    if (!(tax && pay))
        for (int i = 0; i < 6; ++i) b.amounts[i] = text(i);
    if (tax || !pay) b.amounts[6] = text(6);
    // In tax mode pay columns are dated by their payment: paid 2024-04-10 gives month 4, year
    // 2024, date 2024-04-30.
    if (tax && pay && c.date.isValid()) {
        b.month = c.date.month();
        b.year = c.date.year();
        b.date = monthEnd(c.date);
    }
    return b;
}

QByteArray FormFile(const Company& company, const QVector<Column>& dataColumns, Mode mode)
{
    // Each data column needs its own block, and the layout has only kFileColumns of them.
    if (dataColumns.size() > kFileColumns)
        throw AppError(QStringLiteral("Колоните с данни за декрацията не може да са повече от 4 !"));
    QStringList v{QuotedValue(company.bulstat), QuotedValue(UpperCaseBG(company.name)), QStringLiteral("0"),
                  QuotedValue(company.email), QuotedValue(company.phone), QuotedValue(company.gsm)};
    for (int n = 0; n < kFileColumns; ++n) {
        if (n >= dataColumns.size()) {
            // An unused block still writes 13 empty fields, so the field count stays the same for
            // any number of data columns.
            for (int i = 0; i < 13; ++i) v << QString();
            continue;
        }
        const Block b = BlockOf(dataColumns[n], mode);
        v << QStringLiteral("%1").arg(b.month, 2, 10, QLatin1Char('0')) << QString::number(b.year)
          << b.date.toString(QStringLiteral("dd/MM/yyyy")) << (b.correction ? QStringLiteral("1") : QStringLiteral("0"))
          << b.paymentKind;
        for (int i = 0; i < 7; ++i) v << b.amounts[i];
        // The empty field closes each block: month, year, date, correction flag, payment kind,
        // seven amounts and this one make 13.
        v << QString();
    }
    v << QuotedValue(QStringLiteral("907318264"));
    // Values are comma-joined, encoded as Windows-1251 and ended by byte 0x1A, the Ctrl-Z
    // end-of-file marker.
    return Win1251::encode(v.join(QLatin1Char(','))) + QByteArray(1, '\x1A');
}

}   // namespace d6
