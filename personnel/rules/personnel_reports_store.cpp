/*
 * Builds the personnel reports as ReportTables: three contract lists, the leaves in a period, and
 * the whole years of service reached in a period. The contract lists are put together from static
 * column descriptions, each holding its SQL expression, label, kind and the conversion of its
 * stored value. contractList joins the chosen groups into one select, reads it through the
 * transaction and converts each value with ShownValue. The service accrued since a contract's
 * start is counted by an owned PersonnelStore built on the same database and transaction.
 */
#include "personnel_reports_store.h"

#include "personnel_store.h"

#include "money/currency.h"
#include "text/text_utils.h"

namespace personnel {

namespace {

using Kind = FbColumn::Kind;

// How a column's stored value becomes the shown one.
enum class Shown {
    // The value as read: text is trimmed, while other kinds and nulls pass unchanged (see
    // ShownValue).
    Plain,
    Days360,   // a service length or term: "YY:MM:DD"
    Money,     // an amount of the contract's currency, shown in that of the report's day
    EndMoney,  // an amount of the termination's currency, shown in that of the report's day
    Flag,      // 1 / 0: "Да" / ""
};

// One report column as SQL. `field` and `label` become the ReportColumn, and `expr` goes verbatim
// into the select list in vector order. `kind` sets the display format and `shown` sets the
// conversion.
struct SqlColumn {
    const char* field;
    const char* label;
    const char* expr;   // over P (person), C (contract row) and their name tables
    Kind kind = Kind::Text;
    Shown shown = Shown::Plain;
};

// The person, then the contract, as every contract list shows them.
const std::vector<SqlColumn>& PersonColumns()
{
    // Built once, on the first call. contractList copies it before appending, so the static list
    // is never changed.
    static const std::vector<SqlColumn> c{
        {"TAB_NUMBER", "Табелен номер", "P.TAB_NUMBER"},
        {"NAME", "Име", "P.NAME"},
        {"SURNAME", "Презиме", "P.SURNAME"},
        {"FAMILY", "Фамилия", "P.FAMILY"},
        {"EGN", "ЕГН", "P.EGN"},
        {"FOREIGNER", "Чужденец", "P.FOREIGNER", Kind::Text, Shown::Flag},
        {"CITY", "Населено място", "CI.NAME"},
        {"DISTRICT", "Област", "DI.NAME"},
        {"POST", "Пощенски код", "P.POST", Kind::Integer},
        {"ADDRESS", "Адрес", "P.ADDRESS"},
        {"EDUCATION", "Образование", "ED.NAME"},
        {"SPECIALITY", "Специалност", "S1.NAME"},
        {"SPECIALITY2", "Втора специалност", "S2.NAME"},
    };
    return c;
}

const std::vector<SqlColumn>& ContractColumns()
{
    // With no work code, the left joins give a null MEMBER and NAME, so the concatenated article
    // is null and its cell stays empty; PARAGRAPH and POINT are coalesced so that a missing one
    // leaves only an empty part. An END_DATE at or beyond the date in its expression becomes null.
    // HOURS is cut to its first five characters.
    static const std::vector<SqlColumn> c{
        {"CONTRACT_KIND", "Вид", "CT.NAME"},
        {"CONTRACT_NUMBER", "Номер", "C.CONTRACT_NUMBER", Kind::Integer},
        {"CONTRACT_DATE", "От дата", "C.CONTRACT_DATE", Kind::Date},
        {"FROM_DATE", "Считано от", "C.FROM_DATE", Kind::Date},
        {"FIXED_TIME", "Срок", "C.FIXED_TIME", Kind::Text, Shown::Days360},
        {"FIXED_TIME_NAME", "Срок (словом)", "C.FIXED_TIME_NAME"},
        {"END_DATE", "Краен срок", "iif(C.END_DATE >= date '9999-12-31', null, C.END_DATE)", Kind::Date},
        {"ARTICLE", "По чл. от кодекса на труда",
         "'чл. ' || W.MEMBER || ', ал. ' || coalesce(W.PARAGRAPH, '') || ', т. ' || coalesce(W.POINT, '') || ', текст: ' || W.NAME"},
        {"PENSION_TYPE", "Вид пенсионер", "PT.NAME"},
        {"OFFICE", "Длъжност", "O.NAME"},
        {"DEPARTAMENT", "Отдел", "D.NAME"},
        {"DEPARTAMENT_ADDRESS", "Адрес на отдела", "D.ADDRESS"},
        {"CIPHER_NKP", "Код по НКПД", "O.CIPHER_NKP"},
        {"CATEGORY_PERSONNEL", "Категория персонал", "CP.NAME"},
        {"ECONOMIC_ACTIVITY", "Икономическа дейност", "EA.NAME"},
        {"HOURS", "Раб. часа на ден", "substring(cast(C.HOURS as varchar(13)) from 1 for 5)"},
        {"WORK_TIME", "Работно време", "WT.NAME"},
        {"WORK_BY_SPECIALITY", "Раб. по специалността", "C.WORK_BY_SPECIALITY", Kind::Text, Shown::Flag},
        {"PRACTICE", "Стаж", "C.PRACTICE", Kind::Text, Shown::Days360},
        {"SPECIALITY_PRACTICE", "Стаж по специалността", "C.SPECIALITY_PRACTICE", Kind::Text, Shown::Days360},
        {"PRACTICE_IN_COMPANY", "Стаж във фирмата", "C.PRACTICE_IN_COMPANY", Kind::Text, Shown::Days360},
        {"SALARY", "ОТВ", "C.SALARY", Kind::Float, Shown::Money},
        {"PERCENT_OF_SERVICES", "Процент клас", "C.PERCENT_OF_SERVICES", Kind::Float},
        {"SUM_OF_SERVICES", "Сума клас", "C.SUM_OF_SERVICES", Kind::Float, Shown::Money},
        {"NOTIFICATION", "Срок на предизвестие", "C.NOTIFICATION"},
        {"OTHER_CONDITION", "Други условия", "OC.NAME"},
        {"PH_WORK_CODE1", "Платен отпуск 1", "'чл. ' || H1.MEMBER || ', ал. ' || coalesce(H1.PARAGRAPH, '') || ', т. ' || coalesce(H1.POINT, '')"},
        {"PH_DAYS1", "Дни 1", "C.PH_DAYS1", Kind::Integer},
        {"PH_WORK_CODE2", "Платен отпуск 2", "'чл. ' || H2.MEMBER || ', ал. ' || coalesce(H2.PARAGRAPH, '') || ', т. ' || coalesce(H2.POINT, '')"},
        {"PH_DAYS2", "Дни 2", "C.PH_DAYS2", Kind::Integer},
        {"PH_WORK_CODE3", "Платен отпуск 3", "'чл. ' || H3.MEMBER || ', ал. ' || coalesce(H3.PARAGRAPH, '') || ', т. ' || coalesce(H3.POINT, '')"},
        {"PH_DAYS3", "Дни 3", "C.PH_DAYS3", Kind::Integer},
        {"EXTRA_REWARD1", "Доп. възнаграждение 1", "R1.NAME"},
        {"EXTRA_REWARDS1_SUM", "Сума 1", "C.EXTRA_REWARDS1_SUM", Kind::Float, Shown::Money},
        {"EXTRA_REWARD2", "Доп. възнаграждение 2", "R2.NAME"},
        {"EXTRA_REWARDS2_SUM", "Сума 2", "C.EXTRA_REWARDS2_SUM", Kind::Float, Shown::Money},
        {"EXTRA_REWARD3", "Доп. възнаграждение 3", "R3.NAME"},
        {"EXTRA_REWARDS3_SUM", "Сума 3", "C.EXTRA_REWARDS3_SUM", Kind::Float, Shown::Money},
        {"ADDITIONAL_SALARY", "Увеличение на ОТВ", "C.ADDITIONAL_SALARY", Kind::Float, Shown::Money},
    };
    return c;
}

const std::vector<SqlColumn>& ToDateColumns()
{
    // FIRST_CONTRACT_DATE is the CONTRACT_DATE of the person's lowest-ID contract of type 1, taken
    // by a correlated subselect; it is null when there is none.
    static const std::vector<SqlColumn> c{
        {"PAY_PERIOD", "Периодичност на изплащане", "PP.NAME"},
        {"SEX", "Пол", "SX.NAME"},
        {"INSURANCE_TYPE", "Вид осигурен", "IT.CIPHER || ' ' || IT.NAME"},
        {"LK_NUMBER", "Лична карта", "P.LK_NUMBER"},
        {"LK_DATE", "Издадена на", "P.LK_DATE", Kind::Date},
        {"LK_FROM", "Издадена от", "P.LK_FROM"},
        {"FIRST_CONTRACT_DATE", "Дата на първия договор",
         "(select first 1 F.CONTRACT_DATE from CONTRACTS F where F.PERSON_ID = P.ID and F.CONTRACT_TYPE_ID = 1 order by F.ID)",
         Kind::Date},
    };
    return c;
}

const std::vector<SqlColumn>& TerminationColumns()
{
    // These expressions use T and TW, and only the terminated list's from clause joins TW, so
    // these columns are added only for ListKind::Terminated.
    static const std::vector<SqlColumn> c{
        {"TERMINATION_ARTICLE", "Прекратен по чл. от КТ",
         "'чл. ' || TW.MEMBER || ', ал. ' || coalesce(TW.PARAGRAPH, '') || ', т. ' || coalesce(TW.POINT, '') || ', текст: ' || TW.NAME"},
        {"REASON_OF_RELEASE", "Причина за прекратяване", "T.REASON_OF_RELEASE"},
        {"COMPENSATION1", "Обезщетение 1", "T.COMPENSATION1"},
        {"COMPENSATION_SUM1", "Сума обезщ. 1", "T.COMPENSATION_SUM1", Kind::Float, Shown::EndMoney},
        {"COMPENSATION2", "Обезщетение 2", "T.COMPENSATION2"},
        {"COMPENSATION_SUM2", "Сума обезщ. 2", "T.COMPENSATION_SUM2", Kind::Float, Shown::EndMoney},
        {"COMPENSATION3", "Обезщетение 3", "T.COMPENSATION3"},
        {"COMPENSATION_SUM3", "Сума обезщ. 3", "T.COMPENSATION_SUM3", Kind::Float, Shown::EndMoney},
    };
    return c;
}

// Both from clauses in contractList end with these joins, and they define every alias the column
// expressions use except T and TW. They are left joins, so a missing reference leaves its name
// null instead of dropping the row.
const char* const kNameJoins =
    " left join CITIES CI on CI.ID = P.CITY_ID left join DISTRICTS DI on DI.ID = CI.DISTRICT_ID"
    " left join EDUCATIONS ED on ED.ID = P.EDUCATION_ID left join SPECIALITYS S1 on S1.ID = P.SPECIALITY_ID"
    " left join SPECIALITYS S2 on S2.ID = P.SPECIALITY2_ID left join SEX SX on SX.ID = P.SEX_ID"
    " left join CONTRACT_TYPES CT on CT.ID = C.CONTRACT_TYPE_ID left join WORK_CODES W on W.ID = C.WORK_CODE_ID"
    " left join PENSION_TYPES PT on PT.ID = C.PENSION_TYPE_ID left join OFFICES O on O.ID = C.OFFICE_ID"
    " left join DEPARTAMENTS D on D.ID = C.DEPARTAMENT_ID left join CATEGORIES_PERSONNEL CP on CP.ID = O.CATEGORY_PERSONNEL_ID"
    " left join ECONOMIC_ACTIVITIES EA on EA.ID = C.ECONOMIC_ACTIVITY_ID left join WORK_TIMES WT on WT.ID = C.WORK_TIME_ID"
    " left join OTHER_CONDITIONS OC on OC.ID = C.OTHER_CONDITION_ID left join INSURANCE_TYPES IT on IT.ID = C.INSURANCE_TYPE_ID"
    " left join PAY_PERIODS PP on PP.ID = C.PAY_PERIOD_ID"
    " left join WORK_CODES H1 on H1.ID = C.PH_WORK_CODE1_ID left join WORK_CODES H2 on H2.ID = C.PH_WORK_CODE2_ID"
    " left join WORK_CODES H3 on H3.ID = C.PH_WORK_CODE3_ID left join EXTRA_REWARDS R1 on R1.ID = C.EXTRA_REWARDS1_ID"
    " left join EXTRA_REWARDS R2 on R2.ID = C.EXTRA_REWARDS2_ID left join EXTRA_REWARDS R3 on R3.ID = C.EXTRA_REWARDS3_ID";

// A column shown as stored; dates as "dd.MM.yyyy".
ReportColumn Col(const QString& field, const QString& label, Kind kind = Kind::Text)
{
    // Only dates get a format here; Column adds "0.00" for floats, and other kinds get none.
    ReportColumn r;
    r.field = field;
    r.label = label;
    r.kind = kind;
    if (kind == Kind::Date)
        r.displayFormat = QStringLiteral("dd.MM.yyyy");
    return r;
}

ReportColumn Column(const SqlColumn& c)
{
    ReportColumn r = Col(QLatin1String(c.field), QString::fromUtf8(c.label), c.kind);
    if (c.kind == Kind::Float)
        r.displayFormat = QStringLiteral("0.00");
    return r;
}

// validFrom is the contract's FROM_DATE, used for Money, and endFrom is the termination's
// FROM_DATE, used for EndMoney. `day` is the day both are converted to. Nulls stay null, so an
// absent amount never shows as a converted zero.
QVariant ShownValue(const SqlColumn& c, const QVariant& v, const QDate& validFrom, const QDate& endFrom, const QDate& day)
{
    switch (c.shown) {
    case Shown::Days360: return v.isNull() ? QVariant() : QVariant(FormatDays360(v.toInt()));
    case Shown::Money: return v.isNull() ? QVariant() : QVariant(AmountForMonth(v.toDouble(), validFrom, day));
    case Shown::EndMoney: return v.isNull() ? QVariant() : QVariant(AmountForMonth(v.toDouble(), endFrom, day));
    // Any value other than 1, null included, shows as empty text.
    case Shown::Flag: return v.toInt() == 1 ? QStringLiteral("Да") : QString();
    case Shown::Plain: break;
    }
    // Plain text values are trimmed; numbers, dates and nulls are returned as read.
    return v.isNull() || c.kind != Kind::Text ? v : QVariant(v.toString().trimmed());
}

}  // namespace

// The PersonnelStore shares db and t, so its service counts read through the same transaction as
// the report selects.
PersonnelReportsStore::PersonnelReportsStore(FbDatabase& db, FbTransaction& t)
    : m_db(db), m_t(t), m_personnel(std::make_unique<PersonnelStore>(db, t))
{
}

PersonnelReportsStore::~PersonnelReportsStore() = default;

// Starts the transaction if needed before each select, so a report can be built on a transaction
// that has not been started yet.
std::vector<FbRow> PersonnelReportsStore::rows(const QString& sql, const QVariantList& params)
{
    m_t.ensureStarted();
    return SelectRows(m_t, sql, params);
}

QString PersonnelReportsStore::CompanyName()
{
    // Takes the COMPANY row with the lowest ID; the result is empty text when the table has no
    // rows.
    const auto r = rows(QStringLiteral("select first 1 NAME from COMPANY order by ID"), {});
    return r.empty() ? QString() : r[0][0].toString().trimmed();
}

ReportTable PersonnelReportsStore::contractList(ListKind kind, const QDate& from, const QDate& to)
{
    // A copy of the person columns is extended by kind. Terminated puts the termination date and
    // columns before the contract columns, and ToDate appends its columns after them. This order
    // is both the select order and the report's column order.
    std::vector<SqlColumn> columns = PersonColumns();
    if (kind == ListKind::Terminated) {
        columns.push_back({"TERMINATION_DATE", "Дата на прекратяване", "T.FROM_DATE", Kind::Date});
        columns.insert(columns.end(), TerminationColumns().begin(), TerminationColumns().end());
    }
    columns.insert(columns.end(), ContractColumns().begin(), ContractColumns().end());
    if (kind == ListKind::ToDate)
        columns.insert(columns.end(), ToDateColumns().begin(), ToDateColumns().end());

    // The six leading expressions are read by index and never shown. They are: 0 the person; 1 the
    // contract's FROM_DATE; 2 HOURS; 3 and 4 the stored total and company service, with null as 0;
    // 5 the termination's FROM_DATE. kFirstShown must equal their count.
    QStringList exprs{QStringLiteral("P.ID"), QStringLiteral("C.FROM_DATE"), QStringLiteral("C.HOURS"),
                      QStringLiteral("coalesce(C.PRACTICE, 0)"), QStringLiteral("coalesce(C.PRACTICE_IN_COMPANY, 0)"),
                      QStringLiteral("T.FROM_DATE")};
    for (const SqlColumn& c : columns)
        exprs << QString::fromUtf8(c.expr);
    constexpr int kFirstShown = 6;
    QString sql = QStringLiteral("select ") + exprs.join(QStringLiteral(", "));
    QVariantList params;
    if (kind == ListKind::Terminated) {
        // The termination (T) carries its date, reason and compensations; the contract or annex it
        // ends (C, its predecessor) the terms that were in force until then.
        sql += QStringLiteral(" from CONTRACTS T join PERSONS P on P.ID = T.PERSON_ID left join CONTRACTS C on C.ID = T.CONTRACT_ID"
                              " left join WORK_CODES TW on TW.ID = T.WORK_CODE_ID") +
               QLatin1String(kNameJoins) +
               QStringLiteral(" where T.CONTRACT_TYPE_ID = 3 and T.FROM_DATE between ? and ? order by P.TAB_NUMBER, T.FROM_DATE, T.ID");
        // The period's bounds, both inclusive under between.
        params = {from, to};
    } else {
        // Each person is paired with the row GET_CONTRACT returns for the day; a person without
        // one drops out. T is the same row as C, so T.FROM_DATE in the leading expressions also
        // resolves in this branch.
        sql += QStringLiteral(" from PERSONS P join GET_CONTRACT(P.ID, ?, ?) G on 1 = 1 join CONTRACTS C on C.ID = G.ID"
                              " join CONTRACTS T on T.ID = C.ID") +
               QLatin1String(kNameJoins) + QStringLiteral(" order by P.TAB_NUMBER, P.ID");
        // The third GET_CONTRACT argument is 1 for the ToDate list and 0 for the Finishing list.
        params = {from, kind == ListKind::ToDate ? 1 : 0};
    }

    ReportTable t;
    for (const SqlColumn& c : columns)
        t.columns.push_back(Column(c));
    // These two values are computed here rather than selected, so they come after every SqlColumn,
    // matching the two values appended to each row below.
    if (kind == ListKind::ToDate) {
        t.columns.push_back(Col(QStringLiteral("TOTAL_PRACTICE"), QStringLiteral("Общ стаж към датата")));
        t.columns.push_back(Col(QStringLiteral("COMPANY_PRACTICE"), QStringLiteral("Стаж във фирмата към датата")));
    }
    // The day that amounts are converted to and that service is counted up to: the period's end
    // for terminations, otherwise the single day that both bounds hold.
    const QDate day = kind == ListKind::Terminated ? to : from;
    for (const FbRow& r : rows(sql, params)) {
        QVariantList values;
        const QDate validFrom = r[1].toDate();
        // Value i comes from select column kFirstShown + i, because the select list and the report
        // columns were built from the same vector.
        for (size_t i = 0; i < columns.size(); ++i)
            values << ShownValue(columns[i], r[kFirstShown + i], validFrom, r[5].toDate(), day);
        if (kind == ListKind::ToDate) {
            // Service accrued from the contract's FROM_DATE to the day, counted with the
            // contract's HOURS. The same accrued days are added to both the stored total and the
            // stored company length.
            const int since = m_personnel->Service(r[0].toInt(), r[2], validFrom, day);
            values << FormatDays360(r[3].toInt() + since) << FormatDays360(r[4].toInt() + since);
        }
        t.rows.push_back(values);
    }
    return t;
}

ReportTable PersonnelReportsStore::PersonsToDate(const QDate& day)
{
    return contractList(ListKind::ToDate, day, day);
}

// Differs from PersonsToDate in the third GET_CONTRACT argument (0) and in having no to-date
// columns or computed service.
ReportTable PersonnelReportsStore::FinishingContracts(const QDate& day)
{
    return contractList(ListKind::Finishing, day, day);
}

ReportTable PersonnelReportsStore::TerminatedContracts(const QDate& from, const QDate& to)
{
    return contractList(ListKind::Terminated, from, to);
}

// Each leave shows the office and department of the contract GET_CONTRACT gives for the leave's
// first day. The inner join leaves out a leave with no such contract.
ReportTable PersonnelReportsStore::LeavesInPeriod(const QDate& from, const QDate& to)
{
    ReportTable t;
    // The sixteen columns follow the nineteen selected values, except that W.MEMBER to W.NAME
    // collapse into the one ARTICLE column.
    t.columns = {
        Col(QStringLiteral("TAB_NUMBER"), QStringLiteral("Табелен номер")),
        Col(QStringLiteral("NAME"), QStringLiteral("Име")),
        Col(QStringLiteral("SURNAME"), QStringLiteral("Презиме")),
        Col(QStringLiteral("FAMILY"), QStringLiteral("Фамилия")),
        Col(QStringLiteral("EGN"), QStringLiteral("ЕГН")),
        Col(QStringLiteral("OFFICE"), QStringLiteral("Длъжност")),
        Col(QStringLiteral("DEPARTAMENT"), QStringLiteral("Отдел")),
        Col(QStringLiteral("HOLIDAY_TYPE"), QStringLiteral("Вид отпуск")),
        Col(QStringLiteral("ARTICLE"), QStringLiteral("По чл. от КТ")),
        Col(QStringLiteral("LEAVE_NUMBER"), QStringLiteral("Номер"), Kind::Integer),
        Col(QStringLiteral("LEAVE_DATE"), QStringLiteral("Дата"), Kind::Date),
        Col(QStringLiteral("FOR_YEAR"), QStringLiteral("За година"), Kind::Integer),
        Col(QStringLiteral("FROM_DATE"), QStringLiteral("От дата"), Kind::Date),
        Col(QStringLiteral("TO_DATE"), QStringLiteral("До дата"), Kind::Date),
        Col(QStringLiteral("DAYS"), QStringLiteral("Брой дни"), Kind::Integer),
        Col(QStringLiteral("NOTE"), QStringLiteral("Забележка")),
    };
    // A leave is in the period when the two share a day: one that starts before the period
    // and ends after it is in as much as one that starts or ends inside.
    const auto data = rows(
        QStringLiteral("select P.TAB_NUMBER, P.NAME, P.SURNAME, P.FAMILY, P.EGN, O.NAME, D.NAME, HT.NAME,"
                       " W.MEMBER, W.PARAGRAPH, W.POINT, W.NAME, L.LEAVE_NUMBER, L.LEAVE_DATE, L.FOR_YEAR, L.FROM_DATE,"
                       " L.TO_DATE, L.DAYS, L.NOTE"
                       " from LEAVES L join PERSONS P on P.ID = L.PERSON_ID"
                       " join GET_CONTRACT(L.PERSON_ID, L.FROM_DATE, 1) G on 1 = 1 join CONTRACTS C on C.ID = G.ID"
                       " left join OFFICES O on O.ID = C.OFFICE_ID left join DEPARTAMENTS D on D.ID = C.DEPARTAMENT_ID"
                       " left join HOLIDAY_TYPES HT on HT.ID = L.HOLIDAY_TYPE_ID left join WORK_CODES W on W.ID = L.WORK_CODE_ID"
                       " where L.FROM_DATE <= ? and L.TO_DATE >= ? order by L.FROM_DATE, L.ID"),
        {to, from});
    for (const FbRow& r : data) {
        QVariantList v;
        // Indices 0 to 7 are the texts up to the holiday type, trimmed; a null becomes empty text
        // here.
        for (int i = 0; i < 8; ++i)
            v << r[i].toString().trimmed();
        // Indices 8 to 11 are the article's parts; with neither member nor name, the cell is
        // empty.
        v << ArticleText(r[8], r[9], r[10], r[11]);
        // Indices 12 to 18 keep their types, so numbers and dates format by their columns.
        for (int i = 12; i < 19; ++i)
            v << r[i];
        t.rows.push_back(v);
    }
    return t;
}

// Contracts are those GET_CONTRACT gives for `from` with argument 1; `to` only bounds the accrued
// service.
ReportTable PersonnelReportsStore::WholeYears(const QDate& from, const QDate& to)
{
    ReportTable t;
    t.columns = {
        Col(QStringLiteral("TAB_NUMBER"), QStringLiteral("Табелен номер")),
        Col(QStringLiteral("EGN"), QStringLiteral("ЕГН")),
        Col(QStringLiteral("NAME"), QStringLiteral("Име")),
        Col(QStringLiteral("SURNAME"), QStringLiteral("Презиме")),
        Col(QStringLiteral("FAMILY"), QStringLiteral("Фамилия")),
        Col(QStringLiteral("PRACTICE"), QStringLiteral("Стаж (за изчисл. клас)")),
        Col(QStringLiteral("ON_DATE"), QStringLiteral("На дата"), Kind::Date),
    };
    const auto data = rows(QStringLiteral("select P.ID, P.TAB_NUMBER, P.EGN, P.NAME, P.SURNAME, P.FAMILY, C.PRACTICE_ID,"
                                          " coalesce(C.PRACTICE, 0), coalesce(C.SPECIALITY_PRACTICE, 0),"
                                          " coalesce(C.PRACTICE_IN_COMPANY, 0), C.HOURS, C.FROM_DATE"
                                          " from PERSONS P join GET_CONTRACT(P.ID, ?, 1) G on 1 = 1"
                                          " join CONTRACTS C on C.ID = G.ID order by P.TAB_NUMBER, P.ID"),
                           {from});
    for (const FbRow& r : data) {
        // A PRACTICE_ID other than 1, 2 or 3 leaves the person out; a null reads as 0.
        const auto stored = ChosenServiceLength(r[6].toInt(), r[7].toInt(), r[8].toInt(), r[9].toInt());
        if (!stored)
            continue;
        const int person = r[0].toInt();
        // The stored length is brought up to `from` by the service accrued since the contract's
        // FROM_DATE, then to `to` by the service accrued in the period, both counted with the
        // contract's HOURS.
        const int atFrom = *stored + m_personnel->Service(person, r[10], r[11].toDate(), from);
        const int atEnd = atFrom + m_personnel->Service(person, r[10], from, to);
        // For example, 11 whole years at `from` and 12 at the end give one row showing the length
        // of 12 whole years and the day it is reached.
        const auto year = WholeYearCompleted(atFrom, atEnd, from);
        if (!year)
            continue;
        QVariantList v;
        // Indices 1 to 5 are TAB_NUMBER to FAMILY, trimmed, matching the first five report
        // columns; P.ID at index 0 is not shown.
        for (int i = 1; i < 6; ++i)
            v << r[i].toString().trimmed();
        v << FormatDays360(year->length) << year->onDate;
        t.rows.push_back(v);
    }
    return t;
}

}  // namespace personnel
