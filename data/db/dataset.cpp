/*
 * Keeps a table of rows in memory with field definitions, a current row and a browse, edit or
 * insert state. Field is a handle of a set and an index that reads, formats, parses and writes
 * through its RecordSet. Edits work on a buffer next to a snapshot of the row as it was; post
 * hands both to the subclass's doInsert or doUpdate and then stores the buffer as the row. DataSet
 * fills the rows from a select and writes through insert, modify and delete statements whose
 * parameters are bound from field values by name. MemTable opens its declared fields with no rows.
 * Settings kept by field name are merged into the fresh definitions at each opening.
 */
#include "db/dataset.h"

#include "db/errors.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace {

// Null equals only null. If either side is text, both compare as text, and with partial the stored
// value a must start with the searched b ("Smith" matches "Sm"). A double on either side compares
// numerically, integers compare as long long so int 5 equals qint64 5, and dates and anything else
// fall back to QVariant equality.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive, bool partial)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const QString x = a.toString(), y = b.toString();
        const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
    }
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return a.toDouble() == b.toDouble();
    if (a.canConvert<qlonglong>() && b.canConvert<qlonglong>() && a.typeId() != QMetaType::QDate &&
        b.typeId() != QMetaType::QDate)
        return a.toLongLong() == b.toLongLong();
    return a == b;
}

// Only the date and time kinds have a default; for the other kinds the empty result leaves
// formatValue to its own plain formatting.
QString defaultDisplayFormat(FbColumn::Kind kind)
{
    switch (kind) {
    case FbColumn::Kind::Date: return Formats::ShortDateFormat;
    case FbColumn::Kind::DateTime: return Formats::ShortDateFormat + QStringLiteral(" hh:mm");
    case FbColumn::Kind::Time: return Formats::TimeFormat;
    default: return {};
    }
}

