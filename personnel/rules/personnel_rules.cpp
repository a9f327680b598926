/*
 * Carries out the register's checks and counts without touching the database: character filters
 * for texts, the birthday in a personal number, the kind and number of a new contract document,
 * service lengths and the seniority addition, the save checks of contracts, leaves and sick
 * leaves, and leave entitlements. Each function takes what it needs as arguments, with callbacks
 * where a calendar or a percent table is needed, so the store layer can feed them from queries.
 * The check functions answer only the first failed rule, so the order of their tests decides which
 * field gets the focus.
 */
#include "personnel_rules.h"

#include "dmr.h"
#include "text/text_utils.h"

#include <QTime>

#include <cmath>

namespace personnel {

namespace {

// Cyrillic letters of Windows-1251 from code 192 up (А..я).
bool isCyrillic(QChar c) { return c.unicode() >= 0x0410 && c.unicode() <= 0x044F; }

// Walks the text from the start and stops at the first character the predicate rejects. An empty
// text, or one made only of allowed characters, gives an empty string, which callers read as
// accepted. When the rejected unit is the first half of a surrogate pair, both halves are quoted
// so the message shows the whole character.
QString firstForbidden(const QString& text, const std::function<bool(QChar)>& allowed)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!allowed(text[i])) return QStringLiteral("Непозволен символ: ") + text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
    return {};
}

// An empty string is returned unchanged, so index 0 is only touched when it exists.
QString upperFirst(QString s)
{
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

} // namespace

QString CheckNameChars(const QString& text)
{
    return firstForbidden(text, [](QChar c) { return c == u' ' || c == u'-' || c == u'.' || isCyrillic(c); });
}

QString CheckAddressChars(const QString& text)
{
    // Built once and shared by every call; the Roman-numeral letters I, V and X are the only Latin
    // letters an address may hold.
    static const QString signs = QStringLiteral(" '-./;IVX№");
    return firstForbidden(text, [](QChar c) { return signs.contains(c) || (c >= u'0' && c <= u'9') || isCyrillic(c); });
}

QString CheckSeriesChars(const QString& text)
{
    // Unlike names and addresses, no blanks or signs pass here, only letters and digits.
    return firstForbidden(text, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || isCyrillic(c);
    });
}

bool IsValidPostCode(const QString& text)
{
    bool ok = false;
    // The trimmed text is read as a whole number, so "0999" reads as 999 and is refused, and any
    // text that is not a number gives false.
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1000 && n <= 9999;
}

QDate BirthdayFromEGN(const QString& egn)
{
    // Shorter text, or any of the three pairs not being a number, gives a null date.
    if (egn.size() < 6) return {};
    bool okY = false, okM = false, okD = false;
    const int yy = egn.left(2).toInt(&okY);
    int mm = egn.mid(2, 2).toInt(&okM);
    const int dd = egn.mid(4, 2).toInt(&okD);
    if (!okY || !okM || !okD) return {};
    int year = 1900 + yy;
    // Months above 40 mark birth from 2000 on: "054112" gives 2005, month 41 - 40 = 1, day 12,
    // while "850312" gives 1985-03-12.
    if (mm > 40) {
        year = 2000 + yy;
        mm -= 40;
    }
    if (mm < 1 || mm > 12) return {};
    // Only the month is range-checked; a day that does not exist in that month, such as 31 in
    // April, makes QDate return an invalid date.
    return QDate(year, mm, dd);
}

QString KindName(int kind)
{
    switch (kind) {
    case Contract: return QStringLiteral("трудов договор");
    case Annex: return QStringLiteral("допълнително споразумение");
    case Termination: return QStringLiteral("прекратяване на трудов договор");
    default: return {};
    }
}

NewKind KindOfNewDocument(int lastKind, bool terminate)
{
    // A chain is open when its last document is a contract or annex. After nothing or a
    // termination, "new" gives Contract and "terminate" is refused; after a contract or annex,
    // "new" gives Annex and "terminate" gives Termination.
    const bool open = lastKind == Contract || lastKind == Annex;
    if (terminate) {
        if (!open) return {NoDocument, QStringLiteral("Няма договор за прекратяване!")};
        return {Termination, {}};
    }
    return {open ? Annex : Contract, {}};
}

