// As a run ends, a window grows to show its grid's rows and columns whole, as far as the main
// window's client area or the screen has room, and stays inside it; it never shrinks, and a
// maximised window stays as it is.

#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridView.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

const GridView &viewOf(const QWidget &grid)
{
    return *grid.findChild<GridView *>();
}

// A heading and `rows` numbered rows in three columns, `wide` pixels together.
void fill(SheetGrid &grid, int rows, int wide)
{
    grid.setMaxCols(3);
    grid.setMaxRows(rows);
    for (int c = 1; c <= 3; ++c) {
        grid.setText(c, 0, u"第%1列"_s.arg(c));
        for (int r = 1; r <= rows; ++r)
            grid.setText(c, r, QString::number(r * c));
    }
    for (int c = 1; c <= 3; ++c)
        grid.setColWidth(c, grid.colWidth(c) * (wide / 3.0) / viewOf(grid).cellRect(1, c).width());
}

// A report window: a label above its grid, as the conditions stand above a result.
SheetGrid *reportWindow(QWidget &window)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(u"统计条件"_s, &window));
    auto *grid = new SheetGrid(&window);
    layout->addWidget(grid, 1);
    return grid;
}

// The window framed in the client area at 400 x 300 at (200, 50), shown.
QMdiSubWindow *frameInClientArea(QMdiArea &mdi, QWidget *window)
{
    mdi.show();
    QMdiSubWindow *frame = mdi.addSubWindow(window);
    frame->resize(400, 300);
    frame->move(200, 50);
    frame->show();
    return frame;
}

// A report window so framed.
QMdiSubWindow *openInClientArea(QMdiArea &mdi)
{
    auto *window = new QWidget;
    reportWindow(*window);
    return frameInClientArea(mdi, window);
}

// Every row shows: the view does not scroll down, and the last row's bottom is inside it.
bool rowsShow(const SheetGrid &grid)
{
    const GridView &view = viewOf(grid);
    return view.verticalScrollBar()->maximum() == 0
        && view.cellRect(grid.maxRows(), 1).bottom() < view.viewport()->height();
}

} // namespace

