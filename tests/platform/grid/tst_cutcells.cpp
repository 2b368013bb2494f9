// A cell shows the cut mark where its own width cuts its text, so that the part of a number
// that shows never reads as another number, and nowhere else: the edge of the cell area or of
// a page clips the cells it runs through, which hold their texts whole.

#include "platform/grid/CellText.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridView.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "support/TestMain.h"

#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

const QChar kMark(0x2026);

// A paint device that keeps the texts drawn on it, by line (baseline) and from the left.
class TextRecorder final : public QPaintDevice
{
public:
    TextRecorder() : m_engine(this) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }

    // The texts drawn from x1 to before x2, one per line from the top, their pieces joined.
    QStringList lines(double x1, double x2) const
    {
        QStringList lines;
        for (const auto &[y, pieces] : m_pieces) {
            QString line;
            for (const auto &[left, text] : pieces)
                if (left >= x1 && left < x2)
                    line += text;
            lines << line;
        }
        return lines;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 529;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *device) : m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // the engine clips nothing itself: a line whose baseline is clipped away is not seen
            if (painter()->hasClipping() && !painter()->clipBoundingRect().contains(p))
                return;
            const QPointF at = painter()->transform().map(p);
            m_device->m_pieces[qRound(at.y())][at.x()] += item.text();
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder *m_device;
    };

    mutable Engine m_engine;
    std::map<int, std::map<double, QString>> m_pieces;
};

// A heading and two rows of numbers in three columns.
void fillNumbers(SheetGrid &grid)
{
    grid.setMaxCols(3);
    grid.setMaxRows(2);
    const QStringList rows[] = {{u"1月"_s, u"2月"_s, u"6月"_s}, {u"128"_s, u"7"_s, u"128"_s}, {u"5"_s, u"64"_s, u"7"_s}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(c + 1, r, rows[r].at(c));
}

const GridView &viewOf(const SheetGrid &grid)
{
    return *grid.findChild<GridView *>();
}

} // namespace

