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

namespace {
const QDate kNoStart(1000, 1, 1);
const QDate kNoEnd(9000, 1, 1);
QDate startOf(const QVariant& v) { return v.isNull() ? kNoStart : v.toDate(); }
QDate endOf(const QVariant& v) { return v.isNull() ? kNoEnd : v.toDate(); }
} // namespace

bool HolidayPeriodsOverlap(const QVariant& from1, const QVariant& to1, const QVariant& from2, const QVariant& to2)
{
    // Neither period ends before the other begins.
    return !(endOf(to1) < startOf(from2) || endOf(to2) < startOf(from1));
}

bool HolidayOverlapsAnother(FbTransaction& t, const QVariant& id, int day, int month, const QVariant& from, const QVariant& to)
{
    FbStatement others(t.database(), &t);
    others.setSQL(QStringLiteral("select ID, FROM_DATE, TO_DATE from HOLIDAYS where DD = :DD and MM = :MM"));
    others.setParam(QStringLiteral("DD"), day);
    others.setParam(QStringLiteral("MM"), month);
    others.execute();
    bool overlap = false;
    while (!overlap && others.fetch()) {
        if (!id.isNull() && others.value(0) == id) continue;
        overlap = HolidayPeriodsOverlap(from, to, others.value(1), others.value(2));
    }
    others.close();
    return overlap;
}

QVariant CopyRateVersion(FbTransaction& t, const QString& procedure, const QVariant& sourceId)
{
    FbStatement copy(t.database(), &t);
    copy.setSQL(QStringLiteral("execute procedure %1(:SOURCE_ID)").arg(procedure));
    copy.setParam(QStringLiteral("SOURCE_ID"), sourceId);
    copy.execute();
    const QVariant key = copy.value(0);
    copy.close();
    return key;
}

std::optional<StoredUser> FindUser(FbTransaction& t, const QString& userName)
{
    const auto rows = SelectRows(t,
                                 QStringLiteral("select ID, USER_NAME, PASSWD, USER_RIGHTS, FULL_NAME, USER_ACTIVE from USERS "
                                                "where UPPER(USER_NAME) = ?"),
                                 {userName.trimmed().toUpper()});
    if (rows.empty()) return std::nullopt;
    const FbRow& r = rows.front();
    return StoredUser{r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toByteArray(), r[4].toString(), r[5].toInt()};
}

int CountUsers(FbTransaction& t) { return SelectValue(t, QStringLiteral("select count(*) from USERS"), {}, 0).toInt(); }

std::vector<RightsEntity> RightsEntities(FbTransaction& t)
{
    std::vector<RightsEntity> out;
    for (const FbRow& r : SelectRows(t, QStringLiteral("select DOMAIN_NAME, FORM_CAPTION, FORM_ID from DB_FORMS where FORM_ID is not null "
                                                       "order by DOMAIN_NAME, FORM_CAPTION")))
        out.push_back({r[0].toString(), r[1].toString(), r[2].toInt()});
    return out;
}

void DefineRightsEntities(DataSet& set)
{
    set.setSelectSQL(QStringLiteral("select ID, DOMAIN_NAME, FORM_CAPTION, FORM_ID, UR_CAPTION1, UR_CAPTION2, UR_CAPTION3, "
                                    "UR_CAPTION4, UR_CAPTION5, UR_CAPTION6 from DB_FORMS where FORM_ID is not null "
                                    "order by DOMAIN_NAME, FORM_CAPTION"));
}

QString OfficeCodeColumn() { return QStringLiteral(", (select o.CIPHER_NKP from OFFICES o where o.ID = t.OFFICE_ID) OFFICE_CODE"); }
