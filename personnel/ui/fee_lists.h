#pragma once
// The lists of FEES rows: TfrmFees, the payments under civil contracts, and TfrmSelfIns,
// the self-insured amounts, each under a strip of filters (a person, a range of months,
// for fees also the year of payment) that re-reads the list on every change.
#include "base_forms.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Лице", "От" and "До" months, and optionally "За година на изплащане" with its year.
class FeeFilterPanel : public QWidget {
    Q_OBJECT
public:
    FeeFilterPanel(Tdm& dm, bool withYear, QWidget* parent = nullptr);
    QVariant personId() const;
    bool byYear() const;
    // The range of the filter: months' first and last days, or the year's.
    QDate from() const;
    QDate to() const;
    QComboBox* persons() const { return m_persons; }
    QCheckBox* yearBox() const { return m_byYear; }
    void stepFrom(int months);
    void stepTo(int months);
    void stepYear(int years);

Q_SIGNALS:
    void changed();

private:
    void show();

    QComboBox* m_persons;
    QLineEdit* m_fromText;
    QLineEdit* m_toText;
    QCheckBox* m_byYear = nullptr;
    QLineEdit* m_yearText = nullptr;
    QDate m_from, m_to;
    int m_year;
};

// A list of FEES rows of one kind under the filter strip.
class TfrmFeeRows : public TfrmBaseMasterDBGridForm {
    Q_OBJECT
public:
    TfrmFeeRows(Tdm& dm, const FormStrings& fs, bool withYear, QWidget* parent);
    void SetDataSet(RecordSet* set) override;
    FeeFilterPanel* filter() const { return m_filter; }

protected:
    void applyFilter();
    virtual void updateOwnActions() {}

    Tdm& m_dm;
    FeeFilterPanel* m_filter;
};

class TfrmFees : public TfrmFeeRows {
    Q_OBJECT
public:
    TfrmFees(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);

    QAction* aSmetka;
    QAction* aSB;
    QAction* aSbAll;
    void printAccount();
    void printCertificate();
    void printYearCertificate();

protected:
    void updateOwnActions() override;
};

class TfrmSelfIns : public TfrmFeeRows {
    Q_OBJECT
public:
    TfrmSelfIns(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
};

// "aFees" and "aFees2".
void OpenFees(Tdm& dm, SharedDataSets& data);
void OpenSelfIns(Tdm& dm, SharedDataSets& data);
