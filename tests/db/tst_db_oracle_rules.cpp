// The rules by which the system's SQL keeps the meaning it had on the original server: one
// table per rule, each statement run on both engines, the expected rows those the original
// server gives for the fixture below.

#include "DbTestSupport.h"

#include "support/TestMain.h"

#include <QDate>
#include <QTest>

#include <map>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// id | code  | qty  | price | note
//  1 | abc   | 3    | 12.50 | NULL
//  2 | ABC   | 5    | 7.25  | NULL
//  3 | NULL  | NULL | NULL  | NULL
//  4 | ' '   | 2    | 0     | NULL
//  5 | b     | 1    | NULL  | NULL
const QStringList fixture = {
    u"create table rules_t (id integer, code text, qty integer, price numeric(12,2), note text)"_s,
    u"insert into rules_t values (1, 'abc', 3, 12.50, null)"_s,
    u"insert into rules_t values (2, 'ABC', 5, 7.25, null)"_s,
    u"insert into rules_t values (3, null, null, null, null)"_s,
    u"insert into rules_t values (4, ' ', 2, 0, null)"_s,
    u"insert into rules_t values (5, 'b', 1, null, null)"_s,
    u"create table rules_calls (call_no text)"_s,
    u"insert into rules_calls values ('TP312/88')"_s,
    u"insert into rules_calls values ('I~')"_s,
    u"insert into rules_calls values ('I247.5/12')"_s,
    u"insert into rules_calls values ('i2')"_s,
    u"insert into rules_calls values ('TP3')"_s,
    u"insert into rules_calls values ('I-1')"_s,
    u"create table rules_w (grp integer, invo_no text)"_s,
    u"insert into rules_w values (1, 'c')"_s,
    u"insert into rules_w values (1, 'a')"_s,
    u"insert into rules_w values (1, null)"_s,
    u"insert into rules_w values (1, 'b')"_s,
    u"insert into rules_w values (2, 'z')"_s,
    u"create table rules_k (k integer primary key)"_s,
    u"create table rules_cn (MARC号 text, 索书号 text)"_s,
    u"insert into rules_cn values ('0000000001', 'I247/1')"_s,
};

// The rows of a query, cells joined with '|', NULL as "NULL", numbers alike on both engines;
// the error number alone when the query fails.
QStringList rowsOf(Database &db, const QString &sql)
{
    // A failed query gives no dynaset. Nine characters are just the error number, as in
    // "ORA-01722", so the expected rows need not repeat the message text.
    const auto rows = db.createDynaset(sql);
    if (!rows)
        return {db.lastServerErrText().left(9)};
    // A query that succeeds without rows leaves this list empty, which differs from the single
    // error line of a failed one.
    QStringList lines;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            const QVariant value = rows->value(i);
            // NULL is tested before the type, so that it stays distinct from an empty string and
            // from 0.
            if (value.isNull())
                cells << u"NULL"_s;
            else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
                cells << QString::number(value.toDouble(), 'g', 12);
            else
                cells << value.toString();
        }
        lines << cells.join(u'|');
    }
    return lines;
}

// One row per engine. Steps run in order before the query: "BEGIN", "COMMIT", "ROLLBACK"
// call the transaction, "!sql" must fail, any other must succeed. A transaction left open is
// rolled back after the query, so that the fixture stays as it is.
void addColumns()
{
    // The column names are those that check() fetches, so a change here needs the same change
    // there.
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
}

// Adds the same steps, query and expected rows once for each engine in testEngines(), with the
// engine's name in front of the row name, so that a failure shows which engine departs from the
// rule.
void rule(const char *name, const QStringList &steps, const QString &query, const QStringList &expected)
{
    for (Engine engine : testEngines())
        QTest::addRow("%s: %s", engineName(engine), name) << engine << steps << query << expected;
}

void query(const char *name, const QString &sql, const QStringList &expected)
{
    rule(name, {}, sql, expected);
}

