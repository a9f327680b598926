/*
 * Writes the rows of a declaration test into a caller's Firebird transaction and never commits.
 * addCompany lays down the reference data: the generated nomenclatures, the company, the income
 * limits, three dated versions mapping contribution funds to declaration fields, and the addition
 * methods that name the percent columns. Month then adds persons, contracts, a leave, two payroll
 * sheets and a fee, taking keys upward from 8000000 by default. Month's contracts and fees use
 * kItCivil and kWorkCodeOwnWill, which among the code here only addCompany inserts.
 */
#pragma once
// A small company for declaration form 1: the reference rows of the generated payroll
// company (bench/calc_sheet_data.h) with a contribution mapping to the declaration's fields
// in each layout, and a month of three persons on a final payroll sheet.
#include "../bench/calc_sheet_data.h"

#include "db/fb.h"

#include <QDate>
#include <QTime>

namespace d1fixture {

using namespace calcsheet;

// Fixed ids that addCompany writes with "update or insert ... matching (id)", so a second run in
// the same database reuses one row each instead of failing on a duplicate key.
enum : int { kItCivil = 900003, kWorkCodeOwnWill = 900002 };

// Parses an ISO date such as "2017-01-01"; a malformed string yields an invalid QDate.
inline QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// A fund's declaration targets (employer's at `e`, worker's next to it) on a mapping version.
inline void mapFund(Writer& w, int map, int fund, int e)
{
    // One mapping row plus one link per insurance type. The worker's target comes from the
    // employer's: e = 37 gives 38, e = -1037 gives -1038, and e = 0 falls to the else branch and
    // gives -1.
    const int line = w.key();
    w.exec("insert into insurance_pay_bruto_salary (id, noi_e, noi_w, ins_pay_bruto_sal_date_id, insurance_payment_id)"
           " values (?, ?, ?, ?, ?)", {line, e, e > 0 ? e + 1 : e - 1, map, kFund + fund});
    // Both the worker type and the civil-contract type link to the same mapping row, so both
    // resolve to the same fields.
    for (int type : {int(kItWorker), int(kItCivil)})
        w.exec("insert into ins_pay_bruto_salary_l_ci (id, ins_pay_bruto_salary_id, insurance_type_id) values (?, ?, ?)",
               {w.key(), line, type});
}

// The company, its reference rows and the mapping; committed by the caller.
inline void addCompany(FbTransaction& t)
{
    Writer w(t, 7000000);
    clearRates(w);
    addNomenclatures(w);
    // Only these fixed-id rows and the company tolerate reruns; the inserts below take fresh keys
    // from the writer.
    w.exec("update or insert into insurance_types (id, category_insurance_id, cipher, name) values (?, ?, 14, 'договор')"
           " matching (id)", {kItCivil, kCategoryIns});
    w.exec("update or insert into work_codes (id, member, name, editable, g) values (?, '326', 'напуска сам', 1, 1)"
           " matching (id)", {kWorkCodeOwnWill});
    w.exec("update or insert into company (id, name, bulstat, bos, bos_egn, bos_address, bos_city_id, bos_lk_number,"
           " bos_lk_from, bos_lk_date) values (1, 'Веск ООД', '121212121', 'Стефан Стефанов', '6501010000',"
           " 'ул. Раковски 10', ?, '123456789', 'МВР София', '2015-06-01') matching (id)", {kCity});
    // A single limit row from 2007 on: maximum income 2600, minimum 0.
    w.exec("insert into max_min_insurance_income (id, from_date, max_income, min_income) values (?, ?, 2600, 0)",
           {w.key(), d("2007-01-01")});
    w.exec("insert into company_ea_l (id, from_date, economic_activity_id) values (?, ?, ?)", {w.key(), d("2007-01-01"), kEa});
    w.exec("insert into economic_activities_l_nap (id, nap_number, economic_activity_id, yyyy) values (?, 5, ?, 2007)",
           {w.key(), kEa});
    // Targets of ДОО (22а/б, and the compensation's), ДЗПО (22.1а/б) and ЗО (26а/б) in each layout.
    const struct {
        // Start date of the mapping version.
        const char* from;
        // Employer targets of the funds; fund 1 also gets a negated copy for the compensation.
        int doo, dzpo, zo;
    } maps[] = {{"2007-01-01", 37, 52, 45}, {"2015-01-01", 37, 39, 44}, {"2017-01-01", 35, 37, 42}};
    // Each version gets four mapping rows. For the 2017 version: ДОО 35/36, the compensation
    // -1035/-1036, ДЗПО 37/38, ЗО 42/43.
    for (const auto& m : maps) {
        const int map = w.key();
        w.exec("insert into ins_pay_bruto_sal_date (id, from_date) values (?, ?)", {map, d(m.from)});
        mapFund(w, map, 1, m.doo);
        mapFund(w, map, 1, -1000 - m.doo);
        mapFund(w, map, 3, m.dzpo);
        mapFund(w, map, 4, m.zo);
    }
    // One addition method from 2007, which the lines below belong to.
    const int methods = w.key();
    w.exec("insert into additions (id, from_date) values (?, ?)", {methods, d("2007-01-01")});
    // Each entry is {add type, fund offset, employer percent column, worker percent column}. {1,
    // 3, "PE3", "PW3"} ties fund kFund + 3 to PE3/PW3. Fund 1 appears under both types 1 and 3
    // with PE6/PW6.
    const QList<QVariantList> columns = {{1, 1, "PE6", "PW6"}, {1, 3, "PE3", "PW3"}, {1, 4, "PE4", "PW4"}, {3, 1, "PE6", "PW6"}};
    for (const QVariantList& c : columns) {
        const int line = w.key();
        w.exec("insert into additions_l (id, add_type_id, addition_id, name, add_type_calc_id) values (?, ?, ?, 'основа', 1)",
               {line, c[0], methods});
        w.exec("insert into additions_l_ins_pay (id, perc_e, perc_w, prog_name, addition_l_id, insurance_payment_id)"
               " values (?, ?, ?, 'програма', ?, ?)", {w.key(), c[2], c[3], line, kFund + c[1].toInt()});
    }
    // The declaration's bearer, placed in the same city as the company.
    w.exec("insert into bearers (id, name, egn, city_id, address, lk_number, lk_from, lk_date)"
           " values (?, 'Петър Петров Колев', '7001010000', ?, 'ул. Витоша 5', '987654321', 'МВР София', '2018-02-03')",
           {w.key(), kCity});
}

// Builds one month of payroll data on a shared transaction. Every insert draws the next key from a
// single counter, so the rows of one Month never collide with each other.
class Month {
public:
    explicit Month(FbTransaction& t, int firstKey = 8000000) : m_t(t), m_next(firstKey) {}

