// The batches that the batch picker lists: cataloguing workspaces, acceptance batches, order
// catalogues, transfer batches, hand-overs to cataloguing and retrospective batches, over the
// half year before the anchor date, with their workers and vendors.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

const QVariant kNull;

QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QString stamp(const QDate &date)
{
    return date.toString(u"yyyyMMdd"_s);
}

// Every 15 days back from the anchor, the latest first: twelve days of work.
QList<QDate> workDays(const QDate &anchor)
{
    QList<QDate> days;
    for (int k = 11; k >= 0; --k)
        days << anchor.addDays(-15 * k);
    return days;
}

} // namespace

bool writeBatches(DemoContext &context)
{
    const QList<QDate> days = workDays(context.options.anchor);
    const QStringList cataloguers = {u"0002"_s, u"0003"_s, u"0001"_s};
    const QStringList transferrers = {u"0003"_s, u"0004"_s};
    // the vendors of worker 0001's list, and one outside it
    const QStringList vendors = {u"P001"_s, u"P002"_s, u"P004"_s, u"P005"_s, u"P006"_s};
    const QStringList destinations = {u"ZW01"_s, u"ZW02"_s, u"DY01"_s};

    RowWriter workspaces(context, u"workspace"_s, {u"cata_no"_s, u"create_date"_s, u"resp_wkr"_s});
    RowWriter acceptances(context, u"check_acct"_s,
                          {u"chk_batch_no"_s, u"chk_batch_date"_s, u"chk_year_batch"_s, u"class_type_code"_s,
                           u"publ_code"_s, u"real_pay_amt"_s, u"remark"_s, u"discount"_s, u"fore_amt"_s,
                           u"money_code"_s});
    RowWriter orders(context, u"order_record"_s,
                     {u"asord_no"_s, u"asord_cata_no"_s, u"publ_code"_s, u"ord_date"_s, u"order_set_qty"_s,
                      u"price"_s, u"alr_arri_set_qty"_s, u"finish_flag"_s, u"marc_rec_no"_s, u"kind_no"_s});
    RowWriter transfers(context, u"goto_batch"_s, {u"batch_no"_s, u"deal_date"_s, u"wkr_no"_s, u"dst_loca"_s, u"remark"_s});
    RowWriter handovers(context, u"transfer_doc"_s, {u"move_batch"_s, u"send_cata_date"_s, u"send_store_date"_s});
    RowWriter retro(context, u"move_batch_lst"_s, {u"move_batch"_s, u"create_date"_s});

    int yearSerial = 0;
    int orderLine = 0;
    for (int i = 0; i < days.size(); ++i) {
        const QDate date = days.at(i);
        const QString number = u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
        workspaces.add({QString(u"GZQ"_s + stamp(date)), day(date), cataloguers.at(i % cataloguers.size())});

        const QString vendor = vendors.at(i % vendors.size());
        ++yearSerial;
        acceptances.add({QString(u"ZY"_s + stamp(date) + number), day(date), u"%1"_s.arg(yearSerial, 4, 10, QLatin1Char('0')),
                         u"01"_s, vendor, 1200.0 + 85.5 * i, u"月度验收"_s, 0.8, kNull, kNull});

        // an order catalogue of three lines; every other one spread over two order days
        const QString catalogue = u"DG"_s + date.toString(u"yyyyMM"_s) + number;
        for (int line = 0; line < 3; ++line) {
            const QDate ordered = (i % 2 == 1 && line == 2) ? date.addDays(3) : date;
            ++orderLine;
            orders.add({u"DD%1"_s.arg(orderLine, 6, 10, QLatin1Char('0')), catalogue, vendor, day(ordered), 2 + line,
                        28.0 + 4.5 * line, 0, u"1"_s, kNull, kNull});
        }

        if (i % 2 == 0) {
            transfers.add({QString(u"DB"_s + stamp(date)), day(date), transferrers.at((i / 2) % transferrers.size()),
                           destinations.at((i / 2) % destinations.size()), u"馆藏调整"_s});
        }

        // a hand-over batch sent on one day or on two
        const QString handover = u"SB"_s + stamp(date);
        handovers.add({handover, day(date), day(date)});
        if (i % 3 == 0)
            handovers.add({handover, day(date.addDays(2)), day(date.addDays(2))});

        if (i % 4 == 0)
            retro.add({QString(u"HS"_s + stamp(date)), day(date)});
    }
    return workspaces.finish() && acceptances.finish() && orders.finish() && transfers.finish()
        && handovers.finish() && retro.finish();
}

} // namespace db::demo
