// Two workstations working on the payroll sheets of one database through the server:
// whichever comes second is refused with the rule's message (the first one committed)
// or with the plain "try again later" (the first one still works), and never leaves a
// second salary sheet of a month or a closed sheet rewritten.
#include "../bench/calc_sheet_data.h"
#include "payroll_ops.h"

#include "db/errors.h"
#include "schema/create_database.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

const QDate kMarch(2020, 3, 1);

// Answers yes; before answering a chosen question it lets the other workstation act.
class HookPrompt : public Prompt {
public:
    void show(Kind, const QString& text) override { messages << text; }
    bool confirm(const QString& text) override
    {
        if (text == hookQuestion && hook) std::exchange(hook, nullptr)();
        return true;
    }
    QString hookQuestion;
    std::function<void()> hook;
    QStringList messages;
};

struct Workstation {
    explicit Workstation(const QString& path) : db(serverParams(path))
    {
        db.open();
        t = std::make_unique<FbTransaction>(db);
        t->start();
        dmr = std::make_unique<TDMR>(db, *t);
        sheets = std::make_unique<PayrollSheets>(*dmr, prompt);
    }
    FbDatabase db;
    std::unique_ptr<FbTransaction> t;
    std::unique_ptr<TDMR> dmr;
    HookPrompt prompt;
    std::unique_ptr<PayrollSheets> sheets;
};

// What the other workstation met: its rule's message, the lock message, or nothing.
QString outcome(const std::function<void()>& work)
{
    try {
        work();
        return QStringLiteral("done");
    } catch (const AppError& e) {
        return e.message();
    } catch (const DbError& e) {
        return e.isLockConflict() ? QStringLiteral("held") : e.message();
    }
}

}   // namespace

class TestServerPayroll : public QObject {
    Q_OBJECT
    TempFolder folder;
    QString path;