double DailyHours(const QVariant& hoursTime)
{
    // A null or unreadable time counts as zero hours; 7:30 gives 7 + 0.5 = 7.5.
    if (hoursTime.isNull()) return 0;
    const QTime t = hoursTime.toTime();
    if (!t.isValid()) return 0;
    return t.hour() + roundx(2, t.minute() / 60.0);
}

ServiceLengths ServiceAfter(const ServiceLengths& predecessor, bool predecessorBySpeciality, int n)
{
    ServiceLengths s;
    s.total = predecessor.total + n;
    s.company = predecessor.company + n;
    s.speciality = predecessorBySpeciality ? predecessor.speciality + n : predecessor.speciality;
    return s;
}

Seniority ComputeSeniority(int practiceId, const ServiceLengths& service, double salary, const double extraRewards[3],
                           const std::function<double(int years)>& percentFor)
{
    Seniority r;
    // A practiceId outside 1..3 leaves percent and sum at zero, yet the extra rewards below are
    // still added. Years are whole 360-day years: 3650 days give 10 years, and 5% of a salary of
    // 1000 gives a sum of 50.00.
    if (practiceId >= 1 && practiceId <= 3) {
        const int days = practiceId == 1 ? service.total : (practiceId == 2 ? service.speciality : service.company);
        // An empty callback means no percent table, so the percent stays zero instead of an empty
        // std::function being called.
        r.percent = percentFor ? percentFor(days / 360) : 0;
        r.sum = Round2(salary * r.percent / 100);
        r.bySpeciality = practiceId == 2;
    }
    // extraRewards is read at three positions, so the caller must pass three values.
    r.additionalSalary = Round2(r.sum + extraRewards[0] + extraRewards[1] + extraRewards[2]);
    return r;
}

QString TermText(int fixedTime)
{
    // Zero or less means an open-ended contract; otherwise the days are split by SplitDays360 and
    // each part is spelled by NumberInWords.
    if (fixedTime < 1) return QStringLiteral("Безсрочен");
    const YearsMonthsDays p = SplitDays360(fixedTime);
    const QString years = NumberInWords(QString::number(p.years), 1).trimmed();
    const QString months = NumberInWords(QString::number(p.months), 2).trimmed();
    const QString days = NumberInWords(QString::number(p.days), 2).trimmed();
    return upperFirst(years + QStringLiteral(" г., ") + months + QStringLiteral(" м., ") + days + QStringLiteral(" д."));
}

bool IsFixedTermBreak(int predecessorFixedTime, const QDate& predecessorFrom, const QDate& newFrom)
{
    // An open-ended predecessor never breaks the chain; otherwise only a start strictly after
    // FixedTermEnd breaks it, so starting on that day keeps the chain.
    if (predecessorFixedTime <= 0) return false;
    return newFrom > FixedTermEnd(predecessorFixedTime, predecessorFrom);
}

int NextNumber(const QVariant& greatestSoFar, int fromNumber)
{
    // fromNumber is used only while nothing is numbered yet; afterwards 41 gives 42 whatever
    // fromNumber is.
    if (greatestSoFar.isNull()) return fromNumber;
    return greatestSoFar.toInt() + 1;
}

