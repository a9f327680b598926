#pragma once
// What the files and letters for the authorities read of the company, and the one way
// their stores run a query.
#include "db/fb.h"

#include <QString>
#include <QVariantList>

#include <vector>

struct CompanyRecord {
    QString name, bulstat, city, post, address, phone, gsm, email, revenueOffice;
};

// The company row (the first by ID); empty texts when there is none.
CompanyRecord ReadCompany(FbTransaction& t);

// Every row of a select, with "?" parameters bound in order.
std::vector<FbRow> QueryRows(FbTransaction& t, const QString& sql, const QVariantList& params = {});
