/*
 * Drives the chart windows from a filled grid to the picture on screen, the saved bitmap and the
 * printed page. A test passes a GridSource to ShowChart, or builds a window or bare canvas itself,
 * then triggers menu items by object name and reads type, depth, labels and picture back from the
 * canvas. Pixels and rectangles are read only after the window is exposed. Open windows and dialog
 * responders outlive a test function, so cleanup clears both.
 */
#include "support/TestMain.h"

#include "../platform/print/PdfText.h"
#include "ChartGridFixture.h"
#include "charts/ChartCanvas.h"
#include "charts/ChartFile.h"
#include "charts/ChartWindow.h"
#include "platform/print/PrintDialogs.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPieSeries>
#include <QPieSlice>
#include <QLegend>
#include <QLegendMarker>
#include <QChart>
#include <QTest>

using namespace Qt::StringLiterals;
using charts::ChartMember;
using charts::ChartType;
using ravstat::test::GridSource;

namespace {

// The reader-number trend of 2001 to 2005 with Chinese labels where the member has them.
void fillTrend(GridSource &source)
{
    // The figures hang together: each base is the sum of the counts before it, and each rate is
    // count over base. For 2003 the base is 1234 + 95 = 1329, and 130 / 1329 is 9.78%. The first
    // year has no base and shows 0.00%.
    ravstat::test::fillGrid(source.grid,
                            {u"年度"_s, u"注册读者人数"_s, u"上年读者基数"_s, u"比率"_s},
                            {{u"2001"_s, u"1234"_s, u"0"_s, u"0.00%"_s},
                             {u"2002"_s, u"95"_s, u"1234"_s, u"7.70%"_s},
                             {u"2003"_s, u"130"_s, u"1329"_s, u"9.78%"_s},
                             {u"2004"_s, u"12.5"_s, u"1459"_s, u"0.86%"_s},
                             {u"2005"_s, u"42"_s, u"1471.5"_s, u"2.85%"_s}});
}

// Outside an event loop processEvents leaves deferred deletions pending, so they are sent by hand
// after the close. Only then does openChartWindow give null for the member. A member without an
// open window is passed over.
void closeAll(ChartMember member)
{
    if (charts::ChartWindow *window = charts::openChartWindow(member)) {
        window->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The number of pixels in the chart's picture that differ from the background.
int paintedPixels(const QImage &picture)
{
    const QRgb back = QColor(240, 248, 255).rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) != back ? 1 : 0;
    }
    return count;
}

// The chart drops the items of a former chart type as the event loop would.
void settle()
{
    // Pending layout and paint events come first, then the objects given to deleteLater, which
    // would otherwise stay alive as long as the test function runs.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows the data as a bar chart of 600 x 400; false when the window never appears.
bool showBars(charts::ChartCanvas &canvas, const charts::ChartData &data)
{
    // The size is set before showing, so the first layout is already the final one. Bars and
    // labels have their places once the window is exposed, so callers check the result before
    // reading rectangles.
    canvas.resize(600, 400);
    canvas.setChartType(charts::ChartType::Bar);
    canvas.setChartData(data);
    canvas.show();
    return QTest::qWaitForWindowExposed(&canvas);
}

void saveShot(charts::ChartWindow &window, const QString &name)
{
    // RAVSTAT_CHART_SHOTS names a folder that keeps pictures of the windows to look at.
    const QString folder = qEnvironmentVariable("RAVSTAT_CHART_SHOTS");
    settle();
    if (!folder.isEmpty())
        window.grab().save(folder + u'/' + name + u".png"_s);
}

} // namespace

class tst_ChartWindow final : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also after a failed check. ShowChart
    // returns a window that is already open, so one left over would give the next test old data.
    void cleanup()
    {
        for (ChartMember member : charts::allChartMembers())
            closeAll(member);
        // The responders set in save and printToPdf capture local variables by reference, so they
        // must not outlive those functions.
        charts::setChartFileDialogResponder({});
        platform::print::setPrintDialogResponder({});
    }

