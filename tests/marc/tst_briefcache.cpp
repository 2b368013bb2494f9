/*
 * Checks that brief records are loaded from the marc table into a cache, found there by record
 * number and read field by field. The tests talk to the code through globals: the database, the
 * cache, the last SQL text, the return code and the error class. A loading test opens a schema
 * database for the engine of its data row, inserts two records and then loads, in that order. The
 * cache and error class are cleared before each test and the database is dropped after it, so no
 * test sees another's records.
 */
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/DbTestSupport.h"
#include "marc/BMBriefCache.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// The first record fills each column the cache reads, with two trailing blanks in the title that
// must be gone after loading. The second leaves most columns null to show that they arrive as
// empty texts.
bool insertRecords()
{
    return execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type, doc_type_code, lang_code, country_code, "
               "marc_use_flag, m_call_no, m_title, m_author, m_publisher, m_pub_year, m_isbn) VALUES "
               "('0000000001', 'C', 'a', 'chi', 'CN', '1', 'TP311/12', '统计学  ', '张三', "
               "'科学出版社', '2024', '978-7-03-012345-6')"_s)
        && execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type, doc_type_code, m_title) VALUES "
               "('0000000002', 'U', 'b', 'Statistics')"_s);
}

// Fields beyond the given texts keep their default, so the second record can be written with eight
// texts.
BriefRecord entry(const QStringList &texts)
{
    BriefRecord record;
    for (int i = 0; i < texts.size(); ++i)
        record[i] = texts.at(i);
    return record;
}

} // namespace

class TestBriefCache : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_arrBriefCache.clear();
        g_lErrClass = 0;
    }
    void cleanup() { g_oraDatabase.reset(); }

    void loadAndFind_data() { addEngineRows(); }
    void loadAndFind()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(insertRecords());

        // one number missing, one given twice
        BM_LoadBriefRecords(u"'0000000002','0000000009','0000000001','0000000002'"_s);
        QCOMPARE(g_nRetCode, qint16(0));
        QCOMPARE(g_strSQL,
                 u"SELECT /*+ INDEX(marc) */  MARC_REC_NO,DOC_TYPE_CODE,MARC_TYPE,LANG_CODE,"
                 "COUNTRY_CODE,M_CALL_NO,M_TITLE,M_AUTHOR,M_PUBLISHER,M_PUB_YEAR,M_ISBN,MARC_USE_FLAG "
                 "FROM marc WHERE marc_rec_no in ('0000000002','0000000009','0000000001','0000000002')"_s);
        // Two rows and one empty closing entry: the missing number adds nothing, and IN matches a
        // row once however often its number is listed.
        QCOMPARE(g_arrBriefCache.size(), 3);
        QCOMPARE(g_arrBriefCache.last(), BriefRecord());

        const qint32 first = BM_FindBriefRecord(u"0000000001"_s);
        const qint32 second = BM_FindBriefRecord(u"0000000002"_s);
        // The query has no ORDER BY, so either record may come first; the second check then holds
        // for 0 and 1 alike.
        QVERIFY(first >= 0 && first < 2);
        QCOMPARE(second, 1 - first);
        // The order differs from the SELECT: MARC_USE_FLAG, selected last, is field 2, and
        // MARC_TYPE moves to field 3.
        QCOMPARE(g_arrBriefCache.at(first),
                 entry({u"0000000001"_s, u"a"_s, u"1"_s, u"C"_s, u"chi"_s, u"CN"_s, u"TP311/12"_s,
                        u"统计学"_s, u"张三"_s, u"科学出版社"_s, u"2024"_s, u"978-7-03-012345-6"_s}));
        QCOMPARE(g_arrBriefCache.at(second),
                 entry({u"0000000002"_s, u"b"_s, QString(), u"U"_s, QString(), QString(), QString(),
                        u"Statistics"_s}));
        QCOMPARE(BM_BriefRecordText(second, 7), u"Statistics"_s);
    }

    void missFindsNothing_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("number");
        for (Engine engine : testEngines()) {
            const char *name = engineName(engine);
            QTest::addRow("%s, leading zero dropped", name) << engine << u"000000001"_s;
            QTest::addRow("%s, trailing blank", name) << engine << u"0000000001 "_s;
            QTest::addRow("%s, not loaded", name) << engine << u"0000000002"_s;
            // The closing entry at index 1 has an empty number too, but an empty search must not
            // find it.
            QTest::addRow("%s, empty", name) << engine << QString();
        }
    }
    void missFindsNothing()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, number);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(insertRecords());
        BM_LoadBriefRecords(u" SELECT marc_rec_no FROM marc WHERE marc_rec_no = '0000000001'"_s);
        QCOMPARE(g_arrBriefCache.size(), 2);
        const qint32 index = BM_FindBriefRecord(number);
        QCOMPARE(index, -1);
        // The -1 of a failed search can be passed straight on as an index and gives an empty text
        // for each field.
        for (int field = 0; field < 12; ++field)
            QCOMPARE(BM_BriefRecordText(index, field), QString());
    }

    void failedLoadKeepsCache_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("list");
        for (Engine engine : testEngines()) {
            const char *name = engineName(engine);
            QTest::addRow("%s, subquery over no table", name) << engine << u"SELECT marc_rec_no FROM nothing"_s;
            QTest::addRow("%s, malformed list", name) << engine << u"'0000000001',"_s;
        }
    }
    void failedLoadKeepsCache()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, list);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(insertRecords());
        BM_LoadBriefRecords(u"'0000000001'"_s);
        // Kept as a copy, since the failing load works on the global list itself.
        const QList<BriefRecord> loaded = g_arrBriefCache;
        QCOMPARE(loaded.size(), 2);

        BoxRecorder boxes;
        BM_LoadBriefRecords(list);
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(boxes.boxes().size(), 1); // reported
        QCOMPARE(g_lErrClass, 0);          // and the state cleared by the reporter
        QCOMPARE(g_arrBriefCache, loaded);
        QCOMPARE(BM_FindBriefRecord(u"0000000001"_s), 0);
    }

    // No database is opened here: searching and reading use the cache alone, and index 0 of an
    // empty cache gives an empty text.
    void nothingLoaded()
    {
        QCOMPARE(BM_FindBriefRecord(u"0000000001"_s), -1);
        QCOMPARE(BM_BriefRecordText(0, 0), QString());
    }
};

RAVSTAT_TEST(TestBriefCache);
#include "tst_briefcache.moc"
