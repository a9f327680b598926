/*
 * Builds the three field tables of form 1 from static Spec arrays. The 2007-2014 layout comes from
 * its own 97-row table. The later two layouts are joined from shared blocks: the 2017 layout adds
 * FN after the insured periods and leaves out the block F33-F35. D1LayoutForYear picks a layout by
 * year, and D1Def hands out one shared instance per layout, built on first use. Each instance maps
 * field names to 0-based positions, so callers can address values by name in any layout.
 */
#include "d1_layout.h"

#include <QStringList>

D1Layout D1LayoutForYear(int year)
{
    // Counts years from 2006. The years 2007-2014 give n 1-8, and 2015 and 2016 give 9 and 10.
    // Every other year falls to the 2017 layout, including 2006 and earlier; for example, 2005
    // gives n -1 and so Noi2017.
    const int n = year - 2006;
    if (n >= 1 && n <= 8) return D1Layout::Noi;
    if (n == 9 || n == 10) return D1Layout::Noi2015;
    return D1Layout::Noi2017;
}

QString D1DefaultFileName(D1Layout layout)
{
    switch (layout) {
    case D1Layout::Noi: return QStringLiteral("EMPL2000.TXT");
    case D1Layout::Noi2015: return QStringLiteral("EMPL2015.TXT");
    // Noi2017 breaks out of the switch to the shared return, so a value outside the enum also gets
    // the 2017 name.
    case D1Layout::Noi2017: break;
    }
    return QStringLiteral("EMPL2017.TXT");
}

