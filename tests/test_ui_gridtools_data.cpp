// Grid tools without windows: filter conditions and saved filters, layout files,
// named layouts, and the list exports read back.
#include "db/dataset.h"
#include "db/errors.h"
#include "db/sql_clauses.h"
#include "datasets.h"
#include "gridtools/filter_fields.h"
#include "gridtools/filters.h"
#include "gridtools/grid_export.h"
#include "gridtools/layouts.h"
#include "gridtools/spreadsheet.h"
#include "text/ini_file.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The members of a zip whose members are stored uncompressed, by the central directory.
QMap<QString, QByteArray> readStoredZip(const QByteArray& zip)
{
    // ZIP stores integers little-endian. u16 reads two bytes low byte first, and u32 joins two
    // such halves.
    auto u16 = [&](int at) { return quint16(quint8(zip[at]) | quint8(zip[at + 1]) << 8); };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    QMap<QString, QByteArray> out;
    // The end-of-central-directory record is found by its signature, searching from the end.
    // Without that record the map comes back empty.
    const int end = int(zip.lastIndexOf("PK\x05\x06"));
    if (end < 0) return out;
    // Offset 16 of the record holds the start of the central directory, and offset 10 holds its
    // number of entries.
    int at = int(u32(end + 16));
    for (int i = 0; i < u16(end + 10); ++i) {
        // Each central entry gives the CRC at 16, the compressed size at 20, and the name, extra
        // and comment lengths at 28, 30 and 32. It also gives the local header offset at 42 and
        // the name from 46.
        const quint32 crc = u32(at + 16), size = u32(at + 20);
        const int nameLen = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        const int local = int(u32(at + 42));
        // The data follows the 30-byte local header and that header's own name and extra fields.
        // Their lengths are read at local+26 and local+28 because they can differ from the central
        // entry's.
        const QByteArray data = zip.mid(local + 30 + u16(local + 26) + u16(local + 28), int(size));
        // A member is kept only when it is stored (method 0 at offset 10) and its CRC matches. A
        // compressed or damaged member is therefore absent from the result rather than wrong.
        if (Crc32(data) == crc && u16(at + 10) == 0) out[name] = data;
        // The next central entry follows this entry's name, extra and comment fields.
        at += 46 + nameLen + extra + comment;
    }
    return out;
}

// Cells of the first worksheet of a workbook: "A1" -> number (double) or text.
QMap<QString, QVariant> readXlsxCells(const QByteArray& xlsx)
{
    const QMap<QString, QByteArray> parts = readStoredZip(xlsx);
    QMap<QString, QVariant> cells;
    QXmlStreamReader r(parts.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        // Each c element sets the reference and type used by the values inside it. A v element is
        // read as a number, and an inline string's text is read from its t element.
        if (r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            type = r.attributes().value(QLatin1String("t")).toString();
        } else if (r.name() == QLatin1String("v")) {
            cells[ref] = r.readElementText().toDouble();
        } else if (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells[ref] = r.readElementText();
        }
    }
    return cells;
}

QVector<FilterField> personFields()
{
    // Each entry gives the column, table alias, kind, label and pick list. An empty alias leaves
    // the column unqualified in the SQL, as BIRTH_DATE and IN_BANK show. A pick list pairs text
    // with value as text=value.
    return {{QStringLiteral("FAMILY"), QStringLiteral("P"), FbColumn::Kind::Text, QStringLiteral("Фамилия"), {}},
            {QStringLiteral("SALARY"), QStringLiteral("C"), FbColumn::Kind::Float, QStringLiteral("Заплата"), {}},
            {QStringLiteral("BIRTH_DATE"), {}, FbColumn::Kind::Date, QStringLiteral("Роден"), {}},
            {QStringLiteral("IN_BANK"), {}, FbColumn::Kind::Integer, QStringLiteral("Превод"), {QStringLiteral("да=1"), QStringLiteral("не=0")}}};
}

