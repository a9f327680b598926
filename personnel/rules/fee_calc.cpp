/*
 * Calculates fee accounts under civil contracts and self-insured monthly amounts on one FeeRow in
 * place, from a FeeRates bundle the caller fills beforehand, and maps that row to and from the
 * FEES columns. CalcFee and CalcSelfInsurance each validate the row, clear the group totals, clamp
 * the insurable income, book contribution percentages and amounts into the PE/PW/SE/SW slots
 * through Booking, then let workerTotals fold the worker slots into the state, pension and health
 * totals before tax is worked out. FeeColumns fixes one column order that FeeRowFromColumns and
 * FeeRowToColumns both rely on.
 */
#include "fee_calc.h"

#include "db/errors.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace fees {

namespace {

double r2(double x) { return Round2(x); }

// Points at one numbered entry of a row's slot array; n is always 1..30 when built by slotOf, so
// index 0 is never touched.
struct Slot {
    std::array<QVariant, 31>* side = nullptr;
    int n = 0;
};

// "PE6" -> the row's PE slot 6; the names come from the calculation methods.
Slot slotOf(FeeRow& row, const QString& name)
{
    static const QHash<QString, std::array<QVariant, 31> FeeRow::*> sides{
        {QStringLiteral("PE"), &FeeRow::pe}, {QStringLiteral("PW"), &FeeRow::pw},
        {QStringLiteral("SE"), &FeeRow::se}, {QStringLiteral("SW"), &FeeRow::sw}};
    // Names are matched after trimming and upper-casing, so " pe6" and "PE6" reach the same slot;
    // "PE31", "PE0" or "XX6" throw.
    const QString upper = name.trimmed().toUpper();
    bool ok = false;
    const int n = upper.mid(2).toInt(&ok);
    const auto side = sides.constFind(upper.left(2));
    if (side == sides.constEnd() || !ok || n < 1 || n > 30)
        throw AppError(QStringLiteral("Непозната колона \"%1\" в методите за изчисление!").arg(name));
    return {&(row.*side.value()), n};
}

// Books percentages and amounts into the slots: the first booking of a slot in this
// calculation replaces what it held, later ones add (contributions may share a programme).
class Booking {
public:
    explicit Booking(FeeRow& row) : m_row(row) {}
    void percent(const QString& name, double p)
    {
        const Slot s = slotOf(m_row, name);
        (*s.side)[s.n] = p;
    }
    void amount(const QString& name, double x)
    {
        const Slot s = slotOf(m_row, name);
        // The set is keyed by the normalised name, so "sw3" and "SW3" count as the same slot; with
        // two bookings of 10 and 5 into one slot it ends at 15, while a fresh calculation drops
        // whatever the slot held before.
        const bool first = m_amounts.insert(name.trimmed().toUpper()).second;
        (*s.side)[s.n] = first ? x : (*s.side)[s.n].toDouble() + x;
    }
    // Rounds only the slots that received amounts, once all contributions are added, so the sum is
    // rounded rather than each part.
    void roundAmounts()
    {
        for (const QString& name : m_amounts) {
            const Slot s = slotOf(m_row, name);
            (*s.side)[s.n] = r2((*s.side)[s.n].toDouble());
        }
    }

private:
    FeeRow& m_row;
    std::set<QString> m_amounts;
};

void clearSlots(FeeRow& row)
{
    // Only slots 1..20 are reset; slots 21..30, among them SW30 with the withholding declaration,
    // keep their values through a calculation.
    for (int n = 1; n <= 20; ++n) row.pe[n] = row.pw[n] = row.se[n] = row.sw[n] = QVariant();
}

// The worker's amounts summed by payment type, then into the three group totals.
void workerTotals(FeeRow& row, const FeeRates& rates)
{
    // Recap rows are skipped when their payment type has no group in the month's version or no
    // worker slot is named; the per-type sums are rounded at each step.
    QHash<int, double> byType;
    for (const RecapSlot& r : rates.recap) {
        if (!rates.paymentGroups.contains(r.paymentTypeId) || r.sw.trimmed().isEmpty()) continue;
        const Slot s = slotOf(row, r.sw);
        byType[r.paymentTypeId] = r2(byType.value(r.paymentTypeId) + (*s.side)[s.n].toDouble());
    }
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it) {
        // Groups other than the three known ones are summed by type but added to no total.
        switch (rates.paymentGroups.value(it.key())) {
        case Group::StateInsurance: row.dooW = r2(row.dooW + it.value()); break;
        case Group::Pension: row.dzpoW = r2(row.dzpoW + it.value()); break;
        case Group::Health: row.zovW = r2(row.zovW + it.value()); break;
        default: break;
        }
    }
}

