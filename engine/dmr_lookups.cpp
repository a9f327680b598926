// Reference look-ups and the calendar of the calculation module.
#include "dmr.h"
#include "dmr_cache.h"

#include "db/errors.h"
#include "text/text_utils.h"

// Each flag is true when monthStart is on or after its threshold. f2010 goes through InEra2010, so
// it is also false after 2029-12-31. Example: 2016-03-01 gives f2008, f2010 and f2015 true and
// f2017 false.
LegalFlags LegalFlagsFor(const QDate& monthStart)
{
    LegalFlags f;
    f.f2008 = monthStart >= QDate(2008, 1, 1);
    f.f2010 = InEra2010(monthStart);
    f.f2015 = monthStart >= QDate(2015, 1, 1);
    f.f2017 = monthStart >= QDate(2017, 1, 1);
    return f;
}

// Both ends are inclusive, so 2010-07-01 and 2029-12-31 are both inside the era.
bool InEra2010(const QDate& date) { return date >= QDate(2010, 7, 1) && date <= QDate(2029, 12, 31); }

// Returns 1 outside the era. Inside it, returns 3 up to 2023-12-31 and 2 from 2024-01-01. Example:
// a first day of 2023-12-31 gives 3, and 2024-01-01 gives 2.
int EmployerSickDays(const QDate& firstDay)
{
    if (!InEra2010(firstDay)) return 1;
    return firstDay > QDate(2023, 12, 31) ? 2 : 3;
}

// Tests whether two closed ranges overlap by checking whether any endpoint lies inside the other
// range. Ranges that touch on one day count, for example to == d1. Each range must be given start
// first. This is the same rule that overlapSql applies in SQL.
bool Overlaps(const QDate& from, const QDate& to, const QDate& d1, const QDate& d2)
{
    auto within = [](const QDate& x, const QDate& a, const QDate& b) { return x >= a && x <= b; };
    return within(from, d1, d2) || within(to, d1, d2) || within(d1, from, to) || within(d2, from, to);
}

// Keeps the addresses of the database and the transaction without owning them, so both must
// outlive this object. Prepared statements and memoised values live in the owned Cache.
TDMR::TDMR(FbDatabase& db, FbTransaction& transaction)
    : m_db(&db), m_t(&transaction), m_cache(std::make_unique<Cache>())
{
}

// Defined here, where dmr_cache.h is included, so the unique_ptr can destroy a complete Cache.
TDMR::~TDMR() = default;

// Every switch, on or off, goes through ClearCaches. Values memoised under the previous setting
// are therefore not served after it.
void TDMR::setCaching(bool on)
{
    m_caching = on;
    ClearCaches();
}

void TDMR::ClearCaches() { m_cache->clearData(); }

// The map's operator[] creates an empty pointer for a new text, and the statement is built on that
// first use. The transaction is set again on every call, before each execution.
FbStatement& TDMR::statement(const QString& sql)
{
    // Prepared once per text; the statement prepares itself again after a reconnect.
    auto& s = m_cache->statements[sql];
    if (!s) {
        s = std::make_shared<FbStatement>(*m_db, m_t);
        s->setSQL(sql);
    }
    s->setTransaction(m_t);
    return *s;
}

// The transaction is started before the statement is prepared or run. Parameters bind by position
// in list order. All rows are fetched before close(), which leaves the shared statement for this
// SQL text ready to be executed again.
std::vector<FbRow> TDMR::queryRows(const QString& sql, const QVariantList& params)
{
    m_t->ensureStarted();
    FbStatement& s = statement(sql);
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    auto rows = s.fetchAll();
    s.close();
    return rows;
}

// Takes the first column of the first row. def is returned only when there is no row or the row
// has no columns. A NULL column comes back as a null QVariant, not def, which is why double
// callers wrap the result in orZero.
QVariant TDMR::queryValue(const QString& sql, const QVariantList& params, const QVariant& def)
{
    const auto rows = queryRows(sql, params);
    if (rows.empty() || rows.front().isEmpty()) return def;
    return rows.front().front();
}

