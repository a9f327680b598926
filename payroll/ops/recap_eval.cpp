/*
 * Builds the catalogue of fields a recapitulation can name, evaluates a definition's rows into
 * amounts per chosen department and in total, and moves results to and from a "#"-separated
 * Windows-1251 text file so several sheets can be added up. RecapSheetColumns fixes the column
 * numbers once, and RecapMonthHeadings and BuildRecapCatalogue turn a month's headings and kinds
 * into the catalogue. EvaluateRecap looks each row's fields up in it and sums RecapDepartmentSums
 * through FieldValue and AddField. WriteRecapText, ReadRecapText and AddRecapRows work only on
 * result rows, matching loaded rows to existing ones by name.
 */
#include "recap_eval.h"

#include "db/errors.h"
#include "text/text_utils.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// The 43 names of `first` take 1 to 43, programme slot n takes SE at 42+2n and SW at 43+2n (n=1:
// 44 and 45; n=30: 102 and 103), `last` takes 104 to 114, then RES_DP_3 is 117 and the count 118,
// so 115 and 116 stay unused.
std::vector<std::pair<int, QString>> MakeSheetColumns()
{
    static const char* const first[] = {
        "SALARY", "DAYS", "WORK_DAYS", "MOTHER_DAYS", "SICK_WORK_ACC_DAYS", "SICK_DAYS", "SICK_DAYS_E",
        "WORK_MOTHER_DAYS", "LEAVE_DAYS_P", "LEAVE_DAYS_NP_ZOV", "LEAVE_DAYS_NP", "EXTRA_SUMS", "BRUTO", "WORK_SUM",
        "SERVICES_SUM", "LEAVE_SUM", "SICK_SUM", "SICK_SUM_E", "BASE_BRUTO", "M222P1", "BASE_PENSION",
        "OTHER_SUMS_WITH_DOD", "OTHER_SUMS", "SOCIAL_SUM_CALC", "SOCIAL_WITH_DOD", "SOCIAL_WITHOUT_DOD", "ALL_SOCIAL",
        "BASE_SOCIAL", "VOLUNTARY_INS", "SUM_DEC_TAX_CALC", "SUM_DEC_TAX", "ALL_SUM_DEC_TAX", "ALL_SUMS",
        "TAX_WITH_DOD", "DOD", "DEDUCTIONS", "ALL_DEDUCTIONS", "B_SUMC", "P_SUMC", "BASE_LEAVE_NP_ZOV",
        "BASE_SICK_SUM_E", "INS_SUM_BASE_CONTRACT", "CORR_DOD"};
    static const char* const last[] = {"PAY_SUM", "ADVANCE", "NOPAY_MOTHER_DAYS", "PROF_SICK_DAYS",
                                       "NIGHT_WORK_HOURS", "NIGHT_WORK_SUM", "EXTRAORD_WORK_HOURS",
                                       "EXTRAORD_WORK_SUM", "OVERTIME_HOURS", "OVERTIME_SUM", "RES_DP_2"};
    std::vector<std::pair<int, QString>> c;
    int id = 1;
    for (const char* f : first)
        c.emplace_back(id++, QString::fromLatin1(f));
    for (int n = 1; n <= 30; ++n) {
        c.emplace_back(42 + 2 * n, QStringLiteral("SE%1").arg(n));
        c.emplace_back(43 + 2 * n, QStringLiteral("SW%1").arg(n));
    }
    id = 104;
    for (const char* f : last)
        c.emplace_back(id++, QString::fromLatin1(f));
    c.emplace_back(117, QStringLiteral("RES_DP_3"));
    c.emplace_back(kRecapPersonsCount, QStringLiteral("PERSONS_COUNT"));
    return c;
}

void AddKinds(RecapCatalogue& c, std::vector<RecapNamedKind> kinds, int base, int typ)
{
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const RecapNamedKind& k : kinds)
        c.push_back({base + k.id, QString(), k.name, typ});
}

