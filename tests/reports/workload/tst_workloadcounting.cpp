// The business workload sheet counted on the hand-counted log of WorkloadFixture.h.

#include "WorkloadFixture.h"

#include "reports/workload/WorkloadCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::workload;
using ravstat::test::Engine;

namespace {

// "name label p=value ..." per unit row, only the periods with work.
QStringList sheetLines(const JobSheet &sheet)
{
    QStringList lines;
    size_t line = 0;
    for (const JobGroup &group : sheet.groups) {
        for (const UnitRow &unit : group.units) {
            QString text = group.name + u' ' + unit.label;
            const std::vector<double> &cells = sheet.cells.at(line++);
            for (size_t p = 0; p < cells.size(); ++p) {
                if (cells[p] != 0)
                    text += u" %1=%2"_s.arg(p + 1).arg(cells[p]);
            }
            lines << text;
        }
    }
    return lines;
}

QString totals(const JobSheet &sheet)
{
    return u"%1 %2 %3"_s.arg(sheet.kindTotal).arg(sheet.volumeTotal).arg(sheet.amountTotal);
}

JobSheetConditions conditions(bool yearMode, const QString &year, const QString &month, int department)
{
    JobSheetConditions c;
    c.yearMode = yearMode;
    c.year = year;
    c.month = month;
    c.department = department;
    return c;
}

} // namespace

class tst_WorkloadCounting final : public QObject
{
    Q_OBJECT

private slots:
    // The unit rows a job code gets on the sheet of each department.
    void unitRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("labels");
        QTest::newRow("130 titles") << u"130"_s << 1 << u"种"_s;
        QTest::newRow("106 all three") << u"106"_s << 0 << u"种,册,价"_s;
        QTest::newRow("206 volumes") << u"206"_s << 2 << u"册"_s;
        QTest::newRow("415 under all") << u"415"_s << 0 << u"种,册/次,价"_s;
        QTest::newRow("415 under circulation") << u"415"_s << 4 << u"种,册,价"_s;
        QTest::newRow("407 persons and money") << u"407"_s << 4 << u"人/次,价"_s;
        QTest::newRow("3xx under all") << u"399"_s << 0 << u"种,册"_s;
        QTest::newRow("any code under periodicals") << u"999"_s << 5 << u"种,册"_s;
        QTest::newRow("121 none") << u"121"_s << 1 << u""_s;
        QTest::newRow("6xx none") << u"601"_s << 0 << u""_s;
    }
    void unitRows()
    {
        QFETCH(QString, code);
        QFETCH(int, department);
        QFETCH(QString, labels);
        QStringList texts;
        for (const UnitRow &unit : jobSheetUnits(code, department))
            texts << unit.label;
        QCOMPARE(texts.join(u','), labels);
    }

    void periodColumns_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("periods");
        QTest::newRow("February") << u"2025"_s << u"02"_s << 28;
        QTest::newRow("February of a leap year") << u"2024"_s << u"02"_s << 29;
        QTest::newRow("March") << u"2025"_s << u"03"_s << 31;
        QTest::newRow("April") << u"2025"_s << u"04"_s << 30;
    }
    void periodColumns()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, periods);
        QCOMPARE(periodCount(conditions(false, year, month, 0)), periods);
        QCOMPARE(periodCount(conditions(true, year, month, 0)), 12);
    }

    // A year of all departments: records late on the last day count, two job types of one
    // name keep their own rows, unknown codes and other years add nothing.
    void yearOfAllDepartments_data() { ravstat::test::addEngineRows(); }
    void yearOfAllDepartments()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        JobSheet sheet;
        QCOMPARE(countJobSheet(conditions(true, u"2025"_s, {}, 0), sheet), RunOutcome::Counted);
        QVERIFY(sheet.hasWork);
        QCOMPARE(sheetLines(sheet), (QStringList{u"订购 种 3=5 4=1 12=1"_s, u"登到 种 3=1"_s, u"登到 册 3=4"_s,
                                                 u"登到 价 3=12.5"_s, u"其他采访 "_s, u"典藏分配 种 3=2"_s,
                                                 u"典藏分配 册 3=6"_s, u"还书 册 3=3"_s, u"还书 册 3=4"_s,
                                                 u"赔偿 人/次 3=1"_s, u"赔偿 价 3=20.25"_s, u"挂失 种 3=1"_s,
                                                 u"挂失 册/次 3=2"_s, u"挂失 价 3=3.5"_s, u"阅览 人/次 3=8"_s}));
        QCOMPARE(totals(sheet), u"12 27 36.25"_s);
    }

    // One month of circulation by day; a month without work keeps the job types at zero.
    void monthOfCirculation_data() { ravstat::test::addEngineRows(); }
    void monthOfCirculation()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        JobSheet sheet;
        QCOMPARE(countJobSheet(conditions(false, u"2025"_s, u"03"_s, 4), sheet), RunOutcome::Counted);
        QCOMPARE(sheetLines(sheet), (QStringList{u"还书 册 11=3"_s, u"还书 册 11=4"_s, u"赔偿 人/次 10=1"_s,
                                                 u"赔偿 价 10=20.25"_s, u"挂失 种 10=1"_s, u"挂失 册 10=2"_s,
                                                 u"挂失 价 10=3.5"_s, u"阅览 人/次 10=8"_s}));
        QCOMPARE(totals(sheet), u"2 17 23.75"_s);
        QCOMPARE(sheet.cells.front().size(), size_t(31));

        QCOMPARE(countJobSheet(conditions(false, u"2025"_s, u"02"_s, 4), sheet), RunOutcome::Counted);
        QVERIFY(!sheet.hasWork);
        QCOMPARE(sheet.groups.size(), size_t(5));
        QCOMPARE(totals(sheet), u"0 0 0"_s);
    }

    // Holdings take every job type as titles and volumes; a department without job types
    // counts nothing.
    void singleDepartments_data() { ravstat::test::addEngineRows(); }
    void singleDepartments()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        JobSheet sheet;
        QCOMPARE(countJobSheet(conditions(true, u"2025"_s, {}, 3), sheet), RunOutcome::Counted);
        QCOMPARE(sheetLines(sheet), (QStringList{u"典藏分配 种 3=2"_s, u"典藏分配 册 3=6"_s}));
        QCOMPARE(countJobSheet(conditions(true, u"2025"_s, {}, 5), sheet), RunOutcome::NoJobTypes);
        QCOMPARE(sheet.groups.size(), size_t(1));
    }

    // A failed query is reported once and leaves the sheet as it was.
    void failedQuery_data() { ravstat::test::addEngineRows(); }
    void failedQuery()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        JobSheet sheet;
        QCOMPARE(countJobSheet(conditions(true, u"2025"_s, {}, 3), sheet), RunOutcome::Counted);
        QVERIFY(ravstat::test::executeAll({u"drop table wkr_job_qty"_s}));
        ravstat::test::BoxRecorder boxes;
        QCOMPARE(countJobSheet(conditions(true, u"2025"_s, {}, 0), sheet), RunOutcome::Failed);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(sheet.groups.size(), size_t(1));
    }
};

RAVSTAT_TEST(tst_WorkloadCounting);
#include "tst_workloadcounting.moc"
