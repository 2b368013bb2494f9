/*
 * Keeps compiled statements of one connection by their SQL text, so a repeated text is prepared
 * once while it stays cached. Each lookup stamps its entry from a rising counter, and when the
 * cache is full the entry with the lowest stamp is finalized to make room. The cache owns the
 * statements, so a pointer it handed out dies with a later eviction or clear.
 */
#include "platform/db/sqlite/SqliteStatementCache.h"

#include "platform/db/Lexer.h"

#include <sqlite3.h>

namespace platform::db {

namespace {
// True when the rest of a text after its first statement holds another statement.
bool holdsMore(const char *tail)
{
    if (!tail || !*tail)
        return false;
    // A trailing semicolon is no second statement: "SELECT 1;;" passes, "SELECT 1; SELECT 2" does
    // not.
    for (const sql::Token &t : sql::tokenize(QString::fromUtf8(tail))) {
        if (t.isSignificant() && !t.isSymbol(QLatin1StringView(";")))
            return true;
    }
    return false;
}
} // namespace

sqlite3_stmt *SqliteStatementCache::get(const QString &sql, int *rc)
{
    *rc = SQLITE_OK;
    const auto it = m_entries.find(sql);
    if (it != m_entries.end()) {
        it->lastUse = ++m_clock;
        return it->stmt;
    }

    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    *rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                             &stmt, &tail);
    if (*rc != SQLITE_OK)
        return nullptr;
    // A text of blanks or comments prepares with SQLITE_OK and a null statement, which
    // sqlite3_finalize accepts.
    if (!stmt || holdsMore(tail)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (m_entries.size() >= m_capacity)
        evictOldest();
    m_entries.insert(sql, Entry{stmt, ++m_clock});
    return stmt;
}

void SqliteStatementCache::evictOldest()
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    }
    if (oldest != m_entries.end()) {
        sqlite3_finalize(oldest->stmt);
        m_entries.erase(oldest);
    }
}

void SqliteStatementCache::clear()
{
    for (const Entry &e : std::as_const(m_entries))
        sqlite3_finalize(e.stmt);
    m_entries.clear();
}

} // namespace platform::db
