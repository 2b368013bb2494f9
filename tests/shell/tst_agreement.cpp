/*
 * Tests the window that shows the licence agreement: where its text comes from, how it closes and
 * how it prints. The text is the value with code 16 in the global g_arrSysPara, which has to be
 * filled before the window is constructed, and LoadDocument can replace it from a file. Printing
 * goes to a PDF through a responder in place of the print dialog, and the pages are read back as
 * text. The table and the responder are global, so both are cleared after each test.
 */
#include "../platform/print/PdfText.h"
#include "core/LibBaseData.h"
#include "platform/print/PrintDialogs.h"
#include "platform/print/TwipsText.h"
#include "platform/text/CodePage.h"
#include "shell/frmCommonView.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>

using namespace platform::print;

namespace {

// Replaces the whole parameter table; each row is a code and its value. A window that is already
// open is not told.
void setAgreement(const QList<QStringList> &rows)
{
    g_arrSysPara = ravstat::test::textTable(
        {QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")}, rows);
}

// Gives null if the window has no text box of that name; the callers use the result without a
// check.
QTextEdit *textBox(frmCommonView &viewer)
{
    return viewer.findChild<QTextEdit *>(QStringLiteral("rtxtLicense"));
}

// Two lines, so that a lost line break would show in the comparison.
const QString Agreement = QStringLiteral("最终用户许可协议\n第一条 本软件的使用许可。");

} // namespace

class TestAgreement : public QObject
{
    Q_OBJECT

private slots:
    // Runs after failed tests too. The print responder captures locals of print() by reference and
    // must not be called once that test has returned.
    void cleanup()
    {
        setPrintDialogResponder({});
        g_arrSysPara = QueryResult();
    }

    void showsParameter16()
    {
        setAgreement({{QStringLiteral("1"), QStringLiteral("演示大学图书馆")},
                      {QStringLiteral("16"), Agreement}});
        frmCommonView viewer;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Ravlen 最终用户许可协议"));
        QCOMPARE(textBox(viewer)->toPlainText(), Agreement);
        QVERIFY(!viewer.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void withoutParameter16TheTextIsEmpty()
    {
        // The table has a row, only not the one with code 16; the window must open with an empty
        // box and not show another parameter.
        setAgreement({{QStringLiteral("1"), QStringLiteral("演示大学图书馆")}});
        frmCommonView viewer;
        QVERIFY(textBox(viewer)->toPlainText().isEmpty());
    }

    void loadDocument()
    {
        setAgreement({{QStringLiteral("16"), Agreement}});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("license.txt"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The file is written in GBK, so the comparison at the end holds only if LoadDocument
        // decodes it as such.
        out.write(platform::text::toGbk(QStringLiteral("新版协议")));
        out.close();

        frmCommonView viewer;
        // An empty path and a missing file both leave the shown text as it was; only a file that
        // can be read replaces it.
        viewer.LoadDocument(QString());
        QCOMPARE(textBox(viewer)->toPlainText(), Agreement);
        viewer.LoadDocument(dir.filePath(QStringLiteral("missing.txt")));
        QCOMPARE(textBox(viewer)->toPlainText(), Agreement);
        viewer.LoadDocument(file);
        QCOMPARE(textBox(viewer)->toPlainText(), QStringLiteral("新版协议"));
    }

    // No parameter table is set here, so the window is also opened on an empty result.
    void okCloses()
    {
        frmCommonView viewer;
        viewer.show();
        QTest::mouseClick(viewer.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.result(), int(QDialog::Accepted));
    }

    // Text of two and a half pages prints three pages inside margins of 1400 twips, each with
    // the caption as its header and its number "- n -"; an empty text prints one page.
    void print_data()
    {
        QTest::addColumn<double>("pagesOfText");
        QTest::addColumn<int>("pages");
        QTest::newRow("two and a half pages") << 2.5 << 3;
        QTest::newRow("empty text") << 0.0 << 1;
    }
    void print()
    {
        QFETCH(double, pagesOfText);
        QFETCH(int, pages);

        frmCommonView viewer;
        QTextEdit *box = textBox(viewer);
        // A4 less the two margins, in lines of the box's font
        const double lineHeight = QFontMetricsF(twipsFont(box->font())).height();
        // A point is 20 twips and A4 is 842 points high: 16840 less 2800 for both margins leaves
        // 14040. With lines of 300 twips, for example, 46 whole lines would fit, and two and a
        // half pages would be 115 lines.
        const int linesPerPage = int((QPageSize(QPageSize::A4).sizePoints().height() * 20 - 2800)
                                     / lineHeight);
        QStringList lines;
        // For the row with 0.0 the loop does not run, and the box is given an empty text.
        for (int i = 0; i < std::lround(pagesOfText * linesPerPage); ++i)
            lines << QStringLiteral("第%1行").arg(i + 1);
        box->setPlainText(lines.join(u'\n'));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("agreement.pdf"));
        QMarginsF margins;
        // Takes the place of the user: it notes the margins that the window has set, sends the
        // output to the file, and accepts by returning true.
        setPrintDialogResponder([&](PrintDialogKind, QPrinter &printer) {
            margins = printer.pageLayout().margins(QPageLayout::Point);
            printer.setOutputFileName(file);
            return true;
        });
        QTest::mouseClick(viewer.findChild<QPushButton *>(QStringLiteral("cmdPrint")),
                          Qt::LeftButton);
        // 1400 twips divided by 20 are 70 points on each side.
        QCOMPARE(margins, QMarginsF(70, 70, 70, 70));
        QCOMPARE(pdfPageCount(file), pages);
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfPageText(file, page);
            QVERIFY2(text.contains(QStringLiteral("Ravlen 最终用户许可协议")), qPrintable(text));
            // the text extraction may drop the blanks and the closing dash of "- n -"
            const QRegularExpression number(QStringLiteral("-\\s*%1(\\s*-)?(?!\\d)").arg(page));
            // The pattern refuses a digit after the number, so page 1 is not satisfied by a 10 or
            // a 12.
            QVERIFY2(text.contains(number), qPrintable(text));
        }
        // The last line must have reached the last page, which shows that the end of the text is
        // not cut off.
        if (pages == 3)
            QVERIFY(pdfPageText(file, 3).contains(lines.last()));
    }
};

RAVSTAT_TEST(TestAgreement);
#include "tst_agreement.moc"
