/*
 * Finds constraint names by parsing the CREATE texts that SQLite keeps in its schema tables. Each
 * public lookup first calls refresh, which compares schema versions and, after a change, rebuilds
 * the unique key map and the foreign key list through readTable and readUniqueIndex. Table and
 * column names are stored in lower case and constraint names in upper case, so lookups depend on
 * that form. The lookups share this cached state, which describes one connection's main and temp
 * schemas.
 */
#include "platform/db/sqlite/SqliteConstraints.h"

#include "platform/db/Lexer.h"

#include <QStringList>

#include <sqlite3.h>

namespace platform::db {

namespace {

using sql::Token;
using sql::TokenKind;

bool isName(const Token &t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName;
}

// The comma-separated items of a parenthesised list whose "(" is tokens[open].
QList<QList<Token>> listItems(const QList<Token> &tokens, qsizetype open, qsizetype *end)
{
    // Starting with one item keeps last() valid; "()" therefore yields a single empty item, which
    // callers have to check for.
    QList<QList<Token>> items(1);
    const int depth = tokens.at(open).depth;
    qsizetype i = open + 1;
    for (; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (t.depth == depth && t.isSymbol(QLatin1StringView(")")))
            break;
        // Only commas directly inside the list separate items. In "(a NUMERIC(10,2), b)" the comma
        // between 10 and 2 lies one level deeper and stays in the first item, so the result is two
        // items.
        if (t.depth == depth + 1 && t.isSymbol(QLatin1StringView(",")))
            items.append(QList<Token>());
        else
            items.last().append(t);
    }
    if (end)
        *end = i;
    return items;
}

qsizetype indexOfSymbol(const QList<Token> &tokens, qsizetype from, QLatin1StringView symbol)
{
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (tokens.at(i).isSymbol(symbol))
            return i;
    }
    return -1;
}

// "col1,col2" from the list "( col1 ASC, col2 )" whose "(" is tokens[open].
QString columnList(const QList<Token> &tokens, qsizetype open)
{
    QStringList columns;
    for (const QList<Token> &item : listItems(tokens, open, nullptr)) {
        // One item that does not start with a name, such as a parenthesised expression, empties
        // the whole result, and the callers then store no key instead of a partial one.
        if (item.isEmpty() || !isName(item.first()))
            return QString();
        columns.append(sql::identifier(item.first()).toLower());
    }
    return columns.join(u',');
}

qint64 pragmaInteger(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // Finalizing is also right after a failed prepare, where stmt is null and the call does
    // nothing; the result is then still -1.
    sqlite3_finalize(stmt);
    return value;
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

} // namespace

void SqliteConstraints::refresh(sqlite3 *db)
{
    // Both schema versions change with every CREATE, DROP and ALTER of their schema.
    const qint64 version = pragmaInteger(db, "PRAGMA main.schema_version") * 1000003
                           + pragmaInteger(db, "PRAGMA temp.schema_version");
    if (version == m_schemaVersion)
        return;
    m_schemaVersion = version;
    m_uniqueKeys.clear();
    m_foreignKeys.clear();

    // Indexes that SQLite creates itself for UNIQUE and PRIMARY KEY have no SQL text and are
    // skipped; those keys come from the text of their table.
    static const char query[] =
        "SELECT type, tbl_name, sql FROM main.sqlite_master WHERE sql IS NOT NULL "
        "UNION ALL SELECT type, tbl_name, sql FROM temp.sqlite_master WHERE sql IS NOT NULL";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString type = columnText(stmt, 0);
        const QString table = columnText(stmt, 1).toLower();
        const QString sql = columnText(stmt, 2);
        // Views and triggers are in the same catalogue and are passed over.
        if (type == u"table")
            readTable(table, sql);
        else if (type == u"index")
            readUniqueIndex(table, sql);
    }
    sqlite3_finalize(stmt);
}

