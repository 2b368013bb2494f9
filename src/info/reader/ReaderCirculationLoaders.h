#pragma once

// The loaders of the reader window's circulation tabs, each appending the current reader's
// rows to the tab's grid with one statement; titles and authors come from the catalogue in
// the same statement, so a copy without a record shows neither.

#include "info/reader/ReaderTabs.h"

namespace info::reader {

// The joins that add a row's copy (its property number in `propNo`) and the copy's record in
// the catalogue, for its title and author.
QString copyWithTitle(const QString &propNo);

// Current loans, the newest first; overdue ones in red under their rule's time unit, loans
// through a PDA on pale yellow.
void subShowRedrLendInfo(ReaderTabView &view);
// Returned loans whose loan or return day lies in the date range, the latest return first.
void subShowLendHistoryInfo(ReaderTabView &view);
// Every loan of the backup history, appended below the rows already in the grid.
void subShowLendHistoryBak(ReaderTabView &view);
// Writes the loan-history rows of the statement after the grid's last row, numbering on.
void subShowPageLendHist(InfoGrid &grid, const QString &sql);

// Violations, the newest handling first, with the copy they concern if there is one.
void subShowVoltInfo(ReaderTabView &view);
// Overdue fines, the latest return first, with the overdue time of the returned loan.
void subShowExceedInfo(ReaderTabView &view);
// Compensations for lost copies, the newest first.
void subShowLostInfo(ReaderTabView &view);

// Reservation requests with the reader's place in the queue, the newest first.
void subShowPregInfo(ReaderTabView &view);
// Reserved copies set aside for the reader.
void subShowPregArriInfo(ReaderTabView &view);
// Delegation requests with the reader's place in the queue.
void subShowReleInfo(ReaderTabView &view);
// Delegated copies found for the reader, with their handling step.
void subShowReleArriInfo(ReaderTabView &view);

} // namespace info::reader
