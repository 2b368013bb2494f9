// The reader analyses driven as a librarian uses them, on the hand-counted reader file of
// ReaderFixture.h: years stepped, a run, the grid read, the chart opened, a print to PDF.

#include "ReaderFixture.h"

#include "charts/ChartCanvas.h"
#include "charts/ChartWindow.h"
#include "platform/settings/UserSettings.h"
#include "reports/common/IntervalConditions.h"
#include "reports/readers/ReaderWindows.h"
#include "reports/readers/YearStepper.h"
#include "reports/readers/frmReaderRise.h"
#include "reports/readers/frmRedrCount.h"
#include "reports/readers/frmRedrGroup.h"
#include "reports/readers/frmRedrLendCount.h"
#include "reports/readers/frmRedrMember.h"
#include "reports/readers/frmRedrUnit.h"
#include "reports/common/PeriodPanel.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;
using ravstat::test::rows;
using reports::readers::YearStepper;

namespace {

// Steps the box's year down to year, one bar position at a time.
void stepDownTo(YearStepper &stepper, int year)
{
    // The year is read afresh on each pass because one bar change moves it by one only: from 2026
    // to 2020 takes six passes. A box already at or below the wanted year is left as it is, so
    // this helper can't raise a year.
    while (stepper.text().toInt() > year)
        stepper.sbYear->setValue(stepper.sbYear->value() + 1);
}

// With RAVSTAT_SCREENSHOT_DIR set, the window's picture is saved there as name.png.
void savePicture(QWidget &window, const QString &name)
{
    // Without the variable the helper returns before it touches the window, so a normal run keeps
    // each window's own size.
    const QString folder = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    window.resize(1100, 600);
    window.show();
    // A failed save marks the running test as failed, but QVERIFY returns from this helper only,
    // so the calling test still goes on to its next step.
    QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
}

// Steps the panel's year down to 2023.
void stepTo2023(reports::PeriodPanel &panel)
{
    // The count comes from the workstation's clock, so the tests reach 2023 in whatever later year
    // they run. In 2023 itself it is 0 and the panel isn't stepped.
    const int years = QDate::currentDate().year() - 2023;
    // Each position is one above the last, so each call counts as one step down; the year doesn't
    // follow from the size of the position.
    for (int position = 1; position <= years; ++position)
        panel.stepYear(position);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data first fills the rows that the
// slot of the same name then runs through, here one per engine. Tests that need a library connect
// it themselves before they build their window, so none depends on what another has left behind.
class tst_ReaderWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerReaderWindows();
        // A name must be found in the registry and also carry a create function, since an entry
        // without one couldn't open its window.
        for (const QString &name : {u"frmRedrCount"_s, u"frmReaderRise"_s, u"frmRedrMember"_s, u"frmRedrUnit"_s,
                                    u"frmRedrGroup"_s, u"frmRedrLendCount"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // Every change of the bar moves the year by one, however far it jumps; the year never rises
    // above the opening year.
    void yearStepper()
    {
        // The bar goes 0, 5, 6, 2, 0 and the year 2026, 2025, 2024, 2025, 2026: only the direction
        // of a change counts. Setting 0 on a bar already at 0 is no change, so the last call
        // leaves the year alone.
        YearStepper stepper(2026);
        stepper.sbYear->setValue(0);
        QCOMPARE(stepper.text(), u"2026"_s);
        stepper.sbYear->setValue(5);
        QCOMPARE(stepper.text(), u"2025"_s);
        stepper.sbYear->setValue(6);
        stepper.sbYear->setValue(2);
        QCOMPARE(stepper.text(), u"2025"_s);
        stepper.sbYear->setValue(0);
        QCOMPARE(stepper.text(), u"2026"_s);
        stepper.sbYear->setValue(0);
        QCOMPARE(stepper.text(), u"2026"_s);
    }

    // The trend over 2020 to 2023, the chart of it, years out of order refused, and a print
    // that heads the years of the run.
    void trend_data() { ravstat::test::addEngineRows(); }
    void trend()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmRedrCount window;
        window.show();
        // Print and chart both need the figures of a run, so they are off in a newly opened
        // window.
        QVERIFY(!window.printButton()->isEnabled() && !window.graphButton()->isEnabled());
        stepDownTo(*window.txtStart, 2020);
        stepDownTo(*window.txtEnd, 2023);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdRedrCount;
        QCOMPARE(column(grid, 1), (QStringList{u"2020"_s, u"2021"_s, u"2022"_s, u"2023"_s}));
        // Registered per year: R1 in 2020, R2 and R3 in 2021, R4 and R5 in 2022, nobody in 2023.
        // R6 has no registration day and R8 came in 2024, so neither shows up.
        QCOMPARE(column(grid, 2), (QStringList{u"1"_s, u"2"_s, u"2"_s, u"0"_s}));
        // The base of 2020 is R7, removed on its first day; that of 2021 is R1; that of 2022 is R1
        // and R2, as R3 came and went within 2021; that of 2023 is R1, R4 and R5.
        QCOMPARE(column(grid, 3), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"3"_s}));
        // The ratio is registrations over base: 2 over 1 gives 200.00% for 2021, and 0 over 3
        // gives 0.00% for 2023.
        QCOMPARE(column(grid, 4), (QStringList{u"100.00%"_s, u"200.00%"_s, u"100.00%"_s, u"0.00%"_s}));
        QVERIFY(window.printButton()->isEnabled() && window.graphButton()->isEnabled());
        savePicture(window, u"frmRedrCount"_s);

        window.graphButton()->click();
        charts::ChartWindow *chart = charts::openChartWindow(charts::ChartMember::RedrCount);
        QVERIFY(chart);
        chart->close();

        // The end year now lies before the start year 2020. The run is refused with one message,
        // the run button goes off, and the four rows of the former run stay in the grid.
        stepDownTo(*window.txtEnd, 2019);
        window.goButton()->click();
        // One box over the whole test also shows that the first, valid run raised none.
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"统计时间输入错误！"_s);
        QVERIFY(!window.goButton()->isEnabled());
        QCOMPARE(grid.maxRows(), 4);

