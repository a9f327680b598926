// Declaration form 1 records as plain data: the layout of each year, the insured periods,
// the fields of the main, "27" and "28" records, the refusals, and the civil-contract
// records of fees.
#include "d1_fees.h"
#include "d1_periods.h"
#include "d1_records.h"

#include "db/errors.h"
#include "text/codepage.h"

#include <QtTest>

#include <functional>

namespace {

// Parses an ISO date. A malformed string gives an invalid QDate, not an error.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Every case starts from this month: a fixed company identifier and a maximum insurable income of
// 3000. The ceiling cases meet that value exactly at 3000 and stay just under it at 2999.99.
D1Month monthOf(const char* iso)
{
    D1Month m;
    m.d1 = d(iso);
    m.bulstat = QStringLiteral("121212121");
    m.napNumber = QStringLiteral("5");
    m.maxInsurable = 3000.0;
    return m;
}

// 1-based position of a field in the layout of the month (the mapping's targets).
int pos(const D1Month& m, const char* field) { return D1Def(m.layout()).indexOf(QLatin1String(field)) + 1; }

// An employee working the whole month of 22 days, 8 hours a day, with pension
// percentages mapped to fields 22а/22б.
D1Person worker(const D1Month& m)
{
    // These defaults give F20 22 and F25 176 in 2017, which is the 22 work days times the 8 daily
    // hours, and the gross of 1500 in F36 and F48.
    D1Person p;
    p.lineId = 1;
    p.personId = 1;
    p.who.tabNumber = QStringLiteral("1");
    p.who.name = QStringLiteral("Иван");
    p.who.surname = QStringLiteral("петров");
    p.who.family = QStringLiteral("Иванов");
    p.who.egn = QStringLiteral("8001010000");
    p.who.post = QStringLiteral("1000");
    p.who.district = QStringLiteral("София");
    p.who.city = QStringLiteral("София");
    p.who.address = QStringLiteral("ул. Шипка 1");
    p.insuranceCipher = QStringLiteral("1");
    p.categoryCipher = QStringLiteral("5");
    p.kidCipher = QStringLiteral("4711");
    p.dailyHours = 8;
    p.line = {{"DAYS", 22},       {"WORK_DAYS", 22},    {"BRUTO", 1500},      {"BASE_BRUTO", 1500},
              {"TAX_WITH_DOD", 1297.8}, {"DOD", 129.78}, {"INS_SUM_BASE_CONTRACT", 1500},
              {"PE6", 8.22},      {"PW6", 6.58}};
    // The ten slots hold up to five from-to pairs of days of the month. An empty slot leaves that
    // bound at the month's own edge, so all-empty slots stand for the whole month.
    p.periods = QStringList(10, QString());
    p.unpaidPeriods = QStringList(10, QString());
    // Each mapping entry names a first and a second target position and the two line keys that
    // feed them, so PE6 lands in F37 and PW6 in F38. A second target of 0 with an empty key fills
    // only the first.
    p.mainMapping = {{pos(m, "F37"), pos(m, "F38"), QStringLiteral("PE6"), QStringLiteral("PW6")}};
    return p;
}

// QStringList::value returns an empty string for an out-of-range index. A name missing from the
// layout gets index -1 and therefore reads the same as an empty field.
QString field(const D1Month& m, const QStringList& record, const char* name)
{
    return record.value(D1Def(m.layout()).indexOf(QLatin1String(name)));
}

// Passes only when work throws AppError with exactly this message. Any other exception type
// propagates, and no exception at all fails the test with the expected message in the text.
void expectRefusal(const std::function<void()>& work, const QString& message)
{
    try {
        work();
    } catch (const AppError& e) {
        // On a mismatch QCOMPARE returns from this helper, so the QFAIL below is reached only when
        // nothing was thrown.
        QCOMPARE(e.message(), message);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("not refused: ") + message));
}

QStringList periods(std::initializer_list<const char*> values)
{
    QStringList list;
    // Pads the list with empty strings to ten slots, that is five from-to pairs. A longer list is
    // kept as it is.
    for (const char* v : values) list.append(QString::fromLatin1(v));
    while (list.size() < 10) list.append(QString());
    return list;
}

}   // namespace

