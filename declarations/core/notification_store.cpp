/*
 * Reads contract events from the personnel tables for the notification file. Both loaders select
 * kEventColumns through kEventJoins and turn each row into a ContractEvent with eventOf, which
 * reads the columns by position, so the list and eventOf must change together. LoadEvents rewrites
 * each termination with the basis, number and date of the first contract in its chain, then clears
 * its contract details. LoadReNotifications recasts each contract given by GET_CONTRACT for a
 * person on `on` as an annex on the fixed re-notification date.
 */
#include "notification_store.h"

#include "text/text_utils.h"

namespace notify {

namespace {

const QDate kReNotificationDate(2017, 4, 1);

// The columns every event query selects, in the order `eventOf` reads them.
const QString kEventColumns = QStringLiteral(
    "c.ID, c.PERSON_ID, c.CONTRACT_ID, c.CONTRACT_TYPE_ID, ct.NAME, p.EGN, p.FOREIGNER, p.NAME, p.SURNAME, p.FAMILY, "
    "wc.CIPHER_NAP, c.CONTRACT_NUMBER, c.CONTRACT_DATE, c.SALARY, c.FIXED_TIME, c.FROM_DATE, o.NAME, o.CIPHER_NKP, "
    "ea.NAME, ea.CIPHER_KID, ci.EKATTE, d.CITY_ID ");
const QString kEventJoins = QStringLiteral(
    "join PERSONS p on p.ID = c.PERSON_ID "
    "join INSURANCE_TYPES it on it.ID = c.INSURANCE_TYPE_ID "
    "left join WORK_CODES wc on wc.ID = c.WORK_CODE_ID "
    "left join OFFICES o on o.ID = c.OFFICE_ID "
    "left join ECONOMIC_ACTIVITIES ea on ea.ID = c.ECONOMIC_ACTIVITY_ID "
    "left join CONTRACT_TYPES ct on ct.ID = c.CONTRACT_TYPE_ID "
    "left join DEPARTAMENTS d on d.ID = c.DEPARTAMENT_ID "
    "left join CITIES ci on ci.ID = d.CITY_ID ");

QString text(const QVariant& v)
{
    // A null column gives an empty text; any other value is trimmed.
    return v.isNull() ? QString() : v.toString().trimmed();
}

ContractEvent eventOf(const FbRow& r)
{
    ContractEvent e;
    e.contractKind = r[3].toInt();
    e.contractKindName = text(r[4]);
    e.egn = text(r[5]);
    e.foreigner = r[6].toInt() != 0;
    e.name = text(r[7]);
    e.surname = text(r[8]);
    e.family = text(r[9]);
    e.basisCode = text(r[10]);
    e.contractNumber = r[11].toInt();
    e.contractDate = r[12].toDate();
    // A null salary becomes 0.0; a termination later clears it again.
    e.salary = r[13].isNull() ? QVariant(0.0) : r[13];
    e.fromDate = r[15].toDate();
    // A fixed-term end is worked out only for a FIXED_TIME of 1 or more and a valid start date.
    if (r[14].toInt() >= 1 && e.fromDate.isValid()) e.termEnd = FixedTermEnd(r[14].toInt(), e.fromDate);
    e.officeName = text(r[16]);
    e.occupationCode = text(r[17]);
    e.activityName = text(r[18]);
    e.activityCode = text(r[19]);
    // A department without a town has no settlement code.
    if (!r[21].isNull()) e.settlementCode = text(r[20]);
    return e;
}

// A termination names the contract it ends by the first contract of its chain.
void takeFirstContract(FbTransaction& t, ContractEvent& e, int personId, QVariant parent)
{
    // The loop follows CONTRACT_ID links up the chain for at most 1000 steps. It stops at a null
    // link, a missing row or a new contract. Each row read overwrites basis, number and date, so a
    // broken chain leaves those of the last contract found.
    for (int guard = 0; !parent.isNull() && guard < 1000; ++guard) {
        const auto r = QueryRows(t, QStringLiteral("select c.CONTRACT_TYPE_ID, c.CONTRACT_ID, wc.CIPHER_NAP, "
                                                   "c.CONTRACT_NUMBER, c.CONTRACT_DATE from CONTRACTS c "
                                                   "left join WORK_CODES wc on wc.ID = c.WORK_CODE_ID "
                                                   "where c.ID = ? and c.PERSON_ID = ?"),
                                 {parent, personId});
        // The row must also belong to the same person; otherwise the walk ends with what it has.
        if (r.empty()) return;
        e.basisCode = text(r[0][2]);
        e.contractNumber = r[0][3].toInt();
        e.contractDate = r[0][4].toDate();
        if (r[0][0].toInt() == NewContract) return;
        parent = r[0][1];
    }
}

void blankDetails(ContractEvent& e)
{
    e.salary = QVariant();
    e.termEnd = QDate();
    e.officeName.clear();
    e.occupationCode.clear();
    e.activityName.clear();
    e.activityCode.clear();
    e.settlementCode = QVariant();
}

}   // namespace

QVector<ContractEvent> LoadEvents(FbTransaction& t, const QDate& from, const QDate& to)
{
    // The inner join on INSURANCE_TYPES also drops contracts with no insurance type.
    const auto rows = QueryRows(t, QStringLiteral("select ") + kEventColumns + QStringLiteral("from CONTRACTS c ") + kEventJoins +
                                       QStringLiteral("where c.CONTRACT_DATE between ? and ? and it.CIPHER <> 10 "
                                                      "order by c.CONTRACT_DATE, c.ID"),
                                {from, to});
    QVector<ContractEvent> events;
    for (const FbRow& r : rows) {
        ContractEvent e = eventOf(r);
        if (e.contractKind == Termination) {
            // Column 1 is the person and column 2 the contract this one refers to, where the walk
            // starts.
            takeFirstContract(t, e, r[1].toInt(), r[2]);
            // Details are cleared after the walk, which changes only basis, number and date.
            blankDetails(e);
        }
        events << e;
    }
    return events;
}

QVector<ContractEvent> LoadReNotifications(FbTransaction& t, const QDate& on)
{
    const auto rows = QueryRows(
        t, QStringLiteral("select ") + kEventColumns +
               QStringLiteral("from PERSONS pp join GET_CONTRACT(pp.ID, ?, 1) g on 1 = 1 "
                              "join CONTRACTS c on c.ID = g.ID ") +
               kEventJoins +
               QStringLiteral("where it.CIPHER <> 10 and c.CONTRACT_DATE < ? order by c.CONTRACT_DATE, c.ID"),
        {on, kReNotificationDate});
    // The annex caption is read once for all rows and is empty when no such type exists.
    const auto names = QueryRows(t, QStringLiteral("select NAME from CONTRACT_TYPES where ID = ?"), {int(Annex)});
    const QString annexName = names.empty() ? QString() : text(names[0][0]);
    QVector<ContractEvent> events;
    for (const FbRow& r : rows) {
        ContractEvent e = eventOf(r);
        e.contractKind = Annex;
        e.contractKindName = annexName;
        // Only the date is replaced; number and basis stay those of the contract itself.
        e.contractDate = kReNotificationDate;
        e.salary = 0.0;
        events << e;
    }
    return events;
}

Bearer ReadBearer(FbTransaction& t, int id)
{
    const auto r = QueryRows(t, QStringLiteral("select NAME, EGN, LK_NUMBER, LK_FROM, LK_DATE from BEARERS where ID = ?"), {id});
    // An unknown bearer gives all fields empty and an invalid date.
    if (r.empty()) return {};
    return {text(r[0][0]), text(r[0][1]), text(r[0][2]), text(r[0][3]), r[0][4].toDate()};
}

LetterCompany LetterCompanyOf(const CompanyRecord& c)
{
    return {c.name, c.bulstat, c.city, c.post, c.address, c.phone, c.email, c.revenueOffice};
}

}   // namespace notify
