// The circulation settings loaded at login: the reader captions from "LT_reader.ini", the
// reader search's choice lists, the credit types and the limit names.

#include "CodesTestSupport.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibConfig.h"
#include "core/LibError.h"
#include "core/LibSession.h"
#include "db/demo/DemoContext.h"
#include "platform/text/CodePage.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

// Collects the first field of every record; record 1 is read at row 2.
QStringList column(const QueryResult &table)
{
    QStringList values;
    for (int r = 1; r <= table.recordCount(); ++r)
        values << table.text(0, r + 1);
    return values;
}

} // namespace

// The folder belongs to the test object and is shared by all its tests, so a caption file written
// by one is still there for the next unless it is removed.
class TestReaderLists : public QObject
{
    Q_OBJECT

    LogFolder m_folder; // the program folder: its CFG/LT holds the captions

    bool writeCaptions(const QString &text)
    {
        // The folder is created before the file is opened, and each step runs only if the one
        // before succeeded. Truncating drops the captions of an earlier call. An empty text counts
        // as a failure, since zero bytes are written. The file closes on return, so its contents
        // are on disk before the loader reads them.
        const QString folder = m_folder.path() + u"/CFG/LT"_s;
        QFile file(folder + u"/LT_reader.ini"_s);
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(platform::text::toGbk(text)) > 0;
    }

private slots:
    void init()
    {
        clearErrorState();
        // The loader leaves the caption of a missing key alone, so captions from an earlier test
        // would otherwise show through.
        g_arrReaderCaptions.fill(QString());
        g_arrReaderCertCaptions.fill(QString());
    }
    void cleanup() { g_oraDatabase.reset(); }

    // A missing key and an empty value leave the caption as it was.
    void captions()
    {
        // The three digits before the R are the array index: "002R" fills entry 2. Reader captions
        // are read up to 033 and certificate captions up to 007; 034R and 008R are present to
        // prove that the loader stops there. Key 001R is left out and 003R is empty.
        QVERIFY(writeCaptions(u"[读者]\r\n000R=证件号\r\n002R=姓名\r\n003R=\r\n033R=备注\r\n034R=不读\r\n"
                              "[读者证件]\r\n000R=条码号\r\n007R=押金\r\n008R=不读\r\n"_s));
        // A caption set beforehand makes the empty 003R visible: had the loader stored the empty
        // value, this text would be gone.
        g_arrReaderCaptions[3] = u"旧标题"_s;
        QCOMPARE(LoadReaderFieldCaptions(), qint16(0));
        QCOMPARE(g_arrReaderCaptions[0], u"证件号"_s);
        QCOMPARE(g_arrReaderCaptions[1], QString());
        QCOMPARE(g_arrReaderCaptions[2], u"姓名"_s);
        QCOMPARE(g_arrReaderCaptions[3], u"旧标题"_s);
        QCOMPARE(g_arrReaderCaptions[33], u"备注"_s);
        QCOMPARE(g_arrReaderCaptions[34], QString());
        QCOMPARE(g_arrReaderCertCaptions[0], u"条码号"_s);
        QCOMPARE(g_arrReaderCertCaptions[7], u"押金"_s);
        QCOMPARE(g_arrReaderCertCaptions[8], QString());
    }

    void captionsWithoutFile()
    {
        // Deletes what captions() may have written. The result is not checked, because a file that
        // does not exist serves equally well. The load still returns 0, so a missing caption file
        // is no error.
        QFile::remove(m_folder.path() + u"/CFG/LT/LT_reader.ini"_s);
        QCOMPARE(LoadReaderFieldCaptions(), qint16(0));
        QCOMPARE(g_arrReaderCaptions[0], QString());
    }

