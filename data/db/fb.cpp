/*
 * Wraps the Firebird object interface for the rest of the program. FbDatabase owns one attachment
 * and keeps a set of the FbTransaction objects made on it, so that closing, dropping or destroying
 * the attachment can end or forget each of them. FbStatement turns `:name` parameters into `?`,
 * prepares the text on a transaction, binds QVariant values into an input message it builds to fit
 * them, and reads result rows back into QVariants (text through Win1251, dates and times by
 * Firebird's day and tick counts, scaled integers as doubles). Every attach raises the database's
 * epoch, and a statement compares that epoch with its own to tell whether its server handles are
 * still alive. The calling order is setSQL, then setParam, then execute, then fetch and value;
 * ExecSQL, SelectValue, SelectRows and SelectRecord run that whole order in one call.
 */
#include "db/fb.h"

#include "db/errors.h"
#include "db/fb_internal.h"
#include "text/codepage.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>
#include <optional>

using namespace Firebird;
using namespace fbinternal;

namespace {

// Character set numbers as the server reports them for text columns and parameters; OCTETS marks
// raw bytes, which are kept as QByteArray and never decoded.
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1251 = 52;

// Firebird counts days from 17 November 1858.
const QDate kFbEpoch(1858, 11, 17);

// Day counts from the epoch in both directions: 1858-11-17 is 0, and 1858-11-18 is 1.
ISC_DATE toFbDate(const QDate& d) { return ISC_DATE(kFbEpoch.daysTo(d)); }
QDate fromFbDate(ISC_DATE d) { return kFbEpoch.addDays(d); }
// Firebird counts time of day in ten-thousandths of a second, so each millisecond is 10 units:
// 12:00:00 is 43,200,000 ms, which is 432,000,000 units. Dividing back drops the sub-millisecond
// part.
ISC_TIME toFbTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay() * 10); }
QTime fromFbTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

// Powers of ten for column scales. 0 to 18 come from the table, which is exact (pow10(2) is 100);
// any other n, negative ones included, goes to std::pow.
double pow10(int n)
{
    static const double table[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return (n >= 0 && n <= 18) ? table[n] : std::pow(10.0, n);
}

// Reads a whole blob by its id within the given transaction. RESULT_SEGMENT means that only part
// of a segment fit into the chunk, so the loop keeps going; any other code, such as the end of the
// data, stops it.
QByteArray readBlob(IAttachment* att, ITransaction* tra, const ISC_QUAD& id)
{
    return fbCall([&](ThrowStatusWrapper* st) {
        ISC_QUAD quad = id;
        FbRef<IBlob> blob(att->openBlob(st, tra, &quad, 0, nullptr));
        QByteArray data;
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                data.append(chunk, int(got));
            else
                break;
        }
        blob->close(st);
        blob.release();  // closed and given back
        return data;
    });
}

// Creates a blob in the transaction and returns its id for the input message. The data goes in
// 32768-byte segments: 70000 bytes become 32768, 32768 and 4464. Empty data writes no segment and
// gives an empty blob.
ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    return fbCall([&](ThrowStatusWrapper* st) {
        ISC_QUAD id{};
        FbRef<IBlob> blob(att->createBlob(st, tra, &id, 0, nullptr));
        for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
            const auto len = unsigned(std::min<qsizetype>(32768, data.size() - pos));
            blob->putSegment(st, len, data.constData() + pos);
        }
        blob->close(st);
        blob.release();  // closed and given back
        return id;
    });
}

bool isTextType(unsigned t) { return t == SQL_TEXT || t == SQL_VARYING; }

} // namespace

// ---------------------------------------------------------------- ConnectionParams

ConnectionParams ServerConnection(const QString& server, const QString& path)
{
    // Both names are trimmed. Only a connection that is not embedded takes its password from
    // VESK_SERVER_PASSWORD, and an empty or unset variable leaves the params' own password as it
    // is.
    ConnectionParams p;
    p.serverName = server.trimmed();
    p.databasePath = path.trimmed();
    const QString password = qEnvironmentVariable("VESK_SERVER_PASSWORD");
    if (!p.embedded() && !password.isEmpty()) p.password = password;
    return p;
}

// Splits "server:path" at the first colon. "srv:/data/a.fdb" gives server "srv" and path
// "/data/a.fdb". "C:\db\a.fdb" has its colon at index 1, and a name with a colon at index 0 or
// with no colon at all is likewise taken whole as a plain path.
ConnectionParams ConnectionFromName(const QString& name)
{
    const QString n = name.trimmed();
    // One letter before the colon is a drive, not a server.
    const auto colon = n.indexOf(QLatin1Char(':'));
    if (colon > 1) return ServerConnection(n.left(colon), n.mid(colon + 1));
    return ServerConnection(QString(), n);
}

// ---------------------------------------------------------------- FbDatabase

FbDatabase::FbDatabase() = default;
FbDatabase::FbDatabase(ConnectionParams params) : m_params(std::move(params)) {}

// No error may leave the destructor. When close throws, because a rollback or the detach failed,
// forceClose drops whatever it can without asking the server.
FbDatabase::~FbDatabase()
{
    try {
        close();
    } catch (...) {
        forceClose();
    }
}

void FbDatabase::setParams(ConnectionParams params) { m_params = std::move(params); }

// Every call that needs the server goes through here, so using a closed database raises the
// operator's AppError rather than dereferencing a null interface.
IAttachment* FbDatabase::handle() const
{
    if (!m_attachment) throw AppError(QStringLiteral("Няма връзка с базата данни!"));
    return m_attachment;
}

