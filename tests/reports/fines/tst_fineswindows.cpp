// The desk's money windows driven as a librarian uses them, on the ledger of FinesFixture.h:
// the period and the conditions chosen, a run, the grid read, a print to PDF.

#include "FinesFixture.h"

#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/fines/FinesWindows.h"
#include "reports/fines/frmAccountStat.h"
#include "reports/fines/frmExceedFine.h"
#include "reports/fines/frmLostCom.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;

namespace {

// Steps the panel's year down from this year to 2024.
void stepTo2024(reports::PeriodPanel &panel)
{
    // The argument grows with each step instead of staying 1: in 2026 the calls are stepYear(1)
    // and then stepYear(2). In 2024 itself the loop body does not run and the panel keeps the year
    // it opened with.
    for (int position = 1; position <= QDate::currentDate().year() - 2024; ++position)
        panel.stepYear(position);
}

// Picker 0 is the first day and picker 1 the last. The order of the two dates is not checked here,
// so a test can also hand in a reversed period.
void setDays(frmAccountStat &window, const QDate &from, const QDate &to)
{
    window.DTPicker1[0]->setDate(from);
    window.DTPicker1[1]->setDate(to);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters: severalUnpicked()
// needs a process in which no location was picked yet, and compensation() picks one. A slot with a
// _data partner runs once for each engine row. The recorder is created before the windows, so that
// boxes raised while a window is being built are caught as well.
class tst_FinesWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerFinesWindows();
        // The entry is tested before its create member is read, so a name that was not registered
        // fails the check instead of dereferencing null.
        for (const QString &name : {u"frmLostCom"_s, u"frmExceedFine"_s, u"frmAccountStat"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // Several locations chosen before any was picked (the pick lasts while the program runs):
    // the run is refused, cancelled picks leave it so.
    void severalUnpicked()
    {
        ravstat::test::BoxRecorder boxes;
        // An empty optional stands for a picker that was cancelled.
        reports::setLocationPicker([](const QStringList &) { return std::optional<reports::PickedLocations>(); });
        // The second window shows that the first cancelled pick left nothing behind that a later
        // window could take for a choice.
        for (int opening = 0; opening < 2; ++opening) {
            frmLostCom window;
            // The last entry of the combo box is the one for several locations; choosing it calls
            // the picker.
            window.chooseLocation(window.cobLoca->count() - 1);
            window.goButton()->click();
            QVERIFY(!window.printButton()->isEnabled());
        }
        // The picker is set for the whole process, so the stub is taken out before the next test.
        reports::setLocationPicker({});
        // One text per opening: the refused run raises the box, and the cancelled pick adds none
        // of its own.
        QCOMPARE(boxes.texts(), (QStringList{u"请选择馆藏地"_s, u"请选择馆藏地"_s}));
    }

    // 2024 of every type and location, the totals row, the count line and the print; then
    // picked locations and one type; a month without compensation.
    void compensation_data() { ravstat::test::addEngineRows(); }
    void compensation()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLedger(engine));
        ravstat::test::BoxRecorder boxes;
        frmLostCom window;
        window.show();
        QVERIFY(!window.printButton()->isEnabled());
        stepTo2024(*window.panel);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.grid;
        QCOMPARE(window.lblSpe->text(), u"共选中记录数:5条"_s);
        // Five records and the totals row under them, so the totals stand in row 6.
        QCOMPARE(column(grid, 1), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s, u"P2"_s, u"P1"_s, u"合计"_s}));
        // row() takes the row first and then a range of columns, here row 2, columns 5 to 10.
        // Column 9 is the sum of columns 6 to 8: -10.00 + 0.00 - 5.00 = -15.00. The 20.00 of
        // column 5 stays out of it.
        QCOMPARE(row(grid, 2, 5, 10), (QStringList{u"20.00"_s, u"-10.00"_s, u"0.00"_s, u"-5.00"_s, u"-15.00"_s, u"退赔"_s}));
        // The totals keep the same rule: -8.50 + 1.25 + 36.50 = 29.25, with the 85.50 of column 5
        // left out.
        QCOMPARE(row(grid, 6, 2, 10), (QStringList{{}, {}, {}, u"85.50"_s, u"-8.50"_s, u"1.25"_s, u"36.50"_s, u"29.25"_s, {}}));
        // Column 19 carries the record number of each row and is hidden from the reader. It is
        // empty for the third record and for the totals row.
        QCOMPARE(column(grid, 19), (QStringList{u"M1"_s, u"M2"_s, {}, u"M2"_s, u"M1"_s, {}}));
        QVERIFY(grid.colHidden(19));
        QVERIFY(window.printButton()->isEnabled());