Refusal CheckContractDocument(const ContractDocument& doc, const std::optional<QDate>& predecessorFrom)
{
    // Speciality and company service are parts of the total, so either exceeding it is refused
    // first.
    if (doc.service.speciality > doc.service.total || doc.service.company > doc.service.total)
        return {QStringLiteral("PRACTICE"), QStringLiteral("Некоректни стажове!")};
    // The new document must start strictly after its predecessor; the same day is refused.
    if (predecessorFrom && !(doc.fromDate > *predecessorFrom))
        return {QStringLiteral("FROM_DATE"), QStringLiteral("Датата трябва да е по-голяма от тази на предния договор!")};
    // The test is skipped while either date is invalid.
    if (doc.kind == Termination && doc.contractDate.isValid() && doc.fromDate.isValid() && doc.contractDate > doc.fromDate)
        return {QStringLiteral("CONTRACT_DATE"), QStringLiteral("Некоректна дата!")};
    if (doc.workCode.isNull()) return {QStringLiteral("WORK_CODE_ID"), QStringLiteral("Липсва чл. от КТ!")};
    // A termination needs only the article and a reason and returns here, so the fields below are
    // required only of contracts and annexes.
    if (doc.kind == Termination) {
        if (doc.reason.trimmed().isEmpty())
            return {QStringLiteral("REASON_OF_RELEASE"), QStringLiteral("Липсва причина за прекратяване!")};
        return {};
    }
    const std::pair<const QVariant*, Refusal> required[] = {
        {&doc.departament, {QStringLiteral("DEPARTAMENT_ID"), QStringLiteral("Липсва отдел!")}},
        {&doc.office, {QStringLiteral("OFFICE_ID"), QStringLiteral("Липсва длъжност!")}},
        {&doc.insuranceType, {QStringLiteral("INSURANCE_TYPE_ID"), QStringLiteral("Липсва вид осигурен!")}},
        {&doc.workTime, {QStringLiteral("WORK_TIME_ID"), QStringLiteral("Липсва работно време!")}},
        {&doc.economicActivity, {QStringLiteral("ECONOMIC_ACTIVITY_ID"), QStringLiteral("Липсва икономическа дейност!")}},
        {&doc.payPeriod, {QStringLiteral("PAY_PERIOD_ID"), QStringLiteral("Липсва периодичност на изплащане!")}},
    };
    // Tested in the array's order, so when several are missing the department is reported first.
    for (const auto& [value, refusal] : required)
        if (value->isNull()) return refusal;
    if (doc.termText.trimmed().isEmpty()) return {QStringLiteral("FIXED_TIME_NAME"), QStringLiteral("Липсва срок на договора!")};
    // Written as a negated comparison so zero, a negative salary and NaN are all refused.
    if (!(doc.salary > 0)) return {QStringLiteral("SALARY"), QStringLiteral("Липсва ОТВ!")};
    return {};
}

QDate LeaveEndDate(const QDate& from, int days, const std::function<bool(const QDate&)>& isWorkingDay)
{
    // Counting includes `from` itself when it is a working day. With Saturday and Sunday as rest
    // days, 3 days from a Friday count Friday, Monday and Tuesday and return that Tuesday. An
    // invalid start or fewer than one day returns `from`.
    if (!from.isValid() || days < 1) return from;
    QDate d = from;
    int counted = 0;
    // A year of rest days in a row cannot happen; the bound only guards bad calendars.
    for (int guard = 0; guard < 366 * 10; ++guard, d = d.addDays(1)) {
        if (isWorkingDay(d) && ++counted == days) return d;
    }
    return d;
}

int RoundHalfEven(double x) { return int(std::nearbyint(x)); }

int Entitlement(const QVector<YearHoliday>& versions, const QDate& start, const QDate& end)
{
    QVector<YearHoliday> rows;
    for (const YearHoliday& v : versions)
        if (v.from <= end) rows.append(v);
    // Versions starting after `end` are dropped and the rest are sorted newest first. Each newer
    // version counts from its own start up to the boundary, which then moves back to that start.
    // Days come from daysTo, so the stretch's last day is not counted. With 20 days from 2000 and
    // 25 from 2024-07-01 over 2024: 25 * 183 / 365 = 12.53 plus 20 * 182 / 365 = 9.97 gives about
    // 22.51, rounded to 23.
    std::sort(rows.begin(), rows.end(), [](const YearHoliday& a, const YearHoliday& b) { return a.from > b.from; });
    double total = 0;
    QDate boundary = end;
    for (const YearHoliday& v : rows) {
        if (v.from > start) {
            total += v.days * double(v.from.daysTo(boundary)) / 365.0;
            boundary = v.from;
        } else {
            // The version in force at `start` closes the sum; when every version starts after
            // `start` this is never reached, and the days before the oldest version count for
            // nothing.
            total += v.days * double(start.daysTo(boundary)) / 365.0;
            break;
        }
    }
    return RoundHalfEven(total);
}

// Prorated by calendar days over 365: 73 unpaid days against 20 yearly days take off 73 * 20 / 365
// = 4.
int UnpaidReduction(int unpaidDays, int full) { return RoundHalfEven(double(unpaidDays) * full / 365.0); }

