/*
 * Sets the select statements of the monthly screen's two lists: the persons of a month and the
 * payroll lines of one person in that month's sheets.
 */
#include "month_lists.h"

void DefineMonthPersons(DataSet& set)
{
    // A person with no row from WORKING keeps null W columns and drops out unless :ALL_PERSONS is
    // 1. A nonzero :DEP_ID still requires W.D_ID to match, even with :ALL_PERSONS 1.
    set.setSelectSQL(QStringLiteral(
        "select P.ID, P.TAB_NUMBER, P.NAME, P.SURNAME, P.FAMILY, P.EGN from PERSONS P"
        " left join WORKING(P.ID, :D1, :D2) W on 1 = 1"
        " where (:ALL_PERSONS = 1 or W.YES = 1) and (:DEP_ID = 0 or W.D_ID = :DEP_ID) order by P.TAB_NUMBER, P.ID"));
}

void DefineMonthLines(DataSet& set)
{
    set.setSelectSQL(QStringLiteral(
        "select M.ID, M.VEDO_ID, V.ROW_TYPE_ID, V.STAT, T.NAME as TYPE_NAME, V.ROW_TYPE_N, M.SALARY, M.WORK_DAYS,"
        " M.BRUTO, M.ALL_SUMS, M.DOD, M.ALL_DEDUCTIONS, M.PAY_SUM from MONTH_DATA M join VEDO V on V.ID = M.VEDO_ID"
        " left join ROW_TYPES T on T.ID = V.ROW_TYPE_ID where M.PERSON_ID = :PERSON_ID and V.FOR_MONTH = :FOR_MONTH"
        " order by M.ID"));
}
