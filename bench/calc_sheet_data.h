/*
 * Builds a reproducible test company inside a caller's Firebird transaction, for calculating the
 * March 2020 salary sheet. Writer caches one prepared statement per SQL text and hands out keys
 * counting up from 1,000,000, above the fixed 9000xx keys of the reference rows. generate runs its
 * steps in a fixed order: clear the rate tables, write the nomenclatures and rates, create the
 * three sheets, then add each person, whose rows point at those sheets. The random generator has a
 * fixed default seed, so equal N gives equal data. generateWithoutMarchSheet removes the March
 * sheet again and moves the key generators past the fixture's keys; the caller commits in both
 * cases.
 */
#pragma once
// A generated company for calculating salary sheets: its own rate tables (so the
// shipped legal data never matters), N persons with contracts, annexes, terminations,
// leaves, sick leaves across the month's start, extra sums, deductions, advances and
// a closed February sheet as the source of leave averages; March 2020 is calculated.
// Used by the calc_sheet benchmark and by the engine tests.
#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QTime>

#include <memory>

namespace calcsheet {

// Every date of the fixture is built from this day: the February sheet is month().addMonths(-1),
// and addDays(9) gives 10 March.
inline QDate month() { return QDate(2020, 3, 1); }

// Statements prepared once and run many times.
class Writer {
public:
    // Keys start at firstKey and grow by one per key() call; the reference keys (900001..900109)
    // stay below the default start, so the two ranges cannot collide.
    explicit Writer(FbTransaction& t, int firstKey = 1000000) : m_t(t), m_next(firstKey) {}
    // The SQL text is the cache key, so each distinct statement is prepared once and then only
    // rebound. Parameters are bound by position in list order.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        // operator[] inserts an empty pointer the first time a text is seen, and that empty
        // pointer is what triggers preparation below.
        auto& s = m_statements[sql];
        if (!s) {
            s = std::make_shared<FbStatement>(m_t.database(), &m_t);
            s->setSQL(sql);
        }
        for (int i = 0; i < params.size(); ++i) s->setParam(i, params[i]);
        s->execute();
    }
    // Post-increment: with the default start, the first call returns 1000000 and the next 1000001.
    int key() { return m_next++; }

private:
    FbTransaction& m_t;
    // shared_ptr lets the statements live in a QHash, whose values must be copyable.
    QHash<QString, std::shared_ptr<FbStatement>> m_statements;
    int m_next;
};

// Keys of the fixture's reference rows.
enum : int {
    // Several kinds share 900001 because each lives in its own table. The offset kinds go up to
    // 900109 for offices, 900011..900015 for leave types, 900021..900025 for extra sums and
    // 900041..900045 for funds.
    kCity = 900001, kEducation = 900001, kSpeciality = 900001, kCategoryIns = 900001,
    kItWorker = 900001, kItManager = 900002, kDept = 900001, kEa = 900001, kWorkCode = 900001,
    kOffice = 900100,     // + category 1..9
    kLeaveType = 900010,  // + calculation type 1..5
    kExtraSum = 900020,   // + taxation type 1..5
    kDeduction = 900030,
    kFund = 900040,       // + 1 ДОО, 2 ГВРС, 3 ДЗПО, 4 ЗОВ, 5 ТЗПБ
};

