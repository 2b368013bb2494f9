/*
 * Checks how named parameters held by a Database reach the statements that mention them. Values
 * are set on Parameter objects, and a statement picks up the current ones when it runs or is
 * refreshed, matching names without regard to case. A scalar gives one value; an array makes the
 * statement run for every element as a single unit that succeeds or leaves nothing. Mistakes that
 * the layer finds itself, such as an unknown or repeated name, are told apart from server errors
 * by the lack of "ORA-" in the text. The helpers supply a small reader table and turn query
 * results into string lists that can be compared.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::db;
using namespace ravstat::test;

namespace {

// Gives null when the open or one of the setup statements fails, so callers check one pointer. The
// doubled quote in 'O''Brien' is SQL for a single one, and the stored name is O'Brien.
std::unique_ptr<Database> readerDatabase(Engine engine)
{
    auto db = openFreshDatabase(engine);
    if (db
        && !(db->executeSql(QStringLiteral("CREATE TABLE reader (cert_id TEXT, name TEXT)"))
             && db->executeSql(QStringLiteral("INSERT INTO reader VALUES ('R1', '张三')"))
             && db->executeSql(QStringLiteral("INSERT INTO reader VALUES ('R2', 'O''Brien')"))))
        return nullptr;
    return db;
}

// Collects the first column, one entry per row. A failed query gives a list of one entry, the
// error text, so a failed comparison prints the reason. Because of that, a check on the size alone
// cannot tell one row from an error.
QStringList column(Database &db, const QString &sql)
{
    QStringList values;
    auto rows = db.createDynaset(sql);
    if (!rows)
        return {db.lastServerErrText()};
    // at() takes the field first and the row second. NULL becomes "<null>" to keep it apart from
    // an empty text.
    for (int r = 0; r < rows->recordCount(); ++r)
        values.append(rows->at(0, r).isNull() ? QStringLiteral("<null>") : rows->at(0, r).toString());
    return values;
}

} // namespace

// Each test opens its own database, so parameters left behind by one are not seen by the next.
class TestParameters : public QObject
{
    Q_OBJECT

private slots:
    // A parameter lives on the database: every statement that writes its name sees it, in
    // any case, until it is removed.
    void scalarLifetime_data() { addEngineRows(); }
    void scalarLifetime()
    {
        QFETCH(Engine, engine);
        auto db = readerDatabase(engine);
        QVERIFY(db);
        Parameter *p = db->addParameter(QStringLiteral("cert_id"), QStringLiteral("R1"), ParamInput);
        QVERIFY(p);
        // The marker is in capitals while the parameter was added in small letters, and the two
        // still have to meet.
        const QString select = QStringLiteral("select name from reader where cert_id = :CERT_ID ");
        QCOMPARE(column(*db, select), QStringList{QStringLiteral("张三")});

        auto rows = db->createDynaset(select);
        QVERIFY(rows);
        // Changes the value after the query has run. refresh() has to bind again, so the same
        // dynaset moves from the row of 'R1' to that of 'R2'.
        p->setValue(QStringLiteral("R2"));
        QVERIFY(rows->refresh());
        QCOMPARE(rows->at(0, 0).toString(), QStringLiteral("O'Brien"));

        QCOMPARE(db->parameter(QStringLiteral("Cert_Id")), p);
        QVERIFY(db->removeParameter(QStringLiteral("CERT_ID")));
        QVERIFY(!db->parameter(QStringLiteral("cert_id")));
        // The name is looked up again on each refresh. Once the parameter is removed the query
        // cannot run, although it ran before.
        QVERIFY(!rows->refresh());
        QVERIFY(!db->lastServerErrText().isEmpty());
        QVERIFY(!db->lastServerErrText().contains(QStringLiteral("ORA-")));

        // It can be added again under the same name.
        QVERIFY(db->addParameter(QStringLiteral("cert_id"), QStringLiteral("R1"), ParamInput));
        QCOMPARE(column(*db, select), QStringList{QStringLiteral("张三")});
    }

    // Thousands of names in one statement, each written twice in two cases: each name is one
    // parameter, found among thousands.
    void manyNames_data() { addEngineRows(); }
    void manyNames()
    {
        QFETCH(Engine, engine);
        auto db = readerDatabase(engine);
        QVERIFY(db);
        QStringList markers;
        for (int i = 0; i < 3000; ++i) {
            // Number 2345 alone holds a certificate that exists; the others hold 'X0', 'X1' and so
            // on, which match no reader. One O'Brien as the result therefore shows that the values
            // were not shifted among the 6000 markers.
            QVERIFY(db->addParameter(QStringLiteral("key%1").arg(i), i == 2345 ? QStringLiteral("R2") : QStringLiteral("X%1").arg(i),
                                     ParamInput));
            markers << QStringLiteral(":key%1").arg(i) << QStringLiteral(":KEY%1").arg(i);
        }
        const QString select = QStringLiteral("select name from reader where cert_id in (%1)").arg(markers.join(u','));
        QCOMPARE(column(*db, select), QStringList{QStringLiteral("O'Brien")});
        // Differs from key2345 in case alone, so it counts as taken and is refused.
        QVERIFY(!db->addParameter(QStringLiteral("Key2345"), QString(), ParamInput));
        // Takes out the even numbers, half of the names. Odd 2345 must still be found and 2344
        // must not, which checks the lookup after many removals. The old statement still mentions
        // the removed names and has to fail.
        for (int i = 0; i < 3000; i += 2)
            QVERIFY(db->removeParameter(QStringLiteral("KEY%1").arg(i)));
        QVERIFY(db->parameter(QStringLiteral("key2345")));
        QVERIFY(!db->parameter(QStringLiteral("key2344")));
        QVERIFY(!db->createDynaset(select));
    }

    void valueKinds_data() { addEngineRows(); }
    void valueKinds()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("CREATE TABLE v (t TEXT, i INTEGER, n NUMERIC(12,2))")));
        db->addParameter(QStringLiteral("t"), QStringLiteral("它's"), ParamInput);
        db->addParameter(QStringLiteral("i"), 42, ParamInput);
        // 12.25 has an exact binary form and fits two decimals, so it can be compared below
        // without a tolerance.
        db->addParameter(QStringLiteral("n"), 12.25, ParamInput);
        QVERIFY2(db->executeSql(QStringLiteral("insert into v values (:t, :i, :n)")),
                 qPrintable(db->lastServerErrText()));
        // An empty text is NULL, as on the original server.
        db->parameter(QStringLiteral("t"))->setValue(QString());
        db->parameter(QStringLiteral("i"))->setValue(QVariant());
        // The parameter n was not touched and is bound again as 12.25. The second row is therefore
        // NULL, NULL, 12.25, and the queries below tell the two rows apart by whether i is NULL.
        QVERIFY(db->executeSql(QStringLiteral("insert into v values (:t, :i, :n)")));

        auto rows = db->createDynaset(QStringLiteral("select t, i, n from v where i is not null"));
        QVERIFY(rows);
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->at(0, 0).toString(), QStringLiteral("它's"));
        QCOMPARE(rows->at(1, 0).toLongLong(), 42);
        QCOMPARE(rows->at(2, 0).toDouble(), 12.25);
        QCOMPARE(column(*db, QStringLiteral("select count(*) from v where t is null and i is null")),
                 QStringList{QStringLiteral("1")});
    }

    void unknownParameter_data() { addEngineRows(); }
    void unknownParameter()
    {
        QFETCH(Engine, engine);
        auto db = readerDatabase(engine);
        QVERIFY(db);
        // Refused with a text that contains the name, so the caller can see which marker has no
        // parameter.
        QVERIFY(!db->createDynaset(QStringLiteral("select name from reader where cert_id = :nobody")));
        const QString error = db->lastServerErrText();
        QVERIFY(error.contains(QStringLiteral("nobody")));
        QVERIFY(!error.contains(QStringLiteral("ORA-")));

        QVERIFY(!db->removeParameter(QStringLiteral("nobody")));
        QVERIFY(db->addParameter(QStringLiteral("x"), 1, ParamInput));
        // 'X' and 'x' are one name. Adding it again is an error and does not replace the value.
        QVERIFY(!db->addParameter(QStringLiteral("X"), 2, ParamInput));
        QVERIFY(!db->lastServerErrText().contains(QStringLiteral("ORA-")));

        // Parameter calls that succeed keep the error of the call that failed before them.
        QVERIFY(!db->executeSql(QStringLiteral("select * from no_table")));
        QVERIFY(db->removeParameter(QStringLiteral("x")));
        QCOMPARE(db->lastServerErrText().left(9), QStringLiteral("ORA-00942"));
        // The next successful call leaves no error behind.
        QVERIFY(db->executeSql(QStringLiteral("select 1")));
        QCOMPARE(db->lastServerErrText(), QString());
    }

    // The developer test window's exercise: array parameters insert one row per element,
    // the statement object runs again with new values.
    void arraysAndStatements_data() { addEngineRows(); }
    void arraysAndStatements()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral(
            "create table part_nos(partno integer, description text, primary key(partno))")));
        Parameter *partNo = db->addTable(QStringLiteral("PARTNO"), ParamInput, ServerNumber, 10, 22);
        Parameter *description = db->addTable(QStringLiteral("DESCRIPTION"), ParamInput, ServerChar, 10, 50);
        QVERIFY(partNo && description);
        // The fourth argument of addTable() is the number of elements. Valid indexes run from 0 to
        // 9, so setElement() refuses 10.
        QCOMPARE(partNo->arraySize(), 10);
        QVERIFY(!partNo->setElement(10, 1));
        for (int i = 0; i < 10; ++i) {
            partNo->setElement(i, 1000 + i);
            description->setElement(i, QStringLiteral("Description%1").arg(i));
        }
        // One call writes ten rows, pairing elements by index: 1000 with Description0, up to 1009
        // with Description9.
        QVERIFY2(db->executeSql(QStringLiteral(
                     "insert into part_nos(partno, description) values(:PARTNO,:DESCRIPTION)")),
                 qPrintable(db->lastServerErrText()));
        // Only the descriptions change. PARTNO keeps its numbers, which the update then uses to
        // find the rows.
        for (int i = 0; i < 10; ++i)
            description->setElement(i, QStringLiteral("New%1").arg(i));
        // createSql() already runs the statement while creating the object. Nothing else executes
        // the update, yet part 1007 reads New7 afterwards.
        auto update = db->createSql(
            QStringLiteral("update part_nos set DESCRIPTION =:DESCRIPTION where PARTNO = :PARTNO"), 2);
        QVERIFY(update);
        update->close();
        // The update has run and is closed, so its parameters can go without affecting the rows.
        QVERIFY(db->removeParameter(QStringLiteral("PARTNO")));
        QVERIFY(db->removeParameter(QStringLiteral("DESCRIPTION")));

        QCOMPARE(column(*db, QStringLiteral("select description from part_nos order by partno")).size(), 10);
        QCOMPARE(column(*db, QStringLiteral("select description from part_nos where partno = 1007")),
                 QStringList{QStringLiteral("New7")});

        Parameter *int1 = db->addParameter(QStringLiteral("int1"), 2001, ParamInput);
        Parameter *str2 = db->addParameter(QStringLiteral("str2"), QStringLiteral("test1"), ParamInput);
        auto insert = db->createSql(
            QStringLiteral("insert into part_nos(partno, description) values(:int1,:str2)"), 2);
        QVERIFY(insert);
        insert->close();
        // The insert ran once with 2001 and 'test1' at creation. Were the old values bound again
        // on refresh, the primary key would refuse a second 2001.
        int1->setValue(2002);
        str2->setValue(QStringLiteral("test2"));
        // A closed statement object still runs again.
        QVERIFY(insert->refresh());
        QCOMPARE(column(*db, QStringLiteral("select description from part_nos where partno > 2000 "
                                            "order by partno")),
                 (QStringList{QStringLiteral("test1"), QStringLiteral("test2")}));
    }

    // Array parameters of one statement move in step; scalars repeat for every element.
    void arraysInStep_data() { addEngineRows(); }
    void arraysInStep()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("create table t (k text, a text, b integer)")));
        db->addParameter(QStringLiteral("k"), QStringLiteral("same"), ParamInput);
        Parameter *a = db->addTable(QStringLiteral("a"), ParamInput, ServerVarchar2, 3, 10);
        Parameter *b = db->addTable(QStringLiteral("b"), ParamInput, ServerNumber, 3, 22);
        for (int i = 0; i < 3; ++i) {
            // Element i gets the letter i places after 'x' and the number ten times i. With the
            // scalar k repeated, element 1 gives 'same', 'y' and 10, read back as "samey10".
            a->setElement(i, QString(QChar(u'x' + i)));
            b->setElement(i, i * 10);
        }
        QVERIFY(db->executeSql(QStringLiteral("insert into t values (:k, :a, :b)")));
        QCOMPARE(column(*db, QStringLiteral("select k || a || b from t order by b")),
                 (QStringList{QStringLiteral("samex0"), QStringLiteral("samey10"), QStringLiteral("samez20")}));

        // Arrays of different sizes, or an array in a query, are refused before the server.
        QVERIFY(db->addTable(QStringLiteral("c"), ParamInput, ServerVarchar2, 2, 10));
        // Here a has three elements and c has two, so there is no value of c for the third run.
        // The final count of 3 shows that the first two were not written either.
        QVERIFY(!db->executeSql(QStringLiteral("insert into t values (:k, :a, :c)")));
        QVERIFY(!db->lastServerErrText().contains(QStringLiteral("ORA-")));
        QVERIFY(!db->createDynaset(QStringLiteral("select * from t where a = :a")));
        QVERIFY(!db->lastServerErrText().contains(QStringLiteral("ORA-")));
        QCOMPARE(column(*db, QStringLiteral("select count(*) from t")), QStringList{QStringLiteral("3")});
    }

    // An array statement is one statement: an element that fails leaves nothing of the
    // others, outside a transaction and inside one.
    void failingElement_data() { addEngineRows(); }
    void failingElement()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("create table t (k text, constraint pk_t primary key (k))")));
        QVERIFY(db->executeSql(QStringLiteral("insert into t values ('b')")));
        // Element 1 repeats the stored 'b', with good values on both sides of it. 'a' could
        // already be written when the failure comes, and has to be undone.
        Parameter *k = db->addTable(QStringLiteral("k"), ParamInput, ServerVarchar2, 3, 10);
        k->setElement(0, QStringLiteral("a"));
        k->setElement(1, QStringLiteral("b"));
        k->setElement(2, QStringLiteral("c"));
        QVERIFY(!db->executeSql(QStringLiteral("insert into t values (:k)")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00001: unique constraint (LIB.PK_T) violated"));
        QCOMPARE(column(*db, QStringLiteral("select k from t")), QStringList{QStringLiteral("b")});

        QVERIFY(db->beginTrans());
        QVERIFY(db->executeSql(QStringLiteral("insert into t values ('d')")));
        // Inside a transaction just the array statement is undone. 'd' was written before it and
        // must survive the commit. PostgreSQL by itself refuses further work after an error and
        // turns the commit into a rollback, so the layer has to confine the failure to the one
        // statement.
        QVERIFY(!db->executeSql(QStringLiteral("insert into t values (:k)")));
        QVERIFY(db->commitTrans());
        QCOMPARE(column(*db, QStringLiteral("select k from t order by k")),
                 (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    }

    // Long arrays, as the demo's bulk load binds them: every element arrives, and a failure
    // far into the array leaves none of them.
    void longArrays_data() { addEngineRows(); }
    void longArrays()
    {
        QFETCH(Engine, engine);
        auto db = openFreshDatabase(engine);
        QVERIFY(db);
        QVERIFY(db->executeSql(QStringLiteral("create table t (k integer, v text, constraint pk_t primary key (k))")));
        const int count = 1201;
        Parameter *k = db->addTable(QStringLiteral("k"), ParamInput, ServerNumber, count, 10);
        Parameter *v = db->addTable(QStringLiteral("v"), ParamInput, ServerVarchar2, count, 10);
        for (int i = 0; i < count; ++i) {
            k->setElement(i, i);
            // Odd indexes get a text and even ones NULL. Of 0 to 1200, 601 are even and 600 odd,
            // and count(v) skips NULLs, hence "1201,600,1200" with 1200 as the highest key.
            v->setElement(i, i % 2 ? QVariant(QStringLiteral("x%1").arg(i)) : QVariant());
        }
        QVERIFY2(db->executeSql(QStringLiteral("insert into t (k, v) values (:k, :v)")), qPrintable(db->lastServerErrText()));
        QCOMPARE(column(*db, QStringLiteral("select count(*) || ',' || count(v) || ',' || max(k) from t")),
                 QStringList{QStringLiteral("1201,600,1200")});

        // Elements 0 to 1099 become the new keys 2000 to 3099, while 1100 to 1200 keep keys
        // already stored. The first collision comes after 1100 good elements, so a load that kept
        // finished portions would show more than 1201 rows.
        for (int i = 0; i < count; ++i)
            k->setElement(i, i < 1100 ? 2000 + i : i);
        QVERIFY(!db->executeSql(QStringLiteral("insert into t (k, v) values (:k, :v)")));
        QCOMPARE(db->lastServerErrText(), QStringLiteral("ORA-00001: unique constraint (LIB.PK_T) violated"));
        QCOMPARE(column(*db, QStringLiteral("select count(*) from t")), QStringList{QStringLiteral("1201")});
    }
};

RAVSTAT_TEST(TestParameters);
#include "tst_db_parameters.moc"