namespace {

// Julian day numbers make the cache keys independent of date formatting and locale.
QString dateKey(const QDate& d) { return QString::number(d.toJulianDay()); }
// Reads SQL NULL as 0 for sums and rates.
double orZero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}

// Head row with the greatest FROM_DATE not after the date; 0 when none.
int TDMR::versionId(const QString& table, const QDate& date)
{
    // The table name is pasted into the SQL text, not bound. Ties on FROM_DATE go to the highest
    // ID. The memo key combines the table and the day, so each table and day pair is read at most
    // once while caching is on.
    return m_cache->memo(m_caching, QStringLiteral("v|%1|%2").arg(table, dateKey(date)), [&] {
        return queryValue(QStringLiteral("select first 1 ID from %1 where FROM_DATE <= ? order by FROM_DATE desc, ID desc")
                              .arg(table),
                          {date}, 0);
    }).toInt();
}

// Stores the flags that GetMinInsForPosition later branches on. This must therefore run for the
// month before minimums are asked for.
int TDMR::SelectCalcMethods(const QDate& monthStart)
{
    m_flags = LegalFlagsFor(monthStart);
    m_methodsId = versionId(QStringLiteral("ADDITIONS"), monthStart);
    return m_methodsId;
}

// wantMax selects the column and is part of the key as 0 or 1. With no row in force, or a NULL
// value, the limit is 0.
double TDMR::GetInsIncomeLimit(bool wantMax, const QDate& date)
{
    return m_cache->memo(m_caching, QStringLiteral("ins|%1|%2").arg(int(wantMax)).arg(dateKey(date)), [&] {
        return QVariant(orZero(queryValue(
            QStringLiteral("select first 1 %1 from MAX_MIN_INSURANCE_INCOME where FROM_DATE <= ?"
                           " order by FROM_DATE desc, ID desc")
                .arg(wantMax ? "MAX_INCOME" : "MIN_INCOME"),
            {date})));
    }).toDouble();
}

// The latest minimum wage in force on the date, with ties broken by ID. It is 0 when none is in
// force.
double TDMR::MinWage(const QDate& date)
{
    return m_cache->memo(m_caching, QStringLiteral("mw|%1").arg(dateKey(date)), [&] {
        return QVariant(orZero(queryValue(
            "select first 1 SALARY from MIN_WORK_SALARY where FROM_DATE <= ? order by FROM_DATE desc, ID desc",
            {date})));
    }).toDouble();
}

// Returns the raw value, which is null when no row is in force or the ID is NULL. Callers test
// isNull() instead of reading 0.
QVariant TDMR::CompanyEconomicActivity(const QDate& date)
{
    return m_cache->memo(m_caching, QStringLiteral("cea|%1").arg(dateKey(date)), [&] {
        return queryValue("select first 1 ECONOMIC_ACTIVITY_ID from COMPANY_EA_L where FROM_DATE <= ?"
                          " order by FROM_DATE desc, ID desc",
                          {date});
    });
}

// Returns an empty string when there is nothing to warn about. Only the activity look-up is
// memoised; both KID_VERSION queries run on every call.
QString TDMR::EconomicActivityWarning(const QDate& date)
{
    const QVariant activity = CompanyEconomicActivity(date);
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    if (activity.isNull())
        return QStringLiteral("Фирмата няма въведена икономическа дейност към %1!\n"
                              "Процентът за трудова злополука и професионална болест и минималните осигурителни "
                              "доходи зависят от нея.")
            .arg(day);
    // The classes in force on the date name the classification (КИД-2008, from 1.04.2025 КИД-2025).
    const int wanted = queryValue("select first 1 coalesce(KID_VERSION, 2008) from ACCIDENT_FUND_RATES"
                                  " where FROM_DATE <= ? order by FROM_DATE desc",
                                  {date}, 0)
                           .toInt();
    // An activity ID without a row gives 0. This never equals a non-zero wanted, so it produces
    // the warning.
    const int has = queryValue("select coalesce(KID_VERSION, 2008) from ECONOMIC_ACTIVITIES where ID = ?",
                               {activity}, 0)
                        .toInt();
    // wanted is 0 only when no rates row is in force, and then no version check is made. Example:
    // rates with a NULL version (read as 2008) and an activity marked 2025 produce the КИД-2008
    // warning.
    if (wanted == 0 || has == wanted) return {};
    return QStringLiteral("Икономическата дейност на фирмата към %1 не е по КИД-%2!\n"
                          "Въведете дейността на фирмата по КИД-%2: процентът за трудова злополука и "
                          "професионална болест и минималните осигурителни доходи се определят по нея.")
        .arg(day)
        .arg(wanted);
}