class TestD1Records : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsTheYear()
    {
        const struct {
            int year;
            D1Layout layout;
            const char* file;
            int fields;
        } cases[] = {
            {2006, D1Layout::Noi2017, "EMPL2017.TXT", 55}, {2007, D1Layout::Noi, "EMPL2000.TXT", 97},
            {2014, D1Layout::Noi, "EMPL2000.TXT", 97},     {2015, D1Layout::Noi2015, "EMPL2015.TXT", 57},
            {2016, D1Layout::Noi2015, "EMPL2015.TXT", 57}, {2017, D1Layout::Noi2017, "EMPL2017.TXT", 55},
            {2026, D1Layout::Noi2017, "EMPL2017.TXT", 55},
        };
        // The years cover the edges of each layout: 2006 falls back to the 2017 layout, 2007 to
        // 2014 use Noi with 97 fields, 2015 and 2016 use Noi2015 with 57, and 2017 onward uses
        // Noi2017 with 55.
        for (const auto& c : cases) {
            QCOMPARE(D1LayoutForYear(c.year), c.layout);
            QCOMPARE(D1DefaultFileName(c.layout), QLatin1String(c.file));
            QCOMPARE(D1Def(c.layout).size(), c.fields);
        }
        // The preview's captions: position, "/", the form's label.
        QCOMPARE(D1Def(D1Layout::Noi2017).caption(18), QStringLiteral("19/15.1"));
        // caption takes a 0-based index and shows the 1-based position, so index 24 reads 25.
        QCOMPARE(D1Def(D1Layout::Noi2017).caption(24), QStringLiteral("25/16.А"));
        QCOMPARE(D1Def(D1Layout::Noi).caption(76), QStringLiteral("77/5.2"));
    }

    void insuredPeriods()
    {
        const QDate d1 = d("2017-03-01"), d2 = d("2017-03-31"), open = d("2017-04-01");
        const struct {
            const char* name;
            QVector<D1ContractDoc> docs;
            bool continuing;
            QVector<D1Interval> unpaid;
            QStringList expected;
            int termination;
        } cases[] = {
            {"full continuing month", {{1, d("2015-01-01")}}, true, {}, periods({}), 0},
            {"hired on the 10th, dismissed after the 20th", {{1, d("2017-03-10")}, {3, d("2017-03-21"), 0}}, false, {},
             periods({"10", "20"}), 1},
            {"left of own will on the last day", {{1, d("2015-01-01")}, {3, open, 1}}, true, {}, periods({"", "31"}), 2},
            {"unpaid leave 5th to 8th", {{1, d("2015-01-01")}}, true, {{d("2017-03-05"), d("2017-03-08")}},
             periods({"", "4", "9"}), 0},
            {"unpaid leave from before the month to the 3rd", {{1, d("2015-01-01")}}, false,
             {{d("2017-02-20"), d("2017-03-03")}}, periods({"4"}), 0},
            {"period ended the day before the month", {{1, d("2015-01-01")}, {3, d1, 0}}, true, {}, periods({}), 1},
            {"unpaid leave from the last day goes on", {{1, d("2015-01-01")}}, true, {{d2, d("2017-04-05")}},
             periods({"", "30"}), 0},
            {"six periods: the first five", {{1, d("2015-01-01")}}, false,
             {{d("2017-03-03"), d("2017-03-03")}, {d("2017-03-06"), d("2017-03-06")}, {d("2017-03-09"), d("2017-03-09")},
              {d("2017-03-12"), d("2017-03-12")}, {d("2017-03-15"), d("2017-03-15")}},
             periods({"1", "2", "4", "5", "7", "8", "10", "11", "13", "14"}), 0},
        };
        for (const auto& c : cases) {
            // Contract documents become employment intervals within the month. A termination dated
            // the 21st gives insured days 10 to 20. One dated 1 April gives only the bound 31,
            // with code 2. One dated 1 March leaves every slot empty but still reports code 1.
            const D1Employment e = EmploymentIntervals(c.docs, d1, d2);
            // Unpaid leave cuts holes in the insured time: leave from the 5th to the 8th gives
            // insured days up to the 4th and from the 9th. Five single days on the 3rd, 6th, 9th,
            // 12th and 15th give 1-2, 4-5, 7-8, 10-11 and 13-14, and the sixth period, 16 to 31,
            // has no slot left.
            QVERIFY2(InsuredPeriods(d1, d2, c.continuing, e.intervals, c.unpaid) == c.expected, c.name);
            QVERIFY2(e.terminationCode == c.termination, c.name);
        }
        // Unpaid leave insured for unemployment, for the "28" record: cut to the month.
        QCOMPARE(UnpaidLeavePeriods(d1, d2, {{d("2017-02-25"), d("2017-03-04")}, {d("2017-03-20"), d("2017-04-10")}}),
                 periods({"", "4", "20"}));
        // Clipping to the month works at both ends: leave from 25 February to 4 March keeps an
        // empty start and the 4th, and leave from 20 March to 10 April keeps the 20th and an empty
        // end. Leave wholly inside the month keeps both of its days.
        QCOMPARE(UnpaidLeavePeriods(d1, d2, {{d("2017-03-05"), d("2017-03-08")}}), periods({"5", "8"}));
    }

    // Each case builds a fresh month and worker, applies its change and checks only the fields it
    // lists in the first record, which must have as many fields as the layout. In the long-name
    // case the quotes are removed before the upper-cased name is cut to 25 characters.
    void mainRecordFields()
    {
        using Change = std::function<void(D1Person&, D1Month&)>;
        const struct {
            const char* name;
            const char* month;
            Change change;
            QList<QPair<const char*, const char*>> expected;
        } cases[] = {
            {"2017 full month", "2017-01-01", [](D1Person&, D1Month&) {},
             {{"F1", "1"}, {"F2", "2017"}, {"F3", "121212121"}, {"F4", "8001010000"}, {"F5", "0"}, {"F6", "ИВАНОВ"},
              {"F7", "ИП"}, {"F8", "1"}, {"F9", ""}, {"F18", ""}, {"FN", "0"}, {"F19", "2288"}, {"F20", "22"},
              {"F25", "176"}, {"F27", "5"}, {"F28", "4711"}, {"F29", "5"}, {"F30", "0"}, {"F31", "0.00"}, {"F32", "0.00"},
              {"F36", "1500.00"}, {"F37", "8.220"}, {"F38", "6.580"}, {"F48", "1500.00"}, {"F50", "1297.80"},
              {"F51", "129.78"}, {"F55", "000"}, {"F56", "0"}, {"F57", "907318264"}}},
            {"2016 days flag", "2016-12-01", [](D1Person&, D1Month&) {},
             {{"F19", "02288"}, {"F33", "0.00"}, {"F37", "8.220"}, {"F57", "907318264"}}},
            {"2016 part of the month, 7-hour position, 4-hour contract", "2016-12-01",
             [](D1Person& p, D1Month&) {
                 // Nine work days at the contract's 4 daily hours give F25 36, compared with 176
                 // for a full month of 8-hour days.
                 p.line["WORK_DAYS"] = 9;
                 p.lawHours = 7;
                 p.dailyHours = 4;
             },
             {{"F19", "10974"}, {"F20", "9"}, {"F25", "36"}}},
            {"2014 layout", "2014-12-01", [](D1Person&, D1Month&) {},
             {{"F8", ""}, {"F9", ""}, {"F11", ""}, {"F12", "1"}, {"F13", "0"}, {"F24", "02288"}, {"F25", "22"},
              {"F47", "1"}, {"F51", "1500.00"}, {"F71", "5"}, {"F72", "4711"}, {"F73", "5"}, {"F74", ""},
              {"F77", ""}, {"F83", "176"}, {"F97", "907318264"}}},
            {"2010 carries the address", "2010-05-01", [](D1Person&, D1Month&) {},
             {{"F8", "1000"}, {"F9", "СОФИЯ"}, {"F10", "СОФИЯ"}, {"F11", "УЛ. ШИПКА 1"}}},
            {"foreigner in 2013", "2013-03-01",
             [](D1Person& p, D1Month&) {
                 // The birthday's day, month and year (5, 3 and 1980) appear in F74 to F76 of the
                 // Noi layout that a 2013 month uses.
                 p.who.foreigner = true;
                 p.who.birthday = d("1980-03-05");
                 p.who.sexId = 2;
             },
             {{"F5", "2"}, {"F74", "5"}, {"F75", "3"}, {"F76", "1980"}, {"F77", "1"}}},
            {"2013 first insured day the 3rd", "2013-03-01",
             [](D1Person& p, D1Month&) { p.periods = periods({"3"}); },
             {{"F13", "1"}, {"F14", "3"}, {"F48", "1"}, {"F49", "3"}, {"F50", ""}}},
            {"2017 periods and termination", "2017-03-01",
             [](D1Person& p, D1Month&) {
                 // In the 2017 layout the two bounds fill F9 and F10, the next pair stays empty,
                 // and the termination code goes to FN.
                 p.periods = periods({"10", "20"});
                 p.terminationCode = 2;
             },
             {{"F9", "10"}, {"F10", "20"}, {"F11", ""}, {"FN", "2"}}},
            {"type 10 without days code and with zero gross", "2017-01-01",
             [](D1Person& p, D1Month&) { p.insuranceCipher = QStringLiteral("10"); },
             {{"F19", "2200"}, {"F25", "0"}, {"F48", "0.00"}, {"F49", "0.00"}}},
            {"type 10 with no insurable income", "2017-01-01",
             [](D1Person& p, D1Month&) {
                 // With no insurable base the days move out of F20 and F24 into F23: 22, which is
                 // the 20 work days plus the 2 employer's sick days.
                 p.insuranceCipher = QStringLiteral("10");
                 p.line["BASE_BRUTO"] = 0;
                 p.line["SICK_DAYS_E"] = 2;
                 p.line["WORK_DAYS"] = 20;
             },
             {{"F20", "0"}, {"F24", "0"}, {"F23", "22"}, {"F37", "0.000"}, {"F38", "0.000"}}},
            {"type 5 leaves out the activity codes", "2017-01-01",
             [](D1Person& p, D1Month&) { p.insuranceCipher = QStringLiteral("5"); },
             {{"F27", ""}, {"F28", ""}, {"F29", ""}, {"F48", "0.00"}}},
            {"type 16 summed time", "2017-02-01",
             [](D1Person& p, D1Month&) {
                 // F25 expects 172, which is the 164 summed hours plus 8 for the one paid-leave
                 // day.
                 p.insuranceCipher = QStringLiteral("16");
                 p.line["WORK_DAYS"] = 19;
                 p.line["SW29"] = 164;   // 20.5 days of 8 hours: K = 21
                 p.line["LEAVE_DAYS_P"] = 1;
             },
             {{"F19", "2288"}, {"F20", "22"}, {"F25", "172"}, {"F30", "22"}}},
            {"type 16 before the first summed period", "2017-01-01",
             [](D1Person& p, D1Month& m) {
                 // The summed period starts in March 2017, so January, which comes before it, gets
                 // F30 0.
                 p.insuranceCipher = QStringLiteral("16");
                 p.line["SW29"] = 176;
                 m.sumStartYear = 2017;
                 m.sumStartMonth = 3;
             },
             {{"F30", "0"}}},
            {"ceiling reached: employer's sick days go to 16.4", "2017-01-01",
             [](D1Person& p, D1Month&) {
                 // An INS_SUM_BASE_CONTRACT equal to the 3000 ceiling puts the 2 sick days
                 // together with the 1 leave day in F23, giving 3, and leaves F24 at 0.
                 p.line["WORK_DAYS"] = 19;
                 p.line["SICK_DAYS_E"] = 2;
                 p.line["LEAVE_DAYS_NP_ZOV"] = 1;
                 p.line["INS_SUM_BASE_CONTRACT"] = 3000;
             },
             {{"F19", "2288"}, {"F23", "3"}, {"F24", "0"}}},
            {"below the ceiling", "2017-01-01",
             [](D1Person& p, D1Month&) {
                 // One cent under the ceiling, the 2 sick days stay in F24 and F23 keeps only the
                 // leave day.
                 p.line["WORK_DAYS"] = 19;
                 p.line["SICK_DAYS_E"] = 2;
                 p.line["LEAVE_DAYS_NP_ZOV"] = 1;
                 p.line["INS_SUM_BASE_CONTRACT"] = 2999.99;
             },
             {{"F23", "1"}, {"F24", "2"}}},
            {"sick days, maternity and the employer's sick base", "2017-01-01",
             [](D1Person& p, D1Month& m) {
                 // F21 expects 6, the 3 + 2 + 1 sick days of the three kinds. F22 expects 6, the 4
                 // + 2 maternity days. F32 gets PE5 through the extra mapping entry.
                 p.line["WORK_DAYS"] = 10;
                 p.line["SICK_DAYS"] = 3;
                 p.line["SICK_WORK_ACC_DAYS"] = 2;
                 p.line["PROF_SICK_DAYS"] = 1;
                 p.line["MOTHER_DAYS"] = 4;
                 p.line["NOPAY_MOTHER_DAYS"] = 2;
                 p.line["BASE_SICK_SUM_E"] = 100.004;
                 p.line["RES_DP_2"] = 90;
                 p.line["WORK_MOTHER_DAYS"] = 2;
                 p.line["PE5"] = 3.5;
                 p.mainMapping.append({pos(m, "F32"), 0, QStringLiteral("PE5"), QString()});
             },
             {{"F19", "2288"}, {"F21", "6"}, {"F22", "6"}, {"F31", "160.00"}, {"F32", "3.50"}}},
            {"M7 clears field 30", "2017-01-01",
             [](D1Person& p, D1Month& m) {
                 // M7 zeroes F49 even though PE9 is mapped to it; the next case, without M7, shows
                 // the same mapping giving 0.10.
                 p.line["M7"] = 1;
                 p.line["PE9"] = 0.1;
                 p.mainMapping.append({pos(m, "F49"), 0, QStringLiteral("PE9"), QString()});
             },
             {{"F49", "0.00"}}},
            {"fund of the wage guarantee without M7", "2017-01-01",
             [](D1Person& p, D1Month& m) {
                 p.line["PE9"] = 0.1;
                 p.mainMapping.append({pos(m, "F49"), 0, QStringLiteral("PE9"), QString()});
             },
             {{"F49", "0.10"}}},
            {"2014 field 12.4 follows field 30 and the gross", "2014-06-01",
             [](D1Person& p, D1Month& m) {
                 // In the 2014 layout the same PE9 mapping goes to F89, and F80 and F88 (the gross
                 // of 1500) are set along with it.
                 p.line["PE9"] = 0.1;
                 p.mainMapping.append({pos(m, "F89"), 0, QStringLiteral("PE9"), QString()});
             },
             {{"F80", "1"}, {"F89", "0.10"}, {"F88", "1500.00"}}},
            {"unpaid leave insured for unemployment", "2017-01-01",
             [](D1Person& p, D1Month&) {
                 // F46 expects 200.00, which is the 300 base less the 100 of SW30.
                 p.line["BASE_LEAVE_NP_ZOV"] = 300;
                 p.line["SW30"] = 100;
             },
             {{"F46", "200.00"}, {"F47", "0.00"}}},
            {"long family name cut, quote removed", "2017-01-01",
             [](D1Person& p, D1Month&) { p.who.family = QStringLiteral("Константинова-\"Петрова\"-Стоянова"); },
             {{"F6", "КОНСТАНТИНОВА-ПЕТРОВА-СТО"}}},
        };
        for (const auto& c : cases) {
            D1Month m = monthOf(c.month);
            D1Person p = worker(m);
            c.change(p, m);
            const D1Records built = BuildD1Records(m, {p});
            QVERIFY2(!built.records.isEmpty(), c.name);
            const QStringList& r = built.records.first();
            QVERIFY2(r.size() == D1Def(m.layout()).size(), c.name);
            for (const auto& [name, value] : c.expected)
                QVERIFY2(field(m, r, name) == QString::fromUtf8(value),
                         qPrintable(QStringLiteral("%1: %2 is \"%3\", expected \"%4\"")
                                        .arg(QLatin1String(c.name), QLatin1String(name), field(m, r, name),
                                             QString::fromUtf8(value))));
        }
    }

    // For each layout, one corrected person with compensation and unpaid leave gives three
    // records: main, "27" and "28". Each carries the correction flag and the same family name.
    void compensationAndUnpaidLeaveRecordsFollowTheMain()
    {
        for (const char* month : {"2017-01-01", "2016-12-01", "2014-12-01"}) {
            const D1Month m = monthOf(month);
            D1Person p = worker(m);
            p.mark = kD1Correction;
            // The 500 set here and on the next line shows up as F36 of the "27" record.
            p.line["M222P1"] = 500;
            p.line["BASE_PENSION"] = 500;
            p.line["SE30"] = 1.2;
            // SW30 10 and PE17 1 come back in the "28" record as 10.00 and 1.00, in F46 and F47,
            // or in F56 and F57 in the Noi layout.
            p.line["SW30"] = 10;
            p.line["PE17"] = 1;
            // The unpaid days 5 to 8 fill only the "28" record's periods; the "27" record keeps
            // its first period empty.
            p.unpaidPeriods = periods({"5", "8"});
            // Compensation targets: -(22а) and -(22б) offset by 1000.
            p.compensationMapping = {{-pos(m, "F37"), -1000 - pos(m, "F38"), QStringLiteral("PE6"), QStringLiteral("PW6")},
                                     {pos(m, "F41"), 0, QStringLiteral("PE6"), QString()}};
            const D1Records built = BuildD1Records(m, {p});
            QCOMPARE(built.records.size(), 3);
            // The Noi layout numbers its fields differently. There, type, time code, correction
            // flag and first period are read from F12, F24, F96 and F14 instead of F8, F19, F56
            // and F9.
            const bool noi = m.layout() == D1Layout::Noi;
            const char* type = noi ? "F12" : "F8";
            const char* code = noi ? "F24" : "F19";
            const char* flag = noi ? "F96" : "F56";
            const char* firstPeriod = noi ? "F14" : "F9";
            const QStringList &main = built.records[0], &comp = built.records[1], &unpaid = built.records[2];
            QCOMPARE(field(m, main, type), QStringLiteral("1"));
            QCOMPARE(field(m, comp, type), QStringLiteral("27"));
            QCOMPARE(field(m, unpaid, type), QStringLiteral("28"));
            for (const QStringList& r : built.records) {
                QCOMPARE(field(m, r, flag), QStringLiteral("1"));
                QCOMPARE(field(m, r, "F6"), QStringLiteral("ИВАНОВ"));
            }
            // The "27" record repeats the main time code, with the leading flag digit outside the
            // 2017 layout, while the "28" record has an all-zero code.
            const QString days = m.layout() == D1Layout::Noi2017 ? QStringLiteral("2288") : QStringLiteral("02288");
            QCOMPARE(field(m, comp, code), days);
            QCOMPARE(field(m, comp, "F36"), QStringLiteral("500.00"));
            QCOMPARE(field(m, comp, "F37"), QStringLiteral("8.220"));
            QCOMPARE(field(m, comp, "F38"), QStringLiteral("6.580"));
            QCOMPARE(field(m, comp, firstPeriod), QString());
            QCOMPARE(field(m, unpaid, code), m.layout() == D1Layout::Noi2017 ? QStringLiteral("0000") : QStringLiteral("00000"));
            QCOMPARE(field(m, unpaid, firstPeriod), QStringLiteral("5"));
            QCOMPARE(field(m, unpaid, noi ? "F56" : "F46"), QStringLiteral("10.00"));
            QCOMPARE(field(m, unpaid, noi ? "F57" : "F47"), QStringLiteral("1.00"));
            if (m.layout() == D1Layout::Noi2017) {
                QCOMPARE(field(m, comp, "FN"), QStringLiteral("0"));
                QCOMPARE(field(m, comp, "F41"), QStringLiteral("0.00"));   // positive targets stay out
                QCOMPARE(field(m, comp, "F27"), QString());
            }
            // In the Noi layout F13 is 1 for the "28" record, which carries periods, just as it
            // was for the 2013 main record starting on the 3rd.
            if (noi) QCOMPARE(field(m, unpaid, "F13"), QStringLiteral("1"));
        }
    }

    // Without work days no record is made. A person with only calendar days passes silently, and
    // one with gross and tax is named in a warning by name, surname and family name. A skipped
    // person gives neither a record nor a warning.
    void personsWithoutDays()
    {
        const D1Month m = monthOf("2017-01-01");
        D1Person idle = worker(m), paid = worker(m), skipped = worker(m);
        idle.line = {{"DAYS", 22}};
        paid.line = {{"DAYS", 22}, {"BRUTO", 120}, {"TAX_WITH_DOD", 120}, {"DOD", 12}};
        paid.who.family = QStringLiteral("Георгиев");
        skipped.mark = kD1Skip;
        const D1Records built = BuildD1Records(m, {idle, paid, skipped});
        QVERIFY(built.records.isEmpty());
        QCOMPARE(built.warnings, QStringList(QStringLiteral("Без запис остават лицата без дни в месеца, но с доход, "
                                                             "осигуровки или данък: Иван петров Георгиев")));
        // In the 2016 layout the days flag leads the code ("1" + "00"...).
        const D1Month m16 = monthOf("2016-01-01");
        D1Person idle16 = worker(m16);
        idle16.line = {{"DAYS", 20}};
        QVERIFY(BuildD1Records(m16, {idle16}).records.isEmpty());
    }

    // A missing ceiling is reported with the month's first day, 01.01.2017. Type 16 with 0
    // contract hours is refused with the person named.
    void refusals()
    {
        D1Month m = monthOf("2017-01-01");
        D1Person p = worker(m);
        m.maxInsurable.reset();
        expectRefusal([&] { BuildD1Records(m, {p}); }, QStringLiteral("Няма въведен максимален осигурителен доход към 01.01.2017!"));
        m.maxInsurable = 3000;
        p.insuranceCipher = QStringLiteral("16");
        p.dailyHours = 0;
        expectRefusal([&] { BuildD1Records(m, {p}); },
                      QStringLiteral("Иван петров Иванов е с вид осигурен 16, но без часове на работния ден по договор!"));
        // A letter Windows-1251 has not is refused with the field it stands in.
        D1Person other = worker(m);
        // U+040D has no Windows-1251 code. After a CRLF, the message adds the caption 6/6 and the
        // upper-cased value in which the letter appears.
        other.who.family = QStringLiteral("Ѝванов");
        expectRefusal([&] { BuildD1Records(m, {other}); },
                      Win1251::unsupportedCharMessage(QChar(0x040D)) + QStringLiteral("\r\nПоле 6/6: ЍВАНОВ"));
    }

    void quotesAreRemovedAndReported()
    {
        const D1Month m = monthOf("2017-01-01");
        D1Person p = worker(m);
        // The quote is dropped from the written value, and the warning shows the upper-cased value
        // as it was before removal, with its caption 6/6.
        p.who.family = QStringLiteral("О\"Брайън");
        const D1Records built = BuildD1Records(m, {p});
        QCOMPARE(field(m, built.records[0], "F6"), QStringLiteral("ОБРАЙЪН"));
        QCOMPARE(built.warnings, QStringList(QStringLiteral("Премахнати са кавички от поле 6/6: О\"БРАЙЪН")));
    }

    void feeRecords()
    {
        // March 2017: the weekends are the days off.
        const D1WorkingDay weekdays = [](const QDate& day) { return day.dayOfWeek() <= 5; };
        // Counting 8 working days from Friday 10 March skips the weekends of the 11th-12th and the
        // 18th-19th and ends on Tuesday the 21st. With the contract ending on the 15th, the count
        // stops at the 15th.
        QCOMPARE(FeePeriodEnd(d("2017-03-10"), d("2017-03-25"), 8, weekdays), d("2017-03-21"));
        QCOMPARE(FeePeriodEnd(d("2017-03-10"), d("2017-03-15"), 8, weekdays), d("2017-03-15"));

        // Builds a fee from 10 to 25 March with 8 working days, insurable income 800, taxable part
        // 600 and tax 60. The cipher is 14 for a civil contract and 12 otherwise.
        auto fee = [](const D1Month& m, int typ) {
            D1Fee f;
            f.id = 1;
            f.typ = typ;
            f.who.name = QStringLiteral("Мария");
            f.who.surname = QStringLiteral("Иванова");
            f.who.family = QStringLiteral("Петрова");
            f.who.egn = QStringLiteral("7502020000");
            f.insuranceTypeId = 35;
            f.insuranceCipher = typ == kFeeCivilContract ? QStringLiteral("14") : QStringLiteral("12");
            f.contractFrom = d("2017-03-10");
            f.contractTo = d("2017-03-25");
            f.numbers = {{"INSURANCE_INCOME", 800}, {"INSIRANCES_ALL_W", 110}, {"SW6", 50}, {"WORK_DAYS", 8},
                         {"DAYS", 23},          {"TAXABLE_PART", 600},     {"DOD", 60},  {"PE6", 8.22}, {"PW6", 6.58}};
            f.mapping = {{pos(m, "F37"), pos(m, "F38"), QStringLiteral("PE6"), QStringLiteral("PW6")}};
            return f;
        };
        const D1Month m17 = monthOf("2017-03-01"), m16 = monthOf("2016-03-01"), m14 = monthOf("2014-03-01");

        // The civil contract's period runs from 10 to 21, the end that FeePeriodEnd finds for its
        // 8 working days. Its taxable part and tax stay at 0.00 in F50 and F51.
        const QStringList civil = BuildD1FeeRecords(m17, {fee(m17, kFeeCivilContract)}, weekdays).records.value(0);
        const QList<QPair<const char*, const char*>> expected = {
            {"F8", "14"},   {"F9", "10"},     {"F10", "21"},   {"FN", "0"},     {"F19", "0800"},
            {"F20", "8"},   {"F27", ""},      {"F30", "0"},    {"F36", "800.00"}, {"F37", "8.220"},
            {"F50", "0.00"}, {"F51", "0.00"}, {"F54", "0.00"}, {"F56", "0"}};
        for (const auto& [name, value] : expected) QCOMPARE(field(m17, civil, name), QString::fromUtf8(value));

        D1Fee selfInsured = fee(m17, kFeeSelfInsurance);
        // The self-insured fee has no period bounds, and it reports its taxable part of 600 and
        // tax of 60 in F50 and F51.
        const QStringList self = BuildD1FeeRecords(m17, {selfInsured}, weekdays).records.value(0);
        QCOMPARE(field(m17, self, "F9"), QString());
        QCOMPARE(field(m17, self, "F19"), QStringLiteral("2300"));   // the month's 23 working days
        QCOMPARE(field(m17, self, "F50"), QStringLiteral("600.00"));
        QCOMPARE(field(m17, self, "F51"), QStringLiteral("60.00"));

        // 2016: the days flag; self-insured of type 35 declare their income in field 34.
        const QStringList civil16 = BuildD1FeeRecords(m16, {fee(m16, kFeeCivilContract)}, weekdays).records.value(0);
        QCOMPARE(field(m16, civil16, "F19"), QStringLiteral("10800"));
        QCOMPARE(field(m16, civil16, "F33"), QStringLiteral("0.00"));
        const QStringList self16 = BuildD1FeeRecords(m16, {fee(m16, kFeeSelfInsurance)}, weekdays).records.value(0);
        QCOMPARE(field(m16, self16, "F54"), QStringLiteral("800.00"));

        // 2014: the period starts on the 1st and ends on the day of the 8th working day.
        const QStringList civil14 = BuildD1FeeRecords(m14, {fee(m14, kFeeCivilContract)}, weekdays).records.value(0);
        // March 2014 began on a Saturday, so the working days 3-7 and 10-12 make the 8th working
        // day fall on the 12th. That day is the period's end in F15 and F50.
        for (const auto& [name, value] : QList<QPair<const char*, const char*>>{
                 {"F13", "1"}, {"F14", "1"}, {"F15", "12"}, {"F24", "10800"}, {"F25", "8"}, {"F47", "14"},
                 {"F48", "1"}, {"F49", "1"}, {"F50", "12"}, {"F51", "800.00"}, {"F93", "0.00"}, {"F96", "0"}})
            QCOMPARE(field(m14, civil14, name), QString::fromUtf8(value));

        // No pension percentages: no days in the time code.
        D1Fee noPension = fee(m17, kFeeCivilContract);
        noPension.mapping.clear();
        const QStringList none = BuildD1FeeRecords(m17, {noPension}, weekdays).records.value(0);
        QCOMPARE(field(m17, none, "F19"), QStringLiteral("0000"));
        QCOMPARE(field(m17, none, "F20"), QStringLiteral("0"));

        // Which fees are declared.
        D1Fee noSw6 = fee(m17, kFeeSelfInsurance), noWithheld17 = fee(m17, kFeeCivilContract),
              noWithheld16 = fee(m16, kFeeCivilContract), skipped = fee(m17, kFeeCivilContract);
        // Without SW6 a self-insured fee is not declared. A civil contract with nothing withheld
        // is dropped in 2017 but still declared in 2016.
        noSw6.numbers["SW6"] = 0;
        noWithheld17.numbers["INSIRANCES_ALL_W"] = 0;
        noWithheld16.numbers["INSIRANCES_ALL_W"] = 0;
        skipped.mark = kD1Skip;
        QVERIFY(BuildD1FeeRecords(m17, {noSw6}, weekdays).records.isEmpty());
        QVERIFY(BuildD1FeeRecords(m17, {noWithheld17}, weekdays).records.isEmpty());
        QCOMPARE(BuildD1FeeRecords(m16, {noWithheld16}, weekdays).records.size(), 1);
        QVERIFY(BuildD1FeeRecords(m17, {skipped}, weekdays).records.isEmpty());

        // Two fees of one person, month and insurance type cannot both be declared.
        D1Fee second = fee(m17, kFeeCivilContract);
        // A second fee with another id, for the same person, month and cipher 14, refuses the
        // whole build. Once that second fee is skipped, the first one alone gives one record.
        second.id = 2;
        expectRefusal([&] { BuildD1FeeRecords(m17, {fee(m17, kFeeCivilContract), second}, weekdays); },
                      QStringLiteral("Мария Иванова Петрова има повече от една сума за Март, 2017 с вид осигурен 14!\r\n"
                                     "Декларацията приема един запис за лице, месец и вид осигурен."));
        second.mark = kD1Skip;
        QCOMPARE(BuildD1FeeRecords(m17, {fee(m17, kFeeCivilContract), second}, weekdays).records.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestD1Records)
#include "test_d1_records.moc"