namespace {

// One row of a layout table, turned into a D1Field by append. The label is read as UTF-8 because
// labels hold Cyrillic letters, as in "16.А"; the name and the format are read as Latin-1.
struct Spec {
    const char* name;
    const char* label;
    int length;
    bool quoted;
    const char* format;
};

// The two number formats a D1Field::format can hold; rows with an empty format have none.
const char* const k2 = "0.00";
const char* const k3 = "0.000";

// Fields 1-7 and the insured periods, shared by the two later layouts.
const Spec kHead[] = {
    {"F1", "2", 10, false, ""},   {"F2", "3", 10, false, ""},   {"F3", "4", 13, true, ""},
    {"F4", "5", 10, true, ""},    {"F5", "5.1", 10, false, ""}, {"F6", "6", 25, true, ""},
    {"F7", "7", 10, true, ""},    {"F8", "12", 10, false, ""},  {"F9", "14.1", 10, false, ""},
    {"F10", "15.1", 10, false, ""}, {"F11", "14.2", 10, false, ""}, {"F12", "15.2", 10, false, ""},
    {"F13", "14.3", 10, false, ""}, {"F14", "15.3", 10, false, ""}, {"F15", "14.4", 10, false, ""},
    {"F16", "15.4", 10, false, ""}, {"F17", "14.5", 10, false, ""}, {"F18", "15.5", 10, false, ""},
};

const Spec kDays[] = {
    {"F19", "16", 10, true, ""},    {"F20", "16.1", 10, false, ""}, {"F21", "16.2", 10, false, ""},
    {"F22", "16.3", 10, false, ""}, {"F23", "16.4", 10, false, ""}, {"F24", "16.А", 10, false, ""},
    {"F25", "16.7", 10, false, ""}, {"F26", "16.8", 10, false, ""}, {"F27", "12.1", 10, false, ""},
    {"F28", "12.2", 10, true, ""},  {"F29", "12.3", 10, false, ""}, {"F30", "13", 10, false, ""},
    {"F31", "17", 10, false, ""},   {"F32", "18", 10, false, k2},
};

const Spec kSocial[] = {
    {"F33", "19", 10, false, ""}, {"F34", "20а", 10, false, k2}, {"F35", "20б", 10, false, k2},
};

const Spec kTail[] = {
    {"F36", "21", 10, false, ""},     {"F37", "22а", 10, false, k3},   {"F38", "22б", 10, false, k3},
    {"F39", "22.1а", 10, false, k2},  {"F40", "22.1б", 10, false, k2}, {"F41", "22.2", 10, false, k2},
    {"F42", "23", 10, false, k2},     {"F43", "25", 10, false, k2},    {"F44", "26а", 10, false, k2},
    {"F45", "26б", 10, false, k2},    {"F46", "27", 10, false, ""},    {"F47", "28", 10, false, k2},
    {"F48", "29", 10, false, ""},     {"F49", "30", 10, false, k2},    {"F50", "31", 10, false, ""},
    {"F51", "31.А", 10, false, ""},   {"F52", "32", 10, false, ""},    {"F53", "33", 10, false, ""},
    {"F54", "34", 10, false, ""},     {"F55", "", 10, false, ""},      {"F56", "1", 10, false, ""},
    {"F57", "", 13, true, ""},
};

// The 2007-2014 layout, with the labels the program has always shown (irregular ones kept).
const Spec kNoi[] = {
    {"F1", "2", 10, false, ""},     {"F2", "3", 10, false, ""},     {"F3", "4", 13, true, ""},
    {"F4", "5", 10, true, ""},      {"F5", "", 10, false, ""},      {"F6", "6", 25, true, ""},
    {"F7", "7", 10, true, ""},      {"F8", "8", 10, false, ""},     {"F9", "9", 15, true, ""},
    {"F10", "10", 25, true, ""},    {"F11", "11", 50, true, ""},    {"F12", "12", 10, false, ""},
    {"F13", "13", 10, false, ""},   {"F14", "14.", 10, false, ""},  {"F15", "15.1", 10, false, ""},
    {"F16", "14.2", 10, false, ""}, {"F17", "15.2", 10, false, ""}, {"F18", "14.3", 10, false, ""},
    {"F19", "15", 10, false, ""},   {"F20", "14.4", 10, false, ""}, {"F21", "15.4", 10, false, ""},
    {"F22", "14.5", 10, false, ""}, {"F23", "15.5", 10, false, ""}, {"F24", "16", 10, true, ""},
    {"F25", "16.1", 10, false, ""}, {"F26", "16.2", 10, false, ""}, {"F27", "16.3", 10, false, ""},
    {"F28", "16.4", 10, false, ""}, {"F29", "16.5", 10, false, ""}, {"F30", "17", 10, false, ""},
    {"F31", "18а", 10, false, ""},  {"F32", "18б", 10, false, ""},  {"F33", "19", 10, false, ""},
    {"F34", "20а", 10, false, k2},  {"F35", "20б", 10, false, k2},  {"F36", "21", 10, false, ""},
    {"F37", "22а", 10, false, k3},  {"F38", "22б", 10, false, k3},  {"F39", "23", 10, false, k2},
    {"F40", "24а", 10, false, ""},  {"F41", "24б", 10, false, ""},  {"F42", "25", 10, false, ""},
    {"F43", "25а", 10, false, k2},  {"F44", "26", 10, false, ""},   {"F45", "26а", 10, false, k2},
    {"F46", "26б", 10, false, k2},  {"F47", "", 10, false, ""},     {"F48", "", 10, false, ""},
    {"F49", "", 10, false, ""},     {"F50", "", 10, false, ""},     {"F51", "", 10, false, ""},
    {"F52", "22.1а", 10, false, k2}, {"F53", "22.1б", 10, false, k2}, {"F54", "34", 10, false, ""},
    {"F55", "18.1", 10, false, k2}, {"F56", "27", 10, false, ""},   {"F57", "28", 10, false, k2},
    {"F58", "38", 10, false, ""},   {"F59", "", 10, true, ""},      {"F60", "", 10, false, ""},
    {"F61", "", 10, true, ""},      {"F62", "", 10, false, ""},     {"F63", "", 10, true, ""},
    {"F64", "", 10, false, ""},     {"F65", "", 10, true, ""},      {"F66", "", 10, false, ""},
    {"F67", "", 10, true, ""},      {"F68", "", 10, false, ""},     {"F69", "", 10, true, ""},
    {"F70", "", 10, false, ""},     {"F71", "12.3", 10, false, ""}, {"F72", "12.2", 10, true, ""},
    {"F73", "12.1", 10, false, ""}, {"F74", "5.1/1", 10, false, ""}, {"F75", "5.1/2", 10, false, ""},
    {"F76", "5.1/3", 10, false, ""}, {"F77", "5.2", 10, true, ""},  {"F78", "24", 10, false, ""},
    {"F79", "5.3", 10, false, ""},  {"F80", "12.4", 10, false, ""}, {"F81", "16.5", 10, false, ""},
    {"F82", "16.6", 10, false, ""}, {"F83", "16.7", 10, false, ""}, {"F84", "16.8", 10, false, ""},
    {"F85", "17.1", 10, false, ""}, {"F86", "17.2", 10, false, ""}, {"F87", "22.2", 10, false, k2},
    {"F88", "29", 10, false, ""},   {"F89", "30", 10, false, k2},   {"F90", "31", 10, false, ""},
    {"F91", "32", 10, false, ""},   {"F92", "33", 10, false, ""},   {"F93", "34", 10, false, ""},
    {"F94", "16.А", 10, false, ""}, {"F95", "31.А", 10, false, ""}, {"F96", "1", 10, false, ""},
    {"F97", "", 13, true, ""},
};

// Appends the rows in table order, and that order becomes the order of the record's values.
template <size_t N>
void append(QVector<D1Field>& fields, const Spec (&specs)[N])
{
    for (const Spec& s : specs)
        fields.append({QLatin1String(s.name), QString::fromUtf8(s.label), s.length, s.quoted, QLatin1String(s.format)});
}

}   // namespace

