#pragma once

// The tab strip of an information window: one tab per entry of its tab table, each carrying
// its key.

#include "info/InfoTabs.h"

class QTabBar;

namespace info {

// The strip emptied and filled with the tabs in order; no tab selection is signalled.
void fillInfoTabBar(QTabBar &bar, const QList<InfoTab> &tabs);
// The key of the selected tab, "" for none.
QString selectedInfoTab(const QTabBar &bar);
// Selects the tab of the key without signalling it; false when the strip has none.
bool setSelectedInfoTab(QTabBar &bar, const QString &key);

} // namespace info
