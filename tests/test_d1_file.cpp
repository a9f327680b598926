// The declaration form 1 file: bytes of a new file, appending with its checks, and the
// reader of existing files; a refused append leaves the file byte for byte.
#include "d1_file.h"
#include "record_text.h"

#include "db/errors.h"
#include "files/atomic_file.h"
#include "testsupport.h"

#include <QtTest>

#include <functional>

namespace {

// A record of the 2017 layout with the values that the checks look at.
QStringList record(int month, int year, const QString& egn, const QString& type, const QString& family)
{
    // The record is filled with "0" to the layout's size, which is 55 values, as the refusal
    // messages show. Index 28 is left empty and index 54 is the last value.
    QStringList r(D1Def(D1Layout::Noi2017).size(), QStringLiteral("0"));
    r[0] = QString::number(month);
    r[1] = QString::number(year);
    r[2] = QStringLiteral("121212121");
    r[3] = egn;
    r[5] = family;
    r[6] = QStringLiteral("ИП");
    r[7] = type;
    r[19] = QStringLiteral("2288");
    r[28] = QString();
    r[54] = QStringLiteral("907318264");
    return r;
}

// Passes only on an AppError with exactly this message. A normal return fails the test, and any
// other exception type escapes.
void expectRefusal(const std::function<void()>& work, const QString& message)
{
    try {
        work();
    } catch (const AppError& e) {
        QCOMPARE(e.message(), message);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("not refused: ") + message));
}

}   // namespace