class TestCutCells : public QObject
{
    Q_OBJECT

private slots:
    // The right edge of the cell area a few pixels into the third column: the edge clips its
    // cells, which show their texts whole as far as their start shows, never with the mark; the
    // columns before it show their numbers whole.
    void columnPastTheEdgeShowsNoMark_data()
    {
        QTest::addColumn<int>("shows");
        for (int shows : {3, 8, 14, 20, 30, 45})
            QTest::newRow(qPrintable(u"%1 pixels"_s.arg(shows))) << shows;
    }
    void columnPastTheEdgeShowsNoMark()
    {
        QFETCH(int, shows);
        SheetGrid grid;
        fillNumbers(grid);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const GridView &view = viewOf(grid);
        const QRect second = view.cellRect(1, 2);
        const QRect third = view.cellRect(1, 3);
        grid.resize(grid.width() - view.viewport()->width() + third.left() + shows, grid.height());
        QTRY_COMPARE(view.viewport()->width(), third.left() + shows);

        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            view.viewport()->render(&painter);
        }
        QCOMPARE(recorder.lines(second.left(), third.left()), (QStringList{u"2月"_s, u"7"_s, u"64"_s}));
        const QStringList cut = recorder.lines(third.left(), 2000);
        QCOMPARE(cut.size(), 3);
        // a text is drawn in pieces by font; the pieces whose start the edge hides are not seen
        const QStringList whole{u"6月"_s, u"128"_s, u"7"_s};
        for (int row = 0; row < 3; ++row)
            QVERIFY2(whole.at(row).startsWith(cut.at(row)), qPrintable(cut.join(u" | "_s)));
        QCOMPARE(cut.at(1), u"128"_s);
    }

    // Scrolled so that the cell area's left edge, beside the row numbers, hides the start of
    // the first column: nothing shows the mark, and the next columns show their texts whole.
    void scrolledColumnShowsNoMark_data()
    {
        QTest::addColumn<int>("scrolled");
        for (int scrolled : {2, 10, 20})
            QTest::newRow(qPrintable(u"%1 pixels"_s.arg(scrolled))) << scrolled;
    }
    void scrolledColumnShowsNoMark()
    {
        QFETCH(int, scrolled);
        SheetGrid grid;
        fillNumbers(grid);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        GridView &view = *grid.findChild<GridView *>();
        grid.resize(grid.width() - view.viewport()->width() + view.cellRect(1, 3).left() + 20, grid.height());
        QTRY_VERIFY(view.horizontalScrollBar()->maximum() >= scrolled);
        view.horizontalScrollBar()->setValue(scrolled);
        const QRect first = view.cellRect(1, 1);
        const QRect second = view.cellRect(1, 2);

        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            view.viewport()->render(&painter);
        }
        const QStringList all = recorder.lines(0, 2000);
        QVERIFY2(!all.join(QString()).contains(kMark), qPrintable(all.join(u" | "_s)));
        const QStringList firstShown = recorder.lines(first.left(), second.left());
        const QStringList whole{u"1月"_s, u"128"_s, u"5"_s};
        for (int row = 0; row < 3; ++row)
            QVERIFY2(whole.at(row).startsWith(firstShown.at(row)), qPrintable(firstShown.join(u" | "_s)));
        QCOMPARE(recorder.lines(second.left(), view.cellRect(1, 3).left()), (QStringList{u"2月"_s, u"7"_s, u"64"_s}));
    }

    // A cell narrower than its text ends in the mark, whether the view shows all of it or its
    // edge hides part of it.
    void narrowCellCarriesTheMark_data()
    {
        QTest::addColumn<int>("shows"); // pixels of the third column in the view, 0 for all of it
        QTest::newRow("all of the cell shows") << 0;
        QTest::newRow("the edge hides part of the cell") << 30;
    }
    void narrowCellCarriesTheMark()
    {
        QFETCH(int, shows);
        SheetGrid grid;
        fillNumbers(grid);
        const QString longer = u"1234567890123456"_s;
        grid.setText(3, 1, longer);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const GridView &view = viewOf(grid);
        const QRect third = view.cellRect(1, 3);
        QVERIFY(QFontMetrics(grid.font()).horizontalAdvance(longer) > third.width());
        if (shows > 0) {
            grid.resize(grid.width() - view.viewport()->width() + third.left() + shows, grid.height());
            QTRY_COMPARE(view.viewport()->width(), third.left() + shows);
        }

        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            view.viewport()->render(&painter);
        }
        const QString shown = recorder.lines(third.left(), 2000).at(1);
        QVERIFY2(shown.size() > 1 && shown.endsWith(kMark) && longer.startsWith(shown.chopped(1)), qPrintable(shown));
    }

    // A page's edge through a column clips its cells as the view's edge does: the page view
    // draws their texts without the mark.
    void pageEdgeShowsNoMark()
    {
        OutlineGrid grid;
        grid.setCols(3);
        grid.setRows(3);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        const QStringList column[] = {
            {u"序号"_s, u"1"_s, u"2"_s}, {u"出版社"_s, u"中华书局"_s, u"Wiley"_s}, {u"册数"_s, u"7"_s, u"12"_s}};
        for (int c = 0; c < 3; ++c) {
            grid.setColWidth(c, 1500); // 100 pixels at 96 DPI
            for (int r = 0; r < 3; ++r)
                grid.setTextMatrix(r, c, column[c].at(r));
        }
        grid.setCellAlignment({0, 1, 2, 1}, GridAlignment::LeftCenter);
        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            // the page ends 20 pixels into the second column
            grid.renderRows(painter, QRectF(10, 10, 120, 100), 0, 2, false, 0, 2);
        }
        QCOMPARE(recorder.lines(110, 2000), (QStringList{u"出版社"_s, u"中华书局"_s, u"Wiley"_s}));
    }

    // A text holding a C1 control shows whole in a column fitted to it, the heading too, with
    // the control standing as U+FFFD: U+009C, which Qt would draw only up to, and U+0085 or
    // U+0080, which it would draw as nothing. The fit measures what the cell draws.
    void fittedColumnShowsTheControlWhole_data()
    {
        QTest::addColumn<QChar>("control");
        QTest::newRow("U+009C") << QChar(0x9C);
        QTest::newRow("U+0085") << QChar(0x85);
        QTest::newRow("U+0080") << QChar(0x80);
    }
    void fittedColumnShowsTheControlWhole()
    {
        QFETCH(QChar, control);
        SheetGrid grid;
        fillNumbers(grid);
        const QString heading = u"金额"_s + control + u"元"_s;
        const QString amount = u"128"_s + control + u"5.00"_s;
        grid.setText(2, 0, heading);
        grid.setText(2, 1, amount);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        widenColumnsToContents(grid);
        const GridView &view = viewOf(grid);

        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            view.viewport()->render(&painter);
        }
        const QString stand = QString(QChar::ReplacementCharacter);
        QCOMPARE(recorder.lines(view.cellRect(1, 2).left(), view.cellRect(1, 3).left()),
                 (QStringList{u"金额"_s + stand + u"元"_s, u"128"_s + stand + u"5.00"_s, u"64"_s}));
    }

    // A wrapped text taller than the cell area keeps its lines in place as the view scrolls:
    // scrolled to its end, the cell shows its last lines, not its first ones again.
    void tallWrappedCellScrollsToItsEnd()
    {
        OutlineGrid grid;
        grid.setCols(2);
        grid.setRows(3);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setColWidth(1, 3000);
        grid.setWordWrap(true);
        QStringList chapters;
        for (int i = 1; i <= 40; ++i)
            chapters << u"第%1章介绍数据库系统的基本概念。"_s.arg(i);
        grid.setTextMatrix(1, 1, u"题名"_s);
        grid.setTextMatrix(2, 1, chapters.join(QString()));
        grid.setAutoSizeMode(AutoSizeMode::RowHeight);
        grid.autoSize(1);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto *view = grid.findChild<GridView *>();
        QVERIFY(view->cellRect(2, 1).height() > 2 * view->viewport()->height());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());

        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            view->viewport()->render(&painter);
        }
        const QString shown = recorder.lines(0, 2000).join(QString());
        QVERIFY2(shown.contains(u"第40章"_s), qPrintable(shown));
        QVERIFY2(!shown.contains(u"第1章"_s), qPrintable(shown));
    }

    // A page lays the cells out in fractions of a pixel: a cell that the page shows whole is
    // never taken for one cut off at its edge, whatever the rounding of its place to pixels.
    void printedCellsAreWhole()
    {
        OutlineGrid grid;
        grid.setCols(40);
        grid.setRows(2);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        for (int c = 0; c < grid.cols(); ++c) {
            // 40 to 41 pixels at 96 DPI, so that the cells' edges fall at every fraction
            grid.setColWidth(c, 600 + c % 16);
            grid.setTextMatrix(0, c, u"H"_s);
            grid.setTextMatrix(1, c, u"7"_s);
        }
        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            grid.renderRows(painter, QRectF(10.45, 10, 1900, 100), 0, 1, false, 0, grid.cols() - 1);
        }
        const QStringList lines = recorder.lines(0, 2000);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), u"H"_s.repeated(grid.cols()));
        QCOMPARE(lines.at(1), u"7"_s.repeated(grid.cols()));
    }

};

RAVSTAT_TEST(TestCutCells);
#include "tst_cutcells.moc"
