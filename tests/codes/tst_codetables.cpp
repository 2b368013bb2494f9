// The circulation, holdings, acquisitions and periodical code tables: what the loaders read
// from the demo library, the look-up rule, and the loaders' failures.

#include "CodesTestSupport.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "core/LibError.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// The key column of every record, in table order.
QStringList column(const QueryResult &table, int field)
{
    // Record numbers start at 1, but text() takes a row one higher: the first record is read at
    // row 2, and three records sit at rows 2, 3 and 4. An empty table skips the loop and gives an
    // empty list.
    QStringList values;
    for (int r = 1; r <= table.recordCount(); ++r)
        values << table.text(field, r + 1);
    return values;
}

using LookUp = std::function<QString(const QString &)>;

} // namespace

// Test columns travel through Qt's meta-type system, which these two types join here. The pointer
// matters: data rows are built before the load runs, so they must refer to the global table and
// not hold a copy of its earlier contents.
Q_DECLARE_METATYPE(QueryResult *)
Q_DECLARE_METATYPE(LookUp)

class TestCodeTables : public QObject
{
    Q_OBJECT

    LogFolder m_log; // before the session: it reads an empty configuration

private slots:
    // Runs before each data row. The failure tests leave g_lErrClass set to 1003, and that must
    // not leak into the next row. The code tables are not cleared here, so a test that needs an
    // unloaded table resets it itself.
    void init() { clearErrorState(); }
    // Runs after each data row, also after a failed one, so that the next row starts by connecting
    // to its own library on its own engine.
    void cleanup() { g_oraDatabase.reset(); }

    // Record and field counts of the 24 tables over the demo library, with the first key of
    // each where the order matters.
    void baseCodeTables_data()
    {
        // The values streamed in for a row must follow the order and types of these five columns.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QueryResult *>("table");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("firstKey");
        struct Row
        {
            const char *name;
            QueryResult *table;
            int records, fields;
            QString firstKey;
        };
        // A null firstKey means that the key is not compared. Locations and workers come sorted by
        // name, so their first code says little; baseCodeOrders checks the order of their names
        // instead.
        const Row rows[] = {
            {"circulation rules", &g_arrCircRuleTbl, 3, 37, u"01"_s},
            {"rule assignments, last number first", &g_arrRuleCompTbl, 3, 6, u"3"_s},
            {"templates", &g_arrStatTypeTbl, 5, 2, u"中图法基本大类"_s},
            {"locations", &g_arrLocationTbl, 10, 5, QString()},
            {"circulation types", &g_arrCircTypeTbl, 4, 3, u"01"_s},
            {"circulation type classes", &g_arrCircTypeSortTbl, 2, 3, u"01"_s},
            {"schemes in use", &g_arrClsSchemeTbl, 4, 3, u"01"_s},
            {"class groups", &g_arrClsGroupTbl, 2, 2, u"1"_s},
            {"document types by their sort number", &g_arrDocTypeTbl, 7, 3, u"01"_s},
            {"carriers", &g_arrCarrierTbl, 4, 2, u"01"_s},
            {"acquisition modes", &g_arrGetModeTbl, 5, 2, u"01"_s},
            {"languages", &g_arrLanguageTbl, 6, 2, u"CHI"_s},
            {"countries", &g_arrCountryTbl, 7, 2, u"CN"_s},
            {"reader types in use", &g_arrReaderTypeTbl, 5, 15, u"01"_s},
            {"lending grades", &g_arrLendGrdTbl, 3, 2, u"1"_s},
            {"violations", &g_arrViolateTbl, 3, 4, u"01"_s},
            {"workers", &g_arrWorkerTbl, 9, 2, QString()},
            {"closing days by location", &g_arrCloseDayTbl, 12, 4, u"2019-10-01"_s},
            {"opening hours", &g_arrOpenTimeTbl, 14, 5, u"08:00"_s},
            {"departments in use", &g_arrDepartmentTbl, 5, 2, u"01"_s},
            {"all departments", &g_arrDepartmentAllTbl, 6, 2, u"01"_s},
            {"location groups in use", &g_arrLocaGroupTbl, 3, 2, u"G1"_s},
            {"group rules", &g_arrGroupRuleCompTbl, 2, 4, u"G1"_s},
            {"limit types in use", &g_arrLimitTypeTbl, 2, 2, u"01"_s},
        };
        // Every engine gets the full set of 24 rows. The engine name leads the row title, so a
        // failure tells which database and which table it belongs to.
        for (Engine engine : testEngines()) {
            for (const Row &row : rows) {
                QTest::addRow("%s: %s", engineName(engine), row.name)
                    << engine << row.table << row.records << row.fields << row.firstKey;
            }
        }
    }
    // Each data row connects afresh and runs the whole of InitBaseCode, then inspects one table. A
    // wrong count therefore fails under that table's own title and does not hide the tables behind
    // it.
    void baseCodeTables()
    {
        QFETCH(Engine, engine);
        QFETCH(QueryResult *, table);
        QFETCH(int, records);
        QFETCH(int, fields);
        QFETCH(QString, firstKey);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // Has to exist before the load, since it collects the message boxes that the load would
        // show. A successful load shows none.
        BoxRecorder boxes;
        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(table->recordCount(), records);
        QCOMPARE(table->fieldCount(), fields);
        // isNull() and not isEmpty(): an empty but non-null key would still be compared. Row 2
        // holds the first record.
        if (!firstKey.isNull())
            QCOMPARE(table->text(0, 2), firstKey);
    }

