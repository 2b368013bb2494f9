/*
 * Pins down the exact text that rewriteForEngine gives SQLite and PostgreSQL for statements
 * written in Oracle's dialect. Each data slot covers one rewriting step with rows of a statement
 * and its two expected forms, and the test slot of the same name runs them through check().
 * Statements that cannot be carried over have a slot of their own, which expects an error and no
 * text. The last group lets several steps work on one statement, where each must cope with what
 * the others produce.
 */
#include "platform/db/Rewrite.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace Qt::StringLiterals;

namespace {

// Rows of (statement, SQLite form, PostgreSQL form); "=" stands for the statement unchanged.
void addColumns()
{
    // The column names must match the QFETCH names in check(), which looks them up at run time.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres");
}

void row(const char *name, const QString &sql, const QString &sqlite, const QString &postgres)
{
    QTest::newRow(name) << sql << sqlite << postgres;
}

// A statement that both engines receive in the same form.
void same(const char *name, const QString &sql, const QString &both)
{
    // An "=" is handed on twice as it is; check() resolves it separately for each engine.
    row(name, sql, both, both);
}

// Resolves the shorthand at comparison time. Only the exact text "=" counts, so an expected
// statement that merely contains an equals sign is compared as written.
QString orSame(const QString &expected, const QString &sql)
{
    return expected == u"=" ? sql : expected;
}

} // namespace

// check() stays outside the private slots because Qt Test runs each of those as a test, and
// check() has no data of its own.
class TestRewrite : public QObject
{
    Q_OBJECT

    void check()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        const EngineSql s = rewriteForEngine(sql, Engine::Sqlite);
        const EngineSql p = rewriteForEngine(sql, Engine::Postgres);
        // The errors are compared before the texts, so a statement that was refused by mistake
        // fails with its error message and not with a puzzling difference against an empty text.
        QCOMPARE(s.error, QString());
        QCOMPARE(p.error, QString());
        QCOMPARE(s.text, orSame(sqlite, sql));
        QCOMPARE(p.text, orSame(postgres, sql));
    }

