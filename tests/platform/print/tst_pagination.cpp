/*
 * Checks how the blocks of a Document are divided into pages. Most tests build a Document, lay it
 * out by constructing a PagedDocument and compare the fragments of each page: their rectangles in
 * twips and their ranges of rows, columns or lines, whose end is one past the last. Where painting
 * matters, the page is painted and the test reads what the FixedTable noted in its bands and
 * cells. These lists grow with each painting, so they are emptied before every page.
 */
#include "PageFixture.h"
#include "platform/print/Document.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/TwipsText.h"
#include "support/TestMain.h"

#include <QPainter>
#include <QPicture>
#include <QTest>
#include <QTextLayout>

using namespace platform::print;
using namespace platform::print::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(platform::print::PageSettings)

namespace {

// "1-13" for a table fragment of body rows 1 to 13, "none" for the heading alone.
QString rowRange(const PageFragment &fragment)
{
    // Row 0 is the heading, so body rows count from 1, and a fragment with first equal to end
    // holds no body row.
    return fragment.first == fragment.end
               ? QStringLiteral("none")
               : QStringLiteral("%1-%2").arg(fragment.first).arg(fragment.end - 1);
}

void paint(const PagedDocument &paged, int page)
{
    // A picture takes the painting without a screen or printer and is thrown away; the tests look
    // at what the table noted. The painter is declared after it and so ends before the picture is
    // destroyed.
    QPicture picture;
    QPainter painter(&picture);
    paged.paintPage(painter, page);
}

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT

private slots:
    void tableAcrossPages_data()
    {
        QTest::addColumn<PageSettings>("page");
        QTest::addColumn<double>("heading");
        QTest::addColumn<QList<double>>("body");
        QTest::addColumn<QStringList>("pages");

        PageSettings margins = testPage();
        margins.marginLeft = 680;
        margins.marginTop = 2000;
        margins.marginBottom = 500;

        // The body of the test page is 14000 high (10000 in landscape).
        QTest::newRow("three pages") << testPage() << 500.0 << rows(30, 1000)
                                     << QStringList{u"1-13"_s, u"14-26"_s, u"27-30"_s};
        // 1000 + 13 x 1000 is just the 14000 of the body: the thirteenth row still fits, and no
        // empty third page follows row 26.
        QTest::newRow("rows fill the page exactly")
            << testPage() << 1000.0 << rows(26, 1000) << QStringList{u"1-13"_s, u"14-26"_s};
        // 500 + 9 x 1000 is 9500; a tenth row would reach 10500, over the 10000 of the turned
        // page.
        QTest::newRow("landscape holds fewer rows")
            << testPage(QPageLayout::Landscape) << 500.0 << rows(30, 1000)
            << QStringList{u"1-9"_s, u"10-18"_s, u"19-27"_s, u"28-30"_s};
        // 500 + 13 x 1000 uses up the 13500, so each full page ends exactly at the bottom margin.
        QTest::newRow("margins: 13500 high") << margins << 500.0 << rows(30, 1000)
                                             << QStringList{u"1-13"_s, u"14-26"_s, u"27-30"_s};
        // The heading and four rows take 12500; the fifth would make it 14500, so it moves to the
        // next page whole.
        QTest::newRow("mixed heights never split a row")
            << testPage() << 500.0 << QList<double>{3000, 3000, 3000, 3000, 2000}
            << QStringList{u"1-4"_s, u"5-5"_s};
        // The row of 20000 fits on no page, yet it must be placed somewhere: it gets a page of its
        // own and runs over the bottom margin.
        QTest::newRow("a row taller than the page stands alone")
            << testPage() << 500.0 << QList<double>{1000, 20000, 1000}
            << QStringList{u"1-1"_s, u"2-2"_s, u"3-3"_s};
        // The two margins leave no height for the body at all. Each page still has to take one
        // row, or the layout would never come to an end.
        PageSettings tooWide = testPage();
        tooWide.marginTop = tooWide.marginBottom = 10000;
        QTest::newRow("margins beyond the page: a row a page")
            << tooWide << 500.0 << rows(3, 1000) << QStringList{u"1-1"_s, u"2-2"_s, u"3-3"_s};
        // A table with nothing but its heading row still gets a page.
        QTest::newRow("heading without rows") << testPage() << 500.0 << QList<double>{}
                                              << QStringList{u"none"_s};
    }
    void tableAcrossPages()
    {
        QFETCH(PageSettings, page);
        QFETCH(double, heading);
        QFETCH(QList<double>, body);
        QFETCH(QStringList, pages);

        auto table = std::make_shared<FixedTable>(heading, body);
        Document document;
        document.pageSettings = page;
        document.addTable(table);
        const PagedDocument paged(document);

        QCOMPARE(paged.pageCount(), pages.size());
        QStringList ranges;
        for (int p = 0; p < paged.pageCount(); ++p) {
            QCOMPARE(paged.fragments(p).size(), 1);
            const PageFragment &fragment = paged.fragments(p).first();
            QCOMPARE(fragment.kind, PageFragment::Kind::Table);
            ranges << rowRange(fragment);

            double height = heading;
            // The list of heights starts with row 1 at index 0, hence row - 1. Rows 27-30 under a
            // heading of 500 come to 4500.
            for (int row = fragment.first; row < fragment.end; ++row)
                height += body[row - 1];
            QCOMPARE(fragment.rect, QRectF(page.marginLeft, page.marginTop, 6000, height));
            // A page with a single row may hold one taller than the body, so the bottom margin is
            // checked only from two rows on.
            if (fragment.end - fragment.first > 1)
                QVERIFY(fragment.rect.bottom() <= page.pageHeight() - page.marginBottom);

            // The heading row heads every page, the page's rows follow under it.
            table->bands.clear();
            paint(paged, p);
            // The heading row is painted as a band of its own, then the page's body rows as a
            // second one; without body rows there is only the first.
            QCOMPARE(table->bands.size(), fragment.end > fragment.first ? 2 : 1);
            QCOMPARE(table->bands[0].first, 0);
            QCOMPARE(table->bands[0].last, 0);
            QCOMPARE(table->bands[0].target,
                     QRectF(page.marginLeft, page.marginTop, 6000, heading));
            if (table->bands.size() == 2) {
                QCOMPARE(table->bands[1].first, fragment.first);
                QCOMPARE(table->bands[1].last, fragment.end - 1);
                QCOMPARE(table->bands[1].target.top(), page.marginTop + heading);
                QCOMPARE(table->bands[1].target.bottom(), fragment.rect.bottom());
            }
        }
        QCOMPARE(ranges, pages);
    }

