#include "db/sql_clauses.h"

#include "db/dataset.h"

namespace {

const std::array<QString, 7> kKeywords{QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
                                       QStringLiteral("GROUP BY"), QStringLiteral("HAVING"),
                                       QStringLiteral("ORDER BY"), QString()};

// Upper-cases A..Z only, and replaces the contents of quoted literals and names by a
// mask character so that keywords and brackets inside them are never seen. The mask
// keeps positions, so clause texts are cut from the original.
QString maskForScan(const QString& text)
{
    QString m = text;
    QChar quote;
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else m[i] = QLatin1Char('#');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) m[i] = c.toUpper();
        else if (c.isSpace()) m[i] = QLatin1Char(' ');
    }
    return m;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Position of `keyword` as a whole word at bracket depth 0, from `from`; -1 if none.
int findKeyword(const QString& masked, const QString& keyword, int from)
{
    int depth = 0;
    for (int i = from; i < masked.size(); ++i) {
        const QChar c = masked[i];
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        if (depth != 0) continue;
        if (masked.mid(i, keyword.size()) != keyword) continue;
        const bool startOk = i == 0 || !isWordChar(masked[i - 1]);
        const int end = i + int(keyword.size());
        const bool endOk = end >= masked.size() || !isWordChar(masked[end]);
        if (startOk && endOk) return i;
    }
    return -1;
}

QString collapseSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        if (c.isSpace()) {
            if (!out.isEmpty() && !out.endsWith(QLatin1Char(' '))) out += QLatin1Char(' ');
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString StripSQLComments(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
            int end = int(text.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? int(text.size()) : end;  // the line break goes with the comment
        } else if (c == QLatin1Char('/') && i + 1 < text.size() && text[i + 1] == QLatin1Char('*')) {
            int end = int(text.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? int(text.size()) : end + 1;
        } else {
            out += c;
        }
    }
    return out;
}

SelectClauses GeTSelectSQLClauses(const QString& selectSql)
{
    SelectClauses clauses;
    const QString text = collapseSpaces(StripSQLComments(selectSql));
    const QString masked = maskForScan(text);
    const int select = findKeyword(masked, kKeywords[0], 0);
    if (select < 0) return clauses;
    // Keywords are searched in order; those that do not occur are skipped.
    int clauseStart = select + int(kKeywords[0].size());
    int current = 0;
    for (int k = 1; k < 6; ++k) {
        const int at = findKeyword(masked, kKeywords[k], clauseStart);
        if (at < 0) continue;
        clauses[current] = text.mid(clauseStart, at - clauseStart).trimmed();
        current = k;
        clauseStart = at + int(kKeywords[k].size());
    }
    clauses[current] = text.mid(clauseStart).trimmed();
    // Upper-case the clause texts outside literals, as the list windows compare them so.
    for (QString& c : clauses) {
        const QString m = maskForScan(c);
        for (int i = 0; i < c.size(); ++i)
            if (m[i] != QLatin1Char('#') && c[i] >= QLatin1Char('a') && c[i] <= QLatin1Char('z')) c[i] = c[i].toUpper();
    }
    return clauses;
}

QString BuildSelect(const SelectClauses& clauses)
{
    QString out;
    for (int i = 0; i < 6; ++i)
        if (!clauses[i].isEmpty()) out += kKeywords[i] + QLatin1Char(' ') + clauses[i] + QLatin1Char('\n');
    return out;
}

QString GetMainTableName(const QString& selectSql)
{
    const SelectClauses c = GeTSelectSQLClauses(selectSql);
    const QString from = c[1].trimmed();
    int end = 0;
    while (end < from.size() && (isWordChar(from[end]) || from[end] == QLatin1Char('"'))) ++end;
    QString name = from.left(end);
    name.remove(QLatin1Char('"'));
    return name.toUpper();
}

QString AddConditionToWhereClause(const SelectClauses& baseClauses, const QString& condition)
{
    QString cond = condition.trimmed();
    if (cond.left(6).compare(QLatin1String("WHERE "), Qt::CaseInsensitive) == 0) cond = cond.mid(6).trimmed();
    SelectClauses c = baseClauses;
    if (!cond.isEmpty()) {
        // Bracketing the base condition keeps an OR in it from swallowing the filter.
        c[2] = c[2].isEmpty() ? cond : QStringLiteral("(%1) AND (%2)").arg(c[2], cond);
    }
    return BuildSelect(c);
}

void AddConditionToWhereClause(DataSet& set, const SelectClauses& baseClauses, const QString& condition)
{
    set.close();
    set.setSelectSQL(AddConditionToWhereClause(baseClauses, condition));
}