void clearTotals(FeeRow& row) { row.insurancesAllW = row.dooW = row.dzpoW = row.zovW = 0; }

double requireMaximum(const FeeRates& rates)
{
    // Without a maximum the income would be cut to nothing: stop instead of storing 0.
    if (rates.maxIns <= 0) throw AppError(NoMaximumMessage(rates.monthEnd));
    return rates.maxIns;
}

QString contractOutsideMonth(const FeeRow& row)
{
    return QStringLiteral("Договорът не обхваща месеца на сметката (%1): дните с осигуровка са 0.").arg(MonthText(row.forMonth));
}

} // namespace

const QStringList& FeeColumns()
{
    // Built once: 25 fixed columns followed by 120 slot columns, PE1..PE30, PW1..PW30, SE1..SE30,
    // SW1..SW30.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ID"), QStringLiteral("TYP"), QStringLiteral("PERSON_ID"), QStringLiteral("FEE_CONTRACT_ID"),
                      QStringLiteral("INSURANCE_TYPE_ID"), QStringLiteral("FOR_MONTH"), QStringLiteral("FEES_DATE"),
                      QStringLiteral("FEES_NUMBER"), QStringLiteral("DAYS"), QStringLiteral("WORK_DAYS"), QStringLiteral("INS_ELSEWHERE"),
                      QStringLiteral("SUMA"), QStringLiteral("PERC_EXPENCE"), QStringLiteral("SUMA_EXPENCE"),
                      QStringLiteral("TAXABLE_INCOME"), QStringLiteral("TAXABLE_PART"), QStringLiteral("INSURANCE_INCOME"),
                      QStringLiteral("INSIRANCES_ALL_W"), QStringLiteral("DOO_W"), QStringLiteral("DZPO_W"), QStringLiteral("ZOV_W"),
                      QStringLiteral("TAX_WITH_DOD"), QStringLiteral("PERC_DOD"), QStringLiteral("DOD"), QStringLiteral("PAY_SUM")};
        for (const char* side : {"PE", "PW", "SE", "SW"})
            for (int n = 1; n <= 30; ++n) c << QLatin1String(side) + QString::number(n);
        return c;
    }();
    return columns;
}

FeeRow FeeRowFromColumns(const std::function<QVariant(const QString&)>& get)
{
    FeeRow r;
    const auto num = [&](const char* c) { return get(QLatin1String(c)).toDouble(); };
    const auto whole = [&](const char* c) { return get(QLatin1String(c)).toInt(); };
    r.id = whole("ID");
    // A null TYP is read as a fee account; slot values are kept as variants, so a null slot stays
    // null.
    r.typ = get(QStringLiteral("TYP")).isNull() ? FeeAccount : whole("TYP");
    r.personId = get(QStringLiteral("PERSON_ID"));
    r.feeContractId = get(QStringLiteral("FEE_CONTRACT_ID"));
    r.insuranceTypeId = get(QStringLiteral("INSURANCE_TYPE_ID"));
    r.forMonth = get(QStringLiteral("FOR_MONTH")).toDate();
    r.feesDate = get(QStringLiteral("FEES_DATE")).toDate();
    r.feesNumber = whole("FEES_NUMBER");
    r.days = whole("DAYS");
    r.workDays = whole("WORK_DAYS");
    r.insElsewhere = whole("INS_ELSEWHERE") == 1;
    r.suma = num("SUMA");
    r.percExpence = num("PERC_EXPENCE");
    r.sumaExpence = num("SUMA_EXPENCE");
    r.taxableIncome = num("TAXABLE_INCOME");
    r.taxablePart = num("TAXABLE_PART");
    r.insuranceIncome = num("INSURANCE_INCOME");
    r.insurancesAllW = num("INSIRANCES_ALL_W");
    r.dooW = num("DOO_W");
    r.dzpoW = num("DZPO_W");
    r.zovW = num("ZOV_W");
    r.taxWithDod = num("TAX_WITH_DOD");
    r.percDod = num("PERC_DOD");
    r.dod = num("DOD");
    r.paySum = num("PAY_SUM");
    for (int n = 1; n <= 30; ++n) {
        r.pe[n] = get(QStringLiteral("PE%1").arg(n));
        r.pw[n] = get(QStringLiteral("PW%1").arg(n));
        r.se[n] = get(QStringLiteral("SE%1").arg(n));
        r.sw[n] = get(QStringLiteral("SW%1").arg(n));
    }
    return r;
}

