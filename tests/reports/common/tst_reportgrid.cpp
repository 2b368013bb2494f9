// The width rule of the result grids: a column is as wide as its heading and its widest text,
// never narrower than at design; only a long text stops at the cap.

#include "platform/grid/HeadingWidth.h"
#include "platform/grid/SheetGrid.h"
#include "reports/common/ReportGrid.h"
#include "support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ReportGrid final : public QObject
{
    Q_OBJECT

private slots:
    void fitColumns_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("design");
        // This column names the candidate expected to set the width, since the widths themselves
        // depend on the font and are measured in the test.
        QTest::addColumn<QString>("widest"); // "heading", "text", "design" or "cap"
        QTest::newRow("a percentage wider than its heading") << u"借出比例"_s << u"128.25%"_s << 3.0 << u"text"_s;
        QTest::newRow("a heading wider than its figures") << u"全馆借出文献"_s << u"12"_s << 3.0 << u"heading"_s;
        QTest::newRow("a heading before any run") << u"文献周转率"_s << QString() << 2.0 << u"heading"_s;
        QTest::newRow("a design width wider than both") << u"类号"_s << u"I"_s << 20.0 << u"design"_s;
        QTest::newRow("a long name stops at the cap") << u"馆藏地"_s << QString(60, u'馆') << 3.0 << u"cap"_s;
    }
    void fitColumns()
    {
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QFETCH(double, design);
        QFETCH(QString, widest);
        // One column with its heading in row 0 and its text in row 2, the last row, so a scan that
        // stops a row early would miss the text.
        platform::SheetGrid grid;
        grid.setMaxCols(1);
        grid.setMaxRows(2);
        grid.setText(1, 0, heading);
        grid.setText(1, 2, text);
        grid.setColWidth(1, design);
        // Both widths are measured before the fit, so the expected values do not come from the
        // fitted column.
        const double headingUnits = platform::headingWidth(grid, 1);
        const double textUnits = grid.widestTextWidth(1);
        reports::fitColumns(grid, {1}, 20);

        const double width = grid.colWidth(1);
        // This holds in every row, the capped one included: the heading must fit with one unit to
        // spare. The message gives both numbers because they vary with the font.
        QVERIFY2(width >= headingUnits + 1, qPrintable(u"%1 < heading %2"_s.arg(width).arg(headingUnits)));
        QVERIFY(width >= design);
        if (widest == u"text")
            QCOMPARE(width, textUnits + 1);
        else if (widest == u"heading")
            QCOMPARE(width, headingUnits + 1);
        else if (widest == u"design")
            QCOMPARE(width, design);
        else
            QCOMPARE(width, 20.0);
    }
};

RAVSTAT_TEST(tst_ReportGrid);
#include "tst_reportgrid.moc"