class TestWindowGrowth : public QObject
{
    Q_OBJECT

private slots:
    // In the main window's client area: the frame opens at 400 x 300 at (200, 50). An axis with
    // room shows everything; one without fills the area and the grid scrolls there.
    void growsInTheClientArea_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columnsWide");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("allRows");
        QTest::addColumn<bool>("allColumns");
        QTest::newRow("24 rows, room for them") << 24 << 200 << QSize(900, 900) << true << true;
        QTest::newRow("24 rows, the area too low") << 24 << 200 << QSize(900, 400) << false << true;
        QTest::newRow("rows and columns, room for both") << 40 << 700 << QSize(1200, 1500) << true << true;
        // the vertical scroll bar that stays takes its width from the columns
        QTest::newRow("columns with rows that scroll") << 100 << 700 << QSize(1200, 500) << false << true;
        // the horizontal one that stays takes its height from the rows
        QTest::newRow("rows with columns that scroll") << 24 << 1200 << QSize(900, 900) << true << false;
        QTest::newRow("neither fits") << 100 << 1200 << QSize(900, 500) << false << false;
        QTest::newRow("already large enough") << 2 << 200 << QSize(900, 900) << true << true;
    }
    void growsInTheClientArea()
    {
        QFETCH(int, rows);
        QFETCH(int, columnsWide);
        QFETCH(QSize, area);
        QFETCH(bool, allRows);
        QFETCH(bool, allColumns);
        QMdiArea mdi;
        mdi.resize(area);
        QMdiSubWindow *frame = openInClientArea(mdi);
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        QWidget *window = frame->widget();
        SheetGrid *grid = window->findChild<SheetGrid *>();
        fill(*grid, rows, columnsWide);
        const QRect before = frame->geometry();
        const QRect room = mdi.viewport()->rect();

        growToShowResult(*window);
        QVERIFY(room.contains(frame->geometry()));
        QVERIFY(frame->width() >= before.width() && frame->height() >= before.height());
        if (allRows)
            QTRY_VERIFY(rowsShow(*grid));
        else
            QCOMPARE(frame->height(), room.height());
        if (allColumns)
            QTRY_COMPARE(grid->lackingWidth(), 0);
        else
            QCOMPARE(frame->width(), room.width());
        // what shows whole takes no more room than it needs: the frame grew only where it lacked
        if (rows == 2)
            QCOMPARE(frame->geometry(), before);
    }

    // A shorter result after a long one: the window gives back the height it grew by, as far
    // as the rows leave it unused, and no more than it grew; a height the user gave it since
    // stays.
    void givesBackWhatItGrewBy()
    {
        QMdiArea mdi;
        mdi.resize(900, 900);
        QMdiSubWindow *frame = openInClientArea(mdi);
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        QWidget *window = frame->widget();
        SheetGrid *grid = window->findChild<SheetGrid *>();
        const QSize opening = frame->size();
        fill(*grid, 34, 200);
        growToShowResult(*window);
        const int grown = frame->height();
        QVERIFY(grown > opening.height());
        QTRY_VERIFY(rowsShow(*grid));

        fill(*grid, 20, 200);
        growToShowResult(*window);
        QVERIFY(frame->height() < grown);
        QTRY_VERIFY(rowsShow(*grid));
        // the last row ends less than a row above the view's bottom
        const GridView &view = viewOf(*grid);
        QVERIFY2(view.viewport()->height() - view.cellRect(20, 1).bottom() <= view.cellRect(20, 1).height() + 1,
                 qPrintable(u"%1 px below the last row"_s.arg(view.viewport()->height() - view.cellRect(20, 1).bottom())));

        fill(*grid, 2, 200);
        growToShowResult(*window);
        QCOMPARE(frame->size(), opening);

        frame->resize(400, 700);
        fill(*grid, 3, 200);
        growToShowResult(*window);
        QCOMPARE(frame->size(), QSize(400, 700));
    }

    // A wrapped help text above the grid takes fewer lines once the window has grown wider
    // for the columns: the height it leaves goes back, and no blank strip stays under the
    // last row.
    void noStripWhereAWrappedTextShrinks()
    {
        QMdiArea mdi;
        mdi.resize(1200, 900);
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *help = new QLabel(QStringList(12, u"说明文字很长，在窄的窗口里折成好几行。"_s).join(QString()), window);
        help->setWordWrap(true);
        layout->addWidget(help);
        auto *grid = new SheetGrid(window);
        layout->addWidget(grid, 1);
        frameInClientArea(mdi, window);
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        fill(*grid, 20, 900);
        const int helpBefore = help->height();

        growToShowResult(*window);
        QVERIFY(help->height() < helpBefore);
        QTRY_VERIFY(rowsShow(*grid));
        const GridView &view = viewOf(*grid);
        const int below = view.viewport()->height() - 1 - view.cellRect(20, 1).bottom();
        QVERIFY2(below <= 1, qPrintable(u"%1 px under the last row"_s.arg(below)));
    }

    // A window of its own grows on the screen, up to the screen's free height and no more.
    void growsOnTheScreen_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("24 rows") << 24;
        QTest::newRow("more rows than the screen holds") << 200;
    }
    void growsOnTheScreen()
    {
        QFETCH(int, rows);
        QWidget window;
        SheetGrid *grid = reportWindow(window);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fill(*grid, rows, 300);
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(rows * viewOf(*grid).cellRect(1, 1).height() < screen.height() || rows > 24, "the screen holds 24 rows");

        growToShowResult(window);
        QVERIFY(screen.contains(window.frameGeometry()));
        if (rows == 24)
            QTRY_VERIFY(rowsShow(*grid));
        else
            QCOMPARE(window.frameGeometry().height(), screen.height());
        QTRY_COMPARE(grid->lackingWidth(), 0);
    }

    // A window of its own that grows before it is on screen, as a drill-down list grows in its
    // show event, has no frame yet: it grows as it first paints, by the frame it has then. Its
    // owner's frame tells nothing of it: an owner without one, or a maximised one, whose frame
    // a window manager strips of its borders; grown by that, the list ran past the screen's
    // bottom by the difference.
    void growsAsItFirstPaintsByItsOwnFrame_data()
    {
        QTest::addColumn<bool>("maximisedOwner");
        QTest::newRow("owner without a frame") << false;
        QTest::newRow("maximised owner") << true;
    }
    void growsAsItFirstPaintsByItsOwnFrame()
    {
        QFETCH(bool, maximisedOwner);
        QWidget owner(nullptr, maximisedOwner ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
        owner.resize(300, 200);
        if (maximisedOwner)
            owner.showMaximized();
        else
            owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget window(&owner, Qt::Dialog);
        SheetGrid *grid = reportWindow(window);
        window.resize(400, 300);
        fill(*grid, 200, 300);

        growToShowResult(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(window.frameGeometry().size() != window.size(), "the platform frames the window");
        QTRY_COMPARE(window.frameGeometry().height(), screen.height());
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(u"(%1, %2) %3 x %4"_s.arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
        QTRY_COMPARE(grid->lackingWidth(), 0);

        // on screen and framed, it grows at once
        fill(*grid, 200, 600);
        growToShowResult(window);
        QTRY_COMPARE(grid->lackingWidth(), 0);
        QVERIFY(screen.contains(window.frameGeometry()));
    }

    // A grid of a fixed height below one that the layout stretches, as a detail grid stands
    // under its list: the window grows by what both lack, the fixed one's height taking its
    // share, so that the rows of both show.
    void fixedHeightGridTakesItsShare()
    {
        QMdiArea mdi;
        mdi.resize(900, 900);
        mdi.show();
        auto *window = new QWidget;
        SheetGrid *list = reportWindow(*window);
        auto *detail = new SheetGrid(window);
        detail->setFixedHeight(100);
        window->layout()->addWidget(detail);
        QMdiSubWindow *frame = mdi.addSubWindow(window);
        frame->resize(400, 400);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        fill(*list, 12, 200);
        fill(*detail, 12, 200);
        const int rowHeight = viewOf(*detail).cellRect(1, 1).height();
        QVERIFY2(13 * rowHeight > 100 && 26 * rowHeight < 700, "the rows of both fit the area, not the window");

        growToShowResult(*window);
        QVERIFY(mdi.viewport()->rect().contains(frame->geometry()));
        QTRY_VERIFY(rowsShow(*detail));
        QTRY_VERIFY(rowsShow(*list));
        QCOMPARE(detail->minimumHeight(), detail->maximumHeight());
    }

    // A maximised window is left as it is; an outline grid counts as a sheet grid does.
    void maximisedStays()
    {
        QMdiArea mdi;
        mdi.resize(900, 900);
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *grid = new OutlineGrid(window);
        grid->setCols(3);
        grid->setRows(30);
        layout->addWidget(grid);
        QMdiSubWindow *frame = frameInClientArea(mdi, window);
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));

        frame->showMaximized();
        const QRect maximised = frame->geometry();
        growToShowResult(*window);
        QCOMPARE(frame->geometry(), maximised);

        frame->showNormal();
        frame->resize(400, 300);
        growToShowResult(*window);
        QVERIFY(frame->height() > 300);
        QTRY_COMPARE(viewOf(*grid).verticalScrollBar()->maximum(), 0);
    }

    // A column fitted to a text far wider than any window (a cell of hundreds of subject
    // headings) is no wider than the cell area of the window grown to fill its room; the
    // column of a short text keeps its fit, and the window shows it beside the long one.
    void fitStopsAtTheCellArea_data()
    {
        QTest::addColumn<bool>("outline");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("sheet grid, client area") << false << false;
        QTest::newRow("outline grid, client area") << true << false;
        QTest::newRow("sheet grid, on the screen") << false << true;
        QTest::newRow("outline grid, on the screen") << true << true;
    }
    void fitStopsAtTheCellArea()
    {
        QFETCH(bool, outline);
        QFETCH(bool, ownWindow);
        QStringList headings;
        for (int i = 1; i <= 300; ++i)
            headings << u"中国-历史-清代-%1"_s.arg(i);
        const QString subjects = headings.join(u"；"_s);
        const QString isbn = u"978-7-101-00001-5"_s;

        QMdiArea mdi;
        mdi.resize(1000, 700);
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        GridWidget *grid = nullptr;
        if (outline) {
            auto *outlineGrid = new OutlineGrid(window);
            outlineGrid->setCols(3);
            outlineGrid->setRows(2);
            outlineGrid->setFixedRows(1);
            outlineGrid->setFixedCols(1);
            outlineGrid->setTextMatrix(0, 1, u"主题词"_s);
            outlineGrid->setTextMatrix(1, 1, subjects);
            outlineGrid->setTextMatrix(0, 2, u"ISBN"_s);
            outlineGrid->setTextMatrix(1, 2, isbn);
            grid = outlineGrid;
        } else {
            auto *sheetGrid = new SheetGrid(window);
            sheetGrid->setMaxCols(2);
            sheetGrid->setMaxRows(1);
            sheetGrid->setText(1, 0, u"主题词"_s);
            sheetGrid->setText(1, 1, subjects);
            sheetGrid->setText(2, 0, u"ISBN"_s);
            sheetGrid->setText(2, 1, isbn);
            grid = sheetGrid;
        }
        layout->addWidget(grid, 1);
        QWidget *outer = window;
        std::unique_ptr<QWidget> own;
        if (ownWindow) {
            own.reset(window);
            window->resize(400, 300);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        } else {
            mdi.show();
            outer = mdi.addSubWindow(window);
            outer->resize(400, 300);
            outer->show();
            QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        }
        const int room = ownWindow ? window->screen()->availableGeometry().width() : mdi.viewport()->width();
        QVERIFY2(QFontMetrics(grid->font()).horizontalAdvance(subjects) > 4 * room,
                 "the text is far wider than the room");

        if (outline)
            widenColumnsToContents(*static_cast<OutlineGrid *>(grid));
        else
            widenResultColumns(*window);
        growToShowResult(*window);
        const GridView &view = viewOf(*grid);
        QTRY_COMPARE(ownWindow ? outer->frameGeometry().width() : outer->width(), room);
        const int area = view.viewport()->width();
        const int longColumn = view.cellRect(1, 1).width();
        QVERIFY2(longColumn <= area && longColumn > area / 2, qPrintable(u"%1 in %2"_s.arg(longColumn).arg(area)));
        QVERIFY(view.cellRect(1, 2).width() > QFontMetrics(grid->font()).horizontalAdvance(isbn));
        // the long text shares the room that is left, so that the ISBN beside it stays in view
        if (!outline)
            QVERIFY2(view.cellRect(1, 2).right() < area,
                     qPrintable(u"the ISBN ends at %1 of %2"_s.arg(view.cellRect(1, 2).right()).arg(area)));
    }
};

RAVSTAT_TEST(TestWindowGrowth);
#include "tst_windowgrowth.moc"