std::unique_ptr<MemTable> salaries()
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("TAB_NUMBER"), FbColumn::Kind::Text, 10, QStringLiteral("Табелен номер"));
    t->addField(QStringLiteral("FAMILY"), FbColumn::Kind::Text, 30, QStringLiteral("Фамилия"));
    // A title containing a bar gives two header levels: the part before the bar above, the part
    // after it below. So SE1 and SW1 share "Пенсии".
    t->addField(QStringLiteral("SE1"), FbColumn::Kind::Float, 0, QStringLiteral("Пенсии|Сума работодател"));
    t->addField(QStringLiteral("SW1"), FbColumn::Kind::Float, 0, QStringLiteral("Пенсии|Сума работник"));
    // This format is what makes the text export show "1 234.50" for SE1.
    t->fieldSettings(QStringLiteral("SE1")).displayFormat = QStringLiteral("#,##0.00");
    t->open();
    // The second row's family name contains an apostrophe, to test quoting in the exports.
    const QList<QVariantList> rows = {{QStringLiteral("0012"), QStringLiteral("Петрова"), 1234.5, 100.25},
                                      {QStringLiteral("0013"), QStringLiteral("О'Нийл"), 20.0, 10.0}};
    for (const QVariantList& r : rows) {
        t->append();
        for (int i = 0; i < r.size(); ++i) t->setValue(i, r[i]);
        t->post();
    }
    // The cursor is put back on the first record, so each test starts there.
    t->first();
    return t;
}

} // namespace

class TestGridtoolsData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterConditionsQuoteAndCheckValues();
    void savedFilterIsReappliedForItsWindowOnly();
    void filterFieldsFromOriginsLookupsAndCodes();
    void gridLayoutKeepsNewColumns();
    void namedLayoutNamesAreMapped();
    void damagedLayoutFileKeepsWhatItCan();
    void spreadsheetReadsBackWithTitlesAndNumbers();
    void xmlOptionWritesXmlSpreadsheet();
    void textCsvAndHtmlExports();
    void nothingToExport();
};

