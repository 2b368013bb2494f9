/*
 * Drives the print preview window from loading to printing: how it takes over the shared print
 * table, places its parts, answers menus and mouse, and spreads a table over pages. Texts go into
 * the print table first, then members are set on the single frmFlexPrint instance, and the first
 * call of lblInfo loads the window, so this order decides what the grid receives. After that the
 * tests press cells and call menu methods, then read back the grid, the paged document, a grabbed
 * picture or the text of a printed PDF. The window, the dialog responder and the font chooser
 * outlive a single test, so cleanup closes the window and clears both callbacks.
 */
#include "support/TestMain.h"

#include "PrintTableFixture.h"
#include "core/LibConfig.h"
#include "core/LibWorker.h"
#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/PrintDialogs.h"
#include "platform/print/PageView.h"
#include "platform/print/PdfText.h"
#include "print/frmFlexPrint.h"
#include "support/BoxRecorder.h"
#include "support/Pictures.h"
#include "support/SessionFixture.h"

#include <QFontMetrics>
#include <QMenu>
#include <array>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::GridAlignment;
using platform::OutlineGrid;
using ravstat::test::fillPrintTable;
using ravstat::test::headingsOf;

namespace {

// Converts with no device given, as the expected positions below are screen pixels. At 96 DPI a
// pixel is 15 twips, so 300 twips give 20 pixels.
int px(double twips)
{
    return platform::twipsToPixels(twips, nullptr);
}

// The window as a report leaves it before showing it, on the print table as it stands:
// members set, boxes written.
frmFlexPrint &handedOver(const QStringList &boxes = {})
{
    // instance() creates the window when there is none, but does not load it yet. The member has
    // to be set before the loop, because the first lblInfo call loads the window and the menus are
    // set up from the member then.
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_iSimplePrint = 1;
    // value(i) gives an empty string past the end of the list, so a caller may name fewer than
    // seven texts and the remaining boxes are written empty.
    for (int i = 0; i < 7; ++i)
        preview.lblInfo(i).setPlainText(boxes.value(i));
    return preview;
}

// The table has to be filled before handedOver, since the window reads it while loading. Rows
// written to the table afterwards reach the grid only through a refill, which
// sortSpansFromTheCurrentColumn gets from menuExitTransPos.
frmFlexPrint &handOver(const QStringList &headings, int rows, const QStringList &boxes = {})
{
    fillPrintTable(headings, rows);
    return handedOver(boxes);
}

// A periodical order list as its report hands it over: a few long texts, and short order
// numbers, ISSNs, prices and frequencies that cannot wrap. Together wider than a portrait
// page, narrower than a landscape one.
void fillOrderList(int rows)
{
    // Sets the size and the headings; the loop then overwrites the generated cell texts with the
    // order list's own.
    fillPrintTable({QStringLiteral("发行商"), QStringLiteral("订户"), QStringLiteral("订购号"), QStringLiteral("刊名"),
                    QStringLiteral("ISSN"), QStringLiteral("复本数"), QStringLiteral("年价"), QStringLiteral("总价"),
                    QStringLiteral("出版频率")},
                   rows);
    // Print rows and columns count from 1. Odd rows carry the long texts and even rows the short
    // ones, so the widest text of a column is not simply that of its last row. Row 7 gets the
    // order number Q01007, the ISSN 2257-2407, 8 copies and the prices 707.50 and 2007.00.
    for (int r = 1; r <= rows; ++r) {
        const bool odd = r % 2 == 1;
        const QStringList cells{odd ? QStringLiteral("中国图书进出口（集团）总公司") : QStringLiteral("邮局"),
                                odd ? QStringLiteral("采编部") : QStringLiteral("阅览部"),
                                QStringLiteral("Q%1").arg(1000 + r, 5, 10, QChar(u'0')),
                                odd ? QStringLiteral("计算机辅助设计与图形学学报（英文版）") : QStringLiteral("图书馆论坛"),
                                QStringLiteral("2257-24%1").arg(r % 100, 2, 10, QChar(u'0')),
                                QString::number(r % 9 + 1),
                                QStringLiteral("7%1.50").arg(r % 100, 2, 10, QChar(u'0')),
                                QStringLiteral("2%1.00").arg(r % 1000, 3, 10, QChar(u'0')),
                                odd ? QStringLiteral("月刊") : QStringLiteral("双月刊")};
        // g_vPrintData takes the column first and the row second, the reverse of the grid's
        // textMatrix(row, column).
        for (int c = 1; c <= cells.size(); ++c)
            g_vPrintData(c, r) = cells.at(c - 1);
    }
}

// The shown columns of the grid, in display order, whose width (given in twips, in that
// order) does not hold their widest shown text drawn on the device with the cells' margins
// of 2 pixels at 96 DPI on either side.
QStringList cutColumns(const OutlineGrid &grid, const QList<double> &widths, const QPaintDevice &device)
{
    // Two pixels on either side make four, at 1440 / 96 = 15 twips each: 60 twips. A column
    // without any text therefore still needs 60.
    constexpr double margins = 4 * 15.0;
    QStringList cut;
    // Counts shown columns apart from the grid index c, because widths has no entry for hidden
    // ones. With grid column 2 hidden, column 3 takes the third width, at index 2.
    qsizetype shown = 0;
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.colHidden(c))
            continue;
        double widest = 0;
        QString text;
        for (int r = 0; r < grid.rows(); ++r) {
            if (grid.rowHidden(r))
                continue;
            // The font is measured on the target device, so the advance comes in that device's
            // pixels. It has to go back to twips with the same device below; mixing screen and
            // paper would scale the result by the ratio of their resolutions.
            const double advance = QFontMetricsF(grid.cellFont(r, c), &device).horizontalAdvance(grid.textMatrix(r, c));
            if (advance > widest) {
                widest = advance;
                text = grid.textMatrix(r, c);
            }
        }
        const double needed = platform::pixelsToTwips(widest, &device) + margins;
        // A missing width reads as 0 and so falls below the margins alone, which reports the
        // column as cut instead of passing over it.
        const double width = widths.value(shown++);
        if (width < needed)
            cut << QStringLiteral("%1 (%2): %3 < %4").arg(grid.textMatrix(0, c), text).arg(width).arg(needed);
    }
    return cut;
}

