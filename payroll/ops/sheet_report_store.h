#pragma once
// What the sheet report screens read besides their report rows: the choices of their
// filters, the programme columns of the month's rules with their headings, the company's
// name and cashier for the printout, and the report's query over VEDOMOST.
#include "db/fb.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

struct ReportChoice {
    int id = 0;
    QString text;
};

// Departments by name, as "name, address".
std::vector<ReportChoice> DepartmentChoices(FbTransaction& t);
// Kinds of insured person by code and name, as "name (code)".
std::vector<ReportChoice> InsuranceTypeChoices(FbTransaction& t);
// The name of a sheet kind (ROW_TYPES).
QString SheetKindName(FbTransaction& t, int kind);

// The programme columns (PE1 ... SW30) the calculation methods in force on the month's first
// day book into, each with its heading ("ДОО|% работодател", "ДОО|Сума работник").
QHash<QString, QString> SheetProgrammeHeadings(FbTransaction& t, const QDate& month);

struct SheetCompany {
    QString name;
    QString cashier;
};
SheetCompany ReadSheetCompany(FbTransaction& t);

// The report's statement over VEDOMOST(:V_ID, :D_ID, :IT_ID, :YES, :V_FOR_MONTH) in the
// order of the table numbers: each field as VEDOMOST returns it, except PRACTICE_TEXT (the
// service as "YY:MM:DD") and SIGNATURE (always empty).
QString SheetReportSelect(const QStringList& fields);
