#pragma once

// A token stream over one SQL text. It knows quoted literals with doubled apostrophes,
// quoted identifiers, "--" and "/* */" comments, parentheses and ":name" bind markers, so
// that every pass over a statement (bind markers, blocks, the engine rewrites) can work on
// tokens and never touches the inside of a literal or a comment. Joining the texts of all
// tokens gives the statement back exactly.

#include <QList>
#include <QString>
#include <QStringView>

namespace platform::db::sql {

enum class TokenKind {
    Space,      // blanks, tabs, line breaks
    Comment,    // -- to the end of the line, or /* ... */
    Word,       // identifier or keyword: a letter or '_' then letters, digits, '_', '$', '#'
    QuotedName, // "identifier", with "" for a quote inside
    String,     // 'literal', with '' for an apostrophe inside
    Number,     // 12, 12.5, .5, 1e3
    Bind,       // :name
    Symbol,     // an operator or punctuation; "||", "<=", ">=", "<>", "!=", "::", ":=", "=>" are one token
};

struct Token
{
    TokenKind kind = TokenKind::Space;
    QString text;  // exactly as written
    int depth = 0; // parentheses open before the token; "(" and its ")" stand at the outer depth

    bool isWord(QLatin1StringView word) const;    // a Word equal to word, without regard to case
    bool isSymbol(QLatin1StringView symbol) const;
    bool isSignificant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
};

// Reads the tokens of a text one at a time.
class Lexer
{
public:
    explicit Lexer(QStringView sql) : m_sql(sql) {}
    // The next token into *token; false at the end of the text.
    bool next(Token *token);

private:
    QStringView m_sql;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

QList<Token> tokenize(QStringView sql);

// The statement text again: the texts of the tokens in order.
QString joinTokens(const QList<Token> &tokens);

// Only the tokens that are neither blanks nor comments.
QList<Token> significantTokens(const QList<Token> &tokens);

// The value of a String token: the quotes removed and doubled apostrophes undone.
QString stringValue(const Token &token);

// The name of a Bind token, without the colon.
QString bindName(const Token &token);

// A Word or QuotedName token as an identifier: a quoted name without its quotes.
QString identifier(const Token &token);

// The first keyword of the statement in upper case ("SELECT", "INSERT", ...), empty when
// the statement does not start with a word.
QString leadingKeyword(QStringView sql);

} // namespace platform::db::sql
