/*
 * Reads a sheet's recapitulation from the database and adds it into ContributionTotals.
 * SheetContributionTotals loads the month's payment types and builds one RecapSlotMap for the
 * month. It then asks RecapSheets which sheets take part and with which sign, and feeds each
 * sheet's lines through AddSheetContributions, so all sheets of one call share the slot map's
 * cache. Every read runs on the caller's transaction, and a sheet ID with no VEDO row throws
 * AppError.
 */
#include "sheet_contributions.h"

#include "db/errors.h"

namespace {

// Column 0 is the insurance type, 0 when null; columns 1 to 30 are SE1..SE30 and 31 to 60 are
// SW1..SW30, the layout AddSheetContributions reads by position. A filter value of 0 makes its
// condition true, so :D = 0 takes every department.
QString lineSql()
{
    QStringList cols{QStringLiteral("coalesce(INSURANCE_TYPE_ID, 0)")};
    for (int n = 1; n <= 30; ++n) cols << QStringLiteral("SE%1").arg(n);
    for (int n = 1; n <= 30; ++n) cols << QStringLiteral("SW%1").arg(n);
    return QStringLiteral("select %1 from MONTH_DATA where VEDO_ID = :V and (:D = 0 or DEPARTAMENT_ID = :D)"
                          " and (:IT = 0 or INSURANCE_TYPE_ID = :IT) order by INSURANCE_TYPE_ID, ID")
        .arg(cols.join(QStringLiteral(", ")));
}

// The VEDO columns RecapSheets needs; kind is ROW_TYPE_ID, and correctVedoId is 0 when the sheet
// corrects nothing.
struct SheetRow {
    int id = 0;
    QDate forMonth;
    int kind = 0;
    int correctVedoId = 0;
};

SheetRow readSheet(FbTransaction& t, int sheetId)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select ID, FOR_MONTH, ROW_TYPE_ID, coalesce(CORRECT_VEDO_ID, 0) from VEDO where ID = ?"));
    s.setParam(0, sheetId);
    s.execute();
    if (!s.fetch()) throw AppError(QStringLiteral("Ведомостта не съществува!"));
    return {s.row().at(0).toInt(), s.row().at(1).toDate(), s.row().at(2).toInt(), s.row().at(3).toInt()};
}

// The corrected sheet (-1) and the replacement made from a correcting sheet (+1); nothing
// unless both exist.
void addCorrection(FbTransaction& t, const SheetRow& correcting, std::vector<SignedSheet>& out)
{
    // Both keys are looked up, so a correcting sheet whose CORRECT_VEDO_ID is 0 or names no sheet
    // adds nothing; of several replacements only the one with the greatest ID counts.
    const QVariant corrected = SelectValue(t, QStringLiteral("select ID from VEDO where ID = ?"), {correcting.correctVedoId});
    const QVariant replacement = SelectValue(
        t, QStringLiteral("select first 1 ID from VEDO where CORRECT_FROM_VEDO_ID = ? order by ID desc"), {correcting.id});
    if (corrected.isNull() || replacement.isNull()) return;
    out.push_back({corrected.toInt(), -1});
    out.push_back({replacement.toInt(), +1});
}

}

ContributionTotals LoadPaymentCodes(FbTransaction& t, const QDate& month)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral(
        "select L.PAYMENT_TYPE_ID, L.CIPHER, L.PERCENT, PT.NAME, coalesce(PT.GR, 0), L.ACC, L.SHORT_NAME"
        " from PAY_TYPE_CIPHERS_L L left join PAYMENT_TYPES PT on PT.ID = L.PAYMENT_TYPE_ID"
        " where L.PAY_TYPE_CIPHERS_ID = (select first 1 ID from PAY_TYPE_CIPHERS where FROM_DATE <= ?"
        " order by FROM_DATE desc, ID desc) order by L.CIPHER, L.PAYMENT_TYPE_ID"));
    // The version with the latest FROM_DATE not after the month's first day; on equal dates the
    // greater ID wins.
    s.setParam(0, QDate(month.year(), month.month(), 1));
    s.execute();
    std::vector<PaymentTypeTotal> rows;
    while (s.fetch()) {
        PaymentTypeTotal r;
        r.paymentTypeId = s.row().at(0).toInt();
        r.cipher = s.row().at(1).toString().trimmed();
        r.percent = s.row().at(2).toDouble();
        r.name = s.row().at(3).toString();
        r.group = s.row().at(4).toInt();
        r.acc = s.row().at(5).toString().trimmed();
        r.shortName = s.row().at(6).toString().trimmed();
        rows.push_back(r);
    }
    return ContributionTotals(std::move(rows));
}

const std::vector<RecapSlot>& RecapSlotMap::slots(int insuranceTypeId)
{
    // The cached vector is returned by reference; references into a std::map stay valid while
    // other insurance types are added, so a caller may hold one while asking for another.
    auto it = m_cache.find(insuranceTypeId);
    if (it != m_cache.end()) return it->second;
    FbStatement s(m_t.database(), &m_t);
    s.setSQL(QStringLiteral("select SW, SE, PAYMENT_TYPE_ID from GET_RECAP_F(?, ?)"));
    s.setParam(0, m_date);
    s.setParam(1, insuranceTypeId);
    s.execute();
    std::vector<RecapSlot> slots;
    // Each row gives the payment type, then SW and SE, each passed through SlotNumber.
    while (s.fetch())
        slots.push_back({s.row().at(2).toInt(), SlotNumber(s.row().at(0).toString()), SlotNumber(s.row().at(1).toString())});
    return m_cache.emplace(insuranceTypeId, std::move(slots)).first->second;
}