// A days360 field is formatted from its integer whatever its kind. Numbers use the given format if
// any, else whole numbers as they are and floats with up to 15 significant digits, so 0.1 shows as
// 0.1. A time is placed on the date 1899-12-30 so that the same datetime formatter serves it.
QString formatValue(const FieldDef& def, const QVariant& v, const QString& format)
{
    if (v.isNull()) return {};
    if (def.days360) return FormatDays360(v.toInt());
    switch (def.kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float:
        if (!format.isEmpty()) return FormatFloat(format, v.toDouble());
        if (def.kind == FbColumn::Kind::Integer) return QString::number(v.toLongLong());
        return QString::number(v.toDouble(), 'g', 15);
    case FbColumn::Kind::Date:
    case FbColumn::Kind::DateTime:
    case FbColumn::Kind::Time: {
        const QString f = format.isEmpty() ? defaultDisplayFormat(def.kind) : format;
        if (def.kind == FbColumn::Kind::Date) return FormatDateTime(f, QDateTime(v.toDate(), QTime(0, 0)));
        if (def.kind == FbColumn::Kind::Time) return FormatDateTime(f, QDateTime(QDate(1899, 12, 30), v.toTime()));
        return FormatDateTime(f, v.toDateTime());
    }
    case FbColumn::Kind::Boolean: return v.toBool() ? QStringLiteral("Да") : QStringLiteral("Не");
    case FbColumn::Kind::BinaryBlob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

} // namespace

// An explicit edit format wins and a non-numeric field keeps its own, possibly empty. A numeric
// field without one takes its display format minus the commas, so "#,##0.00" edits as "#0.00".
QString FieldDef::effectiveEditFormat() const
{
    if (!editFormat.isEmpty() || !isNumeric()) return editFormat;
    QString f = displayFormat;
    return f.remove(QLatin1Char(','));
}

// ---------------------------------------------------------------- Field

const FieldDef& Field::def() const { return m_set->m_defs[m_index]; }
// Reads through the set, so while the set is editing this is the buffered value, not the stored
// one.
QVariant Field::value() const { return m_set->value(m_index); }
QVariant Field::oldValue() const { return m_set->oldValue(m_index); }
bool Field::isNull() const { return value().isNull(); }
QString Field::asString() const
{
    const QVariant v = value();
    return v.isNull() ? QString() : v.toString();
}
int Field::asInteger() const { return value().toInt(); }
double Field::asFloat() const { return value().toDouble(); }
// Accepts a datetime as well and drops its time.
QDate Field::asDate() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
void Field::setValue(const QVariant& v) const { m_set->setValue(m_index, v); }
QString Field::displayText() const { return formatValue(def(), value(), def().displayFormat); }
// A days360 field edits in its display text. A number with no edit format is written plainly, with
// no grouping or exponent, so the text parses back to the same value.
QString Field::editText() const
{
    const FieldDef& d = def();
    if (d.days360) return displayText();
    if (d.isNumeric() && d.effectiveEditFormat().isEmpty()) {
        const QVariant v = value();
        if (v.isNull()) return {};
        return d.kind == FbColumn::Kind::Integer ? QString::number(v.toLongLong()) : QString::number(v.toDouble(), 'f', -1);
    }
    return formatValue(d, value(), d.isNumeric() ? d.effectiveEditFormat() : QString());
}

// Input is trimmed, and empty input gives null except for text kinds, which keep it. The text
// kinds get the original untrimmed text back. Integers are parsed as floats and must be whole:
// "12.0" gives 12 and "12.5" throws. A DateTime gets midnight. Times must match h:mm exactly, so
// "8:30" is valid and "8:30:00" is not. Every failure throws ConversionError with the text as
// typed.
QVariant ParseFieldText(const FieldDef& d, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() && d.kind != FbColumn::Kind::Text && d.kind != FbColumn::Kind::TextBlob) return {};
    if (d.days360) {
        const Days360Entry entry = ParseDays360(t);
        if (!entry.value) throw ConversionError(entry.messages.join(QLatin1Char('\n')));
        return qint64(*entry.value);
    }
    switch (d.kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float: {
        bool ok = false;
        const double x = ParseFloat(t, &ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' не е валидно число").arg(text));
        if (d.kind == FbColumn::Kind::Integer) {
            if (x != double(qint64(x))) throw ConversionError(QStringLiteral("'%1' не е валидно цяло число").arg(text));
            return qint64(x);
        }
        return x;
    }
    case FbColumn::Kind::Date:
    case FbColumn::Kind::DateTime: {
        const QDate date = ParseDate(t);
        if (!date.isValid()) throw ConversionError(QStringLiteral("'%1' не е валидна дата").arg(text));
        return d.kind == FbColumn::Kind::Date ? QVariant(date) : QVariant(QDateTime(date, QTime(0, 0)));
    }
    case FbColumn::Kind::Time: {
        const QTime time = QTime::fromString(t, QStringLiteral("h:mm"));
        if (!time.isValid()) throw ConversionError(QStringLiteral("'%1' не е валиден час").arg(text));
        return time;
    }
    default:
        return text;
    }
}

// Goes through setValue, so the editing check and the field's validator apply to typed text as
// well.
void Field::setText(const QString& text) const { setValue(ParseFieldText(def(), text)); }

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(QObject* parent) : QObject(parent) {}
RecordSet::~RecordSet() = default;

// Names are normalized the same way as the definitions' names; -1 means no such field.
int RecordSet::fieldIndex(const QString& name) const { return m_index.value(normalName(name), -1); }

Field RecordSet::field(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0) throw AppError(QStringLiteral("Полето %1 не съществува.").arg(name));
    return Field(this, i);
}

QStringList RecordSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef& d : m_defs) names.append(d.name);
    return names;
}

// When the field exists, the live definition is returned so a change shows at once, and a setting
// entry is made from it so that setDefs carries the live state over at the next opening. Otherwise
// the stored setting is returned, created blank with only the name the first time it is asked for.
FieldDef& RecordSet::fieldSettings(const QString& name)
{
    const QString key = normalName(name);
    // Settings and the live definition are kept together so that a change shows at once.
    const int i = fieldIndex(key);
    auto it = m_settings.find(key);
    if (it == m_settings.end()) {
        FieldDef d = i >= 0 ? m_defs[i] : FieldDef{};
        d.name = key;
        it = m_settings.insert(key, d);
    }
    if (i >= 0) {
        // Copy over what the screen may have changed in the live definition since.
        m_defs[i].name = key;
        return m_defs[i];
    }
    return *it;
}