// From 2015 by the company's activity number and the position's category of personnel;
// before 2015 by the company's activity and the position.
double TDMR::GetMinInsForPosition(const QVariant& officeId, const QVariant& /*economicActivityId*/,
                                  const QDate& date)
{
    // f2015 is part of the key because the branch depends on m_flags from SelectCalcMethods, not
    // on date. The same office and day under the two eras get separate entries. The
    // economicActivityId argument is not used; the company's activity is used instead.
    const QString key = QStringLiteral("minpos|%1|%2|%3").arg(officeId.toString(), dateKey(date)).arg(int(m_flags.f2015));
    return m_cache->memo(m_caching, key, [&]() -> QVariant {
        const QVariant ea = CompanyEconomicActivity(date);
        if (!m_flags.f2015) {
            return orZero(queryValue(
                "select first 1 L.SUMA from MIN_INSURANCE_BY_OFFICES M"
                " join MIN_INSURANCE_BY_OFFICES_L L on L.MIN_INS_BY_OFFICES_ID = M.ID"
                " where M.FROM_DATE <= ? and M.ECONOMIC_ACTIVITY_ID = ? and L.OFFICE_ID = ?"
                " order by M.FROM_DATE desc, M.ID desc",
                {date, ea, officeId}));
        }
        // The year-versioned number of the company's activity selects the row (TROW) of the
        // minimums table. It is 0 when the activity has no number for the year or earlier.
        const int nap = queryValue("select first 1 NAP_NUMBER from ECONOMIC_ACTIVITIES_L_NAP"
                                   " where ECONOMIC_ACTIVITY_ID = ? and YYYY <= ? order by YYYY desc, ID desc",
                                   {ea, date.year()}, 0)
                            .toInt();
        const auto rows = queryRows("select first 1 L.S1, L.S2, L.S3, L.S4, L.S5, L.S6, L.S7, L.S8, L.S9"
                                    " from MIN_INSURANCES M join MIN_INSURANCES_L L on L.MIN_INSURANCES_ID = M.ID"
                                    " where M.FROM_DATE <= ? and L.TROW = ? order by M.FROM_DATE desc, M.ID desc",
                                    {date, nap});
        // The category is required whether or not a row matches: without it the minimum
        // would silently become the minimum wage.
        const QVariant cp = queryValue("select C.CIPHER from OFFICES O join CATEGORIES_PERSONNEL C"
                                       " on C.ID = O.CATEGORY_PERSONNEL_ID where O.ID = ?",
                                       {officeId});
        // A missing office or a NULL cipher becomes 0 and is rejected below like any value outside
        // 1..9.
        const int category = cp.isNull() ? 0 : cp.toInt();
        if (category < 1 || category > 9)
            throw AppError(QStringLiteral("Длъжността (код %1) няма категория персонал от 1 до 9!")
                               .arg(officeId.toString()));
        // With a valid category but no table row, the minimum is 0.
        if (rows.empty()) return 0.0;
        // Columns S1..S9 sit at indexes 0..8, so category 3 reads S3 at index 2.
        return orZero(rows.front()[category - 1]);
    }).toDouble();
}

