#pragma once
// The datasets of the personnel screens: persons ordered by their number, one person's
// rows of a table, and the labour-code articles shown as their full text. Each knows how
// to make its own copy, so that a list window's copy keeps the same statements.
#include "datasets.h"
#include "personnel_store.h"

class Tdm;

namespace personnel {

// PERSONS ordered by TAB_NUMBER, with the yes/no flags as check boxes.
DataSet* CreatePersonsDataSet(SharedDataSets& data, QObject* parent);
// The rows of `table` that belong to the person in the parameter :PERSON_ID.
DataSet* CreatePersonRowsDataSet(SharedDataSets& data, const QString& table, const QString& orderBy, QObject* parent);
// HOLIDAY_TYPES by name, for choosing a kind of leave.
DataSet* CreateHolidayKindsDataSet(Tdm& dm, QObject* parent);
// WORK_CODES as "чл. 70, ал. 1, т. , текст: ..." in the column TEXT.
DataSet* CreateWorkCodesDataSet(Tdm& dm, QObject* parent);
// The contract list's article text (WORK_CODE_TEXT); its service lengths and term read
// as "YY:MM:DD".
void AddContractListColumns(DataSet& set);
// The leave list's article text (WORK_CODE_TEXT).
void AddLeaveListColumns(DataSet& set);
// The same text from the parts.
QString WorkCodeText(const QVariant& member, const QVariant& paragraph, const QVariant& point, const QVariant& name);

// Sets a field's caption and hides the columns the lists do not show.
void Label(RecordSet& set, const QString& field, const QString& caption);
void Hide(RecordSet& set, const QStringList& fields);

} // namespace personnel
