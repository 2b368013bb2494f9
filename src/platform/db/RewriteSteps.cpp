/*
 * Turns Oracle-style constructs in a token list into forms the target engine takes, one step per
 * function. A step builds a View of the significant tokens, searches by position in it and edits
 * the full list by index, so blanks and comments away from the edit survive. Insertions and
 * removals make a View stale, so they run from the back, into a new list or once at the end, and
 * the next step builds its own View. New tokens need correct depths, because later steps pair
 * parentheses and find clauses by depth.
 */
#include "platform/db/RewriteSteps.h"

#include "platform/db/OraErrors.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace platform::db::rewrite {

namespace {

using sql::Token;
using sql::TokenKind;

// The significant tokens of a statement, addressed by position, with the searches that the
// steps share. Positions outside the list answer "no".
class View
{
public:
    // The View keeps a reference to the list, which must outlive it. A changed text is seen
    // through it, but an insertion or removal moves tokens away from the stored indices.
    explicit View(const Tokens &tokens) : m_tokens(tokens)
    {
        m_indices.reserve(tokens.size());
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (tokens.at(i).isSignificant())
                m_indices.append(i);
        }
        // The parentheses paired once: "(" and its ")" stand at one depth with only deeper
        // tokens between them, so the open "(" of each depth is the one a ")" closes.
        m_match.assign(std::size_t(size()), -1);
        // In f(a, (b)) the outer pair stands at depth 0 and the inner at depth 1, so the map holds
        // both open at once and each ")" finds its own partner. A parenthesis without a partner
        // keeps -1.
        std::map<int, qsizetype> open;
        for (qsizetype k = 0; k < size(); ++k) {
            if (at(k).isSymbol(QLatin1StringView("("))) {
                open[at(k).depth] = k;
            } else if (at(k).isSymbol(QLatin1StringView(")"))) {
                const auto it = open.find(at(k).depth);
                if (it != open.end()) {
                    m_match[std::size_t(k)] = it->second;
                    m_match[std::size_t(it->second)] = k;
                    open.erase(it);
                }
            }
        }
    }

    qsizetype size() const { return m_indices.size(); }
    bool valid(qsizetype k) const { return k >= 0 && k < size(); }
    const Token &at(qsizetype k) const { return m_tokens.at(m_indices.at(k)); }
    // The index in the full token list.
    qsizetype index(qsizetype k) const { return m_indices.at(k); }

    bool word(qsizetype k, const char *w) const { return valid(k) && at(k).isWord(QLatin1StringView(w)); }
    bool symbol(qsizetype k, const char *s) const
    {
        return valid(k) && at(k).isSymbol(QLatin1StringView(s));
    }
    bool kind(qsizetype k, TokenKind kind) const { return valid(k) && at(k).kind == kind; }
    bool name(qsizetype k) const { return kind(k, TokenKind::Word) || kind(k, TokenKind::QuotedName); }

    // The ")" of the "(" at k, the "(" of the ")" at k; -1 when unbalanced.
    qsizetype matchingClose(qsizetype k) const { return m_match.at(std::size_t(k)); }
    qsizetype matchingOpen(qsizetype k) const { return m_match.at(std::size_t(k)); }
    // The END of the CASE at k, the CASE of the END at k (nested ones skipped); -1 if none.
    qsizetype matchingEnd(qsizetype k) const
    {
        // Counts the nested CASEs still waiting for their END. With one CASE nested in another,
        // the first END takes the count from 1 to 0, and the second finds 0 and is the match.
        // Tokens inside deeper parentheses are passed over.
        int open = 0;
        for (qsizetype p = k + 1; p < size(); ++p) {
            if (at(p).depth != at(k).depth)
                continue;
            if (word(p, "CASE"))
                ++open;
            else if (word(p, "END") && open-- == 0)
                return p;
        }
        return -1;
    }
    qsizetype matchingCase(qsizetype k) const
    {
        int open = 0;
        for (qsizetype p = k - 1; p >= 0; --p) {
            if (at(p).depth != at(k).depth)
                continue;
            if (word(p, "END"))
                ++open;
            else if (word(p, "CASE") && open-- == 0)
                return p;
        }
        return -1;
    }

private:
    const Tokens &m_tokens;
    QList<qsizetype> m_indices;
    std::vector<qsizetype> m_match; // per position: the paired parenthesis, -1 for none
};

