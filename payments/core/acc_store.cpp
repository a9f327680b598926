#include "acc_store.h"

#include "acc_xml.h"

#include "db/errors.h"
#include "text/formats.h"

namespace {

std::vector<FbRow> Rows(FbDatabase& db, FbTransaction& t, const QString& sql, const QVariantList& params = {})
{
    FbStatement s(db, &t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i)
        s.setParam(i, params[i]);
    s.execute();
    return s.fetchAll();
}

std::vector<AccNamedKind> Kinds(FbDatabase& db, FbTransaction& t, const QString& table)
{
    std::vector<AccNamedKind> kinds;
    for (const FbRow& r : Rows(db, t, QStringLiteral("select ID, NAME from %1 order by NAME").arg(table)))
        kinds.push_back({r[0].toInt(), r[1].toString()});
    return kinds;
}

// Every numeric column of a row from the column names of its statement.
QHash<QString, double> Columns(const QVector<FbColumn>& columns, const FbRow& r, int from)
{
    QHash<QString, double> out;
    for (int i = from; i < columns.size(); ++i)
        out.insert(columns[i].name, r[i].toDouble());
    return out;
}

int KindOfCipher(const QVariant& cipher)
{
    if (cipher.isNull())
        return 0;
    return cipher.toInt() == 10 ? AccManagement : AccEmployment;
}

}  // namespace

