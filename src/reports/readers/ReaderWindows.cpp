/*
 * Maps window names to factories that build the reader analyses as MDI children. A window is
 * constructed when its factory is called, not at registration, so registering opens nothing and
 * reads no data.
 */
#include "reports/readers/ReaderWindows.h"

#include "reports/readers/frmReaderRise.h"
#include "reports/readers/frmRedrCount.h"
#include "reports/readers/frmRedrGroup.h"
#include "reports/readers/frmRedrLendCount.h"
#include "reports/readers/frmRedrMember.h"
#include "reports/readers/frmRedrUnit.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerReaderWindows()
{
    using shell::WindowPlacement;
    shell::registerWindow(u"frmRedrCount"_s, WindowPlacement::MdiChild, [] { return new frmRedrCount; });
    shell::registerWindow(u"frmReaderRise"_s, WindowPlacement::MdiChild, [] { return new frmReaderRise; });
    shell::registerWindow(u"frmRedrUnit"_s, WindowPlacement::MdiChild, [] { return new frmRedrUnit; });
    shell::registerWindow(u"frmRedrGroup"_s, WindowPlacement::MdiChild, [] { return new frmRedrGroup; });
    shell::registerWindow(u"frmRedrLendCount"_s, WindowPlacement::MdiChild, [] { return new frmRedrLendCount; });
    // This window has a second step after construction: if InitForm returns anything but 0, the
    // half-made window is deleted here and the factory yields null, so whoever calls it must
    // expect that.
    shell::registerWindow(u"frmRedrMember"_s, WindowPlacement::MdiChild, []() -> QWidget * {
        auto *window = new frmRedrMember;
        if (window->InitForm() != 0) {
            delete window;
            return nullptr;
        }
        return window;
    });
}
