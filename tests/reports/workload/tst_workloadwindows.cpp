// The workload sheets driven as a librarian uses them, on the hand-counted log of
// WorkloadFixture.h: conditions set, a run, the grid read, a print to PDF.

#include "WorkloadFixture.h"

#include "core/LibConfig.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "reports/workload/WorkloadPeriod.h"
#include "reports/workload/WorkloadWindows.h"
#include "reports/workload/frmJob.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

class tst_WorkloadWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerWorkloadWindows();
        QVERIFY(shell::registeredWindow(u"frmJob"_s) && shell::registeredWindow(u"frmJob"_s)->create);
    }

    // The year sheet of all departments, then the month sheet of circulation, then a print
    // that heads the period of the run, not the panel changed since.
    void jobSheet_data() { ravstat::test::addEngineRows(); }
    void jobSheet()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmJob window;
        window.show();
        reports::workload::WorkloadPeriod &period = *window.period();
        QCOMPARE(window.spdJob->maxCols(), 15);
        QCOMPARE(window.spdJob->maxRows(), 0);
        QVERIFY(!window.printButton()->isEnabled());
        QVERIFY(!period.cobMonth->isEnabled());
        period.txtYear->setValue(2025);

        window.goButton()->click();
        QCOMPARE(column(*window.spdJob, 1),
                 (QStringList{u"订购"_s, u"登到"_s, {}, {}, u"其他采访"_s, u"典藏分配"_s, {}, u"还书"_s, u"还书"_s,
                              u"赔偿"_s, {}, u"挂失"_s, {}, {}, u"阅览"_s, u"合计"_s}));
        QCOMPARE(column(*window.spdJob, 2),
                 (QStringList{u"种"_s, u"种"_s, u"册"_s, u"价"_s, {}, u"种"_s, u"册"_s, u"册"_s, u"册"_s, u"人/次"_s,
                              u"价"_s, u"种"_s, u"册/次"_s, u"价"_s, u"人/次"_s, u"种："_s}));
        QCOMPARE(row(*window.spdJob, 1, 3, 15), (QStringList{u"0"_s, u"0"_s, u"5"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s,
                                                             u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"7"_s}));
        QCOMPARE(window.spdJob->getText(15, 11), u"20.25"_s);
        QCOMPARE(window.spdJob->getText(5, 11), u"20.25"_s);
        QCOMPARE(window.spdJob->getText(3, 5), u"0"_s);
        QCOMPARE(row(*window.spdJob, 16, 1, 8),
                 (QStringList{u"合计"_s, u"种："_s, u"12"_s, u"册："_s, u"27"_s, u"价："_s, u"36.25"_s, {}}));
        QVERIFY(window.printButton()->isEnabled());
        QVERIFY(boxes.boxes().isEmpty());

        // Month mode: a column per day of March and the day of the late record.
        period.cobStatType->setCurrentIndex(1);
        emit period.cobStatType->activated(1);
        QCOMPARE(window.spdJob->maxRows(), 0);
        QVERIFY(period.cobMonth->isEnabled());
        period.cobMonth->setCurrentIndex(2);
        window.cobJob->setCurrentIndex(4);
        window.goButton()->click();
        QCOMPARE(window.spdJob->maxCols(), 34);
        QCOMPARE(window.spdJob->getText(33, 0), u"31号"_s);
        QCOMPARE(row(*window.spdJob, 1, 13, 14), (QStringList{u"3"_s, u"0"_s}));
        QCOMPARE(window.spdJob->getText(34, 1), u"3"_s);
        QCOMPARE(window.spdJob->getText(2, 6), u"册"_s);

        period.cobMonth->setCurrentIndex(5);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"业务工作量统计"_s, u"统计时间：2025年3月"_s, u"制表人：0001"_s, u"阅览"_s, u"23.75"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }

    // A month without work shows its sheet of zeros with "ITJ006"; a department without job
    // types shows "ITJ008" and keeps the sheet.
    void emptyResults_data() { ravstat::test::addEngineRows(); }
    void emptyResults()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmJob window;
        period(window).txtYear->setValue(2023);
        window.goButton()->click();
        QCOMPARE(window.spdJob->maxRows(), 16);
        QCOMPARE(row(*window.spdJob, 16, 1, 7),
                 (QStringList{u"合计"_s, u"种："_s, u"0"_s, u"册："_s, u"0"_s, u"价："_s, u"0.00"_s}));
        QVERIFY(!window.printButton()->isEnabled());
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"没有符合条件的记录！"_s);

        window.cobJob->setCurrentIndex(5);
        window.goButton()->click();
        QCOMPARE(window.spdJob->maxRows(), 16);
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(boxes.boxes().at(1).text, u"没有可选的数据！"_s);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: the sheets
    // run on that library over the year and the month of its newest work, grabbed as PNGs.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DIR");
        const QString dsn = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DSN");
        if (folder.isEmpty() || dsn.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        db::registerServerProcedures();
        g_strDbName = dsn;
        QCOMPARE(LIB_DB_Connect(), 0);
        g_strWorkerNo = u"0001"_s;
        QCOMPARE(LIB_DB_Select(u"select max(oper_date) from wkr_job_qty"_s, g_arrResult), 0);
        const QDate newest = QDate::fromString(g_arrResult.text(0, 2).left(10), u"yyyy-MM-dd"_s);
        frmJob window;
        window.resize(1400, 820);
        window.show();
        period(window).txtYear->setValue(newest.year());
        window.goButton()->click();
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmJob-year.png"_s)));
        period(window).cobStatType->setCurrentIndex(1);
        emit period(window).cobStatType->activated(1);
        period(window).cobMonth->setCurrentIndex(newest.month() - 1);
        window.cobJob->setCurrentIndex(4);
        window.goButton()->click();
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmJob-month.png"_s)));
    }

private:
    static reports::workload::WorkloadPeriod &period(frmJob &window) { return *window.period(); }
};

RAVSTAT_TEST(tst_WorkloadWindows);
#include "tst_workloadwindows.moc"
