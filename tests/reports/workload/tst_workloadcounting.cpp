// The business workload sheet counted on the hand-counted log of WorkloadFixture.h.

#include "WorkloadFixture.h"

#include "reports/workload/CrewCounting.h"
#include "reports/workload/WorkloadCounting.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace reports::workload;
using ravstat::test::Engine;

namespace {

// "name label p=value ..." per unit row, only the periods with work.
QStringList sheetLines(const std::vector<JobGroup> &groups, const std::vector<std::vector<double>> &values)
{
    QStringList lines;
    size_t line = 0;
    for (const JobGroup &group : groups) {
        for (const UnitRow &unit : group.units) {
            QString text = group.name + u' ' + unit.label;
            const std::vector<double> &cells = values.at(line++);
            for (size_t p = 0; p < cells.size(); ++p) {
                if (cells[p] != 0)
                    text += u" %1=%2"_s.arg(p + 1).arg(cells[p]);
            }
            lines << text;
        }
    }
    return lines;
}

QStringList sheetLines(const JobSheet &sheet)
{
    return sheetLines(sheet.groups, sheet.cells);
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

    // The counting kinds as unit rows; kind 3 is never given but has its rows.
    void kindRows()
    {
        const auto labels = [](int kind) {
            QStringList texts;
            for (const UnitRow &unit : kindUnits(kind))
                texts << unit.label;
            return texts.join(u',');
        };
        QCOMPARE(labels(7), u"种,册/次,价"_s);
        QCOMPARE(labels(6), u"种,册"_s);
        QCOMPARE(labels(5), u"种,价"_s);
        QCOMPARE(labels(3), u"册,价"_s);
        QCOMPARE(labels(1), u"价"_s);
        QCOMPARE(labels(-1), QString());
    }

    // One sheet per worker in the given order: a row per count that is not zero, the whole
    // year by month; a worker without work gets an empty sheet; unknown job codes drop out.
    void workerSheets_data() { ravstat::test::addEngineRows(); }
    void workerSheets()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        std::vector<WorkerSheet> sheets;
        const QList<WorkerEntry> workers{{u"0004"_s, u"Zhao"_s}, {u"0001"_s, u"Li"_s}, {u"0005"_s, u"Sun"_s}};
        QCOMPARE(countWorkerSheets(conditions(true, u"2025"_s, {}, 0), workers, sheets), RunOutcome::Counted);
        QCOMPARE(sheets.size(), size_t(3));
        QCOMPARE(sheets[0].worker.no, u"0004"_s);
        QCOMPARE(sheetLines(sheets[0].groups, sheets[0].cells),
                 (QStringList{u"其他采访 种/次 3=4"_s, u"其他采访 册/次 3=4"_s, u"其他采访 价 3=4"_s,
                              u"还书 册/次 3=3"_s, u"还书 册/次 3=4"_s, u"赔偿 种/次 3=1"_s, u"赔偿 册/次 3=9"_s,
                              u"赔偿 价 3=20.25"_s, u"挂失 种/次 3=1"_s, u"挂失 册/次 3=2"_s, u"挂失 价 3=3.5"_s,
                              u"阅览 种/次 3=7"_s, u"阅览 册/次 3=8"_s, u"阅览 价 3=9"_s}));
        QCOMPARE(sheetLines(sheets[1].groups, sheets[1].cells),
                 (QStringList{u"订购 种/次 3=5 4=1 12=1"_s, u"订购 册/次 3=5"_s, u"订购 价 3=10"_s}));
        QVERIFY(sheets[2].groups.empty());

        // March by day: the work of the last day late in the evening is there.
        QCOMPARE(countWorkerSheets(conditions(false, u"2025"_s, u"03"_s, 0), {{u"0003"_s, u"Wang"_s}}, sheets),
                 RunOutcome::Counted);
        QCOMPARE(sheetLines(sheets[0].groups, sheets[0].cells),
                 (QStringList{u"典藏分配 种/次 31=2"_s, u"典藏分配 册/次 31=6"_s}));
        QCOMPARE(sheets[0].cells.front().size(), size_t(31));
    }

    // The work of a crew over a range of days, per worker column: a record late on the last
    // day counts, job types of no counting kind get no rows, two job types of one name keep
    // their own rows, a worker outside the columns adds nothing.
    void crewSheet_data() { ravstat::test::addEngineRows(); }
    void crewSheet()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        CrewConditions c;
        c.from = u"2025-03-01"_s;
        c.to = u"2025-03-15"_s;
        c.departments = u"12"_s;
        c.workers = {{u"0001"_s, u"Li"_s}, {u"0002"_s, u"Chen"_s}};
        c.jobTypes = {{u"101"_s, u"订购"_s, {}}, {u"106"_s, u"登到"_s, {}}, {u"121"_s, u"其他采访"_s, {}}};
        CrewSheet sheet;
        QCOMPARE(countCrewSheet(c, sheet), RunOutcome::Counted);
        QCOMPARE(sheetLines(sheet.groups, sheet.cells),
                 (QStringList{u"订购 种 1=5"_s, u"登到 种 2=1"_s, u"登到 册/次 2=4"_s, u"登到 价 2=12.5"_s}));

        c.from = u"2025-03-10"_s;
        c.to = u"2025-03-11"_s;
        c.departments = u"4"_s;
        c.workers = {{u"0004"_s, u"Zhao"_s}};
        c.jobTypes = {{u"402"_s, u"还书"_s, {}}, {u"403"_s, u"还书"_s, {}}, {u"407"_s, u"赔偿"_s, {}},
                      {u"415"_s, u"挂失"_s, {}}, {u"422"_s, u"阅览"_s, {}}};
        QCOMPARE(countCrewSheet(c, sheet), RunOutcome::Counted);
        QCOMPARE(sheetLines(sheet.groups, sheet.cells),
                 (QStringList{u"还书 册 1=3"_s, u"还书 册 1=4"_s, u"赔偿 种 1=1"_s, u"赔偿 价 1=20.25"_s,
                              u"挂失 种 1=1"_s, u"挂失 册/次 1=2"_s, u"挂失 价 1=3.5"_s, u"阅览 册 1=8"_s}));

        // The day before the range holds nothing of this worker.
        c.from = c.to = u"2025-03-09"_s;
        QCOMPARE(countCrewSheet(c, sheet), RunOutcome::Counted);
        QCOMPARE(sheet.cells.at(0).at(0), 0.0);
    }
};

RAVSTAT_TEST(tst_WorkloadCounting);
#include "tst_workloadcounting.moc"
