// Recapitulations the operator defines: evaluation over a sheet's department sums and
// the text file that adds the recapitulations of several sheets.
#include "db/errors.h"
#include "files/atomic_file.h"
#include "recap_eval.h"

#include <QtTest>

namespace {

// Builds one department's sums: gross and a persons-count column, a gross correction, extra sum 5
// and deduction 7. Each argument feeds one kind of row that the definition below can pick.
RecapDepartmentSums Dep(int id, double bruto, double corr, double extra5, double ded7, double lines)
{
    RecapDepartmentSums s;
    s.departmentId = id;
    s.columns = {{QStringLiteral("BRUTO"), bruto}, {QStringLiteral("PERSONS_COUNT"), lines}};
    s.corrections = {{QStringLiteral("BRUTO"), corr}};
    s.extraSums = {{5, extra5}};
    s.deductions = {{7, ded7}};
    return s;
}

std::vector<RecapDepartmentSums> Sheet()
{
    // Department 1 has a fraction that rounding removes (1000.004 plus 100 gives 1100). Department
    // 2's correction cancels its gross exactly. Department 3 adds only one line and 0.001.
    // Choosing departments therefore changes both the totals and the persons count.
    return {Dep(1, 1000.004, 100, 40.5, 10, 2), Dep(2, 500.003, -500.003, 9.5, 0, 1), Dep(3, 0.001, 0, 0, 0, 1)};
}

RecapCatalogue Catalogue()
{
    // Gross is the only column named here; extra sum 5 and deduction 7 get the captions that the
    // expected rows show.
    return BuildRecapCatalogue({{QStringLiteral("BRUTO"), QStringLiteral("Брутна заплата")}},
                               {{5, QStringLiteral("Премия")}}, {{7, QStringLiteral("Заем")}});
}

std::vector<RecapRow> Definition()
{
    RecapRow summary;
    summary.id = 11;
    summary.nOrd = 2;
    summary.summary = true;
    summary.fieldName = QStringLiteral("Бруто и премии");
    // 13 is the gross column and 10000005 is extra sum 5: catalogueKeepsTheMonthsColumns shows
    // extra sums at 10000000 plus their id. The summary adds gross and the bonus, 1100 + 40.5 +
    // 9.5 = 1150 over all departments.
    summary.members = {13, 10000005};
    RecapRow bruto{10, 1, false, 13, {}, {}};
    // 20000007 selects deduction 7, so the row carries department 1's 10.
    RecapRow deduction{12, 3, false, 20000007, {}, {}};
    RecapRow count{13, 4, false, kRecapPersonsCount, {}, {}};
    RecapRow hidden{14, 5, false, 14, {}, {}};  // WORK_SUM: not a column of this month
    // The rows are returned out of nOrd order, yet the expected text is sorted by nOrd with the
    // summary second, so evaluation orders the rows itself.
    return {summary, bruto, deduction, count, hidden};
}

// Flattens the results to one line per row, n|c|name|departments|total, with each department
// written as dID=value. A whole evaluation then compares as one string.
QString Describe(const std::vector<RecapResultRow>& rows)
{
    QStringList out;
    for (const RecapResultRow& r : rows) {
        QStringList deps;
        for (auto it = r.departments.begin(); it != r.departments.end(); ++it)
            deps << QStringLiteral("d%1=%2").arg(it.key()).arg(it.value());
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.n).arg(r.c).arg(r.name, deps.join(QLatin1Char(','))).arg(r.all);
    }
    return out.join(QLatin1Char('\n'));
}

}  // namespace

class TestRecap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluates_data();
    void evaluates();
    void catalogueKeepsTheMonthsColumns();
    void monthDecidesProgrammeColumns();
    void chooserPlacesNewRows_data();
    void chooserPlacesNewRows();
    void textMatchesExpectedFile();
    void savingAndLoadingAddsUp();
    void refusesBadFileWhole_data();
    void refusesBadFileWhole();
};

// Each row gives the chosen departments, the final flag, the drop-empty flag and the expected
// Describe text. Field 14 has no column, so it always ends as the nameless row 5 with 0.
void TestRecap::evaluates_data()
{
    QTest::addColumn<QList<int>>("departments");
    QTest::addColumn<bool>("final");
    QTest::addColumn<bool>("withoutEmpty");
    QTest::addColumn<QString>("expected");
    // No department: one total over every line, corrections included; each department's
    // value is rounded as it is added (1100.004 gives 1100).
    QTest::newRow("no department") << QList<int>{} << false << false
                                   << QStringLiteral("1|0|Брутна заплата||1100\n2|1|Бруто и премии||1150\n"
                                                     "3|0|Заем||10\n4|0|Брой служители||4\n5|0|||0");
    // A department not chosen adds to no column, not even the total.
    QTest::newRow("departments 1 and 2") << QList<int>{1, 2} << false << false
                                         << QStringLiteral("1|0|Брутна заплата|d1=1100,d2=0|1100\n"
                                                           "2|1|Бруто и премии|d1=1140.5,d2=9.5|1150\n"
                                                           "3|0|Заем|d1=10,d2=0|10\n4|0|Брой служители|d1=2,d2=1|3\n"
                                                           "5|0||d1=0,d2=0|0");
    // Final: the correction sheets are out of the sheet sums, not out of extra sums.
    QTest::newRow("final") << QList<int>{2} << true << false
                           << QStringLiteral("1|0|Брутна заплата|d2=500|500\n2|1|Бруто и премии|d2=509.5|509.5\n"
                                             "3|0|Заем|d2=0|0\n4|0|Брой служители|d2=1|1\n5|0||d2=0|0");
    // Department 2's gross cancels against its correction: the row goes.
    QTest::newRow("without empty rows") << QList<int>{2} << false << true
                                        << QStringLiteral("2|1|Бруто и премии|d2=9.5|9.5\n4|0|Брой служители|d2=1|1");
}

