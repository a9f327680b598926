// The windows of declaration form 6, the contract notifications and the sick-leave file
// over a small register: the files they write compared byte for byte with the expected
// files, the marks, the hidden columns, the refusals and the letters. With
// VESK_SCREENSHOTS set, the printed form 6 and the letters are written there as PDFs.
#include "test_ui_support.h"

#include "d6_window.h"
#include "message_box.h"
#include "notification_letters.h"
#include "notification_window.h"
#include "report/preview.h"
#include "report/report_export.h"
#include "sick_file_window.h"

#include "db/dataset.h"
#include "files/atomic_file.h"
#include "text/codepage.h"
#include "d6_store.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include "authority_file_dialog.h"
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace uitest;

namespace {

// Both are INSURANCE_TYPE_ID values. The notification list is expected to leave out a contract of
// kNotNotified, and seeding switches a contract to kWorker when it has to appear.
constexpr int kWorker = 28;      // kind of insured person with code 1
constexpr int kNotNotified = 34; // code 10

// Reads an expected file under VESK_SOURCE_DIR/tests/expected; a missing file stops the whole run
// with qFatal instead of failing a single check.
QByteArray expected(const QString& name)
{
    QFile f(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/tests/expected/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("expected file %s not found (VESK_SOURCE_DIR)", qPrintable(name));
    return f.readAll();
}

// Comparing line by line first makes a mismatch show the first differing line rather than two
// whole buffers. The final whole-buffer comparison still catches a different number of lines or
// different trailing bytes, which the loop, bounded by the shorter list, does not see.
void compareLines(const QByteArray& actual, const QByteArray& wanted)
{
    const QList<QByteArray> a = actual.split('\n'), w = wanted.split('\n');
    for (int i = 0; i < std::min(a.size(), w.size()); ++i) QCOMPARE(a[i], w[i]);
    QCOMPARE(actual, wanted);
}

// The company, two persons (one paid into a bank account, one without an account),
// departments with and without a town, a position whose name holds quotes, a bearer.
void seedRegister(Workspace& ws)
{
    // Each statement is run as UTF-8 text. The lookups by EKATTE and BIC take min(ID) of the
    // matching reference rows, so they yield null when no such row exists.
    for (const char* sql : {
             "insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')",
             "insert into SPECIALITYS (ID, NAME) values (900001, 'Икономист')",
             "insert into DEPARTAMENTS (ID, NAME, CITY_ID) values (900001, 'Цех', (select min(ID) from CITIES where EKATTE = '68134'))",
             "insert into DEPARTAMENTS (ID, NAME) values (900002, 'Склад')",
             "insert into OFFICES (ID, NAME, CATEGORY_PERSONNEL_ID, CIPHER_NKP) values (900001, 'Оператор \"ЧПУ\"', "
             "(select min(ID) from CATEGORIES_PERSONNEL), '81890001')",
             "insert into ECONOMIC_ACTIVITIES (ID, CIPHER_KID, NAME) values (900001, '2562', 'Машинна обработка')",
             "insert into COMPANY (ID, NAME, BULSTAT, EMAIL, PHONE, GSM, POST, ADDRESS, TP_NOI, CITY_ID) values (1, "
             "'\"Веск\" ООД', '121212121', 'office@vesk.bg', '02 123 456', '0888 123 456', 1000, 'ул. Шипка 1', 'София', "
             "(select min(ID) from CITIES))",
             "insert into PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, ADDRESS, EDUCATION_ID, "
             "SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK, BANK_ID, ACCOUNT) values (900001, '1', 'Иван', 'Петров', 'Иванов', "
             "'8001010000', 0, (select min(ID) from CITIES), 1000, 'ул. 1', 900001, 900001, '1980-01-01', 1, 1, "
             "(select min(ID) from BANKS where BIC = 'UNCRBGSF'), 'BG80BNBG96611020345678')",
             "insert into PERSONS (ID, TAB_NUMBER, NAME, SURNAME, FAMILY, EGN, FOREIGNER, CITY_ID, POST, ADDRESS, EDUCATION_ID, "
             "SPECIALITY_ID, BIRTHDAY, SEX_ID, SAL_IN_BANK, BANK_ID) values (900002, '2', 'Мария', 'Колева', 'Димова', "
             "'9002020000', 0, (select min(ID) from CITIES), 1000, 'ул. 2', 900001, 900001, '1990-02-02', 2, 1, "
             "(select min(ID) from BANKS where BIC = 'STSABGSF'))",
             "insert into BEARERS (ID, NAME, EGN, CITY_ID, ADDRESS, LK_NUMBER, LK_FROM, LK_DATE) values (900001, "
             "'Петър Стоянов', '7001010000', (select min(ID) from CITIES), 'ул. 3', '645123789', 'МВР София', '2020-05-05')"})
        ws.exec(QString::fromUtf8(sql));
}

// Office and economic activity are always the 900001 rows of seedRegister, and HOURS is always
// '08:00'. For kind 1, FROM_DATE is the day after the contract date; for every other kind it is
// the date itself. The person defaults to Ivan (900001).
void addContract(Workspace& ws, int id, int kind, const QVariant& parent, int number, const QDate& date, int workCode,
                 const QVariant& fixedTime, int department, const QVariant& salary, int insuranceType, int person = 900001)
{
    ws.exec(QStringLiteral("insert into CONTRACTS (ID, PERSON_ID, CONTRACT_TYPE_ID, CONTRACT_ID, CONTRACT_NUMBER, CONTRACT_DATE, "
                           "FROM_DATE, FIXED_TIME, WORK_CODE_ID, OFFICE_ID, DEPARTAMENT_ID, ECONOMIC_ACTIVITY_ID, SALARY, "
                           "INSURANCE_TYPE_ID, HOURS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 900001, ?, 900001, ?, ?, '08:00')"),
            {id, person, kind, parent, number, date, kind == 1 ? date.addDays(1) : date, fixedTime, workCode, department,
             salary, insuranceType});
}

// DAYS counts both ends: 5 to 9 March 2025 gives daysTo 4, plus 1, so 5. The leave is stored as
// primary, entered on its first day, with work resuming the day after it ends.
void addSick(Workspace& ws, int id, int person, const QString& series, const QVariant& number, const QDate& from,
             const QDate& to, int type = 1)
{
    ws.exec(QStringLiteral("insert into SICKS (ID, PERSON_ID, SICK_DATE, SICK_NUMBER, SICK_SERIES, FROM_DATE, TO_DATE, DAYS, "
                           "PRIMARY_SICK, SICK_TYPE_ID, ENTER_DATE, WORK_DATE) values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
            {id, person, from, number, series, from, to, int(from.daysTo(to)) + 1, type, from, to.addDays(1)});
}

// The save dialog's answer: `path`, after checking that it proposed the authority's
// file name in the export folder. Dropped when the test ends.
struct SaveAs {
    // Every path the chooser was asked with is collected here, so a test can check the proposed
    // name as well as the answer given.
    QStringList proposed;
    explicit SaveAs(const QString& path)
    {
        // The lambda captures this, so the object has to stay where it was built while the chooser
        // is installed, which is the case for the locals used below.
        SetAuthorityFileChooser([this, path](const QString& p) {
            proposed << p;
            return path;
        });
    }
    // The empty function removes the chooser, so a later write outside this scope does not receive
    // this object's path.
    ~SaveAs() { SetAuthorityFileChooser({}); }
};

// A contract, its annex for a fixed term in a department without a town, the termination
// of the annex, and a contract of insurance code 10.
void seedChain(Workspace& ws)
{
    // Ivan's contract number 12, kind 1, dated 3 February 2025, in the department with a town.
    addContract(ws, 900011, 1, {}, 12, QDate(2025, 2, 3), 1, {}, 900001, 1500.0, kWorker);
    // An annex for a fixed term of ten months (300 days by 30/360).
    addContract(ws, 900012, 2, 900011, 3, QDate(2025, 3, 1), 2, 300, 900002, 1600.5, kWorker);
    // The termination is dated 30 June 2025, names the annex as its parent and has no salary; the
    // list shows that date as TERMINATE_DATE.
    addContract(ws, 900013, 3, 900012, 1, QDate(2025, 6, 30), 3, {}, 900002, {}, kWorker);
    // Maria's contract has kNotNotified, which is why only three rows are listed.
    // notificationsOfAChain later changes it to kWorker and backdates it.
    addContract(ws, 900014, 1, {}, 13, QDate(2025, 4, 1), 1, {}, 900001, 900.0, kNotNotified, 900002);
}

// Ivan's first and second sick leave, Maria's without a bank account, Maria's maternity leave.
void seedSickLeaves(Workspace& ws)
{
    addSick(ws, 900021, 900001, QStringLiteral("Е"), 4521, QDate(2025, 3, 5), QDate(2025, 3, 9));
    addSick(ws, 900022, 900001, QStringLiteral("Е"), 77, QDate(2025, 4, 14), QDate(2025, 4, 18));
    addSick(ws, 900023, 900002, QString(), 12345, QDate(2025, 4, 2), QDate(2025, 4, 3));
    // Maria's leave of type 6 spans both March and April but is expected never to appear in the
    // list, which is why three, not four, leaves are written.
    addSick(ws, 900024, 900002, QString(), 5555, QDate(2025, 3, 20), QDate(2025, 4, 30), 6);   // never listed
}

// February's salary paid on 10 March, civil-contract fees for February paid on 20 March,
// and March's sheet without a payment date yet.
void seedForm6(Workspace& ws)
{
    // 900031 has a payment date (DAT) and 900032 has none; the undated March sheet is the one the
    // window names in lblUndated and leaves out of the file.
    ws.exec(QStringLiteral("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, DAT, ROW_TYPE_N, STAT) values (900031, '2025-02-01', 2, '2025-03-10', 1, 1)"));
    ws.exec(QStringLiteral("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT) values (900032, '2025-03-01', 2, 1, 0)"));
    // DOD 45.10 is the value expected back in row 9 of COL1 for March.
    ws.exec(QStringLiteral("insert into MONTH_DATA (ID, PERSON_ID, VEDO_ID, INSURANCE_TYPE_ID, SW6, SE6, SE16, SE2, DOD) "
                           "values (900041, 900001, 900031, ?, 50.00, 80.00, 30.00, 0.40, 45.10)"),
            {kWorker});
    ws.exec(QStringLiteral("insert into FEE_CONTRACTS (ID, PERSON_ID, CONTRACT_DATE, FROM_DATE, TO_DATE, ABOUT, SUMA, "
                           "INSURANCE_TYPE_ID, ENTER_DATE) values (900051, 900002, '2025-02-01', '2025-02-01', '2025-02-28', "
                           "'Ремонт', 500, ?, '2025-02-01')"),
            {kWorker});
    // The fee for February is paid on 20 March, so it falls into March's form 6 under the
    // civil-contract column COL2.
    ws.exec(QStringLiteral("insert into FEES (ID, PERSON_ID, FEE_CONTRACT_ID, FOR_MONTH, FEES_NUMBER, FEES_DATE, TYP, SW6, SE6, DOD) "
                           "values (900061, 900002, 900051, '2025-02-01', 1, '2025-03-20', 1, 10.00, 16.00, 40.00)"));
}

// code stays -1 until a process result is copied in.
struct AdminRun {
    int code = -1;
    QString out, err;
};

QString adminPath()
{
    // The admin tool is looked up next to the test binary's folder, under ../app.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/vesk-admin");
}

// The call waits up to two minutes; stdout and stderr are decoded as UTF-8 and trimmed, so
// trailing newlines don't affect comparisons.
AdminRun admin(const QStringList& args)
{
    QProcess p;
    p.start(adminPath(), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

// Dates are typed as dd.MM.yyyy text and actRun reloads the list for the new period, so the period
// must be set before any marks.
void setPeriod(TfrmBaseMasterReportsForm* w, const char* from, const char* to)
{
    w->edFrom->setText(QString::fromLatin1(from));
    w->edTo->setText(QString::fromLatin1(to));
    w->actRun->trigger();
}

// Only visible top-level previews are counted, so ones already closed do not count.
QList<TfrmQRCustomPreview*> previews()
{
    QList<TfrmQRCustomPreview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmQRCustomPreview*>(w); p && p->isVisible()) list << p;
    return list;
}

void closePreviews()
{
    // processFor lets the close events run before the next count of previews.
    for (TfrmQRCustomPreview* p : previews()) p->close();
    processFor(30);
}

// The printed form as a PDF in the screenshots folder, when one is asked for.
void keepPicture(const ReportForm& form, const QString& name)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    WriteFileAtomically(path, ExportReport(LayoutReport(form), path));
}

QString cell(RecordSet* set, int row, const QString& field)
{
    return set->rowValue(row, set->fieldIndex(field)).toString();
}

}   // namespace

// The user is set once for the whole class in initTestCase, and each slot builds its own Workspace
// and seeds only what it needs.
class TestUiAuthorityFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUser(1, 0xFF); }
    void notificationsOfAChain();
    void templateLetter();
    void sickLeavesAppendedOnce();
    void form6OfAMonth();
    void adminWritesTheWindowsBytes();
};

