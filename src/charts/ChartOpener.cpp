/*
 * Keeps at most one registered window per member and decides whether to raise it or build a new
 * one. A new window is filled before it is registered and shown, so one that failed to draw is
 * never found again.
 */
#include "charts/ChartOpener.h"

#include "charts/ChartWindow.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibText.h"

#include <QHash>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace charts {
namespace {

QHash<int, QPointer<ChartWindow>> &openWindows()
{
    // The guarded pointer turns null when its window is destroyed, so a closed window reads as not
    // open and its entry needs no removal.
    static QHash<int, QPointer<ChartWindow>> windows;
    return windows;
}

} // namespace

ChartWindow *openChartWindow(ChartMember member)
{
    return openWindows().value(static_cast<int>(member)).data();
}

ChartWindow *ShowChart(ChartMember member, const ChartSource &source)
{
    if (ChartWindow *open = openChartWindow(member)) {
        open->showMaximized();
        open->raise();
        open->activateWindow();
        return open;
    }
    if (!source.chartGridHasRun()) {
        LIB_MsgBox(u"I请先统计，再显示图表。"_s);
        return nullptr;
    }

    auto *window = new ChartWindow(member);
    LIB_CenterForm(window, 0);
    const ChartMemberSpec &spec = chartMemberSpec(member);
    if (window->drawChart(source.chartGrid(), spec.withPeriod ? source.chartPeriodText()
                                                               : QString()) != 0) {
        LIB_ShowError();
        QWidget *unload = window;
        LIB_UnloadForm(unload);
        return nullptr;
    }
    // Modality takes effect when a window is shown, so it is set before showMaximized.
    if (spec.modal)
        window->setWindowModality(Qt::ApplicationModal);
    openWindows().insert(static_cast<int>(member), window);
    window->showMaximized();
    return window;
}

} // namespace charts
