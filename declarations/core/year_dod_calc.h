#pragma once
// The annual income-tax equalisation of one person as plain arithmetic: the yearly tax
// base and the difference to refund or withhold. Every amount of one equalisation is in
// the currency of its year; the difference is rounded to whole units of that currency.
#include <QDate>

struct YearDodInputs {
    double taxable = 0;        // TAXABLE: the year's taxable income here
    double payed = 0;          // PAYED: the tax withheld here
    double otherTaxable = 0;   // OTHER_TAXABLE
    double otherPayed = 0;     // OTHER_PAYED
    double minusTaxable = 0;   // MINUS_TAXABLE: relief for children
    double minusTaxableS = 0;  // MINUS_TAXABLE_S: relief for children with disabilities
};

// The amount the yearly scale is applied to, rounded to the cent.
double YearDodTaxBase(const YearDodInputs& in);

// REST: the tax withheld less the annual tax, in whole units (half away from zero);
// positive is tax to return, negative tax still to withhold.
double YearDodRest(double finalDod, const YearDodInputs& in);

// The day whose employer equalises: the person's employer on 31 December of the year.
inline QDate YearDodDay(int year) { return QDate(year, 12, 31); }
// The yearly scale is looked up as valid on 1 December of the year.
inline QDate YearDodScaleDate(int year) { return QDate(year, 12, 1); }

// Whether the employer equalises the person: under contract on 31 December and not
// under a management and control contract (insurance type code 10).
bool EqualisedByThisEmployer(bool employedOn31December, int insuranceTypeCode);
