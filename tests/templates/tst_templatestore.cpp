// The template store on both engines: the new codes, every write with its rows and business
// logs, a failure in the middle of each write (the template as it was), and the right "7001"
// that every write checks.

#include "TemplateFixture.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"
#include "templates/TemplateStore.h"

#include <QTest>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

class TestTemplateStore : public QObject
{
    Q_OBJECT

    LogFolder m_log;

private slots:
    void init()
    {
        clearErrorState();
        g_strWorkerNo = u"ROOT"_s;
    }
    void cleanup()
    {
        LIB_DB_Rollback();
        g_oraDatabase.reset();
    }

    void newCodes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QString>("templateCode");
        QTest::addColumn<QString>("classCode");
        for (Engine engine : testEngines()) {
            QTest::addRow("%s: none yet; system codes do not count", engineName(engine))
                << engine << QStringList{u"S05"_s} << QStringList{} << u"U001"_s << u"01"_s;
            QTest::addRow("%s: after U001 and U007, after 09", engineName(engine))
                << engine << QStringList{u"U001"_s, u"U007"_s} << QStringList{u"01"_s, u"09"_s} << u"U008"_s << u"10"_s;
            QTest::addRow("%s: after U999, after 99 (codes compared as numbers)", engineName(engine))
                << engine << QStringList{u"U999"_s} << QStringList{u"99"_s, u"10"_s} << u"U1000"_s << u"100"_s;
            QTest::addRow("%s: after U1000, after 100", engineName(engine))
                << engine << QStringList{u"U1000"_s, u"U999"_s} << QStringList{u"100"_s, u"99"_s} << u"U1001"_s << u"101"_s;
        }
    }
    void newCodes()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, templates);
        QFETCH(QStringList, classes);
        QFETCH(QString, templateCode);
        QFETCH(QString, classCode);
        QVERIFY(connectSession(emptyLibrary(engine)));
        for (const QString &code : templates)
            QVERIFY(execute({u"insert into stat_type_code values ('%1', '模板')"_s.arg(code)}));
        for (const QString &code : classes)
            QVERIFY(execute({u"insert into stat_type_detl values ('U050', '%1', '类', '1')"_s.arg(code)}));
        QString code;
        QCOMPARE(NewTemplateCode(code), 0);
        QCOMPARE(code, templateCode);
        QCOMPARE(NewClassCode(u"U050"_s, code), 0);
        QCOMPARE(code, classCode);
    }

    void templateWrites_data() { addEngineRows(); }
    void templateWrites()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));

        // a copy keeps codes, names, flags and ranges; the name stays as typed
        QCOMPARE(CreateTemplate(u" 复制的"_s, u"系统"_s), 0);
        QCOMPARE(g_strNewTemplateNo, u"U002"_s);
        QCOMPARE(templatesOf(u"U002"_s), QStringList{u"U002| 复制的"_s});
        QCOMPARE(classesOf(u"U002"_s), (QStringList{u"01|文学|1"_s, u"02|历史|1"_s, u"03|停用|0"_s}));
        QCOMPARE(rangesOf(u"U002"_s), (QStringList{u"01|01|I"_s, u"02|01|K"_s, u"02|02|42"_s}));

        // a source that the list does not name, and no source at all: empty templates
        QCOMPARE(CreateTemplate(u"空"_s, u"无此模板"_s), 0);
        QCOMPARE(CreateTemplate(u"也空"_s, std::nullopt), 0);
        QCOMPARE(g_strNewTemplateNo, u"U004"_s);
        QCOMPARE(classesOf(u"U003"_s), QStringList{});
        QCOMPARE(rangesOf(u"U003"_s), QStringList{});

        QCOMPARE(RenameTemplate(u"U003"_s, u"改名"_s), 0);
        QCOMPARE(templatesOf(u"U003"_s), QStringList{u"U003|改名"_s});

        QCOMPARE(DeleteTemplate(u"U002"_s, u" 复制的"_s), 0);
        QCOMPARE(templatesOf(u"U002"_s), QStringList{});
        QCOMPARE(classesOf(u"U002"_s), QStringList{});
        QCOMPARE(rangesOf(u"U002"_s), QStringList{});
        QCOMPARE(classesOf(u"S01"_s).size(), 3); // the source is untouched

        QCOMPARE(logs(), (QStringList{u"70001|U002| 复制的|0"_s, u"70001|U003|空|0"_s, u"70001|U004|也空|0"_s,
                                      u"70003|U002| 复制的|0"_s}));
    }

    void classWrites_data() { addEngineRows(); }
    void classWrites()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));

        // "文学" is borne twice in U001: a third class of that name
        QCOMPARE(AddClass(u"U001"_s, u"文学"_s, {{u"中图法"_s, u"i1~i9"_s}}), 0);
        // one class bears "历史" once it exists: the rows join it, an equal row only once, a
        // row without ranges not at all, a row without scheme with an empty scheme code
        QCOMPARE(AddClass(u"U001"_s, u"历史"_s, {{u"中图法"_s, u"k"_s}}), 0);
        QCOMPARE(AddClass(u"U001"_s, u"历史"_s, {{u"中图法"_s, u"K"_s}, {u"科图法"_s, u" "_s}, {QString(), u"k1"_s}}), 0);
        QCOMPARE(classesOf(u"U001"_s), (QStringList{u"01|文学|1"_s, u"02|文学|1"_s, u"03|文学|1"_s, u"04|历史|1"_s}));
        QCOMPARE(rangesOf(u"U001"_s), (QStringList{u"01|01|I"_s, u"01|01|i5"_s, u"02|01|J"_s, u"03|01|I1~I9"_s,
                                                   u"04|-|K1"_s, u"04|01|K"_s}));

        // a rewrite renames and replaces every range; rows without scheme or text are dropped
        QCOMPARE(RewriteClass(u"U001"_s, u"01"_s, u"文学艺术"_s,
                              {{u"科图法"_s, u"42~47"_s}, {u"中图法"_s, u"i"_s}, {u"中图法"_s, u"i"_s},
                               {QString(), u"J"_s}, {u"科图法"_s, u"  "_s}}),
                 0);
        QCOMPARE(classesOf(u"U001"_s).first(), u"01|文学艺术|1"_s);
        QCOMPARE(rangesOf(u"U001"_s).mid(0, 3), (QStringList{u"01|01|I"_s, u"01|01|I"_s, u"01|02|42~47"_s}));

        // deleting leaves the other codes, so the codes have a gap
        QCOMPARE(DeleteClasses(u"U001"_s, {u"02"_s, u"03"_s}), 0);
        QCOMPARE(classesOf(u"U001"_s), (QStringList{u"01|文学艺术|1"_s, u"04|历史|1"_s}));
        QCOMPARE(rangesOf(u"U001"_s), (QStringList{u"01|01|I"_s, u"01|01|I"_s, u"01|02|42~47"_s, u"04|-|K1"_s,
                                                   u"04|01|K"_s}));
        QString next;
        QCOMPARE(NewClassCode(u"U001"_s, next), 0);
        QCOMPARE(next, u"05"_s);
    }

    void paste_data() { addEngineRows(); }
    void paste()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        QVERIFY(execute({u"insert into stat_type_code values ('U002', '目标')"_s,
                         u"insert into stat_type_detl values ('U002', '01', '历史', '1')"_s,
                         u"insert into stat_cls_comp values ('U002', '01', '01', 'K')"_s}));
        // the rows of S01 as the manager copies them: a cell per scheme column
        const QList<ClipRow> fromSystem = {{u"文学"_s, {{u"01"_s, u"I"_s}, {u"02"_s, QString()}}, u"01"_s},
                                           {u"历史"_s, {{u"01"_s, u"K"_s}, {u"02"_s, u"42"_s}}, u"02"_s}};
        QCOMPARE(PasteRows(u"U002"_s, fromSystem), 0);
        const QStringList pasted = {u"01|01|K"_s, u"01|02|42"_s, u"02|01|I"_s};
        QCOMPARE(classesOf(u"U002"_s), (QStringList{u"01|历史|1"_s, u"02|文学|1"_s}));
        QCOMPARE(rangesOf(u"U002"_s), pasted);
        QCOMPARE(classesOf(u"S01"_s).size(), 3);

        // a cut from U001: the lower-case text keeps its case; the source loses what was pasted
        const QList<ClipRow> cut = {{u"文学"_s, {{u"01"_s, u"i5"_s}}, u"01"_s}};
        QCOMPARE(PasteRows(u"U002"_s, cut, u"U001"_s), 0);
        QCOMPARE(rangesOf(u"U002"_s), pasted + QStringList{u"02|01|i5"_s});
        QCOMPARE(classesOf(u"U001"_s), QStringList{u"02|文学|1"_s});
        QCOMPARE(rangesOf(u"U001"_s), (QStringList{u"01|01|I"_s, u"02|01|J"_s}));
        const QStringList afterCut = snapshot();
        QCOMPARE(PasteRows(u"U002"_s, cut, u"U001"_s), 0); // again: nothing new, nothing more deleted
        QCOMPARE(snapshot(), afterCut);

        // cut rows pasted into their own template stay where they are
        const QList<ClipRow> own = {{u"历史"_s, {{u"01"_s, u"K"_s}, {u"02"_s, u"42"_s}}, u"01"_s}};
        QCOMPARE(PasteRows(u"U002"_s, own, u"U002"_s), 0);
        QCOMPARE(snapshot(), afterCut);
    }

    void failureLeavesTheTemplateAsItWas_data() { addEngineRows(); }
    void failureLeavesTheTemplateAsItWas()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        QVERIFY(CreateTemplate(u"已有"_s, std::nullopt) == 0);
        BoxRecorder boxes;
        const QStringList before = snapshot();

        // a range text twice in one class is refused by this index, at the third insert of
        // the rewrite: after the rename, the deletion and two inserts
        QVERIFY(execute({u"create unique index ux_test_ranges on stat_cls_comp (stat_type_code, sub_stat_code, comp_cls)"_s}));
        QCOMPARE(RewriteClass(u"U001"_s, u"01"_s, u"新名"_s,
                              {{u"中图法"_s, u"A"_s}, {u"中图法"_s, u"B"_s}, {u"科图法"_s, u"a"_s}}),
                 -1);
        QCOMPARE(snapshot(), before);
        QCOMPARE(AddClass(u"U001"_s, u"新类"_s, {{u"中图法"_s, u"A"_s}, {u"科图法"_s, u"A"_s}}), -1);
        QCOMPARE(snapshot(), before);
        QCOMPARE(PasteRows(u"U001"_s, {{u"新类"_s, {{u"01"_s, u"X"_s}}, u"01"_s}, {u"历史"_s, {{u"01"_s, u"Y"_s}, {u"02"_s, u"Y"_s}}, u"02"_s}},
                           u"S01"_s),
                 -1);
        QCOMPARE(snapshot(), before);
        QVERIFY(execute({u"drop index ux_test_ranges"_s}));

        {
            // the template row and the log are written before the copy of the ranges fails
            MissingTable ranges(u"stat_cls_comp"_s);
            QCOMPARE(CreateTemplate(u"复制"_s, u"系统"_s), -1);
            QCOMPARE(DeleteClasses(u"U001"_s, {u"02"_s, u"01"_s}), -1);
        }
        QCOMPARE(snapshot(), before);
        {
            // the ranges and classes are deleted before the template row fails
            MissingTable templates(u"stat_type_code"_s);
            QCOMPARE(DeleteTemplate(u"U001"_s, u"我的"_s), -1);
            QCOMPARE(RenameTemplate(u"U001"_s, u"新名"_s), -1);
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(boxes.boxes().size(), 7); // each failure reported once
    }

    void everyWriteNeedsTheRight_data() { addEngineRows(); }
    void everyWriteNeedsTheRight()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectFixture(engine));
        g_strWorkerNo = u"0002"_s;
        g_arrUserRights = QueryResult(1, 1);
        g_arrUserRights.setCell(0, 2, u"7000"_s);
        BoxRecorder boxes;
        const QStringList before = snapshot();
        QCOMPARE(CreateTemplate(u"新"_s, std::nullopt), -1);
        QCOMPARE(RenameTemplate(u"U001"_s, u"新"_s), -1);
        QCOMPARE(DeleteTemplate(u"U001"_s, u"我的"_s), -1);
        QCOMPARE(RewriteClass(u"U001"_s, u"01"_s, u"新"_s, {}), -1);
        QCOMPARE(AddClass(u"U001"_s, u"新"_s, {}), -1);
        QCOMPARE(DeleteClasses(u"U001"_s, {u"01"_s}), -1);
        QCOMPARE(PasteRows(u"U001"_s, {{u"新"_s, {}, u"01"_s}}), -1);
        QCOMPARE(snapshot(), before);
        QCOMPARE(boxes.boxes().size(), 7);
        QVERIFY(boxes.texts().at(0).contains(u"7001"_s));
        g_arrUserRights = QueryResult();
    }
};

RAVSTAT_TEST(TestTemplateStore);
#include "tst_templatestore.moc"
