/*
 * Checks a sheet-like grid widget through its public calls, in two Qt Test classes. The first
 * builds grids that are not shown, writes to them and compares what is read back: texts, values,
 * types, sorting, sheets and exports. The second shows the grid in a window and sends mouse and
 * key events, then looks at the active cell, the selection, the editor and the signals. Helpers at
 * the top fill sample grids, deliver typed characters and read exported files. Cells are addressed
 * as (column, row) counted from 1, with row 0 and column 0 holding the headings, and a grid has to
 * be given its size before it is filled.
 */
#include "platform/grid/GridExport.h"
#include "platform/grid/SheetGrid.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// Three data columns (the middle one hidden) and three rows: a "|" inside a cell,
// a Chinese text, an empty cell and a number column with two places.
void fillSmallReport(SheetGrid &grid)
{
    // The size has to come first: texts written past the last column or row are dropped, as the
    // addressing test shows.
    grid.setMaxCols(3);
    grid.setMaxRows(3);
    grid.setText(1, 0, QStringLiteral("书名"));
    grid.setText(2, 0, QStringLiteral("隐藏"));
    grid.setText(3, 0, QStringLiteral("册数"));
    grid.setColHidden(2, true);
    // Makes column 3 show "12" as "12.00", which the export tests expect in their output. Row 2 of
    // that column gets no number and so stays empty rather than showing "0.00".
    grid.setNumberFormat(SheetRange::column(3), 2, -99999999.99, 99999999.99);
    const QString rows[3][3] = {
        {QStringLiteral("A|B"), QStringLiteral("x"), QStringLiteral("12")},
        {QStringLiteral("统计"), QStringLiteral("y"), QString()},
        {QString(), QStringLiteral("z"), QStringLiteral("3")},
    };
    // The table counts from 0 and the grid from 1, with row 0 taken by the headings. So rows[1][0]
    // lands in column 1, row 2.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(c + 1, r + 1, rows[r][c]);
}

// Typed characters as a keyboard without a key code for them delivers them.
void typeText(QWidget *widget, const QString &text)
{
    // One press and release goes out per UTF-16 unit, so a character outside the basic plane would
    // arrive as two separate events. sendEvent delivers synchronously, which is why the events may
    // live on the stack and why callers can check the result right after the call.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Texts handed to a grid column as a source.
class ListSource final : public SheetColumnSource
{
public:
    // Takes the list by value and moves it in, so the source owns its texts and does not depend on
    // the caller's list.
    explicit ListSource(QStringList texts) : m_texts(std::move(texts)) {}
    int size() const override { return int(m_texts.size()); }
    // The index counts from 0 while grid rows count from 1, so index 0 is the text of row 1.
    // QStringList::at does no growing or clamping: the caller has to stay below size().
    void text(int index, QString &text) const override { text = m_texts.at(index); }

private:
    QStringList m_texts;
};

// Four rows of three columns; column 2 written cell by cell or handed over as a source of
// five texts, one more than the grid has rows.
void fillWithColumnTwo(SheetGrid &grid, bool viaSource)
{
    grid.setMaxCols(3);
    grid.setMaxRows(4);
    // A plain text, a mixed one, an empty one and a numeric one, so that type changes, sorting and
    // value() have different kinds of content to deal with. The fifth text has no row to go to.
    const QStringList second = {QStringLiteral("b1"), QStringLiteral("图书 2"), QString(), QStringLiteral("12.5"),
                                QStringLiteral("beyond")};
    // Column 1 counts down from 4 to 1, so an ascending sort by it reverses the rows and moves the
    // texts of column 2 along.
    for (int r = 1; r <= 4; ++r) {
        grid.setText(1, r, QString::number(5 - r));
        grid.setText(3, r, QStringLiteral("c") + QString::number(r));
    }
    grid.setText(2, 0, QStringLiteral("heading"));
    if (viaSource) {
        // Written so that the source has something to replace: neither this text nor the bold cell
        // below may show through once the source is set, or the comparison with the other grid
        // fails.
        grid.setText(2, 1, QStringLiteral("replaced"));
        grid.setFontBold(SheetRange::cell(2, 2), true); // dropped by the source
        grid.setColumnSource(2, std::make_shared<ListSource>(second));
    } else {
        // Runs to 5 on purpose. Row 5 does not exist, so "beyond" is dropped here, just as the
        // source's surplus text must stay unseen.
        for (int r = 1; r <= 5; ++r)
            grid.setText(2, r, second.at(r - 1));
    }
}

// Returns the bytes as hex digits, so a failed comparison prints something readable whatever the
// encoding of the file. A file that cannot be opened gives the same empty string as an empty file,
// so callers compare with non-empty content.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
}

} // namespace

