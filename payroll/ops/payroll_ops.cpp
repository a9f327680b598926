/*
 * Runs the monthly payroll sheet (VEDO) commands: reading a month's sheets, creating advance,
 * salary and correction sheets, recalculating, closing and reopening, deleting, dating, and
 * filling the annual tax correction. Each command checks rights and rules, asks the operator
 * through m_prompt, and then works inside InTransaction. There it holds the affected VEDO rows
 * with holdMonths and checks the rules again before writing. New lines are built in memory by
 * writeNewLines, with CarriedInputs copying continuing inputs from the previous month's final
 * sheet. A correction adds a correction sheet in the current month and a recalculated replacement
 * in the corrected month, and writeDifferences stores their per-person difference; recalculating
 * the replacement later rewrites it.
 */
#include "payroll_ops.h"

#include "year_dod_settlement.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "money/currency.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <QHash>
#include <QSet>

#include <array>
#include <cmath>

// Any day gives the first of its month; MonthEnd gives the last, so a day in February of a leap
// year gives the 1st and the 29th.
QDate MonthStart(const QDate& anyDay) { return QDate(anyDay.year(), anyDay.month(), 1); }
QDate MonthEnd(const QDate& anyDay) { return QDate(anyDay.year(), anyDay.month(), anyDay.daysInMonth()); }

// Built once, on the first call. The order is the order of the insert parameters in
// writeDifferences. Columns marked true are day and hour counts, which are never rounded or
// converted.
const std::vector<DifferenceColumn>& DifferenceColumns()
{
    static const std::vector<DifferenceColumn> columns = [] {
        std::vector<DifferenceColumn> c;
        for (const char* n : {"DAYS", "WORK_DAYS", "MOTHER_DAYS", "SICK_WORK_ACC_DAYS", "SICK_DAYS", "SICK_DAYS_E",
                              "WORK_MOTHER_DAYS", "LEAVE_DAYS_P", "LEAVE_DAYS_NP_ZOV", "LEAVE_DAYS_NP",
                              "NOPAY_MOTHER_DAYS", "PROF_SICK_DAYS", "NIGHT_WORK_HOURS", "EXTRAORD_WORK_HOURS",
                              "OVERTIME_HOURS", "SW29", "SE30", "M7"})
            c.push_back({QLatin1String(n), true});
        for (const char* n :
             {"FROM_SUM_NOI_SICK", "EXTRA_SUMS", "BRUTO", "WORK_SUM", "SERVICES_SUM", "LEAVE_SUM", "SICK_SUM",
              "SICK_SUM_E", "INS_SUM_BASE_CONTRACT", "BASE_BRUTO", "M222P1", "BASE_PENSION", "OTHER_SUMS_WITH_DOD",
              "OTHER_SUMS", "SOCIAL_SUM_CALC", "SOCIAL_WITH_DOD", "SOCIAL_WITHOUT_DOD", "ALL_SOCIAL", "BASE_SOCIAL",
              "VOLUNTARY_INS", "SUM_DEC_TAX_CALC", "SUM_DEC_TAX", "ALL_SUM_DEC_TAX", "ALL_SUMS", "TAX_WITH_DOD",
              "CORR_DOD", "DOD", "DEDUCTIONS", "ALL_DEDUCTIONS", "PAY_SUM", "BASE_LEAVE_NP_ZOV", "BASE_SICK_SUM_E",
              "OVERTIME_SUM", "EXTRAORD_WORK_SUM", "NIGHT_WORK_SUM"})
            c.push_back({QLatin1String(n), false});
        // Interleaves SE1, SW1, …, SE28, SW28, SE29. SW29 and SE30 are already in the whole list,
        // and SW30 follows.
        for (int n = 1; n <= 29; ++n) {
            c.push_back({QStringLiteral("SE%1").arg(n), false});
            if (n <= 28) c.push_back({QStringLiteral("SW%1").arg(n), false});
        }
        for (const char* n : {"SW30", "RES_DP_1", "RES_DP_2", "RES_DP_3", "PERCENT_SOCIAL"}) c.push_back({QLatin1String(n), false});
        return c;
    }();
    return columns;
}

