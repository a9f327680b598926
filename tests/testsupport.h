#pragma once
// Shared fixtures of the tests: throw-away folders and databases.
#include "db/fb.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace testsupport {

// A temporary folder that the Firebird server (running as its own user) may use too.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Connection parameters for a new embedded database file in `folder`.
ConnectionParams embeddedParams(const TempFolder& folder, const QString& name = QStringLiteral("test.fdb"));

// The loopback server started by the test script, if any (VESK_TEST_SERVER).
bool serverAvailable();
// Parameters of the same file reached through that server.
ConnectionParams serverParams(const QString& path);

// Creates an empty database (dialect 3, WIN1251) and returns it attached.
std::unique_ptr<FbDatabase> createEmptyDatabase(const ConnectionParams& params);

// Runs statements, each in its own committed transaction (data definition first).
void execAll(FbDatabase& db, const QStringList& statements);

// The rows of a payroll that tests put in: persons, contract documents, sheets and lines,
// in the transaction given, with keys from `nextKey`. Persons live in the reference city
// with the reference education and speciality (key 900001, as the calculation fixture
// company of bench/calc_sheet_data.h and the tests' own nomenclature rows have them).
class PayrollRows {
public:
    static constexpr int kReference = 900001;
    PayrollRows(FbTransaction& t, std::function<int()> nextKey) : m_t(t), m_nextKey(std::move(nextKey)) {}

    // "Иван Петров Иванов", born 1980-01-01; `columns` sets or adds columns ({"NAME", "Мария"}).
    int addPerson(int salInBank = 0, const QVariantMap& columns = {});
    // A contract document of `kind` (contract, annex or termination), number 1, signed and
    // in force from `from`; `columns` sets or adds columns ({"SALARY", 1200.0}, {"OFFICE_ID", ...}).
    int addContract(int person, int kind, const QDate& from, const QVariantMap& columns = {});
    // An open sheet of `kind`, number 1, for the month.
    int addSheet(const QDate& month, int kind);
    // A payroll line with the named columns set, e.g. {{"BRUTO", 1000}, {"IN_BANK", 1}}.
    int addLine(int sheet, int person, const QVariantMap& columns = {});
    // The reference district and town (София), education and speciality a person refers to.
    void addReferenceRows();

private:
    int insert(const QString& table, int id, QStringList names, QVariantList values, const QVariantMap& columns);
    FbTransaction& m_t;
    std::function<int()> m_nextKey;
};

}