void RecordSet::setDefs(QVector<FieldDef> defs)
{
    // What a screen changed in the live definitions since the last opening is a setting
    // too: without this the older setting would come back at the next opening.
    for (const FieldDef& live : std::as_const(m_defs))
        if (auto it = m_settings.find(live.name); it != m_settings.end()) *it = live;
    // The merge keeps what the query reports unless a setting adds to it: labels, formats, width
    // and validator override only when set, and visible is always taken from the setting.
    // readOnly, required and days360 can only be switched on, so a NOT NULL column stays required
    // whatever the setting says.
    for (FieldDef& d : defs) {
        d.name = normalName(d.name);
        auto it = m_settings.find(d.name);
        if (it == m_settings.end()) continue;
        const FieldDef& s = *it;
        if (!s.displayLabel.isEmpty()) d.displayLabel = s.displayLabel;
        if (!s.displayFormat.isEmpty()) d.displayFormat = s.displayFormat;
        if (!s.editFormat.isEmpty()) d.editFormat = s.editFormat;
        d.visible = s.visible;
        d.readOnly = s.readOnly || d.readOnly;
        if (s.required) d.required = true;
        if (s.displayWidth) d.displayWidth = s.displayWidth;
        if (s.validator) d.validator = s.validator;
        d.days360 = d.days360 || s.days360;
    }
    m_defs = std::move(defs);
    rebuildIndex();
}

void RecordSet::rebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < m_defs.size(); ++i) m_index.insert(m_defs[i].name, i);
}

// The first row becomes current; bof and eof are both true only for an empty set.
void RecordSet::setRows(std::vector<FbRow> rows)
{
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_bof = m_rows.empty();
}

void RecordSet::checkActive() const
{
    if (m_state == State::Inactive) throw AppError(QStringLiteral("Наборът от данни не е отворен."));
}

// While editing, every field reads from the buffer; otherwise from the current row. Out-of-range
// indexes and a missing current row give null.
QVariant RecordSet::value(int index) const
{
    if (index < 0 || index >= m_defs.size()) return {};
    if (isEditing()) return m_buffer.value(index);
    if (m_current < 0 || m_current >= int(m_rows.size())) return {};
    return m_rows[size_t(m_current)].value(index);
}

QVariant RecordSet::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw AppError(QStringLiteral("Полето %1 не съществува.").arg(name));
    return value(i);
}

// Outside editing there is no snapshot, so the old value is the current one.
QVariant RecordSet::oldValue(int index) const
{
    if (isEditing()) return m_old.value(index);
    return value(index);
}

QVariant RecordSet::oldValue(const QString& name) const { return oldValue(fieldIndex(name)); }

// The validator may refuse with a message before anything is stored. m_assigned records which
// fields were set during this edit for isAssigned, and rowChanged lets views redraw the edited
// row.
void RecordSet::setValue(int index, const QVariant& v)
{
    if (!isEditing()) throw AppError(QStringLiteral("Записът не е в режим на редактиране."));
    if (index < 0 || index >= m_defs.size()) throw AppError(QStringLiteral("Непознато поле."));
    const FieldDef& d = m_defs[index];
    if (d.validator) {
        const QString message = d.validator(v);
        if (!message.isEmpty()) throw AppError(message);
    }
    m_buffer[index] = v;
    m_assigned[index] = true;
    if (m_editRow >= 0) Q_EMIT rowChanged(m_editRow);
}

void RecordSet::setValue(const QString& name, const QVariant& v)
{
    const int i = fieldIndex(name);
    if (i < 0) throw AppError(QStringLiteral("Полето %1 не съществува.").arg(name));
    setValue(i, v);
}

bool RecordSet::isAssigned(int index) const { return isEditing() && m_assigned.value(index); }

// For views: the row being edited shows its buffer, so unposted changes are visible.
QVariant RecordSet::rowValue(int row, int index) const
{
    if (isEditing() && row == m_editRow) return m_buffer.value(index);
    if (row < 0 || row >= int(m_rows.size())) return {};
    return m_rows[size_t(row)].value(index);
}

