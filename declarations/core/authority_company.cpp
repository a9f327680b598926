#include "authority_company.h"

CompanyRecord ReadCompany(FbTransaction& t)
{
    const auto r = QueryRows(t, QStringLiteral("select first 1 c.NAME, c.BULSTAT, ci.NAME, c.POST, c.ADDRESS, c.PHONE, "
                                               "c.GSM, c.EMAIL, c.TP_NOI from COMPANY c "
                                               "left join CITIES ci on ci.ID = c.CITY_ID order by c.ID"));
    if (r.empty()) return {};
    const FbRow& v = r[0];
    auto text = [&](int i) { return v[i].isNull() ? QString() : v[i].toString().trimmed(); };
    return {text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8)};
}

std::vector<FbRow> QueryRows(FbTransaction& t, const QString& sql, const QVariantList& params)
{
    t.ensureStarted();
    return SelectRows(t, sql, params);
}
