/*
 * Builds a test company either in a new embedded database it owns or through a transaction
 * borrowed from elsewhere. Both paths run fill, which writes the engine's generated rates, empties
 * sheets, lines and payment codes, and writes five payment codes of its own. It then sends each
 * fund to payment type 9000 + f, adds banks, a department and the single company row, and commits.
 * person, sheet and line then add rows with ids from key(). commit makes them visible: the owned
 * transaction is committed and restarted, while a borrowed one is committed with retaining so the
 * caller's transaction stays usable.
 */
#pragma once
// A small company for the payments tests: the generated rate tables of the engine's
// fixture (funds booked into SE6/SW6 state insurance, SE2 ГВРС, SE3/SW3 supplementary
// pension, SE4/SW4 health, SE9 accident fund), payment codes of its own, two banks, and
// helpers to add persons, sheets and lines with chosen amounts. Nothing is calculated:
// every amount of a line is the one the test writes.
#include "../bench/calc_sheet_data.h"

#include "db/fb.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QDate>
#include <QVariantMap>

#include <memory>

namespace paytest {

// Payment types of the fixture, one per fund.
enum : int { kPtDoo = 9001, kPtGvrs = 9002, kPtDzpo = 9003, kPtZo = 9004, kPtTzpb = 9005 };
// Bank and department ids are fixed so that tests can name them in arguments and compare against
// them.
enum : int { kBankA = 9101, kBankB = 9102, kDeptOther = 9201 };

// Valid IBANs (ISO 13616 check digits).
inline const char* kCompanyIban = "BG80BNBG96611020345678";
// Written into the company row as d_account, next to kCompanyIban as its account.
inline const char* kTaxIban = "BG88BNBG96618000195001";
inline const char* kIbanA = "BG18RZBB91550123456789";
inline const char* kIbanB = "BG21STSA93000012345678";

class Company {
public:
    // A new database of its own in `folder`.
    explicit Company(const testsupport::TempFolder& folder)
        : db(CreateDatabase(testsupport::embeddedParams(folder))), own(std::make_unique<FbTransaction>(*db)), t(own.get())
    {
        // Started before fill, because every exec in fill goes through t.
        t->start();
        fill();
    }
    // The same company written through a transaction of a database opened elsewhere.
    explicit Company(FbTransaction& borrowed) : t(&borrowed)
    {
        // A borrowed transaction may already be running, so it is only started if needed.
        t->ensureStarted();
        fill();
    }

    void fill()
    {
        // The generated data comes first; the deletes after it remove its sheets, lines and
        // payment codes, so only the rows the test writes remain.
        calcsheet::generate(*t, 0);
        exec("delete from month_data");
        exec("delete from vedo");
        exec("delete from pay_type_ciphers_l");
        exec("delete from pay_type_ciphers");
        // The five arrays run in parallel: entry i becomes payment type kPtDoo + i, with percent
        // 1.0 + i, which is 1 to 5.
        const char* names[] = {"Държавно обществено осигуряване", "Гарантирани вземания", "Допълнително пенсионно",
                               "Здравно осигуряване", "Трудова злополука"};
        const int groups[] = {1, 1, 3, 5, 1};
        const char* codes[] = {"551111", "551111", "581111", "561111", "551111"};
        const char* accs[] = {"BG97BNBG96618000112001", "BG97BNBG96618000112001", "BG65BNBG96618000111801",
                              "BG16BNBG96618000112101", "BG97BNBG96618000112001"};
        const char* shortNames[] = {"ДОО", "ДОО", "ДЗПО", "Здравно осигуряване", "ДОО"};
        // One version dated 2008-01-01 holds all five code lines.
        const int version = key();
        exec("insert into pay_type_ciphers (id, from_date) values (?, '2008-01-01')", {version});
        for (int i = 0; i < 5; ++i) {
            exec("update or insert into payment_types (id, name, gr) values (?, ?, ?) matching (id)",
                 {kPtDoo + i, QString::fromUtf8(names[i]), groups[i]});
            exec("insert into pay_type_ciphers_l (id, cipher, percent, payment_type_id, pay_type_ciphers_id, acc, short_name)"
                 " values (?, ?, ?, ?, ?, ?, ?)",
                 {key(), QLatin1String(codes[i]), 1.0 + i, kPtDoo + i, version, QLatin1String(accs[i]),
                  QString::fromUtf8(shortNames[i])});
        }
        // Fund f books into payment type 9000 + f.
        exec(QStringLiteral("update ins_pay_bruto_salary_l_ci ci set payment_type_id = 9000 + (select s.insurance_payment_id - %1"
                            " from insurance_pay_bruto_salary s where s.id = ci.ins_pay_bruto_salary_id)")
                 .arg(int(calcsheet::kFund)));
        exec("update or insert into banks (id, name, bic, type_export) values (?, 'Райфайзенбанк', 'RZBBBGSF', 5)"
             " matching (id)", {kBankA});
        exec("update or insert into banks (id, name, bic, type_export) values (?, 'Банка ДСК', 'STSABGSF', 2) matching (id)",
             {kBankB});
        exec("update or insert into departaments (id, name) values (?, 'склад') matching (id)", {kDeptOther});
        // Deleted first, so the insert below leaves exactly one company, with id 1.
        exec("delete from company");
        exec("insert into company (id, name, bulstat, bank_id, account, tp_noi, d_bank_id, d_account, cash, clerk,"
             " cipher_dod, bos, bos_office) values (1, 'Веско ООД', '123456789', ?, ?, 'София', ?, ?, 'Мария Касиерова',"
             " 'Пенка Счетоводова', '110000', 'Иван Управителев', 'Управител')",
             {kBankA, QLatin1String(kCompanyIban), kBankA, QLatin1String(kTaxIban)});
        // Commits so that the fixture's rows are in place before any test adds its own.
        commit();
    }

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return SelectValue(*t, sql, params); }
    // Ids come from a counter, not from a database generator. They start at 8000000 and each call
    // gives the next one.
    int key() { return m_next++; }