    // The test page's body is 10000 wide: a wider table goes on with its further columns on
    // the pages that follow each band of rows, at the same height, the heading columns in front,
    // the columns spread evenly over as few pages as they need.
    void columnsAcrossPages_data()
    {
        // The expected texts give body rows and then columns, "1-13:4-5" being rows 1 to 13 with
        // columns 4 and 5. Columns count from 0 and heading columns are left out. Under a heading
        // of 500 the 20 rows always split into 1-13 and 14-20.
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("headingColumns");
        QTest::addColumn<QStringList>("pages");
        // 2000 + 4000 + 4000 is exactly the 10000 of the body, so no second band is needed.
        QTest::newRow("fits: one band") << QList<double>{2000, 4000, 4000} << 1 << QStringList{u"1-13:1-2"_s, u"14-20:1-2"_s};
        // The heading column leaves 9000 beside it: room for three columns of 3000, with the other
        // two on the next page.
        QTest::newRow("two bands after the row numbers")
            << QList<double>{1000, 3000, 3000, 3000, 3000, 3000} << 1
            << QStringList{u"1-13:1-3"_s, u"1-13:4-5"_s, u"14-20:1-3"_s, u"14-20:4-5"_s};
        QTest::newRow("no heading column") << QList<double>{6000, 6000} << 0
                                           << QStringList{u"1-13:0-0"_s, u"1-13:1-1"_s, u"14-20:0-0"_s, u"14-20:1-1"_s};
        // Beside the heading column there is room for 9000. The column of 12000 exceeds that, so
        // it runs over the margin on its own page and shares it with neither neighbour.
        QTest::newRow("a column wider than the page stands alone")
            << QList<double>{1000, 2000, 12000, 2000} << 1
            << QStringList{u"1-13:1-1"_s, u"1-13:2-2"_s, u"1-13:3-3"_s, u"14-20:1-1"_s, u"14-20:2-2"_s, u"14-20:3-3"_s};
        // A full first band would leave the fourteenth column alone.
        QTest::newRow("one column more than a page: half and half")
            << (QList<double>{1000} + QList<double>(14, 650)) << 1
            << QStringList{u"1-13:1-7"_s, u"1-13:8-14"_s, u"14-20:1-7"_s, u"14-20:8-14"_s};
        // Five columns of 2000 would fill the first page and leave two for the second; the even
        // spread gives 8000 and 6000 instead.
        QTest::newRow("seven columns on two pages: four and three") << QList<double>(7, 2000) << 0
                                                                    << QStringList{u"1-13:0-3"_s, u"1-13:4-6"_s,
                                                                                   u"14-20:0-3"_s, u"14-20:4-6"_s};
        // Filling each page would give three, three and one. A third of the 21000 is 7000, and the
        // column ends nearest to 7000 and 14000 come after two columns (6000) and five (15000).
        QTest::newRow("seven columns on three pages: two, three, two") << QList<double>(7, 3000) << 0
            << QStringList{u"1-13:0-1"_s, u"1-13:2-4"_s, u"1-13:5-6"_s, u"14-20:0-1"_s, u"14-20:2-4"_s, u"14-20:5-6"_s};
        // The names of the rows in front of every band.
        QTest::newRow("two heading columns") << QList<double>{1000, 2000, 3000, 3000, 3000, 3000} << 2
                                             << QStringList{u"1-13:2-3"_s, u"1-13:4-5"_s, u"14-20:2-3"_s, u"14-20:4-5"_s};
    }
    void columnsAcrossPages()
    {
        QFETCH(QList<double>, widths);
        QFETCH(int, headingColumns);
        QFETCH(QStringList, pages);
        auto table = std::make_shared<FixedTable>(500, rows(20, 1000), widths, headingColumns);
        Document document;
        document.pageSettings = testPage();
        document.addTable(table);
        const PagedDocument paged(document);

        QStringList shown;
        for (int p = 0; p < paged.pageCount(); ++p) {
            QCOMPARE(paged.fragments(p).size(), 1);
            const PageFragment &fragment = paged.fragments(p).first();
            shown << rowRange(fragment) + u':' + QString::number(fragment.firstColumn) + u'-'
                         + QString::number(fragment.endColumn - 1);
            double headingWidth = 0;
            for (int c = 0; c < headingColumns; ++c)
                headingWidth += widths[c];
            // The fragment's column range names the band only, while its rectangle covers the
            // repeated heading columns too. With a heading of 1000 and columns of 3000, the band
            // 1-3 is 10000 wide and the band 4-5 is 7000.
            double width = headingWidth;
            for (int c = fragment.firstColumn; c < fragment.endColumn; ++c)
                width += widths[c];
            QCOMPARE(fragment.rect.width(), width);
            QCOMPARE(fragment.rect.top(), 1000.0);

            // Heading row and body rows, each as the heading columns and then the band.
            table->bands.clear();
            paint(paged, p);
            QCOMPARE(table->bands.size(), headingColumns > 0 ? 4 : 2);
            // The body rows are painted after the heading row, so the last entry is their column
            // band and, with heading columns, entry 2 is their part under those columns.
            const FixedTable::Band &band = table->bands.last();
            QCOMPARE(band.firstColumn, fragment.firstColumn);
            QCOMPARE(band.lastColumn, fragment.endColumn - 1);
            QCOMPARE(band.target.left(), 1000.0 + headingWidth);
            if (headingColumns > 0) {
                QCOMPARE(table->bands[2].firstColumn, 0);
                QCOMPARE(table->bands[2].lastColumn, headingColumns - 1);
                QCOMPARE(table->bands[2].target.left(), 1000.0);
            }
        }
        QCOMPARE(shown, pages);
    }

