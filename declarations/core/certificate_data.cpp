#include "certificate_data.h"

#include "contribution_totals.h"
#include "sheet_contributions.h"

#include "db/db_helpers.h"
#include "text/formats.h"
#include "text/text_utils.h"

#include <map>
#include <memory>

namespace {

QVariantHash readRow(FbTransaction& t, const QString& sql, const QVariantList& params = {})
{
    t.ensureStarted();
    FbStatement s(t.database(), &t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    QVariantHash out;
    if (s.fetch())
        for (int i = 0; i < s.columnCount(); ++i) out.insert(s.columns()[i].name, s.row()[i]);
    s.close();
    return out;
}

QString text(const QVariantHash& h, const char* key) { return h.value(QLatin1String(key)).toString().trimmed(); }

}

QVariantHash ReadCertificateCompany(FbTransaction& t)
{
    return readRow(t, QStringLiteral("select first 1 C.NAME, C.BULSTAT, C.TP_NOI, C.POST, CI.NAME as CITY_NAME, C.ADDRESS,"
                                     " C.BOS, C.BOS_OFFICE, C.CLERK, C.D_ACCOUNT, C.TDD from COMPANY C"
                                     " left join CITIES CI on CI.ID = C.CITY_ID order by C.ID"));
}

QVariantHash ReadCertificatePerson(FbTransaction& t, int personId)
{
    return readRow(t, QStringLiteral("select P.NAME, P.SURNAME, P.FAMILY, P.EGN, P.LK_NUMBER, P.LK_DATE, P.LK_FROM, P.POST,"
                                     " CI.NAME as TOWN_NAME, P.ADDRESS from PERSONS P left join CITIES CI on CI.ID = P.CITY_ID"
                                     " where P.ID = ?"),
                   {personId});
}

QString PersonFullName(const QVariantHash& p)
{
    QStringList parts;
    for (const char* k : {"NAME", "SURNAME", "FAMILY"})
        if (!text(p, k).isEmpty()) parts << text(p, k);
    return parts.join(QLatin1Char(' '));
}

QString PostalAddress(const QVariantHash& b, const char* townKey)
{
    // A missing part leaves no stray comma.
    QStringList parts{text(b, "POST"), text(b, townKey), text(b, "ADDRESS")};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

std::optional<Termination> TerminationInMonth(FbTransaction& t, int personId, const QDate& month)
{
    const QVariantHash r = readRow(
        t, QStringLiteral("select first 1 C.FROM_DATE, O.NAME as OFFICE_NAME, O.CIPHER_NKP, W.MEMBER, W.PARAGRAPH, W.POINT,"
                          " W.NAME as WORK_CODE from CONTRACTS C left join OFFICES O on O.ID = C.OFFICE_ID"
                          " left join WORK_CODES W on W.ID = C.WORK_CODE_ID where C.PERSON_ID = ? and C.CONTRACT_TYPE_ID = 3"
                          " and C.FROM_DATE between ? and ? order by C.FROM_DATE desc, C.ID desc"),
        {personId, QDate(month.year(), month.month(), 1), QDate(month.year(), month.month(), month.daysInMonth())});
    if (r.isEmpty()) return std::nullopt;
    Termination out;
    out.date = r.value(QStringLiteral("FROM_DATE")).toDate();
    out.officeName = text(r, "OFFICE_NAME");
    out.occupationCode = text(r, "CIPHER_NKP");
    out.legalBasis = QStringLiteral("чл. ") + text(r, "MEMBER") + QStringLiteral(", ал. ") + text(r, "PARAGRAPH") +
                     QStringLiteral(", т. ") + text(r, "POINT") + QStringLiteral(", текст: ") + text(r, "WORK_CODE");
    return out;
}

std::pair<double, double> ChildrenReliefs(FbTransaction& t, int personId, int year)
{
    const QVariantHash r = readRow(t, QStringLiteral("select count(*) as N, max(MINUS_TAXABLE) as M, max(MINUS_TAXABLE_S) as S"
                                                     " from YEAR_DOD where PERSON_ID = ? and Y = ?"),
                                   {personId, year});
    if (r.value(QStringLiteral("N")).toInt() != 1) return {0.0, 0.0};
    return {r.value(QStringLiteral("M")).toDouble(), r.value(QStringLiteral("S")).toDouble()};
}

std::pair<QString, QString> ContractInForce(FbTransaction& t, int personId, const QDate& day)
{
    const QVariantHash r = readRow(t, QStringLiteral("select C.CONTRACT_NUMBER, C.CONTRACT_DATE from GET_CONTRACT(?, ?, 1) G"
                                                     " join CONTRACTS C on C.ID = G.ID"),
                                   {personId, day});
    if (r.isEmpty()) return {};
    const QString date = FormatDate(r.value(QStringLiteral("CONTRACT_DATE")).toDate()) + QStringLiteral(" г.");
    return {text(r, "CONTRACT_NUMBER") + QStringLiteral(" / ") + date, date};
}

int CertificateNumber(FbTransaction& t, int personId, const QDate& day)
{
    const QVariant stored = SelectValue(t, QStringLiteral("select first 1 NUMB from ALL_NUMBERS where TYP = 1 and PERSON_ID = ?"
                                                          " and DAT = ? order by ID"),
                                        {personId, day});
    if (!stored.isNull()) return stored.toInt();
    const QVariant greatest = SelectValue(t, QStringLiteral("select max(NUMB) from ALL_NUMBERS"));
    const int number = greatest.isNull()
                           ? SelectValue(t, QStringLiteral("select coalesce(FROM_NUMBER, 1) from START_NUMBERS where ID = 5"), {}, 1).toInt()
                           : greatest.toInt() + 1;
    ExecSQL(t, QStringLiteral("insert into ALL_NUMBERS (ID, TYP, DAT, PERSON_ID, NUMB) values (gen_id(ALL_NUMBERS_GEN_ID, 1), 1, ?, ?, ?)"),
            {day, personId, number});
    return number;
}

void AddContributionGroups(FbTransaction& t, std::vector<SalPeriodRow>& rows)
{
    struct Month {
        ContributionTotals codes;
        std::unique_ptr<RecapSlotMap> map;
    };
    std::map<QDate, Month> months;
    for (SalPeriodRow& r : rows) {
        const QDate month = r.forMonth();
        auto it = months.find(month);
        if (it == months.end())
            it = months.emplace(month, Month{LoadPaymentCodes(t, month), std::make_unique<RecapSlotMap>(t, month)}).first;
        LineContributions line;
        for (int n = 1; n <= 30; ++n) {
            line.sw[size_t(n - 1)] = r.v.value(QStringLiteral("SW%1").arg(n)).toDouble();
            line.se[size_t(n - 1)] = r.v.value(QStringLiteral("SE%1").arg(n)).toDouble();
        }
        ContributionTotals totals = it->second.codes;
        totals.addLine(it->second.map->slots(r.whole("INSURANCE_TYPE_ID")), line, 1);
        double groups[6] = {0, 0, 0, 0, 0, 0};
        for (const PaymentTypeTotal& p : totals.rows())
            if (p.group == 1 || p.group == 3 || p.group == 5) groups[p.group] = roundx(2, groups[p.group] + p.sw);
        r.v.insert(QStringLiteral("GROUP1_W"), groups[1]);
        r.v.insert(QStringLiteral("GROUP3_W"), groups[3]);
        r.v.insert(QStringLiteral("GROUP5_W"), groups[5]);
    }
}