// The rows of these tables are replaced by addRates, so the shipped values cannot change the
// result. Detail tables come before their headers (ADDITIONS_L_INS_PAY, then ADDITIONS_L, then
// ADDITIONS).
inline void clearRates(Writer& w)
{
    for (const char* table :
         {"ADDITIONS_L_INS_PAY", "ADDITIONS_L", "ADDITIONS", "INS_PAY_BRUTO_SALARY_L_CI", "INSURANCE_PAY_BRUTO_SALARY",
          "INS_PAY_BRUTO_SAL_DATE", "INS_PAY_BRUTO_SAL_P_L", "INS_PAY_BRUTO_SAL_P", "MAX_MIN_INSURANCE_INCOME",
          "MIN_WORK_SALARY", "MIN_INSURANCES_L", "MIN_INSURANCES", "ECONOMIC_ACTIVITIES_L_NAP", "COMPANY_EA_L",
          "MIN_INSURANCE_BY_OFFICES_L", "MIN_INSURANCE_BY_OFFICES", "TAX_EXTRA_SUMS_L", "TAX_EXTRA_SUMS",
          "DOD_L_PERCENTS", "DOD", "YEARS_OF_SERVICE_L", "YEARS_OF_SERVICE", "HOLIDAYS", "NO_HOLIDAYS",
          "NORM_EXPENSE", "ADVANCE_TAX"})
        w.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

// Nomenclature rows the fixture's persons and contracts refer to.
inline void addNomenclatures(Writer& w)
{
    // "update or insert ... matching (id)" overwrites a row that already has the key instead of
    // failing, so a database that already has these rows can take the fixture.
    w.exec("update or insert into districts (id, name) values (?, 'София') matching (id)", {kCity});
    w.exec("update or insert into cities (id, district_id, name, ekatte) values (?, ?, 'София', '68134') matching (id)",
           {kCity, kCity});
    w.exec("update or insert into educations (id, name) values (?, 'висше') matching (id)", {kEducation});
    w.exec("update or insert into specialitys (id, name) values (?, 'икономист') matching (id)", {kSpeciality});
    w.exec("update or insert into categories_insurance (id, name) values (?, 'осигурени') matching (id)", {kCategoryIns});
    w.exec("update or insert into insurance_types (id, category_insurance_id, cipher, name) values (?, ?, 1, 'работник')"
           " matching (id)", {kItWorker, kCategoryIns});
    w.exec("update or insert into insurance_types (id, category_insurance_id, cipher, name) values (?, ?, 10, 'управител')"
           " matching (id)", {kItManager, kCategoryIns});
    w.exec("update or insert into departaments (id, name) values (?, 'отдел') matching (id)", {kDept});
    w.exec("update or insert into economic_activities (id, cipher_kid, name) values (?, '4711', 'търговия') matching (id)",
           {kEa});
    w.exec("update or insert into work_codes (id, member, name, editable) values (?, '155', 'отпуск', 1) matching (id)",
           {kWorkCode});
    // Office and personnel category share the key kOffice + cat. Only category 9 gets law_h 7; the
    // other eight leave it NULL.
    for (int cat = 1; cat <= 9; ++cat) {
        w.exec("update or insert into categories_personnel (id, cipher, name) values (?, ?, 'категория') matching (id)",
               {kOffice + cat, cat});
        w.exec("update or insert into offices (id, name, category_personnel_id, cipher_nkp, law_h)"
               " values (?, 'длъжност', ?, '12345678', ?) matching (id)",
               {kOffice + cat, kOffice + cat, cat == 9 ? QVariant(7) : QVariant()});
    }
    // Only calculation type 5 is written here, while the leave types below refer to types 1..5.
    w.exec("update or insert into holiday_calc_types (id, name) values (5, 'Неплатен със ЗОВ 2') matching (id)");
    // Leave type kLeaveType + n refers to calculation type n; for example, 900013 uses type 3.
    for (int type = 1; type <= 5; ++type)
        w.exec("update or insert into holiday_types (id, name, holiday_calc_type_id) values (?, 'отпуск', ?) matching (id)",
               {kLeaveType + type, type});
    // Sick types 1..10: the employer pays the first days of 1 to 5; maternity types keep worked days for 7.
    for (int type = 1; type <= 10; ++type)
        w.exec("update or insert into sick_types (id, name, employer_days, have_number, dec_work_days)"
               " values (?, 'болничен', ?, 1, ?) matching (id)",
               {type, type <= 5 ? 1 : 0, type == 7 ? 0 : 1});
    // Five one-off extra sums, 900021..900025; their taxation is set per kind in addRates.
    for (int type = 1; type <= 5; ++type)
        w.exec("update or insert into extra_sums (id, name, monthly) values (?, 'сума', 0) matching (id)",
               {kExtraSum + type});
    w.exec("update or insert into deductions (id, name) values (?, 'удръжка') matching (id)", {kDeduction});
    // The five funds, 900041..900045, are indexed later by f in the rate loops.
    for (int f = 1; f <= 5; ++f)
        w.exec("update or insert into insurance_payments (id, name) values (?, 'вноска') matching (id)", {kFund + f});
}

// Rates of 2020 (values as in force then), from 2019-01-01.
inline void addRates(Writer& w)
{
    // The common start of most rate headers, so that every rate is in force for March 2020.
    const QDate from(2019, 1, 1);
    // The limits reach back to 2008 so that the older eras of the day walk calculate too.
    w.exec("insert into max_min_insurance_income (id, from_date, max_income, min_income) values (?, ?, 3000, 560)",
           {w.key(), QDate(2008, 1, 1)});
    // Dated 2020, unlike the other rates, so this value applies from January of the calculated
    // year.
    w.exec("insert into min_work_salary (id, from_date, salary) values (?, ?, 610)", {w.key(), QDate(2020, 1, 1)});
    w.exec("insert into company_ea_l (id, from_date, economic_activity_id) values (?, ?, ?)", {w.key(), from, kEa});
    // The NAP row is tied to the year 2019, matching the company's activity row dated from
    // 2019-01-01.
    w.exec("insert into economic_activities_l_nap (id, nap_number, economic_activity_id, yyyy) values (?, 5, ?, 2019)",
           {w.key(), kEa});
    // One header with a single row carrying the nine values s1..s9.
    const int mi = w.key();
    w.exec("insert into min_insurances (id, from_date) values (?, ?)", {mi, from});
    w.exec("insert into min_insurances_l (id, s1, s2, s3, s4, s5, s6, s7, s8, s9, min_insurances_id, trow)"
           " values (?, 1100, 900, 800, 750, 700, 680, 660, 640, 610, ?, 5)", {w.key(), mi});

    // Funds: {fund, employer %, worker %}.
    const int map = w.key(), perc = w.key();
    // Two headers: map links funds to insurance types, and perc holds the percentages.
    w.exec("insert into ins_pay_bruto_sal_date (id, from_date) values (?, ?)", {map, from});
    w.exec("insert into ins_pay_bruto_sal_p (id, from_date) values (?, ?)", {perc, from});
    // Row 0 is unused, so rates[f] lines up with fund f. For example, fund 1 takes 8.22 % from the
    // employer and 6.58 % from the worker.
    const double rates[6][2] = {{0, 0}, {8.22, 6.58}, {0.12, 0}, {2.8, 2.2}, {4.8, 3.2}, {0.5, 0}};
    for (int f = 1; f <= 5; ++f) {
        const int line = w.key();
        w.exec("insert into insurance_pay_bruto_salary (id, noi_e, noi_w, ins_pay_bruto_sal_date_id, insurance_payment_id)"
               " values (?, ?, ?, ?, ?)", {line, f, f, map, kFund + f});
        // Fund 2 is linked to the worker insurance type only; funds 1, 3, 4 and 5 are linked to
        // both types.
        for (int it : {int(kItWorker), int(kItManager)})
            if (f != 2 || it == kItWorker)
                w.exec("insert into ins_pay_bruto_salary_l_ci (id, ins_pay_bruto_salary_id, insurance_type_id)"
                       " values (?, ?, ?)", {w.key(), line, it});
        w.exec("insert into ins_pay_bruto_sal_p_l (id, ins_pay_bruto_sal_p_id, insurance_payment_id, percent_employer,"
               " percent_worker) values (?, ?, ?, ?, ?)", {w.key(), perc, kFund + f, rates[f][0], rates[f][1]});
    }
    // Methods: {base kind, fund, PERC_E, PERC_W, SUM_E, SUM_W}.
    const int methods = w.key();
    w.exec("insert into additions (id, from_date) values (?, ?)", {methods, from});
    // QVariant() leaves the worker's percent and sum fields NULL. This happens for funds 2 and 5,
    // the two with a worker rate of 0 above.
    const QList<QVariantList> mappings = {
        {1, 1, "PE6", "PW6", "SE6", "SW6"},     {1, 2, "PE2", QVariant(), "SE2", QVariant()},
        {1, 3, "PE3", "PW3", "SE3", "SW3"},     {1, 4, "PE4", "PW4", "SE4", "SW4"},
        {1, 5, "PE9", QVariant(), "SE9", QVariant()}, {2, 4, "PE16", "PW16", "SE16", "SW16"},
        {6, 4, "PE17", "PW17", "SE17", "SW17"}, {5, 1, "PE13", "PW13", "SE13", "SW13"},
    };
    for (const QVariantList& m : mappings) {
        const int line = w.key();
        // Each mapping gets its own additions_l line of base kind m[0]. Its one payment row names
        // fund kFund + m[1].
        w.exec("insert into additions_l (id, add_type_id, addition_id, name, add_type_calc_id) values (?, ?, ?, 'основа', 1)",
               {line, m[0], methods});
        w.exec("insert into additions_l_ins_pay (id, perc_e, perc_w, sum_e, sum_w, prog_name, addition_l_id,"
               " insurance_payment_id) values (?, ?, ?, ?, ?, 'програма', ?, ?)",
               {w.key(), m[2], m[3], m[4], m[5], line, kFund + m[1].toInt()});
    }
    // Extra sums: kind n has taxation type n; the bonus (type 1) enters the leave base.
    const int tes = w.key();
    // Dated from 2010, so every date in the fixture falls inside it.
    w.exec("insert into tax_extra_sums (id, from_date) values (?, ?)", {tes, QDate(2010, 1, 1)});
    // Kind n is taxed as type n; in_hol is 1 only for kind 1.
    for (int type = 1; type <= 5; ++type)
        w.exec("insert into tax_extra_sums_l (id, tax_extra_sums_id, extra_sum_id, extra_sum_type_id, in_hol)"
               " values (?, ?, ?, ?, ?)", {w.key(), tes, kExtraSum + type, type, type == 1 ? 1 : 0});
    const int dod = w.key();
    // A single bracket from 0 at 10 %, in force from 2008.
    w.exec("insert into dod (id, from_date) values (?, ?)", {dod, QDate(2008, 1, 1)});
    w.exec("insert into dod_l_percents (id, over_suma, dod_id, m_y, suma, percent) values (?, 0, ?, 1, 0, 10)", {w.key(), dod});
    const int yos = w.key();
    // A single row: 0.6 % per year from year 0, in force since 1990.
    w.exec("insert into years_of_service (id, from_date) values (?, ?)", {yos, QDate(1990, 1, 1)});
    w.exec("insert into years_of_service_l (id, years_of_service_id, start_years, percent_start_years,"
           " percent_next_years) values (?, ?, 0, 0, 0.6)", {w.key(), yos});
    // Pairs are {day, month}. Only {3, 3}, 3 March, falls in the calculated month.
    for (const QVariantList& h : QList<QVariantList>{{1, 1}, {3, 3}, {24, 5}, {6, 5}, {24, 12}, {25, 12}})
        w.exec("insert into holidays (id, dd, mm, from_date) values (?, ?, ?, ?)", {w.key(), h[0], h[1], QDate(1990, 1, 1)});
}

// kind goes to row_type_id and stat to stat; row_type_n is always 1. Returns the new sheet's key.
inline int addSheet(Writer& w, const QDate& month, int kind, int stat)
{
    const int id = w.key();
    w.exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat) values (?, ?, ?, 1, ?)", {id, month, kind, stat});
    return id;
}

