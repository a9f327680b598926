#pragma once
// The window that adds recapitulations up: it opens with one sheet's recapitulation,
// saves it to a text file, adds saved ones to it (other sheets, other companies) and
// prints the sum. The memo lists the title and every file added.
#include "contribution_totals.h"
#include "payment_forms.h"

#include <QDialog>

class QAction;
class QPlainTextEdit;

class TfrmAddRecapQ : public QDialog {
    Q_OBJECT
public:
    TfrmAddRecapQ(ContributionTotals totals, RecapHeading heading, QWidget* parent = nullptr);

    const ContributionTotals& totals() const { return m_totals; }
    QString memoText() const;

    // The commands; the file dialogs propose "recapOV.txt". With a file name given the
    // dialog is skipped.
    void print();
    bool save(const QString& fileName = {});
    bool load(const QString& fileName = {});

    QAction* actPrint;
    QAction* actSave;
    QAction* actLoad;
    QAction* actExit;
    QPlainTextEdit* memo;

private:
    ContributionTotals m_totals;
    RecapHeading m_heading;
};
