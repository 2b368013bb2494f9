/*
 * Checks how a filled result grid becomes the data of a chart, for each chart member.
 * fillMemberGrid builds the grid a member reads, charts::readChartData turns it into title, point
 * labels and series under the member's spec, and the tests compare the outcome or spoil single
 * cells first. The figures in fillMemberGrid and the expectations in mapping_data belong together:
 * a change to a drawn cell needs the same change there. Every test builds its own grids, so the
 * order of the tests does not matter.
 */
#include "support/TestMain.h"

#include "ChartGridFixture.h"
#include "charts/ChartMembers.h"

#include <QTest>

using namespace Qt::StringLiterals;
using charts::ChartData;
using charts::ChartMember;

// QTest::addColumn and QFETCH pass values through Qt's meta-type system. The macro specialises a
// Qt template and so has to stand outside any other namespace.
Q_DECLARE_METATYPE(charts::ChartMember)

namespace {

// What mapping() expects of one series. The colour is not part of it, because mapping() derives
// that from the member and the position of the series.
struct ExpectedSeries
{
    QString name;
    QList<double> values;
    // In the rows of mapping_data the first series has 18 and each later one 17.
    int anchor;
};

} // namespace

// The unnamed namespace is closed before this line and opened again after it, because the macro
// works only at global scope.
Q_DECLARE_METATYPE(ExpectedSeries)

