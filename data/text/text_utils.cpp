#include "text/text_utils.h"

#include "db/errors.h"

#include <QHash>

#include <array>
#include <cmath>
#include <cstdint>

// ---------------------------------------------------------------------------
// Rounding
// ---------------------------------------------------------------------------
double roundx(int p, double x)
{
    if (p < 0 || p > 9)
        throw AppError(QStringLiteral("Невалидна стойност на параметъра p в roundx()!\np=%1").arg(p));
    static constexpr std::array<double, 10> kPow = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double sign = x < 0 ? -1.0 : 1.0;
    return sign * std::trunc(std::fabs(x) * kPow[p] + 0.500000001) / kPow[p];
}

double Round2(double x) { return roundx(2, x); }

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------
namespace {
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
int digitAt(const QString& s, int i) { return s[i].unicode() - '0'; }
bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (!isAsciiDigit(c)) return false;
    return true;
}
}

bool IsValidEGN(const QString& egn)
{
    if (egn.size() != 10 || !allDigits(egn)) return false;
    static constexpr std::array<int, 9> kWeights = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += digitAt(egn, i) * kWeights[i];
    if (sum % 11 % 10 != digitAt(egn, 9)) return false;

    int year = digitAt(egn, 0) * 10 + digitAt(egn, 1);
    int month = digitAt(egn, 2) * 10 + digitAt(egn, 3);
    const int day = digitAt(egn, 4) * 10 + digitAt(egn, 5);
    if (month > 40) {
        year += 2000;
        month -= 40;
    } else {
        year += 1900;
    }
    return QDate::isValid(year, month, day);
}

bool IsValidIBAN(const QString& iban)
{
    static const QHash<QString, int> kLengths = {
        {"AD", 24}, {"AT", 20}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CS", 22},
        {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18},
        {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"HR", 21},
        {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20},
        {"LV", 21}, {"MC", 27}, {"MK", 19}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28},
        {"PT", 25}, {"RO", 24}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"TN", 24},
        {"TR", 26}};
    if (iban.size() < 2) return false;
    QString upper;
    for (QChar c : iban)
        upper += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
    const auto it = kLengths.constFind(upper.left(2));
    if (it == kLengths.constEnd() || iban.size() != *it) return false;

    const QString moved = upper.mid(4) + upper.left(4);
    int remainder = 0;
    for (QChar c : moved) {
        if (isAsciiDigit(c)) {
            remainder = (remainder * 10 + (c.unicode() - '0')) % 97;
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            remainder = (remainder * 100 + (c.unicode() - 'A' + 10)) % 97;
        } else {
            return false;
        }
    }
    return remainder == 1;
}

bool IsValidNKPCode(const QString& code)
{
    const QString t = code.trimmed();
    return t.size() == 8 && allDigits(t);
}

// ---------------------------------------------------------------------------
// Numbers in words
// ---------------------------------------------------------------------------
namespace {

const QString kSpellingError = QStringLiteral("Грешка в словообразуването");

// Stems of 4..9 shared by hundreds, tens and teens.
QString stem(int digit)
{
    static const QStringList kStems = {
        {}, {}, {}, {}, QStringLiteral("четири"), QStringLiteral("пет"), QStringLiteral("шест"),
        QStringLiteral("седем"), QStringLiteral("осем"), QStringLiteral("девет")};
    return kStems[digit];
}

struct GroupNames {
    QString singular, plural, one, two;
};

// The words of one group h t u for NumberInWords; `andPlaced` becomes true when
// an "и" is written.
QString documentGroupWords(int value, const QString& one, const QString& two, bool isThousands, bool& andPlaced)
{
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    QString w;
    auto word = [&w](const QString& s) { w += s + QLatin1Char(' '); };
    auto conj = [&] {
        word(QStringLiteral("и"));
        andPlaced = true;
    };

    if (h == 1) word(QStringLiteral("сто"));
    else if (h == 2) word(QStringLiteral("двеста"));
    else if (h == 3) word(QStringLiteral("триста"));
    else if (h >= 4) word(stem(h) + QStringLiteral("стотин"));
    if (h != 0 && (t == 1 || (t == 0 && u != 0) || (t >= 2 && u == 0))) conj();

    if (t >= 2) {
        const QString s = t == 2 ? QStringLiteral("два") : t == 3 ? QStringLiteral("три") : stem(t);
        word(s + QStringLiteral("десет"));
        if (u != 0) conj();
    } else if (t == 1) {
        if (u == 0) {
            word(QStringLiteral("десет"));
        } else {
            const QString s = u == 1 ? QStringLiteral("еди") : u == 2 ? QStringLiteral("два")
                            : u == 3 ? QStringLiteral("три") : stem(u);
            word(s + QStringLiteral("надесет"));
        }
    }
    if (t != 1) {
        if (u == 1) {
            if (!(isThousands && w.isEmpty())) word(one);   // 1000 reads "хиляда"
        } else if (u == 2) {
            word(two);
        } else if (u == 3) {
            word(QStringLiteral("три"));
        } else if (u >= 4) {
            word(stem(u));
        }
    }
    return w;
}

}   // namespace