// Keys of the three sheets generate creates; they stay 0 until it fills them.
struct Sheets {
    int february = 0;
    int advance = 0;
    int march = 0;
};

// One person of varied circumstances; `i` chooses them.
inline void addPerson(Writer& w, const Sheets& sheets, int i, QRandomGenerator& rnd)
{
    // The person's key is also its tab number, so persons sort by creation order.
    const int person = w.key();
    w.exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
           " education_id, speciality_id, birthday, sex_id, sal_in_bank)"
           " values (?, ?, 'Иван', 'Петров', 'Иванов', '8001010000', 0, ?, 1000, 'ул. 1', ?, ?, '1980-01-01', 1, ?)",
           {person, QString::number(person), kCity, kEducation, kSpeciality, i % 2});
    const QDate m = month();
    // rnd.bounded(2900) yields 0..2899, so salaries range from 610 to 3509.
    const double salary = 610 + rnd.bounded(2900);
    const int office = kOffice + 1 + rnd.bounded(9);
    const int it = i % 25 == 7 ? kItManager : kItWorker;
    // If i % 10 is 3 the day is 4 hours, if it is 5 the day is 6:30, and otherwise 8 hours.
    const QTime hours = i % 10 == 3 ? QTime(4, 0) : (i % 10 == 5 ? QTime(6, 30) : QTime(8, 0));
    // Most contracts began before the month; some begin inside it.
    const QDate start = i % 20 == 4 ? m.addDays(9) : QDate(2012 + rnd.bounded(8), 1 + rnd.bounded(12), 1 + rnd.bounded(28));
    const int contract = w.key();
    // Kind 1 has no parent; every later contract points to the first one through contract_id.
    // practice_id is NULL when i % 7 == 0.
    auto addContract = [&](int id, int kind, const QDate& from, const QVariant& sal, int off) {
        w.exec("insert into contracts (id, person_id, contract_type_id, contract_id, contract_number, contract_date,"
               " from_date, office_id, departament_id, economic_activity_id, hours, practice, speciality_practice,"
               " practice_in_company, salary, insurance_type_id, practice_id)"
               " values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
               {id, person, kind, kind == 1 ? QVariant() : QVariant(contract), from, from, off, kDept, kEa, hours,
                rnd.bounded(7200), sal, it, i % 7 == 0 ? QVariant() : QVariant(1)});
    };
    // For example, i = 1 gets the raise from the 16th, a leave of calculation type 1 from 9 to 13
    // March, a February bonus, 85.5 of extra work and an extra sum of kind 3 in March.
    addContract(contract, 1, start, salary, office);
    if (i % 6 == 1) addContract(w.key(), 2, m.addDays(15), salary + 200, office);          // raise from the 16th
    if (i % 11 == 2) addContract(w.key(), 2, m.addDays(4), salary, kOffice + 9);           // new post, same pay
    if (i % 9 == 5) addContract(w.key(), 2, QDate(2019, 6, 1), salary + 50, office);       // earlier annex
    if (i % 17 == 3) addContract(w.key(), 3, m.addDays(10), QVariant(), office);           // ends on the 11th

    // Every leave belongs to the first contract and has days fixed at 1, whatever its span.
    auto addLeave = [&](int calcType, const QDate& from, const QDate& to) {
        w.exec("insert into leaves (id, person_id, contract_id, leave_date, leave_number, work_code_id, holiday_type_id,"
               " for_year, from_date, to_date, days, enter_date) values (?, ?, ?, ?, 1, ?, ?, 2020, ?, ?, 1, ?)",
               {w.key(), person, contract, from, kWorkCode, kLeaveType + calcType, from, to, from});
    };
    // Persons 1, 5, 9, … take a type 1 leave from 9 to 13 March.
    if (i % 4 == 1) addLeave(1, m.addDays(8), m.addDays(12));
    if (i % 13 == 6) addLeave(2, m.addDays(20), m.addDays(24));
    if (i % 19 == 8) addLeave(3, m.addDays(1), m.addDays(3));
    if (i % 23 == 9) addLeave(5, m.addDays(25), m.addDays(30));
    if (i % 29 == 10) addLeave(2, QDate(2018, 5, 1), QDate(2018, 5, 31));   // takes time off the service

    // With avg > 0, avg_day_sal is avg, all_sal is NULL and from_sum_day_noi is avg × 1.25 (31.5
    // gives 39.375). With avg 0, all_sal is 900 and the other two are NULL. work_date is the day
    // after the end.
    auto addSick = [&](int type, const QDate& from, const QDate& to, int primary, double avg) {
        w.exec("insert into sicks (id, person_id, from_date, to_date, days, primary_sick, sick_type_id, enter_date,"
               " avg_day_sal, all_sal, from_sum_day_noi, work_date) values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
               {w.key(), person, from, to, primary, type, from, avg, avg > 0 ? QVariant() : QVariant(900.0),
                avg > 0 ? QVariant(avg * 1.25) : QVariant(), to.addDays(1)});
    };
    if (i % 5 == 2) addSick(1, QDate(2020, 2, 27), m.addDays(6), 1, 31.5);   // across the month's start
    if (i % 8 == 3) addSick(2, m.addDays(16), m.addDays(19), 1, 0);
    if (i % 14 == 4) addSick(1, m.addDays(23), m.addDays(26), 0, 25);        // continuation
    // Covers the whole calculated month and reaches from December 2019 to June 2020.
    if (i % 31 == 5) addSick(6, QDate(2019, 12, 1), QDate(2020, 6, 30), 1, 40);
    // Type 7 runs from 1 to 31 March.
    if (i % 37 == 6) addSick(7, m, m.addDays(30), 1, 12);
    // A range from 2019 to 2021, which covers the calculated month.
    if (i % 33 == 7)
        w.exec("insert into invalid (id, person_id, from_date, to_date) values (?, ?, ?, ?)",
               {w.key(), person, QDate(2019, 1, 1), QDate(2021, 12, 31)});

    // February, closed: the leave average's source (some worked too little to count).
    const int feb = w.key();
    // If i % 12 is 0 the person worked 8 days; otherwise 15..20. For example, salary 2000 and 16
    // days give work_sum 1600 and services_sum 100.
    const int febWorked = i % 12 == 0 ? 8 : 15 + rnd.bounded(6);
    w.exec("insert into month_data (id, person_id, vedo_id, work_sum, services_sum, work_days, days, night_work_sum)"
           " values (?, ?, ?, ?, ?, ?, 20, ?)",
           {feb, person, sheets.february, salary * febWorked / 20, salary * 0.05, febWorked, i % 3 == 0 ? 40.0 : 0.0});
    if (i % 3 == 1)
        w.exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, ?)",
               {w.key(), feb, kExtraSum + 1, 150.0});
    // Every third person, those with i % 3 == 0, has a March advance line of 200..399 on the
    // advance sheet.
    if (i % 3 == 0)
        w.exec("insert into month_data (id, person_id, vedo_id, bruto, in_bank) values (?, ?, ?, ?, 1)",
               {w.key(), person, sheets.advance, 200.0 + rnd.bounded(200)});

    // The March line carries only the inputs, each set by its own residue of i. For example,
    // corr_dod is −15 only when i % 47 == 6.
    const int line = w.key();
    w.exec("insert into month_data (id, person_id, vedo_id, m7, in_bank, res_int_1, night_work_sum, extraord_work_sum,"
           " voluntary_ins, percent_social, m222p1, ins_sum_base_contract, corr_dod)"
           " values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)",
           {line, person, sheets.march, i % 15 == 0 ? 1 : 0, i % 2, i % 3 == 0 ? 40.0 : 0.0, i % 10 == 1 ? 85.5 : 0.0,
            i % 16 == 2 ? 60.0 : 0.0, i % 18 == 3 ? 10.0 : 0.0, i % 41 == 4 ? 1200.0 : 0.0,
            i % 43 == 5 ? 400.0 : 0.0, i % 47 == 6 ? -15.0 : 0.0});
    // For i = 1 only kind 3 is chosen, and for i = 3 kinds 1 and 5. Each sum is 20 × kind plus
    // 0..99.
    for (int type = 1; type <= 5; ++type)
        if ((i + type) % 4 == 0)
            w.exec("insert into month_data_l_es (id, month_data_id, extra_sum_id, suma) values (?, ?, ?, ?)",
                   {w.key(), line, kExtraSum + type, 20.0 * type + rnd.bounded(100)});
    // Every sixth person, those with i % 6 == 2, gets one deduction of 33.33 with payments 3.
    if (i % 6 == 2)
        w.exec("insert into month_data_l_d (id, month_data_id, deduction_id, suma, payments) values (?, ?, ?, ?, 3)",
               {w.key(), line, kDeduction, 33.33});
}

