/*
 * Reads the payroll lines of a span of months for the period report and checks which month spans
 * the certificates accept. ReadSalPeriod runs one parameterised query. For each month between
 * `from` and `to`, it keeps only the sheet of kind 2 or 4 with the greatest key, joins the person
 * and lookup names, and adds the chosen extra sum and deduction as summed subselects. Each fetched
 * row becomes a hash keyed by column name. SalPeriodRule measures a span as a difference of
 * calendar months, and SalCertificateRefusal decides whether the person or the period is checked
 * first.
 */
#include "sal_period_data.h"

#include "db/fb.h"

namespace {

// Counts calendar months between the two dates and ignores the days: 2023-03-01 to 2023-12-01
// gives 0 * 12 + 12 - 3 = 9. The result is negative when `to` lies before `from`.
int monthsBetween(const QDate& from, const QDate& to) { return (to.year() - from.year()) * 12 + to.month() - from.month(); }

}

std::vector<SalPeriodRow> ReadSalPeriod(FbTransaction& t, const SalPeriodQuery& q)
{
    std::vector<SalPeriodRow> out;
    // The transaction is started before the statement is bound to it.
    t.ensureStarted();
    FbStatement s(t.database(), &t);
    // The max(X.ID) subselect keeps one sheet per FOR_MONTH, the one with the greatest key. "? = 0
    // or M.PERSON_ID = ?" takes every person when the person id is 0. The two sum subselects give
    // null when no line carries the chosen id.
    s.setSQL(QStringLiteral(
        "select M.*, P.NAME, P.SURNAME, P.FAMILY, P.EGN, P.TAB_NUMBER, P.LK_NUMBER, P.LK_DATE, P.LK_FROM, P.POST,"
        " P.ADDRESS, CI.NAME as TOWN_NAME, B.NAME as BANK_NAME, P.ACCOUNT, O.NAME as OFFICE_NAME,"
        " D.NAME as DEPARTAMENT_NAME, E.NAME as EA_NAME, E.CIPHER_KID, CP.NAME as CP_NAME, IT.NAME as IT_NAME,"
        " IT.CIPHER as IT_CIPHER, V.FOR_MONTH, V.DAT as VEDO_DAT,"
        " (select sum(ES.SUMA) from MONTH_DATA_L_ES ES where ES.MONTH_DATA_ID = M.ID and ES.EXTRA_SUM_ID = ?) as ES_SUMA,"
        " (select sum(DD.SUMA) from MONTH_DATA_L_D DD where DD.MONTH_DATA_ID = M.ID and DD.DEDUCTION_ID = ?) as D_SUMA"
        " from VEDO V join MONTH_DATA M on M.VEDO_ID = V.ID join PERSONS P on P.ID = M.PERSON_ID"
        " left join CITIES CI on CI.ID = P.CITY_ID left join BANKS B on B.ID = P.BANK_ID"
        " left join OFFICES O on O.ID = M.OFFICE_ID left join CATEGORIES_PERSONNEL CP on CP.ID = O.CATEGORY_PERSONNEL_ID"
        " left join DEPARTAMENTS D on D.ID = M.DEPARTAMENT_ID left join ECONOMIC_ACTIVITIES E on E.ID = M.ECONOMIC_ACTIVITY_ID"
        " left join INSURANCE_TYPES IT on IT.ID = M.INSURANCE_TYPE_ID"
        " where V.ID in (select max(X.ID) from VEDO X where X.ROW_TYPE_ID in (2, 4) and X.FOR_MONTH between ? and ?"
        " group by X.FOR_MONTH) and (? = 0 or M.PERSON_ID = ?)"
        " order by P.NAME, P.SURNAME, P.FAMILY, P.ID, V.FOR_MONTH"));
    // The order must match the placeholders: extra sum, deduction, the two range bounds, then the
    // person id twice for the "? = 0 or ..." test.
    const QVariantList params{q.extraSumId, q.deductionId, q.from, q.to, q.personId, q.personId};
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    const auto& columns = s.columns();
    while (s.fetch()) {
        SalPeriodRow r;
        // Every column is stored under its name. A name that comes back twice keeps the later
        // value, because QVariantHash::insert replaces.
        for (int i = 0; i < columns.size(); ++i) r.v.insert(columns[i].name, s.row()[i]);
        out.push_back(std::move(r));
    }
    s.close();
    return out;
}

QString SalPeriodRule(SalCertificate c, const QDate& from, const QDate& to)
{
    const int span = monthsBetween(from, to);
    switch (c) {
    // Span 9 means ten months counted inclusively, for example January to October of one year.
    case SalCertificate::NotWork:
        return span == 9 ? QString() : QStringLiteral("Периода трябва да обхваща десет месеца!");
    case SalCertificate::Child:
        // Span 11 means twelve months inclusive, for example March to the following February.
        return span == 11 ? QString() : QStringLiteral("Периода трябва да обхваща една година!");
    case SalCertificate::Dod:
    case SalCertificate::Dod1:
        // Both ends must lie in one calendar year, and `from` must not come after `to`.
        if (from.year() != to.year()) return QStringLiteral("Периода трябва да е в една календарна година!");
        return span >= 0 ? QString() : QStringLiteral("Периода трябва да е коректен!");
    case SalCertificate::Smetka:
        // Only span 0 is accepted, so `from` and `to` must fall in the same month.
        return span == 0 ? QString() : QStringLiteral("Периода трябва да е един месец!");
    case SalCertificate::D:
    case SalCertificate::OD:
        return span >= 0 ? QString() : QStringLiteral("Периода трябва да е коректен!");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QString SalCertificateRefusal(SalCertificate c, const QDate& from, const QDate& to, bool personChosen)
{
    // For the unemployment certificate only the person is checked here. Its ten-month rule is not
    // applied on this path.
    if (c == SalCertificate::NotWork && !personChosen) return NoPersonMessage();
    const QString rule = c == SalCertificate::NotWork ? QString() : SalPeriodRule(c, from, to);
    if (!rule.isEmpty()) return rule;
    // For the other certificates the period is checked first, then the person.
    return personChosen ? QString() : NoPersonMessage();
}

QString SalPeriodPersonsSql()
{
    // The parts are joined with ||, so a null NAME, SURNAME, FAMILY or EGN makes the whole
    // FULL_NAME null.
    return QStringLiteral("select ID, NAME || ' ' || SURNAME || ' ' || FAMILY || ' (' || EGN || ')' as FULL_NAME from PERSONS"
                          " order by NAME, SURNAME, FAMILY, ID");
}

QString SalPeriodExtraSumsSql() { return QStringLiteral("select ID, NAME from EXTRA_SUMS order by NAME"); }

QString SalPeriodDeductionsSql() { return QStringLiteral("select ID, NAME from DEDUCTIONS order by NAME"); }