void FbDatabase::open() { attach(false, 0); }
void FbDatabase::create(int pageSize) { attach(true, pageSize); }

// Does nothing when already attached. On success the epoch goes up by one, so statements prepared
// on an earlier attachment count as unprepared and never touch their dead handles.
void FbDatabase::attach(bool create, int pageSize)
{
    if (m_attachment) return;
    // The path is sent as Win1251 bytes, so Cyrillic folder names reach the server in the code
    // page it expects.
    const QByteArray name = Win1251::encode(m_params.databaseName());
    m_attachment = fbCall([&](ThrowStatusWrapper* st) {
        FbOwned<IXpbBuilder> dpb(util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(st, isc_dpb_user_name, m_params.user.toLatin1().constData());
        if (!m_params.password.isEmpty()) dpb->insertString(st, isc_dpb_password, m_params.password.toLatin1().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, m_params.charset.toLatin1().constData());
        // SQL dialect 3, the same dialect ensurePrepared prepares statements with.
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        // A plain path must never reach a running server by accident.
        if (m_params.embedded()) dpb->insertString(st, isc_dpb_config, "Providers=Engine12");
        // forcedWrites is optional: the flag is sent only when it was set, and otherwise the
        // database keeps its own setting.
        if (m_params.forcedWrites) dpb->insertInt(st, isc_dpb_force_write, *m_params.forcedWrites ? 1 : 0);
        // Page size and the default character set apply only when the database is being created.
        if (create) {
            dpb->insertInt(st, isc_dpb_page_size, pageSize);
            dpb->insertString(st, isc_dpb_set_db_charset, m_params.charset.toLatin1().constData());
        }
        FbRef<IProvider> prov(master()->getDispatcher());
        return create ? prov->createDatabase(st, name.constData(), dpb->getBufferLength(st), dpb->getBuffer(st))
                      : prov->attachDatabase(st, name.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
    });
    ++m_epoch;
}

// With rollback set, each active transaction is rolled back, and one whose rollback fails is
// forgotten. Otherwise each one is only forgotten, which releases our interface without a call
// that could fail against a lost server.
void FbDatabase::endTransactions(bool rollback)
{
    for (FbTransaction* t : m_transactions) {
        if (t->inTransaction() && rollback) {
            try {
                t->rollback();
            } catch (...) {
                t->forget();
            }
        } else {
            t->forget();
        }
    }
}

// The attachment pointer is cleared before the detach, so a failing detach still leaves this
// object closed, and the error goes on to the caller.
void FbDatabase::close()
{
    if (!m_attachment) return;
    endTransactions(true);
    IAttachment* att = m_attachment;
    m_attachment = nullptr;
    fbCall([&](ThrowStatusWrapper* st) { att->detach(st); });
}

// Unlike close, this does not roll back: the transactions are only forgotten, and an interface
// whose detach fails is simply released.
void FbDatabase::forceClose()
{
    if (!m_attachment) return;
    endTransactions(false);
    IAttachment* att = m_attachment;
    m_attachment = nullptr;
    // The server may be gone: drop our side of the connection without asking it.
    try {
        fbCall([&](ThrowStatusWrapper* st) { att->detach(st); });
    } catch (...) {
        att->release();
    }
}

// The new attachment gets a new epoch, so every statement is prepared again on its next use.
void FbDatabase::reconnect()
{
    close();
    open();
}

// Opens first when needed, because a drop needs an attachment. Transactions are rolled back first,
// since a drop with work still active would be refused.
void FbDatabase::drop()
{
    if (!m_attachment) open();
    endTransactions(true);
    IAttachment* att = m_attachment;
    m_attachment = nullptr;
    fbCall([&](ThrowStatusWrapper* st) { att->dropDatabase(st); });
}

int FbDatabase::attachedUserCount()
{
    // isc_info_user_names answers one item per user attachment the server knows of
    // (an embedded engine knows only its own process).
    const unsigned char items[] = {isc_info_user_names, isc_info_end};
    std::vector<unsigned char> buffer(32000);  // the remote protocol sizes it in 16 bits
    fbCall([&](ThrowStatusWrapper* st) {
        handle()->getInfo(st, sizeof items, items, unsigned(buffer.size()), buffer.data());
    });
    int count = 0;
    // Each answer item is one tag byte, then a two-byte little-endian length, then that many
    // bytes. For example, tag, 5, 0 and five data bytes move p on by 8. A length that would run
    // past the buffer, a truncation mark or the end tag stops the count.
    for (size_t p = 0; p < buffer.size() && buffer[p] != isc_info_end;) {
        const unsigned char item = buffer[p++];
        if (p + 2 > buffer.size()) break;
        const int len = buffer[p] | (buffer[p + 1] << 8);
        p += 2 + size_t(len);
        if (item == isc_info_user_names) ++count;
        else if (item == isc_info_truncated) break;
    }
    return count;
}

qint64 FbDatabase::attachmentId()
{
    const unsigned char items[] = {isc_info_attachment_id, isc_info_end};
    unsigned char buffer[64] = {};
    fbCall([&](ThrowStatusWrapper* st) { handle()->getInfo(st, sizeof items, items, sizeof buffer, buffer); });
    // The reply starts with the tag and a two-byte length and then holds the integer; -1 means
    // that the server did not answer the item.
    if (buffer[0] != isc_info_attachment_id) return -1;
    const int len = buffer[1] | (buffer[2] << 8);
    return isc_portable_integer(buffer + 3, short(len));
}

// ---------------------------------------------------------------- FbTransaction

FbTransaction::FbTransaction(FbDatabase& db, TransactionOptions options) : m_db(&db), m_options(options)
{
    // Registering here is what lets close, forceClose and drop reach this transaction; the
    // destructor takes it out again, so the database must outlive it.
    m_db->m_transactions.insert(this);
}

// A transaction still active at destruction is rolled back, and forgotten when even that fails, so
// no error escapes.
FbTransaction::~FbTransaction()
{
    if (m_handle) {
        try {
            rollback();
        } catch (...) {
            forget();
        }
    }
    m_db->m_transactions.erase(this);
}

// Releases our reference only; the server is not told, and whatever the server does with the work
// is left to it.
void FbTransaction::forget()
{
    if (m_handle) m_handle->release();
    m_handle = nullptr;
}

// Does nothing when already started. The parameter block sets read or write, the isolation, and
// wait or nowait. Record-version is only set for read committed, because the other two isolations
// take no such tag.
void FbTransaction::start()
{
    if (m_handle) return;
    IAttachment* att = m_db->handle();
    m_handle = fbCall([&](ThrowStatusWrapper* st) {
        FbOwned<IXpbBuilder> tpb(util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(st, m_options.readOnly ? isc_tpb_read : isc_tpb_write);
        switch (m_options.isolation) {
        case TransactionOptions::Isolation::ReadCommitted:
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, m_options.recVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
            break;
        case TransactionOptions::Isolation::Concurrency:
            tpb->insertTag(st, isc_tpb_concurrency);
            break;
        case TransactionOptions::Isolation::Consistency:
            tpb->insertTag(st, isc_tpb_consistency);
            break;
        }
        tpb->insertTag(st, m_options.wait ? isc_tpb_wait : isc_tpb_nowait);
        return att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    });
}

ITransaction* FbTransaction::handle()
{
    ensureStarted();
    return m_handle;
}

// commit and rollback end the transaction and release the interface, so the handle is cleared and
// a second call does nothing. The retaining forms keep the same handle and its context.
void FbTransaction::commit()
{
    if (!m_handle) return;
    fbCall([&](ThrowStatusWrapper* st) { m_handle->commit(st); });
    m_handle = nullptr;  // commit releases the interface
}

void FbTransaction::rollback()
{
    if (!m_handle) return;
    fbCall([&](ThrowStatusWrapper* st) { m_handle->rollback(st); });
    m_handle = nullptr;
}

void FbTransaction::commitRetaining()
{
    if (!m_handle) return;
    fbCall([&](ThrowStatusWrapper* st) { m_handle->commitRetaining(st); });
}

void FbTransaction::rollbackRetaining()
{
    if (!m_handle) return;
    fbCall([&](ThrowStatusWrapper* st) { m_handle->rollbackRetaining(st); });
}

// ---------------------------------------------------------------- parameters

ParsedSql ParseSqlParams(const QString& sql)
{
    // Rewrites named parameters as positional ones. "select * from t where a = :id and b = ?"
    // becomes "select * from t where a = ? and b = ?" with names ["ID", ""]. Names are
    // upper-cased, and a name used twice gets two entries. Quoted text and comments are copied
    // unchanged, so a colon inside them is never taken for a parameter. A colon followed by
    // anything but a letter or underscore, such as "::", is copied as it is.
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = int(sql.size());
    auto isNameStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or name; a doubled quote stays inside.
            int j = i + 1;
            // An unterminated quote runs to the end of the text, and all of it is copied as part
            // of the literal.
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = int(sql.indexOf(QLatin1Char('\n'), i));
            if (j < 0) j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            out.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out.sql += QLatin1Char('?');
            i = j;
        } else if (c == QLatin1Char('?')) {
            out.names.append(QString());
            out.sql += c;
            ++i;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- FbStatement

namespace {

// What one input value needs of the message: its type, and for text its length and character set.
struct ParamShape {
    // A type of 0 marks a null value, which keeps the declared slot and only sets the null flag.
    unsigned type = 0;  // 0: null, any declared type will do
    unsigned length = 0;
    unsigned charset = 0;
    int scale = 0;
};

}

struct FbStatement::Impl {
    IStatement* stmt = nullptr;
    IResultSet* cursor = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<unsigned char> outBuffer;
    // Where each result column lies in the output message, read once per prepared statement.
    struct Out {
        unsigned type = 0, offset = 0, nullOffset = 0, length = 0, charset = 0;
        int scale = 0, subType = 0;
    };
    std::vector<Out> out;
    // The database epoch at prepare time; when it differs from the current one, these handles died
    // with an earlier attachment.
    quint64 epoch = 0;
    unsigned type = 0;
    // A non-select statement with output columns yields exactly one row from execute itself; fetch
    // hands that row out once.
    bool singletonPending = false;  // EXECUTE PROCEDURE / RETURNING row not yet handed out
    bool haveSingleton = false;
    // The input message: declared once per prepared statement, built again only when the
    // values no longer fit the one built before.
    struct Input {
        IMessageMetadata* declared = nullptr;
        IMessageMetadata* built = nullptr;
        std::vector<unsigned> declaredType, declaredCharset, declaredLength, offset, nullOffset;
        std::vector<int> declaredScale;
        std::vector<ParamShape> shape;
        unsigned length = 0;
        // Kept between executes so that their room is not asked for again.
        std::vector<QByteArray> bytes;
        std::vector<ParamShape> wanted;
        // Set when a number has already been converted to the declared exact numeric slot's own
        // scaled integer, so the slot keeps its declared type.
        std::vector<std::optional<qint64>> exact;  // a number already in its exact numeric slot's form
        std::vector<unsigned char> buffer;
        void reset()
        {
            if (declared) declared->release();
            if (built) built->release();
            *this = Input();
        }
    } input;

    // A cursor whose close fails is still released, so the statement never keeps a dead cursor.
    void closeCursor()
    {
        if (!cursor) return;
        try {
            fbCall([&](ThrowStatusWrapper* st) { cursor->close(st); });
        } catch (...) {
            cursor->release();
        }
        cursor = nullptr;
    }
    // The cursor is closed before the statement that owns it, and the input metadata is released
    // along with it.
    void freeStatement()
    {
        closeCursor();
        if (outMeta) outMeta->release();
        outMeta = nullptr;
        input.reset();
        if (stmt) {
            try {
                fbCall([&](ThrowStatusWrapper* st) { stmt->free(st); });
            } catch (...) {
                stmt->release();
            }
        }
        stmt = nullptr;
    }
};

FbStatement::FbStatement(FbDatabase& db, FbTransaction* transaction)
    : m_db(&db), m_transaction(transaction), d(std::make_unique<Impl>())
{
}

FbStatement::~FbStatement()
{
    // After a detach the handles are gone with the attachment.
    if (d->epoch == m_db->epoch() && m_db->isOpen()) d->freeStatement();
}

// The open cursor belongs to the old transaction and is closed first. The prepared statement
// itself stays prepared.
void FbStatement::setTransaction(FbTransaction* transaction)
{
    close();
    m_transaction = transaction;
}

void FbStatement::setSQL(const QString& sql, bool parseParams)
{
    // Server handles are freed only when they belong to the live attachment; after a reattach the
    // pointers are just dropped.
    if (d->stmt && d->epoch == m_db->epoch() && m_db->isOpen()) d->freeStatement();
    d->stmt = nullptr;
    d->cursor = nullptr;
    d->outMeta = nullptr;
    d->input.reset();
    m_sql = sql;
    // Without parsing there are no names, so the parameter list is empty: setParam(index) then
    // throws, and bindInput accepts only text with no placeholders.
    if (parseParams) {
        ParsedSql p = ParseSqlParams(sql);
        m_preparedSql = p.sql;
        m_paramNames = p.names;
    } else {
        m_preparedSql = sql;
        m_paramNames.clear();
    }
    // One null value per placeholder, in the order the placeholders appear in the text.
    m_params = QVector<QVariant>(m_paramNames.size());
    m_columns.clear();
    m_row.clear();
}

bool FbStatement::isPrepared() const { return d->stmt && d->epoch == m_db->epoch() && m_db->isOpen(); }

void FbStatement::prepare() { ensurePrepared(); }

void FbStatement::ensurePrepared()
{
    if (isPrepared()) return;
    // A statement needs a transaction even to prepare, and using the transaction starts it.
    if (!m_transaction) throw AppError(QStringLiteral("Няма зададена транзакция за заявката."));
    d->stmt = nullptr;
    d->cursor = nullptr;
    d->outMeta = nullptr;
    d->input.reset();
    const QByteArray text = Win1251::encode(m_preparedSql);
    IAttachment* att = m_db->handle();
    ITransaction* tra = m_transaction->handle();
    d->stmt = fbCall([&](ThrowStatusWrapper* st) {
        // Prepared in dialect 3 with its metadata fetched in the same round trip, so the column
        // loop below needs no further server calls.
        return att->prepare(st, tra, unsigned(text.size()), text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    });
    d->epoch = m_db->epoch();
    fbCall([&](ThrowStatusWrapper* st) {
        d->type = d->stmt->getType(st);
        d->outMeta = d->stmt->getOutputMetadata(st);
        d->outBuffer.assign(d->outMeta->getMessageLength(st), 0);
        const unsigned count = d->outMeta->getCount(st);
        m_columns.clear();
        d->out.clear();
        for (unsigned i = 0; i < count; ++i) {
            FbColumn c;
            c.name = Win1251::decode(QByteArray(d->outMeta->getAlias(st, i)));
            c.field = Win1251::decode(QByteArray(d->outMeta->getField(st, i)));
            c.relation = Win1251::decode(QByteArray(d->outMeta->getRelation(st, i)));
            c.nullable = d->outMeta->isNullable(st, i);
            c.scale = d->outMeta->getScale(st, i);
            const unsigned t = d->outMeta->getType(st, i);
            const unsigned len = d->outMeta->getLength(st, i);
            Impl::Out o;
            o.type = t;
            o.offset = d->outMeta->getOffset(st, i);
            o.nullOffset = d->outMeta->getNullOffset(st, i);
            o.length = len;
            o.charset = isTextType(t) ? d->outMeta->getCharSet(st, i) : 0;
            o.scale = c.scale;
            o.subType = t == SQL_BLOB ? d->outMeta->getSubType(st, i) : 0;
            d->out.push_back(o);
            switch (t) {
            case SQL_TEXT:
            case SQL_VARYING:
                c.kind = FbColumn::Kind::Text;
                c.length = int(len);
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // A scaled integer is a fixed-point number, so it is reported as Float:
                // NUMERIC(15,2), stored as INT64 with scale -2, becomes Kind::Float.
                c.kind = c.scale < 0 ? FbColumn::Kind::Float : FbColumn::Kind::Integer;
                c.length = int(len);
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                c.kind = FbColumn::Kind::Float;
                break;
            case SQL_TYPE_DATE: c.kind = FbColumn::Kind::Date; break;
            case SQL_TYPE_TIME: c.kind = FbColumn::Kind::Time; break;
            case SQL_TIMESTAMP: c.kind = FbColumn::Kind::DateTime; break;
            case SQL_BOOLEAN: c.kind = FbColumn::Kind::Boolean; break;
            case SQL_BLOB:
                // A blob of sub-type 1 holds text and is decoded in readRow; any other sub-type
                // stays raw bytes.
                c.kind = d->outMeta->getSubType(st, i) == 1 ? FbColumn::Kind::TextBlob : FbColumn::Kind::BinaryBlob;
                break;
            default: c.kind = FbColumn::Kind::Unknown; break;
            }
            m_columns.append(c);
        }
    });
    m_row = FbRow(m_columns.size());
}

// Prepares when needed, since the statement type is known only from the server.
bool FbStatement::isSelect()
{
    ensurePrepared();
    return d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
}

bool FbStatement::hasParam(const QString& name) const { return m_paramNames.contains(name.toUpper()); }

// Sets every placeholder of that name (case-insensitive), so ":id" used twice takes the value in
// both places. An unknown name throws.
void FbStatement::setParam(const QString& name, const QVariant& value)
{
    const QString upper = name.toUpper();
    bool found = false;
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i] == upper) {
            m_params[i] = value;
            found = true;
        }
    if (!found) throw AppError(QStringLiteral("Непознат параметър %1 в заявката.").arg(name));
}

void FbStatement::setParam(int index, const QVariant& value)
{
    if (index < 0 || index >= m_params.size()) throw AppError(QStringLiteral("Непознат параметър %1 в заявката.").arg(index));
    m_params[index] = value;
}

// Gives a null variant for an unknown name rather than throwing.
QVariant FbStatement::param(const QString& name) const
{
    const qsizetype i = m_paramNames.indexOf(name.toUpper());
    return i < 0 ? QVariant() : m_params[i];
}

void FbStatement::clearParams() { m_params.fill(QVariant()); }

namespace {

bool isExactNumeric(unsigned type) { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }

// A number (an integer or a double, as its shape says) as the server would store it in an
// exact numeric slot of the given type and scale, converted as the server converts it there
// (a double scaled by its power of ten, then 0.5 and a hair of 1e-14 added away from zero,
// and truncated; an integer multiplied by ten per place). Empty when the value does not fit the slot:
// then the server is given the value itself and reports the overflow in its own words.
std::optional<qint64> exactForSlot(const QVariant& v, bool integer, unsigned type, int scale)
{
    // The bounds of the slot: SMALLINT, INTEGER or BIGINT.
    const qint64 lo = type == SQL_SHORT ? -32768 : type == SQL_LONG ? qint64(INT32_MIN) : INT64_MIN;
    const qint64 hi = type == SQL_SHORT ? 32767 : type == SQL_LONG ? qint64(INT32_MAX) : INT64_MAX;
    // An integer is multiplied by ten for each decimal place and then checked against the slot: 7
    // into a slot of scale -2 becomes 700, which fits an INTEGER.
    if (integer) {
        if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(INT64_MAX)) return std::nullopt;
        if (scale > 0) return std::nullopt;
        qint64 x = v.toLongLong();
        for (int i = 0; i < -scale; ++i) {
            if (x > INT64_MAX / 10 || x < INT64_MIN / 10) return std::nullopt;
            x *= 10;
        }
        if (x < lo || x > hi) return std::nullopt;
        return x;
    }
    // A double is scaled, then rounded half away from zero by adding 0.5 and truncating: 1.25 at
    // scale -1 becomes 12.5, then 13.0, then 13, and -2.5 at scale 0 becomes -3. A positive scale
    // or a value that is not finite is left to the server.
    double d = v.toDouble();
    if (!std::isfinite(d) || scale > 0) return std::nullopt;
    if (scale < 0) d *= pow10(-scale);
    constexpr double kHalfAndEps = 0.5 + 1e-14;
    if (d > 0)
        d += kHalfAndEps;
    else
        d -= kHalfAndEps;
    // Strictly inside the slot's range: the server's own edge cases stay its own.
    if (!(d > double(lo) && d < double(hi))) return std::nullopt;
    return qint64(d);
}

// Decides the message slot each value needs. For text the character set follows the declared text
// slot when there is one, and otherwise Win1251; a QByteArray for a slot that is not text goes as
// OCTETS. The length is at least 1, so an empty string still gets a one-byte slot.
ParamShape shapeOf(const QVariant& v, unsigned declaredType, unsigned declaredCharset, const QByteArray& bytes)
{
    if (v.isNull() || !v.isValid()) return {};
    if (declaredType == SQL_BLOB) return {SQL_BLOB, 0, 0};
    const auto typeId = v.typeId();
    switch (typeId) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: {
        const unsigned cs = isTextType(declaredType) ? declaredCharset : kCharsetWin1251;
        const unsigned charset = typeId == QMetaType::QByteArray ? (isTextType(declaredType) ? cs : kCharsetOctets)
                                                                 : (cs == kCharsetOctets ? cs : kCharsetWin1251);
        return {SQL_VARYING, unsigned(std::max<qsizetype>(1, bytes.size())), charset};
    }
    // A bool goes as a BOOLEAN only into a BOOLEAN slot; for any other slot it goes as a 64-bit
    // integer, 1 or 0.
    case QMetaType::Bool:
        if (declaredType == SQL_BOOLEAN) return {SQL_BOOLEAN, 1, 0};
        [[fallthrough]];
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong: return {SQL_INT64, 8, 0};
    case QMetaType::Double:
    case QMetaType::Float: return {SQL_DOUBLE, 8, 0};
    case QMetaType::QDate: return {SQL_TYPE_DATE, 4, 0};
    case QMetaType::QTime: return {SQL_TYPE_TIME, 4, 0};
    case QMetaType::QDateTime: return {SQL_TIMESTAMP, 8, 0};
    // Any other variant type is marked unsupported, and bindInput throws for it, naming the
    // parameter.
    default: return {~0u, 0, 0};
    }
}

}

// Shapes the input message after the values at hand, so that the server converts
// them to the declared types (text to a number gives a conversion error there). The
// message built for one execute serves the next ones while their values fit it: a null
// fits any slot, a text one at least as long in the same character set.
IMessageMetadata* FbStatement::bindInput(std::vector<unsigned char>& buffer)
{
    // The transaction is started here too, because a blob parameter is written into it while the
    // message is filled.
    IAttachment* att = m_db->handle();
    ITransaction* tra = m_transaction->handle();
    Impl::Input& in = d->input;
    if (!in.declared) {
        fbCall([&](ThrowStatusWrapper* st) {
            in.declared = d->stmt->getInputMetadata(st);
            const unsigned count = in.declared->getCount(st);
            in.declaredType.resize(count);
            in.declaredCharset.resize(count);
            in.declaredLength.resize(count);
            in.declaredScale.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                in.declaredType[i] = in.declared->getType(st, i);
                in.declaredCharset[i] = isTextType(in.declaredType[i]) ? in.declared->getCharSet(st, i) : 0;
                in.declaredLength[i] = in.declared->getLength(st, i);
                in.declaredScale[i] = in.declared->getScale(st, i);
            }
        });
    }
    const unsigned count = unsigned(in.declaredType.size());
    // Every placeholder the server found must have a value slot, so text prepared without parsing
    // must not contain placeholders.
    if (count != unsigned(m_params.size())) throw AppError(QStringLiteral("Броят на параметрите на заявката не съвпада."));

    std::vector<QByteArray>& bytes = in.bytes;
    std::vector<ParamShape>& wanted = in.wanted;
    bytes.resize(count);
    wanted.resize(count);
    in.exact.resize(count);
    bool fits = in.built != nullptr;
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = m_params[int(i)];
        // Only text and blob values need bytes: QByteArray is taken raw, and any other value is
        // converted to a string and encoded in Win1251.
        if (!v.isNull() && v.isValid() &&
            (in.declaredType[i] == SQL_BLOB || v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar ||
             v.typeId() == QMetaType::QByteArray))
            bytes[i] = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : Win1251::encode(v.toString());
        else
            bytes[i].clear();
        wanted[i] = shapeOf(v, in.declaredType[i], in.declaredCharset[i], bytes[i]);
        if (wanted[i].type == ~0u)
            throw AppError(QStringLiteral("Неподдържан тип на параметър %1.").arg(m_paramNames.value(int(i))));
        // A number bound for an exact numeric slot goes in the slot's own form, as the
        // server would convert it: the server then only copies it.
        in.exact[i].reset();
        if ((wanted[i].type == SQL_INT64 || wanted[i].type == SQL_DOUBLE) && isExactNumeric(in.declaredType[i]))
            if ((in.exact[i] = exactForSlot(v, wanted[i].type == SQL_INT64, in.declaredType[i], in.declaredScale[i])))
                wanted[i] = {in.declaredType[i], in.declaredLength[i], 0, in.declaredScale[i]};
        // Whether the message built before still fits: the same type, character set and scale, and
        // for text a length at least as large. "abc" builds VARCHAR(3); "ab" next time fits it,
        // while "abcd" makes a new message. A null fits any slot.
        if (fits && wanted[i].type != 0) {
            const ParamShape& have = in.shape[i];
            fits = have.type == wanted[i].type && have.charset == wanted[i].charset && have.scale == wanted[i].scale &&
                   (have.type != SQL_VARYING || have.length >= wanted[i].length);
        }
    }
    if (!fits) {
        if (in.built) in.built->release();
        in.built = nullptr;
        fbCall([&](ThrowStatusWrapper* st) {
            FbRef<IMetadataBuilder> b(in.declared->getBuilder(st));
            for (unsigned i = 0; i < count; ++i) {
                const ParamShape& w = wanted[i];
                // Nulls, blobs, booleans, and exact numbers already in the declared form keep the
                // declared slot unchanged.
                if (w.type == 0 || w.type == SQL_BLOB || w.type == SQL_BOOLEAN) continue;  // the declared slot
                if (isExactNumeric(w.type) && w.type == in.declaredType[i] && w.scale == in.declaredScale[i]) continue;
                b->setType(st, i, w.type);
                b->setLength(st, i, w.length);
                if (w.type == SQL_VARYING)
                    b->setCharSet(st, i, w.charset);
                else if (w.type == SQL_INT64 || w.type == SQL_DOUBLE)
                    b->setScale(st, i, 0);
            }
            in.built = b->getMetadata(st);
            in.length = in.built->getMessageLength(st);
            in.shape.resize(count);
            in.offset.resize(count);
            in.nullOffset.resize(count);
            // Offsets are read back from the built message; every write below uses them, never the
            // declared ones.
            for (unsigned i = 0; i < count; ++i) {
                const unsigned t = in.built->getType(st, i);
                in.shape[i] = {t, in.built->getLength(st, i), t == SQL_VARYING ? in.built->getCharSet(st, i) : 0};
                in.shape[i].scale = in.built->getScale(st, i);
                in.offset[i] = in.built->getOffset(st, i);
                in.nullOffset[i] = in.built->getNullOffset(st, i);
            }
        });
    }

    // The buffer is zeroed for every execute, so text shorter than its slot leaves no bytes from
    // an earlier value.
    buffer.assign(in.length, 0);
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = m_params[int(i)];
        unsigned char* p = buffer.data() + in.offset[i];
        auto* nullFlag = reinterpret_cast<short*>(buffer.data() + in.nullOffset[i]);
        if (wanted[i].type == 0) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        // A value converted by exactForSlot is written in the width of its slot: 2, 4 or 8 bytes.
        if (in.exact[i]) {
            const qint64 x = *in.exact[i];
            if (in.shape[i].type == SQL_SHORT) {
                const auto y = ISC_SHORT(x);
                std::memcpy(p, &y, 2);
            } else if (in.shape[i].type == SQL_LONG) {
                const auto y = ISC_LONG(x);
                std::memcpy(p, &y, 4);
            } else {
                std::memcpy(p, &x, 8);
            }
            continue;
        }
        switch (in.shape[i].type) {
        case SQL_VARYING: {
            // VARCHAR layout: a two-byte length first, then the bytes.
            const auto len = ISC_USHORT(bytes[i].size());
            std::memcpy(p, &len, 2);
            std::memcpy(p + 2, bytes[i].constData(), len);
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 x = v.toLongLong();
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble();
            std::memcpy(p, &x, 8);
            break;
        }
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_TYPE_DATE: {
            const ISC_DATE x = toFbDate(v.toDate());
            std::memcpy(p, &x, 4);
            break;
        }
        case SQL_TYPE_TIME: {
            const ISC_TIME x = toFbTime(v.toTime());
            std::memcpy(p, &x, 4);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP x{toFbDate(dt.date()), toFbTime(dt.time())};
            std::memcpy(p, &x, 8);
            break;
        }
        // The blob is created at bind time, in the statement's transaction, and only its id goes
        // into the message.
        case SQL_BLOB: {
            const ISC_QUAD blob = writeBlob(att, tra, bytes[i]);
            std::memcpy(p, &blob, sizeof(ISC_QUAD));
            break;
        }
        default:
            break;
        }
    }
    // The caller gets its own reference, which execute holds in an FbRef; the statement keeps the
    // built message for the next execute.
    in.built->addRef();
    return in.built;
}

