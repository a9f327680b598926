#pragma once
// The accounting schemes and the month's sums they are composed from, read from the
// database. Used by the accounting screens and by vesk-admin.
#include "acc_compose.h"
#include "db/fb.h"

#include <QDate>

#include <vector>

struct AccSchemeName {
    int id = 0;
    QString name;
};

// The company's name and the signatures under a printout.
struct AccCompany {
    QString name;
    QString bosOffice;
    QString bos;
    QString clerk;
};

class AccStore {
public:
    AccStore(FbDatabase& db, FbTransaction& t) : m_db(db), m_t(t) {}

    std::vector<AccSchemeName> Schemes() const;
    // Throws AppError when the scheme does not exist.
    AccScheme Scheme(int id) const;
    std::vector<AccNamedKind> ExtraSumKinds() const;
    std::vector<AccNamedKind> DeductionKinds() const;
    // The programme slots of the calculation-method version in force on the month's
    // first day, so that a month is composed by its own rules.
    AccProgrammeSlots ProgrammeSlots(const QDate& month) const;
    // Every slot any version names, by the name of the latest version naming it: what the
    // field choosers offer, so that a scheme can keep the slots of earlier months.
    AccProgrammeSlots AllProgrammeSlots() const;
    // The catalogues the field choosers offer.
    AccCatalogue ChooserPayrollCatalogue() const;
    AccCatalogue ChooserFeeCatalogue() const;
    // The next "Номер поред" of a scheme's entries.
    int NextEntryOrd(int schemeId) const;
    // The month's valid sheet (kinds 2, 4) with the corrections folded in, each person
    // paid only through a correction sheet as a line of their own, and the month's fees.
    AccMonthData MonthData(const QDate& month) const;

    // The fields of an entry for one kind, in stored order, and their replacement.
    std::vector<int> EntryFields(int entryId, int kind) const;
    void SetEntryFields(int entryId, int kind, const std::vector<int>& fieldIds) const;
    // The fields and departments of an entry, before the entry itself is deleted.
    void DeleteEntryParts(int entryId) const;

    AccCompany Company() const;
    // The document type of the export (option ADT).
    QString DocumentType() const;
    // The document of a scheme for a month, ready for the export.
    struct AccDocument Document(int schemeId, const QDate& month) const;

    // Both catalogues and the composed entries of a scheme for a month.
    std::vector<AccResultLine> Compose(int schemeId, const QDate& month) const;

private:
    FbDatabase& m_db;
    FbTransaction& m_t;
};

// "<scheme> за <month text>"
QString AccDescription(const QString& schemeName, const QDate& month);
