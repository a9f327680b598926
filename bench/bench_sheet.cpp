// bench_sheet [N]: the salary sheet of a generated company of N persons (default 10 000)
// created and calculated through PayrollSheets, the operations the monthly screen runs:
// a new embedded database in the current folder, and the same through the server named
// by VESK_TEST_SERVER when it is set (password from VESK_SERVER_PASSWORD).
#include "calc_sheet_data.h"
#include "payroll_ops.h"

#include "db/prompt.h"
#include "schema/create_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

void run(const ConnectionParams& params, int persons)
{
    QElapsedTimer timer;
    timer.start();
    auto db = CreateDatabase(params);
    {
        FbTransaction t(*db);
        t.start();
        // The month's salary sheet is what is measured: the generated one goes.
        calcsheet::generateWithoutMarchSheet(t, persons);
        t.commit();
    }
    const double built = timer.elapsed() / 1000.0;

    FbTransaction t(*db);
    t.start();
    TDMR dmr(*db, t);
    RecordingPrompt yes(true);
    PayrollSheets sheets(dmr, yes);
    int reports = 0;
    sheets.setProgress([&](int, int) { ++reports; });

    timer.restart();
    const int id = sheets.CreateSalary(calcsheet::month());
    const double created = timer.elapsed() / 1000.0;
    timer.restart();
    const SheetCalcResult result = *sheets.Calculate(id);
    const double calculated = timer.elapsed() / 1000.0;
    t.commit();

    std::printf("database: %s\nbuilt_seconds: %.2f\nlines: %d\ncreate_seconds: %.3f\ncalc_seconds: %.3f\n"
                "total_seconds: %.3f\ncalc_seconds_per_1000: %.3f\nprogress_reports: %d\n\n",
                qPrintable(params.databaseName()), built, result.lines, created, calculated, created + calculated,
                calculated * 1000.0 / std::max(1, result.lines), reports);
    std::fflush(stdout);
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    if (persons <= 0) {
        std::fprintf(stderr, "usage: bench_sheet [N]\n");
        return 2;
    }
    try {
        ConnectionParams embedded;
        embedded.databasePath = QDir::current().filePath(QStringLiteral("bench_sheet_%1.fdb").arg(persons));
        QFile::remove(embedded.databasePath);
        run(embedded, persons);
        QFile::remove(embedded.databasePath);

        const QString server = qEnvironmentVariable("VESK_TEST_SERVER");
        if (!server.isEmpty()) {
            const ConnectionParams remote =
                ServerConnection(server, QStringLiteral("/tmp/bench_sheet_server_%1.fdb").arg(persons));
            {
                FbDatabase old(remote);
                try {
                    old.open();
                    old.drop();
                } catch (const std::exception&) {
                }
            }
            run(remote, persons);
            FbDatabase done(remote);
            done.open();
            done.drop();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
