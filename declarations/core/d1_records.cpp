/*
 * Turns each marked person of a month's payroll into form 1 records. Each person gets a main
 * record, a type "27" record when M222P1 is positive and a type "28" record when SE30 is positive.
 * Line bundles the month, the person and the layout, and reads payroll columns by name. Each
 * record kind has one builder for the 2007-2014 layout and one shared by the 2015 and 2017
 * layouts, all filling a D1Draft by field name. FinishD1Record then removes quotes, cuts values to
 * their lengths and checks that they fit Windows-1251.
 */
#include "d1_records.h"

#include "db/errors.h"
#include "text/codepage.h"
#include "text/formats.h"
#include "text/text_utils.h"

namespace {

// Written into the last field of every record: F57, or F97 in the 2007-2014 layout.
const QString kAgency = QStringLiteral("907318264");

// Field name from a number, e.g. field(9) gives "F9"; used to fill runs of consecutive fields.
QString field(int n)
{
    return QStringLiteral("F%1").arg(n);
}

// Holds only references. It is built for one person inside BuildD1Records' loop and must not
// outlive month or p.
struct Line {
    const D1Month& month;
    const D1Person& p;
    const D1Layout layout;

    double v(const char* column) const { return Num(p.line, column); }
    // Rounds a column with roundx(0, ...), so day counts are whole before they are added up.
    int n(const char* column) const { return int(roundx(0, v(column))); }
    // Compares the trimmed cipher, so padded values such as "16 " still match.
    bool is(const char* cipher) const { return p.insuranceCipher.trimmed() == QLatin1String(cipher); }
    QString correction() const { return p.mark == kD1Correction ? QStringLiteral("1") : QStringLiteral("0"); }

    // K: the summed-time days of insurance type 16 (its hours in SW29 over the daily hours).
    int summedDays() const { return int(roundx(0, v("SW29") / p.dailyHours)); }
    // Insurance type 16 takes its working days from the summed hours; every other type takes the
    // WORK_DAYS column.
    int workDays16() const { return is("16") ? summedDays() : n("WORK_DAYS"); }
    int otherDays() const
    {
        return n("LEAVE_DAYS_P") + n("SICK_DAYS") + n("MOTHER_DAYS") + n("NOPAY_MOTHER_DAYS") + n("LEAVE_DAYS_NP_ZOV") +
               n("SICK_WORK_ACC_DAYS") + n("PROF_SICK_DAYS") + n("SICK_DAYS_E");
    }

    // Field 16: the days of the month with the legal and the contract's daily hours.
    QString timeCode() const
    {
        // Days, then the legal hours, then the contract's daily hours formatted with "0". Type 10
        // writes "00" instead of both hour parts. Example: 20 days at 8 legal hours give "20" +
        // "8" + the daily hours, and a type 10 person with 20 days gets "2000".
        const bool summed = layout != D1Layout::Noi && is("16");
        const int days = (summed ? summedDays() : n("WORK_DAYS")) + otherDays();
        // Legal hours outside 1-7 are written as 8.
        const QString law = p.lawHours >= 1 && p.lawHours <= 7 ? QString::number(p.lawHours) : QStringLiteral("8");
        const QString code = TwoDigits(days) + (is("10") ? QStringLiteral("00")
                                                         : law + FormatFloat(QStringLiteral("0"), p.dailyHours));
        if (layout == D1Layout::Noi2017) return code;
        // Full-month test for the earlier layouts. It uses WORK_DAYS even for type 16, and a full
        // month puts "0" in front of the code while any other month puts "1".
        const bool fullMonth = n("WORK_DAYS") + otherDays() == n("DAYS");
        return (fullMonth ? QStringLiteral("0") : QStringLiteral("1")) + code;
    }

