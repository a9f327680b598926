/*
 * Renders pay slips to PDF through the same layout as the printed slips, and writes one such PDF
 * per slip into an existing folder.
 */
#include "slip_files.h"
#include "payment_forms.h"

#include "report/report_paint.h"

#include "db/errors.h"
#include "files/atomic_file.h"

#include <QDir>

QByteArray PaySlipsPdf(const PaySlips& slips)
{
    const PrintedForm form = PaySlipsForm(slips);
    return ReportToPdf(LayoutReport(form.form));
}

QString PaySlipFileName(const PaySlip& slip, const QDate& month)
{
    // For example, an empty personal number with roll number "A/17" in March 2020 gives
    // "A_17_2020-03.pdf".
    QString id = slip.egn.isEmpty() ? slip.tabNumber : slip.egn;
    // A file name never holds a folder separator or another sign a file system refuses.
    for (QChar& c : id)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    return QStringLiteral("%1_%2.pdf").arg(id, month.toString(QStringLiteral("yyyy-MM")));
}

int WritePaySlipFiles(const PaySlips& slips, const QString& folder, const std::function<void(int, int)>& progress)
{
    if (!QDir(folder).exists()) throw AppError(QStringLiteral("Папката \"%1\" не съществува!").arg(QDir::toNativeSeparators(folder)));
    const int all = int(slips.slips.size());
    int done = 0;
    for (const PaySlip& slip : slips.slips) {
        // Each file gets a copy of the whole PaySlips holding only this slip, so company, month
        // and signature setting still apply.
        PaySlips one = slips;
        one.slips = {slip};
        WriteFileAtomically(QDir(folder).filePath(PaySlipFileName(slip, slips.month)), PaySlipsPdf(one));
        ++done;
        if (progress) progress(done, all);
    }
    return done;
}
