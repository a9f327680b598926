// fault_probe: the fault harness's view of a database (scripts/faults.sh).
//   fault_probe make PATH N   a new embedded database with a generated company of N persons:
//                             February 2020 closed, March with its advance sheet only
//   fault_probe digest PATH   one line per sheet (month, kind, number, state, lines and a
//                             digest of its lines and their detail rows, keys left out),
//                             then the schema version and the number of schema objects
#include "calc_sheet_data.h"

#include "schema/create_database.h"
#include "schema/schema_updates.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>

namespace {

void make(const QString& path, int persons)
{
    ConnectionParams params;
    params.databasePath = path;
    auto db = CreateDatabase(params);
    FbTransaction t(*db);
    t.start();
    calcsheet::generateWithoutMarchSheet(t, persons);
    t.commit();
}

// Keys come from generators, which a killed run advances too: the digest is of the
// content only, every column but the keys and the references to keys.
QByteArray rowsDigest(FbTransaction& t, const QString& sql, int sheet)
{
    FbStatement s(t.database(), &t);
    s.setSQL(sql);
    s.setParam(0, sheet);
    s.execute();
    QVector<bool> isKey;
    for (const FbColumn& c : s.columns())
        isKey << (c.name == QLatin1String("ID") || c.name.endsWith(QLatin1String("VEDO_ID")) ||
                  c.name == QLatin1String("MONTH_DATA_ID"));
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const FbRow& r : s.fetchAll())
        for (int c = 0; c < r.size(); ++c)
            if (!isKey[c]) h.addData(r[c].toString().toUtf8() + '|');
    return h.result().toHex().left(16);
}

void digest(const QString& path)
{
    ConnectionParams params;
    params.databasePath = path;
    FbDatabase db(params);
    db.open();
    const int version = ReadSchemaVersion(db);
    FbTransaction t(db);
    t.start();
    if (version >= 2) {
        FbStatement sheets(db, &t);
        sheets.setSQL(QStringLiteral("select ID, ROW_TYPE_ID, ROW_TYPE_N, STAT, FOR_MONTH, CORRECT_VEDO_ID,"
                                     " CORRECT_FROM_VEDO_ID, (select count(*) from MONTH_DATA M where M.VEDO_ID = V.ID)"
                                     " from VEDO V order by ID"));
        sheets.execute();
        for (const FbRow& r : sheets.fetchAll()) {
            const int id = r[0].toInt();
            QByteArray lines =
                rowsDigest(t, QStringLiteral("select * from MONTH_DATA where VEDO_ID = ? order by PERSON_ID, ID"), id);
            for (const char* detail : {"MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"})
                lines += ' ' + rowsDigest(t, QStringLiteral("select D.* from %1 D join MONTH_DATA M on M.ID = D.MONTH_DATA_ID"
                                                             " where M.VEDO_ID = ? order by M.PERSON_ID, D.ID").arg(QLatin1String(detail)),
                                          id);
            std::printf("sheet %s kind %d n %d stat %d corrects %d/%d lines %d %s\n",
                        qPrintable(r[4].toDate().toString(Qt::ISODate)), r[1].toInt(), r[2].toInt(), r[3].toInt(),
                        !r[5].isNull(), !r[6].isNull(), r[7].toInt(), lines.constData());
        }
    }
    const int objects = SelectValue(t, QStringLiteral("select (select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0)"
                                                      " + (select count(*) from RDB$PROCEDURES)"
                                                      " + (select count(*) from RDB$INDICES where RDB$SYSTEM_FLAG = 0)"
                                                      " from RDB$DATABASE")).toInt();
    std::printf("version %d objects %d\n", version, objects);
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3 && args[0] == QLatin1String("make")) {
            make(args[1], args[2].toInt());
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("digest")) {
            digest(args[1]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: fault_probe make PATH N | fault_probe digest PATH\n");
    return 2;
}
