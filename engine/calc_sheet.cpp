/*
 * Loads, creates and writes MONTH_DATA payroll lines, and runs the calculation of a whole sheet
 * over them. LineStore learns the column layout from the first query it runs and keeps it; lines
 * are built on it, and the update and insert statements generated from it are prepared on first
 * use and then reused. CalcSheet reads the sheet's month and kind, clears the module caches and
 * selects the month's calculation methods. It then brings the lines in step with the persons
 * working that month, preloads their data, and passes each line through the engine steps before
 * saving it with its salary-period rows. Every statement runs in the one transaction both share.
 */
#include "calc_sheet.h"
#include "codes.h"

#include "db/errors.h"

#include <QHash>
#include <QSet>

#include <algorithm>

LineStore::LineStore(FbDatabase& db, FbTransaction& transaction) : m_db(db), m_t(transaction) {}
LineStore::~LineStore() = default;

std::vector<LineRecord> LineStore::load(const QString& where, const QVariant& key)
{
    // The statement below needs a running transaction, so one is started here if none is.
    m_t.ensureStarted();
    FbStatement s(m_db, &m_t);
    // Only the key is bound as parameter 0; `where` is pasted into the text as given. The last
    // selected column is the sheet's month, not a MONTH_DATA column.
    s.setSQL(QStringLiteral("select M.*, V.FOR_MONTH as VESK_FOR_MONTH from MONTH_DATA M"
                            " join VEDO V on V.ID = M.VEDO_ID where %1")
                 .arg(where));
    s.setParam(0, key);
    s.execute();
    // The layout is built once, from the first result's columns, with the trailing sheet month
    // dropped so that it names MONTH_DATA's columns alone; Save and Insert generate their SQL from
    // these names.
    if (!m_layout) {
        QStringList names;
        for (const FbColumn& c : s.columns()) names << c.name;
        names.removeLast();
        m_layout = std::make_shared<LineLayout>(names);
    }
    std::vector<LineRecord> lines;
    while (s.fetch()) {
        FbRow row = s.takeRow();
        // Taking the month off the end leaves the row's values aligned with the layout's columns.
        const QDate forMonth = row.takeLast().toDate();
        lines.emplace_back(m_layout, std::move(row), forMonth);
    }
    // In the order the lines were made, sorted here: the server would sort whole rows.
    std::sort(lines.begin(), lines.end(), [](const LineRecord& a, const LineRecord& b) { return a.id() < b.id(); });
    return lines;
}

std::vector<LineRecord> LineStore::LoadSheet(int vedoId) { return load(QStringLiteral("M.VEDO_ID = ?"), vedoId); }

LineRecord LineStore::LoadLine(int lineId)
{
    auto lines = load(QStringLiteral("M.ID = ?"), lineId);
    // A key matches at most one line, so an empty result means the line is gone.
    if (lines.empty()) throw AppError(QStringLiteral("Редът на ведомостта не е намерен!"));
    return std::move(lines.front());
}

LineRecord LineStore::Blank(int personId, const QDate& forMonth)
{
    // Without a layout yet, a query that can match no row ("1 = 0") is run only to learn the
    // columns; its empty result is discarded.
    if (!m_layout) load(QStringLiteral("1 = 0 and M.ID = ?"), 0);
    // A fresh row sized to the layout; only the key and the person are set below.
    LineRecord line(m_layout, FbRow(m_layout->size()), forMonth);
    // Key 0 marks a line that is not stored.
    line.setInt(C::ID, 0);
    line.setInt(C::PERSON_ID, personId);
    return line;
}

void LineStore::Save(const LineRecord& line)
{
    const LineLayout& layout = line.layout();
    const int idCol = layout.at(C::ID);
    // The update is generated from the first saved line's layout and then reused, so every line
    // saved through one store must have that same layout.
    if (!m_update) {
        QStringList sets;
        for (int i = 0; i < layout.size(); ++i)
            if (i != idCol) sets << layout.names()[i] + QStringLiteral(" = ?");
        m_update = std::make_unique<FbStatement>(m_db, &m_t);
        m_update->setSQL(QStringLiteral("update MONTH_DATA set %1 where ID = ?").arg(sets.join(QStringLiteral(", "))));
    }
    // Parameters follow the SET list: every column but the key in layout order, then the key for
    // the WHERE clause.
    int p = 0;
    for (int i = 0; i < layout.size(); ++i)
        if (i != idCol) m_update->setParam(p++, line.values()[i]);
    m_update->setParam(p, line.values()[idCol]);
    m_update->execute();
}

