#pragma once

// The application that the fuzz targets of readers with pictures and windows need.

#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QtGlobal>

#include <memory>

namespace fuzz {

// An application of App's kind on the offscreen platform, kept for the process. The message
// boxes that a reader shows (a library an add-in may not load, a broken search route) are
// answered at once, and beeps are silent.
template<typename App>
void startApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<App> app = std::make_unique<App>(*argc, *argv);
    platform::ui::setMessageBoxResponder([](QMessageBox &box) { box.done(QMessageBox::Ok); });
    platform::ui::setBeepHook([] {});
}

} // namespace fuzz
