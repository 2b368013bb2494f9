#pragma once

// Pictures of an information window's tabs: the window shown at a size that holds every tab,
// each tab selected in turn and grabbed into the folder as "<window>-<tab key>.png".

#include "info/InfoWindow.h"

#include <QDir>
#include <QStringList>
#include <QTest>

namespace ravstat::test {

inline bool showForPictures(info::InfoWindow &window)
{
    window.resize(1280, 820);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

inline bool grabInfoTabs(info::InfoWindow &window, const QStringList &keys, const QString &folder)
{
    for (const QString &key : keys) {
        window.selectTab(key);
        QTest::qWait(50);
        if (!window.grab().save(QDir(folder).filePath(window.objectName() + u'-' + key + QStringLiteral(".png"))))
            return false;
    }
    return true;
}

} // namespace ravstat::test