    // A page that starts inside a group shows the group's cells again over its first row, in
    // the columns it prints: a heading column's on every band, a band column's on its band; a
    // group that starts on a page, or one that a page's first row does not continue, is left
    // as it is painted.
    void groupsContinuedOnNextPage()
    {
        // Rows 1 to 13 on the first page, rows 14 (1500 high) to 20 on the second; columns 2
        // and 3 on bands of their own behind the heading columns 0 and 1.
        QList<double> body = rows(20, 1000);
        // Row 14 is index 13. Its odd height shows that a repeated cell takes the height of the
        // row it is drawn over, not that of the row it comes from.
        body[13] = 1500;
        auto table = std::make_shared<FixedTable>(500, body, QList<double>{1000, 2000, 6000, 6000}, 2);
        // Each entry maps a cell, as row and column, to the row its group starts in. Row 14 is the
        // only one here that heads a page, so the entries for rows 15 and 5 must have no effect.
        table->groups = {{{14, 1}, 11}, {{15, 1}, 11}, {{14, 3}, 12}, {{5, 2}, 3}};
        Document document;
        document.pageSettings = testPage();
        document.addTable(table);
        const PagedDocument paged(document);
        // The heading columns take 3000 and leave 7000, room for one column of 6000; two bands of
        // rows with two bands of columns each make four pages.
        QCOMPARE(paged.pageCount(), 4);

        // Both cells lie over row 14, right under the heading: 1000 + 500 from the top. Column 1
        // starts at 1000 + 1000, and the band column after both heading columns at 1000 + 3000.
        const QRectF nameCell(2000, 1500, 2000, 1500);
        const QRectF bandCell(4000, 1500, 6000, 1500);
        // Pages 0 and 1 start with row 1 and continue nothing. Page 2 prints columns 0 to 2 and
        // repeats the name; page 3 has column 3 in place of 2 and so repeats that cell as well.
        // The row noted is the one where the group starts, 11 or 12.
        const QList<QList<FixedTable::Cell>> expected{
            {}, {}, {{11, 1, nameCell}}, {{11, 1, nameCell}, {12, 3, bandCell}}};
        for (int p = 0; p < paged.pageCount(); ++p) {
            table->cells.clear();
            paint(paged, p);
            // A failed comparison leaves the function here, so the loop below cannot index past
            // the expected cells.
            QCOMPARE(table->cells.size(), expected[p].size());
            for (qsizetype i = 0; i < table->cells.size(); ++i) {
                QCOMPARE(table->cells[i].row, expected[p][i].row);
                QCOMPARE(table->cells[i].column, expected[p][i].column);
                QCOMPARE(table->cells[i].target, expected[p][i].target);
            }
        }
    }

