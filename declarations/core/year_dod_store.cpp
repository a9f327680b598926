/*
 * Keeps the YEAR_DOD rows of a year in step with who the employer equalises and fills in their
 * figures. Create only adds missing rows. Compute adds missing rows, deletes rows of persons no
 * longer concerned, finds the final payroll sheets of each month and recomputes every concerned
 * row. DeleteYear removes the year's rows. Each command asks first, runs as one InTransaction
 * unit, and keeps any row that already has settlements (YEAR_DOD_L), naming it in the run.
 */
#include "year_dod_store.h"

#include "db/db_helpers.h"
#include "text/text_utils.h"

#include <QHash>
#include <QSet>

namespace {

// Every read goes through here, so the transaction is started before SelectRows.
std::vector<FbRow> rows(FbTransaction& t, const QString& sql, const QVariantList& params = {})
{
    t.ensureStarted();
    return SelectRows(t, sql, params);
}

// Ids joined by commas for an "in (...)" list; an empty vector gives an empty string.
QString idList(const std::vector<int>& ids)
{
    QStringList out;
    for (int id : ids) out << QString::number(id);
    return out.join(QLatin1Char(','));
}

// A null column counts as 0.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}

// WORKING is left-joined on 1 = 1 with the same day as both bounds. A person with no working row
// gets nulls, which become 0, so that person is not concerned. The result is in person-key order.
std::vector<int> YearDodStore::PersonsConcerned(int year)
{
    std::vector<int> out;
    const QDate day = YearDodDay(year);
    for (const FbRow& r : rows(t(), QStringLiteral("select P.ID, W.YES, W.IT_CIPHER from PERSONS P"
                                                   " left join WORKING(P.ID, ?, ?) W on 1 = 1 order by P.ID"),
                               {day, day}))
        if (EqualisedByThisEmployer(r[1].toInt() == 1, r[2].toInt())) out.push_back(r[0].toInt());
    return out;
}

// Two reads: the rows first, then their settlements. `at` maps a YEAR_DOD key to its position in
// `out`, so each settlement, read in date order, is added to its own row.
std::vector<YearDodRow> YearDodStore::Rows(int year)
{
    std::vector<YearDodRow> out;
    QHash<int, size_t> at;
    for (const FbRow& r : rows(t(), QStringLiteral("select Y.ID, Y.PERSON_ID, P.NAME, P.SURNAME, P.FAMILY, P.EGN,"
                                                   " Y.TAXABLE, Y.PAYED, Y.OTHER_TAXABLE, Y.OTHER_PAYED, Y.MINUS_TAXABLE,"
                                                   " Y.MINUS_TAXABLE_S, Y.FINAL_DOD, Y.REST, Y.NOTE from YEAR_DOD Y"
                                                   " join PERSONS P on P.ID = Y.PERSON_ID where Y.Y = ?"
                                                   " order by P.NAME, P.SURNAME, P.FAMILY, Y.ID"),
                               {year})) {
        YearDodRow y;
        y.id = r[0].toInt();
        y.personId = r[1].toInt();
        y.name = r[2].toString();
        y.surname = r[3].toString();
        y.family = r[4].toString();
        y.egn = r[5].toString();
        // A null TAXABLE means the row was never computed, or Compute cleared it.
        y.computed = !r[6].isNull();
        // The values follow the field order of YearDodInputs: taxable, payed, otherTaxable,
        // otherPayed, minusTaxable, minusTaxableS.
        y.in = {num(r[6]), num(r[7]), num(r[8]), num(r[9]), num(r[10]), num(r[11])};
        y.finalDod = num(r[12]);
        y.rest = num(r[13]);
        y.note = r[14].toString();
        at.insert(y.id, out.size());
        out.push_back(y);
    }
    for (const FbRow& r : rows(t(), QStringLiteral("select L.YEAR_DOD_ID, L.DAT, L.SUMA from YEAR_DOD_L L"
                                                   " join YEAR_DOD Y on Y.ID = L.YEAR_DOD_ID where Y.Y = ? order by L.DAT, L.ID"),
                               {year}))
        if (at.contains(r[0].toInt())) out[at.value(r[0].toInt())].settled.push_back({r[1].toDate(), r[2].toDouble()});
    return out;
}

// Only the year and person are written, with the key from the generator. The figures stay null, so
// a new row shows as not computed until Compute runs.
int YearDodStore::insertRows(int year, const std::vector<int>& persons)
{
    for (int person : persons)
        ExecSQL(t(), QStringLiteral("insert into YEAR_DOD (ID, Y, PERSON_ID) values (gen_id(YEAR_DOD_GEN_ID, 1), ?, ?)"),
                {year, person});
    return int(persons.size());
}

// Returns nothing when the operator declines. Persons who already have a row for the year are
// skipped, so running it twice adds nothing. It never deletes or computes and shows no message.
std::optional<YearDodRun> YearDodStore::Create(int year)
{
    if (!m_prompt.confirm(QStringLiteral("Потвърдете създаването на данните за %1").arg(year))) return std::nullopt;
    return InTransaction(t(), [&] {
        YearDodRun run;
        QSet<int> present;
        for (const FbRow& r : rows(t(), QStringLiteral("select PERSON_ID from YEAR_DOD where Y = ?"), {year}))
            present.insert(r[0].toInt());
        std::vector<int> missing;
        for (int p : PersonsConcerned(year))
            if (!present.contains(p)) missing.push_back(p);
        run.created = insertRows(year, missing);
        return run;
    });
}

// Rows with at least one settlement are not deleted. Each such row adds "FAMILY NAME SURNAME
// (EGN)" to run.kept, and simplified() folds the double space an empty name part leaves. The rows
// come in family-name order, so the kept names are sorted.
void YearDodStore::deleteRows(const std::vector<int>& ids, YearDodRun& run)
{
    if (ids.empty()) return;
    for (const FbRow& r : rows(t(), QStringLiteral("select Y.ID, P.FAMILY, P.NAME, P.SURNAME, P.EGN,"
                                                   " (select count(*) from YEAR_DOD_L L where L.YEAR_DOD_ID = Y.ID)"
                                                   " from YEAR_DOD Y join PERSONS P on P.ID = Y.PERSON_ID"
                                                   " where Y.ID in (%1) order by P.FAMILY, P.NAME, P.SURNAME, Y.ID")
                                        .arg(idList(ids)))) {
        if (r[5].toInt() > 0) {
            run.kept << QStringLiteral("%1 %2 %3 (%4)").arg(r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString())
                            .simplified();
            continue;
        }
        ExecSQL(t(), QStringLiteral("delete from YEAR_DOD where ID = ?"), {r[0]});
        ++run.deleted;
    }
}

// The figures are cleared first, so a row that no longer qualifies shows as not computed instead
// of keeping old numbers. The row is left cleared in three cases: no December sheet, no December
// line for the person on it, or a nonzero insurable amount from a main contract elsewhere.
void YearDodStore::computeRow(int id, int personId, int year, const std::vector<int>& finalSheets, int decemberSheet)
{
    ExecSQL(t(), QStringLiteral("update YEAR_DOD set TAXABLE = null, PAYED = null, FINAL_DOD = null, REST = null where ID = ?"),
            {id});
    if (decemberSheet == 0) return;
    // A December line that records an insurable amount from a main contract elsewhere:
    // the person's main employer equalises, not this one.
    const bool hasDecemberLine =
        SelectValue(t(), QStringLiteral("select count(*) from MONTH_DATA where VEDO_ID = ? and PERSON_ID = ?"),
                    {decemberSheet, personId}).toInt() > 0;
    if (!hasDecemberLine) return;
    const double mainContractElsewhere =
        num(SelectValue(t(), QStringLiteral("select INS_SUM_BASE_CONTRACT from VEDO_SUMS(?, ?, 1, 1)"), {decemberSheet, personId}));
    if (mainContractElsewhere != 0) return;

    const FbRow input = rows(t(), QStringLiteral("select OTHER_TAXABLE, OTHER_PAYED, MINUS_TAXABLE, MINUS_TAXABLE_S"
                                                 " from YEAR_DOD where ID = ?"), {id}).at(0);
    // TAX_WITH_DOD and DOD are summed over the final sheets only and rounded to the cent before
    // they become TAXABLE and PAYED.
    const FbRow sums = rows(t(), QStringLiteral("select sum(TAX_WITH_DOD), sum(DOD) from MONTH_DATA"
                                                " where PERSON_ID = ? and VEDO_ID in (%1)").arg(idList(finalSheets)),
                            {personId}).at(0);
    YearDodInputs in{roundx(2, num(sums[0])), roundx(2, num(sums[1])), num(input[0]), num(input[1]), num(input[2]), num(input[3])};
    // The scale is taken as valid on the year's scale date. REST is derived from the same inputs,
    // so both are written together.
    const double finalDod = m_dmr.CalcIncomeTax(2, YearDodTaxBase(in), YearDodScaleDate(year));
    ExecSQL(t(), QStringLiteral("update YEAR_DOD set TAXABLE = ?, PAYED = ?, FINAL_DOD = ?, REST = ? where ID = ?"),
            {in.taxable, in.payed, finalDod, YearDodRest(finalDod, in), id});
}

// The order matters. Missing rows are inserted and departed rows deleted before the rows are read
// again, so new rows get computed in the same run. Rows of persons no longer concerned that
// survived because of settlements are skipped. The message with the kept names is shown only after
// the transaction has finished.
std::optional<YearDodRun> YearDodStore::Compute(int year)
{
    if (!m_prompt.confirm(QStringLiteral("Потвърдете изчислението на ДОД"))) return std::nullopt;
    const YearDodRun run = InTransaction(t(), [&] {
        YearDodRun run;
        const std::vector<int> concerned = PersonsConcerned(year);
        const QSet<int> concernedSet(concerned.begin(), concerned.end());
        QSet<int> present;
        std::vector<int> gone;
        for (const FbRow& r : rows(t(), QStringLiteral("select ID, PERSON_ID from YEAR_DOD where Y = ? order by ID"), {year})) {
            present.insert(r[1].toInt());
            if (!concernedSet.contains(r[1].toInt())) gone.push_back(r[0].toInt());
        }
        std::vector<int> missing;
        for (int p : concerned)
            if (!present.contains(p)) missing.push_back(p);
        run.created = insertRows(year, missing);
        deleteRows(gone, run);

        // The final sheet of every month: its salary or replacement sheet with the greatest key.
        std::vector<int> finalSheets{0};
        int decemberSheet = 0;
        // FOR_MONTH is compared with the first days of January and December. Grouping takes the
        // greatest sheet key per month. decemberSheet stays 0 when December has no sheet, and
        // computeRow then only clears the rows.
        for (const FbRow& r : rows(t(), QStringLiteral("select FOR_MONTH, max(ID) from VEDO where ROW_TYPE_ID in (2, 4)"
                                                       " and FOR_MONTH between ? and ? group by FOR_MONTH"),
                                   {QDate(year, 1, 1), QDate(year, 12, 1)})) {
            finalSheets.push_back(r[1].toInt());
            if (r[0].toDate().month() == 12) decemberSheet = r[1].toInt();
        }
        for (const FbRow& r : rows(t(), QStringLiteral("select ID, PERSON_ID from YEAR_DOD where Y = ? order by ID"), {year})) {
            if (!concernedSet.contains(r[1].toInt())) continue;   // kept for its settlements, left as it was
            computeRow(r[0].toInt(), r[1].toInt(), year, finalSheets, decemberSheet);
            ++run.computed;
        }
        return run;
    });
    m_prompt.show(Prompt::Kind::Information,
                  keptMessage(QStringLiteral("Изчислението е извършено!"), run.kept));
    return run;
}

// A message appears only when some rows were kept; a clean delete is silent.
std::optional<YearDodRun> YearDodStore::DeleteYear(int year)
{
    if (!m_prompt.confirm(QStringLiteral("Потвърдете изтриването на данните за %1!").arg(year))) return std::nullopt;
    const YearDodRun run = InTransaction(t(), [&] {
        YearDodRun run;
        std::vector<int> ids;
        for (const FbRow& r : rows(t(), QStringLiteral("select ID from YEAR_DOD where Y = ?"), {year})) ids.push_back(r[0].toInt());
        deleteRows(ids, run);
        return run;
    });
    if (!run.kept.isEmpty())
        m_prompt.show(Prompt::Kind::Warning, keptMessage(QStringLiteral("Изтрити са %1 реда.").arg(run.deleted), run.kept));
    return run;
}

// Returns `lead` alone when nothing was kept; otherwise the kept names follow, each on its own CR
// LF line.
QString YearDodStore::keptMessage(const QString& lead, const QStringList& kept) const
{
    if (kept.isEmpty()) return lead;
    return lead + QStringLiteral("\r\nЗапазени са данните на лицата с вече възстановен или удържан ДОД по ведомост:\r\n") +
           kept.join(QStringLiteral("\r\n"));
}

// Only the four inputs are written. TAXABLE, FINAL_DOD and REST are not recomputed here, so REST
// reflects the new inputs only after the next Compute.
void YearDodStore::SaveInputs(int id, const YearDodInputs& in)
{
    InTransaction(t(), [&] {
        ExecSQL(t(), QStringLiteral("update YEAR_DOD set OTHER_TAXABLE = ?, OTHER_PAYED = ?, MINUS_TAXABLE = ?,"
                                    " MINUS_TAXABLE_S = ? where ID = ?"),
                {in.otherTaxable, in.otherPayed, in.minusTaxable, in.minusTaxableS, id});
    });
}