// Prepares when needed and closes any earlier cursor before binding. A select opens a cursor that
// fetch reads. Any other statement runs at once, and when it has output columns (EXECUTE
// PROCEDURE, RETURNING), its single row is read here for fetch to hand out.
void FbStatement::execute()
{
    ensurePrepared();
    close();
    std::vector<unsigned char>& inBuffer = d->input.buffer;
    const FbRef<IMessageMetadata> inMeta(bindInput(inBuffer));
    ITransaction* tra = m_transaction->handle();
    const bool select = d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
    if (select) {
        d->cursor = fbCall([&](ThrowStatusWrapper* st) {
            return d->stmt->openCursor(st, tra, inMeta.get(), inBuffer.data(), d->outMeta, 0);
        });
        return;
    }
    const bool hasOutput = !m_columns.isEmpty();
    fbCall([&](ThrowStatusWrapper* st) {
        d->stmt->execute(st, tra, inMeta.get(), inBuffer.data(), hasOutput ? d->outMeta : nullptr,
                         hasOutput ? d->outBuffer.data() : nullptr);
    });
    if (hasOutput) {
        readRow(d->outBuffer.data());
        d->singletonPending = true;
        d->haveSingleton = true;
    }
}

// The pending single row comes first. After that, rows are taken from the cursor, and the end of
// the rows, or any result other than OK, closes the cursor and returns false, so isOpen turns
// false.
bool FbStatement::fetch()
{
    if (d->singletonPending) {
        d->singletonPending = false;
        return true;
    }
    if (!d->cursor) return false;
    const int rc = fbCall([&](ThrowStatusWrapper* st) { return d->cursor->fetchNext(st, d->outBuffer.data()); });
    if (rc != IStatus::RESULT_OK) {
        d->closeCursor();
        return false;
    }
    readRow(d->outBuffer.data());
    return true;
}

