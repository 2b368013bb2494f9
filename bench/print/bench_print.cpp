// Hands a table of ten columns (200,000 rows, or --rows=n) to the page layout and measures the
// time to the first page (on an image and in the page view) and to the whole PDF. The first
// page is set against its baseline, the page's rows painted straight from the table, and the
// bench prints program/baseline.

#include "platform/print/Document.h"
#include "platform/print/PageOutput.h"
#include "platform/print/PageView.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/TextTable.h"
#include "platform/print/TwipsText.h"
#include "support/FirstPaint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

using namespace platform::print;

namespace {

// main sets this once, before the benchmarks run, and each table build reads it. It counts data
// rows only: the heading comes on top, so a table holds g_rows + 1 rows.
int g_rows = 200000;

// An intake list as the reports hand it over: short codes, dates and prices, and titles
// of which every seventh wraps in its column.
std::shared_ptr<TextTable> intakeTable()
{
    // The ten widths add up to 12600, which is 840 pixels at the 15 units per pixel of pageImage.
    // Each row appended below must bring ten cells in this order.
    const QList<TextTable::Column> columns = {
        {600, Qt::AlignRight}, {1100, Qt::AlignLeft}, {3000, Qt::AlignLeft},
        {1400, Qt::AlignLeft}, {1600, Qt::AlignLeft}, {1300, Qt::AlignLeft},
        {900, Qt::AlignLeft},  {1300, Qt::AlignLeft}, {800, Qt::AlignRight},
        {600, Qt::AlignRight},
    };
    // Row i takes title i % 7, so the long title at index 6 falls on rows 6, 13, 20 and so on,
    // while row 1 starts with index 1.
    const QStringList titles = {
        QStringLiteral("红楼梦"), QStringLiteral("百年孤独"), QStringLiteral("平凡的世界"),
        QStringLiteral("三体"), QStringLiteral("活着"), QStringLiteral("围城"),
        QStringLiteral("中国近代史纲要：高等学校思想政治理论课教材与参考读物汇编"),
    };
    const QStringList places = {QStringLiteral("总馆"), QStringLiteral("东区分馆"),
                                QStringLiteral("西区分馆")};
    auto table = std::make_shared<TextTable>(columns);
    TextTable::Style style;
    style.bodyFont = QFont(QStringLiteral("宋体"));
    style.bodyFont.setPointSizeF(9);
    style.headingFont = style.bodyFont;
    style.headingFont.setBold(true);
    style.headingBackground = QColor(224, 224, 224);
    table->setStyle(style);
    table->reserveRows(g_rows + 1);
    // The heading goes in first and is therefore row 0. BM_FirstPageBaseline counts on that when
    // it starts its height with rowHeight(0).
    table->appendRow({QStringLiteral("序号"), QStringLiteral("登录号"), QStringLiteral("题名"),
                      QStringLiteral("著者"), QStringLiteral("出版社"), QStringLiteral("索书号"),
                      QStringLiteral("馆藏地"), QStringLiteral("入藏日期"),
                      QStringLiteral("价格"), QStringLiteral("册数")});
    // Every cell follows from i alone, so each build with the same g_rows gives the same table and
    // the program and its baseline work on equal content.
    for (int i = 1; i <= g_rows; ++i) {
        // The number is padded to six digits and grows beyond them without being cut: 1 gives
        // P000001. Days stop at 28, so each month gets a valid date. Row 27, for example, is dated
        // 2024-04-28 (1 + 27 % 12 and 1 + 27 % 28) and costs 47.00.
        table->appendRow({QString::number(i), QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')),
                          titles[i % titles.size()], QStringLiteral("著者%1").arg(i % 997),
                          QStringLiteral("人民文学出版社"),
                          QStringLiteral("I247.5/%1").arg(i % 3001),
                          places[i % places.size()],
                          QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                              .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                          QString::number(20 + i % 80) + QStringLiteral(".00"),
                          QString::number(1 + i % 3)});
    }
    return table;
}

// The table comes in as a shared pointer, so a caller can keep its own hold on it:
// BM_FirstPageBaseline builds a document only for the page settings and goes on painting from the
// same table.
Document intakeDocument(std::shared_ptr<TextTable> table)
{
    Document document;
    document.pageSettings.orientation = QPageLayout::Landscape;
    document.pageSettings.marginLeft = document.pageSettings.marginRight = 680;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    document.header = {QStringLiteral("文献资源入藏明细|"), font, Qt::black};
    // The page number sits 300 units below the line where the bottom margin begins, outside the
    // body that the table rows fill.
    document.pageMarks.append({{QStringLiteral("|第 {page} 页，共 {pages} 页|"), font, Qt::black},
                               document.pageSettings.pageHeight()
                                   - document.pageSettings.marginBottom + 300});
    document.setFont(font);
    document.addText(QStringLiteral("入藏日期：2024-01-01至2024-12-31     "));
    document.setSpaceBefore(200);
    document.setSpaceAfter(200);
    document.addParagraph();
    document.addTable(std::move(table));
    return document;
}

// Builds table, document and layout in one call, without the page limit of 1 that the first-page
// benches pass to PagedDocument. A bench that calls this inside its timed loop measures the table
// build as well.
std::shared_ptr<PagedDocument> intakeDocument()
{
    return std::make_shared<PagedDocument>(intakeDocument(intakeTable()));
}

// Makes the image at 96 dots per inch: an inch is 1440 twips, hence 15 twips per pixel, and 3780
// dots per metre is the same density. The size is cut to whole pixels, so a width of 16838 gives
// 1122.
QImage pageImage(const PageSettings &page)
{
    QImage image(int(page.pageWidth() / 15), int(page.pageHeight() / 15), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

// The first page from a handed-over table: laid out as far as that page and painted.
void BM_FirstPage(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Document document = intakeDocument(intakeTable());
        // The image takes its size from the document here because the document is moved away
        // below.
        QImage image = pageImage(document.pageSettings);
        state.ResumeTiming();
        PagedDocument paged(std::move(document), 1);
        // The painter is declared after the image, so it is destroyed first. A QPainter must end
        // before the device it paints on goes away.
        QPainter painter(&image);
        scaleToTwips(painter);
        paged.paintPage(painter, 0);
    }
}

// Its baseline: the heading and the rows that fill the page's body painted straight from the
// table, with no document.
void BM_FirstPageBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = intakeTable();
        // The settings come from the same document builder the program uses, so both sides fill a
        // page of equal size and margins.
        const PageSettings page = intakeDocument(table).pageSettings;
        QImage image = pageImage(page);
        state.ResumeTiming();
        double height = table->rowHeight(0);
        int last = 0;
        // Finds the last row that still fits, with height as the sum of rows 0 to last. With a
        // body of 1000 and rows of 300 it goes 300, 600, 900 and stops at last = 2. The heading
        // counts even if it alone is taller than the body. Measuring the rows is part of the timed
        // work.
        while (last + 1 < table->rowCount() && height + table->rowHeight(last + 1) <= page.bodyHeight())
            height += table->rowHeight(++last);
        QPainter painter(&image);
        scaleToTwips(painter);
        table->paintRows(painter, QRectF(page.marginLeft, page.marginTop, tableWidth(*table), height), 0, last, 0,
                         table->columnCount() - 1);
    }
}

