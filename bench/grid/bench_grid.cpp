// The result grids at report size: 100,000 rows of 12 columns filled cell by cell as the
// reports fill them, sorted, given subtotals, and scrolled through; the fill set against a
// bare QStandardItemModel fill of the same texts, and the heap each cell costs.
//
// Run: build/bench/grid/bench_grid (QT_QPA_PLATFORM=offscreen is set when missing).

#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"

#include <QApplication>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

using namespace platform;

namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 12;

// Texts as a holdings report holds them: call numbers, titles, places, dates, counts, money.
const std::vector<QString> &cellTexts()
{
    static const std::vector<QString> texts = [] {
        const QString titles[] = {u"红楼梦"_qs, u"史记"_qs, u"算法导论"_qs, u"平凡的世界"_qs, u"中国通史"_qs, u"围城"_qs};
        const QString places[] = {u"中文图书借阅室"_qs, u"外文书库"_qs, u"保存本库"_qs, u"样本书库"_qs};
        std::vector<QString> out;
        out.reserve(std::size_t(kRows) * kCols);
        for (int r = 0; r < kRows; ++r) {
            const int k = (r * 7919) % kRows;
            out.push_back(QString::number(r + 1));
            out.push_back(u"I24%1/%2"_qs.arg(k % 900).arg(k % 37));
            out.push_back(titles[k % 6] + QString::number(k % 50));
            out.push_back(places[k % 4]);
            out.push_back(u"2023-%1-%2"_qs.arg(1 + k % 12, 2, 10, QChar(u'0')).arg(1 + k % 28, 2, 10, QChar(u'0')));
            out.push_back(QString::number(k % 20));
            out.push_back(QString::number((k % 5000) / 100.0, 'f', 2));
            out.push_back(u"人民文学出版社"_qs);
            out.push_back(QString::number(97875000 + k));
            out.push_back(k % 3 ? u"在架"_qs : u"借出"_qs);
            out.push_back(QString::number(k % 9));
            out.push_back(QString());
        }
        return out;
    }();
    return texts;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Texts as a query hands them over: each cell its own string (ownCopies), or shared with the
// source table, which leaves only the grid's own storage to count.
QString cellText(std::size_t index, bool ownCopies)
{
    const QString &t = cellTexts()[index];
    return ownCopies ? QString(t.constData(), t.size()) : t;
}

void fillStandardModel(QStandardItemModel &model, bool ownCopies = false)
{
    model.setColumnCount(kCols);
    model.setRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r, c, new QStandardItem(cellText(std::size_t(r) * kCols + std::size_t(c), ownCopies)));
}

// As the reports do: drawing off, "add a row", then each cell's text.
void fillSheet(SheetGrid &grid, bool ownCopies = false)
{
    grid.setRedraw(false);
    grid.setMaxCols(kCols);
    grid.setMaxRows(0);
    for (int r = 1; r <= kRows; ++r) {
        grid.setMaxRows(grid.maxRows() + 1);
        for (int c = 1; c <= kCols; ++c)
            grid.setText(c, r, cellText(std::size_t(r - 1) * kCols + std::size_t(c - 1), ownCopies));
    }
    grid.setRedraw(true);
}

void fillOutline(OutlineGrid &grid, bool ownCopies = false)
{
    grid.setRedraw(RedrawMode::Off);
    grid.setCols(kCols);
    grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.setTextMatrix(r, c, cellText(std::size_t(r - 1) * kCols + std::size_t(c), ownCopies));
    grid.setRedraw(RedrawMode::On);
}

