/*
 * Connects the payroll sheet screen to the printed forms. Each entry loads its data through the
 * caller's transaction, using the sheet id and filter in the selection, and throws an AppError
 * when there is nothing to print. It then previews, writes files or opens the adding window.
 * Previews keep their form's table alive through the helper below.
 */
#include "sheet_payments.h"
#include "add_recap.h"
#include "payment_forms.h"
#include "slip_files.h"

#include "budget_orders.h"
#include "pay_slips.h"

#include "message_box.h"
#include "report/preview.h"

#include "db/errors.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// The preview keeps the form's table alive as long as it is open.
void Preview(const PrintedForm& p, QWidget* parent)
{
    TfrmQRCustomPreview* w = TfrmQRCustomPreview::Show(p.form, parent, false);
    // Without a preview window nothing holds the table's pointer, and the table is freed on
    // return.
    if (w) QObject::connect(w, &QObject::destroyed, w, [data = p.data] {});
}

RecapHeading Heading(FbTransaction& t, const PaySheet& sheet, bool withAdvances)
{
    const CompanySigners c = LoadCompanySigners(t);
    return {c.name, RecapSheetText(sheet.kind, sheet.typeName, sheet.number, sheet.month, withAdvances), sheet.month,
            c.managerOffice, c.manager, c.clerk, c.cash};
}

}

void PrintPaySlips(FbTransaction& t, const SheetSelection& s, bool onlyCurrent, QWidget* parent)
{
    // Asking for the current slip with no line chosen is refused before anything is loaded.
    if (onlyCurrent && !s.currentLineId) throw AppError(QStringLiteral("Изберете служител!"));
    // Line id 0 is passed when every filtered line is wanted.
    const PaySlips slips = LoadPaySlips(t, s.sheetId, s.filter, onlyCurrent ? s.currentLineId : 0);
    if (slips.slips.empty()) throw AppError(QStringLiteral("Няма фишове за печат!"));
    Preview(PaySlipsForm(slips), parent);
}

int SavePaySlipFiles(FbTransaction& t, const SheetSelection& s, QWidget* parent, const QString& folder)
{
    const PaySlips slips = LoadPaySlips(t, s.sheetId, s.filter);
    if (slips.slips.empty()) throw AppError(QStringLiteral("Няма фишове за печат!"));
    const QString dir = folder.isEmpty() ? QFileDialog::getExistingDirectory(parent, QStringLiteral("Папка за фишовете")) : folder;
    if (dir.isEmpty()) return 0;
    // The wait cursor is restored on both the failing and the normal path; the rethrow leaves the
    // error for the caller to report.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int files = 0;
    try {
        files = WritePaySlipFiles(slips, dir);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    ShowMessageBox(QStringLiteral("Записани са %1 файла с фишове.").arg(files), MsgKind::Information);
    return files;
}

void PrintRecapitulation(FbTransaction& t, const SheetSelection& s, bool withAdvances, QWidget* parent)
{
    const PaySheet sheet = LoadPaySheet(t, s.sheetId);
    const ContributionTotals totals = SheetContributionTotals(t, s.sheetId, withAdvances, s.filter);
    // The question about empty rows is asked only after the totals loaded, so a failing load never
    // asks it.
    const bool dropEmpty = Confirm(QStringLiteral("Да се махнат ли празните редове"));
    Preview(RecapitulationForm(totals, Heading(t, sheet, withAdvances), dropEmpty), parent);
}

void OpenRecapitulationAdding(FbTransaction& t, const SheetSelection& s, bool withAdvances, QWidget* parent)
{
    const PaySheet sheet = LoadPaySheet(t, s.sheetId);
    const RecapHeading heading = Heading(t, sheet, withAdvances);
    // The window gets the totals by value and deletes itself on close, so nothing here keeps the
    // pointer.
    auto* w = new TfrmAddRecapQ(SheetContributionTotals(t, s.sheetId, withAdvances, s.filter), heading, parent);
    w->show();
}

void PrintBudgetOrders(FbTransaction& t, const SheetSelection& s, QWidget* parent)
{
    const BudgetOrders orders = SheetBudgetOrders(t, s.sheetId, s.filter);
    if (orders.orders.empty()) throw AppError(QStringLiteral("Няма суми за плащане към бюджета!"));
    Preview(PaymentOrdersForm(orders), parent);
}
