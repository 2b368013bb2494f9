#pragma once

// The finished holdings list: the rows with the names, states, invoices and counts that the
// work table is filled with on the server, and the totals of the list.

#include "reports/holdingslists/HoldingsListPanel.h"

#include <QString>
#include <QStringList>

namespace reports::holdingslists {

struct HoldingsListRun;

// The table of the acceptance batches' invoice numbers: batch_invo, or in a library without it
// the older chk_batch_invo.
QString invoiceSource();

// The finished rows of the list over the copies that selection (" where …" over indi_acct, or
// empty) takes in: names of records and codes, states and invoices joined in, per title the
// copies counted, in the order of finishedColumns.
QString finishedSelect(ListMode mode, const QString &selection, const QString &invoiceSource);

// "合计：…" of the four totals: titles, copies, and the list and net prices in cents, which
// read with two decimals.
QString totalsText(qint64 titles, qint64 copies, qint64 listCents, qint64 netCents);

inline const QString CompletingText = QStringLiteral("正在修改数据...");
inline const QString NoDataText = QStringLiteral("查询完成，没有符合条件的数据。");

// Counts the filled list: run.records and run.info are set when it succeeds; false after a
// failure, which has been reported.
bool completeHoldingsList(HoldingsListRun &run, ListMode mode);

} // namespace reports::holdingslists
