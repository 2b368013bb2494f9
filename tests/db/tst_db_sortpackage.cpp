// The server counting package TJ_SORT as the database serves it: each procedure's effect and
// the limits it keeps instead of truncating.

#include "DbTestSupport.h"

#include "db/procedures/ServerProcedures.h"
#include "support/TestMain.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using platform::db::ParamInput;
using platform::db::ParamOutput;
using platform::db::ServerVarchar2;

namespace {

// The placeholders are matched by name with the parameters added to the database, but one name
// differs in shape between the procedures. STRSQL is a single statement except in GetBelongData,
// where it is an array of them. ARRAYSIZE is an input for GetCommonSortData and GetGroupData, and
// an output holding the row count for the other two.
const QString CommonSortBlock = u"Begin TJ_SORT.GetCommonSortData( :STRSQL, :ARRAYSIZE, :CONDITION, :RESULT); End;"_s;
const QString BulkBlock = u"Begin TJ_SORT.GetBulkData( :STRSQL,:ARRAYSIZE,:RESULT); End;"_s;
const QString BelongBlock = u"Begin TJ_SORT.GetBelongData( :STRSQL,:ARRAYSIZE,:RESULT); End;"_s;
const QString GroupBlock = u"Begin TJ_SORT.GetGroupData( :STRSQL, :ARRAYSIZE, :CONDITION, :GROUPID); End;"_s;

// A table t(code, n, price) of five rows.
std::unique_ptr<Database> fixture(Engine engine)
{
    // Each call opens a database of its own, so a test may change t or leave a transaction behind
    // without affecting others. A failure is logged and returned as null, which the caller must
    // check before use.
    auto db = openSchemaDatabase(engine);
    if (!db)
        return nullptr;
    // The sums the tests rely on are a: 12.50 + 3.00 = 15.5, b: NULL, and c: 0.25 + 100 = 100.25.
    // The values of n run from 1 to 5 without repeats, so sorting by n gives one definite order.
    for (const QString &sql : {u"create table t (code text, n integer, price numeric(12,2))"_s,
                               u"insert into t values ('a', 1, 12.50)"_s, u"insert into t values ('a', 2, 3.00)"_s,
                               u"insert into t values ('b', 3, NULL)"_s, u"insert into t values ('c', 4, 0.25)"_s,
                               u"insert into t values ('c', 5, 100)"_s}) {
        if (!db->executeSql(sql)) {
            qWarning("%s", qPrintable(db->lastServerErrText()));
            return nullptr;
        }
    }
    return db;
}

// The parameters of one call, removed again when this goes out of scope.
class Params
{
public:
    // Keeps only a reference, so a Params object must be declared after its database; it is then
    // destroyed first and can still remove its parameters.
    explicit Params(Database &db) : m_db(db) {}
    ~Params()
    {
        // std::as_const keeps the range loop from detaching the list, which a loop over a
        // non-const Qt container may do.
        for (const QString &name : std::as_const(m_names))
            m_db.removeParameter(name);
    }
    void scalar(const QString &name, const QVariant &value, int io = ParamInput)
    {
        // On failure QVERIFY returns from this helper only, before the name is noted, so the
        // destructor does not try to remove a parameter that was not added.
        QVERIFY(m_db.addParameter(name, value, io));
        m_names << name;
    }
    // Adds an array of the given number of elements, each at most size characters long, and fills
    // it from index 0; elements beyond the values given are not set. The pointer belongs to the
    // database and is null if the array could not be added, so callers check it.
    platform::db::Parameter *array(const QString &name, int io, int elements, int size, const QStringList &values = {})
    {
        platform::db::Parameter *p = m_db.addTable(name, io, ServerVarchar2, elements, size);
        m_names << name;
        for (int i = 0; p && i < values.size(); ++i)
            p->setElement(i, values.at(i));
        return p;
    }

private:
    Database &m_db;
    QStringList m_names;
};

// Reads the first count elements; a NULL element becomes an empty string, which is why tests
// expect QString() for it. The pointer must not be null.
QStringList elements(const platform::db::Parameter *p, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << p->element(i).toString();
    return values;
}

// The Oracle number of the last failure, -1 for a text without one.
int oraNumber(const Database &db)
{
    const QString text = db.lastServerErrText();
    // "ORA-06513: ..." gives the five digits "06513", read as decimal 6513; this is why the
    // expected numbers are written without leading zeros.
    return text.startsWith(u"ORA-"_s) ? text.mid(4, 5).toInt() : -1;
}

} // namespace

