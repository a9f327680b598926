#pragma once
// The period of the notification and sick-leave windows: both dates are required.
#include <QDate>

#include <optional>
#include <utility>

class TfrmBaseMasterReportsForm;

// The check boxes of the report window stay set: neither date can be left out.
void RequirePeriod(TfrmBaseMasterReportsForm& form);
// The period typed, or nothing after telling the operator what is wrong
// (ConversionError for a text that is not a date).
std::optional<std::pair<QDate, QDate>> CheckedPeriod(TfrmBaseMasterReportsForm& form);
