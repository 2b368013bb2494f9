// The grid aids of the information windows: the column chooser over the top-left cell,
// the row marks of column 0, the heading sort that column 0 may not start, and the sizing of
// the caption/value header.

#include "info/InfoGrid.h"
#include "info/InfoHeader.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "support/TestMain.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using info::InfoGrid;
using platform::OutlineGrid;

namespace {

// Column 0 belongs to the row marks, so the heading at list index i stands in column i + 1: 借阅规则
// has index 2 and is column 3 in the tests below.
const QStringList kHistory{u"索书号"_s, u"财产号"_s, u"借阅规则"_s, u"读者条码号"_s};

// Joins each caption and its shown flag into one text, such as 借阅规则- for a hidden column, so that
// a whole chooser can be compared as one string list.
QStringList entryTexts(const QList<std::pair<QString, bool>> &entries)
{
    QStringList texts;
    for (const auto &[caption, shown] : entries)
        texts << caption + (shown ? u"+"_s : u"-"_s);
    return texts;
}

} // namespace

class tst_InfoGrid final : public QObject
{
    Q_OBJECT

private:
    // Only the window is held by an owning pointer. The layout makes the grid its child, so
    // resetting the window deletes the grid too, and the two plain pointers are good only until
    // then.
    std::unique_ptr<QWidget> m_window;
    OutlineGrid *m_grid = nullptr;
    InfoGrid *m_info = nullptr;

    // The click goes to the viewport because cellRect is used in its coordinates. The cell must be
    // laid out and in view, which is why init waits for the window to be exposed.
    void click(int row, int col)
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->cellRect(row, col).center());
    }

