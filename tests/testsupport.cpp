/*
 * Test fixtures: temporary folders the server's user can reach, embedded or server connection
 * parameters, new empty databases, statement batches, and PayrollRows, which inserts payroll rows
 * through one caller-owned transaction with keys from a supplied generator. Every PayrollRows add
 * method goes through insert, which merges default columns with caller overrides. Persons carry
 * kReference as city, education and speciality, which addReferenceRows supplies.
 */
#include "testsupport.h"

#include <QFile>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace testsupport {

TempFolder::TempFolder()
{
    // The server runs as another user and must reach files created here.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
}

ConnectionParams embeddedParams(const TempFolder& folder, const QString& name)
{
    ConnectionParams p;
    p.databasePath = folder.file(name);
    return p;
}

// Only a non-empty VESK_TEST_SERVER counts; serverParams reads the same variable as the server to
// reach.
bool serverAvailable() { return !qEnvironmentVariable("VESK_TEST_SERVER").isEmpty(); }

ConnectionParams serverParams(const QString& path)
{
    return ServerConnection(qEnvironmentVariable("VESK_TEST_SERVER"), path);
}

std::unique_ptr<FbDatabase> createEmptyDatabase(const ConnectionParams& params)
{
    auto db = std::make_unique<FbDatabase>(params);
    // After creation the file mode becomes 0666, so both the server's user and the test's user can
    // open it.
    db->create();
    ::chmod(QFile::encodeName(params.databasePath).constData(), 0666);
    return db;
}

void execAll(FbDatabase& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        // Each statement commits alone, so later statements see tables defined by earlier ones.
        FbTransaction t(db);
        ExecSQL(t, sql, {}, false);
        t.commit();
    }
}

// ID is put first; an override whose name matches a default (case-sensitive) replaces that value
// in place, and any other is appended. E.g. names {NAME}, values {Иван}, columns {NAME: Мария,
// SALARY: 1200} gives columns ID, NAME, SALARY with values id, Мария, 1200.
int PayrollRows::insert(const QString& table, int id, QStringList names, QVariantList values, const QVariantMap& columns)
{
    names.prepend(QStringLiteral("ID"));
    values.prepend(id);
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        if (const qsizetype at = names.indexOf(it.key()); at >= 0) {
            values[at] = it.value();
            continue;
        }
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    // One placeholder per column, so values bind by position.
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    ExecSQL(m_t,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    return id;
}

int PayrollRows::addPerson(int salInBank, const QVariantMap& columns)
{
    // The key is drawn first so TAB_NUMBER repeats it as text.
    const int id = m_nextKey();
    return insert(QStringLiteral("PERSONS"), id,
                  {"TAB_NUMBER", "NAME", "SURNAME", "FAMILY", "EGN", "FOREIGNER", "CITY_ID", "POST", "ADDRESS", "EDUCATION_ID",
                   "SPECIALITY_ID", "BIRTHDAY", "SEX_ID", "SAL_IN_BANK"},
                  {QString::number(id), QStringLiteral("Иван"), QStringLiteral("Петров"), QStringLiteral("Иванов"),
                   QStringLiteral("8001010000"), 0, kReference, 1000, QStringLiteral("ул. 1"), kReference, kReference,
                   QDate(1980, 1, 1), 1, salInBank},
                  columns);
}

int PayrollRows::addContract(int person, int kind, const QDate& from, const QVariantMap& columns)
{
    // CONTRACT_DATE and FROM_DATE both take `from`.
    return insert(QStringLiteral("CONTRACTS"), m_nextKey(),
                  {"PERSON_ID", "CONTRACT_TYPE_ID", "CONTRACT_NUMBER", "CONTRACT_DATE", "FROM_DATE"}, {person, kind, 1, from, from},
                  columns);
}

int PayrollRows::addSheet(const QDate& month, int kind)
{
    return insert(QStringLiteral("VEDO"), m_nextKey(), {"FOR_MONTH", "ROW_TYPE_ID", "ROW_TYPE_N", "STAT"}, {month, kind, 1, 0}, {});
}

int PayrollRows::addLine(int sheet, int person, const QVariantMap& columns)
{
    return insert(QStringLiteral("MONTH_DATA"), m_nextKey(), {"VEDO_ID", "PERSON_ID"}, {sheet, person}, columns);
}

void PayrollRows::addReferenceRows()
{
    // The district goes in before the city, whose DISTRICT_ID names it.
    ExecSQL(m_t, QStringLiteral("insert into DISTRICTS (ID, NAME) values (?, 'София')"), {kReference});
    ExecSQL(m_t, QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (?, ?, 'София', '68134')"),
            {kReference, kReference});
    ExecSQL(m_t, QStringLiteral("insert into EDUCATIONS (ID, NAME) values (?, 'Висше')"), {kReference});
    ExecSQL(m_t, QStringLiteral("insert into SPECIALITYS (ID, NAME) values (?, 'Икономист')"), {kReference});
}

}
