#include "rules_store.h"

#include "dmr.h"

namespace personnel {

RulesStore::RulesStore(FbDatabase& db, FbTransaction& transaction)
    : m_db(db), m_t(transaction), m_dmr(std::make_unique<TDMR>(db, transaction))
{
    m_dmr->setCaching(false);
}

RulesStore::~RulesStore() = default;

std::vector<FbRow> RulesStore::rows(const QString& sql, const QVariantList& params)
{
    m_t.ensureStarted();
    FbStatement s(m_db, &m_t);
    s.setSQL(sql);
    for (int i = 0; i < params.size(); ++i) s.setParam(i, params[i]);
    s.execute();
    return s.fetchAll();
}

QVariant RulesStore::value(const QString& sql, const QVariantList& params, const QVariant& def)
{
    m_t.ensureStarted();
    return SelectValue(m_t, sql, params, def);
}

} // namespace personnel
