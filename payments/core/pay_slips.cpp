/*
 * Builds pay slips for a sheet from three columns: days, earnings and deductions. LoadPaySlips
 * reads the sheet's month and kind and builds the layout once from the month's worker programmes
 * and the company's additional sums and deductions. It loads the per-line item sums and salary
 * periods for the whole sheet, then walks the report rows by roll number. For each row, the
 * numeric report columns and the line's items form one value map. BuildSlipRows then pairs the
 * k-th non-zero entry of each column from that map.
 */
#include "pay_slips.h"

#include "db/errors.h"

#include <map>

namespace {

// Keys name report columns looked up in the line's values. The array order is the print order, and
// an entry prints only when its value is not 0.
const SlipEntry kDays[] = {
    {"Работни", "DAYS"},
    {"Отработени", "WORK_DAYS"},
    {"Платен отпуск", "LEAVE_DAYS_P"},
    {"Болнични", "SICK_DAYS"},
    {"Майчинство", "MOTHER_DAYS"},
    {"Майч. работи", "WORK_MOTHER_DAYS"},
    {"Труд. злопол.", "SICK_WORK_ACC_DAYS"},
    {"Болн. работод.", "SICK_DAYS_E"},
    {"Неплатен ЗОВ", "LEAVE_DAYS_NP_ZOV"},
    {"Неплатен", "LEAVE_DAYS_NP"},
    {"Неплатен ЗОВ 2", "SE30"},
    {"Непл. майч.", "NOPAY_MOTHER_DAYS"},
    {"Профес. забол.", "PROF_SICK_DAYS"},
    {"Час.нощен труд", "NIGHT_WORK_HOURS"},
    {"Час.извънреден", "EXTRAORD_WORK_HOURS"},
    {"Час.наднормени", "OVERTIME_HOURS"},
};

// Printed before the company's additional sums; kEarningsAfter follows them in the earnings
// column.
const SlipEntry kEarningsBefore[] = {
    {"Сума отработени дни", "WORK_SUM"},
    {"Сума клас", "SERVICES_SUM"},
    {"Сума платен отпуск", "LEAVE_SUM"},
    {"Болн. работодател", "SICK_SUM_E"},
    {"Сума нощен труд", "NIGHT_WORK_SUM"},
    {"Сума извънреден труд", "EXTRAORD_WORK_SUM"},
    {"Сума наднормени час.", "OVERTIME_SUM"},
    {"Обезщ. чл.222 ал.1", "M222P1"},
};

const SlipEntry kEarningsAfter[] = {
    {"Соц. добавки изч.%", "SOCIAL_SUM_CALC"},
    {"Сума болнични", "SICK_SUM"},
    {"Всичко начисления", "ALL_SUMS"},
    {"Намаляване обл.сума", "ALL_SUM_DEC_TAX"},
};

// Printed after the insurance programmes and before the company's deductions. Two entries share
// the label ДОД under different keys, and each shows only when its own amount is not 0.
const SlipEntry kDeductionsFixed[] = {
    {"ДОД", "DOD"},
    {"ДОД", "RES_DP_3"},
    {"Корекция ДОД", "CORR_DOD"},
    {"Аванси", "ADVANCE"},
};

const SlipEntry kDeductionsLast[] = {
    {"Всичко удръжки", "ALL_DEDUCTIONS"},
    {"Превод в банка", "B_SUMC"},
};

// Runs a two-column query of id and name, binding the parameters by position, and returns the rows
// in query order with the names trimmed.
std::vector<SlipNamed> namedList(FbTransaction& t, const QString& sql, const QVariantList& params = {})
{
    FbStatement s(t.database(), &t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    std::vector<SlipNamed> out;
    while (s.fetch()) out.push_back({s.row().at(0).toInt(), s.row().at(1).toString().trimmed()});
    return out;
}

// Programme n (1..20) with a worker's percent slot "PW" + n in the month's calculation methods.
std::vector<SlipNamed> workerProgrammes(FbTransaction& t, const QDate& month)
{
    FbStatement s(t.database(), &t);
    // Uses the calculation method in force for the month: the latest ADDITIONS row whose FROM_DATE
    // is not after it, with ties going to the highest ID. Its lines are read in ID order.
    s.setSQL(QStringLiteral("select upper(trim(L.PERC_W)), coalesce(nullif(trim(L.S_NAME), ''), L.PROG_NAME)"
                            " from ADDITIONS_L_INS_PAY L join ADDITIONS_L A on A.ID = L.ADDITION_L_ID"
                            " where A.ADDITION_ID = (select first 1 ID from ADDITIONS where FROM_DATE <= ?"
                            " order by FROM_DATE desc, ID desc) order by L.ID"));
    s.setParam(0, month);
    s.execute();
    // The map keeps programmes ordered by n and holds only the first line found for each n, so a
    // later line with the same PW slot is ignored. A slot outside 1..20, or one with a non-number
    // after PW, is skipped: PW07 gives 7, and PWX is dropped.
    std::map<int, QString> byNumber;
    while (s.fetch()) {
        const QString slot = s.row().at(0).toString();
        if (!slot.startsWith(QLatin1String("PW"))) continue;
        bool ok = false;
        const int n = slot.mid(2).toInt(&ok);
        if (ok && n >= 1 && n <= 20 && !byNumber.count(n)) byNumber[n] = s.row().at(1).toString().trimmed();
    }
    std::vector<SlipNamed> out;
    for (const auto& [n, name] : byNumber) out.push_back({n, name});
    return out;
}

// Sums per line of the sheet: "ES:<id>" and "D:<id>" keyed by the line.
std::map<int, SlipValues> lineItems(FbTransaction& t, int sheetId)
{
    std::map<int, SlipValues> out;
    FbStatement s(t.database(), &t);
    // Both halves group by line and item, so each key carries the summed amount of that additional
    // sum or deduction. The keys match the ES:<id> and D:<id> keys that BuildSlipLayout builds.
    s.setSQL(QStringLiteral("select E.MONTH_DATA_ID, 'ES:' || E.EXTRA_SUM_ID, sum(E.SUMA) from MONTH_DATA_L_ES E"
                            " join MONTH_DATA M on M.ID = E.MONTH_DATA_ID where M.VEDO_ID = :V group by 1, 2"
                            " union all select D.MONTH_DATA_ID, 'D:' || D.DEDUCTION_ID, sum(D.SUMA) from MONTH_DATA_L_D D"
                            " join MONTH_DATA M on M.ID = D.MONTH_DATA_ID where M.VEDO_ID = :V group by 1, 2"));
    s.setParam(QStringLiteral("V"), sheetId);
    s.execute();
    while (s.fetch()) out[s.row().at(0).toInt()].insert(s.row().at(1).toString(), s.row().at(2).toDouble());
    return out;
}

std::map<int, QString> salaryPeriods(FbTransaction& t, int sheetId)
{
    std::map<int, QString> out;
    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select S.MONTH_DATA_ID, S.SALARY, S.WORK_DAYS from MONTH_DATA_L_SAL S"
                            " join MONTH_DATA M on M.ID = S.MONTH_DATA_ID where M.VEDO_ID = ? order by S.MONTH_DATA_ID, S.ID"));
    s.setParam(0, sheetId);
    s.execute();
    // Each salary row of a line appends text such as " 1200.00 ( 22 дни ); ", so a line with two
    // rows gets both, in row ID order.
    while (s.fetch())
        out[s.row().at(0).toInt()] += QStringLiteral(" %1 ( %2 дни ); ")
                                       .arg(QString::number(s.row().at(1).toDouble(), 'f', 2))
                                       .arg(s.row().at(2).toInt());
    return out;
}

}