    QVariant committed(const QString& sql, const QVariantList& params = {})
    {
        FbDatabase db(serverParams(path));
        db.open();
        FbTransaction t(db);
        return SelectValue(t, sql, params);
    }
    QByteArray linesDigest(int sheet)
    {
        FbDatabase db(serverParams(path));
        db.open();
        FbTransaction t(db);
        t.start();
        FbStatement s(db, &t);
        s.setSQL(QStringLiteral("select * from MONTH_DATA where VEDO_ID = ? order by ID"));
        s.setParam(0, sheet);
        s.execute();
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const FbRow& r : s.fetchAll())
            for (const QVariant& v : r) h.addData(v.toString().toUtf8() + '|');
        return h.result().toHex();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!serverAvailable()) QSKIP("no Firebird server on loopback (scripts/test.sh starts one)");
        path = folder.file(QStringLiteral("payroll.fdb"));
        ConnectionParams local;
        local.databasePath = path;
        auto db = CreateDatabase(local);
        FbTransaction setup(*db);
        setup.start();
        calcsheet::generate(setup, 6);
        setup.commit();
        db->close();
        ::chmod(QFile::encodeName(path).constData(), 0666);
    }

    // Every test starts with February closed and no sheet in March.
    void init()
    {
        FbDatabase db(serverParams(path));
        db.open();
        FbTransaction t(db);
        for (const char* table : {"MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"})
            ExecSQL(t, QStringLiteral("delete from %1 where MONTH_DATA_ID in (select M.ID from MONTH_DATA M join VEDO V"
                                      " on V.ID = M.VEDO_ID where V.FOR_MONTH >= ?)").arg(QLatin1String(table)), {kMarch});
        ExecSQL(t, QStringLiteral("delete from MONTH_DATA where VEDO_ID in (select ID from VEDO where FOR_MONTH >= ?)"), {kMarch});
        ExecSQL(t, QStringLiteral("delete from VEDO where FOR_MONTH >= ?"), {kMarch});
        t.commit();
    }

    void oneSalarySheetPerMonth()
    {
        struct Case {
            const char* name;
            bool whileFirstWorks;   // else: the other one commits before the first starts its work
            QString first, second;
        };
        const Case cases[] = {
            {"second commits between the check and the work", false, "Има ведомост за заплати за този месец!", "done"},
            {"second starts while the first works", true, "done", "held"},
        };
        for (const Case& c : cases) {
            init();
            Workstation a(path), b(path);
            QString second;
            auto other = [&] { second = outcome([&] { b.sheets->CreateSalary(kMarch); }); };
            if (c.whileFirstWorks) {
                a.sheets->setProgress([&](int, int) {
                    if (second.isEmpty()) other();
                });
            } else {
                a.prompt.hookQuestion = QStringLiteral("Потвърдете създаването на ведомост за заплати");
                a.prompt.hook = other;
            }
            const QString first = outcome([&] { a.sheets->CreateSalary(kMarch); });
            QCOMPARE(first, c.first);
            QCOMPARE(second, c.second);
            QVERIFY2(committed(QStringLiteral("select count(*) from VEDO where FOR_MONTH = ? and ROW_TYPE_ID = 2"), {kMarch})
                         .toInt() == 1, c.name);
        }
    }

    void closedSheetIsNotRewritten()
    {
        int sheet = 0;
        {
            Workstation setup(path);
            sheet = setup.sheets->CreateSalary(kMarch);
            setup.t->commit();
        }
        const QByteArray before = linesDigest(sheet);

        // Closed by the other workstation after the operator confirmed the calculation.
        {
            Workstation a(path), b(path);
            a.prompt.hookQuestion = QStringLiteral("Потвърдете изчислението на ведомостта");
            a.prompt.hook = [&] { b.sheets->ToggleClosed(sheet); };
            QCOMPARE(outcome([&] { a.sheets->Calculate(sheet); }), QStringLiteral("Ведомостта е приключена!"));
            QCOMPARE(committed(QStringLiteral("select STAT from VEDO where ID = ?"), {sheet}).toInt(), 1);
            QCOMPARE(linesDigest(sheet), before);
        }

        // Closing while the other workstation calculates: the close waits for nothing and is refused.
        {
            Workstation setup(path);
            setup.sheets->ToggleClosed(sheet);
            setup.t->commit();
        }
        Workstation a(path), b(path);
        QString closing;
        a.sheets->setProgress([&](int, int) {
            if (closing.isEmpty()) closing = outcome([&] { b.sheets->ToggleClosed(sheet); });
        });
        QCOMPARE(outcome([&] { a.sheets->Calculate(sheet); }), QStringLiteral("done"));
        QCOMPARE(closing, QStringLiteral("held"));
        QCOMPARE(committed(QStringLiteral("select STAT from VEDO where ID = ?"), {sheet}).toInt(), 0);
        QVERIFY(linesDigest(sheet) != before);
    }

    // A workstation that saw the sheet open and asks to close it does not reopen it
    // after another one closed it meanwhile.
    void statusChangedMeanwhile()
    {
        Workstation a(path), b(path);
        const int sheet = a.sheets->CreateSalary(kMarch);
        a.t->commit();
        a.prompt.hookQuestion = QStringLiteral("Потвърдете промяната на статуса на ведомостта!");
        a.prompt.hook = [&] { b.sheets->ToggleClosed(sheet); b.t->commit(); };
        QCOMPARE(outcome([&] { a.sheets->ToggleClosed(sheet); }),
                 QStringLiteral("Статусът на ведомостта е променен от друга работна станция!"));
        QCOMPARE(committed(QStringLiteral("select STAT from VEDO where ID = ?"), {sheet}).toInt(), 1);

        // Deleting a sheet that the other workstation closed meanwhile is refused too.
        a.prompt.hookQuestion.clear();
        QCOMPARE(outcome([&] { a.sheets->Delete(sheet); }), QStringLiteral("Ведомостта е приключена!"));
    }
};

QTEST_GUILESS_MAIN(TestServerPayroll)
#include "test_server_payroll.moc"
