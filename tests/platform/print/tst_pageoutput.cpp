#include "PageFixture.h"
#include "PdfText.h"
#include "platform/print/PageOutput.h"
#include "platform/print/PageView.h"
#include "platform/print/PagedDocument.h"
#include "platform/print/Printer.h"
#include "platform/print/TextTable.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::print;

namespace {

constexpr int kRows = 30;

QString code(int row)
{
    return QStringLiteral("P%1").arg(row, 4, 10, QLatin1Char('0'));
}

// Thirty rows under one heading row, every row 1000 twips high, on pages of 12000 x 16000
// twips with margins of 1000: 13 rows a page, so pages of rows 1-13, 14-26 and 27-30
// (in landscape 9 rows a page on four pages).
std::shared_ptr<PagedDocument> rankingList(QPageLayout::Orientation orientation
                                             = QPageLayout::Portrait)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSizeF(9);
    auto table = std::make_shared<TextTable>(
        QList<TextTable::Column>{{2000, Qt::AlignLeft}, {4000, Qt::AlignLeft}});
    TextTable::Style style;
    style.bodyFont = style.headingFont = font;
    style.minimumRowHeight = 1000;
    table->setStyle(style);
    table->appendRow({QStringLiteral("登录号"), QStringLiteral("题名")});
    for (int row = 1; row <= kRows; ++row)
        table->appendRow({code(row), QStringLiteral("题名%1").arg(row)});

    Document document;
    document.pageSettings.paper = QPageSize(QSizeF(600, 800), QPageSize::Point);
    document.pageSettings.orientation = orientation;
    document.pageSettings.marginLeft = document.pageSettings.marginRight = 1000;
    document.pageSettings.marginTop = document.pageSettings.marginBottom = 1000;
    document.header = {QStringLiteral("图书借阅排行榜|"), font, Qt::black};
    document.pageMarks.append({{QStringLiteral("|第 {page} 页，共 {pages} 页|"), font, Qt::black},
                               document.pageSettings.pageHeight()
                                   - document.pageSettings.marginBottom + 300});
    document.addTable(table);
    return std::make_shared<PagedDocument>(std::move(document));
}

int firstRowOfPage(int page)
{
    return 13 * (page - 1) + 1;
}

// Checks every page of the PDF against the three-page list, pages first to last of it.
void verifyListPages(const QString &fileName, int first, int last)
{
    QCOMPARE(pdfPageCount(fileName), last - first + 1);
    for (int page = first; page <= last; ++page) {
        const QString text = pdfPageText(fileName, page - first + 1);
        QVERIFY2(text.contains(QStringLiteral("图书借阅排行榜")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("登录号")) && text.contains(QStringLiteral("题名")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("第 %1 页，共 3 页").arg(page)), qPrintable(text));
        for (int row = 1; row <= kRows; ++row) {
            const bool onPage = row >= firstRowOfPage(page) && row < firstRowOfPage(page + 1);
            QVERIFY2(text.contains(code(row)) == onPage,
                     qPrintable(QStringLiteral("row %1, page %2").arg(row).arg(page)));
        }
    }
}

} // namespace