    int addPerson(const QString& tab, const QString& name, const QString& surname, const QString& family,
                  const QString& egn, bool foreigner = false)
    {
        // Foreigner is stored as 1/0; city, education and speciality come from the generated
        // nomenclatures.
        const int id = key();
        exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
             " education_id, speciality_id, birthday, sex_id, sal_in_bank)"
             " values (?, ?, ?, ?, ?, ?, ?, ?, 1000, 'ул. Шипка 1', ?, ?, '1980-03-05', 2, 0)",
             {id, tab, name, surname, family, egn, foreigner ? 1 : 0, kCity, kEducation, kSpeciality});
        return id;
    }
    int addContract(int person, int kind, const QDate& from, int workCode = kWorkCode)
    {
        const int id = key();
        // Kind 3 gets a null salary and the other kinds get 1200. Contract date and start date are
        // both `from`, and the office kOffice + 5 matches the one addLine writes.
        exec("insert into contracts (id, person_id, contract_type_id, contract_number, contract_date, from_date,"
             " office_id, departament_id, hours, salary, insurance_type_id, economic_activity_id, work_code_id)"
             " values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {id, person, kind, from, from, kOffice + 5, kDept, QTime(8, 0), kind == 3 ? QVariant() : QVariant(1200.0),
              kItWorker, kEa, workCode});
        return id;
    }
    int addSheet(const QDate& month, int kind)
    {
        const int id = key();
        // The sheet date is the 10th of the next month when `month` is a 1st: 2017-03-01 →
        // 2017-04-01 → 2017-04-10.
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat, dat) values (?, ?, ?, 1, 1, ?)",
             {id, month, kind, month.addMonths(1).addDays(9)});
        return id;
    }
    void addLine(int sheet, int person, const QVariantMap& values)
    {
        // These seven columns are always written. A key in `values` that repeats one of them would
        // name that column twice in the insert.
        QStringList columns{"ID", "PERSON_ID", "VEDO_ID", "OFFICE_ID", "INSURANCE_TYPE_ID", "ECONOMIC_ACTIVITY_ID", "HOURS"};
        QVariantList params{key(), person, sheet, kOffice + 5, kItWorker, kEa, QTime(8, 0)};
        // QVariantMap iterates in key order, and columns and params are appended in the same loop,
        // so the two stay aligned.
        for (auto i = values.begin(); i != values.end(); ++i) {
            columns.append(i.key());
            params.append(i.value());
        }
        // One "?" per column, so the placeholder count always equals the parameter count.
        exec(QStringLiteral("insert into month_data (%1) values (%2)")
                 .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
             params);
    }

    // Three persons in the month: one continuing with a compensation, a foreigner hired on
    // the 10th who left on the 20th of their own will, and one on unpaid leave from the 5th
    // to the 8th insured for unemployment. Returns the final sheet.
    int addMonth(const QDate& m)
    {
        // Percent columns that every final-sheet line carries, matching the additions_l_ins_pay
        // columns.
        const QVariantMap percents{{"PE6", 8.22}, {"PW6", 6.58}, {"PE3", 2.8}, {"PW3", 2.2}, {"PE4", 4.8}, {"PW4", 3.2}};
        auto with = [&](QVariantMap v) {
            // insert overwrites, so a percent passed by the caller is replaced by these values.
            for (auto i = percents.begin(); i != percents.end(); ++i) v.insert(i.key(), i.value());
            return v;
        };
        // With `m` on the 1st, b's first contract starts on the 10th (m + 9).
        const int a = addPerson("1", "Иван", "Петров", "Иванов", "8001010000");
        const int b = addPerson("2", "Джон", "Майкъл", "Смит", "1000000001", true);
        const int c = addPerson("3", "Мария", "Георгиева", "Димитрова", "8505050000");
        addContract(a, 1, d("2010-01-01"));
        addContract(b, 1, m.addDays(9));
        addContract(b, 3, m.addDays(20), kWorkCodeOwnWill);
        const int contract = addContract(c, 1, d("2012-05-01"));
        // The leave runs from m + 4 to m + 7, the 5th to the 8th, which matches the 4 days
        // written. It is entered on `m` for year m.year().
        exec("insert into leaves (id, person_id, contract_id, leave_date, leave_number, work_code_id, holiday_type_id,"
             " for_year, from_date, to_date, days, enter_date) values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 4, ?)",
             {key(), c, contract, m, kWorkCode, kLeaveType + 5, m.year(), m.addDays(4), m.addDays(7), m});

        // An earlier salary sheet is replaced by the final one.
        addLine(addSheet(m, 2), a, {{"DAYS", 22}, {"WORK_DAYS", 22}, {"BRUTO", 999.0}});
        // Kind 4 is the final sheet returned to the caller; the kind 2 sheet above holds only a's
        // line, with BRUTO 999.
        const int sheet = addSheet(m, 4);
        // WORK_DAYS 21 + LEAVE_DAYS_P 1 = DAYS 22. DOD 107.01 is 10% of 1070.08, rounded.
        addLine(sheet, a,
                with({{"DAYS", 22}, {"WORK_DAYS", 21}, {"LEAVE_DAYS_P", 1}, {"BRUTO", 1234.56}, {"BASE_BRUTO", 1234.56},
                      {"INS_SUM_BASE_CONTRACT", 1200.0}, {"TAX_WITH_DOD", 1070.08}, {"DOD", 107.01}, {"M222P1", 600.0},
                      {"BASE_PENSION", 600.0}, {"EXTRAORD_WORK_HOURS", 3}}));
        // Eight working days, from the hire on the 10th.
        addLine(sheet, b,
                with({{"DAYS", 22}, {"WORK_DAYS", 8}, {"BRUTO", 400.0}, {"BASE_BRUTO", 400.0}, {"INS_SUM_BASE_CONTRACT", 1100.0},
                      {"TAX_WITH_DOD", 350.0}, {"DOD", 35.0}}));
        // WORK_DAYS 18 + LEAVE_DAYS_NP_ZOV 4 = 22, matching the leave inserted above.
        addLine(sheet, c,
                with({{"DAYS", 22}, {"WORK_DAYS", 18}, {"LEAVE_DAYS_NP_ZOV", 4}, {"BRUTO", 900.0}, {"BASE_BRUTO", 900.0},
                      {"INS_SUM_BASE_CONTRACT", 1000.0}, {"BASE_LEAVE_NP_ZOV", 200.0}, {"SW30", 6.4}, {"SE30", 2.0},
                      {"PE17", 1.0}, {"TAX_WITH_DOD", 780.0}, {"DOD", 78.0}}));
        return sheet;
    }

    // A civil contract from the 10th to the 25th of March 2017 with a fee of 8 working days.
    void addFee(const QDate& m)
    {
        // With m = 2017-03-01, the contract runs from m + 9 to m + 24, the 10th to the 25th.
        const int person = addPerson("7", "Петя", "Колева", "Стоянова", "7702020000");
        const int contract = key();
        exec("insert into fee_contracts (id, person_id, contract_number, contract_date, from_date, to_date, about, suma,"
             " insurance_type_id, enter_date) values (?, ?, 1, ?, ?, ?, 'превод', 1000, ?, ?)",
             {contract, person, m, m.addDays(9), m.addDays(24), kItCivil, m});
        // The fee is dated m + 26, the 27th. Its dod of 60 is 10% of the taxable part of 600, and
        // its percents equal those on the monthly lines.
        exec("insert into fees (id, typ, person_id, fee_contract_id, for_month, fees_number, fees_date, days, work_days,"
             " suma, insurance_income, insirances_all_w, taxable_part, dod, pe6, pw6, pe3, pw3, pe4, pw4)"
             " values (?, 1, ?, ?, ?, 12, ?, 23, 8, 1000, 1000, 138, 600, 60, 8.22, 6.58, 2.8, 2.2, 4.8, 3.2)",
             {key(), person, contract, m, m.addDays(26)});
    }

private:
    // Every statement runs on the caller's transaction; committing is left to the caller.
    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(m_t, sql, params); }
    // Post-increment: the first key handed out is firstKey itself.
    int key() { return m_next++; }
    FbTransaction& m_t;
    int m_next;
};

}   // namespace d1fixture
