#include "reports/workload/WorkloadWindows.h"

#include "reports/workload/frmJob.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerWorkloadWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmJob"_s, WindowPlacement::MdiChild, [] { return new frmJob; });
}
