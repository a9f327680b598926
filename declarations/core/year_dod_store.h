#pragma once
// The annual income-tax equalisation on the database: one YEAR_DOD row per person the
// employer equalises, computed from the final payroll sheets of the year, and the
// monthly settlements (YEAR_DOD_L) written by the salary sheets' tax correction.
// Each command is one unit of work on the engine's transaction; questions and the
// closing message go through the Prompt.
#include "dmr.h"
#include "year_dod_calc.h"
#include "year_dod_settlement.h"

#include "db/prompt.h"

#include <QStringList>

#include <optional>
#include <vector>

// One row of the equalisation list.
struct YearDodRow {
    int id = 0;
    int personId = 0;
    QString name, surname, family, egn;
    YearDodInputs in;
    double finalDod = 0;
    double rest = 0;
    bool computed = false;   // TAXABLE is set: the row was computed
    QString note;
    std::vector<YearDodSettlement> settled;
    double settledTotal(int year) const { return YearDodSettledTotal(year, settled); }
    // Drawn highlighted while part of the difference is still to settle.
    bool open(int year) const { return !YearDodFullySettled(rest, year, settled); }
};

// What a create, compute or delete did. Rows already settled on a sheet are never
// deleted: they are kept and named in `kept` ("Фамилия Име Презиме (ЕГН)").
struct YearDodRun {
    int created = 0;
    int computed = 0;
    int deleted = 0;
    QStringList kept;
};

class YearDodStore {
public:
    YearDodStore(TDMR& dmr, Prompt& prompt) : m_dmr(dmr), m_prompt(prompt) {}

    std::vector<YearDodRow> Rows(int year);
    // The persons the employer equalises for the year, by key.
    std::vector<int> PersonsConcerned(int year);

    // Nothing (std::nullopt) when the operator declines the confirmation.
    std::optional<YearDodRun> Create(int year);
    std::optional<YearDodRun> Compute(int year);
    std::optional<YearDodRun> DeleteYear(int year);
    // The four inputs of the edit dialog.
    void SaveInputs(int id, const YearDodInputs& in);

private:
    FbTransaction& t() const { return m_dmr.transaction(); }
    int insertRows(int year, const std::vector<int>& persons);
    void computeRow(int id, int personId, int year, const std::vector<int>& finalSheets, int decemberSheet);
    // Deletes the rows of `ids`; those with settlements are kept and added to run.kept.
    void deleteRows(const std::vector<int>& ids, YearDodRun& run);
    QString keptMessage(const QString& lead, const QStringList& kept) const;

    TDMR& m_dmr;
    Prompt& m_prompt;
};
