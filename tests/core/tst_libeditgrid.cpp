/*
 * Drives real grid widgets to check the edit grids for search terms, the fitting of column widths,
 * and how much of a long fetched text gets read. The two edit-grid tests fill the font globals,
 * hand a grid to the initialiser and then type through the cell's own editor; cleanup() empties
 * the globals afterwards so that one test's font does not reach the next. Fitted widths are
 * compared with what the grid itself measures, so they hold with whatever fonts are installed. The
 * last tests ask that the head of a text equals the start of the whole and that painting asks for
 * no more than a head.
 */
#include "core/LibEditGrid.h"
#include "core/LibFieldCells.h"
#include "core/LibSession.h"
#include "core/LibUserFont.h"
#include "platform/Twips.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/grid/HeadingWidth.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/WholeCharacters.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// A column of one text of eight million characters that tells how much of it was made.
class LongText final : public SheetColumnSource
{
public:
    int size() const override { return 1; }
    // Goes through textHead() with the full length, so a painter that asks for the whole text
    // pushes made to eight million and fails the bound in the paint test.
    void text(int index, QString &text) const override { textHead(index, text, Length); }
    void textHead(int, QString &text, qsizetype most) const override
    {
        text = QString(std::min(most, Length), u'x');
        // Keeps the largest single request, not the sum: repeated short reads of the cell pass,
        // one long read does not.
        made = std::max(made, text.size());
    }
    static constexpr qsizetype Length = 8'000'000;
    // Mutable because the reading methods that update it are const.
    mutable qsizetype made = 0;
};

} // namespace

class LibEditGridTest final : public QObject
{
    Q_OBJECT

    void setUserFont(const QString &name, const QString &size, bool bold)
    {
        // The initialisers take the grid as their one argument, so the font has to reach them
        // through these globals; the size travels as text.
        g_strFontName = name;
        g_strFontSize = size;
        g_bFontBold = bold;
    }

    // Types into the one visible cell as the user does and gives what the editor holds.
    static QString typeIntoCell(OutlineGrid &grid, const QString &text)
    {
        // The initialisers hide column 0, so the visible cell is 1, 1. It has to be selected first
        // because editCell() names no cell.
        grid.select(1, 1);
        grid.editCell();
        QLineEdit *line = GridDelegate::editorLine(grid.editorWidget());
        // A marker text in place of a null access lets the caller's comparison fail with a
        // readable value.
        if (!line)
            return u"(no editor)"_s;
        QTest::keyClicks(line, text);
        return line->text();
    }

private slots:
    void cleanup() { setUserFont(QString(), QString(), false); }

    void editGridShowsOneEditableCell()
    {
        setUserFont(u"WenQuanYi Zen Hei"_s, u"10"_s, true);
        QWidget window;
        OutlineGrid grid(&window);
        // Five rows and four columns differ from the two by two expected below, so those counts
        // can come from nothing but the initialiser.
        grid.setRows(5);
        grid.setCols(4);
        // The height of 19 pixels returns below, converted to twips, as the expected height of row
        // 1.
        grid.resize(352, 19);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        LIB_InitEditGrid(grid);

        QCOMPARE(grid.font().family(), u"WenQuanYi Zen Hei"_s);
        QCOMPARE(grid.font().pointSize(), 10);
        QVERIFY(grid.font().bold());
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.cols(), 2);
        QVERIFY(grid.rowHidden(0));
        QVERIFY(grid.colHidden(0));
        QCOMPARE(grid.rowHeight(1), int(pixelsToTwips(19, &grid, Qt::Vertical)));
        QCOMPARE(grid.colAlignment(1), GridAlignment::LeftTop);
        QCOMPARE(grid.highlight(), HighlightMode::Never);
        // With column 0 hidden, the single cell has to fill the viewport, leaving no strip beside
        // it.
        QCOMPARE(grid.cellRect(1, 1).width(), grid.viewport()->width());

