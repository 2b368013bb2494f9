/*
 * Cuts SQL text into tokens that keep every character, spaces and comments included, so that
 * joining them gives the text back unchanged. Lexer::next does the cutting: the first character,
 * at times with the one after it, picks the kind, and a helper or a short loop finds the end. The
 * lexer carries its position and parenthesis depth from call to call. Helpers at the end filter
 * tokens or take the plain value out of one.
 */
#include "platform/db/Lexer.h"

namespace platform::db::sql {

namespace {

bool isNameStart(QChar c)
{
    return c == u'_' || c.isLetter();
}

bool isNamePart(QChar c)
{
    return c == u'_' || c == u'$' || c == u'#' || c.isLetterOrNumber();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// End (exclusive) of a literal or quoted name that starts at `start` with `quote`; a doubled
// quote stays inside. An unterminated one runs to the end of the text.
qsizetype quotedEnd(QStringView sql, qsizetype start, QChar quote)
{
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            // A doubled quote is skipped as a pair, so 'it''s' ends at its last quote and not in
            // the middle.
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// Accepts digits, a fraction and an exponent, each optional, so .5 and 1.5e-3 are each one number.
// A sign in front is not part of it and becomes a symbol.
qsizetype numberEnd(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    while (i < n && isDigit(sql[i]))
        ++i;
    if (i < n && sql[i] == u'.') {
        ++i;
        while (i < n && isDigit(sql[i]))
            ++i;
    }
    if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
            ++j;
        // The exponent counts only when a digit follows; otherwise i stays before the e, and 1em
        // gives the number 1 and the word em.
        if (j < n && isDigit(sql[j])) {
            i = j;
            while (i < n && isDigit(sql[i]))
                ++i;
        }
    }
    return i;
}

bool isTwoCharSymbol(QChar a, QChar b)
{
    // The pair :: must be here: in a::text the second colon would otherwise start a bind named
    // text.
    static constexpr char16_t pairs[][2] = {{u'|', u'|'}, {u'<', u'='}, {u'>', u'='},
                                            {u'<', u'>'}, {u'!', u'='}, {u':', u':'},
                                            {u':', u'='}, {u'=', u'>'}};
    for (const auto &p : pairs) {
        if (a == p[0] && b == p[1])
            return true;
    }
    return false;
}

} // namespace

bool Token::isWord(QLatin1StringView word) const
{
    // The kind is compared too, so a quoted name "select" never passes for the keyword.
    return kind == TokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(QLatin1StringView symbol) const
{
    return kind == TokenKind::Symbol && text == symbol;
}

bool Lexer::next(Token *token)
{
    const QStringView sql = m_sql;
    const qsizetype n = sql.size();
    const qsizetype i = m_pos;
    if (i >= n)
        return false;
    const QChar c = sql[i];
    // At the last character this is a null QChar, which matches none of the tests below.
    const QChar next = i + 1 < n ? sql[i + 1] : QChar();
    TokenKind kind;
    qsizetype end;
    if (c.isSpace()) {
        kind = TokenKind::Space;
        end = i + 1;
        while (end < n && sql[end].isSpace())
            ++end;
    } else if (c == u'-' && next == u'-') {
        kind = TokenKind::Comment;
        // The line break stays outside the comment and starts the next space token.
        end = sql.indexOf(u'\n', i);
        end = end < 0 ? n : end;
    } else if (c == u'/' && next == u'*') {
        kind = TokenKind::Comment;
        end = sql.indexOf(u"*/", i + 2);
        end = end < 0 ? n : end + 2;
    } else if (c == u'\'') {
        kind = TokenKind::String;
        end = quotedEnd(sql, i, c);
    } else if (c == u'"') {
        kind = TokenKind::QuotedName;
        end = quotedEnd(sql, i, c);
    } else if (isDigit(c) || (c == u'.' && isDigit(next))) {
        kind = TokenKind::Number;
        end = numberEnd(sql, i);
    } else if (isNameStart(c)) {
        kind = TokenKind::Word;
        end = i + 1;
        while (end < n && isNamePart(sql[end]))
            ++end;
    } else if (c == u':' && isNameStart(next)) {
        kind = TokenKind::Bind;
        end = i + 2;
        while (end < n && isNamePart(sql[end]))
            ++end;
    } else {
        kind = TokenKind::Symbol;
        end = i + 1 < n && isTwoCharSymbol(c, next) ? i + 2 : i + 1;
    }

    // Both parentheses of a pair carry the depth outside them: f(a) gives 0, 0, 1, 0. A closing
    // one without a partner leaves the depth at 0.
    int tokenDepth = m_depth;
    if (kind == TokenKind::Symbol && c == u'(') {
        ++m_depth;
    } else if (kind == TokenKind::Symbol && c == u')') {
        m_depth = m_depth > 0 ? m_depth - 1 : 0;
        tokenDepth = m_depth;
    }
    *token = Token{kind, sql.mid(i, end - i).toString(), tokenDepth};
    // Each branch sets end past i, so every call advances and the loops over next come to an end.
    m_pos = end;
    return true;
}

QList<Token> tokenize(QStringView sql)
{
    QList<Token> tokens;
    Lexer lexer(sql);
    Token token;
    while (lexer.next(&token))
        tokens.append(std::move(token));
    return tokens;
}

QString joinTokens(const QList<Token> &tokens)
{
    QString text;
    for (const Token &t : tokens)
        text += t.text;
    return text;
}

QList<Token> significantTokens(const QList<Token> &tokens)
{
    QList<Token> result;
    result.reserve(tokens.size());
    for (const Token &t : tokens) {
        if (t.isSignificant())
            result.append(t);
    }
    return result;
}

namespace {
QString unquote(const QString &text, QChar quote)
{
    QStringView inner(text);
    inner = inner.mid(1);
    // An unterminated literal may have no closing quote to drop.
    if (inner.endsWith(quote))
        inner.chop(1);
    QString value = inner.toString();
    // Halving the pairs must wait until the outer quotes are gone: '''' is first cut to '' and
    // then becomes a single quote.
    value.replace(QString(2, quote), QString(quote));
    return value;
}
} // namespace

QString stringValue(const Token &token)
{
    return unquote(token.text, u'\'');
}

QString bindName(const Token &token)
{
    return token.text.mid(1);
}

QString identifier(const Token &token)
{
    return token.kind == TokenKind::QuotedName ? unquote(token.text, u'"') : token.text;
}

QString leadingKeyword(QStringView sql)
{
    Lexer lexer(sql);
    Token t;
    while (lexer.next(&t)) {
        // Reading stops at the first significant token, so the rest of a long statement is not cut
        // up; if that token is not a word, the result is empty.
        if (t.isSignificant())
            return t.kind == TokenKind::Word ? t.text.toUpper() : QString();
    }
    return QString();
}

} // namespace platform::db::sql
