/*
 * Writes its own rates for fee calculations through a calcsheet Writer, then one person and civil
 * contracts that use them. addFeeRates clears the shared rates and the fee tables, then writes
 * insurance types, income limits, minimum wage, tax, expense norms, a holiday and a tax scale. For
 * each of three contributions it also writes its payment code, bookings, percentages and programme
 * columns. addPerson and addContract refer to kPerson and kCivil, so the rates come first. Rows
 * with fixed ids use "update or insert ... matching (id)", so writing the fixture again overwrites
 * them instead of adding copies.
 */
#pragma once
// A company's own rates for fees under civil contracts and self-insured persons (so the
// shipped legal data never matters): March 2020 with a minimum wage of 610, insurable
// income from 560 to 3000, 10 % advance tax, 25/40 % statutory expenses, the holiday of
// 3 March, and three contributions booked into the programmes of state insurance (6),
// supplementary pension (3) and health (4), each under its own payment code.
#include "../bench/calc_sheet_data.h"

namespace feefixture {

using calcsheet::Writer;

// Fixed ids. kDoo, kDzpo and kZov each serve both as an insurance-payment id and as a payment-type
// id, since the loop writes both rows under the same id.
enum : int {
    kCivil = 950001,      // insurance type of civil contracts (cipher 14)
    kSelf = 950002,       // self-insured (cipher 12)
    kDoo = 950010, kDzpo = 950011, kZov = 950012,   // contributions and their payment types
    kPerson = 950100,
    kContract = 950200,
};

// First day of the month the rates below are in force for; every from_date written here falls on
// or before it.
inline QDate march() { return QDate(2020, 3, 1); }

inline void addFeeRates(Writer& w)
{
    calcsheet::clearRates(w);
    calcsheet::addNomenclatures(w);
    // The fee tables and the payment-code tables are emptied so that only this fixture's codes and
    // lines stand when the loop refills them.
    for (const char* table : {"FEES", "ALL_NUMBERS", "FEE_CONTRACTS", "PAY_TYPE_CIPHERS_L", "PAY_TYPE_CIPHERS"})
        w.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    w.exec("update or insert into insurance_types (id, category_insurance_id, cipher, name) values (?, ?, 14, 'граждански договор')"
           " matching (id)", {kCivil, calcsheet::kCategoryIns});
    w.exec("update or insert into insurance_types (id, category_insurance_id, cipher, name) values (?, ?, 12, 'самоосигуряващ се')"
           " matching (id)", {kSelf, calcsheet::kCategoryIns});
    // From 2019 on, so in force for March 2020: insurable income between 560 and 3000.
    w.exec("insert into max_min_insurance_income (id, from_date, max_income, min_income) values (?, ?, 3000, 560)",
           {w.key(), QDate(2019, 1, 1)});
    w.exec("insert into min_work_salary (id, from_date, salary) values (?, ?, 610)", {w.key(), QDate(2020, 1, 1)});
    w.exec("insert into advance_tax (id, yyyy, percent) values (?, 2020, 10)", {w.key()});
    // Only percent1 is 25; the other four norms are 40.
    w.exec("insert into norm_expense (id, yyyy, percent1, percent2, percent3, percent4, percent5) values (?, 2019, 25, 40, 40, 40, 40)",
           {w.key()});
    // The holiday applies every year on 3 March from 1990 on.
    w.exec("insert into holidays (id, dd, mm, from_date) values (?, 3, 3, ?)", {w.key(), QDate(1990, 1, 1)});
    // The scale's id is taken first so that its single band, from 0 at 10 %, can point at it.
    const int dod = w.key();
    w.exec("insert into dod (id, from_date) values (?, ?)", {dod, QDate(2008, 1, 1)});
    w.exec("insert into dod_l_percents (id, over_suma, dod_id, m_y, suma, percent) values (?, 0, ?, 1, 0, 10)", {w.key(), dod});

    // Four version headers, all from 2019; every row the loop writes hangs on one of them.
    const int map = w.key(), perc = w.key(), methods = w.key(), ciphers = w.key();
    w.exec("insert into ins_pay_bruto_sal_date (id, from_date) values (?, ?)", {map, QDate(2019, 1, 1)});
    w.exec("insert into ins_pay_bruto_sal_p (id, from_date) values (?, ?)", {perc, QDate(2019, 1, 1)});
    w.exec("insert into additions (id, from_date) values (?, ?)", {methods, QDate(2019, 1, 1)});
    w.exec("insert into pay_type_ciphers (id, from_date) values (?, ?)", {ciphers, QDate(2019, 1, 1)});
    // {contribution, group, code, employer %, worker %, programme}
    const QList<QVariantList> funds = {{kDoo, 1, "582020", 8.22, 6.58, 6}, {kDzpo, 3, "582040", 2.8, 2.2, 3},
                                       {kZov, 5, "582030", 4.8, 3.2, 4}};
    // Each entry is read by position: f[1] group, f[2] payment code, f[3] and f[4] the employer
    // and worker percents, f[5] the programme number.
    for (const QVariantList& f : funds) {
        const int id = f[0].toInt(), n = f[5].toInt();
        w.exec("update or insert into insurance_payments (id, name) values (?, 'вноска') matching (id)", {id});
        w.exec("update or insert into payment_types (id, name, gr) values (?, 'плащане', ?) matching (id)", {id, f[1]});
        w.exec("insert into pay_type_ciphers_l (id, cipher, percent, payment_type_id, pay_type_ciphers_id, acc, short_name)"
               " values (?, ?, 0, ?, ?, 'BG80BNBG96611020345678', 'вноски')", {w.key(), f[2], id, ciphers});
        // One booking line per contribution, kept so that both insurance types below point at it.
        const int line = w.key();
        w.exec("insert into insurance_pay_bruto_salary (id, noi_e, noi_w, ins_pay_bruto_sal_date_id, insurance_payment_id)"
               " values (?, 1, 1, ?, ?)", {line, map, id});
        // Both civil contracts and the self-insured book the contribution into the same payment
        // type.
        for (int it : {int(kCivil), int(kSelf)})
            w.exec("insert into ins_pay_bruto_salary_l_ci (id, ins_pay_bruto_salary_id, insurance_type_id, payment_type_id)"
                   " values (?, ?, ?, ?)", {w.key(), line, it, id});
        w.exec("insert into ins_pay_bruto_sal_p_l (id, ins_pay_bruto_sal_p_id, insurance_payment_id, percent_employer,"
               " percent_worker) values (?, ?, ?, ?, ?)", {w.key(), perc, id, f[3], f[4]});
        const int al = w.key();
        w.exec("insert into additions_l (id, add_type_id, addition_id, name, add_type_calc_id) values (?, 1, ?, 'основа', 1)",
               {al, methods});
        // Programme columns are named from f[5]: for kDoo, which has 6, they are PE6, PW6, SE6 and
        // SW6.
        w.exec("insert into additions_l_ins_pay (id, perc_e, perc_w, sum_e, sum_w, prog_name, addition_l_id, insurance_payment_id)"
               " values (?, ?, ?, ?, ?, 'програма', ?, ?)",
               {w.key(), QStringLiteral("PE%1").arg(n), QStringLiteral("PW%1").arg(n), QStringLiteral("SE%1").arg(n),
                QStringLiteral("SW%1").arg(n), al, id});
    }
}

// The tab number is the id as text, so kPerson gets "950100"; a repeated call overwrites the same
// person.
inline void addPerson(Writer& w, int id = kPerson)
{
    w.exec("update or insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
           " education_id, speciality_id, birthday, sex_id, sal_in_bank, lk_number, lk_date, lk_from)"
           " values (?, ?, 'Мария', 'Петрова', 'Иванова', '8001010000', 0, ?, 1000, 'ул. Шипка 1', ?, ?, '1980-01-01', 1, 0,"
           " '123456789', '2015-05-05', 'МВР София') matching (id)",
           {id, QString::number(id), calcsheet::kCity, calcsheet::kEducation, calcsheet::kSpeciality});
}

// A civil contract of the person for the period, of `suma`.
inline void addContract(Writer& w, int id, const QDate& from, const QDate& to, double suma = 400, int number = 1,
                        int person = kPerson)
{
    // The contract date, the start and the entry date all take `from`, and the insurance type is
    // always kCivil.
    w.exec("insert into fee_contracts (id, person_id, contract_number, contract_date, from_date, to_date, about, suma,"
           " insurance_type_id, enter_date) values (?, ?, ?, ?, ?, ?, 'Ремонт на покрива', ?, ?, ?)",
           {id, person, number, from, from, to, suma, kCivil, from});
}

} // namespace feefixture