    double hoursWorked() const
    {
        // Type 16 outside the 2007-2014 layout counts the SW29 hours plus paid leave days times
        // the daily hours. Otherwise the hours are (work days + paid leave days) × daily hours +
        // extraordinary hours. Example: (20 + 2) × 8 + 4 = 180.
        if (layout != D1Layout::Noi && is("16")) return roundx(0, v("SW29") + v("LEAVE_DAYS_P") * p.dailyHours);
        return roundx(0, (v("WORK_DAYS") + v("LEAVE_DAYS_P")) * p.dailyHours + v("EXTRAORD_WORK_HOURS"));
    }

    // Field 13 of insurance type 16: the length of the accounting period and the month's place in it.
    QString summedTimeCode() const
    {
        // A month with no accounting period set gets "0".
        if (month.sumMonths <= 0) return QStringLiteral("0");
        const QDate& d = month.d1;
        // Months since the period's start, counted as year × 12 + month. Example: a 3-month period
        // starting in January, in May of the same year, gives since = 4, then 4 % 3 + 1 = 2, so
        // the code is "32".
        const int since = d.year() * 12 + d.month() - month.sumStartYear * 12 - month.sumStartMonth;
        // A month before the first period has no place in one, whatever the remainder says.
        if (since < 0) return QStringLiteral("0");
        return QString::number(month.sumMonths) + QString::number(since % month.sumMonths + 1);
    }

    double proratedResDp2() const
    {
        // Splits RES_DP_2 by the share of MOTHER_DAYS. Example: 100 with 10 mother days and 10
        // working mother days gives 100 × 10 / 20 = 50.
        if (v("WORK_MOTHER_DAYS") != 0)
            return roundx(2, v("RES_DP_2") * v("MOTHER_DAYS") / (v("MOTHER_DAYS") + v("WORK_MOTHER_DAYS")));
        return v("RES_DP_2");
    }

    // The ceiling rule and the zero-income rule of insurance type 10 on the fields 16.1,
    // 16.4 and 16.А (named per layout).
    void dayRules(D1Draft& r, const QString& f161, const QString& f164, const QString& f16a) const
    {
        // Needs month.maxInsurable, which BuildD1Records requires before any record is built. The
        // callers run this after setting the day fields, so its values replace theirs.
        if (v("INS_SUM_BASE_CONTRACT") >= *month.maxInsurable) {
            r.set(f16a, QStringLiteral("0"));
            r.setCount(f164, v("LEAVE_DAYS_NP_ZOV") + v("SICK_DAYS_E"));
        } else {
            r.setCount(f16a, v("SICK_DAYS_E"));
            r.setCount(f164, v("LEAVE_DAYS_NP_ZOV"));
        }
        const double worked = v("WORK_DAYS") + v("LEAVE_DAYS_P");
        // A type 10 person with no insurable gross who still worked or had paid leave gets 0 in
        // 16.1 and 16.А, and all those days plus SICK_DAYS_E move into 16.4.
        if (is("10") && roundx(2, v("BASE_BRUTO")) == 0 && worked > 0) {
            r.set(f161, QStringLiteral("0"));
            r.set(f16a, QStringLiteral("0"));
            r.setCount(f164, worked + v("SICK_DAYS_E"));
        }
    }

    void head(D1Draft& r) const { FillD1Identity(r, month.d1, month.bulstat, p.who); }

    bool hasMoney() const
    {
        // Only decides whether a person left without a main record goes into the warning. Any
        // non-zero sum column, SE1-SE30 or SW1-SW30 counts.
        for (const char* c : {"BRUTO", "BASE_BRUTO", "BASE_SOCIAL", "TAX_WITH_DOD", "DOD", "CORR_DOD"})
            if (v(c) != 0) return true;
        for (int i = 1; i <= 30; ++i)
            if (p.line.value(QStringLiteral("SE%1").arg(i)) != 0 || p.line.value(QStringLiteral("SW%1").arg(i)) != 0)
                return true;
        return false;
    }

    // ---- layouts noi2015 and noi2017 (shared field names; FN and F33-F35 in one of them)

