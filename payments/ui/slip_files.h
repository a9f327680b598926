#pragma once
// Pay slips as PDF files: all of a sheet's slips in one file, or one file per employee
// in a folder (named by the personal number and the month) to hand out electronically.
#include "pay_slips.h"

#include <QString>

#include <functional>

// The PDF of the slips.
QByteArray PaySlipsPdf(const PaySlips& slips);
// "8001010001_2020-03.pdf"; the roll number stands in for a missing personal number.
QString PaySlipFileName(const PaySlip& slip, const QDate& month);
// One PDF per slip in `folder`, each written whole or not at all; `progress` is told of
// each file written (done, all). Returns the number of files.
int WritePaySlipFiles(const PaySlips& slips, const QString& folder, const std::function<void(int, int)>& progress = {});