// doOpen fills local lists first, so if it throws the set stays inactive and unchanged. Settings
// are merged by setDefs before the rows arrive, and afterOpen runs before the first afterScroll.
void RecordSet::open()
{
    if (isActive()) return;
    QVector<FieldDef> defs;
    std::vector<FbRow> rows;
    doOpen(defs, rows);
    Q_EMIT aboutToReset();
    setDefs(std::move(defs));
    setRows(std::move(rows));
    m_state = State::Browse;
    Q_EMIT dataReset();
    Q_EMIT stateChanged();
    if (afterOpen) afterOpen(*this);
    if (afterScroll) afterScroll(*this);
}

// doClose runs before anything is cleared. The definitions are kept, so fieldIndex and
// fieldSettings still find the fields of a closed set.
void RecordSet::close()
{
    if (!isActive()) return;
    doClose();
    Q_EMIT aboutToReset();
    m_rows.clear();
    m_buffer.clear();
    m_old.clear();
    m_current = m_editRow = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    Q_EMIT dataReset();
    Q_EMIT stateChanged();
}

// checkBrowseMode posts a pending edit first, so moving off an edited record saves it, and a
// failed post throws before the move. Out-of-range rows clamp and raise bof or eof: with 3 rows,
// next from row 2 asks for row 3 and stays on row 2 with eof set.
void RecordSet::setCurrent(int row)
{
    checkBrowseMode();
    const int count = int(m_rows.size());
    m_bof = m_eof = false;
    if (count == 0) {
        m_current = -1;
        m_bof = m_eof = true;
    } else if (row < 0) {
        m_current = 0;
        m_bof = true;
    } else if (row >= count) {
        m_current = count - 1;
        m_eof = true;
    } else {
        m_current = row;
    }
    Q_EMIT currentChanged(m_current);
    if (afterScroll) afterScroll(*this);
}

