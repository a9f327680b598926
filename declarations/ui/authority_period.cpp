/*
 * Forces both dates of a report window's period and reads them back checked.
 */
#include "authority_period.h"

#include "base_forms.h"
#include "message_box.h"

#include "db/errors.h"
#include "text/formats.h"

#include <QCheckBox>
#include <QLineEdit>

// Both boxes are ticked and locked, so neither date can be turned off.
void RequirePeriod(TfrmBaseMasterReportsForm& form)
{
    for (QCheckBox* c : {form.chkFrom, form.chkTo}) {
        c->setChecked(true);
        c->setEnabled(false);
    }
}

// An unreadable date focuses its field and throws. A start after the end warns, focuses the start
// and returns nothing. Equal dates are accepted.
std::optional<std::pair<QDate, QDate>> CheckedPeriod(TfrmBaseMasterReportsForm& form)
{
    const QDate from = ParseDate(form.edFrom->text()), to = ParseDate(form.edTo->text());
    // The start is checked first, so when both dates are wrong the start field gets the focus.
    for (auto [edit, date] : {std::pair{form.edFrom, from}, std::pair{form.edTo, to}})
        if (!date.isValid()) {
            edit->setFocus();
            throw ConversionError(QStringLiteral("'%1' не е валидна дата").arg(edit->text()));
        }
    if (from > to) {
        ShowMessageBox(QStringLiteral("Моля, въведете началната дата да е преди крайната дата!"), MsgKind::Warning);
        form.edFrom->setFocus();
        return std::nullopt;
    }
    return std::pair{from, to};
}
