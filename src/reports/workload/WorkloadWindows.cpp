/*
 * Ties six window names to functions that build the window, so that no sheet is created before its
 * function is called.
 */
#include "reports/workload/WorkloadWindows.h"

#include "reports/workload/frmJob.h"
#include "reports/workload/frmJobDetail.h"
#include "reports/workload/frmJobDetail2.h"
#include "reports/workload/frmLogSearch.h"
#include "reports/workload/frmLogStat.h"
#include "reports/workload/frmWorker.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerWorkloadWindows()
{
    using shell::WindowPlacement;
    // The four workload sheets are placed as MDI children, the two log windows below as Owned; the
    // name must match the one used to open the window.
    shell::registerWindow(u"frmJob"_s, WindowPlacement::MdiChild, [] { return new frmJob; });
    shell::registerWindow(u"frmWorker"_s, WindowPlacement::MdiChild, [] { return new frmWorker; });
    shell::registerWindow(u"frmJobDetail"_s, WindowPlacement::MdiChild, [] { return new frmJobDetail; });
    shell::registerWindow(u"frmJobDetail2"_s, WindowPlacement::MdiChild, [] { return new frmJobDetail2; });
    shell::registerWindow(u"frmLogSearch"_s, WindowPlacement::Owned, [] { return new frmLogSearch; });
    shell::registerWindow(u"frmLogStat"_s, WindowPlacement::Owned, [] { return new frmLogStat; });
}
