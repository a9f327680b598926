// calc_sheet N [DATABASE]: builds a company of N persons (a new embedded file in the
// current folder, or the database named, "server:path" through a server), times the
// calculation of its March salary sheet, then times merely reading and rewriting the
// same lines and their salary-period rows, and prints both.
#include "calc_sheet.h"
#include "calc_sheet_data.h"
#include "dmr.h"

#include "schema/create_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <cstdio>

namespace {

// Reads every line of the sheet and its salary-period rows, writes them back unchanged.
void rewriteSheet(FbDatabase& db, FbTransaction& t, int vedoId)
{
    LineStore store(db, t);
    std::vector<LineRecord> lines = store.LoadSheet(vedoId);
    QHash<int, std::vector<SalaryRow>> rows;
    FbStatement s(db, &t);
    s.setSQL(QStringLiteral("select L.MONTH_DATA_ID, L.WORK_DAYS, L.SALARY from MONTH_DATA_L_SAL L"
                            " join MONTH_DATA M on M.ID = L.MONTH_DATA_ID where M.VEDO_ID = ? order by L.ID"));
    s.setParam(0, vedoId);
    s.execute();
    while (s.fetch()) rows[s.row()[0].toInt()].push_back({s.row()[1].toInt(), s.row()[2].toDouble()});
    store.DeleteSalaryRowsOfSheet(vedoId);
    for (LineRecord& line : lines) {
        line.salaryRowsSet = true;
        line.salaryRows = rows.value(line.id());
        store.Save(line);
        store.InsertSalaryRows(line);
    }
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].toInt() <= 0) {
        std::fprintf(stderr, "usage: calc_sheet N [DATABASE]\n");
        return 2;
    }
    const int n = args[1].toInt();
    const QString name = args.size() > 2 ? args[2] : QStringLiteral("calc_sheet_%1.fdb").arg(n);
    const ConnectionParams params = ConnectionFromName(name);
    try {
        if (params.embedded()) QFile::remove(params.databasePath);
        QElapsedTimer timer;
        timer.start();
        auto db = CreateDatabase(params);
        calcsheet::Sheets sheets;
        {
            FbTransaction t(*db);
            t.start();
            sheets = calcsheet::generate(t, n);
            t.commit();
        }
        std::printf("database: %s\nbuilt_seconds: %.2f\n", qPrintable(params.databaseName()), timer.elapsed() / 1000.0);

        FbTransaction t(*db);
        t.start();
        timer.restart();
        TDMR dmr(*db, t);
        const SheetCalcResult result = CalcSheet(dmr, sheets.march);
        t.commit();
        const double calc = timer.elapsed() / 1000.0;

        t.start();
        timer.restart();
        rewriteSheet(*db, t, sheets.march);
        t.commit();
        const double bare = timer.elapsed() / 1000.0;

        std::printf("lines: %d\ncalc_seconds: %.3f\nbare_io_seconds: %.3f\n", result.lines, calc, bare);
        std::printf("calc_seconds_per_1000: %.3f\nratio_to_bare_io: %.2f\n", calc * 1000.0 / std::max(1, result.lines),
                    bare > 0 ? calc / bare : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "calc_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