    // The first page alone, then the rest in slices: the same pages as in one pass, the page
    // count shown once it is known.
    void firstPageFirst()
    {
        Document document;
        document.pageSettings = testPage();
        document.addParagraph(u"馆藏地：总馆"_s);
        document.addTable(std::make_shared<FixedTable>(500, rows(300, 1000), QList<double>{6000, 6000}));
        document.addParagraph(u"制表人：0001"_s);
        const PagedDocument whole(document);

        // The first band of rows gives two pages, one per band of columns.
        PagedDocument paged(document, 1);
        QVERIFY(!paged.isComplete());
        QCOMPARE(paged.pageCount(), 2);
        // Until the layout is complete the number of pages is open, and an ellipsis stands in its
        // place.
        QCOMPARE(paged.pageTextParts(PageText{u"{page}/{pages}"_s, {}, {}}, 0).first(), u"1/…"_s);
        // QTRY_VERIFY evaluates its expression again and again until it holds, so this check
        // itself drives the layout slice by slice.
        QTRY_VERIFY(paged.layOutMore(1));
        QCOMPARE(paged.pageCount(), whole.pageCount());
        QCOMPARE(paged.pageTextParts(PageText{u"{page}/{pages}"_s, {}, {}}, 0).first(),
                 u"1/%1"_s.arg(whole.pageCount()));
        // Equal page counts alone would not show a slice that starts at a wrong row or height, so
        // every fragment is compared with its twin from the single pass.
        for (int p = 0; p < whole.pageCount(); ++p) {
            QCOMPARE(paged.fragments(p).size(), whole.fragments(p).size());
            for (qsizetype f = 0; f < whole.fragments(p).size(); ++f) {
                QCOMPARE(paged.fragments(p)[f].block, whole.fragments(p)[f].block);
                QCOMPARE(paged.fragments(p)[f].first, whole.fragments(p)[f].first);
                QCOMPARE(paged.fragments(p)[f].endColumn, whole.fragments(p)[f].endColumn);
                QCOMPARE(paged.fragments(p)[f].rect, whole.fragments(p)[f].rect);
            }
        }
    }

