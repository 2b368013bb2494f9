/*
 * Covers the way from configuration to search term: loading search groups, display items, title
 * fields and stop words from the database and labels and routes from ini files, then normalizing
 * terms and writing them as SQL literals. Loading tests run once per database engine. They first
 * create the parameter folder and write its files, then open the schema and insert rows, and call
 * the loader last. The results land in globals, which the term tests fill by hand instead; init()
 * empties the tables before each data row.
 */
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/DbTestSupport.h"
#include "marc/BMMarcIdxPara.h"
#include "marc/BMSearchRoutes.h"
#include "marc/BMSearchTerm.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// Stops at the first statement that fails. g_oraDatabase must be open before the call, since it is
// dereferenced here.
bool runAll(const QStringList &statements)
{
    for (const QString &sql : statements) {
        if (!execute(*g_oraDatabase, sql))
            return false;
    }
    return true;
}

// CNMARC has three search groups and one display item, USMARC one group of its own.
const QStringList CONFIGURATION = {
    u"INSERT INTO marc_idx_para VALUES ('03', '责任者', 0, '200f,701a', '0', '0')"_s,
    u"INSERT INTO marc_idx_para VALUES ('02', '题名', 1, '200a,517a', '0', '0')"_s,
    u"INSERT INTO marc_idx_para VALUES ('10', '丛编', 1, '225a', '0', '0')"_s,
    u"INSERT INTO marc_idx_para VALUES ('12', '统一题名', 1, '240a', '1', '0')"_s,
    u"INSERT INTO marc_idx_para VALUES ('02', '题名', 0, '200a', '0', '1')"_s,
    u"INSERT INTO title_field VALUES ('200e', '0', 2)"_s,
    u"INSERT INTO title_field VALUES ('200a', '0', 1)"_s,
    u"INSERT INTO title_field VALUES ('245a', '1', 1)"_s,
    u"INSERT INTO stopword VALUES (':-', 4)"_s,
    u"INSERT INTO stopword VALUES ('THE,AN', 1)"_s,
    u"INSERT INTO stopword VALUES (',.', 3)"_s,
    u"INSERT INTO stopword VALUES ('(,)', 2)"_s,
};

// Returns void because QVERIFY leaves the function with a plain return. The file is closed on
// return, so the loader reads the whole text.
void writeGbk(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(platform::text::toGbk(text));
}

QString baseParam()
{
    return LIB_GetSysVar(17).toString();
}

// The slot is the stopword_type less one. Words and strings are lists separated by commas, while
// the last two are plain sets of characters, in which a comma stands for itself.
void setStopwords(const QString &words, const QString &strings, const QString &chars2, const QString &chars3)
{
    g_arrStopwords = {words, strings, chars2, chars3};
}

} // namespace