SlipLayout BuildSlipLayout(const std::vector<SlipNamed>& programmes, const std::vector<SlipNamed>& extraSums,
                           const std::vector<SlipNamed>& deductions)
{
    SlipLayout l;
    for (const SlipEntry& e : kDays) l.days.push_back(e);
    for (const SlipEntry& e : kEarningsBefore) l.earnings.push_back(e);
    for (const SlipNamed& e : extraSums) l.earnings.push_back({e.slipName, QStringLiteral("ES:%1").arg(e.id)});
    for (const SlipEntry& e : kEarningsAfter) l.earnings.push_back(e);
    // Each programme n supplies SWn and PWn as the employee's amount and percent, and SEn and PEn
    // as the employer's. For example, n 3 gives SW3, PW3, SE3 and PE3.
    for (const SlipNamed& p : programmes)
        l.deductions.push_back({p.slipName, QStringLiteral("SW%1").arg(p.id), QStringLiteral("PW%1").arg(p.id),
                                QStringLiteral("SE%1").arg(p.id), QStringLiteral("PE%1").arg(p.id)});
    // Fixed and company deductions have only an employee amount; their empty keys read as 0 in
    // BuildSlipRows.
    for (const SlipEntry& e : kDeductionsFixed) l.deductions.push_back({e.label, e.key, {}, {}, {}});
    for (const SlipNamed& d : deductions) l.deductions.push_back({d.slipName, QStringLiteral("D:%1").arg(d.id), {}, {}, {}});
    for (const SlipEntry& e : kDeductionsLast) l.deductions.push_back({e.label, e.key, {}, {}, {}});
    return l;
}