void TestGridtoolsData::filterConditionsQuoteAndCheckValues()
{
    const QVector<FilterField> f = personFields();
    struct Case {
        FilterTerm term;
        QString sql;
    };
    // Each case shows one rule. Quotes are doubled so a value cannot end the literal. CONTAINING
    // uppercases both sides. A blank inside a number is dropped. A dd.MM.yyyy date becomes ISO.
    // Pick-list text is replaced by its value. IsNull needs no value.
    const QList<Case> cases = {
        {{QStringLiteral("FAMILY"), FilterOp::Equal, QStringLiteral("О'Нийл"), {}}, QStringLiteral("(P.FAMILY = 'О''Нийл')")},
        {{QStringLiteral("FAMILY"), FilterOp::Equal, QStringLiteral("x' OR 1=1 --"), {}}, QStringLiteral("(P.FAMILY = 'x'' OR 1=1 --')")},
        {{QStringLiteral("FAMILY"), FilterOp::Contains, QStringLiteral("д'а"), {}}, QStringLiteral("(UPPER(P.FAMILY) CONTAINING UPPER('д''а'))")},
        {{QStringLiteral("SALARY"), FilterOp::GreaterOrEqual, QStringLiteral("1 200.50"), {}}, QStringLiteral("(C.SALARY >= 1200.5)")},
        {{QStringLiteral("BIRTH_DATE"), FilterOp::Between, QStringLiteral("01.01.1980"), QStringLiteral("31.12.1989")},
         QStringLiteral("(BIRTH_DATE BETWEEN '1980-01-01' AND '1989-12-31')")},
        {{QStringLiteral("IN_BANK"), FilterOp::Equal, QStringLiteral("да"), {}}, QStringLiteral("(IN_BANK = 1)")},
        {{QStringLiteral("BIRTH_DATE"), FilterOp::IsNull, {}, {}}, QStringLiteral("(BIRTH_DATE IS NULL)")},
    };
    // With the flag true, a single term comes out on its own in parentheses.
    for (const Case& c : cases) QCOMPARE(FilterCondition(f, FilterState{true, {c.term}}), c.sql);

    // With the flag false, terms are joined by OR. An empty state gives an empty string, so there
    // is nothing to add to a WHERE clause.
    FilterState two{false, {cases[0].term, cases[3].term}};
    QCOMPARE(FilterCondition(f, two), QStringLiteral("(P.FAMILY = 'О''Нийл') OR (C.SALARY >= 1200.5)"));
    QCOMPARE(FilterCondition(f, FilterState{}), QString());

    // A value that is not of the field's type is refused, never pasted.
    QVERIFY_THROWS_EXCEPTION(ConversionError, FilterCondition(f, FilterState{true, {{QStringLiteral("SALARY"), FilterOp::Equal, QStringLiteral("1; DROP TABLE X"), {}}}}));
    QVERIFY_THROWS_EXCEPTION(ConversionError, FilterCondition(f, FilterState{true, {{QStringLiteral("BIRTH_DATE"), FilterOp::Equal, QStringLiteral("'1980'"), {}}}}));
    // A whole-number field takes the number typed or refuses it, as the field itself does.
    for (const char* typed : {"1000000.7", "1e30", "-1e19"})
        QVERIFY_THROWS_EXCEPTION(ConversionError, FilterCondition(f, FilterState{true, {{QStringLiteral("IN_BANK"), FilterOp::Equal, QString::fromLatin1(typed), {}}}}));
    // An exponent is accepted when its value is whole and in range, so 1e3 is written as 1000.
    QCOMPARE(FilterCondition(f, FilterState{true, {{QStringLiteral("IN_BANK"), FilterOp::Equal, QStringLiteral("1e3"), {}}}}),
             QStringLiteral("(IN_BANK = 1000)"));

    // The condition joins the list's own WHERE.
    const QString sql = AddConditionToWhereClause(GeTSelectSQLClauses(QStringLiteral("select * from PERSONS P where P.STATUS = 1")),
                                                  FilterCondition(f, FilterState{true, {cases[0].term}}));
    // Both the filter term and the list's own P.STATUS condition must appear in the combined
    // statement.
    QVERIFY2(sql.contains(QStringLiteral("(P.FAMILY = 'О''Нийл')")) && sql.contains(QStringLiteral("P.STATUS = 1")), qPrintable(sql));
}

void TestGridtoolsData::savedFilterIsReappliedForItsWindowOnly()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Filters.ini"));
    const FilterState state{true, {{QStringLiteral("FAMILY"), FilterOp::StartsWith, QStringLiteral("Д'Артанян"), {}},
                                   {QStringLiteral("SALARY"), FilterOp::Greater, QStringLiteral("500"), {}}}};
    const QString key = FilterKey(QStringLiteral("TfrmBaseMasterDBGridForm"), QStringLiteral("OFFICES"));
    // The key joins the form class, the table and "filter" with underscores.
    QCOMPARE(key, QStringLiteral("TfrmBaseMasterDBGridForm_OFFICES_filter"));
    {
        // The writer is scoped so that it is gone before the file is opened, meaning the saved
        // filter is on disk when it is read.
        TWriteDefaultIniFile ini(file);
        SaveFilter(ini, key, state);
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // The filter is stored under FILTERS as uppercase hex, with CRLF line endings.
    QVERIFY(content.startsWith("[FILTERS]"));
    QVERIFY(QRegularExpression(QStringLiteral("_OFFICES_filter=[0-9A-F]+\\r\\n")).match(QString::fromLatin1(content)).hasMatch());

    TWriteDefaultIniFile again(file);
    FilterState loaded;
    QVERIFY(LoadFilter(again, key, &loaded));
    // The two states are compared through the SQL they generate.
    QCOMPARE(FilterCondition(personFields(), loaded), FilterCondition(personFields(), state));
    // A different window class or a different table finds nothing under its own key, so the filter
    // applies only where it was saved.
    QVERIFY(!LoadFilter(again, FilterKey(QStringLiteral("TfrmOffices"), QStringLiteral("OFFICES")), &loaded));
    QVERIFY(!LoadFilter(again, FilterKey(QStringLiteral("TfrmBaseMasterDBGridForm"), QStringLiteral("PERSONS")), &loaded));

    // Lower-case digits decode too; anything else is reported and gives no filter.
    QCOMPARE(DecodeHex(QStringLiteral("0aFf")), QByteArray("\x0a\xff"));
    // Each of these values makes LoadFilter throw the decoding AppError instead of returning a
    // filter.
    for (const QString& bad : {QStringLiteral("ABC"), QStringLiteral("ZZ"), QStringLiteral("00")}) {
        again.WriteString(QStringLiteral("FILTERS"), key, bad);
        try {
            LoadFilter(again, key, &loaded);
            // Reached only if LoadFilter did not throw.
            QFAIL("a bad filter was accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Невалидни данни за декодиране в DecodeString"));
        }
    }
}

