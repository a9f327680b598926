// Contribution totals by payment type: the plain table (adding lines through a slot map,
// rows of another table, grouping by code or group) and the totals of a sheet read from
// the database with its advances and the corrections made in its month.
#include "payments_fixture.h"

#include "contribution_totals.h"
#include "sheet_contributions.h"

#include "money/currency.h"
#include "text/text_utils.h"

#include <QtTest>

using namespace paytest;

namespace {

PaymentTypeTotal type(int id, const char* cipher, int group, double sw = 0, double se = 0)
{
    PaymentTypeTotal r;
    r.paymentTypeId = id;
    r.cipher = QLatin1String(cipher);
    r.group = group;
    r.name = QStringLiteral("вид %1").arg(id);
    r.acc = QStringLiteral("IBAN%1").arg(id);
    r.shortName = QStringLiteral("код %1").arg(QLatin1String(cipher));
    r.sw = sw;
    r.se = se;
    r.sall = sw + se;
    return r;
}

QVariantMap amounts(double scale)
{
    return {{"SE6", 100.0 * scale}, {"SW6", 80.0 * scale}, {"SE2", 1.2 * scale}, {"SE3", 28.0 * scale},
            {"SW3", 22.0 * scale},  {"SE4", 48.0 * scale}, {"SW4", 32.0 * scale}, {"SE9", 5.0 * scale},
            {"DOD", 90.0 * scale}};
}

struct Expected {
    double doo_se, doo_sw, zo_se, zo_sw;
};

}

class TestContributionTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slotNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("slot");
        QTest::newRow("employer") << "SE1" << 1;
        QTest::newRow("worker, lower case, blanks") << " sw30 " << 30;
        QTest::newRow("beyond the slots") << "SE31" << 0;
        QTest::newRow("a percent slot") << "PE4" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void slotNames()
    {
        QFETCH(QString, name);
        QFETCH(int, slot);
        QCOMPARE(SlotNumber(name), slot);
    }

    void linesAreBookedThroughTheMapWithTheirSign()
    {
        ContributionTotals totals({type(1, "551111", 1), type(2, "561111", 5)});
        const std::vector<RecapSlot> map{{1, 6, 6}, {1, 13, 13}, {2, 0, 4}, {99, 1, 1}};
        LineContributions line;
        line.sw[5] = 80.105;  // rounded half away from zero at every step
        line.se[5] = 100.0;
        line.se[12] = 10.0;
        line.se[3] = 48.0;
        line.sw[3] = 1000.0;  // not in the map: the health fund takes only the employer's slot
        line.sw[0] = 7.0;     // payment type 99 is not in the table
        totals.addLine(map, line, +1);
        totals.addLine(map, line, +1);
        line = LineContributions();
        line.se[5] = 30.0;
        totals.addLine(map, line, -1);

        QCOMPARE(totals.find(1)->sw, 160.22);
        QCOMPARE(totals.find(1)->se, 190.0);
        QCOMPARE(totals.find(1)->sall, 350.22);
        QCOMPARE(totals.find(2)->sw, 0.0);
        QCOMPARE(totals.find(2)->se, 96.0);
        QVERIFY(!totals.find(99));
        QCOMPARE(totals.sumAll(), 446.22);
    }

    void addingATableTwiceDoublesAndAppendsMissingTypes()
    {
        ContributionTotals totals({type(1, "551111", 1, 10, 20)});
        const ContributionTotals other({type(1, "551111", 1, 0.1, 0.2), type(7, "581111", 3, 1, 2)});
        totals.addTotals(other);
        totals.addTotals(other);
        QCOMPARE(totals.rows().size(), size_t(2));
        QCOMPARE(totals.find(1)->sall, 30.6);
        QCOMPARE(totals.find(7)->sall, 6.0);
        QCOMPARE(totals.find(7)->name, QStringLiteral("вид 7"));
        QCOMPARE(totals.find(7)->group, 3);
    }

    void byPaymentCodeAndGroups()
    {
        const ContributionTotals totals({type(1, "551111", 1, 10, 20), type(2, "561111", 5, 0, 0),
                                         type(3, "551111", 1, 1, 2), type(4, "581111", 3, -5, 5)});
        const auto codes = TotalsByPaymentCode(totals);
        QCOMPARE(codes.size(), size_t(3));
        QCOMPARE(codes[0].cipher, QStringLiteral("551111"));
        QCOMPARE(codes[0].sall, 33.0);
        QCOMPARE(codes[0].acc, QStringLiteral("IBAN1"));
        QCOMPARE(codes[0].shortName, QStringLiteral("код 551111"));
        QCOMPARE(codes[2].cipher, QStringLiteral("581111"));

        // By code, keeping empty rows: every code; dropping them: neither the empty health
        // row nor the pension group whose parts cancel out.
        QCOMPARE(GroupRecap(totals, true, false).size(), size_t(3));
        const auto kept = GroupRecap(totals, true, true);
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept[0].key, QStringLiteral("551111"));
        QCOMPARE(kept[0].rows.size(), size_t(2));
        QCOMPARE(kept[0].se, 22.0);
        // By group, ascending.
        const auto groups = GroupRecap(totals, false, false);
        QCOMPARE(groups.size(), size_t(3));
        QCOMPARE(groups[0].key, QStringLiteral("1"));
        QCOMPARE(groups[1].key, QStringLiteral("3"));
        QCOMPARE(groups[2].key, QStringLiteral("5"));
    }

    // One company, March 2020: a payroll sheet, an advance sheet and a correction of
    // February made in March. Each sheet's lines carry a multiple of the same amounts.
    void sheetTotalsFollowTheSheetKinds_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("withAdvances");
        QTest::addColumn<int>("department");
        QTest::addColumn<double>("dooSe");  // employer's state insurance: SE6 + SE9 (accident) + SE2 (ГВРС)
        QTest::addColumn<double>("zoSw");
        // Payroll x10 (two persons: x4 + x6), advance x1, corrected x2, replacement x3.
        QTest::newRow("payroll, advances out") << "salary" << false << 0 << (10 - 1 + 3 - 2) * 100.0 << (10 - 1 + 1) * 32.0;
        QTest::newRow("payroll with advances") << "salary" << true << 0 << (10 + 3 - 2) * 100.0 << (10 + 1) * 32.0;
        QTest::newRow("one department") << "salary" << true << int(kDeptOther) << 6 * 100.0 << 6 * 32.0;
        QTest::newRow("advance sheet alone") << "advance" << false << 0 << 100.0 << 32.0;
        QTest::newRow("correcting sheet") << "correction" << false << 0 << 100.0 << 32.0;
    }
    void sheetTotalsFollowTheSheetKinds()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, withAdvances);
        QFETCH(int, department);
        QFETCH(double, dooSe);
        QFETCH(double, zoSw);

        testsupport::TempFolder folder;
        Company c(folder);
        const QDate march(2020, 3, 1), feb(2020, 2, 1);
        const int a = c.person("Анна", "Иванова", "8001010001"), b = c.person("Борис", "Борисов", "8001010002");
        const int salary = c.sheet(march, 2), advance = c.sheet(march, 1), february = c.sheet(feb, 2);
        const int correction = c.sheet(march, 3, 1, february);
        const int replacement = c.sheet(feb, 4, 1, 0, correction);
        // A correcting sheet whose replacement is missing adds nothing.
        const int orphan = c.sheet(march, 3, 2, february);
        c.line(salary, a, amounts(4));
        QVariantMap other = amounts(6);
        other["DEPARTAMENT_ID"] = int(kDeptOther);
        c.line(salary, b, other);
        c.line(advance, a, amounts(1));
        c.line(february, a, amounts(2));
        c.line(replacement, a, amounts(3));
        c.line(correction, a, amounts(1));
        c.line(orphan, a, amounts(50));
        c.commit();

        const QHash<QString, int> ids{{"salary", salary}, {"advance", advance}, {"correction", correction}};
        const ContributionTotals totals = SheetContributionTotals(*c.t, ids[sheet], withAdvances, {department, 0});
        QCOMPARE(totals.rows().size(), size_t(5));
        // State insurance of the employer: SE6 x 100; ГВРС SE2 x 1.2 and the accident fund SE9 x 5 of their own types.
        QCOMPARE(totals.find(kPtDoo)->se, dooSe);
        QCOMPARE(totals.find(kPtGvrs)->se, Round2(dooSe / 100.0 * 1.2));
        QCOMPARE(totals.find(kPtGvrs)->sw, 0.0);
        QCOMPARE(totals.find(kPtTzpb)->se, Round2(dooSe / 100.0 * 5.0));
        QCOMPARE(totals.find(kPtZo)->sw, zoSw);
        QCOMPARE(totals.find(kPtZo)->sall, Round2(zoSw / 32.0 * 80.0));
        QCOMPARE(totals.find(kPtDzpo)->sall, Round2(dooSe / 100.0 * 50.0));
        QCOMPARE(totals.find(kPtDoo)->cipher, QStringLiteral("551111"));
        QCOMPARE(totals.find(kPtDzpo)->acc, QStringLiteral("BG65BNBG96618000111801"));
    }

    void aMonthBeforeAnyPaymentCodesHasAnEmptyTable()
    {
        testsupport::TempFolder folder;
        Company c(folder);
        QVERIFY(LoadPaymentCodes(*c.t, QDate(2007, 12, 1)).isEmpty());
        QCOMPARE(LoadPaymentCodes(*c.t, QDate(2008, 1, 1)).rows().size(), size_t(5));
    }

    void amountsAreConvertedLineByLineBeforeAdding()
    {
        testsupport::TempFolder folder;
        Company c(folder);
        const int a = c.person("Анна", "Иванова", "8001010001"), b = c.person("Борис", "Борисов", "8001010002");
        const int salary = c.sheet(QDate(2025, 12, 1), 2);
        c.line(salary, a, {{"SE6", 100.01}});
        c.line(salary, b, {{"SE6", 100.01}});
        c.commit();
        const auto toEur = [](double x) { return BgnToEur(x, EuroRounding::Up); };
        const ContributionTotals totals = SheetContributionTotals(*c.t, salary, true, {}, toEur);
        // 100.01 leva is 51.134.. euro, up to 51.14 per person.
        QCOMPARE(totals.find(kPtDoo)->se, 102.28);
    }
};

QTEST_GUILESS_MAIN(TestContributionTotals)
#include "test_contribution_totals.moc"
