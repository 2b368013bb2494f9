#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// A small table of every kind of column the library's schema declares.
const QString createSample = QStringLiteral(
    "CREATE TABLE sample (code TEXT, title VARCHAR(2000), qty INTEGER, price NUMERIC(12,2), "
    "locked DATE)");

bool fillSample(Database &db)
{
    return db.executeSql(createSample)
           && db.executeSql(QStringLiteral("INSERT INTO sample VALUES ('01', 'abc  ', 3, 12.5, NULL)"))
           && db.executeSql(QStringLiteral("INSERT INTO sample VALUES ('02', NULL, NULL, NULL, NULL)"));
}

} // namespace

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void fieldTypes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("definedSize");
        struct Case
        {
            const char *row;
            const char *select;
            const char *name;
            int sqliteType;
            int postgresType;
            int definedSize;
        };
        // The type numbers of the result layout: 3/4 integers, 7 numbers, 10 text, 8 dates.
        const Case cases[] = {
            {"text column", "code", "CODE", TypeText, TypeText, 0},
            {"varchar keeps its width", "title", "TITLE", TypeText, TypeText, 2000},
            {"integer column", "qty", "QTY", TypeLong, TypeInteger, 0},
            {"numeric column", "price", "PRICE", TypeDouble, TypeDouble, 0},
            {"date column", "locked", "LOCKED", TypeDate, TypeDate, 0},
            {"alias is upper-cased", "code AS Kode", "KODE", TypeText, TypeText, 0},
            {"count", "count(*) AS n", "N", TypeLong, TypeLong, 0},
            {"sum of numbers", "sum(price) AS total", "TOTAL", TypeDouble, TypeDouble, 0},
            {"sum of integers", "sum(qty) AS s", "S", TypeLong, TypeLong, 0},
            {"text expression", "max(code) AS m", "M", TypeText, TypeText, 0},
        };
        for (Engine engine : testEngines()) {
            for (const Case &c : cases) {
                const int type = engine == Engine::Sqlite ? c.sqliteType : c.postgresType;
                QTest::addRow("%s/%s", engineName(engine), c.row)
                    << engine << QString::fromLatin1(c.select) << QString::fromLatin1(c.name)
                    << type << c.definedSize;
            }
        }
    }
    void fieldTypes()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, select);
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, definedSize);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        auto rows = db->createDynaset(QStringLiteral("select ") + select + QStringLiteral(" from sample"));
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->fieldCount(), 1);
        QCOMPARE(rows->field(0).name, name);
        QCOMPARE(rows->field(0).type, type);
        QCOMPARE(rows->field(0).definedSize, definedSize);
    }

    // SQLite cannot know the type of an expression whose every value is NULL; the select
    // item tells: aggregates that count or sum, roundings and number literals are numbers.
    // PostgreSQL knows the types; the numbers must agree.
    void allNullExpressions_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("type");
        struct Case
        {
            const char *row;
            const char *select;
            int type;
        };
        const Case cases[] = {
            {"sum", "sum(price)", TypeDouble},
            {"avg with a blank", "AVG (price)", TypeDouble},
            {"round", "round(price, 2)", TypeDouble},
            {"max of a rounding", "max(round(price, 2))", TypeDouble},
            {"max of text", "max(title)", TypeText},
        };
        for (Engine engine : testEngines()) {
            for (const Case &c : cases) {
                QTest::addRow("%s/%s", engineName(engine), c.row)
                    << engine << QString::fromLatin1(c.select) << c.type;
            }
        }
    }
    void allNullExpressions()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, select);
        QFETCH(int, type);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        for (const char *where : {"code = '02'", "code = 'none'"}) {
            auto rows = db->createDynaset(
                QStringLiteral("select %1, code from sample where %2 group by code, price")
                    .arg(select, QLatin1StringView(where)));
            QVERIFY2(rows, qPrintable(db->lastServerErrText()));
            QCOMPARE(rows->field(0).type, type);
            QCOMPARE(rows->field(1).type, int(TypeText));
            if (rows->recordCount() > 0)
                QVERIFY(rows->at(0, 0).isNull());
        }
    }

    void values_data() { addEngineRows(); }
    void values()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        auto rows = db->createDynaset(
            QStringLiteral("select code, title, qty, price from sample order by code"));
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->recordCount(), 2);
        QCOMPARE(rows->fieldCount(), 4);
        // Leading zeros of a code and trailing blanks of a text are kept; trimming is the
        // caller's.
        QCOMPARE(rows->at(0, 0), QVariant(QStringLiteral("01")));
        QCOMPARE(rows->at(1, 0), QVariant(QStringLiteral("abc  ")));
        QCOMPARE(rows->at(2, 0).toLongLong(), 3);
        QCOMPARE(rows->at(3, 0).toDouble(), 12.5);
        for (int field = 1; field < 4; ++field)
            QVERIFY2(rows->at(field, 1).isNull(), qPrintable(rows->field(field).name));

        // The cursor walks the same rows.
        QStringList codes;
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            codes.append(rows->value(0).toString());
        QCOMPARE(codes, (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
        QVERIFY(rows->value(0).isNull());
    }

    void chineseText_data() { addEngineRows(); }
    void chineseText()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("CREATE TABLE t (MARC号 TEXT)")));
        QVERIFY(db->executeSql(QStringLiteral("INSERT INTO t VALUES ('统计')")));
        auto rows = db->createDynaset(QStringLiteral("select marc号 from t"));
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->field(0).name, QStringLiteral("MARC号"));
        QCOMPARE(rows->at(0, 0), QVariant(QStringLiteral("统计")));
    }

    void emptyResult_data() { addEngineRows(); }
    void emptyResult()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        auto rows = db->createDynaset(QStringLiteral("select code, qty from sample where 1 = 0"));
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->recordCount(), 0);
        QCOMPARE(rows->fieldCount(), 2);
        QCOMPARE(rows->field(1).name, QStringLiteral("QTY"));
        QVERIFY(rows->isEof());
    }

    void refreshAndClose_data() { addEngineRows(); }
    void refreshAndClose()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        auto rows = db->createDynaset(QStringLiteral("select count(*) from sample"));
        QVERIFY(rows);
        QCOMPARE(rows->at(0, 0).toLongLong(), 2);
        QVERIFY(db->executeSql(QStringLiteral("DELETE FROM sample WHERE code = '01'")));
        rows->moveNext();
        QVERIFY(rows->refresh());
        QVERIFY(!rows->isEof());
        QCOMPARE(rows->value(0).toLongLong(), 1);

        // A failed refresh keeps the old rows.
        QVERIFY(db->executeSql(QStringLiteral("DROP TABLE sample")));
        QVERIFY(!rows->refresh());
        QCOMPARE(db->lastServerErrText().left(9), QStringLiteral("ORA-00942"));
        QCOMPARE(rows->at(0, 0).toLongLong(), 1);

        rows->close();
        QVERIFY(!rows->isOpen());
        QCOMPARE(rows->recordCount(), 0);
        QVERIFY(!rows->refresh());
    }

    // Kept statements stay right when there are more of them than the cache holds and when
    // the table under them changes.
    void repeatedStatements_data() { addEngineRows(); }
    void repeatedStatements()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 300; ++i) {
                auto rows = db->createDynaset(QStringLiteral("select %1, code from sample where code = '01'").arg(i));
                QVERIFY2(rows, qPrintable(db->lastServerErrText()));
                QCOMPARE(rows->at(0, 0).toLongLong(), i);
            }
        }
        const QString select = QStringLiteral("select * from sample");
        QVERIFY(db->createDynaset(select));
        QVERIFY(db->executeSql(QStringLiteral("drop table sample")));
        QVERIFY(db->executeSql(QStringLiteral("create table sample (other text)")));
        auto rows = db->createDynaset(select);
        QVERIFY2(rows, qPrintable(db->lastServerErrText()));
        QCOMPARE(rows->fieldCount(), 1);
        QCOMPARE(rows->field(0).name, QStringLiteral("OTHER"));
    }

    // What every connection sets up: LIKE tells case, foreign keys are enforced.
    void sessionSettings_data() { addEngineRows(); }
    void sessionSettings()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        QVERIFY(db->executeSql(QStringLiteral("update sample set code = 'abc' where code = '01'")));
        auto rows = db->createDynaset(QStringLiteral("select count(*) from sample where code like 'A%'"));
        QVERIFY(rows);
        QCOMPARE(rows->at(0, 0).toLongLong(), 0);
        QVERIFY(db->executeSql(QStringLiteral("create table parent (k text primary key)")));
        QVERIFY(db->executeSql(QStringLiteral("create table child (k text references parent (k))")));
        QVERIFY(!db->executeSql(QStringLiteral("insert into child values ('x')")));
        QCOMPARE(db->lastServerErrText().left(9), QStringLiteral("ORA-02291"));

        const QString setting = engine == Engine::Sqlite ? QStringLiteral("pragma busy_timeout")
                                                         : QStringLiteral("show lock_timeout");
        rows = db->createDynaset(setting);
        QVERIFY(rows);
        QCOMPARE(rows->at(0, 0).toString(), engine == Engine::Sqlite ? QStringLiteral("10000") : QStringLiteral("10s"));
    }

    // The execute path accepts a query and discards its rows.
    void executeQuery_data() { addEngineRows(); }
    void executeQuery()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(fillSample(*db));
        QVERIFY(db->executeSql(QStringLiteral("select count(*) from sample")));
        QCOMPARE(db->lastServerErrText(), QString());
    }

    // A watched query stops at its memory budget before the row that would pass it, the first
    // row too: each field counts as the engine gives it, before it is copied.
    void memoryBudget_data() { addEngineRows(); }
    void memoryBudget()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        const bool pg = engine == Engine::Postgres;
        // two fields of 3,000,000 characters in one row
        const QString oneRow = pg ? QStringLiteral("select repeat('x', 3000000) as a, repeat('y', 3000000) as b")
                                  : QStringLiteral("select replace(hex(zeroblob(1500000)), '0', 'x') as a, "
                                                   "replace(hex(zeroblob(1500000)), '0', 'y') as b");
        // ten rows of 1,000,000 characters
        const QString tenRows = pg ? QStringLiteral("select n, repeat('x', 1000000) as t from generate_series(1, 10) n")
                                   : QStringLiteral("select n, replace(hex(zeroblob(500000)), '0', 'x') as t from "
                                                    "(with recursive s(n) as (select 1 union all select n + 1 from s "
                                                    "where n < 10) select n from s) t");
        const struct
        {
            const QString &sql;
            qint64 budget;
            Database::FetchEnd end;
            int fewest, most; // rows kept
            qsizetype length; // of a row's last field
        } cases[] = {
            {oneRow, 4'000'000, Database::FetchEnd::ByteLimit, 0, 0, 0},
            {oneRow, 8'000'000, Database::FetchEnd::Whole, 1, 1, 3'000'000},
            // the row that would pass 4.5 MB is not kept: four rows at most (fewer where the
            // room reserved for more counts)
            {tenRows, 4'500'000, Database::FetchEnd::ByteLimit, 2, 4, 1'000'000},
            {tenRows, 32'000'000, Database::FetchEnd::Whole, 10, 10, 1'000'000},
        };
        for (const auto &c : cases) {
            const Database::FetchWatch watch{.maxBytes = c.budget};
            Database::FetchEnd end = Database::FetchEnd::Stopped;
            const auto rows = db->createDynaset(c.sql, watch, &end);
            const QString what = QStringLiteral("%1 bytes, %2").arg(c.budget).arg(c.sql.left(40));
            QVERIFY2(rows, qPrintable(what + db->lastServerErrText()));
            QVERIFY2(end == c.end, qPrintable(what));
            QVERIFY2(rows->recordCount() >= c.fewest && rows->recordCount() <= c.most,
                     qPrintable(what + QStringLiteral(": %1 rows").arg(rows->recordCount())));
            for (int r = 0; r < rows->recordCount(); ++r)
                QCOMPARE(rows->at(rows->fieldCount() - 1, r).toString().size(), c.length);
        }
    }

    // SQLite holds every value of a watched query to the budget inside the engine, also one only
    // made on the way to a small result, and the query ends as past the budget with the rows that
    // came before; PostgreSQL makes such values on the server and gives the result. Without a
    // watch the same query runs whole.
    void valueBudget_data() { addEngineRows(); }
    void valueBudget()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        const bool pg = engine == Engine::Postgres;
        // a text of 6,000,000 characters whose length is the one value of the row after the first
        const QString made = pg ? QStringLiteral("select 1 as n, 1 as l union all select 2, length(repeat('x', 6000000))")
                                : QStringLiteral("select 1 as n, 1 as l union all select 2, length(hex(zeroblob(3000000)))");
        const struct
        {
            qint64 budget;
            Database::FetchEnd end; // on SQLite
            int rows;               // on SQLite
        } cases[] = {
            {4'000'000, Database::FetchEnd::ByteLimit, 1},
            {8'000'000, Database::FetchEnd::Whole, 2},
        };
        for (const auto &c : cases) {
            const Database::FetchWatch watch{.maxBytes = c.budget};
            Database::FetchEnd end = Database::FetchEnd::Stopped;
            const auto rows = db->createDynaset(made, watch, &end);
            QVERIFY2(rows, qPrintable(db->lastServerErrText()));
            QCOMPARE(end, pg ? Database::FetchEnd::Whole : c.end);
            QCOMPARE(rows->recordCount(), pg ? 2 : c.rows);
            if (rows->recordCount() == 2)
                QCOMPARE(rows->at(1, 1).toLongLong(), 6'000'000);
        }
        // the budget ends with the query: the next one, unwatched, makes the long value
        const auto whole = db->createDynaset(made);
        QVERIFY2(whole, qPrintable(db->lastServerErrText()));
        QCOMPARE(whole->recordCount(), 2);
        QCOMPARE(whole->at(1, 1).toLongLong(), 6'000'000);
    }
};

RAVSTAT_TEST(TestResults);
#include "tst_db_results.moc"
