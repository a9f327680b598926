/*
 * Reads and writes recapitulation definitions and gathers the per-department sums of one payroll
 * sheet, all through the transaction m_t on m_db. rows() and exec() each run one statement with
 * positional parameters. The readers return definitions, departments, company texts, kinds and
 * programme headings. DepartmentSums combines several queries into RecapDepartmentSums ordered by
 * department id, and SaveRows replaces a definition's rows by deleting them and inserting new ones
 * with fresh generator ids.
 */
#include "recap_store.h"

#include "db/errors.h"
#include "text/codepage.h"

#include <QStringList>

#include <map>

namespace {

// %1 is 0 for the sheet's own sums or 1 for sums with the month's corrections. Department, salary
// and days sit at 0 to 2 and the function's columns from 3 on, as AddColumns expects. An insurance
// type of 0 takes every line.
const QString kLines = QStringLiteral(
    "select M.DEPARTAMENT_ID, M.SALARY, M.DAYS, S.* from MONTH_DATA M"
    " left join VEDO_SUMS(M.VEDO_ID, M.PERSON_ID, 0, %1) S on 1 = 1"
    " where M.VEDO_ID = ? and (? = 0 or M.INSURANCE_TYPE_ID = ?) order by M.ID");

// Lines of the month's correction sheets for persons the sheet (a salary or replacement
// sheet) has no line for.
const QString kCorrectionOnly = QStringLiteral(
    "select M.DEPARTAMENT_ID, M.SALARY, M.DAYS, S.* from MONTH_DATA M join VEDO C on C.ID = M.VEDO_ID"
    " join VEDO V on V.ID = ? and V.ROW_TYPE_ID in (2, 4)"
    " left join VEDO_SUMS(M.VEDO_ID, M.PERSON_ID, 0, 1) S on 1 = 1"
    " where C.ROW_TYPE_ID = 3 and C.FOR_MONTH = V.FOR_MONTH and (? = 0 or M.INSURANCE_TYPE_ID = ?)"
    " and not exists (select 1 from MONTH_DATA X where X.VEDO_ID = V.ID and X.PERSON_ID = M.PERSON_ID"
    " and (? = 0 or X.INSURANCE_TYPE_ID = ?))");

// Only a positive sign counts a person, so subtracting a line leaves PERSONS_COUNT unchanged. A
// DAYS column among the function's columns is skipped, so days come from M.DAYS alone and are not
// counted twice.
void AddColumns(QHash<QString, double>& into, const QVector<FbColumn>& columns, const FbRow& r, double sign)
{
    into[QStringLiteral("PERSONS_COUNT")] += sign > 0 ? 1 : 0;
    into[QStringLiteral("SALARY")] += sign * r[1].toDouble();
    into[QStringLiteral("DAYS")] += sign * r[2].toDouble();
    for (int i = 3; i < columns.size(); ++i)
        if (columns[i].name != QLatin1String("DAYS"))
            into[columns[i].name] += sign * r[i].toDouble();
}

}  // namespace

std::vector<FbRow> RecapStore::rows(const QString& sql, const QVariantList& params) const
{
    return SelectRows(m_t, sql, params);
}

void RecapStore::exec(const QString& sql, const QVariantList& params) const
{
    FbStatement s(m_db, &m_t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i)
        s.setParam(i, params[i]);
    s.execute();
}

