/*
 * Exercises OutlineGrid in two classes: one calls it from code and checks rules, files, printing
 * and signals, the other drives a grid on screen with mouse and keys. The helpers at the top fill
 * a grid from tab-separated lines, read a column back as one string with subtotal rows marked,
 * turn a raised GridError into its number, and build grid files by hand. Cells go by row, column,
 * both from 0, and row 0 is normally the fixed heading row. Most rule tests make their own grid;
 * the input tests get a fresh window from init before each test and lose it in cleanup.
 */
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridError.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/VbColor.h"
#include "support/HostilePictures.h"
#include "support/SpecialFiles.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace platform;

namespace {

// Fills rows from a list of tab-separated lines below one heading row.
void fill(OutlineGrid &grid, const QString &heading, const QStringList &lines)
{
    // One column more than there are tabs. The column count comes from the heading alone, so a
    // line with more fields than the heading has no columns for the rest.
    grid.setCols(int(heading.count(u'\t')) + 1);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // addItem is used for the heading because it splits at tabs. It goes in above the single row
    // that setRows left, and that empty row, now row 1, is taken out again.
    grid.addItem(heading, 0);
    grid.removeItem(1);
    for (const QString &line : lines)
        grid.addItem(line);
}

// One column of a grid, rows joined by "|"; subtotal rows are marked with "*".
QString column(const OutlineGrid &grid, int col, int from = 1)
{
    // Starts at row 1 unless told otherwise, so the heading is left out. A hidden row is listed
    // like the others.
    QStringList out;
    for (int r = from; r < grid.rows(); ++r)
        out << (grid.isSubtotal(r) ? u"*"_qs : QString()) + grid.textMatrix(r, col);
    return out.join(u'|');
}

// Gives the number of the GridError that the action raises, or 0 if it raises none. An exception
// of another type is not caught and ends the test, so it cannot pass for a grid error.
int errorNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const GridError &e) {
        return e.number();
    }
    return 0;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // Chinese characters have no key of their own, so the event carries the character as its
        // text and Key_unknown as its key. Each QChar goes alone and without a release, so a
        // character outside the basic plane would arrive as two halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// A grid file of 100,000 columns and the given rows, each row holding one cell, in the last
// column.
// A grid file of one row whose first `count` cells hold the picture.
QByteArray picturesFile(const QByteArray &png, int count)
{
    const QByteArray picture = png.toBase64();
    // The first column entry is written outright and count - 1 more follow, so count has to be at
    // least 1 for the columns to match cols. Every cell holds the same picture.
    QByteArray file = R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":)"
                      + QByteArray::number(count) + R"(,"columns":[{})" + QByteArray(",{}").repeated(count - 1)
                      + R"(],"rowList":[{}],"cells":[)";
    for (int c = 0; c < count; ++c)
        file += (c ? "," : "") + QByteArray(R"({"r":0,"c":)") + QByteArray::number(c) + R"(,"picture":")" + picture + R"("})";
    return file + "]}";
}

// A grid file of one row whose first `count` cells hold a blank PNG of that size.
QByteArray picturesFile(const QSize &size, int count)
{
    // A blank picture with one bit a pixel packs into a small PNG while its size in pixels stays
    // large, so the file is small and the decoded picture is not.
    QImage blank(size, QImage::Format_Mono);
    blank.fill(0);
    return picturesFile(ravstat::test::encodedPicture(blank, "png"), count);
}

// Columns and rows are written as empty entries, and each row has one cell, in column 99,999. The
// file grows by a few bytes a row, while a row stored up to its last used cell would take 100,000
// cells.
QByteArray wideRowsFile(int rows)
{
    QByteArray file = R"({"format":"ravstat-grid","version":1,"content":"complete","rows":)" + QByteArray::number(rows)
                      + R"(,"cols":100000,"columns":[)";
    for (int c = 0; c < 100'000; ++c)
        file += c ? ",{}" : "{}";
    file += R"(],"rowList":[)";
    for (int r = 0; r < rows; ++r)
        file += r ? ",{}" : "{}";
    file += R"(],"cells":[)";
    for (int r = 0; r < rows; ++r)
        file += (r ? "," : "") + QByteArray(R"({"r":)") + QByteArray::number(r) + R"(,"c":99999,"text":"x"})";
    return file + "]}";
}

} // namespace

// Checks what a grid does when code calls it, without showing it in a window. The expected values
// are mostly whole columns written as one string, so that a row too many, too few or in the wrong
// place shows up as well.
class TestOutlineGridRules : public QObject
{
    Q_OBJECT

private slots:
    void outsideTheGridRaises381_data()
    {
        QTest::addColumn<int>("operation");
        // Each name stands for the action at the same index in the test below. The two lists have
        // to keep the same order and length, or a row runs another case than its name says.
        const char *names[] = {"read past the last row", "write before row 0", "read past the last column",
                               "column width past the end", "current row past the end", "remove a missing row",
                               "add a row two past the end", "subtotal on a missing column", "more fixed rows than rows",
                               "current cell text without a current cell", "row data of row -1", "select past the end"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void outsideTheGridRaises381()
    {
        QFETCH(int, operation);
        OutlineGrid grid;
        grid.setRows(3);
        grid.setCols(2);
        // Valid rows are 0 to 2 and valid columns 0 and 1. Adding at row 3 would append, so only 4
        // is outside. In the case without a current cell, setRow(-1) is itself allowed and the
        // reading of the text raises the error.
        const std::function<void()> actions[] = {
            [&] { grid.textMatrix(3, 0); },
            [&] { grid.setTextMatrix(-1, 0, u"x"_qs); },
            [&] { grid.textMatrix(0, 2); },
            [&] { grid.colWidth(2); },
            [&] { grid.setRow(3); },
            [&] { grid.removeItem(3); },
            [&] { grid.addItem(u"x"_qs, 4); },
            [&] { grid.subtotal(SubtotalFunction::Sum, 5, 1); },
            [&] { grid.setFixedRows(4); },
            [&] { grid.setRow(-1); grid.text(); },
            [&] { grid.rowData(-1); },
            [&] { grid.select(1, 1, 3, 1); },
        };
        QCOMPARE(errorNumber(actions[operation]), GridError::SubscriptOutOfRange);
        QCOMPARE(grid.rows(), 3); // nothing happened
    }

    void shrinkingDiscardsGrowingGivesDefaults()
    {
        OutlineGrid grid;
        grid.setRows(4);
        grid.setCols(3);
        // Everything from here to the colour is put on the last row or column, which is about to
        // be cut off; only the text in row 1, column 1 lies inside what stays.
        grid.setTextMatrix(3, 2, u"gone"_qs);
        grid.setColWidth(2, 2000);
        grid.setColHidden(2, true);
        grid.setColData(2, u"Hide"_qs);
        grid.setColFormat(2, u"0.00"_qs);
        grid.setMergeCol(2, true);
        grid.setColSort(2, SortSetting::GenericAscending);
        grid.setRowData(3, 42);
        grid.setRowHidden(3, true);
        grid.setCellBackColor(GridRange(3, 0), QColor(1, 2, 3));
        grid.setTextMatrix(1, 1, u"kept"_qs);

        // Cut down and then grown to the old size. If the grid only lowered its counts and kept
        // the stored values, the old ones would come back with the new rows and columns.
        grid.setRows(2);
        grid.setCols(2);
        grid.setRows(4);
        grid.setCols(3);
        QCOMPARE(grid.textMatrix(3, 2), QString());
        QCOMPARE(grid.colWidth(2), OutlineGridModel::DefaultColWidth);
        QVERIFY(!grid.colHidden(2));
        QVERIFY(!grid.colData(2).isValid());
        QCOMPARE(grid.colFormat(2), QString());
        QVERIFY(!grid.mergeCol(2));
        QCOMPARE(grid.colSort(2), SortSetting::None);
        QVERIFY(!grid.rowData(3).isValid());
        QVERIFY(!grid.rowHidden(3));
        // The colour set before is gone. Column 0 falls back to the fixed background and not to
        // the ordinary one.
        QCOMPARE(grid.cellBackColor(3, 0), grid.backColorFixed());
        QCOMPARE(grid.textMatrix(1, 1), u"kept"_qs);

        grid.setRows(1); // "cut down to its heading row"
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.fixedRows(), 1);
    }

    void addRemoveAndClear()
    {
        OutlineGrid grid;
        grid.setCols(3);
        grid.setRows(1);
        // Four fields for three columns: the first three are kept in order. The next line has an
        // empty field in the middle, which still takes up its column, so z lands in column 2.
        grid.addItem(u"a\tb\tc\textra"_qs);
        grid.addItem(u"x\t\tz"_qs);
        // The index puts the new row at row 1, above those already there. Given one field only, it
        // fills column 0.
        grid.addItem(u"title"_qs, 1);
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(column(grid, 0), u"title|a|x"_qs);
        QCOMPARE(grid.textMatrix(2, 2), u"c"_qs);
        QCOMPARE(grid.textMatrix(3, 1), QString());
        grid.removeItem(1);
        QCOMPARE(column(grid, 0), u"a|x"_qs);

        grid.setFixedCols(1);
        grid.setTextMatrix(0, 1, u"heading"_qs);
        grid.setCellFontBold(GridRange(0, 0, 2, 2), true);
        grid.setCellData(GridRange(1, 1), u"NewField"_qs);
        // Only the texts of the scrollable cells go. Row 0 and column 0 are fixed and keep theirs,
        // and bold type and cell data stay even in the cells that were emptied.
        grid.clear(ClearWhere::Scrollable, ClearWhat::Text);
        QCOMPARE(grid.textMatrix(0, 1), u"heading"_qs);
        QCOMPARE(grid.textMatrix(1, 0), u"a"_qs);
        QCOMPARE(grid.textMatrix(1, 1), QString());
        QVERIFY(grid.cellFont(1, 1).bold());
        QCOMPARE(grid.cellData(1, 1), QVariant(u"NewField"_qs));
        // The opposite case: formatting goes in all cells, fixed ones too, and the texts stay.
        grid.clear(ClearWhere::Everywhere, ClearWhat::Formatting);
        QVERIFY(!grid.cellFont(0, 1).bold());
        QCOMPARE(grid.textMatrix(0, 1), u"heading"_qs);
        // Without arguments texts and cell data go as well, but the rows themselves stay: three
        // before, three after.
        grid.clear();
        QCOMPARE(grid.textMatrix(0, 1), QString());
        QVERIFY(!grid.cellData(1, 1).isValid());
        QCOMPARE(grid.rows(), 3);
    }

    void display_data()
    {
        // The part before the colon chooses which column property the test sets, and the rest is
        // its value. Any setup that is neither a format nor a list makes the column boolean.
        QTest::addColumn<QString>("setup"); // "format:<p>", "list:<l>", "bool"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("format applies to numbers") << u"format:0.00"_qs << u"2.345"_qs << u"2.35"_qs;
        QTest::newRow("format ## hides zero") << u"format:##"_qs << u"0"_qs << QString();
        QTest::newRow("format leaves text") << u"format:0.00"_qs << u"无"_qs << u"无"_qs;
        QTest::newRow("format with blanks") << u"format:#.##"_qs << u" 0.5 "_qs << u".5"_qs;
        // In a list, #2;降序 pairs the code 2 with its caption. The cell holds the code and shows
        // the caption; a code that is not in the list is shown as it is.
        QTest::newRow("code shows its caption") << u"list:#0;不排序|#1;升序|#2;降序"_qs << u"2"_qs << u"降序"_qs;
        QTest::newRow("unknown code shows itself") << u"list:#0;不排序|#1;升序"_qs << u"9"_qs << u"9"_qs;
        QTest::newRow("plain list item") << u"list:左|中|右"_qs << u"中"_qs << u"中"_qs;
        QTest::newRow("boolean draws a box") << u"bool"_qs << u"-1"_qs << QString();
    }
    void display()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        OutlineGrid grid;
        // 7 and 5 are the lengths of the two prefixes, so what is left is the pattern or the list
        // itself.
        if (setup.startsWith(u"format:"))
            grid.setColFormat(1, setup.mid(7));
        else if (setup.startsWith(u"list:"))
            grid.setColComboList(1, setup.mid(5));
        else
            grid.setColDataType(1, ColDataType::Boolean);
        grid.setTextMatrix(1, 1, text);
        grid.setTextMatrix(0, 1, text);
        QCOMPARE(grid.textMatrix(1, 1), text); // the raw text is what is read
        QCOMPARE(grid.model()->displayText(1, 1), shown);
        QCOMPARE(grid.model()->displayText(0, 1), text); // fixed cells are not formatted
    }