bool isAnyWord(const Token &t, std::initializer_list<const char *> words)
{
    for (const char *w : words) {
        if (t.isWord(QLatin1StringView(w)))
            return true;
    }
    return false;
}

// Words that end or join expressions and so are never an operand or a function's name.
bool isKeyword(const Token &t)
{
    // NULL is not in the list, so the NULL that emptyLiteralsToNull puts in place of an empty
    // literal still counts as an operand of ||.
    return isAnyWord(t, {"AND", "OR", "NOT", "IN", "EXISTS", "WHERE", "ON", "SELECT", "FROM",
                         "JOIN", "THEN", "ELSE", "WHEN", "CASE", "END", "VALUES", "AS", "BY",
                         "HAVING", "SET", "ANY", "SOME", "ALL", "UNION", "INTERSECT", "EXCEPT",
                         "MINUS", "LIKE", "BETWEEN", "IS", "DISTINCT", "ORDER", "GROUP", "INTO",
                         "WITH", "ESCAPE", "ASC", "DESC", "LIMIT", "USING", "RETURNING"});
}

Token makeToken(TokenKind kind, const QString &text, int depth)
{
    return Token{kind, text, depth};
}

// --- operands of || (Oracle precedence: || + - equal and left to right, * / tighter) ---

bool isBinaryArithmetic(const View &v, qsizetype k)
{
    // || is among them because it ranks with + and -. leftOperandStart walks back over all of
    // these, since whatever stands to the left at equal or tighter rank belongs to the left
    // operand.
    return v.symbol(k, "*") || v.symbol(k, "/") || v.symbol(k, "+") || v.symbol(k, "-")
           || v.symbol(k, "||");
}

// Whether the token at k can end an operand.
bool endsOperand(const View &v, qsizetype k)
{
    // A position before the first token answers no, which makes a minus at the very start a sign
    // and not a subtraction. END counts below although it is a keyword, because it closes a CASE
    // expression.
    if (!v.valid(k))
        return false;
    const Token &t = v.at(k);
    switch (t.kind) {
    case TokenKind::QuotedName:
    case TokenKind::String:
    case TokenKind::Number:
    case TokenKind::Bind:
        return true;
    case TokenKind::Word:
        return !isKeyword(t) || t.isWord(QLatin1StringView("END"));
    case TokenKind::Symbol:
        return t.isSymbol(QLatin1StringView(")"));
    default:
        return false;
    }
}

// A name at k qualified by the names before it ("t.col", "s.f"): the first of them.
qsizetype qualifiedStart(const View &v, qsizetype k)
{
    // From c in a.b.c this steps back two positions at a time until it reaches a.
    while (v.symbol(k - 1, ".") && v.name(k - 2))
        k -= 2;
    return k;
}

qsizetype primaryStart(const View &v, qsizetype k)
{
    // Finds the first position of the primary that ends at k; -1 tells the caller that no operand
    // ends there.
    if (!v.valid(k))
        return -1;
    const Token &t = v.at(k);
    if (t.isSymbol(QLatin1StringView(")"))) {
        const qsizetype open = v.matchingOpen(k);
        if (open < 0)
            return -1;
        // A name before the parenthesis makes it a call, so f(x) begins at f. A keyword does not:
        // after IN, the operand (x) begins at its parenthesis.
        const bool call = v.kind(open - 1, TokenKind::QuotedName)
                          || (v.kind(open - 1, TokenKind::Word) && !isKeyword(v.at(open - 1)));
        return call ? qualifiedStart(v, open - 1) : open;
    }
    if (t.isWord(QLatin1StringView("END")))
        return v.matchingCase(k);
    if ((t.kind == TokenKind::Word && !isKeyword(t)) || t.kind == TokenKind::QuotedName)
        return qualifiedStart(v, k);
    if (t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind)
        return k;
    return -1;
}