    // The trend opens maximised and modal: five points, two series, ten value labels with
    // their anchors, bar chart and 二维 checked.
    void opensDrawnOnce()
    {
        GridSource source;
        fillTrend(source);
        charts::ChartWindow *window = charts::ShowChart(ChartMember::RedrCount, source);
        QVERIFY(window);
        QCOMPARE(window->objectName(), u"frmRedrGraph"_s);
        QCOMPARE(window->windowTitle(), u"读者数量动态分析图"_s);
        QVERIFY(window->isMaximized() || window->windowState() & Qt::WindowMaximized);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        charts::ChartCanvas *canvas = window->canvas();
        QCOMPARE(canvas->objectName(), u"Chart2DRedr"_s);
        QCOMPARE(canvas->chartType(), ChartType::Bar);
        QCOMPARE(canvas->depth(), 0);
        QCOMPARE(canvas->elevation(), 10);
        QCOMPARE(canvas->rotation(), 20);
        QVERIFY(window->findChild<QAction *>(u"mnuGraph2D"_s)->isChecked());
        QVERIFY(window->findChild<QAction *>(u"mnuLendBar"_s)->isChecked());

        // Labels come series by series, and by year within a series. Index 3 is the first series
        // in 2004, 12.5, and index 9 the second series in 2005, 1471.5. The series differ in their
        // anchors, 18 and 17.
        const QList<charts::ChartCanvas::ValueLabel> labels = canvas->valueLabels();
        QCOMPARE(labels.size(), 10);
        QCOMPARE(labels.at(0).text, u"1234"_s);
        QCOMPARE(labels.at(0).anchor, 18);
        QCOMPARE(labels.at(3).text, u"12.5"_s);
        QCOMPARE(labels.at(9).text, u"1471.5"_s);
        QCOMPARE(labels.at(9).anchor, 17);

        // the grid changes afterwards; the open window does not follow
        source.grid.setText(2, 1, u"7"_s);
        // The changed cell is the count of 2001: row 2 is the first row under the header, and
        // columns count from 0. A second reading of the grid would turn the label into 7.
        QCOMPARE(charts::ShowChart(ChartMember::RedrCount, source), window);
        QCOMPARE(canvas->valueLabels().at(0).text, u"1234"_s);
    }

    // A modeless member is shown once; closing it and opening again draws anew.
    void modelessSingleInstance()
    {
        GridSource source;
        ravstat::test::fillGrid(source.grid, {u"区间划分"_s, u"学生"_s, u" 合计 "_s},
                                {{u"0—30天"_s, u"5"_s, u"5"_s}}, {2, 3});
        source.period = u"2024年"_s;
        charts::ChartWindow *first = charts::ShowChart(ChartMember::LendCycle, source);
        QVERIFY(first);
        QCOMPARE(first->windowModality(), Qt::NonModal);
        QVERIFY(first->findChild<QAction *>(u"mnuLendStep"_s));
        QCOMPARE(charts::ShowChart(ChartMember::LendCycle, source), first);
        closeAll(ChartMember::LendCycle);
        QVERIFY(!charts::openChartWindow(ChartMember::LendCycle));
        source.grid.setText(3, 1, u"9"_s);
        // The label tells the new window from the old one; the address could not, since the
        // allocator may reuse it. The first value of this grid is in row 3.
        charts::ChartWindow *second = charts::ShowChart(ChartMember::LendCycle, source);
        QVERIFY(second);
        QCOMPARE(second->canvas()->valueLabels().at(0).text, u"9"_s);
    }

    // This window names its chart type items mnuGraphStore..., where RedrCount has mnuLend.... The
    // items exist once the constructor is done, so the window is neither filled nor shown.
    void useRateItemsHaveTheirOwnNames()
    {
        charts::ChartWindow window(ChartMember::DocUseRate);
        for (const QString &name : {u"mnuGraphStoreLine"_s, u"mnuGraphStoreBar"_s,
                                    u"mnuGraphStoreArea"_s, u"mnuGraphStoreStep"_s})
            QVERIFY2(window.findChild<QAction *>(name), qPrintable(name));
    }

