// bench_floor [N]: the salary sheet of a generated company of N persons (default 10 000)
// created and calculated through PayrollSheets, and the same database work done bare
// with the Firebird API on an identical database (the floor): the month's persons and
// their contracts read, one complete line written per person with one prepared statement
// and the previous sheet read once (create); the sheet read, every line written back
// whole with its salary-period row (calculate). Embedded in the current folder, and the
// same through the server named by VESK_TEST_SERVER when it is set (password from
// VESK_SERVER_PASSWORD). The last two lines are the ratios of the last run.
#include "calc_sheet_data.h"
#include "payroll_ops.h"

#include "db/prompt.h"
#include "schema/create_database.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <unordered_map>

using namespace Firebird;

namespace {

// A generated company with its March sheet removed: the sheet is what is measured.
void build(const ConnectionParams& params, int persons)
{
    // Creates the database and fills it in one transaction. The connection returned here closes
    // when build returns.
    auto db = CreateDatabase(params);
    FbTransaction t(*db);
    t.start();
    calcsheet::generateWithoutMarchSheet(t, persons);
    t.commit();
}

// Seconds for each phase, plus the number of sheet lines.
struct Times {
    double create = 0, calc = 0;
    int lines = 0;
};

// Times the project's own path on one connection. The commit comes after both timers, so neither
// time includes it.
Times project(const ConnectionParams& params)
{
    FbDatabase db(params);
    db.open();
    FbTransaction t(db);
    t.start();
    TDMR dmr(db, t);
    RecordingPrompt yes(true);
    PayrollSheets sheets(dmr, yes);
    QElapsedTimer timer;
    timer.start();
    const int id = sheets.CreateSalary(calcsheet::month());
    Times r;
    // elapsed() is in milliseconds; dividing by 1000.0 gives seconds, for example 2450 → 2.45.
    r.create = timer.elapsed() / 1000.0;
    timer.restart();
    r.lines = sheets.Calculate(id)->lines;
    r.calc = timer.elapsed() / 1000.0;
    t.commit();
    return r;
}

// ---------------------------------------------------------------- the floor, bare API

class Bare {
public:
    // Attaches through the bare OO API. m_st throws FbException on any error status, which main
    // catches.
    explicit Bare(const ConnectionParams& params)
        : m_master(fb_get_master_interface()), m_status(m_master->getStatus()), m_st(m_status)
    {
        IXpbBuilder* dpb = m_master->getUtilInterface()->getXpbBuilder(&m_st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&m_st, isc_dpb_user_name, params.user.toLatin1().constData());
        dpb->insertString(&m_st, isc_dpb_password, params.password.toLatin1().constData());
        // Cyrillic text in the data needs the WIN1251 connection charset.
        dpb->insertString(&m_st, isc_dpb_lc_ctype, "WIN1251");
        // Embedded connections load the Engine12 provider directly instead of going through a
        // server.
        if (params.embedded()) dpb->insertString(&m_st, isc_dpb_config, "Providers=Engine12");
        m_provider = m_master->getDispatcher();
        const QByteArray name = params.databaseName().toLocal8Bit();
        m_att = m_provider->attachDatabase(&m_st, name.constData(), dpb->getBufferLength(&m_st), dpb->getBuffer(&m_st));
        dpb->dispose();
    }
    // m_tra is non-null only between start and commit, so only an unfinished transaction is rolled
    // back.
    ~Bare()
    {
        if (m_tra) m_tra->rollback(&m_st);
        m_att->detach(&m_st);
        m_provider->release();
        m_status->dispose();
    }

    // Without a TPB the transaction takes the default parameters.
    void start() { m_tra = m_att->startTransaction(&m_st, 0, nullptr); }
    // Resetting m_tra after commit keeps the destructor from rolling it back.
    void commit()
    {
        m_tra->commit(&m_st);
        m_tra = nullptr;
    }