    // Orders that a first key does not show.
    void baseCodeOrders_data() { addEngineRows(); }
    void baseCodeOrders()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(InitBaseCode(), 0);
        // Rule numbers run downwards, 3 before 2 before 1. As strGet look-ups take the first match
        // in table order, the order of a table is part of its contract and not mere presentation.
        QCOMPARE(column(g_arrRuleCompTbl, 0), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
        QCOMPARE(column(g_arrDocTypeTbl, 0),
                 (QStringList{u"01"_s, u"02"_s, u"03"_s, u"11"_s, u"12"_s, u"21"_s, u"31"_s}));
        // The names are compared with a sorted copy of themselves, so the test needs no list of
        // expected names. QString's operator< compares code units and knows no locale, which keeps
        // the expectation the same on every machine.
        QStringList names = column(g_arrLocationTbl, 1);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end()); // code point order, as the database sorts
        QCOMPARE(names, sorted);
        names = column(g_arrWorkerTbl, 1);
        sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        // by location, then the first day
        QCOMPARE(g_arrCloseDayTbl.text(3, 7), u"XW01"_s);
        // Rows 7 and 8 are records 6 and 7, where the location changes from XW01 to ZW01. The day
        // drops from 2024-10-01 back to 2019-10-01 at that point, which shows that the location is
        // the leading sort key and the day the second.
        QCOMPARE(g_arrCloseDayTbl.text(0, 7), u"2024-10-01"_s);
        QCOMPARE(g_arrCloseDayTbl.text(3, 8), u"ZW01"_s);
        QCOMPARE(g_arrCloseDayTbl.text(0, 8), u"2019-10-01"_s);
        // Fields count from 0, so 36 is the last of the 37 fields that baseCodeTables expects.
        QCOMPARE(g_arrCircRuleTbl.text(36, 2), u"7"_s); // rele_keep_days, the last column
    }

    // Two fallbacks are covered. From code to name an unknown code comes back as it was given, so
    // a caller still has something to display; from name to code an unknown name gives an empty
    // string.
    void lookUps_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<LookUp>("lookUp");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        struct Row
        {
            const char *name;
            LookUp lookUp;
            QString argument, expected;
        };
        // Case matters for locations: "zw01" misses the stored "ZW01" and comes back unchanged.
        // Languages and countries ignore it: "eng" finds its name, while the unknown "kor" returns
        // in lower case, so any case folding serves the comparison and does not reach the result.
        const Row rows[] = {
            {"location", strGetLocaName, u"ZW01"_s, u"中文图书借阅室"_s},
            {"unknown location gives the code", strGetLocaName, u"ZZ99"_s, u"ZZ99"_s},
            {"location codes are case-sensitive", strGetLocaName, u"zw01"_s, u"zw01"_s},
            {"department no longer in use", strGetDepName, u"99"_s, u"已撤销系"_s},
            {"document type", strGetDocTypeName, u"12"_s, u"西文期刊"_s},
            {"document type not in use", strGetDocTypeName, u"99"_s, u"99"_s},
            {"language in lower case", strGetLangName, u"eng"_s, u"英文"_s},
            {"unknown language in its own case", strGetLangName, u"kor"_s, u"kor"_s},
            {"country in lower case", strGetCountryName, u"cn"_s, u"中国"_s},
            {"reader type", strGetRedrTypeName, u"03"_s, u"教师"_s},
            {"reader type not in use", strGetRedrTypeName, u"09"_s, u"09"_s},
            {"worker", strGetWorkerName, u"0004"_s, u"赵流通"_s},
            {"lending grade", strGetLendGrdName, u"2"_s, u"优先"_s},
            {"violation", strGetVoltName, u"03"_s, u"遗失"_s},
            {"carrier", strGetCarrierName, u"02"_s, u"光盘"_s},
            {"acquisition mode", strGetGetModeName, u"05"_s, u"呈缴"_s},
            {"circulation type", strGetCircTypeName, u"04"_s, u"保存本"_s},
            {"scheme", strGetClsName, u"02"_s, u"科图法"_s},
            {"scheme not in use", strGetClsName, u"05"_s, u"05"_s},
            {"template by name", strGetStatTypeCode, u"社科与科技"_s, u"S02"_s},
            {"unknown template name", strGetStatTypeCode, u"没有的模板"_s, QString()},
            {"scheme by name", strGetClsId, u"杜威法"_s, u"04"_s},
            {"scheme name not in use", strGetClsId, u"旧分类法"_s, QString()},
        };
        for (Engine engine : testEngines()) {
            for (const Row &row : rows)
                QTest::addRow("%s: %s", engineName(engine), row.name) << engine << row.lookUp << row.argument << row.expected;
        }
    }
    void lookUps()
    {
        QFETCH(Engine, engine);
        QFETCH(LookUp, lookUp);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // The look-ups search the global tables, so the load has to come before the call.
        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(lookUp(argument), expected);
    }

    // Over empty tables every look-up falls back: the argument, or "" from name to code.
    void emptyTables_data() { addEngineRows(); }
    void emptyTables()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        // Having no rows is not a failure: the load returns 0 and leaves tables with zero records.
        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(g_arrLocationTbl.recordCount(), 0);
        const QList<LookUp> toName = {strGetLocaName, strGetDepName, strGetDocTypeName, strGetLangName,
                                      strGetCountryName, strGetRedrTypeName, strGetWorkerName,
                                      strGetLendGrdName, strGetVoltName, strGetCarrierName,
                                      strGetGetModeName, strGetCircTypeName, strGetClsName};
        for (const LookUp &lookUp : toName)
            QCOMPARE(lookUp(u"x1"_s), u"x1"_s);
        // The two searches by name must not echo their argument, because a caller would then take
        // the name for a code.
        QCOMPARE(strGetStatTypeCode(u"x1"_s), QString());
        QCOMPARE(strGetClsId(u"x1"_s), QString());
    }

    // The first record in table order wins when two share a key: for the templates that is
    // the order in which the database delivers them.
    void firstMatchWins_data() { addEngineRows(); }
    void firstMatchWins()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        // The codes are inserted in descending order on purpose. A load that sorted by code would
        // find U002 first; the expected U005 shows that the rows keep the order of delivery.
        QVERIFY(execute({u"insert into stat_type_code values ('U005', '同名')"_s,
                         u"insert into stat_type_code values ('U002', '同名')"_s}));
        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(strGetStatTypeCode(u"同名"_s), u"U005"_s);
    }

    // A failing select of table 10 is reported once; tables 1 to 9 hold the new rows, tables
    // 10 to 24 what they held before.
    void baseCodeFailure_data() { addEngineRows(); }
    void baseCodeFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // These globals may still hold rows from an earlier test. Without the reset, a carrier
        // table filled before would satisfy hasGrid() and the check for an untouched table could
        // not work. The document types are reset too, so their 7 records must come from this load.
        g_arrDocTypeTbl = QueryResult();
        g_arrCarrierTbl = QueryResult();
        g_arrLimitTypeTbl = QueryResult();
        BoxRecorder boxes;
        // Declared after the connection and before the load, so that the session opens normally
        // and the select on carrier_code is what fails.
        MissingTable missing(u"carrier_code"_s);
        QCOMPARE(InitBaseCode(), -1);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        // The number survives the report while the class goes back to 0, so after InitBaseCode the
        // class cannot tell that something failed; the return value of -1 does. The same number is
        // expected from every engine.
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_lErrClass, 0); // reported and cleared
        // Document types are table 9, the last one before the failure. Carriers are table 10,
        // which failed, and limit types table 24, which the load did not reach.
        QCOMPARE(g_arrDocTypeTbl.recordCount(), 7);
        QVERIFY(!g_arrCarrierTbl.hasGrid());
        QVERIFY(!g_arrLimitTypeTbl.hasGrid());
    }

    void operLocations_data() { addEngineRows(); }
    // The three lists overlap but differ: CB01 is in the first alone, TC01 and ZJ01 in the second
    // alone, and ZW02 is missing from the first. The codes are not in alphabetical order, so the
    // comparisons fix the sequence as well as the contents.
    void operLocations()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(InitOperLocation(), 0);
        QCOMPARE(column(g_arrOperLocation1, 0),
                 (QStringList{u"ZW01"_s, u"XW01"_s, u"QK01"_s, u"DY01"_s, u"CB01"_s, u"XS01"_s}));
        QCOMPARE(column(g_arrOperLocation2, 0),
                 (QStringList{u"ZW01"_s, u"ZW02"_s, u"XW01"_s, u"QK01"_s, u"GJ01"_s, u"TC01"_s,
                              u"DY01"_s, u"ZJ01"_s, u"XS01"_s}));
        QCOMPARE(column(g_arrOperLocation3, 0),
                 (QStringList{u"ZW01"_s, u"ZW02"_s, u"XW01"_s, u"QK01"_s, u"GJ01"_s, u"DY01"_s}));
        QCOMPARE(g_arrOperLocation3.fieldCount(), 7);
        // Row 3 is the second record, ZW02. Field 6 is the last of the 7 and is read from the same
        // record below.
        QCOMPARE(g_arrOperLocation3.text(1, 3), u"中文图书阅览室"_s);
        QCOMPARE(g_arrOperLocation3.text(6, 3), u"ZW02"_s); // fine_location
    }

    // A failed list is left for the caller to report: nothing is shown.
    void operLocationFailure_data() { addEngineRows(); }
    void operLocationFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        BoxRecorder boxes;
        MissingTable missing(u"location_sort"_s);
        QCOMPARE(InitOperLocation(), -1);
        QCOMPARE(boxes.texts(), QStringList());
        // Unlike InitBaseCode, this loader leaves the error class set, so that the caller can
        // still report the failure. A caller that ignores the -1 would carry the error state
        // along.
        QCOMPARE(g_lErrClass, 1003);
        QCOMPARE(g_lErrNumber, 942);
    }

    void acquisitions_data() { addEngineRows(); }
    void acquisitions()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // InitCFCode picks the vendors of the current worker, so the worker number has to be set
        // before the call.
        g_strWorkerNo = u"0001"_s;
        QCOMPARE(InitCFCode(), 0);
        // The two fund tables differ by one record: the first holds the 4 sources in use, the
        // second all 5. The names are looked up among all of them, which is why "09" is still
        // named below while the unknown "08" comes back as a code.
        QCOMPARE(g_arrFundSrcTbl.recordCount(), 4);
        QCOMPARE(g_arrFundSrcAllTbl.recordCount(), 5);
        QCOMPARE(g_arrPublTbl.recordCount(), 7); // P007 has batches but no accepted orders
        QCOMPARE(g_arrPublTbl.fieldCount(), 5);
        QCOMPARE(column(g_arrWorkerPublTbl, 0), (QStringList{u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s}));
        QCOMPARE(column(g_arrMaxNumberTbl, 0), (QStringList{u"01"_s, u"02"_s, u"03"_s}));

        QCOMPARE(strGetFundSrcName(u"09"_s), u"往年经费"_s); // no longer in use, still named
        QCOMPARE(strGetFundSrcName(u"08"_s), u"08"_s);
        QCOMPARE(strGetPublName(u"P005"_s), u"网上书店"_s);
        QCOMPARE(strGetPublName(u"P999"_s), u"P999"_s);
        QCOMPARE(strGetPropPrefix(u"02"_s), u"W"_s); // stored "W " and trimmed at load
        QCOMPARE(strGetBatchPrefix(u"02"_s), u"XY"_s);
        QCOMPARE(strGetPropPrefix(u"04"_s), u"04"_s);

        // Worker 0002 has no vendors. Loading again after the four of worker 0001 must give zero
        // records, which proves that the table is replaced and not added to.
        g_strWorkerNo = u"0002"_s;
        QCOMPARE(InitCFCode(), 0);
        QCOMPARE(g_arrWorkerPublTbl.recordCount(), 0);
    }

    // A factor of 1.0 means no reduction. Null, zero and an unknown vendor all give it; a zero
    // passed on as a factor would turn any price multiplied by it into 0.
    void discount_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<double>("factor");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: 0.80", engineName(engine)) << engine << u"P001"_s << 0.8;
            QTest::addRow("%s: null discount", engineName(engine)) << engine << u"P002"_s << 1.0;
            QTest::addRow("%s: zero discount", engineName(engine)) << engine << u"P003"_s << 1.0;
            QTest::addRow("%s: 0.75", engineName(engine)) << engine << u"P004"_s << 0.75;
            QTest::addRow("%s: unknown vendor", engineName(engine)) << engine << u"P999"_s << 1.0;
        }
    }
    void discount()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, vendor);
        QFETCH(double, factor);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(InitCFCode(), 0);
        // QCOMPARE compares doubles with a small tolerance, so 0.8 and 0.75 need not match to the
        // last bit.
        QCOMPARE(GetPublDiscount(vendor), factor);
    }

    // Blanks of a batch prefix stay; those of a property prefix go. A failing select shows
    // nothing and leaves the error state set.
    void prefixesAndFailure_data() { addEngineRows(); }
    void prefixesAndFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        // The third value is the property prefix, with blanks on both sides, and the fourth the
        // batch prefix, with two in front. '  P ' must load as "P", while '  B' keeps all three
        // characters.
        QVERIFY(execute({u"insert into max_number values ('05', '测试', '  P ', '  B', 4)"_s}));
        QCOMPARE(InitCFCode(), 0);
        QCOMPARE(strGetPropPrefix(u"05"_s), u"P"_s);
        QCOMPARE(strGetBatchPrefix(u"05"_s), u"  B"_s);

        BoxRecorder boxes;
        // The first load succeeded on the same connection, so the failure that follows comes from
        // the missing table alone.
        MissingTable missing(u"publish_sort_wkr"_s);
        QCOMPARE(InitCFCode(), -1);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(g_lErrClass, 1003);
    }

    void periodicals_data() { addEngineRows(); }
    void periodicals()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // Cleared so that hasGrid() can show whether a call loaded anything. The null mode and "1"
        // return 0 without touching the table, so a return of 0 does not by itself mean that
        // publishers are available; "-1" loads them.
        g_arrQKPublTbl = QueryResult();
        QCOMPARE(InitQKPubl(QString()), qint16(0));
        QCOMPARE(InitQKPubl(u"1"_s), qint16(0));
        QVERIFY(!g_arrQKPublTbl.hasGrid()); // other modes load nothing
        QCOMPARE(InitQKPubl(u"-1"_s), qint16(0));
        QCOMPARE(column(g_arrQKPublTbl, 0), (QStringList{u"P003"_s, u"P006"_s}));
        QCOMPARE(g_arrQKPublTbl.fieldCount(), 13);
        QCOMPARE(g_arrQKPublTbl.text(12, 3), u"http://www.p006.example.com"_s);
        QCOMPARE(strGetQKPublName(u"P006"_s), u"外文期刊代理商"_s);
        QCOMPARE(strGetQKPublName(u"P001"_s), u"P001"_s); // a vendor, not a periodical publisher
        QCOMPARE(strGetQKPublCode(u"报刊发行局"_s), u"P003"_s);
        // An unknown name comes back unchanged here, unlike strGetStatTypeCode and strGetClsId,
        // which give an empty string. A caller cannot recognise a miss by testing for empty.
        QCOMPARE(strGetQKPublCode(u"新华书店"_s), u"新华书店"_s);

        QCOMPARE(InitQKFreq(), 0);
        QCOMPARE(g_arrPublFreqTbl.recordCount(), 6);
        QCOMPARE(strGetFreqName(u"03"_s), u"月刊"_s);
        // The number 3 turns into the text "3", which does not match the stored "03", so it falls
        // back to "3" itself. Codes must be passed as text with their leading zero. A null value
        // gives an empty string.
        QCOMPARE(strGetFreqName(QVariant(3)), u"3"_s);
        QCOMPARE(strGetFreqName(QVariant()), QString());

        QCOMPARE(InitMoneyType(), 0);
        QCOMPARE(column(g_arrMoneyTypeTbl, 0), (QStringList{u"CNY"_s, u"EUR"_s, u"JPY"_s, u"USD"_s}));
        QCOMPARE(strGetMoneyName(u"USD"_s), u"美元"_s);
        QCOMPARE(strGetMoneyName(u"GBP"_s), u"GBP"_s); // not in use
    }

    // Two periodical publishers of one name: the first in sequence order is found.
    void sharedPublisherName_data() { addEngineRows(); }
    void sharedPublisherName()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        // Sequence and code order are set against each other: Q1 has sequence 2 and Q2 has
        // sequence 1. Sorting by sequence puts Q2 first, so the shared name resolves to Q2;
        // sorting by code would give Q1.
        QVERIFY(execute({u"insert into publish_busi (publ_code, publ_name) values ('Q1', '期刊社')"_s,
                         u"insert into publish_busi (publ_code, publ_name) values ('Q2', '期刊社')"_s,
                         u"insert into publish_sort values ('Q1', '1', 2)"_s,
                         u"insert into publish_sort values ('Q2', '1', 1)"_s}));
        QCOMPARE(InitQKPubl(u"-1"_s), qint16(0));
        QCOMPARE(strGetQKPublCode(u"期刊社"_s), u"Q2"_s);
    }

    // No engine column and no session: these words do not come from the database, so the look-ups
    // must work before any table is loaded.
    void wordTables_data()
    {
        QTest::addColumn<LookUp>("lookUp");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("word");
        // The explicit LookUp() is needed because the stream operator takes the type of its
        // argument, and a bare function would not match the declared column type.
        QTest::newRow("lend state 1") << LookUp(strGetLendStateName) << u"1"_s << u"借出"_s;
        QTest::newRow("lend state 5") << LookUp(strGetLendStateName) << u"5"_s << u"馆际还回"_s;
        QTest::newRow("unknown lend state gives the code") << LookUp(strGetLendStateName) << u"7"_s << u"7"_s;
        QTest::newRow("deal type 03") << LookUp(strGetDealTypeName) << u"03"_s << u"书刊剔旧"_s;
        // Only the lend states echo an unknown code; the deal types, formats, marc states and
        // statuses give an empty string.
        QTest::newRow("unknown deal type") << LookUp(strGetDealTypeName) << u"06"_s << QString();
        // Formats are case-sensitive: "N" and "c" are known, while "n" is not.
        QTest::newRow("format N reads as CN") << LookUp(strGetMarcFormatName) << u"N"_s << u"CN"_s;
        QTest::newRow("format c") << LookUp(strGetMarcFormatName) << u"c"_s << u"CN规范"_s;
        QTest::newRow("format n is unknown") << LookUp(strGetMarcFormatName) << u"n"_s << QString();
        QTest::newRow("marc state 4") << LookUp(strGetMarcStateName) << u"4"_s << u"审校"_s;
        QTest::newRow("unknown marc state") << LookUp(strGetMarcStateName) << u"5"_s << QString();
        QTest::newRow("status 3C") << LookUp(strGetStatusName) << u"3C"_s << u"停借"_s;
        QTest::newRow("status 46") << LookUp(strGetStatusName) << u"46"_s << u"分馆藏书"_s;
        QTest::newRow("status 3c is unknown") << LookUp(strGetStatusName) << u"3c"_s << QString();
    }
    void wordTables()
    {
        QFETCH(LookUp, lookUp);
        QFETCH(QString, code);
        QFETCH(QString, word);
        QCOMPARE(lookUp(code), word);
    }

    void shelfStatus_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("onShelf");
        // The shelf codes are 33, 3C and the run from 41 to 46.
        for (const char *code : {"33", "3C", "41", "42", "43", "44", "45", "46"})
            QTest::newRow(code) << QString::fromLatin1(code) << true;
        // Chosen close to the valid codes: "3c" differs in case, "3B" and "47" lie just outside,
        // and the empty string must give false as well.
        for (const char *code : {"3c", "11", "38", "3B", "47", ""})
            QTest::addRow("not %s", code) << QString::fromLatin1(code) << false;
    }
    void shelfStatus()
    {
        QFETCH(QString, code);
        QFETCH(bool, onShelf);
        QCOMPARE(IsShelfStatus(code), onShelf);
    }
};

RAVSTAT_TEST(TestCodeTables);
#include "tst_codetables.moc"
