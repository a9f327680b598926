// The recapitulation text file: its bytes, loading it back (twice doubles every total),
// and the lines that make a file unusable as a whole.
#include "contribution_totals.h"
#include "recap_file.h"

#include "db/errors.h"

#include <QtTest>

namespace {

// Two payment types that share every field not reset on the copy. For each, sw plus se equals
// sall, and the two percents print with different numbers of decimals.
ContributionTotals sample()
{
    PaymentTypeTotal doo;
    doo.paymentTypeId = 1;
    doo.cipher = QStringLiteral("551111");
    doo.percent = 13.72;
    doo.name = QStringLiteral("ДОО");
    doo.group = 1;
    doo.sw = 65.8;
    doo.se = 82.2;
    doo.sall = 148.0;
    PaymentTypeTotal zo = doo;
    zo.paymentTypeId = 9;
    zo.cipher = QStringLiteral("561111");
    zo.percent = 8;
    zo.name = QStringLiteral("Здравно осигуряване");
    zo.group = 5;
    zo.sw = 32.01;
    zo.se = 48;
    zo.sall = 80.01;
    return ContributionTotals({doo, zo});
}

}

class TestRecapFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytes()
    {
        // Each line holds cipher, percent, payment type id, name, group, then sw, se and sall with
        // two decimals, and ends in "#\r\n". The percent has no trailing zeros (8, not 8.00). The
        // names are given as escaped bytes.
        const QByteArray expected = QByteArray("551111#13.72#1#") + "\xc4\xce\xce" + "#1#65.80#82.20#148.00#\r\n"
                                    + "561111#8#9#" + "\xc7\xe4\xf0\xe0\xe2\xed\xee \xee\xf1\xe8\xe3\xf3\xf0\xff\xe2\xe0\xed\xe5"
                                    + "#5#32.01#48.00#80.01#\r\n";
        QCOMPARE(RecapFileBytes(sample()), expected);
    }

    void loadedTwiceDoublesEveryTotal()
    {
        const auto rows = ParseRecapFile(RecapFileBytes(sample()));
        QVERIFY(rows);
        // Only ДОО is present at the start, so its totals end at three times the file's. The
        // health row has to be appended by the first addRow.
        ContributionTotals totals({sample().rows().front()});  // the table of another sheet: ДОО only
        for (int i = 0; i < 2; ++i)
            for (const PaymentTypeTotal& r : *rows) totals.addRow(r);
        // 148 + 2 × 148 = 444 and 65.8 × 3 = 197.4. The health row, absent before, ends at 2 ×
        // 80.01.
        QCOMPARE(totals.find(1)->sall, 444.0);
        QCOMPARE(totals.find(1)->sw, 197.4);
        // Appended with its code, percent, name and group, then added to.
        QCOMPARE(totals.find(9)->sall, 160.02);
        QCOMPARE(totals.find(9)->cipher, QStringLiteral("561111"));
        QCOMPARE(totals.find(9)->name, QStringLiteral("Здравно осигуряване"));
        QCOMPARE(totals.find(9)->group, 5);
        QCOMPARE(totals.find(9)->percent, 8.0);
    }

    void linesOfAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("good");
        QTest::addColumn<double>("sall");
        // The empty percent, sw and se read as 0. Sall 5.555 is rounded to two places and expected
        // as 5.56.
        QTest::newRow("empty amounts count as 0") << QByteArray("551111##1#x#1###5.555#\r\n") << true << 5.56;
        QTest::newRow("lines ended by LF only, blank lines") << QByteArray("\n551111#1#1#x#1#1#2#3#\n\n") << true << 3.0;
        QTest::newRow("seven fields") << QByteArray("551111#1#1#x#1#1#2#\r\n") << false << 0.0;
        QTest::newRow("text after the last field") << QByteArray("551111#1#1#x#1#1#2#3#4\r\n") << false << 0.0;
        QTest::newRow("a bad number") << QByteArray("551111#1#1#x#1#1,5#2#3#\r\n") << false << 0.0;
        QTest::newRow("a fractional payment type") << QByteArray("551111#1#1.5#x#1#1#2#3#\r\n") << false << 0.0;
        // An empty amount is accepted, but an empty group is refused.
        QTest::newRow("an empty group") << QByteArray("551111#1#1#x##1#2#3#\r\n") << false << 0.0;
        // A bad third line refuses the whole file, so ParseRecapFile returns nothing instead of
        // the two good rows.
        QTest::newRow("one bad line after good ones")
            << QByteArray("551111#1#1#x#1#1#2#3#\r\n551111#1#2#x#1#1#2#3#\r\nгрешка\r\n") << false << 0.0;
    }
    void linesOfAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, good);
        QFETCH(double, sall);
        const auto rows = ParseRecapFile(bytes);
        QCOMPARE(bool(rows), good);
        if (good) {
            // Every accepted case holds exactly one line, checked through its sall.
            QCOMPARE(rows->size(), size_t(1));
            QCOMPARE(rows->front().sall, sall);
        }
    }

    void aNumberSignIsRefusedNamingTheRow()
    {
        ContributionTotals totals = sample();
        PaymentTypeTotal bad = totals.rows().back();
        bad.paymentTypeId = 10;
        // The copied third row carries '#' in its name. The message gives its one-based position,
        // 3, and the name itself.
        bad.name = QStringLiteral("Фонд #2");
        totals.addRow(bad);
        try {
            RecapFileBytes(totals);
            QFAIL("not refused");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Ред 3 (Фонд #2): знакът \"#\" не може да се запише в рекапитулация!"));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecapFile)
#include "test_recap_file.moc"
