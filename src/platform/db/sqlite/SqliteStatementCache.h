#pragma once

// Prepared statements of one SQLite connection, kept by their text: the counting runs the
// same statements many times, and preparing is a large part of a short statement's cost.

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class SqliteStatementCache final
{
public:
    SqliteStatementCache(sqlite3 *db, int capacity) : m_db(db), m_capacity(capacity) {}
    ~SqliteStatementCache() { clear(); }
    SqliteStatementCache(const SqliteStatementCache &) = delete;
    SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

    // The prepared statement for the text, reset and without bindings. nullptr when it
    // cannot be prepared: *rc holds the SQLite result code, or SQLITE_OK when the text
    // holds no statement or more than one.
    sqlite3_stmt *get(const QString &sql, int *rc);

    // Finalizes every statement (before the connection closes).
    void clear();

private:
    struct Entry
    {
        sqlite3_stmt *stmt;
        quint64 lastUse;
    };
    void evictOldest();

    sqlite3 *m_db;
    int m_capacity;
    quint64 m_clock = 0;
    QHash<QString, Entry> m_entries;
};

} // namespace platform::db
