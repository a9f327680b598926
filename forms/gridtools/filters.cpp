#include "gridtools/filters.h"

#include "db/errors.h"
#include "text/formats.h"
#include "text/ini_file.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

const QStringList& FilterOpCaptions()
{
    static const QStringList c = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("съдържа"),
                                  QStringLiteral("започва с"), QStringLiteral("празно"), QStringLiteral("непразно"),
                                  QStringLiteral("между")};
    return c;
}

namespace {

QString quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\''); }

// The key of a pick-list item chosen by its text, or the text itself.
QString pickKey(const FilterField& f, const QString& value)
{
    for (const QString& item : f.pickList) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq > 0 && item.left(eq).compare(value.trimmed(), Qt::CaseInsensitive) == 0) return item.mid(eq + 1);
    }
    return value;
}

QString term(const FilterField& f, const FilterTerm& t)
{
    const QString col = f.qualifiedName();
    switch (t.op) {
    case FilterOp::IsNull: return col + QStringLiteral(" IS NULL");
    case FilterOp::IsNotNull: return col + QStringLiteral(" IS NOT NULL");
    case FilterOp::Contains: return QStringLiteral("UPPER(%1) CONTAINING UPPER(%2)").arg(col, quoted(t.value));
    case FilterOp::StartsWith: return QStringLiteral("%1 STARTING WITH %2").arg(col, quoted(t.value));
    case FilterOp::Between:
        return QStringLiteral("%1 BETWEEN %2 AND %3").arg(col, SqlLiteral(f, pickKey(f, t.value)), SqlLiteral(f, pickKey(f, t.value2)));
    default: break;
    }
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    return QStringLiteral("%1 %2 %3").arg(col, QLatin1String(ops[int(t.op)]), SqlLiteral(f, pickKey(f, t.value)));
}

} // namespace

QString SqlLiteral(const FilterField& field, const QString& value)
{
    const QString v = value.trimmed();
    switch (field.kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::Float:
    case FbColumn::Kind::Boolean: {
        bool ok = false;
        const double x = ParseFloat(v, &ok);
        if (!ok) throw ConversionError(QStringLiteral("'%1' не е валидно число").arg(value));
        if (field.kind == FbColumn::Kind::Float) return QString::number(x, 'g', 15);
        // A whole-number column is filtered by the number typed, never by a cut or wrapped one.
        if (std::trunc(x) != x || std::abs(x) >= 9.0e18)
            throw ConversionError(QStringLiteral("'%1' не е валидно цяло число").arg(value));
        return QString::number(qint64(x));
    }
    case FbColumn::Kind::Date:
    case FbColumn::Kind::DateTime: {
        const QDate d = ParseDate(v);
        if (!d.isValid()) throw ConversionError(QStringLiteral("'%1' не е валидна дата").arg(value));
        return quoted(d.toString(QStringLiteral("yyyy-MM-dd")));
    }
    default:
        return quoted(value);
    }
}

QString FilterCondition(const QVector<FilterField>& fields, const FilterState& state)
{
    QStringList parts;
    for (const FilterTerm& t : state.terms) {
        // Terms name their field qualified ("P.NAME"); plain names are matched too.
        auto it = std::find_if(fields.begin(), fields.end(), [&](const FilterField& f) { return f.qualifiedName().compare(t.field, Qt::CaseInsensitive) == 0; });
        if (it == fields.end())
            it = std::find_if(fields.begin(), fields.end(), [&](const FilterField& f) { return f.sqlName.compare(t.field, Qt::CaseInsensitive) == 0; });
        if (it == fields.end()) continue;   // a field the list no longer offers
        parts << QLatin1Char('(') + term(*it, t) + QLatin1Char(')');
    }
    return parts.join(state.matchAll ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

QByteArray SerializeFilter(const FilterState& state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x56464C31) << state.matchAll << qint32(state.terms.size());
    for (const FilterTerm& t : state.terms) out << t.field << qint32(t.op) << t.value << t.value2;
    return bytes;
}

FilterState DeserializeFilter(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 count = 0;
    FilterState s;
    in >> magic >> s.matchAll >> count;
    if (magic != 0x56464C31 || count < 0 || count > 1000) throw AppError(QStringLiteral("Невалидни данни за декодиране в DecodeString"));
    for (int i = 0; i < count; ++i) {
        FilterTerm t;
        qint32 op = 0;
        in >> t.field >> op >> t.value >> t.value2;
        if (op < 0 || op > int(FilterOp::Between)) throw AppError(QStringLiteral("Невалидни данни за декодиране в DecodeString"));
        t.op = FilterOp(op);
        s.terms.append(t);
    }
    if (in.status() != QDataStream::Ok) throw AppError(QStringLiteral("Невалидни данни за декодиране в DecodeString"));
    return s;
}

QString EncodeHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QByteArray DecodeHex(const QString& text)
{
    static const QString digits = QStringLiteral("0123456789ABCDEFabcdef");
    if (text.size() % 2 != 0) throw AppError(QStringLiteral("Невалидни данни за декодиране в DecodeString"));
    for (QChar c : text)
        if (!digits.contains(c)) throw AppError(QStringLiteral("Невалидни данни за декодиране в DecodeString"));
    return QByteArray::fromHex(text.toLatin1());
}

QString FilterKey(const QString& className, const QString& tableName)
{
    return className + QLatin1Char('_') + tableName + QStringLiteral("_filter");
}

void SaveFilter(TWriteDefaultIniFile& ini, const QString& key, const FilterState& state)
{
    ini.WriteString(QStringLiteral("FILTERS"), key, EncodeHex(SerializeFilter(state)));
}

bool LoadFilter(TWriteDefaultIniFile& ini, const QString& key, FilterState* state)
{
    const QString text = ini.ReadString(QStringLiteral("FILTERS"), key, QString(), false);
    if (text.isEmpty()) return false;
    *state = DeserializeFilter(DecodeHex(text));
    return true;
}
