// The reader ranking windows driven as a librarian uses them on the library of
// RankingFixture.h: conditions set, a run, the grids read, both prints read back from PDF.

#include "RankingFixture.h"

#include "../ReportWindowSupport.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/PeriodOptionPanel.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/rankings/ActivityRankingWindow.h"
#include "reports/rankings/frmRedrCountYL.h"
#include "reports/rankings/frmRedrCreditTop.h"
#include "shell/WindowRegistry.h"
#include "reports/rankings/RankingWindows.h"
#include "../ScreenshotLibrary.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using ravstat::test::printToPdf;
using ravstat::test::rows;
using reports::rankings::Activity;
using reports::rankings::ActivityRankingWindow;

namespace {

// Steps a year spinner down from the year at load to the year given.
void stepDownTo(QScrollBar *spinner, int year)
{
    // The spinner counts years back: in 2026, reaching 2023 sets 1, 2 and 3 in turn. For the
    // current year the loop does not run and the spinner stays as loaded.
    for (int step = 1; step <= QDate::currentDate().year() - year; ++step)
        spinner->setValue(step);
}

} // namespace

class tst_RankingWindows final : public QObject
{
    Q_OBJECT

private slots:
    // The askers set in lending() and visits() hold references to locals of those tests. QTest
    // runs cleanup after every test row, even one that failed early, so no later row can call an
    // asker whose variables are gone.
    void cleanup() { reports::setInputAsker({}); }

    void registered()
    {
        registerRankingWindows();
        for (const QString &name : {u"FrmRedrTop"_s, u"FrmRedrOrderTop"_s, u"FrmRedrrelegateTop"_s, u"frmRedrCreditTop"_s})
            QCOMPARE(int(shell::registeredWindow(name)->placement), int(shell::WindowPlacement::MdiChild));
        // The reading-room ranking is registered as an owned window, unlike the four above, which
        // open as MDI children.
        QCOMPARE(int(shell::registeredWindow(u"frmRedrCountYL"_s)->placement), int(shell::WindowPlacement::Owned));
    }

    // The lending ranking: the count, the year, a run with ties, the first reader's loans, a
    // click on a stale ranking, a typed count, the copy loans, and both prints.
    void lending_data() { ravstat::test::addEngineRows(); }
    // One window goes through all the steps, so each step builds on the year, count, lending mode
    // and location left by those before it.
    void lending()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        // The recorder lives through the whole test, so the later comparison of its texts also
        // proves that no other box came up before.
        ravstat::test::BoxRecorder boxes;
        ActivityRankingWindow window(Activity::Loans);
        QVERIFY(window.loadLists());
        QCOMPARE(window.LblCount->text(), u"选择前 10位读者"_s);
        QVERIFY(window.goButton()->isEnabled());
        QVERIFY(!window.printButton()->isEnabled() && !window.lendButton()->isEnabled());
        QVERIFY(!window.txtCallNo->isEnabled());
        QCOMPARE(window.cobClass->count(), 4);

        stepDownTo(window.panel->sbYear, 2023);
        QCOMPARE(window.LblTime->text(), u"2023年"_s);
        window.goButton()->click();
        // The grid shows names where the query gives codes: type 01 reads 本科生 and department D1
        // reads 数学系.
        QCOMPARE(rows(*window.spdReader, 1, 9),
                 (QList<QStringList>{{u"甲"_s, u"A1"_s, u"B1"_s, u"本科生"_s, u"U1"_s, u"G1"_s, u"数学系"_s, u"3"_s, u"1"_s},
                                     {u"乙"_s, u"A2"_s, u"B2"_s, u"本科生"_s, u"U1"_s, u"O'K"_s, u"数学系"_s, u"3"_s, u"1"_s},
                                     {u"丙"_s, u"A3"_s, u"B3"_s, u"研究生"_s, u"U2"_s, u"G1"_s, u"物理系"_s, u"2"_s, u"3"_s},
                                     {u"丁"_s, u"A4"_s, u"B4"_s, u"研究生"_s, u"U2"_s, u"G2"_s, u"物理系"_s, u"1"_s, u"4"_s}}));
        // A run shows the first reader's loans without a click. A1 is ranked with 3 loans but has
        // two rows here, as the third loan has no record.
        QCOMPARE(ravstat::test::column(*window.spdLend, 6), (QStringList{u"P1"_s, u"P2"_s}));
        QCOMPARE(ravstat::test::column(*window.spdLend, 11), (QStringList{u"总馆"_s, u"总馆"_s}));
        QVERIFY(window.spdLend->colHidden(1) && window.spdLend->colHidden(12) && !window.spdLend->colHidden(4));