    D1Draft main1517(const D1LayoutDef& def) const
    {
        D1Draft r(def);
        // The mapping runs first, so the explicit sets below take the place of what it put into
        // the same fields.
        r.applyMapping(p.mainMapping, p.line, false);
        head(r);
        r.set(QStringLiteral("F8"), p.insuranceCipher.trimmed());
        // Periods fill F9-F18; missing entries of p.periods become empty strings through value(i).
        for (int i = 0; i < 10; ++i) r.set(field(9 + i), p.periods.value(i));
        r.set(QStringLiteral("FN"), QString::number(p.terminationCode));
        r.set(QStringLiteral("F19"), timeCode());
        r.setCount(QStringLiteral("F20"), workDays16() + n("LEAVE_DAYS_P"));
        r.setCount(QStringLiteral("F21"), v("SICK_DAYS") + v("SICK_WORK_ACC_DAYS") + v("PROF_SICK_DAYS"));
        r.setCount(QStringLiteral("F22"), v("MOTHER_DAYS") + v("NOPAY_MOTHER_DAYS"));
        r.setCount(QStringLiteral("F25"), hoursWorked());
        r.setCount(QStringLiteral("F26"), v("EXTRAORD_WORK_HOURS"));
        r.set(QStringLiteral("F27"), p.categoryCipher);
        r.set(QStringLiteral("F28"), p.kidCipher);
        r.set(QStringLiteral("F29"), month.napNumber);
        r.set(QStringLiteral("F30"), is("16") ? summedTimeCode() : QStringLiteral("0"));
        // Sick-pay base plus the prorated RES_DP_2 share, rounded to cents.
        r.setAmount(QStringLiteral("F31"), roundx(2, v("BASE_SICK_SUM_E") + proratedResDp2()));
        r.setAmount(QStringLiteral("F33"), v("BASE_SOCIAL"));
        r.setAmount(QStringLiteral("F36"), v("BASE_BRUTO"));
        r.setAmount(QStringLiteral("F46"), roundx(2, v("BASE_LEAVE_NP_ZOV") - v("SW30")));
        r.setAmount(QStringLiteral("F48"), v("BRUTO"));
        r.setAmount(QStringLiteral("F50"), v("TAX_WITH_DOD"));
        r.setAmount(QStringLiteral("F51"), roundx(2, v("DOD") + v("CORR_DOD")));
        r.setAmount(QStringLiteral("F52"), v("PW30"));
        r.setAmount(QStringLiteral("F53"), 0);
        r.setAmount(QStringLiteral("F54"), v("RES_DP_1"));
        tail1517(r);
        // These type overrides come before the zeroing below, because a cleared F48 makes F49
        // zero.
        if (is("5")) {
            for (const char* f : {"F27", "F28", "F29"}) r.set(QLatin1String(f), QString());
            r.setAmount(QStringLiteral("F48"), 0);
        }
        if (is("10")) {
            r.set(QStringLiteral("F25"), QStringLiteral("0"));
            r.setAmount(QStringLiteral("F48"), 0);
        }
        dayRules(r, QStringLiteral("F20"), QStringLiteral("F23"), QStringLiteral("F24"));

        // Zeroes dependent fields whose base amount ended up zero, after every override and
        // dayRules have run.
        if (r.isZero(QStringLiteral("F31"))) r.zero({"F32"});
        if (r.isZero(QStringLiteral("F46"))) r.zero({"F47"});
        if (is("10") || n("M7") == 1 || r.isZero(QStringLiteral("F48"))) r.zero({"F49"});
        // The 2017 layout has no F33-F35, so its zeroing depends on F36 and BASE_BRUTO alone.
        if (layout == D1Layout::Noi2017) {
            if (r.isZero(QStringLiteral("F36"))) r.zero({"F37", "F38", "F41", "F42", "F43", "F44", "F45"});
            if (roundx(2, v("BASE_BRUTO")) == 0) r.zero({"F39", "F40"});
        } else {
            const bool social = r.isZero(QStringLiteral("F33")), bruto = r.isZero(QStringLiteral("F36"));
            if (social) r.zero({"F34", "F35"});
            if (bruto) r.zero({"F37", "F38", "F41", "F42"});
            if (roundx(2, v("BASE_SOCIAL")) == 0 && roundx(2, v("BASE_BRUTO")) == 0) r.zero({"F39", "F40"});
            if (social && bruto) r.zero({"F43", "F44", "F45"});
        }
        return r;
    }