D1LayoutDef::D1LayoutDef(D1Layout layout) : m_layout(layout)
{
    // m_fields starts empty and each case fills it by joining tables. Noi2015 gets 18 + 14 + 3 +
    // 22 = 57 fields and Noi2017 gets 18 + 1 + 14 + 22 = 55.
    switch (layout) {
    case D1Layout::Noi: append(m_fields, kNoi); break;
    case D1Layout::Noi2015:
        append(m_fields, kHead);
        append(m_fields, kDays);
        append(m_fields, kSocial);
        append(m_fields, kTail);
        break;
    case D1Layout::Noi2017:
        append(m_fields, kHead);
        // FN goes right after the insured periods F9-F18, so from F19 on each 2017 position is one
        // higher than the number in the field's name. FN has length 1 and shares the label "15.1"
        // with F10.
        m_fields.append({QStringLiteral("FN"), QStringLiteral("15.1"), 1, false, QString()});
        append(m_fields, kDays);
        append(m_fields, kTail);
        break;
    }
    // The index is built last, once every field is in place. Names are unique within each layout,
    // so each name maps to one position.
    for (int i = 0; i < m_fields.size(); ++i) m_index.insert(m_fields[i].name, i);
}

QVector<bool> D1LayoutDef::quotedFlags() const
{
    QVector<bool> flags;
    for (const D1Field& f : m_fields) flags.append(f.quoted);
    return flags;
}

QString D1LayoutDef::caption(int index) const
{
    // Positions are numbered from 1, and the index must be in range. For example, index 32 of
    // Noi2015 is F33 with label "19", which gives "33/19"; a field with an empty label gives a
    // caption ending in "/".
    return QString::number(index + 1) + QLatin1Char('/') + m_fields[index].label;
}

QVector<int> D1LayoutDef::duplicateKey() const
{
    // The insurance type is F12 in the 2007-2014 layout and F8 in the later ones. The other three
    // key names are the same in every layout, and indexOf turns all four into positions.
    const QString type = m_layout == D1Layout::Noi ? QStringLiteral("F12") : QStringLiteral("F8");
    return {indexOf(QStringLiteral("F1")), indexOf(QStringLiteral("F2")), indexOf(QStringLiteral("F4")), indexOf(type)};
}

const D1LayoutDef& D1Def(D1Layout layout)
{
    // Function-local statics: all three are built together on the first call and live until exit,
    // so the returned reference stays valid. The language guarantees a single initialization even
    // when first calls run at the same time.
    static const D1LayoutDef noi(D1Layout::Noi), noi2015(D1Layout::Noi2015), noi2017(D1Layout::Noi2017);
    switch (layout) {
    case D1Layout::Noi: return noi;
    case D1Layout::Noi2015: return noi2015;
    case D1Layout::Noi2017: break;
    }
    return noi2017;
}