// takeRow moves each row out, so readRow always fills a new row and the collected rows stay apart.
std::vector<FbRow> FbStatement::fetchAll()
{
    std::vector<FbRow> rows;
    while (fetch()) rows.push_back(takeRow());
    return rows;
}

// With a stale epoch the cursor died with the old attachment, so only the pointer is dropped.
void FbStatement::close()
{
    if (d->epoch == m_db->epoch() && m_db->isOpen())
        d->closeCursor();
    else
        d->cursor = nullptr;
    d->singletonPending = false;
}

bool FbStatement::isOpen() const { return d->cursor != nullptr || d->singletonPending; }

// Leaves the current row empty: value(i) then gives invalid variants until the next fetch.
FbRow FbStatement::takeRow()
{
    FbRow row;
    row.swap(m_row);
    return row;
}

void FbStatement::readRow(const unsigned char* buffer)
{
    const unsigned count = unsigned(d->out.size());
    // A row still held elsewhere (taken, or copied by a caller) is left to its holder:
    // the new values go into a new row rather than into a copy of the old one.
    if (m_row.size() != qsizetype(count) || !m_row.isDetached()) m_row = FbRow(qsizetype(count));
    for (unsigned i = 0; i < count; ++i) {
        const Impl::Out& o = d->out[i];
        QVariant& v = m_row[int(i)];
        // A non-zero null flag gives an invalid variant, whatever the column's type.
        if (*reinterpret_cast<const short*>(buffer + o.nullOffset)) {
            v = QVariant();
            continue;
        }
        const unsigned char* p = buffer + o.offset;
        // Scaled integers become doubles: raw 12345 with scale -2 gives 123.45. Unscaled SMALLINT
        // and INTEGER give int, and BIGINT gives qint64.
        auto scaled = [&](qint64 raw) -> QVariant {
            if (o.scale < 0) return double(raw) / pow10(-o.scale);
            return raw;
        };
        switch (o.type) {
        case SQL_TEXT:
            // CHAR columns are decoded at their full fixed length, trailing padding included.
            v = Win1251::decode(reinterpret_cast<const char*>(p), int(o.length));
            break;
        case SQL_VARYING: {
            ISC_USHORT len;
            std::memcpy(&len, p, 2);
            if (o.charset == kCharsetOctets)
                v = QByteArray(reinterpret_cast<const char*>(p + 2), len);
            else
                v = Win1251::decode(reinterpret_cast<const char*>(p + 2), len);
            break;
        }
        case SQL_SHORT: {
            ISC_SHORT x;
            std::memcpy(&x, p, 2);
            v = o.scale < 0 ? scaled(x) : QVariant(int(x));
            break;
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, p, 4);
            v = o.scale < 0 ? scaled(x) : QVariant(int(x));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, p, 8);
            v = scaled(x);
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, 4);
            v = double(x);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, 8);
            v = x;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, 4);
            v = fromFbDate(x);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, 4);
            v = fromFbTime(x);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, 8);
            v = QDateTime(fromFbDate(x.timestamp_date), fromFbTime(x.timestamp_time));
            break;
        }
        case SQL_BOOLEAN:
            v = bool(*p);
            break;
        // Each blob is read in full while the row is read, so every blob column costs server calls
        // for every fetched row.
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            const QByteArray bytes = readBlob(m_db->handle(), m_transaction->handle(), id);
            if (o.subType == 1)
                v = Win1251::decode(bytes);
            else
                v = bytes;
            break;
        }
        default:
            v = QVariant();
            break;
        }
    }
}