// bof is set even on a non-empty set, and eof only when the set is empty.
void RecordSet::first()
{
    checkActive();
    setCurrent(0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void RecordSet::last()
{
    checkActive();
    setCurrent(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void RecordSet::next()
{
    checkActive();
    setCurrent(m_current + 1);
}

void RecordSet::prior()
{
    checkActive();
    setCurrent(m_current - 1);
}

void RecordSet::moveTo(int row)
{
    checkActive();
    setCurrent(row);
}

// Pending edits are posted first, and unknown field names throw before any search. Values pair
// with fields by position, and a missing value counts as null. The first matching row in stored
// order becomes current; with no match the current row stays where it was.
bool RecordSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    QVector<int> idx;
    for (const QString& f : fields) {
        const int i = fieldIndex(f);
        if (i < 0) throw AppError(QStringLiteral("Полето %1 не съществува.").arg(f));
        idx.append(i);
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        bool match = true;
        for (int k = 0; k < idx.size() && match; ++k)
            match = sameValue(m_rows[size_t(r)].value(idx[k]), values.value(k), options.caseInsensitive,
                              options.partialKey);
        if (match) {
            setCurrent(r);
            return true;
        }
    }
    return false;
}

// Assigned flags start all false for every edit or insert.
void RecordSet::startEditing(State state, int row)
{
    m_state = state;
    m_editRow = row;
    m_assigned = QVector<bool>(m_defs.size(), false);
    Q_EMIT stateChanged();
}

// A new empty record at `row`, in insert state and current.
void RecordSet::insertEmptyRow(int row)
{
    // The snapshot and buffer of a new record are all nulls, one per field. The row already stands
    // in the list while inserting, so views show it, and onNewRecord can fill defaults once the
    // set is in insert state.
    m_old = FbRow(m_defs.size());
    m_buffer = m_old;
    Q_EMIT rowAboutToBeInserted(row);
    m_rows.insert(m_rows.begin() + row, m_old);
    m_current = row;
    m_eof = m_bof = false;
    Q_EMIT rowInserted(row);
    startEditing(State::Insert, row);
    if (onNewRecord) onNewRecord(*this);
}

// The current row is clamped to the new last row, or -1 when none remain.
void RecordSet::removeRow(int row)
{
    Q_EMIT rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    if (m_current >= int(m_rows.size())) m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = m_rows.empty();
    Q_EMIT rowRemoved(row);
}

// A second call while editing keeps the first snapshot; with no current row nothing can be edited.
void RecordSet::edit()
{
    checkActive();
    if (isEditing()) return;
    if (m_current < 0) throw AppError(QStringLiteral("Няма избран запис."));
    m_old = m_rows[size_t(m_current)];
    m_buffer = m_old;
    startEditing(State::Edit, m_current);
}

// The new row goes before the current row, or first when the set is empty.
void RecordSet::insert()
{
    checkActive();
    checkBrowseMode();
    insertEmptyRow(m_current < 0 ? 0 : m_current);
}

void RecordSet::append()
{
    checkActive();
    checkBrowseMode();
    insertEmptyRow(int(m_rows.size()));
}

// Only the first required field that is still null is reported, by its label.
void RecordSet::checkRequired() const
{
    for (int i = 0; i < m_defs.size(); ++i) {
        const FieldDef& d = m_defs[i];
        if (!d.required || !m_buffer.value(i).isNull()) continue;
        throw AppError(QStringLiteral("Полето \"%1\" трябва да има стойност!").arg(d.label()));
    }
}

// beforePost may change the buffer or throw to stop the post. On insert the key is assigned before
// the required check, so a key filled from the generator satisfies a required key field. doInsert
// and doUpdate may rewrite the buffer through refreshInto, and it is the rewritten buffer that
// becomes the stored row.
void RecordSet::post()
{
    checkActive();
    if (!isEditing()) return;
    if (beforePost) beforePost(*this);
    // An error below leaves the record in editing, so the operator can correct it.
    if (m_state == State::Insert) {
        assignNewKey(m_buffer);
        checkRequired();
        doInsert(m_buffer);
    } else {
        checkRequired();
        doUpdate(m_buffer, m_old);
    }
    const int row = m_editRow;
    m_rows[size_t(row)] = m_buffer;
    m_state = State::Browse;
    m_editRow = -1;
    m_current = row;
    Q_EMIT rowChanged(row);
    Q_EMIT stateChanged();
    if (afterPost) afterPost(*this);
}

// Outside editing nothing happens, not even afterScroll. A cancelled insert removes its
// placeholder row; a cancelled edit only redraws, since the stored row was never touched and the
// buffer is no longer read.
void RecordSet::cancel()
{
    if (!isEditing()) return;
    const int row = m_editRow;
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_editRow = -1;
    if (inserting) {
        removeRow(row);
    } else {
        Q_EMIT rowChanged(row);
    }
    Q_EMIT stateChanged();
    if (afterScroll) afterScroll(*this);
}

// In insert state deleting only drops the new row. In edit state the edits are discarded, not
// posted, before the stored row is deleted. doDelete runs before removeRow, so a failing delete
// leaves the row in place.
void RecordSet::remove()
{
    checkActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_current < 0) throw AppError(QStringLiteral("Няма избран запис."));
    if (beforeDelete) beforeDelete(*this);
    doDelete(m_rows[size_t(m_current)]);
    removeRow(m_current);
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

void RecordSet::replaceRow(int row, const FbRow& values)
{
    m_rows[size_t(row)] = values;
    Q_EMIT rowChanged(row);
}

// Called before every move and search, so leaving an edited record posts it.
void RecordSet::checkBrowseMode()
{
    if (isEditing()) post();
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(FbDatabase& db, FbTransaction& transaction, QObject* parent)
    : RecordSet(parent), m_db(&db), m_transaction(&transaction)
{
}

// The set is closed because its rows came from the old transaction; it must be opened again.
void DataSet::setTransaction(FbTransaction& t)
{
    close();
    m_transaction = &t;
}

// Only the parameter values whose names still occur in the new text are kept; the others are
// dropped.
void DataSet::setSelectSQL(const QString& sql)
{
    close();
    m_selectSQL = sql;
    // Keep the values of parameters that the new text still has.
    QHash<QString, QVariant> kept;
    for (const QString& n : paramNames())
        if (m_params.contains(n)) kept.insert(n, m_params.value(n));
    m_params = kept;
}

// Distinct names in order of first appearance; empty names are skipped.
QStringList DataSet::paramNames() const
{
    QStringList names;
    for (const QString& n : ParseSqlParams(m_selectSQL).names)
        if (!n.isEmpty() && !names.contains(n)) names.append(n);
    return names;
}

// Names are stored upper-case, so setParam("id") and param("ID") reach the same value.
void DataSet::setParam(const QString& name, const QVariant& value) { m_params.insert(name.toUpper(), value); }
QVariant DataSet::param(const QString& name) const { return m_params.value(name.toUpper()); }

// True when any parameter of the text is unset or set to null.
bool DataSet::hasNullParam() const
{
    for (const QString& n : paramNames())
        if (m_params.value(n).isNull()) return true;
    return false;
}

void DataSet::setGenerator(const QString& generator, const QString& keyField)
{
    m_generator = generator;
    m_keyField = keyField.toUpper();
}

// Each parameter is bound by the statement's own name, and an unset one binds null. A definition
// is required when its column is NOT NULL, has a size only for text, and has no display format
// until settings supply one.
void DataSet::doOpen(QVector<FieldDef>& defs, std::vector<FbRow>& rows)
{
    FbStatement s(*m_db, m_transaction);
    s.setSQL(m_selectSQL);
    for (const QString& n : s.paramNames()) s.setParam(n, m_params.value(n));
    s.execute();
    for (const FbColumn& c : s.columns()) {
        FieldDef d;
        d.name = c.name;
        d.kind = c.kind;
        d.size = c.kind == FbColumn::Kind::Text ? c.length : 0;
        d.required = !c.nullable;
        d.displayFormat = QString();
        defs.append(d);
    }
    rows = s.fetchAll();
}

// Each statement parameter is bound in this order: OLD_X takes the old value of field X when X
// exists; otherwise the field of the full name; otherwise a set parameter of that name; otherwise
// it stays unbound. So "where ID = :OLD_ID" finds the row by its key as it was before the edit.
void DataSet::bindFromRecord(FbStatement& statement, const FbRow& values, const FbRow& oldValues) const
{
    const QStringList& names = statement.paramNames();
    for (int p = 0; p < names.size(); ++p) {
        const QString& n = names[p];
        if (n.startsWith(QLatin1String("OLD_"))) {
            const int i = fieldIndex(n.mid(4));
            if (i >= 0) {
                statement.setParam(p, oldValues.value(i));
                continue;
            }
        }
        const int i = fieldIndex(n);
        if (i >= 0) statement.setParam(p, values.value(i));
        else if (m_params.contains(n)) statement.setParam(p, m_params.value(n));
    }
}

void DataSet::runWrite(const QString& sql, FbRow& values, const FbRow& oldValues)
{
    FbStatement s(*m_db, m_transaction);
    s.setSQL(sql);
    bindFromRecord(s, values, oldValues);
    s.execute();
}

// Without refresh SQL nothing changes, and a refresh returning no row leaves the values as they
// were. Result columns are copied into the fields of the same name and other columns are ignored,
// which picks up what the database itself set on the row.
void DataSet::refreshInto(FbRow& values)
{
    if (m_refreshSQL.isEmpty()) return;
    FbStatement s(*m_db, m_transaction);
    s.setSQL(m_refreshSQL);
    bindFromRecord(s, values, values);
    s.execute();
    if (!s.fetch()) return;
    const auto& cols = s.columns();
    for (int c = 0; c < cols.size(); ++c) {
        const int i = fieldIndex(cols[c].name);
        if (i >= 0) values[i] = s.value(c);
    }
}

// A key is drawn only when a generator is set, the key field exists and its value is still null,
// so a key filled by the operator or by beforePost is kept. GEN_ID(g, 1) advances the generator in
// the set's own transaction.
void DataSet::assignNewKey(FbRow& values)
{
    if (m_generator.isEmpty()) return;
    const int k = fieldIndex(m_keyField);
    if (k >= 0 && values.value(k).isNull())
        values[k] = SelectValue(*m_transaction, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(m_generator));
}

void DataSet::doInsert(FbRow& values)
{
    if (m_insertSQL.isEmpty()) throw AppError(QStringLiteral("Не може да се добавят записи тук."));
    // An insert has no old row, so every OLD_ parameter binds null.
    runWrite(m_insertSQL, values, FbRow(values.size()));
    refreshInto(values);
}

// The row as the operator began to edit it may since have been changed and committed by
// another workstation; writing every column back would silently undo that change. Before
// the update the row's columns that the update writes are read again under a row lock
// (a row held by another workstation fails at once with the conflict message) and must
// still hold what the edit started from.
void DataSet::holdUnchangedRow(const FbRow& values, const FbRow& oldValues)
{
    // Only modify SQL of the form update TABLE set ... where ... is checked, and within it only
    // assignments of the form COLUMN = :PARAM where PARAM names a field. For "update PERSONS set
    // NAME = :NAME, AGE = AGE + 1 where ID = :OLD_ID" the check is "select NAME from PERSONS where
    // ID = :OLD_ID with lock", compared against the old NAME. Any other form of text writes
    // without the check.
    static const QRegularExpression update(
        QStringLiteral(R"re(^\s*update\s+("?[\w$]+"?)\s+set\s+(.+?)\s+where\s+(.+)$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression assignment(QStringLiteral(R"re(^\s*"?([\w$]+)"?\s*=\s*:(\w+)\s*$)re"));
    const QRegularExpressionMatch m = update.match(m_modifySQL);
    if (!m.hasMatch()) return;
    QStringList columns;
    QVector<int> fields;
    for (const QString& part : m.captured(2).split(QLatin1Char(','))) {
        const QRegularExpressionMatch a = assignment.match(part);
        const int i = a.hasMatch() ? fieldIndex(a.captured(2)) : -1;
        if (i < 0) continue;
        columns << a.captured(1);
        fields << i;
    }
    if (columns.isEmpty()) return;
    FbStatement s(*m_db, m_transaction);
    s.setSQL(QStringLiteral("select %1 from %2 where %3 with lock")
                 .arg(columns.join(QStringLiteral(", ")), m.captured(1), m.captured(3)));
    bindFromRecord(s, values, oldValues);
    s.execute();
    if (!s.fetch()) throw AppError(QStringLiteral("Записът е изтрит от друга работна станция!"));
    // Values compare exactly here: whole and case-sensitive.
    for (int c = 0; c < fields.size(); ++c)
        if (!sameValue(s.value(c), oldValues.value(fields[c]), false, false))
            throw AppError(QStringLiteral("Записът е променен от друга работна станция, след като започнахте "
                                          "редакцията му!\nПромените ви не са записани: откажете и отворете "
                                          "записа отново."));
    s.close();
}

// The check, the write and the refresh all run in the set's transaction, in that order, so the
// lock taken by the check holds through the write.
void DataSet::doUpdate(FbRow& values, const FbRow& oldValues)
{
    if (m_modifySQL.isEmpty()) throw AppError(QStringLiteral("Записите тук не могат да се променят."));
    holdUnchangedRow(values, oldValues);
    runWrite(m_modifySQL, values, oldValues);
    refreshInto(values);
}

// The row to delete is bound both as current and as old values; the copy is needed because
// runWrite takes a modifiable row.
void DataSet::doDelete(const FbRow& values)
{
    if (m_deleteSQL.isEmpty()) throw AppError(QStringLiteral("Записите тук не могат да се изтриват."));
    FbRow copy = values;
    runWrite(m_deleteSQL, copy, values);
}

// Does nothing while editing or with no current row; otherwise the current row is read again
// through the refresh SQL and views are told it changed.
void DataSet::refreshRecord()
{
    checkActive();
    if (isEditing() || recNo() < 0) return;
    FbRow values = rowValues(recNo());
    refreshInto(values);
    replaceRow(recNo(), values);
}

// ---------------------------------------------------------------- MemTable

MemTable::MemTable(QObject* parent) : RecordSet(parent) {}

// Declared fields take effect only at the next open; the name is normalized like every
// definition's name.
void MemTable::addField(const QString& name, FbColumn::Kind kind, int size, const QString& label)
{
    FieldDef d;
    d.name = normalName(name);
    d.kind = kind;
    d.size = size;
    d.displayLabel = label;
    m_declared.append(d);
}

// Closed first, since open rows are laid out by the old fields.
void MemTable::clearFields()
{
    close();
    m_declared.clear();
}

// A pending edit is discarded, not posted; the set stays open with no rows.
void MemTable::emptyTable()
{
    checkActive();
    cancel();
    Q_EMIT aboutToReset();
    setRows({});
    Q_EMIT dataReset();
}

// Every opening starts empty with the declared fields, and the settings are then merged into them
// like any set's.
void MemTable::doOpen(QVector<FieldDef>& defs, std::vector<FbRow>& rows)
{
    defs = m_declared;
    rows.clear();
}
