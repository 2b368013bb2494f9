#pragma once

// The links between acceptance batches and invoices of a period of invoice dates, narrowed to
// one invoice, one batch or one worker, and the total over the invoices they name.

#include "reports/common/ReportConditions.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports::funds {

enum class InvoiceSearch { Invoice, Batch, Worker };

// The values of the search's column in the period, distinct and ordered; nullopt after a
// failed query (reported).
std::optional<QStringList> invoiceSearchValues(InvoiceSearch search, const Period &period);

struct BatchInvoices
{
    std::vector<QStringList> rows; // invoice, batch, amount ("####.00"), invoice date, worker,
                                   // operation time; ordered by invoice
    std::optional<qint64> totalCents; // each invoice once, at the mean amount of its links;
                                      // none when the total's query failed (reported)
    bool counted = false;             // false when the links' query failed (reported)
};

// `value` empty: every link of the period.
BatchInvoices countBatchInvoices(InvoiceSearch search, const Period &period, const QString &value);

} // namespace reports::funds