// Skips hidden columns in the same order as cutColumns does, which is what lets the two lists be
// matched by position.
QList<double> gridWidths(const OutlineGrid &grid)
{
    QList<double> widths;
    for (int c = 0; c < grid.cols(); ++c)
        if (!grid.colHidden(c))
            widths.append(grid.colWidth(c));
    return widths;
}

// The table of the document's first page: its column widths, and how many columns stand on
// that page.
struct FirstPageTable
{
    // Taken from the whole table, so it also holds the widths of columns that were moved on to
    // further pages. This lets cutColumns check them without looking at those pages.
    QList<double> widths;
    int columns = 0;
    // Smaller than columns when the table is too wide for the paper, and equal to it when the
    // whole table fits.
    int shownColumns = 0;
};

// Looks at page 0 for the table fragment and follows its block index back to the table in the
// document. The fragment tells which part stands on the page, the table how wide the columns are.
FirstPageTable firstPageTable(const platform::print::PagedDocument &paged)
{
    FirstPageTable found;
    for (const platform::print::PageFragment &fragment : paged.fragments(0)) {
        if (fragment.kind != platform::print::PageFragment::Kind::Table)
            continue;
        const auto &table = *std::get<platform::print::TableBlock>(paged.document().blocks()[fragment.block]).table;
        for (int c = 0; c < table.columnCount(); ++c)
            found.widths.append(table.columnWidth(c));
        found.columns = table.columnCount();
        // The heading columns are counted apart from the fragment's own span, and endColumn is one
        // past its last column. With one heading column and a span from 1 up to 7, the page shows
        // 1 + 7 - 1 = 7 columns.
        found.shownColumns = table.headingColumnCount() + fragment.endColumn - fragment.firstColumn;
    }
    return found;
}

// Positions and cell rectangles are read only after the window is exposed, when its layout has
// taken place. A window that is not exposed in time gives a warning and the test goes on, so the
// later checks tell what went wrong.
frmFlexPrint &shown(frmFlexPrint &preview, QSize size = {1200, 800})
{
    preview.resize(size);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview))
        qWarning("the preview was not exposed");
    return preview;
}

// Sends the events to the viewport, because cellRect is in its coordinates. The cell is scrolled
// into view first; otherwise the centre could lie outside the visible part. A right press leaves a
// popup open, which the callers close before they call a menu method, and the pressed column stays
// known to the window through mouseCol.
void pressCell(OutlineGrid &grid, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    grid.showCell(row, col);
    QTest::mousePress(grid.viewport(), button, {}, grid.cellRect(row, col).center());
    QTest::mouseRelease(grid.viewport(), button, {}, grid.cellRect(row, col).center());
}

// Lists the entries a user would see. Hidden ones are left out here, yet they still count when
// menuInsert()->actions() is indexed directly, as deletingColumns does.
QStringList insertEntries(const frmFlexPrint &preview)
{
    QStringList captions;
    const QList<QAction *> actions = preview.menuInsert()->actions();
    for (const QAction *action : actions)
        if (action->isVisible())
            captions.append(action->text());
    return captions;
}

// Starts at column 1 to leave out the row numbers. Columns are read by their present position, so
// a moved column shows up at its new place.
QStringList columnOrder(OutlineGrid &grid)
{
    QStringList order;
    for (int c = 1; c < grid.cols(); ++c)
        if (!grid.colHidden(c))
            order.append(grid.textMatrix(0, c));
    return order;
}

} // namespace