QString NumberInWords(const QString& digits, int gender)
{
    bool ok = false;
    const qint64 number = digits.trimmed().toLongLong(&ok, 10);
    if (!ok) return kSpellingError;
    if (number == 0) return QStringLiteral("нула");
    // |number| as unsigned, so that the smallest 64-bit value works too.
    std::uint64_t rest = number < 0 ? std::uint64_t(0) - std::uint64_t(number) : std::uint64_t(number);
    if (rest >= 1'000'000'000'000'000ULL) return kSpellingError;   // above the trillions

    static const QString kUnitsOne[] = {QStringLiteral("едно"), QStringLiteral("една"), QStringLiteral("един")};
    static const QString kUnitsTwo[] = {QStringLiteral("две"), QStringLiteral("две"), QStringLiteral("два")};
    const int g = gender >= 0 && gender <= 2 ? gender : 0;
    const GroupNames kGroups[] = {
        {{}, {}, kUnitsOne[g], kUnitsTwo[g]},
        {QStringLiteral("хиляда"), QStringLiteral("хиляди"), QStringLiteral("една"), QStringLiteral("две")},
        {QStringLiteral("милион"), QStringLiteral("милиона"), QStringLiteral("един"), QStringLiteral("два")},
        {QStringLiteral("милиард"), QStringLiteral("милиарда"), QStringLiteral("един"), QStringLiteral("два")},
        {QStringLiteral("трилион"), QStringLiteral("трилиона"), QStringLiteral("един"), QStringLiteral("два")},
    };

    QString text;
    bool andPlaced = false;
    for (int group = 0; rest != 0; ++group, rest /= 1000) {
        const int value = int(rest % 1000);
        if (value == 0) continue;
        const GroupNames& names = kGroups[group];
        if (group > 0 && !text.isEmpty() && !andPlaced) {
            text.prepend(QStringLiteral("и "));
            andPlaced = true;
        }
        QString words = documentGroupWords(value, names.one, names.two, group == 1, andPlaced);
        if (group > 0) words += (value == 1 ? names.singular : names.plural) + QLatin1Char(' ');
        text.prepend(words);
    }
    if (number < 0) text.prepend(QStringLiteral("минус "));
    return text;
}

QString NumberInWords(const QString& digits, WordGender gender)
{
    return NumberInWords(digits, int(gender));
}

namespace {

const QString kDigitWords[] = {
    QStringLiteral("нула"), QStringLiteral("едно"), QStringLiteral("две"), QStringLiteral("три"),
    QStringLiteral("четири"), QStringLiteral("пет"), QStringLiteral("шест"), QStringLiteral("седем"),
    QStringLiteral("осем"), QStringLiteral("девет")};

// The words of one group h t u for AmountInWords; `joined` is set when the group
// holds its own "и".
QString amountGroupWords(int value, bool feminine, bool& joined)
{
    static const QString kTeens[] = {
        QStringLiteral("десет"), QStringLiteral("единадесет"), QStringLiteral("дванадесет"),
        QStringLiteral("тринадесет"), QStringLiteral("четиринадесет"), QStringLiteral("петнадесет"),
        QStringLiteral("шестнадесет"), QStringLiteral("седемнадесет"), QStringLiteral("осемнадесет"),
        QStringLiteral("деветнадесет")};
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    QString w;
    auto word = [&w](const QString& s) { w += s + QLatin1Char(' '); };
    joined = false;

    if (h == 1) word(QStringLiteral("сто"));
    else if (h == 2 || h == 3) word(kDigitWords[h] + QStringLiteral("ста"));
    else if (h >= 4) word(kDigitWords[h] + QStringLiteral("стотин"));
    if (h != 0 && (t == 1 || (u == 0 && t != 0))) {
        word(QStringLiteral("и"));
        joined = true;
    }
    if (t == 1) word(kTeens[u]);
    else if (t == 2) word(QStringLiteral("двадесет"));
    else if (t >= 3) word(kDigitWords[t] + QStringLiteral("десет"));
    if (t != 1 && u != 0) {
        if (h != 0 || t != 0) {
            word(QStringLiteral("и"));
            joined = true;
        }
        if (u == 1) word(feminine ? QStringLiteral("една") : QStringLiteral("един"));
        else if (u == 2) word(feminine ? QStringLiteral("две") : QStringLiteral("два"));
        else word(kDigitWords[u]);
    }
    return w;
}

}   // namespace

QString AmountInWords(double amount)
{
    QString sign;
    if (amount < 0) {
        sign = QStringLiteral("минус ");
        amount = -amount;
    }
    const double whole = std::round(amount - 0.495);
    if (!(whole < 1e12)) return kSpellingError;

    // The fraction as a point and two digits: "0.50" -> ".50" (0.996 gives "1.00" -> ".00").
    const double frac = amount - std::trunc(amount);
    QString fraction = QString::number(roundx(2, frac), 'f', 2);
    fraction = fraction.mid(fraction.indexOf(QLatin1Char('.')));

    QString words;
    if (whole <= 0) {
        words = QStringLiteral("Нула ");
    } else {
        struct Names {
            QString singular, plural;
            bool feminine;
        };
        static const Names kGroups[] = {
            {{}, {}, false},
            {QStringLiteral("хиляда"), QStringLiteral("хиляди"), true},
            {QStringLiteral("милион"), QStringLiteral("милиона"), false},
            {QStringLiteral("милиард"), QStringLiteral("милиарда"), false},
        };
        auto rest = static_cast<std::uint64_t>(whole);
        bool andGiven = false;
        for (int group = 0; group < 4; ++group, rest /= 1000) {
            const int value = int(rest % 1000);
            if (value == 0) continue;
            bool joined = false;
            QString part = (group == 1 && value == 1) ? QString()
                                                      : amountGroupWords(value, kGroups[group].feminine, joined);
            if (group > 0)
                part += (value == 1 ? kGroups[group].singular : kGroups[group].plural) + QLatin1Char(' ');
            if (!joined && !andGiven) {
                part.prepend(QStringLiteral("и "));
                andGiven = true;
            }
            words.prepend(part);
        }
        if (words.startsWith(QStringLiteral("и "))) words.remove(0, 2);
        if (words.endsWith(QLatin1Char(' '))) words.chop(1);
    }
    return sign + words + QLatin1Char('(') + fraction + QLatin1Char(')');
}

QString PickGenderWord(const QString& gender, const QStringList& words)
{
    static const QStringList kGenders = {QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("n"),
                                         QStringLiteral("p")};
    const int index = int(kGenders.indexOf(gender.trimmed().toLower()));
    if (index < 0) throw AppError(QStringLiteral("Невалиден род: ") + gender);
    if (index >= words.size()) throw AppError(QStringLiteral("Няма дума за този род!"));
    return words[index];
}

// ---------------------------------------------------------------------------
// 360-day arithmetic
// ---------------------------------------------------------------------------
int ComposeDays360(int years, int months, int days) { return years * 360 + months * 30 + days; }

YearsMonthsDays SplitDays360(int days360)
{
    return {days360 / 360, days360 % 360 / 30, days360 % 30};
}

QString FormatDays360(int days360)
{
    const YearsMonthsDays s = SplitDays360(days360);
    return QStringLiteral("%1:%2:%3")
        .arg(s.years, 2, 10, QLatin1Char('0'))
        .arg(s.months, 2, 10, QLatin1Char('0'))
        .arg(s.days, 2, 10, QLatin1Char('0'));
}

Days360Entry ParseDays360(const QString& text)
{
    Days360Entry entry;
    QString t = text;
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QStringList parts = t.split(QLatin1Char(':'));
    int values[3] = {0, 0, 0};
    bool wellFormed = parts.size() <= 3;
    for (int i = 0; wellFormed && i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;
        wellFormed = allDigits(parts[i]) && parts[i].size() <= 6;
        if (wellFormed) values[i] = parts[i].toInt();
    }
    if (!wellFormed) {
        entry.messages << QStringLiteral("Въведете години, месеци и дни във вида ГГ:ММ:ДД!");
        return entry;
    }
    if (values[1] > 11) entry.messages << QStringLiteral("Позволени стойности за месеци: 0..11");
    if (values[2] >= 30) entry.messages << QStringLiteral("Позволени стойности за дни: 0..29");
    if (entry.messages.isEmpty()) entry.value = ComposeDays360(values[0], values[1], values[2]);
    return entry;
}

namespace {
int day360(const QDate& d)
{
    const int day = d.day();
    if (day > 30) return 30;
    if (d.month() == 2 && day > 27) return 30;
    return day;
}
}

int Days360(const QDate& later, const QDate& earlier)
{
    if (!later.isValid() || !earlier.isValid() || later <= earlier) return 0;
    return (later.year() - earlier.year()) * 360 + (later.month() - earlier.month()) * 30 +
           (day360(later) - day360(earlier));
}

QDate FixedTermEnd(int n, const QDate& start)
{
    if (n <= 0 || !start.isValid()) return start;
    QDate d = start.addDays(n - 1);
    while (Days360(d, start) <= n) d = d.addDays(1);
    return d.addDays(-2);
}

int ServiceDays(double hours, const QDate& from, const QDate& to, const UnpaidLeaveDaysFn& unpaidLeaveDays)
{
    if (hours == 0) hours = 8;
    if (hours < 4) return 0;
    int days = Days360(to, from);
    if (unpaidLeaveDays) days -= unpaidLeaveDays(from, to);
    return days < 0 ? 0 : days;
}

// ---------------------------------------------------------------------------
// Text and code pages
// ---------------------------------------------------------------------------
QByteArray UpperCaseBG(const QByteArray& win1251)
{
    QByteArray out = win1251;
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || b >= 224) ch = char(b - 32);
    }
    return out;
}

