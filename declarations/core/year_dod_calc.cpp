/*
 * Computes the yearly tax base, the rounded difference and whether this employer equalises.
 */
#include "year_dod_calc.h"

#include "text/text_utils.h"

double YearDodTaxBase(const YearDodInputs& in)
{
    return roundx(2, in.taxable + in.otherTaxable - in.minusTaxable - in.minusTaxableS);
}

// For example, an annual tax of 1200.40 with 1000 withheld here and 150 elsewhere leaves 50.40,
// which rounds to 50, so REST is -50.
double YearDodRest(double finalDod, const YearDodInputs& in)
{
    // + 0.0: a difference of nothing is 0, never -0.
    return -roundx(0, finalDod - in.otherPayed - in.payed) + 0.0;
}

bool EqualisedByThisEmployer(bool employedOn31December, int insuranceTypeCode)
{
    return employedOn31December && insuranceTypeCode != 10;
}
