#pragma once
// The datasets of the civil-contract and fee screens: a person's civil contracts, the
// fee accounts and self-insured amounts with their persons and contracts under the
// screens' filters, the month's fees for the recapitulation, and the short lists the
// dialogs choose from (persons with their EGN, insurance types of one code).
#include "datasets.h"

#include <QDate>

class Tdm;

namespace personnel {

// The person's (:PERSON_ID) FEE_CONTRACTS by FROM_DATE, ID; new rows get the person
// (set by the screen) and today's ENTER_DATE; the insurance type is one of code 14.
DataSet* CreateFeeContractsDataSet(Tdm& dm, SharedDataSets& data, QObject* parent);

// FEES of one kind (1 fee accounts, 2 self-insured amounts) with the person's names and
// the contract's columns. Parameters: :PERSON_ID (null: everybody), :BY_YEAR (0: FOR_MONTH
// from :M_FROM to :M_TO; 1: FEES_DATE from :M_FROM to :M_TO).
DataSet* CreateFeesDataSet(SharedDataSets& data, int kind, QObject* parent);
// Sets the filter parameters of such a dataset.
void SetFeesFilter(DataSet& set, const QVariant& personId, bool byYear, const QDate& from, const QDate& to);

// Every FEES row of the month :FOR_MONTH with its insurance type (the contract's for a
// fee account) and the text of its kind; read-only.
DataSet* CreateFeesOfMonthDataSet(Tdm& dm, QObject* parent);

// ID and NAME ("Мария Петрова Иванова, 8001010000") of every person.
DataSet* CreatePersonChoiceDataSet(Tdm& dm, QObject* parent);
// ID and NAME (code + " " + name) of the insurance types of one code.
DataSet* CreateInsuranceTypesOfCodeDataSet(Tdm& dm, int cipher, QObject* parent);

} // namespace personnel
