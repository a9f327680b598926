#include "text/codepage.h"

#include "db/errors.h"

#include <array>
#include <unordered_map>

namespace {
// Unicode code points of the bytes 0x80..0xFF; 0 marks the one unassigned byte (0x98).
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const std::unordered_map<char16_t, char>& reverseTable()
{
    static const auto table = [] {
        std::unordered_map<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            if (kHigh[i]) t.emplace(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}
}

namespace Win1251 {

std::optional<QByteArray> tryEncode(const QString& text, QChar* badChar)
{
    QByteArray out;
    out.reserve(text.size());
    const auto& rev = reverseTable();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        auto it = rev.find(u);
        if (it == rev.end()) {
            if (badChar) *badChar = c;
            return std::nullopt;
        }
        out.append(it->second);
    }
    return out;
}

// The first character that cannot be stored, named whole (a character beyond the
// 16-bit range is a pair of QChars, never shown by its half) and by its number.
static QString refusedCharacterMessage(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (canEncode(character)) continue;
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        return QStringLiteral("Символът \"%1\" (U+%2) не може да бъде записан (липсва в кодовата таблица Windows-1251)!\n"
                              "Моля, заменете го с друг символ.")
            .arg(character, QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return unsupportedCharMessage(QChar(0xFFFD));
}

QByteArray encode(const QString& text)
{
    auto bytes = tryEncode(text);
    if (!bytes) throw AppError(refusedCharacterMessage(text));
    return *bytes;
}

QString decode(const char* data, int size)
{
    QString out;
    out.reserve(size);
    for (int i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b < 0x80)
            out.append(QChar(b));
        else
            out.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(0xFFFD));
    }
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

bool canEncode(const QString& text, QChar* badChar) { return tryEncode(text, badChar).has_value(); }

QString unsupportedCharMessage(QChar c)
{
    return QStringLiteral("Символът \"%1\" не може да бъде записан (липсва в кодовата таблица Windows-1251)!\n"
                          "Моля, заменете го с друг символ.")
        .arg(c);
}

}