void TestUiAuthorityFiles::notificationsOfAChain()
{
    Workspace ws;
    ws.connect();
    seedRegister(ws);
    seedChain(ws);
    auto main = ShowMainWindow(ws);
    auto* w = RunCommand<TfrmLS_NOI>(*main, "aLS_NOI");
    QVERIFY(w);
    // The whole of 2025 takes in the contract, the annex and the termination, but not the
    // kNotNotified contract.
    setPeriod(w, "01.01.2025", "31.12.2025");
    RecordSet* list = w->list();
    QCOMPARE(list->recordCount(), 3);   // the contract of insurance code 10 is never listed
    QCOMPARE(cell(list, 2, "CONTRACT_NUMBER"), QStringLiteral("12"));
    QCOMPARE(cell(list, 2, "OFFICE_NAME"), QString());
    QCOMPARE(list->rowValue(2, list->fieldIndex("TERMINATE_DATE")).toDate(), QDate(2025, 6, 30));
    // The annex starts on 1 March 2025 for 300 days; by 30/360 that is ten months, which ends on
    // 31 December 2025.
    QCOMPARE(list->rowValue(1, list->fieldIndex("TO_DATE")).toDate(), QDate(2025, 12, 31));

    // Space takes a row out and back in; Ctrl+K marks the annex as a correction.
    list->moveTo(0);
    w->grid()->view()->setFocus();
    QTest::keyClick(w->grid()->view(), Qt::Key_Space);
    QCOMPARE(cell(list, 0, "M"), QStringLiteral(" "));
    QTest::keyClick(w->grid()->view(), Qt::Key_Space);
    QCOMPARE(cell(list, 0, "M"), QStringLiteral("*"));
    list->moveTo(1);
    w->actCorrection->trigger();
    QCOMPARE(cell(list, 1, "M"), QStringLiteral("K"));

    const QString path = ws.folder.file(QStringLiteral("UTD62_2017.txt"));
    ModalAnswers answers;
    // SaveAs lives to the end of the test, so every later save in this test also goes to path.
    SaveAs chosen(path);
    answers.answer(MessageButtonText(MsgButton::Ok));
    // Choosing the bearer in frmChoiceGrid produces the covering letter preview counted below.
    onDialog(answers, [](TfrmBaseEditForm* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frmChoiceGrid"));
        d->okButton()->click();
    });
    w->actFile->trigger();
    processFor(100);
    QCOMPARE(answers.messages, QStringList{QStringLiteral("Данните за НАП са записани!")});
    // With no export folder configured, the proposed file name lies in the workspace folder.
    QCOMPARE(chosen.proposed, QStringList{ws.folder.file(QStringLiteral("UTD62_2017.txt"))});
    compareLines(ReadWholeFile(path), expected(QStringLiteral("notify/window_chain.txt")));
    QCOMPARE(previews().size(), 1);   // the covering letter with the bearer chosen
    closePreviews();

    // F12 and F11: every row out, every row in.
    w->actUnmarkAll->trigger();
    QCOMPARE(cell(list, 1, "M"), QStringLiteral(" "));
    w->actMarkAll->trigger();
    QCOMPARE(cell(list, 1, "M"), QStringLiteral("*"));

    // Re-notification of contracts concluded before 1 April 2017.
    ws.exec(QStringLiteral("update CONTRACTS set CONTRACT_DATE = '2016-05-02', FROM_DATE = '2016-05-03' where ID = 900014"));
    ws.exec(QStringLiteral("update CONTRACTS set INSURANCE_TYPE_ID = ? where ID = 900014"), {kWorker});
    // The termination is deleted before the annex because it names the annex as its parent; Ivan
    // is then left with a 2025 contract that the pre-2017 option does not list.
    ws.exec(QStringLiteral("delete from CONTRACTS where ID = 900013"));
    ws.exec(QStringLiteral("delete from CONTRACTS where ID = 900012"));
    w->chkBefore2017->setChecked(true);
    setPeriod(w, "01.04.2017", "30.04.2017");
    QCOMPARE(list->recordCount(), 1);   // Ivan's contract dates from 2025
    QCOMPARE(cell(list, 0, "NAME"), QStringLiteral("Мария"));
    // The re-notification row is expected with the contract date shown as 1 April 2017 and a
    // salary of 0.
    QCOMPARE(list->rowValue(0, list->fieldIndex("CONTRACT_DATE")).toDate(), QDate(2017, 4, 1));
    QCOMPARE(list->rowValue(0, list->fieldIndex("SALARY")).toDouble(), 0.0);
    keepPicture(LsLetterForm(ReadCompany(ws.dm->Transaction), {2, 1},
                             notify::ReadBearer(ws.dm->Transaction, 900001)),
                QStringLiteral("notification_letter"));
}

