/*
 * Registers the reader window with its factory and its preparation, which empties the two globals
 * naming the current reader before pInitialize runs, so that setup starts without the reader shown
 * before.
 */
#include "info/reader/ReaderInfoWindows.h"

#include "info/reader/frmRedrInfo.h"
#include "shell/WindowRegistry.h"

using namespace Qt::StringLiterals;

void registerReaderInfoWindows()
{
    shell::registerWindow(
        u"frmRedrInfo"_s, shell::WindowPlacement::Owned, [] { return new frmRedrInfo; },
        [](QWidget &window, frmMain &) { prepareReaderInfoWindow(static_cast<frmRedrInfo &>(window)); });
}

void prepareReaderInfoWindow(frmRedrInfo &window)
{
    g_strRedrCertId.clear();
    g_strRedrBarcode.clear();
    window.pInitialize();
}
