/*
 * Ties a tab strip to its tab table through the key stored as each tab's data, so tabs are found
 * by key, not by position or caption. Changes made here are not signalled, so the caller has to
 * load the tab's content itself.
 */
#include "info/InfoTabBar.h"

#include <QSignalBlocker>
#include <QTabBar>

namespace info {

void fillInfoTabBar(QTabBar &bar, const QList<InfoTab> &tabs)
{
    const QSignalBlocker blocker(bar);
    while (bar.count() > 0)
        bar.removeTab(0);
    for (const InfoTab &tab : tabs)
        bar.setTabData(bar.addTab(tab.caption), tab.key);
}

QString selectedInfoTab(const QTabBar &bar)
{
    return bar.tabData(bar.currentIndex()).toString();
}

bool setSelectedInfoTab(QTabBar &bar, const QString &key)
{
    for (int i = 0; i < bar.count(); ++i) {
        if (bar.tabData(i).toString() == key) {
            const QSignalBlocker blocker(bar);
            bar.setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace info
