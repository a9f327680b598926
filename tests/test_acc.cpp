// Accounting entries: the composer over a month's sums and the XML export.
#include "acc_compose.h"
#include "acc_xml.h"
#include "db/errors.h"
#include "files/atomic_file.h"

#include <QtTest>

namespace {

// SE3 is always a tenth of the gross pay, so cases that pick a programme field get predictable
// sums. The extra sums and deductions are keyed by their kind ids.
AccSheetLine Line(int dep, int kind, double bruto, QHash<int, double> extra = {}, QHash<int, double> ded = {})
{
    AccSheetLine l;
    l.departmentId = dep;
    l.kind = kind;
    l.columns.insert(QStringLiteral("BRUTO"), bruto);
    l.columns.insert(QStringLiteral("SE3"), bruto / 10);
    l.extraSums = extra;
    l.deductions = ded;
    return l;
}

AccFeeRow Fee(int typ, double suma)
{
    AccFeeRow r;
    r.typ = typ;
    r.columns.insert(QStringLiteral("SUMA"), suma);
    return r;
}

// Employment and management lines in departments 1 and 2, plus one line of kind 0 that none of the
// expected amounts includes. There are two fees: type 1 with 300.333 and type 2 with 70.
AccMonthData Month()
{
    AccMonthData m;
    m.lines = {Line(1, AccEmployment, 1000.005, {{5, 40}}, {{7, 12.5}}), Line(2, AccEmployment, 200.10, {{5, 10}}),
               Line(1, AccManagement, 500), Line(2, AccManagement, 50), Line(1, 0, 9999)};
    m.fees = {Fee(1, 300.333), Fee(2, 70)};
    return m;
}

// Reference files are found under the source tree named by VESK_SOURCE_DIR, not next to the test
// binary.
QString ExpectedPath(const QString& name)
{
    return qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/acc/") + name;
}

// The quotes and ampersand in the description and the "<1>" in an account test escaping. The zero
// amount tests formatting as "0.00", and the day 14 still gives document number 202602.
AccDocument Document()
{
    AccDocument d;
    d.month = QDate(2026, 2, 14);
    d.documentType = QStringLiteral("ЗАПЛ");
    d.description = QStringLiteral("Заплати \"А&Б\" за Февруари, 2026");
    d.lines = {{QStringLiteral("604"), QStringLiteral("421"), 1500.44}, {QStringLiteral("421<1>"), QStringLiteral("501"), 0}};
    return d;
}

}  // namespace

class TestAcc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composes_data();
    void composes();
    void catalogueFollowsTheMonthsProgrammes();
    void xmlMatchesExpectedFile();
    void markupSurvivesWriteAndRead();
    void appendsAfterEarlierDocuments();
    void refusesForeignFileAndLeavesIt();
    void refusesTextOutsideWindows1251();
};

void TestAcc::composes_data()
{
    // A flat list read two at a time as (kind, field). For example {1, 13} is kind 1 with field
    // 13, which is BRUTO.
    QTest::addColumn<QList<int>>("kinds");     // ACC_CONT_L rows as pairs kind, field
    QTest::addColumn<QList<int>>("departments");
    QTest::addColumn<double>("amount");
    // Gross pay of employees (1000.005 + 200.10 rounds once) plus civil-contract fees.
    QTest::newRow("bruto of employees and civil fees") << QList<int>{1, 13, 3, 1} << QList<int>{} << 1500.44;
    // Department 1 narrows kinds 1 and 2 only, to 1000.01 and 500, while both fees (300.33 + 70)
    // still count.
    QTest::newRow("one department limits kinds 1 and 2 only")
        << QList<int>{1, 13, 2, 13, 3, 1, 4, 1} << QList<int>{1} << 1000.01 + 500 + 300.33 + 70;
    QTest::newRow("management contracts only") << QList<int>{2, 13} << QList<int>{} << 550.0;
    QTest::newRow("self-insured fees only") << QList<int>{4, 1} << QList<int>{} << 70.0;
    // Kind 10000005 is extra sum 5 (40 + 10) and 20000007 is deduction 7 (12.5), so the total is
    // 62.5.
    QTest::newRow("extra sum and deduction kinds") << QList<int>{1, 10000005, 1, 20000007} << QList<int>{} << 62.5;
    // The type-1 fee of 300.33 taken twice gives 600.66.
    QTest::newRow("a field chosen twice counts twice") << QList<int>{3, 1, 3, 1} << QList<int>{} << 600.66;
    QTest::newRow("removed kinds and unused numbers add nothing")
        << QList<int>{1, 10000099, 1, 9, 3, 44} << QList<int>{} << 0.0;
    // Field 48 exists only when the month has a programme slot. SE3 in department 2 is 200.10 / 10
    // = 20.01.
    QTest::newRow("programme slot in force") << QList<int>{1, 48} << QList<int>{2} << 20.01;
}

