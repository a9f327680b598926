#pragma once
// What the notification, sick-leave and form 6 files add to the shared record text rules:
// a value never spans lines, and the layout that quotes nothing never meets a comma.
#include "record_text.h"

#include <QString>

// Line breaks become blanks: a record ends at a line break.
QString OneLine(const QString& text);
// A text value in double quotes on one line, its own quotes removed.
QString QuotedValue(const QString& text);
// A value of a layout that quotes nothing: on one line, without double quotes, a comma
// becoming a blank.
QString UnquotedValue(const QString& text);