    void checkedCells()
    {
        OutlineGrid grid;
        grid.setColDataType(1, ColDataType::Boolean);
        QVERIFY(!grid.isChecked(1, 1));
        // A checked cell is stored as the text -1 and an unchecked one as 0. An empty cell counts
        // as unchecked too.
        grid.setChecked(1, 1, true);
        QCOMPARE(grid.textMatrix(1, 1), u"-1"_qs);
        QVERIFY(grid.isChecked(1, 1));
        grid.setChecked(1, 1, false);
        QCOMPARE(grid.textMatrix(1, 1), u"0"_qs);
    }

    void formattingReadsAndFallbacks()
    {
        OutlineGrid grid;
        grid.setRows(3);
        grid.setColAlignment(1, GridAlignment::RightCenter);
        QCOMPARE(grid.cellAlignment(2, 1), GridAlignment::RightCenter);
        QCOMPARE(grid.cellAlignment(0, 1), GridAlignment::General); // fixed cells take no column setting
        // The corners are given bottom row first. The range still covers rows 1 and 2, as the
        // check on row 1 shows, and the cell's own alignment wins over the column's.
        grid.setCellAlignment(GridRange(2, 1, 1, 1), GridAlignment::CenterCenter);
        QCOMPARE(grid.cellAlignment(1, 1), GridAlignment::CenterCenter);
        // Only row 2 gets a colour, so row 1 has to fall back to the grid's own background. The
        // colour goes through its integer form and back without change.
        grid.setCellBackColor(GridRange(2, 1), colorFromVb(14803455));
        QCOMPARE(colorToVb(grid.cellBackColor(2, 1)), 14803455);
        QCOMPARE(grid.cellBackColor(1, 1), grid.backColor());
        QCOMPARE(grid.cellForeColor(0, 0), grid.foreColorFixed());
        QFont song(u"WenQuanYi Zen Hei"_qs, 12);
        grid.setCellFont(GridRange(1, 0, 1, 1), song);
        QCOMPARE(grid.cellFont(1, 1).family(), song.family());
        QCOMPARE(grid.cellFont(2, 1), grid.font());
        QPixmap plus(9, 9);
        plus.fill(Qt::red);
        grid.setCellPicture(1, 0, plus);
        // Equal cache keys mean that the grid gives back the same pixmap and not a repainted one.
        QCOMPARE(grid.cellPicture(1, 0).cacheKey(), plus.cacheKey());
        grid.setHighlight(HighlightMode::WithFocus);
        QCOMPARE(grid.highlight(), HighlightMode::WithFocus);
        grid.setGridLines(13); // kept as set
        QCOMPARE(grid.gridLines(), 13);
    }