// The whole company; returns the sheets. The caller commits.
inline Sheets generate(FbTransaction& t, int persons, quint32 seed = 20200301)
{
    // Both the fixture keys and the sheet keys come from this one Writer, starting at 1000000.
    Writer w(t);
    // The rates are cleared before addRates inserts them, so each build holds only one set of rate
    // rows.
    clearRates(w);
    addNomenclatures(w);
    addRates(w);
    Sheets s;
    // February is closed (stat 1), the advance sheet is in March with stat 1, and the March salary
    // sheet stays at stat 0.
    s.february = addSheet(w, month().addMonths(-1), 2, 1);
    s.advance = addSheet(w, month(), 1, 1);
    s.march = addSheet(w, month(), 2, 0);
    // The fixed default seed makes two builds with the same N identical.
    QRandomGenerator rnd(seed);
    for (int i = 0; i < persons; ++i) addPerson(w, s, i, rnd);
    // Delete before insert, so only one NWORK row, with value '1', remains.
    w.exec("delete from options where opt = 'NWORK'");
    w.exec("insert into options (id, opt, val) values (?, 'NWORK', '1')", {w.key()});
    return s;
}

// The company with its March salary sheet removed, for programs that make that sheet
// themselves; new sheets and lines come after the generated keys. The caller commits.
inline void generateWithoutMarchSheet(FbTransaction& t, int persons)
{
    // The rows hanging from the lines go first, then the lines, then the sheet row. The February
    // and advance sheets stay in place.
    const Sheets generated = generate(t, persons);
    for (const char* table : {"MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"})
        ExecSQL(t, QStringLiteral("delete from %1 where MONTH_DATA_ID in (select ID from MONTH_DATA where VEDO_ID = ?)")
                       .arg(QLatin1String(table)),
                {generated.march});
    ExecSQL(t, QStringLiteral("delete from MONTH_DATA where VEDO_ID = ?"), {generated.march});
    ExecSQL(t, QStringLiteral("delete from VEDO where ID = ?"), {generated.march});
    // Steps each generator by 10,000,000, so the keys it hands out next lie above that amount.
    for (const char* generator : {"VEDO_GEN_ID", "MONTH_DATA_GEN_ID"})
        SelectValue(t, QStringLiteral("select gen_id(%1, 10000000) from RDB$DATABASE").arg(QLatin1String(generator)));
}

}
