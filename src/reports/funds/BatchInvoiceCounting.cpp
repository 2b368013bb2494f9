/*
 * Reads the links between batches and invoices for a period and adds up the invoices they name.
 * One WHERE text, built by searchWhere, serves both the list and the total, so the two cover the
 * same links. The list is read first, and a failure of the total afterwards leaves its rows
 * usable.
 */
#include "reports/funds/BatchInvoiceCounting.h"

#include "reports/funds/FundMoney.h"
#include "reports/orders/OrderQuery.h"

#include "core/LibQuery.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using reports::orders::kFirstRecord;
using reports::orders::selectRows;

namespace reports::funds {

namespace {

QString searchColumn(InvoiceSearch search)
{
    switch (search) {
    case InvoiceSearch::Invoice: return u"invo_no"_s;
    case InvoiceSearch::Batch: return u"chk_batch_no"_s;
    case InvoiceSearch::Worker: break;
    }
    return u"resp_wkr"_s;
}

// The invoice dates of the period, compared on their first ten characters, so that an
// invoice recorded with its time on the period's last day belongs to the period.
QString periodWhere(const Period &period)
{
    // Drops the first five characters of the range, the length of " AND ", so that it can follow
    // WHERE directly.
    return u" WHERE "_s + periodRange(u"invo_date"_s, period).mid(5);
}

QString searchWhere(InvoiceSearch search, const Period &period, const QString &value)
{
    QString sql = periodWhere(period);
    if (!value.isEmpty())
        sql += u" AND "_s + searchColumn(search) + u" = "_s + LIB_Quote(value);
    return sql;
}

} // namespace

std::optional<QStringList> invoiceSearchValues(InvoiceSearch search, const Period &period)
{
    const QString column = searchColumn(search);
    return reports::orders::selectColumn(u" SELECT distinct "_s + column + u"    FROM chk_batch_invo "_s
                                         + periodWhere(period) + u" order by "_s + column + u" "_s);
}

BatchInvoices countBatchInvoices(InvoiceSearch search, const Period &period, const QString &value)
{
    BatchInvoices out;
    const QString where = searchWhere(search, period, value);
    QueryResult links;
    if (!selectRows(u" SELECT invo_no,chk_batch_no ,invo_amt,invo_date,resp_wkr,oper_date  FROM  chk_batch_invo "_s + where
                        + u" ORDER BY invo_no,chk_batch_no"_s,
                    links))
        return out;
    // Set before the total is queried, so a caller must test totalCents separately from counted.
    out.counted = true;
    for (int r = kFirstRecord; r < links.recordCount() + kFirstRecord; ++r)
        out.rows.push_back({links.text(0, r), links.text(1, r), centsText(toCents(links.number(2, r)), false),
                            links.text(3, r), links.text(4, r), links.text(5, r)});
    // by the invoice number as text, whatever the server's collation
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const QStringList &a, const QStringList &b) { return a.at(0) < b.at(0); });
    // A period without links counts as a successful run, but its totalCents stays unset rather
    // than 0.
    if (out.rows.empty())
        return out;

    QueryResult invoices;
    // The amount is repeated on the links of an invoice, so a plain sum would count it several
    // times. Three links of 100.00 to one invoice give 100.00 here, not 300.00.
    if (!selectRows(u" select invo_no,avg(invo_amt) amt from chk_batch_invo "_s + where + u" group by invo_no "_s,
                    invoices))
        return out;
    qint64 total = 0;
    // Each mean is turned into cents before it is added, which keeps the sum in whole numbers.
    for (int r = kFirstRecord; r < invoices.recordCount() + kFirstRecord; ++r)
        total += toCents(invoices.number(1, r));
    out.totalCents = total;
    return out;
}

} // namespace reports::funds