    // No run in the grid: a message, no window. A drawn cell that is not a number: the
    // failure is reported and no window remains.
    void refusals()
    {
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        GridSource source;
        fillTrend(source);
        source.hasRun = false;
        QVERIFY(!charts::ShowChart(ChartMember::RedrCount, source));
        QCOMPARE(boxes.texts(), QStringList{u"请先统计，再显示图表。"_s});
        QVERIFY(!charts::openChartWindow(ChartMember::RedrCount));

        source.hasRun = true;
        // Row 3 is the second row of data and column 2 the third column, which the log reports as
        // row 2, column 3.
        source.grid.setText(3, 2, u"-"_s);
        QVERIFY(!charts::ShowChart(ChartMember::RedrCount, source));
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY(!charts::openChartWindow(ChartMember::RedrCount));
        // A window given up while drawing may still wait for its deletion, so that is delivered
        // before the search. The search covers the application's top-level widgets, as
        // openChartWindow would not reveal a window that is alive but no longer registered.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows)
            QVERIFY(!qobject_cast<charts::ChartWindow *>(widget));
        QVERIFY2(log.texts().join(u'\n').contains(u"第 2 行第 3 列"_s),
                 qPrintable(log.texts().join(u'\n')));
    }

    // A grid without rows draws header, legend and axes and no labels.
    void noRows()
    {
        GridSource source;
        fillTrend(source);
        source.grid.setMaxRows(0);
        charts::ChartWindow *window = charts::ShowChart(ChartMember::RedrCount, source);
        QVERIFY(window);
        QVERIFY(window->canvas()->valueLabels().isEmpty());
        QVERIFY(!window->canvas()->picture().isNull());
    }