void TestGridtoolsData::filterFieldsFromOriginsLookupsAndCodes()
{
    MemTable t;
    t.addField(QStringLiteral("NAME"), FbColumn::Kind::Text, 30, QStringLiteral("Име"));
    t.addField(QStringLiteral("CALC"), FbColumn::Kind::Float, 0, QStringLiteral("Изчислено"));
    t.addField(QStringLiteral("OFFICE_ID"), FbColumn::Kind::Integer);
    t.addField(QStringLiteral("OFFICE_NAME"), FbColumn::Kind::Text, 50, QStringLiteral("Офис"));
    t.addField(QStringLiteral("IN_BANK"), FbColumn::Kind::Integer, 0, QStringLiteral("Превод"));
    t.addField(QStringLiteral("SEX_ID"), FbColumn::Kind::Integer, 0, QStringLiteral("Пол"));
    t.open();
    // The extras attached to the table describe its lookup and coded fields for BuildFilterFields.
    DataSetExtras& x = EnsureExtras(t);
    // OFFICE_NAME is a lookup shown through its key OFFICE_ID.
    x.lookups.append(LookupDef{QStringLiteral("OFFICE_NAME"), QStringLiteral("OFFICE_ID"), nullptr});
    // IN_BANK has codes 1 and 0 and no texts, while SEX_ID has codes with their texts.
    x.coded.append(CodedDef{QStringLiteral("IN_BANK"), {QStringLiteral("1"), QStringLiteral("0")}, {}});
    x.coded.append(CodedDef{QStringLiteral("SEX_ID"), {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("мъж"), QStringLiteral("жена")}});
    const QHash<QString, QString> origins = {{QStringLiteral("NAME"), QStringLiteral("P.NAME")},
                                             {QStringLiteral("OFFICE_ID"), QStringLiteral("P.OFFICE_ID")},
                                             {QStringLiteral("OFFICE_NAME"), QStringLiteral("O.NAME")},
                                             {QStringLiteral("IN_BANK"), QStringLiteral("IN_BANK")},
                                             {QStringLiteral("SEX_ID"), QStringLiteral("P.SEX_ID")}};
    const QVector<FilterField> f = BuildFilterFields(t, origins, true);
    QCOMPARE(f.size(), 5);   // CALC has no origin
    QCOMPARE(f[0].qualifiedName(), QStringLiteral("P.NAME"));
    QCOMPARE(f[2].qualifiedName(), QStringLiteral("P.OFFICE_ID"));   // the lookup filters by its key
    QCOMPARE(f[2].label, QStringLiteral("Офис"));
    QCOMPARE(f[2].kind, FbColumn::Kind::Integer);
    QCOMPARE(f[3].qualifiedName(), QStringLiteral("IN_BANK"));
    // With no texts given, the pick list falls back to да and не for the two codes, in order.
    QCOMPARE(f[3].pickList, (QStringList{QStringLiteral("да=1"), QStringLiteral("не=0")}));
    // With texts given, each text is paired with the code at the same position.
    QCOMPARE(f[4].pickList, (QStringList{QStringLiteral("мъж=1"), QStringLiteral("жена=2")}));
    // Two fields of one column name in two tables stay apart.
    QVector<FilterField> both = f;
    // A second NAME, under alias O, to be told apart from P.NAME.
    both.append({QStringLiteral("NAME"), QStringLiteral("O"), FbColumn::Kind::Text, QStringLiteral("Офис име"), {}});
    // Writing a term's field as alias.column picks O.NAME. SEX_ID is matched by its text, and the
    // true flag joins the terms with AND.
    QCOMPARE(FilterCondition(both, FilterState{true, {{QStringLiteral("O.NAME"), FilterOp::Equal, QStringLiteral("Център"), {}},
                                                      {QStringLiteral("SEX_ID"), FilterOp::Equal, QStringLiteral("жена"), {}}}}),
             QStringLiteral("(O.NAME = 'Център') AND (P.SEX_ID = 2)"));
}

