#include "schema/sql_script.h"

#include "db/fb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QRegularExpression& setTermPattern()
{
    static const QRegularExpression re(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& inputPattern()
{
    static const QRegularExpression re(QStringLiteral("^INPUT\\s+'([^']+)'$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& commitPattern()
{
    static const QRegularExpression re(QStringLiteral("^(COMMIT|ROLLBACK)(\\s+WORK)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Walks a script once, keeping track of quotes and comments, and hands out statements.
class Splitter {
public:
    Splitter(const QString& text, const QString& source) : m_text(text), m_source(source) {}

    QVector<SqlStatement> run()
    {
        while (m_pos < m_text.size()) {
            if (m_start < 0 && skipBlankOrComment()) continue;
            if (m_start < 0) markStart();
            if (startsWith(m_term)) {
                finish(m_pos);
                m_pos += int(m_term.size());
                continue;
            }
            advance();
        }
        if (m_start >= 0) finish(int(m_text.size()));
        return m_statements;
    }

private:
    bool skipBlankOrComment()
    {
        const QChar c = m_text[m_pos];
        if (c.isSpace()) {
            step();
            return true;
        }
        if (startsWith("--") || startsWith("/*")) {
            skipComment();
            return true;
        }
        return false;
    }

    void markStart()
    {
        m_start = m_pos;
        m_startLine = m_line;
    }

    // One token of a statement: a quoted text or comment as a whole, else one character.
    void advance()
    {
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            step();
            while (m_pos < m_text.size()) {
                if (m_text[m_pos] == c) {
                    step();
                    if (m_pos < m_text.size() && m_text[m_pos] == c) { step(); continue; }
                    return;
                }
                step();
            }
            return;
        }
        if (startsWith("--") || startsWith("/*")) {
            skipComment();
            return;
        }
        step();
    }

    void skipComment()
    {
        const bool line = startsWith("--");
        m_pos += 2;
        while (m_pos < m_text.size()) {
            if (line && m_text[m_pos] == QLatin1Char('\n')) return;
            if (!line && startsWith("*/")) {
                m_pos += 2;
                return;
            }
            step();
        }
    }

    void finish(int end)
    {
        const QString sql = m_text.mid(m_start, end - m_start).trimmed();
        m_start = -1;
        if (sql.isEmpty()) return;
        const auto term = setTermPattern().match(sql);
        if (term.hasMatch()) {
            m_term = term.captured(1);
            return;
        }
        if (commitPattern().match(sql).hasMatch())
            throw AppError(QStringLiteral("%1, ред %2: скриптът не може да управлява транзакциите")
                               .arg(m_source).arg(m_startLine));
        m_statements.append({sql, m_source, m_startLine});
    }

    bool startsWith(const char* s) const { return QStringView(m_text).mid(m_pos).startsWith(QLatin1String(s)); }
    bool startsWith(const QString& s) const { return QStringView(m_text).mid(m_pos).startsWith(s); }
    void step()
    {
        if (m_text[m_pos] == QLatin1Char('\n')) ++m_line;
        ++m_pos;
    }

    const QString& m_text;
    QString m_source;
    QString m_term = QStringLiteral(";");
    int m_pos = 0;
    int m_line = 1;
    int m_start = -1;
    int m_startLine = 0;
    QVector<SqlStatement> m_statements;
};

}

QVector<SqlStatement> SplitSqlScript(const QString& text, const QString& source)
{
    return Splitter(text, source).run();
}

QString SchemaScriptPath(const QString& relativePath)
{
    return QStringLiteral(":/schema/sql/") + relativePath;
}

QVector<SqlStatement> LoadSqlScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString folder = QFileInfo(path).path();
    QVector<SqlStatement> result;
    for (SqlStatement& s : SplitSqlScript(QString::fromUtf8(file.readAll()), path)) {
        const auto input = inputPattern().match(s.text);
        if (input.hasMatch())
            result += LoadSqlScript(QDir::cleanPath(folder + QLatin1Char('/') + input.captured(1)));
        else
            result.append(std::move(s));
    }
    return result;
}

bool IsDataStatement(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^(INSERT|UPDATE|DELETE|MERGE|SELECT)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

namespace {

void runOne(FbTransaction& transaction, const SqlStatement& statement)
{
    try {
        ExecSQL(transaction, statement.text, {}, false);
    } catch (const DbError& e) {
        throw ScriptError(statement, e.message());
    }
}

}

void RunSqlStatements(FbTransaction& transaction, const QVector<SqlStatement>& statements)
{
    transaction.ensureStarted();
    for (const SqlStatement& s : statements) runOne(transaction, s);
}

void RunSqlStatementsCommitted(FbDatabase& db, const QVector<SqlStatement>& statements)
{
    FbTransaction transaction(db);
    for (const SqlStatement& s : statements) {
        transaction.ensureStarted();
        runOne(transaction, s);
        if (IsDataStatement(s.text)) continue;
        try {
            transaction.commit();
        } catch (const DbError& e) {
            throw ScriptError(s, e.message());
        }
    }
    if (transaction.inTransaction()) transaction.commit();
}