void TestRecap::evaluates()
{
    QFETCH(QList<int>, departments);
    QFETCH(bool, final);
    QFETCH(bool, withoutEmpty);
    QFETCH(QString, expected);
    RecapOptions o;
    // The list becomes the department set. An empty set asks for the total alone, with no
    // per-department values, as the first row expects.
    o.departments = {departments.begin(), departments.end()};
    o.final = final;
    o.withoutEmptyRows = withoutEmpty;
    // Definition, catalogue and sheet are rebuilt for every data row, so no case sees another's
    // results.
    QCOMPARE(Describe(EvaluateRecap(Definition(), Catalogue(), Sheet(), o)), expected);
}

void TestRecap::catalogueKeepsTheMonthsColumns()
{
    const RecapCatalogue c = BuildRecapCatalogue(
        {{QStringLiteral("SE1"), QStringLiteral("ДОО|Сума работодател")}, {QStringLiteral("RES_DP_3"), QStringLiteral("Р3")}},
        {{2, QStringLiteral("Б")}, {1, QStringLiteral("А")}}, {});
    // 44 and 117 come from the headings given. 118 is present as the persons count although no
    // heading names it.
    QCOMPARE(FindRecapField(c, 44)->fname, QStringLiteral("SE1"));
    QCOMPARE(FindRecapField(c, 117)->fname, QStringLiteral("RES_DP_3"));
    QCOMPARE(FindRecapField(c, 118)->name, QStringLiteral("Брой служители"));
    // 45 and 115 have no heading this month, so the lookup returns nothing rather than an empty
    // field.
    QVERIFY(!FindRecapField(c, 45));  // SW1: no programme that month
    QVERIFY(!FindRecapField(c, 115));
    // The extra sums end the catalogue sorted by id, although they were given as 2 then 1. With no
    // deductions they are the last two entries.
    QCOMPARE(c.at(c.size() - 2).id, 10000001);
    QCOMPARE(c.back().id, 10000002);
    // RecapSheetColumns is a fixed list of id–name pairs: entry 42 is CORR_DOD and the last id is
    // 118.
    QCOMPARE(RecapSheetColumns().at(42).second, QStringLiteral("CORR_DOD"));
    QCOMPARE(RecapSheetColumns().back().first, 118);
}

