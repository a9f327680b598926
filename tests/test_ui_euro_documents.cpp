// The pay documents of the change to the euro on a new database, calculated by the engine:
// a January 2026 pay slip of a contract signed in leva (2000 leva read as 1022.59 euro, net
// 793.51 euro) and the payment orders of that sheet in euro, and the orders of the December
// 2025 sheet paid on 9 January 2026, converted person by person. The slip and the order forms
// are drawn as pictures (VESK_SCREENSHOTS) for a person to look at.
#include "budget_orders.h"
#include "calc_sheet.h"
#include "pay_slips.h"

#include "money/currency.h"
#include "report/report.h"
#include "report/report_paint.h"
#include "schema/create_database.h"
#include "testsupport.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QDir>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr int kEmployeeBornAfter1959 = 71;

// Writes a picture of the form's first page only when VESK_SCREENSHOTS names a folder, so an
// ordinary test run writes no files; mkpath creates the folder first so the save has a place to
// go.
void savePicture(const ReportForm& form, const QString& name)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    RenderReportPage(LayoutReport(form), 0, 6).save(QDir(folder).filePath(name));
}

// Formats the amount with two decimals, a space and the currency's abbreviation; the slip's total
// and each order's caption are written this way.
QString money(double v, Currency c) { return FormatFloat(QStringLiteral("0.00"), v) + QLatin1Char(' ') + CurrencyAbbrev(c); }

// The slip as a clerk reads it: the person, the three columns and the amount to receive.
ReportForm slipForm(const PaySlips& slips, const PaySlip& s)
{
    // The currency follows the sheet's month, so the heading and the amount to receive carry the
    // same abbreviation.
    const Currency c = CurrencyOn(slips.month);
    ReportForm f(QStringLiteral("Фиш"));
    const double w = f.printableWidth();
    f.band(BandKind::Detail, 7).label(0, 0, w, 7, slips.company, Bold).size(11);
    f.band(BandKind::Detail, 7).label(0, 0, w, 7, QStringLiteral("ФИШ за заплата за ") + MonthText(slips.month) +
                                                      QStringLiteral(" (суми в ") + CurrencyAbbrev(c) + QLatin1Char(')'), Bold);
    f.band(BandKind::Detail, 6).label(0, 0, w, 6, s.person);
    f.band(BandKind::Detail, 6).label(0, 0, w, 6, s.salaries);
    // The three header boxes start at 0, 45 and 115, matching the row labels below: days in 0..45,
    // earnings in 46..114, deductions from 116 to the printable width.
    f.band(BandKind::Detail, 6)
        .label(0, 0, 45, 6, QStringLiteral("Дни"), Bold).boxed()
        .label(45, 0, 70, 6, QStringLiteral("Начисления"), Bold).boxed()
        .label(115, 0, w - 115, 6, QStringLiteral("Удръжки"), Bold).boxed();
    // Each row carries up to three independent pairs (days, earnings, deductions); a pair whose
    // flag is off still gets empty labels, so the other columns stay in place.
    for (const SlipRow& r : s.rows) {
        auto& b = f.band(BandKind::Detail, 5);
        b.label(0, 0, 32, 5, r.hasDays ? r.nDays : QString()).size(8);
        b.label(32, 0, 13, 5, r.hasDays ? QString::number(r.vDays) : QString(), Plain, Qt::AlignRight | Qt::AlignVCenter).size(8);
        b.label(46, 0, 47, 5, r.hasEs ? r.nEs : QString()).size(8);
        b.label(93, 0, 21, 5, r.hasEs ? FormatFloat(QStringLiteral("0.00"), r.vEs) : QString(), Plain,
                Qt::AlignRight | Qt::AlignVCenter).size(8);
        b.label(116, 0, 45, 5, r.hasD ? r.nD : QString()).size(8);
        b.label(161, 0, w - 161, 5, r.hasD ? FormatFloat(QStringLiteral("0.00"), r.vD) : QString(), Plain,
                Qt::AlignRight | Qt::AlignVCenter).size(8);
    }
    f.band(BandKind::Detail, 8).label(0, 1, w, 7, QStringLiteral("Сума за получаване: ") + money(s.pSumc, c), Bold).size(11);
    return f;
}