    void tail1517(D1Draft& r) const
    {
        // Common ending of every record in the two later layouts: "000", the correction flag and
        // the value of kAgency.
        r.set(QStringLiteral("F55"), QStringLiteral("000"));
        r.set(QStringLiteral("F56"), correction());
        r.set(QStringLiteral("F57"), kAgency);
    }

    // Fields of the "27" and "28" records that are zero counts or amounts.
    void zeroCounts1517(D1Draft& r) const
    {
        // The "27" and "28" records declare no days or hours of their own: counts, FN, F30 and the
        // main amounts start at zero.
        for (int f = 20; f <= 26; ++f) r.set(field(f), QStringLiteral("0"));
        r.set(QStringLiteral("FN"), QStringLiteral("0"));
        r.set(QStringLiteral("F30"), QStringLiteral("0"));
        for (const char* f : {"F31", "F33", "F46", "F48", "F50", "F51", "F52", "F53", "F54"}) r.setAmount(QLatin1String(f), 0);
        tail1517(r);
    }

    D1Draft compensation1517(const D1LayoutDef& def, const D1Draft& main) const
    {
        D1Draft r(def);
        // Copies from the main record through copyFrom(main, 7), then zeroCounts1517 clears the
        // counts. Only after that do F19, F20 and F36 get this record's own values.
        r.copyFrom(main, 7);
        r.set(QStringLiteral("F8"), QStringLiteral("27"));
        zeroCounts1517(r);
        // Example: 30 days give "3088" in 2017 and "03088" in 2015-2016.
        const QString days = TwoDigits(n("DAYS")) + QStringLiteral("88");
        r.set(QStringLiteral("F19"), layout == D1Layout::Noi2017 ? days : QStringLiteral("0") + days);
        r.setCount(QStringLiteral("F20"), v("DAYS"));
        r.setAmount(QStringLiteral("F36"), v("BASE_PENSION"));
        // This mapping runs last, unlike the main record's, so its values win over the ones set
        // above.
        r.applyMapping(p.compensationMapping, p.line, true);
        return r;
    }

    D1Draft unpaid1517(const D1LayoutDef& def, const D1Draft& main) const
    {
        D1Draft r(def);
        r.copyFrom(main, 7);
        r.set(QStringLiteral("F8"), QStringLiteral("28"));
        // Unpaid-leave periods take the place of the insured ones copied from the main record.
        for (int i = 0; i < 10; ++i) r.set(field(9 + i), p.unpaidPeriods.value(i));
        zeroCounts1517(r);
        r.set(QStringLiteral("F19"), layout == D1Layout::Noi2017 ? QStringLiteral("0000") : QStringLiteral("00000"));
        // Every format field is cleared first, so the F47 set below is not lost.
        for (const D1Field& f : def.fields())
            if (!f.format.isEmpty()) r.setAmount(f.name, 0);
        r.setAmount(QStringLiteral("F36"), 0);
        r.setAmount(QStringLiteral("F46"), v("SW30"));
        r.setAmount(QStringLiteral("F47"), v("PE17"));
        return r;
    }

    // ---- layout noi (2007-2014)

    void constantsNoi(D1Draft& r, bool invalid) const
    {
        // Fixed zero values shared by the three 2007-2014 record kinds.
        for (const char* f : {"F29", "F42", "F44", "F58", "F60", "F62", "F64", "F66", "F68", "F70", "F78", "F80", "F81",
                              "F82", "F83", "F84", "F94"})
            r.set(QLatin1String(f), QStringLiteral("0"));
        for (const char* f : {"F30", "F31", "F32", "F33", "F40", "F41", "F51", "F54", "F56", "F85", "F86", "F88", "F90",
                              "F91", "F92", "F93", "F95"})
            r.setAmount(QLatin1String(f), 0);
        // F79 carries INVALID only when invalid is true; the unpaid record passes false and gets
        // 0.
        r.setCount(QStringLiteral("F79"), invalid ? v("INVALID") : 0);
        r.set(QStringLiteral("F96"), correction());
        r.set(QStringLiteral("F97"), kAgency);
    }