void LineStore::Insert(LineRecord& line)
{
    const LineLayout& layout = line.layout();
    const int idCol = layout.at(C::ID);
    if (!m_insert) {
        QStringList names, marks;
        for (int i = 0; i < layout.size(); ++i)
            if (i != idCol) {
                names << layout.names()[i];
                marks << QStringLiteral("?");
            }
        m_insert = std::make_unique<FbStatement>(m_db, &m_t);
        // The generator supplies the key, which "returning ID" hands back so it can be stored in
        // the line.
        m_insert->setSQL(QStringLiteral("insert into MONTH_DATA (ID, %1) values (gen_id(MONTH_DATA_GEN_ID, 1), %2) returning ID")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    }
    int p = 0;
    for (int i = 0; i < layout.size(); ++i)
        if (i != idCol) m_insert->setParam(p++, line.values()[i]);
    m_insert->execute();
    // The line takes its new key, so salary rows inserted for it afterwards refer to it.
    line.setAt(idCol, m_insert->value(0));
}

void LineStore::DeleteSalaryRowsOfSheet(int vedoId)
{
    if (!m_deleteSal) {
        m_deleteSal = std::make_unique<FbStatement>(m_db, &m_t);
        // Clears the rows of every line of the sheet at once; CalcSheet does this before inserting
        // fresh ones.
        m_deleteSal->setSQL(QStringLiteral("delete from MONTH_DATA_L_SAL where MONTH_DATA_ID in"
                                           " (select ID from MONTH_DATA where VEDO_ID = ?)"));
    }
    m_deleteSal->setParam(0, vedoId);
    m_deleteSal->execute();
}

void LineStore::InsertSalaryRows(const LineRecord& line)
{
    if (!m_insertSal) {
        m_insertSal = std::make_unique<FbStatement>(m_db, &m_t);
        m_insertSal->setSQL(QStringLiteral("insert into MONTH_DATA_L_SAL (ID, MONTH_DATA_ID, WORK_DAYS, SALARY)"
                                           " values (gen_id(MONTH_DATA_L_SAL_GEN_ID, 1), ?, ?, ?)"));
    }
    // One insert per salary row, none when the line has none; the line must already have its
    // stored key.
    for (const SalaryRow& r : line.salaryRows) {
        m_insertSal->setParam(0, line.id());
        m_insertSal->setParam(1, r.workDays);
        m_insertSal->setParam(2, r.salary);
        m_insertSal->execute();
    }
}

namespace {

// The sheet's month: d1 from FOR_MONTH, d2 the month's last day (2024-02-01 gives 2024-02-29), and
// the sheet kind.
struct SheetHead {
    QDate d1, d2;
    int kind = 0;
};

SheetHead readSheet(FbTransaction& t, int vedoId)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select FOR_MONTH, ROW_TYPE_ID from VEDO where ID = ?"));
    s.setParam(0, vedoId);
    s.execute();
    if (!s.fetch()) throw AppError(QStringLiteral("Ведомостта не е намерена!"));
    SheetHead h;
    h.d1 = s.row()[0].toDate();
    h.d2 = h.d1.addDays(h.d1.daysInMonth() - 1);
    h.kind = s.row()[1].toInt();
    return h;
}

double percentSocialOption(FbTransaction& t)
{
    // The PERSOC option is stored as text; a comma is read as the decimal point, and a missing or
    // unreadable value gives 0.
    const QVariant v = SelectValue(t, QStringLiteral("select first 1 VAL from OPTIONS where OPT = 'PERSOC'"));
    bool ok = false;
    const double x = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? x : 0.0;
}

void deleteLine(FbTransaction& t, int lineId)
{
    // The line's child rows go first, then the line itself.
    for (const char* table : {"MONTH_DATA_L_SAL", "MONTH_DATA_L_ES", "MONTH_DATA_L_D"})
        ExecSQL(t, QStringLiteral("delete from %1 where MONTH_DATA_ID = ?").arg(QLatin1String(table)), {lineId});
    ExecSQL(t, QStringLiteral("delete from MONTH_DATA where ID = ?"), {lineId});
}

// Adds a line for every person under contract in the month who has none and removes
// the lines of persons no longer under contract.
void syncLinesWithWorkingPersons(FbTransaction& t, int vedoId, const SheetHead& h, SheetCalcResult& result)
{
    // Person id to SAL_IN_BANK for every person WORKING reports as working between d1 and d2; the
    // WHERE on W.YES makes the left join act as an inner one.
    QHash<int, int> salInBank;
    {
        FbStatement s(t.database(), &t);
        s.setSQL(QStringLiteral("select P.ID, P.SAL_IN_BANK from PERSONS P left join WORKING(P.ID, ?, ?) W on 1 = 1"
                                " where W.YES = 1"));
        s.setParam(0, h.d1);
        s.setParam(1, h.d2);
        s.execute();
        while (s.fetch()) salInBank.insert(s.row()[0].toInt(), s.row()[1].toInt());
    }
    QSet<int> present;
    FbStatement lines(t.database(), &t);
    lines.setSQL(QStringLiteral("select ID, PERSON_ID from MONTH_DATA where VEDO_ID = ? order by ID"));
    lines.setParam(0, vedoId);
    lines.execute();
    // A line whose person is no longer working is deleted with its child rows; the persons of all
    // other lines are marked present so no second line is added for them.
    for (const FbRow& r : lines.fetchAll()) {
        const int person = r[1].toInt();
        if (salInBank.contains(person)) {
            present.insert(person);
        } else {
            deleteLine(t, r[0].toInt());
            ++result.removed;
        }
    }
    // Advance sheets never read the option, because their new lines carry no social percentage.
    const double persoc = h.kind == SheetKind::Advance ? 0.0 : percentSocialOption(t);
    for (auto it = salInBank.cbegin(); it != salInBank.cend(); ++it) {
        if (present.contains(it.key())) continue;
        // Advance lines get only the person, sheet and bank flag; the other kinds also get M7 and
        // RES_INT_1 at 0 and PERCENT_SOCIAL, left null when the option is 0 or less.
        if (h.kind == SheetKind::Advance)
            ExecSQL(t, QStringLiteral("insert into MONTH_DATA (ID, PERSON_ID, VEDO_ID, IN_BANK)"
                                      " values (gen_id(MONTH_DATA_GEN_ID, 1), ?, ?, ?)"),
                    {it.key(), vedoId, it.value()});
        else
            ExecSQL(t, QStringLiteral("insert into MONTH_DATA (ID, PERSON_ID, VEDO_ID, IN_BANK, M7, RES_INT_1,"
                                      " PERCENT_SOCIAL) values (gen_id(MONTH_DATA_GEN_ID, 1), ?, ?, ?, 0, 0, ?)"),
                    {it.key(), vedoId, it.value(), persoc > 0 ? QVariant(persoc) : QVariant()});
        ++result.added;
    }
}

}