// The orders of a sheet, each as its grid of 14 rows of 35 cells.
ReportForm ordersForm(const BudgetOrders& orders, const QString& heading)
{
    ReportForm f(QStringLiteral("Платежни"));
    const double w = f.printableWidth();
    f.band(BandKind::Detail, 7).label(0, 0, w, 7, heading, Bold).size(11);
    // The conversion note band appears only when the orders say they were converted; the December
    // sheet paid in January has one, the January sheet does not.
    if (!orders.currency.conversionNote().isEmpty())
        f.band(BandKind::Detail, 10).label(0, 0, w, 10, orders.currency.conversionNote()).size(8).wrap();
    // Each character of an order's grid is a square boxed label of this side, so a full row is
    // OrderGrid::kCells * cell wide.
    const double cell = 5;
    for (const PaymentOrder& o : orders.orders) {
        const OrderGrid g = PaymentOrderGrid(o, orders.company);
        f.band(BandKind::Detail, 7).label(0, 1, w, 6, QStringLiteral("Платежно нареждане: ") + o.paycod + QStringLiteral(", ") +
                                                            money(o.amount, o.currency) + QStringLiteral(", ") + o.slow).size(8);
        for (int row = 0; row < OrderGrid::kRows; ++row) {
            auto& b = f.band(BandKind::Detail, cell);
            // A row with free text is drawn as one wide box over the whole row instead of separate
            // cells; the continue skips the per-character loop for it.
            if (g.freeText.count(row)) {
                b.label(0, 0, OrderGrid::kCells * cell, cell, g.freeText.at(row)).size(7).boxed();
                continue;
            }
            // mid(i, 1) gives an empty string once i passes the row's length, so a short row still
            // fills all kCells boxes, the rest left blank.
            for (int i = 0; i < OrderGrid::kCells; ++i)
                b.label(i * cell, 0, cell, cell, g.rows[row].mid(i, 1), Plain, Qt::AlignCenter).size(7).boxed();
        }
    }
    return f;
}

}

// One database is created for the whole test case, while each test runs in its own transaction
// that cleanup rolls back, so every test starts from exactly the rows company() inserts.
class TestUiEuroDocuments : public QObject {
    Q_OBJECT
    TempFolder folder;
    std::unique_ptr<FbDatabase> db;
    std::unique_ptr<FbTransaction> t;

    void exec(const QString& sql, const QVariantList& params = {}) { ExecSQL(*t, sql, params); }

    // A company in IT (КИД-2025 62 from April 2025) paying through the БНБ, and one technician
    // with a contract of 2000 leva signed in 2024, paid in cash.
    void company()
    {
        // Clears any existing company so that id 1 is free; the rollback in cleanup undoes this
        // too.
        exec("delete from company");
        exec("insert into company (id, name, bulstat, bank_id, account, tp_noi, d_bank_id, d_account, cash, clerk,"
             " cipher_dod, bos, bos_office) values (1, 'Веско ООД', '123456789', 28, 'BG80BNBG96611020345678', 'София',"
             " 28, 'BG88BNBG96618000195001', 'Мария Касиерова', 'Пенка Счетоводова', '110000', 'Иван Управителев',"
             " 'Управител')");
        // The activity is the lowest id with KID 62 of version 2025; if the database has no such
        // activity, insert ... select inserts nothing.
        exec("insert into company_ea_l (id, from_date, economic_activity_id, company_id) select 990001, '2025-04-01', min(id), 1"
             " from economic_activities where cipher_kid = '62' and kid_version = 2025");
        exec("insert into districts (id, name) values (990001, 'София')");
        exec("insert into cities (id, district_id, name, ekatte) values (990001, 990001, 'София', '68134')");
        exec("insert into educations (id, name) values (990001, 'висше')");
        exec("insert into specialitys (id, name) values (990001, 'програмист')");
        exec("insert into departaments (id, name) values (990001, 'отдел')");
        exec("insert into offices (id, name, category_personnel_id, cipher_nkp, law_h)"
             " values (990001, 'Програмист', 8, '25121001', 8)");
        exec("insert into persons (id, tab_number, name, surname, family, egn, foreigner, city_id, post, address,"
             " education_id, speciality_id, birthday, sex_id, sal_in_bank, bank_id, account)"
             " values (990001, '1', 'Иван', 'Петров', 'Иванов', '8001010000', 0, 990001, 1000, 'ул. 1', 990001, 990001,"
             " '1980-01-01', 1, 0, null, null)");
        // The contract takes the same activity through a select, a salary of 2000 and the
        // insurance type bound to the ? from kEmployeeBornAfter1959.
        exec("insert into contracts (id, person_id, contract_type_id, contract_id, contract_number, contract_date,"
             " from_date, office_id, departament_id, economic_activity_id, hours, practice, speciality_practice,"
             " practice_in_company, salary, insurance_type_id, practice_id)"
             " select 990001, 990001, 1, null, 1, '2024-02-01', '2024-02-01', 990001, 990001, min(id), '08:00', 0, 0, 0,"
             " 2000, ?, null from economic_activities where cipher_kid = '62' and kid_version = 2025",
             {kEmployeeBornAfter1959});
    }
    // Inserts the sheet row with stat 0, runs the calculation on it and only then sets stat to 1;
    // the id passed in is returned unchanged.
    int calculatedSheet(int id, const QDate& month)
    {
        exec("insert into vedo (id, for_month, row_type_id, row_type_n, stat) values (?, ?, 2, 1, 0)", {id, month});
        // TDMR is given the test's open transaction, so the calculation works on the rows inserted
        // above.
        TDMR dmr(*db, *t);
        CalcSheet(dmr, id);
        exec("update vedo set stat = 1 where id = ?", {id});
        return id;
    }

private Q_SLOTS:
    void initTestCase() { db = CreateDatabase(embeddedParams(folder)); }
    void init()
    {
        // A fresh transaction per test; company() must run after start() because exec goes through
        // t.
        t = std::make_unique<FbTransaction>(*db);
        t->start();
        company();
    }
    void cleanup()
    {
        // Rolling back discards the company and any calculated sheet, which is why both January
        // tests can use the same sheet id 990101.
        t->rollback();
        t.reset();
    }