void TestRecap::textMatchesExpectedFile()
{
    std::vector<RecapResultRow> rows(4);
    // The amounts give a fraction, a negative and a zero. The second name holds '#', the character
    // that separates the fields.
    rows[0] = {1, 0, 10, QStringLiteral("Брутна заплата"), {}, 1100.1};
    rows[1] = {2, 1, 11, QStringLiteral("Бруто # премии"), {}, -0.5};
    rows[2] = {3, 0, 12, QStringLiteral("Заем"), {}, 0};
    rows[3] = {4, 0, 13, QStringLiteral("Брой служители"), {}, 12};
    const QByteArray expected =
        ReadWholeFile(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/recap/recap.txt"));
    QVERIFY(!expected.isEmpty());
    // The written bytes must equal the file exactly. The file must then read back to the same
    // names and amounts, including the '#' inside a name.
    QCOMPARE(WriteRecapText(rows), expected);
    std::vector<RecapResultRow> read;
    QVERIFY(ReadRecapText(expected, read));
    QCOMPARE(read.size(), size_t(4));
    QCOMPARE(read[1].name, QStringLiteral("Бруто # премии"));
    QCOMPARE(read[1].all, -0.5);
    QCOMPARE(read[0].all, 1100.1);
    // A name holding U+045D makes WriteRecapText throw AppError instead of returning bytes.
    rows[0].name = QString(QChar(0x045D));
    QVERIFY_THROWS_EXCEPTION(AppError, WriteRecapText(rows));
}

void TestRecap::savingAndLoadingAddsUp()
{
    RecapOptions o;
    // Default options: one total over all departments, not final, and empty rows kept.
    std::vector<RecapResultRow> shown = EvaluateRecap(Definition(), Catalogue(), Sheet(), o);
    std::vector<RecapResultRow> read;
    // The evaluation's own text is written, read back and added in, so each matched total doubles:
    // 1100 becomes 2200 and 1150 becomes 2300.
    QVERIFY(ReadRecapText(WriteRecapText(shown), read));
    AddRecapRows(shown, read);
    QCOMPARE(shown.at(0).all, 2200.0);
    QCOMPARE(shown.at(1).all, 2300.0);
    // A row not yet present is appended with the file's number and kind; an empty amount is 0.
    QVERIFY(ReadRecapText("7#1#Нов ред##\r\n8#0#Друг#2.5#\r\n", read));
    AddRecapRows(shown, read);
    // The five evaluated rows plus two new ones. Each line reads n#c#name#amount#, so the first
    // new row gets number 7 and kind 1.
    QCOMPARE(shown.size(), size_t(7));
    QCOMPARE(shown[5].n, 7);
    QCOMPARE(shown[5].c, 1);
    QCOMPARE(shown[5].all, 0.0);
    QCOMPARE(shown[6].all, 2.5);
}

void TestRecap::refusesBadFileWhole_data()
{
    // Every case holds a line that ReadRecapText must refuse. The refusal covers the whole file,
    // including good lines before the bad one.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("letters for the amount") << QByteArray("1#0#A#5#\r\n2#0#B#abc#\r\n");
    QTest::newRow("missing #") << QByteArray("1#0#A#5#\r\n2#0#B\r\n");
    QTest::newRow("kind not 0 or 1") << QByteArray("1#-1#A#5#\r\n");
    QTest::newRow("number not an integer") << QByteArray("x#0#A#5#\r\n");
}

void TestRecap::refusesBadFileWhole()
{
    QFETCH(QByteArray, bytes);
    // The vector starts with one row, so the test can see that a refused read leaves it empty
    // rather than keeping old rows or the good first line.
    std::vector<RecapResultRow> read(1);
    QVERIFY(!ReadRecapText(bytes, read));
    QVERIFY(read.empty());
}

// The sheet's grid hides every programme column and shows SE5 under a stale label: the
// month's programmes alone name the slots; the slots that carry other data keep theirs.
void TestRecap::monthDecidesProgrammeColumns()
{
    // The grid labels SE5 and SW1 with their own codes. SW29 and SE30 carry labels for other data.
    const QHash<QString, QString> sheet{{QStringLiteral("BRUTO"), QStringLiteral("Брутна заплата")},
                                       {QStringLiteral("SE5"), QStringLiteral("SE5")},
                                       {QStringLiteral("SW1"), QStringLiteral("SW1")},
                                       {QStringLiteral("SW29"), QStringLiteral("Отраб. часове")},
                                       {QStringLiteral("SE30"), QStringLiteral("Дни ЗОВ 2")}};
    // Only SE1 and SW1 have programmes this month. So SE5 gets no field, and SW1 takes the
    // programme's caption instead of the grid's label.
    const QHash<QString, QString> programmes{{QStringLiteral("SE1"), QStringLiteral("ДОО|Сума работодател")},
                                             {QStringLiteral("SW1"), QStringLiteral("ДОО|Сума работник")}};
    const RecapCatalogue c = BuildRecapCatalogue(RecapMonthHeadings(sheet, programmes), {}, {});
    QCOMPARE(RecapFieldCaption(c, 13), QStringLiteral("Брутна заплата"));
    QCOMPARE(RecapFieldCaption(c, 44), QStringLiteral("ДОО|Сума работодател"));
    QCOMPARE(RecapFieldCaption(c, 45), QStringLiteral("ДОО|Сума работник"));
    QVERIFY(!FindRecapField(c, 52));  // SE5: no programme that month
    // RecapFieldCaption still returns a caption naming the field's number when FindRecapField
    // finds nothing.
    QCOMPARE(RecapFieldCaption(c, 52), QStringLiteral("Поле 52 (не се използва за месеца)"));
    // 101 and 102 keep the grid's labels because the month's programmes do not name them.
    QCOMPARE(RecapFieldCaption(c, 101), QStringLiteral("Отраб. часове"));
    QCOMPARE(RecapFieldCaption(c, 102), QStringLiteral("Дни ЗОВ 2"));
}

void TestRecap::chooserPlacesNewRows_data()
{
    // The expected indexes amount to this: with a current row, two past it but never past count;
    // with no current row, count.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::newRow("empty list") << -1 << 0 << 0;
    QTest::newRow("no current row") << -1 << 3 << 3;
    QTest::newRow("last row current") << 2 << 3 << 3;
    QTest::newRow("last but one current") << 1 << 3 << 3;
    QTest::newRow("first current: after the next") << 0 << 3 << 2;
}

void TestRecap::chooserPlacesNewRows()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, index);
    // RecapInsertIndex takes only the current index and the row count, so each data row fixes its
    // result.
    QCOMPARE(RecapInsertIndex(current, count), index);
}

QTEST_GUILESS_MAIN(TestRecap)
#include "test_recap.moc"
