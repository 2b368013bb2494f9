#pragma once

// The copies transferred between holding locations, per pair of source and destination.

#include "reports/holdings/DateLimit.h"
#include "reports/holdings/HoldingsCounting.h"

#include <QList>
#include <QString>

namespace reports::holdings {

// The dates are those of the transfer, "限定调拨日期".
struct TransferConditions : DateLimit
{
    bool dropUnmoved = true; // "剔除仅修改书刊状态，未更改馆藏地的记录"
    QString sourceCode;      // empty: any source
    QString destinationCode; // empty: any destination
};

struct TransferRow
{
    QString source;
    QString destination;
    double titles = 0;
    double copies = 0;
    double price = 0;
};

struct TransferCount
{
    QList<TransferRow> rows; // by source, then destination
    qint64 titles = 0;       // the rows' title counts added up
    qint64 copies = 0;
    double price = 0;
};

Outcome countTransfers(const TransferConditions &conditions, TransferCount &count);

} // namespace reports::holdings