void TestUiAuthorityFiles::templateLetter()
{
    Workspace ws;
    ws.connect();
    seedRegister(ws);
    addContract(ws, 900011, 1, {}, 12, QDate(2025, 2, 3), 1, {}, 900001, 1500.0, kWorker);
    auto main = ShowMainWindow(ws);
    auto* w = RunCommand<TfrmLS_NOI>(*main, "aLS_NOI");
    QVERIFY(w);
    // The option is cleared so that the 2025 contract is listed for the letter.
    w->chkBefore2017->setChecked(false);
    setPeriod(w, "01.01.2025", "31.12.2025");
    ModalAnswers answers;
    answers.answer(MessageButtonText(MsgButton::Ok));
    // With no UTD.TXT in the workspace folder, the letter is refused with a message and no preview
    // opens.
    w->actLetter->trigger();
    processFor(50);
    QCOMPARE(answers.messages, QStringList{QStringLiteral("Ненамерен файл: UTD.TXT!")});
    QVERIFY(previews().isEmpty());

    QVERIFY(QFile::copy(qEnvironmentVariable("VESK_SOURCE_DIR") + QStringLiteral("/declarations/templates/UTD.TXT"),
                        ws.folder.file(QStringLiteral("UTD.TXT"))));
    w->actLetter->trigger();
    processFor(50);
    QCOMPARE(previews().size(), 1);
    closePreviews();
    // The template is decoded from Windows-1251 and split on CRLF before being filled, so the
    // employer line can be searched in the filled text.
    const QStringList filled = notify::FillLetterTemplate(
        Win1251::decode(ReadWholeFile(ws.folder.file(QStringLiteral("UTD.TXT")))).split(QStringLiteral("\r\n")),
        notify::LetterCompanyOf(ReadCompany(ws.dm->Transaction)), {1, 0}, QDate::currentDate());
    QVERIFY(filled.join(QLatin1Char('\n')).contains(QStringLiteral("Работодател:    \"Веск\" ООД")));
    MemTable lines;
    keepPicture(TemplateLetterForm(filled, &lines), QStringLiteral("notification_template_letter"));
}