        // a search term is cut at the longest the index holds
        const QString longTerm = QString(g_iIdxContMaxLen + 10, u'7');
        // If the limit were 20, 30 sevens would be typed and 20 would stay.
        QCOMPARE(typeIntoCell(grid, longTerm), QString(g_iIdxContMaxLen, u'7'));
    }

    void largeEditGridTakesTwelvePointsAndKeepsBold()
    {
        // Size 9 and plain weight both contradict what is expected below: the large grid takes the
        // family from the globals, but neither the size nor the weight.
        setUserFont(u"WenQuanYi Zen Hei"_s, u"9"_s, false);
        QWidget window;
        OutlineGrid grid(&window);
        // The grid's own font is made bold before the call, since that is where the large grid's
        // weight comes from.
        QFont bold = grid.font();
        bold.setBold(true);
        grid.setFont(bold);
        window.show();

        LIB_InitEditGridLarge(grid);

        QCOMPARE(grid.font().family(), u"WenQuanYi Zen Hei"_s);
        QCOMPARE(grid.font().pointSize(), 12);
        QVERIFY(grid.font().bold());
        QCOMPARE(grid.cols(), 2);
        QVERIFY(grid.colHidden(0));
        // Letters, a blank, digits and a hyphen must all arrive, so this editor may not filter its
        // input down to digits.
        QCOMPARE(typeIntoCell(grid, u"ISBN 7-5"_s), u"ISBN 7-5"_s);
    }

    void autoFitColsFitsTheNamedColumns_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<bool>>("fitted"); // columns 1 to 4

        // A last column of 0 means through to the final column, so 1 and 0 fits all four. This
        // holds for 0 alone: 3 and 2 in the last row is an empty range and fits nothing.
        QTest::newRow("all columns") << 1 << 0 << QList<bool>{true, true, true, true};
        QTest::newRow("two in the middle") << 2 << 3 << QList<bool>{false, true, true, false};
        QTest::newRow("last before first") << 3 << 2 << QList<bool>{false, false, false, false};
    }

    // A heading wider than every text of its column sets the width: it is never cut.
    void autoFitColsKeepsTheHeadingWhole()
    {
        SheetGrid grid;
        grid.setMaxCols(2);
        grid.setMaxRows(2);
        // Row 0 holds the headings. Column 1 has the wider heading and column 2 the wider text, so
        // each side of the maximum decides one width.
        grid.setText(1, 0, u"LOCATION"_s);
        grid.setText(1, 1, u"A1"_s);
        grid.setText(2, 0, u"册"_s);
        grid.setText(2, 1, u"128.25%"_s);
        LIB_SpreadAutoFitCols(grid, 1, 2);
        // Checks the premise in the installed font; without it the next comparison would prove
        // nothing about headings.
        QVERIFY(platform::headingWidth(grid, 1) > grid.widestTextWidth(1));
        QCOMPARE(grid.colWidth(1), platform::headingWidth(grid, 1) + 1);
        QCOMPARE(grid.colWidth(2), grid.widestTextWidth(2) + 1);
    }

    void autoFitColsFitsTheNamedColumns()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<bool>, fitted);

        SheetGrid grid;
        grid.setMaxCols(4);
        grid.setMaxRows(3);
        const QStringList texts{u"1"_s, u"中国图书馆分类法"_s, u"ISBN 978-7-5013-4567-8"_s, u"借阅"_s};
        for (int c = 1; c <= 4; ++c) {
            // A width of 3 marks a column as untouched: one outside the range must still have it
            // after the call.
            grid.setColWidth(c, 3);
            grid.setText(c, 2, texts.at(c - 1));
        }

        LIB_SpreadAutoFitCols(grid, first, last);

        for (int c = 1; c <= 4; ++c) {
            // A fitted column gets the wider of its text and its heading, plus one unit.
            const double expected =
                fitted.at(c - 1) ? std::max(grid.widestTextWidth(c), platform::headingWidth(grid, c)) + 1 : 3.0;
            QCOMPARE(grid.colWidth(c), expected);
        }
        // Redrawing must be on after the call, even when the range was empty and no column was
        // fitted.
        QVERIFY(grid.redraw());
        if (fitted.at(1))
            QVERIFY(grid.colWidth(2) > 3); // eight Chinese characters never fit three units
    }

    // The start of a fetched text is decoded as the start of the whole text, without the rest:
    // trailing blanks still go, characters stay whole.
    void fieldTextHeadIsTheStartOfTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << u"abcdefghij"_s;
        QTest::newRow("Chinese after ASCII") << u"ab统计图书馆藏书目"_s;
        QTest::newRow("pairs of surrogates") << u"a\U0001F4D6b\U0001F4D6\U0001F4D6c统"_s;
        QTest::newRow("trailing blanks") << u"图书  "_s;
        QTest::newRow("line ends") << u"a\r\nb\n统\r\n"_s;
    }
    void fieldTextHeadIsTheStartOfTheText()
    {
        QFETCH(QString, text);
        platform::db::ResultColumn values;
        const QByteArray utf8 = text.toUtf8();
        values.appendText(utf8.constData(), utf8.size());
        QString whole;
        LIB_FieldText(values, 0, false, whole);
        // Blanks at the end are dropped, but the line end that closes the last data row stays.
        QCOMPARE(whole, text.endsWith(u' ') ? text.trimmed() : text);
        // Runs from 0 to one past the length, which covers the empty head, cuts that fall inside a
        // surrogate pair and a limit larger than the text.
        for (qsizetype most = 0; most <= whole.size() + 1; ++most) {
            // Starting from a filled string shows that the call replaces the content, also when
            // the head is empty.
            QString head = u"reused"_s;
            LIB_FieldText(values, 0, false, head, most);
            QCOMPARE(head, platform::text::leftWhole(whole, most));
        }
    }

    // A grid paints a cell of a fetched text from no more of it than the cell can show.
    void paintReadsWhatTheCellShows()
    {
        SheetGrid grid;
        grid.resize(400, 200);
        grid.setMaxCols(1);
        grid.setMaxRows(1);
        // The test keeps its own share of the source so that it can read made after painting.
        auto source = std::make_shared<LongText>();
        grid.setColumnSource(1, source);
        // grab() paints at once without showing the grid. A made above 0 then proves that the cell
        // was really painted from the source.
        grid.grab();
        // a 400 pixel view: some hundreds of characters at most, twice for line ends
        QVERIFY2(source->made > 0 && source->made < 2'000, qPrintable(QString::number(source->made)));
    }
};

RAVSTAT_TEST(LibEditGridTest);
#include "tst_libeditgrid.moc"