        // The print carries the run's period, also after the period was changed.
        window.panel->chooseStatType(1);
        const QString page = ravstat::test::printToPdf(window.printButton(), 0);
        for (const QString &text : {u"遗失赔偿统计"_s, u"统计时期 : 2024年"_s, u"馆藏地：所有馆藏地"_s,
                                    u"赔偿类型：全部"_s, u"29.25"_s, u"-15.00"_s})
            QVERIFY2(page.contains(text), qPrintable(text));
        // Back to the yearly period, so that the next run covers all of 2024 again and differs
        // from the first by its conditions alone.
        window.panel->chooseStatType(0);

        // The stub answers with the location codes and the text that names them.
        reports::setLocationPicker([](const QStringList &) {
            return std::optional<reports::PickedLocations>({{u"L2"_s}, u"分馆"_s});
        });
        window.chooseLocation(window.cobLoca->count() - 1);
        // The stub can go before the run, because choosing the entry has already fetched the pick;
        // the run below works from what was stored.
        reports::setLocationPicker({});
        window.cobStatItem->setCurrentIndex(3);
        window.goButton()->click();
        QCOMPARE(column(grid, 1), (QStringList{u"P2"_s, u"合计"_s}));
        // getText() takes the column first, unlike row(). With one record left, row 2 is now the
        // totals row and repeats that record's -15.00.
        QCOMPARE(grid.getText(9, 2), u"-15.00"_s);