    // The demo's lists are the distinct non-blank values of the reader columns; a type
    // without values gives a list without records.
    void choiceLists_data() { addEngineRows(); }
    void choiceLists()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(emptyLibrary(engine)));
        // The three readers cover the cases: a repeated value, nulls, and values made of one or
        // two blanks. The column duty has nothing but nulls and blanks, so its list must come out
        // empty.
        QVERIFY(execute({
            u"insert into reader (cert_id, code01, occupation, duty, position, dept) values ('R1', '2023级', '工程师', NULL, '主任', '文学院')"_s,
            u"insert into reader (cert_id, code01, occupation, duty, position, dept) values ('R2', '2021级', '教师', NULL, NULL, ' ')"_s,
            u"insert into reader (cert_id, code01, occupation, duty, position, dept) values ('R3', '2023级', '工程师', '  ', '馆长', '计算机学院')"_s,
        }));
        db::demo::DemoOptions options;
        // The context works on the session's own database, so the lists are written where
        // LoadItemLists will read them. They are derived from the readers, which therefore have to
        // be inserted first.
        db::demo::DemoContext context{*g_oraDatabase, options, QString(), QString()};
        QVERIFY2(db::demo::writeChoiceLists(context), qPrintable(context.error));

        QCOMPARE(LoadItemLists(), 0);
        // Two readers share the 2023 value, which is listed once and after 2021. The values of
        // each list follow code point order, as in the other lists below.
        QCOMPARE(column(g_arrItemList11), (QStringList{u"2021级"_s, u"2023级"_s}));
        QCOMPARE(column(g_arrItemList12), (QStringList{u"工程师"_s, u"教师"_s}));
        // A list without values is still a loaded table: it has a grid but zero records.
        QVERIFY(g_arrItemList13.hasGrid());
        QCOMPARE(g_arrItemList13.recordCount(), 0);
        QCOMPARE(column(g_arrItemList14), (QStringList{u"主任"_s, u"馆长"_s}));
        QCOMPARE(column(g_arrItemList15), (QStringList{u"文学院"_s, u"计算机学院"_s}));
        QCOMPARE(g_arrItemList15.fieldName(0), u"ITEMCONTENT"_s);
    }

    void choiceListFailure_data() { addEngineRows(); }
    void choiceListFailure()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // Cleared so that the last check can tell a failed load from rows left by an earlier test.
        g_arrItemList11 = QueryResult();
        BoxRecorder boxes;
        MissingTable missing(u"tmp_itemlist"_s);
        QCOMPARE(LoadItemLists(), -1);
        QCOMPARE(boxes.texts(), QStringList{u"数据库操作失败，详细信息已写入日志文件。"_s});
        QVERIFY(!g_arrItemList11.hasGrid());
    }

    void creditTypes_data() { addEngineRows(); }
    void creditTypes()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectSession(tinyLibrary(engine)));
        QCOMPARE(LoadCreditTypes(), 0);
        QCOMPARE(column(g_arrCreditTypes), (QStringList{u"01"_s, u"02"_s, u"03"_s, u"04"_s}));
        QCOMPARE(g_arrCreditTypes.fieldCount(), 5);
        // Row 3 is the second record, "02", and field 3 holds its value. A negative number must
        // keep its sign when read.
        QCOMPARE(g_arrCreditTypes.number(3, 3), -2.0);

        BoxRecorder boxes;
        MissingTable missing(u"reader_credit_type"_s);
        // A failed load reports once and keeps the four rows loaded before. The vendor list at a
        // repeated login behaves the other way and is emptied.
        QCOMPARE(LoadCreditTypes(), -1);
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(g_arrCreditTypes.recordCount(), 4); // the previous rows stay
    }

    // Limit names follow the rule from code to name: "02" is found, "03" is not among the limit
    // types in use and comes back as the code, and an empty code stays empty.
    void limitNames_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: in the table", engineName(engine)) << engine << u"02"_s << u"禁止借阅"_s;
            QTest::addRow("%s: not in use", engineName(engine)) << engine << u"03"_s << u"03"_s;
            QTest::addRow("%s: empty", engineName(engine)) << engine << QString() << QString();
        }
    }
    void limitNames()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QVERIFY(connectSession(tinyLibrary(engine)));
        // GetLimitTypeName depends on the limit types, the last of the tables that InitBaseCode
        // loads.
        QCOMPARE(InitBaseCode(), 0);
        QCOMPARE(GetLimitTypeName(code), name);
    }
};

RAVSTAT_TEST(TestReaderLists);
#include "tst_readerlists.moc"
