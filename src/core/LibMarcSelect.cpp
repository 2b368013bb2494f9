/*
 * Reads MARC heading columns kept in wide storage by selecting them as hexadecimal dump text and
 * turning that text back into characters. LIB_DB_SelectMarc wraps the heading items and passes the
 * rewritten statement to LIB_DB_SelectDump, which runs it and decodes the result. Wrapping and
 * decoding both split the statement with findSelectList, so item n of the list stands for field n
 * of the result. The decoder finds its columns from the statement text, so it must get the very
 * statement that was run.
 */
#include "core/LibMarcSelect.h"

#include "core/LibMarcStorage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "platform/db/Database.h"
#include "platform/db/Lexer.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using platform::db::sql::Token;
using platform::db::sql::TokenKind;

// A select list cut at its top-level commas: "a, nvl(b,c)" gives two items, because the comma
// between b and c lies inside parentheses.
struct SelectList
{
    bool distinct = false;
    QList<QList<Token>> items; // as written, blanks and comments included
    QList<Token> tail;         // after the FROM keyword
};

// The first select list at the top level of the statement: between SELECT (and a DISTINCT
// right after it) and the first FROM outside parentheses, literals and comments.
std::optional<SelectList> findSelectList(const QString &sql)
{
    const QList<Token> tokens = platform::db::sql::tokenize(sql);
    qsizetype i = 0;
    while (i < tokens.size() && !(tokens.at(i).depth == 0 && tokens.at(i).isWord("SELECT"_L1)))
        ++i;
    if (i == tokens.size())
        return std::nullopt;

    SelectList list;
    // Start with one empty item, so that last() below has something to append to.
    list.items.append(QList<Token>());
    bool first = true;
    for (++i; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        const bool top = token.depth == 0;
        // Blanks and comments do not clear first, so DISTINCT is still recognised after them;
        // later in the list the word is an ordinary token.
        if (first && token.isSignificant()) {
            first = false;
            if (top && token.isWord("DISTINCT"_L1)) {
                list.distinct = true;
                continue;
            }
        }
        // A FROM inside a subquery of the list has a greater depth and stays part of its item.
        if (top && token.isWord("FROM"_L1)) {
            list.tail = tokens.mid(i + 1);
            return list;
        }
        if (top && token.isSymbol(","_L1))
            list.items.append(QList<Token>());
        else
            list.items.last().append(token);
    }
    return std::nullopt;
}

QString joined(const QList<Token> &tokens)
{
    return platform::db::sql::joinTokens(tokens);
}

// Trimmed, and upper case outside literals, quoted names and comments, as the server folds
// unquoted names.
QString foldedItem(const QList<Token> &item)
{
    QString text;
    for (const Token &token : item) {
        const bool keep = token.kind == TokenKind::String || token.kind == TokenKind::QuotedName
            || token.kind == TokenKind::Comment;
        text += keep ? token.text : token.text.toUpper();
    }
    return text.trimmed();
}

// The search is case-sensitive and needs text folded by foldedItem; a qualified name such as
// A.M_TITLE matches too.
bool namesHeadingColumn(const QString &upperItem)
{
    static const QStringView names[] = {
        u"M_CALL_NO", u"M_TITLE", u"M_AUTHOR", u"M_PUBLISHER", u"M_PUB_YEAR", u"M_ISBN",
        u"M_CLASSNO", u"M_HEADING", u"M_SEE", u"M_SEEALSO",
        u"题名", u"责任者", u"出版社", u"出版年", u"标准号",
    };
    for (QStringView name : names) {
        if (upperItem.contains(name))
            return true;
    }
    return false;
}

bool isDumpItem(const QList<Token> &item)
{
    // Trimming matters because LIB_WrapMarcColumns puts a blank before "dump(".
    return joined(item).trimmed().startsWith(u"dump(", Qt::CaseInsensitive);
}

} // namespace

QString LIB_WrapMarcColumns(const QString &sql)
{
    const std::optional<SelectList> list = findSelectList(sql);
    if (!list)
        return sql;
    QStringList items;
    for (const QList<Token> &item : std::as_const(list->items)) {
        const QString upper = foldedItem(item);
        items.append(namesHeadingColumn(upper) ? u" dump("_s + upper + u",16) "_s : upper);
    }
    // "select m_title, id from t" becomes "SELECT  dump(M_TITLE,16) ,ID FROM  t".
    return u"SELECT "_s + (list->distinct ? u" DISTINCT "_s : QString()) + items.join(u',')
        + u" FROM "_s + joined(list->tail);
}

void LIB_DecodeDumpColumns(const QString &sql, QueryResult &result)
{
    const std::optional<SelectList> list = findSelectList(sql);
    // An item such as * can yield several fields; items and fields then no longer pair up, and the
    // cells stay as read.
    if (!list || list->items.size() != result.fieldCount())
        return;
    for (int f = 0; f < result.fieldCount(); ++f) {
        if (!isDumpItem(list->items.at(f)) || result.fieldType(f) != platform::db::TypeText)
            continue;
        QList<QString> values;
        values.reserve(result.recordCount());
        // Records start at row 2 of the result layout, so the last one is at recordCount() + 1.
        for (int row = 2; row < result.recordCount() + 2; ++row)
            values.append(BM_DumpToBytes(result.text(f, row)));
        result.setTextColumn(f, std::move(values));
    }
}

int LIB_DB_SelectDump(const QString &sql, QueryResult &result)
{
    // Read into a local result, so the caller's result keeps its value when the select fails.
    QueryResult read;
    if (LIB_DB_Select(sql, read) != 0)
        return -1;
    if (g_bWideMarc)
        LIB_DecodeDumpColumns(sql, read);
    result = std::move(read);
    return 0;
}

int LIB_DB_SelectMarc(QString &sql, QueryResult &result)
{
    // The rewritten text must replace sql before the run: LIB_DecodeDumpColumns looks for "dump("
    // in it.
    if (g_bWideMarc)
        sql = LIB_WrapMarcColumns(sql);
    return LIB_DB_SelectDump(sql, result);
}