        const QString ranking = printToPdf(window.printButton());
        QVERIFY2(ranking.contains(u"读者借阅排行榜"_s) && ranking.contains(u"统计条件 2023年"_s), qPrintable(ranking));
        // 丁 is the last of the four readers, so finding it shows that the print reaches the end of
        // the ranking.
        QVERIFY(ranking.contains(u"丁"_s));
        const QString detail = printToPdf(window.lendButton(), 0);
        QVERIFY2(detail.contains(u"借阅信息"_s) && detail.contains(u"读者证件号: A1"_s) && detail.contains(u"数据库实践"_s),
                 qPrintable(detail));

        // The month changes: the ranking no longer answers clicks.
        window.panel->chooseStatType(1);
        // Row 3 is A3. The click has to be ignored: no certificate is chosen and the two loans of
        // A1 stay in the detail grid.
        window.clickReader(3);
        QCOMPARE(window.certId(), QString());
        QCOMPARE(window.spdLend->maxRows(), 2);
        window.panel->chooseStatType(0);

        // Typed counts: signed and rounded taken, too long refused with "统计" off.
        QString answer = u"-1.4"_s;
        QString prompt;
        // The asker takes the place of the input dialog. It reads answer by reference, so a new
        // text set before chooseCount is what the next prompt returns.
        reports::setInputAsker([&](const QString &asked, const QString &) {
            prompt = asked;
            return std::optional<QString>(answer);
        });
        // The last entry of the list asks for a typed count. "-1.4" loses its sign and is rounded
        // to 1.
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.topCount(), 1);
        QCOMPARE(prompt, u"请输入将要统计的读者人数\n 如: 10,13,45,100 等数字"_s);
        answer = u"12345"_s;
        window.chooseCount(window.Cmbcount->count() - 1);
        // The refused text leaves the count at 1, but the run stays off until a valid count is
        // given.
        QCOMPARE(window.topCount(), 1);
        QVERIFY(!window.goButton()->isEnabled());
        QCOMPARE(boxes.texts(), QStringList{u"条件输入过大！"_s});
        // A valid count has to turn 统计 on again first, since click() does nothing on a disabled
        // button.
        answer = u"1"_s;
        window.chooseCount(window.Cmbcount->count() - 1);
        window.cobLendMode->setCurrentIndex(2);
        window.goButton()->click();
        // The count is 1, yet both readers are listed, because A1 and A3 tie with one copy loan
        // each.
        QCOMPARE(ravstat::test::column(*window.spdReader, 2), (QStringList{u"A1"_s, u"A3"_s}));
        // A1's copy loan has no record: no detail row.
        QCOMPARE(window.spdLend->maxRows(), 0);

        // Several locations picked, then a period with no loans: both grids empty, print off.
        reports::setLocationPicker([](const QStringList &) { return reports::PickedLocations{{u"L2"_s}, u"分馆"_s}; });
        // The last entry of the location list opens the picker set above, which answers with L2.
        window.chooseLocation(window.cobLoca->count() - 1);
        QCOMPARE(window.LblLocation->text(), u"分馆"_s);
        window.cobLendMode->setCurrentIndex(0);
        window.goButton()->click();
        // At L2 A3 has 2 loans and A1 has 1. With the count still at 1 and the lending mode back
        // at its first entry, A3 alone is left.
        QCOMPARE(ravstat::test::column(*window.spdReader, 2), (QStringList{u"A3"_s}));
        reports::setLocationPicker({});
        // One step more on the spinner is one year earlier, 2022.
        window.panel->sbYear->setValue(window.panel->sbYear->value() + 1);
        window.goButton()->click();
        // A run without results clears both grids, unlike the ignored click above, which left the
        // detail as it was.
        QCOMPARE(window.spdReader->maxRows(), 0);
        QCOMPARE(window.spdLend->maxRows(), 0);
        QVERIFY(!window.printButton()->isEnabled());
    }

    // The entrustment ranking at the second of two locations of one name, and its detail.
    void entrustment_data() { ravstat::test::addEngineRows(); }
    void entrustment()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        ActivityRankingWindow window(Activity::Entrustments);
        QVERIFY(window.loadLists());
        // These two boxes are null in the entrustment window, so code shared with the lending
        // ranking has to check them before use.
        QVERIFY(!window.cboDept && !window.cobLendMode);
        QCOMPARE(window.cobLoca->count(), 4);
        stepDownTo(window.panel->sbYear, 2023);
        // Two entries read 总馆, so the location is chosen by its place in the list; entry 3 is L3.
        window.chooseLocation(3);
        window.goButton()->click();
        QCOMPARE(rows(*window.spdReader, 2, 8),
                 (QList<QStringList>{{u"A1"_s, u"B1"_s, u"本科生"_s, u"U1"_s, u"G1"_s, u"1"_s, u"1"_s},
                                     {u"A3"_s, u"B3"_s, u"研究生"_s, u"U2"_s, u"G1"_s, u"1"_s, u"1"_s}}));
        // A1 has two entrustments in 2023, but the one of 1 March was made at L1. The chosen
        // location narrows the detail as well as the ranking.
        QCOMPARE(rows(*window.spdLend, 4, 10),
                 (QList<QStringList>{{u"2023-04-01 09:00:00"_s, u"I247"_s, u"红楼梦"_s, u"曹雪芹"_s, u"丙出版社"_s, u"总馆"_s, u"M3"_s}}));
        const QString ranking = printToPdf(window.printButton());
        QVERIFY2(ranking.contains(u"读者委托排行榜"_s) && ranking.contains(u"统计时期 : 2023年"_s), qPrintable(ranking));
        // Rows count from 1, so this is A3. Its request names a call number that two titles share,
        // and the first title is shown.
        window.clickReader(2);
        QCOMPARE(ravstat::test::column(*window.spdLend, 5), QStringList{u"TP311"_s});
        QCOMPARE(ravstat::test::column(*window.spdLend, 6), QStringList{u"数据库原理"_s});
    }

    // The credit ranking by one item over two whole days, a click on the last reader, the print.
    void credits_data() { ravstat::test::addEngineRows(); }
    void credits()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        frmRedrCreditTop window;
        QVERIFY(window.loadLists());
        QVERIFY(window.lendButton()->isHidden());
        QCOMPARE(window.cboType->count(), 4);
        // The window opens on a figure that takes no dates, so the date boxes are off until an
        // item is chosen.
        QVERIFY(!window.DTPicker1[0]->isEnabled());
        window.goButton()->click();
        QCOMPARE(ravstat::test::column(*window.spdReader, 2), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A5"_s}));
        // Unlike the lending ranking, this one leaves the detail empty after a run until a reader
        // is clicked.
        QCOMPARE(window.spdLend->maxRows(), 0);

        // Choosing another type empties the ranking at once and turns the print off, so old
        // figures never stand under a new type.
        window.chooseType(3);
        QCOMPARE(window.spdReader->maxRows(), 0);
        QVERIFY(!window.printButton()->isEnabled());
        window.DTPicker1[0]->setDate(QDate(2024, 3, 1));
        window.DTPicker1[1]->setDate(QDate(2024, 3, 31));
        window.goButton()->click();
        QCOMPARE(rows(*window.spdReader, 1, 8),
                 (QList<QStringList>{{u"甲"_s, u"A1"_s, u"B1"_s, u"本科生"_s, u"U1"_s, u"G1"_s, u"15"_s, u"1"_s},
                                     {u"乙"_s, u"A2"_s, u"B2"_s, u"本科生"_s, u"U1"_s, u"O'K"_s, u"15"_s, u"1"_s},
                                     {u"丙"_s, u"A3"_s, u"B3"_s, u"研究生"_s, u"U2"_s, u"G1"_s, u"-3"_s, u"3"_s}}));
        window.clickReader(2);
        // The entry of 0 points belongs to the detail of an item. The grid shows the item's name
        // for C1 and puts a blank between date and time, which creditDetail returns run together.
        QCOMPARE(rows(*window.spdLend, 1, 4),
                 (QList<QStringList>{{u"借书积分"_s, u"0"_s, u"说明0"_s, u"2024-03-15 10:00:00"_s},
                                     {u"借书积分"_s, u"15"_s, u"说明15"_s, u"2024-03-31 23:59:59"_s}}));
        // The print heading shows the dates of the run, not those set afterwards.
        window.DTPicker1[0]->setDate(QDate(2024, 1, 1));
        const QString pdf = printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"统计项目借书积分"_s) && pdf.contains(u"2024-03-01 至于 2024-03-31"_s), qPrintable(pdf));
    }

    // The reading-room ranking: a month, a location, equal counts cut by certificate number, a
    // certificate without a reader, an empty period and the print.
    void visits_data() { ravstat::test::addEngineRows(); }
    void visits()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectRankingLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmRedrCountYL window;
        stepDownTo(window.panel->sbYear, 2024);
        window.panel->optMonth->click();
        window.panel->cobMonth->setCurrentIndex(4);
        // setCurrentIndex does not emit activated, which Qt sends for a choice by the user, so the
        // test emits it itself. Months count from 0 here, and 4 is May.
        emit window.panel->cobMonth->activated(4);
        QCOMPARE(window.LblTime->text(), u"2024年 5月"_s);
        window.chooseLocation(1);
        window.goButton()->click();
        // X9 has visits but no reader record, so it is listed with its count and number and four
        // empty cells.
        QCOMPARE(rows(*window.spdReader, 1, 6),
                 (QList<QStringList>{{u"3"_s, u"A1"_s, u"甲"_s, u"U1"_s, u"本科生"_s, u"普通"_s},
                                     {u"2"_s, u"A3"_s, u"丙"_s, u"U2"_s, u"研究生"_s, u"普通"_s},
                                     {u"2"_s, u"X9"_s, {}, {}, {}, {}}}));
        const QString pdf = printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"阅览读者排行榜"_s) && pdf.contains(u"馆藏地：总馆"_s) && pdf.contains(u"统计时间：2024年 5月"_s),
                 qPrintable(pdf));

        QString answer = u"2"_s;
        QString prompt;
        reports::setInputAsker([&](const QString &asked, const QString &) {
            prompt = asked;
            return std::optional<QString>(answer);
        });
        window.chooseCount(window.Cmbcount->count() - 1);
        QCOMPARE(window.LblCount->text(), u"选择2人"_s);
        QCOMPARE(prompt, u"请输入将要统计的人数\n 如: 10,13,45,100 等数字"_s);
        window.goButton()->click();
        // A3 and X9 both have 2 visits; with a count of 2 the lower certificate number stays and
        // X9 is cut.
        QCOMPARE(ravstat::test::column(*window.spdReader, 2), (QStringList{u"A1"_s, u"A3"_s}));

        // Index 6 is July. activated is not emitted this time, yet the run has to take the new
        // month: under May it would list A1 and A3 again.
        window.panel->cobMonth->setCurrentIndex(6);
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"无所查读者记录!"_s});
        QCOMPARE(window.spdReader->maxRows(), 0);
        QVERIFY(!window.printButton()->isEnabled());
    }

    // The reading-room ranking opens tall enough for the ten readers of its first count.
    void visitsShowTheirRows()
    {
        QVERIFY(ravstat::test::connectRankingLibrary(Engine::Sqlite));
        frmRedrCountYL window;
        // Ten empty rows are enough, as the test measures heights and needs no query.
        window.spdReader->setMaxRows(10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *view = window.spdReader->findChild<platform::GridView *>();
        QVERIFY(view);
        // bottom() is the last pixel inside the cell, so it has to be less than the viewport's
        // height for row 10 to show whole.
        QVERIFY2(view->cellRect(10, 1).bottom() < view->viewport()->height(),
                 qPrintable(u"row 10 ends at %1 of %2"_s.arg(view->cellRect(10, 1).bottom()).arg(view->viewport()->height())));
    }

    // The splitter follows the rows at every run and every reader shown: the ranking pane
    // takes what its rows need and no more, the detail the rest, the window grown first where
    // the screen has room. A detail of 7 entries shows whole under a ranking of 10; one of 42
    // loans takes the screen's height and all but the ranking's rows.
    void panesFollowTheirRows_data()
    {
        QTest::addColumn<bool>("lending");
        QTest::addColumn<int>("ranked");
        QTest::addColumn<int>("entries");
        // Four readers of the library and the eight added below have points, and the ranking keeps
        // 10 of these 12. A1's 7 entries are the two that add points plus the five added; its -5
        // is not listed under the total.
        QTest::newRow("credit: 10 ranked, 7 entries") << false << 10 << 7;
        // A1's two loans with a record and the 40 added make 42. The added loans are all A1's, so
        // the number of ranked readers stays 4.
        QTest::newRow("lending: 4 ranked, 42 loans") << true << 4 << 42;
    }
    void panesFollowTheirRows()
    {
        QFETCH(bool, lending);
        QFETCH(int, ranked);
        QFETCH(int, entries);
        QVERIFY(ravstat::test::connectRankingLibrary(Engine::Sqlite));
        QStringList more;
        // The day is 1 + i % 9, from 1 to 9, so the fixed 0 before it always gives a valid date in
        // August 2023: i = 40 gives 05.
        for (int i = 1; i <= 40; ++i)
            more << u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, ret_date, location_f, copy_flag, call_no, "
                    "marc_rec_no_f) values ('R%1', 'A1', '2023-08-0%2 10:00:00', '2023-09-01 10:00:00', 'L1', '0', "
                    "'TP311', 'M1')"_s.arg(i).arg(1 + i % 9);
        // 8 more readers with credit points; A1's entries that add points, two and five more
        for (int i = 1; i <= 8; ++i)
            more << u"insert into reader (cert_id, name, redr_type_code, credit_total_num, credit_num) values "
                    "('B%1', '己%1', '01', %1, %1)"_s.arg(i);
        for (int i = 1; i <= 5; ++i)
            more << u"insert into reader_credit_detl (cert_id, credit_code, credit_num, credit_cont, credit_date) "
                    "values ('A1', 'C1', 1, '说明', '2024-02-0%1 10:00:00')"_s.arg(i);
        QVERIFY(ravstat::test::executeAll(more));
        // The checks below work on the common base. loadLists() and the year panel are used
        // through the concrete type before the pointer is moved into it.
        std::unique_ptr<reports::rankings::RankingFrame> window;
        if (lending) {
            auto loans = std::make_unique<ActivityRankingWindow>(Activity::Loans);
            QVERIFY(loans->loadLists());
            stepDownTo(loans->panel->sbYear, 2023);
            window = std::move(loans);
        } else {
            auto credit = std::make_unique<frmRedrCreditTop>();
            QVERIFY(credit->loadLists());
            window = std::move(credit);
        }
        window->show();
        // Pane and row heights are settled once the window is on the screen, so the run has to
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->goButton()->click();
        QCOMPARE(window->spdReader->maxRows(), ranked);
        window->clickReader(1);
        QCOMPARE(window->spdLend->maxRows(), entries);

        const platform::SheetGrid &ranking = *window->spdReader;
        QTRY_VERIFY(ravstat::test::everyRowShows(ranking));
        const auto *view = ranking.findChild<platform::GridView *>();
        const QRect last = view->cellRect(ranked, 1);
        // At most one row's height may stay blank. With rows of 20 px and the last one ending at
        // pixel 199, a viewport of 220 px passes: 220 - 199 = 21, where the 1 is there because
        // bottom() lies inside the row.
        QVERIFY2(view->viewport()->height() - last.bottom() <= last.height() + 1,
                 qPrintable(u"%1 px of the ranking below its last row"_s.arg(view->viewport()->height() - last.bottom())));
        QVERIFY(ravstat::test::withinScreenHeight(*window));
        // 42 loans need more room than there is, so the window has to fill the available height.
        // The 7 credit entries have to show without scrolling instead.
        if (lending)
            QCOMPARE(window->frameGeometry().height(), window->screen()->availableGeometry().height());
        else
            QTRY_VERIFY(ravstat::test::everyRowShows(*window->spdLend));
    }

    void screenshots()
    {
        // Without a folder for the pictures the test is skipped, not failed.
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, g_arrResult), 0);
        // The newest year with a loan is taken, so the lending ranking has something to show. The
        // first record stands in row 2 of the result.
        const int year = g_arrResult.text(0, 2).toInt();
        const auto shoot = [&](reports::ReportFrame &window, const QString &name) {
            window.resize(1400, 860);
            window.show();
            window.goButton()->click();
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        const QList<QPair<Activity, QString>> activities{{Activity::Loans, u"FrmRedrTop"_s},
                                                          {Activity::Reservations, u"FrmRedrOrderTop"_s},
                                                          {Activity::Entrustments, u"FrmRedrrelegateTop"_s}};
        for (const auto &[kind, name] : activities) {
            ActivityRankingWindow window(kind);
            QVERIFY(window.loadLists());
            stepDownTo(window.panel->sbYear, year);
            shoot(window, name);
        }
        // This window does not go through shoot: a reader has to be clicked between the run and
        // the picture, or the detail would be empty.
        frmRedrCreditTop credits;
        QVERIFY(credits.loadLists());
        credits.chooseType(3);
        credits.DTPicker1[0]->setDate(QDate(year, 1, 1));
        credits.DTPicker1[1]->setDate(QDate(year, 12, 31));
        credits.show();
        credits.goButton()->click();
        credits.clickReader(1);
        // The size is set last, because a run and a click can change the window's height.
        credits.resize(1400, 860);
        QVERIFY(credits.grab().save(QDir(folder).filePath(u"frmRedrCreditTop.png"_s)));
        frmRedrCountYL visits;
        stepDownTo(visits.panel->sbYear, year);
        shoot(visits, u"frmRedrCountYL"_s);
    }
};

RAVSTAT_TEST(tst_RankingWindows);
#include "tst_rankingwindows.moc"
