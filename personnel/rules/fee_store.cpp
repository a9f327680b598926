/*
 * Reads and writes fee accounts and self-insured amounts in FEES, loads the contracts they belong
 * to, and gathers the FeeRates a calculation needs from the database and the calculation module.
 * Calculate picks CalcFee or CalcSelfInsurance by the row's type after Rates has collected the
 * month's limits, contribution rates, payment groups and recap slots; Save writes the result back
 * through FeeRowToColumns. CalculateMonth runs Load, Calculate and Save over every row of a month
 * inside one transaction. Fee numbers are issued through StoreWithFreshNumber, which retries when
 * another workstation takes the same number.
 */
#include "fee_store.h"

#include "dmr.h"

#include "db/db_helpers.h"
#include "db/errors.h"
#include "text/formats.h"

#include <algorithm>

namespace fees {

namespace {

// Attempts before giving up on a number that others keep taking.
constexpr int kNumberAttempts = 20;

// Only a duplicate key or a lock conflict counts as a number clash worth another attempt.
bool takenByAnother(const DbError& e) { return e.hasCode(FbCode::UniqueKey) || e.isLockConflict(); }

QDate later(const QDate& a, const QDate& b) { return a > b ? a : b; }
QDate earlier(const QDate& a, const QDate& b) { return a < b ? a : b; }

QString feeName(const FeeRow& row)
{
    return (row.typ == SelfInsurance ? QStringLiteral("Сума за самоосигуряване") : QStringLiteral("Сметка №%1").arg(row.feesNumber)) +
           QStringLiteral(" (ключ %1)").arg(row.id);
}

} // namespace

QString FeeContract::caption() const
{
    return QStringLiteral("№ %1 %2 %3").arg(number).arg(FormatDate(contractDate), about);
}

int StoreWithFreshNumber(const std::function<int()>& next, const std::function<void(int)>& store)
{
    int last = 0;
    for (int attempt = 1;; ++attempt) {
        // A number held by another workstation's open transaction is not visible yet:
        // step past the one that failed rather than reading the same largest again.
        const int number = std::max(next(), last + 1);
        // Example: next() returns 41 twice while another transaction holds 41; the first insert
        // fails, so the second tries max(41, 42) = 42; other errors, or a clash on the 20th
        // attempt, are rethrown.
        try {
            store(number);
            return number;
        } catch (const DbError& e) {
            if (!takenByAnother(e) || attempt >= kNumberAttempts) throw;
            last = number;
        }
    }
}

FeeStore::FeeStore(FbDatabase& db, FbTransaction& transaction) : RulesStore(db, transaction) {}

namespace {
const char* const kContractColumns =
    "select ID, PERSON_ID, CONTRACT_NUMBER, CONTRACT_DATE, FROM_DATE, TO_DATE, ABOUT, SUMA, INSURANCE_TYPE_ID from FEE_CONTRACTS";

FeeContract contractFrom(const FbRow& r)
{
    // The positions follow the column list of kContractColumns and must change with it.
    return {r[0].toInt(), r[1], r[2].toInt(), r[3].toDate(), r[4].toDate(), r[5].toDate(), r[6].toString(), r[7].toDouble(), r[8]};
}
} // namespace

std::optional<FeeContract> FeeStore::Contract(const QVariant& feeContractId)
{
    if (feeContractId.isNull()) return std::nullopt;
    const auto r = rows(QLatin1String(kContractColumns) + QStringLiteral(" where ID = ?"), {feeContractId});
    if (r.empty()) return std::nullopt;
    return contractFrom(r.front());
}

QVector<FeeContract> FeeStore::ContractsOf(const QVariant& personId)
{
    QVector<FeeContract> out;
    if (personId.isNull()) return out;
    for (const FbRow& r : rows(QLatin1String(kContractColumns) + QStringLiteral(" where PERSON_ID = ? order by FROM_DATE, ID"), {personId}))
        out.push_back(contractFrom(r));
    return out;
}

FeeRates FeeStore::Rates(const FeeRow& row)
{
    const QDate m1 = row.forMonth, m2 = row.monthEnd();
    FeeRates r;
    r.monthEnd = m2;
    QVariant insuranceType = row.insuranceTypeId;
    if (row.typ == FeeAccount) {
        // For a fee account the insurance type comes from the contract, not the row; self-insured
        // rows keep 0 working days and contractCoversMonth true.
        const auto contract = Contract(row.feeContractId);
        if (!contract) throw AppError(QStringLiteral("Изберете договор!"));
        insuranceType = contract->insuranceTypeId;
        r.contractCoversMonth = Overlaps(contract->from, contract->to, m1, m2);
        r.monthWorkingDays = m_dmr->CountWorkingDays(m1, m2);
        // The contract's days are counted from the later of the month's and contract's starts to
        // the earlier of their ends.
        r.contractWorkingDays =
            r.contractCoversMonth ? m_dmr->CountWorkingDays(later(m1, contract->from), earlier(m2, contract->to)) : 0;
    }
    r.minWage = m_dmr->MinWage(m2);
    r.maxIns = m_dmr->GetInsIncomeLimit(true, m2);
    r.minIns = m_dmr->GetInsIncomeLimit(false, m2);
    r.advanceTaxPercent = m_dmr->AdvanceTaxPercent(m2.year());
    for (const InsPerc& p : m_dmr->GetInsPerc(m2, insuranceType))
        r.contributions.push_back({p.employer, p.worker, m_dmr->SlotMappings(m2, p.paymentId)});
    // Payment groups come from the newest payment-code version starting on or before the month's
    // first day, ties broken by the larger ID.
    for (const FbRow& g : rows(QStringLiteral("select l.PAYMENT_TYPE_ID, t.GR from PAY_TYPE_CIPHERS_L l "
                                              "join PAYMENT_TYPES t on t.ID = l.PAYMENT_TYPE_ID "
                                              "where l.PAY_TYPE_CIPHERS_ID = (select first 1 ID from PAY_TYPE_CIPHERS "
                                              "where FROM_DATE <= ? order by FROM_DATE desc, ID desc)"),
                               {m1}))
        r.paymentGroups.insert(g[0].toInt(), g[1].toInt());
    for (const FbRow& s : rows(QStringLiteral("select SW, SE, PAYMENT_TYPE_ID from GET_RECAP_F(?, ?)"), {m1, insuranceType}))
        r.recap.push_back({s[2].toInt(), s[0].toString().trimmed(), s[1].toString().trimmed()});
    TDMR* dmr = m_dmr.get();
    // The lambda keeps a plain pointer to the module, so the rates are usable only while that
    // module exists.
    r.incomeTax = [dmr, m2](double amount) { return dmr->CalcIncomeTax(1, amount, m2); };
    return r;
}

QString FeeStore::Calculate(FeeRow& row)
{
    if (row.typ == SelfInsurance) {
        // Refusals are checked before Rates so a missing person or contract is reported before any
        // query; CalcFee checks again itself.
        if (const auto refusal = SelfInsuranceRefusal(row, false)) throw AppError(refusal->message);
        CalcSelfInsurance(row, Rates(row));
        return {};
    }
    if (const auto refusal = FeeRefusal(row)) throw AppError(refusal->message);
    return CalcFee(row, Rates(row));
}

std::optional<FeeRow> FeeStore::Load(int id)
{
    const auto r = rows(QStringLiteral("select %1 from FEES where ID = ?").arg(FeeColumns().join(QStringLiteral(", "))), {id});
    if (r.empty()) return std::nullopt;
    const FbRow& values = r.front();
    const QStringList& columns = FeeColumns();
    // Each column name is mapped to its position in FeeColumns, the order the select lists them
    // in.
    return FeeRowFromColumns([&](const QString& c) { return values[columns.indexOf(c)]; });
}

void FeeStore::Save(FeeRow& row)
{
    const bool inserting = row.id == 0;
    // A new row takes its ID from the generator before the insert, so the caller's row holds the
    // new key afterwards.
    if (inserting) row.id = value(QStringLiteral("select gen_id(FEES_GEN_ID, 1) from RDB$DATABASE"), {}).toInt();
    QStringList columns;
    QVariantList values;
    FeeRowToColumns(row, [&](const QString& c, const QVariant& v) {
        columns << c;
        values << v;
    });
    QString sql;
    if (inserting) {
        sql = QStringLiteral("insert into FEES (%1) values (%2)")
                  .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    } else {
        // The update drops ID from the set list and moves its value to the end, where the where
        // clause expects it.
        columns.removeFirst();
        const QVariant id = values.takeFirst();
        QStringList assignments;
        for (const QString& c : columns) assignments << c + QStringLiteral(" = ?");
        sql = QStringLiteral("update FEES set %1 where ID = ?").arg(assignments.join(QStringLiteral(", ")));
        values << id;
    }
    // The statement runs in the store's transaction and is not committed here.
    m_t.ensureStarted();
    ExecSQL(m_t, sql, values);
}

QVector<double> FeeStore::ExpensePercents(int year)
{
    QVector<double> out;
    const auto r = rows(QStringLiteral("select first 1 PERCENT1, PERCENT2, PERCENT3, PERCENT4, PERCENT5 from NORM_EXPENSE "
                                       "where YYYY <= ? order by YYYY desc, ID desc"),
                        {year});
    if (r.empty()) return out;
    // Takes the newest norm not later than the year and keeps distinct non-null percents in column
    // order: 40, 25, 40, null, 10 gives 40, 25, 10.
    for (const QVariant& v : r.front())
        if (!v.isNull() && !out.contains(v.toDouble())) out.push_back(v.toDouble());
    return out;
}

std::pair<bool, int> FeeStore::Numbering(int row)
{
    const auto r = rows(QStringLiteral("select AUTOMATIC, FROM_NUMBER from START_NUMBERS where ID = ?"), {row});
    // A missing START_NUMBERS row gives manual numbering from 1; a null FROM_NUMBER also starts at
    // 1.
    if (r.empty()) return {false, 1};
    return {r[0][0].toInt() == 1, r[0][1].isNull() ? 1 : r[0][1].toInt()};
}

int FeeStore::IssueFeeNumber()
{
    const int fromNumber = Numbering(5).second;
    return StoreWithFreshNumber(
        [&] {
            // The next number follows the largest NUMB over all of ALL_NUMBERS, whatever its type;
            // an empty table starts at the configured number.
            const QVariant max = value(QStringLiteral("select max(NUMB) from ALL_NUMBERS"), {});
            return max.isNull() ? fromNumber : max.toInt() + 1;
        },
        [&](int number) {
            ExecSQL(m_t, QStringLiteral("insert into ALL_NUMBERS (ID, TYP, DAT, NUMB) values (gen_id(ALL_NUMBERS_GEN_ID, 1), 2, ?, ?)"),
                    {QDate::currentDate(), number});
        });
}

int FeeStore::NextFeeContractNumber(int fromNumber)
{
    // Only proposes a number; nothing is reserved, so two users can be offered the same one.
    const QVariant max = value(QStringLiteral("select max(CONTRACT_NUMBER) from FEE_CONTRACTS"), {});
    return max.isNull() ? fromNumber : max.toInt() + 1;
}

MonthCalcResult FeeStore::CalculateMonth(const QDate& month)
{
    // Any day of the month is turned into its first day, the value FOR_MONTH is matched against.
    const QDate m1(month.year(), month.month(), 1);
    return InTransaction(m_t, [&] {
        MonthCalcResult result;
        const auto ids = rows(QStringLiteral("select ID from FEES where FOR_MONTH = ? order by TYP, FEES_DATE, FEES_NUMBER, ID"), {m1});
        for (const FbRow& id : ids) {
            FeeRow row = *Load(id[0].toInt());
            QString warning;
            try {
                warning = Calculate(row);
            } catch (const AppError& e) {
                // The first failing row stops the whole run, with the row's name put before the
                // message.
                throw AppError(feeName(row) + QStringLiteral(": ") + e.message());
            }
            if (!warning.isEmpty()) result.warnings << feeName(row) + QStringLiteral(": ") + warning;
            Save(row);
            ++(row.typ == SelfInsurance ? result.selfInsured : result.feeAccounts);
        }
        return result;
    });
}

QVariantHash FeeStore::ContractPrintValues(int feeContractId)
{
    QVariantHash v;
    readInto(v,
             QStringLiteral("select f.CONTRACT_NUMBER, f.CONTRACT_DATE, f.FROM_DATE, f.TO_DATE, f.ABOUT, f.SUMA, p.NAME, p.SURNAME, "
                            "p.FAMILY, p.EGN, p.LK_NUMBER, p.LK_DATE, p.LK_FROM, p.POST, ci.NAME P_CITY, p.ADDRESS "
                            "from FEE_CONTRACTS f join PERSONS p on p.ID = f.PERSON_ID left join CITIES ci on ci.ID = p.CITY_ID "
                            "where f.ID = ?"),
             {feeContractId});
    // Both reads go into one hash; the aliases P_CITY, C_NAME, C_ADDRESS and C_CITY keep the
    // person's and company's fields apart.
    readInto(v,
             QStringLiteral("select first 1 c.NAME C_NAME, c.ADDRESS C_ADDRESS, ci.NAME C_CITY, c.BOS, c.BOS_OFFICE "
                            "from COMPANY c left join CITIES ci on ci.ID = c.CITY_ID order by c.ID"),
             {});
    return v;
}

} // namespace fees