namespace {

// Reads by position, so the order must match kSheetColumns. Null CORRECT_* columns read as 0.
SheetInfo sheetFromRow(const FbRow& r)
{
    SheetInfo s;
    s.id = r[0].toInt();
    s.forMonth = r[1].toDate();
    s.kind = r[2].toInt();
    s.number = r[3].toInt();
    s.stat = r[4].toInt();
    s.dat = r[5].toDate();
    s.correctVedoId = r[6].toInt();
    s.correctFromVedoId = r[7].toInt();
    return s;
}

// The trailing space lets callers append a where clause, or an alias as in "V where".
const QString kSheetColumns = QStringLiteral(
    "select ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT, DAT, CORRECT_VEDO_ID, CORRECT_FROM_VEDO_ID from VEDO ");

// Starts the transaction if needed, so read-only callers need no InTransaction.
std::vector<FbRow> rows(FbTransaction& t, const QString& sql, const QVariantList& params = {})
{
    t.ensureStarted();
    return SelectRows(t, sql, params);
}

// A new salary line carries the continuing inputs of the person's first line on the final
// sheet of the month before, read for the whole sheet at once. Night work, overtime and
// teachers' extra hours belong to their month and start empty. A deduction's PAYMENTS
// counts the instalments left including the current one: 1 was the last and is not carried,
// a greater count goes on one less, an empty or 0 count means a deduction without end.
// CORR_DOD is a one-off correction and is never carried.
// Amounts are in their month's currency; from a month in leva into one in euro they are read
// in euro by the pay rule (ЗВЕРБ чл. 45), once, as they are carried.
class CarriedInputs {
public:
    // A sourceSheet of 0 leaves m_lines empty, so carryInputs and carryRows return at once and the
    // insert statements are never prepared.
    CarriedInputs(FbTransaction& t, int sourceSheet, const QDate& from, const QDate& to) : m_t(t), m_from(from), m_to(to)
    {
        if (!sourceSheet) return;
        // Maps a source line id to its person, so detail rows can be attached by MONTH_DATA_ID.
        // Detail rows of a person's later lines find no entry and are dropped.
        QHash<int, int> lineOfPerson;
        for (const FbRow& r : rows(t, QStringLiteral("select ID, PERSON_ID, %1 from MONTH_DATA where VEDO_ID = ? order by ID")
                                          .arg(columnList()),
                                   {sourceSheet})) {
            const int person = r[1].toInt();
            // Rows come in ID order, so the person's first line wins.
            if (m_lines.contains(person)) continue;
            Line line;
            line.oldId = r[0].toInt();
            for (size_t i = 0; i < kColumns.size(); ++i) {
                // The first two columns are ID and PERSON_ID.
                const QVariant& v = r[int(i) + 2];
                line.values << (kColumns[i].amount ? amount(v) : v);
            }
            m_lines.insert(person, line);
            lineOfPerson.insert(line.oldId, person);
        }
        // Only extra sums whose kind has MONTHLY = 1 are carried, with an empty payments value.
        for (const FbRow& r : rows(t, QStringLiteral("select E.MONTH_DATA_ID, E.EXTRA_SUM_ID, E.SUMA from MONTH_DATA_L_ES E"
                                                     " join MONTH_DATA M on M.ID = E.MONTH_DATA_ID"
                                                     " join EXTRA_SUMS K on K.ID = E.EXTRA_SUM_ID"
                                                     " where M.VEDO_ID = ? and K.MONTHLY = 1 order by E.ID"),
                                   {sourceSheet}))
            if (Line* line = lineOf(lineOfPerson, r[0].toInt())) line->extraSums.push_back({r[1], amount(r[2]), QVariant()});
        for (const FbRow& r : rows(t, QStringLiteral("select D.MONTH_DATA_ID, D.DEDUCTION_ID, D.SUMA, D.PAYMENTS"
                                                     " from MONTH_DATA_L_D D join MONTH_DATA M on M.ID = D.MONTH_DATA_ID"
                                                     " where M.VEDO_ID = ? and coalesce(D.PAYMENTS, 0) <> 1 order by D.ID"),
                                   {sourceSheet}))
            if (Line* line = lineOf(lineOfPerson, r[0].toInt())) {
                // A count of 5 becomes 4. Null and 0 stay as they are, and a count of 1 is already
                // excluded by the query.
                const QVariant payments = r[3].isNull() || r[3].toInt() <= 1 ? r[3] : QVariant(r[3].toInt() - 1);
                line->deductions.push_back({r[1], amount(r[2]), payments});
            }
        // Prepared once and reused for every new line.
        m_insertExtra.setSQL(QStringLiteral("insert into MONTH_DATA_L_ES (ID, MONTH_DATA_ID, EXTRA_SUM_ID, SUMA)"
                                            " values (gen_id(MONTH_DATA_L_ES_GEN_ID, 1), ?, ?, ?)"));
        m_insertDeduction.setSQL(QStringLiteral("insert into MONTH_DATA_L_D (ID, MONTH_DATA_ID, DEDUCTION_ID, SUMA, PAYMENTS)"
                                                " values (gen_id(MONTH_DATA_L_D_GEN_ID, 1), ?, ?, ?, ?)"));
    }

    // Onto the new line in memory, before it is written.
    void carryInputs(LineRecord& line) const
    {
        // Runs after FillFromContracts through writeNewLines' complete callback, so carried values
        // override the contract and default values. A person absent from the source sheet keeps
        // the blank line's values.
        const auto found = m_lines.constFind(line.personId());
        if (found == m_lines.constEnd()) return;
        for (size_t i = 0; i < kColumns.size(); ++i) {
            // Columns missing from the layout are skipped.
            const int index = line.layout().indexOf(QLatin1String(kColumns[i].name));
            if (index >= 0) line.setAt(index, found->values[int(i)]);
        }
    }

    // The extra sums and deductions of the line just written.
    void carryRows(const LineRecord& line)
    {
        // Needs the line's new id, so it runs only after store.Insert has written it.
        const auto found = m_lines.constFind(line.personId());
        if (found == m_lines.constEnd()) return;
        for (const Row& e : found->extraSums) {
            m_insertExtra.setParam(0, line.id());
            m_insertExtra.setParam(1, e.kind);
            m_insertExtra.setParam(2, e.sum);
            m_insertExtra.execute();
        }
        for (const Row& d : found->deductions) {
            m_insertDeduction.setParam(0, line.id());
            m_insertDeduction.setParam(1, d.kind);
            m_insertDeduction.setParam(2, d.sum);
            m_insertDeduction.setParam(3, d.payments);
            m_insertDeduction.execute();
        }
    }

private:
    struct Column {
        const char* name;
        bool amount;
    };
    // The order is the select's column order (columnList) and the index into Line::values. Columns
    // marked true go through amount().
    static constexpr std::array<Column, 9> kColumns{{{"M7", false},
                                                     {"IN_BANK", false},
                                                     {"M222P1", true},
                                                     {"PERCENT_SOCIAL", false},
                                                     {"VOLUNTARY_INS", true},
                                                     {"INS_SUM_BASE_CONTRACT", true},
                                                     {"RES_INT_1", false},
                                                     {"SW29", false},
                                                     {"PE30", false}}};
    struct Row {
        QVariant kind, sum, payments;
    };
    // oldId is the source line's id. values follow kColumns, and extraSums and deductions are the
    // detail rows to recreate.
    struct Line {
        int oldId = 0;
        QVariantList values;
        std::vector<Row> extraSums, deductions;
    };

