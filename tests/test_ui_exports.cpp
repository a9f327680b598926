// Exports read back by independent readers: the workbook and the XML spreadsheet by
// Python's openpyxl and ElementTree, the CSV by Python's csv module, the HTML by its
// attributes, the PDF by poppler's word boxes. Amounts must arrive as numbers in their
// format, dates as dates, "0012" as text, and shrunk text inside its box.
#include "db/dataset.h"
#include "gridtools/grid_export.h"
#include "report/report.h"
#include "report/report_export.h"
#include "report/report_paint.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A name with an apostrophe and a hyphen; it is part of the first person's name and is also
// searched for to find where the name column starts.
const QString kLongName = QStringLiteral("О'Нийл-Петрова");

// Two persons: an amount of more than 1,000 and a negative one, two dates, a tab number
// with leading zeros.
std::unique_ptr<MemTable> persons()
{
    auto t = std::make_unique<MemTable>();
    // TAB_NO is text, so its leading zeros must survive every export; AMOUNT's display format
    // #,##0.00 is what the spreadsheet checks expect as the number format.
    t->addField(QStringLiteral("TAB_NO"), FbColumn::Kind::Text, 10);
    t->addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 60);
    t->addField(QStringLiteral("AMOUNT"), FbColumn::Kind::Float);
    t->addField(QStringLiteral("DAT"), FbColumn::Kind::Date);
    t->fieldSettings(QStringLiteral("TAB_NO")).displayLabel = QStringLiteral("Таб. №");
    t->fieldSettings(QStringLiteral("AMOUNT")).displayFormat = QStringLiteral("#,##0.00");
    t->open();
    // The amounts sum to 1234.5 + (-12.3) = 1222.2, the footer value every export test compares.
    const struct { const char* tab; QString name; double amount; QDate date; } rows[] = {
        {"0012", kLongName + QStringLiteral(" Анна-Мария"), 1234.5, QDate(2026, 1, 31)},
        {"0140", QStringLiteral("Иван Иванов"), -12.3, QDate(2025, 12, 1)},
    };
    for (const auto& r : rows) {
        t->append();
        t->setValue(QStringLiteral("TAB_NO"), QString::fromLatin1(r.tab));
        t->setValue(QStringLiteral("NAME"), r.name);
        t->setValue(QStringLiteral("AMOUNT"), r.amount);
        t->setValue(QStringLiteral("DAT"), r.date);
        t->post();
    }
    // Leaves the table on its first record before it is handed to the exporters.
    t->first();
    return t;
}

// Takes the visible columns and gives only AMOUNT a Sum footer, which adds the 1222.2 row to each
// export.
QVector<ExportColumn> columnsWithSum(const RecordSet& set)
{
    QVector<ExportColumn> c = VisibleColumns(set);
    for (ExportColumn& e : c)
        if (e.field == QLatin1String("AMOUNT")) e.footer = ExportColumn::Footer::Sum;
    return c;
}

// Runs a Python reader over `file` and gives what it printed as JSON.
QJsonDocument readWithPython(const QString& script, const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    // A reader that fails or runs past 60 seconds aborts the whole run with its stderr; output
    // that is not valid JSON gives a null document, whose array() is empty.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("python reader failed: %s", p.readAllStandardError().constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

// Each cell of the first sheet: [row, column, type, value as text, number format].
const char* kWorkbookReader = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
out = []
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        out.append([c.row, c.column, c.data_type, str(c.value), c.number_format])
print(json.dumps(out))
)";

// Maps each style ID to its NumberFormat, or General without one, then numbers rows and cells by
// their order in the file, ignoring any ss:Index.
const char* kXmlSpreadsheetReader = R"(
import json, sys, xml.etree.ElementTree as ET
ns = {'ss': 'urn:schemas-microsoft-com:office:spreadsheet'}
root = ET.parse(sys.argv[1]).getroot()
S = '{urn:schemas-microsoft-com:office:spreadsheet}'
formats = {}
for st in root.iter(S + 'Style'):
    nf = st.find('ss:NumberFormat', ns)
    formats[st.get(S + 'ID')] = nf.get(S + 'Format') if nf is not None else 'General'
out = []
for r, row in enumerate(root.iter(S + 'Row'), 1):
    for c, cell in enumerate(row.findall('ss:Cell', ns), 1):
        d = cell.find('ss:Data', ns)
        if d is None: continue
        out.append([r, c, d.get(S + 'Type'), d.text, formats.get(cell.get(S + 'StyleID'), 'General')])
print(json.dumps(out))
)";

