// The loans and returns per location against the whole library, on the library of UseFixture.h
// with call numbers and one copy loan added, and the template U001 "测试模板": class 1 "文学" of
// the ranges I and K, class 2 "工业技术" of TP~TP9.
//
//   loan  location  lent        returned    call no  copy loan
//   1     ZW        2024-03-01  2024-03-01  I247/1
//   2     ZW        2024-03-05  2024-03-11  TP312/1
//   3     XW01      2024-03-10  2024-03-17  I561/2
//   4     ZW        2024-03-31  2024-05-01  K23/1
//   5     ZW        2024-04-01  (open)      TP312/1
//   6     ZW        2024-03-02  2024-03-04  TP311/2
//   7     ZW        2024-03-03  2024-03-18  I247/1   yes
//   8     ZW        2023-03-01  2023-03-10  I247/1

#include "UseFixture.h"

#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/use/frmDistWork.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"
#include "../ScreenshotLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;

namespace {

bool connectLibrary(Engine engine)
{
    return ravstat::test::connectUseLibrary(engine) && ravstat::test::executeAll(ravstat::test::classifiedLoanRows())
        && InitOperLocation() == 0;
}

// Ticks the location panel, picks the entries and accepts.
void pick(frmDistWork &window, const QList<int> &entries)
{
    window.tickLocations(true);
    window.cmdNone->click();
    for (int i : entries)
        window.lstLoc->item(i)->setSelected(true);
    window.cmdOk->click();
}

// Steps the year back with the spinner until it shows 2024.
void toYear2024(reports::PeriodPanel &panel)
{
    for (int position = panel.sbYear->value(); panel.txtYear->text() != u"2024年"_s && position < 100000;)
        panel.sbYear->setValue(++position);
}

QList<QStringList> rows(const platform::SheetGrid &grid)
{
    return ravstat::test::rows(grid, 1, 9);
}

} // namespace