qsizetype primaryEnd(const View &v, qsizetype k)
{
    // The mirror of primaryStart, from the first token of a primary to its last. For pkg.f(a, b)
    // it passes over the dotted name and ends at the closing parenthesis.
    if (!v.valid(k))
        return -1;
    const Token &t = v.at(k);
    if (t.isSymbol(QLatin1StringView("(")))
        return v.matchingClose(k);
    if (t.isWord(QLatin1StringView("CASE")))
        return v.matchingEnd(k);
    if ((t.kind == TokenKind::Word && !isKeyword(t)) || t.kind == TokenKind::QuotedName) {
        qsizetype end = k;
        while (v.symbol(end + 1, ".") && v.name(end + 2))
            end += 2;
        return v.symbol(end + 1, "(") ? v.matchingClose(end + 1) : end;
    }
    if (t.kind == TokenKind::String || t.kind == TokenKind::Number || t.kind == TokenKind::Bind)
        return k;
    return -1;
}

qsizetype skipSigns(const View &v, qsizetype k)
{
    while (v.symbol(k, "-") || v.symbol(k, "+"))
        ++k;
    return k;
}

// The first position of the left operand of the || at op, -1 when there is none.
qsizetype leftOperandStart(const View &v, qsizetype op)
{
    qsizetype k = op - 1;
    for (;;) {
        qsizetype start = primaryStart(v, k);
        if (start < 0)
            return -1;
        // In a - -b || c the minus next to b follows another minus, which ends no operand, so it
        // is a sign and joins b. The first minus follows a, so it is binary and the walk goes on
        // to a.
        while ((v.symbol(start - 1, "-") || v.symbol(start - 1, "+")) && !endsOperand(v, start - 2))
            --start; // a sign, not a binary operator
        if (!isBinaryArithmetic(v, start - 1))
            return start;
        k = start - 2;
    }
}

// The last position of the right operand that starts at k, -1 when there is none.
qsizetype rightOperandEnd(const View &v, qsizetype k)
{
    // Only * and / bind tighter than ||, so a || b * 2 + c takes b * 2 as the right operand and
    // leaves + c outside the chain.
    qsizetype end = primaryEnd(v, skipSigns(v, k));
    while (end >= 0 && (v.symbol(end + 1, "*") || v.symbol(end + 1, "/")))
        end = primaryEnd(v, skipSigns(v, end + 2));
    return end;
}

struct Chain
{
    // Positions in the View, with both ends included; operators holds the || positions from left
    // to right.
    qsizetype start;
    qsizetype end;
    QList<qsizetype> operators;
};

} // namespace

Tokens emptyLiteralsToNull(Tokens tokens)
{
    // Only the bare pair of apostrophes is the empty literal; '''' is a text holding one
    // apostrophe and stays.
    for (Token &t : tokens) {
        if (t.kind == TokenKind::String && t.text == QLatin1StringView("''"))
            t = makeToken(TokenKind::Word, QStringLiteral("NULL"), t.depth);
    }
    return tokens;
}

