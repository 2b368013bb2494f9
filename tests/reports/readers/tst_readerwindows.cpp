// The reader analyses driven as a librarian uses them, on the hand-counted reader file of
// ReaderFixture.h: years stepped, a run, the grid read, the chart opened, a print to PDF.

#include "ReaderFixture.h"

#include "charts/ChartWindow.h"
#include "reports/readers/ReaderWindows.h"
#include "reports/readers/YearStepper.h"
#include "reports/readers/frmReaderRise.h"
#include "reports/readers/frmRedrCount.h"
#include "reports/readers/frmRedrMember.h"
#include "reports/readers/frmRedrUnit.h"
#include "reports/common/PeriodPanel.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::column;
using ravstat::test::Engine;
using ravstat::test::row;
using reports::readers::YearStepper;

namespace {

// Steps the box's year down to year, one bar position at a time.
void stepDownTo(YearStepper &stepper, int year)
{
    while (stepper.text().toInt() > year)
        stepper.sbYear->setValue(stepper.sbYear->value() + 1);
}

// With RAVSTAT_SCREENSHOT_DIR set, the window's picture is saved there as name.png.
void savePicture(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    window.resize(1100, 600);
    window.show();
    QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
}

} // namespace

class tst_ReaderWindows final : public QObject
{
    Q_OBJECT

private slots:
    void registered()
    {
        registerReaderWindows();
        for (const QString &name : {u"frmRedrCount"_s, u"frmReaderRise"_s, u"frmRedrMember"_s, u"frmRedrUnit"_s})
            QVERIFY(shell::registeredWindow(name) && shell::registeredWindow(name)->create);
    }

    // Every change of the bar moves the year by one, however far it jumps; the year never rises
    // above the opening year.
    void yearStepper()
    {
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
        QVERIFY(!window.printButton()->isEnabled() && !window.graphButton()->isEnabled());
        stepDownTo(*window.txtStart, 2020);
        stepDownTo(*window.txtEnd, 2023);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdRedrCount;
        QCOMPARE(column(grid, 1), (QStringList{u"2020"_s, u"2021"_s, u"2022"_s, u"2023"_s}));
        QCOMPARE(column(grid, 2), (QStringList{u"1"_s, u"2"_s, u"2"_s, u"0"_s}));
        QCOMPARE(column(grid, 3), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(column(grid, 4), (QStringList{u"100.00%"_s, u"200.00%"_s, u"100.00%"_s, u"0.00%"_s}));
        QVERIFY(window.printButton()->isEnabled() && window.graphButton()->isEnabled());
        savePicture(window, u"frmRedrCount"_s);

        window.graphButton()->click();
        charts::ChartWindow *chart = charts::openChartWindow(charts::ChartMember::RedrCount);
        QVERIFY(chart);
        chart->close();

        stepDownTo(*window.txtEnd, 2019);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"统计时间输入错误！"_s);
        QVERIFY(!window.goButton()->isEnabled());
        QCOMPARE(grid.maxRows(), 4);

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
        stepDownTo(*window.txtStart, 2019);
        stepDownTo(*window.txtEnd, 2019);
        window.goButton()->click();
        QCOMPARE(row(*window.spdRedrCount, 1, 1, 4), (QStringList{u"2019"_s, u"1"_s, u"0"_s, u"-"_s}));
    }

    // The growth of 2022 per type with the total row; 2023 has no registration: "ITJ006" and
    // the bases with zero months.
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
        QCOMPARE(column(grid, 2), (QStringList{u"2"_s, u"0"_s, u"2"_s}));
        QCOMPARE(column(grid, 3), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
        QCOMPARE(column(grid, 15), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
        QCOMPARE(column(grid, 16), (QStringList{u"0.00%"_s, u"100.00%"_s, u"100.00%"_s}));
        QVERIFY(window.graphButton()->isEnabled());
        QCOMPARE(window.chartPeriodText(), u"2022"_s);
        savePicture(window, u"frmReaderRise"_s);

        stepDownTo(*window.txtStatDate, 2021);
        stepDownTo(*window.txtStatDate, 2023); // cannot rise by stepping down
        QCOMPARE(window.txtStatDate->text(), u"2021"_s);
        window.txtStatDate->sbYear->setValue(window.txtStatDate->sbYear->value() - 1);
        window.txtStatDate->sbYear->setValue(window.txtStatDate->sbYear->value() - 1);
        QCOMPARE(window.txtStatDate->text(), u"2023"_s);
        window.goButton()->click();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().at(0).text, u"没有符合条件的记录！"_s);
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
        QCOMPARE(window.InitForm(), 0);
        window.goButton()->click();
        const platform::SheetGrid &grid = *window.spdRedrMember;
        QCOMPARE(grid.getText(1, 0), u"读者类型"_s);
        QCOMPARE(row(grid, 1, 1, 5), (QStringList{u"本科生"_s, u"2"_s, u"1"_s, u"1"_s, u"66.67%"_s}));
        QCOMPARE(row(grid, 2, 1, 5), (QStringList{u"研究生"_s, u"1"_s, u"1"_s, u"1"_s, u"33.33%"_s}));
        QCOMPARE(row(grid, 3, 1, 5), (QStringList{u"小计"_s, u"3"_s, u"2"_s, u"2"_s, u"0"_s}));
        QVERIFY(window.chartGridHasRun());
        savePicture(window, u"frmRedrMember"_s);

        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : QStringList{u"读者成分分析(读者类型)"_s, u"统计时期："_s + ravstat::test::fixtureDay(0), u"66.67%"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        window.chooseMode(6);
        QCOMPARE(grid.getText(1, 0), u"系别特征"_s);
        QCOMPARE(grid.maxRows(), 4);
        QCOMPARE(row(grid, 3, 1, 2), (QStringList{u"未制定"_s, {}}));
        QVERIFY(!window.chartGridHasRun());
        window.goButton()->click();
        QCOMPARE(row(grid, 3, 1, 5), (QStringList{u"未制定"_s, u"1"_s, u"0"_s, u"1"_s, u"33.33%"_s}));
        QVERIFY(boxes.boxes().isEmpty());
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
        QCOMPARE(column(grid, 1), (QStringList{u"本科生"_s, u"研究生"_s}));
        const int years = QDate::currentDate().year() - 2023;
        for (int position = 1; position <= years; ++position)
            window.panel->stepYear(position);
        QCOMPARE(window.panel->periodText(), u"2023年"_s);
        window.goButton()->click();
        QCOMPARE(row(grid, 1, 1, 6), (QStringList{u"本科生"_s, u"3"_s, u"1"_s, u"2.33"_s, u"3"_s, u"3"_s}));
        QCOMPARE(row(grid, 2, 1, 6), (QStringList{u"研究生"_s, u"2"_s, u"2"_s, u"2.00"_s, u"2"_s, u"2"_s}));
        QVERIFY(window.graphButton()->isEnabled());
        savePicture(window, u"frmRedrUnit"_s);
        window.panel->stepYear(years + 1);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"统计时期：2023年"_s, u"馆藏地："_s, u"2.33"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));
    }
};

RAVSTAT_TEST(tst_ReaderWindows);
#include "tst_readerwindows.moc"