    static QString columnList()
    {
        QStringList names;
        for (const Column& c : kColumns) names << QLatin1String(c.name);
        return names.join(QStringLiteral(", "));
    }
    // Null amounts and amounts between months in the same currency are kept. Other amounts are
    // converted from m_from's month to m_to's.
    QVariant amount(const QVariant& v) const
    {
        if (v.isNull() || CurrencyOn(m_from) == CurrencyOn(m_to)) return v;
        return AmountForMonth(v.toDouble(), m_from, m_to);
    }
    // Returns a pointer into m_lines. Every line is inserted before any detail row is attached, so
    // the hash does not grow while a pointer is in use.
    Line* lineOf(const QHash<int, int>& lineOfPerson, int oldLineId)
    {
        const auto person = lineOfPerson.constFind(oldLineId);
        if (person == lineOfPerson.constEnd()) return nullptr;
        return &m_lines[*person];
    }

    FbTransaction& m_t;
    QDate m_from, m_to;
    QHash<int, Line> m_lines;
    // Declared after m_t, so m_t is initialised before these statements use it.
    FbStatement m_insertExtra{m_t.database(), &m_t}, m_insertDeduction{m_t.database(), &m_t};
};

// Reads the first PERSOC option: " 12,5 " gives 12.5. A missing or unparsable value gives 0, which
// writeNewLines turns into an empty PERCENT_SOCIAL.
double percentSocialOption(FbTransaction& t)
{
    const QVariant v = SelectValue(t, QStringLiteral("select first 1 VAL from OPTIONS where OPT = 'PERSOC'"));
    bool ok = false;
    const double x = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? x : 0.0;
}

}

// Keeps references, so dmr and prompt must outlive the object.
PayrollSheets::PayrollSheets(TDMR& dmr, Prompt& prompt) : m_dmr(dmr), m_prompt(prompt) {}

// ------------------------------------------------------------------ reading

std::vector<SheetInfo> PayrollSheets::SheetsOfMonth(const QDate& month)
{
    std::vector<SheetInfo> list;
    // Any day of the month selects it. Sheets come in creation (ID) order.
    for (const FbRow& r : rows(t(), kSheetColumns + QStringLiteral("where FOR_MONTH = ? order by ID"), {MonthStart(month)}))
        list.push_back(sheetFromRow(r));
    return list;
}

std::optional<SheetInfo> PayrollSheets::Sheet(int id)
{
    const auto r = rows(t(), kSheetColumns + QStringLiteral("where ID = ?"), {id});
    if (r.empty()) return std::nullopt;
    return sheetFromRow(r.front());
}

std::optional<SheetInfo> PayrollSheets::FinalSheet(const QDate& month)
{
    // The latest sheet of kind 2 or 4 in the month, by ID.
    const auto r = rows(t(), kSheetColumns + QStringLiteral("where FOR_MONTH = ? and ROW_TYPE_ID in (2, 4) order by ID desc"),
                        {MonthStart(month)});
    if (r.empty()) return std::nullopt;
    return sheetFromRow(r.front());
}

std::optional<SheetInfo> PayrollSheets::LastSheet(const QDate& month)
{
    // The latest sheet of the month of any kind but 3. requireLast compares against it, so only
    // this sheet may be recalculated or deleted.
    const auto r = rows(t(), kSheetColumns + QStringLiteral("where FOR_MONTH = ? and ROW_TYPE_ID <> 3 order by ID desc"),
                        {MonthStart(month)});
    if (r.empty()) return std::nullopt;
    return sheetFromRow(r.front());
}

QDate PayrollSheets::LatestMonth()
{
    t().ensureStarted();
    // With no sheets, max is null and the result is an invalid QDate.
    return SelectValue(t(), QStringLiteral("select max(FOR_MONTH) from VEDO")).toDate();
}

std::vector<SheetInfo> PayrollSheets::CorrectableSheets(const QDate& month)
{
    std::vector<SheetInfo> list;
    // For each month from the fixed start up to, but not including, the given month, the
    // not-exists keeps only that month's latest kind 2 or 4 sheet.
    const auto r = rows(t(), kSheetColumns + QStringLiteral("V where ROW_TYPE_ID in (2, 4) and FOR_MONTH >= ?"
                                                            " and FOR_MONTH < ? and not exists (select 1 from VEDO L"
                                                            " where L.FOR_MONTH = V.FOR_MONTH and L.ROW_TYPE_ID in (2, 4)"
                                                            " and L.ID > V.ID) order by FOR_MONTH"),
                        {QDate(2014, 1, 1), MonthStart(month)});
    for (const FbRow& row : r) list.push_back(sheetFromRow(row));
    return list;
}

bool PayrollSheets::HasCalcMethods(const QDate& month)
{
    t().ensureStarted();
    // True when m_dmr.SelectCalcMethods for the month's first day returns nonzero.
    return m_dmr.SelectCalcMethods(MonthStart(month)) != 0;
}

// ------------------------------------------------------------------ helpers

void PayrollSheets::requireCalcMethods(const QDate& month)
{
    if (!HasCalcMethods(month))
        throw AppError(QStringLiteral("За този месец няма методи за изчисление на заплатите!"));
}

SheetInfo PayrollSheets::requireSheet(int id)
{
    const auto s = Sheet(id);
    if (!s) throw AppError(QStringLiteral("Ведомостта не е намерена!"));
    return *s;
}

void PayrollSheets::requireLast(const SheetInfo& sheet, const QString& message)
{
    const auto last = LastSheet(sheet.forMonth);
    // Fails both when the month has no qualifying sheet and when another sheet is later.
    if (!last || last->id != sheet.id) throw AppError(message);
}

// The screen offers its commands on open sheets only; the batch tool meets the same rule here.
void PayrollSheets::requireOpen(const SheetInfo& sheet)
{
    if (sheet.closed()) throw AppError(QStringLiteral("Ведомостта е приключена!"));
}

