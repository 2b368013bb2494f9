#pragma once

// The account grid laid out from the sums of a run, without a window: the column headings, the
// payment item and type label rows, one row per worker with the subtotal and the amounts per
// item, per type and per item and type, and the totals row.
//
// Every worker a sum reached keeps a row (also one whose subtotal is 0), and a column goes only
// when every cell of it is 0, so that the totals are the sums of all payments of the range.

#include "reports/fines/AccountCounting.h"

#include <QColor>

#include <functional>

namespace reports::fines {

struct AccountLayoutOptions
{
    bool hideZero = true; // the zero amounts of the worker rows blank
    bool groups = true;   // the columns per item and per type kept beside the combinations
};

struct AccountGrid
{
    // rows[r][c - 1] is the text of grid column c, row r: row 0 the headings, rows 1 and 2 the
    // item and type labels, the worker rows, the totals row last.
    std::vector<QStringList> rows;
    int columnCount() const { return rows.empty() ? 0 : int(rows.front().size()); }
    int workerCount() const { return int(rows.size()) - 4; }
};

// workerName: the name shown beside a worker number.
AccountGrid layoutAccounts(const std::vector<AccountSum> &sums, const AccountLayoutOptions &options,
                           const std::function<QString(const QString &)> &workerName);

// The background of grid row r from 1 on: white for odd rows, light blue for even ones.
QColor accountRowColor(int row);

} // namespace reports::fines
