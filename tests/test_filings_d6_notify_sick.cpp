// The files of declaration form 6, the contract notifications with their letter and the
// sick-leave data file, byte for byte against the expected files.
#include "d6_form.h"
#include "notification_file.h"
#include "filing_text.h"
#include "sick_file.h"

#include "db/errors.h"
#include "text/codepage.h"

#include <QFile>
#include <QtTest>

// Registered so that vectors of ContractEvent and d6::Sheet can be QTest data columns.
Q_DECLARE_METATYPE(notify::ContractEvent)
Q_DECLARE_METATYPE(d6::Sheet)

namespace {

QByteArray expected(const QString& name)
{
    QFile f(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/") + name);
    // A missing expected file, or VESK_SOURCE_DIR not being set, aborts the whole run rather than
    // failing a single test.
    if (!f.open(QIODevice::ReadOnly)) qFatal("expected file %s not found (VESK_SOURCE_DIR)", qPrintable(name));
    return f.readAll();
}

// Compares line by line first, so that a failure names the line that differs.
void compareBytes(const QByteArray& actual, const QByteArray& wanted)
{
    const QList<QByteArray> a = actual.split('\n'), w = wanted.split('\n');
    // QCOMPARE returns from this helper at the first differing line. The whole-array comparison
    // after it then catches a different line count or trailing bytes.
    for (int i = 0; i < std::min(a.size(), w.size()); ++i) QCOMPARE(a[i], w[i]);
    QCOMPARE(actual, wanted);
}

using namespace notify;

ContractEvent contract()
{
    ContractEvent e;
    e.contractKind = NewContract;
    // A new contract whose surname and office name keep surrounding spaces, and whose office name
    // holds double quotes. The expected file fixes how the writer treats them.
    e.egn = QStringLiteral("8001010000");
    e.name = QStringLiteral("Иван");
    e.surname = QStringLiteral(" Петров ");
    e.family = QStringLiteral("Иванов");
    e.basisCode = QStringLiteral("1");
    e.contractNumber = 12;
    e.contractDate = QDate(2025, 2, 3);
    e.fromDate = QDate(2025, 2, 4);
    e.salary = 1500.0;
    e.termEnd = QDate(2025, 12, 31);   // not written: the basis is not a fixed term
    e.officeName = QStringLiteral(" Оператор \"ЧПУ\" ");
    e.occupationCode = QStringLiteral("81890001");
    e.activityCode = QStringLiteral("2562");
    e.settlementCode = QStringLiteral("68134");
    return e;
}

ContractEvent fixedTermAnnex()
{
    ContractEvent e;
    // A correction of an annex for a foreigner, on basis 2, whose term end is kept. It has no
    // contract number and no settlement code.
    e.mark = kCorrection;
    e.contractKind = Annex;
    e.egn = QStringLiteral("1000000001");
    e.foreigner = true;
    e.name = QStringLiteral("Александра-Мария Константинова");
    e.surname = QStringLiteral("Йорданова");
    e.family = QStringLiteral("Смит");
    e.basisCode = QStringLiteral("2");
    e.contractDate = QDate(2025, 7, 1);
    e.fromDate = QDate(2025, 7, 1);
    e.salary = 1600.5;
    e.termEnd = QDate(2025, 12, 31);
    e.officeName = QStringLiteral("Готвач");
    e.occupationCode = QStringLiteral("51200001");
    e.activityCode = QStringLiteral("5610");
    return e;   // a department without a town: no settlement code
}

ContractEvent termination()
{
    // A termination of the same contract, dated 30.06.2025, with every field about the job
    // cleared.
    ContractEvent e = contract();
    e.contractKind = Termination;
    e.salary = QVariant();
    e.termEnd = QDate();
    e.officeName.clear();
    e.occupationCode.clear();
    e.activityCode.clear();
    e.settlementCode = QVariant();
    e.fromDate = QDate(2025, 6, 30);
    return e;
}

sickfile::Certificate certificate()
{
    sickfile::Certificate c;
    c.egn = QStringLiteral("8001010000");
    c.name = QStringLiteral("Иван");
    c.surname = QStringLiteral("Петров");
    // A family name containing a comma; the refusal message later shows it unchanged.
    c.family = QStringLiteral("Иванов,Петров");
    c.series = QStringLiteral("Е");
    c.number = 4521;
    c.from = QDate(2025, 3, 5);
    c.to = QDate(2025, 3, 9);
    c.bic = QStringLiteral("UNCRBGSF");
    c.account = QStringLiteral("BG80BNBG96611020345678");
    return c;
}

QVector<sickfile::Certificate> threeCertificates()
{
    // Three certificates: the first, a second flagged earlierSickLeave, and one with neither
    // series nor account, to match first_earlier_no_iban.dat.
    sickfile::Certificate second = certificate();
    second.number = 77;
    second.from = QDate(2025, 4, 14);
    second.to = QDate(2025, 4, 18);
    second.earlierSickLeave = true;
    sickfile::Certificate noIban;
    noIban.egn = QStringLiteral("9002020000");
    noIban.name = QStringLiteral("Мария");
    noIban.surname = QStringLiteral("Колева");
    noIban.family = QStringLiteral("Димова");
    noIban.number = 12345;
    noIban.from = QDate(2025, 4, 2);
    noIban.to = QDate(2025, 4, 3);
    noIban.bic = QStringLiteral("STSABGSF");
    return {certificate(), second, noIban};
}

// ---- form 6 fixtures: sums by sheet, the way the database would give them
d6::GroupSums sums(std::initializer_list<double> v)
{
    // Value-initialized, so groups after the given values stay 0. The tests give the eight values
    // in GroupSums' own order.
    d6::GroupSums s{};
    std::copy(v.begin(), v.end(), s.begin());
    return s;
}

struct SheetBook {
    QHash<int, d6::GroupSums> sheets;
    QHash<QDate, d6::GroupSums> fees;
    // The lambdas capture this, so the book must outlive every use of the returned sources. An
    // unknown sheet id or month yields zero sums, and the sheet lookup ignores its date.
    d6::Sources sources() const
    {
        return {[this](int id, const QDate&) { return sheets.value(id); },
                [this](const QDate& m) { return fees.value(m); }};
    }
};

d6::Company company()
{
    return {QStringLiteral("121212121"), QStringLiteral("\"Веск\" ООД"), QStringLiteral("office@vesk.bg"),
            QStringLiteral("02 123 456"), QStringLiteral("0888 123 456")};
}

d6::Sheet salarySheet(int id, QDate forMonth, QDate paid)
{
    d6::Sheet s;
    s.id = id;
    s.forMonth = forMonth;
    // In these tests row type 2 marks a salary sheet, 1 an advance and 3 a correction.
    s.rowType = 2;
    s.paid = paid;
    return s;
}

// A correction made in February 2025 of January's sheet 1, replaced by sheet 3, whose
// month's salary sheet was paid on 12.02.2025.
d6::Sheet correctionOfJanuary()
{
    d6::Sheet s;
    s.id = 2;
    s.forMonth = QDate(2025, 2, 1);
    s.rowType = 3;
    s.correctedId = 1;
    s.correctedMonth = QDate(2025, 1, 1);
    s.producedId = 3;
    s.producedSalaryPaid = QDate(2025, 2, 12);
    return s;
}

}   // namespace

class TestFilings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordValues_data();
    void recordValues();

