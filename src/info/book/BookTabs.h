#pragma once

// The tabs of the book information window in tab order, with the headings of the detail
// grid for each, and the headings of the copies grid beside the call-number summary.

#include "info/InfoTabs.h"

namespace info::book {

const QList<InfoTab> &bookInfoTabs();
const QStringList &bookItemHeadings();

} // namespace info::book