        // The end box reads 2019 by now, yet the print must head 2020 to 2023: the heading belongs
        // to the figures in the grid, not to the boxes.
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"读者数量动态分析"_s, u"统计时期：2020 到 2023"_s, u"制表人：0001"_s, u"200.00%"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }

    // A base of 0 shows "-" as the ratio.
    void trendWithoutBase_data() { ravstat::test::addEngineRows(); }
    void trendWithoutBase()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        frmRedrCount window;
        // R7 is the only reader registered in 2019 and nobody came before, which gives the base of
        // 0 that can't be divided by.
        stepDownTo(*window.txtStart, 2019);
        stepDownTo(*window.txtEnd, 2019);
        window.goButton()->click();
        QCOMPARE(row(*window.spdRedrCount, 1, 1, 4), (QStringList{u"2019"_s, u"1"_s, u"0"_s, u"-"_s}));
    }

    // The growth of 2022 per type with the total row; 2023 has no registration: "ITJ006" and
    // the bases with zero months.
    // The help frame holds its three lines whole at the window's size at load.
    void riseHelpText()
    {
        QVERIFY(ravstat::test::connectReaderLibrary(Engine::Sqlite));
        frmReaderRise window;
        window.show();
        // The label gets its final size from the shown window, so the heights below mean something
        // only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QLabel &help = *window.lblhelp();
        QCOMPARE(help.text(), u"统计指定年度每月注册读者的增长情况,结果按读者类型分组显示.\n"
                              u"上年基数:指定年度以前注册的有效读者总数.\n"
                              u"增加比例:各类型读者增加人数/增加总人数"_s);
        QVERIFY(help.isVisible());
        // heightForWidth tells how much height the wrapped text needs at the label's present
        // width; a lower label would cut off its last line.
        QVERIFY2(help.height() >= help.heightForWidth(help.width()),
                 qPrintable(u"%1 < %2"_s.arg(help.height()).arg(help.heightForWidth(help.width()))));
        // The label's geometry is in its parent's coordinates, so it is compared with the parent's
        // own rectangle, which starts at 0,0.
        const QRect frame = help.parentWidget()->rect();
        QVERIFY(frame.contains(help.geometry()));
    }

    void rise_data() { ravstat::test::addEngineRows(); }
    void rise()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmReaderRise window;
        stepDownTo(*window.txtStatDate, 2022);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdReaderRise;
        QCOMPARE(column(grid, 1), (QStringList{u"本科生"_s, u"研究生"_s, u"月增加量小计"_s}));
        // Before 2022 the first type has R1 and R2 left, as R7 was removed in 2020. The second has
        // nobody, since R3 was removed on the day it registered.
        QCOMPARE(column(grid, 2), (QStringList{u"2"_s, u"0"_s, u"2"_s}));
        // Column 3 is January, where R4 registered on the 15th. R5 also registered in 2022, but
        // its type 09 is not in the loaded table, so the total row stays at 1.
        QCOMPARE(column(grid, 3), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
        QCOMPARE(column(grid, 15), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
        // Each share is the type's increase over the total increase of the year: 0 of 1 and 1 of
        // 1.
        QCOMPARE(column(grid, 16), (QStringList{u"0.00%"_s, u"100.00%"_s, u"100.00%"_s}));
        QVERIFY(window.graphButton()->isEnabled());
        QCOMPARE(window.chartPeriodText(), u"2022"_s);
        savePicture(window, u"frmReaderRise"_s);

        stepDownTo(*window.txtStatDate, 2021);
        stepDownTo(*window.txtStatDate, 2023); // cannot rise by stepping down
        QCOMPARE(window.txtStatDate->text(), u"2021"_s);
        // Lowering the bar raises the year. It takes two single changes to get from 2021 to 2023,
        // because one jump of two positions would count as one step.
        window.txtStatDate->sbYear->setValue(window.txtStatDate->sbYear->value() - 1);
        window.txtStatDate->sbYear->setValue(window.txtStatDate->sbYear->value() - 1);
        QCOMPARE(window.txtStatDate->text(), u"2023"_s);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"没有符合条件的记录！"_s);
        // The grid is filled although the message came up: R1 and R4 are the bases of 2023. With a
        // total increase of 0 the shares show 0.00%.
        QCOMPARE(column(grid, 2), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
        QCOMPARE(column(grid, 16), (QStringList{u"0.00%"_s, u"0.00%"_s, u"0.00%"_s}));
    }

    // The composition by reader type with its shares; another mode lays out its rows without
    // figures, and the chart then waits for a run.
    void composition_data() { ravstat::test::addEngineRows(); }
    void composition()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmRedrMember window;
        // InitForm has to succeed before the run; it leaves the window in the reader type mode
        // that the first heading shows.
        QCOMPARE(window.InitForm(), 0);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdRedrMember;
        QCOMPARE(grid.getText(1, 0), u"读者类型"_s);
        // The columns after the name are valid, expired and invalid, then the share of all valid
        // readers. R1 and R6 are 2 of 3, so 66.67%; the total row shows 0 in the share column.
        QCOMPARE(row(grid, 1, 1, 5), (QStringList{u"本科生"_s, u"2"_s, u"1"_s, u"1"_s, u"66.67%"_s}));
        QCOMPARE(row(grid, 2, 1, 5), (QStringList{u"研究生"_s, u"1"_s, u"1"_s, u"1"_s, u"33.33%"_s}));
        QCOMPARE(row(grid, 3, 1, 5), (QStringList{u"小计"_s, u"3"_s, u"2"_s, u"2"_s, u"0"_s}));
        QVERIFY(window.chartGridHasRun());
        savePicture(window, u"frmRedrMember"_s);

        const QString pdf = ravstat::test::printToPdf(window.printButton());
        // This analysis has no period of its own, so the print gives the day of the run, taken
        // from the server as the fixture does.
        for (const QString &text : QStringList{u"读者成分分析(读者类型)"_s, u"统计时期："_s + ravstat::test::fixtureDay(0), u"66.67%"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        window.chooseMode(6);
        QCOMPARE(grid.getText(1, 0), u"系别特征"_s);
        // Four rows: the departments D1 and D3, the row for readers without one, and the total. D2
        // is not in use and gets no row.
        QCOMPARE(grid.maxRows(), 4);
        QCOMPARE(row(grid, 3, 1, 2), (QStringList{u"未制定"_s, {}}));
        QVERIFY(!window.chartGridHasRun());
        window.goButton()->click();
        // R6 is valid and R3 invalid, both without a department. The valid total is 3 (R1, R5,
        // R6), hence 33.33%.
        QCOMPARE(row(grid, 3, 1, 5), (QStringList{u"未制定"_s, u"1"_s, u"0"_s, u"1"_s, u"33.33%"_s}));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // The readers of 2023 per interval of their loans: bounds refused, the run with its chart,
    // a further bound after it keeps the former open row's figures, the print, the reset.
    void groups_data() { ravstat::test::addEngineRows(); }
    void groups()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLendingLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmRedrGroup window;
        window.show();
        const platform::SheetGrid &grid = *window.spdRedrGroup;
        reports::IntervalInput &division = *window.conditions->division;
        QCOMPARE(row(grid, 0, 1, 4), (QStringList{u"区间划分"_s, u"本科生"_s, u"研究生"_s, u" 合计 "_s}));
        QVERIFY(!window.goButton()->isEnabled() && !division.cmdInput->isEnabled());
        // Bounds are entered with the Return key in the text box, not with the button, so this
        // path is tested as well.
        const auto enter = [&division](const QString &text) {
            division.txtInput->setText(text);
            QTest::keyClick(division.txtInput, Qt::Key_Return);
        };
        // Five entries are refused here: empty, zero, no number, a fraction and a number too
        // large. The repeated 2 below makes the sixth message.
        for (const QString &bad : {QString(), u"0"_s, u"abc"_s, u"2.5"_s, u"32768"_s})
            enter(bad);
        enter(u"2"_s);
        enter(u"2"_s); // not above the bound before
        enter(u"3"_s);
        QCOMPARE(boxes.texts(), QStringList(6, u"区间上限输入不正确！"_s));
        // Each interval starts one above the bound before it, so the bounds 2 and 3 give an
        // interval holding only 3, and an open one above it.
        QCOMPARE(division.txtDate->text(), u"  1—2册  3—3册  >3册"_s);
        QVERIFY(window.goButton()->isEnabled() && !division.cmdInput->isEnabled());

        stepTo2023(*window.conditions->panel);
        window.goButton()->click();
        // 本科生 R7 1, R1 3, R6 4; 研究生 R4 2; R5 of the type added after loading nowhere
        QCOMPARE(rows(grid, 1, 4), (QList<QStringList>{{u"1—2册"_s, u"1"_s, u"1"_s, u"2"_s},
                                                       {u"3—3册"_s, u"1"_s, u"0"_s, u"1"_s},
                                                       {u">3册"_s, u"1"_s, u"0"_s, u"1"_s}}));
        QVERIFY(window.printButton()->isEnabled() && window.graphButton()->isEnabled());
        savePicture(window, u"frmRedrGroup"_s);

        window.graphButton()->click();
        charts::ChartWindow *chart = charts::openChartWindow(charts::ChartMember::RedrGroup);
        QVERIFY(chart);
        // The chart draws one series, the total column of the grid: 2, 1 and 1 readers.
        const charts::ChartData &data = chart->canvas()->chartData();
        QCOMPARE(data.title, u"读者借阅量分析 － 分组分析图 ( 2023年 ) "_s);
        QCOMPARE(data.pointLabels, (QStringList{u"1—2册"_s, u"3—3册"_s, u">3册"_s}));
        QCOMPARE(data.series.size(), qsizetype(1));
        QCOMPARE(data.series.at(0).values, (QList<double>{2, 1, 1}));
        chart->close();

        // The former open row turns into 4—5 and keeps its reader, R6 with 4 loans. The new open
        // row stays blank until the next run, so the chart is held back while printing remains
        // possible.
        enter(u"5"_s);
        QCOMPARE(row(grid, 3, 1, 4), (QStringList{u"4—5册"_s, u"1"_s, u"0"_s, u"1"_s}));
        QCOMPARE(row(grid, 4, 1, 4), (QStringList{u">5册"_s, {}, {}, {}}));
        QVERIFY(!window.chartGridHasRun() && window.printButton()->isEnabled());

        // Entry 2 of the list is 期刊. Only P1 to P3 are of that type and all three were lent to R1,
        // so a single reader is left, in the interval 3—3.
        window.conditions->cobBook->setCurrentIndex(2);
        window.goButton()->click();
        QCOMPARE(column(grid, 4), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s})); // R1's 3 loans of 期刊
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"读者借阅量分组分析统计"_s, u"统计时期：2023年"_s, u"馆藏地：所有馆藏地"_s, u"文献类型：期刊"_s,
                                    u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        // Reset drops the bounds together with the grid rows. With no intervals there is nothing
        // to run, so the run button goes off, while the print button keeps its state.
        division.cmdReset->click();
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(division.txtDate->text(), QString());
        QVERIFY(!window.goButton()->isEnabled() && window.printButton()->isEnabled());
    }

    // The lending statistics by reader type and sex: names shown for codes, the columns of
    // the groups not chosen hidden, ratios, totals; the refusals; the choices kept.
    void lendCount_data() { ravstat::test::addEngineRows(); }
    void lendCount()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectLendingLibrary(engine));
        QTemporaryDir folder;
        // The store is pointed at a temporary file before the window is built, so the window reads
        // the two choices saved here and the test doesn't write into the user's own settings.
        platform::settings::setStoreFile(folder.filePath(u"settings.ini"_s));
        platform::settings::saveSetting(u"frmRedrLendCount"_s, u"chkGroup0"_s, u"yes"_s); // not a state: the default
        platform::settings::saveSetting(u"frmRedrLendCount"_s, u"chkGroup4"_s, 1);
        ravstat::test::BoxRecorder boxes;
        auto *window = new frmRedrLendCount;
        window->show();
        QVERIFY(!window->chkGroup[0]->isChecked() && window->chkGroup[4]->isChecked());
        QCOMPARE(window->txtSubCertID[1]->text(), u"5"_s);
        stepTo2023(*window->panel);
        // Stepping the panel's year also sets the two validity dates, to the first and last day of
        // that year.
        QCOMPARE(window->dtpDate[0]->date(), QDate(2023, 1, 1));
        QCOMPARE(window->dtpDate[1]->date(), QDate(2023, 12, 31));
        // Three runs are refused in turn: no group chosen, then a certificate segment that starts
        // at 3 and ends at 2, then the last location entry with no location picked. Each cause is
        // removed before the next is set up, so each click meets just one.
        window->chkGroup[4]->setChecked(false);
        window->goButton()->click();
        window->chkGroup[0]->setChecked(true);
        window->chkGroup[6]->setChecked(true);
        window->txtSubCertID[0]->setText(u"3"_s);
        window->txtSubCertID[1]->setText(u"2"_s);
        window->goButton()->click();
        window->chkGroup[6]->setChecked(false);
        window->cmbLocation->setCurrentIndex(window->cmbLocation->count() - 1);
        window->goButton()->click();
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(boxes.texts().at(0), u"请选择分组条件"_s);
        QCOMPARE(boxes.texts().at(2), u"请选择馆藏地"_s);
        QVERIFY(!window->printButton()->isEnabled());

        window->cmbLocation->setCurrentIndex(0);
        window->chkGroup[4]->setChecked(true);
        window->goButton()->click();
        const platform::SheetGrid &grid = *window->spdResult;
        QCOMPARE(grid.getText(9, 0), u"当时有效读者人数"_s);
        // Visible are the names of the two chosen groups, in columns 1 and 5, and the figures in 9
        // to 16. Column 17 is hidden but still holds the reader type code, which the rows below
        // read.
        for (int col = 1; col <= 18; ++col)
            QCOMPARE(grid.colHidden(col), col != 1 && col != 5 && (col <= 8 || col >= 17));
        // valid in 2023: R1 本科生 F, R4 研究生 M, R5 of type 09 F; the loans of R6 and R7 and the
        // renewal of R2 (本科生 M) have no valid group
        QCOMPARE(rows(grid, 1, 17), (QList<QStringList>{
            QStringList{u"本科生"_s, {}, {}, {}, u"女"_s, {}, {}, {}, u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"5"_s, u"3"_s, u"1.00"_s, u"3.00"_s, u"01"_s},
            QStringList{u"研究生"_s, {}, {}, {}, u"男"_s, {}, {}, {}, u"1"_s, u"1"_s, u"2"_s, u"1"_s, u"3"_s, u"2"_s, u"1.00"_s, u"2.00"_s, u"02"_s},
            QStringList{u"09"_s, {}, {}, {}, u"女"_s, {}, {}, {}, u"1"_s, u"1"_s, u"4"_s, u"1"_s, u"5"_s, u"4"_s, u"1.00"_s, u"4.00"_s, u"09"_s},
            QStringList{u"合计"_s, {}, {}, {}, {}, {}, {}, {}, u"3"_s, u"3"_s, u"9"_s, u"4"_s, u"13"_s, u"9"_s, u"1.00"_s, u"3.00"_s, {}}}));
        savePicture(*window, u"frmRedrLendCount"_s);

        // Valid now: R6 without sex and R7 with "X" form groups of their own.
        window->chkRedr->setChecked(false);
        // With sex as the only group left, the empty name in the third row is R7, whose code X has
        // no name, while R6 without a value shows as 未记录.
        window->chkGroup[0]->setChecked(false);
        window->goButton()->click();
        QCOMPARE(grid.getText(9, 0), u"当前有效读者人数"_s);
        QCOMPARE(column(grid, 5), (QStringList{u"女"_s, u"男"_s, {}, u"未记录"_s, u"合计"_s}));
        // All six readers with flag 1 are valid and R8 has no loan, so 5 over 6 gives 0.83 and 14
        // over 6 gives 2.33; 19 is the 14 loans and 5 renewals together.
        QCOMPARE(row(grid, 5, 5, 16), (QStringList{u"合计"_s, {}, {}, {}, u"6"_s, u"5"_s, u"14"_s, u"5"_s, u"19"_s, u"14"_s, u"0.83"_s, u"2.33"_s}));

        const QString pdf = ravstat::test::printToPdf(window->printButton());
        for (const QString &text : {u"读者借阅统计"_s, u"馆藏地：所有馆藏地"_s, u"统计时期：2023年"_s, u"未记录"_s, u"2.33"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        // Closing writes the choices to the store: the unusable "yes" is replaced by 0, and the
        // segment start 3 is kept although its group is off.
        window->close();
        QCOMPARE(platform::settings::getSetting(u"frmRedrLendCount"_s, u"chkGroup0"_s).toString(), u"0"_s);
        QCOMPARE(platform::settings::getSetting(u"frmRedrLendCount"_s, u"chkGroup4"_s).toString(), u"1"_s);
        QCOMPARE(platform::settings::getSetting(u"frmRedrLendCount"_s, u"txtSubCertID0"_s).toString(), u"3"_s);
        // The store must let go of this file before the temporary folder is deleted at the end of
        // the test.
        platform::settings::setStoreFile({});
    }

    // The loan statistics of 2023 per type, printed with the period of the run.
    void loansPerType_data() { ravstat::test::addEngineRows(); }
    void loansPerType()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectReaderLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmRedrUnit window;
        const platform::SheetGrid &grid = *window.spdRedrUnit;
        // The loaded types stand in the grid before any run; type 09 was added after loading and
        // has no row.
        QCOMPARE(column(grid, 1), (QStringList{u"本科生"_s, u"研究生"_s}));
        const int years = QDate::currentDate().year() - 2023;
        for (int position = 1; position <= years; ++position)
            window.panel->stepYear(position);
        QCOMPARE(window.panel->periodText(), u"2023年"_s);
        window.goButton()->click();
        // R1 and R6 have 3 loans and R7 has 1: largest 3, smallest 1, mean 7 over 3, median and
        // most frequent count 3. R6 has no fourth loan here, because that one comes with the
        // lending library only.
        QCOMPARE(row(grid, 1, 1, 6), (QStringList{u"本科生"_s, u"3"_s, u"1"_s, u"2.33"_s, u"3"_s, u"3"_s}));
        // R4 is the only reader of this type with loans in 2023. Its loan of 2022-12-31 lies just
        // outside the period, so the count is 2.
        QCOMPARE(row(grid, 2, 1, 6), (QStringList{u"研究生"_s, u"2"_s, u"2"_s, u"2.00"_s, u"2"_s, u"2"_s}));
        QVERIFY(window.graphButton()->isEnabled());
        savePicture(window, u"frmRedrUnit"_s);
        // One step further takes the panel off 2023 after the run, so the print can show 2023年
        // only if it uses the period of the run.
        window.panel->stepYear(years + 1);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"统计时期：2023年"_s, u"馆藏地："_s, u"2.33"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the complete class.
RAVSTAT_TEST(tst_ReaderWindows);
#include "tst_readerwindows.moc"
