#include "shell/PickerWindows.h"

#include "codes/pickers/frmFindText.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"

using namespace Qt::StringLiterals;

void registerPickerWindows()
{
    // one find window for the process, handed the main window at every showing
    shell::registerWindow(
        u"frmFindText"_s, shell::WindowPlacement::Owned, [] { return new frmFindText; },
        [](QWidget &window, frmMain &main) { static_cast<frmFindText &>(window).FindTextInit(&main); });
}
