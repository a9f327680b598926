// The personnel register's checks and counts: personal numbers, typed characters,
// the contract chain (kinds, service, seniority, fixed-term breaks, numbering, the save
// checks), leave ends in working days, prorated entitlements and the sick-day limits;
// then the reads that need the database on a small fixture of its own.
#include "personnel_rules.h"
#include "personnel_store.h"

#include "schema/create_database.h"
#include "text/text_utils.h"
#include "testsupport.h"

#include <QtTest>

using namespace personnel;
using namespace testsupport;

namespace {
// Parses an ISO date. Malformed text gives a null QDate, which the data rows use for "no date".
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
}

class TestPersonnelRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The third and fourth digits carry the month. As these rows read, 01 to 12 fall in the 1900s
    // and 41 to 52 fall in the 2000s with 40 taken off (47 gives July 2005). Month 25, an 1800s
    // date, is not decoded. A month out of range, or a day the month lacks (30 February 2001),
    // gives a null date.
    void birthdayFromEGN_data()
    {
        QTest::addColumn<QString>("egn");
        QTest::addColumn<QDate>("birthday");
        QTest::newRow("month 12: 1900s") << "7512120000" << d("1975-12-12");
        QTest::newRow("month 47: December 2000s") << "0547150000" << d("2005-07-15");
        QTest::newRow("month 52: December 2000s") << "0352310000" << d("2003-12-31");
        QTest::newRow("month 41") << "1041010000" << d("2010-01-01");
        QTest::newRow("1800s not decoded") << "9925010000" << QDate();
        QTest::newRow("month 13") << "9913010000" << QDate();
        QTest::newRow("month 53") << "0553010000" << QDate();
        QTest::newRow("no such day") << "0142300000" << QDate();
    }
    void birthdayFromEGN()
    {
        QFETCH(QString, egn);
        QFETCH(QDate, birthday);
        QCOMPARE(BirthdayFromEGN(egn), birthday);
    }

    // Each check returns an empty string when all characters are allowed; otherwise it returns a
    // message naming the first one that is not.
    void typedCharacters_data()
    {
        QTest::addColumn<int>("kind");   // 0 name, 1 address, 2 series
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("name Cyrillic") << 0 << "Иван-Петър Ст." << "";
        QTest::newRow("name Latin") << 0 << "Ivan" << "Непозволен символ: I";
        QTest::newRow("name digit") << 0 << "Иван2" << "Непозволен символ: 2";
        QTest::newRow("address ok") << 1 << "ул. Шипка №5; бл. 3/IV" << "";
        QTest::newRow("address comma") << 1 << "ул. Шипка, 5" << "Непозволен символ: ,";
        QTest::newRow("address Latin A") << 1 << "бл. A" << "Непозволен символ: A";
        // A series takes Latin and Cyrillic letters and digits, but not a dash.
        QTest::newRow("series ok") << 2 << "Ab12Бв" << "";
        QTest::newRow("series dash") << 2 << "Б-12" << "Непозволен символ: -";
    }
    void typedCharacters()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString got = kind == 0 ? CheckNameChars(text) : kind == 1 ? CheckAddressChars(text) : CheckSeriesChars(text);
        QCOMPARE(got, message);
    }

    // Four-digit codes from 1000 to 9999 pass; three or five digits and an empty text fail.
    void postCodes()
    {
        QVERIFY(IsValidPostCode(QStringLiteral("1000")));
        QVERIFY(IsValidPostCode(QStringLiteral("9999")));
        QVERIFY(!IsValidPostCode(QStringLiteral("999")));
        QVERIFY(!IsValidPostCode(QStringLiteral("10000")));
        QVERIFY(!IsValidPostCode(QStringLiteral("")));
    }

    // Maps the kind of the last document and whether a termination is wanted to the kind to
    // create. Nothing or a termination leads to a new contract, and a contract or annex leads to
    // an annex or a termination. Terminating with no contract gives NoDocument.
    void kindOfNewDocument_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("terminate");
        QTest::addColumn<int>("kind");
        QTest::newRow("nothing: contract") << int(NoDocument) << false << int(Contract);
        QTest::newRow("nothing: no termination") << int(NoDocument) << true << int(NoDocument);
        QTest::newRow("contract: annex") << int(Contract) << false << int(Annex);
        QTest::newRow("annex: annex") << int(Annex) << false << int(Annex);
        QTest::newRow("annex: termination") << int(Annex) << true << int(Termination);
        QTest::newRow("termination: new contract") << int(Termination) << false << int(Contract);
        QTest::newRow("termination: no termination") << int(Termination) << true << int(NoDocument);
    }
    void kindOfNewDocument()
    {
        QFETCH(int, last);
        QFETCH(bool, terminate);
        QFETCH(int, kind);
        const NewKind k = KindOfNewDocument(last, terminate);
        QCOMPARE(k.kind, kind);
        // A refusal message comes with NoDocument, and only then.
        QCOMPARE(k.refusal, kind == NoDocument ? QStringLiteral("Няма договор за прекратяване!") : QString());
    }

    void serviceAndSeniority()
    {
        // The three lengths are total, speciality and company, as the checks below read them.
        const ServiceLengths before{3600, 1800, 720};
        // With the flag set, the 30 days go to the speciality, 1800 to 1830.
        QCOMPARE(ServiceAfter(before, true, 30).speciality, 1830);
        // Without the flag, total and company each grow by 30 and the speciality stays.
        const ServiceLengths after = ServiceAfter(before, false, 30);
        QCOMPARE(after.total, 3630);
        QCOMPARE(after.company, 750);
        QCOMPARE(after.speciality, 1800);

        const double extras[3] = {10.004, 20, 0};
        int askedYears = -1;
        // Records the whole years it is asked about and answers 0.6 % per year.
        const auto percent = [&](int years) { askedYears = years; return 0.6 * years; };
        const Seniority s = ComputeSeniority(3, after, 1234.56, extras, percent);
        QCOMPARE(askedYears, 2);   // 750 days of company service are two whole years
        QCOMPARE(s.sum, 14.81);    // 1234.56 x 1.2 % = 14.81472
        // The extras are added and the sum is rounded to cents: 14.81 + 10.004 + 20 + 0 = 44.814,
        // which gives 44.81.
        QCOMPARE(s.additionalSalary, 44.81);
        QVERIFY(!s.bySpeciality);
        // A first argument of 2 sets bySpeciality, while 3 does not.
        QVERIFY(ComputeSeniority(2, after, 1000, extras, percent).bySpeciality);
        // With 0 no seniority is paid, yet the extras still make 30.004, which rounds to 30.
        const Seniority none = ComputeSeniority(0, after, 1000, extras, percent);
        QCOMPARE(none.sum, 0.0);
        QCOMPARE(none.additionalSalary, 30.0);
        // Daily hours become a decimal rounded to two places: 6:20 is 6.333..., which gives 6.33.
        QCOMPARE(DailyHours(QTime(7, 30)), 7.5);
        QCOMPARE(DailyHours(QTime(6, 20)), 6.33);
    }

    void termText()
    {
        // Zero is an indefinite term, and other terms are spelled out in words as years, months
        // and days.
        QCOMPARE(TermText(0), QStringLiteral("Безсрочен"));
        QCOMPARE(TermText(360), QStringLiteral("Една г., нула м., нула д."));
        QCOMPARE(TermText(ComposeDays360(2, 1, 21)), QStringLiteral("Две г., един м., двадесет и един д."));
    }

    void fixedTermBreak_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<bool>("isBreak");
        // A one-year term from 2014-01-01 ends on 2014-12-31. A next contract on that day
        // continues the term, and one on the following day is a break. An indefinite term never
        // breaks.
        QTest::newRow("last day of a year's term") << 360 << d("2014-01-01") << d("2014-12-31") << false;
        QTest::newRow("day after the term") << 360 << d("2014-01-01") << d("2015-01-01") << true;
        QTest::newRow("indefinite") << 0 << d("2014-01-01") << d("2020-01-01") << false;
    }
    void fixedTermBreak()
    {
        QFETCH(int, term);
        QFETCH(QDate, from);
        QFETCH(QDate, next);
        QFETCH(bool, isBreak);
        QCOMPARE(IsFixedTermBreak(term, from, next), isBreak);
        QCOMPARE(FixedTermEnd(360, d("2014-01-01")), d("2014-12-31"));
    }

    void contractChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("complete") << "" << "";
        QTest::newRow("speciality above total") << "speciality" << "Некоректни стажове!";
        QTest::newRow("same day as predecessor") << "sameDay" << "Датата трябва да е по-голяма от тази на предния договор!";
        QTest::newRow("termination dated after effect") << "terminationLate" << "Некоректна дата!";
        QTest::newRow("no article") << "workCode" << "Липсва чл. от КТ!";
        QTest::newRow("no department") << "departament" << "Липсва отдел!";
        QTest::newRow("no pay period") << "payPeriod" << "Липсва периодичност на изплащане!";
        QTest::newRow("no term") << "term" << "Липсва срок на договора!";
        QTest::newRow("no salary") << "salary" << "Липсва ОТВ!";
        QTest::newRow("termination without reason") << "reason" << "Липсва причина за прекратяване!";
        QTest::newRow("termination needs no department") << "terminationOk" << "";
    }
    void contractChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        // Starts from a complete annex that passes every check. Each change spoils one field, and
        // the row gives the message expected for it.
        ContractDocument c;
        c.kind = Annex;
        c.contractDate = c.fromDate = d("2021-03-01");
        c.workCode = c.departament = c.office = c.insuranceType = c.workTime = c.economicActivity = c.payPeriod = 1;
        c.termText = QStringLiteral("Безсрочен");
        c.salary = 1000;
        // Total 720 and speciality 360, so setting the speciality to 800 puts it above the total.
        c.service = {720, 360, 360};
        std::optional<QDate> predecessor = d("2021-01-01");
        if (change == QLatin1String("speciality")) c.service.speciality = 800;
        if (change == QLatin1String("sameDay")) predecessor = c.fromDate;
        if (change == QLatin1String("workCode")) c.workCode.clear();
        if (change == QLatin1String("departament")) c.departament.clear();
        if (change == QLatin1String("payPeriod")) c.payPeriod.clear();
        if (change == QLatin1String("term")) c.termText.clear();
        if (change == QLatin1String("salary")) c.salary = 0;
        // Termination rows clear the department and set a reason, so "terminationOk" shows a
        // termination needs no department. The "reason" row then clears the reason again.
        if (change.startsWith(QLatin1String("termination")) || change == QLatin1String("reason")) {
            c.kind = Termination;
            c.departament.clear();
            c.reason = QStringLiteral("чл. 325");
        }
        // A termination whose contract date is a day after its effect date is refused.
        if (change == QLatin1String("terminationLate")) c.contractDate = c.fromDate.addDays(1);
        if (change == QLatin1String("reason")) c.reason.clear();
        QCOMPARE(CheckContractDocument(c, predecessor).message, message);
    }

    void leaveEndInWorkingDays_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("to");
        // The Friday and the Monday after it make the two days, and a Saturday start moves on to
        // Monday.
        QTest::newRow("2 days from a Friday") << d("2021-03-05") << 2 << d("2021-03-08");
        QTest::newRow("1 day from a Saturday") << d("2021-03-06") << 1 << d("2021-03-08");
        // From Tuesday 2 March, two working days are the 2nd and the 4th, past the holiday.
        QTest::newRow("over a holiday Wednesday") << d("2021-03-02") << 2 << d("2021-03-04");
        QTest::newRow("one day") << d("2021-03-01") << 1 << d("2021-03-01");
    }
    void leaveEndInWorkingDays()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(QDate, to);
        // Working days are Monday to Friday, with Wednesday 2021-03-03 taken as a holiday.
        const auto working = [](const QDate& x) { return x.dayOfWeek() < 6 && x != QDate(2021, 3, 3); };
        QCOMPARE(LeaveEndDate(from, days, working), to);
    }

    void entitlement_data()
    {
        QTest::addColumn<QString>("versions");   // "yyyy-mm-dd=days;..."
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::newRow("full year of 20") << "2015-01-01=20" << d("2020-01-01") << d("2020-12-31") << 20;
        // Half a year at 20 and half at 24 give 10 + 12 = 22.
        QTest::newRow("20 then 24 from July") << "2015-01-01=20;2020-07-01=24" << d("2020-01-01") << d("2020-12-31") << 22;
        // Half a year of employment at 20 days a year gives 10.
        QTest::newRow("hired 1 July") << "2015-01-01=20" << d("2020-07-01") << d("2020-12-31") << 10;
        // With no version in force during the period, nothing is due.
        QTest::newRow("no version yet") << "2021-01-01=20" << d("2020-01-01") << d("2020-12-31") << 0;
        QTest::newRow("version after the end is ignored") << "2015-01-01=20;2021-01-01=30" << d("2020-01-01") << d("2020-12-31") << 20;
    }
    void entitlement()
    {
        QFETCH(QString, versions);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, days);
        QVector<YearHoliday> rows;
        // Each entry is split at "=" into the date the yearly days take effect and the number of
        // days.
        for (const QString& v : versions.split(QLatin1Char(';')))
            rows.append({QDate::fromString(v.section(QLatin1Char('='), 0, 0), Qt::ISODate), v.section(QLatin1Char('='), 1).toInt()});
        QCOMPARE(Entitlement(rows, start, end), days);
    }

    void roundingAndUnpaidReduction()
    {
        // Halves round to the even neighbour.
        QCOMPARE(RoundHalfEven(2.5), 2);
        QCOMPARE(RoundHalfEven(3.5), 4);
        QCOMPARE(UnpaidReduction(30, 20), 2);   // 20 x 30 / 365 = 1.64
        QCOMPARE(UnpaidReduction(0, 20), 0);
    }

    void leaveChecks_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("forYear");
        QTest::addColumn<QString>("message");
        // The previous leave ended on 2021-03-10; the order is dated 2021-03-01.
        QTest::newRow("on the previous one's last day") << d("2021-03-10") << 2021 << "Отуска не може да се пресича с предния!";
        QTest::newRow("the next day") << d("2021-03-11") << 2021 << "";
        // A start before the order date gets the same overlap message.
        QTest::newRow("before the order") << d("2021-02-26") << 2021 << "Отуска не може да се пресича с предния!";
        QTest::newRow("next year's leave") << d("2021-03-11") << 2022 << "Не може да се взима отпуск за следваща година!";
        // Leave for the past year is allowed, but leave for the coming year is not.
        QTest::newRow("last year's leave") << d("2021-03-11") << 2020 << "";
    }
    void leaveChecks()
    {
        QFETCH(QDate, from);
        QFETCH(int, forYear);
        QFETCH(QString, message);
        // The leave covers three days from the row's start and is ordered on 2021-03-01.
        LeaveDocument l{1, 1, d("2021-03-01"), from, from.addDays(2), 3, forYear};
        QCOMPARE(CheckLeaveDocument(l, d("2021-03-10")).message, message);
        // With no previous leave, an order date after the leave's start is refused.
        l.fromDate = d("2021-03-20");
        l.leaveDate = d("2021-03-21");
        QCOMPARE(CheckLeaveDocument(l, std::nullopt).message, QStringLiteral("Некоректна дата!"));
        l.leaveDate = l.fromDate;
        l.toDate = l.fromDate;
        l.days = 0;
        // Zero days is refused.
        QCOMPARE(CheckLeaveDocument(l, std::nullopt).message, QStringLiteral("Липсва брой дни!"));
        l.holidayType.clear();
        // With the type cleared and the days still zero, the type message comes, so the type is
        // checked before the day count.
        QCOMPARE(CheckLeaveDocument(l, std::nullopt).message, QStringLiteral("Липсва вид отпуск!"));
    }

    void sickLeaves()
    {
        // Ten sick days from 1 March end on 10 March, and work resumes the next day.
        const SickEnd e = SickEndDates(d("2021-03-01"), 10);
        QCOMPARE(e.to, d("2021-03-10"));
        QCOMPARE(e.workDate, d("2021-03-11"));

        // A numbered sick note with an empty series, which is refused.
        SickDocument s{1, true, QStringLiteral("123"), QString(), d("2021-03-01"), d("2021-03-03"), 3};
        QCOMPARE(CheckSickDocument(s, std::nullopt).message, QStringLiteral("Необходимо е да се въведе серия!"));
        s.series = QStringLiteral("Б");
        QVERIFY(CheckSickDocument(s, std::nullopt).ok());
        // A previous sick leave ending on the first day of this one overlaps it.
        QCOMPARE(CheckSickDocument(s, d("2021-03-01")).message, QStringLiteral("Болничния не може да се пресича с предния!"));
        s.haveNumber = false;
        s.number.clear();
        // Without a number, the series is not required.
        QVERIFY(CheckSickDocument(s, std::nullopt).ok());
    }

    void sickMinimumService_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("employerDays");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("starts");
        // Here the service of 100 is below the 180-day minimum. A primary leave with employer days
        // then passes only within a day limit: 3 days in 2021 and 1 day in 2009. Longer leaves get
        // a message containing the limit.
        QTest::newRow("2021, 3 days") << d("2021-03-01") << 3 << true << true << 100 << "";
        QTest::newRow("2021, 4 days") << d("2021-03-01") << 4 << true << true << 100 << "максимум 3 (три)";
        QTest::newRow("2009, 1 day") << d("2009-03-01") << 1 << true << true << 100 << "";
        QTest::newRow("2009, 2 days") << d("2009-03-01") << 2 << true << true << 100 << "1 (един) ден";
        // A continuation, or a type without employer days, with too little service gets the plain
        // service message.
        QTest::newRow("continuation") << d("2021-03-01") << 1 << true << false << 100 << "стажа";
        QTest::newRow("type without employer days") << d("2021-03-01") << 1 << false << true << 100 << "стажа";
        // A service of 180 meets the minimum, so 30 days pass.
        QTest::newRow("enough service") << d("2021-03-01") << 30 << false << false << 180 << "";
    }
    void sickMinimumService()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(bool, employerDays);
        QFETCH(bool, primary);
        QFETCH(int, service);
        QFETCH(QString, starts);
        const QString got = CheckSickMinimumService(service, 180, employerDays, primary, from, days);
        // The "стажа" rows compare against the whole service message, and other non-empty rows
        // only need to be contained in it.
        if (starts.isEmpty()) QCOMPARE(got, QString());
        else if (starts == QStringLiteral("стажа")) QCOMPARE(got, QStringLiteral("Лицето няма необходимия стаж в началото на болничния!"));
        else QVERIFY2(got.contains(starts), qPrintable(got));
    }

    // ---- with the database
    void storeOnADatabase()
    {
        // Uses its own temporary database, separate from the other test classes.
        TempFolder folder;
        ConnectionParams p = embeddedParams(folder);
        std::unique_ptr<FbDatabase> db = CreateDatabase(p);
        FbTransaction t(*db);
        t.start();
        const auto exec = [&](const QString& sql, const QVariantList& params = {}) { ExecSQL(t, sql, params); };
        // Clears these tables so the counts and numbers below see only the rows made here.
        for (const char* table : {"LEAVES", "SICKS", "CONTRACTS", "YEAR_HOLIDAYS", "HOLIDAYS", "NO_HOLIDAYS"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        exec(QStringLiteral("insert into DISTRICTS (ID, NAME) values (900001, 'София')"));
        exec(QStringLiteral("insert into CITIES (ID, DISTRICT_ID, NAME, EKATTE) values (900001, 900001, 'София', '68134')"));
        exec(QStringLiteral("insert into EDUCATIONS (ID, NAME) values (900001, 'Висше')"));
        exec(QStringLiteral("insert into SPECIALITYS (ID, NAME) values (900001, 'Тест')"));
        int key = 900100;
        PayrollRows rows(t, [&key] { return ++key; });
        // Each person gets only a name. Each contract gets a parent, a number, 8 hours a day and
        // no earlier service.
        const auto person = [&](const QString& name) { return rows.addPerson(0, {{"NAME", name}}); };
        const auto contract = [&](int personId, int kind, const QDate& from, const QVariant& parent, int number) {
            return rows.addContract(personId, kind, from, {{"CONTRACT_ID", parent}, {"CONTRACT_NUMBER", number}, {"HOURS", QTime(8, 0)}, {"PRACTICE", 0}});
        };
        // The first leave type of calculation type 1 and of type 2 serve as paid and unpaid leave,
        // and both must exist.
        const int paid = SelectValue(t, QStringLiteral("select first 1 ID from HOLIDAY_TYPES where HOLIDAY_CALC_TYPE_ID = 1")).toInt();
        const int unpaid = SelectValue(t, QStringLiteral("select first 1 ID from HOLIDAY_TYPES where HOLIDAY_CALC_TYPE_ID = 2")).toInt();
        QVERIFY(paid > 0 && unpaid > 0);
        // Paid leave is 20 days a year from 2015 on.
        exec(QStringLiteral("insert into YEAR_HOLIDAYS (ID, FROM_DATE, HOLIDAY_TYPE_ID, DAYS) values (900001, '2015-01-01', ?, 20)"), {paid});
        const int workCode = SelectValue(t, QStringLiteral("select min(ID) from WORK_CODES")).toInt();
        // Adds a leave numbered with its own new id, for the year of its first day, and returns
        // that id.
        const auto leave = [&](int personId, int contractId, int type, const QDate& from, const QDate& to, int days) {
            exec(QStringLiteral("insert into LEAVES (ID, PERSON_ID, CONTRACT_ID, LEAVE_DATE, LEAVE_NUMBER, WORK_CODE_ID, HOLIDAY_TYPE_ID, "
                                "FOR_YEAR, FROM_DATE, TO_DATE, DAYS, ENTER_DATE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {++key, personId, contractId, from, key, workCode, type, from.year(), from, to, days, from});
            return key;
        };

        PersonnelStore store(*db, t);
        // A chain contract, annex, annex: the base of the last one is the contract.
        const int ivan = person(QStringLiteral("Иван"));
        const int c1 = contract(ivan, Contract, d("2020-07-01"), {}, 5);
        const int a1 = contract(ivan, Annex, d("2020-09-01"), c1, 1);
        const int a2 = contract(ivan, Annex, d("2020-11-01"), a1, 2);
        // BaseContract follows the CONTRACT_ID links a2 → a1 → c1.
        QCOMPARE(store.BaseContract(a2), c1);
        // On 15 October the annex from 1 September is in force, and before 1 July nothing is.
        QCOMPARE(store.ContractOn(ivan, d("2020-10-15"))->id, a1);
        QVERIFY(!store.ContractOn(ivan, d("2020-06-30")));

        // Numbers count over every person's documents of the kind.
        const int maria = person(QStringLiteral("Мария"));
        const int mariaContract = contract(maria, Contract, d("2020-01-01"), {}, 17);
        // Contract numbers run over all people: Maria's 17 is above Ivan's 5, so the next is 18.
        // With no terminations, the result is the given 7.
        QCOMPARE(store.NextContractNumber(Contract, 1), 18);
        QCOMPARE(store.NextContractNumber(Termination, 7), 7);

        // Hired on 1 July: 10 days of a 20-day year; 9 used, so 2 more exceed.
        leave(ivan, c1, paid, d("2020-08-03"), d("2020-08-13"), 9);
        // Asking for 2 more days in 2020 gives 9 used + 2 = 11, over the 10 allowed, so a question
        // is raised.
        EntitlementVerdict v = store.CheckEntitlement(ivan, 0, paid, 2020, d("2020-12-01"), 2);
        QCOMPARE(v.baseContract, c1);
        QCOMPARE(v.full, 20);
        QCOMPARE(v.allowed, 10);
        QCOMPARE(v.usedWithThis, 11);
        QVERIFY(v.question.contains(QStringLiteral("Полагащи се дни: 10, ползвани дни + този отпуск: 11.")));
        // One more day makes 10, within the limit, so there is no question.
        QVERIFY(store.CheckEntitlement(ivan, 0, paid, 2020, d("2020-12-01"), 1).question.isEmpty());

        // A full year with 30 calendar days of unpaid leave: 20 less 2.
        leave(maria, mariaContract, unpaid, d("2021-02-01"), d("2021-03-02"), 20);
        // 30 calendar days of unpaid leave take UnpaidReduction(30, 20) = 2 off the 20, leaving
        // 18, so asking for 19 raises a question.
        v = store.CheckEntitlement(maria, 0, paid, 2021, d("2021-06-01"), 19);
        QCOMPARE(v.allowed, 18);
        QVERIFY(!v.question.isEmpty());
        // Not employed in the year the leave is for.
        QCOMPARE(store.CheckEntitlement(ivan, 0, paid, 2019, d("2020-12-01"), 1).refusal,
                 QStringLiteral("Лицето не е на работа през годината за която е отпуска!"));

        // Leave ends in working days through the calendar, with a holiday on Wednesday.
        exec(QStringLiteral("insert into HOLIDAYS (ID, DD, MM) values (900001, 3, 3)"));
        // As in the unit case, two working days from Tuesday 2 March end on the 4th.
        QCOMPARE(store.LeaveEnd(d("2021-03-02"), 2), d("2021-03-04"));
        // Ivan's leave ends on 13 August, so a span starting that day overlaps and one starting on
        // the 14th does not.
        QVERIFY(store.LeavesOverlap(ivan, d("2020-08-13"), d("2020-08-20")));
        QVERIFY(!store.LeavesOverlap(ivan, d("2020-08-14"), d("2020-08-20")));

        // Unpaid leave is taken out of service in 360-day units (1 February to 2 March is 31).
        QCOMPARE(store.Service(maria, QTime(8, 0), d("2021-01-01"), d("2021-04-01")), 90 - 31);
        // At 3 hours a day the same span yields no service.
        QCOMPARE(store.Service(maria, QTime(3, 0), d("2021-01-01"), d("2021-04-01")), 0);

        // Remaining leave in 2020: Ivan 10 entitled, 9 used; Maria a full year, nothing used.
        const QVector<RestLeaveRow> rest = store.RestLeaves(2020, paid);
        // Both people are listed, Ivan first. Maria's unpaid leave is in 2021, so her 2020 use is
        // 0.
        QCOMPARE(rest.size(), 2);
        QCOMPARE(rest[0].name, QStringLiteral("Иван"));
        QCOMPARE(rest[0].entitled, 10);
        QCOMPARE(rest[0].used, 9);
        QCOMPARE(rest[1].entitled, 20);
        QCOMPARE(rest[1].used, 0);
        t.rollback();
    }
};

QTEST_GUILESS_MAIN(TestPersonnelRules)
#include "test_personnel_rules.moc"
