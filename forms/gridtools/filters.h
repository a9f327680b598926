#pragma once
// Filter conditions of the lists: the operator picks a field, an operator and a
// value; the condition is SQL text built from the field's SQL name and the value as
// a literal of the field's type (texts quoted with their apostrophes doubled, numbers
// and dates checked), never from typed text pasted in. The dialog's state is kept in
// `Filters.ini`, section FILTERS, as hexadecimal text.
#include "db/fb.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TWriteDefaultIniFile;

struct FilterField {
    QString sqlName;         // column as the query's table knows it
    QString table;           // table or alias part of the origin; empty when none
    FbColumn::Kind kind = FbColumn::Kind::Text;
    QString label;
    QStringList pickList;    // "text=key" pairs of coded fields
    QString qualifiedName() const { return table.isEmpty() ? sqlName : table + QLatin1Char('.') + sqlName; }
};

enum class FilterOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains, StartsWith, IsNull, IsNotNull, Between };

struct FilterTerm {
    QString field;           // qualifiedName (or sqlName) of a FilterField
    FilterOp op = FilterOp::Equal;
    QString value;           // as typed
    QString value2;          // upper bound of Between
};

struct FilterState {
    bool matchAll = true;    // AND between the terms; false: OR
    QVector<FilterTerm> terms;
};

// Operator captions of the dialog, in the order of FilterOp.
const QStringList& FilterOpCaptions();

// The SQL literal of a typed value for a field's type; ConversionError when the text
// is not a number or a date the field needs.
QString SqlLiteral(const FilterField& field, const QString& value);
// The condition of the dialog; empty when there are no terms. ConversionError for a bad value.
QString FilterCondition(const QVector<FilterField>& fields, const FilterState& state);

// The state as bytes, as hexadecimal text and back. DecodeFilter throws AppError
// "Невалидни данни за декодиране в DecodeString" for text that is not hexadecimal.
QByteArray SerializeFilter(const FilterState& state);
FilterState DeserializeFilter(const QByteArray& bytes);
QString EncodeHex(const QByteArray& bytes);
QByteArray DecodeHex(const QString& text);

// Key of a list's saved filter: class name + "_" + table + "_filter".
QString FilterKey(const QString& className, const QString& tableName);
void SaveFilter(TWriteDefaultIniFile& ini, const QString& key, const FilterState& state);
// False when no filter is saved under the key; AppError when the saved text does not decode.
bool LoadFilter(TWriteDefaultIniFile& ini, const QString& key, FilterState* state);
