/*
 * Holds the fixed description of each chart window and turns a result grid into chart data by
 * following it. The descriptions are built once, on first use, and looked up by the number of the
 * enum value. The reader takes labels from column 1, then walks the series columns over the same
 * rows, so each series it completes has one value per label. It stops at the first cell that is
 * not a number.
 */
#include "charts/ChartMembers.h"

#include "platform/grid/SheetGrid.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace charts {
namespace {

ChartMemberSpec member(QString windowName, QString caption, QString chartName, QString title,
                       bool withPeriod, bool leaveOutLastRow, QList<ChartSeriesColumn> series,
                       bool modal, QPoint chartPosition, QSize designSize)
{
    ChartMemberSpec spec;
    spec.windowName = std::move(windowName);
    spec.caption = std::move(caption);
    spec.chartName = std::move(chartName);
    spec.title = std::move(title);
    spec.withPeriod = withPeriod;
    spec.leaveOutLastRow = leaveOutLastRow;
    spec.series = std::move(series);
    // The usual prefix of the chart-type item names; an entry that needs another one replaces it
    // after this call.
    spec.chartTypeItemPrefix = u"mnuLend"_s;
    spec.modal = modal;
    spec.chartPosition = chartPosition;
    spec.designSize = designSize;
    return spec;
}

QList<ChartMemberSpec> buildSpecs()
{
    // The entries must stand in the order of the ChartMember values, because chartMemberSpec uses
    // the enum number as the index. An entry inserted or moved here without the same change in the
    // enum gives windows the wrong description.
    QList<ChartMemberSpec> specs;
    ChartMemberSpec redrCount = member(
        u"frmRedrGraph"_s, u"读者数量动态分析图"_s, u"Chart2DRedr"_s, u" 读者数量动态分析图"_s,
        false, false,
        {{u"注册读者"_s, 2, AnchorAbove, {}}, {u"同期读者"_s, 3, AnchorBelow, {}}}, true,
        {-75, -30}, {8805, 5085});
    redrCount.fixedBorder = true;
    specs.append(redrCount);
    specs.append(member(
        u"frmReaderRiseGraph"_s, u"读者增长量分析图"_s, u"Chart2DReaderRise"_s,
        u"读者增长量分析图"_s, true, true,
        {{u"上年基数"_s, 2, AnchorAbove, {}}, {u"分类小计"_s, 15, AnchorBelow, {}}}, true,
        {0, 0}, {8775, 4755}));
    // This series names no fixed column: LastColumn is resolved when the grid is read, so it
    // follows a grid whose column count varies.
    specs.append(member(u"frmRedrGroupGraph"_s, u"读者借阅量分析 － 分组分析图"_s,
                        u"Chart2DRedrGroup"_s, u"读者借阅量分析 － 分组分析图"_s, true, false,
                        {{u"册数"_s, LastColumn, AnchorAbove, {}}}, false, {-30, 0},
                        {8745, 4755}));
    specs.append(member(
        u"frmRedrUnitGraph"_s, u"读者借阅量分析 － 个体分析图"_s, u"Chart2DRedrUnit"_s,
        u"读者借阅量分析 － 个体分析图"_s, true, false,
        {{u"最大值"_s, 2, AnchorAbove, {}}, {u"最小值"_s, 3, AnchorBelow, {}}}, false, {0, 0},
        {8985, 5385}));
    specs.append(member(u"frmRedrMemberGraph"_s, u"读者成分分析图"_s, u"Chart2DRedrMember"_s,
                        u"读者成分分析统计图"_s, false, true,
                        {{u"有效读者"_s, 2, AnchorAbove, {}},
                         {u"过期读者"_s, 3, AnchorBelow, {}},
                         {u"无效读者"_s, 4, AnchorBelow, {}}},
                        true, {0, 0}, {8775, 4755}));
    specs.append(member(
        u"frmDocCycleGraph"_s, u"文献外借周期分析 － 个体分析图"_s, u"Chart2DDocCycle"_s,
        u"文献外借周期分析 － 个体分析图"_s, true, true,
        {{u"最大天数"_s, 2, AnchorAbove, {}}, {u"最小天数"_s, 3, AnchorBelow, {}}}, false,
        {0, 0}, {8775, 4755}));
    // &HFF0000 in the window's blue-green-red order
    ChartMemberSpec docUseRate = member(
        u"frmDocUseRateGraph"_s, u"文献利用率分析图"_s, u"Chart2DDocUseRate"_s,
        u"文献利用率分析图"_s, false, true,
        {{u"馆藏量"_s, 3, AnchorAbove, {}}, {u"借阅量"_s, 4, AnchorBelow, QColor(0, 0, 255)}},
        false, {30, 0}, {9000, 4740});
    docUseRate.chartTypeItemPrefix = u"mnuGraphStore"_s;
    specs.append(docUseRate);
    specs.append(member(u"frmLendCycleGraph"_s, u"文献外借周期分析 － 分组分析图"_s,
                        u"Chart2DLendCycle"_s, u"文献外借周期分析 － 分组分析图"_s, true, false,
                        {{u"人数"_s, LastColumn, AnchorAbove, {}}}, false, {-15, 0},
                        {8775, 4755}));
    return specs;
}

} // namespace

const ChartMemberSpec &chartMemberSpec(ChartMember which)
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<ChartMemberSpec> specs = buildSpecs();
    return specs.at(static_cast<int>(which));
}

const QList<ChartMember> &allChartMembers()
{
    static const QList<ChartMember> members = {
        ChartMember::RedrCount, ChartMember::ReaderRise, ChartMember::RedrGroup,
        ChartMember::RedrUnit,  ChartMember::RedrMember, ChartMember::DocCycle,
        ChartMember::DocUseRate, ChartMember::LendCycle};
    return members;
}

bool readChartData(const platform::SheetGrid &grid, const ChartMemberSpec &spec,
                   const QString &periodText, ChartData &data, QString &failure)
{
    // Clears what an earlier read may have left, since labels and series are appended below.
    data = {};
    // With the title T and the period 2020 this gives "T ( 2020 ) ", including the blank at the
    // end.
    data.title = spec.withPeriod ? spec.title + u" ( "_s + periodText + u" ) "_s : spec.title;

    const int rowCount = grid.maxRows();
    // A grid of 5 rows whose last holds totals gives 4 points. The lower bound of 0 keeps an empty
    // grid from giving -1.
    const int points = spec.leaveOutLastRow ? qMax(0, rowCount - 1) : rowCount;
    for (int row = 1; row <= points; ++row)
        data.pointLabels.append(grid.getText(1, row));

    for (const ChartSeriesColumn &column : spec.series) {
        ChartSeries series;
        series.name = column.name;
        series.anchor = column.anchor;
        series.color = column.color;
        for (int row = 1; row <= points; ++row) {
            const int col = column.column == LastColumn ? grid.maxCols() : column.column;
            const QString text = grid.getText(col, row);
            bool ok = false;
            // The C locale reads the point as the decimal sign whatever the user's settings are.
            // Blanks around the number are allowed, but an empty cell does not convert and counts
            // as a failure.
            const double value = QLocale::c().toDouble(text.trimmed(), &ok);
            if (!ok) {
                // The message quotes the cell untrimmed with its row and column. By now data
                // already holds the title, the labels and any earlier series, so a caller must not
                // draw it after a false return.
                failure = u"第 %1 行第 %2 列的“%3”不是数字"_s.arg(row).arg(col).arg(text);
                return false;
            }
            series.values.append(value);
        }
        data.series.append(series);
    }
    return true;
}

} // namespace charts