void TestAcc::composes()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, departments);
    QFETCH(double, amount);
    AccScheme scheme;
    AccEntry e;
    e.debit = QStringLiteral("604");
    e.credit = QStringLiteral("421");
    // The condition i + 1 < size pairs up the list; an odd trailing number would be ignored.
    for (int i = 0; i + 1 < kinds.size(); i += 2)
        e.fields.push_back({kinds[i], kinds[i + 1]});
    e.departments = {departments.begin(), departments.end()};
    scheme.entries = {e};
    // The one programme slot maps column SE3 to ДОО, for both the payroll and the fee catalogue.
    const AccProgrammeSlots slots{{QStringLiteral("SE3"), QStringLiteral("ДОО")}};
    // Extra sum 5 and deduction 7 give the catalogue the kinds 10000005 and 20000007 used in the
    // data rows.
    const AccCatalogue payroll = PayrollAccCatalogue(slots, {{5, QStringLiteral("Бонус")}}, {{7, QStringLiteral("Наем")}});
    const auto result = ComposeAccounting(scheme, payroll, FeeAccCatalogue(slots), Month());
    QCOMPARE(result.size(), size_t(1));
    QCOMPARE(result[0].debit, QStringLiteral("604"));
    QCOMPARE(result[0].credit, QStringLiteral("421"));
    QCOMPARE(result[0].amount, amount);
}

void TestAcc::catalogueFollowsTheMonthsProgrammes()
{
    const AccCatalogue none = PayrollAccCatalogue({}, {}, {});
    QVERIFY(!FindCatalogueItem(none, 48));
    QVERIFY(!FindCatalogueItem(none, 9));
    QCOMPARE(FindCatalogueItem(none, 13)->fname, QStringLiteral("BRUTO"));
    QCOMPARE(FindCatalogueItem(none, 43)->fname, QStringLiteral("CORR_DOD"));
    const AccCatalogue some = PayrollAccCatalogue({{QStringLiteral("SW30"), QStringLiteral("ДЗПО")}}, {}, {});
    QCOMPARE(FindCatalogueItem(some, 103)->name, QStringLiteral("ДЗПО|Сума работник"));
    const AccCatalogue fees = FeeAccCatalogue({{QStringLiteral("SE1"), QStringLiteral("ДОО")}});
    QCOMPARE(FindCatalogueItem(fees, 12)->fname, QStringLiteral("PAY_SUM"));
    QCOMPARE(FindCatalogueItem(fees, 44)->name, QStringLiteral("ДОО|Сума работодател"));
    // Extra sums and deductions follow in name order.
    const AccCatalogue kinds = PayrollAccCatalogue({}, {{2, QStringLiteral("Б")}, {1, QStringLiteral("А")}}, {{3, QStringLiteral("В")}});
    // Extra sums come as 10000000 + id and deductions as 20000000 + id, each group sorted by name.
    // А(1) comes before Б(2) even though they are given in the other order.
    QCOMPARE(kinds[kinds.size() - 3].id, 10000001);
    QCOMPARE(kinds[kinds.size() - 2].id, 10000002);
    QCOMPARE(kinds.back().id, 20000003);
}

