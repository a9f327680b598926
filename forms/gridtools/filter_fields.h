#pragma once
// The fields a list offers in its filter dialog, from its record set: every visible
// field read from a table column (its origin), lookups by their key column with the
// looked-up names to choose from, coded fields by their texts.
#include "gridtools/filters.h"

#include <QHash>

class DataSet;
class RecordSet;

// Field name -> "TABLE.COLUMN" (or "COLUMN"), as the database describes the query's
// result columns. The table part is the alias the query gives the table, when it has
// one: a condition on an aliased table must name the alias.
QHash<QString, QString> QueryOrigins(DataSet& set);

// `openLookups`: opens the looked-up datasets that are closed, so that their names can
// be offered.
QVector<FilterField> BuildFilterFields(RecordSet& set, const QHash<QString, QString>& origins, bool openLookups);
