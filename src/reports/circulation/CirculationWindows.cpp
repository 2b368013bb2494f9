/*
 * Hands the window registry a factory for each circulation report, so no window exists until its
 * factory is called. Two factories take the kind as an argument, so one class can serve several
 * kinds.
 */
#include "reports/circulation/CirculationWindows.h"

#include "reports/circulation/FrmBookTop.h"
#include "reports/circulation/FrmBookTopYL.h"
#include "reports/circulation/FrmLendRate.h"
#include "reports/circulation/frmPregClsStat.h"
#include "reports/circulation/frmPregTop.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerCirculationWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"FrmBookTop"_s, WindowPlacement::MdiChild, [] { return new FrmBookTop; });
    shell::registerWindow(u"FrmLendRate"_s, WindowPlacement::MdiChild, [] { return new FrmLendRate; });
    // The cast relies on the factory beside it making this class; change both together.
    shell::registerWindow(u"FrmBookTopYL"_s, WindowPlacement::Free, [] { return new FrmBookTopYL; },
                          [](QWidget &window, frmMain &) { static_cast<FrmBookTopYL &>(window).m_intParent = 0; });
    shell::registerModeWindow(u"frmPregTop"_s, [](qint16 kind) { return new frmPregTop(kind); });
    shell::registerModeWindow(u"frmPregClsStat"_s, [](qint16 kind) { return new frmPregClsStat(kind); });
}
