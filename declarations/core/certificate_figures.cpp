/*
 * Computes the figures of the employee certificates from a period's payroll lines. Each line's
 * amounts are converted from the currency of the line's own month into the currency in force on
 * the period's end date `to`. They are then added into running totals that add() rounds to the
 * cent after every step. DodCertificate's result feeds Dod1Certificate, which takes the annual tax
 * scale as a callback, and NotWorkCertificate takes the minimum wage the same way. The
 * single-month account forms keep their month's own currency, while FeeYearCertificate converts
 * fees into the currency of the year's December.
 */
#include "certificate_figures.h"

#include "dmr.h"

#include "text/formats.h"
#include "text/text_utils.h"

#include <QTime>

namespace {

// Rounding after each addition makes a total the chain of cent-rounded partial sums, not one
// rounding of the exact sum.
double add(double total, double x) { return roundx(2, total + x); }

Currency currencyOf(const QDate& to) { return CurrencyOn(to); }

// An amount of the line's month in the period's currency.
double conv(double amount, const SalPeriodRow& r, const QDate& to)
{
    // The source currency comes from the line's month and the target from `to`; every per-line
    // amount added in this file passes through here first.
    return ConvertAmount(amount, CurrencyOn(r.forMonth()), currencyOf(to), EuroRounding::HalfUp);
}

// The same three columns make up SmetkaCertificate's contributions, there unconverted.
double contributions(const SalPeriodRow& r) { return r.num("GROUP1_W") + r.num("GROUP3_W") + r.num("GROUP5_W"); }

}