    void spacingAndPageBreaks()
    {
        Document document;
        document.pageSettings = testPage();
        document.setSpaceBefore(200);
        document.setSpaceAfter(200);
        document.addTable(std::make_shared<FixedTable>(500, rows(2, 1000)));
        document.addTable(std::make_shared<FixedTable>(500, rows(1, 1000)));
        document.newPage();
        document.addTable(std::make_shared<FixedTable>(500, rows(1, 1000)));
        const PagedDocument paged(document);

        QCOMPARE(paged.pageCount(), 2);
        QCOMPARE(paged.fragments(0).size(), 2);
        // Space above is dropped at the top of the page; between the tables it is 200 + 200.
        QCOMPARE(paged.fragments(0)[0].rect.top(), 1000.0);
        // The first table is 500 + 2 x 1000 = 2500 high, which puts the second at 3900.
        QCOMPARE(paged.fragments(0)[1].rect.top(), 1000.0 + 2500 + 400);
        QCOMPARE(paged.fragments(1).size(), 1);
        // The page break is a block of its own: the two tables are blocks 0 and 1, the break is 2
        // and the third table 3.
        QCOMPARE(paged.fragments(1)[0].block, 3);
        QCOMPARE(paged.fragments(1)[0].rect.top(), 1000.0);
    }

    void emptyDocumentHasNoPages()
    {
        Document document;
        // No blocks give no page, not a blank one; an empty paragraph, by contrast, takes up a
        // line.
        QCOMPARE(PagedDocument(document).pageCount(), 0);
    }

    void runningText()
    {
        Document document;
        document.addText(QStringLiteral("馆藏地：总馆     "));
        document.setTextColor(Qt::red);
        document.addText(QStringLiteral("制表人：0001     "));
        document.addParagraph();
        document.addText(QStringLiteral("next"));

        QCOMPARE(document.blocks().size(), 2);
        const auto &first = std::get<Paragraph>(document.blocks()[0]);
        // Texts added one after another gather as runs of one paragraph until addParagraph()
        // closes it; its own empty text is the third run. A colour holds only for text added after
        // it is set.
        QCOMPARE(first.runs.size(), 3);
        QCOMPARE(first.runs[1].text, QStringLiteral("制表人：0001     "));
        QCOMPARE(first.runs[0].color, QColor(Qt::black));
        QCOMPARE(first.runs[1].color, QColor(Qt::red));
        // The last text is a paragraph already, though no addParagraph() follows it.
        QCOMPARE(std::get<Paragraph>(document.blocks()[1]).runs.size(), 1);

        // Both boxes stand on one line.
        document.pageSettings = testPage();
        // The page settings may be set after the blocks, since nothing is laid out before this
        // construction.
        const PagedDocument paged(document);
        QCOMPARE(paged.pageCount(), 1);
        QCOMPARE(paged.fragments(0).size(), 2);
        QCOMPARE(paged.fragments(0)[0].end - paged.fragments(0)[0].first, 1);
        // Without any spacing set, the next paragraph starts right at the bottom of the one above.
        QCOMPARE(paged.fragments(0)[1].rect.top(), paged.fragments(0)[0].rect.bottom());
    }