class TestD1File : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Text values are written quoted and numbers bare, with Cyrillic as one byte per letter. Each
    // record ends with CR LF and the file ends with byte 0x1A.
    void newFileBytes()
    {
        const D1LayoutDef& def = D1Def(D1Layout::Noi2017);
        const QByteArray bytes = D1FileBytes(def, {record(1, 2017, "8001010000", "1", "ИВАНОВ")});
        QVERIFY(bytes.startsWith("1,2017,\"121212121\",\"8001010000\",0,\"\xC8\xC2\xC0\xCD\xCE\xC2\",\"\xC8\xCF\",1,"));
        QVERIFY(bytes.endsWith(",\"907318264\"\r\n\x1A"));
        QCOMPARE(bytes.count("\r\n"), 1);
        // Splitting the first line back yields exactly the layout's number of values.
        QCOMPARE(RecordText::SplitLine(QString::fromLatin1(bytes.left(bytes.indexOf('\r')))).size(), def.size());
        // No records: the end byte alone.
        QCOMPARE(D1FileBytes(def, {}), QByteArray("\x1A"));
    }

    void recordTextKeepsValuesApart()
    {
        // JoinLine quotes only the flagged values and removes any double quote inside them, so a"b
        // becomes "ab". SplitLine keeps the quotes, does not split at a comma inside quotes, and
        // keeps empty values.
        QCOMPARE(RecordText::JoinLine({"a\"b", "1,5", "x"}, {true, true, false}), QStringLiteral("\"ab\",\"1,5\",x"));
        QCOMPARE(RecordText::SplitLine(QStringLiteral("\"ab\",\"1,5\",x,,\"\"")),
                 QStringList({"\"ab\"", "\"1,5\"", "x", "", "\"\""}));
        QCOMPARE(RecordText::Unquote(QStringLiteral("\"1,5\"")), QStringLiteral("1,5"));
        QCOMPARE(RecordText::EncodeLines({"Я", "б"}), QByteArray("\xDF\r\n\xE1\r\n"));
        // A character EncodeLines cannot encode makes it throw AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, RecordText::EncodeLines({QStringLiteral("Ѝ")}));
    }

    void appendAddsOnlyTheNewRecords()
    {
        testsupport::TempFolder folder;
        const QString path = folder.file(QStringLiteral("EMPL2017.TXT"));
        const D1LayoutDef& def = D1Def(D1Layout::Noi2017);
        QStringList withComma = record(1, 2017, "8001010000", "1", "ИВАНОВ, ПЕТРОВ");
        WriteD1File(path, def, {withComma});
        const QByteArray first = ReadWholeFile(path);

        const QStringList added = record(2, 2017, "8001010000", "1", "ИВАНОВ");
        AppendD1File(path, def, {added}, QDate(2017, 2, 1));
        const QByteArray both = ReadWholeFile(path);
        // Appending drops the old end byte and adds the new records' bytes, which bring their own
        // end byte.
        QCOMPARE(both, first.left(first.size() - 1) + D1FileBytes(def, {added}));
        const D1LoadedFile loaded = ParseD1File(def, both);
        QCOMPARE(loaded.records.size(), 2);
        // A comma inside a quoted value survives writing and reading back.
        QCOMPARE(loaded.records[0][5], QStringLiteral("ИВАНОВ, ПЕТРОВ"));
        QCOMPARE(loaded.records[1], added);

        // The same month, person and insurance type again; another year: refused, file unchanged.
        const struct {
            QStringList record;
            QDate month;
            const char* message;
        } refused[] = {
            {record(2, 2017, "8001010000", "1", "ИВАНОВ"), QDate(2017, 2, 1),
             "Файлът, към който добавяте, съдържа информация за \r\nФевруари, 2017 за ЕГН: 8001010000"},
            {record(1, 2018, "8001010000", "1", "ИВАНОВ"), QDate(2018, 1, 1),
             "Файлът, към който добавяте, съдържа информация за различна година!"},
        };
        // A duplicate of month, personal number and insurance type is refused, and so is another
        // year. After each refusal, the file must be byte for byte as before.
        for (const auto& c : refused) {
            expectRefusal([&] { AppendD1File(path, def, {c.record}, c.month); }, QString::fromUtf8(c.message));
            QCOMPARE(ReadWholeFile(path), both);
        }
        // Another insurance type of the same person and month is a record of its own.
        AppendD1File(path, def, {record(2, 2017, "8001010000", "27", "ИВАНОВ")}, QDate(2017, 2, 1));
        QCOMPARE(ParseD1File(def, ReadWholeFile(path)).records.size(), 3);
        // The protocol's months come from the records.
        const D1MonthRange range = D1RecordMonths(ParseD1File(def, ReadWholeFile(path)).records);
        QCOMPARE(range.first, QDate(2017, 1, 1));
        QCOMPARE(range.last, QDate(2017, 2, 1));
    }

    void appendReadsLinesWithCare()
    {
        testsupport::TempFolder folder;
        const QString path = folder.file(QStringLiteral("EMPL2017.TXT"));
        const D1LayoutDef& def = D1Def(D1Layout::Noi2017);
        const QString good = RecordText::JoinLine(record(1, 2017, "8001010000", "1", "ИВАНОВ"), def.quotedFlags());
        // Splitting at plain commas is only right here because no value in this record contains
        // one.
        QStringList shortOne = good.split(QLatin1Char(','));
        shortOne.removeLast();   // one value short: a file of the later form still loads
        QStringList shortTwo = shortOne;
        shortTwo.removeLast();
        const struct {
            QStringList lines;
            bool end;
            const char* message;   // empty: loads
        } cases[] = {
            {{good, shortOne.join(',')}, true, ""},
            {{good}, false, ""},   // no end byte
            {{good, shortTwo.join(',')}, true, "Грешка при зареждане на данните за НАП!\r\nРед 2 съдържа 53 стойности вместо 55."},
            {{good + QStringLiteral(",0")}, true, "Грешка при зареждане на данните за НАП!\r\nРед 1 съдържа 56 стойности вместо 55."},
        };
        for (const auto& c : cases) {
            // Each case is written with or without the end byte. In both cases the appended file
            // equals the old lines plus the new bytes, so a missing end byte is tolerated.
            const QByteArray bytes = RecordText::EncodeLines(c.lines) + (c.end ? "\x1A" : "");
            WriteFileAtomically(path, bytes);
            const QStringList added = record(3, 2017, "7501010000", "1", "ПЕТРОВ");
            if (*c.message) {
                expectRefusal([&] { AppendD1File(path, def, {added}, QDate(2017, 3, 1)); }, QString::fromUtf8(c.message));
                QCOMPARE(ReadWholeFile(path), bytes);
            } else {
                AppendD1File(path, def, {added}, QDate(2017, 3, 1));
                QCOMPARE(ReadWholeFile(path), RecordText::EncodeLines(c.lines) + D1FileBytes(def, {added}));
            }
        }
        // A missing file cannot be appended to.
        expectRefusal([&] { AppendD1File(folder.file(QStringLiteral("none.txt")), def, {}, QDate(2017, 3, 1)); },
                      QStringLiteral("Грешка при зареждане на данните за НАП!\r\nНяма файл \"%1\".")
                          .arg(folder.file(QStringLiteral("none.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestD1File)
#include "test_d1_file.moc"
