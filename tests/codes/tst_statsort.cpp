// The calls of the server counting package: what they bind, what they hand back, and how a
// failure reaches the reporter.

#include "CodesTestSupport.h"

#include "codes/basStat.h"
#include "codes/basStatSort.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/db/Procedures.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

using namespace ravstat::test;
using namespace Qt::StringLiterals;
using platform::db::Parameter;
using platform::db::ProcedureCall;

namespace {

// Builds a QueryResult by hand so that a test can fill the global tables without a select. Record
// r goes to row r + 2, since rows are addressed from 2. A record shorter than the field count is
// padded with null strings by value(f), and an empty list gives a table without records.
QueryResult textTable(const QList<QStringList> &records, int fields)
{
    QueryResult table(int(records.size()), fields);
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < fields; ++f)
            table.setCell(f, r + 2, records.at(r).value(f));
    }
    return table;
}

// Three classes; the third has no range row.
void holdTemplate()
{
    // Both tables are global and cleanup() leaves them as they are, so a test that depends on the
    // classes has to set them itself. Class 03 is listed here but missing from the range table
    // below, which is what leads to its (1=0) condition.
    g_arrSubStatTbl = textTable({{u"01"_s, u"理论"_s}, {u"02"_s, u"软件"_s}, {u"03"_s, u"空类"_s}}, 2);
    g_arrTplClsComp = textTable({{u"01"_s, u"01"_s, u"TP1~TP2"_s}, {u"02"_s, u"01"_s, u"TP31,TP39"_s}}, 3);
}

// How a procedure saw one of its parameters: "NAME in|out scalar" or
// "NAME in|out array <elements>x<size>".
QString describe(const Parameter &p)
{
    // Any direction other than plain input is reported as out.
    const QString io = p.ioType() == platform::db::ParamInput ? u"in"_s : u"out"_s;
    if (!p.isArray())
        return u"%1 %2 scalar"_s.arg(p.name(), io);
    // The name and direction are filled in together, then the two numbers take the lowest markers
    // left, %3 and %4. Three conditions of 1800 characters read "CONDITION in array 3x1800".
    return u"%1 %2 array %3x%4"_s.arg(p.name(), io).arg(p.arraySize()).arg(p.elementSize());
}

// What a spy has recorded. The lists are appended to and not cleared between calls, so a test that
// compares them uses a fresh object and makes one call.
struct Seen
{
    QString procedure;
    QStringList parameters;
    QStringList conditions; // the CONDITION elements
    QStringList groups;     // the GROUPID elements
};

// Stands in for the package procedure: records what it was given and hands back two rows.
void spyOn(const QString &procedure, Seen *seen)
{
    // The handler keeps the bare pointer, so the Seen object must outlive every call made while
    // the spy is registered. It is a local of the test, and cleanup() puts the real package back
    // before the next row.
    platform::db::registerProcedure(procedure, [procedure, seen](ProcedureCall &call) {
        seen->procedure = procedure;
        for (int i = 0; i < call.argumentCount(); ++i) {
            Parameter *p = call.parameter(i);
            seen->parameters << describe(*p);
            // The isArray() test stands in the loop condition, so a scalar is described above but
            // its elements are not read.
            for (int e = 0; p->isArray() && e < p->arraySize(); ++e) {
                // Conditions and group ids are read as input, while RESULT is written: element 0
                // gets "4,2.5", element 1 a null string, and later elements stay untouched.
                if (p->name() == u"CONDITION")
                    seen->conditions << p->element(e).toString();
                else if (p->name() == u"GROUPID")
                    seen->groups << p->element(e).toString();
                else if (p->name() == u"RESULT" && e < 2)
                    p->setElement(e, e == 0 ? u"4,2.5"_s : QString());
            }
            // ARRAYSIZE is an input in some calls and an output in the bulk call. It is set just
            // in the second case, to 2, matching the two result elements written by this spy.
            if (p->name() == u"ARRAYSIZE" && p->ioType() == platform::db::ParamOutput)
                p->setValue(2);
        }
        return true;
    });
}

using Wrapper = std::function<int()>;