// typ 0 reads the column by name and, unless final, adds the corrections; typ 1 finds the extra
// sum at id minus its base; any other typ is read as a deduction. A missing key reads as 0.
double FieldValue(const RecapField& f, const RecapDepartmentSums& s, bool final)
{
    switch (f.typ) {
    case 0: return s.columns.value(f.fname) + (final ? 0 : s.corrections.value(f.fname));
    case 1: return s.extraSums.value(f.id - kRecapExtraSumBase);
    default: return s.deductions.value(f.id - kRecapDeductionBase);
    }
}

// Adds one field to a result row: a chosen department's column and the total take each
// department's value; with no department chosen the total takes every department.
void AddField(RecapResultRow& row, const RecapField& f, const std::vector<RecapDepartmentSums>& sums,
              const RecapOptions& o)
{
    for (const RecapDepartmentSums& s : sums) {
        const double v = FieldValue(f, s, o.final);
        if (o.departments.empty()) {
            row.all = Round2(row.all + v);
        } else if (row.departments.contains(s.departmentId)) {
            row.departments[s.departmentId] = Round2(row.departments[s.departmentId] + v);
            row.all = Round2(row.all + v);
        }
    }
}

QString AmountText(double v)
{
    QString t = QString::number(Round2(v), 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

bool ParseLine(const QString& line, RecapResultRow& row)
{
    // n and c come first and the amount last; the name between them may hold a "#".
    if (!line.endsWith(QLatin1Char('#')))
        return false;
    // The trailing "#" is dropped before splitting, so "3#1#A#B#12.5#" gives [3, 1, A, B, 12.5]
    // and the name "A#B"; fewer than four parts leave no room for a name.
    QStringList parts = line.left(line.size() - 1).split(QLatin1Char('#'));
    if (parts.size() < 4)
        return false;
    // okA starts true because an empty amount is accepted and read as 0.
    bool okN = false, okC = false, okA = true;
    row.n = parts.first().trimmed().toInt(&okN);
    row.c = parts.at(1).trimmed().toInt(&okC);
    const QString amount = parts.last().trimmed();
    row.all = amount.isEmpty() ? 0 : Round2(amount.toDouble(&okA));
    row.name = parts.mid(2, parts.size() - 3).join(QLatin1Char('#'));
    return okN && okC && okA && (row.c == 0 || row.c == 1);
}

}  // namespace

const std::vector<std::pair<int, QString>>& RecapSheetColumns()
{
    static const auto columns = MakeSheetColumns();
    return columns;
}

QHash<QString, QString> RecapMonthHeadings(const QHash<QString, QString>& sheetHeadings,
                                           const QHash<QString, QString>& programmes)
{
    QHash<QString, QString> out;
    for (auto it = sheetHeadings.begin(); it != sheetHeadings.end(); ++it) {
        const QString& f = it.key();
        // SERVICES_SUM also starts with "SE", but its rest gives 0 from toInt and falls outside
        // 1..29, so it is kept, as are SE30, SW30 and SW29.
        const bool slot = (f.startsWith(QLatin1String("SE")) || f.startsWith(QLatin1String("SW"))) && f.mid(2).toInt() >= 1 &&
                          f.mid(2).toInt() <= 29 && f != QLatin1String("SW29");
        if (!slot) out.insert(f, it.value());
    }
    // Inserted last, so a programme's heading replaces a sheet heading with the same key.
    for (auto it = programmes.begin(); it != programmes.end(); ++it) out.insert(it.key(), it.value());
    return out;
}

RecapCatalogue BuildRecapCatalogue(const QHash<QString, QString>& headings, const std::vector<RecapNamedKind>& extraSums,
                                   const std::vector<RecapNamedKind>& deductions)
{
    RecapCatalogue c;
    for (const auto& [id, fname] : RecapSheetColumns()) {
        // The count of lines always gets a fixed caption; any other column is added only when the
        // month has a heading for it.
        if (id == kRecapPersonsCount)
            c.push_back({id, fname, QStringLiteral("Брой служители"), 0});
        else if (headings.contains(fname))
            c.push_back({id, fname, headings.value(fname), 0});
    }
    AddKinds(c, extraSums, kRecapExtraSumBase, 1);
    AddKinds(c, deductions, kRecapDeductionBase, 2);
    return c;
}

const RecapField* FindRecapField(const RecapCatalogue& c, int id)
{
    for (const RecapField& f : c)
        if (f.id == id)
            return &f;
    return nullptr;
}

QString RecapFieldCaption(const RecapCatalogue& c, int id)
{
    const RecapField* f = FindRecapField(c, id);
    return f ? f->name : QStringLiteral("Поле %1 (не се използва за месеца)").arg(id);
}

int RecapInsertIndex(int current, int count)
{
    // With five rows: current 1 gives 3, after row 2; current 4, or -1 for none, gives 5, the end.
    return current < 0 || current >= count - 1 ? count : current + 2;
}

std::vector<RecapResultRow> EvaluateRecap(const std::vector<RecapRow>& rows, const RecapCatalogue& catalogue,
                                          const std::vector<RecapDepartmentSums>& sums, const RecapOptions& options)
{
    std::vector<RecapRow> ordered = rows;
    // The stable sort keeps rows with equal nOrd in their given order; out.n takes nOrd itself,
    // not the position.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.nOrd < b.nOrd; });
    std::vector<RecapResultRow> result;
    for (const RecapRow& r : ordered) {
        RecapResultRow out;
        out.n = r.nOrd;
        out.c = r.summary ? 1 : 0;
        out.id = r.id;
        for (int d : options.departments)
            out.departments.insert(d, 0);
        const std::vector<int> fields = r.summary ? r.members : std::vector<int>{r.fieldId};
        if (r.summary) {
            out.name = r.fieldName;
        } else if (const RecapField* f = FindRecapField(catalogue, r.fieldId)) {
            out.name = f->name;
        }
        // Fields missing from the catalogue add nothing, so such a plain row comes out with an
        // empty name and 0.
        for (int id : fields)
            if (const RecapField* f = FindRecapField(catalogue, id))
                AddField(out, *f, sums, options);
        // Decided on the rounded total alone, so departments that cancel each other out still drop
        // the row.
        if (!(options.withoutEmptyRows && out.all == 0))
            result.push_back(std::move(out));
    }
    return result;
}

QByteArray WriteRecapText(const std::vector<RecapResultRow>& rows)
{
    QString text;
    for (const RecapResultRow& r : rows)
        text += QStringLiteral("%1#%2#%3#%4#\r\n").arg(r.n).arg(r.c).arg(r.name, AmountText(r.all));
    QStringEncoder enc("windows-1251");
    const QByteArray bytes = enc.encode(text);
    if (enc.hasError())
        throw AppError(QStringLiteral("Текстът съдържа знак, който не може да се запише в Windows-1251!"));
    return bytes;
}

bool ReadRecapText(const QByteArray& bytes, std::vector<RecapResultRow>& rows)
{
    // Cleared first so that a failed read leaves `rows` empty; parsed lines are handed over only
    // when every line parses.
    rows.clear();
    QStringDecoder dec("windows-1251");
    const QString text = dec.decode(bytes);
    std::vector<RecapResultRow> read;
    // Dropping a trailing CR after splitting on LF accepts both CR LF and bare LF; blank lines,
    // including the one after the final CR LF, are skipped.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        RecapResultRow row;
        if (!ParseLine(line, row))
            return false;
        read.push_back(std::move(row));
    }
    rows = std::move(read);
    return true;
}

void AddRecapRows(std::vector<RecapResultRow>& into, const std::vector<RecapResultRow>& loaded)
{
    for (const RecapResultRow& l : loaded) {
        // Matched by name alone, ignoring n and c. With duplicate names in `into` only the first
        // is added to, and a row appended here can be matched by a later loaded row of the same
        // name.
        auto it = std::find_if(into.begin(), into.end(), [&](const RecapResultRow& r) { return r.name == l.name; });
        if (it != into.end()) {
            it->all = Round2(it->all + l.all);
        } else {
            RecapResultRow added = l;
            added.departments.clear();
            into.push_back(std::move(added));
        }
    }
}
