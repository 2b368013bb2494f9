/*
 * Exercises reading text columns as SQL DUMP output and turning that output back into characters.
 * Table-driven cases cover the pure steps: dump text to string, rewriting a select list so that
 * text columns are wrapped in dump(...,16), and decoding the wrapped columns of a result. Two
 * further tests run whole selects on a database, where the global g_bWideMarc decides whether the
 * statement is rewritten. Those two share the global connection, so each opens it first and
 * releases it at its end.
 */
#include "core/LibError.h"
#include "core/LibMarcSelect.h"
#include "core/LibMarcStorage.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/DbTestSupport.h"
#include "platform/db/Database.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// The error globals outlive a single test, so they are reset before a call whose failure is
// checked. A value left by an earlier test could otherwise pass for the new one.
void clearErrorState()
{
    g_lErrClass = 0;
    g_lErrNumber = 0;
    g_strErrDescription.clear();
    g_strErrProc.clear();
}

// A record whose author happens to look like a DUMP text.
bool connectWithRecord(Engine engine)
{
    g_oraDatabase = openSchemaDatabase(engine);
    // The && skips the insert when no database was opened; the caller's QVERIFY then ends the
    // test.
    return g_oraDatabase
        && g_oraDatabase->executeSql(u"INSERT INTO marc (marc_rec_no, m_title, m_author) VALUES "
                                     "('0000000001', '统计学', 'Typ=1 Len=2: 0,41')"_s);
}

QString cells(const QueryResult &result)
{
    QStringList texts;
    for (int row = 0; row < result.rowCount(); ++row) {
        // fieldCount() is used as the last field index, hence the <=, while rowCount() is an
        // exclusive bound.
        for (int field = 0; field <= result.fieldCount(); ++field)
            texts.append(result.text(field, row));
    }
    return texts.join(u'|');
}

} // namespace

class TestLibMarcSelect : public QObject
{
    Q_OBJECT

private slots:
    void dumpToBytes_data()
    {
        QTest::addColumn<QString>("dump");
        QTest::addColumn<QString>("expected");
        // Byte values are hexadecimal and pair up high byte first: 0,41 gives U+0041 and 4e,2d
        // gives U+4E2D.
        QTest::newRow("two characters") << u"Typ=1 Len=4: 0,41,4e,2d"_s << u"A\u4E2D"_s;
        QTest::newRow("character set named")
            << u"Typ=1 Len=4 CharacterSet=AL16UTF16: 4e,2d,65,87"_s << u"中文"_s;
        QTest::newRow("one-digit values") << u"Typ=1 Len=2: 0,9"_s << u"\t"_s;
        // The unpaired 4e becomes the high byte of a last character with low byte 0, so U+4E00 is
        // expected.
        QTest::newRow("odd count: last low byte 0") << u"Typ=1 Len=3: 0,41,4e"_s << u"A\u4E00"_s;
        QTest::newRow("no colon") << u"0,41"_s << u"A"_s;
        // zz is not hexadecimal and 100 is 256, too large for a byte. With both dropped, 0 and 41
        // form one pair.
        QTest::newRow("not a byte skipped") << u"Typ=1 Len=2: 0,zz,41,100"_s << u"A"_s;
        QTest::newRow("NULL") << u"NULL"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("nothing after the colon") << u"Typ=1 Len=0: "_s << QString();
    }
    void dumpToBytes()
    {
        QFETCH(QString, dump);
        QFETCH(QString, expected);
        QCOMPARE(BM_DumpToBytes(dump), expected);
    }