void PayrollSheets::requireRights(int bits, const QString& command) const
{
    // Every bit must be present: Add | Delete fails when either right is missing.
    if ((m_rights & bits) != bits) throw AccessDenied(command);
}

// Another workstation may have changed the sheets since the operator looked: every
// command that changes a sheet holds the rows of the months it reads its rules from
// (and, when it adds sheets, the one VER row, so sheets are numbered one at a time)
// until it commits, and checks its rules again under that hold. A second workstation
// meets the hold at once (no-wait) and is told to try again; one that comes after the
// commit sees the new state and gets the rule's own message.
void PayrollSheets::holdMonths(std::initializer_list<QDate> months, bool addsSheets)
{
    // addsSheets also locks the VER row, which serialises sheet numbering in insertSheet.
    if (addsSheets) rows(t(), QStringLiteral("select ID from VER with lock"));
    for (const QDate& month : months)
        rows(t(), QStringLiteral("select ID from VEDO where FOR_MONTH = ? with lock"), {MonthStart(month)});
}

// The sheet as it is now, held, and still the one the operator may change.
SheetInfo PayrollSheets::holdChangeableSheet(int id, const QString& notLastMessage)
{
    // The first read only finds the month to hold. The sheet is read again under the hold, because
    // the first copy may already be stale, and the rules are checked on the fresh copy.
    const SheetInfo before = requireSheet(id);
    holdMonths({before.forMonth});
    const SheetInfo sheet = requireSheet(id);
    requireLast(sheet, notLastMessage);
    requireOpen(sheet);
    return sheet;
}

void PayrollSheets::checkAdvanceAllowed(const QDate& d1)
{
    // Any salary or replacement sheet already in the month forbids an advance.
    for (const SheetInfo& s : SheetsOfMonth(d1))
        if (s.kind == SheetKind::Salary || s.kind == SheetKind::Replacement)
            throw AppError(QStringLiteral("Авансова ведомост не може да има след ведомост за заплати!"));
}

// The previous month's final sheet, which must be closed; nothing when there is none.
std::optional<SheetInfo> PayrollSheets::closedPreviousSheet(const QDate& d1)
{
    // The previous month comes from d1.addMonths(-1). An open final sheet there throws, and no
    // sheet at all returns nullopt.
    const auto previous = FinalSheet(d1.addMonths(-1));
    if (previous && !previous->closed())
        throw AppError(QStringLiteral("Може да се създава ведомост за заплати само\r\n"
                                      "ако е приключена ведомостта за миналия месец!"));
    return previous;
}

void PayrollSheets::checkNoSalarySheet(const QDate& d1)
{
    for (const SheetInfo& s : SheetsOfMonth(d1))
        if (s.kind == SheetKind::Salary) throw AppError(QStringLiteral("Има ведомост за заплати за този месец!"));
}

void PayrollSheets::checkCorrectionAllowed(const QDate& d1)
{
    // An open salary sheet in the month does not block a correction; only a closed one does.
    for (const SheetInfo& s : SheetsOfMonth(d1))
        if (s.kind == SheetKind::Salary && s.closed())
            throw AppError(QStringLiteral("Коригираща ведомост не може да има след приключена ведомост за заплати!"));
}

void PayrollSheets::checkCorrectable(const QDate& d1, const SheetInfo& corrected)
{
    if (!corrected.closed()) throw AppError(QStringLiteral("Може да се създава коригираща само за приключена ведомост!"));
    // One correction per corrected month per current month. It is found through each correction's
    // correctVedoId.
    for (const SheetInfo& s : SheetsOfMonth(d1))
        if (s.kind == SheetKind::Correction) {
            const auto other = Sheet(s.correctVedoId);
            if (other && other->forMonth == corrected.forMonth)
                throw AppError(QStringLiteral("В този месец коригираща ведомост за избрания месец вече има!"));
        }
}

std::vector<PayrollSheets::Working> PayrollSheets::workingPersons(const QDate& d1, const QDate& d2)
{
    std::vector<Working> list;
    // The W.YES = 1 filter keeps only persons returned by WORKING for the range. The order is the
    // screen list's order.
    for (const FbRow& r : rows(t(), QStringLiteral("select P.ID, P.SAL_IN_BANK from PERSONS P left join WORKING(P.ID, ?, ?) W"
                                                   " on 1 = 1 where W.YES = 1 order by P.TAB_NUMBER, P.ID"),
                               {d1, d2}))
        list.push_back({r[0].toInt(), r[1].toInt()});
    return list;
}

// ROW_TYPE_N numbers the sheets of one kind within the month; the greatest number plus one
// stays unique after a deleted sheet.
int PayrollSheets::insertSheet(const QDate& month, int kind, int stat, int correctVedoId, int correctFromVedoId)
{
    // The id is drawn from the generator first, so it can be returned and referenced.
    const int id = SelectValue(t(), QStringLiteral("select gen_id(VEDO_GEN_ID, 1) from RDB$DATABASE")).toInt();
    // With sheets numbered 1 and 3 of a kind, the next gets 4. Two workstations could read the
    // same maximum, which is why callers hold the VER row first.
    const int number = SelectValue(t(), QStringLiteral("select coalesce(max(ROW_TYPE_N), 0) + 1 from VEDO"
                                                       " where FOR_MONTH = ? and ROW_TYPE_ID = ?"),
                                   {month, kind})
                           .toInt();
    // Zero correction links are written as null, not 0.
    ExecSQL(t(), QStringLiteral("insert into VEDO (ID, FOR_MONTH, ROW_TYPE_ID, ROW_TYPE_N, STAT, CORRECT_VEDO_ID,"
                                " CORRECT_FROM_VEDO_ID) values (?, ?, ?, ?, ?, ?, ?)"),
            {id, month, kind, number, stat, correctVedoId ? QVariant(correctVedoId) : QVariant(),
             correctFromVedoId ? QVariant(correctFromVedoId) : QVariant()});
    return id;
}