class TestPageOutput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setPrintDialogResponder({}); }

    void pdfHasHeadingAndPageNumbersOnEveryPage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.pdf"));
        const auto paged = rankingList();
        QCOMPARE(paged->pageCount(), 3);
        QVERIFY(writePdf(*paged, file));
        verifyListPages(file, 1, 3);
    }

    // A C1 control in a heading line or the page's header stands as U+FFFD on paper, as in a
    // cell: U+009C would end what is drawn of the header, U+0085 join the line's words unseen.
    void controlsPrintAsReplacement()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("controls.pdf"));
        Document document;
        document.pageSettings = test::testPage();
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPointSizeF(12);
        document.setFont(font);
        document.header = {QStringLiteral("页眉\u009C页尾|"), font, Qt::black};
        document.addParagraph(QStringLiteral("书商：新华\u0085书店"));
        QVERIFY(writePdf(PagedDocument(std::move(document)), file));
        const QString text = pdfPageText(file, 1);
        QVERIFY2(text.contains(QStringLiteral("页眉\uFFFD页尾")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("新华\uFFFD书店")), qPrintable(text));
    }

    void failedPdfLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("old.pdf"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // A document without pages is not written; the file stays as it was.
        QVERIFY(!writePdf(PagedDocument(Document()), file));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));

        const QString missing = dir.filePath(QStringLiteral("missing/list.pdf"));
        QVERIFY(!writePdf(*rankingList(), missing));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
    }

    void print_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("firstPrinted");
        QTest::addColumn<int>("lastPrinted");
        QTest::newRow("all pages") << true << 0 << 0 << 1 << 3;
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << 2 << 3;
        QTest::newRow("range beyond the last page") << true << 3 << 9 << 3 << 3;
        QTest::newRow("cancelled") << false << 0 << 0 << 0 << 0;
    }
    void print()
    {
        QFETCH(bool, confirm);
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, firstPrinted);
        QFETCH(int, lastPrinted);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        int dialogs = 0;
        setPrintDialogResponder([&](PrintDialogKind kind, QPrinter &printer) {
            ++dialogs;
            [&] {
                QCOMPARE(kind, PrintDialogKind::Print);
                // The printer comes with the document's paper.
                QCOMPARE(printer.pageLayout().pageSize().size(QPageSize::Point), QSizeF(600, 800));
            }();
            printer.setOutputFileName(file);
            if (fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(fromPage, toPage);
            }
            return confirm;
        });

        Printer printer;
        QCOMPARE(printer.print(*rankingList(), nullptr), confirm);
        QCOMPARE(dialogs, 1);
        if (!confirm) {
            QVERIFY(!QFile::exists(file));
            return;
        }
        const int pages = lastPrinted - firstPrinted + 1;
        QCOMPARE(pdfPageCount(file), pages);
        const QString first = pdfPageText(file, 1);
        QVERIFY2(first.contains(QStringLiteral("第 %1 页，共 3 页").arg(firstPrinted)),
                 qPrintable(first));
        QVERIFY(first.contains(code(firstRowOfPage(firstPrinted))));
    }

    void documentWithoutPagesIsNotPrinted()
    {
        bool asked = false;
        setPrintDialogResponder([&](PrintDialogKind, QPrinter &) { return asked = true; });
        Printer printer;
        QVERIFY(!printer.print(PagedDocument(Document()), nullptr));
        QVERIFY(!asked);
    }

    void setUpDialogs_data()
    {
        QTest::addColumn<PrintDialogKind>("kind");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("page set-up confirmed") << PrintDialogKind::PageSetup << true;
        QTest::newRow("page set-up cancelled") << PrintDialogKind::PageSetup << false;
        QTest::newRow("printer set-up confirmed") << PrintDialogKind::PrinterSetup << true;
        QTest::newRow("printer set-up cancelled") << PrintDialogKind::PrinterSetup << false;
    }
    void setUpDialogs()
    {
        QFETCH(PrintDialogKind, kind);
        QFETCH(bool, confirm);
        PageSettings settings;
        settings.marginLeft = settings.marginRight = 680;
        const PageSettings before = settings;

        QPageLayout shown;
        setPrintDialogResponder([&](PrintDialogKind asked, QPrinter &printer) {
            [&] { QCOMPARE(asked, kind); }();
            shown = printer.pageLayout();
            // The user turns the paper and sets margins of half an inch.
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
            return confirm;
        });
        Printer printer;
        const bool confirmed = kind == PrintDialogKind::PageSetup
                                   ? printer.pageSetup(settings, nullptr)
                                   : printer.printerSetup(settings, nullptr);
        QCOMPARE(confirmed, confirm);
        // The dialog opened on the present settings: 680 twips are 34 points.
        QCOMPARE(shown.orientation(), QPageLayout::Portrait);
        QCOMPARE(shown.margins(QPageLayout::Point).left(), 34.0);

        PageSettings expected = before;
        if (confirm) {
            expected.orientation = QPageLayout::Landscape;
            expected.marginLeft = expected.marginRight = 720;
            expected.marginTop = expected.marginBottom = 720;
        }
        QCOMPARE(pageSettingsText(settings), pageSettingsText(expected));
    }

    void pageViewShowsThePages()
    {
        PageView view;
        view.show();
        // The first page at once, all four after it has been drawn.
        view.showDocument(rankingList(QPageLayout::Landscape));
        QCOMPARE(view.pageCount(), 1);
        QTRY_COMPARE(view.pageCount(), 4);
        QCOMPARE(view.orientation(), QPageLayout::Landscape);
        view.showDocument(std::make_shared<PagedDocument>(Document()));
        QCOMPARE(view.pageCount(), 1);
    }

    // The view paints a page as the printer does, at the view's resolution of the page: a table
    // that measures by its device (as the grids do) finds the device's dots per inch in the
    // painter's scale, whatever the view's width.
    void pageViewPaintsAtItsResolution()
    {
        auto table = std::make_shared<test::FixedTable>(1000, test::rows(3, 1000));
        Document document;
        document.pageSettings = test::testPage();
        document.addTable(table);
        PageView view;
        view.show();
        for (const int width : {500, 1000, 1600}) {
            view.resize(width, 400);
            table->bands.clear();
            view.showDocument(std::make_shared<PagedDocument>(document));
            QTRY_VERIFY(!table->bands.isEmpty());
            for (const test::FixedTable::Band &band : std::as_const(table->bands)) {
                QVERIFY2(band.deviceDpi > 30, qPrintable(QString::number(band.deviceDpi)));
                QCOMPARE(qRound(band.pixelsPerTwip * 1440), band.deviceDpi);
            }
        }
    }

    // A list of 200 pages, of 13 rows each, laid out as far as its first page: the view
    // paints the pages in sight only, the first again once the page count is known, and the
    // last one when it is scrolled to.
    void pageViewPaintsThePagesInSight()
    {
        constexpr int pages = 200;
        auto table = std::make_shared<test::FixedTable>(1000, test::rows(13 * pages, 1000));
        Document document;
        document.pageSettings = test::testPage();
        document.addTable(table);
        auto paged = std::make_shared<PagedDocument>(std::move(document), 1);
        PageView view;
        view.resize(400, 300); // less than one page in sight
        view.show();
        view.showDocument(paged);
        QTRY_COMPARE(view.pageCount(), pages);
        QVERIFY(paged->isComplete());
        const auto bodyBands = [&table] {
            QList<int> firstRows;
            for (const auto &band : std::as_const(table->bands))
                if (band.first > 0)
                    firstRows << band.first;
            return firstRows;
        };
        QTRY_COMPARE(bodyBands(), QList<int>({1, 1}));
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QTRY_COMPARE(bodyBands(), QList<int>({1, 1, 13 * (pages - 1) + 1}));
    }
};

RAVSTAT_TEST(TestPageOutput);
#include "tst_pageoutput.moc"