void TestUiAuthorityFiles::sickLeavesAppendedOnce()
{
    Workspace ws;
    // The export folder is written to the ini before connecting, so ExportFolder reads it from the
    // ini when the data module is set up.
    QVERIFY(QDir(ws.folder.path()).mkdir(QStringLiteral("export")));
    ws.writeIni(QStringLiteral("EXPORT"), QStringLiteral("EXPORT_FILE_PATH"), ws.folder.file(QStringLiteral("export")));
    ws.connect();
    QCOMPARE(ExportFolder(*ws.dm), ws.folder.file(QStringLiteral("export")));
    seedRegister(ws);
    seedSickLeaves(ws);
    auto main = ShowMainWindow(ws);
    auto* w = RunCommand<TfrmSick_Noi>(*main, "aSICK_NOI");
    QVERIFY(w);
    setPeriod(w, "01.03.2025", "30.04.2025");
    QCOMPARE(w->list()->recordCount(), 3);

    const QString path = ws.folder.file(QStringLiteral("dataB.dat"));
    const QString yes = MessageButtonText(MsgButton::Yes), ok = MessageButtonText(MsgButton::Ok);
    // Each call gets fresh answers and a fresh SaveAs: Yes for the confirmation, then Ok for the
    // result message.
    auto write = [&] {
        ModalAnswers answers;
        SaveAs chosen(path);
        answers.answer(yes);
        answers.answer(ok);
        w->actWrite->trigger();
        processFor(100);
        return answers.messages;
    };
    QCOMPARE(write(), (QStringList{QStringLiteral("Потвърдете записа на болничните!"), QStringLiteral("Записани 3 болнични листа.")}));
    compareLines(ReadWholeFile(path), expected(QStringLiteral("sick/window_period.dat")));
    // The second write adds nothing, because all three leaves are already in the file, and the
    // bytes stay the same.
    QCOMPARE(write(), (QStringList{QStringLiteral("Потвърдете записа на болничните!"),
                                   QStringLiteral("Записани 0 болнични листа.\n3 вече са във файла и не са записани отново.")}));
    compareLines(ReadWholeFile(path), expected(QStringLiteral("sick/window_period.dat")));

    // A number too long for the file is refused, naming the person; the file stays as it was.
    addSick(ws, 900025, 900002, QString(), 123456789, QDate(2025, 5, 10), QDate(2025, 5, 12));
    setPeriod(w, "01.03.2025", "31.05.2025");
    const QStringList refused = write();
    QCOMPARE(refused.size(), 2);
    QVERIFY2(refused[1].startsWith(QStringLiteral("Грешка при записа!")) && refused[1].contains(QStringLiteral("Мария Колева Димова")) &&
                 refused[1].contains(QStringLiteral("123456789")),
             qPrintable(refused[1]));
    // The whole write is refused, so the three leaves already written remain and nothing is added.
    compareLines(ReadWholeFile(path), expected(QStringLiteral("sick/window_period.dat")));
}