Tokens concatenationChains(const Tokens &tokens, Engine engine)
{
    // a || b || c becomes one chain with two operators. a || b + c || d becomes two chains that
    // both start at a, because the second || has all of a || b + c as its left operand; the call
    // for a || b then nests inside the other.
    const View v(tokens);
    QList<Chain> chains;
    QSet<qsizetype> taken;
    for (qsizetype k = 0; k < v.size(); ++k) {
        // An operator already gathered into an earlier chain must not start one of its own, or its
        // operands would be wrapped twice.
        if (!v.symbol(k, "||") || taken.contains(k))
            continue;
        Chain chain{leftOperandStart(v, k), -1, {}};
        if (chain.start < 0)
            continue;
        qsizetype op = k;
        for (;;) {
            const qsizetype end = rightOperandEnd(v, op + 1);
            if (end < 0) {
                // One right operand that cannot be read drops the chain, and the operators
                // gathered so far stay in the text as ||.
                chain.operators.clear();
                break;
            }
            chain.operators.append(op);
            chain.end = end;
            if (!v.symbol(end + 1, "||"))
                break;
            op = end + 1;
            taken.insert(op);
        }
        if (!chain.operators.isEmpty())
            chains.append(chain);
    }
    if (chains.isEmpty())
        return tokens;

    // Chains that start at one token open outermost first; chains that end at one token
    // close innermost first.
    std::map<qsizetype, QList<const Chain *>> opens, closes;
    QSet<qsizetype> operatorTokens;
    // PostgreSQL cannot tell the type of a parameter that is all of an operand of concat:
    // it is bound as the text it is joined as.
    QSet<qsizetype> textBinds;
    const bool sqlite = engine == Engine::Sqlite;
    // opens and closes keep pointers to the elements, so chains must not change from here on. The
    // inner loop runs one past the operators because a chain has one operand more than it has
    // operators.
    for (const Chain &c : std::as_const(chains)) {
        opens[v.index(c.start)].append(&c);
        closes[v.index(c.end)].append(&c);
        qsizetype operandStart = c.start;
        for (qsizetype n = 0; n <= c.operators.size(); ++n) {
            const qsizetype operandEnd = n < c.operators.size() ? c.operators.at(n) - 1 : c.end;
            if (!sqlite && operandStart == operandEnd && v.kind(operandStart, TokenKind::Bind))
                textBinds.insert(v.index(operandStart));
            if (n < c.operators.size()) {
                operatorTokens.insert(v.index(c.operators.at(n)));
                operandStart = c.operators.at(n) + 1;
            }
        }
    }
    for (auto &[index, list] : opens)
        std::sort(list.begin(), list.end(), [](const Chain *a, const Chain *b) { return a->end > b->end; });
    for (auto &[index, list] : closes)
        std::sort(list.begin(), list.end(), [](const Chain *a, const Chain *b) { return a->start > b->start; });

    // The tokens again, with the calls around the chains and commas for their operators.
    // Depths count the parentheses that the calls bring.
    Tokens out;
    out.reserve(tokens.size() + 8 * chains.size());
    // The number of added parentheses open around the current token. It is added to each copied
    // depth, so that later steps still pair parentheses and find clauses correctly.
    int extra = 0;
    const auto put = [&out](TokenKind kind, const QString &text, int depth) {
        out.append(makeToken(kind, text, depth));
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (t.kind == TokenKind::Space && operatorTokens.contains(i + 1))
            continue; // "a || b" reads "a, b"
        // a || :b becomes ora_concat(a, :b) on SQLite and nullif(concat(a, CAST(:b AS text)), '')
        // on PostgreSQL. PostgreSQL's concat skips NULL arguments and gives an empty text when all
        // of them are NULL; nullif turns that text into NULL.
        if (const auto it = opens.find(i); it != opens.end()) {
            for (qsizetype n = 0; n < it->second.size(); ++n) {
                const int depth = t.depth + extra;
                if (!sqlite) {
                    put(TokenKind::Word, QStringLiteral("nullif"), depth);
                    put(TokenKind::Symbol, QStringLiteral("("), depth);
                    ++extra;
                }
                put(TokenKind::Word, sqlite ? QStringLiteral("ora_concat") : QStringLiteral("concat"), t.depth + extra);
                put(TokenKind::Symbol, QStringLiteral("("), t.depth + extra);
                ++extra;
            }
        }
        if (operatorTokens.contains(i)) {
            put(TokenKind::Symbol, QStringLiteral(","), t.depth + extra);
            // In a||b no blank follows the operator, so one is added and the result still reads
            // "a, b".
            if (i + 1 >= tokens.size() || tokens.at(i + 1).kind != TokenKind::Space)
                put(TokenKind::Space, QStringLiteral(" "), t.depth + extra);
        } else if (textBinds.contains(i)) {
            const int depth = t.depth + extra;
            put(TokenKind::Word, QStringLiteral("CAST"), depth);
            put(TokenKind::Symbol, QStringLiteral("("), depth);
            // The marker stays a Bind token, so that the numbering after the steps still finds it.
            put(TokenKind::Bind, t.text, depth + 1);
            put(TokenKind::Space, QStringLiteral(" "), depth + 1);
            put(TokenKind::Word, QStringLiteral("AS"), depth + 1);
            put(TokenKind::Space, QStringLiteral(" "), depth + 1);
            put(TokenKind::Word, QStringLiteral("text"), depth + 1);
            put(TokenKind::Symbol, QStringLiteral(")"), depth);
        } else {
            out.append(t);
            out.last().depth += extra;
        }
        if (const auto it = closes.find(i); it != closes.end()) {
            for (const Chain *c : it->second) {
                // A closing parenthesis must get the depth of its opening one, so extra drops
                // before each is written. For a chain at depth 0 on PostgreSQL, the parenthesis of
                // concat gets depth 1 and that of nullif depth 0.
                const int base = v.at(c->start).depth;
                --extra;
                put(TokenKind::Symbol, QStringLiteral(")"), base + extra);
                if (!sqlite) {
                    put(TokenKind::Symbol, QStringLiteral(","), base + extra);
                    put(TokenKind::Space, QStringLiteral(" "), base + extra);
                    // With NULL in this place nullif would hand the empty text back unchanged,
                    // which is why emptyLiteralsToNull must not run after this step.
                    put(TokenKind::String, QStringLiteral("''"), base + extra);
                    --extra;
                    put(TokenKind::Symbol, QStringLiteral(")"), base + extra);
                }
            }
        }
    }
    return out;
}

