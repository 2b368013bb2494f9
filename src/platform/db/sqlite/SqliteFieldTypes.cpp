/*
 * Picks a field type number for a result column. A declared type is matched by the words it
 * contains, in a fixed order. An expression takes the type of its first value that is not NULL,
 * and failing that its select item is tokenized and judged by how it begins. selectItems cuts a
 * statement into such item texts, splitting only at the nesting depth of its outermost SELECT.
 */
#include "platform/db/sqlite/SqliteFieldTypes.h"

#include "platform/db/Database.h"
#include "platform/db/Lexer.h"

namespace platform::db {

namespace {

using sql::Token;
using sql::TokenKind;

// Reads the number in the first parentheses: VARCHAR(2000) gives 2000. Anything but a plain
// integer there, such as 10 CHAR, gives 0.
int definedWidth(QStringView declType)
{
    const qsizetype open = declType.indexOf(u'(');
    if (open < 0)
        return 0;
    const qsizetype close = declType.indexOf(u')', open);
    bool ok = false;
    const int width = declType.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt(&ok);
    return ok ? width : 0;
}

// Whether the select item computes a number: an aggregate that counts or sums, a rounding,
// a number literal, or min/max of one of these.
bool computesNumber(const QList<Token> &item, qsizetype from)
{
    if (from >= item.size())
        return false;
    const Token &first = item.at(from);
    if (first.kind == TokenKind::Number)
        return true;
    if (first.isSymbol(QLatin1StringView("-")))
        return from + 1 < item.size() && item.at(from + 1).kind == TokenKind::Number;
    const bool call = from + 1 < item.size() && item.at(from + 1).isSymbol(QLatin1StringView("("));
    if (!call || first.kind != TokenKind::Word)
        return false;
    // Only the start of the item counts, so count(*) + 1 is a number by its first call.
    for (const char *f : {"sum", "count", "avg", "round", "to_number", "length"}) {
        if (first.isWord(QLatin1StringView(f)))
            return true;
    }
    // Skips the name and the parenthesis to judge the argument: max(round(x)) is a number,
    // max(title) is not.
    if (first.isWord(QLatin1StringView("min")) || first.isWord(QLatin1StringView("max")))
        return computesNumber(item, from + 2);
    return false;
}

} // namespace

DeclaredType sqliteDeclaredType(QStringView declType)
{
    const QString upper = declType.toString().toUpper();
    auto has = [&upper](const char *word) { return upper.contains(QLatin1StringView(word)); };
    // The order of SQLite's own affinity rules, with the real date-time column first.
    if (upper.startsWith(QLatin1StringView("DATE")) || upper.startsWith(QLatin1StringView("TIMESTAMP")))
        return {TypeDate, 0};
    // Must precede the text test: a type name holding both INT and CHAR is an integer, as in
    // SQLite.
    if (has("INT"))
        return {TypeLong, 0};
    // Only the CHAR family carries a width; TEXT(40) reports 0.
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return {TypeText, has("CHAR") ? definedWidth(declType) : 0};
    if (has("BLOB"))
        return {TypeRaw, 0};
    // Takes whatever is left, including NUMERIC(12,2) and an empty declared type.
    return {TypeDouble, 0};
}

int sqliteExpressionType(const ResultColumn &values, QStringView selectItem)
{
    for (int row = 0; row < values.size(); ++row) {
        if (values.isNull(row))
            continue;
        switch (values.value(row).typeId()) {
        case QMetaType::LongLong: return TypeLong;
        case QMetaType::Double: return TypeDouble;
        case QMetaType::QString: return TypeText;
        case QMetaType::QByteArray: return TypeRaw;
        default: break;
        }
    }
    const QList<Token> item = sql::significantTokens(sql::tokenize(selectItem));
    return computesNumber(item, 0) ? TypeDouble : TypeText;
}

QStringList selectItems(QStringView sql)
{
    const QList<Token> tokens = sql::tokenize(sql);
    qsizetype select = -1;
    // The shallowest SELECT wins, and the first among equals. In WITH a AS (SELECT x FROM t)
    // SELECT y FROM a the later one replaces the nested one.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).isWord(QLatin1StringView("SELECT"))
            && (select < 0 || tokens.at(i).depth < tokens.at(select).depth))
            select = i;
    }
    if (select < 0)
        return {};
    const int depth = tokens.at(select).depth;
    QStringList items(1);
    for (qsizetype i = select + 1; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        // Ends the list when the SELECT itself stands in parentheses.
        if (t.depth < depth || (t.depth == depth && t.isSymbol(QLatin1StringView(")"))))
            break;
        // Deeper commas do not split: nvl(a, b), c gives two items.
        if (t.depth == depth) {
            if (t.isWord(QLatin1StringView("FROM")) || t.isWord(QLatin1StringView("UNION"))
                || t.isWord(QLatin1StringView("WHERE")) || t.isWord(QLatin1StringView("ORDER"))
                || t.isWord(QLatin1StringView("GROUP")) || t.isWord(QLatin1StringView("HAVING"))
                || t.isWord(QLatin1StringView("LIMIT")))
                break;
            if (t.isSymbol(QLatin1StringView(","))) {
                items.append(QString());
                continue;
            }
            // DISTINCT or ALL is dropped only while the first item is still blank; later it is
            // kept as item text.
            if (items.size() == 1 && items.first().trimmed().isEmpty()
                && (t.isWord(QLatin1StringView("DISTINCT")) || t.isWord(QLatin1StringView("ALL"))))
                continue;
        }
        items.last() += t.text;
    }
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

} // namespace platform::db