int FbStatement::columnCount()
{
    ensurePrepared();
    return int(m_columns.size());
}

const QVector<FbColumn>& FbStatement::columns()
{
    ensurePrepared();
    return m_columns;
}

// Matches aliases case-insensitively, the first match wins, and -1 means that no column has that
// name.
int FbStatement::columnIndex(const QString& name)
{
    ensurePrepared();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant FbStatement::value(int index) const { return m_row.value(index); }

// Unlike columnIndex, this throws for an unknown name, and a duplicate alias gives the first
// column with it.
QVariant FbStatement::value(const QString& name) const
{
    // Values exist only after execute(), so the columns are known by then.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return m_row.value(i);
    throw AppError(QStringLiteral("Няма колона %1 в резултата на заявката.").arg(name));
}

// 0 when the statement is not prepared on the live attachment.
quint64 FbStatement::rowsAffected()
{
    if (!isPrepared()) return 0;
    return fbCall([&](ThrowStatusWrapper* st) { return d->stmt->getAffectedRecords(st); });
}

// ---------------------------------------------------------------- conveniences

namespace {
// Binds by position; a list longer than the placeholders makes setParam throw.
void bindList(FbStatement& s, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
}
}

// Each helper prepares a statement of its own, runs it on the transaction, and frees it when it
// returns.
void ExecSQL(FbTransaction& transaction, const QString& sql, const QVariantList& params, bool parseParams)
{
    FbStatement s(transaction.database(), &transaction);
    s.setSQL(sql, parseParams);
    bindList(s, params);
    s.execute();
}

// The first column of the first row, or defaultValue when no row comes back.
QVariant SelectValue(FbTransaction& transaction, const QString& sql, const QVariantList& params,
                     const QVariant& defaultValue)
{
    FbStatement s(transaction.database(), &transaction);
    s.setSQL(sql);
    bindList(s, params);
    s.execute();
    if (!s.fetch()) return defaultValue;
    return s.value(0);
}

std::vector<FbRow> SelectRows(FbTransaction& transaction, const QString& sql, const QVariantList& params)
{
    FbStatement s(transaction.database(), &transaction);
    s.setSQL(sql);
    bindList(s, params);
    s.execute();
    return s.fetchAll();
}

// Keys are column aliases, so a later duplicate alias replaces an earlier one. No row gives an
// empty hash.
QVariantHash SelectRecord(FbTransaction& transaction, const QString& sql, const QVariantList& params)
{
    FbStatement s(transaction.database(), &transaction);
    s.setSQL(sql);
    bindList(s, params);
    s.execute();
    QVariantHash out;
    if (s.fetch())
        for (int i = 0; i < s.columnCount(); ++i) out.insert(s.columns()[i].name, s.value(i));
    return out;
}
