#include "platform/db/Rewrite.h"

#include "platform/db/Lexer.h"
#include "platform/db/RewriteSteps.h"

#include <QHash>

namespace platform::db {

namespace {

QString positionalMarker(Engine engine, qsizetype number)
{
    const QChar prefix = engine == Engine::Sqlite ? u'?' : u'$';
    return prefix + QString::number(number);
}

// True when a token follows at i and does not begin a new line.
bool continuesLine(const QList<sql::Token> &tokens, qsizetype i)
{
    return i < tokens.size() && !tokens.at(i).text.startsWith(u'\n') && !tokens.at(i).text.startsWith(u'\r');
}

EngineSql numberBindMarkers(const QList<sql::Token> &tokens, Engine engine)
{
    EngineSql out;
    QHash<QString, qsizetype> numbers; // case-folded name -> its index in bindNames
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const sql::Token &t = tokens.at(i);
        if (t.kind != sql::TokenKind::Bind) {
            out.text += t.text;
            // A "--" comment ends with its line, whatever a step has taken away after it.
            if (t.kind == sql::TokenKind::Comment && t.text.startsWith(u"--") && continuesLine(tokens, i + 1))
                out.text += u'\n';
            continue;
        }
        const QString name = sql::bindName(t);
        const auto known = numbers.constFind(name.toCaseFolded());
        const qsizetype index = known != numbers.cend() ? *known : out.bindNames.size();
        if (known == numbers.cend()) {
            numbers.insert(name.toCaseFolded(), index);
            out.bindNames.append(name);
        }
        out.text += positionalMarker(engine, index + 1);
    }
    return out;
}

} // namespace

EngineSql rewriteForEngine(QStringView sql, Engine engine)
{
    // Every step works on tokens, so that none of them can see or change the inside of a
    // literal or comment. The empty literal becomes NULL before the chains are joined, so
    // that the '' which the PostgreSQL form of a chain brings stays a text.
    // A step whose construct the text does not hold (not even inside a literal) is skipped.
    const auto holds = [sql](const char *text) {
        return sql.contains(QLatin1StringView(text), Qt::CaseInsensitive);
    };
    rewrite::Tokens tokens = rewrite::emptyLiteralsToNull(sql::tokenize(sql));
    if (holds("||"))
        tokens = rewrite::concatenationChains(tokens, engine);
    if (holds("trim"))
        tokens = rewrite::trimFunctions(std::move(tokens));
    if (holds("sysdate"))
        tokens = rewrite::sysdateCalls(std::move(tokens));
    EngineSql failed;
    if (holds("rownum") && !rewrite::rownumToLimit(&tokens, &failed.error))
        return failed;
    if (engine == Engine::Sqlite) {
        if (holds("wmsys"))
            tokens = rewrite::unqualifiedWmConcat(std::move(tokens));
        if (holds("order"))
            tokens = rewrite::nullsOrdering(tokens);
        if (holds("update"))
            tokens = rewrite::updateAlias(std::move(tokens));
    }
    return numberBindMarkers(tokens, engine);
}

} // namespace platform::db