QString DailyHoursText(const QVariant& hours)
{
    const QTime t = hours.toTime();
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

double SocialPart(const SalPeriodRow& r)
{
    // The flag is looked up by the line's own month, so within one period some months may add the
    // social sums while others add 0.
    return LegalFlagsFor(r.forMonth()).f2017 ? 0.0 : r.num("SOCIAL_WITH_DOD") + r.num("SOCIAL_SUM_CALC");
}

double ChildBenefitIncome(const SalPeriodRow& r)
{
    return r.num("BRUTO") + r.num("M222P1") + r.num("OTHER_SUMS_WITH_DOD") + SocialPart(r);
}

double TaxableIncome(const SalPeriodRow& r)
{
    // The same parts as ChildBenefitIncome, except that SICK_SUM_E is subtracted.
    return r.num("BRUTO") - r.num("SICK_SUM_E") + r.num("M222P1") + r.num("OTHER_SUMS_WITH_DOD") + SocialPart(r);
}

double MonthlyDisabilityRelief(const QDate& month)
{
    // The 660.00 base is fixed in leva and converted to the month's currency, so DodCertificate
    // compares it with SUM_DEC_TAX in the same currency before the line is converted.
    return ConvertAmount(660.0, Currency::BGN, CurrencyOn(month), EuroRounding::HalfUp);
}

CertificateCurrency PeriodCurrency(const std::vector<SalPeriodRow>& rows, const QDate& to)
{
    // `converted` turns on as soon as one line's month has a currency other than the one on `to`,
    // and stays false for an empty period.
    CertificateCurrency c{currencyOf(to), false};
    for (const SalPeriodRow& r : rows)
        if (CurrencyOn(r.forMonth()) != c.currency) c.converted = true;
    return c;
}

double PeriodAmount(const SalPeriodRow& r, const char* column, const QDate& to) { return conv(r.num(column), r, to); }

QString ConversionNote(const CertificateCurrency& money)
{
    // A period without converted months has no note; otherwise the note names the last day before
    // the changeover, the period's currency and the fixed rate to five decimals.
    if (!money.converted) return {};
    return QStringLiteral("Сумите за месеците до %1 г. са преизчислени в %2 по фиксирания курс %3 %4 за 1 %5.")
        .arg(FormatDate(EuroChangeoverDate().addDays(-1)), CurrencyAbbrev(money.currency),
             QString::number(kBgnPerEur, 'f', 5), CurrencyAbbrev(Currency::BGN), CurrencyAbbrev(Currency::EUR));
}

DodFigures DodCertificate(const std::vector<SalPeriodRow>& rows, const QDate& from, const QDate& to)
{
    DodFigures f;
    f.money = PeriodCurrency(rows, to);
    f.year = from.year();
    // The year comes from `from` alone, and an empty period leaves every total below at 0.
    f.any = !rows.empty();
    for (const SalPeriodRow& r : rows) {
        f.taxable = add(f.taxable, conv(TaxableIncome(r), r, to));
        f.contributions = add(f.contributions, conv(contributions(r), r, to));
        f.dod = add(f.dod, conv(r.num("DOD"), r, to));
        const double dec = r.num("SUM_DEC_TAX");
        const double relief = MonthlyDisabilityRelief(r.forMonth());
        // For a line flagged INVALID the declared reduction is split: up to the month's relief is
        // disability relief, the rest other reductions. SUM_DEC_TAX of 800 in a leva month gives
        // 660 relief and 140 other; 500 gives 500 relief and nothing other.
        if (r.whole("INVALID") == 1) {
            f.invalidRelief = add(f.invalidRelief, conv(std::min(dec, relief), r, to));
            if (dec >= relief) f.otherReductions = add(f.otherReductions, conv(dec - relief, r, to));
        } else {
            f.otherReductions = add(f.otherReductions, conv(dec, r, to));
        }
    }
    return f;
}

Dod1Figures Dod1Certificate(const DodFigures& base, double minusTaxable, double minusTaxableS,
                            const std::function<double(double)>& annualTax)
{
    Dod1Figures f;
    f.base = base;
    f.incomeLessContributions = roundx(2, base.taxable - base.contributions);
    f.minusTaxable = minusTaxable;
    f.minusTaxableS = minusTaxableS;
    // Contributions, both reliefs and the two amounts passed in are all subtracted in the period's
    // currency.
    f.taxBase = roundx(2, base.taxable - base.contributions - base.invalidRelief - base.otherReductions - minusTaxable -
                              minusTaxableS);
    f.annualTax = roundx(2, annualTax(f.taxBase));
    // Whole units of the year's currency, as the law rounds the difference.
    f.difference = roundx(0, f.annualTax - base.dod) + 0.0;
    // The +0.0 above turns a rounded negative zero positive, so a zero difference shows no sign in
    // due() or refund(). The total adds that whole-unit difference to the withheld tax.
    f.total = roundx(2, base.dod + f.difference);
    return f;
}

ChildFigures ChildCertificate(const std::vector<SalPeriodRow>& rows, const QDate& to)
{
    ChildFigures f;
    f.money = PeriodCurrency(rows, to);
    double sick = 0;
    for (const SalPeriodRow& r : rows) {
        // Each month is stored already converted, so the list and the totals share one currency;
        // sick pay stays out of both and enters only `grandTotal`.
        const double income = conv(ChildBenefitIncome(r), r, to);
        f.months.push_back({r.forMonth(), income});
        f.total = add(f.total, income);
        sick = add(sick, conv(r.num("SICK_SUM"), r, to));
    }
    f.grandTotal = add(f.total, sick);
    return f;
}

NotWorkFigures NotWorkCertificate(const std::vector<SalPeriodRow>& rows, const QDate& to,
                                  const std::function<double(const QDate&)>& minWage)
{
    NotWorkFigures f;
    f.money = PeriodCurrency(rows, to);
    for (const SalPeriodRow& r : rows) {
        NotWorkMonth m;
        m.month = r.forMonth();
        m.days = r.whole("DAYS");
        m.counted = r.whole("WORK_DAYS") + r.whole("LEAVE_DAYS_P") + r.whole("SICK_DAYS") + r.whole("MOTHER_DAYS") +
                    r.whole("NOPAY_MOTHER_DAYS") + r.whole("LEAVE_DAYS_NP_ZOV") + r.whole("SICK_WORK_ACC_DAYS") +
                    r.whole("PROF_SICK_DAYS") + r.whole("SICK_DAYS_E");
        m.uncounted = m.days - m.counted;
        // Maternity and insured unpaid leave count at the minimum wage for their days; a
        // month without working days has no daily share.
        const int u = r.whole("MOTHER_DAYS") + r.whole("NOPAY_MOTHER_DAYS") + r.whole("LEAVE_DAYS_NP_ZOV");
        // u days of the month's minimum wage spread over DAYS: a minimum wage of 1000, 30 days and
        // 6 such days give 200.00. The share is in the month's own currency and is converted
        // together with BASE_BRUTO and SICK_SUM.
        const double x = u > 0 && m.days > 0 ? roundx(2, u * minWage(m.month) / m.days) : 0.0;
        m.income = conv(roundx(2, r.num("BASE_BRUTO") + r.num("SICK_SUM") + x), r, to);
        f.months.push_back(m);
        f.total.days += m.days;
        f.total.counted += m.counted;
        f.total.uncounted += m.uncounted;
        f.total.income = add(f.total.income, m.income);
    }
    if (!rows.empty()) {
        // Daily hours and the cipher come from the last line only; with no lines both stay empty.
        f.dailyHours = DailyHoursText(rows.back().v.value(QStringLiteral("HOURS")));
        f.cipherKid = rows.back().v.value(QStringLiteral("CIPHER_KID")).toString();
    }
    return f;
}

QString SmetkaRefusal(const QDate& month, const SalPeriodRow& row)
{
    // The year test comes first, so a month from 2008 on is refused whatever the line holds; an
    // empty result lets the form be issued.
    if (month.year() >= 2008) return QStringLiteral("Сметки за изплатени суми се издават за периоди преди 2008 година!");
    if (row.whole("IT_CIPHER") != 10) return QStringLiteral("Лицето трябва да е с договор за управление и контрол!");
    return {};
}

SmetkaFigures SmetkaCertificate(const SalPeriodRow& row, double expensePercent, double advanceTaxPercent)
{
    SmetkaFigures f;
    f.money = {CurrencyOn(row.forMonth()), false};
    f.income = roundx(2, TaxableIncome(row));
    f.expensePercent = expensePercent;
    // Expenses are a percentage of the income: 25 on 1000.00 gives 250.00 expenses and 750.00
    // taxable.
    f.expenses = roundx(2, expensePercent / 100 * f.income);
    f.taxable = roundx(2, f.income - f.expenses);
    f.taxablePart = row.whole("RES_INT_1") == 1 ? f.taxable : 0.0;
    f.insurable = roundx(2, row.num("BASE_BRUTO") + row.num("BASE_SOCIAL") + row.num("BASE_PENSION"));
    f.group1 = row.num("GROUP1_W");
    f.group3 = row.num("GROUP3_W");
    f.group5 = row.num("GROUP5_W");
    f.contributions = roundx(2, f.group1 + f.group3 + f.group5);
    // Contributions above the taxable part leave a base of 0, never negative. The tax is read from
    // RES_DP_3, not computed from this base.
    f.taxBase = std::max(0.0, roundx(2, f.taxablePart - f.contributions));
    f.tax = row.num("RES_DP_3");
    f.toPay = roundx(2, f.income - f.contributions - f.tax);
    f.advanceTaxPercent = advanceTaxPercent;
    return f;
}

SmetkaFigures FeeSmetkaCertificate(const FeeFigures& fee)
{
    SmetkaFigures f;
    // Every amount below is the fee's stored value; nothing is recomputed or converted.
    f.money = {CurrencyOn(fee.forMonth), false};
    f.income = fee.suma;
    f.expensePercent = fee.percExpence;
    f.expenses = fee.sumaExpence;
    f.taxable = fee.taxableIncome;
    f.taxablePart = fee.taxablePart;
    f.insurable = fee.insuranceIncome;
    f.group1 = fee.dooW;
    f.group3 = fee.dzpoW;
    f.group5 = fee.zovW;
    f.contributions = fee.insurancesAllW;
    f.taxBase = fee.taxWithDod;
    f.tax = fee.dod;
    f.toPay = fee.paySum;
    f.advanceTaxPercent = fee.percDod;
    return f;
}

FeeYearFigures FeeYearCertificate(int year, const std::vector<FeeFigures>& fees)
{
    FeeYearFigures y;
    y.year = year;
    // The fees are taken as given; `year` only sets this currency and the year field.
    y.money.currency = CurrencyOfMonth(year, 12);
    for (const FeeFigures& f : fees) {
        const Currency own = CurrencyOn(f.forMonth);
        if (own != y.money.currency) y.money.converted = true;
        const auto conv = [&](double x) { return ConvertAmount(x, own, y.money.currency, EuroRounding::HalfUp); };
        y.suma = add(y.suma, conv(f.suma));
        // The three contribution columns are summed and rounded in the fee's own currency before
        // conversion.
        y.contributions = add(y.contributions, conv(roundx(2, f.dooW + f.dzpoW + f.zovW)));
        y.dod = add(y.dod, conv(f.dod));
    }
    return y;
}