private slots:
    // Runs before every data row, not once per test function, so hidden columns, marks and sort
    // order never carry over.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_grid = new OutlineGrid;
        layout->addWidget(m_grid);
        m_info = new InfoGrid(*m_grid, InfoGrid::ColumnChooser | InfoGrid::RowMarking | InfoGrid::HeadingSort);
        m_info->layout(kHistory);
        m_grid->setRows(4);
        // The first number falls as the row rises: row 1 reads 3-1 and row 3 reads 1-1. An
        // ascending sort therefore has to turn the rows round, which the sort checks rely on.
        for (int r = 1; r < 4; ++r) {
            for (int c = 1; c <= 4; ++c)
                m_grid->setTextMatrix(r, c, u"%1-%2"_s.arg(4 - r).arg(c));
        }
        m_window->resize(900, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The responder is set on the class, so it outlives the grid, while the tests install lambdas
    // that refer to their own locals. It is cleared here, also when a failed check has left the
    // test early.
    void cleanup()
    {
        InfoGrid::setChooserResponder({});
        m_window.reset();
    }

    void layoutShowsHeadingsAndCount()
    {
        QCOMPARE(m_grid->cols(), 5);
        QCOMPARE(m_grid->fixedRows(), 1);
        QCOMPARE(m_grid->fixedCols(), 0);
        QCOMPARE(m_grid->colWidth(0), 300);
        QCOMPARE(m_grid->colWidth(4), 1890);
        QCOMPARE(m_grid->textMatrix(0, 4), u"读者条码号"_s);
        m_info->showRowCount();
        QCOMPARE(m_grid->textMatrix(0, 0), u"3"_s);
        // Column 2 is hidden first and two headings are kept, so the column still exists after the
        // new layout and can be asked whether it is shown.
        m_grid->setColHidden(2, true);
        m_info->layout(kHistory.mid(0, 2));
        QVERIFY(!m_grid->colHidden(2)); // a new layout shows every column again
        // The new layout leaves just the heading row, and with no data rows the count is blank,
        // not 0.
        QCOMPARE(m_grid->rows(), 1);
        m_info->showRowCount();
        QCOMPARE(m_grid->textMatrix(0, 0), QString());
    }

    // At 96 dots an inch a pixel is 15 twips: 600 pixels leave 9000 - 3 * 1000 - 4 * 200 - 350
    // twips for the three value columns; 200 pixels leave less than nothing.
    void headerValuesShareTheWidthLeft_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("valueWidth");
        // The 4850 twips left make 1616.67 for each of three columns; 1617 is expected.
        QTest::newRow("wide") << 600 << 1617;
        // 200 pixels are 3000 twips, 1150 fewer than the 4150 already taken, and the width has to
        // stop at 0.
        QTest::newRow("narrower than the captions") << 200 << 0;
    }
    void headerValuesShareTheWidthLeft()
    {
        QFETCH(int, pixels);
        QFETCH(int, valueWidth);
        OutlineGrid head;
        head.resize(pixels, 10);
        info::initHeaderGrid(head, {{{u"甲："_s, u"乙："_s, u"丙："_s}, {u"丁："_s, u"戊："_s, u"己："_s},
                                     {u"庚："_s, u"辛："_s, u"壬："_s}}});
        QCOMPARE(head.rows(), 7);
        QCOMPARE(head.textMatrix(3, 4), u"戊："_s);
        for (int c : {0, 3, 6, 9})
            QCOMPARE(head.colWidth(c), 200);
        for (int c : {1, 4, 7})
            QCOMPARE(head.colWidth(c), 1000);
        for (int c : {2, 5, 8})
            QCOMPARE(head.colWidth(c), valueWidth);
        QCOMPARE(head.rowHeight(2), 0); // 150 twips high: the spacer rows get nothing
        QCOMPARE(head.rowHeight(6), 200);
    }

    // Each step chooses an entry of the chooser; the entries then read caption + shown.
    void chooser_data()
    {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<int>>("hidden");
        QTest::newRow("all listed, shown") << kHistory << QStringList()
                                           << QStringList{u"索书号+"_s, u"财产号+"_s, u"借阅规则+"_s, u"读者条码号+"_s}
                                           << QList<int>{};
        QTest::newRow("hide one") << kHistory << QStringList{u"借阅规则"_s}
                                  << QStringList{u"索书号+"_s, u"财产号+"_s, u"借阅规则-"_s, u"读者条码号+"_s}
                                  << QList<int>{3};
        QTest::newRow("hide and show again") << kHistory << QStringList{u"借阅规则"_s, u"借阅规则"_s}
                                             << QStringList{u"索书号+"_s, u"财产号+"_s, u"借阅规则+"_s, u"读者条码号+"_s}
                                             << QList<int>{};
        QTest::newRow("the last column") << kHistory << QStringList{u"读者条码号"_s}
                                         << QStringList{u"索书号+"_s, u"财产号+"_s, u"借阅规则+"_s, u"读者条码号-"_s}
                                         << QList<int>{4};
        // Both 日期 entries carry the same text, so the responder returns the first it meets; even
        // so column 3 has to hide and column 1 has to stay.
        QTest::newRow("equal headings: the later column")
            << QStringList{u"日期"_s, u"姓名"_s, u"日期"_s} << QStringList{u"日期"_s}
            << QStringList{u"日期+"_s, u"姓名+"_s, u"日期-"_s} << QList<int>{3};
        QTest::newRow("no heading, not listed") << QStringList{u"题名"_s, QString()} << QStringList()
                                                << QStringList{u"题名+"_s} << QList<int>{};
    }
    void chooser()
    {
        QFETCH(QStringList, headings);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, hidden);
        m_info->layout(headings);
        for (const QString &choice : choices) {
            // Answers the menu in place of a user, null meaning that nothing was chosen. It refers
            // to the current choice, so each turn installs a new one before it clicks.
            InfoGrid::setChooserResponder([&](QMenu &menu) -> QAction * {
                for (QAction *action : menu.actions()) {
                    if (action->data().toString() == choice)
                        return action;
                }
                return nullptr;
            });
            // a release over the top-left cell opens the chooser
            click(0, 0);
        }
        QCOMPARE(entryTexts(m_info->chooserEntries()), entries);
        for (int c = 1; c < m_grid->cols(); ++c)
            QCOMPARE(m_grid->colHidden(c), hidden.contains(c));
    }

    void chooserOpensOverTheTopLeftCellOnly()
    {
        const int width = m_grid->colWidth(0), height = m_grid->rowHeight(0);
        // The far edges are outside the cell: with the width of 300 that layout sets, 299 is over
        // it and 300 is not.
        QVERIFY(m_info->overTopLeftCell(width - 1, height - 1));
        QVERIFY(!m_info->overTopLeftCell(width, height - 1));
        QVERIFY(!m_info->overTopLeftCell(width - 1, height));
        int opened = 0;
        InfoGrid::setChooserResponder([&](QMenu &menu) -> QAction * {
            opened = int(menu.actions().size());
            return nullptr;
        });
        // These clicks sort by a heading and mark a row. Any menu they opened would replace the 0
        // with its number of entries.
        click(0, 1);
        click(2, 0);
        QCOMPARE(opened, 0);
        click(0, 0);
        QCOMPARE(opened, 4);
    }

    void marksFollowTheirRowAndNotTheColour()
    {
        click(2, 2);
        QVERIFY(m_info->markedRows().isEmpty()); // a click outside column 0 marks nothing
        click(2, 0);
        QCOMPARE(m_info->markedRows(), QList<int>{2});
        QCOMPARE(platform::colorToVb(m_grid->cellBackColor(2, 0)), info::kMarkColor);
        // Only the cell in column 0 takes the mark's colour; the rest of row 2 still looks like
        // the unmarked row 1.
        QCOMPARE(platform::colorToVb(m_grid->cellBackColor(2, 1)), platform::colorToVb(m_grid->cellBackColor(1, 1)));
        click(2, 0);
        QVERIFY(m_info->markedRows().isEmpty());
        QCOMPARE(platform::colorToVb(m_grid->cellBackColor(2, 0)), info::kUnmarkedColor);

        // a row painted in the mark's colour by a loader is not marked
        m_grid->setCellBackColor({1, 0, 1, 4}, platform::colorFromVb(info::kMarkColor));
        // The painted range runs from column 0 to 4, so the cell that shows a mark has its colour
        // here, and isMarked has to answer from something other than the colour.
        QVERIFY(!m_info->isMarked(1));

        // the mark moves with its row when a heading sorts the grid
        click(3, 0);
        QCOMPARE(m_grid->textMatrix(3, 1), u"1-1"_s);
        click(0, 1);
        QCOMPARE(m_grid->textMatrix(1, 1), u"1-1"_s);
        QCOMPARE(m_info->markedRows(), QList<int>{1});
    }

    void columnZeroStartsNoSort()
    {
        InfoGrid::setChooserResponder([](QMenu &) -> QAction * { return nullptr; });
        bool sortedByZero = false;
        // Collects with |= so that a later sort by another column cannot wipe out one by column 0.
        connect(m_grid, &OutlineGrid::afterSort, this, [&](int col, platform::SortSetting) { sortedByZero |= col == 0; });
        click(0, 0);
        QVERIFY(!sortedByZero);
        // Shows that sorting works in this grid at all; otherwise the check above would pass with
        // sorting switched off.
        click(0, 1);
        QCOMPARE(m_grid->textMatrix(1, 1), u"1-1"_s); // other headings still sort
    }
};

RAVSTAT_TEST(tst_InfoGrid);
#include "tst_infogrid.moc"
