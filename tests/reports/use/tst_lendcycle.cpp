// The lending periods per reader type on the hand-counted library of UseFixture.h: the
// counting under each condition, and the windows driven as a librarian uses them.

#include "UseFixture.h"

#include "charts/ChartCanvas.h"
#include "charts/ChartWindow.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "reports/use/LendCycleCounting.h"
#include "reports/use/frmDocCycle.h"
#include "reports/use/frmLendCycle.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "../ReportWindowSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using ravstat::test::Engine;
using reports::LocationChoice;
using reports::Period;
using reports::PeriodKind;
using reports::use::CycleFigures;

namespace {

// The members are given by position: kind, year, month, first day, last day, caption. A year
// period fills only the year and the caption and leaves the month and both days empty.
Period year2024()
{
    return {PeriodKind::Year, u"2024"_s, {}, {}, {}, u"2024年"_s};
}

// Both days belong to the span: with `to` on 2024-03-31 the loan lent that day is counted, with
// 2024-03-30 it is not.
Period span(const QDate &from, const QDate &to)
{
    return {PeriodKind::Span, {}, {}, from, to, {}};
}

const LocationChoice allLocations{LocationChoice::All, {}, u"所有馆藏地"_s};
const LocationChoice zw{LocationChoice::One, {u"ZW"_s}, u"中文书库"_s};

// max, min, average per reader type 01, 02, 03, 04, then the overall row
using Figures = QList<std::tuple<int, int, double>>;

// Relies on `result.types` being in reader type order 01 to 04, since the figures carry no type
// code and the test compares them by position.
Figures figuresOf(const reports::use::DocCycleResult &result)
{
    Figures list;
    for (const CycleFigures &f : result.types)
        list.append({f.maxDays, f.minDays, f.averageDays});
    // The overall row goes last, at index 4. Its extremes and its average rest on different loans:
    // for the span to 03-30 the expected maximum is 8, although the 16 days of loan 7, whose
    // reader has no known type, do enter the average of 35/5.
    list.append({result.overall.maxDays, result.overall.minDays, result.overall.averageDays});
    return list;
}

// Expects a fresh panel that shows the current year, and goes back one year per step: in 2026 it
// sets 1, then 2. In 2024 the loop does not run at all, so a panel that was already moved would
// stay on the wrong year.
void stepToYear2024(reports::PeriodPanel &panel)
{
    for (int step = 1; step <= QDate::currentDate().year() - 2024; ++step)
        panel.sbYear->setValue(step);
}

} // namespace

// The macros have to stand outside any namespace, and let these types travel through the test data
// columns. The alias `Figures` is needed here because the commas of its tuple would split the
// macro argument.
Q_DECLARE_METATYPE(Figures)
Q_DECLARE_METATYPE(Period)
Q_DECLARE_METATYPE(LocationChoice)

