#pragma once

// The tabs of the reader information window in tab order, with the headings of the detail
// grid for each, and what a tab loader reads and fills: the grid laid out with the tab's
// headings, the current reader and the window's date range.

#include "info/InfoTabs.h"

#include <QDate>

namespace info {
class InfoGrid;
}

namespace info::reader {

const QList<InfoTab> &readerInfoTabs();

// The headings of the personal columns that "PartInfo" hides at each load; printed and
// exported only while shown.
const QStringList &readerPersonalHeadings();

struct ReaderTabView
{
    InfoGrid &grid;
    QString certId;    // the current reader's certificate number
    int rangeKind = 0; // the date frame's kind of range: 0 loan dates, 1 return dates
    QDate from, to;    // the date frame's first and last day
};

using ReaderTabLoaders = InfoTabLoaders<ReaderTabView>;

// The loaders of the circulation tabs: loans, history and its backup, violations, overdue
// fines, compensations, reservations and delegations.
void addCirculationTabLoaders(ReaderTabLoaders &loaders);
// The loaders of the other tabs: rights, details, rules, cards, limits, shelves, credits,
// account, suggestions and reading room.
void addAccountTabLoaders(ReaderTabLoaders &loaders);

} // namespace info::reader
