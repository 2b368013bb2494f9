// The collection growth counted on the hand-counted library of GrowthFixture.h, and the
// correction of the circulation records' in-dates that precedes it.

#include "GrowthFixture.h"

#include "reports/common/ReportRun.h"
#include "reports/newbooks/GrowthCounting.h"
#include "support/BoxRecorder.h"
#include "support/Catalogue.h"
#include "support/LogFolder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports;
using namespace reports::newbooks;
using ravstat::test::Engine;

namespace {

// months | year | before | held | lost | ratio
QString line(const GrowthFigures &f)
{
    QStringList months;
    for (qint64 m : f.months)
        months << QString::number(m);
    const std::optional<double> ratio = growthRatio(f);
    return u"%1|%2|%3|%4|%5|%6"_s.arg(months.join(u' '))
        .arg(f.year)
        .arg(f.before())
        .arg(f.held)
        .arg(f.lost)
        .arg(ratio ? QString::number(*ratio, 'f', 4) : u"-"_s);
}

const QString kNothing = u"0 0 0 0 0 0 0 0 0 0 0 0|0|0|0|0|-"_s;

} // namespace

class tst_GrowthCounting final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ravstat::test::loadCommonCatalogue(); }

    // Per class, then the copies without a call number: I242/1 under two records counts once,
    // a lost copy in its month and its holdings, a copy after the year or without in-date
    // nowhere, a call number in no class nowhere.
    void counts_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("docType");
        QTest::addColumn<QString>("docCode");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("expected");
        const QString all = QString::fromUtf16(kAllText);
        for (const Engine engine : ravstat::test::testEngines()) {
            const auto row = [engine](const char *label) -> QTestData & {
                return QTest::addRow("%s %s", ravstat::test::engineName(engine), label);
            };
            row("accessions, all") << engine << false << all << QString() << QString()
                                   << QStringList{u"1 0 1 0 0 0 0 0 0 0 0 0|2|3|5|1|0.6667"_s,
                                                  u"0 0 1 0 0 0 0 0 0 0 0 1|2|1|3|1|2.0000"_s, kNothing,
                                                  u"0 0 0 0 1 0 0 0 0 0 0 0|1|0|1|0|-"_s,
                                                  u"0 0 0 0 0 0 1 0 0 0 0 0|1|1|2|1|1.0000"_s};
            row("accessions, one location and document type")
                << engine << false << u"图书"_s << u"M"_s << u"ZW01"_s
                << QStringList{u"1 0 1 0 0 0 0 0 0 0 0 0|2|2|4|1|1.0000"_s, u"0 0 0 0 0 0 0 0 0 0 0 1|1|1|2|1|1.0000"_s,
                               kNothing, kNothing, u"0 0 0 0 0 0 1 0 0 0 0 0|1|0|1|0|-"_s};
            row("unknown document type") << engine << false << u"未知类型"_s << QString() << QString()
                                         << QStringList{kNothing, kNothing, kNothing, kNothing, kNothing};
            row("circulation records") << engine << true << all << QString() << QString()
                                       << QStringList{u"1 1 0 0 0 0 0 0 0 0 0 0|2|0|2|0|-"_s,
                                                      u"0 0 1 0 0 0 0 0 0 0 0 0|1|1|2|1|1.0000"_s, kNothing, kNothing,
                                                      u"0 0 0 0 0 0 1 0 0 0 0 0|1|0|1|1|-"_s};
        }
    }
    void counts()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, items);
        QFETCH(QString, docType);
        QFETCH(QString, docCode);
        QFETCH(QString, location);
        QFETCH(QStringList, expected);
        QVERIFY(ravstat::test::connectGrowthLibrary(engine));
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        GrowthConditions c;
        c.records = items ? GrowthRecords::Items : GrowthRecords::Accessions;
        c.year = u"2024"_s;
        c.docTypeName = docType;
        c.docTypeCode = docCode;
        if (!location.isEmpty())
            c.location = {LocationChoice::One, {location}, location};
        const TemplateSets sets = ravstat::test::growthTemplate();
        QCOMPARE(sets.classCount(), 4);
        if (items)
            QCOMPARE(correctItemInDates(), 0);
        GrowthCount count;
        QVERIFY(countGrowth(c, sets, count));
        QStringList lines;
        for (const GrowthFigures &f : std::as_const(count.classes))
            lines << line(f);
        lines << line(count.noCallNo);
        QCOMPARE(lines, expected);
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The template counted is the one given, whatever another window has loaded since; one
    // without classes is refused with the general message.
    void templates_data() { ravstat::test::addEngineRows(); }
    void templates()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectGrowthLibrary(engine));
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        GrowthConditions c;
        c.year = u"2024"_s;
        c.docTypeName = QString::fromUtf16(kAllText);
        const TemplateSets sets = ravstat::test::growthTemplate();
        const TemplateSets empty = ravstat::test::growthTemplate(u"U002"_s);
        QCOMPARE(empty.classCount(), 0);
        GrowthCount count;
        QVERIFY(countGrowth(c, sets, count));
        QCOMPARE(count.classes.size(), 4);
        QCOMPARE(count.classes.at(0).held, 5);

        GrowthCount untouched = count;
        QVERIFY(!countGrowth(c, empty, untouched));
        QCOMPARE(boxes.texts(), QStringList{u"程序运行出错，详细信息已写入日志文件。"_s});
        QCOMPARE(untouched.classes.size(), 4);
    }

    // Each circulation record takes its accession record's in-date where both are set and
    // differ, and the change is logged; a missing date on either side is left alone, and a
    // second correction finds nothing to change.
    void itemInDates_data() { ravstat::test::addEngineRows(); }
    void itemInDates()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectGrowthLibrary(engine));
        ravstat::test::LogFolder log;
        QCOMPARE(correctItemInDates(), 0);
        QCOMPARE(correctItemInDates(), 0);
        QueryResult dates;
        QCOMPARE(LIB_DB_Select(u"select prop_no, in_date from item order by prop_no"_s, dates), 0);
        QStringList rows;
        for (int r = 2; r < dates.recordCount() + 2; ++r)
            rows << dates.text(0, r) + u' ' + dates.text(1, r);
        QCOMPARE(rows, (QStringList{u"A01 2024-01-15"_s, u"A02 "_s, u"A04 2024-03-20"_s, u"A07 2022-02-02"_s,
                                    u"A10 2024-07-07"_s, u"A12 2024-02-02"_s}));
        QCOMPARE(log.texts(), QStringList{u"item.in_date A01: 2023-01-15 -> 2024-01-15"_s});
    }
};

RAVSTAT_TEST(tst_GrowthCounting);
#include "tst_growthcounting.moc"
