#pragma once
// The notification of employment contracts for the revenue agency ("UTD62_2017.txt") and
// the covering letter made from the text template "UTD.TXT": plain functions over the
// listed contract events.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace notify {

enum ContractKind { NewContract = 1, Annex = 2, Termination = 3 };

// Marks of a listed event: not written, a regular record, a correction record.
inline constexpr QChar kSkip = QLatin1Char(' ');
inline constexpr QChar kRegular = QLatin1Char('*');
inline constexpr QChar kCorrection = QLatin1Char('K');

// One contract event as the list shows it. For a termination the number, date and legal
// basis are those of the first contract of its chain and the contract details are empty.
struct ContractEvent {
    QChar mark = kRegular;
    int contractKind = NewContract;
    QString contractKindName;
    QString egn;
    bool foreigner = false;
    QString name, surname, family;
    QString basisCode;              // WORK_CODES.CIPHER_NAP as text, empty when none
    int contractNumber = 0;
    QDate contractDate;
    QVariant salary;                // null for a termination
    QDate termEnd;                  // end of a fixed term, invalid when none
    QString officeName, occupationCode, activityName, activityCode;
    QVariant settlementCode;        // EKATTE of the department's town, null without a town
    QDate fromDate;                 // the date it takes effect (a termination: the termination date)
    bool fixedTerm() const { return termEnd.isValid(); }
};

// The two characters of a legal basis code: "1" -> "01", "123" -> "12", "" -> "00".
QString BasisCode(const QString& code);

// The file: one CR LF ended line for every event not marked " ", in list order, then
// the end-of-file byte 0x1A; Windows-1251. AppError when a text cannot be written in it.
QByteArray NotificationFile(const QString& bulstat, const QVector<ContractEvent>& events);

struct MarkCounts {
    int regular = 0;
    int corrections = 0;
};
MarkCounts CountMarks(const QVector<ContractEvent>& events);

// The company's values of the letter, in the order of the placeholders $1$ to $8$.
struct LetterCompany {
    QString name, bulstat, city, post, address, phone, email, revenueOffice;
};
// The template's lines with the placeholders $1$ to $12$ filled in: each value padded
// with blanks to its placeholder's length and written over the line from the
// placeholder on (a longer value overwrites what follows). A value that itself holds a
// placeholder is not filled again.
QStringList FillLetterTemplate(const QStringList& lines, const LetterCompany& company, const MarkCounts& counts,
                               const QDate& today);

}   // namespace notify