std::vector<SignedSheet> RecapSheets(FbTransaction& t, int sheetId, bool withAdvances)
{
    const SheetRow sheet = readSheet(t, sheetId);
    std::vector<SignedSheet> out;
    // A correcting sheet does not count itself, only the pair its correction names.
    if (sheet.kind == 3) {
        addCorrection(t, sheet, out);
        return out;
    }
    out.push_back({sheet.id, +1});
    // An advance sheet, or any kind other than 2, 3 and 4, ends here with itself alone.
    if (sheet.kind != 2 && sheet.kind != 4) return out;

    FbStatement s(t.database(), &t);
    // Only advance and correcting sheets of the same FOR_MONTH are gathered. Example: payroll
    // sheet 10 with advance 7 and correcting 8, which corrects 5 and has replacement 9, gives
    // {10,+1}, {5,-1}, {9,+1}, then {7,-1} when advances are left out.
    s.setSQL(QStringLiteral("select ID, FOR_MONTH, ROW_TYPE_ID, coalesce(CORRECT_VEDO_ID, 0) from VEDO"
                            " where FOR_MONTH = ? and ROW_TYPE_ID in (1, 3) order by ID"));
    s.setParam(0, sheet.forMonth);
    s.execute();
    std::vector<SheetRow> others;
    while (s.fetch()) others.push_back({s.row().at(0).toInt(), s.row().at(1).toDate(), s.row().at(2).toInt(), s.row().at(3).toInt()});
    // The rows are all read first and only then turned into corrections, so addCorrection's
    // queries run after this statement has been read to the end; corrections always come before
    // advances in the result.
    for (const SheetRow& o : others)
        if (o.kind == 3) addCorrection(t, o, out);
    if (!withAdvances)
        for (const SheetRow& o : others)
            if (o.kind == 1) out.push_back({o.id, -1});
    return out;
}

void AddSheetContributions(ContributionTotals& totals, FbTransaction& t, RecapSlotMap& map, const SignedSheet& sheet,
                           const LineFilter& filter, const AmountConverter& convert)
{
    FbStatement s(t.database(), &t);
    s.setSQL(lineSql());
    s.setParam(QStringLiteral("V"), sheet.sheetId);
    s.setParam(QStringLiteral("D"), filter.departmentId);
    s.setParam(QStringLiteral("IT"), filter.insuranceTypeId);
    s.execute();
    while (s.fetch()) {
        LineContributions line;
        // Each amount is converted as soon as it is read; with an empty converter the stored
        // numbers are used as they are.
        for (int n = 0; n < 30; ++n) {
            line.se[size_t(n)] = s.row().at(1 + n).toDouble();
            line.sw[size_t(n)] = s.row().at(31 + n).toDouble();
            if (convert) {
                line.se[size_t(n)] = convert(line.se[size_t(n)]);
                line.sw[size_t(n)] = convert(line.sw[size_t(n)]);
            }
        }
        // The slots are those of the line's insurance type (0 when the column is null), and the
        // sheet's sign makes every amount count for or against the totals.
        totals.addLine(map.slots(s.row().at(0).toInt()), line, sheet.sign);
    }
}

ContributionTotals SheetContributionTotals(FbTransaction& t, int sheetId, bool withAdvances, const LineFilter& filter,
                                           const AmountConverter& convert)
{
    // The month comes from the sheet asked for, so every sheet RecapSheets adds, a corrected one
    // included, is mapped with this month's codes and slots.
    const QDate month = readSheet(t, sheetId).forMonth;
    ContributionTotals totals = LoadPaymentCodes(t, month);
    RecapSlotMap map(t, month);
    for (const SignedSheet& s : RecapSheets(t, sheetId, withAdvances))
        AddSheetContributions(totals, t, map, s, filter, convert);
    return totals;
}

PaySheet LoadPaySheet(FbTransaction& t, int sheetId)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select V.ID, V.FOR_MONTH, V.ROW_TYPE_ID, V.ROW_TYPE_N, R.NAME, V.DAT from VEDO V"
                            " left join ROW_TYPES R on R.ID = V.ROW_TYPE_ID where V.ID = ?"));
    s.setParam(0, sheetId);
    s.execute();
    if (!s.fetch()) throw AppError(QStringLiteral("Ведомостта не съществува!"));
    return {s.row().at(0).toInt(), s.row().at(1).toDate(), s.row().at(2).toInt(), s.row().at(3).toInt(),
            s.row().at(4).toString().trimmed(), s.row().at(5).toDate()};
}


CompanySigners LoadCompanySigners(FbTransaction& t)
{
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select first 1 NAME, BOS_OFFICE, BOS, CLERK, CASH from COMPANY order by ID"));
    s.execute();
    CompanySigners c;
    // Without a company row every text stays empty.
    if (!s.fetch()) return c;
    c.name = s.row().at(0).toString().trimmed();
    c.managerOffice = s.row().at(1).toString().trimmed();
    c.manager = s.row().at(2).toString().trimmed();
    c.clerk = s.row().at(3).toString().trimmed();
    c.cash = s.row().at(4).toString().trimmed();
    return c;
}

std::optional<int> FinalSheetId(FbTransaction& t, const QDate& month)
{
    // The month is taken on its first day before it is compared with FOR_MONTH; among payroll and
    // replacement sheets the greatest ID wins.
    const QVariant id = SelectValue(t, QStringLiteral("select first 1 ID from VEDO where FOR_MONTH = ? and ROW_TYPE_ID in (2, 4)"
                                                      " order by ID desc"),
                                    {QDate(month.year(), month.month(), 1)});
    if (id.isNull()) return std::nullopt;
    return id.toInt();
}
