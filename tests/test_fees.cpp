// Fees under civil contracts and self-insured amounts: the calculation worked by hand
// over rates built in the test, then the same through the store on an embedded database
// (rates read by date, insured days from the calendar, rows without a contract, the
// month's recalculation, numbers that stay unique with two transactions).
#include "fee_fixture.h"
#include "fee_calc.h"
#include "fee_contributions.h"
#include "fee_store.h"
#include "recap_file.h"
#include "certificate_figures.h"

#include "db/errors.h"
#include "files/atomic_file.h"
#include "schema/create_database.h"
#include "text/text_utils.h"
#include "testsupport.h"

#include <QtTest>

using namespace fees;
using namespace feefixture;
using namespace testsupport;

Q_DECLARE_METATYPE(FeeRow)

namespace {

QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// ДОО 8.22/6.58 % in programme 6, ДЗПО 2.8/2.2 % in 3, ЗОВ 4.8/3.2 % in 4; groups 1, 3, 5.
FeeRates rates2020()
{
    // The calendar and limits for March 2020: minimum wage 610 and insurable income between 560
    // and 3000. Advance tax is 10 %. The month and the contract both have 22 working days, so the
    // contract covers every working day unless a test narrows it.
    FeeRates r;
    r.monthEnd = d("2020-03-31");
    r.minWage = 610;
    r.maxIns = 3000;
    r.minIns = 560;
    r.advanceTaxPercent = 10;
    r.monthWorkingDays = 22;
    r.contractWorkingDays = 22;
    // Each tuple holds payment type, group, employer percent, worker percent and programme. The
    // programme number becomes the suffix of four field names, so programme 6 gives PE6, PW6, SE6
    // and SW6. The tests read these back as pe[6], pw[6], se[6] and sw[6].
    const QList<std::tuple<int, int, double, double, int>> funds = {{1, 1, 8.22, 6.58, 6}, {2, 3, 2.8, 2.2, 3}, {3, 5, 4.8, 3.2, 4}};
    for (const auto& [type, group, employer, worker, n] : funds) {
        const QString s = QString::number(n);
        r.contributions.push_back({employer, worker, {{"PE" + s, "PW" + s, "SE" + s, "SW" + s, 1}}});
        r.paymentGroups.insert(type, group);
        // Ties each payment type to the worker-side and employer-side sum names of its programme.
        r.recap.push_back({type, "SW" + s, "SE" + s});
    }
    // A flat income tax of one tenth, rounded to cents: a base of 264.06 gives 26.41.
    r.incomeTax = [](double x) { return Round2(x / 10); };
    return r;
}

// Builds a civil-contract fee for March 2020 with person and contract id 1, which the calculation
// then fills in. The declared flag goes to setDeclaredWithholding, and the advance-tax cases
// switch it.
FeeRow fee(double suma, double perc, double insIncome, double taxablePart, bool elsewhere, const QDate& paid, bool declared = false)
{
    FeeRow row;
    row.personId = 1;
    row.feeContractId = 1;
    row.forMonth = d("2020-03-01");
    row.feesDate = paid;
    row.suma = suma;
    row.percExpence = perc;
    row.insuranceIncome = insIncome;
    row.taxablePart = taxablePart;
    row.insElsewhere = elsewhere;
    row.setDeclaredWithholding(declared);
    return row;
}

// Builds a self-insured amount of insurance type 2. The personal-work flag is carried in
// insElsewhere and the pay for that work in taxWithDod; the tax cases read that pay as the income
// to tax.
FeeRow selfInsured(double suma, const QDate& month, bool personalWork = false, double personalPay = 0)
{
    FeeRow row;
    row.typ = SelfInsurance;
    row.personId = 1;
    row.insuranceTypeId = 2;
    row.forMonth = month;
    row.suma = suma;
    row.insElsewhere = personalWork;
    row.taxWithDod = personalPay;
    return row;
}

} // namespace

class TestFees : public QObject {
    Q_OBJECT

