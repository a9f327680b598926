/*
 * Keeps contribution amounts per payment type and regroups them. A ContributionTotals owns a list
 * of PaymentTypeTotal rows found by a linear search on paymentTypeId. addLine, addRow and
 * addTotals add into those rows, rounding to cents at each step. The free functions fold the rows
 * by payment code or by group for the orders and the recapitulation.
 */
#include "contribution_totals.h"

#include "text/text_utils.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

int SlotNumber(const QString& slotName)
{
    // Accepts "SE" or "SW" in any case, then one or two digits, with blanks allowed around them. "
    // se07 " gives 7, while "SW31", "SE0" and "SEX" give 0, which means no slot.
    static const QRegularExpression re(QStringLiteral("^\\s*S[EW](\\d{1,2})\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(slotName);
    if (!m.hasMatch()) return 0;
    const int n = m.captured(1).toInt();
    return n >= 1 && n <= 30 ? n : 0;
}

ContributionTotals::ContributionTotals(std::vector<PaymentTypeTotal> rows) : m_rows(std::move(rows)) {}

const PaymentTypeTotal* ContributionTotals::find(int paymentTypeId) const
{
    for (const PaymentTypeTotal& r : m_rows)
        if (r.paymentTypeId == paymentTypeId) return &r;
    return nullptr;
}

PaymentTypeTotal* ContributionTotals::findRow(int paymentTypeId)
{
    // Reuses the const search; casting the result back is allowed because this overload is only
    // reachable on a non-const object.
    return const_cast<PaymentTypeTotal*>(std::as_const(*this).find(paymentTypeId));
}

void ContributionTotals::addAmounts(int paymentTypeId, double sw, double se)
{
    PaymentTypeTotal* row = findRow(paymentTypeId);
    // An amount for a payment type with no row is dropped silently, because only addRow creates
    // rows.
    if (!row) return;
    row->sw = Round2(row->sw + sw);
    row->se = Round2(row->se + se);
    // sall is rebuilt from the rounded halves rather than added to, so after this call it equals
    // se + sw.
    row->sall = Round2(row->se + row->sw);
}

void ContributionTotals::addLine(const std::vector<RecapSlot>& map, const LineContributions& line, int sign)
{
    for (const RecapSlot& slot : map) {
        // Slot numbers are 1-based indices into the line's arrays, and 0 means nothing is taken
        // from that side. With sign -1 and slot sw = 3, the row gets -line.sw[2].
        const double sw = slot.sw > 0 ? sign * line.sw[size_t(slot.sw - 1)] : 0.0;
        const double se = slot.se > 0 ? sign * line.se[size_t(slot.se - 1)] : 0.0;
        addAmounts(slot.paymentTypeId, sw, se);
    }
}

void ContributionTotals::addRow(const PaymentTypeTotal& row)
{
    // For an existing type only sw and se are added and sall is rebuilt from them, so the incoming
    // sall is ignored. A new type keeps its own sall, only rounded.
    if (findRow(row.paymentTypeId)) {
        addAmounts(row.paymentTypeId, row.sw, row.se);
        return;
    }
    PaymentTypeTotal added = row;
    added.sw = Round2(row.sw);
    added.se = Round2(row.se);
    added.sall = Round2(row.sall);
    m_rows.push_back(added);
}

void ContributionTotals::addTotals(const ContributionTotals& other)
{
    for (const PaymentTypeTotal& r : other.rows()) addRow(r);
}

double ContributionTotals::sumSw() const
{
    double s = 0;
    for (const PaymentTypeTotal& r : m_rows) s = Round2(s + r.sw);
    return s;
}

double ContributionTotals::sumSe() const
{
    double s = 0;
    for (const PaymentTypeTotal& r : m_rows) s = Round2(s + r.se);
    return s;
}

double ContributionTotals::sumAll() const
{
    double s = 0;
    for (const PaymentTypeTotal& r : m_rows) s = Round2(s + r.sall);
    return s;
}

std::vector<PaymentCodeTotal> TotalsByPaymentCode(const ContributionTotals& totals)
{
    std::map<QString, PaymentCodeTotal> byCode;
    for (const PaymentTypeTotal& r : totals.rows()) {
        // Keys are trimmed codes, so codes differing only in blanks merge, and the map yields them
        // in ascending order.
        PaymentCodeTotal& c = byCode[r.cipher.trimmed()];
        c.cipher = r.cipher.trimmed();
        // The account and short name come from the first row of that code where they are not
        // blank.
        if (c.acc.isEmpty()) c.acc = r.acc.trimmed();
        if (c.shortName.isEmpty()) c.shortName = r.shortName.trimmed();
        c.sall = Round2(c.sall + r.sall);
    }
    std::vector<PaymentCodeTotal> out;
    for (auto& [code, total] : byCode) out.push_back(total);
    return out;
}

std::vector<RecapGroup> GroupRecap(const ContributionTotals& totals, bool byCode, bool dropEmpty)
{
    std::map<std::pair<int, QString>, RecapGroup> groups;  // GR ascending, or codes ascending
    for (const PaymentTypeTotal& r : totals.rows()) {
        // Both groupings share one map. By code the key is (0, code); otherwise it is (group,
        // empty), so each grouping sorts on its own field.
        const std::pair<int, QString> key = byCode ? std::pair(0, r.cipher.trimmed()) : std::pair(r.group, QString());
        RecapGroup& g = groups[key];
        g.key = byCode ? r.cipher.trimmed() : QString::number(r.group);
        g.sw = Round2(g.sw + r.sw);
        g.se = Round2(g.se + r.se);
        g.sall = Round2(g.sall + r.sall);
        // With dropEmpty, a row whose sall rounds to zero is left out of the list, but its sw and
        // se still count in the group's totals.
        if (!dropEmpty || Round2(r.sall) != 0.0) g.rows.push_back(r);
    }
    std::vector<RecapGroup> out;
    for (auto& [key, g] : groups) {
        // A group is skipped when its total rounds to zero or all of its rows were left out, even
        // if its sw and se are not zero.
        if (dropEmpty && (Round2(g.sall) == 0.0 || g.rows.empty())) continue;
        out.push_back(std::move(g));
    }
    return out;
}