void TestAcc::xmlMatchesExpectedFile()
{
    struct Case {
        const char* file;
        int documents;
    };
    // Appending to empty bytes once, then twice, has to give each reference file exactly.
    for (const Case c : {Case{"one_document.xml", 1}, Case{"two_documents.xml", 2}}) {
        QByteArray bytes;
        for (int i = 0; i < c.documents; ++i)
            bytes = AppendAccDocument(bytes, Document(), QStringLiteral("acc.xml"));
        const QByteArray expected = ReadWholeFile(ExpectedPath(QString::fromLatin1(c.file)));
        QVERIFY2(!expected.isEmpty(), c.file);
        QCOMPARE(bytes, expected);
    }
}

void TestAcc::markupSurvivesWriteAndRead()
{
    const QByteArray bytes = AppendAccDocument({}, Document(), QStringLiteral("acc.xml"));
    const AccXmlNode root = ReadAccXml(bytes, QStringLiteral("acc.xml"));
    const AccXmlNode& doc = root.child(QStringLiteral("documents"))->children.at(0);
    QCOMPARE(doc.child(QStringLiteral("description"))->text, Document().description);
    const AccXmlNode& line = doc.child(QStringLiteral("konto"))->children.at(1);
    // Attributes are read by position: the first is the debit account, unescaped back to "421<1>",
    // and the third is the amount.
    QCOMPARE(line.attributes.at(0).second, QStringLiteral("421<1>"));
    QCOMPARE(line.attributes.at(2).second, QStringLiteral("0.00"));
}

void TestAcc::appendsAfterEarlierDocuments()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("acc.xml"));
    AccDocument march = Document();
    march.month = QDate(2026, 3, 1);
    // The first export into a missing file returns false and the second one, which appends,
    // returns true. The March entry date is the last day of its month.
    QVERIFY(!ExportAccDocument(path, Document()));
    QVERIFY(ExportAccDocument(path, march));
    const AccXmlNode root = ReadAccXml(ReadWholeFile(path), QStringLiteral("acc.xml"));
    const auto& docs = root.child(QStringLiteral("documents"))->children;
    QCOMPARE(docs.size(), size_t(2));
    QCOMPARE(docs[0].child(QStringLiteral("number"))->text, QStringLiteral("202602"));
    QCOMPARE(docs[1].child(QStringLiteral("number"))->text, QStringLiteral("202603"));
    QCOMPARE(docs[1].child(QStringLiteral("entryDate"))->text, QStringLiteral("2026-03-31"));
}

void TestAcc::refusesForeignFileAndLeavesIt()
{
    QTemporaryDir dir;
    // The content is not XML, is unclosed, has a different root, or has two roots. Each must throw
    // AppError and leave the bytes unchanged.
    const QList<QByteArray> foreign{"not xml at all", "<accImportData><documents>", "<other />\r\n",
                                    "<accImportData />\r\n<second />\r\n"};
    for (const QByteArray& content : foreign) {
        const QString path = dir.filePath(QStringLiteral("acc.xml"));
        WriteFileAtomically(path, content);
        QVERIFY_THROWS_EXCEPTION(AppError, ExportAccDocument(path, Document()));
        QCOMPARE(ReadWholeFile(path), content);
    }
}

void TestAcc::refusesTextOutsideWindows1251()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("acc.xml"));
    QVERIFY(!ExportAccDocument(path, Document()));
    const QByteArray before = ReadWholeFile(path);
    AccDocument d = Document();
    // A character Windows-1251 cannot encode makes the export throw before anything is written, so
    // the earlier file stays byte for byte.
    d.lines[0].debit = QString(QChar(0x045D));
    QVERIFY_THROWS_EXCEPTION(AppError, ExportAccDocument(path, d));
    QCOMPARE(ReadWholeFile(path), before);
}

QTEST_GUILESS_MAIN(TestAcc)
#include "test_acc.moc"
