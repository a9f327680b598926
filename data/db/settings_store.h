#pragma once
// Company settings kept in tables of their own: the teachers' hourly rates by education
// (table LEKT), edited in "Други настройки" and read by the payroll line; the company's
// economic activities by date; the users' rights.
#include "db/dataset.h"
#include "db/fb.h"

#include <QByteArray>
#include <QDate>

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

struct TeacherRate {
    QVariant educationId;
    QString education;
    QVariant amount;  // null: no rate set
};

// Every education, by name, with its rate.
std::vector<TeacherRate> ReadTeacherRates(FbTransaction& t);
// The hourly rate for an education; 0 when none is set.
double TeacherRateOf(FbTransaction& t, const QVariant& educationId);
// Defines `activities` as the company's economic activities by date (COMPANY_EA_L) with
// the activity's name.
void DefineCompanyActivities(DataSet& activities);

// Writes a user's rights; AppError when the user is not there any more.
void StoreUserRights(FbTransaction& t, const QVariant& userId, const QByteArray& rights);

// A zero or empty amount removes the education's rate; any other keeps exactly one row.
// Runs in the caller's unit of work.
void WriteTeacherRates(FbTransaction& t, const std::vector<TeacherRate>& rates);

// Whether two validity periods of a holiday meet; a missing start counts as 1000-01-01,
// a missing end as 9000-01-01.
bool HolidayPeriodsOverlap(const QVariant& from1, const QVariant& to1, const QVariant& from2, const QVariant& to2);

// Whether another HOLIDAYS row (not `id`) for the same day and month has a validity
// that meets [from, to].
bool HolidayOverlapsAnother(FbTransaction& t, const QVariant& id, int day, int month, const QVariant& from, const QVariant& to);

// Copies a version of a rate table with its rows through the table's copy procedure;
// gives the new version's key. Runs in the caller's unit of work.
QVariant CopyRateVersion(FbTransaction& t, const QString& procedure, const QVariant& sourceId);

// A row of USERS as the login reads it.
struct StoredUser {
    int id = 0;
    QString userName;
    QString password;
    QByteArray rights;
    QString fullName;
    int active = 0;
};
// The user of a name in any case, if there is one.
std::optional<StoredUser> FindUser(FbTransaction& t, const QString& userName);
int CountUsers(FbTransaction& t);

// The entities that have rights (DB_FORMS rows with a form number) by domain and caption.
struct RightsEntity {
    QString domain;
    QString caption;
    int formId = 0;
};
std::vector<RightsEntity> RightsEntities(FbTransaction& t);
// The same rows with their extra rights' captions (UR_CAPTION1 ... 6), for the rights screen.
void DefineRightsEntities(DataSet& set);

// The select item that adds a rate row's position code (OFFICES.CIPHER_NKP of its
// OFFICE_ID) as the column OFFICE_CODE.
QString OfficeCodeColumn();