void TestGridtoolsData::gridLayoutKeepsNewColumns()
{
    QTemporaryDir dir;
    TWriteDefaultIniFile ini(dir.filePath(QStringLiteral("GridLayout.ini")));
    // The section name joins the form class, the table and "dbg".
    const QString section = ListGridSection(QStringLiteral("TfrmBaseMasterDBGridForm"), QStringLiteral("DISTRICTS"));
    QCOMPARE(section, QStringLiteral("TfrmBaseMasterDBGridForm_DISTRICTS_dbg"));
    // Saved when the list had CODE and NAME, NAME first.
    SaveGridLayout(ini, section, {{QStringLiteral("NAME"), 0, 200, 0, true, 0}, {QStringLiteral("CODE"), 1, 50, 0, false, 0}});
    // The list now has a third column, REGION, between them.
    QVector<GridColumnState> cols = {{QStringLiteral("CODE"), 0, 64, 0, true, 0}, {QStringLiteral("REGION"), 1, 90, 0, true, 0},
                                     {QStringLiteral("NAME"), 2, 64, 0, true, 0}};
    // Saved columns come first, in saved order, with their saved width and visibility. REGION,
    // which the save did not know, moves after them and keeps its width of 90.
    QVERIFY(RestoreGridLayout(ini, section, cols));
    QCOMPARE(cols[0].field, QStringLiteral("NAME"));
    QCOMPARE(cols[0].width, 200);
    QCOMPARE(cols[1].field, QStringLiteral("CODE"));
    QVERIFY(!cols[1].visible);
    QCOMPARE(cols[2].field, QStringLiteral("REGION"));
    QCOMPARE(cols[2].width, 90);

    // A hand-edited value that is not a number keeps the current width.
    ini.WriteString(section, QStringLiteral("NAME"), QStringLiteral("0,abc,1,0,0"));
    // The non-numeric width leaves 200 in place and the restore still succeeds. A section that was
    // never saved returns false.
    QVERIFY(RestoreGridLayout(ini, section, cols));
    QCOMPARE(cols[0].width, 200);
    QVERIFY(!RestoreGridLayout(ini, QStringLiteral("OTHER_dbg"), cols));

    TWriteDefaultIniFile forms(dir.filePath(QStringLiteral("FormsLayout.ini")));
    SaveFormPosition(forms, QStringLiteral("TfrmPersons"), QRect(10, 20, 800, 600), false);
    QRect g;
    bool max = true;
    QVERIFY(RestoreFormPosition(forms, QStringLiteral("TfrmPersons"), &g, &max));
    QCOMPARE(g, QRect(10, 20, 800, 600));
    QVERIFY(!max);
    // A maximised window keeps only its state; the normal position stays for later.
    SaveFormPosition(forms, QStringLiteral("TfrmPersons"), QRect(0, 0, 1900, 1000), true);
    // FormState "2" marks the window as maximised.
    QCOMPARE(forms.ReadString(QStringLiteral("TfrmPersons"), QStringLiteral("FormState"), {}, false), QStringLiteral("2"));
    QVERIFY(RestoreFormPosition(forms, QStringLiteral("TfrmPersons"), &g, &max));
    // The geometry is the one saved before maximising, kept for when the window is restored to
    // normal size.
    QCOMPARE(g, QRect(10, 20, 800, 600));
    QVERIFY(max);
}