// Turns a select into one text line per record, cells joined by "|", so that a whole table can be
// compared at once and a mismatch is readable.
QStringList tableRows(const QString &sql)
{
    QStringList lines;
    const auto rows = g_oraDatabase->createDynaset(sql);
    // A failed select returns the server's error text as its single line, so the comparison in the
    // test fails and shows the reason.
    if (!rows)
        return {g_oraDatabase->lastServerErrText()};
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        QStringList cells;
        for (int f = 0; f < rows->fieldCount(); ++f) {
            const QVariant v = rows->value(f);
            // Null is written out as a word to keep it apart from an empty string.
            if (v.isNull())
                cells << u"NULL"_s;
            else if (v.typeId() == QMetaType::QString)
                cells << v.toString();
            else
                cells << QString::number(v.toDouble(), 'g', 12);
        }
        // Numbers have gone through a double with 12 significant digits, so an integer 2 and a
        // floating 2.0 both read "2" whichever type the engine delivers.
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace

// Lets a test data column carry a callable. The macro has to stand at global scope, hence its
// place after the unnamed namespace.
Q_DECLARE_METATYPE(Wrapper)

class TestStatSort : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init() { clearErrorState(); }
    // Runs after a failed check too, so neither an open transaction's connection nor a spy reaches
    // the next row.
    void cleanup()
    {
        g_oraDatabase.reset();
        db::registerServerProcedures(); // the real package again after a spy
    }

    // Names, directions, kinds and sizes of what each call binds, the condition of every
    // class in template order, and nothing left bound afterwards.
    void binding_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<Wrapper>("wrapper");
        QTest::addColumn<QStringList>("parameters");
        // The lambdas below copy this text because they run in binding(), after this function has
        // returned. Its closing "where 1=1" lets a condition beginning with " AND " be appended.
        const QString sql = u"select count(*) from call_no_lst where 1=1"_s;
        for (Engine engine : testEngines()) {
            // Wrapping each call in a function without arguments gives the four different
            // signatures one type, so binding() can run any of them. The array size 3 comes from
            // the three classes of holdTemplate().
            QTest::addRow("%s: common sort data", engineName(engine))
                << engine << u"TJ_SORT.GetCommonSortData"_s
                << Wrapper([sql] { QList<QStringList> r; return CallGetCommonSortData(sql, u"C"_s, r); })
                << QStringList{u"STRSQL in scalar"_s, u"ARRAYSIZE in scalar"_s, u"CONDITION in array 3x1800"_s,
                               u"RESULT out array 3x1800"_s};
            QTest::addRow("%s: group data", engineName(engine))
                << engine << u"TJ_SORT.GetGroupData"_s
                << Wrapper([sql] { return CallGetGroupData(sql, u"C"_s, u" group by x"_s); })
                << QStringList{u"STRSQL in scalar"_s, u"ARRAYSIZE in scalar"_s, u"CONDITION in array 3x1800"_s,
                               u"GROUPID in array 3x500"_s};
            // The bulk call takes no conditions and cannot know its row count beforehand, so
            // ARRAYSIZE is an output and RESULT has a fixed 1000 elements.
            QTest::addRow("%s: bulk data", engineName(engine))
                << engine << u"TJ_SORT.GetBulkData"_s
                << Wrapper([sql] { BulkData r; return CallGetBulkData(sql, r); })
                << QStringList{u"STRSQL in scalar"_s, u"ARRAYSIZE out scalar"_s, u"RESULT out array 1000x1800"_s};
            // Four values are passed with a count of 3: the count decides, so B4 must not be
            // bound.
            QTest::addRow("%s: chosen data", engineName(engine))
                << engine << u"TJ_SORT.GetChoseData"_s
                << Wrapper([] { return CallGetChoseData(u"insert into tj_tmp_table(text) values(:arg1)"_s,
                                                        {u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s}, 3); })
                << QStringList{u"STRSQL in scalar"_s, u"CONDITION in array 3x1800"_s};
        }
    }
    void binding()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, procedure);
        QFETCH(Wrapper, wrapper);
        QFETCH(QStringList, parameters);
        QVERIFY(connectSession(emptyLibrary(engine)));
        holdTemplate();
        Seen seen;
        // The spy replaces the procedure before the call, so the statement is recorded as bound
        // but not run by the package.
        spyOn(procedure, &seen);
        QCOMPARE(wrapper(), 0);
        QCOMPARE(seen.procedure, procedure);
        QCOMPARE(seen.parameters, parameters);
        if (procedure.endsWith(u"ChoseData"))
            QCOMPARE(seen.conditions, (QStringList{u"B1"_s, u"B2"_s, u"B3"_s}));
        else if (procedure.endsWith(u"SortData") || procedure.endsWith(u"GroupData")) {
            const QString tail = procedure.endsWith(u"GroupData") ? u" group by x"_s : QString();
            // The expected text is built with strGetClsCond() itself, so this checks how
            // conditions are put together and ordered, not the range logic. Class 03 has no range
            // and must get a condition that is never true, which keeps its place in the array.
            QCOMPARE(seen.conditions, (QStringList{u" AND "_s + strGetClsCond(u"C"_s, u"01"_s) + tail,
                                                   u" AND "_s + strGetClsCond(u"C"_s, u"02"_s) + tail,
                                                   u" AND  (1=0) "_s + tail}));
        }
        if (procedure.endsWith(u"GroupData"))
            QCOMPARE(seen.groups, (QStringList{u"01"_s, u"02"_s, u"03"_s}));
        // All five names are looked up although no single call binds them all; a parameter left
        // behind would still be there when the next call binds the same name.
        for (const char *name : {"STRSQL", "ARRAYSIZE", "CONDITION", "RESULT", "GROUPID"})
            QVERIFY2(!g_oraDatabase->parameter(QLatin1StringView(name)), name);
        QVERIFY(!g_oraParamCondition && !g_oraParamResult && !g_oraParamGroupId);
    }

    // The result rows split at ",": an empty row gives no value, a trailing comma an empty last
    // one, and the list ends in an empty element.
    void commonSortResult_data() { addEngineRows(); }
    void commonSortResult()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        holdTemplate();
        QList<QStringList> result;
        LIB_DB_BeginTrans();
        QVERIFY(insertLoans({{u"TP1/3"_s, u"01"_s, u"R1"_s, u"2023-01-0109:00:00"_s},
                             {u"TP2/1"_s, u"01"_s, u"R2"_s, u"2023-01-0209:00:00"_s}}));
        // The return codes are kept and compared after the rollback, because a failing QCOMPARE
        // leaves the function at once.
        const int rc = CallGetCommonSortData(
            u"select count(*) || ',' || count(distinct cert_id_f) || ',' from lend_hist where 1=1"_s,
            u"lend_hist"_s, result);
        QList<QStringList> empty;
        // max() over no rows is null, so a class without loans delivers an empty result row here,
        // unlike count(), which delivers 0.
        const int rcEmpty = CallGetCommonSortData(
            u"select max(cert_id_f) from lend_hist where 1=1"_s, u"lend_hist"_s, empty);
        LIB_DB_Rollback();
        QCOMPARE(rc, 0);
        // Both loans fall in class 01, whose row "2,2," splits into 2, 2 and an empty value.
        // Classes 02 and 03 give "0,0,", and the fourth element is the empty one that ends the
        // list.
        QCOMPARE(result, (QList<QStringList>{{u"2"_s, u"2"_s, QString()}, {u"0"_s, u"0"_s, QString()},
                                             {u"0"_s, u"0"_s, QString()}, {}}));
        QCOMPARE(rcEmpty, 0);
        // R2 is the greater of R1 and R2 in class 01. The other two classes have null rows and so
        // no values, followed by the closing element.
        QCOMPARE(empty, (QList<QStringList>{{u"R2"_s}, {}, {}, {}}));
    }

    // Without a class, or without a value, nothing is called and nothing is shown.
    void nothingToCount_data() { addEngineRows(); }
    void nothingToCount()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        Seen seen;
        // One record serves three spies: whichever procedure were called, its name would show up
        // in seen.procedure.
        for (const QString &name : {u"TJ_SORT.GetCommonSortData"_s, u"TJ_SORT.GetGroupData"_s, u"TJ_SORT.GetChoseData"_s})
            spyOn(name, &seen);
        g_arrSubStatTbl = textTable({}, 2);
        BoxRecorder boxes;
        // A value put in beforehand shows that the early return leaves the caller's list alone
        // instead of clearing it.
        QList<QStringList> result{{u"kept"_s}};
        QCOMPARE(CallGetCommonSortData(u"select 1 from dual where 1=1"_s, u"dual"_s, result), -1);
        QCOMPARE(CallGetGroupData(u"select 1 from dual where 1=1"_s, u"dual"_s, QString()), -1);
        // A value is present but the count is 0, and again the count decides.
        QCOMPARE(CallGetChoseData(u"insert into tj_tmp_table(text) values(:arg1)"_s, {u"B1"_s}, 0), -1);
        QCOMPARE(seen.procedure, QString());
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(g_lErrClass, 0);
        QCOMPARE(result, QList<QStringList>{{u"kept"_s}});
    }

    // A failed count keeps its class and Oracle number for the reporter, which logs the
    // statement; the next call binds its parameters again.
    void failure_data() { addEngineRows(); }
    void failure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        holdTemplate();
        // The global statement is deliberately different from the one passed in, so the last log
        // line shows which of the two the reporter wrote.
        g_strSQL = u"select 'something else' from dual"_s;
        const QString statement = u"select count(*) from no_such_table T where 1=1"_s;
        QList<QStringList> result{{u"kept"_s}};
        BoxRecorder boxes;
        QCOMPARE(CallGetCommonSortData(statement, u"T"_s, result), -1);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        // Oracle's number for a table or view that does not exist, expected on each engine the
        // test runs on.
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(result, QList<QStringList>{{u"kept"_s}});
        const QStringList logged = m_log.texts();
        // The message comes next to last and the statement last. The size is tested first so that
        // at(size - 2) stays in range, and the whole log is printed on failure.
        QVERIFY2(logged.size() >= 2 && logged.at(logged.size() - 2).contains(u"ORA-00942"_s), qPrintable(logged.join(u'\n')));
        QCOMPARE(logged.last(), statement);

        BulkData bulk;
        // Succeeds only if the failed call above left nothing behind that hinders binding STRSQL
        // and RESULT again.
        QCOMPARE(CallGetBulkData(u"select 'a,b' from dual union all select 'c' from dual"_s, bulk), 0);
        QCOMPARE(bulk.rowCount(), 2);
        QCOMPARE(bulk.counts, (QVariantList{2, 2, QVariant()}));
        // Rows of BulkData count from 1. "a,b" splits into two values and "c", without a comma,
        // stays one, so rows may differ in length.
        QCOMPARE(bulk.row(1), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(bulk.row(2), QStringList{u"c"_s});
        // No rows is a success, not an error, and the reused object must lose the two rows of the
        // previous call.
        QCOMPARE(CallGetBulkData(u"select 'a' from dual where 1=0"_s, bulk), 0);
        QCOMPARE(bulk.rowCount(), 0);
        QCOMPARE(bulk.counts, (QVariantList{0, QVariant(), QVariant()}));
    }

    // A lost connection is offered a reconnection, as any failed statement is.
    void lostConnection_data() { addEngineRows(); }
    void lostConnection()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        holdTemplate();
        g_oraDatabase->breakConnectionForTest();
        BoxRecorder boxes;
        // The answer is queued before the call, which asks about reconnecting while it runs.
        // Cancel makes the call give up with -1.
        boxes.answer({BoxAnswer::Cancel});
        QList<QStringList> result;
        QCOMPARE(CallGetCommonSortData(u"select count(*) from dual where 1=1"_s, u"dual"_s, result), -1);
        QCOMPARE(boxes.texts(), QStringList{u"网络非正常中断，重新连接数据库？"_s});
        // Oracle reports a dropped session as 3113 when the channel breaks and as 3114 when it is
        // already known to be disconnected; either is accepted.
        QVERIFY(g_lErrNumber == 3113 || g_lErrNumber == 3114);
    }

    // The ranked rows of every class stay in tj_tmp_rate until the transaction ends.
    void groupData_data() { addEngineRows(); }
    void groupData()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(LoadStatTemplate(u"S03"_s), 0);
        // The transaction must be open before the call, since the ranked rows last only until it
        // ends.
        LIB_DB_BeginTrans();
        QVERIFY(insertLoans({{u"TP1/3"_s, u"01"_s, u"R1"_s, u"2023-01-0109:00:00"_s, u"M1"_s},
                             {u"TP312/88"_s, u"01"_s, u"R2"_s, u"2023-01-0209:00:00"_s, u"M2"_s},
                             {u"TP312/88"_s, u"01"_s, u"R3"_s, u"2023-01-0309:00:00"_s, u"M2"_s},
                             {u"TP35/1"_s, u"01"_s, u"R1"_s, u"2023-01-0409:00:00"_s, u"M3"_s}}));
        const QString read = u"select sub_stat_code, row_num, marc_rec_no, call_no, itemcount, lendcount, lendrate "
                             "from tj_tmp_rate order by sub_stat_code, row_num"_s;
        // This tail follows the condition of each class, so grouping and ranking are done per
        // class: highest count first, equal counts by call number.
        const QString tail = u" group by marc_rec_no_f, call_no order by 3 desc, 2"_s;
        QCOMPARE(CallGetGroupData(u"select marc_rec_no_f, call_no, count(*), count(distinct cert_id_f), 0.5 "
                                  "from lend_hist where 1=1"_s, u"lend_hist"_s, tail), 0);
        // Classes overlap and row_num starts again at 1 in each. In class 03, M2 leads with two
        // loans by two readers; M1 and M3 tie at one, so TP1/3 comes before TP35/1.
        QCOMPARE(tableRows(read), (QStringList{
                                      u"01|1|M1|TP1/3|1|1|0.5"_s,
                                      u"02|1|M2|TP312/88|2|2|0.5"_s,
                                      u"03|1|M2|TP312/88|2|2|0.5"_s,
                                      u"03|2|M1|TP1/3|1|1|0.5"_s,
                                      u"03|3|M3|TP35/1|1|1|0.5"_s,
                                      u"04|1|M3|TP35/1|1|1|0.5"_s,
                                  }));
        // Four columns, the fourth no number: only this call's rows, NULL where nothing fits.
        QCOMPARE(CallGetGroupData(u"select marc_rec_no_f, call_no, count(*), call_no from lend_hist where 1=1"_s,
                                  u"lend_hist"_s, u" group by marc_rec_no_f, call_no order by 2"_s), 0);
        // The fourth column holds a call number where lendcount needs a number, and there is no
        // fifth for lendrate, so both are NULL.
        QCOMPARE(tableRows(read).first(), u"01|1|M1|TP1/3|1|NULL|NULL"_s);
        // Six rows again, not twelve: the second call replaced the rows of the first within the
        // same transaction.
        QCOMPARE(tableRows(read).size(), 6);
        LIB_DB_CommitTrans();
        QCOMPARE(tableRows(read), QStringList());
    }

    // Chosen values inserted into tj_tmp_table belong to the transaction.
    void choseData_data() { addEngineRows(); }
    void choseData()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        LIB_DB_BeginTrans();
        // The statement is passed with blanks around it and must still run, once for each value
        // bound to :arg1.
        QCOMPARE(CallGetChoseData(u" insert into tj_tmp_table(text) values(:arg1) "_s,
                                  {u"ZY0001"_s, u"ZY0002"_s, u"XY0001"_s}, 3), 0);
        // Read back in sorted order, so the check does not depend on the order of insertion.
        QCOMPARE(tableRows(u"select text from tj_tmp_table order by text"_s),
                 (QStringList{u"XY0001"_s, u"ZY0001"_s, u"ZY0002"_s}));
        LIB_DB_CommitTrans();
        QCOMPARE(tableRows(u"select text from tj_tmp_table"_s), QStringList());
    }
};

// As in any source file that defines its own Q_OBJECT class, the moc output has to be included at
// the end.
RAVSTAT_TEST(TestStatSort);
#include "tst_statsort.moc"
