#pragma once

// The eight chart windows of the analyses: one frame, and per member the grid cells it turns
// into series and points, its title, caption and how it opens.

#include "charts/ChartData.h"

#include <QPoint>
#include <QSize>

namespace platform {
class SheetGrid;
}

namespace charts {

enum class ChartMember {
    RedrCount,   // frmRedrGraph
    ReaderRise,  // frmReaderRiseGraph
    RedrGroup,   // frmRedrGroupGraph
    RedrUnit,    // frmRedrUnitGraph
    RedrMember,  // frmRedrMemberGraph
    DocCycle,    // frmDocCycleGraph
    DocUseRate,  // frmDocUseRateGraph
    LendCycle,   // frmLendCycleGraph
};

inline constexpr int LastColumn = 0; // a series column given as "the grid's last column"

struct ChartSeriesColumn
{
    QString name;
    int column = LastColumn; // grid column, or LastColumn
    int anchor = AnchorAbove;
    std::optional<QColor> color;
};

struct ChartMemberSpec
{
    QString windowName; // the window's object name
    QString caption;
    QString chartName; // the chart control's object name
    QString title;
    bool withPeriod = false; // the title ends in " ( " period " ) "
    bool leaveOutLastRow = false; // the grid's last row holds totals
    QList<ChartSeriesColumn> series;
    QString chartTypeItemPrefix; // the names of the four chart-type menu items begin so
    bool modal = false;
    bool fixedBorder = false;
    QPoint chartPosition; // twips
    QSize designSize;     // twips
};

const ChartMemberSpec &chartMemberSpec(ChartMember member);
const QList<ChartMember> &allChartMembers();

// Reads the member's cells of the grid once: rows 1 to the row count (less the total row),
// column 1 as the point labels and each series' column as numbers. False, with the failure
// described, when a drawn cell does not hold a number.
bool readChartData(const platform::SheetGrid &grid, const ChartMemberSpec &spec,
                   const QString &periodText, ChartData &data, QString &failure);

} // namespace charts