QString UpperCaseBG(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 0x0430 && u <= 0x044F)) c = QChar(u - 0x20);
    }
    return out;
}

QByteArray ToMIK(const QByteArray& win1251)
{
    QByteArray out = win1251;
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 192) ch = char(b - 64);
    }
    return out;
}

QByteArray FromMIK(const QByteArray& mik)
{
    QByteArray out = mik;
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 128 && b <= 191) ch = char(b + 64);
    }
    return out;
}

QString TrimText(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

namespace {
QString pad(const QString& text, int width, bool right, QChar fill)
{
    if (width < 0) width = 0;
    const QString t = TrimText(text);
    if (t.size() >= width) return t.left(width);
    const QString filler(width - t.size(), fill);
    return right ? t + filler : filler + t;
}
}

QString PadText(const QString& text, int width, bool right) { return pad(text, width, right, QLatin1Char(' ')); }
QString PadZeros(const QString& text, int width, bool right) { return pad(text, width, right, QLatin1Char('0')); }

// ---------------------------------------------------------------------------
// Field validators
// ---------------------------------------------------------------------------
QString ValidateEGNField(const QString& value)
{
    if (value.trimmed().isEmpty() || IsValidEGN(value)) return QString();
    return QStringLiteral("Въведете валидно ЕГН!");
}

QString ValidateIBANField(const QString& value)
{
    if (value.trimmed().isEmpty() || IsValidIBAN(value)) return QString();
    return QStringLiteral("Въведете валиден IBAN!");
}

QString ValidateNKPField(const QString& value, const QString& caption)
{
    if (IsValidNKPCode(value)) return QString();
    return QStringLiteral("Некоректен \"%1\"!").arg(caption);
}

QString ValidateYearField(int year, int currentYear)
{
    const int last = currentYear + 1;
    if (year >= 2000 && year <= last) return QString();
    return QStringLiteral("Въведете година между 2000 и %1!").arg(last);
}

QString ValidateSettlementName(const QString& value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        const bool cyrillic = u >= 0x0410 && u <= 0x044F;   // Windows-1251 bytes 192..255
        // A character beyond the 16-bit range is named whole, never by half of its pair.
        if (!cyrillic && c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return QStringLiteral("Непозволен символ: ") + value.mid(i, c.isHighSurrogate() ? 2 : 1);
    }
    return QString();
}

QString ValidateDays360Field(const QString& value)
{
    return ParseDays360(value).messages.join(QLatin1Char('\n'));
}