// Rows of the CSV with every cell that parses as a number given as a number.
const char* kCsvReader = R"(
import csv, json, sys
text = open(sys.argv[1], encoding='utf-8-sig').read()
out = []
for row in csv.reader(text.splitlines()):
    cells = []
    for v in row:
        try: cells.append(float(v))
        except ValueError: cells.append(v)
    out.append(cells)
print(json.dumps(out))
)";

// Linear search by row and column; a missing cell gives an empty array, whose indexing yields
// undefined values, so the comparisons fail instead of crashing.
QJsonArray cellAt(const QJsonArray& cells, int row, int column)
{
    for (const QJsonValue& v : cells) {
        const QJsonArray c = v.toArray();
        if (c[0].toInt() == row && c[1].toInt() == column) return c;
    }
    return {};
}

// With VESK_EXPORT_SAMPLES set, the exports are also kept there (scripts/check_exports_libreoffice.sh
// opens them in a real spreadsheet program).
void keepSample(const QString& name, const QByteArray& bytes)
{
    const QString folder = qEnvironmentVariable("VESK_EXPORT_SAMPLES");
    if (folder.isEmpty()) return;
    QFile f(folder + QLatin1Char('/') + name);
    // A sample that cannot be opened is silently skipped; only the temporary copy is required.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    keepSample(name, bytes);
    const QString path = dir.filePath(name);
    QFile f(path);
    // Aborts unless every byte reached the file, since the Python readers would otherwise read a
    // truncated export.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
    return path;
}

}   // namespace

class TestExports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void spreadsheetCellsAreTyped_data();
    void spreadsheetCellsAreTyped();
    void csvAmountsAreNumbers();
    void htmlCellsCarryTheirValues();
    void reportTextKeepsColumns();
    void reportDataFiles();
    void shrunkTextStaysInItsBox();
};

void TestExports::initTestCase()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // Every spreadsheet check depends on openpyxl, so its absence fails the test case at once with
    // a hint.
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, "python3-openpyxl is needed (scripts/setup.sh installs it)");
}

void TestExports::spreadsheetCellsAreTyped_data()
{
    // The same checks run for the workbook and for the XML spreadsheet; only the type names
    // differ.
    QTest::addColumn<bool>("xml");
    QTest::newRow("workbook") << false;
    QTest::newRow("XML spreadsheet") << true;
}

void TestExports::spreadsheetCellsAreTyped()
{
    QFETCH(bool, xml);
    QTemporaryDir dir;
    auto data = persons();
    const QString file = writeTemp(dir, xml ? QStringLiteral("grid.xml") : QStringLiteral("grid.xlsx"),
                                   GridToSpreadsheet(*data, columnsWithSum(*data), QStringLiteral("Лица"), false, xml));
    const QJsonArray cells = readWithPython(QString::fromLatin1(xml ? kXmlSpreadsheetReader : kWorkbookReader), file).array();
    // openpyxl reports data types as one letter, while the XML reader gives ss:Type as written.
    const QString number = xml ? QStringLiteral("Number") : QStringLiteral("n");
    const QString date = xml ? QStringLiteral("DateTime") : QStringLiteral("d");
    const QString text = xml ? QStringLiteral("String") : QStringLiteral("s");

    // Row 1 holds the titles; the records follow; then the footer's word and its sum.
    QCOMPARE(cellAt(cells, 2, 1)[2].toString(), text);
    // Text type and the value 0012 together show that the tab number kept its leading zeros.
    QCOMPARE(cellAt(cells, 2, 1)[3].toString(), QStringLiteral("0012"));
    QCOMPARE(cellAt(cells, 2, 3)[2].toString(), number);
    QCOMPARE(cellAt(cells, 2, 3)[3].toString().toDouble(), 1234.5);
    QCOMPARE(cellAt(cells, 2, 3)[4].toString(), QStringLiteral("#,##0.00"));
    QCOMPARE(cellAt(cells, 3, 3)[3].toString().toDouble(), -12.3);
    QCOMPARE(cellAt(cells, 2, 4)[2].toString(), date);
    // Only the start is compared because the value text may carry a time after the date.
    QVERIFY2(cellAt(cells, 2, 4)[3].toString().startsWith(QLatin1String("2026-01-31")), qPrintable(cellAt(cells, 2, 4)[3].toString()));
    QCOMPARE(cellAt(cells, 2, 4)[4].toString(), QStringLiteral("dd.mm.yyyy"));
    // The footer's sum lands in row 5 under the amounts: 1234.5 - 12.3 = 1222.2, with the same
    // number format.
    QCOMPARE(cellAt(cells, 5, 3)[3].toString().toDouble(), 1222.2);
    QCOMPARE(cellAt(cells, 5, 3)[4].toString(), QStringLiteral("#,##0.00"));
}