std::vector<RecapDefinition> RecapStore::Definitions() const
{
    std::vector<RecapDefinition> out;
    for (const FbRow& r : rows(QStringLiteral("select ID, NAME from RECAP_DESCRIPTION order by NAME")))
        out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

std::vector<RecapDefinition> RecapStore::Departments() const
{
    std::vector<RecapDefinition> out;
    for (const FbRow& r : rows(QStringLiteral("select ID, NAME from DEPARTAMENTS order by NAME")))
        out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

QStringList RecapStore::CompanyTexts() const
{
    const auto r = rows(QStringLiteral("select first 1 NAME, BOS_OFFICE, BOS, CLERK, CASH from COMPANY"));
    QStringList out;
    // Always five texts in the order NAME, BOS_OFFICE, BOS, CLERK, CASH; all are empty when
    // COMPANY has no row.
    for (int i = 0; i < 5; ++i)
        out << (r.empty() ? QString() : r[0][i].toString());
    return out;
}

std::vector<RecapRow> RecapStore::Rows(int definitionId) const
{
    std::vector<RecapRow> out;
    for (const FbRow& r : rows(QStringLiteral("select ID, N_ORD, CALC, FIELD_ID, FIELD_NAME from R_D_FIELDS"
                                              " where RECAP_DESCRIPTION_ID = ? order by N_ORD, ID"),
                               {definitionId})) {
        RecapRow row{r[0].toInt(), r[1].toInt(), r[2].toInt() == 1, r[3].toInt(), r[4].toString(), {}};
        // CALC 1 marks a summary row. Its members take one further query each, read in the order
        // of their ids.
        if (row.summary)
            for (const FbRow& m : rows(QStringLiteral("select FIELD_ID from R_D_FIELDS_L where R_D_FIELDS_ID = ? order by ID"),
                                       {row.id}))
                row.members.push_back(m[0].toInt());
        out.push_back(std::move(row));
    }
    return out;
}

void RecapStore::SaveRows(int definitionId, const std::vector<RecapRow>& newRows) const
{
    // Refused before anything is deleted: the stored rows stay as they were.
    for (const RecapRow& r : newRows) {
        QChar bad;
        if (r.summary && !Win1251::canEncode(r.fieldName, &bad))
            throw AppError(Win1251::unsupportedCharMessage(bad));
    }
    // Member rows go first because their delete finds them through R_D_FIELDS, which the next
    // statement empties.
    exec(QStringLiteral("delete from R_D_FIELDS_L where R_D_FIELDS_ID in"
                        " (select ID from R_D_FIELDS where RECAP_DESCRIPTION_ID = ?)"),
         {definitionId});
    exec(QStringLiteral("delete from R_D_FIELDS where RECAP_DESCRIPTION_ID = ?"), {definitionId});
    // N_ORD is renumbered 1, 2, 3 and so on in vector order; the rows' own id and nOrd are not
    // stored.
    int n = 0;
    for (const RecapRow& r : newRows) {
        // Taken from the generator before the insert because the member rows below need it as
        // R_D_FIELDS_ID. A plain row stores only FIELD_ID and a summary row only FIELD_NAME.
        const int id = rows(QStringLiteral("select gen_id(R_D_FIELDS_GEN_ID, 1) from RDB$DATABASE")).at(0).at(0).toInt();
        exec(QStringLiteral("insert into R_D_FIELDS (ID, RECAP_DESCRIPTION_ID, N_ORD, CALC, FIELD_ID, FIELD_NAME)"
                            " values (?, ?, ?, ?, ?, ?)"),
             {id, definitionId, ++n, r.summary ? 1 : 0, r.summary ? QVariant() : QVariant(r.fieldId),
              r.summary ? QVariant(r.fieldName) : QVariant()});
        if (r.summary)
            for (int member : r.members)
                exec(QStringLiteral("insert into R_D_FIELDS_L (ID, R_D_FIELDS_ID, FIELD_ID)"
                                    " values (gen_id(R_D_FIELDS_L_GEN_ID, 1), ?, ?)"),
                     {id, member});
    }
}

std::vector<RecapNamedKind> RecapStore::ExtraSumKinds() const
{
    std::vector<RecapNamedKind> out;
    for (const FbRow& r : rows(QStringLiteral("select ID, NAME from EXTRA_SUMS order by NAME")))
        out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

std::vector<RecapNamedKind> RecapStore::DeductionKinds() const
{
    std::vector<RecapNamedKind> out;
    for (const FbRow& r : rows(QStringLiteral("select ID, NAME from DEDUCTIONS order by NAME")))
        out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

QHash<QString, QString> RecapStore::ProgrammeHeadings(const QDate& month) const
{
    QHash<QString, QString> out;
    // The programmes come from the ADDITIONS row with the latest FROM_DATE on or before the
    // month's first day, and slot names are trimmed and upper-cased.
    for (const FbRow& r : rows(QStringLiteral("select upper(trim(L.SUM_E)), upper(trim(L.SUM_W)), L.PROG_NAME"
                                              " from ADDITIONS_L_INS_PAY L join ADDITIONS_L A on A.ID = L.ADDITION_L_ID"
                                              " where A.ADDITION_ID = (select first 1 ID from ADDITIONS where FROM_DATE <= ?"
                                              " order by FROM_DATE desc)"),
                               {QDate(month.year(), month.month(), 1)})) {
        // SUM_E and SUM_W each name a slot. Its heading is the programme name, a "|" and the
        // employer or worker caption. An empty slot is skipped, and a slot named again by a later
        // line is overwritten.
        if (!r[0].toString().isEmpty())
            out.insert(r[0].toString(), r[2].toString() + QStringLiteral("|Сума работодател"));
        if (!r[1].toString().isEmpty())
            out.insert(r[1].toString(), r[2].toString() + QStringLiteral("|Сума работник"));
    }
    return out;
}

std::vector<RecapDepartmentSums> RecapStore::DepartmentSums(int sheetId, int insuranceTypeId) const
{
    std::map<int, RecapDepartmentSums> byDepartment;
    // operator[] creates a department the first time it is seen, and a null department id reads as
    // 0; the std::map yields departments in id order.
    auto department = [&](const QVariant& id) -> RecapDepartmentSums& {
        RecapDepartmentSums& d = byDepartment[id.toInt()];
        d.departmentId = id.toInt();
        return d;
    };
    // Own sums without corrections; corrections as the difference to the sums with them.
    for (int withCor : {0, 1}) {
        // Used directly rather than through rows() because AddColumns needs the statement's column
        // names.
        FbStatement s(m_db, &m_t);
        s.setSQL(kLines.arg(withCor));
        const QVariantList params{sheetId, insuranceTypeId, insuranceTypeId};
        for (int i = 0; i < params.size(); ++i)
            s.setParam(i, params[i]);
        s.execute();
        for (const FbRow& r : s.fetchAll()) {
            RecapDepartmentSums& d = department(r[0]);
            // Example for one line with BRUTO 1000 without corrections and 1100 with them: columns
            // gets 1000, and corrections gets -1000 then +1100, so +100. PERSONS_COUNT gets 1 in
            // columns, while in corrections the -1 pass adds nothing and the +1 of the second pass
            // is taken back at once.
            if (withCor == 0) {
                AddColumns(d.columns, s.columns(), r, 1);
                AddColumns(d.corrections, s.columns(), r, -1);
            } else {
                AddColumns(d.corrections, s.columns(), r, 1);
                d.corrections[QStringLiteral("PERSONS_COUNT")] -= 1;
            }
        }
    }
    FbStatement c(m_db, &m_t);
    c.setSQL(kCorrectionOnly);
    const QVariantList params{sheetId, insuranceTypeId, insuranceTypeId, insuranceTypeId, insuranceTypeId};
    for (int i = 0; i < params.size(); ++i)
        c.setParam(i, params[i]);
    c.execute();
    // Persons found only on a correction sheet are added whole to corrections, and each adds one
    // to PERSONS_COUNT there, so they count only in a recapitulation that is not final.
    for (const FbRow& r : c.fetchAll())
        AddColumns(department(r[0]).corrections, c.columns(), r, 1);
    // Extra sums and deductions come only from the sheet's own lines, grouped by department and
    // kind; the kind id is the key FieldValue reaches after subtracting the base.
    for (const FbRow& r : rows(QStringLiteral("select M.DEPARTAMENT_ID, E.EXTRA_SUM_ID, sum(E.SUMA) from MONTH_DATA_L_ES E"
                                              " join MONTH_DATA M on M.ID = E.MONTH_DATA_ID where M.VEDO_ID = ?"
                                              " and (? = 0 or M.INSURANCE_TYPE_ID = ?) group by 1, 2"),
                               {sheetId, insuranceTypeId, insuranceTypeId}))
        department(r[0]).extraSums[r[1].toInt()] += r[2].toDouble();
    for (const FbRow& r : rows(QStringLiteral("select M.DEPARTAMENT_ID, D.DEDUCTION_ID, sum(D.SUMA) from MONTH_DATA_L_D D"
                                              " join MONTH_DATA M on M.ID = D.MONTH_DATA_ID where M.VEDO_ID = ?"
                                              " and (? = 0 or M.INSURANCE_TYPE_ID = ?) group by 1, 2"),
                               {sheetId, insuranceTypeId, insuranceTypeId}))
        department(r[0]).deductions[r[1].toInt()] += r[2].toDouble();
    std::vector<RecapDepartmentSums> out;
    for (auto& [id, d] : byDepartment)
        out.push_back(std::move(d));
    return out;
}