void TestUiAuthorityFiles::form6OfAMonth()
{
    Workspace ws;
    ws.connect();
    seedRegister(ws);
    seedForm6(ws);
    auto main = ShowMainWindow(ws);
    auto* w = RunCommand<TfrmDek6>(*main, "aDec6");
    QVERIFY(w);
    // February's salary was paid on 10 March and the fees on 20 March, so the window opens on
    // March.
    QCOMPARE(w->month(), QDate(2025, 3, 1));   // the month of the latest payment
    RecordSet* t = w->table();
    QCOMPARE(t->recordCount(), 12);
    QCOMPARE(cell(t, 0, "COL1"), QStringLiteral("Заплат") + QLatin1Char('a'));
    QCOMPARE(cell(t, 3, "COL1"), QStringLiteral("130.00"));
    QCOMPARE(cell(t, 9, "COL1"), QStringLiteral("45.10"));
    QCOMPARE(cell(t, 0, "COL2"), QStringLiteral("Гражд. договори"));
    QCOMPARE(cell(t, 11, "COL2"), QStringLiteral("31.03.2025"));
    // The March sheet has no payment date, so the label names it.
    QVERIFY2(w->lblUndated->text().contains(QStringLiteral("Заплати за Март, 2025")), qPrintable(w->lblUndated->text()));

    const QString yes = MessageButtonText(MsgButton::Yes), ok = MessageButtonText(MsgButton::Ok);
    // Yes answers the question about the undated sheet, and Ok answers the saved message; the
    // printed form's preview is closed so it does not stay open into the next write.
    auto write = [&](const QString& name) {
        ModalAnswers answers;
        answers.answer(yes);   // the undated sheet is named and the file written without it
        SaveAs chosen(ws.folder.file(name));
        answers.answer(ok);
        w->actDec6->trigger();
        processFor(150);
        closePreviews();
        return answers.messages;
    };
    const QStringList told = write(QStringLiteral("NRA62007.txt"));
    QCOMPARE(told.size(), 2);
    QVERIFY(told[0].contains(QStringLiteral("Заплати за Март, 2025")));
    QCOMPARE(told[1], QStringLiteral("Данните за Декларация 6 са записани!"));
    compareLines(ReadWholeFile(ws.folder.file(QStringLiteral("NRA62007.txt"))), expected(QStringLiteral("d6/window_salary_fee.txt")));

    // The income-tax mode writes a different file from the same table.
    w->rbIncomeTax->setChecked(true);
    write(QStringLiteral("tax.txt"));
    compareLines(ReadWholeFile(ws.folder.file(QStringLiteral("tax.txt"))), expected(QStringLiteral("d6/window_salary_fee_tax.txt")));

    // A hidden column is not declared; a new month shows every column again.
    w->rbContributions->setChecked(true);
    // With COL2, the civil-contract column, hidden, only the salary column is declared.
    w->grid()->setColumnVisible(w->grid()->model()->columnOf(QStringLiteral("COL2")), false);
    write(QStringLiteral("salary.txt"));
    compareLines(ReadWholeFile(ws.folder.file(QStringLiteral("salary.txt"))), expected(QStringLiteral("d6/window_salary_only.txt")));
    // In February no payment falls, so the salary column is empty, and the column hidden for March
    // is shown again.
    w->findChild<QToolButton*>(QStringLiteral("btnPriorMonth"))->click();
    QCOMPARE(w->month(), QDate(2025, 2, 1));
    QVERIFY(!w->grid()->view()->isColumnHidden(w->grid()->model()->columnOf(QStringLiteral("COL2"))));
    QCOMPARE(cell(t, 0, "COL1"), QString());
    // For December 2013 the window does not allow a form 6 to be written.
    w->setMonth(QDate(2013, 12, 1));
    QVERIFY(!w->actDec6->isEnabled());

    // The printed form is built from the store's functions directly, for March 2025, without going
    // through the window.
    keepPicture(Dek6Form(d6::FormCompany(ReadCompany(ws.dm->Transaction)),
                         d6::DataColumns(d6::BuildTable(QDate(2025, 3, 1), d6::LoadMonth(ws.dm->Transaction, QDate(2025, 3, 1)).sheets,
                                                        {QDate(2025, 2, 1)},
                                                        d6::DatabaseSources(ws.dm->Transaction, QDate(2025, 3, 1)))),
                         d6::Mode::Contributions),
                QStringLiteral("form6"));
}

