#pragma once
// What is left of an annual income-tax equalisation to settle on later sheets. The
// difference (REST) is in the currency of its year; each monthly settlement is in the
// currency of its month. A leva difference settled on a euro sheet is converted at the
// fixed rate, never added to euro as it stands.
#include <QDate>

#include <vector>

struct YearDodSettlement {
    QDate month;   // YEAR_DOD_L.DAT
    double suma = 0;
};

// REST less the settlements, in the currency of `inMonth`, rounded to the cent.
// Positive: still to be refunded; negative: still to be withheld.
double YearDodOutstanding(double rest, int year, const std::vector<YearDodSettlement>& settled, const QDate& inMonth);

// The settlements summed in the currency of the latest of them (the year's currency
// when there is none): the "Възстановен ДОД" of the equalisation list.
double YearDodSettledTotal(int year, const std::vector<YearDodSettlement>& settled);

// True when nothing is left to settle (within half a cent).
bool YearDodFullySettled(double rest, int year, const std::vector<YearDodSettlement>& settled);