class tst_LendCycle final : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row, also when a check has ended the test early, so the dialog runner
    // set in `docCycleWindow` does not carry over into the next row.
    void cleanup() { reports::setDialogRunner({}); }

    // A lending period counts both the day of lending and the day of return: a loan returned on
    // the same day lasts 1 day, one from 03-05 to 03-11 lasts 7. The period under test selects
    // loans by the day they were lent.
    void docCycle_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<Period>("period");
        QTest::addColumn<LocationChoice>("location");
        QTest::addColumn<Figures>("expected");
        // The two types named 学生 stay apart; 04 has no loans; the open loan 5 and the loan
        // of 2023 count nowhere; the overall average takes loans 6 and 7 of the readers
        // without a known type too: (1+7+8+32+3+16)/6.
        const Figures year{{7, 1, 4.0}, {32, 32, 32.0}, {8, 8, 8.0}, {0, 0, 0.0}, {32, 1, 67.0 / 6}};
        // Loan 3, the only one lent at XW01, drops out: type 03 falls to zeros and the overall
        // average becomes (67-8)/5.
        const Figures zwOnly{{7, 1, 4.0}, {32, 32, 32.0}, {0, 0, 0.0}, {0, 0, 0.0}, {32, 1, 59.0 / 5}};
        // Lent 2024-03-01 to 2024-03-30: loan 4 of the 31st is left out.
        const Figures march30{{7, 1, 4.0}, {0, 0, 0.0}, {8, 8, 8.0}, {0, 0, 0.0}, {8, 1, 35.0 / 5}};
        // Same figures as the whole year, because every returned loan of 2024 was lent in March;
        // the last day brings back loan 4 with its 32 days.
        const Figures march31{{7, 1, 4.0}, {32, 32, 32.0}, {8, 8, 8.0}, {0, 0, 0.0}, {32, 1, 67.0 / 6}};
        // Loan 5, lent on 04-01, is still open and so has no length. Loan 4 came back in May but
        // was lent in March, so it does not count here either, and every figure is 0.
        const Figures april{{0, 0, 0.0}, {0, 0, 0.0}, {0, 0, 0.0}, {0, 0, 0.0}, {0, 0, 0.0}};
        for (Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine));
            QTest::newRow(qPrintable(e + u" year"_s)) << engine << year2024() << allLocations << year;
            QTest::newRow(qPrintable(e + u" location ZW"_s)) << engine << year2024() << zw << zwOnly;
            QTest::newRow(qPrintable(e + u" span to 03-30"_s)) << engine
                << span(QDate(2024, 3, 1), QDate(2024, 3, 30)) << allLocations << march30;
            QTest::newRow(qPrintable(e + u" span to 03-31"_s)) << engine
                << span(QDate(2024, 3, 1), QDate(2024, 3, 31)) << allLocations << march31;
            QTest::newRow(qPrintable(e + u" month 04, only an open loan"_s)) << engine
                << Period{PeriodKind::Month, u"2024"_s, u"04"_s, {}, {}, {}} << allLocations << april;
        }
    }
    // Checks the counting alone, without a window. The sizes are compared first because the loop
    // reads both lists by the same index.
    void docCycle()
    {
        QFETCH(Engine, engine);
        QFETCH(Period, period);
        QFETCH(LocationChoice, location);
        QFETCH(Figures, expected);
        QVERIFY(ravstat::test::connectUseLibrary(engine));
        reports::use::DocCycleResult result;
        QCOMPARE(reports::use::countDocCycle({period, location, {}}, result), 0);
        const Figures got = figuresOf(result);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(std::get<0>(got[i]), std::get<0>(expected[i]));
            QCOMPARE(std::get<1>(got[i]), std::get<1>(expected[i]));
            // Averages such as 67/6 have no exact binary value, hence the tolerance. The message
            // gives the index of the failing row: 0 to 3 for the reader types, 4 for the overall
            // row.
            QVERIFY2(qAbs(std::get<2>(got[i]) - std::get<2>(expected[i])) < 1e-9, qPrintable(QString::number(i)));
        }
    }

    // The window: a year run, the grid as a librarian reads it, the print and the chart.
    void docCycleWindow_data() { ravstat::test::addEngineRows(); }
    void docCycleWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectUseLibrary(engine));
        frmDocCycle window;
        window.show();
        reports::PeriodPanel &panel = *window.panel();
        QCOMPARE(panel.cobLoca->count(), 3);
        QCOMPARE(panel.cobLoca->itemText(1), u"中文书库"_s);
        // Nothing can be printed or charted before the first run.
        QVERIFY(!window.printButton()->isEnabled() && !window.graphButton()->isEnabled());
        stepToYear2024(panel);
        window.goButton()->click();
        using ravstat::test::row;
        // Grid rows 1 and 3 carry the same name, 学生, for types 01 and 03; merging by name would
        // give one row with 8, 1 and 5.33.
        QCOMPARE(row(*window.spdDocCycle, 1, 1, 4), (QStringList{u"学生"_s, u"7"_s, u"1"_s, u"4.00"_s}));
        QCOMPARE(row(*window.spdDocCycle, 3, 1, 4), (QStringList{u"学生"_s, u"8"_s, u"8"_s, u"8.00"_s}));
        QCOMPARE(row(*window.spdDocCycle, 4, 1, 4), (QStringList{u"职工"_s, u"0"_s, u"0"_s, u"0.00"_s}));
        QCOMPARE(row(*window.spdDocCycle, 5, 1, 4), (QStringList{u"总体"_s, u"32"_s, u"1"_s, u"11.17"_s}));
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmDocCycle.png"_s)) > 8);

        // A span cancelled: "go" changes nothing.
        reports::setDialogRunner([](QDialog &dialog) {
            // Answers the span dialog in place of the user, so the test does not wait for input.
            dialog.findChild<QPushButton *>(u"cmdCancel"_s)->click();
        });
        // Type 2 asks for a span and so brings up the dialog, 0 returns to the year, and entry 1
        // selects 中文书库. No new run follows, so the print must still name all locations and 2024.
        panel.chooseStatType(2);
        panel.chooseStatType(0);
        panel.cobLoca->setCurrentIndex(1);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        // The print states the run's conditions, not the ones chosen since.
        for (const QString &text : {u"文献外借周期分析 － 个体分析"_s, u"馆藏地：所有馆藏地"_s, u"统计时期：2024年"_s,
                                    u"11.17"_s, u"制表人：0001"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        charts::ChartWindow *chart = charts::ShowChart(charts::ChartMember::DocCycle, window);
        QVERIFY(chart);
        // `data` refers into the chart's canvas, so it is read before the chart is closed.
        const charts::ChartData &data = chart->canvas()->chartData();
        // The overall row is not a point of the chart; only the four reader types are, and the
        // first series holds their longest periods.
        QCOMPARE(data.pointLabels, (QStringList{u"学生"_s, u"教师"_s, u"学生"_s, u"职工"_s}));
        QCOMPARE(data.series.at(0).values, (QList<double>{7, 32, 8, 0}));
        QVERIFY2(data.title.contains(u"2024年"_s), qPrintable(data.title));
        chart->close();
    }

    // Each bound is the last day of its interval and the next interval starts one day later, so
    // three bounds give four intervals, the last one open. Day 7 falls into 0, day 8 into 1, day
    // 30 into 2 and day 31 into 3.
    void intervals()
    {
        const reports::use::CycleIntervals cuts{{7, 15, 30}};
        QCOMPARE(cuts.count(), 4);
        QCOMPARE((QStringList{cuts.label(0), cuts.label(1), cuts.label(2), cuts.label(3)}),
                 (QStringList{u"0—7天"_s, u"8—15天"_s, u"16—30天"_s, u">30天"_s}));
        QCOMPARE((QList<int>{cuts.intervalOf(1), cuts.intervalOf(7), cuts.intervalOf(8), cuts.intervalOf(30),
                             cuts.intervalOf(31)}),
                 (QList<int>{0, 0, 1, 2, 3}));
    }

    // Counts per interval (0—7, 8—15, 16—30, >30) and reader type 01, 02, 03, 04.
    void lendCycle_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("docType");
        // The outer list runs over the intervals, the inner one over the reader types, so {0, 1,
        // 0, 0} in last place is one loan of type 02 above 30 days.
        QTest::addColumn<QList<QList<int>>>("expected");
        for (Engine engine : ravstat::test::testEngines()) {
            const QString e = QString::fromLatin1(ravstat::test::engineName(engine));
            // Loans 1 and 2 (1 and 7 days) of 01, loan 3 (8) of 03, loan 4 (32) of 02; the
            // readers without a known type and the open loan count nowhere.
            QTest::newRow(qPrintable(e + u" every type"_s))
                << engine << QString() << QList<QList<int>>{{2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}};
            // Loan 4's copy has no row: it never counts with a document type.
            QTest::newRow(qPrintable(e + u" books"_s))
                << engine << u"M"_s << QList<QList<int>>{{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
            // Only loan 3 is of a journal; its 8 days put it into the second interval under type
            // 03.
            QTest::newRow(qPrintable(e + u" journals"_s))
                << engine << u"J"_s << QList<QList<int>>{{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
        }
    }
    void lendCycle()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, docType);
        QFETCH(QList<QList<int>>, expected);
        QVERIFY(ravstat::test::connectUseLibrary(engine));
        reports::use::LendCycleResult result;
        // An empty `docType` sets no condition on the copy, which is why loan 4 counts there but
        // not with M or J.
        QCOMPARE(reports::use::countLendCycle({year2024(), allLocations, docType}, {{7, 15, 30}}, result), 0);
        QCOMPARE(result.counts, expected);
    }

    void lendCycleWindow_data() { ravstat::test::addEngineRows(); }
    // Follows one session: bounds are typed in, a run is made, charted and printed, then
    // everything is reset. The bounds must rise, and the grid gains its rows from them before any
    // counting.
    void lendCycleWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(ravstat::test::connectUseLibrary(engine));
        ravstat::test::BoxRecorder boxes;
        frmLendCycle window;
        window.show();
        // The interval label, the four reader types and the row total.
        QCOMPARE(window.spdLendCycle->maxCols(), 6);
        QVERIFY(!window.goButton()->isEnabled());
        const auto enter = [&](const QString &text) {
            window.txtInput->setText(text);
            QTest::keyClick(window.txtInput, Qt::Key_Return);
        };
        // Refused: 0, negative, empty, not a number, a fraction, above 32767.
        for (const QString &bad : {u"0"_s, u"-3"_s, u""_s, u"abc"_s, u"7.5"_s, u"32768"_s})
            enter(bad);
        // One message for each refused text, and none of them leaves a row behind.
        QCOMPARE(boxes.texts().size(), 6);
        QCOMPARE(window.spdLendCycle->maxRows(), 0);
        enter(u"7"_s);
        // A single bound already makes two rows, up to it and above it.
        QCOMPARE(window.spdLendCycle->maxRows(), 2);
        QCOMPARE(ravstat::test::column(*window.spdLendCycle, 1), (QStringList{u"0—7天"_s, u">7天"_s}));
        enter(u"7"_s); // not above the bound before
        QCOMPARE(boxes.texts().size(), 7);
        enter(u"15"_s);
        enter(u"30"_s);
        QCOMPARE(window.txtDate->text(), u"  0—7天  8—15天  16—30天  >30天"_s);
        QVERIFY(window.goButton()->isEnabled());

        stepToYear2024(*window.panel());
        window.goButton()->click();
        using ravstat::test::row;
        // The last column adds up the row. The counts agree with the "every type" rows of
        // `lendCycle_data`.
        QCOMPARE(row(*window.spdLendCycle, 1, 1, 6), (QStringList{u"0—7天"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s}));
        QCOMPARE(row(*window.spdLendCycle, 2, 2, 6), (QStringList{u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"1"_s}));
        QCOMPARE(row(*window.spdLendCycle, 4, 2, 6), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
        QVERIFY(ravstat::test::colourCount(ravstat::test::savePicture(window, u"frmLendCycle.png"_s)) > 8);

        charts::ChartWindow *chart = charts::ShowChart(charts::ChartMember::LendCycle, window);
        QVERIFY(chart);
        // The chart shows the row totals over all reader types, one value per interval.
        QCOMPARE(chart->canvas()->chartData().series.at(0).values, (QList<double>{2, 1, 0, 1}));
        chart->close();

        // Changed after the run, so the print has to keep 全部 as the document type.
        window.cobBook->setCurrentIndex(1);
        const QString pdf = ravstat::test::printToPdf(window.printButton());
        for (const QString &text : {u"文献外借周期分析 － 分组分析"_s, u"统计时期：2024年"_s, u"文献类型：全部"_s,
                                    u"16—30天"_s, u"馆藏地：所有馆藏地"_s})
            QVERIFY2(pdf.contains(text), qPrintable(text + u"\n"_s + pdf));

        window.cmdReset->click();
        // The reset takes the intervals away, so a new run needs new bounds, while the print
        // button stays on.
        QCOMPARE(window.spdLendCycle->maxRows(), 0);
        QVERIFY(!window.goButton()->isEnabled());
        QVERIFY(window.printButton()->isEnabled());
    }
};

// `Q_OBJECT` is used inside a .cpp file, so the generated .moc has to be included after the class;
// without it the program does not link.
RAVSTAT_TEST(tst_LendCycle);
#include "tst_lendcycle.moc"
