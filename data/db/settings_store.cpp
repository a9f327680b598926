#include "db/settings_store.h"

#include "db/errors.h"

std::vector<TeacherRate> ReadTeacherRates(FbTransaction& t)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select e.ID, e.NAME, l.SUMA from EDUCATIONS e left join LEKT l on l.EDUCATION_ID = e.ID"
                            " order by e.NAME"));
    s.execute();
    std::vector<TeacherRate> rates;
    while (s.fetch()) rates.push_back({s.value(0), s.value(1).toString(), s.value(2)});
    return rates;
}

double TeacherRateOf(FbTransaction& t, const QVariant& educationId)
{
    return SelectValue(t, QStringLiteral("select first 1 SUMA from LEKT where EDUCATION_ID = ?"), {educationId}).toDouble();
}

void WriteTeacherRates(FbTransaction& t, const std::vector<TeacherRate>& rates)
{
    for (const TeacherRate& r : rates) {
        if (r.amount.isNull() || r.amount.toDouble() == 0) {
            ExecSQL(t, QStringLiteral("delete from LEKT where EDUCATION_ID = :e"), {r.educationId});
            continue;
        }
        const QVariant existing = SelectValue(t, QStringLiteral("select ID from LEKT where EDUCATION_ID = :e"), {r.educationId});
        if (existing.isNull())
            ExecSQL(t, QStringLiteral("insert into LEKT (ID, EDUCATION_ID, SUMA) values (GEN_ID(GENERAL_GEN_ID, 1), :e, :s)"),
                    {r.educationId, r.amount.toDouble()});
        else
            ExecSQL(t, QStringLiteral("update LEKT set SUMA = :s where ID = :id"), {r.amount.toDouble(), existing});
    }
}

void DefineCompanyActivities(DataSet& activities)
{
    activities.setSelectSQL(QStringLiteral(
        "select l.ID, l.FROM_DATE, l.ECONOMIC_ACTIVITY_ID, l.COMPANY_ID, ea.name ea_name from company_ea_l l left join "
        "ECONOMIC_ACTIVITies ea on l.ECONOMIC_ACTIVITY_ID = ea.id order by l.FROM_DATE"));
    activities.setInsertSQL(QStringLiteral("insert into COMPANY_EA_L (ID, FROM_DATE, ECONOMIC_ACTIVITY_ID, COMPANY_ID) "
                                           "values (:ID, :FROM_DATE, :ECONOMIC_ACTIVITY_ID, :COMPANY_ID)"));
    activities.setModifySQL(QStringLiteral("update COMPANY_EA_L set FROM_DATE = :FROM_DATE, ECONOMIC_ACTIVITY_ID = :ECONOMIC_ACTIVITY_ID "
                                           "where ID = :OLD_ID"));
    activities.setDeleteSQL(QStringLiteral("delete from COMPANY_EA_L where ID = :OLD_ID"));
    activities.setRefreshSQL(QStringLiteral("select l.ID, l.FROM_DATE, l.ECONOMIC_ACTIVITY_ID, l.COMPANY_ID, ea.name ea_name from "
                                            "company_ea_l l left join ECONOMIC_ACTIVITies ea on l.ECONOMIC_ACTIVITY_ID = ea.id where l.ID = :ID"));
    activities.setGenerator(QStringLiteral("GENERAL_GEN_ID"));
}

void StoreUserRights(FbTransaction& t, const QVariant& userId, const QByteArray& rights)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("update USERS set USER_RIGHTS = :rights where ID = :id"));
    s.setParam(QStringLiteral("rights"), rights);
    s.setParam(QStringLiteral("id"), userId);
    s.execute();
    if (s.rowsAffected() == 0) throw AppError(QStringLiteral("Record not found!"));
}
