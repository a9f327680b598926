// The accounting screen from its command: the operation of a month composed from the
// sheet, printed and appended to the XML file.
#include "test_ui_support.h"

#include "acc_print.h"
#include "acc_report.h"
#include "acc_store.h"
#include "acc_xml.h"
#include "error_handler.h"
#include "files/atomic_file.h"
#include "message_box.h"
#include "report/report_paint.h"

#include <QComboBox>

using namespace uitest;

namespace {

// A company with two departments, a salary sheet for February 2026 with an employee in
// each and a management contract, and a scheme booking gross pay of employees of the
// first department.
void AddFixture(Workspace& ws)
{
    ws.exec(QStringLiteral("insert into DISTRICTS (ID, NAME) values (900001, 'София')"));
    ws.exec(QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (900001, 900001, 'София', '68134')"));
    ws.exec(QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
    ws.exec(QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Икономист')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900001, 'Счетоводство', 'ул. Шипка 1')"));
    ws.exec(QStringLiteral("insert into DEPARTAMENTS (ID, NAME, ADDRESS) values (900002, 'Цех', 'ул. Шипка 2')"));
    ws.exec(QStringLiteral("insert into COMPANY (ID, NAME, BOS, BOS_OFFICE, CLERK, BULSTAT, CITY_ID, ADDRESS) values "
                           "(1, 'Веск ООД', 'Петър Петров', 'Управител', 'Мария Иванова', '123456789', 900001, 'ул. Витоша 2')"));
    InTransaction(ws.dm->Transaction, [&] {
        int key = 900100;
        testsupport::PayrollRows rows(ws.dm->Transaction, [&key] { return ++key; });
        const int sheet = rows.addSheet(QDate(2026, 2, 1), 2);
        const struct {
            int department, insuranceType;
            double bruto;
        } lines[] = {{900001, 28, 1500.505}, {900002, 28, 900}, {900001, 34, 700}};
        for (const auto& l : lines)
            rows.addLine(sheet, rows.addPerson(),
                         {{"DEPARTAMENT_ID", l.department}, {"INSURANCE_TYPE_ID", l.insuranceType}, {"BRUTO", l.bruto}});
    });
    ws.exec(QStringLiteral("insert into ACC (ID, NAME) values (1, 'Заплати')"));
    ws.exec(QStringLiteral("insert into ACC (ID, NAME) values (2, 'Управители')"));
    ws.exec(QStringLiteral("insert into ACC_CONT (ID, ACC_ID, ORD, DT, KT) values (1, 1, 1, '604', '421&1')"));
    ws.exec(QStringLiteral("insert into ACC_CONT (ID, ACC_ID, ORD, DT, KT) values (2, 1, 2, '604', '421')"));
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (1, 1, 1, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (2, 2, 1, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID) values (3, 2, 2, 13)"));
    ws.exec(QStringLiteral("insert into ACC_CONT_LD (ID, ACC_CONT_ID, DEPARTAMENT_ID) values (1, 1, 900001)"));
    ws.exec(QStringLiteral("update or insert into OPTIONS (ID, OPT, VAL) values (900001, 'ADT', 'ЗАПЛ') matching (OPT)"));
}

}  // namespace

class TestUiAccounting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composesTheMonthsEntries();
    void exportsFromTheCommand();
    void refusesWithoutScheme();
    void printsTheOperation();
};

void TestUiAccounting::composesTheMonthsEntries()
{
    Workspace ws;
    ws.connect();
    try {
        AddFixture(ws);
    } catch (const std::exception& e) {
        QFAIL(qPrintable(ErrorText(e)));
    }
    const auto lines = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Compose(1, QDate(2026, 2, 1));
    });
    QCOMPARE(lines.size(), size_t(2));
    QCOMPARE(lines[0].credit, QStringLiteral("421&1"));
    QCOMPARE(lines[0].amount, 1500.51);         // the first department's employees
    QCOMPARE(lines[1].amount, 1500.51 + 900 + 700);  // everybody, managers included
    const auto none = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Compose(1, QDate(2026, 3, 1));
    });
    QCOMPARE(none[1].amount, 0.0);
}

void TestUiAccounting::exportsFromTheCommand()
{
    setUser(1, 255);
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    auto main = ShowMainWindow(ws);
    const QString file = ws.folder.file(QStringLiteral("acc.xml"));
    ModalAnswers answers;
    bool seen = false;
    onDialog<TfrmAccReport>(answers, [&](TfrmAccReport* d) {
        seen = true;
        auto* scheme = d->findChild<QComboBox*>(QStringLiteral("cbScheme"));
        QCOMPARE(scheme->count(), 2);
        QCOMPARE(scheme->itemText(0), QStringLiteral("Заплати"));
        scheme->setCurrentIndex(0);
        d->setMonth(QDate(2026, 2, 10));
        d->chooseFile = [&](const QString&) { return file; };
        for (int i = 0; i < 2; ++i) {
            answers.answer(MessageButtonText(MsgButton::Ok));
            d->findChild<QAction*>(QStringLiteral("aFile"))->trigger();
        }
    });
    main->command(QStringLiteral("aAccReport"))->trigger();
    QVERIFY(seen);
    QCOMPARE(answers.messages, (QStringList{QStringLiteral("Осчетоводяването е създадено!"),
                                            QStringLiteral("Осчетоводяването е добавенено!")}));
    // The same bytes as the document the store gives vesk-admin, twice.
    const AccDocument d = InTransaction(ws.dm->Transaction, [&] {
        return AccStore(ws.dm->Database, ws.dm->Transaction).Document(1, QDate(2026, 2, 1));
    });
    QCOMPARE(d.description, QStringLiteral("Заплати за Февруари, 2026"));
    QCOMPARE(ReadWholeFile(file), AppendAccDocument(AppendAccDocument({}, d, {}), d, {}));
    QVERIFY(ReadWholeFile(file).contains("credit=\"421&amp;1\" amount=\"1500.51\""));
}

void TestUiAccounting::refusesWithoutScheme()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    TfrmAccReport d(*ws.dm);
    const QString file = ws.folder.file(QStringLiteral("acc.xml"));
    d.chooseFile = [&](const QString&) { return file; };
    QVERIFY_THROWS_EXCEPTION(AppError, d.exportFile());
    QVERIFY(!QFile::exists(file));
}

void TestUiAccounting::printsTheOperation()
{
    Workspace ws;
    ws.connect();
    AddFixture(ws);
    const auto [company, lines] = InTransaction(ws.dm->Transaction, [&] {
        const AccStore store(ws.dm->Database, ws.dm->Transaction);
        return std::make_pair(store.Company(), store.Compose(1, QDate(2026, 2, 1)));
    });
    MemTable* table = AccResultTable(lines, this);
    const LaidOutReport r = LayoutReport(AccOperationForm(company, QStringLiteral("Заплати за Февруари, 2026"), table));
    QCOMPARE(r.pageCount(), 1);
    QStringList texts;
    for (const PlacedItem& i : r.pages[0].items)
        texts << r.textOf(i, 0);
    for (const char* t : {"Веск ООД", "Заплати за Февруари, 2026", "421&1", "1500.51", "3100.51", "Управител", "Петър Петров",
                          "Главен счетоводител", "Мария Иванова"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    const QString pictures = qEnvironmentVariable("VESK_PICTURES");
    if (!pictures.isEmpty())
        RenderReportPage(r, 0, 4).save(pictures + QStringLiteral("/accounting.png"));
    delete table;
}

QTEST_MAIN(TestUiAccounting)
#include "test_ui_accounting.moc"
