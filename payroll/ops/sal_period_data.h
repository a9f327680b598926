#pragma once
// The payroll lines of a range of months for the period salary report and the
// employee certificates: the lines of each month's final sheet (its salary or
// replacement sheet with the greatest key), with the person, position, department,
// activity and insurance type, the chosen extra sum and deduction, and the employee's
// contributions summed by payment group. The period rules of the certificates live here
// too: which months each certificate may cover and the message when they do not.
// The employee's contributions by payment group are added by the certificates'
// module (AddContributionGroups), which books them as the recapitulation does.
#include <QDate>
#include <QStringList>
#include <QVariantHash>

#include <vector>

class FbTransaction;

// One payroll line as the report shows it: every MONTH_DATA column by name plus NAME,
// SURNAME, FAMILY, EGN, TAB_NUMBER, LK_NUMBER, LK_DATE, LK_FROM, POST, ADDRESS,
// TOWN_NAME, BANK_NAME, ACCOUNT, OFFICE_NAME, DEPARTAMENT_NAME, EA_NAME, CIPHER_KID,
// CP_NAME, IT_NAME, IT_CIPHER, FOR_MONTH, VEDO_DAT, ES_SUMA, D_SUMA; once the groups are
// added, GROUP1_W (state social insurance), GROUP3_W (supplementary pension) and
// GROUP5_W (health insurance).
struct SalPeriodRow {
    QVariantHash v;
    double num(const char* column) const { return v.value(QLatin1String(column)).toDouble(); }
    int whole(const char* column) const { return v.value(QLatin1String(column)).toInt(); }
    QDate forMonth() const { return v.value(QStringLiteral("FOR_MONTH")).toDate(); }
};

struct SalPeriodQuery {
    QDate from, to;          // first days of the "От" and "До" months
    int personId = 0;        // 0: everybody
    int extraSumId = 0;      // 0: none joined
    int deductionId = 0;
};

// Ordered by name, surname, family, then month.
std::vector<SalPeriodRow> ReadSalPeriod(FbTransaction& t, const SalPeriodQuery& q);

// ---- the period rules of the certificates
enum class SalCertificate { NotWork, Child, Dod, Smetka, D, OD, Dod1 };

// Empty when the months suit the certificate, else the message to show.
QString SalPeriodRule(SalCertificate c, const QDate& from, const QDate& to);
inline QString NoPersonMessage() { return QStringLiteral("За справката е необходимо да се избере лице!"); }
// The first refusal of a certificate before any data is read: the person (first for the
// unemployment certificate), then the period. Empty when it may go on.
QString SalCertificateRefusal(SalCertificate c, const QDate& from, const QDate& to, bool personChosen);

// The lists the report's choices offer, for lookups: ID and NAME (persons: FULL_NAME).
QString SalPeriodPersonsSql();
QString SalPeriodExtraSumsSql();
QString SalPeriodDeductionsSql();