    void notificationFile_data();
    void notificationFile();
    void basisCode_data();
    void basisCode();
    void letterTemplate_data();
    void letterTemplate();

    void sickFile();
    void sickNumberTooLongRefused();
    void sickAppendSkipsWhatIsThere();

    void d6File_data();
    void d6File();
    void d6Cells();
    void d6CurrencyOfColumns();
    void d6AtMostFourColumns();
};

void TestFilings::recordValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("plain");
    // QuotedValue wraps the text in double quotes, dropping inner quotes and turning a CRLF into
    // one space. UnquotedValue does the same without wrapping and also turns a comma into a space.
    // Empty text quotes to "".
    QTest::newRow("company in quotes") << "\"ВЕСК\" ООД" << "\"ВЕСК ООД\"" << "ВЕСК ООД";
    QTest::newRow("comma") << "Иванов,Петров" << "\"Иванов,Петров\"" << "Иванов Петров";
    QTest::newRow("line break") << "ул. 1\r\nет. 2" << "\"ул. 1 ет. 2\"" << "ул. 1 ет. 2";
    QTest::newRow("empty") << "" << "\"\"" << "";
}

void TestFilings::recordValues()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QFETCH(QString, plain);
    QCOMPARE(QuotedValue(text), quoted);
    QCOMPARE(UnquotedValue(text), plain);
}

