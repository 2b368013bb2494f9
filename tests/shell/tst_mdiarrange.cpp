/*
 * Checks shell::tileRects against exact rectangles for given numbers of windows, directions and
 * client areas. Each row of the table is one such case, and a single test function compares the
 * whole list, so the order counts too: down the first column, then down the next.
 */
#include "shell/MdiArrange.h"
#include "support/TestMain.h"

#include <QTest>

using shell::TileDirection;

// Lets the test table hold the enum as a column. The macro specialises a Qt template, so it stands
// at global scope with the qualified name.
Q_DECLARE_METATYPE(shell::TileDirection)

// Tiles over a client area of 600 x 400: the grid has rows = the whole square root of the
// count and columns = count / rows (exchanged for horizontal tiles); the last column takes
// the windows that remain. Sizes are whole pixels, the rest of the area stays empty.
class TestMdiArrange : public QObject
{
    Q_OBJECT

private slots:
    void tiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<TileDirection>("direction");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QRect>>("expected");
        const QRect area(0, 0, 600, 400);
        // The whole root of 0 is 0 rows, by which nothing can be divided, so this case must give
        // an empty list.
        QTest::newRow("none") << 0 << TileDirection::Vertical << area << QList<QRect>();
        QTest::newRow("one, vertical") << 1 << TileDirection::Vertical << area
                                       << QList<QRect>{QRect(0, 0, 600, 400)};
        QTest::newRow("one, horizontal") << 1 << TileDirection::Horizontal << area
                                         << QList<QRect>{QRect(0, 0, 600, 400)};
        // The whole root of 2 is 1, so there is one row of 2 / 1 = 2 columns, each 600 / 2 = 300
        // wide.
        QTest::newRow("two, vertical: side by side")
            << 2 << TileDirection::Vertical << area
            << QList<QRect>{QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)};
        QTest::newRow("two, horizontal: one above the other")
            << 2 << TileDirection::Horizontal << area
            << QList<QRect>{QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)};
        // 400 / 3 is 133 in whole pixels: the three tiles cover 399 lines and leave one empty.
        QTest::newRow("three, horizontal: heights of 133")
            << 3 << TileDirection::Horizontal << area
            << QList<QRect>{QRect(0, 0, 600, 133), QRect(0, 133, 600, 133), QRect(0, 266, 600, 133)};
        QTest::newRow("four, vertical: two by two")
            << 4 << TileDirection::Vertical << area
            << QList<QRect>{QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 200),
                            QRect(300, 200, 300, 200)};
        // Two rows give 5 / 2 = 2 columns; the first holds two windows, the last the other 5 - 2 =
        // 3, each 400 / 3 = 133 high.
        QTest::newRow("five, vertical: the last column takes three")
            << 5 << TileDirection::Vertical << area
            << QList<QRect>{QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 133),
                            QRect(300, 133, 300, 133), QRect(300, 266, 300, 133)};
        QTest::newRow("six, vertical: three columns of two")
            << 6 << TileDirection::Vertical << area
            << QList<QRect>{QRect(0, 0, 200, 200), QRect(0, 200, 200, 200), QRect(200, 0, 200, 200),
                            QRect(200, 200, 200, 200), QRect(400, 0, 200, 200),
                            QRect(400, 200, 200, 200)};
        // The 2 rows and 3 columns of the vertical case change places: 3 rows of 133 and 2 columns
        // of 300.
        QTest::newRow("six, horizontal: two columns of three")
            << 6 << TileDirection::Horizontal << area
            << QList<QRect>{QRect(0, 0, 300, 133), QRect(0, 133, 300, 133), QRect(0, 266, 300, 133),
                            QRect(300, 0, 300, 133), QRect(300, 133, 300, 133),
                            QRect(300, 266, 300, 133)};
        // The area's corner is added to each tile: the second starts at 10 + 300 = 310.
        QTest::newRow("an area that does not start at the corner")
            << 2 << TileDirection::Vertical << QRect(10, 20, 600, 400)
            << QList<QRect>{QRect(10, 20, 300, 400), QRect(310, 20, 300, 400)};
    }
    void tiles()
    {
        QFETCH(int, count);
        QFETCH(TileDirection, direction);
        QFETCH(QRect, area);
        QFETCH(QList<QRect>, expected);
        QCOMPARE(shell::tileRects(count, area, direction), expected);
    }
};

RAVSTAT_TEST(TestMdiArrange);
#include "tst_mdiarrange.moc"
