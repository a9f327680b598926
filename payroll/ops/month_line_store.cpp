/*
 * Reads and writes one payroll line through the caller's transaction. DefineLine prepares a
 * dataset for the line's dialog. ReadDetails lists every kind of extra sum and deduction with the
 * line's amount of it, and WriteDetails stores edited amounts back, one row per kind.
 */
#include "month_line_store.h"

void MonthLineStore::DefineLine(DataSet& line, int lineId) const
{
    // The joins only add names and codes for display; the update writes back just the MONTH_DATA
    // columns it lists, matched on the row's old ID.
    line.setSelectSQL(QStringLiteral(
        "select M.*, P.NAME as P_NAME, P.SURNAME as P_SURNAME, P.FAMILY as P_FAMILY, P.EGN as P_EGN,"
        " P.EDUCATION_ID as P_EDUCATION_ID, O.NAME as OFFICE_NAME, D.NAME as DEPARTAMENT_NAME, I.CIPHER as IT_CIPHER"
        " from MONTH_DATA M join PERSONS P on P.ID = M.PERSON_ID left join OFFICES O on O.ID = M.OFFICE_ID"
        " left join DEPARTAMENTS D on D.ID = M.DEPARTAMENT_ID left join INSURANCE_TYPES I on I.ID = M.INSURANCE_TYPE_ID"
        " where M.ID = :ID"));
    line.setModifySQL(QStringLiteral(
        "update MONTH_DATA set BRUTO = :BRUTO, IN_BANK = :IN_BANK, VOLUNTARY_INS = :VOLUNTARY_INS,"
        " PERCENT_SOCIAL = :PERCENT_SOCIAL, M222P1 = :M222P1, INS_SUM_BASE_CONTRACT = :INS_SUM_BASE_CONTRACT,"
        " CORR_DOD = :CORR_DOD, M7 = :M7, RES_INT_1 = :RES_INT_1, NIGHT_WORK_HOURS = :NIGHT_WORK_HOURS,"
        " NIGHT_WORK_SUM = :NIGHT_WORK_SUM, EXTRAORD_WORK_HOURS = :EXTRAORD_WORK_HOURS,"
        " EXTRAORD_WORK_SUM = :EXTRAORD_WORK_SUM, OVERTIME_HOURS = :OVERTIME_HOURS, OVERTIME_SUM = :OVERTIME_SUM,"
        " SW29 = :SW29 where ID = :OLD_ID"));
    line.setParam(QStringLiteral("ID"), lineId);
}

LineDetails MonthLineStore::ReadDetails(int lineId) const
{
    // Runs one query with the line id bound to its single parameter. Each row maps to kind id,
    // name, amount and, when a fourth column exists, payments; a null amount or payments reads as
    // 0.
    auto read = [&](const QString& sql) {
        FbStatement s(m_db, &m_t);
        s.setSQL(sql);
        s.setParam(0, lineId);
        s.execute();
        std::vector<LineDetail> out;
        for (const FbRow& r : s.fetchAll())
            out.push_back({r[0], r[1].toString(), r[2].toDouble(), r.size() > 3 ? r[3].toInt() : 0});
        return out;
    };
    LineDetails d;
    // The subquery sums all of the line's rows of each kind, so every kind appears once and a kind
    // with no rows gets null, read as 0.
    d.extraSums = read(QStringLiteral("select K.ID, K.NAME, (select sum(E.SUMA) from MONTH_DATA_L_ES E"
                                      " where E.MONTH_DATA_ID = ? and E.EXTRA_SUM_ID = K.ID)"
                                      " from EXTRA_SUMS K order by K.NAME, K.ID"));
    // The left join keeps kinds the line has no deduction of, with a null amount and payments.
    d.deductions = read(QStringLiteral("select K.ID, K.NAME, D.SUMA, D.PAYMENTS from DEDUCTIONS K left join MONTH_DATA_L_D D"
                                       " on D.DEDUCTION_ID = K.ID and D.MONTH_DATA_ID = ? order by K.NAME, K.ID"));
    return d;
}

void MonthLineStore::WriteDetails(int lineId, const LineDetails& details) const
{
    for (const LineDetail& e : details.extraSums) {
        // Deleting first leaves at most one row per kind after the insert; a zero amount only
        // deletes.
        ExecSQL(m_t, QStringLiteral("delete from MONTH_DATA_L_ES where MONTH_DATA_ID = ? and EXTRA_SUM_ID = ?"), {lineId, e.kindId});
        if (e.amount != 0)
            ExecSQL(m_t, QStringLiteral("insert into MONTH_DATA_L_ES (ID, MONTH_DATA_ID, EXTRA_SUM_ID, SUMA)"
                                        " values (gen_id(MONTH_DATA_L_ES_GEN_ID, 1), ?, ?, ?)"),
                    {lineId, e.kindId, e.amount});
    }
    for (const LineDetail& d : details.deductions) {
        ExecSQL(m_t, QStringLiteral("delete from MONTH_DATA_L_D where MONTH_DATA_ID = ? and DEDUCTION_ID = ?"), {lineId, d.kindId});
        if (d.amount != 0)
            ExecSQL(m_t, QStringLiteral("insert into MONTH_DATA_L_D (ID, MONTH_DATA_ID, DEDUCTION_ID, SUMA, PAYMENTS)"
                                        " values (gen_id(MONTH_DATA_L_D_GEN_ID, 1), ?, ?, ?, ?)"),
                    {lineId, d.kindId, d.amount, d.payments != 0 ? QVariant(d.payments) : QVariant()});
    }
}