// As the CALC_DOD procedure: the scale in force on the day, its step with the greatest
// threshold below the amount, the step's tax plus its percent of the excess; the scale is
// read once per day and scale, not once per amount.
double TDMR::CalcIncomeTax(int scale, double amount, const QDate& date)
{
    // Packs the day and the scale into one integer. Keys stay distinct for scales 0 through 15.
    // Example: Julian day 2460000 and scale 1 give 39360001.
    const qint64 key = date.toJulianDay() * 16 + scale;
    // Steps are sorted by threshold descending, so the first one below the amount found in the
    // loop is the step with the greatest such threshold.
    const auto steps = Cache::memoT(m_caching, m_cache->taxScales, key, [&] {
        QVector<std::array<QVariant, 3>> list;
        for (const FbRow& r : queryRows("select L.OVER_SUMA, L.SUMA, L.PERCENT from DOD_L_PERCENTS L"
                                        " where L.DOD_ID = (select first 1 D.ID from DOD D where D.FROM_DATE <= ?"
                                        " order by D.FROM_DATE desc, D.ID desc)"
                                        " and L.M_Y = ? and L.OVER_SUMA is not null order by L.OVER_SUMA desc, L.ID desc",
                                        {date, scale}))
            list.push_back({r[0], r[1], r[2]});
        return list;
    });
    // Zero, negative and NaN amounts all give 0, because the negated comparison is true for NaN.
    if (!(amount > 0)) return 0.0;
    for (const auto& step : steps) {
        const double over = step[0].toDouble();
        // The comparison is strict: an amount equal to a threshold falls to the next lower step.
        // Example: steps (1000, 50, 20%) and (0, 0, 10%) give 1500 → 50 + 500·20/100 = 150, and
        // 1000 → 0 + 1000·10/100 = 100.
        if (!(over < amount)) continue;
        // A NULL tax or percent on the matching step gives 0; the code does not fall through to a
        // lower step.
        if (step[1].isNull() || step[2].isNull()) return 0.0;
        return roundx(2, step[1].toDouble() + (amount - over) * step[2].toDouble() / 100);
    }
    return 0.0;
}

// The memo key is the DOD version, not the date, so every date under one version shares a single
// read. The value is the OVER_SUMA of the lowest-ID row with M_Y 1 and SUMA 0, and 0 when there is
// none.
double TDMR::NonTaxableMinimum(const QDate& date)
{
    const int dod = versionId(QStringLiteral("DOD"), date);
    return m_cache->memo(m_caching, QStringLiteral("ntm|%1").arg(dod), [&] {
        return QVariant(orZero(queryValue("select first 1 OVER_SUMA from DOD_L_PERCENTS"
                                          " where DOD_ID = ? and M_Y = 1 and SUMA = 0 order by ID",
                                          {dod})));
    }).toDouble();
}

// Uses the latest year not after the given one, so a year without its own row inherits the
// previous one.
double TDMR::NormExpensePercent(int year)
{
    return m_cache->memo(m_caching, QStringLiteral("ne|%1").arg(year), [&] {
        return QVariant(orZero(queryValue(
            "select first 1 PERCENT5 from NORM_EXPENSE where YYYY <= ? order by YYYY desc, ID desc", {year})));
    }).toDouble();
}

// Unlike NormExpensePercent, this needs an exact year match; a year without a row gives 0.
double TDMR::AdvanceTaxPercent(int year)
{
    return m_cache->memo(m_caching, QStringLiteral("at|%1").arg(year), [&] {
        return QVariant(orZero(queryValue("select first 1 PERCENT from ADVANCE_TAX where YYYY = ? order by ID", {year})));
    }).toDouble();
}

// The procedure's result is rounded to 2 decimals before it is cached, so every caller sees the
// rounded value.
double TDMR::PercentOfServices(const QDate& monthStart, int years)
{
    return m_cache->memo(m_caching, QStringLiteral("pos|%1|%2").arg(dateKey(monthStart)).arg(years), [&] {
        return QVariant(roundx(2, orZero(queryValue("select PERCENT from GET_PERC_OF_SERVICES(?, ?)",
                                                    {monthStart, years}))));
    }).toDouble();
}

// Rows keep the procedure's order. NULL percents become 0.
QVector<InsPerc> TDMR::GetInsPerc(const QDate& date, const QVariant& insuranceTypeId)
{
    const QString key = QStringLiteral("%1|%2").arg(dateKey(date), insuranceTypeId.toString());
    return m_cache->memoT(m_caching, m_cache->insPerc, key, [&] {
        QVector<InsPerc> out;
        for (const FbRow& r : queryRows("select INSURANCE_PAYMENT_ID, PERCENT_EMPLOYER, PERCENT_WORKER"
                                        " from GET_INS_PERC(?, ?)",
                                        {date, insuranceTypeId}))
            out.push_back({r[0].toInt(), orZero(r[1]), orZero(r[2])});
        return out;
    });
}