void SqliteConstraints::readTable(const QString &table, const QString &sql)
{
    const QList<Token> tokens = sql::significantTokens(sql::tokenize(sql));
    const qsizetype open = indexOfSymbol(tokens, 0, QLatin1StringView("("));
    if (open < 0)
        return;
    for (const QList<Token> &item : listItems(tokens, open, nullptr)) {
        if (item.isEmpty())
            continue;
        // A table constraint starts with CONSTRAINT, PRIMARY, UNIQUE, FOREIGN or CHECK; any
        // other item is a column definition, which may carry its own named constraints.
        const Token &first = item.first();
        const bool tableConstraint =
            first.isWord(QLatin1StringView("CONSTRAINT")) || first.isWord(QLatin1StringView("PRIMARY"))
            || first.isWord(QLatin1StringView("UNIQUE")) || first.isWord(QLatin1StringView("FOREIGN"))
            || first.isWord(QLatin1StringView("CHECK"));
        const QString column = tableConstraint ? QString() : sql::identifier(first).toLower();

        QString name;
        // For a column definition the scan starts after the column's own name, so that name is not
        // examined as a keyword. A name read after CONSTRAINT waits for the key that follows: in
        // table items, "code TEXT CONSTRAINT uq UNIQUE CONSTRAINT fk REFERENCES kinds" stores UQ
        // under items.code, then a foreign key FK from items to kinds.
        for (qsizetype i = tableConstraint ? 0 : 1; i < item.size(); ++i) {
            const Token &t = item.at(i);
            if (t.isWord(QLatin1StringView("CONSTRAINT")) && i + 1 < item.size()) {
                // The increment steps over the constraint's name, so it is not examined as a
                // keyword either.
                name = sql::identifier(item.at(++i)).toUpper();
            } else if (t.isWord(QLatin1StringView("PRIMARY")) || t.isWord(QLatin1StringView("UNIQUE"))) {
                QString columns = column;
                if (tableConstraint) {
                    // A table constraint lists its columns after the keyword: PRIMARY KEY (a, b)
                    // gives "a,b". A column constraint covers just its own column.
                    const qsizetype listOpen = indexOfSymbol(item, i, QLatin1StringView("("));
                    columns = listOpen < 0 ? QString() : columnList(item, listOpen);
                }
                // A key without a name is left out, so looking it up gives an empty string. A
                // later key over the same columns replaces the earlier name.
                if (!name.isEmpty() && !columns.isEmpty())
                    m_uniqueKeys.insert(table + u'.' + columns, name);
                // Cleared so that the next constraint in the item does not inherit this name.
                name.clear();
            } else if (t.isWord(QLatin1StringView("REFERENCES")) && i + 1 < item.size()) {
                // Unlike unique keys, foreign keys are kept even without a name, because
                // isReferenced needs only the parent table.
                m_foreignKeys.append(
                    ForeignKey{name, table, sql::identifier(item.at(i + 1)).toLower()});
                name.clear();
            }
        }
    }
}

void SqliteConstraints::readUniqueIndex(const QString &table, const QString &sql)
{
    const QList<Token> tokens = sql::significantTokens(sql::tokenize(sql));
    // The size check also covers the access to token 3 below.
    if (tokens.size() < 4 || !tokens.at(1).isWord(QLatin1StringView("UNIQUE")))
        return;
    qsizetype i = 3; // CREATE UNIQUE INDEX [IF NOT EXISTS] [schema.]name ON table ( ... )
    if (tokens.at(i).isWord(QLatin1StringView("IF")))
        i += 3;
    // A dot after the current token means that it is the schema. For "CREATE UNIQUE INDEX IF NOT
    // EXISTS main.ux ON t (a)" the index goes from 3 to 6 and then to 8, where ux stands.
    if (i + 2 < tokens.size() && tokens.at(i + 1).isSymbol(QLatin1StringView(".")))
        i += 2;
    if (i >= tokens.size())
        return;
    const QString name = sql::identifier(tokens.at(i)).toUpper();
    const qsizetype open = indexOfSymbol(tokens, i, QLatin1StringView("("));
    const QString columns = open < 0 ? QString() : columnList(tokens, open);
    if (!columns.isEmpty())
        m_uniqueKeys.insert(table + u'.' + columns, name);
}

QString SqliteConstraints::uniqueKeyName(sqlite3 *db, const QString &columns)
{
    refresh(db);
    // The argument is used as it is, so its case, punctuation and column order must match the
    // stored key exactly.
    return m_uniqueKeys.value(columns);
}

QString SqliteConstraints::firstReferencing(sqlite3 *db, const QString &parentTable)
{
    refresh(db);
    for (const ForeignKey &fk : std::as_const(m_foreignKeys)) {
        // The stored names are lower case, so the argument is lowered to match; callers may pass
        // any case.
        if (fk.parent == parentTable.toLower())
            return fk.name;
    }
    return QString();
}

QString SqliteConstraints::firstOf(sqlite3 *db, const QString &childTable)
{
    refresh(db);
    for (const ForeignKey &fk : std::as_const(m_foreignKeys)) {
        if (fk.child == childTable.toLower())
            return fk.name;
    }
    return QString();
}

// Needed beside firstReferencing, whose empty result can mean either no foreign key or one without
// a name.
bool SqliteConstraints::isReferenced(sqlite3 *db, const QString &table)
{
    refresh(db);
    for (const ForeignKey &fk : std::as_const(m_foreignKeys)) {
        if (fk.parent == table.toLower())
            return true;
    }
    return false;
}

} // namespace platform::db