Tokens trimFunctions(Tokens tokens)
{
    const View v(tokens);
    for (qsizetype k = 0; k < v.size(); ++k) {
        const Token &t = v.at(k);
        // A column named trim has no parenthesis after it and a qualified function has a dot
        // before it; both stay as written. Only the text of a token changes, so the View's indices
        // hold through the loop.
        if (isAnyWord(t, {"trim", "ltrim", "rtrim"}) && v.symbol(k + 1, "(") && !v.symbol(k - 1, "."))
            tokens[v.index(k)].text = QStringLiteral("ora_") + t.text.toLower();
    }
    return tokens;
}

Tokens sysdateCalls(Tokens tokens)
{
    const View v(tokens);
    QList<qsizetype> bare;
    for (qsizetype k = 0; k < v.size(); ++k) {
        if (v.word(k, "sysdate") && !v.symbol(k + 1, "(") && !v.symbol(k - 1, "."))
            bare.append(v.index(k));
    }
    // From the last to the first, since an insertion shifts the tokens behind it and the indices
    // still to be used must hold. sysdate + 1 becomes ora_sysdate() + 1.
    for (qsizetype n = bare.size() - 1; n >= 0; --n) {
        const qsizetype i = bare.at(n);
        const int depth = tokens.at(i).depth;
        tokens[i] = makeToken(TokenKind::Word, QStringLiteral("ora_sysdate"), depth);
        tokens.insert(i + 1, makeToken(TokenKind::Symbol, QStringLiteral("("), depth));
        tokens.insert(i + 2, makeToken(TokenKind::Symbol, QStringLiteral(")"), depth));
    }
    return tokens;
}

