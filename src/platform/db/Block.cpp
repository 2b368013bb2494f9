/*
 * Recognises an anonymous block and reads the single procedure call in it. parseBlock() walks the
 * significant tokens once with one index, which argument() and the symbol lambda advance as they
 * accept something. Any deviation from the form gives no result at all, not a partial call.
 */
#include "platform/db/Block.h"

#include "platform/db/Lexer.h"

namespace platform::db {

namespace {

using sql::Token;
using sql::TokenKind;

// The sign comes apart from the digits because the minus is a token of its own. Text that does not
// fit a 64-bit integer is read as a double, so 7 stays an integer while 2.5 and
// 9223372036854775808 become doubles.
QVariant numberValue(const QString &text, bool negative)
{
    bool isInteger = false;
    const qint64 integer = text.toLongLong(&isInteger);
    if (isInteger)
        return negative ? -integer : integer;
    const double real = text.toDouble();
    return negative ? -real : real;
}

// One argument starting at tokens[*i]; advances *i past it.
std::optional<ProcedureCall::Argument> argument(const QList<Token> &tokens, qsizetype *i)
{
    const Token &t = tokens.at(*i);
    ProcedureCall::Argument arg;
    if (t.kind == TokenKind::String) {
        const QString value = sql::stringValue(t);
        if (!value.isEmpty())
            arg.literal = value;
    } else if (t.kind == TokenKind::Number) {
        arg.literal = numberValue(t.text, false);
    } else if (t.isSymbol(QLatin1StringView("-")) && *i + 1 < tokens.size()
               && tokens.at(*i + 1).kind == TokenKind::Number) {
        // A negative number takes two tokens: this step passes the minus, the one at the end the
        // number.
        ++*i;
        arg.literal = numberValue(tokens.at(*i).text, true);
    } else if (t.kind == TokenKind::Bind) {
        arg.bindName = sql::bindName(t);
    } else if (!t.isWord(QLatin1StringView("NULL"))) {
        return std::nullopt;
    }
    ++*i;
    return arg;
}

} // namespace

bool isBlock(QStringView sql)
{
    return sql::leadingKeyword(sql) == u"BEGIN";
}

std::optional<BlockCall> parseBlock(QStringView sql)
{
    const QList<Token> t = sql::significantTokens(sql::tokenize(sql));
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto symbol = [&](const char *s) {
        if (i < n && t.at(i).isSymbol(QLatin1StringView(s))) {
            ++i;
            return true;
        }
        return false;
    };

    if (n < 2 || !t.at(0).isWord(QLatin1StringView("BEGIN")) || t.at(1).kind != TokenKind::Word)
        return std::nullopt;
    BlockCall call;
    call.name = t.at(1).text;
    i = 2;
    while (symbol(".")) {
        if (i >= n || t.at(i).kind != TokenKind::Word)
            return std::nullopt;
        call.name += u'.' + t.at(i++).text;
    }
    // A call without parentheses and one with an empty pair both skip the loop. Once inside, a
    // comma demands another argument, so P(1,) is refused.
    if (symbol("(") && !symbol(")")) {
        do {
            if (i >= n)
                return std::nullopt;
            std::optional<ProcedureCall::Argument> arg = argument(t, &i);
            if (!arg)
                return std::nullopt;
            call.arguments.append(*arg);
        } while (symbol(","));
        if (!symbol(")"))
            return std::nullopt;
    }
    // The semicolon after the call is required, the one after END optional. A second call stands
    // where END must be and is refused.
    if (!symbol(";") || i >= n || !t.at(i).isWord(QLatin1StringView("END")))
        return std::nullopt;
    ++i;
    symbol(";");
    if (i != n)
        return std::nullopt;
    return call;
}

} // namespace platform::db