        window.panel->chooseStatType(1);
        // Months count from 0, so 4 is May. The picked location and the type stay in force.
        window.panel->chooseMonth(4);
        window.goButton()->click();
        QCOMPARE(window.lblSpe->text(), u"共选中记录数:0条"_s);
        // An empty result drops the totals row too, and the print button goes off although the
        // previous run had enabled it.
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(boxes.texts().last(), u"没有符合条件的记录！"_s);
        QVERIFY(!window.printButton()->isEnabled());
    }

    // The fines of March with their states and totals; a second "统计" while the run fills the
    // grid finds the run busy and the button off.
    void fines_data() { ravstat::test::addEngineRows(); }
    void fines()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLedger(engine));
        ravstat::test::BoxRecorder boxes;
        frmExceedFine window;
        window.show();
        stepTo2024(*window.panel);
        window.panel->chooseStatType(1);
        // Index 2 is March, as the printed period below confirms.
        window.panel->chooseMonth(2);
        bool busy = false;
        // The timer can fire only when events are processed. Because click() returns after the run
        // has ended, the lambda gets its turn during the run only if the run itself handles events
        // while filling the grid. The second click then meets a disabled button, which Qt ignores,
        // so no nested run starts.
        QTimer::singleShot(0, &window, [&] {
            busy = window.running() && !window.goButton()->isEnabled();
            window.goButton()->click();
        });
        window.goButton()->click();
        // Stays false if the timer did not fire while the run was going on, so this also proves
        // that the run lets events through.
        QVERIFY(busy);
        QVERIFY(window.goButton()->isEnabled());
        const platform::SheetGrid &grid = *window.grid;
        QCOMPARE(window.lblSpe->text(), u"共选中记录数:4条"_s);
        QCOMPARE(column(grid, 18), (QStringList{u"已交"_s, u"未交"_s, u"已处理,免交"_s, u"已处理,免交"_s, {}}));
        QCOMPARE(column(grid, 13).last(), QString());
        // Row 5 is the totals row under four records; it adds up columns 14 and 15 and leaves 13
        // and 16 empty.
        QCOMPARE(row(grid, 5, 13, 16), (QStringList{{}, u"6.80"_s, u"4.50"_s, {}}));
        QCOMPARE(grid.getText(1, 5), u"合计"_s);
        QCOMPARE(grid.colWidth(9), 30.0);
        // The click during the run was dropped without a message.
        QCOMPARE(boxes.boxes().size(), 0);
        const QString page = ravstat::test::printToPdf(window.printButton(), 0);
        for (const QString &text : {u"超期违约金统计"_s, u"统计时期 : 2024年3月"_s, u"罚款状态：全部"_s, u"合计"_s})
            QVERIFY2(page.contains(text), qPrintable(text));
    }

    // Two days of desk payments laid out, coloured and printed; then the worker panel: opened,
    // refused while nothing is chosen, two workers chosen for the next run.
    void accounts_data() { ravstat::test::addEngineRows(); }
    void accounts()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLedger(engine));
        ravstat::test::BoxRecorder boxes;
        frmAccountStat window;
        window.show();
        QCOMPARE(window.lstWorker->count(), 3);
        QCOMPARE(window.lstWorker->item(1)->text(), u"0006  (孙兼职)"_s);
        setDays(window, QDate(2024, 3, 1), QDate(2024, 3, 2));
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdBook;
        // Two heading rows, four rows of workers and the totals row: 2 + 4 + 1 = 7. Payments
        // without a worker number get a row of their own.
        QCOMPARE(grid.maxRows(), 7);
        QCOMPARE(grid.maxCols(), 15);
        QCOMPARE(column(grid, 1), (QStringList{u"收费项目"_s, u"收费方式"_s, u"0001"_s, u"0004"_s, u"0006"_s, u"（无工号）"_s, {}}));
        // The last figure is the sum of the rows above: 5.00 + 57.00 + 0.00 - 5.00 = 57.00.
        QCOMPARE(column(grid, 3), (QStringList{{}, {}, u"5.00"_s, u"57.00"_s, u"0.00"_s, u"-5.00"_s, u"57.00"_s}));
        // Worker 0006 has 7.00 in column 6 although column 3 shows 0.00, so a zero there does not
        // mean that the worker has no entries.
        QCOMPARE(row(grid, 5, 4, 7), (QStringList{{}, {}, u"7.00"_s, {}}));
        QCOMPARE(grid.getText(2, 7), u"合计"_s);
        QCOMPARE(grid.backColor(1, 1), QColor(Qt::white));
        QCOMPARE(grid.backColor(15, 2), QColor(166, 202, 240));
        QCOMPARE(grid.backColor(15, 7), QColor(Qt::white));
        QVERIFY(window.printButton()->isEnabled());
        // The pickers move to April before printing; the page must still name the days of the run
        // whose figures it shows.
        setDays(window, QDate(2024, 4, 1), QDate(2024, 4, 2));
        const QString page = ravstat::test::printToPdf(window.printButton(), 0);
        for (const QString &text : {u"账目统计"_s, u"起始日期：2024-03-01"_s, u"截止日期：2024-03-02"_s, u"57.00"_s})
            QVERIFY2(page.contains(text), qPrintable(text));
        // The next run reads the pickers again, so March has to be set back first.
        setDays(window, QDate(2024, 3, 1), QDate(2024, 3, 2));

        window.chkGroup->setChecked(false);
        window.Check1[0]->click();
        QVERIFY(window.PicSel[0]->isVisible());
        // While the panel is open no run can start, which keeps a half-made choice out of the
        // figures.
        QVERIFY(!window.goButton()->isEnabled());
        // The run over all workers left every entry chosen.
        QCOMPARE(window.lstWorker->selectedItems().size(), 3);
        // Without this the three entries still chosen would satisfy endSelection() and the refusal
        // would not be reached.
        window.lstWorker->clearSelection();
        window.endSelection(0);
        // The list is compared whole, so it also shows that the run and the print above raised no
        // box.
        QCOMPARE(boxes.texts(), QStringList{u"请至少选择一种"_s});
        QVERIFY(window.PicSel[0]->isVisible());
        window.lstWorker->item(0)->setSelected(true);
        window.lstWorker->item(1)->setSelected(true);
        window.endSelection(0);
        QVERIFY(!window.PicSel[0]->isVisible());
        QVERIFY(window.goButton()->isEnabled());
        window.goButton()->click();
        // Two headings, two workers and the totals make 5 rows.
        QCOMPARE(column(grid, 1), (QStringList{u"收费项目"_s, u"收费方式"_s, u"0004"_s, u"0006"_s, {}}));
        QCOMPARE(grid.maxCols(), 3 + 4); // the combinations of 0004 and 0006

        // The last day before the first: the run does nothing.
        setDays(window, QDate(2024, 3, 2), QDate(2024, 3, 1));
        window.goButton()->click();
        // The 5 rows are those of the previous run: a reversed period leaves the grid as it was.
        QCOMPARE(grid.maxRows(), 5);
    }

    // A run whose statement fails reports it and leaves no figures that look counted.
    void failedRun_data() { ravstat::test::addEngineRows(); }
    void failedRun()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLedger(engine));
        ravstat::test::BoxRecorder boxes;
        frmLostCom lost;
        stepTo2024(*lost.panel);
        lost.goButton()->click();
        frmAccountStat accounts;
        setDays(accounts, QDate(2024, 3, 1), QDate(2024, 3, 2));
        accounts.goButton()->click();
        // Both grids must hold figures first; otherwise the empty grids below would prove nothing
        // about clearing.
        QVERIFY(lost.grid->maxRows() > 0 && accounts.spdBook->maxRows() > 0);
        QVERIFY(ravstat::test::executeAll({u"drop table lost_recoup_lst"_s, u"drop table deposit_account_lst"_s}));
        lost.goButton()->click();
        accounts.goButton()->click();
        // One box for each failed run, and none from the two good runs before.
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(lost.grid->maxRows(), 0);
        // The count line loses its number after a failure, whereas a run that finds nothing shows
        // 0条.
        QCOMPARE(lost.lblSpe->text(), u"共选中记录数:"_s);
        QCOMPARE(accounts.spdBook->maxRows(), 0);
        QVERIFY(!lost.printButton()->isEnabled() && !accounts.printButton()->isEnabled());
    }

    void noCashier_data() { ravstat::test::addEngineRows(); }
    void noCashier()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        // The window takes its message from this table, so the text has to be in place before the
        // window is built.
        g_arrMsgTable = ravstat::test::textTable({u"MSG_ID"_s, u"MSG_CONTENT"_s}, {{u"ITJ008"_s, u"没有收费工作人员！"_s}});
        ravstat::test::BoxRecorder boxes;
        frmAccountStat window;
        // No button was clicked: the constructor itself looks for the workers and reports that
        // there are none.
        QCOMPARE(boxes.texts(), QStringList{u"没有收费工作人员！"_s});
        QCOMPARE(window.lstWorker->count(), 0);
        QCOMPARE(window.lstSel2->count(), 0);
    }

    // After a run every heading, name, date and figure is whole in its column, a long title too.
    void everythingWholeAfterARun()
    {
        QVERIFY(ravstat::test::connectLedger(Engine::Sqlite));
        QVERIFY(ravstat::test::executeAll(
            {u"update marc set m_title = '图书馆统计工作的理论方法与实践研究：以高校图书馆为例' where marc_rec_no = 'M1'"_s}));
        ravstat::test::BoxRecorder boxes;
        frmLostCom lost;
        lost.show();
        stepTo2024(*lost.panel);
        lost.goButton()->click();
        // Makes sure the long title really reached the grid; without it the next check could pass
        // on short texts alone.
        QVERIFY(column(*lost.grid, 15).contains(u"图书馆统计工作的理论方法与实践研究：以高校图书馆为例"_s));
        QCOMPARE(ravstat::test::cutCells(*lost.grid), QStringList());
        frmExceedFine fines;
        fines.show();
        stepTo2024(*fines.panel);
        fines.panel->chooseStatType(1);
        fines.panel->chooseMonth(2);
        fines.goButton()->click();
        QVERIFY(column(*fines.grid, 9).contains(u"图书馆统计工作的理论方法与实践研究：以高校图书馆为例"_s));
        QCOMPARE(ravstat::test::cutCells(*fines.grid), QStringList());
        frmAccountStat accounts;
        accounts.show();
        setDays(accounts, QDate(2024, 3, 1), QDate(2024, 3, 2));
        accounts.goButton()->click();
        QCOMPARE(ravstat::test::cutCells(*accounts.spdBook), QStringList());
        QCOMPARE(boxes.boxes().size(), 0);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the three windows with a
    // result on that library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        // QSKIP leaves the slot, so nothing below runs without a folder.
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        ravstat::test::BoxRecorder boxes;
        // A failed QVERIFY returns from the lambda only: the test is marked as failed, but the
        // remaining windows are still run and saved.
        const auto save = [&](QWidget &window, const QString &name) {
            window.resize(1200, 650);
            window.show();
            // Waiting handles the pending show, resize and layout events, so the grab shows the
            // window at its new size.
            QTest::qWait(50);
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        frmLostCom lost;
        lost.panel->stepYear(1);
        lost.goButton()->click();
        save(lost, u"frmLostCom"_s);
        frmExceedFine fines;
        fines.panel->chooseStatType(1);
        fines.goButton()->click();
        save(fines, u"frmExceedFine"_s);
        frmAccountStat accounts;
        // The days are relative to today, unlike the fixed dates of the other tests: 30 days back
        // up to and including today.
        setDays(accounts, QDate::currentDate().addDays(-30), QDate::currentDate());
        accounts.goButton()->click();
        save(accounts, u"frmAccountStat"_s);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
RAVSTAT_TEST(tst_FinesWindows);
#include "tst_fineswindows.moc"
