// The workload sheets driven as a librarian uses them, on the hand-counted log of
// WorkloadFixture.h: conditions set, a run, the grid read, a print to PDF.

#include "WorkloadFixture.h"

#include "core/LibConfig.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "reports/workload/WorkloadPeriod.h"
#include "reports/workload/WorkloadWindows.h"
#include "reports/workload/frmJob.h"
#include "reports/workload/frmJobDetail.h"
#include "reports/workload/frmJobDetail2.h"
#include "reports/workload/frmStatCond.h"
#include "reports/workload/frmWorker.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <QDir>
#include <QScreen>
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
        for (const QString &name : {u"frmJob"_s, u"frmWorker"_s, u"frmJobDetail"_s, u"frmJobDetail2"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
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
        QCOMPARE(ravstat::test::previewTitle(window.printButton()), u"打印预览－业务工作量统计"_s);
    }

    // The year sheet's fifteen columns are wider than a portrait page: the months go on a second
    // page, spread so that neither page holds a lone column, none is lost, and each page names
    // its rows.
    void portraitPrintKeepsEveryColumn()
    {
        QVERIFY(ravstat::test::connectWorkloadLibrary(Engine::Sqlite));
        ravstat::test::BoxRecorder boxes;
        frmJob window;
        window.show();
        window.period()->txtYear->setValue(2025);
        window.goButton()->click();
        // Sums of the size of the demo library's.
        for (int col = 3; col <= 15; ++col)
            window.spdJob->setText(col, 4, u"123456.78"_s);
        int pages = 0;
        const QString pdf = ravstat::test::printToPdf(window.printButton(), 0, &pages);
        QCOMPARE(pages, 2);
        for (int month = 1; month <= 12; ++month)
            QVERIFY2(pdf.contains(u"%1月"_s.arg(month)), qPrintable(QString::number(month) + u"\n"_s + pdf));
        // The total row's name on both pages and the total column's heading.
        QCOMPARE(pdf.count(u"合计"_s), 3);
        QCOMPARE(pdf.count(u"123456.78"_s), 13);
        for (int page = 1; page <= 2; ++page) {
            const QString text = ravstat::test::printToPdf(window.printButton(), page);
            for (const QString &name : {u"业务类型"_s, u"种册价"_s, u"订购"_s, u"其他采访"_s, u"典藏分配"_s, u"挂失"_s,
                                        u"阅览"_s, u"人/次"_s, u"册/次"_s, u"合计"_s})
                QVERIFY2(text.contains(name), qPrintable(name + u"\n"_s + text));
            QVERIFY2(text.count(u"月"_s) >= 5, qPrintable(text));
            // The totals under "合计", the last rows of each page (their row numbers between
            // them): 12 titles (订购 7, 登到 1, 典藏分配 2, 赔偿 1, 挂失 1), 27 volumes (登到 4,
            // 典藏分配 6, 挂失 2, 阅览 8, 还书 3 and 4) and 36.25 (登到 12.5, 赔偿 20.25, 挂失 3.5).
            const QString totals = text.mid(text.lastIndexOf(u"合计"_s)).remove(QRegularExpression(u"\\s"_s));
            const QRegularExpression figures(u"^合计种：12\\d*册：27\\d*价：36\\.25第%1页"_s.arg(page));
            QVERIFY2(figures.match(totals).hasMatch(), qPrintable(totals));
        }
    }

    // A month without work shows its sheet of zeros with "ITJ006"; a department without job
    // types shows "ITJ008" and keeps the sheet.
    // After a run the window shows every row of the sheet, and no vertical bar stays where they
    // all show: the year's fifteen columns and the month's thirty-four, whose horizontal bar
    // takes its height below the rows.
    void runShowsEveryRow_data()
    {
        QTest::addColumn<bool>("month");
        QTest::newRow("year") << false;
        QTest::newRow("month") << true;
    }
    void runShowsEveryRow()
    {
        QFETCH(bool, month);
        QVERIFY(ravstat::test::connectWorkloadLibrary(Engine::Sqlite));
        frmJob window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        reports::workload::WorkloadPeriod &panel = period(window);
        panel.txtYear->setValue(2025);
        if (month) {
            panel.cobStatType->setCurrentIndex(1);
            emit panel.cobStatType->activated(1);
            panel.cobMonth->setCurrentIndex(2);
        }
        window.goButton()->click();
        QCOMPARE(window.spdJob->maxRows(), 16);
        QCOMPARE(window.spdJob->maxCols(), month ? 34 : 15);
        QTRY_VERIFY(ravstat::test::everyRowShows(*window.spdJob));
        QVERIFY(ravstat::test::withinScreenHeight(window));
    }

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

    // The condition dialog: workers by name, the filter, moving and confirming; then one sheet
    // per chosen worker, the last one addressed and printed with its worker.
    void personalSheet_data() { ravstat::test::addEngineRows(); }
    void personalSheet()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmWorker window;
        window.show();
        frmStatCond &dialog = *window.conditions();
        const auto texts = [](const QTreeWidget *list) {
            QStringList numbers;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                numbers << list->topLevelItem(i)->text(0);
            return numbers.join(u',');
        };
        QCOMPARE(texts(dialog.lstForUse), u"0002,0001,0005,0003,0004"_s);
        dialog.chkSelType->click();
        QCOMPARE(texts(dialog.lstForUse), u"0002,0001,0005,0004"_s);
        dialog.chkSelType->click();
        window.goButton()->click(); // nothing confirmed yet
        QCOMPARE(window.spdWorker->maxRows(), 0);

        dialog.cmdSearch->click(); // nobody chosen
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"请选择要统计的工作人员!"_s);
        QVERIFY(!dialog.blnSearch);
        dialog.lstForUse->topLevelItem(1)->setSelected(true); // 0001
        dialog.lstForUse->topLevelItem(4)->setSelected(true); // 0004
        dialog.cmdAdd->click();
        QCOMPARE(texts(dialog.lstInUse), u"0001,0004"_s);
        dialog.lstInUse->topLevelItem(0)->setSelected(true);
        dialog.cmdDel->click();
        QCOMPARE(texts(dialog.lstForUse), u"0002,0005,0003,0001"_s); // back at the end
        dialog.lstForUse->topLevelItem(3)->setSelected(true);
        dialog.cmdAdd->click();
        QCOMPARE(texts(dialog.lstInUse), u"0004,0001"_s);
        dialog.period()->txtYear->setValue(2025);
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.cmdSearch->click(); });
        window.searchButton->click();
        QVERIFY(dialog.blnSearch);
        QCOMPARE(window.spdWorker->sheetCount(), 2);

        window.goButton()->click();
        QCOMPARE(window.spdWorker->sheetName(1), u"0004"_s);
        QCOMPARE(window.spdWorker->sheetName(2), u"0001"_s);
        QCOMPARE(window.spdWorker->sheet(), 2);
        QCOMPARE(column(*window.spdWorker, 2), (QStringList{u"种/次"_s, u"册/次"_s, u"价"_s}));
        QCOMPARE(row(*window.spdWorker, 1, 1, 6), (QStringList{u"订购"_s, u"种/次"_s, u"0"_s, u"0"_s, u"5"_s, u"1"_s}));
        QCOMPARE(row(*window.spdWorker, 3, 14, 15), (QStringList{u"0.00"_s, u"10.00"_s}));
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"人员工作量统计"_s, u"统计时间：2025年"_s, u"工作人员工号：0001"_s, u"Li"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
        window.spdWorker->setSheet(1);
        // Two job types of one name: each keeps its own row and its own work.
        QCOMPARE(row(*window.spdWorker, 4, 1, 2), row(*window.spdWorker, 5, 1, 2));
        QCOMPARE(window.spdWorker->getText(15, 4), u"3"_s);
        QCOMPARE(window.spdWorker->getText(15, 5), u"4"_s);
    }

    // The work group: departments from the members' code1, one column per member, a record
    // late on the end day counted; a group without departments gives the names row only.
    void groupSheet_data() { ravstat::test::addEngineRows(); }
    void groupSheet()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmJobDetail window;
        window.show();
        const auto chooseGroup = [&window](const QString &group) {
            const int index = window.cobJobType->findText(group);
            window.cobJobType->setCurrentIndex(index);
            emit window.cobJobType->activated(index);
        };
        chooseGroup(u"乙组"_s);
        QCOMPARE(window.departments(), u"34"_s); // "a" and "9" name no department
        chooseGroup(u"甲组"_s);
        QCOMPARE(window.departments(), u"12"_s);
        QCOMPARE(window.lstSel[0]->count(), 2);
        QCOMPARE(window.lstSel[0]->item(0)->text(), u"采访"_s);
        QCOMPARE(window.lstSel[1]->count(), 3);
        window.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        window.DTPicker1[1]->setDate(QDate(2025, 2, 28));
        window.goButton()->click(); // the end before the start: nothing
        QCOMPARE(window.spdJobDetail->maxRows(), 0);
        window.DTPicker1[1]->setDate(QDate(2025, 3, 15));
        window.goButton()->click();
        QCOMPARE(row(*window.spdJobDetail, 0, 1, 5),
                 (QStringList{u"项目"_s, u"种册次"_s, u"0001"_s, u"0002"_s, u"总计"_s}));
        QCOMPARE(row(*window.spdJobDetail, 1, 1, 5), (QStringList{u"姓名"_s, {}, u"Li"_s, u"Chen"_s, {}}));
        QCOMPARE(column(*window.spdJobDetail, 2), (QStringList{{}, u"种"_s, u"种"_s, u"册/次"_s, u"价"_s}));
        QCOMPARE(row(*window.spdJobDetail, 2, 1, 5), (QStringList{u"订购"_s, u"种"_s, u"5"_s, u"0"_s, u"5"_s}));
        QCOMPARE(row(*window.spdJobDetail, 5, 3, 5), (QStringList{u"0.00"_s, u"12.50"_s, u"12.50"_s}));
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"甲组小组工作量统计"_s, u"起始日期：2025-03-01"_s, u"截止日期：2025-03-15"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        // Only the job types of the chosen departments; 确定 with nothing chosen is refused.
        window.Check1[0]->click();
        QVERIFY(window.PicSel[0]->isVisible() && !window.goButton()->isEnabled());
        window.cmdSelNotAll[0]->click();
        window.cmdEnd[0]->click();
        QCOMPARE(boxes.boxes().last().text, u"请至少选择一种"_s);
        QVERIFY(window.PicSel[0]->isVisible());
        window.lstSel[0]->item(1)->setSelected(true); // 编目: no job types
        window.cmdEnd[0]->click();
        QCOMPARE(boxes.boxes().last().text, u"没有可选的数据！"_s);

        chooseGroup(u"丙组"_s);
        QCOMPARE(window.lstSel[0]->count(), 0);
        window.goButton()->click();
        QCOMPARE(window.spdJobDetail->maxRows(), 1);
        QCOMPARE(row(*window.spdJobDetail, 0, 1, 4), (QStringList{u"项目"_s, u"种册次"_s, u"0005"_s, u"总计"_s}));
    }

    // A group of many job types and then one of few, in the client area: the window grows to
    // show the long sheet whole and gives that growth back for the short one, leaving no more
    // than a row of empty grid below its last row.
    void groupSheetGivesBackItsGrowth_data() { ravstat::test::addEngineRows(); }
    void groupSheetGivesBackItsGrowth()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        // 甲组's departments 1 and 2 get job types of two and three unit rows: 35 rows with the
        // names row and those of 101 and 106; 乙组 keeps its 11
        QStringList sql;
        for (const QString &code : {u"107"_s, u"108"_s, u"109"_s, u"110"_s, u"111"_s, u"112"_s, u"113"_s, u"114"_s,
                                    u"116"_s, u"118"_s, u"119"_s})
            sql << u"insert into job_type (job_type, job_name) values ('%1', '采访%1')"_s.arg(code);
        QVERIFY(ravstat::test::executeAll(sql));
        ravstat::test::BoxRecorder boxes;
        QMdiArea area;
        area.resize(1280, 1000);
        area.show();
        auto *window = new frmJobDetail;
        QMdiSubWindow *frame = area.addSubWindow(window);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QSize opening = frame->size();
        const auto runGroup = [window](const QString &group) {
            const int index = window->cobJobType->findText(group);
            window->cobJobType->setCurrentIndex(index);
            emit window->cobJobType->activated(index);
            window->DTPicker1[0]->setDate(QDate(2025, 3, 1));
            window->DTPicker1[1]->setDate(QDate(2025, 3, 15));
            window->goButton()->click();
        };
        const platform::SheetGrid &grid = *window->spdJobDetail;
        runGroup(u"甲组"_s);
        QCOMPARE(grid.maxRows(), 1 + 1 + 3 + 3 + 2 + 4 * 3 + 2 * 2 + 3 * 3);
        QTRY_VERIFY(ravstat::test::everyRowShows(grid, grid.maxRows()));
        const int grown = frame->height();
        QVERIFY2(grown > opening.height(), qPrintable(u"%1 -> %2"_s.arg(opening.height()).arg(grown)));

        runGroup(u"乙组"_s);
        QCOMPARE(grid.maxRows(), 1 + 2 + 1 + 1 + 2 + 3 + 1);
        QTRY_VERIFY(ravstat::test::everyRowShows(grid, grid.maxRows()));
        QVERIFY(frame->height() < grown);
        const auto *view = grid.findChild<platform::GridView *>();
        const QRect last = view->cellRect(grid.maxRows(), 1);
        QVERIFY2(frame->size() == opening || view->viewport()->height() - last.bottom() <= last.height() + 1,
                 qPrintable(u"%1 px below the last row"_s.arg(view->viewport()->height() - last.bottom())));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The department: its workers by code1, narrowed to a chosen set; job types of one name
    // keep their own rows.
    void departmentSheet_data() { ravstat::test::addEngineRows(); }
    void departmentSheet()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectWorkloadLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmJobDetail2 window;
        window.show();
        QCOMPARE(window.lstSel[0]->count(), 2); // 采访: 0001 and 0002
        QCOMPARE(window.lstSel[0]->item(1)->text(), u"0002(Chen)"_s);
        window.cobJobType->setCurrentIndex(3);
        emit window.cobJobType->activated(3);
        QCOMPARE(window.lstSel[0]->count(), 1);
        window.DTPicker1[0]->setDate(QDate(2025, 3, 10));
        window.DTPicker1[1]->setDate(QDate(2025, 3, 11));
        window.goButton()->click();
        QCOMPARE(row(*window.spdBook, 0, 1, 4), (QStringList{u"项目"_s, u"种册次"_s, u"0004"_s, u"总计"_s}));
        QCOMPARE(column(*window.spdBook, 3),
                 (QStringList{u"Zhao"_s, u"3"_s, u"4"_s, u"1"_s, u"20.25"_s, u"1"_s, u"2"_s, u"3.50"_s, u"8"_s}));
        QCOMPARE(column(*window.spdBook, 1).mid(1, 2), (QStringList{u"还书"_s, u"还书"_s}));

        // 采访 with only Li chosen: Chen's work is not in the sheet.
        window.cobJobType->setCurrentIndex(0);
        emit window.cobJobType->activated(0);
        window.Check1[0]->click();
        window.lstSel[0]->item(0)->setSelected(true);
        window.cmdEnd[0]->click();
        QVERIFY(!window.PicSel[0]->isVisible() && window.goButton()->isEnabled());
        window.DTPicker1[0]->setDate(QDate(2025, 3, 1));
        window.DTPicker1[1]->setDate(QDate(2025, 3, 15));
        window.goButton()->click();
        QCOMPARE(window.spdBook->maxCols(), 4);
        QCOMPARE(column(*window.spdBook, 4), (QStringList{{}, u"5"_s, u"0"_s, u"0"_s, u"0.00"_s}));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: the sheets
    // run on that library over the year and the month of its newest work, grabbed as PNGs.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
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

        frmJobDetail group;
        group.resize(1400, 820);
        group.show();
        const int crew = group.cobJobType->findText(u"采编组"_s); // a group with work in the demo library
        if (crew >= 0) {
            group.cobJobType->setCurrentIndex(crew);
            emit group.cobJobType->activated(crew);
        }
        group.DTPicker1[0]->setDate(newest.addDays(-30));
        group.DTPicker1[1]->setDate(newest);
        group.goButton()->click();
        QVERIFY(group.grab().save(QDir(folder).filePath(u"frmJobDetail.png"_s)));
        frmJobDetail2 department;
        department.resize(1400, 820);
        department.show();
        department.DTPicker1[0]->setDate(newest.addDays(-30));
        department.DTPicker1[1]->setDate(newest);
        department.goButton()->click();
        QVERIFY(department.grab().save(QDir(folder).filePath(u"frmJobDetail2.png"_s)));

        frmWorker worker;
        worker.resize(1400, 820);
        worker.show();
        frmStatCond &dialog = *worker.conditions();
        for (int i = 0; i < std::min(3, dialog.lstForUse->topLevelItemCount()); ++i)
            dialog.lstForUse->topLevelItem(i)->setSelected(true);
        dialog.cmdAdd->click();
        dialog.period()->txtYear->setValue(newest.year());
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.cmdSearch->click(); });
        worker.searchButton->click();
        worker.goButton()->click();
        QVERIFY(worker.grab().save(QDir(folder).filePath(u"frmWorker.png"_s)));
    }

private:
    static reports::workload::WorkloadPeriod &period(frmJob &window) { return *window.period(); }
};

RAVSTAT_TEST(tst_WorkloadWindows);
#include "tst_workloadwindows.moc"
