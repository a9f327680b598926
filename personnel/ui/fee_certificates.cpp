/*
 * Builds the printed fee-certificate forms from rows of a fee record set. Each form reads one row,
 * or every row, into FeeFigures by column name, reads the company and person parties inside the
 * given transaction, and passes both to a form builder.
 */
#include "fee_certificates.h"

#include "certificate_data.h"

#include "db/dataset.h"
#include "db/db_helpers.h"
#include "text/formats.h"

namespace personnel {

namespace {

// Reads the company and the person in one InTransaction call on t; the person id is taken as an
// int.
CertificateParties parties(FbTransaction& t, const QVariant& personId)
{
    return InTransaction(t, [&] { return CertificateParties{ReadCertificateCompany(t), ReadCertificatePerson(t, personId.toInt())}; });
}

// Looks the column index up by name on every call, then returns that column's value in the given
// row.
QVariant at(const RecordSet& set, int row, const char* field) { return set.rowValue(row, set.fieldIndex(QLatin1String(field))); }

} // namespace

FeeFigures FeeFiguresOfRow(const RecordSet& set, int row)
{
    const auto num = [&](const char* field) { return at(set, row, field).toDouble(); };
    FeeFigures f;
    f.feesNumber = at(set, row, "FEES_NUMBER").toString();
    f.feesDate = at(set, row, "FEES_DATE").toDate();
    f.forMonth = at(set, row, "FOR_MONTH").toDate();
    f.contractNumber = at(set, row, "C_NUMBER").toString();
    f.contractDate = at(set, row, "C_DATE").toDate();
    f.suma = num("SUMA");
    f.percExpence = num("PERC_EXPENCE");
    f.sumaExpence = num("SUMA_EXPENCE");
    f.taxableIncome = num("TAXABLE_INCOME");
    f.taxablePart = num("TAXABLE_PART");
    f.insuranceIncome = num("INSURANCE_INCOME");
    f.insurancesAllW = num("INSIRANCES_ALL_W");
    f.dooW = num("DOO_W");
    f.dzpoW = num("DZPO_W");
    f.zovW = num("ZOV_W");
    f.taxWithDod = num("TAX_WITH_DOD");
    f.percDod = num("PERC_DOD");
    f.dod = num("DOD");
    f.paySum = num("PAY_SUM");
    return f;
}

ReportForm FeeAccountForm(FbTransaction& t, const RecordSet& set, int row)
{
    const FeeFigures fee = FeeFiguresOfRow(set, row);
    SmetkaText text;
    text.documentLine = QStringLiteral("по чл. 45, ал. 4 от ЗДДФЛ");
    text.contract = fee.contractNumber;
    // The contract date text is set only for a valid date.
    if (fee.contractDate.isValid()) text.contractDate = FormatDate(fee.contractDate) + QStringLiteral(" г.");
    return SBSmetkaForm(parties(t, at(set, row, "PERSON_ID")), FeeSmetkaCertificate(fee), text);
}

ReportForm FeeIncomeForm(FbTransaction& t, const RecordSet& set, int row)
{
    return SBDod10Form(parties(t, at(set, row, "PERSON_ID")), FeeFiguresOfRow(set, row));
}

ReportForm FeeYearIncomeForm(FbTransaction& t, const RecordSet& set, int personId, int year)
{
    std::vector<FeeFigures> fees;
    // Every row of the set becomes one fee, in set order; rows are not filtered by year here.
    for (int i = 0; i < set.recordCount(); ++i) fees.push_back(FeeFiguresOfRow(set, i));
    return SBDodFForm(parties(t, personId), FeeYearCertificate(year, fees));
}

} // namespace personnel