class TestMarcIdxPara : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_arrMarcIdxPara = {};
        g_arrMarcItemPara = {};
        g_nMarcIdxParaMax = 0;
        g_arrStopwords = {};
        g_lErrClass = 0;
        // The limit counts bytes in code page 936; the cut rows of prepareTerm are worked out for
        // 60.
        g_iIdxContMaxLen = 60;
        g_bWideMarc = false;
    }
    // Runs after a failed row too, so the next row opens its own database and no wide setting
    // leaks into it.
    void cleanup()
    {
        g_oraDatabase.reset();
        g_bWideMarc = false;
    }

    void loadsConfiguration_data() { addEngineRows(); }
    void loadsConfiguration()
    {
        QFETCH(Engine, engine);
        LogFolder folder;
        QVERIFY(QDir().mkpath(baseParam()));
        writeGbk(baseParam() + u"MarcInfo.ini"_s,
                 u"[CN]\r\n001=题名|200{a:e}\r\n002=主题| 606{a-x} \r\n004=丛编|225a;\r\n"
                 "[US]\r\n001=Title|245ab;\r\n"_s);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(runAll(CONFIGURATION));

        QCOMPARE(BM_InitMarcIdxPara(), qint16(0));
        // The maximum is taken over the types: CNMARC has groups 02, 03 and 10, USMARC only 12.
        // Every type's tables are then sized to it plus one empty closing row, 3 + 1 = 4, the
        // display items included.
        QCOMPARE(g_nMarcIdxParaMax, qint16(3));
        for (int t = 0; t < 4; ++t) {
            QCOMPARE(g_arrMarcIdxPara[t].size(), 4);
            QCOMPARE(g_arrMarcItemPara[t].size(), 4);
        }
        const QList<MarcIdxPara> &cn = g_arrMarcIdxPara[0];
        // The rows were inserted as 03, 02, 10 and come back sorted by group. The fifth column of
        // the table picks the type, and the sixth tells search groups (0) from display items (1),
        // so the second 02 row does not show up here.
        QCOMPARE(cn.at(0).marc_idx_grp.text(), u"02"_s);
        QCOMPARE(cn.at(0).marc_idx_grp_name, u"题名"_s);
        QCOMPARE(cn.at(0).stopword_flag, qint16(1));
        QCOMPARE(cn.at(0).marc_field, u"200a,517a"_s);
        QCOMPARE(cn.at(2).marc_idx_grp.text(), u"10"_s);
        QCOMPARE(cn.at(3).marc_idx_grp.text(), u"  "_s); // past the type's own rows
        QCOMPARE(g_arrMarcIdxPara[1].at(0).marc_field, u"240a"_s);
        QCOMPARE(g_arrMarcItemPara[0].at(0).marc_field, u"200a"_s);
        QCOMPARE(g_arrMarcItemPara[0].at(1).marc_field, QString());

        // Sorted by the number in the third column, not by insertion: 200e was inserted first but
        // has 2. An empty entry closes each list.
        QCOMPARE(g_arrTitleFieldsCN, QStringList({u"200a"_s, u"200e"_s, QString()}));
        QCOMPARE(g_arrTitleFieldsUS, QStringList({u"245a"_s, QString()}));
        QCOMPARE(g_arrStopwords, (std::array<QString, 4>{u"THE,AN"_s, u"(,)"_s, u",."_s, u":-"_s}));

        // reading a section stops at the missing 003
        QCOMPARE(g_nMarcInfoCount[0], qint16(2));
        QCOMPARE(g_arrMarcInfoSpecs[0].at(1).label, u"主题"_s);
        // The blanks around the value in the file are trimmed.
        QCOMPARE(g_arrMarcInfoSpecs[0].at(1).spec, u"606{a-x}"_s);
        QCOMPARE(g_nMarcInfoCount[1], qint16(1));

        QVERIFY(BM_IdxGrpUsesStopword(u"02"_s));
        QVERIFY(!BM_IdxGrpUsesStopword(u"03"_s));
        QVERIFY(!BM_IdxGrpUsesStopword(u"12"_s)); // a USMARC group only
        QVERIFY(!BM_IdxGrpUsesStopword(QString()));
    }

    // Three ways to spoil the data, each with the same outcome: -1 and a single log line. An empty
    // column leaves that part of the configuration as it is.
    void brokenConfiguration_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("marcInfo");
        for (Engine engine : testEngines()) {
            const char *name = engineName(engine);
            QTest::addRow("%s, two stop-word rows", name)
                << engine << u"DELETE FROM stopword WHERE stopword_type > 2"_s << QString();
            QTest::addRow("%s, value without bar", name) << engine << QString() << u"[CN]\r\n001=题名200a;\r\n"_s;
            QString many = u"[US]\r\n"_s;
            // The keys must run on without a gap, 001 to 152, because reading stops at the first
            // missing number; only then is the section too long.
            for (int i = 1; i <= 152; ++i)
                many += QString::number(i).rightJustified(3, u'0') + u"=L|245a;\r\n"_s;
            QTest::addRow("%s, 152 entries", name) << engine << QString() << many;
        }
    }
    void brokenConfiguration()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(QString, marcInfo);
        LogFolder folder;
        QVERIFY(QDir().mkpath(baseParam()));
        if (!marcInfo.isEmpty())
            writeGbk(baseParam() + u"MarcInfo.ini"_s, marcInfo);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(runAll(CONFIGURATION));
        if (!statement.isEmpty())
            QVERIFY(execute(*g_oraDatabase, statement));
        QCOMPARE(BM_InitMarcIdxPara(), qint16(-1));
        QCOMPARE(folder.texts(),
                 QStringList({u"初始化MARC索引参数出错，请代码管理员检查marc_idx_para数据是否正确。"_s}));
    }

    void failingSelect_data() { addEngineRows(); }
    // A failed statement is treated differently from bad data: the loader returns -1 but logs
    // nothing, and leaves the error class and the statement in the globals for its caller to
    // report. The check of g_strSQL shows that it got as far as title_field.
    void failingSelect()
    {
        QFETCH(Engine, engine);
        LogFolder folder;
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(execute(*g_oraDatabase, u"DROP TABLE title_field"_s));
        QCOMPARE(BM_InitMarcIdxPara(), qint16(-1));
        QCOMPARE(g_lErrClass, ERR_CLASS_SELECT); // left for the caller
        QVERIFY(g_strSQL.contains(u"FROM title_field"_s));
        QCOMPARE(folder.texts(), QStringList());
    }

    // Characters and strings go first, then whole stop words, then spare blanks. "A-B.C  the  cat"
    // becomes "ABC  the  cat" and then "ABC cat"; the word is matched whatever its case. Nothing
    // is put in place of a removed character, so its neighbours join up. THEORY stays, since THE
    // is only a part of it.
    void normalizeTerm_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("characters then stop words") << u"A-B.C  the  cat"_s << u"ABC cat"_s;
        QTest::newRow("every string removed") << u"(X)Y[Z]"_s << u"XYZ"_s;
        QTest::newRow("only removed characters") << u" -.:, "_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("stop word as part of a word") << u"THEORY AN"_s << u"THEORY"_s;
        QTest::newRow("Chinese kept") << u"统计学：原理"_s << u"统计学原理"_s;
    }
    void normalizeTerm()
    {
        QFETCH(QString, term);
        QFETCH(QString, normalized);
        setStopwords(u"THE,AN"_s, u"(,[,],)"_s, u",."_s, u":-："_s);
        QCOMPARE(BM_NormalizeIdxTerm(term), normalized);
    }

    void stopwordListsEmptyOrHuge_data()
    {
        QTest::addColumn<QString>("stopwords");
        QTest::addColumn<QString>("strings");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("normalized");
        // With no characters to remove the comma stays; blanks are still trimmed and runs of them
        // reduced to one.
        QTest::newRow("empty lists") << QString() << QString() << u" a  b, "_s << u"a b,"_s;
        QStringList words;
        for (int i = 0; i < 20000; ++i)
            words << u"W%1"_s.arg(i);
        QTest::newRow("huge word list") << words.join(u',') << QString() << u"w19999 x w5"_s << u"x"_s;
        // A list of commas alone consists of empty items, which must match nothing.
        QTest::newRow("empty items") << u",,"_s << u",,"_s << u"a b"_s << u"a b"_s;
    }
    void stopwordListsEmptyOrHuge()
    {
        QFETCH(QString, stopwords);
        QFETCH(QString, strings);
        QFETCH(QString, term);
        QFETCH(QString, normalized);
        setStopwords(stopwords, strings, QString(), QString());
        QCOMPARE(BM_NormalizeIdxTerm(term), normalized);
    }

    // The term is trimmed and put in upper case, and loses its stop words if its group asks for
    // that. Blanks next to Chinese characters are dropped, except for a holdings key such as 91,
    // and the result is cut to g_iIdxContMaxLen bytes.
    void prepareTerm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("term");
        QTest::newRow("stop words for a group that uses them") << u" the  cat "_s << u"02"_s << u"CAT"_s;
        QTest::newRow("kept for one that does not") << u" the  cat "_s << u"03"_s << u"THE CAT"_s;
        QTest::newRow("only stop words") << u"the"_s << u"02"_s << QString();
        QTest::newRow("blanks next to Chinese") << u"统计 学  ab"_s << u"03"_s << u"统计学AB"_s;
        QTest::newRow("holdings key keeps blanks") << u"a  b"_s << u"91"_s << u"A  B"_s;
        QTest::newRow("cut at 60 bytes") << QString(31, u'统') << u"03"_s << QString(30, u'统');
        // One byte and 30 characters of two bytes make 61. A cut at 60 would split the last
        // character, so it goes whole and 59 bytes remain.
        QTest::newRow("cut never halves") << u"A"_s + QString(30, u'统') << u"03"_s << u"A"_s + QString(29, u'统');
        // The first 60 bytes are 59 letters and a blank, and that blank is dropped after the cut.
        QTest::newRow("cut drops trailing blank") << QString(59, u'x') + u" yy"_s << u"91"_s << QString(59, u'X');
        QTest::newRow("outside GBK") << u"\u0E01\U0001F600a"_s << u"03"_s << u"\u0E01\U0001F600A"_s;
        QTest::newRow("huge") << QString(100000, u'a') << u"02"_s << QString(60, u'A');
        QTest::newRow("empty") << QString() << u"02"_s << QString();
    }
    void prepareTerm()
    {
        QFETCH(QString, text);
        QFETCH(QString, group);
        QFETCH(QString, term);
        setStopwords(u"THE,AN"_s, QString(), u",."_s, u":-"_s);
        // Two groups and an empty closing row, the shape the loader leaves behind.
        g_nMarcIdxParaMax = 2;
        g_arrMarcIdxPara[0] = {{u"02"_s, u"200a"_s, u"题名"_s, 1}, {u"03"_s, u"200f"_s, u"责任者"_s, 0}, {}};
        QCOMPARE(BM_PrepareSearchTerm(text, group), term);
    }

    // A narrow literal doubles its quotes. A wide one writes each character as a backslash and
    // four hex digits, the quote as \0027, so nothing is left to double.
    void literals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("literal");
        QTest::newRow("narrow") << u"O'Brien"_s << false << u"'O''Brien'"_s;
        QTest::newRow("wide") << u"O'B"_s << true << u"unistr('\\004F\\0027\\0042')"_s;
        QTest::newRow("wide Chinese") << u"中A"_s << true << u"unistr('\\4E2D\\0041')"_s;
        QTest::newRow("wide empty") << QString() << true << u"unistr('')"_s;
    }
    void literals()
    {
        QFETCH(QString, value);
        QFETCH(bool, wide);
        QFETCH(QString, literal);
        g_bWideMarc = wide;
        QCOMPARE(BM_SqlLiteral(value), literal);
    }

    void unistrEscape()
    {
        QCOMPARE(BM_ToUnistrEscape(u"中A"_s), u"\\4E2D\\0041"_s);
        // Escapes are made per UTF-16 unit, so a character beyond U+FFFF takes two: 1F600 less
        // 10000 is F600, which splits into D83D and DE00.
        QCOMPARE(BM_ToUnistrEscape(u"\U0001F600"_s), u"\\D83D\\DE00"_s);
    }

    // A value is name:code, and a further part such as :x is ignored. Reading stops at the first
    // missing number, so 005 is not reached without 004. A missing file just gives an empty list,
    // whereas a value without a colon keeps the routes read before it, drops the rest and is
    // reported.
    void searchRoutes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("logLines");
        QTest::newRow("routes")
            << u"[使用检索途径]\r\n001=题名:02\r\n002=责任者:03:x\r\n003=条码号:91\r\n005=丛编:10\r\n"_s
            << QStringList{u"02"_s, u"03"_s, u"91"_s} << QStringList{u"题名"_s, u"责任者"_s, u"条码号"_s} << 0;
        QTest::newRow("missing file") << QString() << QStringList() << QStringList() << 0;
        QTest::newRow("value without colon")
            << u"[使用检索途径]\r\n001=题名:02\r\n002=责任者\r\n003=条码号:91\r\n"_s
            << QStringList{u"02"_s} << QStringList{u"题名"_s} << 2;
    }
    void searchRoutes()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, names);
        QFETCH(int, logLines);
        LogFolder folder;
        BoxRecorder boxes;
        QVERIFY(QDir().mkpath(baseParam()));
        if (!file.isEmpty())
            writeGbk(baseParam() + u"BM_MarcIDX.ini"_s, file);
        // An entry from an earlier load, which must be gone afterwards even if the file is
        // missing.
        g_arrSearchRoutes = {{u"99"_s, u"old"_s}};
        BM_LoadSearchRoutes();
        QStringList readCodes, readNames;
        for (const SearchRoute &route : std::as_const(g_arrSearchRoutes)) {
            readCodes.append(route.code);
            readNames.append(route.name);
        }
        QCOMPARE(readCodes, codes);
        QCOMPARE(readNames, names);
        QCOMPARE(g_nSearchRouteCount, qint16(codes.size()));
        QCOMPARE(boxes.boxes().size(), logLines > 0 ? 1 : 0);
        const QStringList lines = folder.texts();
        QCOMPARE(lines.size(), logLines + (logLines > 0 ? 1 : 0)); // the reporter's own line first
        if (logLines > 0) {
            QCOMPARE(lines.at(1), u"初始化编目数据参数出错，请请恢复cfg\\bm\\baseparam。"_s);
            QCOMPARE(lines.at(2), u"文件出错在"_s + baseParam() + u"BM_MarcIDX.ini"_s);
        }
    }

    // The files of the demo program folder read as the routes and labels they are meant to be.
    void demoProgramFiles_data() { addEngineRows(); }
    void demoProgramFiles()
    {
        QFETCH(Engine, engine);
        LogFolder folder;
        QVERIFY(QDir().mkpath(baseParam()));
        const QDir files(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files"_s);
        // QFile::copy does not overwrite, so neither file may exist in the folder yet.
        for (const QString &name : {u"BM_MarcIDX.ini"_s, u"MarcInfo.ini"_s})
            QVERIFY(QFile::copy(files.filePath(name), baseParam() + name));

        BM_LoadSearchRoutes();
        // This and the counts below are tied to the demo files: a route or label added there
        // changes them. Codes do not follow positions; index 3 holds 05.
        QCOMPARE(g_nSearchRouteCount, qint16(11));
        QCOMPARE(g_arrSearchRoutes.at(0).name, u"题名"_s);
        QCOMPARE(g_arrSearchRoutes.at(3).code, u"05"_s);
        QCOMPARE(g_arrSearchRoutes.at(10).code, u"93"_s);

        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(runAll(CONFIGURATION));
        QCOMPARE(BM_InitMarcIdxPara(), qint16(0));
        QCOMPARE(g_nMarcInfoCount, (std::array<qint16, 2>{11, 10}));
        QCOMPARE(g_arrMarcInfoSpecs[0].at(0).label, u"题名与责任者"_s);
        QCOMPARE(g_arrMarcInfoSpecs[0].at(0).spec, u"200{a:e/f;g.h,i}"_s);
        QCOMPARE(folder.texts(), QStringList());
    }
};

RAVSTAT_TEST(TestMarcIdxPara);
#include "tst_marcidxpara.moc"
