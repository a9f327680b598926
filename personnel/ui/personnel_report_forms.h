#pragma once
// The personnel list reports: a day or a period, "Справка" fills the grid with the rows
// the store reads, "Филтър" keeps the rows that meet its terms, the grid tools choose
// columns, keep layouts and export, and "Печат" prints the company, the report's title
// for its dates (with the filter in brackets) and the grid.
#include "base_forms.h"
#include "gridtools/filters.h"
#include "personnel_reports.h"

#include <QDate>

#include <memory>

class MemTable;
class Tdm;
class ReportForm;

namespace personnel {
class PersonnelReportsStore;
}

class TfrmPersonnelReport : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    enum class Dates { Day, Period };
    TfrmPersonnelReport(Tdm& dm, const FormStrings& fs, Dates dates, QWidget* parent = nullptr);

    bool RunReport() override;
    MemTable* result() const { return m_rows; }
    // "Към дата:" / "От дата:" and "До дата:".
    void setDates(const QDate& from, const QDate& to = {});
    // The printed title for the dates last reported.
    virtual QString printTitle() const = 0;
    // The printout of the grid as shown: company, title, columns.
    ReportForm printForm();
    // The title above the grid: the report's, with " (" + the filter + ")" when one is on.
    QString printedTitle() const;

    // "Филтър" over the rows read: the dialog, or terms applied as it would apply them
    // (ConversionError for a value that is not of its column's kind).
    bool filter();
    void applyFilter(const FilterState& state);
    void clearFilter();
    // "Фамилия = Петрова; ОТВ > 1000", empty without a filter.
    QString filterText() const;

protected:
    virtual personnel::ReportTable read(personnel::PersonnelReportsStore& store) = 0;
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    static QString dateText(const QDate& d);

    Tdm& m_dm;

private:
    void print();
    QVector<FilterField> filterFields() const;
    void showRows();
    void updateOwnActions();

    Dates m_dates;
    QDate m_from, m_to;   // of the last report
    personnel::ReportTable m_table;   // every row read
    FilterState m_filter;
    MemTable* m_rows;                 // the rows shown
    std::unique_ptr<MemTable> m_printed;
};

class TfrmPersonsToDate final : public TfrmPersonnelReport {
    Q_OBJECT
public:
    TfrmPersonsToDate(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    QString printTitle() const override;

protected:
    personnel::ReportTable read(personnel::PersonnelReportsStore& store) override;
};

class TfrmFinishingContracts final : public TfrmPersonnelReport {
    Q_OBJECT
public:
    TfrmFinishingContracts(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    QString printTitle() const override;

protected:
    personnel::ReportTable read(personnel::PersonnelReportsStore& store) override;
};

class TfrmTerminatedContracts final : public TfrmPersonnelReport {
    Q_OBJECT
public:
    TfrmTerminatedContracts(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    QString printTitle() const override;

protected:
    personnel::ReportTable read(personnel::PersonnelReportsStore& store) override;
};

class TfrmLeavesReport final : public TfrmPersonnelReport {
    Q_OBJECT
public:
    TfrmLeavesReport(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    QString printTitle() const override;

protected:
    personnel::ReportTable read(personnel::PersonnelReportsStore& store) override;
};

class TfrmPractice final : public TfrmPersonnelReport {
    Q_OBJECT
public:
    TfrmPractice(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    QString printTitle() const override;

protected:
    personnel::ReportTable read(personnel::PersonnelReportsStore& store) override;
};

// "aPERSONS_TO_DATE", "aFINISHING_CONTRACTS", "aTERMINATED_CONTRACTS", "aREPORT_LEAVES", "aPRACTICE".
void OpenPersonsToDate(Tdm& dm);
void OpenFinishingContracts(Tdm& dm);
void OpenTerminatedContracts(Tdm& dm);
void OpenLeavesReport(Tdm& dm);
void OpenPractice(Tdm& dm);
