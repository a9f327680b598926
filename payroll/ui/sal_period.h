#pragma once
// "Заплати и служебни бележки за период": the payroll lines of a range of months, for one
// person or all, with one extra sum and one deduction beside them, and the certificates
// an employee asks for, each checked against its period rule before it is printed.
#include "base_forms.h"
#include "sal_period_data.h"

#include "report/report.h"

#include <QDate>

#include <memory>
#include <optional>

class QLineEdit;
class MemTable;
class TfmLookupFrame;
class TDMR;
class Tdm;

class TfrmSalPeriod : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmSalPeriod(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    ~TfrmSalPeriod() override;

    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    void setPeriod(const QDate& from, const QDate& to);
    bool RunReport() override;
    ReportForm PrintForm();
    // The certificate's form after its checks; nothing (and the message shown) when refused.
    std::optional<ReportForm> Certificate(SalCertificate c);
    const std::vector<SalPeriodRow>& lines() const { return m_lines; }

    QLineEdit* edFromMonth;
    QLineEdit* edToMonth;
    TfmLookupFrame* fmPerson;
    TfmLookupFrame* fmExtraSum;
    TfmLookupFrame* fmDeduction;
    MemTable* result() const { return m_rows; }
    QAction* certificateAction(SalCertificate c) const;

private:
    void fill();
    void issue(SalCertificate c);
    int personId() const;

    Tdm& m_dm;
    std::unique_ptr<TDMR> m_dmr;
    QDate m_from, m_to;
    int m_methodsId = -1;
    std::vector<SalPeriodRow> m_lines;
    MemTable* m_rows;
    QHash<int, QAction*> m_certificates;
};

TfrmSalPeriod* OpenSalPeriod(Tdm& dm);
