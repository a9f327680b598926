/*
 * Reads the sick leaves whose first day lies in a period, with person and bank, into certificates
 * plus the extra columns the list shows.
 */
#include "sick_file_store.h"

namespace sickfile {

QVector<ListedSickLeave> LoadSickLeaves(FbTransaction& t, const QDate& from, const QDate& to)
{
    // The subquery counts the person's sick leaves that start earlier, leaving out kinds 6 and 7
    // as the main filter does; any count above zero sets earlierSickLeave. The bank is a left
    // join, so a person without a bank gets an empty code, and line() then marks the certificate
    // as paid as before.
    const auto rows = QueryRows(
        t, QStringLiteral("select p.NAME, p.SURNAME, p.FAMILY, p.EGN, p.FOREIGNER, st.NAME, s.SICK_DATE, s.SICK_NUMBER, "
                          "s.SICK_SERIES, s.FROM_DATE, s.TO_DATE, s.WORK_DATE, s.DAYS, s.PRIMARY_SICK, s.NOTE, b.NAME, "
                          "b.BIC, p.ACCOUNT, "
                          "(select count(*) from SICKS e where e.PERSON_ID = s.PERSON_ID and e.FROM_DATE < s.FROM_DATE "
                          "and e.SICK_TYPE_ID not in (6, 7)) "
                          "from SICKS s join PERSONS p on p.ID = s.PERSON_ID "
                          "join SICK_TYPES st on st.ID = s.SICK_TYPE_ID "
                          "left join BANKS b on b.ID = p.BANK_ID "
                          "where s.FROM_DATE between ? and ? and s.SICK_TYPE_ID not in (6, 7) "
                          "order by s.FROM_DATE, s.ID"),
        {from, to});
    // Null becomes an empty string, and every text is trimmed.
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    QVector<ListedSickLeave> list;
    for (const FbRow& r : rows) {
        ListedSickLeave l;
        Certificate& c = l.certificate;
        c.name = text(r[0]);
        c.surname = text(r[1]);
        c.family = text(r[2]);
        c.egn = text(r[3]);
        c.foreigner = r[4].toInt() != 0;
        l.sickType = text(r[5]);
        l.issued = r[6].toDate();
        // The number is kept as the raw value so that a null stays null for CertificateNumber.
        c.number = r[7];
        c.series = text(r[8]);
        c.from = r[9].toDate();
        c.to = r[10].toDate();
        l.backToWork = r[11].toDate();
        l.days = r[12].toInt();
        l.primary = r[13].toInt() != 0;
        l.note = text(r[14]);
        l.bankName = text(r[15]);
        c.bic = text(r[16]);
        c.account = text(r[17]);
        c.earlierSickLeave = r[18].toInt() > 0;
        list << l;
    }
    return list;
}

}   // namespace sickfile