std::vector<SlipRow> BuildSlipRows(const SlipLayout& layout, const SlipValues& values)
{
    // An empty key reads as 0, and so does a key absent from the values, since QHash::value
    // returns a default double.
    const auto value = [&](const QString& key) { return key.isEmpty() ? 0.0 : values.value(key); };
    // These pointers point into layout and are used only within this call, while layout is alive.
    std::vector<const SlipEntry*> days, earnings;
    std::vector<const SlipDeductionEntry*> deductions;
    for (const SlipEntry& e : layout.days)
        if (value(e.key) != 0) days.push_back(&e);
    for (const SlipEntry& e : layout.earnings)
        if (value(e.key) != 0) earnings.push_back(&e);
    // A deduction shows when either the employee or the employer amount is not 0; a non-zero
    // percent alone does not make it print.
    for (const SlipDeductionEntry& e : layout.deductions)
        if (value(e.sw) != 0 || value(e.se) != 0) deductions.push_back(&e);
    // The slip has as many rows as its longest column, and shorter columns leave their has-flag
    // false in the remaining rows. For example, 5 days, 8 earnings and 3 deductions give 8 rows,
    // with days in rows 0..4 and deductions in rows 0..2.
    const size_t n = std::max({days.size(), earnings.size(), deductions.size()});
    std::vector<SlipRow> rows(n);
    for (size_t k = 0; k < n; ++k) {
        SlipRow& r = rows[k];
        if (k < days.size()) {
            r.hasDays = true;
            r.nDays = days[k]->label;
            r.vDays = value(days[k]->key);
        }
        if (k < earnings.size()) {
            r.hasEs = true;
            r.nEs = earnings[k]->label;
            r.vEs = value(earnings[k]->key);
        }
        if (k < deductions.size()) {
            const SlipDeductionEntry& d = *deductions[k];
            r.hasD = true;
            r.nD = d.label;
            r.vD = value(d.sw);
            r.percD = value(d.pw);
            r.vED = value(d.se);
            r.percED = value(d.pe);
        }
    }
    return rows;
}

