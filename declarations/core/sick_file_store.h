#pragma once
// The sick leaves of a period for the social security institute's data file.
#include "authority_company.h"
#include "sick_file.h"

namespace sickfile {

// A listed sick leave: the certificate and what the list shows besides.
struct ListedSickLeave {
    Certificate certificate;
    QString sickType;
    QDate issued;        // SICK_DATE
    QDate backToWork;    // WORK_DATE
    int days = 0;
    bool primary = false;
    QString note;
    QString bankName;
};

// Sick leaves starting from `from` to `to`, kinds 6 and 7 left out, by first day and key.
QVector<ListedSickLeave> LoadSickLeaves(FbTransaction& t, const QDate& from, const QDate& to);

}   // namespace sickfile