namespace {

bool isCompoundWord(const Token &t)
{
    return isAnyWord(t, {"UNION", "INTERSECT", "EXCEPT", "MINUS"});
}

// One query level: the tokens inside one pair of parentheses (or the whole statement) and,
// of them, the positions at the level's own depth.
struct Level
{
    int depth = 0;
    // The last position inside the level, deeper tokens included, whereas own leaves those out.
    qsizetype last = -1;
    QList<qsizetype> own;
};

// The levels of a statement, each token's own one among them, in one pass.
std::vector<Level> queryLevels(const View &v)
{
    // In select (select 1) from t the inner level owns positions 2 and 3, and the outer one owns
    // 0, 1, 4, 5 and 6. Parentheses belong to the outer level, so two neighbouring groups of one
    // depth are parted by them and become separate levels.
    std::vector<Level> levels;
    std::vector<std::size_t> open;
    for (qsizetype k = 0; k < v.size(); ++k) {
        const int depth = v.at(k).depth;
        while (!open.empty() && levels[open.back()].depth > depth) {
            levels[open.back()].last = k - 1;
            open.pop_back();
        }
        if (open.empty() || levels[open.back()].depth < depth) {
            open.push_back(levels.size());
            levels.push_back(Level{depth, -1, {}});
        }
        levels[open.back()].own.append(k);
    }
    // Levels still open after the loop reach to the end of the statement.
    for (const std::size_t l : open)
        levels[l].last = v.size() - 1;
    return levels;
}

// A conjunct "rownum = 1" found at k, with the WHERE of its clause.
struct RownumConjunct
{
    qsizetype k = -1;
    qsizetype where = -1;
    bool afterWhere = false;
    bool andFollows = false;
};

// The rownum conjuncts of one level, checked; false when a rownum of it is no such conjunct.
bool levelConjuncts(const View &v, const Level &level, QList<RownumConjunct> *found)
{
    const QList<qsizetype> &own = level.own;
    bool select = false, compound = false;
    for (const qsizetype p : own) {
        select = select || v.word(p, "SELECT");
        compound = compound || isCompoundWord(v.at(p));
    }
    // Per own position: the next GROUP/ORDER/HAVING (or the level's end) and the ORs before it.
    std::vector<qsizetype> clauseEnd(std::size_t(own.size()) + 1, level.last + 1);
    // Filled from the back, so that each position takes over its right neighbour's value unless a
    // clause word stands on it. The extra last element covers a level without such a word.
    for (qsizetype i = own.size() - 1; i >= 0; --i) {
        const bool ends = isAnyWord(v.at(own.at(i)), {"GROUP", "ORDER", "HAVING"});
        clauseEnd[std::size_t(i)] = ends ? own.at(i) : clauseEnd[std::size_t(i) + 1];
    }
    std::vector<qsizetype> ors(std::size_t(own.size()) + 1, 0); // ORs among own positions before i
    for (qsizetype i = 0; i < own.size(); ++i)
        ors[std::size_t(i) + 1] = ors[std::size_t(i)] + (v.word(own.at(i), "OR") ? 1 : 0);
    // own is in ascending order, so a binary search finds the count; a position past the level's
    // end gives the total.
    const auto orsBefore = [&](qsizetype position) {
        return ors[std::size_t(std::lower_bound(own.begin(), own.end(), position) - own.begin())];
    };

    qsizetype where = -1, whereIndex = -1;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const qsizetype k = own.at(i);
        if (v.word(k, "WHERE")) {
            where = k;
            whereIndex = i;
        }
        if (!v.word(k, "rownum") || v.symbol(k - 1, "."))
            continue;
        if (compound || !select || where < 0) // LIMIT would apply to a whole compound
            return false;
        // Just the form rownum = 1 is taken. rownum <= 1 or rownum = 2 makes the whole statement
        // fail in rownumToLimit.
        if (!v.symbol(k + 1, "=") || !v.kind(k + 2, TokenKind::Number) || v.at(k + 2).text != u"1")
            return false;
        const qsizetype end = clauseEnd[std::size_t(i)];
        // The counts differ when an OR stands between the WHERE and the end of its clause. In a =
        // 1 or rownum = 1, a LIMIT would also cut the rows that a = 1 lets through. An OR inside
        // parentheses belongs to another level and is not counted.
        if (orsBefore(end) != ors[std::size_t(whereIndex) + 1])
            return false; // not a conjunct of the whole condition
        // The conjunct fills k to k + 2. An AND or the end of the clause must follow, which turns
        // down rownum = 1 + x.
        const qsizetype after = k + 3;
        const bool andFollows = after < end && v.word(after, "AND") && v.at(after).depth == level.depth;
        if (after < end && !andFollows)
            return false;
        const bool afterWhere = v.word(k - 1, "WHERE");
        // Turns down forms such as NOT rownum = 1, where taking the conjunct out would leave a
        // lone NOT in the condition.
        if (!afterWhere && !(v.word(k - 1, "AND") && v.at(k - 1).depth == level.depth))
            return false;
        found->append(RownumConjunct{k, where, afterWhere, andFollows});
    }
    return true;
}

} // namespace

