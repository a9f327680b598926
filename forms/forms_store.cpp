#include "forms_store.h"

#include "db/db_helpers.h"

#include <QDate>
#include <QDateTime>

void DefineRecordHistory(DataSet& set)
{
    set.setSelectSQL(QStringLiteral(
        "select a.ID, a.ACTION_DATE_TIME, a.ACTION_TYPE, u.FULL_NAME USER_FULL_NAME, a.NOTES from USER_ACTIONS a "
        "left join USERS u on u.ID = a.USER_ID where a.TABLE_NAME = :TABLE_NAME and a.TABLE_ID = :TABLE_ID order by a.ID"));
    set.setModifySQL(QStringLiteral("update USER_ACTIONS set NOTES = :NOTES where ID = :OLD_ID"));
    set.setRefreshSQL(QStringLiteral("select a.NOTES from USER_ACTIONS a where a.ID = :ID"));
}

QVariant LargestNumber(FbTransaction& t, const QString& table, const QString& field)
{
    return SelectValue(t, QStringLiteral("select max(%1) from %2").arg(field, table));
}

QVariant OtherRowWith(Tdm& dm, const QString& table, const QString& column, const QVariant& value, int id)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return QueryValue(dm,
                          QStringLiteral("select ID from %1 where extract(year from %2) = :year and extract(month from %2) = :month "
                                         "and extract(day from %2) = :day and ID <> :id").arg(table, column),
                          0, QVariant(), {date.year(), date.month(), date.day(), id});
    }
    return QueryValue(dm, QStringLiteral("select ID from %1 where UPPER(%2) = :v and ID <> :id").arg(table, column), 0, QVariant(),
                      {value.toString().toUpper(), id});
}
