#include "d6_store.h"

#include "text/formats.h"
#include "text/text_utils.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace d6 {

namespace {

QDate monthEnd(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// The amount columns of a payroll line or fee that the contribution map may name.
QStringList amountColumns()
{
    QStringList names;
    for (const char* prefix : {"SE", "SW"})
        for (int n = 1; n <= 30; ++n) names << QLatin1String(prefix) + QString::number(n);
    return names;
}

// Payment type -> its group, for the version of the payment codes in force on `day`.
QHash<int, int> paymentGroups(FbTransaction& t, const QDate& day)
{
    QHash<int, int> groups;
    const auto rows = QueryRows(
        t, QStringLiteral("select l.PAYMENT_TYPE_ID, pt.GR from PAY_TYPE_CIPHERS_L l "
                          "join PAYMENT_TYPES pt on pt.ID = l.PAYMENT_TYPE_ID "
                          "where l.PAY_TYPE_CIPHERS_ID = (select first 1 h.ID from PAY_TYPE_CIPHERS h "
                          "where h.FROM_DATE <= ? order by h.FROM_DATE desc, h.ID desc)"),
        {day});
    for (const FbRow& r : rows)
        if (!r[1].isNull() && GroupIndex(r[1].toInt()) >= 0) groups.insert(r[0].toInt(), r[1].toInt());
    return groups;
}

struct RecapLine {
    QString sw, se;
    int group = 0;
};

// The contribution map's lines of one kind of insured person that fall into a declared group.
QVector<RecapLine> recapLines(FbTransaction& t, const QDate& day, const QVariant& insuranceType,
                              const QHash<int, int>& groups)
{
    QVector<RecapLine> lines;
    if (insuranceType.isNull()) return lines;
    const auto rows = QueryRows(t, QStringLiteral("select SW, SE, PAYMENT_TYPE_ID from GET_RECAP_F(?, ?)"), {day, insuranceType});
    for (const FbRow& r : rows) {
        const auto g = groups.constFind(r[2].toInt());
        if (r[2].isNull() || g == groups.constEnd()) continue;
        lines << RecapLine{r[0].toString().trimmed().toUpper(), r[1].toString().trimmed().toUpper(), g.value()};
    }
    return lines;
}

// Adds the named amount columns of `sums` (column -> amount) into the groups, rounding each addition.
void addLines(GroupSums& into, const QVector<RecapLine>& lines, const QHash<QString, double>& sums)
{
    for (const RecapLine& l : lines) {
        const int i = GroupIndex(l.group);
        for (const QString& column : {l.sw, l.se})
            if (!column.isEmpty()) into[i] = Round2(into[i] + sums.value(column));
    }
}

// Per kind of insured person, the sums of every amount column (and tax) of a query's rows.
QString sumsSelect(const QString& prefix, const QStringList& extra)
{
    QStringList parts;
    for (const QString& c : amountColumns() + extra) parts << QStringLiteral("sum(%1%2)").arg(prefix, c);
    return parts.join(QStringLiteral(", "));
}

QHash<QString, double> rowSums(const FbRow& r, const QStringList& names, int from)
{
    QHash<QString, double> sums;
    for (int i = 0; i < names.size(); ++i) sums.insert(names[i], r[from + i].toDouble());
    return sums;
}

GroupSums sheetSums(FbTransaction& t, const QHash<int, int>& groups, int sheetId, const QDate& reference)
{
    const QStringList names = amountColumns() + QStringList{QStringLiteral("DOD"), QStringLiteral("CORR_DOD")};
    const auto rows = QueryRows(t, QStringLiteral("select INSURANCE_TYPE_ID, ") + sumsSelect(QString(), {QStringLiteral("DOD"), QStringLiteral("CORR_DOD")}) +
                                       QStringLiteral(" from MONTH_DATA where VEDO_ID = ? group by INSURANCE_TYPE_ID"),
                                {sheetId});
    GroupSums sums{};
    const int tax = GroupIndex(-1);
    for (const FbRow& r : rows) {
        const QHash<QString, double> values = rowSums(r, names, 1);
        addLines(sums, recapLines(t, reference, r[0], groups), values);
        sums[tax] = Round2(sums[tax] + values.value(QStringLiteral("DOD")));
        sums[tax] = Round2(sums[tax] + values.value(QStringLiteral("CORR_DOD")));
    }
    return sums;
}

GroupSums feeSums(FbTransaction& t, const QHash<int, int>& groups, const QDate& month, const QDate& feeMonth)
{
    const QStringList names = amountColumns();
    const auto rows = QueryRows(t, QStringLiteral("select fc.INSURANCE_TYPE_ID, ") + sumsSelect(QStringLiteral("f."), {}) +
                                       QStringLiteral(" from FEES f join FEE_CONTRACTS fc on fc.ID = f.FEE_CONTRACT_ID "
                                                      "where f.TYP = 1 and f.FEES_DATE between ? and ? and f.FOR_MONTH = ? "
                                                      "group by fc.INSURANCE_TYPE_ID"),
                                {month, monthEnd(month), feeMonth});
    GroupSums sums{};
    for (const FbRow& r : rows) addLines(sums, recapLines(t, month, r[0], groups), rowSums(r, names, 1));
    return sums;
}

QString sheetName(int rowType, const QDate& forMonth)
{
    return (rowType == 4 ? QStringLiteral("Заплати след корекция за ") : QStringLiteral("Заплати за ")) + MonthText(forMonth);
}

}   // namespace

MonthData LoadMonth(FbTransaction& t, const QDate& month)
{
    const QDate d1(month.year(), month.month(), 1);
    const QDate d2 = monthEnd(d1);
    MonthData m;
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
        if (s.rowType == 3 && s.producedId) {
            // The newest salary sheet of the replacement's month gives the correction its date.
            const auto paid = QueryRows(t, QStringLiteral("select first 1 x.DAT from VEDO x join VEDO p on p.ID = ? "
                                                          "where x.FOR_MONTH = p.FOR_MONTH and x.ROW_TYPE_ID = 2 "
                                                          "order by x.ID desc"),
                                        {s.producedId});
            if (!paid.empty()) s.producedSalaryPaid = paid[0][0].toDate();
        }
        m.sheets << s;
    }
    for (const FbRow& r : QueryRows(t, QStringLiteral("select distinct FOR_MONTH from FEES where TYP = 1 and "
                                                      "FEES_DATE between ? and ? order by FOR_MONTH"),
                                    {d1, d2}))
        m.feeMonths << r[0].toDate();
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
    auto groups = std::make_shared<QHash<int, int>>(paymentGroups(t, d1));
    Sources s;
    s.sheetSums = [&t, groups](int sheetId, const QDate& reference) { return sheetSums(t, *groups, sheetId, reference); };
    s.feeSums = [&t, groups, d1](const QDate& feeMonth) { return feeSums(t, *groups, d1, feeMonth); };
    return s;
}

QDate LatestPaidMonth(FbTransaction& t)
{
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