    // Each kind draws in 2D, and the 3D look paints its extrusion on top of it.
    void kindsIn2DAnd3D_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<ChartType>("type");
        QTest::newRow("line") << u"mnuLendLine"_s << ChartType::Line;
        QTest::newRow("bar") << u"mnuLendBar"_s << ChartType::Bar;
        // The item names do not tell the type: mnuLendArea draws the pie and mnuLendStep the area
        // chart.
        QTest::newRow("pie") << u"mnuLendArea"_s << ChartType::Pie;
        QTest::newRow("area") << u"mnuLendStep"_s << ChartType::Area;
    }
    // Compares three pixel counts of one window: flat, with the 3D look, and flat again. Data,
    // size and type stay the same in between, so the last count must equal the first exactly.
    void kindsIn2DAnd3D()
    {
        QFETCH(QString, item);
        QFETCH(ChartType, type);
        GridSource source;
        ravstat::test::fillComposition(source.grid);
        charts::ChartWindow window(ChartMember::RedrMember);
        QCOMPARE(window.drawChart(source.grid, {}), 0);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QAction *>(item)->trigger();
        settle();
        QCOMPARE(window.canvas()->chartType(), type);
        QCOMPARE(window.canvas()->valueLabels().size(), 12);
        const int flat = paintedPixels(window.canvas()->picture());
        window.findChild<QAction *>(u"mnuGraph3D"_s)->trigger();
        QCOMPARE(window.canvas()->depth(), 10);
        QCOMPARE(window.canvas()->chartType(), type); // the type is not touched
        const int deep = paintedPixels(window.canvas()->picture());
        // The margin keeps a slightly moved edge from passing as an extrusion: a flat count of
        // 40000 needs at least 40501.
        QVERIFY2(deep > flat + 500, qPrintable(u"%1 / %2"_s.arg(flat).arg(deep)));
        saveShot(window, u"composition-"_s + QString::fromLatin1(QTest::currentDataTag()));
        window.findChild<QAction *>(u"mnuGraph2D"_s)->trigger();
        QCOMPARE(paintedPixels(window.canvas()->picture()), flat);
    }

    // A pie of 22 classes: every slice a colour of its own, far enough from every other to
    // be told apart, and the legend names each slice in its colour.
    void pieOfManyClasses()
    {
        charts::ChartData data;
        data.title = u"分类统计"_s;
        charts::ChartSeries series;
        series.name = u"借阅次数"_s;
        for (int k = 1; k <= 22; ++k) {
            data.pointLabels << u"类%1"_s.arg(k);
            series.values << 10 + k;
        }
        data.series << series;
        charts::ChartCanvas canvas;
        canvas.resize(900, 700);
        canvas.setChartType(ChartType::Pie);
        canvas.setChartData(data);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        auto *pie = qobject_cast<QPieSeries *>(canvas.chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 22);
        const QList<QPieSlice *> slices = pie->slices();
        for (int a = 0; a < slices.size(); ++a) {
            for (int b = a + 1; b < slices.size(); ++b) {
                const QColor x = slices.at(a)->color();
                const QColor y = slices.at(b)->color();
                // The distance adds the differences in red, green and blue. Colours (200,100,50)
                // and (180,110,40) are 20 + 10 + 10 = 40 apart, which is not enough.
                const int distance = std::abs(x.red() - y.red()) + std::abs(x.green() - y.green())
                    + std::abs(x.blue() - y.blue());
                QVERIFY2(distance > 40, qPrintable(u"slices %1 and %2: %3"_s.arg(a + 1).arg(b + 1).arg(distance)));
            }
        }
        // Index k must mean the same class in markers, slices and point labels, so the order is
        // checked along with names and colours.
        const QList<QLegendMarker *> markers = canvas.chart()->legend()->markers(pie);
        QCOMPARE(markers.size(), 22);
        for (int k = 0; k < 22; ++k) {
            QCOMPARE(markers.at(k)->label(), data.pointLabels.at(k));
            QCOMPARE(markers.at(k)->brush().color(), slices.at(k)->color());
        }
    }

    // Value labels of bars close in height and of bars beside taller ones overlap neither
    // each other nor any bar, in 2D and 3D.
    void valueLabelsApart()
    {
        charts::ChartData data;
        data.title = u"借阅统计"_s;
        data.pointLabels = {u"一月"_s, u"二月"_s, u"三月"_s, u"四月"_s, u"五月"_s, u"六月"_s};
        // Rows are series, columns are months. The first month holds 100, 100 and 99, whose labels
        // want the same height; the second holds 101, 300 and 100, where labels of short bars
        // stand beside a tall one.
        const QList<QList<double>> values = {{100, 101, 100, 99, 100, 100},
                                             {100, 300, 102, 100, 250, 98},
                                             {99, 100, 101, 100, 100, 101}};
        for (int s = 0; s < values.size(); ++s)
            data.series << charts::ChartSeries{u"系列%1"_s.arg(s + 1), values.at(s), charts::AnchorAbove, {}};
        charts::ChartCanvas canvas;
        QVERIFY(showBars(canvas, data));
        for (int depth : {0, 10}) {
            canvas.setDepth(depth);
            settle();
            const QList<QRectF> boxes = canvas.valueLabelBoxes();
            QCOMPARE(boxes.size(), 18);
            // Eighteen boxes make 153 pairs. Rectangles that merely touch do not intersect for
            // QRectF, so labels may stand edge to edge.
            for (int a = 0; a < boxes.size(); ++a) {
                for (int b = a + 1; b < boxes.size(); ++b)
                    QVERIFY2(!boxes.at(a).intersects(boxes.at(b)), qPrintable(u"labels %1 and %2"_s.arg(a).arg(b)));
                // A label is held against its own bar as well as the others.
                for (int s = 0; s < 3; ++s)
                    for (int p = 0; p < 6; ++p)
                        QVERIFY2(!boxes.at(a).intersects(canvas.barRect(s, p)),
                                 qPrintable(u"label %1 and bar %2/%3"_s.arg(a).arg(s).arg(p)));
            }
        }
    }

    // Labels below the tops of short bars, in 2D and 3D, stand clear of the point names under
    // the plot area, and of the bars.
    void valueLabelsClearOfAxisNames()
    {
        charts::ChartData data;
        data.title = u"分类统计"_s;
        data.pointLabels = {u"经济"_s, u"文学"_s, u"历史"_s, u"哲学"_s};
        // With 40 on the axis and a canvas 400 pixels high, one unit takes less than 10 pixels.
        // Below the tops of the bars of 1 and 0 there is hardly height for a line of text, so a
        // label placed by its anchor alone would reach the point names.
        data.series << charts::ChartSeries{u"上年基数"_s, {40, 3, 35, 1}, charts::AnchorAbove, {}}
                    << charts::ChartSeries{u"分类小计"_s, {2, 1, 4, 0}, charts::AnchorBelow, {}};
        charts::ChartCanvas canvas;
        QVERIFY(showBars(canvas, data));
        for (int depth : {0, 10}) {
            canvas.setDepth(depth);
            settle();
            // Read after settle for each depth, so that it belongs to the same layout as the
            // boxes. As y grows downwards, a label above the axis has the smaller bottom.
            const qreal axis = canvas.chart()->plotArea().bottom();
            const QList<QRectF> boxes = canvas.valueLabelBoxes();
            QCOMPARE(boxes.size(), 8);
            for (int a = 0; a < boxes.size(); ++a) {
                QVERIFY2(boxes.at(a).bottom() <= axis,
                         qPrintable(u"label %1 ends at %2 under the axis at %3"_s.arg(a).arg(boxes.at(a).bottom()).arg(axis)));
                for (int s = 0; s < 2; ++s)
                    for (int p = 0; p < 4; ++p)
                        QVERIFY2(!boxes.at(a).intersects(canvas.barRect(s, p)),
                                 qPrintable(u"label %1 and bar %2/%3"_s.arg(a).arg(s).arg(p)));
            }
        }
    }

    // 三维, then 饼状图, then 二维: a flat pie, with exactly one item checked in each group.
    void menuChecks()
    {
        // The pie is chosen while 3D is on, so the way back to 2D must reset the depth and keep
        // the type. The items must work although the window has no data and is not shown.
        charts::ChartWindow window(ChartMember::RedrCount);
        auto item = [&](const QString &name) { return window.findChild<QAction *>(name); };
        item(u"mnuGraph3D"_s)->trigger();
        item(u"mnuLendArea"_s)->trigger();
        item(u"mnuGraph2D"_s)->trigger();
        QCOMPARE(window.canvas()->chartType(), ChartType::Pie);
        QCOMPARE(window.canvas()->depth(), 0);
        QVERIFY(item(u"mnuGraph2D"_s)->isChecked());
        QVERIFY(!item(u"mnuGraph3D"_s)->isChecked());
        for (const QString &name : {u"mnuLendLine"_s, u"mnuLendBar"_s, u"mnuLendStep"_s})
            QVERIFY(!item(name)->isChecked());
        QVERIFY(item(u"mnuLendArea"_s)->isChecked());
    }

    // The canvas keeps a fixed distance to the window's size, and minimising leaves it as it was.
    void resizeRule()
    {
        charts::ChartWindow window(ChartMember::RedrUnit);
        window.show();
        window.resize(900, 600);
        // At 15 twips to the pixel, 180 are 12 pixels and 800 are 53.3, cut to 53, which gives 888
        // x 547. The comparison is retried because the window system may deliver the new size
        // late.
        QTRY_COMPARE(window.canvas()->size(), QSize(900 - 12, 600 - 53)); // 180 and 800 twips
        const QSize before = window.canvas()->size();
        window.showMinimized();
        // The minimising has to be handled before the comparison; a retried check would pass at
        // once on the old size and prove nothing.
        QApplication::processEvents();
        QCOMPARE(window.canvas()->size(), before);
    }

    // The saved file is a bitmap of the chart as shown; cancelling writes nothing; a write
    // that fails is reported and the window stays open.
    void save()
    {
        ravstat::test::LogFolder log;
        ravstat::test::BoxRecorder boxes;
        QTemporaryDir dir;
        GridSource source;
        ravstat::test::fillComposition(source.grid);
        charts::ChartWindow *window = charts::ShowChart(ChartMember::RedrMember, source);
        QVERIFY(window);
        QString offeredFolder;
        // The name has no extension, and the file opened below is 成分.BMP, so saving must add it.
        QString answer = dir.filePath(u"成分"_s);
        // Takes the place of the file dialog. answer is captured by reference, so the later steps
        // change the dialog's result by assigning to it.
        charts::setChartFileDialogResponder([&](const QString &folder) {
            offeredFolder = folder;
            return answer;
        });
        window->findChild<QAction *>(u"mnuFileSave"_s)->trigger();
        QVERIFY(!offeredFolder.isEmpty());
        QVERIFY(QFileInfo(offeredFolder).isWritable());
        QFile file(dir.filePath(u"成分.BMP"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A BMP file starts with these two bytes. Reading it back checks the rest: an unreadable
        // file would give a null image, whose size of 0 x 0 differs from the canvas.
        QCOMPARE(file.read(2), QByteArray("BM"));
        file.close();
        QImage saved(file.fileName(), "BMP");
        QCOMPARE(saved.size(), window->canvas()->size());
        QVERIFY(boxes.boxes().isEmpty());
        if (!qEnvironmentVariableIsEmpty("RAVSTAT_CHART_SHOTS"))
            saved.save(qEnvironmentVariable("RAVSTAT_CHART_SHOTS") + u"/saved.png"_s);

        answer.clear(); // cancelled
        window->findChild<QAction *>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(boxes.boxes().isEmpty());

        answer = dir.filePath(u"no-such-folder/chart.BMP"_s);
        window->findChild<QAction *>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(charts::openChartWindow(ChartMember::RedrMember));
        QVERIFY(!QFile::exists(answer));
    }

    // The given folder is used, as an absolute path, when it can be written to, and another
    // writable one otherwise.
    void defaultFolder()
    {
        QTemporaryDir dir;
        QCOMPARE(charts::defaultChartFolder(dir.path()), QFileInfo(dir.path()).absoluteFilePath());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString fallback = charts::defaultChartFolder(dir.path());
        // Restored before a check can leave the function, so that QTemporaryDir is able to remove
        // the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Permission bits do not stop root, so the folder still counts as writable without them
        // and no fallback is chosen.
        if (QFileInfo(dir.path()).isWritable() && geteuid() == 0)
            QSKIP("root writes anywhere");
        QVERIFY(fallback != QFileInfo(dir.path()).absoluteFilePath());
        QVERIFY(QFileInfo(fallback).isWritable());
    }

    // Printing goes through the print dialog; a PDF printer gets one page with the chart.
    void printToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"chart.pdf"_s);
        GridSource source;
        ravstat::test::fillComposition(source.grid);
        charts::ChartWindow *window = charts::ShowChart(ChartMember::RedrMember, source);
        QVERIFY(window);
        // Takes the place of the print dialog: it changes the printer passed by reference and
        // returns true, as an accepted dialog would.
        platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        window->findChild<QAction *>(u"mnuFilePrint"_s)->trigger();
        QCOMPARE(pdfPageCount(pdf), 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 10000); // the chart's picture is in it
        if (!qEnvironmentVariableIsEmpty("RAVSTAT_CHART_SHOTS"))
            QFile::copy(pdf, qEnvironmentVariable("RAVSTAT_CHART_SHOTS") + u"/print.pdf"_s);
    }

    // Bar and pie charts with Chinese labels, kept as pictures to look at.
    void chineseLabels()
    {
        GridSource source;
        ravstat::test::fillComposition(source.grid);
        charts::ChartWindow *window = charts::ShowChart(ChartMember::RedrMember, source);
        QVERIFY(window);
        // A maximised window would not hold the size set next, and the pictures would depend on
        // the screen.
        window->showNormal();
        window->resize(1100, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        saveShot(*window, u"bar"_s);
        window->setChartType(ChartType::Pie);
        saveShot(*window, u"pie"_s);
        window->setLook3D(true);
        saveShot(*window, u"pie-3d"_s);
        // The 3D look set for the pie outlasts the change of type, so this picture shows bars in
        // 3D.
        window->setChartType(ChartType::Bar);
        saveShot(*window, u"bar-3d"_s);
        QCOMPARE(window->canvas()->valueLabels().size(), 12);
    }
};

RAVSTAT_TEST(tst_ChartWindow);
#include "tst_chartwindow.moc"