private slots:
    // Oracle treats the empty string as NULL while both engines tell them apart, so a literal of
    // just two apostrophes becomes NULL wherever it stands as a value.
    void emptyLiteral_data()
    {
        addColumns();
        same("comparison", u"select * from t where cls_id = ''"_s, u"select * from t where cls_id = NULL"_s);
        same("decode counts NULLs", u"sum(decode(x,'',1,0))"_s, u"sum(decode(x,NULL,1,0))"_s);
        same("insert", u"insert into t values ('', 'a')"_s, u"insert into t values (NULL, 'a')"_s);
        // Four apostrophes are a text of one apostrophe: the opening one, a doubled one and the
        // closing one. A plain search for two in a row would break it.
        same("one apostrophe", u"x = ''''"_s, u"="_s);
        same("doubled apostrophes inside", u"x = 'it''s' or y = 'a''''b'"_s, u"="_s);
        same("a blank stays a blank", u"x = ' '"_s, u"="_s);
        // The apostrophes stand in a comment, which the step must skip as it skips the inside of a
        // longer literal.
        same("comment", u"select 1 -- ''\nfrom dual"_s, u"="_s);
    }
    void emptyLiteral() { check(); }

    // A whole chain of || becomes one call, since the operator gives NULL on both engines as soon
    // as one operand is NULL. PostgreSQL's concat skips NULLs but returns an empty text when all
    // its arguments are NULL; the nullif around it turns that back into NULL.
    void concatenation_data()
    {
        addColumns();
        row("two operands", u"select a || b from t"_s, u"select ora_concat(a, b) from t"_s,
            u"select nullif(concat(a, b), '') from t"_s);
        // The commas inside DECODE belong to that call. The chain has three operands: the count,
        // the comma literal and the sum.
        row("counting row", u"SELECT COUNT(a.prop_no) || ',' || SUM(DECODE(a.flag,'1',1,0)) FROM x"_s,
            u"SELECT ora_concat(COUNT(a.prop_no), ',', SUM(DECODE(a.flag,'1',1,0))) FROM x"_s,
            u"SELECT nullif(concat(COUNT(a.prop_no), ',', SUM(DECODE(a.flag,'1',1,0))), '') FROM x"_s);
        row("no blanks", u"cover_vol||'卷'||cover_issue||'期'"_s,
            u"ora_concat(cover_vol, '卷', cover_issue, '期')"_s,
            u"nullif(concat(cover_vol, '卷', cover_issue, '期'), '')"_s);
        row("update value", u"update suggest set asord_no = 'READER-'||serial where asord_no is null"_s,
            u"update suggest set asord_no = ora_concat('READER-', serial) where asord_no is null"_s,
            u"update suggest set asord_no = nullif(concat('READER-', serial), '') where asord_no is null"_s);
        // Plus, minus and || rank equally here and group from the left, so this reads as ((a + b)
        // || c) - d. The engines rank || differently from that, and the call fixes the grouping.
        row("+ before binds with it, - after does not", u"select a + b || c - d from t"_s,
            u"select ora_concat(a + b, c) - d from t"_s, u"select nullif(concat(a + b, c), '') - d from t"_s);
        row("* binds tighter", u"select a || b * c from t"_s, u"select ora_concat(a, b * c) from t"_s,
            u"select nullif(concat(a, b * c), '') from t"_s);
        // From the left, a || b is finished first, c is added to it, and the sum is joined with d.
        // The plus splits the operators into two chains, hence a call inside a call.
        row("left to right across +", u"select a || b + c || d from t"_s,
            u"select ora_concat(ora_concat(a, b) + c, d) from t"_s,
            u"select nullif(concat(nullif(concat(a, b), '') + c, d), '') from t"_s);
        // The empty literal turns into NULL and keeps its place as an argument.
        row("empty operand", u"x || '' || y"_s, u"ora_concat(x, NULL, y)"_s,
            u"nullif(concat(x, NULL, y), '')"_s);
        row("inside a call", u"f(a || b) || c"_s, u"ora_concat(f(ora_concat(a, b)), c)"_s,
            u"nullif(concat(f(nullif(concat(a, b), '')), c), '')"_s);
        // The equals sign, AND and LIKE bind more loosely than ||, so they end a chain on either
        // side, and each chain gets its own call.
        row("comparison ends it", u"where t.a || t.b = 'xy' and c like '%' || d"_s,
            u"where ora_concat(t.a, t.b) = 'xy' and c like ora_concat('%', d)"_s,
            u"where nullif(concat(t.a, t.b), '') = 'xy' and c like nullif(concat('%', d), '')"_s);
        // Everything from case to its end is a single operand of the outer chain, while then and
        // else bound the chain inside it.
        row("case operands", u"select case when x = 1 then 'a' || y else z end || 'c' from t"_s,
            u"select ora_concat(case when x = 1 then ora_concat('a', y) else z end, 'c') from t"_s,
            u"select nullif(concat(case when x = 1 then nullif(concat('a', y), '') else z end, 'c'), '') from t"_s);
        // The alias ab must stay outside the call although no AS announces it. The minus in -1 is
        // a sign, not an operator between operands, so it moves into the call.
        row("bare alias and comma end it", u"select a || b ab, -1 || c from t"_s,
            u"select ora_concat(a, b) ab, ora_concat(-1, c) from t"_s,
            u"select nullif(concat(a, b), '') ab, nullif(concat(-1, c), '') from t"_s);
        // The parentheses are kept and the inner chain is not merged into the outer one.
        row("parenthesised operand", u"select (a || b) || c from t"_s,
            u"select ora_concat((ora_concat(a, b)), c) from t"_s,
            u"select nullif(concat((nullif(concat(a, b), '')), c), '') from t"_s);
        same("inside a literal", u"select 'a || b' from t"_s, u"="_s);
        // a comment keeps its place, and a "--" comment still ends with its line
        row("line comment before ||", u"select a -- first\n|| b from t"_s,
            u"select ora_concat(a -- first\n, b) from t"_s, u"select nullif(concat(a -- first\n, b), '') from t"_s);
        // The comma that replaces || has to come after the line break, or the comment would
        // swallow it together with the rest of the call.
        row("line comment with CR LF before ||", u"select a -- first\r\n|| b from t"_s,
            u"select ora_concat(a -- first\r\n, b) from t"_s,
            u"select nullif(concat(a -- first\r\n, b), '') from t"_s);
        row("line comment after ||", u"select a || -- second\nb from t"_s,
            u"select ora_concat(a, -- second\nb) from t"_s, u"select nullif(concat(a, -- second\nb), '') from t"_s);
        row("block comment before ||", u"select a /* x */ || b from t"_s,
            u"select ora_concat(a /* x */, b) from t"_s, u"select nullif(concat(a /* x */, b), '') from t"_s);
        // The call opens after the comment's line; opened before select's comment text ends, its
        // name would be commented out.
        row("line comment before the chain", u"select -- columns\na || b from t"_s,
            u"select -- columns\nora_concat(a, b) from t"_s, u"select -- columns\nnullif(concat(a, b), '') from t"_s);
        // The closing parenthesis goes directly behind b, ahead of the comment, for the same
        // reason.
        row("line comment after the chain", u"select a || b -- last\nfrom t"_s,
            u"select ora_concat(a, b) -- last\nfrom t"_s, u"select nullif(concat(a, b), '') -- last\nfrom t"_s);
    }
    void concatenation() { check(); }

    void trimFunctions_data()
    {
        addColumns();
        same("trim of a column", u"update reader set C=null where C is not null and trim(C) is null"_s,
             u"update reader set C=null where C is not null and ora_trim(C) is null"_s);
        same("nested", u"kind_no=trim(upper(kind_no))"_s, u"kind_no=ora_trim(upper(kind_no))"_s);
        // The name is matched in any case and replaced by a lower-case one; the arguments and the
        // blank before the parenthesis stay as they were.
        same("ltrim with a set, rtrim with a blank", u"LTRIM(x,'0'), RTrim (y)"_s,
             u"ora_ltrim(x,'0'), ora_rtrim (y)"_s);
        // Only an unqualified name followed by a parenthesis is the function. The bare trim is a
        // column, and t.trim belongs to something else.
        same("a column named trim", u"select trim, t.trim(x) from t"_s, u"="_s);
    }
    void trimFunctions() { check(); }

    void sysdate_data()
    {
        addColumns();
        same("value", u"update login_log set limit_login_time=sysdate where wkr_no='0001'"_s,
             u"update login_log set limit_login_time=ora_sysdate() where wkr_no='0001'"_s);
        same("argument", u"select to_char(SYSDATE,'yyyy') from dual"_s,
             u"select to_char(ora_sysdate(),'yyyy') from dual"_s);
        // The bare word alone is replaced. A qualifier before it, parentheses after it or quotes
        // around it leave it as it is.
        same("qualified, called or quoted", u"select t.sysdate, sysdate(), 'sysdate' from t"_s, u"="_s);
    }
    void sysdate() { check(); }

    // The condition rownum = 1 is cut out together with one neighbouring AND, and LIMIT 1 goes to
    // the end of the select it belonged to. When nothing else is left of the condition, the word
    // where goes too.
    void rownum_data()
    {
        addColumns();
        row("the storage probe", u"select marc03 from marc_data where rownum=1"_s,
            u"select marc03 from marc_data LIMIT 1"_s, u"select marc03 from marc_data LIMIT 1"_s);
        // The limit must land before the parenthesis that closes the sub-query, not at the end of
        // the UPDATE. The SQLite form differs only by the AS before the alias.
        row("last conjunct of a scalar sub-query",
            u"UPDATE order_record A set kind_no= (SELECT substr(marc_idx_cont,1,10) FROM marc_idx B "
            "where A.marc_rec_no=B.marc_rec_no and B.marc_idx_grp='07' and rownum=1 ) WHERE kind_no is null"_s,
            u"UPDATE order_record AS A set kind_no= (SELECT substr(marc_idx_cont,1,10) FROM marc_idx B "
            "where A.marc_rec_no=B.marc_rec_no and B.marc_idx_grp='07' LIMIT 1 ) WHERE kind_no is null"_s,
            u"UPDATE order_record A set kind_no= (SELECT substr(marc_idx_cont,1,10) FROM marc_idx B "
            "where A.marc_rec_no=B.marc_rec_no and B.marc_idx_grp='07' LIMIT 1 ) WHERE kind_no is null"_s);
        // As the first conjunct it takes the AND after it along, so that where is followed
        // directly by b = 2.
        same("first conjunct", u"select a from t where rownum = 1 and b = 2"_s,
             u"select a from t where b = 2 LIMIT 1"_s);
        same("middle conjunct, any case", u"select a from t where a = 1 AND ROWNUM=1 and b = 2"_s,
             u"select a from t where a = 1 and b = 2 LIMIT 1"_s);
        same("beside a parenthesised OR", u"select a from t where (a = 1 or b = 2) and rownum = 1"_s,
             u"select a from t where (a = 1 or b = 2) LIMIT 1"_s);
        // LIMIT has to follow ORDER BY in both engines, and on SQLite also the NULLS clause that
        // another step adds there.
        row("after the ORDER BY", u"select a from t where rownum=1 order by a"_s,
            u"select a from t order by a NULLS LAST LIMIT 1"_s, u"select a from t order by a LIMIT 1"_s);
        // Each select gets the limit for its own condition; the inner one stays inside its
        // parentheses.
        same("two levels", u"select (select x from u where rownum=1) from t where rownum=1"_s,
             u"select (select x from u LIMIT 1) from t LIMIT 1"_s);
        same("inside a literal", u"select a from t where x = 'rownum=1'"_s, u"="_s);
        // Both conjuncts go, but a select may carry just one LIMIT.
        same("twice, opening the condition", u"select a from t where rownum = 1 and rownum = 1 and b = 1"_s,
             u"select a from t where b = 1 LIMIT 1"_s);
        same("twice, closing the condition", u"select a from t where b = 1 and rownum = 1 and rownum = 1"_s,
             u"select a from t where b = 1 LIMIT 1"_s);
        row("twice, the whole condition", u"select a from t where rownum = 1 and rownum = 1 order by a"_s,
            u"select a from t order by a NULLS LAST LIMIT 1"_s, u"select a from t order by a LIMIT 1"_s);
        // The limit is put ahead of the comment that ended the previous line; behind it, the limit
        // would be part of the comment.
        same("line comment before the conjunct", u"select a from t where a = 1 -- note\nand rownum = 1"_s,
             u"select a from t where a = 1 LIMIT 1 -- note"_s);
        // Here a clause follows, so the comment stays where it was with its line break, which
        // keeps group by out of it, and the limit goes to the very end.
        same("line comment before the conjunct, a clause after it",
             u"select a from t where a = 1 -- note\nand rownum = 1 group by a"_s,
             u"select a from t where a = 1 -- note\n group by a LIMIT 1"_s);
        same("line comment inside the conjunct goes with it",
             u"select a from t where rownum = 1 -- one\nand b = 2"_s, u"select a from t where b = 2 LIMIT 1"_s);
        same("line comment at the end", u"select a from t where rownum = 1 -- one\n"_s,
             u"select a from t LIMIT 1 -- one\n"_s);
    }
    void rownum() { check(); }

    // These uses of rownum have no equal in a LIMIT 1 at the end of the select. Under OR, for
    // instance, the limit would also cut the rows that match a = 1, and in a compound it would
    // apply to the whole union.
    void rownumRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("selected") << u"select rownum from t"_s;
        QTest::newRow("under OR") << u"select a from t where a = 1 or rownum = 1"_s;
        QTest::newRow("other bound") << u"select a from t where rownum < 5"_s;
        QTest::newRow("other number") << u"select a from t where rownum = 2"_s;
        // The condition starts like the accepted form, so the step has to look past the 1 before
        // it takes the conjunct out.
        QTest::newRow("part of a sum") << u"select a from t where rownum = 1 + 0"_s;
        QTest::newRow("member of a compound") << u"select a from t where rownum=1 union all select b from u"_s;
    }
    void rownumRefused()
    {
        QFETCH(QString, sql);
        for (Engine engine : {Engine::Sqlite, Engine::Postgres}) {
            const EngineSql out = rewriteForEngine(sql, engine);
            // A refusal leaves the text empty along with the error, so no half-rewritten statement
            // can reach an engine.
            QCOMPARE(out.error, u"ORA-00900: invalid SQL statement"_s);
            QCOMPARE(out.text, QString());
        }
    }

    // SQLite has no schema-qualified function names, so the prefix is dropped there and the name
    // keeps its spelling. PostgreSQL reads the prefix as a schema and gets the statement
    // unchanged.
    void wmConcat_data()
    {
        addColumns();
        row("qualifier dropped on SQLite",
            u", (select wmsys.wm_concat(INVO_NO) from batch_invo where batch_invo.chk_batch_no=indi_acct.chk_batch_no) invo "_s,
            u", (select wm_concat(INVO_NO) from batch_invo where batch_invo.chk_batch_no=indi_acct.chk_batch_no) invo "_s,
            u"="_s);
        row("any case", u"select WMSYS.WM_CONCAT(x) from t"_s, u"select WM_CONCAT(x) from t"_s, u"="_s);
    }
    void wmConcat() { check(); }

    // Oracle and PostgreSQL sort NULL as the largest value, SQLite as the smallest. SQLite
    // therefore needs NULLS LAST on each ascending key and NULLS FIRST on each descending one.
    void nullsOrdering_data()
    {
        addColumns();
        row("ascending", u"select distinct C from reader order by C"_s,
            u"select distinct C from reader order by C NULLS LAST"_s, u"="_s);
        row("descending and default", u"select a, b from t order by a desc, b"_s,
            u"select a, b from t order by a desc NULLS FIRST, b NULLS LAST"_s, u"="_s);
        row("own NULLS clause kept", u"select a from t order by a nulls first, b asc"_s,
            u"select a from t order by a nulls first, b asc NULLS LAST"_s, u"="_s);
        // The clause follows the whole key, after the outer closing parenthesis; PostgreSQL's text
        // changes only by the renamed trim.
        row("expressions", u"select x from t order by length(trim(code)), code"_s,
            u"select x from t order by length(ora_trim(code)) NULLS LAST, code NULLS LAST"_s,
            u"select x from t order by length(ora_trim(code)), code"_s);
        // A window has an ORDER BY of its own, so the clause goes inside the parentheses of over.
        row("window", u"select row_number() over (partition by x order by y desc) from t"_s,
            u"select row_number() over (partition by x order by y desc NULLS FIRST) from t"_s, u"="_s);
        // The last key ends at limit, and the clause must be placed before that word.
        row("sub-query with LIMIT", u"select (select a from t order by a limit 1) from u"_s,
            u"select (select a from t order by a NULLS LAST limit 1) from u"_s, u"="_s);
        row("compound ordered by alias", u"select a as k from t union all select b from u order by k"_s,
            u"select a as k from t union all select b from u order by k NULLS LAST"_s, u"="_s);
    }
    void nullsOrdering() { check(); }

    // SQLite accepts an alias for the updated table only with AS, while PostgreSQL also takes the
    // bare form.
    void updateAlias_data()
    {
        addColumns();
        row("alias", u"update item A set in_date=(select in_date from indi_acct B where A.prop_no=B.prop_no)"_s,
            u"update item AS A set in_date=(select in_date from indi_acct B where A.prop_no=B.prop_no)"_s, u"="_s);
        row("qualified table", u"UPDATE lib.item a SET x = 1"_s, u"UPDATE lib.item AS a SET x = 1"_s, u"="_s);
        // The word after the table name is set here, which must not be taken for an alias.
        same("no alias", u"update item set x = 1"_s, u"="_s);
        same("alias with AS", u"update item AS A set x = 1"_s, u"="_s);
    }
    void updateAlias() { check(); }

    // The steps together, as the system's statements combine them.
    void wholePass_data()
    {
        // In the last row :A and :a are one parameter whatever their case, so both become marker 1
        // and :b becomes marker 2.
        addColumns();
        row("empty value counted in a joined row",
            u"SELECT sum(decode(reader.dept,'',1,0)) || ',' || count(*) FROM reader order by 1"_s,
            u"SELECT ora_concat(sum(decode(reader.dept,NULL,1,0)), ',', count(*)) FROM reader order by 1 NULLS LAST"_s,
            u"SELECT nullif(concat(sum(decode(reader.dept,NULL,1,0)), ',', count(*)), '') FROM reader order by 1"_s);
        // The middle chain has three operands and ends at the equals sign. In the ORDER BY the
        // first key is a chain with desc behind it, so SQLite's NULLS FIRST goes after desc, and
        // the limit taken from the condition comes last of all.
        row("chains seen whole by the later steps",
            u"select a || b from t where a || ',' || b = 'x' and rownum = 1 order by a || b desc, c"_s,
            u"select ora_concat(a, b) from t where ora_concat(a, ',', b) = 'x' order by ora_concat(a, b) desc NULLS FIRST, c NULLS LAST LIMIT 1"_s,
            u"select nullif(concat(a, b), '') from t where nullif(concat(a, ',', b), '') = 'x' order by nullif(concat(a, b), '') desc, c LIMIT 1"_s);
        // PostgreSQL must be told the type of a parameter that concat takes whole.
        row("bind markers after the steps", u"select trim(:A) || :b from t where x = :a and rownum = 1"_s,
            u"select ora_concat(ora_trim(?1), ?2) from t where x = ?1 LIMIT 1"_s,
            u"select nullif(concat(ora_trim($1), CAST($2 AS text)), '') from t where x = $1 LIMIT 1"_s);
    }
    void wholePass() { check(); }
};

RAVSTAT_TEST(TestRewrite);
#include "tst_db_rewrite.moc"