void TestGridtoolsData::namedLayoutNamesAreMapped()
{
    struct Case {
        QString typed, stored;
    };
    const QList<Case> cases = {{QStringLiteral("Моят изглед"), QStringLiteral("Моят_изглед")},
                               {QStringLiteral("a!\"#&'+,/:<=>@b"), QStringLiteral("ab")},
                               {QStringLiteral("2019 (стар)"), QStringLiteral("_2019__стар_")},
                               {QStringLiteral("xmlПлан"), QStringLiteral("_xmlПлан")},
                               {QStringLiteral("  "), QString()}};
    // Spaces and parentheses become underscores, other punctuation is dropped, and a name starting
    // with a digit or "xml" gets a leading underscore. A blank name maps to empty.
    for (const Case& c : cases) QCOMPARE(LayoutElementName(c.typed), c.stored);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("GridLayout.cfg"));
    QVector<GridColumnState> cols = {{QStringLiteral("NAME"), 0, 150, 1, true, 0}, {QStringLiteral("EGN"), 1, 80, 0, true, 0}};
    // The fresh folder has no file yet. Only the four names saved below read back later, so this
    // starts empty.
    NamedLayouts l = ReadNamedLayouts(file);
    QCOMPARE(QString::fromUtf8(NamedLayouts().toXml()).contains(QStringLiteral("<configuration/>")), true);
    // The blank name, the fifth case, is left out here.
    for (const Case& c : cases.mid(0, 4)) l.save(QStringLiteral("TfrmPersons"), QStringLiteral("dbg"), c.typed, cols);
    // "//" loses both slashes and maps to an empty name, so save refuses it.
    QVERIFY_THROWS_EXCEPTION(AppError, l.save(QStringLiteral("TfrmPersons"), QStringLiteral("dbg"), QStringLiteral("//"), cols));
    cols[0].width = 222;
    // The same typed name maps to the same stored name, so the entry is replaced and four names
    // remain.
    l.save(QStringLiteral("TfrmPersons"), QStringLiteral("dbg"), QStringLiteral("Моят изглед"), cols);   // overwritten
    WriteNamedLayouts(file, l);

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The key is DBG.NAME, and the value carries the new width of 222.
    QVERIFY2(xml.contains(QStringLiteral("<add key=\"DBG.NAME\" value=\"0,222,1,1,0,0,0\"/>")), qPrintable(xml));

    bool ok = false;
    const NamedLayouts back = NamedLayouts::fromXml(xml.toUtf8(), &ok);
    QVERIFY(ok);
    // The names come back in the order they were saved.
    QCOMPARE(back.layoutNames(QStringLiteral("TfrmPersons"), QStringLiteral("dbg")),
             (QStringList{QStringLiteral("Моят_изглед"), QStringLiteral("ab"), QStringLiteral("_2019__стар_"), QStringLiteral("_xmlПлан")}));

    // A layout made before a column was added leaves the new column where it is.
    QVector<GridColumnState> now = {{QStringLiteral("EGN"), 0, 64, 0, true, 0}, {QStringLiteral("NAME"), 1, 64, 0, true, 0},
                                    {QStringLiteral("PHONE"), 2, 70, 0, true, 0}};
    // The layout is loaded by its typed name, which maps to the stored one. NAME and EGN take the
    // saved order, and PHONE, unknown to the layout, stays at position 2 with width 70.
    QVERIFY(back.load(QStringLiteral("TfrmPersons"), QStringLiteral("dbg"), QStringLiteral("Моят изглед"), now));
    QCOMPARE(now[0].field, QStringLiteral("NAME"));
    QCOMPARE(now[0].width, 222);
    QCOMPARE(now[1].field, QStringLiteral("EGN"));
    QCOMPARE(now[2].field, QStringLiteral("PHONE"));
    QCOMPARE(now[2].width, 70);
    QVERIFY(!back.load(QStringLiteral("TfrmPersons"), QStringLiteral("dbg"), QStringLiteral("няма такъв"), now));
}