    void periodsNoi(D1Draft& r, const QStringList& periods) const
    {
        for (int i = 0; i < 10; ++i) r.set(field(14 + i), periods.value(i));
        // F13 is "0" when the first period has no start day, as for a continuing one, and "1"
        // otherwise.
        r.set(QStringLiteral("F13"), r.get(QStringLiteral("F14")).isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void copyStartNoi(D1Draft& r) const
    {
        // Copies F13-F15, so it must run after periodsNoi and after any change to F13.
        r.set(QStringLiteral("F48"), r.get(QStringLiteral("F13")));
        r.set(QStringLiteral("F49"), r.get(QStringLiteral("F14")));
        r.set(QStringLiteral("F50"), r.get(QStringLiteral("F15")));
    }

    D1Draft mainNoi(const D1LayoutDef& def) const
    {
        D1Draft r(def);
        r.applyMapping(p.mainMapping, p.line, false);
        // Read before anything else is set, so it shows only whether the mapping itself filled
        // F89.
        const bool taxedAfterMapping = !r.isZero(QStringLiteral("F89"));
        head(r);
        r.set(QStringLiteral("F12"), p.insuranceCipher.trimmed());
        periodsNoi(r, p.periods);
        constantsNoi(r, true);
        r.set(QStringLiteral("F24"), timeCode());
        r.setCount(QStringLiteral("F25"), v("WORK_DAYS") + v("LEAVE_DAYS_P"));
        r.setCount(QStringLiteral("F26"), v("SICK_DAYS"));
        r.setCount(QStringLiteral("F27"), v("MOTHER_DAYS") + v("NOPAY_MOTHER_DAYS"));
        r.setAmount(QStringLiteral("F33"), v("BASE_SOCIAL"));
        r.setAmount(QStringLiteral("F36"), v("BASE_BRUTO"));
        r.set(QStringLiteral("F47"), p.insuranceCipher.trimmed());
        copyStartNoi(r);
        r.setAmount(QStringLiteral("F51"), roundx(2, v("BASE_BRUTO") + v("BASE_SOCIAL")));
        r.setAmount(QStringLiteral("F54"), v("BASE_SICK_SUM_E"));
        r.setAmount(QStringLiteral("F56"), roundx(2, v("BASE_LEAVE_NP_ZOV") - v("SW30")));
        r.set(QStringLiteral("F71"), month.napNumber);
        r.set(QStringLiteral("F72"), p.kidCipher);
        r.set(QStringLiteral("F73"), p.categoryCipher);
        r.setCount(QStringLiteral("F81"), v("SICK_WORK_ACC_DAYS"));
        r.setCount(QStringLiteral("F82"), v("PROF_SICK_DAYS"));
        r.setCount(QStringLiteral("F83"), hoursWorked());
        r.setCount(QStringLiteral("F84"), v("EXTRAORD_WORK_HOURS"));
        r.setAmount(QStringLiteral("F85"), proratedResDp2());
        r.setAmount(QStringLiteral("F86"), v("FROM_SUM_NOI_SICK"));
        r.setAmount(QStringLiteral("F88"), v("BRUTO"));
        r.setAmount(QStringLiteral("F90"), v("TAX_WITH_DOD"));
        r.setAmount(QStringLiteral("F91"), v("VOLUNTARY_INS"));
        r.setAmount(QStringLiteral("F93"), v("RES_DP_1"));
        r.setAmount(QStringLiteral("F95"), roundx(2, v("DOD") + v("CORR_DOD")));
        r.set(QStringLiteral("F80"), taxedAfterMapping ? QStringLiteral("1") : QStringLiteral("0"));
        if (is("5")) {
            for (const char* f : {"F71", "F72", "F73"}) r.set(QLatin1String(f), QString());
            r.setAmount(QStringLiteral("F88"), 0);
        }
        if (is("10")) {
            r.set(QStringLiteral("F83"), QStringLiteral("0"));
            r.setAmount(QStringLiteral("F88"), 0);
        }
        dayRules(r, QStringLiteral("F25"), QStringLiteral("F28"), QStringLiteral("F94"));

        // A zero F48 or F88 clears the flag even when the mapping filled F89.
        if (r.isZero(QStringLiteral("F88"))) r.set(QStringLiteral("F80"), QStringLiteral("0"));
        const bool social = r.isZero(QStringLiteral("F33")), bruto = r.isZero(QStringLiteral("F36"));
        if (social) r.zero({"F34", "F35"});
        if (bruto) r.zero({"F37", "F38", "F39", "F87"});
        if (social && bruto) r.zero({"F43", "F45", "F46"});
        if (r.isZero(QStringLiteral("F51"))) r.zero({"F52", "F53"});
        if (r.isZero(QStringLiteral("F54")) && r.isZero(QStringLiteral("F85"))) r.zero({"F55"});
        if (r.isZero(QStringLiteral("F56"))) r.zero({"F57"});
        if (is("10") || n("M7") == 1 || r.isZero(QStringLiteral("F88"))) r.zero({"F89"});
        return r;
    }

    D1Draft compensationNoi(const D1LayoutDef& def, const D1Draft& main) const
    {
        D1Draft r(def);
        // Copies from the main record through copyFrom(main, 11) and copies F74-F77 one by one.
        r.copyFrom(main, 11);
        for (int f = 74; f <= 77; ++f) r.set(field(f), main.get(field(f)));
        r.set(QStringLiteral("F12"), QStringLiteral("27"));
        r.set(QStringLiteral("F13"), QStringLiteral("0"));
        constantsNoi(r, true);
        // Example: 31 days give "03188".
        r.set(QStringLiteral("F24"), QStringLiteral("0") + TwoDigits(n("DAYS")) + QStringLiteral("88"));
        r.setCount(QStringLiteral("F25"), v("DAYS"));
        for (const char* f : {"F26", "F27", "F28", "F47"}) r.set(QLatin1String(f), QStringLiteral("0"));
        r.setAmount(QStringLiteral("F36"), v("BASE_PENSION"));
        // F48 repeats F13, which is "0" here.
        r.set(QStringLiteral("F48"), r.get(QStringLiteral("F13")));
        r.applyMapping(p.compensationMapping, p.line, true);
        return r;
    }

    D1Draft unpaidNoi(const D1LayoutDef& def, const D1Draft& main) const
    {
        D1Draft r(def);
        r.copyFrom(main, 11);
        for (int f = 74; f <= 77; ++f) r.set(field(f), main.get(field(f)));
        r.set(QStringLiteral("F12"), QStringLiteral("28"));
        periodsNoi(r, p.unpaidPeriods);
        constantsNoi(r, false);
        r.set(QStringLiteral("F24"), QStringLiteral("00000"));
        for (const char* f : {"F25", "F26", "F27", "F28"}) r.set(QLatin1String(f), QStringLiteral("0"));
        for (const D1Field& f : def.fields())
            if (!f.format.isEmpty()) r.setAmount(f.name, 0);
        r.setAmount(QStringLiteral("F36"), 0);
        // F47 repeats the record type "28" where the main record has the insurance cipher.
        r.set(QStringLiteral("F47"), QStringLiteral("28"));
        copyStartNoi(r);
        r.setAmount(QStringLiteral("F56"), v("SW30"));
        r.setAmount(QStringLiteral("F57"), v("PE17"));
        return r;
    }
};

}   // namespace

QString TwoDigits(int n)
{
    // Pads only 0-9: 7 gives "07", 12 gives "12", and a negative number stays unpadded.
    return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QStringList FinishD1Record(const D1LayoutDef& def, const QStringList& values, QStringList& warnings)
{
    QStringList out = values;
    // Only positions the layout defines are processed; any extra values pass through unchanged.
    for (int i = 0; i < out.size() && i < def.size(); ++i) {
        const D1Field& f = def.fields()[i];
        // Quotes are removed only from quoted fields, because they would break the file's quoting;
        // a warning with the field's caption goes to warnings.
        if (f.quoted && out[i].contains(QLatin1Char('"'))) {
            warnings.append(QStringLiteral("Премахнати са кавички от поле %1: %2").arg(def.caption(i), out[i]));
            out[i].remove(QLatin1Char('"'));
        }
        // Cut after the quotes are removed, so the quotes don't count toward the length.
        out[i] = out[i].left(f.length);
        // The file is in Windows-1251: a letter it has not is refused here, where the field is known.
        QChar bad;
        if (!Win1251::canEncode(out[i], &bad))
            throw AppError(Win1251::unsupportedCharMessage(bad) + QStringLiteral("\r\nПоле %1: %2").arg(def.caption(i), out[i]));
    }
    return out;
}

D1Records BuildD1Records(const D1Month& month, const QVector<D1Person>& persons)
{
    // Checked before any person, because dayRules reads this value for every main record.
    if (!month.maxInsurable)
        throw AppError(QStringLiteral("Няма въведен максимален осигурителен доход към %1!").arg(FormatDate(month.d1)));
    const D1Layout layout = month.layout();
    const D1LayoutDef& def = D1Def(layout);
    const QString code = layout == D1Layout::Noi ? QStringLiteral("F24") : QStringLiteral("F19");
    // A main record with no days starts its time code with a zero day count. In 2017 that is "00";
    // in the earlier layouts it is "1" + "00", since the full-month prefix is then "1".
    const QString noDays = layout == D1Layout::Noi2017 ? QStringLiteral("00") : QStringLiteral("100");

    D1Records result;
    QStringList withoutDays;
    for (const D1Person& p : persons) {
        // Skipped people get no records at all; correction marks only change the correction field.
        if (p.mark == kD1Skip) continue;
        const Line line{month, p, layout};
        // summedDays divides the SW29 hours by dailyHours, so a type 16 person needs daily hours
        // above zero.
        if (line.is("16") && p.dailyHours <= 0)
            throw AppError(QStringLiteral("%1 е с вид осигурен 16, но без часове на работния ден по договор!")
                               .arg(p.who.fullName()));
        const D1Draft main = layout == D1Layout::Noi ? line.mainNoi(def) : line.main1517(def);
        // The main record is dropped when there are no days, and the person is named in the
        // warning if any money column is non-zero.
        if (main.get(code).startsWith(noDays)) {
            if (line.hasMoney()) withoutDays.append(p.who.fullName());
        } else {
            result.records.append(FinishD1Record(def, main.values(), result.warnings));
        }
        // The "27" and "28" records are built from the main draft even when the main record itself
        // was dropped.
        if (line.v("M222P1") > 0) {
            const D1Draft r = layout == D1Layout::Noi ? line.compensationNoi(def, main) : line.compensation1517(def, main);
            result.records.append(FinishD1Record(def, r.values(), result.warnings));
        }
        // SE30 is truncated to int, so a value such as 0.5 makes no unpaid-leave record.
        if (int(line.v("SE30")) > 0) {
            const D1Draft r = layout == D1Layout::Noi ? line.unpaidNoi(def, main) : line.unpaid1517(def, main);
            result.records.append(FinishD1Record(def, r.values(), result.warnings));
        }
    }
    // Prepended, so this warning comes before the quote warnings gathered in FinishD1Record.
    if (!withoutDays.isEmpty())
        result.warnings.prepend(QStringLiteral("Без запис остават лицата без дни в месеца, но с доход, осигуровки или данък: ") +
                                withoutDays.join(QStringLiteral(", ")));
    return result;
}
