#pragma once
// The recapitulation text file: one line per payment type, each field followed by "#"
// (code, percent, payment type, name, group, employee, employer, both), numbers with a
// "." decimal point, Windows-1251, lines ended by CR LF. Saved recapitulations of several
// sheets or companies are added up by loading them one after another.
#include "contribution_totals.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The file's bytes. Throws AppError naming the row when a text holds a "#" (it would
// split the line) or a character that Windows-1251 cannot hold.
QByteArray RecapFileBytes(const ContributionTotals& totals);

// The rows of a file, or nothing when any line lacks its eight fields or holds a bad
// number: a file is taken whole or not at all. Blank lines are skipped.
std::optional<std::vector<PaymentTypeTotal>> ParseRecapFile(const QByteArray& bytes);