void TestGridtoolsData::damagedLayoutFileKeepsWhatItCan()
{
    // A file cut short, as a crash while writing would leave it.
    const QByteArray damaged = "<?xml version=\"1.0\"?><configuration><TfrmA><dbg><v1><add key=\"DBG.X\" value=\"0,10,0,1,0,0,0\"/></v1>"
                               "<v 2><add key=";
    bool ok = true;
    // Parsing stops at the damage and sets ok to false. The v1 layout, complete before the damage,
    // is kept, and the broken <v 2> is lost.
    const NamedLayouts l = NamedLayouts::fromXml(damaged, &ok);
    QVERIFY(!ok);
    QCOMPARE(l.layoutNames(QStringLiteral("TfrmA"), QStringLiteral("dbg")), QStringList{QStringLiteral("v1")});
    // A root other than configuration yields no layouts and ok false.
    QVERIFY(NamedLayouts::fromXml("<other/>", &ok).layoutNames(QStringLiteral("other"), QString()).isEmpty());
    QVERIFY(!ok);
}

void TestGridtoolsData::spreadsheetReadsBackWithTitlesAndNumbers()
{
    auto t = salaries();
    // The cursor is put on the second record before exporting.
    t->moveTo(1);
    QVector<ExportColumn> cols = VisibleColumns(*t);
    cols[2].footer = ExportColumn::Footer::Sum;
    cols[0].footer = ExportColumn::Footer::Count;
    // The fifth argument false gives the zipped workbook. The next test passes true and gets an
    // XML spreadsheet.
    const QByteArray xlsx = GridToSpreadsheet(*t, cols, QStringLiteral("Ведомост за: Май/2018"), true, false);
    QCOMPARE(t->recNo(), 1);   // back on its row

    // Kept for opening in a spreadsheet program: VESK_REPORT_SAMPLE=/some/folder.
    if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
        QFile f(folder + QStringLiteral("/sample_list.xlsx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xlsx);
    }
    const QMap<QString, QByteArray> parts = readStoredZip(xlsx);
    QVERIFY(parts.contains(QStringLiteral("[Content_Types].xml")));
    // The sheet name drops the ':' and '/' of the title.
    QVERIFY(parts.value(QStringLiteral("xl/workbook.xml")).contains("name=\"Ведомост за Май 2018\""));
    QVERIFY(parts.value(QStringLiteral("xl/worksheets/sheet1.xml")).contains("orientation=\"landscape\""));

    const QMap<QString, QVariant> c = readXlsxCells(xlsx);
    // Two title rows: "Пенсии" above both amounts, one-level titles in the top row.
    QCOMPARE(c.value(QStringLiteral("A1")), QVariant(QStringLiteral("Табелен номер")));
    QCOMPARE(c.value(QStringLiteral("C1")), QVariant(QStringLiteral("Пенсии")));
    QCOMPARE(c.value(QStringLiteral("D1")), QVariant(QStringLiteral("Пенсии")));
    QCOMPARE(c.value(QStringLiteral("C2")), QVariant(QStringLiteral("Сума работодател")));
    QCOMPARE(c.value(QStringLiteral("D2")), QVariant(QStringLiteral("Сума работник")));
    // A one-level title leaves its cell in the second header row empty.
    QVERIFY(!c.contains(QStringLiteral("A2")));
    // Records: texts stay texts (leading zeros kept), amounts are numbers.
    QCOMPARE(c.value(QStringLiteral("A3")), QVariant(QStringLiteral("0012")));
    QCOMPARE(c.value(QStringLiteral("B4")), QVariant(QStringLiteral("О'Нийл")));
    QCOMPARE(c.value(QStringLiteral("C3")).typeId(), QMetaType::Double);
    QCOMPARE(c.value(QStringLiteral("C3")).toDouble(), 1234.5);
    QCOMPARE(c.value(QStringLiteral("D3")).toDouble(), 100.25);
    // Footer rows: the kind's word, then the value.
    QCOMPARE(c.value(QStringLiteral("A5")), QVariant(QStringLiteral("брой")));
    QCOMPARE(c.value(QStringLiteral("C5")), QVariant(QStringLiteral("сума")));
    // Footers: the count is 2 for the two records, and the sum of SE1 is 1234.5 + 20 = 1254.5.
    QCOMPARE(c.value(QStringLiteral("A6")).toDouble(), 2.0);
    QCOMPARE(c.value(QStringLiteral("C6")).toDouble(), 1254.5);
}

void TestGridtoolsData::xmlOptionWritesXmlSpreadsheet()
{
    auto t = salaries();
    const QByteArray bytes = GridToSpreadsheet(*t, VisibleColumns(*t), QStringLiteral("Report"), false, true);
    if (const QString folder = qEnvironmentVariable("VESK_REPORT_SAMPLE"); !folder.isEmpty()) {
        QFile f(folder + QStringLiteral("/sample_list_xml.xls"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString x = QString::fromUtf8(bytes);
    QVERIFY(x.startsWith(QLatin1String("<?xml")));
    QVERIFY(x.contains(QStringLiteral("<Data ss:Type=\"String\">Пенсии</Data>")));
    QVERIFY(x.contains(QStringLiteral("<Data ss:Type=\"Number\">1234.5</Data>")));
    QVERIFY(x.contains(QStringLiteral("<Data ss:Type=\"String\">О'Нийл</Data>")));
    // Reading to the end checks that the whole document is well-formed.
    QXmlStreamReader r(x);
    while (!r.atEnd()) r.readNext();
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
}

void TestGridtoolsData::textCsvAndHtmlExports()
{
    auto t = salaries();
    // Rows are separated by CRLF and cells by tabs. The two-level titles take the first two lines.
    const QStringList text = GridToText(*t, VisibleColumns(*t)).split(QStringLiteral("\r\n"));
    QCOMPARE(text.value(0), QStringLiteral("Табелен номер\tФамилия\tПенсии\tПенсии"));
    QCOMPARE(text.value(1), QStringLiteral("\t\tСума работодател\tСума работник"));
    QCOMPARE(text.value(2), QStringLiteral("0012\tПетрова\t1 234.50\t100.25"));
    // CSV is data: amounts without the thousands blank, the tab number kept as text.
    QVERIFY(GridToCsv(*t, VisibleColumns(*t)).contains(QStringLiteral("\"=\"\"0012\"\"\",Петрова,1234.50,100.25")));
    // The title is HTML-escaped inside the title element.
    QVERIFY(GridToHtml(*t, VisibleColumns(*t), QStringLiteral("<Т>")).contains(QStringLiteral("<title>&lt;Т&gt;</title>")));
}

void TestGridtoolsData::nothingToExport()
{
    MemTable t;
    t.addField(QStringLiteral("X"), FbColumn::Kind::Integer);
    try {
        // A table that was never opened is refused before any export.
        CheckExportable(t);
        QFAIL("closed data exported");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("Данните не са отворени за четене!"));
    }
    t.open();
    try {
        // An open table with no records is refused too.
        GridToSpreadsheet(t, VisibleColumns(t), QStringLiteral("x"), false, false);
        QFAIL("empty data exported");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QStringLiteral("Няма данни, които да бъдат записани в Excel формат!"));
    }
}

QTEST_MAIN(TestGridtoolsData)
#include "test_ui_gridtools_data.moc"
