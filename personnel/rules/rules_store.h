#pragma once
// What the personnel stores share: the connection and the transaction every read runs on
// (the caller's, so a dialog sees its own unsaved work) and a calculation module without
// caching, so that rates, calendars and leaves are read as they stand now.
#include "db/fb.h"

#include <memory>
#include <vector>

class TDMR;

namespace personnel {

class RulesStore {
public:
    FbTransaction& transaction() const { return m_t; }

protected:
    RulesStore(FbDatabase& db, FbTransaction& transaction);
    ~RulesStore();
    RulesStore(const RulesStore&) = delete;
    RulesStore& operator=(const RulesStore&) = delete;

    std::vector<FbRow> rows(const QString& sql, const QVariantList& params);
    QVariant value(const QString& sql, const QVariantList& params, const QVariant& def = {});
    // The first row by column name (nothing without one), added to `into`.
    void readInto(QVariantHash& into, const QString& sql, const QVariantList& params);

    FbDatabase& m_db;
    FbTransaction& m_t;
    std::unique_ptr<TDMR> m_dmr;
};

} // namespace personnel