// QVERIFY and QCOMPARE leave check() with a return when they fail. The destructor still runs then,
// so a failed row cannot pass its open transaction on to the next. Work done outside a
// transaction, or already committed, is not undone.
struct RollbackGuard
{
    Database &db;
    ~RollbackGuard()
    {
        if (db.inTransaction())
            db.rollback();
    }
};

} // namespace

// The slots come in pairs: the _data function lists the rows and the slot of the same name runs
// check() for each. The databases are kept in a map for the life of the object, so all rules share
// one fixture per engine. A row that changes it must do so after "BEGIN", or clear up after
// itself.
class TestOracleRules : public QObject
{
    Q_OBJECT

    std::map<Engine, std::unique_ptr<Database>> m_databases;

    // Opens an engine's database at first use and loads the fixture; later calls return the same
    // one. If opening or any statement fails, the pointer is empty, the remaining statements are
    // skipped and the result is null. The next call then tries again from the start.
    Database *database(Engine engine)
    {
        auto &db = m_databases[engine];
        if (!db) {
            db = openSchemaDatabase(engine);
            for (const QString &sql : fixture) {
                if (db && !db->executeSql(sql)) {
                    qWarning("%s: %s", qPrintable(sql), qPrintable(db->lastServerErrText()));
                    db.reset();
                }
            }
        }
        return db.get();
    }

    // The common body of most rules. Its macros return from this function only, so a slot with
    // work of its own after check() goes on even when the check has failed.
    void check()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        Database *db = database(engine);
        QVERIFY(db);
        // Declared before the steps run, so that it covers a failure in any of them as well as in
        // the final comparison.
        const RollbackGuard guard{*db};
        for (const QString &step : std::as_const(steps)) {
            if (step == u"BEGIN")
                QVERIFY(db->beginTrans());
            else if (step == u"COMMIT")
                QVERIFY(db->commitTrans());
            else if (step == u"ROLLBACK")
                QVERIFY(db->rollback());
            else if (step.startsWith(u'!'))
                QVERIFY2(!db->executeSql(step.mid(1)), qPrintable(step));
            else
                QVERIFY2(db->executeSql(step), qPrintable(step + u": "_s + db->lastServerErrText()));
        }
        // The query runs before the guard ends the transaction, and so it sees what the steps have
        // changed but not committed.
        QCOMPARE(rowsOf(*db, query), expected);
    }

