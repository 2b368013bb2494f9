// What the acceptance batches settle, once every area has written its lines and copies: each
// copy's net price at its batch's discount, each batch's amount paid as its list value at that
// discount, and the invoices of a batch (or of the batches one invoice covers) adding up to what
// was paid, each with a date.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

qint64 centsOf(const QVariant &amount)
{
    return std::llround(amount.toDouble() * 100);
}

// The invoices of each batch share what it paid, the first taking what division leaves.
bool settleBatchInvoices(DemoContext &context)
{
    const auto rows = context.db.createDynaset(
        u"select b.chk_batch_no, b.invo_no, b.invo_code, c.real_pay_amt, c.chk_batch_date from batch_invo b "
        u"join check_acct c on c.chk_batch_no = b.chk_batch_no order by b.chk_batch_no, b.invo_no, b.invo_code"_s);
    if (!rows) {
        context.error = u"batch_invo: "_s + context.db.lastServerErrText();
        return false;
    }
    struct Invoice
    {
        QString no, code;
    };
    QList<std::pair<QString, QList<Invoice>>> batches;
    QHash<QString, std::pair<qint64, QVariant>> paid;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext()) {
        const QString batch = rows->value(0).toString();
        if (batches.isEmpty() || batches.last().first != batch)
            batches.append({batch, {}});
        batches.last().second.append({rows->value(1).toString(), rows->value(2).toString()});
        paid.insert(batch, {centsOf(rows->value(3)), rows->value(4)});
    }
    for (const auto &[batch, invoices] : std::as_const(batches)) {
        const auto [total, day] = paid.value(batch);
        const qint64 share = total / invoices.size();
        for (qsizetype i = 0; i < invoices.size(); ++i) {
            const qint64 amount = share + (i == 0 ? total - share * invoices.size() : 0);
            if (!runStatement(context, u"invo"_s,
                              u"update invo set invo_amt = :amount, invo_date = coalesce(invo_date, :day) "
                              u"where invo_no = :no and invo_code = :code"_s,
                              {{u"amount"_s, double(amount) / 100.0}, {u"day"_s, day},
                               {u"no"_s, invoices.at(i).no}, {u"code"_s, invoices.at(i).code}}))
                return false;
        }
    }
    return true;
}

} // namespace

bool writeSettlement(DemoContext &context)
{
    return runStatement(context, u"indi_acct"_s,
                        u"update indi_acct set real_price = round(indi_acct.price * c.discount, 2) from check_acct c "
                        u"where c.chk_batch_no = indi_acct.chk_batch_no and c.discount is not null and indi_acct.price is not null"_s)
        && runStatement(context, u"check_acct"_s,
                        u"update check_acct set real_pay_amt = round(s.list * check_acct.discount, 2) from (select chk_batch_no, "
                        u"sum(price * chk_set_qty) as list from order_check group by chk_batch_no) s "
                        u"where s.chk_batch_no = check_acct.chk_batch_no and check_acct.discount is not null"_s)
        && settleBatchInvoices(context)
        && runStatement(context, u"chk_batch_invo"_s,
                        u"update chk_batch_invo set invo_amt = s.paid from (select i.invo_no, sum(c.real_pay_amt) as paid "
                        u"from chk_batch_invo i join check_acct c on c.chk_batch_no = i.chk_batch_no group by i.invo_no) s "
                        u"where s.invo_no = chk_batch_invo.invo_no"_s);
}

} // namespace db::demo
