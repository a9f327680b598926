#pragma once
// "Рекапитулации" of the civil-contract menu: every FEES row of a month, fee accounts and
// self-insured amounts, with the insurance type each is declared under; from them the
// recapitulation of contributions by payment code and the payment orders of the month.
#include "add_recap.h"
#include "base_forms.h"

#include <QDate>

class QLineEdit;

class TfrmFeesRecap : public TfrmBaseMasterReportsForm {
    Q_OBJECT
public:
    TfrmFeesRecap(Tdm& dm, const FormStrings& fs, QWidget* parent = nullptr);
    bool RunReport() override;

    QDate month() const { return m_month; }
    void stepMonth(int months);
    QAction* aRecap;
    QAction* aRecapAdd;
    QAction* aOrders;
    void printRecap();
    // The month's recapitulation in the adding window, to be saved to a file or added to.
    TfrmAddRecapQ* openAdding();
    void printOrders();

private:
    void updateOwnActions();
    ContributionTotals totals();
    RecapHeading heading();

    Tdm& m_dm;
    QDate m_month;
    QLineEdit* m_monthText;
};

// "aGDRecap".
void OpenFeesRecap(Tdm& dm);
