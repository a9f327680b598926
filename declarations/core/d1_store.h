#pragma once
// What the declaration form 1 records read from the database: the month's final payroll
// sheet, its lines with the persons, their insured periods and the contribution mapping,
// and the company's data. Nothing here writes to the database.
#include "d1_fees.h"
#include "d1_records.h"

#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QPair>

#include <optional>

struct D1Sheet {
    int id = 0;
    int rowType = 0;
    int rowTypeN = 0;
    QString rowTypeName;
};

// The company representative and the bearer of the file, for the submission protocol.
struct D1ProtocolPeople {
    QString companyName, bulstat;
    QString bos, bosEgn, bosAddress, bosDistrict, bosCity, bosLkNumber, bosLkFrom;
    QDate bosLkDate;
    QString bearerName, bearerEgn, bearerAddress, bearerCity, bearerDistrict, bearerLkNumber, bearerLkFrom;
    QDate bearerLkDate;
};

struct D1Bearer {
    int id = 0;
    QString name, egn;
};

class D1Store {
public:
    explicit D1Store(FbTransaction& t) : m_t(t) {}

    // The latest month with a salary or replacement sheet; invalid when there is none.
    QDate LatestMonth();
    // The month's final sheet: its salary or replacement sheet with the greatest key.
    std::optional<D1Sheet> FinalSheet(const QDate& d1);
    // The month's common data (the layout follows from its year).
    D1Month Month(const QDate& d1);
    // The sheet's lines ordered by the persons' numbers, all marked "*".
    QVector<D1Person> Persons(int sheetId, const QDate& d1);

    // The FEES rows of the month (both kinds) ordered by month, date and number, all marked "*".
    QVector<D1Fee> Fees(const QDate& d1);

    QVector<D1Bearer> Bearers();
    D1ProtocolPeople ProtocolPeople(int bearerId);

    // The contribution mapping of an insurance type on a date (kind 0 main, 3 compensation).
    QVector<D1Mapping> Mapping(const QVariant& insuranceTypeId, const QDate& d1, int kind);

    FbTransaction& transaction() const { return m_t; }

private:
    void readPeriods(D1Person& p, const QDate& d1);
    QHash<int, D1Numbers> numbersById(const QString& sql, const QVariant& param);
    std::vector<FbRow> rows(const QString& sql, const QVariantList& params);
    QString option(const char* key);

    FbTransaction& m_t;
    QHash<QString, QVector<D1Mapping>> m_mapping;
};