// Tests that need no visible window. The test functions build their own grids on the stack, so no
// cell content carries over from one to the next. The export writers are the exception: they are
// set through a free function and not on a grid, so the test that sets them also resets them. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestSheetGridRules : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the coordinate rules: headings can be written and read like cells, while positions
    // outside the grid are ignored on writing and read as empty text or 0.
    void addressing()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(2);
        grid.setText(0, 0, QStringLiteral("2"));        // the corner
        grid.setText(1, 0, QStringLiteral("书名"));     // a heading
        grid.setText(0, 1, QStringLiteral("甲"));       // a row heading
        grid.setText(2, 2, QStringLiteral("last"));
        grid.setText(3, 1, QStringLiteral("beyond")); // past the last column
        grid.setText(1, 3, QStringLiteral("beyond")); // past the last row
        grid.setValue(3, 3, 5);
        // The three writes past the edge must not have made the grid grow.
        QCOMPARE(grid.maxCols(), 2);
        QCOMPARE(grid.maxRows(), 2);
        QCOMPARE(grid.getText(0, 0), QStringLiteral("2"));
        QCOMPARE(grid.getText(1, 0), QStringLiteral("书名"));
        QCOMPARE(grid.getText(0, 1), QStringLiteral("甲"));
        QCOMPARE(grid.getText(0, 2), QString()); // the drawn row number is no text
        QCOMPARE(grid.getText(2, 2), QStringLiteral("last"));
        QCOMPARE(grid.getText(3, 1), QString());
        QCOMPARE(grid.getText(1, 3), QString());
        QCOMPARE(grid.getText(-1, 1), QString());
        QCOMPARE(grid.value(3, 3), 0.0);

        // setCol and setRow place a cursor that text() and the one-argument setText use. It is
        // separate from the active cell the user sees.
        grid.setCol(2);
        grid.setRow(2);
        QCOMPARE(grid.text(), QStringLiteral("last"));
        grid.setText(QStringLiteral("via cursor"));
        QCOMPARE(grid.getText(2, 2), QStringLiteral("via cursor"));
        QCOMPARE(grid.activeCol(), 1); // the cursor does not move the active cell
        QCOMPARE(grid.activeRow(), 1);
    }

    // Shrinks a grid and grows it back to the old size, to tell what is forgotten with the removed
    // cells from what belongs to a column that stayed.
    void shrinkingDiscards()
    {
        SheetGrid grid;
        grid.setMaxCols(3);
        grid.setMaxRows(4);
        grid.setNumberFormat(SheetRange::column(2), 2, -100, 100); // column-level: kept
        grid.setFontBold(SheetRange::cell(1, 4), true);            // cell-level: discarded
        grid.setText(1, 4, QStringLiteral("old"));
        grid.setText(3, 0, QStringLiteral("heading 3"));
        grid.setColWidth(3, 20);
        grid.setColHidden(3, true);
        // The span starts in row 3, so cutting the grid to two rows has to remove it. A span that
        // survived would reach into rows that no longer exist.
        grid.spanCells(1, 3, 2, 2);
        grid.setRowSelected(4, true);
        grid.setRowSelected(1, true);

        grid.setMaxRows(2);
        grid.setMaxCols(2);
        // Rows 1 and 4 were selected. Row 4 has gone, so the count must drop to 1 instead of still
        // including a removed row.
        QCOMPARE(grid.selectedRowCount(), 1);
        grid.setMaxRows(4);
        grid.setMaxCols(3);
        QCOMPARE(grid.getText(1, 4), QString());
        QCOMPARE(grid.sheetModel(1)->fontBold(1, 4), false);
        QCOMPARE(grid.cellType(2, 4), SheetCellType::Number);
        // Shows that the two decimal places came through the shrinking as well as the type: 1.5
        // reads "1.50" in a row that was created anew.
        grid.setValue(2, 4, 1.5);
        QCOMPARE(grid.getText(2, 4), QStringLiteral("1.50"));
        // Column 3 itself was removed, so its heading, hidden flag and width must be back at their
        // defaults, unlike the settings of column 2.
        QCOMPARE(grid.getText(3, 0), QString());
        QCOMPARE(grid.colHidden(3), false);
        QCOMPARE(grid.colWidth(3), SheetGridModel::DefaultColWidth);
        QCOMPARE(grid.isRowSelected(4), false);
        QVERIFY(grid.sheetModel(1)->spans().empty());

        // "set the row count to 0, then to n" empties the grid but keeps the headings
        grid.setText(1, 0, QStringLiteral("书名"));
        grid.setText(1, 1, QStringLiteral("data"));
        grid.setMaxRows(0);
        // Row 1 was still selected until now. With no rows left the selection has to be empty too.
        QCOMPARE(grid.selectedRowCount(), 0);
        grid.setMaxRows(1);
        QCOMPARE(grid.getText(1, 1), QString());
        QCOMPARE(grid.getText(1, 0), QStringLiteral("书名"));
    }

    void displayText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("input"); // "=n" writes the value n, otherwise the text
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        // The enumerators are stored as plain integers in the test rows, and the switch in
        // displayText() uses those numbers: Number2 is 1 and Text is 5. Reordering them here means
        // changing the switch as well.
        enum { General, Number2, Number0, Percent2, Check, Text };
        // The shown text and the stored value are given separately because they may differ. 12.345
        // with two places reads "12.35" but keeps its value, and 12.5 without places reads "13",
        // so a half is rounded up and not to the even neighbour. In a percent cell 0.25 and "25%"
        // are the same value. In a general cell "12abc" keeps its text while its value is the
        // leading 12.
        const struct
        {
            const char *name;
            int type;
            const char *input;
            const char *shown;
            double value;
        } cases[] = {
            {"general keeps the text", General, "12abc", "12abc", 12},
            {"general value as CStr", General, "=12.5", "12.5", 12.5},
            {"general value without trailing zeros", General, "=3", "3", 3},
            {"number rounds for display, keeps the value", Number2, "=12.345", "12.35", 12.345},
            {"number from text with blanks", Number2, " 7 ", "7.00", 7},
            {"number negative", Number2, "=-15", "-15.00", -15},
            {"number without decimals", Number0, "=12.5", "13", 12.5},
            {"number from a non-number is empty", Number2, "abc", "", 0},
            {"number from empty text is empty", Number2, "", "", 0},
            {"percent from the fraction", Percent2, "=0.25", "25.00%", 0.25},
            {"percent plain text is the fraction", Percent2, "0.25", "25.00%", 0.25},
            {"percent text with sign is a percentage", Percent2, "25%", "25.00%", 0.25},
            {"percent of a whole", Percent2, "=1", "100.00%", 1},
            {"percent zero", Percent2, "=0", "0.00%", 0},
            {"check ticked by 1", Check, "1", "1", 1},
            {"check ticked by any number", Check, "=5", "1", 1},
            {"check unticked by 0", Check, "0", "0", 0},
            {"check never set", Check, "", "", 0},
            {"text keeps a dash", Text, "-", "-", 0},
        };
        // The literals are UTF-8 and are converted here. The order of the values must match the
        // order of the addColumn calls above.
        for (const auto &c : cases)
            QTest::newRow(c.name) << c.type << QString::fromUtf8(c.input) << QString::fromUtf8(c.shown) << c.value;
    }
    void displayText()
    {
        QFETCH(int, type);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(double, value);
        SheetGrid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(1);
        const SheetRange cell = SheetRange::cell(1, 1);
        // The format is set on the empty cell before the content is written, so these rows test
        // how a typed cell takes its input. Changing the type of a filled cell is tested
        // separately below.
        switch (type) {
        case 1: grid.setNumberFormat(cell, 2, -99999999.99, 99999999.99); break;
        case 2: grid.setNumberFormat(cell, 0, -99999999, 99999999); break;
        case 3: grid.setPercentFormat(cell, 2); break;
        case 4: grid.setCheckBoxType(cell); break;
        case 5: grid.setTextType(cell); break;
        default: break;
        }
        // The leading "=" is this test's own mark and not a formula: "=0.25" becomes setValue with
        // 0.25, whereas "0.25" goes through setText and has to be read by the cell type.
        if (input.startsWith(u'='))
            grid.setValue(1, 1, input.mid(1).toDouble());
        else
            grid.setText(1, 1, input);
        QCOMPARE(grid.getText(1, 1), shown);
        // Checked after the text on purpose: rounding for display must not change the number held
        // by the cell.
        QCOMPARE(grid.value(1, 1), value);
    }

    void typeChangeKeepsWhatFits_data()
    {
        QTest::addColumn<QString>("text");
        // Target type: 0 is a number with two places, 1 is text and 2 is percent with two places.
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("shown");
        QTest::newRow("numeric text becomes a number") << QStringLiteral("12.5") << 0 << QStringLiteral("12.50");
        QTest::newRow("other text leaves the number cell empty") << QStringLiteral("无") << 0 << QString();
        QTest::newRow("number becomes its text") << QStringLiteral("=0.25") << 1 << QStringLiteral("0.25");
        QTest::newRow("number keeps its value as percent") << QStringLiteral("=0.25") << 2 << QStringLiteral("25.00%");
    }
    void typeChangeKeepsWhatFits()
    {
        QFETCH(QString, text);
        QFETCH(int, to);
        QFETCH(QString, shown);
        SheetGrid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(1);
        if (text.startsWith(u'=')) {
            // The cell becomes a number cell first, so that it holds a number when the type
            // changes. Without this the "=" rows would start from a general cell.
            grid.setNumberFormat(SheetRange::cell(1, 1), 2, -10, 10);
            grid.setValue(1, 1, text.mid(1).toDouble());
        } else {
            grid.setText(1, 1, text);
        }
        // The number case formats the whole column and the other two the single cell. Either way
        // the content already in the cell has to be converted, for example "12.5" to "12.50".
        if (to == 0)
            grid.setNumberFormat(SheetRange::column(1), 2, -100, 100);
        else if (to == 1)
            grid.setTextType(SheetRange::cell(1, 1));
        else
            grid.setPercentFormat(SheetRange::cell(1, 1), 2);
        QCOMPARE(grid.getText(1, 1), shown);
    }

    // Settings made on a column apply to rows added later, and between a column and a cell setting
    // the later one counts.
    void columnLevelSettings()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(1);
        grid.setNumberFormat(SheetRange::column(2), 2, -1e8, 1e8);
        grid.setHAlign(SheetRange::column(2), HAlign::Center);
        // The format was set with one row present. One row is now appended and one inserted in
        // front, so the loop below covers old, appended and inserted rows alike.
        grid.setMaxRows(grid.maxRows() + 1); // "add a row"
        grid.insertRows(1, 1);
        for (int row = 1; row <= 3; ++row) {
            grid.setValue(2, row, row);
            QCOMPARE(grid.getText(2, row), QString::number(row) + QStringLiteral(".00"));
            // The mask takes out the vertical flags, which this test leaves open.
            QCOMPARE(grid.sheetModel(1)->alignment(2, row) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        // a cell-level setting overrides the column, a later column-level one wins again
        grid.setTextType(SheetRange::cell(2, 2));
        grid.setText(2, 2, QStringLiteral("-"));
        QCOMPARE(grid.getText(2, 2), QStringLiteral("-"));
        QCOMPARE(grid.cellType(2, 1), SheetCellType::Number);
        // The column setting replaces the text type that cell (2, 2) was given. The numbers stay
        // as they are: row 3 holds 3, which reads "300.00%" as a percentage.
        grid.setPercentFormat(SheetRange::column(2), 2);
        QCOMPARE(grid.cellType(2, 2), SheetCellType::Percent);
        QCOMPARE(grid.getText(2, 3), QStringLiteral("300.00%"));
        // colours: an unset cell reads the drawn colour
        grid.setForeColor(SheetRange::row(1), QColor(255, 0, 0));
        // Row 1 was coloured and row 2 was not, so row 2 has to answer with the palette colour it
        // is drawn in and not with an invalid colour.
        QCOMPARE(grid.foreColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(grid.foreColor(1, 2), grid.palette().color(QPalette::Text));
        QCOMPARE(grid.backColor(1, 2), grid.palette().color(QPalette::Base));
        // header cells take no formatting
        grid.setFontBold(SheetRange::block(0, 0, 2, 3), true);
        // The block started at (0, 0) and so covered the headings as well. Its data cells turn
        // bold and the heading cells in it are passed over.
        QCOMPARE(grid.sheetModel(1)->fontBold(0, 0), false);
        QCOMPARE(grid.sheetModel(1)->fontBold(2, 3), true);
    }

    // The entries are given as one tab-separated string and counted from 0. An index of -1 stands
    // for no matching entry.
    void comboCells()
    {
        SheetGrid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(2);
        grid.setComboBoxType(SheetRange::column(1), QStringLiteral("全部\t中文\t西文"), false);
        QCOMPARE(grid.comboCount(1, 2), 3);
        QCOMPARE(grid.comboIndex(1, 1), -1);
        // Index 2 is the third entry, and choosing it is the same as writing its text into the
        // cell.
        grid.setComboIndex(1, 1, 2);
        QCOMPARE(grid.getText(1, 1), QStringLiteral("西文"));
        grid.setText(1, 2, QStringLiteral("中文"));
        QCOMPARE(grid.comboIndex(1, 2), 1);
        // A text outside the list is kept as it is and not refused. The index then reads -1 even
        // though the cell is not empty.
        grid.setText(1, 2, QStringLiteral("日文"));
        QCOMPARE(grid.comboIndex(1, 2), -1);
        QCOMPARE(grid.getText(1, 2), QStringLiteral("日文"));
        // Setting -1 empties the cell, so the foreign text must be gone afterwards.
        grid.setComboIndex(1, 2, -1);
        QCOMPARE(grid.getText(1, 2), QString());
    }

    void sorting_data()
    {
        // Row tags run from "a" for row 1, so the expected string names the old rows in their new
        // order. The keys 10, 9 and -1 sort to -1, 9, 10, which is "cba".
        QTest::addColumn<QStringList>("keys"); // "n:" prefix: a number cell holding the value
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("sorted"); // the row tags in their new order
        QTest::newRow("numbers by value") << QStringList{u"n:10"_qs, u"n:9"_qs, u"n:-1"_qs} << 1 << u"cba"_qs;
        QTest::newRow("numbers descending") << QStringList{u"n:10"_qs, u"n:9"_qs, u"n:100"_qs} << 2 << u"cab"_qs;
        QTest::newRow("texts by code unit") << QStringList{u"b"_qs, u"B"_qs, u"中"_qs} << 1 << u"bac"_qs;
        // Without a number type the texts are compared character by character: "10" is a prefix of
        // "100", and both come before "9". Hence rows 1, 3, 2, or "acb".
        QTest::newRow("number texts compare as texts") << QStringList{u"10"_qs, u"9"_qs, u"100"_qs} << 1 << u"acb"_qs;
        QTest::newRow("stable for equal keys") << QStringList{u"x"_qs, u"a"_qs, u"x"_qs, u"a"_qs} << 1 << u"bdac"_qs;
        // Descending order is not the ascending result read backwards. Both "x" rows keep their
        // order a, c and both "a" rows theirs, b, d, which gives "acbd". Reversing "bdac" would
        // give "cadb".
        QTest::newRow("stable descending") << QStringList{u"x"_qs, u"a"_qs, u"x"_qs, u"a"_qs} << 2 << u"acbd"_qs;
        QTest::newRow("empty first ascending") << QStringList{u"b"_qs, QString(), u"a"_qs} << 1 << u"bca"_qs;
        QTest::newRow("empty last descending") << QStringList{u"b"_qs, QString(), u"a"_qs} << 2 << u"acb"_qs;
        QTest::newRow("empty number cell first") << QStringList{u"n:5"_qs, u"n:"_qs, u"n:1"_qs} << 1 << u"bca"_qs;
    }
    void sorting()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, order);
        QFETCH(QString, sorted);
        SheetGrid grid;
        grid.setMaxCols(3);
        grid.setMaxRows(int(keys.size()));
        for (int r = 1; r <= keys.size(); ++r) {
            const QString &k = keys[r - 1];
            // The format has to be set before the text so that the key is stored as a number. A
            // bare "n:" leaves an empty text and so yields an empty number cell.
            if (k.startsWith(u"n:")) {
                grid.setNumberFormat(SheetRange::cell(3, r), 0, -1000, 1000);
                grid.setText(3, r, k.mid(2));
            } else {
                grid.setText(3, r, k);
            }
            grid.setText(1, r, QString(QChar(u'a' + r - 1))); // the row's tag
            grid.setText(0, r, QString::number(r));           // row headings stay
        }
        // the key (column 3) lies outside the sorted block of columns 1 to 2
        grid.sortRows(SheetRange::block(1, 1, 2, grid.maxRows()), 3, SortOrder(order));
        // Column 1 lies inside the sorted block, so reading its tags from top to bottom spells out
        // the order the sort produced.
        QString tags;
        for (int r = 1; r <= grid.maxRows(); ++r)
            tags += grid.getText(1, r);
        QCOMPARE(tags, sorted);
        // Column 0 was not in the block, so the row headings must stay where they are while the
        // data moves.
        QCOMPARE(grid.getText(0, 1), QStringLiteral("1"));
        QCOMPARE(grid.lastSortOrder(), SortOrder(order));
    }

    // Moving a row must carry its values and formatting, not just its texts. The shares 0.5, 0.125
    // and 1 sort downwards to 1, 0.5 and 0.125.
    void wholeRowSortMovesTypedCells()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(3);
        // A grid that has not been sorted yet already reports ascending.
        QCOMPARE(grid.lastSortOrder(), SortOrder::Ascending);
        grid.setPercentFormat(SheetRange::column(2), 2);
        const double shares[] = {0.5, 0.125, 1};
        for (int r = 1; r <= 3; ++r) {
            grid.setText(1, r, QString::number(r));
            grid.setValue(2, r, shares[r - 1]);
        }
        grid.setBackColor(SheetRange::cell(2, 3), QColor(1, 2, 3));
        grid.sortRows(SheetRange::block(1, 1, 2, 3), 2, SortOrder::Descending);
        QCOMPARE(grid.getText(1, 1), QStringLiteral("3"));
        QCOMPARE(grid.getText(2, 1), QStringLiteral("100.00%"));
        // The colour was set on row 3, which held the largest share, so it has to arrive in row 1
        // together with that value.
        QCOMPARE(grid.backColor(2, 1), QColor(1, 2, 3));
        QCOMPARE(grid.getText(2, 3), QStringLiteral("12.50%"));
        QCOMPARE(grid.value(2, 3), 0.125);
    }

    // Texts, headings, widths and spans must shift together. A cell's text is its column times ten
    // plus its row, so "12" can be recognised as old column 1, row 2 wherever it ends up.
    void insertAndDelete()
    {
        SheetGrid grid;
        grid.setMaxCols(4);
        grid.setMaxRows(4);
        for (int c = 1; c <= 4; ++c) {
            grid.setText(c, 0, QStringLiteral("h") + QString::number(c));
            // The width equals the column number, so a width read after deleting columns tells
            // which column it came from.
            grid.setColWidth(c, c);
            for (int r = 1; r <= 4; ++r)
                grid.setText(c, r, QString::number(c * 10 + r));
        }
        grid.spanCells(1, 4, 2, 1);
        grid.insertRows(2, 2);
        QCOMPARE(grid.maxRows(), 6);
        QCOMPARE(grid.getText(1, 2), QString());
        QCOMPARE(grid.getText(1, 4), QStringLiteral("12"));
        // Two rows went in above the span, so its start has to move from row 4 to row 6. If it
        // stayed, it would cover other cells.
        QCOMPARE(grid.sheetModel(1)->spans().front().row, 6);

        grid.deleteRows(5, 2); // the span goes with its row
        QCOMPARE(grid.maxRows(), 4);
        QCOMPARE(grid.getText(1, 4), QStringLiteral("12"));
        QVERIFY(grid.sheetModel(1)->spans().empty());

        // Removes columns 2 and 3, so old column 4 becomes column 2 and brings along its heading
        // "h4", its width 4 and its cell "41".
        grid.deleteCols(2, 2);
        QCOMPARE(grid.maxCols(), 2);
        QCOMPARE(grid.getText(2, 0), QStringLiteral("h4"));
        QCOMPARE(grid.colWidth(2), 4.0);
        QCOMPARE(grid.getText(2, 1), QStringLiteral("41"));
        grid.deleteRows(9, 1); // outside: nothing happens
        QCOMPARE(grid.maxRows(), 4);
    }

    // Clearing removes contents and leaves formats alone, and it reaches the headings when the
    // range names row 0.
    void clearTextKeepsTypes()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(2);
        grid.setText(1, 0, QStringLiteral("heading"));
        grid.setNumberFormat(SheetRange::cell(2, 2), 1, 0, 10);
        grid.setValue(2, 2, 3);
        grid.setText(1, 1, QStringLiteral("a"));
        grid.clearText(SheetRange::all());
        QCOMPARE(grid.getText(1, 1), QString());
        QCOMPARE(grid.getText(2, 2), QString());
        QCOMPARE(grid.getText(1, 0), QStringLiteral("heading")); // the data only
        // Writing 4 afterwards reads "4.0", which shows that the number type and its single
        // decimal place outlived the clearing.
        grid.setValue(2, 2, 4);
        QCOMPARE(grid.getText(2, 2), QStringLiteral("4.0"));
        // SheetRange::all() covered the data area alone. A block that names row 0 explicitly does
        // empty the headings.
        grid.clearText(SheetRange::block(0, 0, 2, 0));
        QCOMPARE(grid.getText(1, 0), QString());
    }

    // Two sheet numbers have to be kept apart here: setSheet chooses the sheet that later calls
    // address, setActiveSheet the one that is displayed.
    void sheets()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setText(1, 0, QStringLiteral("分类"));
        grid.setColWidth(2, 15);
        grid.setPercentFormat(SheetRange::column(2), 2);
        // The added sheets take over the columns, headings, widths and column formats that are
        // present at this moment, which is why those were set beforehand.
        grid.setSheetCount(3);
        QCOMPARE(grid.sheetName(2), QStringLiteral("Sheet2"));
        grid.setSheet(3);
        QCOMPARE(grid.maxRows(), 0);
        QCOMPARE(grid.maxCols(), 2);
        QCOMPARE(grid.getText(1, 0), QStringLiteral("分类"));
        QCOMPARE(grid.colWidth(2), 15.0);
        grid.setMaxRows(1);
        grid.setValue(2, 1, 0.5);
        QCOMPARE(grid.getText(2, 1), QStringLiteral("50.00%"));
        QCOMPARE(grid.activeSheet(), 1); // adding sheets keeps the displayed sheet
        grid.setSheet(1);
        // The row was added while sheet 3 was addressed, so sheet 1 must still have none. After
        // the copying the sheets are independent.
        QCOMPARE(grid.maxRows(), 0);

        grid.setActiveSheet(3);
        grid.setSheetCount(2); // the displayed sheet goes: sheet 1 is displayed
        QCOMPARE(grid.activeSheet(), 1);
        grid.setSheetCount(1);
        grid.setSheetName(1, QStringLiteral("Sheet1"));
        QCOMPARE(grid.sheetName(1), QStringLiteral("Sheet1"));
        QCOMPARE(grid.sheetCount(), 1);
    }

    // While redrawing is off the model changes without signalling, and switching it on again sends
    // a single reset in place of the many changes held back.
    void redrawSwitch()
    {
        SheetGrid grid;
        grid.setMaxCols(3);
        // The spies look at the model and not at the grid, because the model's signals are what
        // makes an attached view update.
        QSignalSpy changed(grid.sheetModel(1), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(grid.sheetModel(1), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(grid.sheetModel(1), &QAbstractItemModel::modelReset);
        grid.setRedraw(false);
        for (int r = 1; r <= 100; ++r) {
            grid.setMaxRows(grid.maxRows() + 1);
            grid.setText(1, r, QString::number(r));
        }
        // Switching off twice needs just one switching on. If the calls were counted, the next
        // setRedraw(true) would not produce the reset.
        grid.setRedraw(false); // no nesting
        QCOMPARE(changed.count(), 0);
        QCOMPARE(inserted.count(), 0);
        grid.setRedraw(true);
        QCOMPARE(reset.count(), 1);
        // Redrawing is already on, so this call has nothing to announce and the number of resets
        // stays at 1.
        grid.setRedraw(true);
        QCOMPARE(reset.count(), 1);
        grid.setText(1, 1, QStringLiteral("live"));
        QCOMPARE(changed.count(), 1);
        // The text was written while signals were off, so this shows that the data itself was
        // stored at once.
        QCOMPARE(grid.getText(1, 100), QStringLiteral("100"));
    }

    // Widths depend on the fonts of the machine, so the measurements are compared with one another
    // and not with fixed numbers.
    void widestText()
    {
        SheetGrid grid;
        grid.setMaxCols(3);
        grid.setMaxRows(3);
        QCOMPARE(grid.widestTextWidth(1), 0.0);
        grid.setText(1, 0, QStringLiteral("a very long heading that is not measured"));
        grid.setText(1, 1, QStringLiteral("图书"));
        const double two = grid.widestTextWidth(1);
        grid.setText(1, 2, QStringLiteral("图书馆藏"));
        const double four = grid.widestTextWidth(1);
        QVERIFY(two > 0);
        QVERIFY(four > two);
        grid.setRowHidden(2, true); // hidden rows count
        // Row 2 holds the widest text of the column. Leaving out hidden rows would bring the
        // result back down to the width of two characters.
        QCOMPARE(grid.widestTextWidth(1), four);
        grid.setText(2, 1, QStringLiteral("图书馆藏"));
        grid.setFontBold(SheetRange::cell(2, 1), true);
        QVERIFY(grid.widestTextWidth(2) >= four);
        grid.setNumberFormat(SheetRange::column(3), 2, 0, 1e8);
        grid.setValue(3, 1, 1);
        grid.setValue(3, 2, 12345.678);
        // The measured text must be the one shown, with its two decimal places. Half the width of
        // column 1 is a loose lower bound that holds for ordinary fonts.
        QVERIFY(grid.widestTextWidth(3) > grid.widestTextWidth(1) / 2);
        QVERIFY(grid.widestTextWidth(0) > 0); // the drawn row numbers
        grid.setText(1, 3, QStringLiteral("ab图书馆藏")); // plain characters, then others
        QVERIFY(grid.widestTextWidth(1) > four);
        // two decimals, rounded up
        const double w = grid.widestTextWidth(1);
        // Rounding to two places changes nothing, so the width carries no further decimals.
        QCOMPARE(std::round(w * 100) / 100, w);
        // Both conversions agree on 120 twips per width unit: 1800 / 120 is 15, and 5.75 * 120 is
        // 690.
        QCOMPARE(grid.twipsToColWidth(1800), 15.0);
        QCOMPARE(grid.colWidthToTwips(5.75), 690);
    }

    // A column read from a source behaves as the same texts written cell by cell, whatever
    // is done to the grid afterwards.
    void columnSourceReadsAsWritten_data()
    {
        // The test data is a function to run, so one table row can hold a whole sequence of calls.
        // The comparison runs it on both grids.
        QTest::addColumn<std::function<void(SheetGrid &)>>("change");
        using Change = std::function<void(SheetGrid &)>;
        QTest::newRow("as handed over") << Change([](SheetGrid &) {});
        QTest::newRow("one cell written") << Change([](SheetGrid &g) { g.setText(2, 3, QStringLiteral("new")); });
        QTest::newRow("a value written") << Change([](SheetGrid &g) { g.setValue(2, 1, 7.25); });
        QTest::newRow("a later column written") << Change([](SheetGrid &g) { g.setText(3, 2, QStringLiteral("z")); });
        QTest::newRow("cell made bold") << Change([](SheetGrid &g) { g.setFontBold(SheetRange::cell(2, 3), true); });
        QTest::newRow("column made bold") << Change([](SheetGrid &g) { g.setFontBold(SheetRange::column(2), true); });
        // Texts that are not numbers, such as "b1", leave a number cell empty, while "12.5" stays
        // readable. A sourced column has to be converted in the same way.
        QTest::newRow("number column") << Change([](SheetGrid &g) { g.setNumberFormat(SheetRange::column(2), 1, -1e6, 1e6); });
        QTest::newRow("rows inserted") << Change([](SheetGrid &g) { g.insertRows(2, 1); });
        QTest::newRow("rows deleted") << Change([](SheetGrid &g) { g.deleteRows(1, 2); });
        // Column 2 becomes column 1, so the source has to move with its column and not stay tied
        // to the number it was set for.
        QTest::newRow("column before deleted") << Change([](SheetGrid &g) { g.deleteCols(1, 1); });
        // By code unit and downwards, the texts give the old rows 2, 1, 4, 3: the Chinese text,
        // "b1", "12.5" and the empty one.
        QTest::newRow("sorted by it") << Change([](SheetGrid &g) { g.sortRows(SheetRange::all(), 2, SortOrder::Descending); });
        QTest::newRow("sorted by another") << Change([](SheetGrid &g) { g.sortRows(SheetRange::all(), 1, SortOrder::Ascending); });
        QTest::newRow("block cleared") << Change([](SheetGrid &g) { g.clearText(SheetRange::block(1, 2, 3, 3)); });
        // Row 5 now exists and the source has a fifth text for it. It must still read empty,
        // because the written grid dropped "beyond" when there was no such row.
        QTest::newRow("grown") << Change([](SheetGrid &g) { g.setMaxRows(6); });
        // Rows 3 and 4 are cut off and come back empty in the written grid. The source still holds
        // their texts, so the sourced grid must not simply read them again.
        QTest::newRow("shrunk and grown") << Change([](SheetGrid &g) {
            g.setMaxRows(2);
            g.setMaxRows(5);
        });
        // Both grids are given the shorter source, so nothing of the way column 2 was filled
        // before may remain. Rows 2 to 4 have no text in it.
        QTest::newRow("fewer texts handed over") << Change([](SheetGrid &g) {
            g.setColumnSource(2, std::make_shared<ListSource>(QStringList{QStringLiteral("x1")}));
            g.setText(2, 1, QStringLiteral("x1")); // what the grid written cell by cell is given
        });
    }
    void columnSourceReadsAsWritten()
    {
        QFETCH(std::function<void(SheetGrid &)>, change);
        SheetGrid written;
        SheetGrid sourced;
        fillWithColumnTwo(written, false);
        fillWithColumnTwo(sourced, true);
        change(written);
        change(sourced);
        QCOMPARE(sourced.maxRows(), written.maxRows());
        QCOMPARE(sourced.maxCols(), written.maxCols());
        // The two models are compared as well as the grids, since a view reads its cells through
        // the model.
        const SheetGridModel &model = *sourced.sheetModel(1);
        const SheetGridModel &expected = *written.sheetModel(1);
        // Starts at 0 in both directions so that the headings are compared too. The bounds come
        // from the written grid, which is why the sizes are checked first.
        for (int c = 0; c <= written.maxCols(); ++c) {
            for (int r = 0; r <= written.maxRows(); ++r) {
                // Names the failing cell as "column,row" in the message, for example "2,3".
                // Without it a failure inside the loops would not say where it happened.
                const QByteArray where = QByteArray::number(c) + ',' + QByteArray::number(r);
                QVERIFY2(sourced.getText(c, r) == written.getText(c, r), where.constData());
                QVERIFY2(sourced.value(c, r) == written.value(c, r), where.constData());
                QVERIFY2(model.fontBold(c, r) == expected.fontBold(c, r), where.constData());
                // index() takes the row first and the column second, the other way round from the
                // grid's own calls.
                QVERIFY2(model.data(model.index(r, c)) == expected.data(expected.index(r, c)), where.constData());
            }
            // Measures the whole column, so the texts still held by the source have to count as
            // well.
            QCOMPARE(sourced.widestTextWidth(c), written.widestTextWidth(c));
        }
    }

    // Compares exported files byte by byte. Cells are written as they are shown, so the number 12
    // appears as "12.00".
    void textExport()
    {
        QTemporaryDir dir;
        SheetGrid grid;
        fillSmallReport(grid);
        const QString file = dir.filePath(QStringLiteral("kind1.txt"));
        // The "|" in "A|B" is written as it stands, although it is the separator as well. A reader
        // of such a file would see three fields in that line.
        QVERIFY(grid.exportToTextFile(file, QString(), QStringLiteral("|"), QString(), 8, dir.filePath(u"log"_qs)));
        // 书名|册数 CR LF, A|B|12.00 CR LF, 统计| CR LF, |3.00 CR LF in GBK; the hidden column is left out
        const QByteArray expected = QByteArray("\xCA\xE9\xC3\xFB|\xB2\xE1\xCA\xFD\r\n"
                                               "A|B|12.00\r\n"
                                               "\xCD\xB3\xBC\xC6|\r\n"
                                               "|3.00\r\n");
        QCOMPARE(readFile(file), QString::fromLatin1(expected.toHex()));
        // A successful export leaves no log file behind.
        QVERIFY(!QFile::exists(dir.filePath(u"log"_qs)));

        QVERIFY(grid.exportToTextFile(file, u"\""_qs, u"\t"_qs, u"\r\n"_qs, 13, QString()));
        // Empty cells still get their pair of quotes. When editing these literals, mind that a \x
        // escape takes in the hex digits that follow it, so a letter from A to F right behind one
        // needs a new literal.
        const QByteArray quoted = QByteArray("\"\xCA\xE9\xC3\xFB\"\t\"\xB2\xE1\xCA\xFD\"\r\n"
                                             "\"A|B\"\t\"12.00\"\r\n"
                                             "\"\xCD\xB3\xBC\xC6\"\t\"\"\r\n"
                                             "\"\"\t\"3.00\"\r\n");
        QCOMPARE(readFile(file), QString::fromLatin1(quoted.toHex()));

        // This character has no GBK code and comes out as a question mark. The export still
        // reports success.
        grid.setText(1, 1, QStringLiteral("\U0001F600"));
        QVERIFY(grid.exportToTextFile(file, QString(), u"|"_qs, u"\n"_qs, 8, QString()));
        QVERIFY(readFile(file).contains(QString::fromLatin1(QByteArray("?|12.00\n").toHex())));

        // The folder does not exist, so the file cannot be created and the call has to return
        // false.
        QVERIFY(!grid.exportToTextFile(dir.filePath(u"missing/folder/x.txt"_qs), QString(), u"|"_qs, QString(), 8, QString()));
    }

    void excelAndXmlGoThroughTheWriters()
    {
        QTemporaryDir dir;
        SheetGrid grid;
        fillSmallReport(grid);
        // Without writers both exports have to report failure, because the grid passes the table
        // on to the writer functions.
        setGridFileWriters({});
        QVERIFY(!grid.exportToExcel(dir.filePath(u"a.xls"_qs), u"ExpA"_qs, QString()));
        QVERIFY(!grid.exportToXml(dir.filePath(u"a.xml"_qs), u"aa"_qs, u"bb"_qs, 0, QString()));

        QStringList seen;
        GridFileWriters writers;
        // The writers record what they are given in seen, which they hold by reference. They
        // therefore have to be removed again before this function returns.
        writers.workbook = [&seen](const QString &, const QList<const GridExportTable *> &sheets) {
            for (const GridExportTable *t : sheets) {
                QStringList rows;
                for (int r = 0; r < t->rowCount(); ++r) {
                    QStringList cells;
                    // The hidden column is handed over and marked as hidden, here by parentheses,
                    // so the writer can decide what to do with it. The text export leaves it out
                    // instead.
                    for (int c = 0; c < t->columnCount(); ++c)
                        cells << (t->columnHidden(c) ? u"(" + t->text(r, c) + u")" : t->text(r, c));
                    rows << cells.join(u',');
                }
                seen << t->name() + u":" + rows.join(u';');
            }
            return true;
        };
        writers.xml = [&seen](const QString &, const GridExportTable &t, const QString &root, const QString &row, int) {
            seen << root + u"/" + row + u"/" + t.columnHeading(0) + u"=" + t.text(0, 0);
            return true;
        };
        setGridFileWriters(writers);
        QVERIFY(grid.exportToExcel(dir.filePath(u"a.xls"_qs), u"ExpA"_qs, QString()));
        // The new sheet takes over headings and column settings but no rows, so the book shows it
        // below as a single heading line.
        grid.setSheetCount(2);
        grid.setSheetName(2, u"第二页"_qs);
        QVERIFY(grid.exportExcelBook(dir.filePath(u"b.xls"_qs), QString()));
        QVERIFY(grid.exportToXml(dir.filePath(u"a.xml"_qs), u"aa"_qs, u"bb"_qs, 0, QString()));
        // Puts back the empty writers, so later exports do not write into a list that is gone.
        setGridFileWriters({});
        // The single-sheet export starts with the data, whereas the book export passes the
        // headings as its first row. The extra parentheses keep the preprocessor from splitting
        // the list at its commas.
        QCOMPARE(seen, (QStringList{
                           u"ExpA:A|B,(x),12.00;统计,(y),;,(z),3.00"_qs,
                           u"Sheet1:书名,(隐藏),册数;A|B,(x),12.00;统计,(y),;,(z),3.00"_qs,
                           u"第二页:书名,(隐藏),册数"_qs,
                           u"aa/bb/书名=A|B"_qs,
                       }));
    }

    // The grid's signals report what the user does. Code that fills a grid can therefore connect
    // first without its own writes coming back as events.
    void codeWritesRaiseNoEvents()
    {
        SheetGrid grid;
        QSignalSpy clicked(&grid, &SheetGrid::clicked);
        QSignalSpy changed(&grid, &SheetGrid::cellChanged);
        QSignalSpy selection(&grid, &SheetGrid::selectionChanged);
        QSignalSpy sheet(&grid, &SheetGrid::displayedSheetChanged);
        grid.setOperationMode(SheetOperationMode::SingleSelect);
        grid.setMaxCols(2);
        grid.setMaxRows(3);
        grid.setCheckBoxType(SheetRange::column(1));
        grid.setText(1, 1, u"1"_qs);
        grid.setActiveCell(2, 3);
        grid.setRowSelected(1, true);
        grid.sortRows(SheetRange::all(), 1, SortOrder::Descending);
        grid.setSheetCount(2);
        grid.setActiveSheet(2);
        // Counts cannot be negative, so a sum of 0 means that none of the four signals was sent.
        QCOMPARE(clicked.count() + changed.count() + selection.count() + sheet.count(), 0);
    }
};

// Tests that need a window on screen, because they send events to the grid's viewport. Qt Test
// calls init() and cleanup() around the test functions and around the single rows of a data-driven
// one, so they start with a fresh grid of three columns and five rows and with cell (1, 1) active.
class TestSheetGridInput : public QObject
{
    Q_OBJECT

private:
    // Owns the window and, through Qt's parent relation, the grid and the line edit in its layout.
    // The two raw pointers below are valid from init() until cleanup() and must not be deleted.
    std::unique_ptr<QWidget> m_window;
    SheetGrid *m_grid = nullptr;
    // A second widget that can take the focus, so that a test can make the grid lose it.
    QLineEdit *m_other = nullptr;

    void click(int col, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // The event goes to the viewport, which is the part of a scroll area that receives the
        // mouse, and cellRect is used as a position in it. The cell has to be visible for the
        // click to reach it.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, m_grid->cellRect(col, row).center());
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_grid = new SheetGrid;
        m_other = new QLineEdit;
        layout->addWidget(m_grid);
        layout->addWidget(m_other);
        m_window->resize(600, 400);
        m_grid->setMaxCols(3);
        m_grid->setMaxRows(5);
        m_window->show();
        // Clicks need real cell positions, and the layout is settled once the window has been
        // shown. If that fails, the test function is not run.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Deleting the window ends the connections of the grid too. That matters because several tests
    // connect lambdas that refer to their local variables.
    void cleanup() { m_window.reset(); }

    void clickMovesActiveCellAndReports()
    {
        QSignalSpy clicked(m_grid, &SheetGrid::clicked);
        QList<QList<int>> leaving;
        // The signal gives the cell being left, then the one being entered, and a pointer through
        // which a handler can refuse the move.
        connect(m_grid, &SheetGrid::leavingCell, this, [&](int c, int r, int nc, int nr, bool *) {
            leaving.append({c, r, nc, nr});
        });
        click(2, 3);
        QCOMPARE(m_grid->activeCol(), 2);
        QCOMPARE(m_grid->activeRow(), 3);
        // The three heading clicks follow later. This one move goes from the starting cell (1, 1)
        // to (2, 3).
        QCOMPARE(leaving, (QList<QList<int>>{{1, 1, 2, 3}}));
        click(3, 0); // a heading: reported, active cell unchanged
        click(0, 4);
        click(0, 0);
        QCOMPARE(m_grid->activeRow(), 3);
        QCOMPARE(clicked.count(), 4);
        QCOMPARE(clicked.at(0), (QList<QVariant>{2, 3}));
        QCOMPARE(clicked.at(1), (QList<QVariant>{3, 0}));
        QCOMPARE(clicked.at(2), (QList<QVariant>{0, 4}));
        QCOMPARE(clicked.at(3), (QList<QVariant>{0, 0}));

        // Direct connections run inside the emit, so the grid finds the flag set when it goes on.
        // The click into row 5 must then leave the active cell in row 3.
        connect(m_grid, &SheetGrid::leavingCell, this, [](int, int, int, int, bool *cancel) { *cancel = true; });
        click(1, 5);
        QCOMPARE(m_grid->activeRow(), 3);

        QSignalSpy doubled(m_grid, &SheetGrid::doubleClicked);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->cellRect(1, 0).center());
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(doubled.at(0), (QList<QVariant>{1, 0}));
    }

    void selectionModes_data()
    {
        QTest::addColumn<int>("mode");
        // rows and modifiers belong together position by position and need the same length.
        // changes counts the selectionChanged signals.
        QTest::addColumn<QList<int>>("rows");      // clicked rows
        QTest::addColumn<QList<int>>("modifiers"); // 1 shift, 2 ctrl
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("changes");
        const int single = int(SheetOperationMode::SingleSelect);
        const int multi = int(SheetOperationMode::MultiSelect);
        const int extended = int(SheetOperationMode::ExtendedSelect);
        // The third click hits the row that is already selected and changes nothing, so three
        // clicks give two signals.
        QTest::newRow("single keeps one row") << single << QList<int>{2, 4, 4} << QList<int>{0, 0, 0} << QList<int>{4} << 2;
        QTest::newRow("multi toggles") << multi << QList<int>{2, 4, 2} << QList<int>{0, 0, 0} << QList<int>{4} << 3;
        // The plain click on row 2 sets the anchor and the shift click on row 4 selects from
        // there, including both ends: 2, 3 and 4.
        QTest::newRow("extended shift range") << extended << QList<int>{2, 4} << QList<int>{0, 1} << QList<int>{2, 3, 4} << 2;
        // The last click takes row 2 out again, which leaves row 4. The clicked row becomes active
        // even when the click deselects it.
        QTest::newRow("extended ctrl toggles") << extended << QList<int>{2, 4, 2} << QList<int>{0, 2, 2} << QList<int>{4} << 3;
        QTest::newRow("extended plain click resets") << extended << QList<int>{2, 4, 5} << QList<int>{0, 2, 0} << QList<int>{5} << 3;
    }
    void selectionModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, modifiers);
        QFETCH(QList<int>, selected);
        QFETCH(int, changes);
        m_grid->setOperationMode(SheetOperationMode(mode));
        QSignalSpy changed(m_grid, &SheetGrid::selectionChanged);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Qt::KeyboardModifiers mods = modifiers[i] == 1 ? Qt::ShiftModifier
                : modifiers[i] == 2                              ? Qt::ControlModifier
                                                                 : Qt::NoModifier;
            click(2, rows[i], mods);
        }
        // Collected from the top down, so the expected lists must be in ascending order.
        QList<int> actual;
        for (int r = 1; r <= m_grid->maxRows(); ++r)
            if (m_grid->isRowSelected(r))
                actual << r;
        QCOMPARE(actual, selected);
        QCOMPARE(m_grid->selectedRowCount(), int(selected.size()));
        QCOMPARE(changed.count(), changes);
        QCOMPARE(m_grid->activeRow(), rows.last());
        QVERIFY(!m_grid->editorWidget()); // no editing in the row modes
    }

    void singleSelectFollowsArrowKeys()
    {
        m_grid->setOperationMode(SheetOperationMode::SingleSelect);
        click(1, 2);
        // The click before this made row 2 active, so one step down leads to row 3. In this mode
        // the selection goes along with the active row.
        QTest::keyClick(m_grid->viewport(), Qt::Key_Down);
        QCOMPARE(m_grid->activeRow(), 3);
        QVERIFY(m_grid->isRowSelected(3));
        QCOMPARE(m_grid->selectedRowCount(), 1);
        m_grid->setRowHidden(4, true);
        QTest::keyClick(m_grid->viewport(), Qt::Key_Down); // hidden rows are stepped over
        QCOMPARE(m_grid->activeRow(), 5);
    }

    // A click toggles the box at once without opening an editor, and cells that are locked or in a
    // read-only grid refuse it.
    void checkBoxToggles()
    {
        m_grid->setCheckBoxType(SheetRange::column(1));
        m_grid->setLocked(SheetRange::cell(1, 3), true);
        QSignalSpy changed(m_grid, &SheetGrid::cellChanged);
        click(1, 2);
        QCOMPARE(m_grid->getText(1, 2), u"1"_qs);
        // The click also made the cell active, which is why the space key reaches the same box and
        // turns it back to "0".
        QTest::keyClick(m_grid->viewport(), Qt::Key_Space);
        QCOMPARE(m_grid->getText(1, 2), u"0"_qs);
        click(1, 3); // locked: refused
        QCOMPARE(m_grid->getText(1, 3), QString());
        // Two toggles, two signals: the refused click on the locked cell must not be reported as a
        // change.
        QCOMPARE(changed.count(), 2);
        m_grid->setOperationMode(SheetOperationMode::ReadOnly);
        click(1, 2);
        QCOMPARE(m_grid->getText(1, 2), u"0"_qs);
    }

    void typingEditsTheActiveCell()
    {
        QSignalSpy changed(m_grid, &SheetGrid::cellChanged);
        click(2, 2);
        // The first character goes to the grid and opens the editor, which starts out with it. The
        // second goes to the editor itself, and the commit then gives both in their typed order.
        typeText(m_grid->viewport(), u"图"_qs);
        QVERIFY(m_grid->editorWidget());
        auto *line = qobject_cast<QLineEdit *>(m_grid->editorWidget());
        QVERIFY(line);
        typeText(line, u"书"_qs);
        QCOMPARE(m_grid->getText(2, 2), QString()); // not before the commit
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(!m_grid->editorWidget());
        QCOMPARE(m_grid->getText(2, 2), u"图书"_qs);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0), (QList<QVariant>{2, 2}));

        QTest::keyClick(m_grid->viewport(), Qt::Key_F2);
        // Escape closes the editor and drops what was typed: the cell keeps its old text and no
        // further change is reported.
        typeText(m_grid->editorWidget(), u"馆"_qs);
        QTest::keyClick(m_grid->editorWidget(), Qt::Key_Escape);
        QCOMPARE(m_grid->getText(2, 2), u"图书"_qs);
        QCOMPARE(changed.count(), 1);

        m_grid->setLocked(SheetRange::cell(2, 2), true);
        QTest::keyClicks(m_grid->viewport(), u"x"_qs);
        QVERIFY(!m_grid->editorWidget());
    }

    void numberEditorKeepsTheRange()
    {
        // With this range and two places, typing "12345.678x" leaves "1234.67". The 5 would make
        // 12345 and exceed 9999.99, the 8 would be a third place, and x is no digit.
        m_grid->setNumberFormat(SheetRange::column(3), 2, -9999.99, 9999.99);
        QSignalSpy changed(m_grid, &SheetGrid::cellChanged);
        click(3, 1);
        QTest::keyClicks(m_grid->viewport(), u"1"_qs);
        auto *line = qobject_cast<QLineEdit *>(m_grid->editorWidget());
        QTest::keyClicks(line, u"2345.678x"_qs); // the fifth digit before the point and the third place are refused
        QCOMPARE(line->text(), u"1234.67"_qs);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(m_grid->value(3, 1), 1234.67);
        QCOMPARE(changed.count(), 1);
    }

    void keyDownCanSwallow()
    {
        QList<int> codes;
        // The handler gets a pointer to the key code. Writing 0 there makes the grid ignore the
        // key, while an untouched code lets it through.
        connect(m_grid, &SheetGrid::keyDown, this, [&](int *code, Qt::KeyboardModifiers) {
            codes << *code;
            // 65 is the A key and 13 is what the signal reports for Return, which differs from the
            // value of Qt::Key_Return.
            if (*code == 13 || *code == 65)
                *code = 0;
        });
        click(1, 1);
        QTest::keyClick(m_grid->viewport(), Qt::Key_A, {}); // swallowed: no editor
        QVERIFY(!m_grid->editorWidget());
        QTest::keyClick(m_grid->viewport(), Qt::Key_B);
        QVERIFY(m_grid->editorWidget());
        QTest::keyClick(m_grid->editorWidget(), Qt::Key_Return); // swallowed in the editor too
        QVERIFY(m_grid->editorWidget());
        // B was reported but left alone, so it opened the editor. The editor then stayed open
        // because its Return was set to 0.
        QCOMPARE(codes, (QList<int>{65, 66, 13}));
    }

    void focusLostAfterCommit()
    {
        QStringList seen;
        // Reads the cell inside the handler, so the recorded text shows whether the edit had been
        // stored before the signal was sent.
        connect(m_grid, &SheetGrid::focusLost, this, [&] { seen << m_grid->getText(1, 1); });
        click(1, 1);
        QTest::keyClicks(m_grid->viewport(), u"a"_qs);
        QTest::keyClicks(m_grid->editorWidget(), u"bc"_qs);
        m_other->setFocus();
        // Exactly one entry: opening the grid's own editor was not reported as a loss of focus.
        QCOMPARE(seen, QStringList{u"abc"_qs});
        QVERIFY(!m_grid->editorWidget());
    }

    void comboChoice()
    {
        m_grid->setComboBoxType(SheetRange::column(2), u"不排序\t升序\t降序"_qs, false);
        QSignalSpy changed(m_grid, &SheetGrid::cellChanged);
        click(2, 4);
        auto *combo = qobject_cast<QComboBox *>(m_grid->editorWidget());
        QVERIFY(combo);
        // One click has already opened the editor. The popup is closed so that the following keys
        // work on the combo box itself.
        combo->hidePopup();
        // The cell was empty and no entry was chosen, so one step down arrives at the first entry,
        // index 0.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(m_grid->comboIndex(2, 4), 0);
        QCOMPARE(m_grid->getText(2, 4), u"不排序"_qs);
        QCOMPARE(changed.count(), 1);
    }

    void sheetTabs()
    {
        m_grid->setSheetCount(2);
        m_grid->setSheetName(2, u"年度"_qs);
        QSignalSpy displayed(m_grid, &SheetGrid::displayedSheetChanged);
        auto *tabs = m_grid->findChild<QTabBar *>();
        QVERIFY(tabs && tabs->isVisible());
        // Tabs count from 0 and sheets from 1, so tab 1 belongs to sheet 2.
        QCOMPARE(tabs->tabText(1), u"年度"_qs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(m_grid->activeSheet(), 2);
        QCOMPARE(m_grid->sheet(), 1); // addressing is the caller's business
        QCOMPARE(displayed.count(), 1);
        // The signal carries the sheet displayed before and the one displayed now.
        QCOMPARE(displayed.at(0), (QList<QVariant>{1, 2}));
    }

    void findHitBecomesTheActiveBlock()
    {
        m_grid->setText(2, 4, u"目标"_qs);
        // A search sees the grid through this interface, whose calls take the row first. Searching
        // for (4, 2) means column 2, row 4 of the grid.
        GridSearchTarget *target = m_grid;
        QCOMPARE(target->searchKind(), GridSearchTarget::Kind::Sheet);
        QCOMPARE(target->searchLastRow(), 5);
        QCOMPARE(target->searchLastCol(), 3);
        QCOMPARE(target->searchText(4, 2), u"目标"_qs); // (row, column) here
        target->showSearchHit(4, 2);
        QCOMPARE(m_grid->activeCol(), 2);
        QCOMPARE(m_grid->activeRow(), 4);
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        // The hit is selected as a block of one cell, so both corners read (2, 4).
        QVERIFY(m_grid->sheetModel(1)->selectionBlock(&c1, &r1, &c2, &r2));
        QCOMPARE((QList<int>{c1, r1, c2, r2}), (QList<int>{2, 4, 2, 4}));
    }

    void disabledGridTakesNoInput()
    {
        QSignalSpy clicked(m_grid, &SheetGrid::clicked);
        // Disabling a widget disables its children as well, and so reaches the viewport that the
        // click is sent to.
        m_grid->setEnabled(false);
        click(2, 2);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(m_grid->activeRow(), 1);
    }
};

// Both classes are declared with Q_OBJECT in a source file and not in a header, so the moc output
// included at the end is needed for their meta-objects.
RAVSTAT_TEST(TestSheetGridRules);
RAVSTAT_TEST(TestSheetGridInput);
#include "tst_sheetgrid.moc"
