#include "gridtools/filter_fields.h"

#include "datasets.h"
#include "db/dataset.h"
#include "db/sql_clauses.h"

#include <QRegularExpression>

namespace {

// Table -> alias of the FROM clause ("PERSONS P", "PERSONS AS P", joins included).
QHash<QString, QString> aliasesOf(const QString& selectSql)
{
    static const QStringList keywords = {QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"),
                                         QStringLiteral("OUTER"), QStringLiteral("FULL"), QStringLiteral("ON"), QStringLiteral("CROSS"),
                                         QStringLiteral("WHERE"), QStringLiteral("NATURAL")};
    QHash<QString, QString> out;
    const QString from = GeTSelectSQLClauses(selectSql)[1];
    static const QRegularExpression re(QStringLiteral("(?:^|,|\\bJOIN\\b)\\s*(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(from); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1).toUpper(), alias = m.captured(2).toUpper();
        if (!alias.isEmpty() && !keywords.contains(alias)) out.insert(table, alias);
    }
    return out;
}

QString splitTable(const QString& origin, QString* column)
{
    const int dot = origin.indexOf(QLatin1Char('.'));
    *column = dot < 0 ? origin : origin.mid(dot + 1);
    return dot < 0 ? QString() : origin.left(dot);
}

} // namespace

QHash<QString, QString> QueryOrigins(DataSet& set)
{
    FbStatement s(set.database(), &set.transaction());
    s.setSQL(set.selectSQL());
    s.prepare();
    const QHash<QString, QString> aliases = aliasesOf(set.selectSQL());
    QHash<QString, QString> out;
    for (const FbColumn& c : s.columns()) {
        if (c.field.isEmpty()) continue;   // an expression: nothing to filter by
        const QString table = aliases.value(c.relation.toUpper(), c.relation);
        out.insert(c.name.toUpper(), table.isEmpty() ? c.field : table + QLatin1Char('.') + c.field);
    }
    return out;
}

QVector<FilterField> BuildFilterFields(RecordSet& set, const QHash<QString, QString>& origins, bool openLookups)
{
    QVector<FilterField> out;
    for (int i = 0; i < set.fieldCount(); ++i) {
        const FieldDef& d = set.fieldDef(i);
        if (!d.visible) continue;
        FilterField f;
        f.label = d.label().replace(QLatin1Char('|'), QLatin1Char(' '));
        if (const LookupDef* l = FindLookup(set, d.name)) {
            const int key = set.fieldIndex(l->keyField);
            QString column;
            const QString origin = origins.value(l->keyField.toUpper());
            f.table = splitTable(origin.isEmpty() ? l->keyField : origin, &column);
            f.sqlName = column;
            f.kind = key >= 0 ? set.fieldDef(key).kind : FbColumn::Kind::Integer;
            if (DataSet* ld = l->lookupDataSet.data()) {
                if (!ld->isActive() && openLookups) ld->open();
                if (ld->isActive()) {
                    const int k = ld->fieldIndex(l->lookupKeyField), r = ld->fieldIndex(l->resultField);
                    for (int row = 0; k >= 0 && r >= 0 && row < ld->recordCount(); ++row)
                        f.pickList << ld->rowValue(row, r).toString() + QLatin1Char('=') + ld->rowValue(row, k).toString();
                }
            }
            out.append(f);
            continue;
        }
        const QString origin = origins.value(d.name);
        if (origin.isEmpty()) continue;
        QString column;
        f.table = splitTable(origin, &column);
        f.sqlName = column;
        f.kind = d.kind;
        if (const CodedDef* c = FindCoded(set, d.name)) {
            if (!c->texts.isEmpty()) {
                for (int k = 0; k < c->keys.size() && k < c->texts.size(); ++k) f.pickList << c->texts[k] + QLatin1Char('=') + c->keys[k];
            } else {
                f.pickList << QStringLiteral("да=") + c->keys.value(0) << QStringLiteral("не=") + c->keys.value(1);
            }
        }
        out.append(f);
    }
    return out;
}
