#pragma once

// What the reader analyses share: the report frame with the "graph" button, the result grid
// that their chart window draws, and the period of the run that filled it, which the print
// heading and the chart title name.

#include "charts/ChartOpener.h"
#include "reports/common/ReportFrame.h"

namespace reports::readers {

class ReaderWindow : public ReportFrame, public charts::ChartSource
{
    Q_OBJECT

public:
    ReaderWindow(const QString &name, const QString &caption, int heightTwips, int widthTwips,
                 charts::ChartMember member, QWidget *parent = nullptr);

    const platform::SheetGrid &chartGrid() const override { return *m_grid; }
    QString chartPeriodText() const override { return m_runPeriod; }
    bool chartGridHasRun() const override { return m_hasRun; }

protected:
    // The read-only result grid with its headings in row 0, placed as the window's result.
    platform::SheetGrid *makeGrid(const QStringList &headings);
    // A run has filled the grid: print and graph are on.
    void runShown(const QString &period);
    // The grid was laid out anew without a run: the chart waits for the next one.
    void gridRelaid() { m_hasRun = false; }
    const QString &runPeriod() const { return m_runPeriod; }
    void showGraph() override;

private:
    platform::SheetGrid *m_grid = nullptr;
    charts::ChartMember m_member;
    bool m_hasRun = false;
    QString m_runPeriod;
};

} // namespace reports::readers