    // A bankId of 0 means paid in cash: sal_in_bank is 0 and bank_id is null. An empty iban or tab
    // gives a null account or the id as tab number. For example, kBankA with kIbanA gives
    // sal_in_bank 1 and bank 9101.
    int person(const QString& name, const QString& family, const QString& egn, int bankId = 0, const QString& iban = {},
               const QString& tab = {})
    {
        const int id = key();
        exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
             " education_id, speciality_id, birthday, sex_id, sal_in_bank, bank_id, account)"
             " values (?, ?, ?, 'Петров', ?, ?, 0, ?, 1000, 'ул. 1', ?, ?, '1980-01-01', 1, ?, ?, ?)",
             {id, tab.isEmpty() ? QString::number(id) : tab, name, family, egn, int(calcsheet::kCity),
              int(calcsheet::kEducation), int(calcsheet::kSpeciality), bankId ? 1 : 0,
              bankId ? QVariant(bankId) : QVariant(), iban.isEmpty() ? QVariant() : QVariant(iban)});
        return id;
    }

    // A number of 0 for either correction id, or an invalid date, is stored as null; stat is
    // always 1.
    int sheet(const QDate& month, int kind, int number = 1, int correctVedo = 0, int correctFrom = 0,
              const QDate& dat = {})
    {
        const int id = key();
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat, correct_vedo_id, correct_from_vedo_id, dat)"
             " values (?, ?, ?, ?, 1, ?, ?, ?)",
             {id, month, kind, number, correctVedo ? QVariant(correctVedo) : QVariant(),
              correctFrom ? QVariant(correctFrom) : QVariant(), dat.isValid() ? QVariant(dat) : QVariant()});
        return id;
    }

    // A line with the given columns; the insurance type is the worker's and the department
    // the fixture's unless given.
    int line(int sheetId, int personId, const QVariantMap& values)
    {
        const int id = key();
        QStringList cols{QStringLiteral("ID"), QStringLiteral("PERSON_ID"), QStringLiteral("VEDO_ID")};
        QVariantList params{id, personId, sheetId};
        QVariantMap all{{QStringLiteral("INSURANCE_TYPE_ID"), int(calcsheet::kItWorker)},
                        {QStringLiteral("DEPARTAMENT_ID"), int(calcsheet::kDept)},
                        {QStringLiteral("OFFICE_ID"), int(calcsheet::kOffice) + 5},
                        {QStringLiteral("IN_BANK"), 0}};
        // A given value replaces the default with the same key. Keys must match exactly, so
        // "in_bank" would add a second column instead of overriding IN_BANK.
        for (auto it = values.begin(); it != values.end(); ++it) all[it.key()] = it.value();
        // QVariantMap iterates sorted by key, so the column order is alphabetical. Each column and
        // its value are appended in the same pass, which keeps the two lists aligned.
        for (auto it = all.begin(); it != all.end(); ++it) {
            cols << it.key();
            params << it.value();
        }
        QStringList marks;
        // One placeholder per column, including the three fixed ones.
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        exec(QStringLiteral("insert into month_data (%1) values (%2)").arg(cols.join(','), marks.join(',')), params);
        return id;
    }

    void commit()
    {
        // Only a transaction the object started itself is ended and restarted; a borrowed one is
        // kept open for its owner.
        if (own) {
            t->commit();
            t->start();
        } else {
            t->commitRetaining();
        }
    }

    // Declared in this order because the owning constructor builds own from *db and t from
    // own.get(). In the borrowed case db and own stay empty and t points at the caller's
    // transaction.
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> own;
    FbTransaction* t;

private:
    int m_next = 8000000;
};

}
