#include "platform/grid/OutlineGrid.h"
#include "platform/grid/SheetGrid.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;

namespace {

// A window with the grid and a box; the grid has the focus, then is destroyed: the focus
// moves on while the grid is being torn down, and the grid must no longer hear of it.
template<typename Grid> void destroyWithFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new Grid(&window);
    auto *box = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QTRY_VERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);

    int heard = 0;
    QObject::connect(grid, &Grid::focusLost, &window, [&heard] { ++heard; });
    box->setFocus();
    QTRY_COMPARE(heard, 1); // the grid hears while it lives

    grid->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != box);
    delete grid;
    QCOMPARE(heard, 1);
}

} // namespace

class TestGridFocus : public QObject
{
    Q_OBJECT

private slots:
    void outlineGridDestroyedWithFocus() { destroyWithFocus<OutlineGrid>(); }
    void sheetGridDestroyedWithFocus() { destroyWithFocus<SheetGrid>(); }
};

RAVSTAT_TEST(TestGridFocus);
#include "tst_gridfocus.moc"