PaySlips LoadPaySlips(FbTransaction& t, int sheetId, const LineFilter& filter, int onlyLineId)
{
    FbStatement sheet(t.database(), &t);
    sheet.setSQL(QStringLiteral("select FOR_MONTH, ROW_TYPE_ID from VEDO where ID = ?"));
    sheet.setParam(0, sheetId);
    sheet.execute();
    // A sheet ID with no VEDO row stops the whole print with an error before anything else is
    // read.
    if (!sheet.fetch()) throw AppError(QStringLiteral("Ведомостта не съществува!"));
    PaySlips out;
    out.month = sheet.row().at(0).toDate();
    const int kind = sheet.row().at(1).toInt();
    out.company = SelectValue(t, QStringLiteral("select first 1 NAME from COMPANY order by ID")).toString().trimmed();
    // The signature is printed only when the option's trimmed value is exactly "1".
    out.signature = SelectValue(t, QStringLiteral("select first 1 VAL from OPTIONS where OPT = 'PODPIS'")).toString().trimmed()
                    == QLatin1String("1");

    const SlipLayout layout = BuildSlipLayout(
        workerProgrammes(t, out.month),
        namedList(t, QStringLiteral("select ID, coalesce(nullif(trim(S_NAME), ''), NAME) from EXTRA_SUMS order by NAME, ID")),
        namedList(t, QStringLiteral("select ID, coalesce(nullif(trim(S_NAME), ''), NAME) from DEDUCTIONS order by NAME, ID")));
    // Both maps are loaded once for the whole sheet and looked up by line ID inside the loop
    // below.
    const std::map<int, SlipValues> items = lineItems(t, sheetId);
    const std::map<int, QString> salaries = salaryPeriods(t, sheetId);

    FbStatement s(t.database(), &t);
    s.setSQL(QStringLiteral("select * from VEDOMOST(:V, :D, :IT, :YES, :M) where (:LINE = 0 or ID = :LINE) order by TAB_NUMBER"));
    s.setParam(QStringLiteral("V"), sheetId);
    s.setParam(QStringLiteral("D"), filter.departmentId);
    s.setParam(QStringLiteral("IT"), filter.insuranceTypeId);
    // Sheet kinds 2 and 4 pass 1 as YES; every other kind passes 0.
    s.setParam(QStringLiteral("YES"), kind == 2 || kind == 4 ? 1 : 0);
    s.setParam(QStringLiteral("M"), out.month);
    s.setParam(QStringLiteral("LINE"), onlyLineId);
    s.execute();
    const QVector<FbColumn> columns = s.columns();
    while (s.fetch()) {
        SlipValues values;
        for (int c = 0; c < columns.size(); ++c) {
            const FbColumn::Kind k = columns[c].kind;
            // Only integer and float columns enter the values, keyed by column name, so a layout
            // key that names a text column reads as 0.
            if (k == FbColumn::Kind::Integer || k == FbColumn::Kind::Float) values.insert(columns[c].name, s.row().at(c).toDouble());
        }
        PaySlip slip;
        slip.lineId = s.value(QStringLiteral("ID")).toInt();
        const auto it = items.find(slip.lineId);
        if (it != items.end())
            for (auto v = it->second.begin(); v != it->second.end(); ++v) values.insert(v.key(), v.value());
        slip.tabNumber = s.value(QStringLiteral("TAB_NUMBER")).toString().trimmed();
        slip.egn = s.value(QStringLiteral("EGN")).toString().trimmed();
        slip.person = QStringLiteral("%1 %2 %3, ЕГН %4, %5")
                          .arg(s.value(QStringLiteral("NAME")).toString().trimmed(),
                               s.value(QStringLiteral("SURNAME")).toString().trimmed(),
                               s.value(QStringLiteral("FAMILY")).toString().trimmed(),
                               s.value(QStringLiteral("EGN")).toString().trimmed(),
                               s.value(QStringLiteral("OFFICE_NAME")).toString().trimmed());
        slip.bruto = values.value(QStringLiteral("BRUTO"));
        slip.baseBruto = values.value(QStringLiteral("BASE_BRUTO"));
        slip.baseSocial = values.value(QStringLiteral("BASE_SOCIAL"));
        slip.taxWithDod = values.value(QStringLiteral("TAX_WITH_DOD"));
        // The practice value is truncated to a whole number by the int conversion.
        slip.practice = int(values.value(QStringLiteral("PRACTICE")));
        slip.percentOfServices = values.value(QStringLiteral("PERCENT_OF_SERVICES"));
        const auto sal = salaries.find(slip.lineId);
        // A line without salary rows still gets the prefix "ОТВ: " with nothing after it.
        slip.salaries = QStringLiteral("ОТВ: ") + (sal != salaries.end() ? sal->second : QString());
        slip.pSumc = values.value(QStringLiteral("P_SUMC"));
        slip.rows = BuildSlipRows(layout, values);
        out.slips.push_back(std::move(slip));
    }
    return out;
}
