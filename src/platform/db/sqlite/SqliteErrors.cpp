/*
 * Turns a failed SQLite call into the matching server error text. The extended result code is
 * tried first, because it alone tells the kinds of constraint failure apart, then the primary code
 * in its low byte, and last the wording of SQLite's message. Constraint names come from
 * SqliteConstraints, looked up by names cut out of the message or, for foreign keys, out of the
 * statement. The message belongs to the connection, so the text must be asked for before another
 * call on that connection replaces it.
 */
#include "platform/db/sqlite/SqliteErrors.h"

#include "platform/db/Lexer.h"
#include "platform/db/OraErrors.h"
#include "platform/db/sqlite/SqliteConstraints.h"

#include <QStringList>

#include <sqlite3.h>

namespace platform::db {

namespace {

using sql::Token;

// The text after "<prefix>" in an SQLite message, or a null string.
QString after(const QString &message, QLatin1StringView prefix)
{
    const qsizetype at = message.indexOf(prefix);
    // A null string, not just an empty one, marks an absent prefix: callers test isNull() to pick
    // the next case.
    return at < 0 ? QString() : message.mid(at + prefix.size()).trimmed();
}

QString unquoted(QString name)
{
    // The size test leaves a lone quote character as it is. A closing quote is taken for granted
    // once an opening one is seen.
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'\'')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// "call_no_lst.marc_rec_no, call_no_lst.call_no" -> "call_no_lst.marc_rec_no,call_no"
QString uniqueKey(const QString &failed)
{
    QString table;
    QStringList columns;
    for (const QString &part : failed.split(QLatin1StringView(", "))) {
        const qsizetype dot = part.lastIndexOf(u'.');
        // The columns of one unique key share a table, so the first part supplies it and later
        // parts add only their column.
        if (table.isEmpty())
            table = part.left(dot).toLower();
        columns.append(part.mid(dot + 1).toLower());
    }
    return table + u'.' + columns.join(u',');
}

QString uniqueText(sqlite3 *db, const QString &message, SqliteConstraints &constraints)
{
    const QString failed = after(message, QLatin1StringView("constraint failed:"));
    // A unique index over expressions is reported by its own name.
    const QString index = after(failed, QLatin1StringView("index "));
    // Here SQLite gives the index name itself, so no lookup is needed: index 'ix_a' becomes IX_A.
    if (!index.isNull())
        return ora::uniqueViolated(unquoted(index).toUpper());
    const QString key = uniqueKey(failed);
    const QString name = constraints.uniqueKeyName(db, key);
    // A key without a known name is shown by its columns, e.g. ITEM.CODE.
    return ora::uniqueViolated(name.isEmpty() ? key.toUpper() : name);
}

// The verb and target table of a data-changing statement: ("DELETE", "item").
struct Target
{
    QString verb;
    QString table;
};

Target statementTarget(const QString &sql)
{
    const QList<Token> tokens = sql::significantTokens(sql::tokenize(sql));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        // Words inside parentheses are passed over, so the queries of a leading WITH clause cannot
        // supply the verb.
        if (t.depth != 0 || t.kind != sql::TokenKind::Word)
            continue;
        const QString verb = t.text.toUpper();
        if (verb != u"INSERT" && verb != u"REPLACE" && verb != u"UPDATE" && verb != u"DELETE")
            continue;
        // The table is the first name after the verb and its own words (OR ..., INTO, FROM).
        for (qsizetype j = i + 1; j < tokens.size(); ++j) {
            const Token &n = tokens.at(j);
            if (n.isWord(QLatin1StringView("OR"))) {
                // Together with the loop's own step this skips the word after OR: INSERT OR IGNORE
                // INTO item yields item.
                ++j;
                continue;
            }
            if (n.isWord(QLatin1StringView("INTO")) || n.isWord(QLatin1StringView("FROM")))
                continue;
            // In a qualified name such as main.item the table is the token after the dot.
            if (j + 2 < tokens.size() && tokens.at(j + 1).isSymbol(QLatin1StringView(".")))
                return Target{verb, sql::identifier(tokens.at(j + 2))};
            return Target{verb, sql::identifier(n)};
        }
        break;
    }
    return Target{};
}

// SQLite's message names neither table nor constraint, so the direction of the failure is inferred
// from the verb. A DELETE, or an UPDATE of a table that others reference, is reported as a child
// record found, and other changes as a missing parent. The constraint named is the first one the
// lookup gives for the table.
QString foreignKeyText(sqlite3 *db, const QString &sql, SqliteConstraints &constraints)
{
    const Target target = statementTarget(sql);
    if (target.verb == u"DELETE"
        || (target.verb == u"UPDATE" && constraints.isReferenced(db, target.table)))
        return ora::childRecordFound(constraints.firstReferencing(db, target.table));
    if (!target.verb.isEmpty())
        return ora::parentKeyNotFound(constraints.firstOf(db, target.table));
    // Reached when the statement changes no table itself, as when a COMMIT meets a deferred
    // violation.
    return ora::internalError(QStringLiteral("SQLITE_CONSTRAINT_FOREIGNKEY"),
                              QStringLiteral("FOREIGN KEY constraint failed"));
}

QString notNullText(const QString &message)
{
    const QString column = after(message, QLatin1StringView("constraint failed:"));
    const qsizetype dot = column.lastIndexOf(u'.');
    return ora::cannotInsertNull(column.left(dot), column.mid(dot + 1));
}

QString errorByMessage(int code, const QString &message)
{
    // The compatibility functions fail as the original server's functions do.
    if (message.startsWith(QLatin1StringView("ORA-")))
        return message;
    // SQLite reports these under its general error code, so only the wording separates them.
    if (message.contains(QLatin1StringView("syntax error"))
        || message.contains(QLatin1StringView("incomplete input"))
        || message.contains(QLatin1StringView("unrecognized token")))
        return ora::text(ora::InvalidSql);
    if (message.startsWith(QLatin1StringView("no such table")))
        return ora::text(ora::TableNotFound);
    for (const char *prefix : {"no such column:", "no such function:"}) {
        const QString name = after(message, QLatin1StringView(prefix));
        if (!name.isNull())
            return ora::invalidIdentifier(unquoted(name));
    }
    if (message.contains(QLatin1StringView("already exists")))
        return ora::text(ora::NameInUse);
    if (message.contains(QLatin1StringView("datatype mismatch")))
        return ora::text(ora::InconsistentTypes);
    return ora::internalError(QString::fromUtf8(sqlite3_errstr(code)), message);
}

} // namespace

QString sqliteErrorText(sqlite3 *db, int code, const QString &sql, SqliteConstraints &constraints)
{
    // Copied before the constraint lookups, which are handed the same connection.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return uniqueText(db, message, constraints);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return foreignKeyText(db, sql, constraints);
    case SQLITE_CONSTRAINT_NOTNULL:
        return notNullText(message);
    default:
        break;
    }
    // The low byte is the primary code, so variants fall together: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY. Constraint kinds not handled above, such as CHECK, end in
    // errorByMessage.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ora::text(ora::ResourceBusy);
    case SQLITE_INTERRUPT:
        return ora::text(ora::UserCancel);
    case SQLITE_MISMATCH:
        return ora::text(ora::InconsistentTypes);
    default:
        return errorByMessage(code, message);
    }
}

} // namespace platform::db
