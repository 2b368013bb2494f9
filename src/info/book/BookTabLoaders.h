#pragma once

// The loaders of the book window's tabs, each filling the detail grid for the window's
// current record; registered by tab key with the window's loaders.

#include "info/InfoTabs.h"

#include <QString>

class frmBookInfo;

namespace info::book {

// One row per call number: its circulation type, lending grade and scheme, its copies on
// the shelf, lendable and lent, and the call number's usage counters.
void subShowBaseInfo(frmBookInfo &window);
// The copies of the record (vsItemInfo) and their summary per call number and location
// (vsInfo) with the circulation rates over the copies on the shelf.
void subShowCallNoInfo(frmBookInfo &window);

// The record's MARC text in txtMarc, one field per line.
void subShowMarcInfo(frmBookInfo &window);
// The labelled bibliographic data of the record, values wrapped to the grid's width.
void subShowSimple(frmBookInfo &window);

// The open loans of the record's copies, overdue ones in red under their rule's time unit.
void subShowLendInfo(frmBookInfo &window);
// The returned loans, numbered, the latest return first.
void subShowLendHistory(frmBookInfo &window);
// The loans of the history's backup table, appended under the history.
void subShowLendHistoryBak(frmBookInfo &window);

// The condition that keeps a statement over `item` to the searched copy while the window
// does: its property number or bar code begins with the quick-search text.
QString searchedCopyCondition(const frmBookInfo &window);

// The copy and reader fields that lead the select list of a tab over item and reader, with
// a separator after them.
const QString &itemReaderFields();

// The loaders every book window starts with.
InfoTabLoaders<frmBookInfo> bookTabLoaders();

} // namespace info::book
