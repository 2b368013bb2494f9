#include "platform/db/Rewrite.h"

#include "platform/db/Lexer.h"
#include "platform/db/RewriteSteps.h"

namespace platform::db {

namespace {

QString positionalMarker(Engine engine, qsizetype number)
{
    const QChar prefix = engine == Engine::Sqlite ? u'?' : u'$';
    return prefix + QString::number(number);
}

EngineSql numberBindMarkers(const QList<sql::Token> &tokens, Engine engine)
{
    EngineSql out;
    for (const sql::Token &t : tokens) {
        if (t.kind != sql::TokenKind::Bind) {
            out.text += t.text;
            continue;
        }
        const QString name = sql::bindName(t);
        qsizetype index = 0;
        while (index < out.bindNames.size()
               && out.bindNames.at(index).compare(name, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == out.bindNames.size())
            out.bindNames.append(name);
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
    rewrite::Tokens tokens = rewrite::emptyLiteralsToNull(sql::tokenize(sql));
    tokens = rewrite::concatenationChains(tokens, engine);
    tokens = rewrite::trimFunctions(std::move(tokens));
    tokens = rewrite::sysdateCalls(std::move(tokens));
    EngineSql failed;
    if (!rewrite::rownumToLimit(&tokens, &failed.error))
        return failed;
    if (engine == Engine::Sqlite) {
        tokens = rewrite::unqualifiedWmConcat(std::move(tokens));
        tokens = rewrite::nullsOrdering(tokens);
        tokens = rewrite::updateAlias(std::move(tokens));
    }
    return numberBindMarkers(tokens, engine);
}

} // namespace platform::db
