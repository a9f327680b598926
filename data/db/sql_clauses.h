#pragma once
// Select-statement surgery for list windows: splitting a select into its clauses so
// that a filter condition can be added to its WHERE, and finding its main table.
// Quoted literals, quoted names and parenthesised sub-selects are never split.
#include <QString>

#include <array>

class DataSet;

// "SELECT", "FROM", "WHERE", "GROUP BY", "HAVING", "ORDER BY" and a last slot that
// stays empty; each holds the text after its keyword.
using SelectClauses = std::array<QString, 7>;

QString StripSQLComments(const QString& text);
// First word after the outer FROM, upper case; empty when there is none.
QString GetMainTableName(const QString& selectSql);
// Seven empty clauses for a text without SELECT.
SelectClauses GeTSelectSQLClauses(const QString& selectSql);
// Keyword, blank, clause text and a line break for every clause that is not empty.
QString BuildSelect(const SelectClauses& clauses);
// The base statement with `condition` joined to its WHERE as "(base) AND (condition)";
// an empty condition gives the base statement back.
QString AddConditionToWhereClause(const SelectClauses& baseClauses, const QString& condition);
// Same, replacing the select statement of a dataset (closed first).
void AddConditionToWhereClause(DataSet& set, const SelectClauses& baseClauses, const QString& condition);