Refusal CheckLeaveDocument(const LeaveDocument& leave, const std::optional<QDate>& previousTo)
{
    if (leave.holidayType.isNull()) return {QStringLiteral("HOLIDAY_TYPE_ID"), QStringLiteral("Липсва вид отпуск!")};
    if (leave.workCode.isNull()) return {QStringLiteral("WORK_CODE_ID"), QStringLiteral("Липсва чл. от КТ!")};
    // The leave must start strictly after the previous one ends; the same day is refused.
    if (previousTo && !(leave.fromDate > *previousTo))
        return {QStringLiteral("FROM_DATE"), QStringLiteral("Отуска не може да се пресича с предния!")};
    if (leave.fromDate < leave.leaveDate || leave.toDate < leave.fromDate)
        return {QStringLiteral("FROM_DATE"), QStringLiteral("Некоректна дата!")};
    if (leave.days < 1) return {QStringLiteral("DAYS"), QStringLiteral("Липсва брой дни!")};
    // A leave may not be taken in a year earlier than the year it is for.
    if (leave.fromDate.year() < leave.forYear)
        return {QStringLiteral("FOR_YEAR"), QStringLiteral("Не може да се взима отпуск за следваща година!")};
    return {};
}

QString ExceedsEntitlementQuestion(int allowed, int usedWithThis)
{
    return QStringLiteral("Броя дни превишава полагащите се. Полагащи се дни: %1, ползвани дни + този отпуск: %2. Запис!")
        .arg(allowed)
        .arg(usedWithThis);
}

SickEnd SickEndDates(const QDate& from, int days)
{
    // The last day is the days-th counted from `from` inclusive, and work resumes the next day: 5
    // days from the 1st end on the 5th, with work on the 6th.
    const QDate to = from.addDays(days - 1);
    return {to, to.addDays(1)};
}

Refusal CheckSickDocument(const SickDocument& sick, const std::optional<QDate>& previousTo)
{
    if (sick.sickType.isNull()) return {QStringLiteral("SICK_TYPE_ID"), QStringLiteral("Липсва тип болничен!")};
    if (previousTo && !(sick.fromDate > *previousTo))
        return {QStringLiteral("FROM_DATE"), QStringLiteral("Болничния не може да се пресича с предния!")};
    if (sick.haveNumber) {
        // A number of "0" counts as missing, just like a blank one.
        if (sick.number.trimmed().isEmpty() || sick.number.trimmed() == QLatin1String("0"))
            return {QStringLiteral("SICK_NUMBER"), QStringLiteral("Необходимо е да се въведе номер!")};
        if (sick.series.trimmed().isEmpty()) return {QStringLiteral("SICK_SERIES"), QStringLiteral("Необходимо е да се въведе серия!")};
    }
    if (sick.toDate < sick.fromDate) return {QStringLiteral("FROM_DATE"), QStringLiteral("Некоректна дата!")};
    if (sick.days < 1) return {QStringLiteral("DAYS"), QStringLiteral("Липсва брой дни!")};
    return {};
}

QString CheckSickMinimumService(int service, int minPractice, bool employerDays, bool primary, const QDate& from, int days)
{
    // Enough service accepts at once. Otherwise the refusal stands unless the type has
    // employer-paid days and the leave is primary. Then a leave starting in the InEra2010 period
    // is accepted for up to 3 days and any other for 1 day, and a longer one gets the refusal with
    // advice to enter the rest as unpaid leave.
    if (service >= minPractice) return {};
    const QString head = QStringLiteral("Лицето няма необходимия стаж в началото на болничния!");
    if (!employerDays || !primary) return head;
    if (InEra2010(from)) {
        if (days <= 3) return {};
        return head + QStringLiteral("\r\nЗа болничен да се въведат максимум 3 (три) дена,\r\nа остатъкът като неплатен отпуск (стаж и ЗОВ)!");
    }
    if (days <= 1) return {};
    return head + QStringLiteral("\r\nЗа болничен да се въведе 1 (един) ден,\r\nа остатъкът като неплатен отпуск (стаж и ЗОВ)!");
}

} // namespace personnel
