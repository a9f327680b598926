/*
 * Turns the month's FEES rows into declaration form 1 records. BuildD1FeeRecords counts the
 * month's working days once and wraps each row in a Fee view that reads its numbers. It drops rows
 * that declared() rejects, refuses a second row with the same EGN and insurance cipher, and builds
 * recordNoi for the Noi layout, record1517 otherwise. Both builders apply the contribution
 * mapping, then identity and fixed fields, then zero dependent format fields whose base fields
 * read zero.
 */
#include "d1_fees.h"

#include "db/errors.h"
#include "text/formats.h"

#include <QSet>

namespace {

const QString kAgency = QStringLiteral("907318264");

QString field(int n)
{
    return QStringLiteral("F%1").arg(n);
}

// Fee only borrows references to the month, the row and the calendar, so it lives for one loop
// pass.
struct Fee {
    const D1Month& month;
    const D1Fee& f;
    const D1Layout layout;
    const int w;   // working days of the month
    const D1WorkingDay& isWorkingDay;

    double v(const char* column) const { return Num(f.numbers, column); }
    int n(const char* column) const { return int(v(column)); }
    bool civil() const { return f.typ == kFeeCivilContract; }
    QDate d2() const { return month.d1.addMonths(1).addDays(-1); }
    bool declared() const
    {
        // Skipped rows and rows without positive INSURANCE_INCOME are never declared. A row of any
        // other kind is dropped, and a self-insured row needs SW6 above 0.
        if (f.mark == kD1Skip || v("INSURANCE_INCOME") <= 0) return false;
        if (!civil()) return f.typ == kFeeSelfInsurance && v("SW6") > 0;
        // In the Noi2017 layout a civil contract also needs INSIRANCES_ALL_W above 0.
        return layout != D1Layout::Noi2017 || v("INSIRANCES_ALL_W") > 0;
    }
    // Days of field 16.1 and of the time code.
    int days() const { return civil() ? n("WORK_DAYS") : w; }
    QString flag() const
    {
        // "1" only for a civil contract whose WORK_DAYS are neither 0 nor equal to DAYS.
        return civil() && n("WORK_DAYS") != n("DAYS") && n("WORK_DAYS") != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    QString timeCode() const
    {
        // Two digits of days and "00", with the flag in front before the Noi2017 layout: 12 of 22
        // days on a civil contract give "11200", or "1200" in Noi2017.
        const QString code = TwoDigits(days()) + QStringLiteral("00");
        return layout == D1Layout::Noi2017 ? code : flag() + code;
    }
    // The self-insured of the insurance types 35 and 182 declare their income in field 34.
    double field34() const
    {
        const int it = f.insuranceTypeId.toInt();
        return !civil() && (it == 35 || it == 182) ? v("INSURANCE_INCOME") : 0.0;
    }
    QString correction() const { return f.mark == kD1Correction ? QStringLiteral("1") : QStringLiteral("0"); }

    D1Draft record1517(const D1LayoutDef& def) const
    {
        D1Draft r(def);
        // The mapping goes in first; the setAmount calls below overwrite any mapped field they
        // share.
        r.applyMapping(f.mapping, f.numbers, false);
        FillD1Identity(r, month.d1, month.bulstat, f.who);
        r.set(QStringLiteral("F8"), f.insuranceCipher);
        if (civil()) {
            // The period is clipped to the month. It starts no earlier than the 1st, and it ends
            // once WORK_DAYS working days are reached, no later than the contract end or the
            // month's last day.
            const QDate start = std::max(f.contractFrom, month.d1);
            r.set(QStringLiteral("F9"), QString::number(start.day()));
            const QDate end = FeePeriodEnd(start, std::min(f.contractTo, d2()), n("WORK_DAYS"), isWorkingDay);
            r.set(QStringLiteral("F10"), QString::number(end.day()));
        }
        r.set(QStringLiteral("FN"), QStringLiteral("0"));
        r.set(QStringLiteral("F19"), timeCode());
        r.set(QStringLiteral("F20"), QString::number(days()));
        for (int k = 21; k <= 26; ++k) r.set(field(k), QStringLiteral("0"));
        r.set(QStringLiteral("F30"), QStringLiteral("0"));
        for (const char* k : {"F31", "F33", "F46", "F48", "F49", "F52", "F53"}) r.setAmount(QLatin1String(k), 0);
        r.setAmount(QStringLiteral("F36"), v("INSURANCE_INCOME"));
        r.setAmount(QStringLiteral("F50"), civil() ? 0.0 : v("TAXABLE_PART"));
        r.setAmount(QStringLiteral("F51"), civil() ? 0.0 : v("DOD"));
        r.setAmount(QStringLiteral("F54"), layout == D1Layout::Noi2015 ? field34() : 0.0);
        r.set(QStringLiteral("F55"), QStringLiteral("000"));
        r.set(QStringLiteral("F56"), correction());
        r.set(QStringLiteral("F57"), kAgency);

        r.zero({"F34", "F35"});   // the 2015 layout's field 19 is always zero here
        // When F37 and F38 both read zero, the time code and day count are reset to zeros of the
        // layout's length.
        if (r.isZero(QStringLiteral("F37")) && r.isZero(QStringLiteral("F38"))) {
            r.zero({"F42", "F41"});
            r.set(QStringLiteral("F19"), layout == D1Layout::Noi2017 ? QStringLiteral("0000") : QStringLiteral("00000"));
            r.set(QStringLiteral("F20"), QStringLiteral("0"));
        }
        if (r.isZero(QStringLiteral("F36"))) r.zero({"F43", "F44", "F45"});
        if (r.isZero(QStringLiteral("F46"))) r.zero({"F47"});
        if (r.isZero(QStringLiteral("F31"))) r.zero({"F32"});
        if (v("INSURANCE_INCOME") == 0) r.zero({"F39", "F40"});
        return r;
    }

    D1Draft recordNoi(const D1LayoutDef& def) const
    {
        D1Draft r(def);
        r.applyMapping(f.mapping, f.numbers, false);
        FillD1Identity(r, month.d1, month.bulstat, f.who);
        r.set(QStringLiteral("F12"), f.insuranceCipher);
        if (civil()) {
            r.set(QStringLiteral("F13"), QStringLiteral("1"));
            r.set(QStringLiteral("F14"), QStringLiteral("1"));
            // A contract worked on all its DAYS ends on the month's last day; otherwise the end is
            // found by counting working days from the 1st.
            const QDate end = n("WORK_DAYS") == n("DAYS") ? d2() : FeePeriodEnd(month.d1, d2(), n("WORK_DAYS"), isWorkingDay);
            r.set(QStringLiteral("F15"), QString::number(end.day()));
        } else {
            r.set(QStringLiteral("F13"), QStringLiteral("0"));
        }
        r.set(QStringLiteral("F24"), timeCode());
        r.set(QStringLiteral("F25"), QString::number(days()));
        for (const char* k : {"F26", "F27", "F28", "F29", "F42", "F44", "F58", "F60", "F62", "F64", "F66", "F68", "F70",
                              "F78", "F79", "F80", "F81", "F82", "F83", "F84", "F94"})
            r.set(QLatin1String(k), QStringLiteral("0"));
        for (const char* k : {"F30", "F31", "F32", "F33", "F40", "F41", "F54", "F56", "F85", "F86", "F88", "F89", "F91", "F92"})
            r.setAmount(QLatin1String(k), 0);
        r.setAmount(QStringLiteral("F36"), v("INSURANCE_INCOME"));
        r.set(QStringLiteral("F47"), f.insuranceCipher);
        // F48-F50 copy F13-F15 as they stand here, so those must be set first; a self-insured row
        // copies F14 and F15 as the constructor left them.
        r.set(QStringLiteral("F48"), r.get(QStringLiteral("F13")));
        r.set(QStringLiteral("F49"), r.get(QStringLiteral("F14")));
        r.set(QStringLiteral("F50"), r.get(QStringLiteral("F15")));
        r.setAmount(QStringLiteral("F51"), v("INSURANCE_INCOME"));
        r.setAmount(QStringLiteral("F90"), civil() ? 0.0 : v("TAXABLE_PART"));
        r.setAmount(QStringLiteral("F93"), field34());
        r.setAmount(QStringLiteral("F95"), civil() ? 0.0 : v("DOD"));
        r.set(QStringLiteral("F96"), correction());
        r.set(QStringLiteral("F97"), kAgency);

        // Read once, after F33 is written, and reused for the F43, F45 and F46 zeroing.
        const bool social = r.isZero(QStringLiteral("F33"));
        if (social) r.zero({"F34", "F35"});
        if (r.isZero(QStringLiteral("F37")) && r.isZero(QStringLiteral("F38"))) {
            r.zero({"F39", "F87"});
            r.set(QStringLiteral("F24"), QStringLiteral("00000"));
            r.set(QStringLiteral("F25"), QStringLiteral("0"));
        }
        if (social && r.isZero(QStringLiteral("F36"))) r.zero({"F43", "F45", "F46"});
        if (r.isZero(QStringLiteral("F56"))) r.zero({"F57"});
        if (r.isZero(QStringLiteral("F54")) && r.isZero(QStringLiteral("F85"))) r.zero({"F55"});
        if (r.isZero(QStringLiteral("F51"))) r.zero({"F52", "F53"});
        return r;
    }
};

}   // namespace

QDate FeePeriodEnd(const QDate& start, const QDate& limit, int workDays, const D1WorkingDay& isWorkingDay)
{
    int counted = 0;
    // The walk stops on the day the count reaches `workDays`: 3 working days from a Monday in a
    // plain week end on the Wednesday. A `workDays` of 0 or less returns `start` itself.
    for (QDate t = start; t <= limit; t = t.addDays(1)) {
        if (isWorkingDay(t)) ++counted;
        if (counted >= workDays) return t;
    }
    // Not enough working days before `limit` gives `limit`, or `start` when the range was empty.
    return limit < start ? start : limit;
}

D1Records BuildD1FeeRecords(const D1Month& month, const QVector<D1Fee>& fees, const D1WorkingDay& isWorkingDay)
{
    const D1Layout layout = month.layout();
    const D1LayoutDef& def = D1Def(layout);
    int w = 0;
    const QDate d2 = month.d1.addMonths(1).addDays(-1);
    // Counted once, this is the day count of every self-insured row of the month.
    for (QDate t = month.d1; t <= d2; t = t.addDays(1))
        if (isWorkingDay(t)) ++w;

    D1Records result;
    QHash<QString, QString> seen;   // person, month and insurance type -> the person's name
    for (const D1Fee& f : fees) {
        const Fee fee{month, f, layout, w, isWorkingDay};
        if (!fee.declared()) continue;
        // Uniqueness goes by trimmed EGN and insurance cipher only, and rows that declared()
        // rejected never enter it.
        const QString key = QStringLiteral("%1|%2").arg(f.who.egn.trimmed(), f.insuranceCipher);
        if (seen.contains(key))
            throw AppError(QStringLiteral("%1 има повече от една сума за %2 с вид осигурен %3!\r\n"
                                          "Декларацията приема един запис за лице, месец и вид осигурен.")
                               .arg(f.who.fullName(), MonthText(month.d1), f.insuranceCipher));
        seen.insert(key, f.who.fullName());
        const D1Draft r = layout == D1Layout::Noi ? fee.recordNoi(def) : fee.record1517(def);
        result.records.append(FinishD1Record(def, r.values(), result.warnings));
    }
    return result;
}
