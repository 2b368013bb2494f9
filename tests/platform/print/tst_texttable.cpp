/*
 * Checks the row heights and cell texts a TextTable gives for its columns, style and rows. The
 * height tests build a table, set a style, append rows and then read rowHeight(). Expected heights
 * are not fixed numbers: a row with one short text gives the height of a line in the font at hand,
 * and the other rows are compared with it, mostly after the vertical padding is taken off.
 */
#include "platform/print/TextTable.h"
#include "platform/print/TwipsText.h"
#include "support/TestMain.h"

#include <QTest>

using namespace platform::print;
using namespace Qt::StringLiterals;

namespace {
TextTable::Style style(bool wordWrap, double minimumRowHeight = 0)
{
    TextTable::Style result;
    result.bodyFont = QFont(QStringLiteral("WenQuanYi Micro Hei"));
    result.bodyFont.setPointSizeF(9);
    result.headingFont = result.bodyFont;
    result.wordWrap = wordWrap;
    result.minimumRowHeight = minimumRowHeight;
    return result;
}
} // namespace

class TestTextTable : public QObject
{
    Q_OBJECT

private slots:
    void rowHeights()
    {
        // A column with room for a few characters of 9 points (180 twips).
        TextTable table({{1000, Qt::AlignLeft}, {3000, Qt::AlignRight}}, 0);
        table.setStyle(style(true));
        table.appendRow({QStringLiteral("甲"), QStringLiteral("1")});
        table.appendRow({QStringLiteral("甲\n乙"), QString()});
        table.appendRow({QStringLiteral("中国近代史纲要：高等学校教材"), QString()});
        const double padding = 2 * table.style().paddingY;
        // Row 0 holds one character per cell, so what is left without padding is the height of one
        // line, the unit for the checks below.
        const double line = table.rowHeight(0) - padding;
        QVERIFY(line > 0);
        QCOMPARE(table.rowHeight(1) - padding, 2 * line);
        // The text is 14 characters of about 180 twips, some 2520 in a column of 1000, so it needs
        // at least three lines. The exact count depends on font and padding, hence no equality.
        QVERIFY(table.rowHeight(2) - padding >= 3 * line);

        // Without wrapping only the line break makes a second line.
        table.setStyle(style(false));
        // The rows were appended under the wrapping style; their heights must follow a style set
        // later.
        QCOMPARE(table.rowHeight(1) - padding, 2 * line);
        QCOMPARE(table.rowHeight(2) - padding, line);

        // The minimum height holds for short rows.
        table.setStyle(style(true, 1000));
        // Compared without taking padding off: the minimum counts for the entire row.
        QCOMPARE(table.rowHeight(0), 1000.0);
    }

    void wrapsAtTheExactWidth_data()
    {
        QTest::addColumn<double>("spare");
        QTest::addColumn<int>("lines");
        QTest::newRow("exact width") << 0.0 << 1;
        QTest::newRow("one twip short") << -1.0 << 2;
        QTest::newRow("ample room") << 500.0 << 1;
    }
    void wrapsAtTheExactWidth()
    {
        QFETCH(double, spare);
        QFETCH(int, lines);
        const QString text = QStringLiteral("Library 图书 AV 2024");
        const TextTable::Style wrapping = style(true);
        // Measured with the twips font because column widths are in twips; the rows tip from one
        // line to two at a difference of 1, which another unit or font would miss.
        const double advance =
            QFontMetricsF(twipsFont(wrapping.bodyFont)).horizontalAdvance(text);
        const double width = advance + 2 * wrapping.paddingX + spare;
        TextTable table({{width, Qt::AlignLeft}}, 0);
        table.setStyle(wrapping);
        table.appendRow({QStringLiteral("甲")});
        table.appendRow({text});
        const double line = table.rowHeight(0) - 2 * wrapping.paddingY;
        QCOMPARE(table.rowHeight(1) - 2 * wrapping.paddingY, lines * line);
    }

    // Qt measures and draws a text only up to U+009C, and draws U+0085 as nothing; a page must
    // print neither "128" nor "1285.00" of "128", the control, "5.00" in a cell that is wide
    // enough for "128" alone: the control stands as U+FFFD, measured as it is printed.
    void controlIsMeasuredWhole_data()
    {
        QTest::addColumn<QChar>("control");
        QTest::newRow("U+009C") << QChar(0x9C);
        QTest::newRow("U+0085") << QChar(0x85);
        QTest::newRow("U+009F") << QChar(0x9F);
    }
    void controlIsMeasuredWhole()
    {
        QFETCH(QChar, control);
        const QString text = u"128"_s + control + u"5.00"_s;
        const TextTable::Style wrapping = style(true);
        const double advance = QFontMetricsF(twipsFont(wrapping.bodyFont)).horizontalAdvance(QStringLiteral("128"));
        // The spare twip lets "128" fit, while the replaced control and "5.00" find no room behind
        // it and force the taller row checked below.
        TextTable table({{advance + 2 * wrapping.paddingX + 1, Qt::AlignLeft}}, 0);
        table.setStyle(wrapping);
        table.appendRow({QStringLiteral("1")});
        table.appendRow({text});
        table.appendRow({QString()});
        // Row 1 gets its text through appendRow and row 2 through setText, so both ways in must
        // replace the control.
        table.setText(2, 0, text);
        QVERIFY(table.rowHeight(1) > table.rowHeight(0));
        QCOMPARE(table.rowHeight(2), table.rowHeight(1));
        QCOMPARE(table.text(1, 0), u"128\uFFFD5.00"_s);
        QCOMPARE(table.text(2, 0), u"128\uFFFD5.00"_s);
    }

    void changedTextIsMeasuredAgain()
    {
        TextTable table({{1000, Qt::AlignLeft}}, 0);
        table.setStyle(style(true));
        table.appendRow({QStringLiteral("甲")});
        // Asking for the height before the change matters: a height remembered from this call must
        // not survive setText.
        const double one = table.rowHeight(0);
        table.setText(0, 0, QStringLiteral("甲\n乙\n丙"));
        QVERIFY(table.rowHeight(0) > one);
    }

    void rowsTakeTheColumnCount()
    {
        // No second argument is given, and the table then reports one heading row, as checked
        // below.
        TextTable table({{1000, Qt::AlignLeft}, {1000, Qt::AlignLeft}});
        table.appendRow({QStringLiteral("a")});
        table.appendRow({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("dropped")});
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.headingRowCount(), 1);
        QCOMPARE(table.text(0, 1), QString());
        QCOMPARE(table.text(1, 1), QStringLiteral("c"));
        QCOMPARE(tableWidth(table), 2000.0);
    }
};

RAVSTAT_TEST(TestTextTable);
#include "tst_texttable.moc"
