#pragma once
// The stored recapitulation definitions and the sheet sums they are evaluated over.
#include "recap_eval.h"

#include "db/fb.h"

#include <QDate>

struct RecapDefinition {
    int id = 0;
    QString name;
};

class RecapStore {
public:
    RecapStore(FbDatabase& db, FbTransaction& t) : m_db(db), m_t(t) {}

    std::vector<RecapDefinition> Definitions() const;
    // Departments by name (key, name).
    std::vector<RecapDefinition> Departments() const;
    // NAME, BOS_OFFICE, BOS, CLERK and CASH of the company, for the printout.
    QStringList CompanyTexts() const;
    // The rows of a definition in N_ORD order with the members of its summary rows.
    std::vector<RecapRow> Rows(int definitionId) const;
    // Replaces the rows of a definition by `rows` in their order (N_ORD 1, 2, ...), members
    // included (every number, known to the month's catalogue or not), in the caller's unit
    // of work. A summary name Windows-1251 cannot hold is refused before anything changes.
    void SaveRows(int definitionId, const std::vector<RecapRow>& rows) const;

    std::vector<RecapNamedKind> ExtraSumKinds() const;
    std::vector<RecapNamedKind> DeductionKinds() const;
    // Programme slots ("SE3") of the calculation-method version in force on the month's
    // first day, each with its heading ("ДОО|Сума работодател").
    QHash<QString, QString> ProgrammeHeadings(const QDate& month) const;

    // Per department: the sheet's own sums, what the month's correction sheets add (the
    // persons paid only through a correction sheet included, as the sheet report shows
    // them), and the extra sums and deductions of the sheet's lines. `insuranceTypeId` 0
    // takes every line.
    std::vector<RecapDepartmentSums> DepartmentSums(int sheetId, int insuranceTypeId) const;

private:
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params = {}) const;
    void exec(const QString& sql, const QVariantList& params) const;

    FbDatabase& m_db;
    FbTransaction& m_t;
};