void FeeRowToColumns(const FeeRow& r, const std::function<void(const QString&, const QVariant&)>& set)
{
    const auto orNull = [](const QVariant& v) { return v.isValid() ? v : QVariant(); };
    const auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // Must stay in the order of the first 25 entries of FeeColumns, since values[i] is written
    // under columns[i]; an id or number of 0 and an invalid date go out as null.
    const QVariantList values{r.id == 0 ? QVariant() : QVariant(r.id), r.typ, orNull(r.personId), orNull(r.feeContractId),
                              orNull(r.insuranceTypeId), date(r.forMonth), date(r.feesDate),
                              r.feesNumber == 0 ? QVariant() : QVariant(r.feesNumber), r.days, r.workDays,
                              r.insElsewhere ? 1 : 0, r.suma, r.percExpence, r.sumaExpence, r.taxableIncome, r.taxablePart,
                              r.insuranceIncome, r.insurancesAllW, r.dooW, r.dzpoW, r.zovW, r.taxWithDod, r.percDod, r.dod,
                              r.paySum};
    const QStringList& columns = FeeColumns();
    for (int i = 0; i < values.size(); ++i) set(columns[i], values[i]);
    int i = int(values.size());
    // Continues at index 25 in the same side order as FeeColumns; index 0 of each array is never
    // written.
    for (const std::array<QVariant, 31>* side : {&r.pe, &r.pw, &r.se, &r.sw})
        for (int n = 1; n <= 30; ++n) set(columns[i++], (*side)[n]);
}

QString NoMaximumMessage(const QDate& date)
{
    return QStringLiteral("Няма въведен максимален осигурителен доход към %1!").arg(FormatDate(date));
}

std::optional<Refusal> FeeRefusal(const FeeRow& row)
{
    // Checks run in order person, contract, sum, and only the first failure is returned.
    if (row.personId.isNull() || row.personId.toInt() == 0)
        return Refusal{QStringLiteral("PERSON_ID"), QStringLiteral("Изберете лице!")};
    if (row.feeContractId.isNull() || row.feeContractId.toInt() == 0)
        return Refusal{QStringLiteral("FEE_CONTRACT_ID"), QStringLiteral("Изберете договор!")};
    if (row.suma == 0) return Refusal{QStringLiteral("SUMA"), QStringLiteral("Въведете сума!")};
    return std::nullopt;
}

std::optional<Refusal> SelfInsuranceRefusal(const FeeRow& row, bool saving)
{
    if (row.personId.isNull() || row.personId.toInt() == 0)
        return Refusal{QStringLiteral("PERSON_ID"), QStringLiteral("Изберете лице!")};
    if (row.insuranceTypeId.isNull() || row.insuranceTypeId.toInt() == 0)
        return Refusal{QStringLiteral("INSURANCE_TYPE_ID"), QStringLiteral("Липсва вид осигурен!")};
    if (row.suma == 0) return Refusal{QStringLiteral("SUMA"), QStringLiteral("Въведете сума!")};
    // The payment date is required only when saving an amount of a person with pay for personal
    // work.
    if (saving && row.insElsewhere && !row.feesDate.isValid())
        return Refusal{QStringLiteral("FEES_DATE"), QStringLiteral("Въведете дата!")};
    return std::nullopt;
}

bool DeclarationApplies(const QDate& paid) { return paid.isValid() && paid.year() >= 2015 && paid.month() >= 10; }

bool AdvanceTaxWithheld(const QDate& paid, bool declared)
{
    // Example: a payment on 15.11.2014 gives false, one on 15.11.2012 true, one on 15.11.2016
    // follows the declaration, and any payment in January to September or with no date gives true.
    if (!paid.isValid() || paid.month() < 10) return true;
    if (paid.year() == 2013 || paid.year() == 2014) return false;
    return paid.year() < 2015 || declared;
}