std::vector<AccSchemeName> AccStore::Schemes() const
{
    std::vector<AccSchemeName> out;
    for (const FbRow& r : Rows(m_db, m_t, QStringLiteral("select ID, NAME from ACC order by NAME")))
        out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

AccScheme AccStore::Scheme(int id) const
{
    const auto head = Rows(m_db, m_t, QStringLiteral("select NAME from ACC where ID = ?"), {id});
    if (head.empty())
        throw AppError(QStringLiteral("Необходимо е да се избере \"Осчетоводяване\"!"));
    AccScheme s;
    s.id = id;
    s.name = head[0][0].toString();
    for (const FbRow& r : Rows(m_db, m_t,
                               QStringLiteral("select ID, ORD, DT, KT from ACC_CONT where ACC_ID = ? order by ORD, ID"), {id})) {
        AccEntry e;
        e.ord = r[1].toInt();
        e.debit = r[2].toString();
        e.credit = r[3].toString();
        const int entryId = r[0].toInt();
        for (const FbRow& f : Rows(m_db, m_t,
                                   QStringLiteral("select TYP, FIELD_ID from ACC_CONT_L where ACC_CONT_ID = ? order by ID"),
                                   {entryId}))
            e.fields.push_back({f[0].toInt(), f[1].toInt()});
        for (const FbRow& d : Rows(m_db, m_t, QStringLiteral("select DEPARTAMENT_ID from ACC_CONT_LD where ACC_CONT_ID = ?"),
                                   {entryId}))
            e.departments.insert(d[0].toInt());
        s.entries.push_back(std::move(e));
    }
    return s;
}

std::vector<AccNamedKind> AccStore::ExtraSumKinds() const
{
    return Kinds(m_db, m_t, QStringLiteral("EXTRA_SUMS"));
}

std::vector<AccNamedKind> AccStore::DeductionKinds() const
{
    return Kinds(m_db, m_t, QStringLiteral("DEDUCTIONS"));
}

AccProgrammeSlots AccStore::ProgrammeSlots(const QDate& month) const
{
    AccProgrammeSlots slots;
    const QDate first(month.year(), month.month(), 1);
    for (const FbRow& r : Rows(m_db, m_t,
                               QStringLiteral("select upper(trim(L.SUM_E)), upper(trim(L.SUM_W)), L.PROG_NAME"
                                              " from ADDITIONS_L_INS_PAY L join ADDITIONS_L A on A.ID = L.ADDITION_L_ID"
                                              " where A.ADDITION_ID = (select first 1 ID from ADDITIONS where FROM_DATE <= ?"
                                              " order by FROM_DATE desc)"),
                               {first})) {
        for (int k = 0; k < 2; ++k)
            if (!r[k].toString().isEmpty())
                slots.insert(r[k].toString(), r[2].toString());
    }
    return slots;
}

AccProgrammeSlots AccStore::AllProgrammeSlots() const
{
    AccProgrammeSlots slots;
    for (const FbRow& r : Rows(m_db, m_t,
                               QStringLiteral("select upper(trim(L.SUM_E)), upper(trim(L.SUM_W)), L.PROG_NAME"
                                              " from ADDITIONS_L_INS_PAY L join ADDITIONS_L A on A.ID = L.ADDITION_L_ID"
                                              " join ADDITIONS V on V.ID = A.ADDITION_ID order by V.FROM_DATE, V.ID, L.ID"))) {
        for (int k = 0; k < 2; ++k)
            if (!r[k].toString().isEmpty())
                slots.insert(r[k].toString(), r[2].toString());
    }
    return slots;
}

AccCatalogue AccStore::ChooserPayrollCatalogue() const
{
    return PayrollAccCatalogue(AllProgrammeSlots(), ExtraSumKinds(), DeductionKinds());
}

AccCatalogue AccStore::ChooserFeeCatalogue() const
{
    return FeeAccCatalogue(AllProgrammeSlots());
}

int AccStore::NextEntryOrd(int schemeId) const
{
    const auto r = Rows(m_db, m_t, QStringLiteral("select coalesce(max(ORD), 0) + 1 from ACC_CONT where ACC_ID = ?"), {schemeId});
    return r.empty() ? 1 : r[0][0].toInt();
}

AccMonthData AccStore::MonthData(const QDate& month) const
{
    const QDate first(month.year(), month.month(), 1);
    AccMonthData m;
    const auto sheet = Rows(m_db, m_t,
                            QStringLiteral("select first 1 ID from VEDO where FOR_MONTH = ? and ROW_TYPE_ID in (2, 4)"
                                           " order by ID desc"),
                            {first});
    if (!sheet.empty()) {
        // The sheet's lines, then the correction lines of persons the sheet has no line for.
        FbStatement s(m_db, &m_t);
        s.setSQL(QStringLiteral(
            "select M.ID, M.DEPARTAMENT_ID, IT.CIPHER, M.SALARY, S.* from MONTH_DATA M"
            " left join INSURANCE_TYPES IT on IT.ID = M.INSURANCE_TYPE_ID"
            " left join VEDO_SUMS(M.VEDO_ID, M.PERSON_ID, 0, 1) S on 1 = 1"
            " join VEDO V on V.ID = M.VEDO_ID"
            " where M.VEDO_ID = ? or (V.ROW_TYPE_ID = 3 and V.FOR_MONTH = ? and not exists"
            " (select 1 from MONTH_DATA X where X.VEDO_ID = ? and X.PERSON_ID = M.PERSON_ID))"
            " order by M.ID"));
        const int sheetId = sheet[0][0].toInt();
        s.setParam(0, sheetId);
        s.setParam(1, first);
        s.setParam(2, sheetId);
        s.execute();
        const auto rows = s.fetchAll();
        QHash<int, size_t> byLine;
        for (const FbRow& r : rows) {
            AccSheetLine l;
            l.departmentId = r[1].toInt();
            l.kind = KindOfCipher(r[2]);
            l.columns = Columns(s.columns(), r, 4);
            l.columns.insert(QStringLiteral("SALARY"), r[3].toDouble());
            byLine.insert(r[0].toInt(), m.lines.size());
            m.lines.push_back(std::move(l));
        }
        for (const FbRow& r : Rows(m_db, m_t,
                                   QStringLiteral("select E.MONTH_DATA_ID, E.EXTRA_SUM_ID, E.SUMA from MONTH_DATA_L_ES E"
                                                  " join MONTH_DATA M on M.ID = E.MONTH_DATA_ID where M.VEDO_ID = ?"),
                                   {sheetId}))
            m.lines[byLine.value(r[0].toInt())].extraSums[r[1].toInt()] += r[2].toDouble();
        for (const FbRow& r : Rows(m_db, m_t,
                                   QStringLiteral("select D.MONTH_DATA_ID, D.DEDUCTION_ID, D.SUMA from MONTH_DATA_L_D D"
                                                  " join MONTH_DATA M on M.ID = D.MONTH_DATA_ID where M.VEDO_ID = ?"),
                                   {sheetId}))
            m.lines[byLine.value(r[0].toInt())].deductions[r[1].toInt()] += r[2].toDouble();
    }
    FbStatement f(m_db, &m_t);
    f.setSQL(QStringLiteral("select F.TYP, F.* from FEES F where F.FOR_MONTH = ? and F.TYP in (1, 2)"));
    f.setParam(0, first);
    f.execute();
    for (const FbRow& r : f.fetchAll()) {
        AccFeeRow fee;
        fee.typ = r[0].toInt();
        fee.columns = Columns(f.columns(), r, 1);
        m.fees.push_back(std::move(fee));
    }
    return m;
}

std::vector<int> AccStore::EntryFields(int entryId, int kind) const
{
    std::vector<int> ids;
    for (const FbRow& r : Rows(m_db, m_t,
                               QStringLiteral("select FIELD_ID from ACC_CONT_L where ACC_CONT_ID = ? and TYP = ? order by ID"),
                               {entryId, kind}))
        ids.push_back(r[0].toInt());
    return ids;
}

void AccStore::SetEntryFields(int entryId, int kind, const std::vector<int>& fieldIds) const
{
    FbStatement s(m_db, &m_t);
    s.setSQL(QStringLiteral("delete from ACC_CONT_L where ACC_CONT_ID = ? and TYP = ?"));
    s.setParam(0, entryId);
    s.setParam(1, kind);
    s.execute();
    FbStatement ins(m_db, &m_t);
    ins.setSQL(QStringLiteral("insert into ACC_CONT_L (ID, ACC_CONT_ID, TYP, FIELD_ID)"
                              " values (gen_id(ACC_CONT_L_GEN_ID, 1), ?, ?, ?)"));
    for (int id : fieldIds) {
        ins.setParam(0, entryId);
        ins.setParam(1, kind);
        ins.setParam(2, id);
        ins.execute();
    }
}

void AccStore::DeleteEntryParts(int entryId) const
{
    for (const char* table : {"ACC_CONT_L", "ACC_CONT_LD"}) {
        FbStatement s(m_db, &m_t);
        s.setSQL(QStringLiteral("delete from %1 where ACC_CONT_ID = ?").arg(QLatin1String(table)));
        s.setParam(0, entryId);
        s.execute();
    }
}

std::vector<AccResultLine> AccStore::Compose(int schemeId, const QDate& month) const
{
    const AccScheme scheme = Scheme(schemeId);
    const AccProgrammeSlots slots = ProgrammeSlots(month);
    return ComposeAccounting(scheme, PayrollAccCatalogue(slots, ExtraSumKinds(), DeductionKinds()),
                             FeeAccCatalogue(slots), MonthData(month));
}

AccCompany AccStore::Company() const
{
    const auto r = Rows(m_db, m_t, QStringLiteral("select first 1 NAME, BOS_OFFICE, BOS, CLERK from COMPANY"));
    if (r.empty())
        return {};
    return {r[0][0].toString(), r[0][1].toString(), r[0][2].toString(), r[0][3].toString()};
}

QString AccStore::DocumentType() const
{
    const auto r = Rows(m_db, m_t, QStringLiteral("select VAL from OPTIONS where OPT = 'ADT'"));
    return r.empty() ? QString() : r[0][0].toString();
}

AccDocument AccStore::Document(int schemeId, const QDate& month) const
{
    AccDocument d;
    d.month = month;
    d.documentType = DocumentType();
    d.description = AccDescription(Scheme(schemeId).name, month);
    d.lines = Compose(schemeId, month);
    return d;
}

QString AccDescription(const QString& schemeName, const QDate& month)
{
    return schemeName + QStringLiteral(" за ") + MonthText(month);
}
