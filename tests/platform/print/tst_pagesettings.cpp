/*
 * Checks the size arithmetic of PageSettings, its text form and its conversion to and from
 * QPageLayout. Each slot with a _data twin runs once per row of the table the twin fills. Margins
 * are in twips, and the text holds orientation, paper, left, right, top and bottom in that order.
 * Reading applies these values one after another, so a faulty text leaves what came before the
 * fault in force, and the expected settings of the faulty rows depend on that order.
 */
#include "platform/print/PageSettings.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::print;

namespace platform::print {
// QCOMPARE finds this overload through the namespace of its argument, so it has to stay in
// platform::print; without it a failed comparison could not show the two settings. QCOMPARE frees
// the returned buffer.
char *toString(const PageSettings &settings)
{
    return QTest::toString(QStringLiteral("%1 %2 %3")
                               .arg(settings.paper.key())
                               .arg(settings.orientation == QPageLayout::Landscape
                                        ? QStringLiteral("landscape")
                                        : QStringLiteral("portrait"))
                               .arg(pageSettingsText(settings)));
}
} // namespace platform::print

// Lets PageSettings be the type of a test data column; the macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(platform::print::PageSettings)

namespace {
// The braces fill PageSettings by position, so the order here must follow that of its fields.
PageSettings settings(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation,
                      double left, double right, double top, double bottom)
{
    return PageSettings{QPageSize(paper), orientation, left, right, top, bottom};
}
} // namespace

class TestPageSettings : public QObject
{
    Q_OBJECT

private slots:
    void pageSize_data()
    {
        QTest::addColumn<PageSettings>("page");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // A4 is 210 x 297 mm, Letter 8.5 x 11 in; 1440 twips to the inch.
        const double a4Width = 210.0 / 25.4 * 1440.0;
        const double a4Height = 297.0 / 25.4 * 1440.0;
        QTest::newRow("A4 portrait")
            << settings(QPageSize::A4, QPageLayout::Portrait, 680, 680, 1440, 1440) << a4Width
            << a4Height;
        // Turning the paper swaps the expected width and height, while the margins stay with the
        // sides they are named after.
        QTest::newRow("A4 landscape")
            << settings(QPageSize::A4, QPageLayout::Landscape, 680, 680, 1440, 1440) << a4Height
            << a4Width;
        QTest::newRow("Letter portrait")
            << settings(QPageSize::Letter, QPageLayout::Portrait, 680, 680, 1440, 1440) << 12240.0
            << 15840.0;
    }
    void pageSize()
    {
        QFETCH(PageSettings, page);
        QFETCH(double, width);
        QFETCH(double, height);
        QCOMPARE(page.pageWidth(), width);
        QCOMPARE(page.pageHeight(), height);
        // 1360 is 680 + 680 and 2880 is 1440 + 1440, so a new row has to use the same margins. For
        // Letter the body is 10880 x 12960.
        QCOMPARE(page.bodyWidth(), width - 1360);
        QCOMPARE(page.bodyHeight(), height - 2880);
    }

    void settingsText_data()
    {
        QTest::addColumn<PageSettings>("page");
        QTest::addColumn<QString>("text");
        QTest::newRow("defaults") << PageSettings{} << QStringLiteral("0;7;1440;1440;1440;1440");
        QTest::newRow("landscape Letter, preview margins")
            << settings(QPageSize::Letter, QPageLayout::Landscape, 680, 680, 1440, 1440)
            << QStringLiteral("1;0;680;680;1440;1440");
        // Fractions are written in full and without padding zeros, so that reading the text gives
        // equal settings again.
        QTest::newRow("fractional margins")
            << settings(QPageSize::A4, QPageLayout::Portrait, 566.9291, 680, 567.5, 0.25)
            << QStringLiteral("0;7;566.9291;680;567.5;0.25");
    }
    void settingsText()
    {
        QFETCH(PageSettings, page);
        QFETCH(QString, text);
        QCOMPARE(pageSettingsText(page), text);
        PageSettings read;
        QVERIFY(applyPageSettingsText(read, text));
        QCOMPARE(read, page);
    }

    void applyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<PageSettings>("expected");
        // Applied over A4 portrait with margins of 1440. Papers: 0 Letter, 1 Legal, 7 A4.
        const PageSettings unchanged;
        QTest::newRow("six values")
            << QStringLiteral("1;0;680;680;567.5;720") << true
            << settings(QPageSize::Letter, QPageLayout::Landscape, 680, 680, 567.5, 720);
        // The missing bottom margin keeps its 1440, and the result is false although five values
        // were applied.
        QTest::newRow("five values: the margins present are set")
            << QStringLiteral("1;7;680;680;500") << false
            << settings(QPageSize::A4, QPageLayout::Landscape, 680, 680, 500, 1440);
        QTest::newRow("empty") << QString() << false << unchanged;
        QTest::newRow("orientation not a number")
            << QStringLiteral("x;0;680;680;500;500") << false << unchanged;
        // The orientation comes before the paper and is already applied when 999 fails; the
        // margins after it are not reached.
        QTest::newRow("unknown paper")
            << QStringLiteral("1;999;680;680;500;500") << false
            << settings(QPageSize::A4, QPageLayout::Landscape, 1440, 1440, 1440, 1440);
        QTest::newRow("unknown orientation")
            << QStringLiteral("2;0;680;680;500;500") << false << unchanged;
        // Only the left margin is read before "abc" stops the reading, so the right, top and
        // bottom ones stay at 1440.
        QTest::newRow("margin not a number")
            << QStringLiteral("1;0;680;abc;500;500") << false
            << settings(QPageSize::Letter, QPageLayout::Landscape, 680, 1440, 1440, 1440);
        QTest::newRow("negative margin")
            << QStringLiteral("0;1;-5;680;500;500") << false
            << settings(QPageSize::Legal, QPageLayout::Portrait, 1440, 1440, 1440, 1440);
        // A custom paper has no size in the text, so A4 stays; this is no fault, and the margins
        // after it are still applied.
        QTest::newRow("custom paper keeps the paper")
            << QStringLiteral("1;%1;680;680;680;680").arg(int(QPageSize::Custom)) << true
            << settings(QPageSize::A4, QPageLayout::Landscape, 680, 680, 680, 680);
        QTest::newRow("blanks and extra values")
            << QStringLiteral(" 1 ; 0 ; 680 ; 680 ; 500 ; 500 ;9") << true
            << settings(QPageSize::Letter, QPageLayout::Landscape, 680, 680, 500, 500);
    }
    void applyText()
    {
        QFETCH(QString, text);
        QFETCH(bool, complete);
        QFETCH(PageSettings, expected);
        PageSettings page;
        QCOMPARE(applyPageSettingsText(page, text), complete);
        QCOMPARE(page, expected);
    }

    void pageLayoutRoundTrip()
    {
        const PageSettings page =
            settings(QPageSize::B5, QPageLayout::Landscape, 680, 567.5, 300, 1440);
        const QPageLayout layout = page.pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        // Twenty twips make a point: 680 gives 34 and 567.5 gives 28.375. QMarginsF takes left,
        // top, right, bottom, so the top margin of 300, as 15, stands second here.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(34, 15, 28.375, 72));
        QCOMPARE(PageSettings::fromPageLayout(layout), page);
    }
};

RAVSTAT_TEST(TestPageSettings);
#include "tst_pagesettings.moc"