QString CalcFee(FeeRow& row, const FeeRates& rates)
{
    if (const auto refusal = FeeRefusal(row)) throw AppError(refusal->message);

    row.sumaExpence = r2(row.suma * row.percExpence / 100);
    row.taxableIncome = r2(row.suma - row.sumaExpence);

    const double w = rates.minWage;
    clearTotals(row);
    // The insurable income is cut to the month's maximum before booking; requireMaximum throws
    // first when there is none.
    row.insuranceIncome = std::min(row.insuranceIncome, requireMaximum(rates));

    // Contributions are booked only when the insurable income reaches the minimum wage or the
    // person is insured elsewhere; otherwise the slots are left as they were and the totals stay
    // 0.
    if (row.insuranceIncome >= w || row.insElsewhere) {
        clearSlots(row);
        Booking book(row);
        for (const ContributionRate& c : rates.contributions) {
            for (const SlotMapping& m : c.slots) {
                // Only mappings with addTypeId 1 are booked; each side needs both its percent and
                // its amount slot named.
                if (m.addTypeId != 1) continue;
                if (!m.percE.isEmpty() && !m.sumE.isEmpty()) {
                    book.percent(m.percE, c.employer);
                    book.amount(m.sumE, c.employer * row.insuranceIncome / 100);
                }
                if (!m.percW.isEmpty() && !m.sumW.isEmpty()) {
                    book.percent(m.percW, c.worker);
                    book.amount(m.sumW, c.worker * row.insuranceIncome / 100);
                }
            }
        }
        book.roundAmounts();
        workerTotals(row, rates);
    }
    row.insurancesAllW = r2(row.dooW + row.zovW + row.dzpoW);

    // The tax base never goes below 0: contributions above the taxable part raise no pay.
    row.taxWithDod = AdvanceTaxWithheld(row.feesDate, row.declaredWithholding())
                         ? std::max(0.0, r2(row.taxablePart - row.insurancesAllW))
                         : 0.0;
    row.percDod = rates.advanceTaxPercent;
    row.dod = r2(row.taxWithDod * row.percDod / 100);
    row.paySum = r2(row.suma - row.insurancesAllW - row.dod);

    row.days = rates.monthWorkingDays;
    row.workDays = rates.contractCoversMonth ? rates.contractWorkingDays : 0;
    // Example: 22 month days, 22 contract days, SUMA 500 and minimum wage 1000 give 500/22 <
    // 1000/22, so work days become min(22, floor(22·500/1000)) = 11; a zero wage, month or
    // contract day count sets them to 0.
    if (w == 0 || row.workDays == 0 || row.days == 0) {
        row.workDays = 0;
    } else if (row.suma / row.workDays < w / row.days) {
        row.workDays = std::min(row.workDays, int(std::floor(row.days * row.suma / w)));
    }
    // The row is still calculated when the contract misses the month; the caller only gets the
    // warning text.
    return rates.contractCoversMonth ? QString() : contractOutsideMonth(row);
}

void CalcSelfInsurance(FeeRow& row, const FeeRates& rates)
{
    if (const auto refusal = SelfInsuranceRefusal(row, false)) throw AppError(refusal->message);

    clearTotals(row);
    // The maximum is applied first and the minimum last, so with maximum 3400 and minimum 780 a
    // SUMA of 5000 becomes 3400 and one of 500 becomes 780.
    row.suma = std::min(row.suma, requireMaximum(rates));
    if (row.suma < rates.minIns) row.suma = rates.minIns;
    row.insuranceIncome = row.suma;

    clearSlots(row);
    Booking book(row);
    for (const ContributionRate& c : rates.contributions) {
        for (const SlotMapping& m : c.slots) {
            // Only the worker side is booked for a self-insured person; each amount is rounded
            // here and again by roundAmounts.
            if (m.addTypeId != 1 || m.percW.isEmpty() || m.sumW.isEmpty()) continue;
            book.percent(m.percW, c.worker);
            book.amount(m.sumW, r2(c.worker * row.suma / 100));
        }
    }
    book.roundAmounts();
    workerTotals(row, rates);
    row.insurancesAllW = r2(row.dzpoW + row.dooW + row.zovW);

    // The tax part is worked out only for persons insured elsewhere from 2010 on, from the
    // TAX_WITH_DOD already on the row less the contributions; without an incomeTax function the
    // tax is 0.
    if (!row.insElsewhere || row.forMonth < QDate(2010, 1, 1)) {
        row.taxablePart = 0;
        row.dod = 0;
    } else {
        row.taxablePart = std::max(0.0, r2(row.taxWithDod - row.insurancesAllW));
        row.dod = rates.incomeTax ? rates.incomeTax(row.taxablePart) : 0.0;
    }
}

} // namespace fees