// Each line of a new sheet is made in memory (a salary line starts with M7 = 0, RES_INT_1 = 0
// and the PERSOC option, an advance line with its BRUTO, empty when not given), filled from
// the contracts, finished by `complete` and written once, whole; `written` follows it.
void PayrollSheets::writeNewLines(int sheetId, const QDate& d1, const std::vector<Working>& persons, bool salaryLine,
                                  const std::vector<QVariant>& bruto, const std::function<void(LineRecord&)>& complete,
                                  const std::function<void(const LineRecord&)>& written)
{
    // Lines cover the whole month, from d1 to its last day.
    const QDate d2 = MonthEnd(d1);
    QVariant persoc;
    if (salaryLine) {
        const double x = percentSocialOption(t());
        // A missing or non-positive option leaves PERCENT_SOCIAL empty.
        if (x > 0) persoc = x;
    }
    // Clears the caches and selects d1's methods before preloading, so the contracts are read
    // under this month's rules.
    m_dmr.ClearCaches();
    m_dmr.SelectCalcMethods(d1);
    QVector<int> ids;
    ids.reserve(qsizetype(persons.size()));
    for (const Working& w : persons) ids.push_back(w.personId);
    m_dmr.PreloadPersons(ids, d1, d2);
    LineStore store(m_dmr.database(), t());
    const int total = int(persons.size());
    // Reports (0, total) first, then (i + 1, total) after each written line.
    if (m_progress) m_progress(0, total);
    for (size_t i = 0; i < persons.size(); ++i) {
        LineRecord line = store.Blank(persons[i].personId, d1);
        line.setInt(C::VEDO_ID, sheetId);
        // IN_BANK is found by name in the layout, not by a C:: constant.
        line.setAt(line.layout().indexOf(QStringLiteral("IN_BANK")), persons[i].salInBank);
        if (salaryLine) {
            line.setInt(C::M7, 0);
            line.setInt(C::RES_INT_1, 0);
            line.setValue(C::PERCENT_SOCIAL, persoc);
        } else {
            // bruto may be shorter than persons; lines past its end get an empty BRUTO.
            line.setValue(C::BRUTO, i < bruto.size() ? bruto[i] : QVariant());
        }
        // The order is defaults, then contracts, then complete (the carried inputs), then insert,
        // then written (the detail rows that need the new id).
        m_dmr.FillFromContracts(persons[i].personId, line, d1, d2);
        if (complete) complete(line);
        store.Insert(line);
        if (written) written(line);
        if (m_progress) m_progress(int(i) + 1, total);
    }
}

// Long work has begun whose size is not known yet.
void PayrollSheets::busy()
{
    // (0, 0) tells the progress receiver that the size is unknown.
    if (m_progress) m_progress(0, 0);
}

void PayrollSheets::deleteLinesOf(int sheetId)
{
    // Detail rows go first: their delete finds them through MONTH_DATA.VEDO_ID, which would match
    // nothing once the lines were deleted.
    for (const char* table : {"MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"})
        ExecSQL(t(), QStringLiteral("delete from %1 where MONTH_DATA_ID in (select ID from MONTH_DATA where VEDO_ID = ?)")
                         .arg(QLatin1String(table)),
                {sheetId});
    ExecSQL(t(), QStringLiteral("delete from MONTH_DATA where VEDO_ID = ?"), {sheetId});
}