void TestFilings::notificationFile_data()
{
    QTest::addColumn<QVector<ContractEvent>>("events");
    QTest::addColumn<QString>("file");
    ContractEvent skipped = contract();
    // kSkip marks an event the file leaves out. The second row holds only such an event.
    skipped.mark = kSkip;
    QTest::newRow("contract, annex, termination")
        << QVector<ContractEvent>{contract(), skipped, fixedTermAnnex(), termination()}
        << "notify/contract_annex_termination.txt";
    QTest::newRow("nothing marked") << QVector<ContractEvent>{skipped} << "notify/nothing_marked.txt";
}

void TestFilings::notificationFile()
{
    QFETCH(QVector<ContractEvent>, events);
    QFETCH(QString, file);
    compareBytes(NotificationFile(QStringLiteral("121212121"), events), expected(file));
}

void TestFilings::basisCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("written");
    // Codes are written in two characters: a leading zero for one digit, the first two of three,
    // and 00 when the code is missing.
    QTest::newRow("one digit") << "1" << "01";
    QTest::newRow("three digits") << "123" << "12";
    QTest::newRow("missing") << "" << "00";
    QTest::newRow("two digits") << "12" << "12";
}

void TestFilings::basisCode()
{
    QFETCH(QString, code);
    QFETCH(QString, written);
    QCOMPARE(BasisCode(code), written);
}

void TestFilings::letterTemplate_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("filled");
    // Each $n$ becomes its value, left-aligned in the placeholder's width, so 12 in the three
    // characters of $9$ is "12 ". A longer value overwrites the characters after it, lengthening
    // the line if needed. A value that holds a placeholder is not substituted again.
    QTest::newRow("count padded to the placeholder") << "Редовни: $9$ бр." << "Редовни: 12  бр.";
    QTest::newRow("longer value overwrites what follows") << "[$1$....]" << "[ВЕСК ОД]";
    QTest::newRow("longer value past the line's end") << "Фирма $1$" << "Фирма ВЕСК ОД";
    // $10$ is matched whole rather than as $1$: the second count, 3, padded to four characters.
    // $2$ is the bulstat.
    QTest::newRow("every occurrence, $10$ apart from $1$") << "$10$/$10$ $2$" << "3   /3    121212121";
    QTest::newRow("value holding a placeholder") << "$8$|" << "ТД $8$";
    QTest::newRow("zero and date") << "$11$ $12$" << "0    05.03.2025";
}

void TestFilings::letterTemplate()
{
    QFETCH(QString, line);
    QFETCH(QString, filled);
    LetterCompany c;
    c.name = QStringLiteral("ВЕСК ОД");
    c.bulstat = QStringLiteral("121212121");
    c.revenueOffice = QStringLiteral("ТД $8$");
    // The counts {12, 3} feed $9$ and $10$, and the date feeds $12$ as dd.MM.yyyy.
    QCOMPARE(FillLetterTemplate({line}, c, {12, 3}, QDate(2025, 3, 5)), QStringList{filled});
}

void TestFilings::sickFile()
{
    compareBytes(sickfile::CertificateLines(QStringLiteral("121212121"), threeCertificates()),
                 expected(QStringLiteral("sick/first_earlier_no_iban.dat")));
}

void TestFilings::sickNumberTooLongRefused()
{
    sickfile::Certificate c = certificate();
    c.number = 123456789;
    try {
        // The oversized number belongs to the second certificate. The error must name both the
        // number and the person's three names, so the row can be found.
        sickfile::CertificateLines(QStringLiteral("121212121"), {certificate(), c});
        QFAIL("a nine-digit number was cut");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("123456789")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("Иван Петров Иванов,Петров")), qPrintable(e.message()));
    }
    c.number = 1234567;   // seven digits fit
    // The bytes are read back as Windows-1251; the series letter and the number share one field.
    QVERIFY(Win1251::decode(sickfile::CertificateLines(QStringLiteral("121212121"), {c})).contains(QStringLiteral(",Е1234567,")));
}