// The version is resolved from the date first and the key uses the version ID, so all dates under
// one ADDITIONS version share an entry. The four slot names are trimmed and uppercased before they
// are stored.
QVector<SlotMapping> TDMR::SlotMappings(const QDate& date, int paymentId)
{
    const int methods = versionId(QStringLiteral("ADDITIONS"), date);
    const QString key = QStringLiteral("%1|%2").arg(methods).arg(paymentId);
    return m_cache->memoT(m_caching, m_cache->slots, key, [&] {
        QVector<SlotMapping> out;
        for (const FbRow& r : queryRows("select P.PERC_E, P.PERC_W, P.SUM_E, P.SUM_W, L.ADD_TYPE_ID"
                                        " from ADDITIONS_L_INS_PAY P join ADDITIONS_L L on L.ID = P.ADDITION_L_ID"
                                        " where L.ADDITION_ID = ? and P.INSURANCE_PAYMENT_ID = ? order by L.ID, P.ID",
                                        {methods, paymentId}))
            out.push_back({r[0].toString().trimmed().toUpper(), r[1].toString().trimmed().toUpper(),
                           r[2].toString().trimmed().toUpper(), r[3].toString().trimmed().toUpper(),
                           r[4].toInt()});
        return out;
    });
}

// The raw LAW_H is cached. Any value outside 1..7 becomes 8, including 0 from a missing office or
// a NULL value.
int TDMR::LawHours(const QVariant& officeId)
{
    const int h = m_cache->memo(m_caching, QStringLiteral("lawh|%1").arg(officeId.toString()), [&] {
        return queryValue("select LAW_H from OFFICES where ID = ?", {officeId}, 0);
    }).toInt();
    return h >= 1 && h <= 7 ? h : 8;
}

// A missing type or a NULL cipher gives 0.
int TDMR::InsuranceCipher(const QVariant& insuranceTypeId)
{
    return m_cache->memo(m_caching, QStringLiteral("itc|%1").arg(insuranceTypeId.toString()), [&] {
        return queryValue("select CIPHER from INSURANCE_TYPES where ID = ?", {insuranceTypeId}, 0);
    }).toInt();
}

// True only when the option's value, trimmed, is exactly "1". A missing option reads as an empty
// string and gives false.
bool TDMR::NightWorkInAverage()
{
    return m_cache->memo(m_caching, QStringLiteral("opt|NWORK"), [&] {
        return queryValue("select first 1 VAL from OPTIONS where OPT = 'NWORK'", {}, QString());
    }).toString().trimmed() == QLatin1String("1");
}

// ---- calendar

bool TDMR::IsWorkingDay(const QDate& date)
{
    // A Saturday or Sunday (dayOfWeek 6 or 7) is working only when NO_HOL is 1. Any other day is
    // working unless YES is 1. With no row, weekends are non-working and weekdays are working.
    auto fresh = [&] {
        const auto rows = queryRows("select YES, NO_HOL from IS_HOLIDAY(?)", {date});
        const bool holiday = !rows.empty() && rows.front()[0].toInt() == 1;
        const bool declaredWorking = !rows.empty() && rows.front()[1].toInt() == 1;
        return date.dayOfWeek() >= 6 ? declaredWorking : !holiday;
    };
    // With caching off, every call queries the database and nothing is stored.
    if (!m_caching) return fresh();
    const auto it = m_cache->workingDays.find(date);
    if (it != m_cache->workingDays.end()) return it->second;
    const bool w = fresh();
    m_cache->workingDays.emplace(date, w);
    return w;
}

// The range is inclusive at both ends. list is cleared first, so it holds only this call's days.
// first after last gives 0 and an empty list. Example: a Monday–Sunday week without holidays or
// declared days gives 5.
int TDMR::CountWorkingDays(const QDate& first, const QDate& last, QVector<QDate>* list)
{
    if (list) list->clear();
    int n = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (!IsWorkingDay(d)) continue;
        ++n;
        if (list) list->push_back(d);
    }
    return n;
}
