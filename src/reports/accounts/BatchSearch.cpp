/*
 * Turns the search conditions into SQL and runs it in two steps: first the batches of check_acct,
 * then the invoices of those same batches, joined into one text per batch and looked up by batch
 * number. The second statement takes the first one's condition as a subquery, so both work from
 * the same where clause. A failed statement ends either function with nullopt.
 */
#include "reports/accounts/BatchSearch.h"

#include "core/LibQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::accounts {

namespace {

QString dateLiteral(const QDate &date)
{
    return LIB_Quote(date.toString(u"yyyy-MM-dd"_s));
}

} // namespace

QString batchSearchCondition(const BatchSearchConditions &conditions)
{
    // Both dates are included in the span. This part is always present, which lets each later
    // condition begin with "and".
    QString where = u"c.chk_batch_date >= "_s + dateLiteral(conditions.from) + u" and c.chk_batch_date <= "_s
                    + dateLiteral(conditions.to);
    if (!conditions.classTypeCode.isEmpty())
        where += u" and c.class_type_code = "_s + LIB_Quote(conditions.classTypeCode);
    if (!conditions.publCode.isEmpty())
        where += u" and c.publ_code = "_s + LIB_Quote(conditions.publCode);
    if (conditions.invoices == InvoiceState::Invoiced)
        where += u" and c.chk_batch_no in (select chk_batch_no from batch_invo)"_s;
    else if (conditions.invoices == InvoiceState::NotInvoiced)
        where += u" and c.chk_batch_no not in (select chk_batch_no from batch_invo)"_s;
    // Number and code go into one subquery, so when both are given a single batch_invo row has to
    // match both; two different invoices of the batch do not do.
    if (!conditions.invoiceNo.isEmpty() || !conditions.invoiceCode.isEmpty()) {
        QStringList terms;
        if (!conditions.invoiceNo.isEmpty())
            terms << u"invo_no = "_s + LIB_Quote(conditions.invoiceNo);
        if (!conditions.invoiceCode.isEmpty())
            terms << u"invo_code = "_s + LIB_Quote(conditions.invoiceCode);
        where += u" and c.chk_batch_no in (select chk_batch_no from batch_invo where "_s + terms.join(u" and "_s)
                 + u')';
    }
    return where;
}

std::optional<QHash<QString, QString>> batchInvoiceTexts(const QString &batchCondition, const InvoiceStyle &style)
{
    QueryResult invoices;
    if (!selectReported(u"select batch_invo.chk_batch_no, invo.invo_date, invo.invo_no, invo.invo_amt "
                        u"from invo, batch_invo where invo.invo_no = batch_invo.invo_no "
                        u"and invo.invo_code = batch_invo.invo_code and "_s
                            + batchCondition
                            + u" order by batch_invo.chk_batch_no, invo.invo_no, invo.invo_code"_s,
                        invoices))
        return std::nullopt;
    QHash<QString, QString> texts;
    // Result rows are counted from 2, so the last one is recordCount() + 1.
    for (int r = 2; r < invoices.recordCount() + 2; ++r) {
        // The subscript creates an empty text at a batch's first invoice, so the separator goes
        // only before later ones. In the default style two invoices read "2024-01-05 : 77 : ￥12.50
        // ; 2024-01-06 : 78 : ￥8.00".
        QString &text = texts[invoices.text(0, r)];
        if (!text.isEmpty())
            text += style.between;
        text += invoices.text(1, r) + style.afterDate + invoices.text(2, r) + style.beforeAmount
                + platform::vbFormatNumber(invoices.number(3, r), u"###.00");
    }
    return texts;
}

std::optional<QList<FoundBatch>> searchCheckBatches(const BatchSearchConditions &conditions)
{
    const QString where = batchSearchCondition(conditions);
    QueryResult batches;
    if (!selectReported(u"select c.chk_batch_no, c.chk_year_batch, c.publ_code, c.chk_batch_date "
                        u"from check_acct c where "_s
                            + where + u" order by c.chk_batch_no"_s,
                        batches))
        return std::nullopt;
    QList<FoundBatch> found;
    if (batches.recordCount() == 0)
        return found;
    const auto invoices = batchInvoiceTexts(u"batch_invo.chk_batch_no in (select c.chk_batch_no from check_acct c where "_s
                                            + where + u')');
    if (!invoices)
        return std::nullopt;
    found.reserve(batches.recordCount());
    for (int r = 2; r < batches.recordCount() + 2; ++r) {
        FoundBatch batch{batches.text(0, r), batches.text(1, r), batches.text(2, r), batches.text(3, r), {}};
        // A batch without invoices has no entry in the hash and gets an empty text.
        batch.invoices = invoices->value(batch.batchNo);
        found.append(std::move(batch));
    }
    return found;
}

} // namespace reports::accounts