    void paragraphLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty paragraph is one line") << QString() << 1;
        QTest::newRow("line feed") << QStringLiteral("甲\n乙") << 2;
        // A carriage return with its line feed is one break; counted apart, the two pairs would
        // give five lines.
        QTest::newRow("CR LF") << QStringLiteral("甲\r\n乙\r\n丙") << 3;
    }
    void paragraphLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        Document document;
        document.pageSettings = testPage();
        document.addParagraph(text);
        const PagedDocument paged(document);
        QCOMPARE(paged.fragments(0).size(), 1);
        const PageFragment &fragment = paged.fragments(0).first();
        // For a paragraph the fragment's range counts lines, not rows.
        QCOMPARE(fragment.end - fragment.first, lines);
        QVERIFY(fragment.rect.height() > 0);
    }

    // A line that would end inside an unbroken part ends before it, unless the part starts the
    // line: one wider than a line breaks where it must.
    void unbrokenPartsStayOnOneLine_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("free: the date goes on alone") << false << u"馆藏地：总馆     "_s << u"2026-12-18     "_s;
        QTest::newRow("kept: the label goes with it")
            << true << u"馆藏地：总馆     "_s << u"制表日期：2026-12-18     "_s;
        QTest::newRow("kept but starting the line") << true << QString() << u"2026-12-18     "_s;
    }
    void unbrokenPartsStayOnOneLine()
    {
        QFETCH(bool, kept);
        QFETCH(QString, lead);
        QFETCH(QString, secondLine);
        // The label and the date belong together, though a line may break between them. The blanks
        // added after them lie outside the unbroken part.
        const QString pair = u"制表日期：2026-12-18"_s;
        const QString text = lead + pair + u"     "_s;
        const QFont font = twipsFont(QFont());
        // Room for all up to the date and a third of the date.
        const auto width = [&font](const QString &part) {
            // A line of 1e9 holds any of these parts whole, so its natural width is the width of
            // the text.
            QTextLayout layout(part, font);
            layoutLines(layout, 1e9, false, Qt::AlignLeft);
            return layout.lineAt(0).naturalTextWidth();
        };
        // A third of the date ends before its first hyphen, where a line could break, so no piece
        // of the date can stay on the first line.
        const double room = width(lead + u"制表日期："_s) + width(u"2026-12-18"_s) / 3;

        QTextLayout layout(text, font);
        // A part is given by its start and the position after its end. With an empty lead it
        // starts at 0 and is wider than the room, so it breaks between label and date as if it
        // were not kept.
        const UnbrokenParts parts{{int(lead.size()), int(lead.size() + pair.size())}};
        layoutLines(layout, room, true, Qt::AlignLeft, kept ? parts : UnbrokenParts{});
        // The blanks at the end may hang over the line's edge and must not open a third line.
        QCOMPARE(layout.lineCount(), 2);
        const QTextLine second = layout.lineAt(1);
        QCOMPARE(text.mid(second.textStart(), second.textLength()), secondLine);
        QCOMPARE(second.y(), layout.lineAt(0).height());
    }

    void paragraphFlowsOnNextPage()
    {
        Document document;
        document.pageSettings = testPage();
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString::number(i);
        document.addParagraph(lines.join(u'\n'));
        const PagedDocument paged(document);

        QVERIFY(paged.pageCount() > 1);
        // Each page has to begin with the line after the last one of the page before, so a line
        // lost or shown twice is noticed; the final value shows that all 200 were placed.
        int next = 0;
        for (int p = 0; p < paged.pageCount(); ++p) {
            QCOMPARE(paged.fragments(p).size(), 1);
            const PageFragment &fragment = paged.fragments(p).first();
            QCOMPARE(fragment.first, next);
            QCOMPARE(fragment.rect.top(), 1000.0);
            QVERIFY(fragment.rect.bottom() <= 15000.0);
            next = fragment.end;
        }
        QCOMPARE(next, 200);
    }

    void paragraphWithoutRoom()
    {
        // Margins wider than the paper leave no line width; every character takes a line.
        Document document;
        document.pageSettings = testPage();
        document.pageSettings.marginLeft = document.pageSettings.marginRight = 7000;
        document.addParagraph(QStringLiteral("甲乙丙"));
        const PagedDocument paged(document);
        QCOMPARE(paged.pageCount(), 1);
        // Each line takes at least one character even without room, so the three characters give
        // three lines and the layout ends.
        QCOMPARE(paged.fragments(0).first().end, 3);
    }

    void pageTextFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // The text is split at the bars into left, middle and right. Missing parts come out empty,
        // and anything after the third is dropped, as the "d" below.
        QTest::newRow("page number line")
            << QStringLiteral("|第 {page} 页，共 {pages} 页|")
            << QStringList{u""_s, u"第 2 页，共 3 页"_s, u""_s};
        QTest::newRow("title on the left") << QStringLiteral("图书借阅排行榜|")
                                           << QStringList{u"图书借阅排行榜"_s, u""_s, u""_s};
        QTest::newRow("three parts") << QStringLiteral("a|{pages}|{page}/{pages}|d")
                                     << QStringList{u"a"_s, u"3"_s, u"2/3"_s};
    }
    void pageTextFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        Document document;
        document.pageSettings = testPage();
        document.addTable(std::make_shared<FixedTable>(500, rows(30, 1000)));
        const PagedDocument paged(document);
        QCOMPARE(paged.pageCount(), 3);
        // Pages are indexed from 0 but printed from 1, so index 1 shows as page 2.
        QCOMPARE(paged.pageTextParts(PageText{text, {}, {}}, 1), parts);
    }
};

RAVSTAT_TEST(TestPagination);
#include "tst_pagination.moc"