private slots:
    void rule01EmptyTextIsNull_data()
    {
        addColumns();
        // The empty string counts as NULL, and a comparison with NULL is never true. That is why
        // `<> ''` finds nothing either, although four rows have a code.
        query("= '' matches nothing", u"select count(*) from rules_t where code = ''"_s, {u"0"_s});
        query("<> '' matches nothing", u"select count(*) from rules_t where code <> ''"_s, {u"0"_s});
        // Unlike `=`, decode takes two NULLs as equal, so '' matches row 3 and the sum is 1.
        query("decode counts NULLs", u"select sum(decode(code,'',1,0)) from rules_t"_s, {u"1"_s});
        query("a blank is not empty", u"select count(*) from rules_t where code = ' '"_s, {u"1"_s});
        rule("an inserted '' is NULL",
             {u"BEGIN"_s, u"insert into rules_t (id, code) values (90, '')"_s},
             u"select count(*) from rules_t where id = 90 and code is null"_s, {u"1"_s});
        // Row 5 joins row 3, which makes two. The rollback gives row 5 its code back.
        rule("set to '' then is null (8.106)",
             {u"BEGIN"_s, u"update rules_t set code='' where id = 5"_s},
             u"select count(*) from rules_t where code is null"_s, {u"2"_s});
    }
    void rule01EmptyTextIsNull() { check(); }

    void rule02EmptyResultIsNull_data()
    {
        addColumns();
        // Row 3 is NULL from the start, and row 4 holds one blank that trim removes, leaving an
        // empty result that counts as NULL: two rows.
        query("trim of blanks", u"select count(*) from rules_t where trim(code) is null"_s, {u"2"_s});
        query("trim of a literal", u"select nvl(trim('   '), 'none'), trim('  a b ') from dual"_s,
              {u"none|a b"_s});
        // The second argument names the characters to strip. ltrim('000', '0') strips everything,
        // so the result is NULL and not an empty string.
        query("ltrim and rtrim", u"select ltrim('00120', '0'), rtrim('ab  '), ltrim('000', '0') from dual"_s,
              {u"120|ab|NULL"_s});
        rule("blank values cleared (13.102)",
             {u"BEGIN"_s, u"update rules_t set code=null where code is not null and trim(code) is null"_s},
             u"select id from rules_t where code is null order by id"_s, {u"3"_s, u"4"_s});
    }
    void rule02EmptyResultIsNull() { check(); }

    void rule03ConcatenationSkipsNull_data()
    {
        addColumns();
        query("NULL then text", u"select null || 'x', 'a' || null || 'b' from dual"_s, {u"x|ab"_s});
        query("all NULL is NULL", u"select count(*) from dual where null || '' is null"_s, {u"1"_s});
        // Over no rows sum() is NULL but count(*) is 0. Concatenation drops the NULL and keeps the
        // rest, which gives ",0".
        query("joined counts over no rows (2.102)",
              u"select sum(qty) || ',' || count(*) from rules_t where id < 0"_s, {u",0"_s});
        query("joined counts", u"select sum(decode(code,'abc',1,0)) || ',' || count(code) from rules_t"_s,
              {u"1,4"_s});
        // In row 1 qty is 3 and note is NULL, so the two texts meet without a gap and the numbers
        // are joined without a cast.
        query("number and text (11.203, 20.103)",
              u"select qty || '卷' || note || '期', 'READER-' || id from rules_t where id = 1"_s,
              {u"3卷期|READER-1"_s});
    }
    void rule03ConcatenationSkipsNull() { check(); }

    void rule04ExactDivision_data()
    {
        addColumns();
        // Five rows by 3 make 1.6667. The factor 1.0 takes the division out of whole numbers; in
        // PostgreSQL, count(*)/3 would give 1.
        query("dividend times 1.0", u"select round(count(*)*1.0/3, 4) from rules_t"_s, {u"1.6667"_s});
        // Each qty occurs once, so each group gives 1 * 1.0 / 2 = 0.5 and passes the limit of 0.4.
        // All groups tie on that value, and qty as second key settles their order.
        query("in HAVING and ORDER BY",
              u"select qty, round(count(*)*1.0/2, 2) as r from rules_t where qty is not null group by qty "
              "having round(count(*)*1.0/2, 2) > 0.4 order by round(count(*)*1.0/2, 2), qty"_s,
              {u"1|0.5"_s, u"2|0.5"_s, u"3|0.5"_s, u"5|0.5"_s});
    }
    void rule04ExactDivision() { check(); }

    void rule05NullsSortLast_data()
    {
        addColumns();
        query("ascending", u"select code from rules_t order by code"_s,
              {u" "_s, u"ABC"_s, u"abc"_s, u"b"_s, u"NULL"_s});
        // Descending order is the exact reverse of ascending, NULL included: it counts as the
        // highest value and comes first.
        query("descending", u"select code from rules_t order by code desc"_s,
              {u"NULL"_s, u"b"_s, u"abc"_s, u"ABC"_s, u" "_s});
        query("distinct values then the empty one (13.102)",
              u"select distinct qty from rules_t order by qty"_s,
              {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"NULL"_s});
        // The place of NULL must hold inside a window as well: in descending order, row number 1
        // goes to row 3, the one without a code.
        query("window ordering", u"select id from (select id, row_number() over (order by code desc) rn "
                                 "from rules_t) x where rn = 1"_s, {u"3"_s});
    }
    void rule05NullsSortLast() { check(); }

    void rule06CaseSensitiveLike_data()
    {
        addColumns();
        // Only 'ABC' matches; a LIKE that ignored case would return row 1 too.
        query("upper-cased input", u"select id from rules_t where code like 'AB%'"_s, {u"2"_s});
        query("single-character wildcard", u"select id from rules_t where code like 'a_c'"_s, {u"1"_s});
        // `%` also stands for no characters at all, so 'TP3' itself is found, and as the shorter
        // text it sorts before 'TP312/88'.
        query("call-number prefix", u"select call_no from rules_calls where call_no like 'TP3%' order by call_no"_s,
              {u"TP3"_s, u"TP312/88"_s});
    }
    void rule06CaseSensitiveLike() { check(); }

    void rule07BinaryOrder_data()
    {
        addColumns();
        // '-' 0x2D < '2' 0x32 < '~' 0x7E, capitals before small letters.
        query("code-point order", u"select call_no from rules_calls order by call_no"_s,
              {u"I-1"_s, u"I247.5/12"_s, u"I~"_s, u"TP3"_s, u"TP312/88"_s, u"i2"_s});
        query("class range (2.101)",
              u"select count(*) from rules_calls where call_no >= 'I' and substr(call_no,1,1) <= 'I'"_s, {u"3"_s});
        // Date and time are joined without a separator and compared as text. The upper bound
        // 24:00:00 lies above any time of the day, and a bare date sorts before the same date with
        // a time.
        query("date-time bounds", u"select count(*) from dual where '2024-01-0123:59:59' < '2024-01-0124:00:00' "
                                  "and '2024-01-01' < '2024-01-0100:00:00'"_s, {u"1"_s});
    }
    void rule07BinaryOrder() { check(); }

    void rule08IdentifiersIgnoreCase_data()
    {
        addColumns();
        // The table is created as rules_t with a column id, and the query spells both differently
        // in each place.
        query("any case", u"select RULES_T.ID from Rules_T where Id = 1"_s, {u"1"_s});
        query("Chinese column names", u"select MARC号, 索书号 from rules_cn"_s, {u"0000000001|I247/1"_s});
    }
    void rule08IdentifiersIgnoreCase() { check(); }

    void fieldNamesUpperCase_data() { addEngineRows(); }
    void fieldNamesUpperCase()
    {
        QFETCH(Engine, engine);
        Database *db = database(engine);
        QVERIFY(db);
        // The field names come back in capitals and without the table name: the alias Kode as
        // KODE, rules_t.qty as QTY. Chinese characters have no case, so only the x at the end of
        // the last alias changes.
        const auto rows = db->createDynaset(u"select code as Kode, rules_t.qty, MARC号 as 记录号x from rules_t, rules_cn"_s);
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QStringList names;
        for (const platform::db::Field &field : rows->fields())
            names << field.name;
        QCOMPARE(names, (QStringList{u"KODE"_s, u"QTY"_s, u"记录号X"_s}));
    }

    void rule09FailedStatementUndoesItself_data()
    {
        addColumns();
        // A failed statement takes back its own work only. PostgreSQL by itself would refuse every
        // further statement until a rollback, so this row shows that the insert of 2, and the
        // query after it, still work after two errors.
        rule("the transaction goes on",
             {u"BEGIN"_s, u"insert into rules_k values (1)"_s, u"!insert into rules_k values (1)"_s,
              u"!insert into rules_missing values (1)"_s, u"insert into rules_k values (2)"_s},
             u"select k from rules_k order by k"_s, {u"1"_s, u"2"_s});
        // The value 7 must outlive the COMMIT although a statement failed before it. The second
        // BEGIN opens a new transaction, in which the query then finds the committed row.
        rule("and commits", {u"BEGIN"_s, u"insert into rules_k values (7)"_s, u"!insert into rules_k values (7)"_s,
                             u"COMMIT"_s, u"BEGIN"_s},
             u"select count(*) from rules_k where k = 7"_s, {u"1"_s});
    }
    void rule09FailedStatementUndoesItself()
    {
        check();
        QFETCH(Engine, engine);
        // The rule that commits leaves 7 in rules_k, out of the guard's reach, so the table is
        // emptied after each row. By this time check() has returned and its transaction has ended.
        QVERIFY(database(engine)->executeSql(u"delete from rules_k"_s));
    }

    // DDL outside a transaction stays; a table the system creates at run time is found in
    // public (PostgreSQL searches public before ora).
    void rule10RunTimeTables_data() { addEngineRows(); }
    void rule10RunTimeTables()
    {
        QFETCH(Engine, engine);
        Database *db = database(engine);
        QVERIFY(db);
        // Created before beginTrans, so the rollback below removes the inserted row but not the
        // table. The three spellings of the name in this test must all reach the same table.
        QVERIFY(db->executeSql(u"create table StatRecmCls (asord_no text not null, qty integer)"_s));
        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(u"insert into statrecmcls values ('A1', 1)"_s));
        QVERIFY(db->rollback());
        QCOMPARE(countOf(*db, u"select count(*) from STATRECMCLS"_s), 0);
        if (engine == Engine::Postgres) {
            // PostgreSQL folds unquoted names to small letters, and the catalogue is searched with
            // a text literal, so the name has to be written in small letters here.
            QCOMPARE(scalar(*db, u"select table_schema from information_schema.tables where table_name = 'statrecmcls'"_s),
                     QVariant(u"public"_s));
            QCOMPARE(scalar(*db, u"select current_schemas(false)::text"_s), QVariant(u"{public,ora}"_s));
        }
        QVERIFY(db->executeSql(u"drop table StatRecmCls"_s));
    }

    void rule11QuotedNumbers_data()
    {
        addColumns();
        // The literal is text and the column an integer; '3' must be compared as a number and find
        // row 1.
        query("quoted literal against a number column", u"select id from rules_t where qty = '3'"_s, {u"1"_s});
        query("unquoted number against a number column", u"select count(*) from rules_t where qty >= 2"_s, {u"3"_s});
    }
    void rule11QuotedNumbers() { check(); }

    void rule12ToNumber_data()
    {
        addColumns();
        query("blanks around", u"select to_number(' 12 '), to_number('-12.5'), to_number(null) from dual"_s,
              {u"12|-12.5|NULL"_s});
        // The numbers behind the U are 9, 10 and 9, so the maximum is 10. Compared as text, 'U9'
        // would be the highest.
        query("next template code (6.101)",
              u"select max(to_number(substr(code,2))) from (select 'U009' as code from dual union all "
              "select 'U010' from dual union all select 'U9' from dual) x where code like 'U%'"_s, {u"10"_s});
        // Text that is no number must fail with the same error number on both engines, rather than
        // give 12 or NULL.
        query("bad text", u"select to_number('12a') from dual"_s, {u"ORA-01722"_s});
    }
    void rule12ToNumber() { check(); }

    void rule13Decode_data()
    {
        addColumns();
        // Rows 3 to 5 match neither pair and take the default 0, the NULL code among them.
        query("pairs and default", u"select id, decode(code, 'abc', 1, 'ABC', 2, 0) from rules_t order by id"_s,
              {u"1|1"_s, u"2|2"_s, u"3|0"_s, u"4|0"_s, u"5|0"_s});
        query("NULL matches NULL", u"select sum(decode(code, null, 1, 0)) from rules_t"_s, {u"1"_s});
        // Without a default, a value that matches no pair gives NULL.
        query("no default", u"select decode('x', 'y', 1) from dual"_s, {u"NULL"_s});
        query("four pairs and a default (16.105)",
              u"select decode('5','3',1,'4',1,'5',1,'6',1,0), decode('7','3',1,'4',1,'5',1,'6',1,0) from dual"_s,
              {u"1|0"_s});
        // The searched value is a number while the results are texts, so the type of the one must
        // not be forced on the other: qty 3 gives 'three', qty 5 gives 'other'.
        query("numbers compared, texts returned", u"select decode(qty, 3, 'three', 'other') from rules_t where id < 3 order by id"_s,
              {u"three"_s, u"other"_s});
        // Characters 6 and 7 of the date are the month. The year plays no part here, so January
        // 2024 and January 2023 add up to 2 and February gives 1.
        query("month columns (14.10x)",
              u"select sum(decode(substr(d,6,2),'01',1,0)) || ',' || sum(decode(substr(d,6,2),'02',1,0)) from "
              "(select '2024-01-05' as d from dual union all select '2024-02-01' from dual union all "
              "select '2023-01-31' from dual) x"_s, {u"2,1"_s});
    }
    void rule13Decode() { check(); }

    void rule14Nvl_data()
    {
        addColumns();
        // Row 3 has neither code nor qty. The replacement 0 must still be a number, as 1 is added
        // to it.
        query("texts and numbers", u"select nvl(code, '-'), nvl(qty, 0) + 1 from rules_t where id = 3"_s, {u"-|1"_s});
        query("value kept", u"select nvl(code, '-') from rules_t where id = 1"_s, {u"abc"_s});
    }
    void rule14Nvl() { check(); }

    void rule15Sysdate_data()
    {
        addColumns();
        const QString year = QString::number(QDate::currentDate().year());
        // 19 is the length of a full date and time in this format, such as 2024-03-05 10:20:30.
        query("server date-time", u"select to_char(sysdate, 'yyyy'), length(to_char(sysdate,'yyyy-mm-dd hh24:mi:ss')) from dual"_s,
              {year + u"|19"_s});
        // login_log is not in the fixture but comes with the schema database. sysdate is stored in
        // one statement and read back through to_char in another, both in the same transaction.
        rule("lock-out time (1.122)",
             {u"BEGIN"_s, u"insert into login_log (wkr_no, error_count) values ('0001', 5)"_s,
              u"update login_log set limit_login_time=sysdate where wkr_no='0001'"_s},
             u"SELECT error_count, substr(to_char(limit_login_time,'yyyy-mm-dd hh24:mi:ss'),1,4) FROM login_log WHERE wkr_no='0001'"_s,
             {u"5|"_s + year});
        // The query has no where clause and expects a single row, so it relies on the rollback of
        // the row that the previous rule inserted.
        rule("stored value",
             {u"BEGIN"_s, u"insert into login_log (wkr_no, limit_login_time) values ('0002', '2024-03-05 10:20:30')"_s},
             u"select to_char(limit_login_time,'yyyy-mm-dd hh24:mi:ss'), to_char(limit_login_time,'hh24:mi') from login_log"_s,
             {u"2024-03-05 10:20:30|10:20"_s});
    }
    void rule15Sysdate() { check(); }

    void rule16DaysBetweenDates_data()
    {
        addColumns();
        // substr cuts off the time that is joined to the date. From 28 February to 1 March 2024, a
        // leap year, are 2 days, and the + 1 counts the first day too: 3.
        query("lending days (13.105)",
              u"select to_date(substr('2024-03-0112:00:00',1,10),'yyyy-mm-dd') - "
              "to_date(substr('2024-02-2809:30:00',1,10),'yyyy-mm-dd') + 1 from dual"_s, {u"3"_s});
        query("same day", u"select to_date('2023-12-31','yyyy-mm-dd') - to_date('2023-12-31','yyyy-mm-dd') + 1 from dual"_s,
              {u"1"_s});
        // The text has the right form but there is no month 13, so the conversion must fail and
        // not roll over into the next year.
        query("not a date", u"select to_date('2023-13-01','yyyy-mm-dd') from dual"_s, {u"ORA-01861"_s});
    }
    void rule16DaysBetweenDates() { check(); }

    void rule17RownumOne_data()
    {
        addColumns();
        query("one row", u"select count(*) from (select id from rules_t where rownum = 1) x"_s, {u"1"_s});
        query("scalar sub-query", u"select (select b.code from rules_t b where b.qty = a.qty and rownum=1) "
                                  "from rules_t a where a.id = 2"_s, {u"ABC"_s});
        // Row 1 takes the code of row 2, 'ABC'. Row 2 looks at row 3, whose code is NULL and is
        // filtered out; a sub-query without rows gives NULL. Row 3 is not updated, as its id is
        // not below 3.
        rule("update from a sub-query (8.106)",
             {u"BEGIN"_s, u"UPDATE rules_t A set note= (SELECT code FROM rules_t B where B.id = A.id + 1 "
                          "and B.code is not null and rownum=1 ) WHERE note is null and id < 3"_s},
             u"select id, note from rules_t where id < 4 order by id"_s, {u"1|ABC"_s, u"2|NULL"_s, u"3|NULL"_s});
        // No rows are expected, but the statement must succeed: an error would appear as a line
        // with its number. The fixture puts nothing into marc_data.
        query("the storage probe", u"select marc03 from marc_data where rownum=1"_s, {});
        // rownum is accepted only in the form `rownum = 1`; elsewhere the statement is refused
        // with an error instead of being run with another meaning.
        query("any other use", u"select rownum from dual"_s, {u"ORA-00900"_s});
    }
    void rule17RownumOne() { check(); }

    void rule18And19ServerViews_data()
    {
        addColumns();
        query("keep-alive", u" SELECT 1 from dual "_s, {u"1"_s});
        query("dual", u"select dummy from dual"_s, {u"X"_s});
        query("server version",
              u"select value from NLS_DATABASE_PARAMETERS where PARAMETER='NLS_RDBMS_VERSION'"_s, {u"11.2.0.4.0"_s});
    }
    void rule18And19ServerViews() { check(); }

    void rule20WmConcat_data()
    {
        addColumns();
        // The values were inserted as c, a, NULL, b, so the result shows both the sorting and the
        // skipped NULL.
        query("sorted, NULL skipped", u"select wmsys.wm_concat(invo_no) from rules_w where grp = 1"_s, {u"a,b,c"_s});
        // Group 3 has no rows in rules_w, and its list is NULL rather than an empty text.
        query("per batch (18.105)",
              u"select g.grp, (select wmsys.wm_concat(INVO_NO) from rules_w w where w.grp = g.grp) invo "
              "from (select 1 as grp from dual union all select 2 from dual union all select 3 from dual) g order by g.grp"_s,
              {u"1|a,b,c"_s, u"2|z"_s, u"3|NULL"_s});
    }
    void rule20WmConcat() { check(); }

    void rule21PortableCompounds_data()
    {
        addColumns();
        // The order applies to the whole union and uses the alias from its first part. Capitals
        // still come first and NULL last.
        query("UNION ALL ordered by an alias",
              u"select code as k from rules_t where id = 1 union all select code from rules_t where id in (2, 3) order by k"_s,
              {u"ABC"_s, u"abc"_s, u"NULL"_s});
        // There is no BEGIN here, so the view stays in the database after the row; `if exists`
        // lets the first step succeed whether the view is there or not. Rows 1, 2 and 4 have a qty
        // above 1.
        rule("view dropped and created", {u"drop view if exists rules_v"_s,
                                          u"create view rules_v as select id, code from rules_t where qty > 1"_s},
             u"select count(*) from rules_v"_s, {u"3"_s});
    }
    void rule21PortableCompounds() { check(); }

    void rule22UpdateAlias_data()
    {
        addColumns();
        // The alias A is used both in the where clause and inside the sub-query, where it ties B
        // to the row being updated, so row 1 receives its own code.
        rule("alias without AS (7.106)",
             {u"BEGIN"_s, u"update rules_t A set note=(select code from rules_t B where B.id = A.id) where A.id = 1"_s},
             u"select note from rules_t where id = 1"_s, {u"abc"_s});
    }
    void rule22UpdateAlias() { check(); }

    void rule23PortableDdl_data()
    {
        addColumns();
        // The first step must fail, which means that rules_work may not exist yet in this engine's
        // database. The steps run outside a transaction and the table stays. As n is dropped and d
        // was added last, `select *` returns c, m, d.
        rule("work table of 21.102",
             {u"!drop table rules_work"_s, u"create table rules_work (c TEXT, m NUMERIC(12,2), n INTEGER)"_s,
              u"alter table rules_work add column d TEXT"_s, u"insert into rules_work (c, m, n) values ('x', 1.5, 2)"_s,
              u"delete from rules_work"_s, u"alter table rules_work drop column n"_s,
              u"insert into rules_work (c, m, d) values ('a', 2.25, 'b')"_s},
             u"select * from rules_work"_s, {u"a|2.25|b"_s});
    }
    void rule23PortableDdl() { check(); }

    void rule24Aliases_data()
    {
        addColumns();
        // The alias year needs its AS because it is also a keyword, while vol does without. The
        // constant stands beside count(*) without a group by, so one row comes back.
        query("keyword alias with AS, bare alias", u"select substr('2024-05',1,4) as year, count(*) vol from rules_t"_s,
              {u"2024|5"_s});
        query("named sub-query", u"select count(*) from (select id from rules_t) TA"_s, {u"5"_s});
    }
    void rule24Aliases() { check(); }

    void rule25Round_data()
    {
        addColumns();
        // PostgreSQL has no two-argument round for double precision, and its one-argument form may
        // round 2.5 to 2. The expected 3 and -3 need a rounding that moves halves away from zero.
        query("half away from zero on a double",
              u"select round(cast(2.5 as double precision), 0), round(cast(-2.5 as double precision), 0) from dual"_s,
              {u"3|-3"_s});
        // 12.50 + 7.25 + 0 is 19.75, with the NULL prices left out of the sum; the half goes up to
        // 19.8.
        query("money", u"select round(sum(price), 1) from rules_t"_s, {u"19.8"_s});
    }
    void rule25Round() { check(); }

    void rule29WorkTablesPerTransaction_data()
    {
        addColumns();
        // The work tables come with the schema database. This row is the counterpart of the next
        // ones: until the transaction ends, its own rows must be visible.
        rule("rows seen inside the transaction",
             {u"BEGIN"_s, u"insert into tj_tmp_table(text) values('B1')"_s},
             u"select text from tj_tmp_table"_s, {u"B1"_s});
        rule("gone after commit", {u"BEGIN"_s, u"insert into tj_tmp_table(text) values('B1')"_s, u"COMMIT"_s},
             u"select count(*) from tj_tmp_table"_s, {u"0"_s});
        rule("gone after rollback", {u"BEGIN"_s, u"insert into lt_tmp_table(text) values('R1')"_s, u"ROLLBACK"_s},
             u"select count(*) from lt_tmp_table"_s, {u"0"_s});
        // Without BEGIN the insert is a transaction of its own. It succeeds, but its row is gone
        // before the query runs.
        rule("gone after an auto-committed statement", {u"insert into cont_tmp(text) values ('L1')"_s},
             u"select count(*) from cont_tmp"_s, {u"0"_s});
    }
    void rule29WorkTablesPerTransaction() { check(); }

    void rule31HintsAreComments_data()
    {
        addColumns();
        // The count of all five rows shows that the hint is passed over and does not change the
        // result.
        query("index hint", u"SELECT /*+ INDEX(rules_t) */ count(*) from rules_t"_s, {u"5"_s});
    }
    void rule31HintsAreComments() { check(); }

    void rule32ExecuteRunsQueries_data()
    {
        addColumns();
        // The steps carry this check, and the query after them is only there because check() needs
        // one. A select through executeSql succeeds on a table that exists and fails on one that
        // does not, so it can serve as a probe for a table.
        rule("probe through the execute path (21.104)", {u"select count(*) from batch_invo"_s, u"!select count(*) from rules_missing"_s},
             u"select 1 from dual"_s, {u"1"_s});
    }
    void rule32ExecuteRunsQueries() { check(); }
};

RAVSTAT_TEST(TestOracleRules);
#include "tst_db_oracle_rules.moc"