    // A prepared statement with its messages laid out as declared.
    struct Statement {
        IStatement* stmt = nullptr;
        IMessageMetadata *in = nullptr, *out = nullptr;
        std::vector<unsigned char> inBuf, outBuf;
    };
    Statement prepare(const char* sql)
    {
        Statement s;
        // Dialect 3; the metadata is fetched with the prepare.
        s.stmt = m_att->prepare(&m_st, m_tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        s.in = s.stmt->getInputMetadata(&m_st);
        s.out = s.stmt->getOutputMetadata(&m_st);
        // Buffers are sized from the message metadata and zero-filled.
        s.inBuf.assign(s.in->getMessageLength(&m_st), 0);
        s.outBuf.assign(s.out->getMessageLength(&m_st), 0);
        return s;
    }
    void free(Statement& s)
    {
        s.in->release();
        s.out->release();
        s.stmt->free(&m_st);
    }
    // Writes four bytes at the parameter's offset and sets its NULL indicator to 0, meaning not
    // NULL.
    void setInt(Statement& s, unsigned i, int v)
    {
        // Every integer parameter here is declared INTEGER.
        std::memcpy(s.inBuf.data() + s.in->getOffset(&m_st, i), &v, 4);
        *reinterpret_cast<short*>(s.inBuf.data() + s.in->getNullOffset(&m_st, i)) = 0;
    }
    void setDate(Statement& s, unsigned i, const QDate& d)
    {
        // ISC_DATE counts days from 1858-11-17. For example, 2020-03-01 gives 2458910 − 2400001 =
        // 58909.
        const ISC_DATE x = ISC_DATE(d.toJulianDay() - QDate(1858, 11, 17).toJulianDay());
        std::memcpy(s.inBuf.data() + s.in->getOffset(&m_st, i), &x, 4);
        *reinterpret_cast<short*>(s.inBuf.data() + s.in->getNullOffset(&m_st, i)) = 0;
    }
    // Used only for statements that return no rows.
    void execute(Statement& s) { s.stmt->execute(&m_st, m_tra, s.in, s.inBuf.data(), nullptr, nullptr); }
    // Every row of a select, each as its output message.
    std::vector<std::vector<unsigned char>> rows(Statement& s)
    {
        std::vector<std::vector<unsigned char>> list;
        // Each fetched row is copied out of outBuf into the list, so the next fetch cannot
        // overwrite it.
        IResultSet* rs = s.stmt->openCursor(&m_st, m_tra, s.in, s.inBuf.data(), s.out, 0);
        while (rs->fetchNext(&m_st, s.outBuf.data()) == IStatus::RESULT_OK) list.push_back(s.outBuf);
        rs->close(&m_st);
        return list;
    }
    std::vector<unsigned char> nullRow(Statement& s)
    {
        std::vector<unsigned char> row(s.outBuf.size(), 0);
        // Every output field is flagged NULL (−1). Copied into an insert, this makes every column
        // NULL except those set afterwards.
        for (unsigned i = 0; i < s.out->getCount(&m_st); ++i)
            *reinterpret_cast<short*>(row.data() + s.out->getNullOffset(&m_st, i)) = -1;
        return row;
    }
    // Reads four bytes at the field's offset without looking at its NULL flag.
    int intAt(Statement& s, const std::vector<unsigned char>& row, unsigned i)
    {
        int v = 0;
        std::memcpy(&v, row.data() + s.out->getOffset(&m_st, i), 4);
        return v;
    }
    // Output field `from` of a row into input parameter `to`: the same declared type.
    void copy(Statement& from, const std::vector<unsigned char>& row, unsigned fi, Statement& to, unsigned ti)
    {
        // The length comes from the source metadata. The two-byte NULL flag is copied next, so a
        // NULL stays NULL.
        std::memcpy(to.inBuf.data() + to.in->getOffset(&m_st, ti), row.data() + from.out->getOffset(&m_st, fi),
                    from.out->getLength(&m_st, fi));
        std::memcpy(to.inBuf.data() + to.in->getNullOffset(&m_st, ti), row.data() + from.out->getNullOffset(&m_st, fi), 2);
    }
    // Returns the first column of the first row, and frees the statement before returning.
    int intValue(const char* sql)
    {
        Statement s = prepare(sql);
        const auto r = rows(s);
        const int v = intAt(s, r.front(), 0);
        free(s);
        return v;
    }

private:
    // m_master, m_status and m_st are set in the constructor's initialiser list; m_provider and
    // m_att are set in its body.
    IMaster* m_master;
    IStatus* m_status;
    ThrowStatusWrapper m_st;
    IProvider* m_provider = nullptr;
    IAttachment* m_att = nullptr;
    ITransaction* m_tra = nullptr;
};

// The columns of a line but its key, as the database declares them.
QByteArray lineColumns(const ConnectionParams& params)
{
    // Reads the column names from the system table in field-position order. For example,
    // "PERSON_ID, VEDO_ID, WORK_SUM".
    FbDatabase db(params);
    db.open();
    FbTransaction t(db);
    t.start();
    QStringList names;
    // The lambda returns the fetched rows after its statement is destroyed, before the commit.
    for (const FbRow& r : [&] {
             FbStatement s(db, &t);
             s.setSQL(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME ="
                                     " 'MONTH_DATA' and RDB$FIELD_NAME <> 'ID' order by RDB$FIELD_POSITION"));
             s.execute();
             return s.fetchAll();
         }())
        names << r[0].toString();
    t.commit();
    return names.join(QStringLiteral(", ")).toLatin1();
}

Times floor(const ConnectionParams& params)
{
    const QByteArray columns = lineColumns(params);
    // The number of columns is one more than the number of commas: "A, B, C" → 3, with marks "?,
    // ?, ?".
    const int count = columns.count(',') + 1;
    QByteArray marks;
    for (int i = 0; i < count; ++i) marks += i ? ", ?" : "?";
    // The positions of VEDO_ID and PERSON_ID in the column list. They let the insert overwrite
    // these two parameters and let the old lines be keyed by person.
    const int vedoIndex = [&] {
        const QList<QByteArray> names = columns.split(',');
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trimmed() == "VEDO_ID") return i;
        return -1;
    }();
    const int personIndex = [&] {
        const QList<QByteArray> names = columns.split(',');
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trimmed() == "PERSON_ID") return i;
        return -1;
    }();
    // For March 2020, d1 is 2020-03-01 and d2 is 2020-03-31.
    const QDate d1 = calcsheet::month(), d2 = d1.addMonths(1).addDays(-1);

    // The attach happens before the timer starts, so it is not in the create time.
    Bare b(params);
    Times r;
    QElapsedTimer timer;
    timer.start();
    b.start();
    // The sheet's key comes from VEDO's generator.
    const int sheet = b.intValue("select gen_id(VEDO_GEN_ID, 1) from RDB$DATABASE");
    {
        Bare::Statement s = b.prepare("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT) values (?, ?, 2, 1, 0)");
        b.setInt(s, 0, sheet);
        b.setDate(s, 1, d1);
        b.execute(s);
        b.free(s);
    }
    // Picks the newest February 2020 sheet whose ROW_TYPE_ID is 2 or 4; in the generated data this
    // is the February salary sheet.
    const int previous = b.intValue("select first 1 ID from VEDO where FOR_MONTH = '2020-02-01' and ROW_TYPE_ID in (2, 4)"
                                     " order by ID desc");
    // The month's persons and their contracts, one read each.
    Bare::Statement working = b.prepare("select P.ID from PERSONS P left join WORKING(P.ID, ?, ?) W on 1 = 1"
                                        " where W.YES = 1 order by P.TAB_NUMBER, P.ID");
    b.setDate(working, 0, d1);
    b.setDate(working, 1, d2);
    const auto persons = b.rows(working);
    // The contracts are read and then discarded, so only the read is timed.
    Bare::Statement contracts = b.prepare("select C.* from PERSONS P left join CONTRACTS_FOR_CALC(P.ID, ?, ?) F on 1 = 1"
                                          " join CONTRACTS C on C.ID = F.ID");
    b.setDate(contracts, 0, d1);
    b.setDate(contracts, 1, d2);
    b.rows(contracts);
    // The previous sheet in one read; each new line written once, whole.
    Bare::Statement old = b.prepare(QByteArray("select " + columns + " from MONTH_DATA where VEDO_ID = ? order by ID").constData());
    b.setInt(old, 0, previous);
    std::unordered_map<int, std::vector<unsigned char>> oldByPerson;
    // The old lines are keyed by PERSON_ID. If a person has two lines, emplace keeps the first.
    for (auto& row : b.rows(old)) oldByPerson.emplace(b.intAt(old, row, unsigned(personIndex)), std::move(row));
    Bare::Statement insert = b.prepare(
        QByteArray("insert into MONTH_DATA (ID, " + columns + ") values (gen_id(MONTH_DATA_GEN_ID, 1), " + marks + ")").constData());
    // The source row for persons who had no previous line.
    const std::vector<unsigned char> blank = b.nullRow(old);
    for (const auto& p : persons) {
        const int person = b.intAt(working, p, 0);
        const auto found = oldByPerson.find(person);
        const std::vector<unsigned char>& source = found == oldByPerson.end() ? blank : found->second;
        // Copies every column, then overwrites the sheet and person. setInt also clears their NULL
        // flags.
        for (int i = 0; i < count; ++i) b.copy(old, source, unsigned(i), insert, unsigned(i));
        b.setInt(insert, unsigned(vedoIndex), sheet);
        b.setInt(insert, unsigned(personIndex), person);
        b.execute(insert);
    }
    // The commit is inside the create time, unlike in project.
    b.commit();
    r.create = timer.elapsed() / 1000.0;

    // The calculate phase repeats both reads. The contracts statement keeps its earlier date
    // parameters.
    timer.restart();
    b.start();
    b.setDate(working, 0, d1);
    b.setDate(working, 1, d2);
    b.rows(working);
    b.rows(contracts);
    // ID is appended last, so output field count holds the line's key.
    Bare::Statement lines = b.prepare(QByteArray("select " + columns + ", ID from MONTH_DATA where VEDO_ID = ? order by ID").constData());
    b.setInt(lines, 0, sheet);
    const auto all = b.rows(lines);
    {
        Bare::Statement del = b.prepare("delete from MONTH_DATA_L_SAL where MONTH_DATA_ID in"
                                        " (select ID from MONTH_DATA where VEDO_ID = ?)");
        b.setInt(del, 0, sheet);
        b.execute(del);
        b.free(del);
    }
    QByteArray sets;
    // Builds "A = ?, B = ?" in the column order, which puts the WHERE ID parameter at index count.
    for (const QByteArray& name : columns.split(',')) sets += (sets.isEmpty() ? "" : ", ") + name.trimmed() + " = ?";
    Bare::Statement update = b.prepare(QByteArray("update MONTH_DATA set " + sets + " where ID = ?").constData());
    Bare::Statement salary = b.prepare("insert into MONTH_DATA_L_SAL (ID, MONTH_DATA_ID, WORK_DAYS, SALARY)"
                                       " values (gen_id(MONTH_DATA_L_SAL_GEN_ID, 1), ?, 22, 1200)");
    for (const auto& row : all) {
        // Up to and including count, so the ID is copied into the WHERE parameter too.
        for (int i = 0; i <= count; ++i) b.copy(lines, row, unsigned(i), update, unsigned(i));
        b.execute(update);
        // The fixed salary-period row refers to the line through its ID.
        b.setInt(salary, 0, b.intAt(lines, row, unsigned(count)));
        b.execute(salary);
    }
    b.commit();
    r.calc = timer.elapsed() / 1000.0;
    r.lines = int(all.size());
    // Statements are freed only after both phases, because some are reused across the two
    // transactions.
    for (Bare::Statement* s : {&working, &contracts, &old, &insert, &lines, &update, &salary}) b.free(*s);
    return r;
}

