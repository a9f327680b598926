#pragma once
// Company settings kept in tables of their own: the teachers' hourly rates by education
// (table LEKT), edited in "Други настройки" and read by the payroll line; the company's
// economic activities by date; the users' rights.
#include "db/dataset.h"
#include "db/fb.h"

#include <QByteArray>

#include <QString>
#include <QVariant>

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
