/*
 * Reads what the sheet report screens need besides their rows: filter choices, a sheet kind's
 * name, programme headings, the company's name and cashier, and the report statement. Every query
 * runs on the caller's transaction through SelectRows or SelectValue. The choices helper turns
 * two-column rows into id and text pairs. SheetReportSelect builds its text from the field list
 * alone, without touching the database.
 */
#include "sheet_report_store.h"

namespace {

std::vector<ReportChoice> choices(FbTransaction& t, const QString& sql)
{
    std::vector<ReportChoice> out;
    // The first column becomes the id and the second the shown text.
    for (const FbRow& r : SelectRows(t, sql)) out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

} // namespace

std::vector<ReportChoice> DepartmentChoices(FbTransaction& t)
{
    // A null ADDRESS makes ", " || ADDRESS null, so coalesce leaves the name on its own.
    return choices(t, QStringLiteral("select ID, NAME || coalesce(', ' || ADDRESS, '') from DEPARTAMENTS order by NAME"));
}

std::vector<ReportChoice> InsuranceTypeChoices(FbTransaction& t)
{
    return choices(t, QStringLiteral("select ID, NAME || ' (' || coalesce(cast(CIPHER as varchar(10)), '') || ')' from INSURANCE_TYPES"
                                     " order by CIPHER, NAME"));
}

QString SheetKindName(FbTransaction& t, int kind)
{
    return SelectValue(t, QStringLiteral("select NAME from ROW_TYPES where ID = ?"), {kind}).toString();
}

QHash<QString, QString> SheetProgrammeHeadings(FbTransaction& t, const QDate& month)
{
    // Indexed by k, the select's column position: the four slot columns come first, and PROG_NAME
    // is the fifth column, r[4].
    static const char* const parts[] = {"|% работодател", "|% работник", "|Сума работодател", "|Сума работник"};
    QHash<QString, QString> out;
    // The inner select picks the ADDITIONS row with the latest FROM_DATE not after the month's
    // first day. Slot names are trimmed and upper-cased so that they match however they were
    // typed.
    for (const FbRow& r : SelectRows(t,
                                     QStringLiteral("select upper(trim(L.PERC_E)), upper(trim(L.PERC_W)), upper(trim(L.SUM_E)),"
                                                    " upper(trim(L.SUM_W)), L.PROG_NAME from ADDITIONS_L_INS_PAY L"
                                                    " join ADDITIONS_L A on A.ID = L.ADDITION_L_ID"
                                                    " where A.ADDITION_ID = (select first 1 ID from ADDITIONS where FROM_DATE <= ?"
                                                    " order by FROM_DATE desc)"),
                                     {QDate(month.year(), month.month(), 1)}))
        for (int k = 0; k < 4; ++k) {
            const QString slot = r[k].toString();
            // The first programme booked into a column names it.
            if (!slot.isEmpty() && !out.contains(slot)) out.insert(slot, r[4].toString() + QString::fromUtf8(parts[k]));
        }
    return out;
}

SheetCompany ReadSheetCompany(FbTransaction& t)
{
    // Only the first COMPANY row is read. An empty table gives an empty name and an empty cashier.
    const auto r = SelectRows(t, QStringLiteral("select first 1 NAME, CASH from COMPANY"));
    if (r.empty()) return {};
    return {r[0][0].toString(), r[0][1].toString()};
}

QString SheetReportSelect(const QStringList& fields)
{
    QStringList items;
    for (const QString& f : fields) {
        // PRACTICE is split as days in 360-day years and 30-day months. For example, 745 gives 745
        // / 360 = 2, then 745 mod 360 = 25, 25 / 30 = 0 and 25 mod 30 = 25, which prints as
        // "02:00:25".
        if (f == QLatin1String("PRACTICE_TEXT"))
            items << QStringLiteral("lpad(R.PRACTICE / 360, 2, '0') || ':' || lpad(mod(R.PRACTICE, 360) / 30, 2, '0')"
                                    " || ':' || lpad(mod(R.PRACTICE, 30), 2, '0') as PRACTICE_TEXT");
        else if (f == QLatin1String("SIGNATURE"))
            items << QStringLiteral("cast(null as varchar(20)) as SIGNATURE");
        else
            items << QStringLiteral("R.") + f;
    }
    // Every other field is taken from VEDOMOST under its own name. The named parameters are left
    // for the caller to bind.
    return QStringLiteral("select %1 from VEDOMOST(:V_ID, :D_ID, :IT_ID, :YES, :V_FOR_MONTH) R order by R.TAB_NUMBER")
        .arg(items.join(QStringLiteral(", ")));
}
