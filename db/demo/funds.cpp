// What the fund statistics count beyond the order book: the orders under which the accepted
// copies came in, gift and exchange items taken in without property numbers against orders of
// the acceptance batches (a few of them corrections with a negative price), the invoices of
// the batches (some on several batches, some recorded with the time of day), and a balance of
// its own for every fund account, one of them overspent.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kFundStream = 0x66756e64ULL; // "fund"

double cents(double value)
{
    return std::round(value * 100) / 100;
}

struct Batch
{
    QString no;
    QString date;
};

} // namespace

bool writeFunds(DemoContext &context)
{
    DemoRandom random(context.options.seed, kFundStream);
    // Each accepted copy came in under the order of its record in its batch.
    if (!runStatement(context, u"indi_acct"_s,
             u"update indi_acct set asord_no = 'JF' || marc_rec_no where chk_batch_no is not null and asord_no is null"_s)
        || !runStatement(context, u"order_check"_s,
                u"insert into order_check (chk_batch_no, asord_no, marc_rec_no, chk_set_qty, chk_vol_qty, price) "
                u"select chk_batch_no, asord_no, min(marc_rec_no), count(*), 1, min(price) from indi_acct "
                u"where asord_no like 'JF%' group by chk_batch_no, asord_no"_s))
        return false;

    const auto accounts = context.db.createDynaset(u"select location, fund_src_code from sub_acct order by location, fund_src_code"_s);
    const auto found = context.db.createDynaset(u"select chk_batch_no, chk_batch_date from check_acct "
                                                u"where chk_batch_date is not null order by chk_batch_no"_s);
    if (!accounts || !found) {
        context.error = u"sub_acct, check_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    QList<std::pair<QString, QString>> funds;
    for (accounts->moveFirst(); !accounts->isEof(); accounts->moveNext())
        funds.append({accounts->value(0).toString(), accounts->value(1).toString()});
    for (qsizetype i = 0; i < funds.size(); ++i) {
        const double balance = i == 3 ? -1250.40 : cents(random.between(2000, 80000) + random.below(100) / 100.0);
        if (!runStatement(context, u"sub_acct"_s,
                 u"update sub_acct set bala_amt = %1 where location = '%2' and fund_src_code = '%3'"_s.arg(balance, 0, 'f', 2)
                     .arg(funds.at(i).first, funds.at(i).second)))
            return false;
    }
    QList<Batch> batches;
    for (found->moveFirst(); !found->isEof(); found->moveNext())
        batches.append({found->value(0).toString(), found->value(1).toString()});

    const int records = demoScale(context.options.size).records;
    const QStringList workers = {u"0001"_s, u"0002"_s, u"0003"_s, u"0004"_s};
    RowWriter gifts(context, u"bk_prsn_exch_lst"_s,
                    {u"chk_batch_no"_s, u"location"_s, u"fund_src_code"_s, u"marc_rec_no"_s, u"asord_no"_s, u"set_qty"_s,
                     u"vol_qty"_s, u"price"_s, u"tran_date"_s});
    RowWriter giftOrders(context, u"order_check"_s,
                         {u"chk_batch_no"_s, u"asord_no"_s, u"marc_rec_no"_s, u"chk_set_qty"_s, u"chk_vol_qty"_s, u"price"_s});
    RowWriter invoices(context, u"chk_batch_invo"_s,
                       {u"invo_no"_s, u"chk_batch_no"_s, u"invo_amt"_s, u"invo_date"_s, u"resp_wkr"_s, u"oper_date"_s});
    int giftOrder = 0;
    int invoice = 0;
    for (qsizetype b = 0; b < batches.size(); ++b) {
        const Batch &batch = batches.at(b);
        // gifts in every third batch, one to four orders each
        if (b % 3 == 0) {
            const int orders = random.between(1, 4);
            for (int o = 0; o < orders; ++o) {
                const QString order = u"JG%1"_s.arg(++giftOrder, 7, 10, QLatin1Char('0'));
                const auto &[location, fund] = funds.at(random.below(int(funds.size())));
                const QString record = recordNumber(random.below(records));
                const int sets = random.between(1, 3);
                const double price = random.chance(0.05) ? -cents(random.between(500, 3000) / 100.0)
                                                         : cents(random.between(1500, 9000) / 100.0);
                const int volumes = random.between(1, 2);
                gifts.add({batch.no, location, fund, record, order, sets, volumes, price, batch.date});
                giftOrders.add({batch.no, order, record, sets, volumes, price});
            }
        }
        // one invoice per batch; every fifth also covers the next two batches
        if (b % 5 == 4)
            continue;
        const QString number = u"FP%1"_s.arg(++invoice, 8, 10, QLatin1Char('0'));
        // what the batches paid; the settlement writes it once all their lines are in
        const double amount = 0;
        const QString day = random.chance(0.2) ? batch.date + u" 16:%1:00"_s.arg(random.between(10, 59)) : batch.date;
        const QString worker = workers.at(random.below(int(workers.size())));
        const int links = b % 5 == 3 ? 3 : 1;
        for (int l = 0; l < links && b + l < batches.size(); ++l)
            invoices.add({number, batches.at(b + l).no, amount, day, worker, QString(batch.date + u" 09:30:00"_s)});
    }
    return gifts.finish() && giftOrders.finish() && invoices.finish();
}

} // namespace db::demo
