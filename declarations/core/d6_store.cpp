/*
 * Reads from the database what form 6 needs for one month. LoadMonth gathers the month's sheets,
 * the fee months with fees paid in it, and the names of final sheets still without a payment date.
 * DatabaseSources binds the per-sheet and per-fee-month summing to the transaction and the month's
 * first day, so BuildTable can ask for amounts through Sources without touching the database. Both
 * summing paths load the month's payment codes and book lines through a RecapSlotMap. They then
 * reduce the totals to the eight groups by GroupIndex, rounding to two places after each addition.
 */
#include "d6_store.h"

#include "sheet_contributions.h"

#include "text/formats.h"
#include "text/text_utils.h"


namespace d6 {

namespace {

// Any day of a month gives that month's last day, e.g. 2024-02-10 gives 2024-02-29.
QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The eight groups of a table of totals by payment type: each type's employee and then
// employer amount, rounded after each addition.
GroupSums groupSums(const ContributionTotals& totals)
{
    GroupSums sums{};
    for (const PaymentTypeTotal& row : totals.rows()) {
        // A payment type whose group is not one of the eight is left out of the sums.
        const int i = GroupIndex(row.group);
        if (i < 0) continue;
        sums[size_t(i)] = Round2(sums[size_t(i)] + row.sw);
        sums[size_t(i)] = Round2(sums[size_t(i)] + row.se);
    }
    return sums;
}

// A sheet's lines booked by the contribution map valid on `reference`, to the payment
// types of the month; the tax withheld goes to the art. 42 group.
GroupSums sheetSums(FbTransaction& t, const QDate& month, int sheetId, const QDate& reference)
{
    // Payment codes follow `month`, but the slot map follows `reference`, so a correction can book
    // its lines by the columns of the month it corrects.
    ContributionTotals totals = LoadPaymentCodes(t, month);
    RecapSlotMap map(t, reference);
    AddSheetContributions(totals, t, map, SignedSheet{sheetId, 1}, LineFilter{});
    GroupSums sums = groupSums(totals);
    // Tax is added to the art. 42 slot after the contribution groups. The sheet's lines give it no
    // other route.
    const size_t tax = size_t(GroupIndex(-1));
    // Both DOD and CORR_DOD of every line of the sheet count, each rounded in as it is added.
    for (const FbRow& r : QueryRows(t, QStringLiteral("select DOD, CORR_DOD from MONTH_DATA where VEDO_ID = ?"), {sheetId})) {
        sums[tax] = Round2(sums[tax] + r[0].toDouble());
        sums[tax] = Round2(sums[tax] + r[1].toDouble());
    }
    return sums;
}

// The civil-contract fees of one fee month paid in `month`, booked like payroll lines by
// the insurance type of their contract; no tax.
GroupSums feeSums(FbTransaction& t, const QDate& month, const QDate& feeMonth)
{
    // The list is f.SE1 to f.SE30 and then f.SW1 to f.SW30, which is why SE values are read at
    // result columns 1 to 30 and SW values at 31 to 60, after INSURANCE_TYPE_ID at 0.
    QStringList slots;
    for (const char* prefix : {"SE", "SW"})
        for (int n = 1; n <= 30; ++n) slots << QStringLiteral("f.%1%2").arg(QLatin1String(prefix)).arg(n);
    ContributionTotals totals = LoadPaymentCodes(t, month);
    // Fees have no sheet date of their own, so the slot map is the one valid on the month's first
    // day.
    RecapSlotMap map(t, month);
    // Only TYP = 1 fees dated inside the month and belonging to `feeMonth` are summed.
    const auto rows = QueryRows(t, QStringLiteral("select fc.INSURANCE_TYPE_ID, ") + slots.join(QStringLiteral(", ")) +
                                       QStringLiteral(" from FEES f join FEE_CONTRACTS fc on fc.ID = f.FEE_CONTRACT_ID "
                                                      "where f.TYP = 1 and f.FEES_DATE between ? and ? and f.FOR_MONTH = ?"),
                                {month, monthEnd(month), feeMonth});
    for (const FbRow& r : rows) {
        LineContributions line;
        for (size_t n = 0; n < 30; ++n) {
            line.se[n] = r[int(1 + n)].toDouble();
            line.sw[n] = r[int(31 + n)].toDouble();
        }
        // Each fee row is booked through the slots of its contract's insurance type, with sign 1.
        totals.addLine(map.slots(r[0].toInt()), line, 1);
    }
    return groupSums(totals);
}

QString sheetName(int rowType, const QDate& forMonth)
{
    // Row type 4, the replacement sheet, gets its own caption; every other type reads as plain
    // salaries.
    return (rowType == 4 ? QStringLiteral("Заплати след корекция за ") : QStringLiteral("Заплати за ")) + MonthText(forMonth);
}

}   // namespace

MonthData LoadMonth(FbTransaction& t, const QDate& month)
{
    // Any day of the month is accepted; the queries use its first and last day.
    const QDate d1(month.year(), month.month(), 1);
    const QDate d2 = monthEnd(d1);
    MonthData m;
    // Rows are picked in two ways. The first is sheets dated in the month that are advances, or
    // that are the newest (highest ID) salary or replacement sheet of their own month. The second
    // is corrections of this month whatever their date. Each row also carries the sheet a
    // correction corrects and the newest sheet made from it.
    const auto rows = QueryRows(
        t, QStringLiteral(
               "select v.ID, v.FOR_MONTH, v.ROW_TYPE_ID, v.DAT, cv.ID, cv.FOR_MONTH, "
               "(select first 1 r.ID from VEDO r where r.CORRECT_FROM_VEDO_ID = v.ID order by r.ID desc) "
               "from VEDO v left join VEDO cv on cv.ID = v.CORRECT_VEDO_ID "
               "where (v.DAT between ? and ? and (v.ROW_TYPE_ID = 1 or (v.ROW_TYPE_ID in (2, 4) and v.ID = "
               "(select max(x.ID) from VEDO x where x.FOR_MONTH = v.FOR_MONTH and x.ROW_TYPE_ID in (2, 4))))) "
               "or (v.ROW_TYPE_ID = 3 and v.FOR_MONTH = ?) "
               "order by v.DAT, v.ROW_TYPE_ID, v.ROW_TYPE_N"),
        {d1, d2, d1});
    for (const FbRow& r : rows) {
        Sheet s;
        s.id = r[0].toInt();
        s.forMonth = r[1].toDate();
        s.rowType = r[2].toInt();
        s.paid = r[3].toDate();
        s.correctedId = r[4].toInt();
        s.correctedMonth = r[5].toDate();
        s.producedId = r[6].toInt();
        // Only a correction that produced a replacement needs a date from elsewhere; others keep
        // producedSalaryPaid invalid.
        if (s.rowType == 3 && s.producedId) {
            // The newest salary sheet of the replacement's month gives the correction its date.
            const auto paid = QueryRows(t, QStringLiteral("select first 1 x.DAT from VEDO x join VEDO p on p.ID = ? "
                                                          "where x.FOR_MONTH = p.FOR_MONTH and x.ROW_TYPE_ID = 2 "
                                                          "order by x.ID desc"),
                                        {s.producedId});
            // With no salary sheet in that month, or one whose DAT is null, the date stays
            // invalid.
            if (!paid.empty()) s.producedSalaryPaid = paid[0][0].toDate();
        }
        m.sheets << s;
    }
    // Distinct fee months, sorted, of TYP = 1 fees paid in the month.
    for (const FbRow& r : QueryRows(t, QStringLiteral("select distinct FOR_MONTH from FEES where TYP = 1 and "
                                                      "FEES_DATE between ? and ? order by FOR_MONTH"),
                                    {d1, d2}))
        m.feeMonths << r[0].toDate();
    // The newest salary or replacement sheet with no DAT, for a FOR_MONTH from the previous
    // month's first day to this month's first day, is listed by name only.
    for (const FbRow& r : QueryRows(t, QStringLiteral("select v.ROW_TYPE_ID, v.FOR_MONTH from VEDO v where v.DAT is null "
                                                      "and v.FOR_MONTH between ? and ? and v.ID = (select max(x.ID) "
                                                      "from VEDO x where x.FOR_MONTH = v.FOR_MONTH and x.ROW_TYPE_ID in (2, 4)) "
                                                      "order by v.FOR_MONTH"),
                                    {d1.addMonths(-1), d1}))
        m.undated << sheetName(r[0].toInt(), r[1].toDate());
    return m;
}

Sources DatabaseSources(FbTransaction& t, const QDate& month)
{
    const QDate d1(month.year(), month.month(), 1);
    Sources s;
    // The closures hold `t` by reference, so the transaction must outlive the returned Sources.
    s.sheetSums = [&t, d1](int sheetId, const QDate& reference) { return sheetSums(t, d1, sheetId, reference); };
    s.feeSums = [&t, d1](const QDate& feeMonth) { return feeSums(t, d1, feeMonth); };
    return s;
}

QDate LatestPaidMonth(FbTransaction& t)
{
    // With no dated sheet, max(DAT) is null and today's month is used instead.
    const auto r = QueryRows(t, QStringLiteral("select max(DAT) from VEDO"));
    const QDate d = r.empty() ? QDate() : r[0][0].toDate();
    const QDate day = d.isValid() ? d : QDate::currentDate();
    return QDate(day.year(), day.month(), 1);
}

Company FormCompany(const CompanyRecord& c)
{
    return {c.bulstat, c.name, c.email, c.phone, c.gsm};
}

}   // namespace d6