bool rownumToLimit(Tokens *tokens, QString *error)
{
    const View v(*tokens);
    // The tokens to remove, and per level the index after which LIMIT 1 goes.
    std::vector<bool> removed(std::size_t(tokens->size()), false);
    // Marks a range of full-list indices together with the blanks on the chosen side. A comment
    // next to the range is not a blank and stops the widening.
    const auto remove = [&](qsizetype from, qsizetype to, bool blanksBefore, bool blanksAfter) {
        if (blanksBefore) {
            while (from > 0 && tokens->at(from - 1).kind == TokenKind::Space && !removed[std::size_t(from - 1)])
                --from;
        }
        if (blanksAfter) {
            while (to + 1 < tokens->size() && tokens->at(to + 1).kind == TokenKind::Space)
                ++to;
        }
        for (qsizetype i = from; i <= to; ++i)
            removed[std::size_t(i)] = true;
    };
    std::map<qsizetype, int> limits; // after the token at the index, the depth of LIMIT 1

    const std::vector<Level> levels = queryLevels(v);
    // All levels are checked before any token is marked, so a failure leaves *tokens as it was.
    std::vector<QList<RownumConjunct>> conjuncts(levels.size());
    for (std::size_t l = 0; l < levels.size(); ++l) {
        if (!levelConjuncts(v, levels[l], &conjuncts[l])) {
            *error = ora::text(ora::InvalidSql);
            return false;
        }
    }
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const QList<RownumConjunct> &found = conjuncts[l];
        if (found.isEmpty())
            continue;
        for (qsizetype n = 0; n < found.size(); ++n) {
            const RownumConjunct &c = found.at(n);
            // where a = 1 and rownum = 1 loses the AND, the conjunct and the blank before them,
            // and ends as where a = 1 LIMIT 1.
            if (!c.afterWhere) {
                remove(v.index(c.k - 1), v.index(c.k + 2), true, false);
                continue;
            }
            // The conjuncts that open the condition go together with the AND after the last
            // of them, or with the WHERE when nothing else is left.
            qsizetype m = n;
            // Neighbouring conjuncts lie four positions apart: rownum, =, 1, AND. In where rownum
            // = 1 and rownum = 1 and a = 2 the run covers both, so one removal up to the second
            // AND leaves where a = 2.
            while (m + 1 < found.size() && found.at(m + 1).where == c.where && found.at(m + 1).k == found.at(m).k + 4)
                ++m;
            const RownumConjunct &lastOfRun = found.at(m);
            // With a condition left over, the WHERE stays and the blanks after the AND go. Without
            // one the WHERE has to go as well: from t where rownum = 1 becomes from t LIMIT 1.
            if (lastOfRun.andFollows)
                remove(v.index(c.k), v.index(lastOfRun.k + 3), false, true);
            else
                remove(v.index(c.k - 1), v.index(lastOfRun.k + 2), true, false);
            n = m;
        }
        const Level &level = levels[l];
        // LIMIT goes behind the last token that is kept, and before a closing semicolon. For from
        // t where rownum = 1 the walk back ends at t.
        qsizetype end = v.symbol(level.last, ";") ? level.last - 1 : level.last;
        while (end >= 0 && removed[std::size_t(v.index(end))])
            --end;
        limits[end >= 0 ? v.index(end) : -1] = level.depth;
    }
    if (limits.empty())
        return true;

    Tokens out;
    out.reserve(tokens->size() + 4 * qsizetype(limits.size()));
    const auto appendLimit = [&](qsizetype after) {
        const auto it = limits.find(after);
        if (it == limits.end())
            return;
        const int depth = it->second;
        out.append(makeToken(TokenKind::Space, QStringLiteral(" "), depth));
        out.append(makeToken(TokenKind::Word, QStringLiteral("LIMIT"), depth));
        out.append(makeToken(TokenKind::Space, QStringLiteral(" "), depth));
        out.append(makeToken(TokenKind::Number, QStringLiteral("1"), depth));
    };
    appendLimit(-1);
    for (qsizetype i = 0; i < tokens->size(); ++i) {
        if (!removed[std::size_t(i)])
            out.append(tokens->at(i));
        appendLimit(i);
    }
    *tokens = std::move(out);
    return true;
}