void TestExports::csvAmountsAreNumbers()
{
    QTemporaryDir dir;
    auto data = persons();
    // GridToCsv gives text; EncodeCsvFile turns it into the bytes that are written, which the
    // reader opens as utf-8-sig.
    const QString csv = GridToCsv(*data, columnsWithSum(*data));
    const QJsonArray rows =
        readWithPython(QString::fromLatin1(kCsvReader), writeTemp(dir, QStringLiteral("grid.csv"), EncodeCsvFile(csv))).array();
    QCOMPARE(rows.size(), 4);   // titles, two records, the sum
    // Column 2 is AMOUNT; the reader's float() turning it into 1234.5 proves it was written as a
    // plain number.
    QCOMPARE(rows[1].toArray()[2].toDouble(), 1234.5);
    QCOMPARE(rows[2].toArray()[2].toDouble(), -12.3);
    QCOMPARE(rows[3].toArray()[2].toDouble(), 1222.2);
    // A spreadsheet evaluates ="0012" to the text 0012; a name with an apostrophe stays whole.
    QCOMPARE(rows[1].toArray()[0].toString(), QStringLiteral("=\"0012\""));
    QCOMPARE(rows[1].toArray()[1].toString(), kLongName + QStringLiteral(" Анна-Мария"));
    // In the raw CSV the amount has two decimals and no thousands separator, unlike the 1 234.50
    // shown elsewhere, so it parses as a number.
    QVERIFY(csv.contains(QStringLiteral(",1234.50,")));
}

void TestExports::htmlCellsCarryTheirValues()
{
    auto data = persons();
    const QString html = GridToHtml(*data, columnsWithSum(*data), QStringLiteral("Лица"));
    keepSample(QStringLiteral("grid.html"), html.toUtf8());
    // The attributes carry the machine value 1234.50 and its format, while the cell's visible text
    // uses the space as thousands separator.
    QVERIFY(html.contains(QStringLiteral("x:num=\"1234.50\" sdval=\"1234.50\" sdnum=\"1033;0;#,##0.00\">1 234.50</td>")));
    QVERIFY(html.contains(QStringLiteral("x:num=\"-12.30\"")));
    // The tab number is marked as a string with the text format @, so a spreadsheet keeps 0012
    // rather than 12.
    QVERIFY(html.contains(QStringLiteral("x:str style=\"mso-number-format:'\\@'\" sdnum=\"1033;0;@\">0012</td>")));
    QVERIFY(html.contains(QStringLiteral("x:num=\"1222.20\"")));
}

namespace {

// A list form: tab number, name, amount; a title wider than any column.
LaidOutReport listReport(RecordSet* data)
{
    // The title label is 180 wide, more than any of the three columns at 0, 20 and 120.
    ReportForm f(QStringLiteral("Списък"));
    f.setData(data);
    f.band(BandKind::Title, 10).label(0, 0, 180, 8, QStringLiteral("Списък на изплатените суми за месеца"), Bold);
    f.band(BandKind::ColumnHeader, 7)
        .label(0, 0, 20, 7, QStringLiteral("Таб. №"), Bold)
        .label(20, 0, 100, 7, QStringLiteral("Име"), Bold)
        .label(120, 0, 40, 7, QStringLiteral("Сума"), Bold, Qt::AlignRight | Qt::AlignVCenter);
    f.band(BandKind::Detail, 6)
        .field(0, 0, 20, 6, QStringLiteral("TAB_NO"))
        .field(20, 0, 100, 6, QStringLiteral("NAME"))
        .number(120, 0, 40, 6, QStringLiteral("AMOUNT"));
    return LayoutReport(f);
}

}   // namespace

void TestExports::reportTextKeepsColumns()
{
    auto data = persons();
    // ReportToText separates lines with CRLF; each line is found by a text it must contain.
    const QStringList lines = ReportToText(listReport(data.get())).split(QStringLiteral("\r\n"));
    // value(0) gives an empty string when no line matches, so the comparisons below fail rather
    // than crash.
    const QString header = lines.filter(QStringLiteral("Таб. №")).value(0);
    const QString first = lines.filter(QStringLiteral("0012")).value(0);
    const QString second = lines.filter(QStringLiteral("0140")).value(0);
    // Names start in one column, amounts end in one column under their title.
    QCOMPARE(first.indexOf(kLongName), header.indexOf(QStringLiteral("Име")));
    QCOMPARE(second.indexOf(QStringLiteral("Иван")), header.indexOf(QStringLiteral("Име")));
    QVERIFY2(first.endsWith(QStringLiteral("1 234.50")) && second.endsWith(QStringLiteral("-12.30")), qPrintable(first + "|" + second));
    // Equal line lengths mean right-aligned amounts end in the same column under the header.
    QCOMPARE(first.size(), second.size());
    QCOMPARE(header.size(), first.size());
}