// The grid layout that the cell numbers below rest on: row 0 has the headings, row 1 is hidden and
// holds a mark for each column, and data starts in row 2, so print row r stands in grid row r + 1.
// Column 0 has the row numbers, so print column c is grid column c. A table of 4 rows and 3
// columns thus gives a grid of 6 rows and 4 columns.
class FlexPrintTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also after a failed one, so a responder or
    // chooser that captured local variables is dropped before it can be called again.
    void cleanup()
    {
        platform::print::setPrintDialogResponder({});
        frmFlexPrint::setFontChooser({});
        // exists() is asked first because instance() would create a new window just to close it.
        if (frmFlexPrint::exists())
            frmFlexPrint::instance().close();
        // Closing leaves the deletion to a posted event, and no event loop runs between tests to
        // deliver it. Without this line the next test would get the old window with its members
        // and columns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmFlexPrint::exists());
    }

    // The two rows differ in both members at once: an empty key hides the custom menu and keeps
    // the plain title, while a simple print hides the MARC entry.
    void captionAndMenus_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("simplePrint");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no key, MARC allowed") << QString() << 0 << QStringLiteral("打印预览");
        QTest::newRow("key, simple print") << QStringLiteral("订购分类统计") << 1
                                           << QStringLiteral("打印预览－订购分类统计");
    }
    void captionAndMenus()
    {
        QFETCH(QString, key);
        QFETCH(int, simplePrint);
        QFETCH(QString, caption);
        fillPrintTable(headingsOf(3), 2);
        frmFlexPrint &preview = frmFlexPrint::instance();
        preview.m_strApp = key;
        preview.m_iSimplePrint = qint16(simplePrint);
        // Loading sets the member to 1, so a 0 written before it is lost. To turn the numbering
        // off, it has to be set after loading and followed by a refill, as
        // descendingWithoutNumbering does.
        preview.m_iAddOrder = 0; // never reaches the first fill
        QCOMPARE(preview.windowTitle(), QStringLiteral("打印预览")); // not loaded yet
        // This lblInfo call loads the window: the title compared just before is still the plain
        // one, and the one after it has the key.
        preview.lblInfo(0).setPlainText(QStringLiteral("标题"));
        QCOMPARE(preview.windowTitle(), caption);
        QCOMPARE(preview.menuCustom()->menuAction()->isVisible(), !key.isEmpty());
        QCOMPARE(preview.newMarcColumnAction()->isVisible(), simplePrint == 0);
        QCOMPARE(preview.m_iAddOrder, qint16(1));
        // Grid row 3 is print row 2, hence the number "2".
        QCOMPARE(preview.grdOrder().textMatrix(3, 0), QStringLiteral("2"));
        QVERIFY(!preview.grdOrder().colHidden(0));
    }

    void closingResetsTheMembers()
    {
        frmFlexPrint &first = handOver(headingsOf(2), 2);
        first.m_strApp = QStringLiteral("订购分类统计");
        first.close();
        // Delivers the deferred deletion, after which the reference first must not be used any
        // more. The instance() call below then builds a new window, whose members have their
        // starting values.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmFlexPrint::exists());
        frmFlexPrint &second = frmFlexPrint::instance();
        QCOMPARE(second.m_strApp, QString());
        QCOMPARE(second.m_iSimplePrint, qint16(0));
        QCOMPARE(second.m_iAddOrder, qint16(0));
    }

    // At 10 rows the border lies between 45 and 46 columns. The last row shows that the column
    // count alone does not decide: 50 columns with 60 rows bring no advice.
    void wideTableAdvice_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("advised");
        QTest::newRow("46 columns, 10 rows") << 46 << 10 << true;
        QTest::newRow("45 columns, 10 rows") << 45 << 10 << false;
        QTest::newRow("50 columns, 60 rows") << 50 << 60 << false;
    }
    void wideTableAdvice()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(bool, advised);
        ravstat::test::BoxRecorder boxes;
        // The starting text tells a box that never appeared from one that appeared while the title
        // was still empty.
        QString titleWhenShown = QStringLiteral("unset");
        // The callback runs while the box is up, which is during the lblInfo(0) call inside
        // handedOver. That call has to return before setPlainText can write the title, so the
        // title reads empty at that moment.
        boxes.onShown([&] { titleWhenShown = frmFlexPrint::instance().lblInfo(0).toPlainText(); });
        handOver(headingsOf(cols), rows, {QStringLiteral("标题")});
        const QStringList expected = advised
            ? QStringList{QStringLiteral("表格中的列数过多，建议在“数据”菜单中选择转置后再打印")}
            : QStringList{};
        QCOMPARE(boxes.texts(), expected);
        if (advised)
            QCOMPARE(titleWhenShown, QString()); // before any heading text is in place
    }

    void pagePlacement_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("page narrower than the window") << 1200 << false;
        QTest::newRow("page wider than the window") << 600 << true;
    }
    void pagePlacement()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, scrolls);
        // Both cases use the same paper, so the window width alone decides whether the page is
        // centred or has to scroll.
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 5), QSize(windowWidth, 700));
        QWidget *page = preview.page();
        QWidget *client = page->parentWidget();
        const int pageWidth = px(preview.pageSettings().pageWidth());
        QCOMPARE(page->width(), pageWidth);
        QCOMPARE(preview.hsb()->isVisible(), scrolls);
        // A page that fits has equal space on both sides; one that does not starts at the left
        // edge, as a centred position would be negative and put its left part out of reach.
        QCOMPARE(page->x(), scrolls ? 0 : (client->width() - pageWidth) / 2);
        QCOMPARE(page->height(), client->height());
        if (scrolls) {
            // The bar works in twips and its range is the overhang plus the bar's own height. With
            // a page of 794 pixels, a client of 600 and a bar of 16, that is 210 pixels, or 3150
            // twips at 96 DPI.
            const int bar = preview.hsb()->height();
            QCOMPARE(preview.hsb()->maximum(),
                     qRound(platform::pixelsToTwips(pageWidth - client->width() + bar, nullptr)));
            // Scrolling moves the page the opposite way: 300 twips put it at -20 pixels at 96 DPI.
            preview.hsb()->setValue(300);
            QCOMPARE(page->x(), -px(300));
            preview.hsb()->setValue(0);
        }
        // The red line: the printable width measured from the grid's left edge.
        const double printable = preview.pageSettings().pageWidth() - 680 - 680;
        // The line is a measure laid from the grid's left edge, so the grid's own x is added. Both
        // side margins of 680 twips are taken off the paper width: 11906 twips would leave 10546.
        QCOMPARE(preview.lineScope()->x(), preview.grdOrder().x() + px(printable));
        // menuPreview is a switch: the first call replaces the editing page with the page view,
        // and the second brings the page back together with its scroll bar, if it had one.
        preview.menuPreview();
        QVERIFY(!preview.hsb()->isVisible());
        QVERIFY(!page->isVisible());
        QVERIFY(preview.vpOrder()->isVisible());
        preview.menuPreview();
        QCOMPARE(preview.hsb()->isVisible(), scrolls);
        QVERIFY(page->isVisible());
    }

    // Landscape paper widens the page and moves the red line; a cancelled set-up changes nothing.
    void pageSetUp()
    {
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 5), QSize(1400, 700));
        const int portraitWidth = preview.page()->width();
        // Returning false stands for Cancel. No document may be built then, which the null check
        // below relies on, as nothing has rendered one before.
        platform::print::setPrintDialogResponder([](platform::print::PrintDialogKind, QPrinter &) { return false; });
        preview.menuPage();
        QCOMPARE(preview.page()->width(), portraitWidth);
        QVERIFY(!preview.document());

        // The orientation is set for whichever dialog asks, but only the page set-up is accepted.
        // If the menu opened another kind of dialog, the answer would count as Cancel and the
        // checks would fail.
        platform::print::setPrintDialogResponder([](platform::print::PrintDialogKind kind, QPrinter &printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return kind == platform::print::PrintDialogKind::PageSetup;
        });
        preview.menuPage();
        const double width = preview.pageSettings().pageWidth();
        QCOMPARE(preview.pageSettings().orientation, QPageLayout::Landscape);
        // The page settings give the sides as turned, so after the switch the width is the longer
        // one and needs no swapping by the reader.
        QVERIFY(width > preview.pageSettings().pageHeight());
        QCOMPARE(preview.page()->width(), px(width));
        QCOMPARE(preview.lineScope()->x(), preview.grdOrder().x() + px(width - 680 - 680));
        QVERIFY(preview.document());
    }

    // No column of a table wider than the portrait page is narrowed below its texts, on the
    // screen or on paper: on portrait paper the columns that do not fit follow on further
    // pages, on landscape paper the whole table stands on each page.
    void columnsHoldTheirTexts()
    {
        // The table is filled here and handedOver is used in place of handOver, which would write
        // its generated texts over the list.
        fillOrderList(40);
        frmFlexPrint &preview = shown(handedOver());
        const OutlineGrid &grid = preview.grdOrder();
        // The screen is checked first, with the grid itself as the measuring device; the paper
        // checks below use the same texts with the widths of the document.
        QStringList cut = cutColumns(grid, gridWidths(grid), grid);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));

        // Nothing is painted on this writer. It serves as a device whose font metrics come at 1200
        // DPI, where rounding to whole pixels counts for far less than on the screen.
        QPdfWriter paper(QStringLiteral("/dev/null"));
        paper.setResolution(1200);
        preview.RenderPreview();
        const FirstPageTable portrait = firstPageTable(*preview.document());
        // Nine columns of the list and the row numbers.
        QCOMPARE(portrait.columns, 10);
        // Guards the test's own premise: if the table fitted on portrait paper, the check for cut
        // columns would say nothing about a table that has to be split.
        QVERIFY2(portrait.shownColumns < portrait.columns, qPrintable(QString::number(portrait.shownColumns)));
        cut = cutColumns(grid, portrait.widths, paper);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));

        platform::print::setPrintDialogResponder([](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        // An accepted page set-up renders again, so document() has to be fetched anew here,
        // without another RenderPreview call.
        preview.menuPage();
        const FirstPageTable landscape = firstPageTable(*preview.document());
        QCOMPARE(landscape.shownColumns, landscape.columns);
        cut = cutColumns(grid, landscape.widths, paper);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; ")));
    }

    // A page set-up made while the pages show turns the shown pages at once.
    void pageSetUpInPageView()
    {
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 5), QSize(1400, 700));
        preview.menuPreview();
        // Settles the starting state, so that the landscape result below comes from the set-up and
        // not from a default of the printer.
        QCOMPARE(preview.vpOrder()->orientation(), QPageLayout::Portrait);
        platform::print::setPrintDialogResponder([](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        preview.menuPage();
        QCOMPARE(preview.vpOrder()->orientation(), QPageLayout::Landscape);
        // The set-up makes a new document, and the view has to be given it. Comparing the pointers
        // shows that the view does not go on showing the former pages.
        QCOMPARE(preview.vpOrder()->document(), preview.document());
        QCOMPARE(preview.vpOrder()->document()->pageSettings().orientation, QPageLayout::Landscape);
        QVERIFY(preview.vpOrder()->isVisible());
    }

    // The page view shows the page as the printer prints it: the grey heading row runs on from
    // the row numbers across every column without a blank gap, at any width of the view.
    void pageViewDrawsAsPrinted_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide view") << QSize(1400, 900);
        QTest::newRow("narrow view") << QSize(700, 900);
    }
    // Checks the drawn pixels, not the layout: it finds the paper in a picture of the view, works
    // out the scale from its width, and then follows one line through the heading row looking for
    // white.
    void pageViewDrawsAsPrinted()
    {
        QFETCH(QSize, size);
        frmFlexPrint &preview = shown(handOver(headingsOf(4), 5), size);
        preview.menuPreview();
        // The document exists only once menuPreview has rendered it, so it cannot be fetched any
        // earlier.
        const platform::print::PagedDocument &paged = *preview.document();
        const auto &fragments = paged.fragments(0);
        const auto found = std::find_if(fragments.begin(), fragments.end(), [](const auto &fragment) {
            return fragment.kind == platform::print::PageFragment::Kind::Table;
        });
        QVERIFY(found != fragments.end());
        const platform::print::PageFragment &fragment = *found;
        const auto &table = *std::get<platform::print::TableBlock>(paged.document().blocks()[fragment.block]).table;
        QWidget &viewport = *preview.vpOrder()->viewport();
        QTRY_VERIFY(viewport.isVisible());
        const QImage shot = viewport.grab().toImage();
        ravstat::test::savePicture(viewport, QStringLiteral("flexprint-pageview-%1.png").arg(size.width()));

        // The paper: the white run on a line within its top margin.
        const int y = 20;
        // left stops at the first white pixel and right at the first one after the white run, so
        // right - left is the width of the paper in the picture.
        int left = 0;
        while (left < shot.width() && shot.pixel(left, y) != qRgb(255, 255, 255))
            ++left;
        int right = left;
        while (right < shot.width() && shot.pixel(right, y) == qRgb(255, 255, 255))
            ++right;
        // Pixels per twip at the view's present zoom. Paper drawn 794 pixels wide for 11906 twips
        // gives about 0.067.
        const double scale = (right - left) / paged.pageSettings().pageWidth();
        const int top = 10; // the grey above the first page
        const int heading = top + qRound((fragment.rect.top() + table.rowHeight(0) / 2) * scale);
        QStringList blank;
        // Three pixels are left out at either end, where the table's outer edge and rounding could
        // bring in the white of the paper. Pure white between them is a gap, since the heading row
        // is filled with grey.
        for (int x = left + qRound(fragment.rect.left() * scale) + 3; x < left + qRound(fragment.rect.right() * scale) - 3; ++x)
            if (shot.pixel(x, heading) == qRgb(255, 255, 255))
                blank << QString::number(x);
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(u' ')));
    }

    // With the heading row and hidden row 1 added, 98 data rows make 100 grid rows and 97 make 99,
    // so the two cases stand on either side of a third digit.
    void rowNumberWidth_data()
    {
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<int>("twips");
        QTest::newRow("98 data rows") << 98 << 400;
        QTest::newRow("97 data rows") << 97 << 315;
    }
    // 400 or 315 twips, and never narrower than the heading "序号".
    void rowNumberWidth()
    {
        QFETCH(int, dataRows);
        QFETCH(int, twips);
        frmFlexPrint &preview = shown(handOver(headingsOf(2), dataRows));
        const OutlineGrid &grid = preview.grdOrder();
        const double heading =
            platform::pixelsToTwips(QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("序号")), nullptr);
        QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("序号"));
        // Compared as a lower bound, because the width grows beyond the twips value where the
        // heading's font needs more room.
        QVERIFY(grid.colWidth(0) >= twips);
        QVERIFY2(grid.colWidth(0) > heading, qPrintable(QString::number(grid.colWidth(0))));
    }

    void headingBoxPlaces()
    {
        // Sixty wide characters make box 1 so broad that box 2 finds no room to its right, which
        // forces the case checked below.
        const QString wide(60, u'宽');
        frmFlexPrint &preview =
            shown(handOver(headingsOf(3), 5, {QStringLiteral("标题"), wide, QStringLiteral("截止日期："),
                                              QStringLiteral("制表日期："), QStringLiteral("制表人：")}));
        const QTextEdit &box0 = preview.lblInfo(0);
        const QTextEdit &box1 = preview.lblInfo(1);
        const QTextEdit &box2 = preview.lblInfo(2);
        const QTextEdit &box3 = preview.lblInfo(3);
        const QTextEdit &box4 = preview.lblInfo(4);
        OutlineGrid &grid = preview.grdOrder();
        QCOMPARE(box0.y(), px(300));
        QCOMPARE(box0.x(), (preview.page()->width() - box0.width()) / 2);
        QCOMPARE(box1.x(), px(680));
        // Box 2 would start beyond the grid's right edge: it goes 100 twips under box 1.
        QCOMPARE(box2.x(), box1.x());
        QCOMPARE(box2.y(), box1.y() + box1.height() + px(100));
        QCOMPARE(grid.y(), box1.y() + box1.height() + px(200));
        // Box 3 hangs on the grid's lower edge and box 4 on box 3's right edge, so both move
        // whenever the grid changes its height.
        QCOMPARE(box3.y(), grid.y() + grid.height() + px(200));
        QCOMPARE(box4.x(), box3.x() + box3.width() + px(225));
        QCOMPARE(box4.y(), box3.y());

        // A taller title shortens the grid by as much; a taller box 3 does not.
        const int gridHeight = grid.height();
        // Taken before the texts change, as the check below compares differences and not absolute
        // heights, which depend on the font.
        const int titleHeight = box0.height();
        preview.lblInfo(0).setPlainText(QStringLiteral("标题\n第二行"));
        preview.lblInfo(3).setPlainText(QStringLiteral("制表日期：\n第二行"));
        // One more pixel of width brings a resize event and with it a new layout, which the next
        // line waits for. If the title grows from 30 to 50 pixels, the grid has to lose 20, while
        // the second line in box 3 takes nothing from it.
        preview.resize(preview.width() + 1, preview.height());
        QTRY_COMPARE(grid.height(), gridHeight - (box0.height() - titleHeight));
        QVERIFY(box0.height() > titleHeight);
    }

    void doubleClickStartsAText()
    {
        frmFlexPrint &preview = shown(handOver(headingsOf(2), 3));
        // The point is relative to the page, which gets the events directly. It becomes the top
        // left corner of the new text box, so it is kept for the geometry check.
        const QPoint at(px(1500), px(2310));
        // The press and release are the single click that comes before a double click, so the page
        // sees the events in the order a user causes them.
        QTest::mousePress(preview.page(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(preview.page(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(preview.page(), Qt::LeftButton, {}, at);
        QTextEdit *text = preview.txtAdd();
        QVERIFY(text->isVisible());
        QCOMPARE(text->toPlainText(), QStringLiteral("在这里插入文本"));
        QCOMPARE(text->geometry(), QRect(at, QSize(px(2000), px(255))));
        text->setPlainText(QStringLiteral("补充说明"));
        // Return ends the editing: the edit field goes away and its text becomes a heading box of
        // its own, the eighth after the seven fixed ones.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(!text->isVisible());
        QCOMPARE(preview.headingBoxCount(), 8);
    }

    // The grid menu belongs to the headings of the data columns. The heading of the row numbers
    // and the data cells both open the display menu.
    void popups_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("gridMenu");
        QTest::newRow("序号 heading") << 0 << 0 << false;
        QTest::newRow("data cell") << 3 << 2 << false;
        QTest::newRow("heading of column 3") << 0 << 3 << true;
    }
    void popups()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, gridMenu);
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 5));
        pressCell(preview.grdOrder(), row, col, Qt::RightButton);
        QWidget *popup = QApplication::activePopupWidget();
        QCOMPARE(popup, static_cast<QWidget *>(gridMenu ? preview.menuGrid() : preview.menuDisplay()));
        popup->close();
        // The column is remembered beyond the closing of the popup, and the column commands work
        // on it afterwards.
        QCOMPARE(preview.mouseCol(), col);
    }

    // 升序 on column 4 with the current column 2 sorted descending before: by 2 desc, then 4 asc.
    void sortSpansFromTheCurrentColumn()
    {
        // Loaded with no rows; the real rows are written to the print table below and brought in
        // by a refill.
        frmFlexPrint &preview = handOver(headingsOf(4), 0);
        // Columns 1 to 4 of the four rows. The values 9 and 10 in column 4 show that the order is
        // by number, since as texts "10" would come before "9".
        const QList<std::array<QString, 4>> rows = {{QStringLiteral("a"), QStringLiteral("1"), {}, QStringLiteral("3")},
                                                    {QStringLiteral("b"), QStringLiteral("2"), {}, QStringLiteral("9")},
                                                    {QStringLiteral("c"), QStringLiteral("2"), {}, QStringLiteral("10")},
                                                    {QStringLiteral("d"), QStringLiteral("1"), {}, QStringLiteral("2")}};
        fillPrintTable(headingsOf(4), int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                g_vPrintData(c + 1, r + 1) = rows[r][std::size_t(c)];
        // Leaving the transposed view refills the grid from the print table, also when the view
        // was not transposed. Without it the grid would still have no data rows.
        preview.menuExitTransPos();
        shown(preview);
        OutlineGrid &grid = preview.grdOrder();
        grid.setColSort(2, platform::SortSetting::GenericDescending);
        // The left press makes column 2 the current one, and the right press on heading 4 names
        // the column to sort by. The sort then covers columns 2 to 4, each with its own setting.
        pressCell(grid, 2, 2);
        pressCell(grid, 0, 4, Qt::RightButton);
        QApplication::activePopupWidget()->close();
        preview.menuAsc();
        QStringList order;
        for (int r = 2; r < grid.rows(); ++r)
            order.append(grid.textMatrix(r, 1) + grid.textMatrix(r, 0));
        // Column 2 descending puts b and c (2) before d and a (1). Column 4 ascending then puts 9
        // before 10 and 2 before 3. The digits are the row numbers, given anew after sorting.
        QCOMPARE(order, (QStringList{QStringLiteral("b1"), QStringLiteral("c2"), QStringLiteral("d3"),
                                     QStringLiteral("a4")}));
        // The row data moved along with the row: b was the second print row and now stands in the
        // first data row, still with the key K2.
        QCOMPARE(grid.rowData(2).toString(), QStringLiteral("K2"));
    }

    void descendingWithoutNumbering()
    {
        frmFlexPrint &preview = handOver(headingsOf(2), 3);
        // Set after handOver, because loading has put it to 1, and before the refill, which reads
        // it.
        preview.m_iAddOrder = 0;
        preview.menuExitTransPos();
        shown(preview);
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 2, 1);
        pressCell(grid, 0, 1, Qt::RightButton);
        QApplication::activePopupWidget()->close();
        preview.menuDesc();
        // The generated cells read "row-column", so the last of the three rows now comes first.
        // Its number stays empty and column 0 hidden, as sorting must not bring the numbering
        // back.
        QCOMPARE(grid.textMatrix(2, 1), QStringLiteral("3-1"));
        QCOMPARE(grid.textMatrix(2, 0), QString());
        QVERIFY(grid.colHidden(0));
    }

    // A cut column meets one of two fates: a column of the table is moved to the end, hidden and
    // offered in the insert menu, while a custom or MARC column is removed for good.
    void deletingColumns()
    {
        frmFlexPrint &preview = shown(handOver({QStringLiteral("书名"), QStringLiteral("A"), QStringLiteral("B"),
                                                QStringLiteral("C"), QStringLiteral("custom"), QStringLiteral("marc")},
                                               3));
        OutlineGrid &grid = preview.grdOrder();
        // Row 1 tells the kinds apart. An empty mark in column 5 and a field list in column 6 turn
        // these two generated columns into ones that are removed when cut.
        grid.setTextMatrix(1, 5, QString());
        grid.setTextMatrix(1, 6, QStringLiteral("$200a;245a."));
        // Looks the column up by its heading on each call, since earlier cuts shift the positions.
        // Hidden columns have to be skipped, because a cut one keeps its heading and would be
        // found again.
        const auto cut = [&](const QString &heading) {
            for (int c = 1; c < grid.cols(); ++c)
                if (!grid.colHidden(c) && grid.textMatrix(0, c) == heading) {
                    pressCell(grid, 0, c, Qt::RightButton);
                    QApplication::activePopupWidget()->close();
                    preview.menuCut();
                    return;
                }
            QFAIL("no such column");
        };
        const QStringList fixedEntries{QStringLiteral("自定义列")}; // "新增Marc子字段" is hidden
        cut(QStringLiteral("书名"));
        // The count stays at 7 because the column moved from place 1 to the last place, 6, and was
        // hidden there, with its heading and the "Hide" mark to tell it from others.
        QCOMPARE(grid.cols(), 7);
        QVERIFY(grid.colHidden(6));
        QCOMPARE(grid.textMatrix(0, 6), QStringLiteral("书名"));
        QCOMPARE(grid.colData(6).toString(), QStringLiteral("Hide"));
        QCOMPARE(insertEntries(preview), fixedEntries + QStringList{QStringLiteral("书名")});
        cut(QStringLiteral("custom"));
        cut(QStringLiteral("marc"));
        // Two columns fewer than before, and no new entry in the menu: what is left is the row
        // numbers, A, B, C and the hidden column.
        QCOMPARE(grid.cols(), 5);
        QCOMPARE(insertEntries(preview), fixedEntries + QStringList{QStringLiteral("书名")});

        // Remove A and B, restore A at column 1, remove C: entries B and C remain, each its own.
        cut(QStringLiteral("A"));
        cut(QStringLiteral("B"));
        QList<QAction *> actions = preview.menuInsert()->actions();
        // The pressed column sets the place where the restored column goes in: before column 1.
        pressCell(grid, 0, 1, Qt::RightButton);
        QApplication::activePopupWidget()->close();
        // Index 3 counts the hidden MARC entry as well: the two fixed entries come first, then the
        // entry of the first cut column, then "A".
        actions[3]->trigger(); // "A"
        QCOMPARE(columnOrder(grid), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        cut(QStringLiteral("C"));
        QCOMPARE(insertEntries(preview),
                 fixedEntries + QStringList({QStringLiteral("书名"), QStringLiteral("B"), QStringLiteral("C")}));
        // The actions are fetched again, because restoring A took its entry away and cutting C
        // added one at the end.
        actions = preview.menuInsert()->actions();
        pressCell(grid, 0, 1, Qt::RightButton);
        QApplication::activePopupWidget()->close();
        actions.last()->trigger(); // "C"
        QCOMPARE(columnOrder(grid), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));

        // Leaving the transposed view brings every table column back; the entries stay.
        preview.menuTransPos();
        QCOMPARE(preview.m_iSimplePrint, qint16(1));
        preview.menuExitTransPos();
        QCOMPARE(columnOrder(grid), (QStringList{QStringLiteral("书名"), QStringLiteral("A"), QStringLiteral("B"),
                                                 QStringLiteral("C"), QStringLiteral("custom"),
                                                 QStringLiteral("marc")}));
        QCOMPARE(insertEntries(preview), fixedEntries + QStringList({QStringLiteral("书名"), QStringLiteral("B")}));
        QCOMPARE(preview.m_iSimplePrint, qint16(1));
    }

    void columnAlignmentAndUnmerge()
    {
        // The right press on the heading picks column 2 for both commands. The alignment reaches
        // its data cells, while the heading stays centred and column 1 keeps its own setting.
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 3));
        OutlineGrid &grid = preview.grdOrder();
        grid.setMergeCol(2, true);
        pressCell(grid, 0, 2, Qt::RightButton);
        QApplication::activePopupWidget()->close();
        preview.menuColAlign(GridAlignment::RightCenter);
        preview.menuDisUnion();
        QCOMPARE(grid.cellAlignment(4, 2), GridAlignment::RightCenter);
        QCOMPARE(grid.cellAlignment(0, 2), GridAlignment::CenterCenter);
        QCOMPARE(grid.cellAlignment(4, 1), GridAlignment::LeftCenter);
        QVERIFY(!grid.mergeCol(2));
    }

    // A press in column 0 selects the whole row and limits the command to it. After a press on a
    // data cell the command covers every data row.
    void centreAlign_data()
    {
        QTest::addColumn<int>("pressCol");
        QTest::addColumn<bool>("onlySelected");
        QTest::newRow("rows selected in column 0") << 0 << true;
        QTest::newRow("plain click on a data cell") << 2 << false;
    }
    void centreAlign()
    {
        QFETCH(int, pressCol);
        QFETCH(bool, onlySelected);
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 4));
        OutlineGrid &grid = preview.grdOrder();
        // Read before the command, as the row numbers have to keep their alignment in both cases,
        // whatever it is.
        const GridAlignment numbers = grid.cellAlignment(4, 0);
        pressCell(grid, 3, pressCol);
        preview.menuAlign(GridAlignment::CenterCenter);
        QCOMPARE(grid.cellAlignment(3, 2), GridAlignment::CenterCenter);
        // Grid row 5 is the last of the four data rows, away from the pressed row 3, so it tells a
        // command for the selection from one for the whole table.
        QCOMPARE(grid.cellAlignment(5, 3), onlySelected ? GridAlignment::LeftCenter : GridAlignment::CenterCenter);
        QCOMPARE(grid.cellAlignment(4, 0), numbers);
    }

    void dataFont()
    {
        frmFlexPrint &preview = shown(handOver(headingsOf(3), 4));
        OutlineGrid &grid = preview.grdOrder();
        pressCell(grid, 3, 2);
        // Width, height and font are kept from before, so that a cancelled choice can be shown to
        // change none of them.
        const int width = grid.colWidth(2);
        const int height = grid.rowHeight(3);
        const QFont before = grid.font();
        // An empty optional stands for Cancel in the font dialog.
        frmFlexPrint::setFontChooser([](const QFont &) { return std::nullopt; });
        preview.menuDataFont();
        QCOMPARE(grid.colWidth(2), width);
        QCOMPARE(grid.font(), before);

        QFont big(QStringLiteral("宋体"));
        big.setPointSizeF(20);
        big.setBold(true);
        // Underline is set on purpose: size and weight are taken over from the chosen font,
        // underlining is not.
        big.setUnderline(true);
        frmFlexPrint::setFontChooser([&](const QFont &) { return big; });
        preview.menuDataFont();
        QCOMPARE(grid.font().pointSizeF(), 20.0);
        QVERIFY(grid.font().bold());
        QVERIFY(!grid.font().underline());
        // The fill left the sizing at row heights: the rows grow to the new font.
        QVERIFY(grid.rowHeight(3) > height);
        // Row 1 holds the column marks and has to stay hidden, even though the new font gives the
        // rows new heights.
        QVERIFY(grid.rowHidden(1));
    }

    // A row's leading cells left empty continue the names above them, as a report shows a
    // class or an order once over its rows. A page that starts in such a row names the group
    // again there;
    // a group that starts on the page, a row's own empty name and an empty row are printed as
    // they stand. The names are set around the second page's first row once it is known, as
    // "row from that one,column,text".
    void groupNamesOnContinuedPages_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("shownRow");      // from the page's first row
        QTest::addColumn<QString>("shownNames"); // on that row, besides its number and title
        QTest::addColumn<QStringList>("absent"); // from the whole page
        // In each case class 乙类 starts three rows above the page and its subclass 乙一 one row above
        // it, so both are still open at the page break.
        const QStringList runOn{u"-3,1,乙类"_s, u"-1,2,乙一"_s};
        QTest::newRow("class and subclass run on")
            << runOn + QStringList{u"6,1,丙类"_s, u"6,2,丙一"_s} << 0 << u"乙类 乙一"_s << QStringList{};
        // A new subclass at the top of the page takes the place of the old one, while the class is
        // still carried over.
        QTest::newRow("subclass starts on the page")
            << runOn + QStringList{u"0,2,乙二"_s} << 0 << u"乙类 乙二"_s << QStringList{u"乙一"_s};
        QTest::newRow("class starts on the page") << runOn + QStringList{u"0,1,丙类"_s, u"0,2,丙一"_s} << 0
                                                  << u"丙类 丙一"_s << QStringList{u"乙类"_s, u"乙一"_s};
        // The new class ends the old subclass as well. Its own subclass starts only three rows
        // further down, so the first row has to show the class alone and not 乙一.
        QTest::newRow("own class, no subclass") << runOn + QStringList{u"0,1,丙类"_s, u"3,2,丙一"_s} << 0
                                                << u"丙类"_s << QStringList{u"乙类"_s, u"乙一"_s};
        // Emptying the title leaves the page's first row without any text, so the row after it is
        // looked at. The names are repeated neither on the empty row nor below it.
        QTest::newRow("empty row first") << runOn + QStringList{u"0,3,"_s} << 1 << QString()
                                         << QStringList{u"乙类"_s, u"乙一"_s};
    }
    void groupNamesOnContinuedPages()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, shownRow);
        QFETCH(QString, shownNames);
        QFETCH(QStringList, absent);
        fillPrintTable({u"类名"_s, u"子类"_s, u"题名"_s}, 120);
        // Clears the generated names in both group columns, leaving the titles in column 3 to tell
        // the rows apart.
        for (int r = 1; r <= 120; ++r)
            g_vPrintData(1, r) = g_vPrintData(2, r) = QString();
        frmFlexPrint &preview = shown(handedOver());
        OutlineGrid &grid = preview.grdOrder();
        // Rendered once only to learn where the second page starts, as this depends on fonts and
        // paper; the names are then placed around that row.
        preview.RenderPreview();
        // Print row r stands in grid row r + 1 and, under the heading row, in table row r.
        const auto &second = preview.document()->fragments(1);
        QCOMPARE(second.size(), 1);
        const int top = second.first().first;
        // The names start up to three rows above the page, which have to be data rows of the first
        // page.
        QVERIFY(top > 10);
        for (const QString &cell : std::as_const(cells)) {
            const QStringList parts = cell.split(u',');
            // With the page starting at print row 50, "-3,1,乙类" goes to grid row 50 - 3 + 1 = 48,
            // column 1. An entry such as "0,3," still splits into three parts, the last one empty.
            grid.setTextMatrix(top + parts[0].toInt() + 1, parts[1].toInt(), parts[2]);
        }

        QTemporaryDir dir;
        const QString file = dir.filePath(u"groups.pdf"_s);
        platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setOutputFileName(file);
            return true;
        });
        // Printing takes the grid as it is now, with the names written after the first rendering.
        preview.menuPrint();
        const QString page = pdfPageText(file, 2, true);
        const QStringList lines = page.split(u'\n');
        // The title column reads "row-3", which makes it a key for finding the printed line:
        // "50-3" for the first row of a page starting at row 50.
        const QString title = u"%1-3"_s.arg(top + shownRow);
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &text) {
            return text.contains(title);
        });
        QVERIFY2(line != lines.end(), qPrintable(page));
        // Removing digits and dashes takes away the row number and the title, so just the group
        // names are left, separated by single blanks.
        QCOMPARE(QString(*line).remove(QRegularExpression(u"[\\d-]"_s)).simplified(), shownNames);
        // Printed once, on that row.
        for (const QString &name : shownNames.split(u' ', Qt::SkipEmptyParts))
            QCOMPARE(page.count(name), 1);
        for (const QString &name : absent)
            QVERIFY2(!page.contains(name), qPrintable(name + u"\n"_s + page));
    }

    // A report's print: title, period and conditions, the server date and the worker, a table
    // of three pages printed to PDF.
    void printsTheReport_data() { ravstat::test::addEngineRows(); }
    void printsTheReport()
    {
        QFETCH(ravstat::test::Engine, engine);
        // The server date and the worker number below come from a library session, so a connection
        // is needed before the boxes can be written.
        QVERIFY(ravstat::test::connectFreshLibrary(engine));
        g_strWorkerNo = QStringLiteral("0001");
        const QString serverDate = LIB_GetSysVar(1).toString();
        QCOMPARE(serverDate.size(), 10);

        fillPrintTable({QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("价格")}, 110);
        frmFlexPrint &preview = frmFlexPrint::instance();
        // Set one by one in place of handedOver, because the key also has to be there before the
        // first lblInfo call loads the window.
        preview.m_iSimplePrint = 1;
        preview.m_strApp = QStringLiteral("订购分类统计");
        preview.lblInfo(0).setPlainText(QStringLiteral("图书馆订购分类统计"));
        preview.lblInfo(1).setPlainText(QStringLiteral("统计时期：2026-01-01至2026-06-30"));
        preview.lblInfo(2).setPlainText(QStringLiteral("馆藏地：总馆"));
        preview.lblInfo(3).setPlainText(QStringLiteral("制表日期：") + serverDate);
        preview.lblInfo(4).setPlainText(QStringLiteral("制表人：") + g_strWorkerNo);
        preview.lblInfo(5).setPlainText(QString());
        // The last box is printed below the table, so its text has to appear on the third page and
        // not on the first.
        preview.lblInfo(6).setPlainText(QStringLiteral("合计：110"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        platform::print::setPrintDialogResponder([&](platform::print::PrintDialogKind, QPrinter &printer) {
            printer.setOutputFileName(file);
            return true;
        });
        int pages = 0;
        // showModal blocks in its own event loop, so the work is queued beforehand and runs once
        // that loop turns. close() comes last, as it ends the loop and lets showModal return.
        QTimer::singleShot(0, &preview, [&] {
            preview.RenderPreview();
            // Kept in a variable because printing drops the document, and the window itself is
            // closed by the time the count is compared.
            pages = preview.document()->pageCount();
            preview.menuPrint();
            QVERIFY(!preview.document());
            preview.close();
        });
        preview.showModal();
        QCOMPARE(pages, 3);
        QCOMPARE(pdfPageCount(file), 3);
        // The title, the column headings and the page number have to be on each of the three
        // pages; the boxes with period, place, date and worker are looked for on the first.
        for (int page = 1; page <= 3; ++page) {
            const QString text = pdfPageText(file, page);
            QVERIFY2(text.contains(QStringLiteral("图书馆订购分类统计")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("书名")) && text.contains(QStringLiteral("价格")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("第 %1 页，共 3 页").arg(page)), qPrintable(text));
        }
        const QString first = pdfPageText(file, 1);
        for (const QString &box : {QStringLiteral("统计时期：2026-01-01至2026-06-30"), QStringLiteral("馆藏地：总馆"),
                                   QString(QStringLiteral("制表日期：") + serverDate), QStringLiteral("制表人：0001")})
            QVERIFY2(first.contains(box), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("1-1")));
        const QString last = pdfPageText(file, 3);
        QVERIFY(last.contains(QStringLiteral("110-3")));
        QVERIFY(last.contains(QStringLiteral("合计：110")));
        QVERIFY(!first.contains(QStringLiteral("合计：110")));
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// after it.
RAVSTAT_TEST(FlexPrintTest);
#include "tst_flexprint.moc"