SheetCalcResult CalcSheet(TDMR& dmr, int vedoId, const SheetProgress& progress)
{
    FbTransaction& t = dmr.transaction();
    t.ensureStarted();
    const SheetHead h = readSheet(t, vedoId);
    // Caches are emptied first, so nothing read during an earlier calculation is used.
    dmr.ClearCaches();
    // With no calculation methods for the month, nothing is calculated or changed.
    if (dmr.SelectCalcMethods(h.d1) == 0)
        throw AppError(QStringLiteral("За този месец няма методи за изчисление на заплатите!"));

    SheetCalcResult result;
    // Syncing comes before the preload and the load, so added lines are calculated and removed
    // ones are not.
    syncLinesWithWorkingPersons(t, vedoId, h, result);
    dmr.PreloadSheet(vedoId, h.d1, h.d2);

    LineStore store(dmr.database(), t);
    std::vector<LineRecord> lines = store.LoadSheet(vedoId);
    const bool full = h.kind != SheetKind::Advance;
    // Old salary rows of the whole sheet are removed once, before the loop, so recalculating never
    // leaves rows from an earlier run beside the new ones.
    if (full) store.DeleteSalaryRowsOfSheet(vedoId);
    const int total = int(lines.size());
    int done = 0;
    // The screen first hears of 0 of total, then of each finished line; total stays fixed.
    if (progress) progress(0, total);
    for (LineRecord& line : lines) {
        const int person = line.personId();
        dmr.FillFromContracts(person, line, h.d1, h.d2);
        // Advance sheets skip the day walk and gross step; otherwise salary periods are rebuilt
        // (keepSalaryPeriods false), which marks the line's salary rows as set.
        if (full) dmr.CalcDaysAndEarnings(person, line, false, h.d2, h.d1);
        dmr.CalcContributionsAndNet(line, full, h.d2);
        store.Save(line);
        // Only lines whose gross step set their salary rows get rows inserted.
        if (line.salaryRowsSet) store.InsertSalaryRows(line);
        if (progress) progress(++done, total);
    }
    result.lines = int(lines.size());
    return result;
}
