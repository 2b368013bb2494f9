#include "core/LibError.h"
#include "core/LibMarcStorage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/DbTestSupport.h"
#include "marc/BMMarcRead.h"
#include "platform/text/CodePage.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

void clearErrorState()
{
    g_lErrClass = 0;
    g_lErrNumber = 0;
    g_strErrDescription.clear();
    g_strErrProc.clear();
}

// The record of three fields worked out by hand in tst_marcparse, as the database holds it:
// Unicode text, with a CR LF in place of "C8" and no record terminator. 97 bytes in code
// page 936 once the terminator is added.
const QString LEADER = u"00000nam0 2200061   450 "_s;
const QString DIRECTORY = u"001001100000200001700011690000700028\x1e"_s;
const QString FIELDS = u"0000000001\x1e" "1 \x1f" "a统计学\x1f" "f张三\x1e" "  \x1f" "a\r\n\x1e"_s;

} // namespace

class TestMarcRead : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearErrorState(); }
    void cleanup()
    {
        g_oraDatabase.reset();
        g_bWideMarc = false;
    }

    void recordInPieces_data() { addEngineRows(); }
    void recordInPieces()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type, doc_type_code, lang_code, "
                    "country_code, marc_use_flag, cata_oper, cata_date, create_oper, create_date, "
                    "opac_flag, catalog_level) VALUES ('0000000001', 'C', 'a', 'chi', 'CN', '1', "
                    "'0001', '2024-03-05', '00021', '2024-03-01', NULL, '2')"_s));
        // the second row first: the pieces come in data_serial order, a null piece adds nothing
        const QString text = LEADER + DIRECTORY + FIELDS;
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc_data VALUES ('0000000001', 2, '"_s + text.mid(70)
                    + u"', NULL, NULL)"_s));
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc_data VALUES ('0000000001', 1, '"_s + text.left(30)
                    + u"', NULL, '"_s + text.mid(30, 40) + u"')"_s));

        const MarcRecord record = BM_ReadMarc(u"0000000001"_s);
        QCOMPARE(g_nRetCode, qint16(0));
        QCOMPARE(g_lErrClass, 0);
        QCOMPARE(g_strSQL, u"SELECT * FROM marc_data WHERE marc_rec_no='0000000001' ORDER BY data_serial"_s);
        QCOMPARE(record.marc_rec_no, u"0000000001"_s);
        QCOMPARE(record.marc_type.text(), u"C"_s);
        QCOMPARE(record.doc_type_code.text(), u"a "_s);
        QCOMPARE(record.lang_code.text(), u"chi"_s);
        QCOMPARE(record.country_code.text(), u"CN"_s);
        QCOMPARE(record.marc_use_flag.text(), u"1"_s);
        QCOMPARE(record.cata_oper.text(), u"0001"_s);
        QCOMPARE(record.cata_date.text(), u"2024-03-05"_s);
        QCOMPARE(record.create_oper.text(), u"0002"_s); // cut to its four characters
        QCOMPARE(record.create_date.text(), u"2024-03-01"_s);
        QCOMPARE(record.opac_flag.text(), u" "_s);
        QCOMPARE(record.catalog_level.text(), u"2"_s);
        QCOMPARE(record.leader.text(), u"00097nam0 2200061   450 "_s);
        QCOMPARE(record.field_count, qint16(3));
        QCOMPARE(record.directory.size(), 4);
        QCOMPARE(record.directory.at(1).tag.text(), u"200"_s);
        QCOMPARE(record.directory.at(2).start, 28);
        QCOMPARE(record.data,
                 platform::text::toGbk(u"0000000001\x1e" "1 \x1f" "a统计学\x1f" "f张三\x1e" "  \x1f" "a  \x1e\x1d"_s));
    }

    // Records read together come out as each read alone: one in pieces, one without text,
    // one not in the library, a number asked twice.
    void recordsTogether_data() { addEngineRows(); }
    void recordsTogether()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        const QString text = LEADER + DIRECTORY + FIELDS;
        const QStringList rows = {
            u"INSERT INTO marc (marc_rec_no, marc_type, lang_code) VALUES ('0000000001', 'C', 'chi')"_s,
            u"INSERT INTO marc (marc_rec_no, marc_type) VALUES ('0000000002', 'U')"_s,
            u"INSERT INTO marc_data VALUES ('0000000001', 2, '"_s + text.mid(40) + u"', NULL, NULL)"_s,
            u"INSERT INTO marc_data VALUES ('0000000001', 1, '"_s + text.left(40) + u"', NULL, NULL)"_s};
        for (const QString &sql : rows)
            QVERIFY(execute(*g_oraDatabase, sql));
        const QStringList numbers = {u"0000000001"_s, u"0000000002"_s, u"0000000009"_s, u"0000000001"_s};
        const QHash<QString, MarcRecord> together = BM_ReadMarcs(numbers);
        QCOMPARE(together.size(), 3);
        for (const QString &number : numbers)
            QCOMPARE(together.value(number), BM_ReadMarc(number));
        QCOMPARE(together.value(u"0000000001"_s).field_count, qint16(3));
        QCOMPARE(g_lErrClass, 0);
    }

    void emptyRecords_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("marcData");
        for (Engine engine : testEngines()) {
            const char *name = engineName(engine);
            QTest::addRow("%s, no text rows", name) << engine << QString();
            QTest::addRow("%s, only null pieces", name)
                << engine << u"INSERT INTO marc_data VALUES ('0000000001', 1, NULL, NULL, NULL)"_s;
        }
    }
    void emptyRecords()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, marcData);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type) VALUES ('0000000001', 'C')"_s));
        if (!marcData.isEmpty())
            QVERIFY(execute(*g_oraDatabase, marcData));
        QCOMPARE(BM_ReadMarc(u"0000000001"_s), MarcRecord());
        QCOMPARE(g_nRetCode, qint16(0));
        // a number that is not in marc reads the same way
        QCOMPARE(BM_ReadMarc(u"0000000009"_s), MarcRecord());
    }

    void brokenTextKeepsOnlyTheNumber_data() { addEngineRows(); }
    void brokenTextKeepsOnlyTheNumber()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type) VALUES ('0000000001', 'C')"_s));
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc_data VALUES ('0000000001', 1, '00000nam0 2299999   450 ', NULL, NULL)"_s));
        MarcRecord expected;
        expected.marc_rec_no = u"0000000001"_s;
        QCOMPARE(BM_ReadMarc(u"0000000001"_s), expected);
        QCOMPARE(g_nRetCode, qint16(0));
        QCOMPARE(g_lErrClass, 0);
    }

    void headerSelectFails_data() { addEngineRows(); }
    void headerSelectFails()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openFreshDatabase(engine); // no tables at all
        QVERIFY(g_oraDatabase);
        QCOMPARE(BM_ReadMarc(u"0000000001"_s), MarcRecord());
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(g_lErrClass, ERR_CLASS_SELECT);
        QCOMPARE(g_lErrNumber, 942);
        QVERIFY(g_strSQL.contains(u" FROM marc WHERE marc_rec_no='0000000001'"_s));
    }

    void textSelectFails_data() { addEngineRows(); }
    void textSelectFails()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openFreshDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"CREATE TABLE marc (marc_rec_no TEXT, marc_type TEXT, doc_type_code TEXT, "
                    "lang_code TEXT, country_code TEXT, marc_use_flag TEXT, cata_oper TEXT, "
                    "cata_date TEXT, create_oper TEXT, create_date TEXT, opac_flag TEXT, "
                    "catalog_level TEXT)"_s));
        MarcRecord expected;
        expected.marc_rec_no = u"0000000001"_s;
        QCOMPARE(BM_ReadMarc(u"0000000001"_s), expected);
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(g_lErrClass, ERR_CLASS_SELECT);
        QCOMPARE(g_lErrNumber, 942);
        QCOMPARE(g_strErrProc, u"BM_ReadMarc"_s);
    }

    // Our engines have no DUMP function: a session that took its storage for wide fails the
    // text select as a select failure and keeps only the number.
    void wideStorageWithoutDump_data() { addEngineRows(); }
    void wideStorageWithoutDump()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"INSERT INTO marc (marc_rec_no, marc_type) VALUES ('0000000001', 'C')"_s));
        g_bWideMarc = true;
        MarcRecord expected;
        expected.marc_rec_no = u"0000000001"_s;
        QCOMPARE(BM_ReadMarc(u"0000000001"_s), expected);
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(g_lErrClass, ERR_CLASS_SELECT);
        QCOMPARE(g_strErrProc, u"LIB_DB_Select"_s);
        QVERIFY(g_strSQL.startsWith(u"SELECT dump(substr(marc01,1,500),16),dump(substr(marc01,501,500),16),"_s));
        QVERIFY(g_strSQL.endsWith(u"dump(substr(marc03,1501),16) FROM marc_data WHERE marc_rec_no='0000000001' ORDER BY data_serial"_s));
    }

    void storageProbe_data() { addEngineRows(); }
    void storageProbe()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QCOMPARE(BM_GetIdxContMaxLen(), qint16(60));
        const std::optional<bool> wide = BM_IsWideMarcColumn();
        QCOMPARE(g_strSQL, u"select marc03 from marc_data where rownum=1"_s);
        QVERIFY(wide.has_value());
        QCOMPARE(*wide, false);
    }

    void storageProbeFails_data() { addEngineRows(); }
    void storageProbeFails()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openFreshDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(!BM_IsWideMarcColumn().has_value());
        QVERIFY(g_oraDatabase->lastServerErrText().startsWith(u"ORA-"_s));
    }
};

RAVSTAT_TEST(TestMarcRead);
#include "tst_marcread.moc"
