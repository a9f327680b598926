#pragma once
// What the generic windows read and write besides their datasets: the history of a
// record's changes, the largest number of a numbered table and the other row that holds
// a value a unique field may hold once.
#include "db/dataset.h"

class Tdm;

// USER_ACTIONS of the record :TABLE_ID of the table :TABLE_NAME, oldest first, with the
// user's name; only the notes can be changed.
void DefineRecordHistory(DataSet& set);
// The largest value of `field` in `table` (null in an empty table).
QVariant LargestNumber(FbTransaction& t, const QString& table, const QString& field);
// The key of a row of `table` other than `id` whose `column` holds `value` (text compared
// without case; a date by its day); null when there is none.
QVariant OtherRowWith(Tdm& dm, const QString& table, const QString& column, const QVariant& value, int id);