    void wrapMarcColumns_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The list is upper-cased and its text columns wrapped, while everything after FROM keeps
        // its case. The expected strings include the exact blanks around each dump() and after
        // FROM.
        QTest::newRow("two heading columns")
            << u"SELECT marc.m_title, marc.m_author FROM marc WHERE marc_rec_no = 1"_s
            << u"SELECT  dump(MARC.M_TITLE,16) , dump(MARC.M_AUTHOR,16)  FROM  marc WHERE marc_rec_no = 1"_s;
        QTest::newRow("keywords in a literal stay as written")
            << u"select m_title, marc_rec_no from marc where m_title = 'select from distinct'"_s
            << u"SELECT  dump(M_TITLE,16) ,MARC_REC_NO FROM  marc where m_title = 'select from distinct'"_s;
        QTest::newRow("distinct list")
            << u"select distinct m_publisher from marc"_s
            << u"SELECT  DISTINCT  dump(M_PUBLISHER,16)  FROM  marc"_s;
        // The DISTINCT belongs to the inner select, so the outer list must not gain one.
        QTest::newRow("distinct only in a sub-query after FROM")
            << u"select m_title from marc where marc_rec_no in (select distinct marc_rec_no from marc_idx)"_s
            << u"SELECT  dump(M_TITLE,16)  FROM  marc where marc_rec_no in (select distinct marc_rec_no from marc_idx)"_s;
        // Commas inside parentheses do not end an item, so the whole call is wrapped once and not
        // cut at its arguments.
        QTest::newRow("functions of several arguments")
            << u"select substr(m_title,1,10), nvl(m_author,'无名') from marc"_s
            << u"SELECT  dump(SUBSTR(M_TITLE,1,10),16) , dump(NVL(M_AUTHOR,'无名'),16)  FROM  marc"_s;
        // The FROM inside the parentheses must not end the outer list. The sub-query stays a
        // single unwrapped item, and m_title after it is still found.
        QTest::newRow("sub-query with its own FROM in the list")
            << u"select (select count(*) from item i where i.marc_rec_no = m.marc_rec_no) n, m.m_title from marc m"_s
            << u"SELECT (SELECT COUNT(*) FROM ITEM I WHERE I.MARC_REC_NO = M.MARC_REC_NO) N, dump(M.M_TITLE,16)  FROM  marc m"_s;
        QTest::newRow("literal in an item keeps its case")
            << u"select 'Abc' x, m_isbn from marc"_s
            << u"SELECT 'Abc' X, dump(M_ISBN,16)  FROM  marc"_s;
        QTest::newRow("Chinese column names")
            << u"select 题名, 出版年 from tmp_list"_s
            << u"SELECT  dump(题名,16) , dump(出版年,16)  FROM  tmp_list"_s;
        QTest::newRow("hint kept as written")
            << u"SELECT /*+ INDEX(marc) */ marc_rec_no, m_title FROM marc"_s
            << u"SELECT /*+ INDEX(marc) */ MARC_REC_NO, dump(M_TITLE,16)  FROM  marc"_s;
        QTest::newRow("name that contains M_SEE")
            << u"select m_seealso, m_heading from marc"_s
            << u"SELECT  dump(M_SEEALSO,16) , dump(M_HEADING,16)  FROM  marc"_s;
        QTest::newRow("empty item kept, the server rejects it")
            << u"select a,,m_title from marc"_s << u"SELECT A,, dump(M_TITLE,16)  FROM  marc"_s;
        // Without a FROM outside literals there is no list to rewrite, and the statement comes
        // back unchanged, case included.
        QTest::newRow("no FROM") << u"select 1"_s << u"select 1"_s;
        QTest::newRow("not a select")
            << u"update marc set m_title = 'a'"_s << u"update marc set m_title = 'a'"_s;
        QTest::newRow("FROM only inside a literal")
            << u"select 'from' m_title"_s << u"select 'from' m_title"_s;
    }
    void wrapMarcColumns()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(LIB_WrapMarcColumns(sql), expected);
    }

    void decodeDumpColumns()
    {
        QueryResult result = dumpedRows();
        // The statement's items are matched to the result's fields by position: the second item is
        // a dump, so only field 1 is decoded. In text(field, row) the first record is row 2, and
        // the NULL dump in row 3 becomes an empty string.
        LIB_DecodeDumpColumns(u"SELECT marc_rec_no, dump(m_title,16), m_author FROM marc"_s, result);
        QCOMPARE(result.text(0, 2), u"0000000001"_s);
        QCOMPARE(result.text(1, 2), u"中文"_s);
        QCOMPARE(result.text(1, 3), QString());
        // a column that is not a dump is left alone, whatever its values start with
        QCOMPARE(result.text(2, 2), u"Typ=1 Len=2: 0,41"_s);
        QCOMPARE(result.fieldName(1), u"DUMP(M_TITLE,16)"_s);
    }

    void decodeNothingWithoutOneItemPerField()
    {
        QueryResult result = dumpedRows();
        // One item, *, stands for three fields, so positions cannot be matched and the dump text
        // must survive as it is.
        LIB_DecodeDumpColumns(u"SELECT * FROM marc"_s, result);
        QCOMPARE(result.text(1, 2), u"Typ=1 Len=4: 4e,2d,65,87"_s);
    }

    // Narrow storage: both behave as LIB_DB_Select, and the statement stays as it was.
    void narrowStorage_data() { addEngineRows(); }
    void narrowStorage()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectWithRecord(engine));
        g_bWideMarc = false;
        const QString sql = u"select marc_rec_no, m_title, m_author from marc"_s;
        QueryResult plain;
        QCOMPARE(LIB_DB_Select(sql, plain), 0);
        QCOMPARE(plain.text(2, 2), u"Typ=1 Len=2: 0,41"_s);

        // A copy is passed because LIB_DB_SelectMarc can rewrite its argument, and the original is
        // needed for the comparison below.
        QString marcSql = sql;
        QueryResult marc;
        QCOMPARE(LIB_DB_SelectMarc(marcSql, marc), 0);
        QCOMPARE(marcSql, sql);
        QCOMPARE(cells(marc), cells(plain));
        QueryResult dump;
        QCOMPARE(LIB_DB_SelectDump(sql, dump), 0);
        QCOMPARE(cells(dump), cells(plain));
        g_oraDatabase.reset();
    }

    // Wide storage on an engine without DUMP: the rewritten statement is left in the caller's
    // variable and fails as a select, the result keeping its value.
    void wideStorageFailure_data() { addEngineRows(); }
    void wideStorageFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectWithRecord(engine));
        clearErrorState();
        g_bWideMarc = true;
        g_strSQL = u"select marc_rec_no, m_title from marc"_s;
        // The result is filled beforehand so that the check after the failed select can tell an
        // untouched result from a cleared one.
        QueryResult result = dumpedRows();
        const QString before = cells(result);
        QCOMPARE(LIB_DB_SelectMarc(g_strSQL, result), -1);
        QCOMPARE(g_strSQL, u"SELECT MARC_REC_NO, dump(M_TITLE,16)  FROM  marc"_s);
        QCOMPARE(cells(result), before);
        QCOMPARE(g_lErrClass, ERR_CLASS_SELECT);
        // The error names the plain select, not the LIB_DB_SelectMarc that was called.
        QCOMPARE(g_strErrProc, u"LIB_DB_Select"_s);
        g_bWideMarc = false;
        g_oraDatabase.reset();
    }

private:
    // Plain private and not a slot, so Qt Test does not run it as a test. It builds three fields
    // and two records: a dumped title, and an author that merely looks like a dump.
    static QueryResult dumpedRows()
    {
        QueryResult result(2, 3);
        result.setField(0, u"MARC_REC_NO"_s, platform::db::TypeText);
        result.setField(1, u"DUMP(M_TITLE,16)"_s, platform::db::TypeText);
        result.setField(2, u"M_AUTHOR"_s, platform::db::TypeText);
        result.setTextColumn(0, {u"0000000001"_s, u"0000000002"_s});
        result.setTextColumn(1, {u"Typ=1 Len=4: 4e,2d,65,87"_s, u"NULL"_s});
        result.setTextColumn(2, {u"Typ=1 Len=2: 0,41"_s, QString()});
        return result;
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
RAVSTAT_TEST(TestLibMarcSelect);
#include "tst_libmarcselect.moc"
