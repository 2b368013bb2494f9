// What the holdings statistics count beyond the copies themselves: the copies that came in
// through an acceptance batch (the later copies, each with the first batch on or after its
// intake day; the older ones stay retrospective conversions) and the hand-over that took them
// to cataloguing, and the copies moved by each transfer batch, a few of them only changing
// their status where they stand.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

bool assignHandovers(DemoContext &context, const QString &copies)
{
    return runStatement(context, u"indi_acct"_s,
                        u"update indi_acct set move_batch = (select min(transfer_doc.move_batch) from transfer_doc "
                        u"where transfer_doc.send_cata_date >= indi_acct.in_date) where "_s
                            + copies + u" and in_date <= (select max(send_cata_date) from transfer_doc)"_s);
}

bool writeHoldingsStats(DemoContext &context)
{
    if (!context.db.executeSql(
            u"update indi_acct set chk_batch_no = (select min(check_acct.chk_batch_no) from check_acct "
            u"where check_acct.chk_batch_date >= indi_acct.in_date) "
            u"where chk_batch_no is null and price is not null and in_date <= (select max(chk_batch_date) from check_acct) "
            u"and in_date >= (select min(chk_batch_date) from check_acct)"_s)) {
        context.error = u"indi_acct: "_s + context.db.lastServerErrText();
        return false;
    }
    if (!assignHandovers(context, u"chk_batch_no is not null"_s))
        return false;
    const auto batches = context.db.createDynaset(u"select batch_no, deal_date, dst_loca from goto_batch order by batch_no"_s);
    if (!batches) {
        context.error = u"goto_batch: "_s + context.db.lastServerErrText();
        return false;
    }
    struct Batch
    {
        QString no, date, destination;
    };
    QList<Batch> list;
    for (batches->moveFirst(); !batches->isEof(); batches->moveNext())
        list.append({batches->value(0).toString(), batches->value(1).toString(), batches->value(2).toString()});

    RowWriter moves(context, u"goto_detl"_s,
                    {u"batch_no"_s, u"prop_no"_s, u"deal_date"_s, u"src_loca"_s, u"src_book_stat"_s, u"dst_book_stat"_s,
                     u"wkr_no"_s});
    for (qsizetype b = 0; b < list.size(); ++b) {
        const Batch &batch = list.at(b);
        const auto copies = context.db.createDynaset(
            u"select prop_no, dis_location, book_stat_code from indi_acct where in_date <= '%1' and dis_location is not null "
            u"order by prop_no limit 60 offset %2"_s.arg(batch.date).arg(b * 97));
        if (!copies) {
            context.error = u"indi_acct: "_s + context.db.lastServerErrText();
            return false;
        }
        int k = 0;
        for (copies->moveFirst(); !copies->isEof(); copies->moveNext(), ++k) {
            // every fifth copy only changes its status where it stands
            const QString source = k % 5 == 4 ? batch.destination : copies->value(1).toString();
            // a few transfers recorded with the time of day
            const QString date = k % 7 == 3 ? batch.date + u" 15:30:00"_s : batch.date;
            moves.add({batch.no, copies->value(0).toString(), date, source, copies->value(2).toString(),
                       copies->value(2).toString(), u"0003"_s});
        }
    }
    return moves.finish();
}

} // namespace db::demo