void BM_FillStandardItemModel(benchmark::State &state)
{
    cellTexts();
    for (auto _ : state) {
        QStandardItemModel model;
        fillStandardModel(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond);

void BM_FillSheetGrid(benchmark::State &state)
{
    cellTexts();
    for (auto _ : state) {
        SheetGrid grid;
        fillSheet(grid);
        benchmark::DoNotOptimize(grid.maxRows());
    }
}
BENCHMARK(BM_FillSheetGrid)->Unit(benchmark::kMillisecond);

void BM_FillOutlineGrid(benchmark::State &state)
{
    cellTexts();
    for (auto _ : state) {
        OutlineGrid grid;
        fillOutline(grid);
        benchmark::DoNotOptimize(grid.rows());
    }
}
BENCHMARK(BM_FillOutlineGrid)->Unit(benchmark::kMillisecond);

void BM_SortSheetGrid(benchmark::State &state)
{
    SheetGrid grid;
    fillSheet(grid);
    SortOrder order = SortOrder::Ascending;
    for (auto _ : state) {
        grid.sortRows(SheetRange::all(), 3, order);
        order = order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    }
}
BENCHMARK(BM_SortSheetGrid)->Unit(benchmark::kMillisecond);

// Sorted on the place, grouped on it with a count and a sum, collapsed, and cleared again.
void BM_SortSubtotalOutline(benchmark::State &state)
{
    OutlineGrid grid;
    fillOutline(grid);
    for (auto _ : state) {
        grid.select(1, 3, 1, 4);
        grid.sort(SortSetting::StringAscending);
        grid.subtotal(SubtotalFunction::Count, 3, 5, {}, {}, {}, true, u"%s 小计"_qs);
        grid.subtotal(SubtotalFunction::Sum, 3, 6, u"0.00"_qs, {}, {}, true, u"%s 小计"_qs);
        grid.outline(1);
        grid.outline(-1);
        state.PauseTiming();
        grid.subtotal(SubtotalFunction::Clear);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortSubtotalOutline)->Unit(benchmark::kMillisecond);

// Pages painted while scrolling from the first to the last row, 400 steps.
template<typename Grid, typename Fill>
void scrollThrough(benchmark::State &state, Fill fill)
{
    Grid grid;
    grid.resize(1000, 600);
    fill(grid);
    grid.show();
    QApplication::processEvents();
    auto *area = qobject_cast<QAbstractScrollArea *>(grid.viewport()->parentWidget());
    QScrollBar *bar = area->verticalScrollBar();
    QPixmap page(grid.viewport()->size());
    constexpr int kSteps = 400;
    for (auto _ : state) {
        for (int i = 0; i <= kSteps; ++i) {
            bar->setValue(int(qint64(bar->maximum()) * i / kSteps));
            grid.viewport()->render(&page);
        }
    }
    state.counters["pages"] = benchmark::Counter(kSteps + 1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScrollSheetGrid(benchmark::State &state)
{
    scrollThrough<SheetGrid>(state, [](SheetGrid &g) { fillSheet(g); });
}
BENCHMARK(BM_ScrollSheetGrid)->Unit(benchmark::kMillisecond);

void BM_ScrollOutlineGrid(benchmark::State &state)
{
    scrollThrough<OutlineGrid>(state, [](OutlineGrid &g) {
        fillOutline(g);
        g.setMergeCells(MergeMode::Free);
        g.setMergeCol(3, true);
    });
}
BENCHMARK(BM_ScrollOutlineGrid)->Unit(benchmark::kMillisecond);

// One timed fill of each, in one process, for the ratio; then the heap per cell, once with
// the texts shared and once with a string of its own in every cell.
void printFigures()
{
    cellTexts();
    const double cells = double(kRows) * kCols;
    struct Figures
    {
        double seconds = 0, shared = 0, owned = 0;
    };
    const auto measure = [cells](auto makeAndFill) {
        Figures f;
        size_t before = heapInUse();
        {
            QElapsedTimer timer;
            timer.start();
            auto holder = makeAndFill(false);
            f.seconds = timer.nsecsElapsed() / 1e9;
            f.shared = double(heapInUse() - before) / cells;
        }
        before = heapInUse();
        auto holder = makeAndFill(true);
        f.owned = double(heapInUse() - before) / cells;
        return f;
    };
    const Figures model = measure([](bool own) {
        auto m = std::make_unique<QStandardItemModel>();
        fillStandardModel(*m, own);
        return m;
    });
    const Figures sheet = measure([](bool own) {
        auto g = std::make_unique<SheetGrid>();
        fillSheet(*g, own);
        return g;
    });
    const Figures outline = measure([](bool own) {
        auto g = std::make_unique<OutlineGrid>();
        fillOutline(*g, own);
        return g;
    });
    std::printf("\nfill of %d x %d cells, one run each; heap per cell with shared / own texts:\n", kRows, kCols);
    std::printf("  QStandardItemModel  %7.1f ms  %6.1f / %6.1f bytes\n", model.seconds * 1e3, model.shared, model.owned);
    std::printf("  SheetGrid           %7.1f ms  %6.1f / %6.1f bytes  fill %.2f x the item model\n", sheet.seconds * 1e3,
                sheet.shared, sheet.owned, sheet.seconds / model.seconds);
    std::printf("  OutlineGrid         %7.1f ms  %6.1f / %6.1f bytes  fill %.2f x the item model\n\n",
                outline.seconds * 1e3, outline.shared, outline.owned, outline.seconds / model.seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    printFigures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