// The correction sheet holds, per person, the recalculated line less the corrected one:
// persons whose line did not change get none, a person only in the recalculation the whole
// recalculated line, a person who dropped out every column negated.
void PayrollSheets::writeDifferences(int correctionId, int correctedId, const std::vector<LineRecord>& recalculated)
{
    LineStore store(m_dmr.database(), t());
    std::vector<LineRecord> old = store.LoadSheet(correctedId);
    QHash<int, const LineRecord*> oldByPerson;
    // Only a person's first loaded line takes part, both as the base for differences and as a
    // dropped line.
    for (const LineRecord& o : old)
        if (!oldByPerson.contains(o.personId())) oldByPerson.insert(o.personId(), &o);

    const auto& columns = DifferenceColumns();
    QStringList names{QStringLiteral("PERSON_ID"), QStringLiteral("VEDO_ID"), QStringLiteral("INSURANCE_TYPE_ID")};
    for (const DifferenceColumn& c : columns) names << c.name;
    FbStatement insert(m_dmr.database(), &t());
    // Parameters 0 to 2 are PERSON_ID, VEDO_ID and INSURANCE_TYPE_ID. Parameter 3 + i is
    // DifferenceColumns()[i].
    insert.setSQL(QStringLiteral("insert into MONTH_DATA (ID, %1) values (gen_id(MONTH_DATA_GEN_ID, 1), %2)")
                      .arg(names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    // The differences are paid with the month the correction is made in: those of a month in leva
    // corrected in a month in euro are written in euro, person by person by the pay rule (ЗВЕРБ
    // чл. 45 ал. 2); the recalculated sheet of the corrected month keeps its leva.
    const QDate paidIn = requireSheet(correctionId).forMonth, correctedMonth = requireSheet(correctedId).forMonth;
    // Day and hour counts, nulls and PERCENT_SOCIAL are written as they are. Every other value is
    // converted from the corrected month to the month paid in.
    auto inPaidCurrency = [&](const DifferenceColumn& c, const QVariant& v) {
        if (c.whole || v.isNull() || c.name == QLatin1String("PERCENT_SOCIAL")) return v;
        return QVariant(AmountForMonth(v.toDouble(), correctedMonth, paidIn));
    };
    auto write = [&](int personId, const QVariant& insuranceType, const QVector<QVariant>& values) {
        insert.setParam(0, personId);
        insert.setParam(1, correctionId);
        insert.setParam(2, insuranceType);
        for (int i = 0; i < values.size(); ++i) insert.setParam(3 + i, inPaidCurrency(columns[size_t(i)], values[i]));
        insert.execute();
    };
    auto indexOf = [](const LineRecord& line, const DifferenceColumn& c) {
        return line.layout().indexOf(c.name);
    };

    QSet<int> recalculatedPersons;
    for (const LineRecord& r : recalculated) {
        recalculatedPersons.insert(r.personId());
        const LineRecord* o = oldByPerson.value(r.personId());
        QVector<QVariant> values;
        // A person missing from the old sheet is always written.
        bool differs = o == nullptr;
        for (const DifferenceColumn& c : columns) {
            const int i = indexOf(r, c);
            if (!o) {
                // New persons get the raw recalculated value, which may be null.
                values << r.values()[i];
                continue;
            }
            // With BRUTO 1200.00 recalculated against 1150.00, the difference is 50.00. Rounding
            // to two places lets tiny floating-point residues count as no change.
            const double d = r.numAt(i) - o->numAt(indexOf(*o, c));
            const double v = c.whole ? d : roundx(2, d);
            differs = differs || v != 0;
            values << v;
        }
        // The insurance type comes from the recalculated line.
        if (differs) write(r.personId(), r.value(C::INSURANCE_TYPE_ID), values);
    }
    for (const LineRecord& o : old) {
        // Skips persons still present and any later duplicate line of a person.
        if (recalculatedPersons.contains(o.personId()) || oldByPerson.value(o.personId()) != &o) continue;
        QVector<QVariant> values;
        for (const DifferenceColumn& c : columns) {
            const double v = -o.numAt(indexOf(o, c));
            values << (c.whole ? v : roundx(2, v));
        }
        write(o.personId(), o.value(C::INSURANCE_TYPE_ID), values);
    }
}

// A recalculated replacement sheet rewrites the differences of its correction sheet.
void PayrollSheets::refreshCorrection(const SheetInfo& replacement)
{
    // correctFromVedoId leads to the correction sheet, whose correctVedoId is the originally
    // corrected sheet. The differences are always taken against that original, not against an
    // earlier recalculation.
    const SheetInfo correction = requireSheet(replacement.correctFromVedoId);
    LineStore store(m_dmr.database(), t());
    const std::vector<LineRecord> recalculated = store.LoadSheet(replacement.id);
    // The old differences are removed before the new ones are written, so the correction never
    // holds both.
    deleteLinesOf(correction.id);
    writeDifferences(correction.id, correction.correctVedoId, recalculated);
}

// ------------------------------------------------------------------ commands

int PayrollSheets::CreateAdvance(const QDate& month)
{
    requireRights(SheetRight::Add, QStringLiteral("Авансова"));
    const QDate d1 = MonthStart(month), d2 = MonthEnd(month);
    requireCalcMethods(d1);
    // Checked before asking the operator, and again under the hold.
    checkAdvanceAllowed(d1);
    // Both answers are taken before the transaction, so no row is held while the operator answers.
    const bool takePrevious = m_prompt.confirm(QStringLiteral("Да се вземат ли стойностите на авансите от миналия месец"));
    if (!m_prompt.confirm(QStringLiteral("Потвърдете създаването на авансова ведомост"))) return 0;

    return InTransaction(t(), [&] {
        holdMonths({d1}, true);
        checkAdvanceAllowed(d1);
        busy();
        // Created with STAT 0.
        const int id = insertSheet(d1, SheetKind::Advance, 0);
        // Read back to learn the ROW_TYPE_N that insertSheet assigned.
        const SheetInfo sheet = requireSheet(id);
        const std::vector<Working> persons = workingPersons(d1, d2);
        std::vector<QVariant> bruto(persons.size());
        if (takePrevious) {
            // The person's advance in last month's advance sheet of the same number, when there is exactly one.
            QHash<int, QVector<double>> previous;
            // Pairs this advance with last month's advance sheet (kind 1) of the same number.
            for (const FbRow& r : rows(t(), QStringLiteral("select M.PERSON_ID, M.BRUTO from MONTH_DATA M join VEDO V"
                                                           " on V.ID = M.VEDO_ID where V.FOR_MONTH = ?"
                                                           " and V.ROW_TYPE_ID = 1 and V.ROW_TYPE_N = ?"),
                                       {d1.addMonths(-1), sheet.number}))
                previous[r[0].toInt()] << r[1].toDouble();
            for (size_t i = 0; i < persons.size(); ++i) {
                const QVector<double> found = previous.value(persons[i].personId);
                // Two or more lines for a person carry nothing. With the default rounding mode,
                // nearbyint gives 250 for 250.5 and 252 for 251.5.
                if (found.size() == 1)  // halves to the even number, in this month's currency
                    bruto[i] = std::nearbyint(AmountForMonth(found.front(), d1.addMonths(-1), d1));
            }
        }
        writeNewLines(id, d1, persons, false, bruto);
        return id;
    });
}

int PayrollSheets::CreateSalary(const QDate& month)
{
    requireRights(SheetRight::Add, QStringLiteral("Заплати"));
    const QDate d1 = MonthStart(month), d2 = MonthEnd(month);
    requireCalcMethods(d1);
    // Throws when last month's final sheet is still open. nullopt means there is none, which the
    // operator must accept.
    const auto previous = closedPreviousSheet(d1);
    if (!previous && !m_prompt.confirm(QStringLiteral("За предния месец няма ведомост за заплати.\r\nДа се създаде ли за ") +
                                       MonthText(d1)))
        return 0;
    checkNoSalarySheet(d1);
    if (!m_prompt.confirm(QStringLiteral("Потвърдете създаването на ведомост за заплати"))) return 0;

    return InTransaction(t(), [&] {
        // Holds both months, because the rules read the previous month's final sheet and this
        // month's sheets.
        holdMonths({d1.addMonths(-1), d1}, true);
        // The operator agreed to a month without a previous sheet; one that appeared
        // meanwhile becomes the source of the carried-over inputs.
        const auto held = closedPreviousSheet(d1);
        // 0 makes CarriedInputs carry nothing.
        const int source = held ? held->id : 0;
        checkNoSalarySheet(d1);
        busy();
        const int id = insertSheet(d1, SheetKind::Salary, 0);
        // from and to are the two months whose currencies decide whether carried amounts are
        // converted.
        CarriedInputs carried(t(), source, d1.addMonths(-1), d1);
        writeNewLines(
            id, d1, workingPersons(d1, d2), true, {}, [&](LineRecord& line) { carried.carryInputs(line); },
            [&](const LineRecord& line) { carried.carryRows(line); });
        return id;
    });
}

int PayrollSheets::CreateCorrection(const QDate& month, const ChooseSheet& choose)
{
    requireRights(SheetRight::Add, QStringLiteral("Коригираща"));
    const QDate d1 = MonthStart(month);
    checkCorrectionAllowed(d1);
    // choose receives the candidate sheets and returns the chosen id; 0 cancels.
    const int chosen = choose(CorrectableSheets(d1));
    if (!chosen) return 0;
    checkCorrectable(d1, requireSheet(chosen));
    if (!m_prompt.confirm(QStringLiteral("Потвърдете създаването на коригираща ведомост"))) return 0;

    // The corrected month is recalculated under its own methods and legal periods; the
    // current month's are selected again afterwards, whatever happens.
    struct Restore {
        TDMR& dmr;
        QDate month;
        ~Restore()
        {
            try {
                dmr.SelectCalcMethods(month);
            } catch (...) {
            }
        }
    } restore{m_dmr, d1};

    const int correctionId = InTransaction(t(), [&] {
        const SheetInfo chosenSheet = requireSheet(chosen);
        // Holds both the current month and the corrected month, since sheets are added to each.
        holdMonths({d1, chosenSheet.forMonth}, true);
        checkCorrectionAllowed(d1);
        const SheetInfo corrected = requireSheet(chosen);
        // The chosen sheet must still be its month's final sheet under the hold.
        const auto finalSheet = FinalSheet(corrected.forMonth);
        if (!finalSheet || finalSheet->id != corrected.id)
            throw AppError(QStringLiteral("Ведомостта за избрания месец е променена от друга работна станция!"));
        checkCorrectable(d1, corrected);
        busy();
        // The correction sheet goes into the current month with STAT 1, linked to the corrected
        // sheet.
        const int c = insertSheet(d1, SheetKind::Correction, 1, corrected.id);
        // The replacement goes into the corrected month with STAT 1, linked back to the correction
        // through correctFromVedoId.
        const int n = insertSheet(corrected.forMonth, SheetKind::Replacement, 1, 0, c);
        // COPY_VEDO takes the corrected sheet's id and the replacement's id, and CalcSheet then
        // recalculates the replacement.
        ExecSQL(t(), QStringLiteral("execute procedure COPY_VEDO(?, ?)"), {corrected.id, n});
        CalcSheet(m_dmr, n, m_progress);
        LineStore store(m_dmr.database(), t());
        writeDifferences(c, corrected.id, store.LoadSheet(n));
        return c;
    });
    // Shown only after the transaction has committed.
    m_prompt.show(Prompt::Kind::Information, QStringLiteral("Коригиращата ведомост е създадена!"));
    return correctionId;
}

std::optional<SheetCalcResult> PayrollSheets::Calculate(int sheetId)
{
    requireRights(SheetRight::Add, QStringLiteral("Обработка"));
    const SheetInfo sheet = requireSheet(sheetId);
    // Checked outside the transaction to fail before the prompt, then again by holdChangeableSheet
    // under the hold.
    requireLast(sheet, QStringLiteral("Може да се презчислява само последната ведомост!"));
    requireOpen(sheet);
    requireCalcMethods(sheet.forMonth);
    if (!m_prompt.confirm(QStringLiteral("Потвърдете изчислението на ведомостта"))) return std::nullopt;
    const SheetCalcResult result = InTransaction(t(), [&] {
        const SheetInfo held = holdChangeableSheet(sheetId, QStringLiteral("Може да се презчислява само последната ведомост!"));
        busy();
        const SheetCalcResult r = CalcSheet(m_dmr, sheetId, m_progress);
        // A recalculated replacement rewrites its correction's differences in the same
        // transaction.
        if (held.kind == SheetKind::Replacement) refreshCorrection(held);
        return r;
    });
    m_prompt.show(Prompt::Kind::Information, QStringLiteral("Изчислението е извършено!"));
    return result;
}

bool PayrollSheets::ToggleClosed(int sheetId)
{
    requireRights(SheetRight::Add, QStringLiteral("Приключване"));
    // Read before the prompt. Its stat is the state the operator saw.
    const SheetInfo sheet = requireSheet(sheetId);
    // Reopening a closed sheet takes the edit right as well.
    if (sheet.closed()) requireRights(SheetRight::Add | SheetRight::Edit, QStringLiteral("Приключване"));
    if (!m_prompt.confirm(QStringLiteral("Потвърдете промяната на статуса на ведомостта!"))) return false;
    InTransaction(t(), [&] {
        holdMonths({sheet.forMonth});
        // The operator asked to change the state he saw; another workstation's change stands.
        if (requireSheet(sheetId).stat != sheet.stat)
            throw AppError(QStringLiteral("Статусът на ведомостта е променен от друга работна станция!"));
        // 0 becomes 1, and any other value becomes 0.
        ExecSQL(t(), QStringLiteral("update VEDO set STAT = ? where ID = ?"), {sheet.stat == 0 ? 1 : 0, sheetId});
    });
    return true;
}

// The sheet's lines and their detail rows go with it: the database does not cascade them.
bool PayrollSheets::Delete(int sheetId)
{
    // Needs both the Add and Delete rights.
    requireRights(SheetRight::Add | SheetRight::Delete, QStringLiteral("Изтриване"));
    const SheetInfo sheet = requireSheet(sheetId);
    requireLast(sheet, QStringLiteral("Може да се изтрива само последната ведомост!"));
    requireOpen(sheet);
    if (!m_prompt.confirm(QStringLiteral("Потвърдете изтриването на ведомостта!"))) return false;
    InTransaction(t(), [&] {
        holdChangeableSheet(sheetId, QStringLiteral("Може да се изтрива само последната ведомост!"));
        // The lines go before the sheet row, using the same holdChangeableSheet checks as
        // Calculate.
        deleteLinesOf(sheetId);
        ExecSQL(t(), QStringLiteral("delete from VEDO where ID = ?"), {sheetId});
    });
    return true;
}

void PayrollSheets::SetAccrualDate(int sheetId, const QDate& date)
{
    requireRights(SheetRight::Add, QStringLiteral("Дата ведомост"));
    // Checked before and again under the hold. A closed sheet cannot be dated.
    requireOpen(requireSheet(sheetId));
    InTransaction(t(), [&] {
        holdMonths({requireSheet(sheetId).forMonth});
        requireOpen(requireSheet(sheetId));
        // An invalid date clears DAT.
        ExecSQL(t(), QStringLiteral("update VEDO set DAT = ? where ID = ?"), {date.isValid() ? QVariant(date) : QVariant(), sheetId});
    });
}

std::optional<int> PayrollSheets::FillTaxCorrection(int sheetId)
{
    requireRights(SheetRight::Add, QStringLiteral("Корекция ДОД"));
    const SheetInfo sheet = requireSheet(sheetId);
    requireLast(sheet, QStringLiteral("Може да се попълва корекция ДОД само за последната ведомост!"));
    requireOpen(sheet);
    if (!m_prompt.confirm(QStringLiteral("Потвърдете попълването на корекция ДОД"))) return std::nullopt;
    const QDate d1 = sheet.forMonth;
    // A December sheet settles its own year; a sheet of any other month settles the previous year.
    const int year = d1.month() == 12 ? d1.year() : d1.year() - 1;

    const int filled = InTransaction(t(), [&] {
        holdChangeableSheet(sheetId, QStringLiteral("Може да се попълва корекция ДОД само за последната ведомост!"));
        int count = 0;
        // Both statements are prepared once and re-executed for each YEAR_DOD row.
        FbStatement lineOf(m_dmr.database(), &t());
        lineOf.setSQL(QStringLiteral("select first 1 ID, DOD from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ? order by ID"));
        FbStatement settledOf(m_dmr.database(), &t());
        // Only settlements dated before this sheet's month count, so a rerun replaces this month's
        // own settlement instead of adding to it.
        settledOf.setSQL(QStringLiteral("select DAT, SUMA from YEAR_DOD_L where YEAR_DOD_ID = ? and DAT < ? order by DAT"));
        for (const FbRow& y : rows(t(), QStringLiteral("select ID, PERSON_ID, REST from YEAR_DOD where Y = ? order by ID"), {year})) {
            const int yearDodId = y[0].toInt();
            std::vector<YearDodSettlement> settled;
            settledOf.setParam(0, yearDodId);
            settledOf.setParam(1, d1);
            settledOf.execute();
            while (settledOf.fetch()) settled.push_back({settledOf.row()[0].toDate(), settledOf.row()[1].toDouble()});
            settledOf.close();
            // In the sheet's currency: a leva difference settled on a euro sheet is converted.
            const double rest = YearDodOutstanding(y[2].toDouble(), year, settled, d1);
            lineOf.setParam(0, sheetId);
            lineOf.setParam(1, y[1]);
            lineOf.execute();
            double x = 0;
            if (lineOf.fetch()) {
                const int lineId = lineOf.row()[0].toInt();
                const double dod = lineOf.row()[1].toDouble();
                // Closed before the update, so the statement is free for the next person.
                lineOf.close();
                // With DOD 80 and rest 50, x is 50. A negative DOD gives 0, and a rest of 0 leaves
                // x at 0.
                if (rest != 0) x = std::min(std::max(dod, 0.0), rest);   // never a tax below 0
                // CORR_DOD holds the correction as a negative amount. A zero x clears it.
                ExecSQL(t(), QStringLiteral("update MONTH_DATA set CORR_DOD = ? where ID = ?"),
                        {x != 0 ? QVariant(-x) : QVariant(), lineId});
            } else {
                lineOf.close();
            }
            if (x != 0) {
                // Reuses this month's existing settlement row for the person when there is one, so
                // reruns update instead of duplicating.
                ExecSQL(t(), QStringLiteral("update or insert into YEAR_DOD_L (ID, YEAR_DOD_ID, DAT, SUMA) values"
                                            " (coalesce((select first 1 ID from YEAR_DOD_L where YEAR_DOD_ID = ? and DAT = ?),"
                                            " gen_id(YEAR_DOD_L_GEN_ID, 1)), ?, ?, ?) matching (ID)"),
                        {yearDodId, d1, yearDodId, d1, x});
                // Counts persons given a nonzero correction.
                ++count;
            } else {
                // A zero correction removes any settlement this month made on an earlier run.
                ExecSQL(t(), QStringLiteral("delete from YEAR_DOD_L where YEAR_DOD_ID = ? and DAT = ?"), {yearDodId, d1});
            }
        }
        return count;
    });
    m_prompt.show(Prompt::Kind::Information, QStringLiteral("Корекция ДОД е попълнена!"));
    return filled;
}