struct Ratios {
    double create = 0, calc = 0;
};

Ratios run(const ConnectionParams& projectDb, const ConnectionParams& floorDb, const char* where, int persons)
{
    const Times p = project(projectDb);
    const Times f = floor(floorDb);
    // Floor times are clamped to 1e-6 s. For example, project 2.4 s and floor 0.8 s give a ratio
    // of 3.00.
    const Ratios r{p.create / std::max(1e-6, f.create), p.calc / std::max(1e-6, f.calc)};
    std::printf("%s N=%d lines: %d (floor %d)\n"
                "  create: project %.3f s, floor %.3f s, ratio %.2f, project ms per line %.3f\n"
                "  calc:   project %.3f s, floor %.3f s, ratio %.2f, project ms per line %.3f\n",
                where, persons, p.lines, f.lines, p.create, f.create, r.create, p.create * 1000.0 / std::max(1, p.lines),
                p.calc, f.calc, r.calc, p.calc * 1000.0 / std::max(1, p.lines));
    std::fflush(stdout);
    return r;
}

void dropServerDatabase(const ConnectionParams& params)
{
    // Open and drop; a std::exception, such as when the database does not exist yet, is ignored.
    FbDatabase old(params);
    try {
        old.open();
        old.drop();
    } catch (const std::exception&) {
    }
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument converts to 0, which leads to the usage message and exit code 2.
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (persons <= 0) {
        std::fprintf(stderr, "usage: bench_floor [N]\n");
        return 2;
    }
    try {
        ConnectionParams embedded, copy;
        embedded.databasePath = QDir::current().filePath(QStringLiteral("bench_floor_%1.fdb").arg(persons));
        copy.databasePath = QDir::current().filePath(QStringLiteral("bench_floor_%1_floor.fdb").arg(persons));
        // Files left from an earlier run would make CreateDatabase and QFile::copy fail, so they
        // are removed first.
        QFile::remove(embedded.databasePath);
        QFile::remove(copy.databasePath);
        build(embedded, persons);
        // The floor runs on a file copy of the built database, so both runs start from the same
        // data.
        QFile::copy(embedded.databasePath, copy.databasePath);
        Ratios last = run(embedded, copy, "embedded", persons);
        QFile::remove(embedded.databasePath);
        QFile::remove(copy.databasePath);

        const QString server = qEnvironmentVariable("VESK_TEST_SERVER");
        if (!server.isEmpty()) {
            // The generator is seeded: two builds are the same database.
            const ConnectionParams a = ServerConnection(server, QStringLiteral("/tmp/bench_floor_server_%1.fdb").arg(persons));
            const ConnectionParams b =
                ServerConnection(server, QStringLiteral("/tmp/bench_floor_server_%1_floor.fdb").arg(persons));
            // Server files cannot be copied this way, so each database is dropped and built
            // separately.
            dropServerDatabase(a);
            dropServerDatabase(b);
            build(a, persons);
            build(b, persons);
            // last is replaced, so the final lines report the server run whenever one is made.
            last = run(a, b, "server", persons);
            dropServerDatabase(a);
            dropServerDatabase(b);
        }
        std::printf("create_ratio_to_floor %.2f\ncalc_ratio_to_floor %.2f\n", last.create, last.calc);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_floor: %s\n", e.what());
        return 1;
    } catch (const FbException& e) {
        // formatStatus writes the FbException's status text into the buffer.
        char text[1024];
        fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "bench_floor: %s\n", text);
        return 1;
    }
    return 0;
}
