#pragma once

// The chart window of an analysis: a top-level window with the menus 文件 and 图表 around
// its chart, drawn once from the analysis grid when it loads.

#include "charts/ChartMembers.h"

#include <QMainWindow>

class QAction;
class QPrinter;

namespace charts {

class ChartCanvas;

class ChartWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit ChartWindow(ChartMember member, QWidget *parent = nullptr);

    ChartMember member() const { return m_member; }
    ChartCanvas *canvas() const { return m_canvas; }

    // DrawChart: 0 drawn, -1 when a drawn cell is not a number (the run-time error is set
    // for the error reporter).
    int drawChart(const platform::SheetGrid &grid, const QString &periodText);

    // The menu commands.
    void save();
    void print();
    // Draws the chart at its on-screen size onto the printer; false when the printer fails.
    bool printTo(QPrinter &printer);
    void setLook3D(bool threeD);
    void setChartType(ChartType type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QAction *addTypeItem(QMenu *menu, const QString &name, const QString &caption,
                         ChartType type);
    void layoutChart();

    ChartMember m_member;
    ChartCanvas *m_canvas;
    QAction *m_item2D = nullptr;
    QAction *m_item3D = nullptr;
    QList<QPair<QAction *, ChartType>> m_typeItems;
};

} // namespace charts