    TempFolder folder;
    // One embedded database, created once and shared by every test; each test keeps its rows apart
    // by working in its own transaction.
    std::unique_ptr<FbDatabase> db;

    // A fresh transaction over the fixture: the person, a contract for March 2020.
    std::unique_ptr<FbTransaction> fixture()
    {
        // Every call starts a new transaction and writes the fee rates, the person and contract
        // kContract running from 10 to 20 March 2020. Other transactions see these rows only once
        // this one commits.
        auto t = std::make_unique<FbTransaction>(*db);
        t->start();
        Writer w(*t, 960000);
        addFeeRates(w);
        addPerson(w);
        addContract(w, kContract, d("2020-03-10"), d("2020-03-20"));
        return t;
    }

private Q_SLOTS:
    // Runs once, before any other slot, placing the database inside the temporary folder.
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }

    void feeAccount_data()
    {
        QTest::addColumn<FeeRow>("row");
        // expenses, taxable income, ДОО, ДЗПО, ЗОВ, all contributions, tax base, tax, to pay
        QTest::addColumn<QVector<double>>("expected");
        // Worked case: 400 less 25 % gives expenses 100. Insured elsewhere, so the 300 is charged
        // at 6.58, 2.2 and 3.2 %: 19.74 + 6.6 + 9.6 = 35.94. The tax base is 300 − 35.94 = 264.06,
        // the tax 26.41, and 400 − 35.94 − 26.41 = 337.65 is paid.
        QTest::newRow("400 with 25 %, insured elsewhere: contributions by group")
            << fee(400, 25, 300, 300, true, d("2020-03-15"))
            << QVector<double>{100, 300, 19.74, 6.6, 9.6, 35.94, 264.06, 26.41, 337.65};
        // Not insured elsewhere, and 300 is under the 610 minimum wage, so contributions stay 0.
        // The whole 300 is taxed at 30 and 400 − 30 = 370 is paid.
        QTest::newRow("insurable income below the minimum wage: no contributions")
            << fee(400, 25, 300, 300, false, d("2020-03-15")) << QVector<double>{100, 300, 0, 0, 0, 0, 300, 30, 370};
        // In the 2014 and 2016 cases the contributions on 600 are 39.48 + 13.2 + 19.2 = 71.88.
        // When advance tax is withheld, 600 − 71.88 = 528.12 is taxed at 52.81. Only the payment
        // date and the declared flag decide whether that happens.
        QTest::newRow("paid 15.11.2014: no advance tax even when declared")
            << fee(1000, 40, 600, 600, true, d("2014-11-15"), true)
            << QVector<double>{400, 600, 39.48, 13.2, 19.2, 71.88, 0, 0, 928.12};
        QTest::newRow("paid 15.11.2016 without the declaration: no advance tax")
            << fee(1000, 40, 600, 600, true, d("2016-11-15")) << QVector<double>{400, 600, 39.48, 13.2, 19.2, 71.88, 0, 0, 928.12};
        QTest::newRow("paid 15.11.2016 with the declaration: taxed")
            << fee(1000, 40, 600, 600, true, d("2016-11-15"), true)
            << QVector<double>{400, 600, 39.48, 13.2, 19.2, 71.88, 528.12, 52.81, 875.31};
        QTest::newRow("paid 15.09.2016: taxed without a declaration")
            << fee(1000, 40, 600, 600, true, d("2016-09-15")) << QVector<double>{400, 600, 39.48, 13.2, 19.2, 71.88, 528.12, 52.81, 875.31};
        // A taxable part of 50 is below the 71.88 of contributions, so the tax base is held at 0
        // rather than going negative.
        QTest::newRow("contributions above the taxable part: no negative tax")
            << fee(1000, 40, 600, 50, true, d("2020-03-15")) << QVector<double>{400, 600, 39.48, 13.2, 19.2, 71.88, 0, 0, 928.12};
        // The 5000 insurable is cut to the 3000 maximum, giving 197.4 + 66 + 96 = 359.4. The tax
        // base is 6000 − 359.4 = 5640.6, the tax 564.06, and 5076.54 is paid.
        QTest::newRow("insurable income above the maximum is cut to it")
            << fee(6000, 0, 5000, 6000, false, d("2020-03-15"))
            << QVector<double>{0, 6000, 197.4, 66, 96, 359.4, 5640.6, 564.06, 5076.54};
    }

    void feeAccount()
    {
        QFETCH(FeeRow, row);
        QFETCH(QVector<double>, expected);
        // An empty string means no warning; refusals arrive as AppError instead of as text.
        QCOMPARE(CalcFee(row, rates2020()), QString());
        const QVector<double> got{row.sumaExpence, row.taxableIncome, row.dooW, row.dzpoW, row.zovW, row.insurancesAllW,
                                  row.taxWithDod, row.dod, row.paySum};
        QCOMPARE(got, expected);
        // percDod takes the rates' advanceTaxPercent in every case, even where no tax is withheld.
        QCOMPARE(row.percDod, 10.0);
        QVERIFY(row.insuranceIncome <= 3000);
        // expected[5] is the total of contributions. When it is 0, all twenty worker and employer
        // programme sums must be null, not zero.
        if (expected[5] == 0) {
            for (int n = 1; n <= 20; ++n) QVERIFY(row.sw[n].isNull() && row.se[n].isNull());
        } else {
            // Each side in its programme, the employer's too.
            QCOMPARE(row.pe[6].toDouble(), 8.22);
            QCOMPARE(row.pw[6].toDouble(), 6.58);
            // The employer side is charged on the insurable income after the cut. The capped row
            // gives 3000 × 8.22 % = 246.6, the 300 rows 24.66 and the 600 rows 49.32.
            QCOMPARE(row.se[6].toDouble(), Round2(8.22 * row.insuranceIncome / 100));
            QCOMPARE(row.sw[6].toDouble(), expected[2]);
        }
    }

    void insuredDays_data()
    {
        QTest::addColumn<double>("suma");
        QTest::addColumn<int>("contractDays");
        QTest::addColumn<bool>("covers");
        QTest::addColumn<int>("workDays");
        QTest::addColumn<bool>("warned");
        // 22 working days, minimum wage 610: 27.73 a day.
        QTest::newRow("paid above the daily minimum for each day") << 400.0 << 9 << true << 9 << false;
        // 200 spread over 9 days is under the daily minimum, so insured days are 22 × 200 / 610 =
        // 7.21, cut to 7.
        QTest::newRow("paid less: the whole part of 22 x 200 / 610") << 200.0 << 9 << true << 7 << false;
        // 100 over 2 days is 50 a day, above 27.73, so both days count.
        QTest::newRow("two days paid above the daily minimum") << 100.0 << 2 << true << 2 << false;
        // With no contract days and no cover, CalcFee returns a warning text and leaves 0 insured
        // days.
        QTest::newRow("contract outside the month: warned") << 400.0 << 0 << false << 0 << true;
    }

    void insuredDays()
    {
        QFETCH(double, suma);
        QFETCH(int, contractDays);
        QFETCH(bool, covers);
        QFETCH(int, workDays);
        QFETCH(bool, warned);
        FeeRates rates = rates2020();
        // Only the contract's side changes. The month keeps 22 working days, which row.days must
        // report in every case.
        rates.contractWorkingDays = contractDays;
        rates.contractCoversMonth = covers;
        FeeRow row = fee(suma, 25, 0, 0, false, d("2020-03-15"));
        QCOMPARE(!CalcFee(row, rates).isEmpty(), warned);
        QCOMPARE(row.days, 22);
        QCOMPARE(row.workDays, workDays);
    }

    void refusalsAndMissingMaximum()
    {
        FeeRow noContract = fee(400, 25, 300, 300, false, d("2020-03-15"));
        noContract.feeContractId = QVariant();
        FeeRow noSum = fee(0, 25, 300, 300, false, d("2020-03-15"));
        // A missing contract id and a zero sum are each refused with an AppError carrying the
        // message shown to the user.
        for (auto [row, message] : {std::pair{noContract, "Изберете договор!"}, std::pair{noSum, "Въведете сума!"}}) {
            try {
                CalcFee(row, rates2020());
                QFAIL("calculated");
            } catch (const AppError& e) {
                QCOMPARE(e.message(), QString::fromUtf8(message));
            }
        }
        // Without a maximum in force the typed amounts stay as typed: the calculation stops.
        FeeRates none = rates2020();
        // A maximum of 0 counts as no maximum in force for the month.
        none.maxIns = 0;
        FeeRow typed = fee(400, 25, 300, 300, true, d("2020-03-15"));
        FeeRow self = selfInsured(900, d("2020-03-01"));
        try {
            CalcFee(typed, none);
            QFAIL("calculated");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Няма въведен максимален осигурителен доход към 31.03.2020!"));
        }
        QVERIFY_THROWS_EXCEPTION(AppError, CalcSelfInsurance(self, none));
        // The refusals left the rows untouched: the typed 300 insurable income and the 900
        // self-insured amount were cut to no limit.
        QCOMPARE(typed.insuranceIncome, 300.0);
        QCOMPARE(self.suma, 900.0);
    }

    void selfInsurance_data()
    {
        QTest::addColumn<FeeRow>("row");
        // stored amount, ДОО, ДЗПО, ЗОВ, all contributions, taxable part, tax
        QTest::addColumn<QVector<double>>("expected");
        // Self-insured amounts are held between 560 and 3000, and only the worker rates apply:
        // 3000 × 6.58 % = 197.4, × 2.2 % = 66 and × 3.2 % = 96.
        QTest::newRow("above the maximum: the maximum")
            << selfInsured(3500, d("2020-03-01")) << QVector<double>{3000, 197.4, 66, 96, 359.4, 0, 0};
        // 400 is raised to 560: 36.85 + 12.32 + 17.92 = 67.09.
        QTest::newRow("below the minimum: the minimum")
            << selfInsured(400, d("2020-03-01")) << QVector<double>{560, 36.85, 12.32, 17.92, 67.09, 0, 0};
        // Pay for personal work is taxed only from January 2010: 1000 − 67.09 = 932.91 at 10 %
        // gives 93.29. A pay of 50, below the contributions, gives 0 rather than a negative base.
        QTest::newRow("December 2009 with pay for personal work: no tax")
            << selfInsured(560, d("2009-12-01"), true, 1000) << QVector<double>{560, 36.85, 12.32, 17.92, 67.09, 0, 0};
        QTest::newRow("January 2010: taxed on the pay less contributions")
            << selfInsured(560, d("2010-01-01"), true, 1000) << QVector<double>{560, 36.85, 12.32, 17.92, 67.09, 932.91, 93.29};
        QTest::newRow("pay for personal work below the contributions: nothing taxed")
            << selfInsured(560, d("2020-03-01"), true, 50) << QVector<double>{560, 36.85, 12.32, 17.92, 67.09, 0, 0};
    }

    void selfInsurance()
    {
        QFETCH(FeeRow, row);
        QFETCH(QVector<double>, expected);
        row.sw[25] = 5.0;   // programmes above 20 are not the calculation's to clear
        // Set beforehand to show that the self-insured calculation leaves the amount to pay alone.
        row.paySum = 12.5;
        CalcSelfInsurance(row, rates2020());
        const QVector<double> got{row.suma, row.dooW, row.dzpoW, row.zovW, row.insurancesAllW, row.taxablePart, row.dod};
        QCOMPARE(got, expected);
        // The stored insurable income equals the amount after it was held to the limits.
        QCOMPARE(row.insuranceIncome, row.suma);
        QCOMPARE(row.pw[6].toDouble(), 6.58);
        // Self-insured rows carry the worker rate but neither an employer rate nor an employer
        // sum.
        QVERIFY(row.pe[6].isNull() && row.se[6].isNull());
        QCOMPARE(row.sw[25].toDouble(), 5.0);
        QCOMPARE(row.paySum, 12.5);
    }

    void selfInsuranceRefusals()
    {
        FeeRow noType = selfInsured(560, d("2020-03-01"));
        noType.insuranceTypeId = QVariant();
        // SelfInsuranceRefusal returns nothing when the row may be calculated. Otherwise it
        // returns a refusal holding the message and the field name.
        QCOMPARE(SelfInsuranceRefusal(noType, true)->message, QStringLiteral("Липсва вид осигурен!"));
        FeeRow noDate = selfInsured(560, d("2020-03-01"), true, 900);
        // Personal work with pay but no feesDate is refused only when the second argument is true.
        QCOMPARE(SelfInsuranceRefusal(noDate, true)->message, QStringLiteral("Въведете дата!"));
        QVERIFY(!SelfInsuranceRefusal(noDate, false));
        FeeRow noPerson = selfInsured(560, d("2020-03-01"));
        noPerson.personId = QVariant();
        // A missing person is reported by its field name.
        QCOMPARE(SelfInsuranceRefusal(noPerson, true)->field, QStringLiteral("PERSON_ID"));
    }

    // ---- through the store

    void storeCalculatesFromTheDatabase()
    {
        auto t = fixture();
        // The store reads the rates and the working-day calendar from the database, not from
        // rates2020.
        FeeStore store(*db, *t);
        FeeRow row = fee(400, 25, 300, 300, true, d("2020-03-15"));
        row.personId = kPerson;
        row.feeContractId = kContract;
        QCOMPARE(store.Calculate(row), QString());
        store.Save(row);
        const FeeRow back = *store.Load(row.id);
        // These are the same figures as the hand-worked case. se[4] is the ЗОВ employer side, 300
        // × 4.8 % = 14.4.
        QCOMPARE(back.insurancesAllW, 35.94);
        QCOMPARE(back.paySum, 337.65);
        QCOMPARE(back.se[4].toDouble(), 14.4);
        // March 2020 without the 3rd: 21 working days; 10th to 20th: 9; 400 / 9 is above 610 / 21.
        QCOMPARE(back.days, 21);
        QCOMPARE(back.workDays, 9);
        // The fixture gives the percentages 25 and 40 for 2020 and none for 2018.
        QCOMPARE(store.ExpensePercents(2020), (QVector<double>{25, 40}));
        QVERIFY(store.ExpensePercents(2018).isEmpty());

        // A contract ending before the month: warned, not silently nothing.
        Writer w(*t, 970000);
        // Written in the same transaction, so the store sees this contract, which runs through
        // January only.
        addContract(w, kContract + 1, d("2020-01-01"), d("2020-01-31"), 100, 2);
        row.feeContractId = kContract + 1;
        QVERIFY(store.Calculate(row).contains(QStringLiteral("не обхваща месеца")));
        // The warning comes with 0 insured days rather than leaving the earlier 9.
        QCOMPARE(row.workDays, 0);
    }

    void selfInsuredRowsNeedNoContract()
    {
        auto t = fixture();
        FeeStore store(*db, *t);
        // 3500 with pay of 2000 for personal work, paid on 10.04.2020.
        FeeRow row = selfInsured(3500, d("2020-03-01"), true, 2000);
        row.personId = kPerson;
        row.insuranceTypeId = kSelf;
        row.feesDate = d("2020-04-10");
        store.Calculate(row);
        store.Save(row);
        const FeeRow back = *store.Load(row.id);
        // The self-insured row is stored and read back with no contract id.
        QVERIFY(back.feeContractId.isNull());
        QCOMPARE(back.suma, 3000.0);
        // 2000 less the 359.4 of contributions on the 3000 maximum gives 1640.6.
        QCOMPARE(back.taxablePart, 1640.6);
        QCOMPARE(back.dod, 164.06);   // 10 % of the scale in the database
    }

    void monthRecalculatedAsOneUnit()
    {
        auto t = fixture();
        FeeStore store(*db, *t);
        FeeRow a = fee(400, 25, 300, 300, true, d("2020-03-15"));
        a.personId = kPerson;
        a.feeContractId = kContract;
        store.Save(a);   // stored uncalculated
        FeeRow b = selfInsured(100, d("2020-03-01"));
        b.personId = kPerson;
        b.insuranceTypeId = kSelf;
        store.Save(b);
        // The rows are committed, and the transaction restarted, before the month is recalculated.
        t->commit();
        t->start();

        // Any date in March selects the whole month. The fee is recalculated to 337.65, and the
        // self-insured 100 is raised to the 560 minimum.
        const MonthCalcResult result = store.CalculateMonth(d("2020-03-15"));
        QCOMPARE(result.feeAccounts, 1);
        QCOMPARE(result.selfInsured, 1);
        QCOMPARE(store.Load(a.id)->paySum, 337.65);
        QCOMPARE(store.Load(b.id)->suma, 560.0);

        // One fee that cannot be calculated leaves every row of the month as it was.
        ExecSQL(*t, "update FEES set SUMA = 800 where ID = ?", {a.id});
        ExecSQL(*t, "update FEES set INSURANCE_TYPE_ID = null where ID = ?", {b.id});
        t->commitRetaining();
        try {
            store.CalculateMonth(d("2020-03-01"));
            QFAIL("calculated");
        } catch (const AppError& e) {
            QVERIFY(e.message().endsWith(QStringLiteral("Липсва вид осигурен!")));
        }
        // The fee still pays 337.65, not a figure based on 800, so refusing the self-insured row
        // stopped the fee's recalculation too.
        QCOMPARE(store.Load(a.id)->paySum, 337.65);
        t->rollback();
    }

    void recapitulationAndOrdersOfAMonth()
    {
        auto t = fixture();
        // Writes the company's account and the payment codes the orders use. "update or insert …
        // matching (ID)" lets the statement run whether or not the row exists.
        ExecSQL(*t, "update or insert into COMPANY (ID, NAME, D_ACCOUNT, CIPHER_DOD, CIPHER_DOD_H) values "
                    "(1, 'Веск ООД', 'BG18BNBG96618000123456', '110000', '119000') matching (ID)");
        FeeStore store(*db, *t);
        FeeRow a = fee(400, 25, 300, 300, true, d("2020-03-15"));
        a.personId = kPerson;
        a.feeContractId = kContract;
        FeeRow b = selfInsured(3500, d("2020-03-01"), true, 2000);
        b.personId = kPerson;
        b.insuranceTypeId = kSelf;
        b.feesDate = d("2020-04-10");
        // A copy moved to April, which the March totals must ignore.
        FeeRow other = b;   // another month takes no part
        other.forMonth = d("2020-04-01");
        for (FeeRow* r : {&a, &b, &other}) {
            store.Calculate(*r);
            store.Save(*r);
        }

        // Both kinds by the payment types of their insurance types: employer's part from the fee only.
        const ContributionTotals totals = FeeContributionTotals(*t, d("2020-03-01"));
        // Worker sums add the fee to the self-insured amount: 19.74 + 197.4 = 217.14, 6.6 + 66 =
        // 72.6 and 9.6 + 96 = 105.6. Employer sums come from the fee's 300 alone: 24.66, 8.4 and
        // 14.4.
        const QList<std::tuple<int, double, double>> expected{{kDoo, 217.14, 24.66}, {kDzpo, 72.6, 8.4}, {kZov, 105.6, 14.4}};
        for (const auto& [type, sw, se] : expected) {
            const PaymentTypeTotal* row = totals.find(type);
            QVERIFY(row);
            QCOMPARE(row->sw, sw);
            QCOMPARE(row->se, se);
            QCOMPARE(row->sall, Round2(sw + se));
        }
        // The month's tax is the fee's 26.41 plus the self-insured 164.06.
        QCOMPARE(FeeTax(*t, d("2020-03-01")), 190.47);

        const BudgetOrders orders = FeeBudgetOrders(*t, d("2020-03-01"));
        QStringList got;
        for (const PaymentOrder& o : orders.orders) got << o.paycod + QLatin1Char(' ') + QString::number(o.amount, 'f', 2) + QLatin1Char(' ') + o.osn;
        // The tax order takes its code from CIPHER_DOD_H. Each contribution order carries a fund's
        // worker plus employer total: 217.14 + 24.66 = 241.80, 105.6 + 14.4 = 120.00 and 72.6 +
        // 8.4 = 81.00.
        QCOMPARE(got, (QStringList{"119000 190.47 ДОД граждански договори", "582020 241.80 вноски", "582030 120.00 вноски",
                                   "582040 81.00 вноски"}));
        // The account is COMPANY.D_ACCOUNT, and the period runs from the first to the last day of
        // March, written ddMMyyyy.
        QCOMPARE(orders.orders.front().acc, QStringLiteral("BG18BNBG96618000123456"));
        QCOMPARE(orders.orders.front().fromd, QStringLiteral("01032020"));
        QCOMPARE(orders.orders.front().tod, QStringLiteral("31032020"));
        // Rolled back so that neither the company row nor these fees reach later tests.
        t->rollback();
    }

    // A fee month's recapitulation saved as a text file, against the file kept with the
    // tests: a fee with a self-insured amount, a self-insured amount alone, a month with
    // nothing; the rows of the other months take no part. Read back, it gives the totals again.
    void recapFileOfAFeeMonth_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a fee and a self-insured amount") << d("2020-03-01") << "fees_2020_03.txt";
        QTest::newRow("self-insured alone, raised to the minimum") << d("2020-04-01") << "fees_2020_04_self_insured.txt";
        QTest::newRow("no fees: every code at 0.00") << d("2020-05-01") << "fees_2020_05_none.txt";
    }

    void recapFileOfAFeeMonth()
    {
        QFETCH(QDate, month);
        QFETCH(QString, expected);
        auto t = fixture();
        FeeStore store(*db, *t);
        FeeRow account = fee(400, 25, 300, 300, true, d("2020-03-15"));
        account.personId = kPerson;
        account.feeContractId = kContract;
        FeeRow march = selfInsured(560, d("2020-03-01"));
        // 400 is below the minimum, so Calculate raises April's amount to 560.
        FeeRow april = selfInsured(400, d("2020-04-01"));
        for (FeeRow* r : {&march, &april}) {
            r->personId = kPerson;
            r->insuranceTypeId = kSelf;
        }
        for (FeeRow* r : {&account, &march, &april}) {
            store.Calculate(*r);
            store.Save(*r);
        }
        // Every row saves the same three records; only the month chosen for the totals changes.
        const ContributionTotals totals = FeeContributionTotals(*t, month);
        const QByteArray bytes = RecapFileBytes(totals);
        // The expected files live in the source tree named by VESK_SOURCE_DIR, and the bytes must
        // match exactly.
        QCOMPARE(bytes, ReadWholeFile(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/recap/") + expected));
        const auto back = ParseRecapFile(bytes);
        QVERIFY(back);
        // Parsing the bytes back must give one entry for each payment type, each with the same
        // total.
        QCOMPARE(back->size(), totals.rows().size());
        for (const PaymentTypeTotal& r : *back) QCOMPARE(r.sall, totals.find(r.paymentTypeId)->sall);
        t->rollback();
    }

    // The yearly certificate of fees: summed in the currency of the year, a fee of a month
    // in leva paid in a euro year converted first.
    void yearCertificateInTheYearsCurrency_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("firstMonth");
        // paid, contributions, tax; in the currency of the year
        QTest::addColumn<QVector<double>>("expected");
        QTest::addColumn<bool>("converted");
        // In 2019 nothing is converted: 1000 + 500, contributions 105.75 + 50 = 155.75, tax 70.5 +
        // 20 = 90.5.
        QTest::newRow("2019, all in leva") << 2019 << d("2019-03-01") << QVector<double>{1500, 155.75, 90.5} << false;
        // 1000 лв. = 511.29 euro, 105.75 лв. = 54.07, 70.50 лв. = 36.05 (half up).
        QTest::newRow("2026, a fee of December 2025 paid in January")
            << 2026 << d("2025-12-01") << QVector<double>{1011.29, 104.07, 56.05} << true;
    }

    void yearCertificateInTheYearsCurrency()
    {
        QFETCH(int, year);
        QFETCH(QDate, firstMonth);
        QFETCH(QVector<double>, expected);
        QFETCH(bool, converted);
        FeeFigures first;
        first.forMonth = firstMonth;
        first.suma = 1000;
        first.dooW = 65.25;
        first.dzpoW = 16.5;
        first.zovW = 24;
        first.dod = 70.5;
        FeeFigures second;
        second.forMonth = QDate(year, 2, 1);
        second.suma = 500;
        second.dooW = 30;
        second.dzpoW = 10;
        second.zovW = 10;
        second.dod = 20;
        // The second figures always fall in February of the certificate's year, so only the first
        // can need converting. The 2026 totals are 511.29 + 500, 54.07 + 50 and 36.05 + 20.
        const FeeYearFigures y = FeeYearCertificate(year, {first, second});
        QCOMPARE((QVector<double>{y.suma, y.contributions, y.dod}), expected);
        QCOMPARE(y.money.converted, converted);
        // The currency of the year is the one of its December.
        QCOMPARE(y.money.currency, CurrencyOfMonth(year, 12));
    }

    void numbersStayUniqueWithTwoWorkstations()
    {
        {
            auto t = fixture();
            // Start number 5 is issued automatically from 100. It is committed here so that the
            // two later transactions both see it.
            ExecSQL(*t, "update or insert into START_NUMBERS (ID, NAME, AUTOMATIC, FROM_NUMBER) values (5, 'Сметки', 1, 100) matching (ID)");
            t->commit();
        }
        // Two transactions stand for two workstations, neither seeing the other's uncommitted
        // work.
        FbTransaction one(*db), two(*db);
        FeeStore first(*db, one), second(*db, two);
        QCOMPARE(first.IssueFeeNumber(), 100);   // the first number when there is none
        // The other's number is not committed yet: the second takes the next one.
        QCOMPARE(second.IssueFeeNumber(), 101);
        // After both commit, a third transaction goes on at 102.
        one.commit();
        two.commit();
        FbTransaction three(*db);
        FeeStore third(*db, three);
        QCOMPARE(third.IssueFeeNumber(), 102);
        three.rollback();

        // Civil contracts: the unique key refuses a second contract with the number.
        FbTransaction t(*db);
        t.start();
        FeeStore store(*db, t);
        int tries = 0;
        // The store function is called twice, and 3 is returned. A store refused on the unique key
        // therefore leads to a new number from the first function.
        const int number = StoreWithFreshNumber([&] { return store.NextFeeContractNumber(1); },
                                                [&](int n) {
                                                    ++tries;
                                                    // Each try writes through a Writer with its own
                                                    // number.
                                                    Writer w(t, 980000 + tries);
                                                    // Another workstation took 2 just before.
                                                    if (tries == 1) addContract(w, 990001, d("2020-03-01"), d("2020-03-31"), 10, n);
                                                    addContract(w, 990010 + tries, d("2020-03-01"), d("2020-03-31"), 10, n);
                                                });
        QCOMPARE(tries, 2);
        QCOMPARE(number, 3);
        t.rollback();
    }
};

QTEST_GUILESS_MAIN(TestFees)
#include "test_fees.moc"
