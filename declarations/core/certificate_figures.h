#pragma once
// The figures of the employee certificates, as plain functions over the period's
// payroll lines. Amounts are in the currency of the period's last month: when the
// period spans the change from leva to euro, each leva month is converted at the fixed
// rate (half up to the cent) before anything is added, and `converted` says so for the
// form's note. Running totals are rounded to the cent after each addition.
#include "sal_period_data.h"

#include "money/currency.h"

#include <functional>
#include <vector>

struct CertificateCurrency {
    Currency currency = Currency::BGN;
    bool converted = false;   // a month of the period was in the other currency
};

// Per line: the social benefits taxed with the line (only in months before 2017, by the
// line's own month), the income for child benefits and the taxable income.
double SocialPart(const SalPeriodRow& r);
double ChildBenefitIncome(const SalPeriodRow& r);
double TaxableIncome(const SalPeriodRow& r);

// A line's daily hours (a time of day) as "hh:mm"; empty without.
QString DailyHoursText(const QVariant& hours);

// The monthly disability relief: 660.00 leva; in a euro month its converted value.
double MonthlyDisabilityRelief(const QDate& month);

// "Доход ЗДДФЛ".
struct DodFigures {
    CertificateCurrency money;
    int year = 0;
    double taxable = 0, contributions = 0, dod = 0, invalidRelief = 0, otherReductions = 0;
    bool any = false;   // there were lines: nothing is printed without
};
DodFigures DodCertificate(const std::vector<SalPeriodRow>& rows, const QDate& from, const QDate& to);

// "Доход ЗДДФЛ осн. р-л": the same and the annual equalisation.
struct Dod1Figures {
    DodFigures base;
    double incomeLessContributions = 0;
    double minusTaxable = 0, minusTaxableS = 0;
    double taxBase = 0, annualTax = 0;
    double difference = 0;   // whole units: above 0 still due, else to refund
    double due() const { return difference > 0 ? difference : 0.0; }
    double refund() const { return difference > 0 ? 0.0 : -difference + 0.0; }
    double total = 0;        // withheld tax + difference
};
// `annualTax` applies the yearly scale valid on 31 December of the year.
Dod1Figures Dod1Certificate(const DodFigures& base, double minusTaxable, double minusTaxableS,
                            const std::function<double(double taxBase)>& annualTax);

// "Детски надбавки".
struct ChildFigures {
    CertificateCurrency money;
    std::vector<std::pair<QDate, double>> months;   // the month and its child-benefit income
    double total = 0, grandTotal = 0;               // grand total: with the sick pay
};
ChildFigures ChildCertificate(const std::vector<SalPeriodRow>& rows, const QDate& to);

// "Безработица".
struct NotWorkMonth {
    QDate month;
    int days = 0, counted = 0, uncounted = 0;
    double income = 0;
};
struct NotWorkFigures {
    CertificateCurrency money;
    std::vector<NotWorkMonth> months;
    NotWorkMonth total;
    QString dailyHours;      // of the last line, "hh:mm"
    QString cipherKid;       // of the last line
};
// `minWage(month)`: the minimum wage valid in the month, in that month's currency.
NotWorkFigures NotWorkCertificate(const std::vector<SalPeriodRow>& rows, const QDate& to,
                                  const std::function<double(const QDate&)>& minWage);

// "Сметка" (one month, the first line).
struct SmetkaFigures {
    CertificateCurrency money;
    double income = 0, expensePercent = 0, expenses = 0, taxable = 0, taxablePart = 0;
    double insurable = 0, group1 = 0, group3 = 0, group5 = 0, contributions = 0;
    double taxBase = 0, tax = 0, toPay = 0;
    double advanceTaxPercent = 0;
};
QString SmetkaRefusal(const QDate& month, const SalPeriodRow& row);
SmetkaFigures SmetkaCertificate(const SalPeriodRow& row, double expensePercent, double advanceTaxPercent);

// A fee row of the fees window (a payment under a civil contract), in its month's currency.
struct FeeFigures {
    QString feesNumber;
    QDate feesDate, forMonth;
    QString contractNumber;
    QDate contractDate;
    double suma = 0, percExpence = 0, sumaExpence = 0, taxableIncome = 0, taxablePart = 0, insuranceIncome = 0;
    double insurancesAllW = 0, dooW = 0, dzpoW = 0, zovW = 0, taxWithDod = 0, percDod = 0, dod = 0, paySum = 0;
};
// "Печат на сметка": the fee's own amounts.
SmetkaFigures FeeSmetkaCertificate(const FeeFigures& fee);

// "Обща служебна бележка": the fees paid in the year, summed in the currency of the year's
// December; a fee of a month in the other currency is converted first (half up).
struct FeeYearFigures {
    CertificateCurrency money;
    int year = 0;
    double suma = 0, contributions = 0, dod = 0;
};
FeeYearFigures FeeYearCertificate(int year, const std::vector<FeeFigures>& fees);

// Income of a line of "Доход" / "Осигурителен доход", in the period's currency.
double PeriodAmount(const SalPeriodRow& r, const char* column, const QDate& to);
CertificateCurrency PeriodCurrency(const std::vector<SalPeriodRow>& rows, const QDate& to);
// The form's note on converted months ("" when none).
QString ConversionNote(const CertificateCurrency& money);
