/*
 * Checks the handling of SQL as text, with no database opened: splitting into tokens, rewriting
 * bind markers for an engine, and parsing a begin ... end block into one procedure call. Most
 * tests are table driven, a slot ending in _data supplying the rows that the slot of the same name
 * fetches one at a time. The block tests go in two steps, since isBlock() looks only at how the
 * text starts and parseBlock() then accepts or refuses the whole of it. Token lists are compared
 * as one line of text, so a failure prints readably.
 */
#include "platform/db/Block.h"
#include "platform/db/Lexer.h"
#include "platform/db/Rewrite.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;

namespace {
// "W:select S: B::a" style summary of the significant tokens: kind letter and text.
QString summary(const QString &sql)
{
    QStringList parts;
    for (const sql::Token &t : sql::significantTokens(sql::tokenize(sql))) {
        // Indexed by the numeric value of the token kind, so the letters must stay in the order of
        // that enumeration. In the rows below W is a word, Q a quoted name, S a literal, N a
        // number, B a bind and Y a symbol.
        static const char kinds[] = "_CWQSNBY";
        parts.append(QChar::fromLatin1(kinds[int(t.kind)]) + u':' + t.text);
    }
    return parts.join(u' ');
}
} // namespace

class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words, binds, symbols")
            << QStringLiteral("select a||b from t where x=:Cert_id")
            << QStringLiteral("W:select W:a Y:|| W:b W:from W:t W:where W:x Y:= B::Cert_id");
        // The token keeps its outer apostrophes and the doubled one as written; stringValue() is
        // what undoes them. The colons of the time must not start binds named 00.
        QTest::newRow("literal with doubled apostrophe and a colon inside")
            << QStringLiteral("x = 'O''Brien :no' and y='2024-01-0100:00:00'")
            << QStringLiteral("W:x Y:= S:'O''Brien :no' W:and W:y Y:= S:'2024-01-0100:00:00'");
        // The line comment has to end at the line feed, or the rest of the statement would vanish
        // with it.
        QTest::newRow("comments hide binds")
            << QStringLiteral("select 1 -- :a\n/* :b */ from dual")
            << QStringLiteral("W:select N:1 W:from W:dual");
        QTest::newRow("quoted name with doubled quote")
            << QStringLiteral("select \"MARC\"\"号\" from t")
            << QStringLiteral("W:select Q:\"MARC\"\"号\" W:from W:t");
        QTest::newRow("chinese identifiers are words")
            << QStringLiteral("select MARC号 from tmp") << QStringLiteral("W:select W:MARC号 W:from W:tmp");
        // A number may start with its point and may carry a signed exponent; without that, 2E-2
        // would fall apart into several tokens.
        QTest::newRow("numbers") << QStringLiteral("1 12.50 .5 1e3 2E-2")
                                 << QStringLiteral("N:1 N:12.50 N:.5 N:1e3 N:2E-2");
        // The double colon is one symbol, printed here as Y, the separating colon and then "::".
        // Read as two single colons, the cast would yield a bind named text.
        QTest::newRow("cast and comparison operators are not binds")
            << QStringLiteral("a::text <> b <= c >= d != e")
            << QStringLiteral("W:a Y::: W:text Y:<> W:b Y:<= W:c Y:>= W:d Y:!= W:e");
        // A missing closing apostrophe is no error for the lexer: the last token simply lacks it.
        QTest::newRow("unterminated literal runs to the end")
            << QStringLiteral("select 'abc") << QStringLiteral("W:select S:'abc");
    }
    void tokens()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(summary(sql), expected);
        // Joins the full token list, not the significant one, so blanks and comments must be kept
        // as tokens for the source to come back character for character.
        QCOMPARE(sql::joinTokens(sql::tokenize(sql)), sql);
    }

    void depthAndValues()
    {
        // A parenthesis has the depth of the text around it, and its closing partner has the same:
        // g and its own pair are at 1, and only x is at 2.
        const QList<sql::Token> t =
            sql::significantTokens(sql::tokenize(QStringLiteral("f(g(x), 'it''s')")));
        QList<int> depths;
        for (const sql::Token &token : t)
            depths.append(token.depth);
        // f ( g ( x ) , 'it''s' )
        QCOMPARE(depths, (QList<int>{0, 0, 1, 1, 2, 1, 1, 1, 0}));
        // Counting from f at 0, token 7 is the literal.
        QCOMPARE(sql::stringValue(t.at(7)), QStringLiteral("it's"));
        QCOMPARE(sql::leadingKeyword(QStringLiteral("  /* c */ select 1")), QStringLiteral("SELECT"));
    }

    void bindMarkers_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one marker")
            << QStringLiteral("select name from reader where cert_id = :cert_id ")
            << QStringLiteral("select name from reader where cert_id = ?1 ")
            << QStringLiteral("select name from reader where cert_id = $1 ")
            << QStringList{QStringLiteral("cert_id")};
        // The list of names holds one entry per number, spelled as first met. Here three markers
        // need two values: both spellings of chk_batch_no become 1 and b becomes 2.
        QTest::newRow("names in any case share one number")
            << QStringLiteral("x = :chk_batch_no or y = :CHK_BATCH_NO and z=:b")
            << QStringLiteral("x = ?1 or y = ?1 and z=?2")
            << QStringLiteral("x = $1 or y = $1 and z=$2")
            << QStringList{QStringLiteral("chk_batch_no"), QStringLiteral("b")};
        // Numbers are given to real markers only, so :c gets 1 although two look-alikes stand
        // before it.
        QTest::newRow("markers inside literals and comments stay")
            << QStringLiteral("select ':a' /* :b */ ,:c -- :d")
            << QStringLiteral("select ':a' /* :b */ ,?1 -- :d")
            << QStringLiteral("select ':a' /* :b */ ,$1 -- :d")
            << QStringList{QStringLiteral("c")};
        QTest::newRow("no markers") << QStringLiteral("select 1 from dual")
                                    << QStringLiteral("select 1 from dual")
                                    << QStringLiteral("select 1 from dual") << QStringList();
    }
    void bindMarkers()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QFETCH(QStringList, names);
        const EngineSql s = rewriteForEngine(sql, Engine::Sqlite);
        const EngineSql p = rewriteForEngine(sql, Engine::Postgres);
        QCOMPARE(s.text, sqlite);
        QCOMPARE(p.text, postgres);
        QCOMPARE(s.bindNames, names);
        QCOMPARE(p.bindNames, names);
    }

    void blocks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("literals"); // null for NULL; QString "@X" for bind X
        // Marks an expected bind with a leading @, the form blocks() gives to actual binds. A
        // literal starting with @ would look the same, so the rows hold none.
        auto bind = [](const char *n) { return QVariant(QLatin1StringView("@") + QLatin1StringView(n)); };
        QTest::newRow("bind argument") << QStringLiteral("Begin SYS_GetServerDate(:SVRDATE); end;")
                                       << QStringLiteral("SYS_GetServerDate")
                                       << QVariantList{bind("SVRDATE")};
        // The blanks around the point are dropped from the name, while the names of procedure and
        // binds keep their case.
        QTest::newRow("package, any case, blanks everywhere")
            << QStringLiteral("  BEGIN  TJ_SORT . GetGroupData ( :STRSQL ,:arraysize,\n:CONDITION ) ;END ; ")
            << QStringLiteral("TJ_SORT.GetGroupData")
            << QVariantList{bind("STRSQL"), bind("arraysize"), bind("CONDITION")};
        // An empty literal gives the same null value as the word null, as in Oracle, and the sign
        // is part of the number. The semicolon after END may be left out.
        QTest::newRow("literals: text, doubled apostrophe, empty is NULL, numbers, NULL")
            << QStringLiteral("begin xt_log_detl('60042','O''Brien','',12,-3.5,null); END")
            << QStringLiteral("xt_log_detl")
            << QVariantList{QStringLiteral("60042"), QStringLiteral("O'Brien"), QVariant(),
                            qint64(12), -3.5, QVariant()};
        // Without parentheses the call parses to the same empty argument list as with an empty
        // pair, which the next row checks.
        QTest::newRow("no arguments") << QStringLiteral("begin p; end;") << QStringLiteral("p")
                                      << QVariantList();
        QTest::newRow("empty argument list") << QStringLiteral("begin p(); end;")
                                             << QStringLiteral("p") << QVariantList();
    }
    void blocks()
    {
        QFETCH(QString, sql);
        QFETCH(QString, name);
        QFETCH(QVariantList, literals);
        QVERIFY(isBlock(sql));
        const std::optional<BlockCall> call = parseBlock(sql);
        // Leaves the test when nothing was parsed, before the optional is dereferenced below.
        QVERIFY(call);
        QCOMPARE(call->name, name);
        QVariantList actual;
        // An empty bind name is what tells a literal argument from a bind.
        for (const ProcedureCall::Argument &a : call->arguments)
            actual.append(a.bindName.isEmpty() ? a.literal : QVariant(u'@' + a.bindName));
        QCOMPARE(actual, literals);
    }

    void malformedBlocks_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("no end") << QStringLiteral("begin p(1);");
        QTest::newRow("two calls") << QStringLiteral("begin p(1); q(2); end;");
        // An argument is a single literal or bind; nothing is computed.
        QTest::newRow("expression argument") << QStringLiteral("begin p(1+2); end;");
        QTest::newRow("missing semicolon") << QStringLiteral("begin p(1) end;");
        // Blanks may follow the closing semicolon, as a row of blocks_data() shows, but no further
        // statement.
        QTest::newRow("text after end") << QStringLiteral("begin p(1); end; drop table t");
        QTest::newRow("bare begin") << QStringLiteral("BEGIN");
    }
    void malformedBlocks()
    {
        QFETCH(QString, sql);
        // Each row starts with begin and so counts as a block; the refusal has to come from
        // parseBlock().
        QVERIFY(isBlock(sql));
        QVERIFY(!parseBlock(sql));
    }

    void notBlocks()
    {
        // The first significant word decides: a begin further on does not count, nor does one
        // inside a comment.
        QVERIFY(!isBlock(QStringLiteral("select begin from t")));
        QVERIFY(!isBlock(QStringLiteral("-- begin\nupdate t set a=1")));
    }
};

RAVSTAT_TEST(TestSqlText);
#include "tst_db_sqltext.moc"
