#pragma once
// The printed employee certificates: each a one-page form of the form engine built from
// the employer and person blocks and the certificate's figures, shown in the preview.
#include "certificate_figures.h"
#include "report/report.h"

#include <QVariantHash>

struct CertificateParties {
    QVariantHash company;   // ReadCertificateCompany
    QVariantHash person;    // ReadCertificatePerson
    QDate today = QDate::currentDate();
};

// "Доход ЗДДФЛ" and "Доход ЗДДФЛ осн. р-л".
ReportForm SBDodNewForm(const CertificateParties& p, const DodFigures& f);
ReportForm SBDodNew1Form(const CertificateParties& p, const Dod1Figures& f);

// "Доход" and "Осигурителен доход": one table row per line of the period.
struct IncomeRow {
    QDate month;
    QString office, hours;
    double bruto = 0, paySum = 0, baseBruto = 0, baseSocial = 0;
};
ReportForm SBDForm(const CertificateParties& p, const std::vector<IncomeRow>& rows, const CertificateCurrency& money);
ReportForm SBODForm(const CertificateParties& p, const std::vector<IncomeRow>& rows, const CertificateCurrency& money);

// "Детски надбавки" and "Безработица".
ReportForm SBChildForm(const CertificateParties& p, const ChildFigures& f);
struct NotWorkTermination {
    QDate date;
    QString officeName, occupationCode, legalBasis;
};
ReportForm SBNotWorkForm(const CertificateParties& p, const NotWorkFigures& f, const NotWorkTermination& end);

// "Сметка" from the period window or from the fees window.
struct SmetkaText {
    QString documentLine;    // "№ 12 / 31.05.2007 г." or "по чл. 45, ал. 4 от ЗДДФЛ"
    QString contract, contractDate;
};
ReportForm SBSmetkaForm(const CertificateParties& p, const SmetkaFigures& f, const SmetkaText& text);

// The fees window's certificates: one fee, and the fees of a year.
ReportForm SBDod10Form(const CertificateParties& p, const FeeFigures& fee);
ReportForm SBDodFForm(const CertificateParties& p, const FeeYearFigures& fees);