void TestFilings::sickAppendSkipsWhatIsThere()
{
    const QVector<sickfile::Certificate> all = threeCertificates();
    const QByteArray wanted = expected(QStringLiteral("sick/first_earlier_no_iban.dat"));
    const QByteArray first = sickfile::CertificateLines(QStringLiteral("121212121"), {all[0]});

    // A file of the institute's program holding the first line (its last line without an end).
    const QByteArray existing = QByteArray("999,other program line\r\n") + first.chopped(2);
    // Each of the three certificates is passed twice. The first counts as there twice, and the
    // others' repeats once each (4 in all), so two are written.
    const sickfile::Append a = sickfile::AppendCertificates(existing, QStringLiteral("121212121"), all + all);
    QCOMPARE(a.written, 2);
    QCOMPARE(a.alreadyThere, 4);
    // The tail first ends the unterminated line, so the existing bytes plus the tail equal the
    // other program's line followed by the whole expected file.
    compareBytes(existing + a.tail, QByteArray("999,other program line\r\n") + wanted);
    QCOMPARE(sickfile::AppendMessage(a), QStringLiteral("Записани 2 болнични листа.\n4 вече са във файла и не са записани отново."));

    // Appending the same certificates again writes nothing and gives an empty tail.
    const sickfile::Append again = sickfile::AppendCertificates(existing + a.tail, QStringLiteral("121212121"), all);
    QCOMPARE(again.written, 0);
    QVERIFY(again.tail.isEmpty());
    // When nothing is already in the file, the message has only its first sentence.
    QCOMPARE(sickfile::AppendMessage(sickfile::AppendCertificates({}, QStringLiteral("1"), {certificate()})),
             QStringLiteral("Записани 1 болнични листа."));
}

void TestFilings::d6File_data()
{
    QTest::addColumn<QVector<d6::Sheet>>("sheets");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    // A February 2025 salary sheet paid on 10.03.2025, declared in March together with February's
    // fees.
    const QVector<d6::Sheet> salary{salarySheet(10, QDate(2025, 2, 1), QDate(2025, 3, 10))};
    QTest::newRow("salary and fees") << salary << int(d6::Mode::Contributions) << "d6/salary_and_fees.txt";
    QTest::newRow("salary and fees, income tax") << salary << int(d6::Mode::IncomeTax) << "d6/salary_and_fees_tax.txt";
    d6::Sheet raises = correctionOfJanuary();
    // Producing sheet 4 instead of 3 makes every group rise against January's sheet 1.
    raises.producedId = 4;
    QTest::newRow("correction that raises") << QVector<d6::Sheet>{raises} << int(d6::Mode::Contributions)
                                            << "d6/correction_raises.txt";
    QTest::newRow("correction that lowers and raises") << QVector<d6::Sheet>{correctionOfJanuary()}
                                                       << int(d6::Mode::Contributions)
                                                       << "d6/correction_lowers_and_raises.txt";
}

void TestFilings::d6File()
{
    QFETCH(QVector<d6::Sheet>, sheets);
    QFETCH(int, mode);
    QFETCH(QString, file);
    SheetBook book;
    book.sheets[10] = sums({250.10, 0, 30.40, 0, 90.00, 1.20, 120.55, 0});
    book.sheets[1] = sums({100, 0, 10, 0, 30, 1, 50, 0});    // January as first calculated
    book.sheets[3] = sums({90, 0, 15, 0, 30, 1, 50, 0});     // January corrected: less for one fund, more for another
    book.sheets[4] = sums({120, 0, 12, 0, 36, 1, 60, 0});    // January corrected upwards
    book.fees[QDate(2025, 2, 1)] = sums({40, 0, 10, 0, 16, 0, 0, 0});
    // A correction is filed for February with no fee months. The other cases are filed for March
    // with February's fees.
    const QDate month = sheets[0].rowType == 3 ? QDate(2025, 2, 1) : QDate(2025, 3, 1);
    const QVector<QDate> feeMonths = sheets[0].rowType == 3 ? QVector<QDate>{} : QVector<QDate>{QDate(2025, 2, 1)};
    const d6::Table t = d6::BuildTable(month, sheets, feeMonths, book.sources());
    compareBytes(d6::FormFile(company(), d6::DataColumns(t), d6::Mode(mode)), expected(file));
}

