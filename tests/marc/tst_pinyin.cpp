#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "db/DbTestSupport.h"
#include "marc/BMPinyin.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ravstat::test;

namespace {

// 行 has two readings, the more frequent one first; 本 is in neither table.
bool fillTables()
{
    const QStringList statements = {
        u"INSERT INTO pytable VALUES ('中', 'zhong', 100)"_s,
        u"INSERT INTO pytable VALUES ('国', 'guo', 100)"_s,
        u"INSERT INTO pytable VALUES ('图', 'tu', 100)"_s,
        u"INSERT INTO pytable VALUES ('书', 'shu', 100)"_s,
        u"INSERT INTO pytable VALUES ('人', 'ren', 100)"_s,
        u"INSERT INTO pytable VALUES ('民', 'min', 100)"_s,
        u"INSERT INTO pytable VALUES ('银', 'yin', 100)"_s,
        u"INSERT INTO pytable VALUES ('行', 'hang', 40)"_s,
        u"INSERT INTO pytable VALUES ('行', 'xing', 90)"_s,
        u"INSERT INTO word_lst VALUES ('中国', 'zhong guo')"_s,
        u"INSERT INTO word_lst VALUES ('中国人民', 'zhong guo ren min')"_s,
        u"INSERT INTO word_lst VALUES ('银行', 'yin hang')"_s,
        u"INSERT INTO word_lst VALUES ('中', 'zhong4')"_s,
    };
    for (const QString &sql : statements) {
        if (!execute(*g_oraDatabase, sql))
            return false;
    }
    return true;
}

} // namespace

class TestPinyin : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_arrPinyinCache.clear();
        g_lPinyinCacheCount = 0;
    }
    void cleanup() { g_oraDatabase.reset(); }

    void conversion_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("initials");
        for (Engine engine : testEngines()) {
            const char *name = engineName(engine);
            QTest::addRow("%s, longest word that fits", name)
                << engine << u"中国人民银行"_s << u"zhong guo ren min yin hang"_s << u"zgrmyh"_s;
            QTest::addRow("%s, shorter word", name)
                << engine << u"中国图书"_s << u"zhong guo tu shu"_s << u"zgts"_s;
            // a one-character word is not taken: the character's own reading is
            QTest::addRow("%s, single character", name) << engine << u"中"_s << u"zhong"_s << u"z"_s;
            QTest::addRow("%s, most frequent reading", name) << engine << u"行"_s << u"xing"_s << u"x"_s;
            QTest::addRow("%s, mixed with ASCII", name)
                << engine << u"Qt中国  ABC 图书"_s << u"Qt zhong guo ABC tu shu"_s << u"qzgats"_s;
            QTest::addRow("%s, unknown character kept", name)
                << engine << u"图本书"_s << u"tu本shu"_s << u"t"_s;
            QTest::addRow("%s, full-width wildcards copied", name)
                << engine << u"图％书＿"_s << u"tu％shu＿"_s << u"t"_s;
            QTest::addRow("%s, empty", name) << engine << QString() << QString() << QString();
        }
    }
    void conversion()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, text);
        QFETCH(QString, pinyin);
        QFETCH(QString, initials);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(fillTables());
        QCOMPARE(BM_ToPinyin(text), std::optional<QString>(pinyin));
        QCOMPARE(BM_ToPinyinInitials(text), std::optional<QString>(initials));
    }

    // A cached word wins over a longer word of the dictionary.
    void cacheComesFirst_data() { addEngineRows(); }
    void cacheComesFirst()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(fillTables());
        QCOMPARE(BM_ToPinyin(u"中国图"_s), std::optional<QString>(u"zhong guo tu"_s));
        QCOMPARE(g_lPinyinCacheCount, 2);
        QCOMPARE(g_arrPinyinCache.at(0).word, u"中国"_s);
        QCOMPARE(g_arrPinyinCache.at(1).pinyin, u"tu"_s);
        QCOMPARE(BM_ToPinyin(u"中国人民"_s), std::optional<QString>(u"zhong guo ren min"_s));
        QCOMPARE(g_lPinyinCacheCount, 4); // 人 and 民 one by one
        QCOMPARE(g_arrPinyinCache.at(2).word, u"人"_s);
    }

    void lookUps_data() { addEngineRows(); }
    void lookUps()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openSchemaDatabase(engine);
        QVERIFY(g_oraDatabase);
        QVERIFY(fillTables());
        const std::optional<QueryResult> words = BM_GetWordPinyin(u"中"_s);
        QCOMPARE(g_strSQL, u"SELECT zw,py FROM word_lst WHERE zw like '中%' ORDER BY LENGTH(zw) DESC"_s);
        QVERIFY(words);
        QCOMPARE(words->recordCount(), 3);
        QCOMPARE(words->text(0, 2), u"中国人民"_s);
        QCOMPARE(words->text(0, 4), u"中"_s);
        const std::optional<QueryResult> readings = BM_GetCharPinyin(u"行"_s);
        QCOMPARE(g_strSQL, u"SELECT py,hz FROM pytable WHERE hz='行' ORDER BY counts desc "_s);
        QVERIFY(readings);
        QCOMPARE(readings->recordCount(), 2);
        QCOMPARE(readings->text(0, 3), u"hang"_s);
    }

    void failedLookUpStops_data() { addEngineRows(); }
    void failedLookUpStops()
    {
        QFETCH(Engine, engine);
        g_oraDatabase = openFreshDatabase(engine); // no tables
        QVERIFY(g_oraDatabase);
        QCOMPARE(BM_GetCharPinyin(u"中"_s), std::nullopt);
        QCOMPARE(g_nRetCode, qint16(-1));
        QCOMPARE(BM_ToPinyin(u"A中"_s), std::nullopt);
        QCOMPARE(BM_ToPinyinInitials(u"A中"_s), std::nullopt);
        // text without Chinese characters needs no table
        QCOMPARE(BM_ToPinyin(u"AB C"_s), std::optional<QString>(u"AB C"_s));
        QCOMPARE(g_lPinyinCacheCount, 0);
    }
};

RAVSTAT_TEST(TestPinyin);
#include "tst_pinyin.moc"