Tokens unqualifiedWmConcat(Tokens tokens)
{
    const View v(tokens);
    // Backwards, so that a removal shifts only tokens already visited. The range stops just before
    // wm_concat, so blanks or comments between the parts of the name go with the prefix.
    for (qsizetype k = v.size() - 1; k >= 0; --k) {
        if (v.word(k, "wmsys") && v.symbol(k + 1, ".") && v.word(k + 2, "wm_concat") && v.symbol(k + 3, "("))
            tokens.remove(v.index(k), v.index(k + 2) - v.index(k));
    }
    return tokens;
}

Tokens nullsOrdering(const Tokens &tokens)
{
    const View v(tokens);
    // Oracle sorts NULL as the largest value and SQLite as the smallest, so a sort item without
    // its own NULLS clause gets one: order by a, b desc becomes order by a NULLS LAST, b desc
    // NULLS FIRST.
    std::map<qsizetype, QLatin1StringView> inserts; // after the token at the index
    for (qsizetype k = 0; k + 1 < v.size(); ++k) {
        if (!v.word(k, "ORDER") || !v.word(k + 1, "BY"))
            continue;
        const int depth = v.at(k).depth;
        qsizetype p = k + 2;
        for (;;) {
            qsizetype last = -1;
            bool nulls = false;
            // An item runs to a comma or an ending word at the depth of ORDER, or to the
            // parenthesis closing around it, which stands at a lower depth. The comma in f(a, b)
            // is deeper and does not split the item. LIMIT has to end one because rownumToLimit
            // may have added it before this step.
            for (; v.valid(p) && v.at(p).depth >= depth; ++p) {
                const Token &t = v.at(p);
                if (t.depth == depth
                    && (t.isSymbol(QLatin1StringView(",")) || t.isSymbol(QLatin1StringView(";"))
                        || isCompoundWord(t)
                        || isAnyWord(t, {"LIMIT", "OFFSET", "FETCH", "FOR", "ROWS", "RANGE", "GROUPS"})))
                    break;
                nulls = nulls || (t.depth == depth && t.isWord(QLatin1StringView("NULLS")));
                last = p;
            }
            if (last >= 0 && !nulls) {
                inserts[v.index(last)] = v.word(last, "DESC") ? QLatin1StringView("NULLS FIRST")
                                                               : QLatin1StringView("NULLS LAST");
            }
            // Only a comma at the same depth leads to another item; whatever else stopped the scan
            // ends this ORDER BY.
            if (!v.symbol(p, ",") || v.at(p).depth != depth)
                break;
            ++p;
        }
    }
    if (inserts.empty())
        return tokens;
    Tokens out;
    out.reserve(tokens.size() + 4 * qsizetype(inserts.size()));
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        out.append(tokens.at(i));
        if (const auto it = inserts.find(i); it != inserts.end()) {
            const int depth = tokens.at(i).depth;
            const QString clause = it->second;
            out.append(makeToken(TokenKind::Space, QStringLiteral(" "), depth));
            out.append(makeToken(TokenKind::Word, clause.section(u' ', 0, 0), depth));
            out.append(makeToken(TokenKind::Space, QStringLiteral(" "), depth));
            out.append(makeToken(TokenKind::Word, clause.section(u' ', 1, 1), depth));
        }
    }
    return out;
}

Tokens updateAlias(Tokens tokens)
{
    const View v(tokens);
    if (!v.word(0, "UPDATE") || !v.name(1))
        return tokens;
    // The alias would stand at position 2 after a plain table name and at 4 after a qualified one.
    qsizetype alias = v.symbol(2, ".") && v.name(3) ? 4 : 2;
    // update books b set becomes update books AS b set, since SQLite takes an alias here only
    // after AS. Asking for SET right behind the alias leaves other forms as they are.
    if (v.kind(alias, TokenKind::Word) && !v.word(alias, "SET") && !v.word(alias, "AS")
        && v.word(alias + 1, "SET")) {
        const qsizetype i = v.index(alias);
        const int depth = tokens.at(i).depth;
        tokens.insert(i, makeToken(TokenKind::Word, QStringLiteral("AS"), depth));
        tokens.insert(i + 1, makeToken(TokenKind::Space, QStringLiteral(" "), depth));
    }
    return tokens;
}

} // namespace platform::db::rewrite