// Keeps the real times of the runs, to print program/baseline after them.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The time is per iteration in the benchmark's own unit, milliseconds for those registered
        // here. Repeated runs of one name overwrite each other, so the last one stays.
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class prints the usual console table, which would be lost without this call.
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints nothing unless both names were run, as when a filter leaves one out, or if the
    // baseline took no time. A program time of 30 ms against 12 ms prints 2.50.
    void printRatio(const std::string &program, const std::string &baseline) const
    {
        const auto p = m_times.find(program);
        const auto b = m_times.find(baseline);
        if (p != m_times.end() && b != m_times.end() && b->second > 0)
            std::printf("first page at %d rows: program %.1f ms, baseline %.1f ms, program/baseline %.2f\n", g_rows,
                        p->second, b->second, p->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};

// Times the table build alone, the share to subtract from the benches that build their table
// inside the timed loop.
void BM_HandOver(benchmark::State &state)
{
    for (auto _ : state) {
        auto table = intakeTable();
        benchmark::DoNotOptimize(table->rowCount());
    }
}

// Assigns the counter, so with several iterations the last page count is the one reported.
void setPageCounter(benchmark::State &state, const PagedDocument &document)
{
    state.counters[QStringLiteral("pages").toStdString()] = document.pageCount();
}

void BM_HandOverAndLayOut(benchmark::State &state)
{
    for (auto _ : state) {
        auto document = intakeDocument();
        benchmark::DoNotOptimize(document->pageCount());
        setPageCounter(state, *document);
    }
}

// Unlike BM_FirstPage, this times the table build and a layout without page limit before the first
// page is painted.
void BM_FirstPageOnImage(benchmark::State &state)
{
    for (auto _ : state) {
        auto document = intakeDocument();
        QImage image = pageImage(document->pageSettings());
        QPainter painter(&image);
        scaleToTwips(painter);
        document->paintPage(painter, 0);
        setPageCounter(state, *document);
    }
}

// From the handed-over table to its first page drawn in a page view on the screen.
void BM_FirstPageInPageView(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Document document = intakeDocument(intakeTable());
        PageView view;
        view.resize(1200, 800);
        view.show();
        // Handles the events of showing the empty view now, so they stay out of the measured time.
        QCoreApplication::processEvents();
        // Set up after the empty view has had its events and before the document is shown, so that
        // the paint waited for is the one that follows showDocument.
        bench::FirstPaint painted(view.viewport());
        state.ResumeTiming();
        view.showDocument(std::make_shared<PagedDocument>(std::move(document), 1));
        painted.wait();
        state.PauseTiming();
        // The rest of the layout, which follows the first drawing, is not timed.
        view.showDocument(nullptr);
        // The timer has to run again at the end of the body, because the next iteration begins by
        // pausing it.
        state.ResumeTiming();
    }
}