class tst_DistWork final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { reports::setDialogRunner({}); }

    void conditions_data() { ravstat::test::addEngineRows(); }
    void conditions()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmDistWork window;
        window.show();
        // Only the S and U templates, then the ad-hoc one; by date the template is off.
        QCOMPARE(window.cboTemplate->count(), 2);
        QCOMPARE(window.cboTemplate->itemText(1), u"[自定义]"_s);
        QVERIFY(!window.cboTemplate->isEnabled());
        QCOMPARE(window.lstLoc->count(), 2);
        QCOMPARE(window.lstLoc->item(0)->text(), u"中文书库"_s);
        QCOMPARE(window.spdDistWork->getText(1, 0), u"日期"_s);

        // A run without locations.
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{u"请选择馆藏地！"_s});
        QCOMPARE(window.spdDistWork->maxRows(), 0);

        // Accepted with none selected: the panel stays open and "go" off; Cancel keeps the
        // selection for the next opening.
        window.tickLocations(true);
        QVERIFY(window.picLoc->isVisible() && !window.goButton()->isEnabled());
        window.cmdOk->click();
        QCOMPARE(boxes.texts().last(), u"尚未选择馆藏地!"_s);
        QVERIFY(window.picLoc->isVisible() && !window.goButton()->isEnabled());
        window.lstLoc->item(1)->setSelected(true);
        window.cmdCancel->click();
        QVERIFY(!window.picLoc->isVisible() && !window.chkLoc->isChecked() && window.goButton()->isEnabled());
        QVERIFY(window.lstLoc->item(1)->isSelected());

        // The span while grouping by date: refused without a dialog, at the choice and at a run.
        bool opened = false;
        reports::setDialogRunner([&](QDialog &) { opened = true; });
        window.panel->chooseStatType(2);
        QVERIFY(!opened);
        QCOMPARE(boxes.texts().last(), u"按日期分组统计，不能选时间区间，请重新选择！"_s);
        QVERIFY(window.panel->txtStatTime->isHidden());

        // By class: the classes with their ranges joined by ";", no counts yet.
        window.chooseStatMode(1);
        QVERIFY(window.cboTemplate->isEnabled());
        QCOMPARE(window.spdDistWork->getText(1, 0), u"类名"_s);
        QCOMPARE(rows(*window.spdDistWork),
                 (QList<QStringList>{{u"文学"_s, u"I;K"_s, {}, {}, {}, {}, {}, {}, {}},
                                     {u"工业技术"_s, u"TP~TP9"_s, {}, {}, {}, {}, {}, {}, {}}}));
    }

    void byDate_data() { ravstat::test::addEngineRows(); }
    void byDate()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        // A date written without its leading zero gives no month: left out, the window stays.
        QVERIFY(ravstat::test::executeAll({u"insert into lend_hist (prop_no_f, cert_id_f, lend_date, location_f, copy_flag) "
                                           u"values ('P1', 'A', '2024-3-05 09:00:00', 'ZW', '0')"_s}));
        ravstat::test::BoxRecorder boxes;
        frmDistWork window;
        window.resize(1100, 600);
        window.show();
        pick(window, {0, 1});
        QCOMPARE(window.panel->txtYear->text().left(4), QString::number(QDate::currentDate().year()));
        toYear2024(*window.panel);
        window.goButton()->click();
        platform::SheetGrid &g = *window.spdDistWork;
        QCOMPARE(g.sheetCount(), 2);
        QCOMPARE(g.sheetName(1), u"中文书库"_s);
        QCOMPARE(g.sheetName(2), u"西文书库"_s);
        QCOMPARE(g.sheet(), 1);
        QCOMPARE(g.maxRows(), 13);
        QCOMPARE(rows(g).at(0), (QStringList{u"2024-01"_s, {}, u"0"_s, u"0"_s, u"-"_s, u"0"_s, u"0"_s, u"-"_s, u"-"_s}));
        QCOMPARE(rows(g).at(2),
                 (QStringList{u"2024-03"_s, {}, u"5"_s, u"6"_s, u"83.33%"_s, u"4"_s, u"5"_s, u"80.00%"_s, u"80.00%"_s}));
        QCOMPARE(rows(g).at(3),
                 (QStringList{u"2024-04"_s, {}, u"1"_s, u"1"_s, u"100.00%"_s, u"0"_s, u"0"_s, u"-"_s, u"0.00%"_s}));
        QCOMPARE(rows(g).at(4),
                 (QStringList{u"2024-05"_s, {}, u"0"_s, u"0"_s, u"-"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"-"_s}));
        QCOMPARE(rows(g).at(11).at(0), u"2024-12"_s);
        QCOMPARE(rows(g).at(12),
                 (QStringList{u"年度合计"_s, {}, u"6"_s, u"7"_s, u"85.71%"_s, u"5"_s, u"6"_s, u"83.33%"_s, u"83.33%"_s}));
        g.setSheet(2);
        QCOMPARE(rows(g).at(12),
                 (QStringList{u"年度合计"_s, {}, u"1"_s, u"7"_s, u"14.29%"_s, u"1"_s, u"6"_s, u"16.67%"_s, u"100.00%"_s}));
        g.setSheet(1);
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmDistWork.png"_s)) > 8);

        // The user shows the second sheet: the print is of that one.
        g.findChild<QTabBar *>()->setCurrentIndex(1);
        QCOMPARE(g.sheet(), 2);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"图书借还周转统计"_s, u"馆藏地：西文书库"_s, u"统计时间：2024年"_s, u"文献周转率"_s,
                                    u"14.29%"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        // March by day: loans elsewhere only on the 10th, no loans at all on the 17th. The loan
        // kind does not enter the date grouping.
        window.cobLendMode->setCurrentIndex(1);
        pick(window, {0});
        window.panel->chooseStatType(1);
        window.panel->chooseMonth(2);
        window.goButton()->click();
        QCOMPARE(g.sheetCount(), 1);
        QCOMPARE(g.maxRows(), 32);
        QCOMPARE(rows(g).at(0),
                 (QStringList{u"2024-03-01"_s, u"五"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"100.00%"_s}));
        QCOMPARE(rows(g).at(9),
                 (QStringList{u"2024-03-10"_s, u"日"_s, u"0"_s, u"1"_s, u"0.00%"_s, u"0"_s, u"0"_s, u"-"_s, u"-"_s}));
        QCOMPARE(rows(g).at(16),
                 (QStringList{u"2024-03-17"_s, u"日"_s, u"0"_s, u"0"_s, u"-"_s, u"0"_s, u"1"_s, u"0.00%"_s, u"-"_s}));
        QCOMPARE(rows(g).at(31),
                 (QStringList{u"月度合计"_s, {}, u"5"_s, u"6"_s, u"83.33%"_s, u"4"_s, u"5"_s, u"80.00%"_s, u"80.00%"_s}));

        // February of a leap year starts on a Thursday.
        window.panel->chooseMonth(1);
        window.goButton()->click();
        QCOMPARE(g.maxRows(), 30);
        QCOMPARE(ravstat::test::row(g, 1, 1, 2), (QStringList{u"2024-02-01"_s, u"四"_s}));
        QCOMPARE(g.getText(1, 29), u"2024-02-29"_s);
        QCOMPARE(boxes.texts(), QStringList{});
    }

    void byClass_data() { ravstat::test::addEngineRows(); }
    void byClass()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmDistWork window;
        window.show();
        window.chooseStatMode(1);
        pick(window, {0});
        toYear2024(*window.panel);
        // "ZW" is stored without the blanks of a five-character code and still counts.
        window.goButton()->click();
        platform::SheetGrid &g = *window.spdDistWork;
        QCOMPARE(rows(g),
                 (QList<QStringList>{
                     {u"文学"_s, u"I;K"_s, u"3"_s, u"4"_s, u"75.00%"_s, u"3"_s, u"4"_s, u"75.00%"_s, u"100.00%"_s},
                     {u"工业技术"_s, u"TP~TP9"_s, u"3"_s, u"3"_s, u"100.00%"_s, u"2"_s, u"2"_s, u"100.00%"_s, u"66.67%"_s}}));
        QVERIFY(window.printButton()->isEnabled());

        // Ordinary loans only: the copy loan 7 drops out.
        window.cobLendMode->setCurrentIndex(1);
        window.goButton()->click();
        QCOMPARE(ravstat::test::row(g, 1, 3, 9),
                 (QStringList{u"2"_s, u"3"_s, u"66.67%"_s, u"2"_s, u"3"_s, u"66.67%"_s, u"100.00%"_s}));
        window.cobLendMode->setCurrentIndex(2);
        window.goButton()->click();
        QCOMPARE(ravstat::test::row(g, 1, 3, 9),
                 (QStringList{u"1"_s, u"1"_s, u"100.00%"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"100.00%"_s}));
        QCOMPARE(ravstat::test::row(g, 2, 3, 9),
                 (QStringList{u"0"_s, u"0"_s, u"-"_s, u"0"_s, u"0"_s, u"-"_s, u"-"_s}));

        // A span, both ends included: loans of 03-01 to 03-05, returns of 03-01 and 03-04.
        window.cobLendMode->setCurrentIndex(0);
        reports::setDialogRunner([](QDialog &dialog) {
            dialog.findChild<QDateEdit *>(u"DTPicker1(0)"_s)->setDate(QDate(2024, 3, 1));
            dialog.findChild<QDateEdit *>(u"DTPicker1(1)"_s)->setDate(QDate(2024, 3, 5));
            dialog.findChild<QPushButton *>(u"cmdOk"_s)->click();
        });
        window.panel->chooseStatType(2);
        window.goButton()->click();
        QCOMPARE(rows(g),
                 (QList<QStringList>{
                     {u"文学"_s, u"I;K"_s, u"2"_s, u"2"_s, u"100.00%"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"50.00%"_s},
                     {u"工业技术"_s, u"TP~TP9"_s, u"2"_s, u"2"_s, u"100.00%"_s, u"1"_s, u"1"_s, u"100.00%"_s, u"50.00%"_s}}));
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        QVERIFY2(pdf.contains(u"统计时间：2024-03-01 到 2024-03-05"_s), qPrintable(pdf));
        QCOMPARE(boxes.texts(), QStringList{});
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN (a demo library) set: the window
    // before a run and after a run over the year of the newest loan, grabbed as PNGs.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN not set");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        QCOMPARE(LIB_DB_Select(u"select max(substr(lend_date,1,4)) from lend_hist"_s, g_arrResult), 0);
        const QString year = g_arrResult.text(0, 2) + u"年"_s;
        ravstat::test::BoxRecorder boxes;
        frmDistWork window;
        window.resize(1100, 700);
        window.show();
        QTest::qWait(100);
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmDistWork-before.png"_s)));
        QList<int> all;
        for (int i = 0; i < window.lstLoc->count(); ++i)
            all << i;
        pick(window, all);
        for (int position = window.panel->sbYear->value(); window.panel->txtYear->text() != year && position < 100000;)
            window.panel->sbYear->setValue(++position);
        window.goButton()->click();
        QCOMPARE(boxes.texts(), QStringList{});
        QVERIFY(window.spdDistWork->maxRows() > 0);
        QTest::qWait(100);
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmDistWork-after.png"_s)));
        // scrolled to the last column
        for (QScrollBar *bar : window.spdDistWork->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Horizontal)
                bar->setValue(bar->maximum());
        }
        QTest::qWait(100);
        QVERIFY(window.grab().save(QDir(folder).filePath(u"frmDistWork-after-right.png"_s)));
    }
};

RAVSTAT_TEST(tst_DistWork);
#include "tst_distwork.moc"