void TestFilings::d6Cells()
{
    SheetBook book;
    book.sheets[5] = sums({1, 2, 3, 4, 5, 6, 7, 8});
    d6::Sheet advance = salarySheet(6, QDate(2016, 1, 1), QDate(2016, 2, 1));
    advance.rowType = 1;
    d6::Sheet oldCorrection = correctionOfJanuary();
    oldCorrection.forMonth = QDate(2013, 11, 1);
    d6::Sheet oldAdvance = salarySheet(7, QDate(2012, 12, 1), QDate(2016, 2, 3));
    oldAdvance.rowType = 1;
    book.sheets[7] = sums({9, 0, 0, 0, 0, 0, 0, 0});
    // Four sheets go in. The checks expect salary, the old correction and the old advance in the
    // first three columns, and the fourth column unused.
    const d6::Table t = d6::BuildTable(QDate(2016, 2, 1),
                                       {advance, salarySheet(5, QDate(2016, 1, 1), QDate(2016, 2, 12)), oldCorrection, oldAdvance},
                                       {}, book.sources());
    QCOMPARE(d6::CellTexts(t.columns[0]),
             (QStringList{QStringLiteral("Заплатa"), "01", "2016", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00",
                          "8.00", "29.02.2016"}));
    QVERIFY(t.columns[1].used);
    QCOMPARE(t.columns[1].kind, d6::Kind::None);   // a correction of a month before 2014
    QCOMPARE(d6::CellTexts(t.columns[1]).join(QString()), QString());
    QCOMPARE(d6::CellTexts(t.columns[2]),
             (QStringList{QStringLiteral("Аванс"), "12", "2012", "9.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                          "0.00", "03.02.2016"}));
    QVERIFY(!t.columns[3].used);
    // The unused fourth column and the correction of kind None are left out, so two data columns
    // remain.
    QCOMPARE(d6::DataColumns(t).size(), 2);
    // The 2012 advance gives payment kind 1 in both modes.
    QCOMPARE(d6::BlockOf(t.columns[2], d6::Mode::Contributions).paymentKind, QStringLiteral("1"));
    QCOMPARE(d6::BlockOf(t.columns[2], d6::Mode::IncomeTax).paymentKind, QStringLiteral("1"));
}

void TestFilings::d6CurrencyOfColumns()
{
    // January 2026: December's salary (in leva) is declared in euro; a correction of
    // November 2025 keeps the leva of the month it corrects.
    SheetBook book;
    // December 2025's 195.58 and 391.17 leva appear as 100.00 and 200.00 euro in January 2026's
    // salary column.
    book.sheets[20] = sums({195.58, 0, 0, 0, 0, 0, 391.17, 0});
    book.sheets[1] = sums({100, 0, 0, 0, 0, 0, 0, 0});
    book.sheets[3] = sums({110, 0, 0, 0, 0, 0, 0, 0});
    d6::Sheet correction = correctionOfJanuary();
    correction.forMonth = QDate(2026, 1, 1);
    correction.correctedMonth = QDate(2025, 11, 1);
    correction.producedSalaryPaid = QDate(2026, 1, 9);
    const d6::Table t = d6::BuildTable(QDate(2026, 1, 1), {salarySheet(20, QDate(2025, 12, 1), QDate(2026, 1, 8)), correction},
                                       {}, book.sources());
    QCOMPARE(t.columns[0].currency, Currency::EUR);
    QCOMPARE(t.columns[0].amounts[0], 100.00);
    QCOMPARE(t.columns[0].amounts[6], 200.00);
    QCOMPARE(t.columns[1].currency, Currency::BGN);
    // The correction column stays in leva and holds the difference between produced sheet 3 and
    // corrected sheet 1: 110 − 100 = 10.
    QCOMPARE(t.columns[1].amounts[0], 10.00);
    QCOMPARE(t.columns[1].kind, d6::Kind::Salary);
}

void TestFilings::d6AtMostFourColumns()
{
    SheetBook book;
    QVector<d6::Sheet> sheets;
    // Five salary sheets, for January to May 2025 and paid on 1 to 5 June, give five data columns.
    for (int i = 0; i < 5; ++i) {
        sheets << salarySheet(30 + i, QDate(2025, 1 + i, 1), QDate(2025, 6, 1 + i));
        book.sheets[30 + i] = sums({10.0 + i, 0, 0, 0, 0, 0, 0, 0});
    }
    d6::Table t = d6::BuildTable(QDate(2025, 6, 1), sheets, {}, book.sources());
    QCOMPARE(d6::DataColumns(t).size(), 5);
    try {
        d6::FormFile(company(), d6::DataColumns(t), d6::Mode::Contributions);
        QFAIL("five columns written");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("Колоните с данни за декрацията не може да са повече от 4 !"));
    }
    // Hiding the third column, March's, leaves four. The file is then written, holding April but
    // not March.
    t.columns[2].visible = false;
    const QByteArray file = d6::FormFile(company(), d6::DataColumns(t), d6::Mode::Contributions);
    QVERIFY(file.contains(",04,2025,") && !file.contains(",03,2025,"));
}

QTEST_GUILESS_MAIN(TestFilings)
#include "test_filings_d6_notify_sick.moc"