void TestExports::reportDataFiles()
{
    QTemporaryDir dir;
    auto data = persons();
    const LaidOutReport r = listReport(data.get());
    const QByteArray csv = ExportReport(r, QStringLiteral("a.csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));   // UTF-8 that spreadsheets recognise
    const QJsonArray rows = readWithPython(QString::fromLatin1(kCsvReader), writeTemp(dir, QStringLiteral("r.csv"), csv)).array();
    bool seen = false;
    for (const QJsonValue& v : rows) {
        const QJsonArray row = v.toArray();
        // The amount only matches 1234.5 if the CSV reader parsed it as a number.
        if (row.contains(QJsonValue(1234.5))) seen = true;
    }
    QVERIFY2(seen, QJsonDocument(rows).toJson().constData());

    const QJsonArray cells =
        readWithPython(QString::fromLatin1(kWorkbookReader), writeTemp(dir, QStringLiteral("r.xlsx"), ExportReport(r, QStringLiteral("r.xlsx"))))
            .array();
    bool typed = false;
    for (const QJsonValue& v : cells) {
        const QJsonArray c = v.toArray();
        // typed is overwritten by each cell whose value is 1234.5, so the last such cell decides;
        // it must be a number with format #,##0.00.
        if (c[3].toString().toDouble() == 1234.5) typed = c[2].toString() == QLatin1String("n") && c[4].toString() == QLatin1String("#,##0.00");
    }
    QVERIFY2(typed, QJsonDocument(cells).toJson().constData());
}

void TestExports::shrunkTextStaysInItsBox()
{
    // Boxes of several widths and texts of several sizes, each too long for its box at
    // its size: every one is set smaller until its glyphs lie inside the box.
    ReportForm f(QStringLiteral("Имена"));
    // The band is 120 high so all nine labels, placed 8 apart from 1 down to 65, fit on it.
    ReportBand& band = f.band(BandKind::Title, 120);
    const QString names[] = {kLongName + QStringLiteral("-Стоянова"), QStringLiteral("Шишманова-Щърбанова"),
                             QStringLiteral("ЖЕЛЯЗКОВА-ФИЛИПОВА")};
    int n = 0;
    // Three widths times three sizes give nine labels; the names cycle by n % 3 and the comma
    // operator bumps n after each label.
    for (double width : {26.0, 33.0, 45.0})
        for (double points : {9.0, 11.0, 14.0})
            band.label(20, 1 + 8 * n, width, 7, names[n % 3]).size(points).shrinkToFit().boxed(), ++n;
    const LaidOutReport laid = LayoutReport(f);
    QVector<QRectF> boxes;   // where the page puts each text's box, in millimetres
    for (const PlacedItem& it : laid.pages[0].items)
        if (it.kind == ReportItem::Kind::Text) boxes << it.rect;
    // Every label must come out as one text item on the first page, in the same order as boxes.
    QCOMPARE(boxes.size(), n);

    QTemporaryDir dir;
    const QString pdf = writeTemp(dir, QStringLiteral("names.pdf"), ReportToPdf(laid));
    QProcess p;
    // pdftotext -bbox prints each word with its box in points; the dash sends the output to
    // stdout.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const double mm = 72.0 / 25.4;   // points per millimetre
    int words = 0;
    for (auto m = word.globalMatch(out); m.hasNext();) {
        const auto w = m.next();
        // Word coordinates are turned into millimetres; the vertical middle is used to tell which
        // box a word belongs to.
        const double left = w.captured(1).toDouble() / mm, right = w.captured(3).toDouble() / mm;
        const double middle = (w.captured(2).toDouble() + w.captured(4).toDouble()) / 2 / mm;
        for (const QRectF& box : boxes) {
            // Boxes are 7 high and 8 apart, so a word's middle falls inside at most one box.
            if (middle < box.top() || middle > box.bottom()) continue;
            ++words;
            QVERIFY2(left >= box.left() && right <= box.right(),
                     qPrintable(QStringLiteral("%1: %2..%3 mm in a box of %4..%5 mm")
                                    .arg(w.captured(5)).arg(left).arg(right).arg(box.left()).arg(box.right())));
            // Shrunk to fit, not far below: it still fills most of its box.
            QVERIFY2(right - left > box.width() * 0.75, qPrintable(w.captured(5)));
        }
    }
    // None of the names contains a space, so one word per box means no name was split or lost.
    QCOMPARE(words, n);
}

QTEST_MAIN(TestExports)
#include "test_ui_exports.moc"
