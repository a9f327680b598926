/*
 * Runs each read of the personnel stores on the transaction given to the constructor, calling
 * ensureStarted on it before every query. It also owns a calculation module built on the same
 * connection and transaction.
 */
#include "rules_store.h"

#include "dmr.h"

namespace personnel {

RulesStore::RulesStore(FbDatabase& db, FbTransaction& transaction)
    : m_db(db), m_t(transaction), m_dmr(std::make_unique<TDMR>(db, transaction))
{
    // Caching stays off for the store's whole life, so each calculation reads rates, calendars and
    // leaves afresh.
    m_dmr->setCaching(false);
}

RulesStore::~RulesStore() = default;

std::vector<FbRow> RulesStore::rows(const QString& sql, const QVariantList& params)
{
    m_t.ensureStarted();
    return SelectRows(m_t, sql, params);
}

QVariant RulesStore::value(const QString& sql, const QVariantList& params, const QVariant& def)
{
    m_t.ensureStarted();
    return SelectValue(m_t, sql, params, def);
}

void RulesStore::readInto(QVariantHash& into, const QString& sql, const QVariantList& params)
{
    m_t.ensureStarted();
    const QVariantHash row = SelectRecord(m_t, sql, params);
    // Columns whose names are already keys in `into` overwrite those values, and any other keys
    // stay as they were.
    for (auto it = row.cbegin(); it != row.cend(); ++it) into.insert(it.key(), it.value());
}

} // namespace personnel