    void sorting_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("col1");
        QTest::addColumn<int>("col2");
        QTest::addColumn<QString>("tags");
        // The settings travel through the table as int and are cast back to SortSetting in the
        // test.
        const int generic = int(SortSetting::GenericAscending);
        const int genericDown = int(SortSetting::GenericDescending);
        const int string = int(SortSetting::StringAscending);
        const int byColumn = int(SortSetting::UseColSort);
        QTest::newRow("generic compares numbers by value") << QStringList{u"a\t10"_qs, u"b\t9"_qs, u"c\t-1"_qs} << generic << 1 << 1 << u"c|b|a"_qs;
        // As texts, 10 comes before 100 and both before 9, because the characters are compared
        // from the left. By value the order would be 9, 10, 100.
        QTest::newRow("string compares texts") << QStringList{u"a\t10"_qs, u"b\t9"_qs, u"c\t100"_qs} << string << 1 << 1 << u"a|c|b"_qs;
        QTest::newRow("generic descending") << QStringList{u"a\t10"_qs, u"b\t9"_qs, u"c\t100"_qs} << genericDown << 1 << 1 << u"c|a|b"_qs;
        QTest::newRow("letters before CJK, empty first") << QStringList{u"a\t未分配类号"_qs, u"b\t不正确的类号"_qs, u"c\tZ"_qs, u"d\t"_qs} << string << 1 << 1 << u"d|c|b|a"_qs;
        QTest::newRow("two keys left to right") << QStringList{u"a\t2\tx"_qs, u"b\t1\ty"_qs, u"c\t1\tx"_qs} << string << 1 << 2 << u"c|b|a"_qs;
        // Rows with equal keys keep the order they had: b stays ahead of d, and a ahead of c.
        QTest::newRow("stable") << QStringList{u"a\tk"_qs, u"b\tj"_qs, u"c\tk"_qs, u"d\tj"_qs} << string << 1 << 1 << u"b|d|a|c"_qs;
        // The columns bring their own settings here. Column 1 has none and is skipped, so column 2
        // alone decides: b and c have 1 and keep their order, and a with 2 comes last.
        QTest::newRow("column settings, none is no key") << QStringList{u"a\t1\t2"_qs, u"b\t2\t1"_qs, u"c\t1\t1"_qs} << byColumn << 1 << 2 << u"b|c|a"_qs;
    }
    void sorting()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, setting);
        QFETCH(int, col1);
        QFETCH(int, col2);
        QFETCH(QString, tags);
        OutlineGrid grid;
        fill(grid, u"tag\tkey\tkey2"_qs, lines);
        // Each row carries its own tag as row data, which lets the loop after the sort tell
        // whether data and text still belong together.
        for (int r = 1; r < grid.rows(); ++r)
            grid.setRowData(r, grid.textMatrix(r, 0));
        // One coloured cell, in row a. After the sort the red has to be found in the row tagged a
        // and nowhere else.
        grid.setCellForeColor(GridRange(1, 0), QColor(255, 0, 0));
        grid.setColSort(1, SortSetting::None);
        grid.setColSort(2, SortSetting::GenericAscending);
        // The selection covers only row 1, yet all the data rows are sorted: its columns name the
        // keys, from col1 to col2, and its rows do not limit the sort.
        grid.select(1, col1, 1, col2);
        grid.sort(SortSetting(setting));
        QCOMPARE(column(grid, 0), tags);
        QCOMPARE(grid.textMatrix(0, 0), u"tag"_qs); // the fixed row stays
        for (int r = 1; r < grid.rows(); ++r) {
            QCOMPARE(grid.rowData(r).toString(), grid.textMatrix(r, 0)); // row data moves with its row
            QCOMPARE(grid.cellForeColor(r, 0) == QColor(255, 0, 0), grid.textMatrix(r, 0) == u"a"_qs);
        }
    }

    void merging_data()
    {
        QTest::addColumn<QStringList>("texts"); // column 1 of rows 1.. ("*" prefix: hidden row)
        QTest::addColumn<QString>("blocks");    // "row1-row2" of the merged blocks
        QTest::newRow("equal neighbours") << QStringList{u"甲"_qs, u"甲"_qs, u"乙"_qs} << u"1-2"_qs;
        QTest::newRow("empty cells never merge") << QStringList{QString(), QString(), u"乙"_qs} << QString();
        QTest::newRow("a single blank is a text") << QStringList{u" "_qs, u" "_qs} << u"1-2"_qs;
        // The hidden row between the two has another text but does not part them. The block runs
        // from 1 to 3 by grid row and so spans the hidden one.
        QTest::newRow("across a hidden row") << QStringList{u"甲"_qs, u"*乙"_qs, u"甲"_qs} << u"1-3"_qs;
        QTest::newRow("three in a row") << QStringList{u"x"_qs, u"x"_qs, u"x"_qs, u"y"_qs, u"y"_qs} << u"1-3,4-5"_qs;
    }
    void merging()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, blocks);
        OutlineGrid grid;
        grid.setRows(int(texts.size()) + 1);
        for (int r = 1; r <= texts.size(); ++r) {
            QString t = texts[r - 1];
            // The star is only a mark in the table. It hides the row and is cut off before the
            // text goes into the cell.
            if (t.startsWith(u'*')) {
                grid.setRowHidden(r, true);
                t = t.mid(1);
            }
            grid.setTextMatrix(r, 1, t);
        }
        grid.setMergeCol(1, true);
        grid.setMergeCells(MergeMode::Free);
        std::vector<int> rows;
        // mergeBlocks is given the visible rows only, so neighbours are neighbours on the screen
        // and not in the grid.
        for (int r = 1; r < grid.rows(); ++r)
            if (!grid.rowHidden(r))
                rows.push_back(r);
        std::vector<GridBlock> found;
        grid.model()->mergeBlocks(rows, {1}, found);
        QStringList actual;
        for (const GridBlock &b : found)
            actual << QString::number(b.row1) + u'-' + QString::number(b.row2);
        QCOMPARE(actual.join(u','), blocks);
        // Merging is a matter of drawing: the second cell of a block still gives its own text when
        // read.
        QCOMPARE(grid.textMatrix(2, 1), texts.size() > 1 ? QString(texts[1]).remove(u'*') : QString());

        grid.setMergeCells(MergeMode::Never); // the flags stay, nothing merges
        // Emptied first, so that blocks found by the call before cannot be taken for results of
        // this one.
        found.clear();
        grid.model()->mergeBlocks(rows, {1}, found);
        QVERIFY(found.empty());
        QVERIFY(grid.mergeCol(1));
    }

    void mergingRowsAndSubtotals()
    {
        OutlineGrid grid;
        fill(grid, u"类\t书名\t书名2"_qs, {u"A\t甲\t甲"_qs, u"A\t乙\t丙"_qs, u"B\t丁\t丁"_qs});
        grid.setMergeCells(MergeMode::Free);
        // Only row 1 and column 0 may merge. The last data row has 丁 twice as well, but without
        // the flag for its row the two cells stay apart.
        grid.setMergeRow(1, true);
        grid.setMergeCol(0, true);
        grid.setSubtotalPosition(SubtotalPosition::Below);
        // The caption is the same as the class on purpose: equal text alone would join row 3 to
        // rows 1 and 2.
        grid.subtotal(SubtotalFunction::Count, 0, 1, {}, {}, {}, true, u"A"_qs);
        // rows: 1 A, 2 A, 3 *A (caption "A"), 4 B, 5 *A
        QCOMPARE(column(grid, 0), u"A|A|*A|B|*A"_qs);
        std::vector<GridBlock> found;
        grid.model()->mergeBlocks({1, 2, 3, 4, 5}, {0, 1, 2}, found);
        QStringList actual;
        for (const GridBlock &b : found)
            actual << u"%1,%2-%3,%4"_qs.arg(b.row1).arg(b.col1).arg(b.row2).arg(b.col2);
        // row 1 merges 甲 across columns 1 and 2; column 0 merges rows 1 and 2 only:
        // the subtotal row 3 does not join the data rows above it
        QCOMPARE(actual, (QStringList{u"1,1-1,2"_qs, u"1,0-2,0"_qs}));
    }

    void subtotalsAboveWithOutline()
    {
        // as the order report does: group on column 1, count in 2, sums in 3, collapse to level 1
        OutlineGrid grid;
        // 文学 comes in two runs, parted by 历史. A group is a run of equal neighbours, so it gets two
        // subtotal rows and not one.
        fill(grid, u"序\t类别\t种数\t金额"_qs,
             {u"1\t文学\t1\t10.5"_qs, u"2\t文学\t1\t2"_qs, u"3\t历史\t1\t7"_qs, u"4\t文学\t1\tx"_qs});
        grid.subtotal(SubtotalFunction::Clear);
        grid.subtotal(SubtotalFunction::Count, 1, 2, {}, QColor(0xE0, 0xE0, 0xE0), {}, true, u"%s小计"_qs);
        // Works on the same group column and writes into the rows the count has made. The first
        // run adds 10.5 and 2 to 12.50.
        grid.subtotal(SubtotalFunction::Sum, 1, 3, u"0.00"_qs, QColor(0xE0, 0xE0, 0xE0), {}, true, u"%s小计"_qs);
        QCOMPARE(column(grid, 1), u"*文学小计|文学|文学|*历史小计|历史|*文学小计|文学"_qs);
        QCOMPARE(column(grid, 2), u"*2|1|1|*1|1|*1|1"_qs);
        QCOMPARE(column(grid, 3), u"*12.50|10.5|2|*7.00|7|*0.00|x"_qs); // a text counts 0
        QCOMPARE(column(grid, 0), u"*|1|2|*|3|*|4"_qs); // cells no step fills stay empty
        // A group's subtotal row lies at level 1; a grand total lies at 0, as the next test
        // checks.
        QCOMPARE(grid.rowOutlineLevel(1), 1);
        QVERIFY(grid.cellFont(1, 0).bold());
        QCOMPARE(grid.cellBackColor(1, 0), QColor(0xE0, 0xE0, 0xE0));
        QVERIFY(!grid.rowData(1).isValid());

        // Hides what lies deeper than level 1, here the data rows, and leaves the three subtotal
        // rows. Their groups then count as collapsed.
        grid.outline(1);
        QStringList visible;
        for (int r = 1; r < grid.rows(); ++r)
            if (!grid.rowHidden(r))
                visible << grid.textMatrix(r, 1);
        QCOMPARE(visible, (QStringList{u"文学小计"_qs, u"历史小计"_qs, u"文学小计"_qs}));
        QVERIFY(grid.isCollapsed(1));
        QCOMPARE(grid.textMatrix(2, 1), u"文学"_qs); // hidden rows keep their texts

        // Row 4 is the subtotal of 历史 and row 5 its only data row. The first group stays closed,
        // so row 2 is still hidden.
        grid.model()->toggleGroup(4); // one group open again
        QVERIFY(!grid.isCollapsed(4));
        QVERIFY(!grid.rowHidden(5));
        QVERIFY(grid.rowHidden(2));
        // With -1 all levels are shown again, including groups that were closed one by one.
        grid.outline(-1);
        QVERIFY(!grid.rowHidden(2));

        grid.outline(1);
        grid.subtotal(SubtotalFunction::Clear); // collapsed rows show again
        // The heading and the four data rows are left. Removing the subtotal rows alone would
        // leave the data rows hidden, with no row left to open them.
        QCOMPARE(grid.rows(), 5);
        for (int r = 1; r < grid.rows(); ++r)
            QVERIFY(!grid.rowHidden(r));
    }

    void subtotalsBelowAndGrandTotal()
    {
        // the intake list: below each group, caption "册数", "##" sums
        OutlineGrid grid;
        fill(grid, u"类\t册数"_qs, {u"A\t2"_qs, u"A\t3"_qs, u"B\t0"_qs});
        grid.setSubtotalPosition(SubtotalPosition::Below);
        // The group B adds up to 0, and ## writes nothing for that, so the last subtotal cell is
        // empty although the sum was made.
        grid.subtotal(SubtotalFunction::Sum, 0, 1, u"##"_qs, {}, {}, false, u"册数"_qs);
        QCOMPARE(column(grid, 0), u"A|A|*册数|B|*册数"_qs);
        QCOMPARE(column(grid, 1), u"2|3|*5|0|*"_qs); // "##" writes nothing for zero
        QVERIFY(!grid.cellFont(3, 0).bold());
        // a grand total goes outside the group's subtotal row, not between it and its group
        grid.subtotal(SubtotalFunction::Sum, -1, 1, u"0"_qs, {}, {}, true, u"合计"_qs);
        QCOMPARE(column(grid, 0), u"A|A|*册数|B|*册数|*合计"_qs);
        QCOMPARE(column(grid, 1), u"2|3|*5|0|*|*5"_qs);
        // Row 4 is the data row of B, 5 its subtotal and 6 the grand total. Level 1 keeps both
        // kinds of total and hides the data.
        grid.outline(1);
        QVERIFY(grid.rowHidden(4) && !grid.rowHidden(5) && !grid.rowHidden(6));

        // one grand total row "总计" with a count in column 1 after the data
        grid.subtotal(SubtotalFunction::Clear);
        // Counts the three data rows. The cleared subtotal rows are no longer there to be counted.
        grid.subtotal(SubtotalFunction::Count, -1, 1, {}, {}, {}, true, u"总计"_qs);
        QCOMPARE(column(grid, 0), u"A|A|B|*总计"_qs);
        QCOMPARE(column(grid, 1), u"2|3|0|*3"_qs);
        QCOMPARE(grid.rowOutlineLevel(4), 0);
        // Level 0 leaves the grand total alone on view below the heading.
        grid.outline(0);
        QVERIFY(grid.rowHidden(1) && grid.rowHidden(3) && !grid.rowHidden(4));

        // an empty caption is the group's own text
        grid.subtotal(SubtotalFunction::Clear);
        // Without a pattern the zero sum of B is written as 0, where ## above left the cell empty.
        grid.subtotal(SubtotalFunction::Sum, 0, 1);
        QCOMPARE(column(grid, 0), u"A|A|*A|B|*B"_qs);
        QCOMPARE(column(grid, 1), u"2|3|*5|0|*0"_qs);
    }

    void subtotalRowsSurviveRowChanges()
    {
        OutlineGrid grid;
        fill(grid, u"类\t数"_qs, {u"A\t1"_qs, u"B\t2"_qs});
        grid.subtotal(SubtotalFunction::Sum, 0, 1);
        QCOMPARE(column(grid, 0), u"*A|A|*B|B"_qs);
        // A new line goes after the last data row, B, and gets no subtotal of its own. Removing
        // row 2 then takes out the data row of A, while the two subtotal rows move along and keep
        // their marks.
        grid.addItem(u"C\t3"_qs);
        grid.removeItem(2);
        QCOMPARE(column(grid, 0), u"*A|*B|B|C"_qs);
        grid.setRows(3); // shrinking below a subtotal row removes it
        QCOMPARE(column(grid, 0), u"*A|*B"_qs);
        grid.select(1, 0);
        // The two rows stay with their texts; they are merely no longer subtotals, so the star is
        // gone from what column returns.
        grid.sort(SortSetting::StringAscending); // sorting clears the marks
        QCOMPARE(column(grid, 0), u"A|B"_qs);
    }

    void movingRowsAndColumns()
    {
        OutlineGrid grid;
        fill(grid, u"a\tb\tc"_qs, {u"1\t2\t3"_qs, u"4\t5\t6"_qs});
        grid.setColWidth(0, 500);
        grid.setColData(0, u"Hide"_qs);
        grid.setColHidden(0, true);
        grid.setRowData(1, 7);
        grid.setCellBackColor(GridRange(1, 1), QColor(0, 0, 255));
        // Column 0 goes to position 2 and the others move up: a, b, c becomes b, c, a. Width, data
        // and the hidden flag go with it, and the coloured cell of column 1 is now in column 0.
        grid.moveCol(0, 2);
        QCOMPARE(grid.textMatrix(0, 2), u"a"_qs);
        QCOMPARE(grid.textMatrix(1, 0), u"2"_qs);
        QCOMPARE(grid.colWidth(2), 500);
        QCOMPARE(grid.colData(2), QVariant(u"Hide"_qs));
        QVERIFY(grid.colHidden(2) && !grid.colHidden(0));
        // Rows move in the same way, with row data and cell colours. The second data row becomes
        // row 1.
        grid.moveRow(1, 2);
        QCOMPARE(grid.textMatrix(2, 0), u"2"_qs);
        QCOMPARE(grid.rowData(2), QVariant(7));
        QCOMPARE(grid.cellBackColor(2, 0), QColor(0, 0, 255));
    }

    void saveAndLoad()
    {
        QTemporaryDir dir;
        // Both the directory and the texts are Chinese, so the path has to get through saving and
        // loading as well as the content. The directory is made before the grid writes there.
        const QString setupFile = dir.filePath(u"打印配置2/report"_qs);
        QVERIFY(QDir().mkpath(dir.filePath(u"打印配置2"_qs)));
        OutlineGrid grid;
        fill(grid, u"输出\t字段\t标题"_qs, {u"-1\t$200a\t题名"_qs, u"0\t$210c\t出版者"_qs});
        // The grand total goes above the data, so the two filled lines are now rows 2 and 3. All
        // row numbers set below count from this.
        grid.subtotal(SubtotalFunction::Count, -1, 1, {}, {}, {}, false, u"总计"_qs); // row 1 now
        grid.setColDataType(0, ColDataType::Boolean);
        grid.setColComboList(2, u"#0;不排序|#1;升序"_qs);
        grid.setColWidth(1, 1800);
        grid.setRowHeight(3, 400);
        grid.setRowHidden(2, true);
        grid.setRowData(0, 3);
        grid.setColData(1, u"Hide"_qs);
        grid.setCellData(GridRange(0, 0), u"A4;1;2"_qs);
        grid.setCellFontBold(GridRange(0, 0, 0, 2), true);
        grid.setCellForeColor(GridRange(3, 1), QColor(255, 0, 0));
        grid.setCellTextStyle(GridRange(0, 1), TextStyle::Raised);
        grid.setColAlignment(2, GridAlignment::CenterCenter);
        grid.setColFormat(2, u"0.00"_qs);
        grid.setGridColor(QColor(10, 20, 30));
        grid.setGridLines(4);
        grid.saveGrid(setupFile, GridFileFormat::Complete);

        OutlineGrid copy;
        // The copy starts with the sizes of a new grid, so the row and column counts have to come
        // from the file.
        copy.loadGrid(setupFile, GridFileFormat::Complete);
        QCOMPARE(copy.rows(), grid.rows());
        QCOMPARE(copy.cols(), grid.cols());
        for (int r = 0; r < grid.rows(); ++r) {
            QCOMPARE(copy.rowHidden(r), grid.rowHidden(r));
            QCOMPARE(copy.rowHeight(r), grid.rowHeight(r));
            QCOMPARE(copy.isSubtotal(r), grid.isSubtotal(r));
            QCOMPARE(copy.rowData(r), grid.rowData(r));
            for (int c = 0; c < grid.cols(); ++c) {
                QCOMPARE(copy.textMatrix(r, c), grid.textMatrix(r, c));
                QCOMPARE(copy.cellFont(r, c).bold(), grid.cellFont(r, c).bold());
                QCOMPARE(copy.cellForeColor(r, c), grid.cellForeColor(r, c));
                QCOMPARE(copy.cellData(r, c), grid.cellData(r, c));
            }
        }
        for (int c = 0; c < grid.cols(); ++c) {
            QCOMPARE(copy.colWidth(c), grid.colWidth(c));
            QCOMPARE(copy.colData(c), grid.colData(c));
            QCOMPARE(copy.colDataType(c), grid.colDataType(c));
            QCOMPARE(copy.colComboList(c), grid.colComboList(c));
            QCOMPARE(copy.colFormat(c), grid.colFormat(c));
            QCOMPARE(copy.colAlignment(c), grid.colAlignment(c));
        }
        // The loops above compare the two grids with each other and would pass if both had lost a
        // value. These checks name the expected values.
        QVERIFY(copy.isSubtotal(1));
        QVERIFY(copy.isChecked(2, 0));
        QCOMPARE(copy.gridColor(), QColor(10, 20, 30));
        QCOMPARE(copy.gridLines(), 4);
        QCOMPARE(copy.model()->cellTextStyle(0, 1), TextStyle::Raised);

        // the format alone: sizes and formatting come, texts and data stay
        const QString formatFile = dir.filePath(u"format"_qs);
        grid.saveGrid(formatFile, GridFileFormat::FormatOnly);
        OutlineGrid target;
        // The target has two rows against the file's four, so loading has to add rows, and its own
        // text, row data and height in row 1 show what is replaced and what is not.
        target.setRows(2);
        target.setCols(3);
        target.setTextMatrix(1, 1, u"own text"_qs);
        target.setRowData(1, u"own data"_qs);
        target.setRowHeight(1, 999);
        target.loadGrid(formatFile, GridFileFormat::FormatOnly);
        // The 999 is gone even though the file's row has no special height: a plain row resets the
        // height and is not passed over.
        QCOMPARE(target.rowHeight(1), grid.rowHeight(1)); // a plain row of the file
        QCOMPARE(target.rows(), grid.rows());
        QCOMPARE(target.textMatrix(1, 1), u"own text"_qs);
        QCOMPARE(target.rowData(1), QVariant(u"own data"_qs));
        QCOMPARE(target.colWidth(1), 1800);
        QVERIFY(target.rowHidden(2));
        QCOMPARE(target.rowHeight(3), 400);
        QCOMPARE(target.cellForeColor(3, 1), QColor(255, 0, 0));
        // Check boxes and subtotal marks count as content here and stay behind, while widths,
        // heights, hidden rows and colours come across.
        QCOMPARE(target.colDataType(0), ColDataType::String);
        QVERIFY(!target.isSubtotal(1));
        QCOMPARE(target.textMatrix(3, 0), QString()); // no texts from a format file
        // The file records which kind it is. Loaded as a complete grid, a format file is refused
        // and does not give a grid without texts.
        QCOMPARE(errorNumber([&] { target.loadGrid(formatFile, GridFileFormat::Complete); }), GridError::InvalidFileFormat);
    }

    void damagedFilesRaise_data()
    {
        // Each row is a whole file that has to be refused. Most are correct up to one fault, so
        // that the fault in the name is what the loader meets.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not json") << QByteArray("rows=3");
        QTest::newRow("another program's json") << QByteArray(R"({"rows":1})");
        QTest::newRow("newer version") << QByteArray(R"({"format":"ravstat-grid","version":2,"content":"complete"})");
        QTest::newRow("counts that do not match") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],"rowList":[{},{}]})");
        // Row entries that name their row have to come in rising order. Here 2 is followed by 1,
        // and the list is shorter than the row count.
        QTest::newRow("rows out of order") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":3,"cols":1,"columns":[{}],"rowList":[{"r":2},{"r":1}]})");
        QTest::newRow("more rows than any table") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1000101,"cols":1,"columns":[{}],"rowList":[]})");
        // 30 MB: refused before it is parsed
        QTest::newRow("ten million empty rows") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":10000000,"cols":1,"columns":[{}],"rowList":[{})"
            + QByteArray(",{}").repeated(10'000'000 - 1) + "]}");
        QTest::newRow("cell outside") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],"rowList":[{}],"cells":[{"r":5,"c":0,"text":"x"}]})");
        QTest::newRow("a structure as cell data") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],"rowList":[{}],"cells":[{"r":0,"c":0,"data":[1,[2]]}]})");
        QTest::newRow("a structure as row data") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],"rowList":[{"data":{"a":1}}]})");
        // 50,000 opening brackets and as many closing ones stand where a plain value belongs.
        QTest::newRow("data nested deep") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{"data":)"
            + QByteArray(50'000, '[') + QByteArray(50'000, ']') + R"(}],"rowList":[{}]})");
        QTest::newRow("a picture that is no picture") << QByteArray(
            R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],"rowList":[{}],"cells":[{"r":0,"c":0,"picture":"AAAA"}]})");
        // a PNG of a few kilobytes that decodes to 100 MB, and five of 64 MB each
        QTest::newRow("a picture of more pixels than a picture may have") << picturesFile(QSize(5000, 5000), 1);
        // Each of these has 16 million pixels, fewer than the 25 million of the case above. It is
        // the five together that go over the bound, so the bytes have to be added up over the
        // file.
        QTest::newRow("pictures of more bytes decoded than a file may hold") << picturesFile(QSize(4000, 4000), 5);
        // 390 KB whose text chunks a decoder inflates to 400 MB ahead of the pixels
        QTest::newRow("a picture of text chunks past the decoder's memory")
            << picturesFile(ravstat::test::pngOfTextChunks(), 1);
        // 400 rows each as wide as 100,000 columns: more cells than a grid holds
        QTest::newRow("cells wider than a grid holds") << wideRowsFile(400);
        // 100 such rows: a file of 300 KB that would make ten million cells of one cell a row
        QTest::newRow("far more cells made than held") << wideRowsFile(100);
    }
    void damagedFilesRaise()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile f(dir.filePath(u"bad"_qs));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        OutlineGrid grid;
        // The text is put in before the load. Together with the two rows of a new grid, it shows
        // that a refused file leaves nothing half loaded.
        grid.setTextMatrix(1, 1, u"before"_qs);
        QCOMPARE(errorNumber([&] { grid.loadGrid(f.fileName(), GridFileFormat::Complete); }), GridError::InvalidFileFormat);
        QCOMPARE(grid.textMatrix(1, 1), u"before"_qs);
        QCOMPARE(grid.rows(), 2);
    }

    // A grid of as many rows as the program shows makes a small file of the rows that are not
    // plain, and comes back whole.
    void plainRowsStayOutOfTheFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"tall"_qs);
        OutlineGrid grid;
        grid.setCols(2);
        // Three rows are out of the ordinary: row 1 is hidden, row 999,999 has its own height and
        // the last row holds a text. The rest are plain.
        grid.setRows(1'000'001);
        grid.setRowHidden(1, true);
        grid.setRowHeight(999'999, 600);
        grid.setTextMatrix(1'000'000, 1, u"last"_qs);
        for (const GridFileFormat format : {GridFileFormat::Complete, GridFileFormat::FormatOnly}) {
            grid.saveGrid(file, format);
            // An empty entry of three bytes for each row would already make about 3 MB, so the
            // bound of 4096 holds only if plain rows are left out.
            QVERIFY2(QFileInfo(file).size() < 4096, qPrintable(QString::number(QFileInfo(file).size())));
            OutlineGrid copy;
            copy.loadGrid(file, format);
            QCOMPARE(copy.rows(), 1'000'001);
            QVERIFY(copy.rowHidden(1));
            // Rows 2 and 999,998 stand next to special ones. If the entries in the file were put
            // on the wrong rows, these checks would notice.
            QVERIFY(!copy.rowHidden(2));
            QCOMPARE(copy.rowHeight(999'999), 600);
            QCOMPARE(copy.rowHeight(999'998), grid.rowHeight(999'998));
            // The same load gives the text only from the complete file; the format file keeps
            // sizes and hidden rows and leaves texts out.
            QCOMPARE(copy.textMatrix(1'000'000, 1), format == GridFileFormat::Complete ? u"last"_qs : QString());
        }
    }

    // A grid as wide as a grid goes whose few rows each use only their last cell still loads:
    // a small grid's worth of cells needs no share held in the file.
    void sparseWideFileLoads()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(u"wide"_qs));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Ten rows of 100,000 columns come to a million cells. The same file with 100 rows makes
        // ten million and is refused in the test above.
        f.write(wideRowsFile(10));
        f.close();
        OutlineGrid grid;
        grid.loadGrid(f.fileName(), GridFileFormat::Complete);
        QCOMPARE(grid.rows(), 10);
        QCOMPARE(grid.cols(), 100'000);
        QCOMPARE(grid.textMatrix(9, 99'999), u"x"_qs);
        // The cell beside the only used one has to read as empty, which shows that the gap was not
        // filled with the text.
        QCOMPARE(grid.textMatrix(9, 99'998), QString());
    }

    // A cell takes at most 32,767 characters of its text from a file, never half of a pair.
    void longCellTextsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loaded");
        // The longest text a cell takes from a file, counted in QChar units.
        const QString bound(32767, u'x');
        QTest::newRow("8 million characters") << QString(8'000'000, u'x') << bound;
        QTest::newRow("as long as the bound") << bound << bound;
        // The pair takes units 32,767 and 32,768, so a plain cut at the bound would keep its first
        // half. It is dropped whole, and the loaded text is one unit shorter than the bound.
        QTest::newRow("a pair across the bound")
            << QString(32766, u'x') + u"\U0001F600y"_qs << QString(32766, u'x');
    }
    void longCellTextsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, loaded);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"long"_qs);
        OutlineGrid grid;
        grid.setRows(1);
        grid.setCols(2);
        // The grid itself is given the full text by code, and what is compared is the copy that
        // comes back from the file.
        grid.setTextMatrix(0, 1, text);
        grid.saveGrid(file, GridFileFormat::Complete);
        OutlineGrid copy;
        copy.loadGrid(file, GridFileFormat::Complete);
        // The lengths are compared first, so a wrong cut is reported as two numbers and not as two
        // texts of thousands of characters.
        QCOMPARE(copy.textMatrix(0, 1).size(), loaded.size());
        QCOMPARE(copy.textMatrix(0, 1), loaded);
    }

    // Cell, row and column data are plain values in the file: a value the stream format would
    // nest without end is only a text, and typed values come back with their types.
    void fileValues()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"values"_qs);
        // the stream form of a list nested 50,000 deep, as an earlier file would hold it
        QByteArray nested;
        for (int level = 0; level < 50'000; ++level)
            nested += QByteArray::fromHex("0000000900000000" "01");
        nested += QByteArray::fromHex("000000090000000000");
        const QByteArray encoded = nested.toBase64();
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format":"ravstat-grid","version":1,"content":"complete","rows":1,"cols":1,"columns":[{}],)"
                R"("rowList":[{}],"cells":[{"r":0,"c":0,"data":")" + encoded + R"("}]})");
        f.close();
        OutlineGrid loaded;
        loaded.loadGrid(file, GridFileFormat::Complete);
        // The cell gets the very characters that stand in the file. Nothing tries to unpack them
        // into a list, so the depth does not matter.
        QCOMPARE(loaded.cellData(0, 0), QVariant(QString::fromLatin1(encoded)));

        OutlineGrid grid;
        grid.setRows(2);
        grid.setCols(3);
        grid.setRowData(0, true);
        grid.setRowData(1, 2.5);
        grid.setColData(0, 7);
        grid.setCellData(GridRange(1, 2), u"文本"_qs);
        QPixmap picture(4, 3);
        picture.fill(QColor(200, 10, 20));
        grid.setCellPicture(1, 1, picture);
        grid.saveGrid(file, GridFileFormat::Complete);
        OutlineGrid copy;
        copy.loadGrid(file, GridFileFormat::Complete);
        // The type is checked apart from the value because QVariant compares numbers across types:
        // 7 and 7.0 count as equal, so a whole number that came back as a double would pass the
        // comparison alone.
        QCOMPARE(copy.rowData(0).typeId(), int(QMetaType::Bool));
        QCOMPARE(copy.rowData(0), QVariant(true));
        QCOMPARE(copy.rowData(1), QVariant(2.5));
        QCOMPARE(copy.colData(0).typeId(), int(QMetaType::Int));
        QCOMPARE(copy.colData(0), QVariant(7));
        QCOMPARE(copy.cellData(1, 2), QVariant(u"文本"_qs));
        // The pixmap is a new one after loading, so its size and one pixel are compared and not
        // its cache key.
        const QImage image = copy.cellPicture(1, 1).toImage();
        QCOMPARE(image.size(), QSize(4, 3));
        QCOMPARE(image.pixelColor(2, 1), QColor(200, 10, 20));
    }

    void missingFilesRaise()
    {
        OutlineGrid grid;
        // A path whose directory does not exist fails for loading and for saving with the same
        // number, which is not the number for a damaged file.
        QCOMPARE(errorNumber([&] { grid.loadGrid(u"/nonexistent/grid"_qs, GridFileFormat::Complete); }),
                 GridError::FileAccessError);
        QCOMPARE(errorNumber([&] { grid.saveGrid(u"/nonexistent/grid"_qs, GridFileFormat::Complete); }),
                 GridError::FileAccessError);
    }

    // A grid file that is no regular file raises a file access error at once and leaves the
    // grid as it was.
    void specialFilesRaise()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(u"fifo"_qs);
        const QString zero = dir.filePath(u"zero"_qs);
        // Opening a fifo for reading waits until someone writes to it, and /dev/zero can be read
        // without end. A loader that simply opened and read the file would hang on either.
        QVERIFY(ravstat::test::makeFifo(fifo) && ravstat::test::makeSymlink(u"/dev/zero"_qs, zero));
        OutlineGrid grid;
        grid.setTextMatrix(1, 1, u"before"_qs);
        for (const QString &file : {fifo, zero}) {
            // Starts at 0, the value for no error, so the comparison below passes only if the load
            // has really raised the access error.
            int number = 0;
            QVERIFY2(ravstat::test::returnsWithin(
                         [&] { number = errorNumber([&] { grid.loadGrid(file, GridFileFormat::Complete); }); }, {fifo}),
                     "the grid waits");
            QCOMPARE(number, GridError::FileAccessError);
        }
        QCOMPARE(grid.textMatrix(1, 1), u"before"_qs);
    }

    void excelSaveGoesThroughTheWriter()
    {
        OutlineGrid grid;
        fill(grid, u"题名\t隐藏"_qs, {u"红楼梦\tx"_qs, u"水浒传\ty"_qs});
        grid.setColHidden(1, true);
        grid.setRowHidden(2, true);
        // The writers are set for the whole program and not for one grid. Cleared, they leave the
        // grid no way to write a workbook, and saving raises an access error.
        setGridFileWriters({});
        QCOMPARE(errorNumber([&] { grid.saveGrid(u"out.xls"_qs, GridFileFormat::Excel, 2); }), GridError::FileAccessError);
        QStringList seen;
        GridFileWriters writers;
        // Stands in for a real writer: it notes what the grid hands over and writes no file. It
        // holds a reference to seen, so it has to be taken out before this test ends.
        writers.workbook = [&seen](const QString &, const QList<const GridExportTable *> &sheets) {
            const GridExportTable &t = *sheets.front();
            for (int r = 0; r < t.rowCount(); ++r)
                seen << t.text(r, 0) + u',' + t.text(r, 1) + (t.rowHidden(r) ? u" hidden"_qs : QString())
                        + (t.columnHidden(1) ? u" col1 hidden"_qs : QString());
            return true;
        };
        setGridFileWriters(writers);
        grid.saveGrid(u"out.xls"_qs, GridFileFormat::Excel, 2);
        // Done before the comparison, because a failed QCOMPARE returns from the test at once and
        // would leave this writer set for the tests after it.
        setGridFileWriters({});
        // With the 2 passed to saveGrid the heading is not among the rows. Hidden rows and columns
        // are handed over with their flag and not left out, so the choice is the writer's.
        QCOMPARE(seen, (QStringList{u"红楼梦,x col1 hidden"_qs, u"水浒传,y hidden col1 hidden"_qs}));
    }

    void printLayoutAndRendering()
    {
        OutlineGrid grid;
        fill(grid, u"行号\t书名\t隐藏\t册数"_qs, {u"hidden"_qs});
        // Rows 0 and 1 are both fixed, but row 1 is hidden just below. The layout counts only what
        // is printed and so gives one fixed row.
        grid.setFixedRows(2);
        grid.setColHidden(2, true);
        grid.setRowHidden(1, true); // the preview's hidden row 1
        grid.setColWidth(1, 2400);
        grid.setMergeCells(MergeMode::Free);
        grid.setMergeCol(1, true);
        // Adds 30 rows to the two there. The first two share a title and become the one merged
        // block, and the others get titles of their own.
        for (int i = 0; i < 30; ++i)
            grid.addItem(QString::number(i + 1) + u"\t" + (i < 2 ? u"同一书"_qs : u"书"_qs + QString::number(i)) + u"\tx\t1");
        const GridPrintLayout layout = grid.printLayout();
        QCOMPARE(layout.fixedRows, 1);
        // 32 rows less the hidden one. Each entry keeps its row number in the grid, so the second
        // entry is row 2.
        QCOMPARE(int(layout.rows.size()), 31);
        QCOMPARE(layout.rows.front().index, 0);
        QCOMPARE(layout.rows[1].index, 2);
        QCOMPARE(int(layout.cols.size()), 3);
        QCOMPARE(layout.cols[1].index, 1);
        QCOMPARE(layout.cols[1].twips, 2400);
        QCOMPARE(layout.cols[2].index, 3);
        // The block is given by grid rows, 2 and 3, and not by places in the printed list.
        QCOMPARE(int(layout.merged.size()), 1);
        QCOMPARE(layout.merged.front().row1, 2);
        QCOMPARE(layout.merged.front().row2, 3);

        // rows 10 to 14 with the heading, into a band of a page at 96 DPI
        QImage page(600, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The braces end the painter before the pixels are read, so all drawing is finished
            // and the image is free again.
            QPainter painter(&page);
            grid.renderRows(painter, QRectF(50, 50, 500, 300), 10, 14, true);
        }
        // Tells whether the rectangle has any pixel that is not plain white. The right and lower
        // bounds are not part of it.
        const auto inked = [&page](int x1, int y1, int x2, int y2) {
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x)
                    if (page.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        QVERIFY(inked(50, 50, 550, 350));
        QVERIFY(!inked(0, 0, 600, 49)); // nothing above the target
        int height = 0;
        // Row 0 is in the list because the last argument above asks for the heading on this page.
        // The 2 pixels added below leave room for rounding and the closing line.
        for (int r : {0, 10, 11, 12, 13, 14})
            height += grid.rowHeight(r);
        const int bottom = 50 + height / 15 + 2; // 15 twips a pixel
        QVERIFY(!inked(0, bottom, 600, 400)); // nothing below the rows asked for
    }

    void autoSizing()
    {
        OutlineGrid grid;
        fill(grid, u"短\t长"_qs, {u"甲\t中华人民共和国图书馆"_qs});
        // Both columns are fitted to their longest text, so the one with the long name has to be
        // wider.
        grid.autoSize(0, 1);
        QVERIFY(grid.colWidth(1) > grid.colWidth(0));
        grid.setColWidthMax(1500);
        grid.setColWidthMin(1000);
        // The long text needs more than 1500 twips and is held to that; the short one needs less
        // than 1000 and is raised to it.
        grid.autoSize(0, 1);
        QCOMPARE(grid.colWidth(1), 1500);
        QCOMPARE(grid.colWidth(0), 1000);

        grid.setWordWrap(true);
        grid.setRowHeightMin(300);
        // From here autoSize changes heights and not widths. The heights depend on the widths just
        // set, since the narrower the column, the more lines a text wraps into.
        grid.setAutoSizeMode(AutoSizeMode::RowHeight);
        grid.autoSize(1);
        QVERIFY(grid.rowHeight(1) > grid.rowHeight(0)); // the long text wraps in 1500 twips
        QVERIFY(grid.rowHeight(0) >= 300);
    }

    // A text is measured in its own cell's font, also where the same text stands in another
    // font further up the column.
    void autoSizingByCellFont()
    {
        OutlineGrid grid;
        fill(grid, u"书名"_qs, {u"中华人民共和国"_qs, u"中华人民共和国"_qs});
        grid.autoSize(0);
        const int plain = grid.colWidth(0);
        QFont large = grid.cellFont(2, 0);
        // At three times the size the text needs about three times the width. Asking for more than
        // twice leaves room for a margin that does not grow with the font.
        large.setPointSizeF(large.pointSizeF() * 3);
        grid.setCellFont(GridRange(2, 0), large);
        grid.autoSize(0);
        QVERIFY2(grid.colWidth(0) > 2 * plain, qPrintable(u"%1 against %2"_qs.arg(grid.colWidth(0)).arg(plain)));
    }

    void drawingOffSendsNothing()
    {
        OutlineGrid grid;
        // The spies listen from before drawing goes off, so a signal sent by any of the thousand
        // changes would be counted.
        QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
        grid.setRedraw(RedrawMode::Off);
        grid.setRows(1000);
        for (int r = 1; r < 1000; ++r)
            grid.setTextMatrix(r, 1, QString::number(r));
        grid.subtotal(SubtotalFunction::Count, -1, 1);
        QCOMPARE(changed.count() + reset.count(), 0);
        grid.setRedraw(RedrawMode::Buffered);
        // All the changes together come out as a single reset once drawing is on again.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(grid.textMatrix(1000, 1), u"999"_qs); // the grand total below the data
    }

    void codeRaisesOnlyCellEntered()
    {
        OutlineGrid grid;
        fill(grid, u"a\tb"_qs, {u"1\t2"_qs, u"3\t4"_qs});
        QSignalSpy entered(&grid, &OutlineGrid::cellEntered);
        QSignalSpy edited(&grid, &OutlineGrid::afterEdit);
        QSignalSpy clicked(&grid, &OutlineGrid::clicked);
        QSignalSpy sorted(&grid, &OutlineGrid::afterSort);
        // Entering counts changes of the current cell: row 2 is new, the same row again is not.
        grid.setRow(2);
        QCOMPARE(entered.count(), 1);
        grid.setRow(2);
        grid.setRowSel(1); // the selection end alone is no new cell
        QCOMPARE(entered.count(), 1);
        QCOMPARE(grid.rowSel(), 1);
        grid.setCol(0);
        QCOMPARE(grid.rowSel(), 2); // setting Col collapses the selection
        QCOMPARE(entered.count(), 2);
        grid.setTextMatrix(1, 1, u"x"_qs);
        grid.sort(SortSetting::GenericDescending);
        // The current row is cut away and moves to row 0, the only one left.
        grid.setRows(1);
        QCOMPARE(grid.row(), 0); // the current row follows the shrinking
        // Editing, clicking and sorting have signals for the user's actions only. Setting a text
        // and sorting by code may send none of them.
        QCOMPARE(edited.count() + clicked.count() + sorted.count(), 0);
        // -1 is allowed for row and column and means that there is no current cell.
        grid.setRow(-1);
        grid.setCol(-1);
        QCOMPARE(grid.row(), -1);
    }
};