// Each test works on its own fixture() database, adds the parameters of one block through Params
// and runs the block with executeSql. It then checks the output arrays, the work table or the ORA
// number of the failure.
class TestDbSortPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { db::registerServerProcedures(); }

    // One value per condition; numbers as the server writes them into text.
    void commonSortData_data() { addEngineRows(); }
    void commonSortData()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        // The procedure appends each condition to this text, so the statement ends in a condition
        // that is true for every row and " AND ..." can follow directly.
        p.scalar(u"STRSQL"_s, u"select sum(price) from t where 1=1"_s);
        p.scalar(u"ARRAYSIZE"_s, 4);
        QVERIFY(p.array(u"CONDITION"_s, ParamInput, 4, 1800,
                        {u" AND code = 'a'"_s, u" AND code = 'b'"_s, u" AND code = 'c'"_s, u" AND code = 'z'"_s}));
        auto *result = p.array(u"RESULT"_s, ParamOutput, 4, 1800);
        QVERIFY2(db->executeSql(CommonSortBlock), qPrintable(db->lastServerErrText()));
        // Class a sums to 15.5 without a trailing zero. Class b has only a NULL price and class z
        // has no rows, so both sums are NULL and read as empty.
        QCOMPARE(elements(result, 4), (QStringList{u"15.5"_s, QString(), u"100.25"_s, QString()}));
    }

    // On PostgreSQL the class statements run without parallel workers; the session's own
    // setting is back after the call, whether it succeeds or a class statement fails, inside
    // a transaction or not.
    void commonSortDataWithoutParallelWorkers()
    {
        if (!testEngines().contains(Engine::Postgres))
            QSKIP("needs RAVSTAT_TEST_PG");
        auto db = fixture(Engine::Postgres);
        QVERIFY(db);
        // 3 differs both from the 0 expected during the call and from PostgreSQL's default of 2,
        // so resetting to the default instead of the session's value would be noticed.
        QVERIFY(db->executeSql(u"set max_parallel_workers_per_gather = 3"_s));
        // Gives an empty string if the query fails, so the comparison with "3" fails as well.
        const auto setting = [&db] {
            const auto rows = db->createDynaset(u"select current_setting('max_parallel_workers_per_gather')"_s);
            return rows && rows->recordCount() == 1 ? rows->at(0, 0).toString() : QString();
        };
        for (const bool inTransaction : {false, true}) {
            if (inTransaction)
                QVERIFY(db->beginTrans());
            Params p(*db);
            // The class statement returns the setting that is in force while it runs, which makes
            // the change visible from outside. Conditions n = 1 and n = 4 each pick one row, so
            // each class yields a single value.
            p.scalar(u"STRSQL"_s, u"select current_setting('max_parallel_workers_per_gather') from t where 1=1"_s);
            p.scalar(u"ARRAYSIZE"_s, 2);
            auto *condition = p.array(u"CONDITION"_s, ParamInput, 2, 1800, {u" AND n = 1"_s, u" AND n = 4"_s});
            auto *result = p.array(u"RESULT"_s, ParamOutput, 2, 1800);
            QVERIFY(condition && result);
            QVERIFY2(db->executeSql(CommonSortBlock), qPrintable(db->lastServerErrText()));
            QCOMPARE(elements(result, 2), (QStringList{u"0"_s, u"0"_s}));
            QCOMPARE(setting(), u"3"_s);

            // The first condition stays valid, so the call fails halfway, after one class
            // statement has already run without workers.
            condition->setElement(1, u" AND no_such_column = 1"_s);
            QVERIFY(!db->executeSql(CommonSortBlock));
            QVERIFY(db->lastServerErrText().startsWith(u"ORA-"_s));
            // Inside a transaction PostgreSQL refuses further statements after an error until a
            // rollback, at least to a savepoint. This read therefore also requires the failed call
            // to leave the caller's transaction usable.
            QCOMPARE(setting(), u"3"_s);
            if (inTransaction)
                QVERIFY(db->rollback());
        }
    }

    // What the package refuses rather than truncates.
    void limits_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("conditionSize");
        QTest::addColumn<int>("resultSize");
        QTest::addColumn<int>("error");
        for (Engine engine : testEngines()) {
            // The condition code = 'a' added by limits() matches n = 1 and n = 2, so one class
            // would get two values.
            QTest::addRow("%s: several rows for one class", engineName(engine))
                << engine << u"select n from t where 1=1"_s << 1800 << 1800 << 1422;
            // The condition " AND code = 'a'" has 15 characters and the element holds 10. The call
            // must fail, since a cut condition could count other rows or not parse.
            QTest::addRow("%s: a condition longer than its element", engineName(engine))
                << engine << u"select count(*) from t where 1=1"_s << 10 << 1800 << 6502;
            // 'abcdef' has six characters for an element of five. The test on n = 1 keeps it to
            // one row, so the length is the only thing wrong.
            QTest::addRow("%s: a result longer than its element", engineName(engine))
                << engine << u"select 'abcdef' from t where n = 1"_s << 1800 << 5 << 6502;
            // If this statement ran, it would delete the two rows of class a, and the final count
            // of 5 in limits() would reveal it.
            QTest::addRow("%s: not a query", engineName(engine))
                << engine << u"delete from t where 1=1"_s << 1800 << 1800 << 900;
            QTest::addRow("%s: a failing query", engineName(engine))
                << engine << u"select count(*) from no_such_table where 1=1"_s << 1800 << 1800 << 942;
        }
    }
    void limits()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(int, conditionSize);
        QFETCH(int, resultSize);
        QFETCH(int, error);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        p.scalar(u"STRSQL"_s, statement);
        p.scalar(u"ARRAYSIZE"_s, 1);
        QVERIFY(p.array(u"CONDITION"_s, ParamInput, 1, conditionSize, {u" AND code = 'a'"_s}));
        QVERIFY(p.array(u"RESULT"_s, ParamOutput, 1, resultSize));
        QVERIFY(!db->executeSql(CommonSortBlock));
        QCOMPARE(oraNumber(*db), error);
        QCOMPARE(countOf(*db, u"select count(*) from t"_s), 5); // nothing was changed
    }

    // ARRAYSIZE beyond the arrays, and a block whose arguments do not fit.
    void arguments_data() { addEngineRows(); }
    void arguments()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        p.scalar(u"STRSQL"_s, u"select count(*) from t where 1=1"_s);
        // Both arrays have two elements, so a size of 3 would reach past their end.
        p.scalar(u"ARRAYSIZE"_s, 3);
        QVERIFY(p.array(u"CONDITION"_s, ParamInput, 2, 1800, {QString(), QString()}));
        QVERIFY(p.array(u"RESULT"_s, ParamOutput, 2, 1800));
        QVERIFY(!db->executeSql(CommonSortBlock));
        QCOMPARE(oraNumber(*db), 6513);
        // The first block lacks the RESULT argument and the second passes a literal where the
        // procedure expects the STRSQL variable. Both are refused as calls that do not fit, unlike
        // the size error above.
        QVERIFY(!db->executeSql(u"Begin TJ_SORT.GetCommonSortData( :STRSQL, :ARRAYSIZE, :CONDITION); End;"_s));
        QCOMPARE(oraNumber(*db), 6550);
        QVERIFY(!db->executeSql(u"Begin TJ_SORT.GetCommonSortData('select 1 from t', :ARRAYSIZE, :CONDITION, :RESULT); End;"_s));
        QCOMPARE(oraNumber(*db), 6550);
    }

    void bulkData_data() { addEngineRows(); }
    void bulkData()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        p.scalar(u"STRSQL"_s, u"select code || ',' || n from t order by n"_s);
        p.scalar(u"ARRAYSIZE"_s, 0, ParamOutput);
        // Five elements for five rows: a result that exactly fills the array is still accepted.
        auto *result = p.array(u"RESULT"_s, ParamOutput, 5, 1800);
        QVERIFY2(db->executeSql(BulkBlock), qPrintable(db->lastServerErrText()));
        QCOMPARE(db->parameter(u"ARRAYSIZE"_s)->value().toInt(), 5);
        QCOMPARE(elements(result, 5), (QStringList{u"a,1"_s, u"a,2"_s, u"b,3"_s, u"c,4"_s, u"c,5"_s}));

        // A query without rows is a success with a count of 0. The parameters stay in place and
        // only the statement changes between the calls.
        db->parameter(u"STRSQL"_s)->setValue(u"select code from t where n > 9"_s);
        QVERIFY(db->executeSql(BulkBlock));
        QCOMPARE(db->parameter(u"ARRAYSIZE"_s)->value().toInt(), 0);

        // more rows than the array holds
        db->parameter(u"STRSQL"_s)->setValue(u"select code from t union all select code from t"_s);
        // UNION ALL keeps duplicates, so 5 + 5 = 10 rows meet an array of five; a plain UNION
        // would leave a, b and c and fit.
        QVERIFY(!db->executeSql(BulkBlock));
        QCOMPARE(oraNumber(*db), 6513);
    }

    // The rows of every statement, statement by statement, up to the row limit, each at most
    // its element size.
    void belongData_data() { addEngineRows(); }
    void belongData()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        // The statements give 2, 0 and 2 rows, exactly the four elements of RESULT. The empty one
        // in the middle leaves no gap, so the rows of class a start at index 2.
        QVERIFY(p.array(u"STRSQL"_s, ParamInput, 3, 1800,
                        {u"select code || ',' || n from t where code = 'c' order by n"_s,
                         u"select code from t where code = 'z'"_s,
                         u"select code || ',' || price from t where code = 'a' order by n"_s}));
        p.scalar(u"ARRAYSIZE"_s, 0, ParamOutput);
        auto *result = p.array(u"RESULT"_s, ParamOutput, 4, 100);
        QVERIFY2(db->executeSql(BelongBlock), qPrintable(db->lastServerErrText()));
        QCOMPARE(db->parameter(u"ARRAYSIZE"_s)->value().toInt(), 4);
        QCOMPARE(elements(result, 4).mid(0, 2), (QStringList{u"c,4"_s, u"c,5"_s}));
        // Only the start is compared, because the engines may write the numeric price as 12.5 or
        // 12.50.
        QVERIFY(elements(result, 4).at(2).startsWith(u"a,12.5"_s));

        db->parameter(u"STRSQL"_s)->setElement(1, u"select code from t"_s); // 5 rows more: 9 > 4
        QVERIFY(!db->executeSql(BelongBlock));
        QCOMPARE(oraNumber(*db), 6513);

        // One letter plus 100 times x is 101 characters for an element of 100. The total of 2 + 1
        // + 2 = 5 rows would exceed the limit as well, but the long row comes third and is met
        // first, so the length error is expected.
        db->parameter(u"STRSQL"_s)->setElement(1, u"select code || '%1' from t where n = 1"_s.arg(QString(100, u'x')));
        QVERIFY(!db->executeSql(BelongBlock));
        QCOMPARE(oraNumber(*db), 6502);
    }

    // The work table holds the rows of the current call only, and only within the caller's
    // transaction.
    void groupData_data() { addEngineRows(); }
    void groupData()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        // The columns are taken by position: the second fills call_no, n fills itemcount and price
        // fills lendcount. There is no fifth column here, so lendrate stays NULL.
        p.scalar(u"STRSQL"_s, u"select code, code, n, price from t where 1=1"_s);
        p.scalar(u"ARRAYSIZE"_s, 2);
        QVERIFY(p.array(u"CONDITION"_s, ParamInput, 2, 1800,
                        {u" AND code = 'a' order by n desc"_s, u" AND code in ('b', 'c') order by n"_s}));
        QVERIFY(p.array(u"GROUPID"_s, ParamInput, 2, 500, {u"01"_s, u"02"_s}));
        QVERIFY(db->beginTrans());
        QVERIFY2(db->executeSql(GroupBlock), qPrintable(db->lastServerErrText()));
        // The second identical call replaces the rows of the first, so 5 are expected below and
        // not 10.
        QVERIFY2(db->executeSql(GroupBlock), qPrintable(db->lastServerErrText()));
        const QString rows = u"select count(*) from tj_tmp_rate"_s;
        QCOMPARE(countOf(*db, rows), 5);
        // Rows are numbered from 1 within each group, in the order of its condition. Group 01
        // sorts n downwards, 2 then 1, so n = 1 is row 2; group 02 sorts 3, 4, 5, so n = 5 is row
        // 3.
        QCOMPARE(countOf(*db, u"select row_num from tj_tmp_rate where sub_stat_code = '01' and itemcount = 1"_s), 2);
        QCOMPARE(countOf(*db, u"select row_num from tj_tmp_rate where sub_stat_code = '02' and itemcount = 5"_s), 3);
        // lendrate is NULL in every row, so the row of class b, whose price is NULL, is the only
        // one that matches.
        QCOMPARE(countOf(*db, u"select count(*) from tj_tmp_rate where lendcount is null and lendrate is null"_s), 1);
        QVERIFY(db->commitTrans());
        // The work table is emptied by the commit, so callers have to read their rows before
        // ending the transaction.
        QCOMPARE(countOf(*db, rows), 0);

        // without a transaction of the caller, the call's own transaction empties it
        QVERIFY(db->executeSql(GroupBlock));
        QCOMPARE(countOf(*db, rows), 0);
    }

    // A text where the work table keeps a number is stored as the number it reads as, any other
    // text as NULL, an empty text as NULL; the rows keep the statement's order whichever way they reach the table.
    void groupDataTexts_data() { addEngineRows(); }
    void groupDataTexts()
    {
        QFETCH(Engine, engine);
        auto db = fixture(engine);
        QVERIFY(db);
        Params p(*db);
        // Each column tests one conversion: substr() from position 9 of a one-letter code is empty
        // and becomes NULL, blanks around n still read as a number, a letter in a number column
        // becomes NULL, and '1.5e1' reads as 15.
        p.scalar(u"STRSQL"_s, u"select code, substr(code, 9), ' ' || n || ' ', code, '1.5e1' from t where 1=1"_s);
        p.scalar(u"ARRAYSIZE"_s, 1);
        // The condition may consist of a sort order alone, since it is simply appended after
        // "where 1=1".
        QVERIFY(p.array(u"CONDITION"_s, ParamInput, 1, 1800, {u" order by n desc"_s}));
        QVERIFY(p.array(u"GROUPID"_s, ParamInput, 1, 500, {u"01"_s}));
        QVERIFY(db->beginTrans());
        QVERIFY2(db->executeSql(GroupBlock), qPrintable(db->lastServerErrText()));
        QCOMPARE(countOf(*db, u"select count(*) from tj_tmp_rate where call_no is null and lendcount is null and lendrate = 15"_s), 5);
        // Sorted downwards, n = 5 is row 1 and n = 1 is row 5, so n plus the row number is 6
        // throughout. The sum 1 + 2 + 3 + 4 + 5 = 15 is reached only if each of the five rows
        // fits.
        QCOMPARE(countOf(*db, u"select sum(row_num) from tj_tmp_rate where itemcount + row_num = 6"_s), 15);
        QVERIFY(db->commitTrans());
    }
};

RAVSTAT_TEST(TestDbSortPackage);
#include "tst_db_sortpackage.moc"
