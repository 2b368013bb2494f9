#include "platform/db/Rewrite.h"

#include "platform/db/Lexer.h"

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
    // Rewrites of the statement itself work on this token list before the markers are
    // numbered, so that none of them can see or change the inside of a literal or comment.
    const QList<sql::Token> tokens = sql::tokenize(sql);
    return numberBindMarkers(tokens, engine);
}

} // namespace platform::db
