#pragma once
// The working-time calendar the operator keeps: recurring public holidays with the years
// they apply to, and single rest days declared working days.
#include <QDate>
#include <QDialog>
#include <QVariant>

#include "db/settings_store.h"

class FbTransaction;
class Tdm;
class QCheckBox;
class QSpinBox;
class TfrmBaseMasterDBGridForm;
class DataSet;


// "Календар": holidays and working rest days of a year, or of all years.
class TfrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendar(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmCalendar() override;

    QSpinBox* yearBox() const { return m_year; }
    QCheckBox* noFilterBox() const { return m_noFilter; }
    TfrmBaseMasterDBGridForm* holidays() const { return m_holidays; }
    TfrmBaseMasterDBGridForm* workingDays() const { return m_workingDays; }
    // Shows the rows of the chosen year (or every row with "без филтър").
    void applyFilter();

private:
    QSpinBox* m_year;
    QCheckBox* m_noFilter;
    TfrmBaseMasterDBGridForm* m_holidays = nullptr;
    TfrmBaseMasterDBGridForm* m_workingDays = nullptr;
    DataSet* m_holidaySet = nullptr;
    DataSet* m_workingSet = nullptr;
};

// The one calendar window of the program, made on first use and kept.
void OpenCalendar(Tdm& dm);
