#pragma once

// The demo library that the screenshots() slots of the window tests run on: the folder of
// RAVSTAT_SCREENSHOT_DIR receives the pictures, RAVSTAT_SCREENSHOT_DSN names the library.

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibSession.h"
#include "core/LibWorker.h"
#include "db/procedures/ServerProcedures.h"

#include <QString>
#include <QtGlobal>

namespace ravstat::test {

// The picture folder; empty when it or the library is not set.
inline QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("RAVSTAT_SCREENSHOT_DIR");
    return qEnvironmentVariable("RAVSTAT_SCREENSHOT_DSN").isEmpty() ? QString() : folder;
}

// Connects to the demo library of the DSN as worker 0001 with the code tables of a login;
// false on failure.
inline bool connectDemoLibrary(const QString &dsn)
{
    using namespace Qt::StringLiterals;
    db::registerServerProcedures();
    g_strDbName = dsn;
    g_strWorkerNo = u"0001"_s;
    return LIB_DB_Connect() == 0 && InitBaseCode() == 0 && InitOperLocation() == 0 && InitCFCode() == 0;
}

// The same for the library of the pictures.
inline bool connectScreenshotLibrary()
{
    return connectDemoLibrary(qEnvironmentVariable("RAVSTAT_SCREENSHOT_DSN"));
}

} // namespace ravstat::test
