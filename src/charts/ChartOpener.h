#pragma once

// How an analysis window opens its chart window: it offers its result grid (and period
// text) through ChartSource and calls ShowChart from its "graph" button.

#include "charts/ChartMembers.h"

class QWidget;

namespace charts {

class ChartWindow;

class ChartSource
{
public:
    virtual ~ChartSource() = default;
    // The result grid the chart draws.
    virtual const platform::SheetGrid &chartGrid() const = 0;
    // The text of the period box when the member's title names the period.
    virtual QString chartPeriodText() const { return {}; }
    // False until a run has filled the grid, and again once the grid was laid out anew
    // without a run (another mode, template or interval): the chart then refuses to draw.
    virtual bool chartGridHasRun() const = 0;
};

// Shows the member's single chart window maximised, drawn from the source's grid once. An
// open modeless one is only brought to the front; a modal one blocks the other windows until
// it is closed. When the grid holds no run a message says so and nothing opens; when a drawn
// cell is not a number the failure is reported and no window remains. The window shown, or
// nullptr.
ChartWindow *ShowChart(ChartMember member, const ChartSource &source);

// The open chart window of the member, if any.
ChartWindow *openChartWindow(ChartMember member);

} // namespace charts