// Drives a shown grid through its viewport with mouse and key events and checks what becomes
// current, selected or edited, and which signals arrive. Every test starts from the same four
// books, with row 0 as heading and column 0 as the fixed number column.
class TestOutlineGridInput : public QObject
{
    Q_OBJECT

private:
    // Owns the window and, through its layout, the grid and the line edit. The two pointers below
    // only borrow and are valid from init until cleanup.
    std::unique_ptr<QWidget> m_window;
    OutlineGrid *m_grid = nullptr;
    // A second widget that can take the focus, for the test that checks what happens when the grid
    // loses it.
    QLineEdit *m_other = nullptr;

    // cellRect counts from the viewport's corner, so all mouse events go to the viewport and not
    // to the grid itself.
    QPoint centre(int row, int col) const { return m_grid->cellRect(row, col).center(); }
    void click(int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, centre(row, col));
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_grid = new OutlineGrid;
        m_other = new QLineEdit;
        layout->addWidget(m_grid);
        layout->addWidget(m_other);
        m_window->resize(700, 400);
        fill(*m_grid, u"号\t书名\t作者\t册数"_qs,
             {u"1\t红楼梦\t曹雪芹\t3"_qs, u"2\t水浒传\t施耐庵\t1"_qs, u"3\t西游记\t吴承恩\t2"_qs, u"4\t三国演义\t罗贯中\t5"_qs});
        // Has to come after fill, which sets the fixed columns to 0.
        m_grid->setFixedCols(1);
        m_window->show();
        // Clicks and cell positions need a window that is laid out and on the screen, and the
        // focus is given only after that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_grid->setFocus();
    }
    void cleanup() { m_window.reset(); }

    void clickMakesTheCellCurrent()
    {
        QSignalSpy entered(m_grid, &OutlineGrid::cellEntered);
        QSignalSpy clicked(m_grid, &OutlineGrid::clicked);
        QList<QList<double>> downs;
        // Notes the cell under the mouse, the current row and the position while the signal is
        // being handled. The third value is 3, so the current cell has already changed when
        // mouseDown arrives.
        connect(m_grid, &OutlineGrid::mouseDown, this, [&](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
            downs.append({double(m_grid->mouseRow()), double(m_grid->mouseCol()), double(m_grid->row()), x, y});
        });
        click(3, 2);
        QCOMPARE(m_grid->row(), 3);
        QCOMPARE(m_grid->col(), 2);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(clicked.count(), 1);
        const QPoint p = centre(3, 2);
        // The position is given in twips, 15 for a pixel, and counts from the viewport's corner.
        QCOMPARE(downs.front(), (QList<double>{3, 2, 3, p.x() * 15.0, p.y() * 15.0}));

        click(0, 2); // a heading: the current cell stays
        QCOMPARE(m_grid->row(), 3);
        QCOMPARE(m_grid->col(), 2);
        QCOMPARE(m_grid->mouseRow(), 0);

        click(2, 0); // the row-number column selects the whole row
        QCOMPARE(m_grid->row(), 2);
        QCOMPARE(m_grid->col(), 1);
        QCOMPARE(m_grid->rowSel(), 2);
        QCOMPARE(m_grid->colSel(), 3);
        // The clicks on the heading and on the number column count as well, although the heading
        // click moved nothing.
        QCOMPARE(clicked.count(), 3);
    }

    void dragExtendsTheSelectionUnlessCancelled()
    {
        // The cell where the button went down stays current, at 1, 1. Only the end of the
        // selection follows the mouse, to 3, 2.
        QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, centre(1, 1));
        QTest::mouseMove(m_grid->viewport(), centre(3, 2));
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
        QCOMPARE(m_grid->row(), 1);
        QCOMPARE(m_grid->rowSel(), 3);
        QCOMPARE(m_grid->colSel(), 2);

        // The handler refuses every change from here on, so the click on row 4 leaves the current
        // row at 1.
        connect(m_grid, &OutlineGrid::beforeSelectionChange, this, [](int, int, int, int, bool *cancel) { *cancel = true; });
        click(4, 3);
        QCOMPARE(m_grid->row(), 1);
    }

    void arrowKeysMoveBeforeKeyUp()
    {
        QList<int> seen;
        // Pairs each key code with the row that is current while the signal is handled. Down from
        // row 2 gives 40 and 3, so the move comes before keyUp. The last Up moves nothing, but its
        // signal still arrives with row 1.
        connect(m_grid, &OutlineGrid::keyUp, this, [&](int *code, Qt::KeyboardModifiers) {
            seen << *code << m_grid->row();
        });
        click(2, 1);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Down);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Up);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Up);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Up); // not into the heading row
        QTest::keyClick(m_grid->viewport(), Qt::Key_Insert);
        QCOMPARE(seen, (QList<int>{40, 3, 38, 2, 38, 1, 38, 1, 45, 1}));
    }

    void headingClickSortsAndAlternates()
    {
        m_grid->setHeadingActions(HeadingAction::Sort | HeadingAction::ShowSortIndicator);
        QList<int> orders;
        connect(m_grid, &OutlineGrid::afterSort, this, [&](int col, SortSetting order) { orders << col << int(order); });
        // Column 3 starts as 3, 1, 2, 5. The first click sorts upwards and the second downwards,
        // and afterSort reports the column with order 1 and then 2.
        click(0, 3);
        QCOMPARE(column(*m_grid, 3), u"1|2|3|5"_qs);
        QCOMPARE(m_grid->col(), 3);
        click(0, 3);
        QCOMPARE(column(*m_grid, 3), u"5|3|2|1"_qs);
        QCOMPARE(orders, (QList<int>{3, 1, 3, 2}));

        // Connected only now, so the first two sorts run freely. The refused sort leaves the rows
        // as the second click put them.
        connect(m_grid, &OutlineGrid::beforeSort, this, [](int, SortSetting *, bool *cancel) { *cancel = true; });
        click(0, 1);
        QCOMPARE(column(*m_grid, 3), u"5|3|2|1"_qs);
    }

    void headingDragMovesAColumn()
    {
        m_grid->setHeadingActions(HeadingAction::MoveColumns);
        QList<int> asked;
        // The handler leaves position and cancel alone, so the column goes where it was dropped.
        // It is asked once, about column 1 to position 3.
        connect(m_grid, &OutlineGrid::beforeColumnMove, this, [&](int col, int *position, bool *) {
            asked << col << *position;
        });
        QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, centre(0, 1));
        QTest::mouseMove(m_grid->viewport(), centre(0, 3));
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, centre(0, 3));
        QCOMPARE(asked, (QList<int>{1, 3}));
        // The title column is now last and the author column has moved up into its place.
        QCOMPARE(m_grid->textMatrix(0, 3), u"书名"_qs);
        QCOMPARE(m_grid->textMatrix(0, 1), u"作者"_qs);
    }

    void userResizeReports()
    {
        m_grid->setAllowUserResizing(true);
        QSignalSpy resized(m_grid, &OutlineGrid::userResized);
        const QRect heading = m_grid->cellRect(0, 1);
        // QRect::right() is the last pixel inside the cell, so one more is the border between
        // columns 1 and 2. The mouse has to go down near it for the drag to resize and not to
        // select.
        const QPoint border(heading.right() + 1, heading.center().y());
        QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, border);
        QTest::mouseMove(m_grid->viewport(), border + QPoint(40, 0));
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
        QCOMPARE(resized.count(), 1);
        // The row is -1 because a column was resized. 40 pixels of drag widen the column by 600
        // twips.
        QCOMPARE(resized.at(0), (QList<QVariant>{-1, 1}));
        QCOMPARE(m_grid->colWidth(1), (heading.width() + 40) * 15);
    }

    void editingByKeyboard()
    {
        m_grid->setEditable(Editable::KeyboardMouse);
        QList<int> afterEdits;
        int changes = 0;
        connect(m_grid, &OutlineGrid::afterEdit, this, [&](int row, int col) { afterEdits << row << col; });
        connect(m_grid, &OutlineGrid::editTextChanged, this, [&] { ++changes; });
        click(2, 2);
        // The first character opens the editor and takes the place of the old text. The next one
        // goes to the editor's line, so the edit text is just the two typed.
        typeText(m_grid->viewport(), u"金"_qs);
        QVERIFY(m_grid->editorWidget());
        typeText(GridDelegate::editorLine(m_grid->editorWidget()), u"庸"_qs);
        QCOMPARE(m_grid->editText(), u"金庸"_qs);
        // The cell keeps its old text while the editor is open; only Return writes the new one and
        // sends afterEdit.
        QCOMPARE(m_grid->textMatrix(2, 2), u"施耐庵"_qs);
        QTest::keyClick(m_grid->editorWidget(), Qt::Key_Return);
        QCOMPARE(m_grid->textMatrix(2, 2), u"金庸"_qs);
        QCOMPARE(afterEdits, (QList<int>{2, 2}));
        QVERIFY(changes >= 1);

        // Opens the editor again, and Escape throws away what was typed. No afterEdit is sent, so
        // the list still holds the two numbers of the first edit.
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        QTest::keyClicks(m_grid->editorWidget(), u"xyz"_qs);
        QTest::keyClick(m_grid->editorWidget(), Qt::Key_Escape);
        QCOMPARE(m_grid->textMatrix(2, 2), u"金庸"_qs);
        QCOMPARE(afterEdits.size(), 2);
    }

    void beforeEditRefusesOrOffersAList()
    {
        m_grid->setEditable(Editable::KeyboardMouse);
        // The answer depends on the cell: column 1 refuses, row 1 of column 2 offers two fonts,
        // and column 3 gets an editor with a button. The list is set while the edit is starting
        // and already shapes the editor that opens.
        connect(m_grid, &OutlineGrid::beforeEdit, this, [this](int row, int col, bool *cancel) {
            if (col == 1)
                *cancel = true;
            else if (row == 1 && col == 2)
                m_grid->setComboList(u"宋体|黑体"_qs);
            else if (col == 3)
                m_grid->setComboList(u"..."_qs);
        });
        click(3, 1);
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        QVERIFY(!m_grid->editorWidget());

        click(1, 2);
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        // With a list on offer the editor is a combo box. Return stores the chosen entry as the
        // cell's text.
        auto *combo = qobject_cast<QComboBox *>(m_grid->editorWidget());
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(m_grid->textMatrix(1, 2), u"黑体"_qs);

        QSignalSpy button(m_grid, &OutlineGrid::cellButtonClicked);
        click(1, 3);
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        QVERIFY(m_grid->editorWidget());
        // The button does not edit by itself. It sends cellButtonClicked with the cell, and what
        // follows is up to the window.
        QTest::mouseClick(m_grid->editorWidget()->findChild<QToolButton *>(), Qt::LeftButton);
        QCOMPARE(button.count(), 1);
        QCOMPARE(button.at(0), (QList<QVariant>{1, 3}));
    }

    void columnListStoresTheCode()
    {
        m_grid->setEditable(Editable::KeyboardMouse);
        m_grid->setColComboList(3, u"#0;不排序|#1;升序|#2;降序"_qs);
        m_grid->setTextMatrix(1, 3, u"0"_qs);
        click(1, 3); // a list column opens at once
        auto *combo = qobject_cast<QComboBox *>(m_grid->editorWidget());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), u"不排序"_qs);
        // The click has opened the list along with the editor. It is closed so that the choice is
        // made through the box itself, and Return then goes to the box.
        combo->hidePopup();
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Return);
        // The third entry is 降序 with code 2. The code is stored and the caption shown, so the text
        // read by code is not what the user sees.
        QCOMPARE(m_grid->textMatrix(1, 3), u"2"_qs);
        QCOMPARE(m_grid->model()->displayText(1, 3), u"降序"_qs);
    }

    void booleanCellsToggle()
    {
        m_grid->setColDataType(3, ColDataType::Boolean);
        click(2, 3); // not editable: nothing
        QCOMPARE(m_grid->textMatrix(2, 3), u"1"_qs);
        m_grid->setEditable(Editable::KeyboardMouse);
        // Sets a known starting value, since the book count of 1 is neither of the two values a
        // toggle writes.
        m_grid->setTextMatrix(2, 3, u"0"_qs);
        click(2, 3);
        // One click changes 0 to -1 without opening an editor for text, and the space bar changes
        // it back.
        QCOMPARE(m_grid->textMatrix(2, 3), u"-1"_qs);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Space);
        QCOMPARE(m_grid->textMatrix(2, 3), u"0"_qs);
    }

    void editorLimits()
    {
        m_grid->setEditable(Editable::KeyboardMouse);
        m_grid->setEditMaxLength(3);
        click(1, 2);
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        auto *line = GridDelegate::editorLine(m_grid->editorWidget());
        line->clear();
        // Four characters are typed one by one, and the fourth no longer fits the limit of three.
        typeText(line, u"图书馆藏"_qs);
        QCOMPARE(line->text(), u"图书馆"_qs);
        QTest::keyClick(line, Qt::Key_Escape);

        // The limit of 0 does not stop typing, as the 1 still goes in below. The mask takes over:
        // it has one place for a digit, so a is refused, 1 is taken and 2 finds no room.
        m_grid->setEditMaxLength(0);
        m_grid->setEditMask(u"0"_qs);
        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        line = GridDelegate::editorLine(m_grid->editorWidget());
        line->clear();
        QTest::keyClicks(line, u"a12"_qs);
        QCOMPARE(line->text(), u"1"_qs);
    }

    void oneCellEditor()
    {
        // the recipe of the search boxes: two rows and columns, row 0 and column 0 hidden
        OutlineGrid &box = *m_grid;
        box.setEditable(Editable::KeyboardMouse);
        box.setCols(2);
        box.setRows(2);
        box.setColHidden(0, true);
        box.setRowHidden(0, true);
        box.setExtendLastCol(true);
        box.setRowHeight(1, 300);
        box.setHighlight(HighlightMode::Never);
        box.setFocusRect(false);
        box.setScrollBars(ScrollBars::None);
        box.setEditMaxLength(60);
        box.setTextMatrix(1, 1, QString());
        // Only one cell is visible, and the last column is stretched to the full width of the
        // viewport.
        QCOMPARE(box.cellRect(1, 1).width(), box.viewport()->width()); // the last column fills the box

        QList<int> keys;
        // Copies the edit text into the cell at each change, so the cell follows the typing and
        // does not wait for the edit to end.
        connect(&box, &OutlineGrid::editTextChanged, this, [&box] { box.setTextMatrix(1, 1, box.editText()); });
        connect(&box, &OutlineGrid::editorKeyDown, this, [&](int, int, int *code, Qt::KeyboardModifiers) {
            keys << *code;
            // The key code comes as a pointer. Setting it to 0 swallows the key, so Return neither
            // commits nor closes the editor.
            if (*code == 13)
                *code = 0; // the window runs its search instead
        });
        box.select(1, 1);
        box.editCell();
        QVERIFY(box.editorWidget());
        typeText(GridDelegate::editorLine(box.editorWidget()), u"ISBN 7"_qs);
        QCOMPARE(box.textMatrix(1, 1), u"ISBN 7"_qs);
        box.setEditText(u"中国"_qs); // by code: no change event
        // The cell still has the typed text, which shows that no change event was sent: the
        // handler above would have copied the new one.
        QCOMPARE(box.textMatrix(1, 1), u"ISBN 7"_qs);
        box.setEditSelStart(2);
        box.setEditSelLength(0);
        QCOMPARE(box.editSelStart(), 2);
        QCOMPARE(box.editSelLength(), 0);
        QTest::keyClick(box.editorWidget(), Qt::Key_Return);
        QVERIFY(box.editorWidget()); // swallowed
        QCOMPARE(keys, QList<int>{13});

        QSignalSpy lost(&box, &OutlineGrid::focusLost);
        // Moving the focus away closes the editor and writes its text, which until now stood only
        // in the editor, into the cell.
        m_other->setFocus();
        QVERIFY(!box.editorWidget());
        QCOMPARE(box.textMatrix(1, 1), u"中国"_qs); // committed when the focus went
        QCOMPARE(lost.count(), 1);
    }

    void positionsAndFindHits()
    {
        // positions in twips from the client area's corner: 15 twips a pixel
        QCOMPARE(m_grid->colLeft(0), 0);
        QCOMPARE(m_grid->colLeft(1), m_grid->cellRect(0, 1).left() * 15);
        QCOMPARE(m_grid->rowTop(2), m_grid->cellRect(2, 0).top() * 15);
        QCOMPARE(errorNumber([this] { m_grid->colLeft(9); }), GridError::SubscriptOutOfRange);

        // The grid is used through the interface a search works with, so only what that interface
        // offers is called here.
        GridSearchTarget *target = m_grid;
        QCOMPARE(target->searchKind(), GridSearchTarget::Kind::Outline);
        QCOMPARE(target->searchLastRow(), 4);
        QCOMPARE(target->searchText(0, 1), u"书名"_qs);
        target->showSearchHit(3, 2); // current, selected and open for editing
        QCOMPARE(m_grid->row(), 3);
        QCOMPARE(m_grid->col(), 2);
        QVERIFY(m_grid->editorWidget());
        QCOMPARE(m_grid->editText(), u"吴承恩"_qs);
    }

    void outlineButtonTogglesOneGroup()
    {
        // Gives rows 1 and 2 the same title, so the first group has two books. With the subtotals
        // above, its subtotal is row 1, its books are rows 2 and 3, and the next subtotal is row
        // 4.
        m_grid->setTextMatrix(2, 1, u"红楼梦"_qs);
        m_grid->subtotal(SubtotalFunction::Count, 1, 3, {}, {}, {}, true);
        m_grid->setOutlineButtons(true);
        m_grid->setOutlineCol(1);
        m_grid->outline(1);
        QVERIFY(m_grid->isCollapsed(1));
        const QRect cell = m_grid->cellRect(1, 1);
        // 8 pixels from the left edge lies the button; the middle of the cell would only make it
        // current.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 8, cell.center().y()));
        QVERIFY(!m_grid->isCollapsed(1));
        QVERIFY(!m_grid->rowHidden(2));
        // The next group stays closed, so the button opens its own group only.
        QVERIFY(m_grid->isCollapsed(4));
    }
};

// Both classes are defined in this one file, and the moc output included at the end covers the two
// of them.
RAVSTAT_TEST(TestOutlineGridRules);
RAVSTAT_TEST(TestOutlineGridInput);
#include "tst_outlinegrid.moc"
