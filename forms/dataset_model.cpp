#include "dataset_model.h"

#include "datasets.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {
bool isSecret(const QString& name) { return name == QLatin1String("PASSWD") || name == QLatin1String("USER_PASS"); }

QString formatCell(const RecordSet& set, const FieldDef& def, const QVariant& v)
{
    if (v.isNull()) return {};
    if (const CodedDef* c = FindCoded(set, def.name)) {
        const int i = c->keys.indexOf(v.toString());
        if (i >= 0) {
            if (!c->texts.isEmpty()) return c->texts.value(i);
            if (c->keys.size() == 2) return i == 0 ? QStringLiteral("да") : QStringLiteral("не");
        }
        return v.toString();
    }
    if (def.days360) return FormatDays360(v.toInt());
    switch (def.kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float:
        if (!def.displayFormat.isEmpty()) return FormatFloat(def.displayFormat, v.toDouble());
        if (def.kind == FbColumn::Kind::Integer) return QString::number(v.toLongLong());
        return FormatFloat(QStringLiteral("0.00"), v.toDouble());
    case FbColumn::Kind::Date:
        return FormatDateTime(def.displayFormat.isEmpty() ? Formats::ShortDateFormat : def.displayFormat, v.toDate());
    case FbColumn::Kind::DateTime:
        return FormatDateTime(def.displayFormat.isEmpty() ? Formats::ShortDateFormat + QStringLiteral(" hh:mm") : def.displayFormat,
                              v.toDateTime());
    case FbColumn::Kind::Time: return v.toTime().toString(QStringLiteral("hh:mm"));
    case FbColumn::Kind::BinaryBlob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}
} // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(RecordSet* set)
{
    if (m_set) disconnect(m_set, nullptr, this, nullptr);
    beginResetModel();
    m_set = set;
    rebuildColumns();
    endResetModel();
    if (!set) return;
    // Every change is bracketed: the set says "about to" before its rows change.
    connect(set, &RecordSet::aboutToReset, this, [this] {
        if (m_resetting) return;
        m_resetting = true;
        beginResetModel();
    });
    connect(set, &RecordSet::dataReset, this, [this] {
        if (!m_resetting) beginResetModel();
        m_resetting = false;
        rebuildColumns();
        endResetModel();
        Q_EMIT footersChanged();
    });
    connect(set, &RecordSet::rowChanged, this, [this](int row) {
        if (m_columns.isEmpty()) return;
        Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        Q_EMIT footersChanged();
    });
    connect(set, &RecordSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(set, &RecordSet::rowInserted, this, [this](int) {
        endInsertRows();
        Q_EMIT footersChanged();
    });
    connect(set, &RecordSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(set, &RecordSet::rowRemoved, this, [this](int) {
        endRemoveRows();
        Q_EMIT footersChanged();
    });
    connect(set, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_columns.clear();
        endResetModel();
    });
}

void DataSetModel::rebuildColumns()
{
    m_columns.clear();
    m_editableField = m_statusField = -1;
    if (!m_set || !m_set->isActive()) return;
    for (int i = 0; i < m_set->fieldCount(); ++i) {
        const FieldDef& d = m_set->fieldDef(i);
        // Passwords never reach a grid, a print or an export.
        if (!d.visible || isSecret(d.name)) continue;
        if (d.kind == FbColumn::Kind::BinaryBlob) continue;
        m_columns.append(i);
    }
    m_editableField = m_set->fieldIndex(QStringLiteral("EDITABLE"));
    m_statusField = m_set->fieldIndex(QStringLiteral("STATUS"));
}

int DataSetModel::columnOf(const QString& field) const
{
    if (!m_set) return -1;
    return int(m_columns.indexOf(m_set->fieldIndex(field)));
}

QString DataSetModel::columnTitle(int column) const
{
    const int f = fieldOf(column);
    return f < 0 ? QString() : m_set->fieldDef(f).label();
}

int DataSetModel::titleLevels() const
{
    int levels = 1;
    for (int c = 0; c < m_columns.size(); ++c) levels = std::max(levels, int(columnTitle(c).count(QLatin1Char('|'))) + 1);
    return levels;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_set || !m_set->isActive() ? 0 : m_set->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QString DataSetModel::cellText(int row, int column) const
{
    const int f = fieldOf(column);
    if (f < 0 || !m_set || row < 0 || row >= m_set->recordCount()) return {};
    // The record being edited shows its pending values.
    const QVariant v = (m_set->isEditing() && m_set->recNo() == row) ? m_set->value(f) : m_set->rowValue(row, f);
    return formatCell(*m_set, m_set->fieldDef(f), v);
}

DataSetModel::RowStyle DataSetModel::styleOf(int row) const
{
    RowStyle s;
    if (m_editableField >= 0) {
        const QVariant v = m_set->rowValue(row, m_editableField);
        if (!v.isNull() && v.toInt() == 0) s.background = QColor(239, 239, 239);
    }
    if (m_statusField >= 0) {
        const QVariant v = m_set->rowValue(row, m_statusField);
        if (!v.isNull() && v.toInt() == 0) {
            s.foreground = QColor(128, 128, 128);
            s.strikeOut = true;
        }
    }
    if (rowStyle) rowStyle(*m_set, row, s);
    return s;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_set) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const int f = fieldOf(index.column());
        if (f >= 0 && m_set->fieldDef(f).isNumeric() && !FindCoded(*m_set, m_set->fieldDef(f).name))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::UserRole: {
        // The raw value, for sorting by value rather than by text.
        const int f = fieldOf(index.column());
        const QVariant v = f < 0 ? QVariant() : m_set->rowValue(index.row(), f);
        if (f >= 0 && m_set->fieldDef(f).isNumeric() && !v.isNull()) return v.toDouble();
        return v;
    }
    case Qt::BackgroundRole: return styleOf(index.row()).background;
    case Qt::ForegroundRole: return styleOf(index.row()).foreground;
    case Qt::FontRole: {
        if (!styleOf(index.row()).strikeOut) return {};
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        // Multi-level titles: each level on its own line, so "A|B" reads as two rows.
        QStringList parts = columnTitle(section).split(QLatin1Char('|'));
        while (parts.size() < titleLevels()) parts.append(QString());
        return parts.join(QLatin1Char('\n'));
    }
    if (role == Qt::ToolTipRole) return columnTitle(section).replace(QLatin1Char('|'), QStringLiteral(" -> "));
    return {};
}

void DataSetModel::setFooter(const QString& field, Footer kind)
{
    if (kind == Footer::None) m_footers.remove(field.toUpper());
    else m_footers.insert(field.toUpper(), kind);
    Q_EMIT footersChanged();
}

QString DataSetModel::footerText(int column) const
{
    const int f = fieldOf(column);
    if (f < 0 || !m_set) return {};
    const Footer kind = m_footers.value(m_set->fieldDef(f).name, Footer::None);
    if (kind == Footer::None) return {};
    const int n = m_set->recordCount();
    if (kind == Footer::Count) return QString::number(n);
    double sum = 0;
    int count = 0;
    for (int r = 0; r < n; ++r) {
        const QVariant v = m_set->rowValue(r, f);
        if (v.isNull()) continue;
        sum += v.toDouble();
        ++count;
    }
    const QString format = m_set->fieldDef(f).displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : m_set->fieldDef(f).displayFormat;
    if (kind == Footer::Sum) return FormatFloat(format, sum);
    return count ? FormatFloat(format, sum / count) : QString();
}