    void januaryPaySlipInEuro()
    {
        const int sheet = calculatedSheet(990101, QDate(2026, 1, 1));
        const PaySlips slips = LoadPaySlips(*t, sheet);
        QCOMPARE(slips.slips.size(), size_t(1));
        const PaySlip& s = slips.slips.front();
        QCOMPARE(Round2(s.bruto), 1022.59);
        QCOMPARE(Round2(s.pSumc), 793.51);
        // The salary text must show the euro figure, not the leva amount from the contract.
        QVERIFY2(s.salaries.contains(QStringLiteral("1022.59")), qPrintable(s.salaries));
        savePicture(slipForm(slips, s), QStringLiteral("pay_slip_january_2026.png"));
    }

    void januaryPaymentOrdersInEuro()
    {
        const int sheet = calculatedSheet(990101, QDate(2026, 1, 1));
        // The orders are made for a payment on 10 February 2026, after the change to the euro, for
        // a sheet already calculated in euro.
        const BudgetOrders orders = SheetBudgetOrders(*t, sheet, {}, QDate(2026, 2, 10));
        QVERIFY(!orders.orders.empty());
        // A sheet calculated in euro needs no conversion, so no note is expected.
        QVERIFY(orders.currency.conversionNote().isEmpty());
        QCOMPARE(Round2(orders.orders.front().amount), 88.17);   // the tax of 1022.59
        for (const PaymentOrder& o : orders.orders) {
            QCOMPARE(o.currency, Currency::EUR);
            // Every order is in euro, and its text in o.slow must name the euro as well.
            QVERIFY2(o.slow.contains(QStringLiteral("евро")), qPrintable(o.slow));
        }
        savePicture(ordersForm(orders, QStringLiteral("Платежни нареждания за Януари, 2026")),
                    QStringLiteral("payment_orders_january_2026.png"));
    }

    // December 2025 is calculated in leva (tax 172.44) and paid on 9 January 2026: in euro,
    // converted person by person (172.44 / 1.95583 = 88.167... up to 88.17), and the orders say so.
    void decemberPaidInJanuary()
    {
        const int sheet = calculatedSheet(990102, QDate(2025, 12, 1));
        // The payment date of 9 January 2026 is what makes the leva sheet's orders come out in
        // euro.
        const BudgetOrders orders = SheetBudgetOrders(*t, sheet, {}, QDate(2026, 1, 9));
        QVERIFY(!orders.currency.conversionNote().isEmpty());
        QCOMPARE(orders.orders.front().currency, Currency::EUR);
        QCOMPARE(Round2(orders.orders.front().amount), 88.17);
        savePicture(ordersForm(orders, QStringLiteral("Платежни нареждания за Декември, 2025, платени на 09.01.2026")),
                    QStringLiteral("payment_orders_december_2025_paid_2026.png"));
    }
};

QTEST_MAIN(TestUiEuroDocuments)
#include "test_ui_euro_documents.moc"