void TestUiAuthorityFiles::adminWritesTheWindowsBytes()
{
    // The test is skipped, not failed, when the admin binary is absent.
    if (!QFile::exists(adminPath())) QSKIP("vesk-admin is not built");
    Workspace ws;
    ws.connect();
    seedRegister(ws);
    seedChain(ws);
    seedSickLeaves(ws);
    seedForm6(ws);
    // The database path is kept before the shared data and the data module are released.
    const QString db = ws.dm->Database.params().databasePath;
    ws.data.reset();
    SetSharedData(nullptr);
    ws.dm.reset();   // the embedded file is opened by one process at a time

    const QString d6 = ws.folder.file(QStringLiteral("NRA62007.txt"));
    // The undated March sheet is reported on stderr and still leaves an exit code of 0.
    AdminRun r = admin({"d6", db, "--month", "2025-03", "--out", d6});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("Заплати за Март, 2025")), qPrintable(r.err));
    compareLines(ReadWholeFile(d6), expected(QStringLiteral("d6/window_salary_fee.txt")));
    QCOMPARE(admin({"d6", db, "--month", "2025-03", "--out", d6, "--mode", "tax"}).code, 0);
    compareLines(ReadWholeFile(d6), expected(QStringLiteral("d6/window_salary_fee_tax.txt")));

    // Every event as a regular record: the window's file without its correction mark.
    const QString notifications = ws.folder.file(QStringLiteral("UTD62_2017.txt"));
    // The expected file the window wrote had its annex marked as a correction. The first '1' on
    // the line starting "\r\n1,2," is replaced by '0', at offset 2 past the match, so the admin's
    // regular record can be compared byte for byte.
    QCOMPARE(admin({"notify", db, "--from", "2025-01-01", "--to", "2025-12-31", "--out", notifications}).code, 0);
    QByteArray regular = expected(QStringLiteral("notify/window_chain.txt"));
    regular[regular.indexOf("\r\n1,2,") + 2] = '0';
    compareLines(ReadWholeFile(notifications), regular);

    const QString sick = ws.folder.file(QStringLiteral("dataB.dat"));
    // Two runs against the same file: the first writes three leaves, the second writes none. The
    // file then equals the window's file.
    for (const char* told : {"Записани 3 болнични листа.", "Записани 0 болнични листа.\n3 вече са във файла и не са записани отново."}) {
        r = admin({"sick", db, "--from", "2025-03-01", "--to", "2025-04-30", "--out", sick});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QString::fromUtf8(told));
    }
    compareLines(ReadWholeFile(sick), expected(QStringLiteral("sick/window_period.dat")));
}

// QTEST_MAIN supplies main() for this test class; the moc include supplies its Q_OBJECT code.
QTEST_MAIN(TestUiAuthorityFiles)
#include "test_ui_d6_notify_sick.moc"
