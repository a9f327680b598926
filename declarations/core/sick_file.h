#pragma once
// The sick-leave data file of the social security institute's submission program
// ("dataB.dat"): one line per sick-leave certificate, appended to what the file holds.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace sickfile {

struct Certificate {
    QString egn;
    bool foreigner = false;
    QString name, surname, family;
    QString series;
    QVariant number;                // null when the certificate has none
    QDate from, to;
    bool earlierSickLeave = false;  // the person has a sick leave that starts before this one
    QString bic, account;
    QString personName() const;
};

// Value 10: the series followed by the number in seven digits (4521 -> "Е0004521" with
// series "Е"). AppError naming the person when the number has more than seven digits:
// cutting it would send the number of another certificate.
QString CertificateNumber(const Certificate& c);

// The lines of the certificates (Windows-1251, CR LF ended). AppError for a number too
// long or a text that cannot be written.
QByteArray CertificateLines(const QString& bulstat, const QVector<Certificate>& certificates);

// What appending to a file that already holds `existing` adds: the certificates not yet
// in it (same personal number, certificate number and first day), and how many were
// left out because they are. A last line without its end gets one first.
struct Append {
    QByteArray tail;
    int written = 0;
    int alreadyThere = 0;
};
// "Записани 3 болнични листа.", with how many were already in the file when some were.
QString AppendMessage(const Append& a);
Append AppendCertificates(const QByteArray& existing, const QString& bulstat, const QVector<Certificate>& certificates);

}   // namespace sickfile