// The view is neither shown nor given events here; its page count is read directly after
// showDocument.
void BM_WholeLayoutInPageView(benchmark::State &state)
{
    for (auto _ : state) {
        auto document = intakeDocument();
        PageView view;
        view.showDocument(document);
        benchmark::DoNotOptimize(view.pageCount());
        setPageCounter(state, *document);
    }
}

void BM_AllPagesInPageView(benchmark::State &state)
{
    for (auto _ : state) {
        PageView view;
        view.show();
        auto document = std::make_shared<PagedDocument>(intakeDocument(intakeTable()), 1);
        view.showDocument(document);
        // The document starts with a limit of one page and the rest is laid out as events are
        // handled. Both conditions are needed, since the document can be complete before the view
        // has taken in its last pages.
        while (!document->isComplete() || view.pageCount() < document->pageCount())
            QCoreApplication::processEvents();
        setPageCounter(state, *document);
    }
}

void BM_WholePdf(benchmark::State &state)
{
    // One directory serves all iterations and is removed with its contents when the benchmark
    // returns.
    QTemporaryDir dir;
    for (auto _ : state) {
        auto document = intakeDocument();
        if (!writePdf(*document, dir.filePath(QStringLiteral("intake.pdf"))))
            state.SkipWithError("the PDF was not written");
        setPageCounter(state, *document);
    }
}

BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HandOverAndLayOut)->Unit(benchmark::kMillisecond)->Iterations(3);
// The fixed count becomes part of the benchmark's name, as "/iterations:5". Changing it here or
// for the baseline means changing the names given to printRatio in main.
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPageBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPageOnImage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstPageInPageView)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeLayoutInPageView)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AllPagesInPageView)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must follow the platform setting above, which Qt reads when the application is created, and
    // precede every use of fonts, images and widgets.
    QApplication app(argc, argv);
    // --rows=n is this bench's own; the rest are Google Benchmark's.
    int kept = 1;
    // Moves the arguments to keep towards the front. kept is at most i, so no unread argument is
    // overwritten. With "--rows=500 --benchmark_filter=x" the filter lands in argv[1] and argc
    // becomes 2. A value that is no number reads as 0 and is raised to 1.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::max(1, std::atoi(argv[i] + 7));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_FirstPage/iterations:5", "BM_FirstPageBaseline/iterations:5");
    benchmark::Shutdown();
    return 0;
}
