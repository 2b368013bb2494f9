#pragma once

// The second stage of a holdings-list run: the filled work table finished on the server with
// names, states, invoices and counts, its code columns dropped, and the totals of the list.

#include "reports/holdingslists/HoldingsListPanel.h"

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace reports::holdingslists {

struct HoldingsListRun;

// The statements that finish the table, in order: the finished columns, names, states and
// invoices filled in one pass over the raw rows into the table that replaces them, without the
// code columns, and an index on the list's key. invoiceSource is the table of the batches'
// invoice numbers.
QStringList completionStatements(platform::db::Engine engine, const QString &table, ListMode mode,
                                 const QString &invoiceSource);

// "合计：…" of the four totals (titles, copies, list price, net price) as the list's query
// gives them; an empty sum counts as 0.
QString totalsText(const QStringList &totals);

inline const QString CompletingText = QStringLiteral("正在修改数据...");
inline const QString NoDataText = QStringLiteral("查询完成，没有符合条件的数据。");

// Finishes the list and counts it: run.records and run.info are set when it succeeds; false
// after a failure, which has been reported.
bool completeHoldingsList(HoldingsListRun &run, ListMode mode);

} // namespace reports::holdingslists