namespace {

// Fills the grid with a small, consistent result for the member. Columns count from 1 and row 0
// holds the headings, so the first cell of the first data row is column 1, row 1. The switch has
// no default: a member without a case would leave the grid as it came.
void fillMemberGrid(ChartMember member, platform::SheetGrid &grid)
{
    using ravstat::test::fillGrid;
    switch (member) {
    case ChartMember::RedrCount:
        // The third column is the running sum of the second over the years before: 120, then 120 +
        // 95 = 215, then 215 + 130 = 345. 2004 adds nothing, so 2005 keeps 345. The ratio divides
        // the two, as in 95 / 120 = 79.17%.
        fillGrid(grid, {u"年度"_s, u"注册读者人数"_s, u"上年读者基数"_s, u"比率"_s},
                 {{u"2001"_s, u"120"_s, u"0"_s, u"0.00%"_s},
                  {u"2002"_s, u"95"_s, u"120"_s, u"79.17%"_s},
                  {u"2003"_s, u"130"_s, u"215"_s, u"60.47%"_s},
                  {u"2004"_s, u"0"_s, u"345"_s, u"0.00%"_s},
                  {u"2005"_s, u"42"_s, u"345"_s, u"12.17%"_s}},
                 {2, 3});
        break;
    case ChartMember::ReaderRise: {
        QStringList headings = {u"读者类型"_s, u"上年基数"_s};
        for (const char16_t *month : {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                      u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"})
            headings.append(QString::fromUtf16(month));
        headings << u"分类小计"_s << u"增加比例"_s;
        // months 3..14: one reader each in January and March for 学生, the rest 0
        auto row = [](const QString &type, const QString &base, const QString &jan,
                      const QString &total, const QString &ratio) {
            // Type, base and January, then eleven zeros, then subtotal and ratio make 16 cells,
            // one for each heading. With all other months at 0 the subtotal equals the January
            // cell.
            QStringList cells = {type, base, jan};
            for (int m = 2; m <= 12; ++m)
                cells.append(u"0"_s);
            cells << total << ratio;
            return cells;
        };
        // The last row sums the others: 300 + 40 = 340 and 12 + 2 = 14, with 14 / 340 = 4.12%.
        // Number columns run from 2 to 15; column 16 holds percentages as text.
        fillGrid(grid, headings,
                 {row(u"学生"_s, u"300"_s, u"12"_s, u"12"_s, u"4.00%"_s),
                  row(u"教师"_s, u"40"_s, u"2"_s, u"2"_s, u"5.00%"_s),
                  row(u"校外"_s, u"0"_s, u"0"_s, u"0"_s, u"0.00%"_s),
                  row(u"月增加量小计"_s, u"340"_s, u"14"_s, u"14"_s, u"4.12%"_s)},
                 {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        break;
    }
    case ChartMember::RedrGroup:
        // The last column sums the reader types, 40 + 3 = 43 in the first row, and is the only one
        // drawn. It is column 4 here but column 5 in the LendCycle grid, which has one more type.
        fillGrid(grid, {u"区间划分"_s, u"学生"_s, u"教师"_s, u" 合计 "_s},
                 {{u"1—5册"_s, u"40"_s, u"3"_s, u"43"_s},
                  {u"6—10册"_s, u"12"_s, u"5"_s, u"17"_s},
                  {u">10册"_s, u"2"_s, u"6"_s, u"8"_s}},
                 {2, 3, 4});
        break;
    case ChartMember::RedrUnit:
        // Column 4 is left out of the number columns because averages such as 4.25 are not whole
        // numbers.
        fillGrid(grid, {u"读者类型"_s, u"最大值"_s, u"最小值"_s, u"平均值"_s, u"中位数"_s, u"众数"_s},
                 {{u"学生"_s, u"14"_s, u"1"_s, u"4.25"_s, u"3"_s, u"2"_s},
                  {u"教师"_s, u"22"_s, u"2"_s, u"9.5"_s, u"8"_s, u"8"_s},
                  {u"校外"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
                  {u"研究生"_s, u"7"_s, u"7"_s, u"7"_s, u"7"_s, u"7"_s}},
                 {2, 3, 5, 6});
        break;
    case ChartMember::RedrMember:
        ravstat::test::fillComposition(grid);
        break;
    case ChartMember::DocCycle:
        // The last row covers all types, with 90 as the largest and 1 as the smallest count of
        // days above zero. It must not become a point of the chart.
        fillGrid(grid, {u"读者类型"_s, u"最大天数"_s, u"最小天数"_s, u"平均天数"_s},
                 {{u"学生"_s, u"60"_s, u"1"_s, u"21.5"_s},
                  {u"教师"_s, u"90"_s, u"3"_s, u"40"_s},
                  {u"校外"_s, u"0"_s, u"0"_s, u"0"_s},
                  {u"研究生"_s, u"45"_s, u"2"_s, u"12.25"_s},
                  {u"总体"_s, u"90"_s, u"1"_s, u"25.1"_s}},
                 {2, 3});
        break;
    case ChartMember::DocUseRate:
        // A class without holdings has no rate, 0 / 0, and shows a dash. The last row holds the
        // sums, 800 and 350, and has an empty class number.
        fillGrid(grid, {u"类名"_s, u"类号"_s, u"可借文献馆藏量"_s, u"借阅册次"_s, u"利用率"_s},
                 {{u"马列主义"_s, u"A"_s, u"120"_s, u"30"_s, u"25.00%"_s},
                  {u"哲学"_s, u"B"_s, u"80"_s, u"20"_s, u"25.00%"_s},
                  {u"社会科学"_s, u"C;D"_s, u"0"_s, u"0"_s, u"-"_s},
                  {u"文学"_s, u"I"_s, u"400"_s, u"250"_s, u"62.50%"_s},
                  {u"工业技术"_s, u"T"_s, u"200"_s, u"50"_s, u"25.00%"_s},
                  {u"馆藏合计"_s, u""_s, u"800"_s, u"350"_s, u"43.75%"_s}},
                 {3, 4});
        break;
    case ChartMember::LendCycle:
        fillGrid(grid, {u"区间划分"_s, u"学生"_s, u"教师"_s, u"校外"_s, u" 合计 "_s},
                 {{u"0—30天"_s, u"100"_s, u"20"_s, u"5"_s, u"125"_s},
                  {u"31—60天"_s, u"30"_s, u"10"_s, u"0"_s, u"40"_s},
                  {u">60天"_s, u"4"_s, u"9"_s, u"0"_s, u"13"_s}},
                 {2, 3, 4, 5});
        break;
    }
}

} // namespace

// Apart from the label test, which needs only a number, the slots go through fillMemberGrid and
// readChartData.
class tst_ChartMembers final : public QObject
{
    Q_OBJECT

private slots:
    void valueLabelText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number, no grouping") << 1234.0 << u"1234"_s;
        QTest::newRow("no trailing zeros") << 12.5 << u"12.5"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("negative") << -3.25 << u"-3.25"_s;
        // Seven digits must stay written out; a format limited to six significant digits would
        // change to an exponent here.
        QTest::newRow("large") << 1234567.0 << u"1234567"_s;
        // In double arithmetic the sum is 0.30000000000000004, so the label has to be rounded
        // rather than show every digit that tells the value apart.
        QTest::newRow("binary fraction rounded") << 0.1 + 0.2 << u"0.3"_s;
    }
    void valueLabelText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(charts::valueLabelText(value), text);
    }

    // Each member takes the points, series and title its opener's grid implies.
    void mapping_data()
    {
        QTest::addColumn<ChartMember>("member");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<ExpectedSeries>>("series");
        // The period "ignored" must not turn up in the title, which has no place for one. The
        // series names differ from the grid's headings, so they cannot be copied from row 0. The
        // year with 0 registrations remains a point.
        QTest::newRow("reader-number trend, years 2001 to 2005")
            << ChartMember::RedrCount << u"ignored"_s << u" 读者数量动态分析图"_s
            << QStringList{u"2001"_s, u"2002"_s, u"2003"_s, u"2004"_s, u"2005"_s}
            << QList<ExpectedSeries>{{u"注册读者"_s, {120, 95, 130, 0, 42}, 18},
                                     {u"同期读者"_s, {0, 120, 215, 345, 345}, 17}};
        // The grid has four rows but three points are expected: the sums 340 and 14 would dwarf
        // the single types. The months between the two drawn columns are skipped.
        QTest::newRow("monthly growth: base and subtotal, no total row")
            << ChartMember::ReaderRise << u"2024"_s << u"读者增长量分析图 ( 2024 ) "_s
            << QStringList{u"学生"_s, u"教师"_s, u"校外"_s}
            << QList<ExpectedSeries>{{u"上年基数"_s, {300, 40, 0}, 18},
                                     {u"分类小计"_s, {12, 2, 0}, 17}};
        QTest::newRow("lending-volume groups: the last column")
            << ChartMember::RedrGroup << u"2024年"_s
            << u"读者借阅量分析 － 分组分析图 ( 2024年 ) "_s
            << QStringList{u"1—5册"_s, u"6—10册"_s, u">10册"_s}
            << QList<ExpectedSeries>{{u"册数"_s, {43, 17, 8}, 18}};
        QTest::newRow("lending volume per type, a type without loans")
            << ChartMember::RedrUnit << u"2024年3月"_s
            << u"读者借阅量分析 － 个体分析图 ( 2024年3月 ) "_s
            << QStringList{u"学生"_s, u"教师"_s, u"校外"_s, u"研究生"_s}
            << QList<ExpectedSeries>{{u"最大值"_s, {14, 22, 0, 7}, 18},
                                     {u"最小值"_s, {1, 2, 0, 7}, 17}};
        QTest::newRow("composition by education, 未制定 kept, 小计 left out")
            << ChartMember::RedrMember << u"ignored"_s << u"读者成分分析统计图"_s
            << QStringList{u"本科"_s, u"硕士研究生"_s, u"博士"_s, u"未制定"_s}
            << QList<ExpectedSeries>{{u"有效读者"_s, {50, 20, 8, 4}, 18},
                                     {u"过期读者"_s, {10, 3, 1, 0}, 17},
                                     {u"无效读者"_s, {2, 0, 1, 1}, 17}};
        QTest::newRow("lending period per type, 总体 left out")
            << ChartMember::DocCycle << u"2024年"_s
            << u"文献外借周期分析 － 个体分析图 ( 2024年 ) "_s
            << QStringList{u"学生"_s, u"教师"_s, u"校外"_s, u"研究生"_s}
            << QList<ExpectedSeries>{{u"最大天数"_s, {60, 90, 0, 45}, 18},
                                     {u"最小天数"_s, {1, 3, 0, 2}, 17}};
        // The class with 0 holdings stays as a point with two zeros. Its dash stands in column 5,
        // outside the two drawn columns, and so does not make the reading fail.
        QTest::newRow("use rate: holdings and loans, '-' never read")
            << ChartMember::DocUseRate << u"ignored"_s << u"文献利用率分析图"_s
            << QStringList{u"马列主义"_s, u"哲学"_s, u"社会科学"_s, u"文学"_s, u"工业技术"_s}
            << QList<ExpectedSeries>{{u"馆藏量"_s, {120, 80, 0, 400, 200}, 18},
                                     {u"借阅量"_s, {30, 20, 0, 250, 50}, 17}};
        QTest::newRow("lending-time groups over a free period")
            << ChartMember::LendCycle << u"2024-01-01 到 2024-03-31"_s
            << u"文献外借周期分析 － 分组分析图 ( 2024-01-01 到 2024-03-31 ) "_s
            << QStringList{u"0—30天"_s, u"31—60天"_s, u">60天"_s}
            << QList<ExpectedSeries>{{u"人数"_s, {125, 40, 13}, 18}};
    }
    void mapping()
    {
        QFETCH(ChartMember, member);
        QFETCH(QString, period);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        QFETCH(QList<ExpectedSeries>, series);

        platform::SheetGrid grid;
        fillMemberGrid(member, grid);
        ChartData data;
        QString failure;
        QVERIFY2(charts::readChartData(grid, charts::chartMemberSpec(member), period, data,
                                       failure),
                 qPrintable(failure));
        QCOMPARE(data.title, title);
        QCOMPARE(data.pointLabels, labels);
        // QCOMPARE leaves the function on a mismatch, so the indexing below runs only when both
        // lists are equally long.
        QCOMPARE(data.series.size(), series.size());
        for (int s = 0; s < series.size(); ++s) {
            QCOMPARE(data.series.at(s).name, series.at(s).name);
            QCOMPARE(data.series.at(s).values, series.at(s).values);
            QCOMPARE(data.series.at(s).anchor, series.at(s).anchor);
        }
        // only the use rate's second series has a colour of its own: &HFF0000, blue
        for (int s = 0; s < data.series.size(); ++s) {
            // Every other series must have no colour set at all. The comparison of has_value()
            // comes first, so the optional is dereferenced only when it holds a value.
            const bool blue = member == ChartMember::DocUseRate && s == 1;
            QCOMPARE(data.series.at(s).color.has_value(), blue);
            if (blue)
                QCOMPARE(*data.series.at(s).color, QColor(0, 0, 255));
        }
    }

    // A drawn cell that does not hold a number fails the reading and names the cell.
    void drawnCellNotANumber_data()
    {
        QTest::addColumn<ChartMember>("member");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Each row names a column and then a row that the member draws. Here the total 8 of the
        // last interval is emptied; an empty cell must fail the reading and not pass for 0.
        QTest::newRow("a further interval: empty total") << ChartMember::RedrGroup << 4 << 3 << QString();
        QTest::newRow("another template: empty holdings") << ChartMember::DocUseRate << 3 << 1 << QString();
        QTest::newRow("a dash") << ChartMember::RedrCount << 3 << 2 << u"-"_s;
        // Row 4 is the last one drawn, directly above the overall row that the member leaves out.
        QTest::newRow("text in the second series") << ChartMember::DocCycle << 3 << 4 << u"abc"_s;
    }
    void drawnCellNotANumber()
    {
        QFETCH(ChartMember, member);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        platform::SheetGrid grid;
        fillMemberGrid(member, grid);
        grid.setText(col, row, text);
        ChartData data;
        QString failure;
        QVERIFY(!charts::readChartData(grid, charts::chartMemberSpec(member), {}, data, failure));
        // The message gives the row first, the other way round from setText. For column 4, row 3
        // it must contain 第 3 行第 4 列.
        QVERIFY2(failure.contains(u"第 %1 行第 %2 列"_s.arg(row).arg(col)), qPrintable(failure));
    }

    // Cells the member never reads may hold anything.
    void undrawnCellsAreNotRead()
    {
        platform::SheetGrid grid;
        fillMemberGrid(ChartMember::ReaderRise, grid);
        grid.setText(3, 1, u"x"_s);  // a month
        grid.setText(16, 2, u"-"_s); // 增加比例
        // Column 2 is drawn, but row 4 is the total row and makes no point, so even an empty base
        // there must not fail the reading.
        grid.setText(2, 4, u""_s);   // the total row
        ChartData data;
        QString failure;
        QVERIFY2(charts::readChartData(grid, charts::chartMemberSpec(ChartMember::ReaderRise),
                                       u"2024"_s, data, failure),
                 qPrintable(failure));
        QCOMPARE(data.pointLabels.size(), 3);
    }

    // A grid without data rows is a valid, empty result and not a failure. This matters for
    // members that leave out a total row at the end, as there is no row to leave out.
    void emptyGrid()
    {
        for (ChartMember member : charts::allChartMembers()) {
            platform::SheetGrid grid;
            fillMemberGrid(member, grid);
            // Done after the filling, so the headings in row 0 are in place and only the data rows
            // are gone.
            grid.setMaxRows(0);
            ChartData data;
            QString failure;
            QVERIFY(charts::readChartData(grid, charts::chartMemberSpec(member), {}, data, failure));
            QVERIFY(data.pointLabels.isEmpty());
            // The series themselves may be present; they just must not hold values.
            for (const charts::ChartSeries &series : std::as_const(data.series))
                QVERIFY(series.values.isEmpty());
        }
    }
};

RAVSTAT_TEST(tst_ChartMembers);
#include "tst_chartmembers.moc"
