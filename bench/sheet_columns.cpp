// sheet_columns N OUT.txt [without-month-facts]: every column of a generated company's
// March salary sheet, created and calculated, to compare the results of two builds.
#include "calc_sheet_data.h"
#include "payroll_ops.h"

#include "db/prompt.h"
#include "schema/create_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Column names and how each is read: doubles and text as they are, everything else as the
// database's own text. Keys the generators give are left out.
struct Column {
    // name is the column as written in every output line; expr is what the select reads for it,
    // either the column itself under the alias X or the column cast to varchar(64).
    QString name, expr;
};
// Reads the table's columns from the system tables in their declared position, so the output
// follows the table's own column order; names are trimmed because the system tables store them
// padded.
std::vector<Column> columns(FbTransaction& t, const char* table)
{
    std::vector<Column> list;
    for (const FbRow& r : SelectRows(t, QStringLiteral("select trim(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS R"
                                                   " join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
                                                   " where R.RDB$RELATION_NAME = ? order by R.RDB$FIELD_POSITION"),
                                 {QString::fromLatin1(table)})) {
        const QString name = r[0].toString();
        // Keys and references to keys differ between runs, so they are dropped; dump names each
        // person by TAB_NUMBER instead.
        if (name == QLatin1String("ID") || name == QLatin1String("VEDO_ID") || name == QLatin1String("PERSON_ID") ||
            name == QLatin1String("MONTH_DATA_ID"))
            continue;
        const int type = r[1].toInt();
        // FLOAT, DOUBLE PRECISION, CHAR, VARCHAR and BLOB as they are.
        const bool raw = type == 10 || type == 27 || type == 14 || type == 37 || type == 261;
        // Every other type goes through the cast, so numbers, dates and the like are compared in
        // the database's own text rather than in the client's conversion.
        list.push_back({name, raw ? QStringLiteral("X.") + name : QStringLiteral("cast(X.%1 as varchar(64))").arg(name)});
    }
    return list;
}

// Nulls print as the word null, and doubles with 17 significant digits, which is enough to tell
// any two different doubles apart: 0.1 prints as 0.10000000000000001.
QByteArray text(const QVariant& v)
{
    if (v.isNull()) return "null";
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        return buf;
    }
    return v.toString().toUtf8();
}

// One output line a value: TABLE TAB[#n] COLUMN VALUE; a person's rows of a table in the order of their values.
void dump(FbTransaction& t, int sheet, const char* table, QFile& out, qint64& rowCount, qint64& valueCount)
{
    // Only MONTH_DATA holds VEDO_ID and PERSON_ID itself; the detail tables reach both through
    // their MONTH_DATA row.
    const bool line = QByteArray(table) == "MONTH_DATA";
    const std::vector<Column> cols = columns(t, table);
    QStringList exprs;
    for (const Column& c : cols) exprs << c.expr;
    const QString sql = line ? QStringLiteral("select P.TAB_NUMBER, %1 from %2 X join PERSONS P on P.ID = X.PERSON_ID"
                                              " where X.VEDO_ID = ?")
                             : QStringLiteral("select P.TAB_NUMBER, %1 from %2 X join MONTH_DATA M on M.ID = X.MONTH_DATA_ID"
                                              " join PERSONS P on P.ID = M.PERSON_ID where M.VEDO_ID = ?");
    // The select has no order by, so grouping by tab number in a std::map, whose keys sort
    // bytewise ("10" before "9"), gives the same person order in every run.
    std::map<QByteArray, std::vector<std::vector<QByteArray>>> byPerson;
    for (const FbRow& r : SelectRows(t, sql.arg(exprs.join(QStringLiteral(", ")), QLatin1String(table)), {sheet})) {
        std::vector<QByteArray> values;
        for (int i = 1; i < r.size(); ++i) values.push_back(text(r[i]));
        byPerson[r[0].toString().toUtf8()].push_back(std::move(values));
    }
    for (auto& [tab, rows] : byPerson) {
        // A person's rows sort by their value texts, column by column, so their order depends on
        // content only and not on the keys the rows were given.
        std::sort(rows.begin(), rows.end());
        for (size_t n = 0; n < rows.size(); ++n) {
            QByteArray key = QByteArray(table) + ' ' + tab;
            // MONTH_DATA rows get #n only when a person has more than one; detail rows always do,
            // e.g. the second salary row of tab number 7 is written as MONTH_DATA_L_SAL 7#2.
            if (rows.size() > 1 || !line) key += '#' + QByteArray::number(qulonglong(n + 1));
            // rows[n][i] lines up with cols[i] because the select lists TAB_NUMBER and then the
            // expressions in cols order, and the loop that filled values skipped TAB_NUMBER.
            for (size_t i = 0; i < cols.size(); ++i) out.write(key + ' ' + cols[i].name.toUtf8() + ' ' + rows[n][i] + '\n');
            ++rowCount;
            valueCount += qint64(cols.size());
        }
    }
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both N and OUT must be given; an N that does not parse or is not positive becomes 0 or less
    // and leads to the usage message.
    const int persons = argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    if (persons <= 0) {
        std::fprintf(stderr, "usage: sheet_columns N OUT.txt [without-month-facts]\n");
        return 2;
    }
    try {
        ConnectionParams params;
        // The database file is named after N in the current directory and removed first so
        // creation starts fresh; it is removed again only after a run that did not throw.
        params.databasePath = QDir::current().filePath(QStringLiteral("sheet_columns_%1.fdb").arg(persons));
        QFile::remove(params.databasePath);
        auto db = CreateDatabase(params);
        {
            FbTransaction t(*db);
            t.start();
            calcsheet::generateWithoutMarchSheet(t, persons);
            t.commit();
        }
        FbTransaction t(*db);
        t.start();
        TDMR dmr(*db, t);
        RecordingPrompt yes(true);
        PayrollSheets sheets(dmr, yes);
        // The id of the new sheet is used by the update, the calculation and every dump below.
        const int id = sheets.CreateSalary(calcsheet::month());
        // The month's own night work, overtime and teachers' extra hours emptied before the
        // calculation, for builds that still carried them from the month before.
        if (argc > 3 && QByteArray(argv[3]) == "without-month-facts")
            ExecSQL(t, QStringLiteral("update MONTH_DATA set NIGHT_WORK_HOURS = null, NIGHT_WORK_SUM = null,"
                                      " EXTRAORD_WORK_HOURS = null, EXTRAORD_WORK_SUM = null, OVERTIME_HOURS = null,"
                                      " OVERTIME_SUM = null where VEDO_ID = ?"),
                    {id});
        const int lines = sheets.Calculate(id)->lines;
        t.commit();

        // Reading starts again after the commit, so the dump sees the sheet as the calculation
        // left it.
        t.start();
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the output file");
        qint64 rows = 0, values = 0;
        for (const char* table : {"MONTH_DATA", "MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"}) {
            qint64 r = 0, v = 0;
            dump(t, id, table, out, r, v);
            std::printf("%s: %lld rows, %lld values\n", table, r, v);
            rows += r;
            values += v;
        }
        t.commit();
        std::printf("calculated lines: %d; written %lld rows, %lld values\n", lines, rows, values);
        QFile::remove(params.databasePath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sheet_columns: %s\n", e.what());
        return 1;
    }
    return 0;
}
