// The showcase record's charges, reservations, delegations, disposal, transfer and logistics,
// so that every tab of the book information window has rows for it. Written after the
// showcase's loans, by the readers who borrowed its copies; nothing random, so no other
// area's rows change.

#include "db/demo/BookShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Fills the tables behind one fixed record's charges, fines, reservations, delegations, disposal
// and transport with a small set of hand-written rows. The reader numbers come from lend_hist, so
// the record's loans must be written first. Dates are counted back or forward from the anchor day,
// and rows of different tables that describe one event repeat the same copy, reader and date. The
// writes run in groups, and the first one that fails ends the run with false.
const QString &kRecord = kShowcaseRecord;
// Belongs to the ZW01 copy C9999901 in the arrival rows below; a request and its arrival must
// carry the same call number.
const QString &kCallNo1 = kShowcaseCallNo1;
// Belongs to the copy C9999903, which the rows below place in DY01.
const QString &kCallNo2 = kShowcaseCallNo2;

// Gives the ten-character text used for columns that hold a day without a time. Year, month and
// day are zero-padded, so comparing two such texts also compares the dates. An invalid date gives
// an empty string.
QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// Joins a day and a clock time into one text. The time follows the date directly, with nothing in
// between, so it starts at index 10, where circulation.cpp also cuts its date-time text. The time
// is not checked, so callers pass it complete as HH:mm:ss.
QString at(const QDate &date, const QString &time)
{
    return day(date) + time;
}

// The return date of the showcase's returned loan of the copy and reader, lent on the day.
QString returnOf(const QDate &lent, int days)
{
    // The clock time is fixed, so a fine row matches its loan only while that loan's return is
    // also written at 16:40:00. Lent 120 days before the anchor and kept 35 days, a copy comes
    // back 85 days before the anchor.
    return at(lent.addDays(days), u"16:40:00"_s);
}

} // namespace

// Returns false on a failed query or write, and true when the rows are in or there are too few
// readers for them. The story of each copy must stay in step across the tables. C9999903, for
// instance, leaves ZW01 for DY01 400 days before the anchor in both goto_detl and batch WL9999901
// and is received a day later, so its charges and reservations name DY01.
bool writeBookShowcaseTabs(DemoContext &context)
{
    // With distinct, the three readers used below are different people, and the ordering gives the
    // same reader the same index on each run over the same loans. The fines need this, because
    // each one pairs a fixed copy with a fixed index.
    const auto borrowers = context.db.createDynaset(
        u"select distinct cert_id_f from lend_hist where marc_rec_no_f = '%1' order by cert_id_f"_s.arg(kRecord));
    // A null result means the query itself failed. A query that finds no loans still gives a
    // dynaset, which is simply at its end at once.
    if (!borrowers) {
        context.error = u"lend_hist: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList certs;
    for (borrowers->moveFirst(); !borrowers->isEof(); borrowers->moveNext())
        certs << borrowers->value(0).toString();
    // The rows index certs[0] to certs[2], so this check must come before them. With one or two
    // readers nothing is written either, and the result is still true so that the caller goes on.
    if (certs.size() < 3)
        return true; // a library without readers has no charges either
    // Offsets from the anchor keep the events in order whatever day it is set to. The lost copy
    // C9999905 is paid for 100 days before it and logged for disposal 90 days before it, never the
    // other way round.
    const QDate today = context.options.anchor;
    // An empty QVariant stands for a column without a value, such as the bill number of a charge
    // not yet paid or the receiving side of a batch still on its way.
    const QVariant none;

    // a paid compensation for the lost copy, and one waiting for a replacement book
    const bool charges =
        writeRows(context, u"lost_recoup_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"recoup_date"_s, u"src_price"_s, u"tech_fee"_s, u"serv_fee"_s,
                   u"real_recoup_amt"_s, u"recoup_type"_s, u"recoup_flag"_s, u"bill_no"_s, u"location_f"_s,
                   u"resp_wkr"_s, u"remark"_s},
                  {{u"C9999905"_s, certs[0], at(today.addDays(-100), u"10:20:00"_s), 39.00, 2.00, 1.00, 42.00,
                    u"2"_s, u"1"_s, u"PC0001"_s, u"DY01"_s, u"0001"_s, u"丢失赔款"_s},
                   {u"C9999903"_s, certs[1], at(today.addDays(-5), u"15:05:00"_s), 39.00, 0.00, 0.00, 0.00,
                    u"4"_s, u"0"_s, none, u"DY01"_s, u"0002"_s, u"读者将自购新书赔偿"_s}}) &&
        // a damaged copy with a lending stop, and an arrival collected too late
        writeRows(context, u"reader_volt_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"volt_code"_s, u"punish_date"_s, u"real_fine_amt"_s, u"bill_no"_s,
                   u"fine_date"_s, u"froz_end_date"_s, u"volt_deal_flag"_s, u"resp_wkr"_s, u"remark"_s,
                   u"location_f"_s},
                  {{u"C9999901"_s, certs[1], u"02"_s, at(today.addDays(-60), u"11:00:00"_s), 5.00, u"WZ0001"_s,
                    day(today.addDays(-60)), day(today.addDays(-30)), u"3"_s, u"0001"_s, u"封面污损"_s, u"ZW01"_s},
                   {u"C9999903"_s, certs[2], u"01"_s, at(today.addDays(-20), u"09:00:00"_s), none, none, none,
                    none, u"4"_s, u"0002"_s, none, u"DY01"_s}});
    // The paid compensation must add up: 39.00 for the book, 2.00 and 1.00 in fees make the 42.00
    // received. The 5.00 for the damaged copy equals the df_value of violation code 02 in
    // codes.cpp.
    if (!charges)
        return false;

    // fines of the showcase's overdue returns (see its loans): paid, unhandled, and a refund
    // in hours recorded as a negative payment
    const QDate lent2 = today.addDays(-120), lent5 = today.addDays(-420), lent4 = today.addDays(-300);
    // Cells are matched to these names by position, so a new column needs a cell at the same place
    // in all three rows.
    const QStringList fineColumns{u"prop_no"_s,  u"cert_id"_s,  u"lend_date"_s,     u"norm_ret_date"_s,
                                  u"ret_date"_s, u"fine_amt"_s, u"real_fine_amt"_s, u"bill_no"_s,
                                  u"fine_date"_s, u"debt_deal_flag"_s, u"location_f"_s, u"resp_wkr"_s,
                                  u"remark"_s,   u"time_unit"_s, u"rule_no_f"_s};
    // The first loan was due after 30 days and came back after 35, so five days at 0.10, the first
    // price of rule 01, make 0.50. The second is one day late and owes 0.10; being unpaid, it has
    // no bill number or fine date. The third counts in hours: due at 10:00 on day 28 and returned
    // at 16:40 that day, which is why its due date carries a time.
    if (!writeRows(context, u"exceed_fine_lst"_s, fineColumns,
                   {{u"C9999902"_s, certs[2], at(lent2, u"10:12:00"_s), day(lent2.addDays(30)), returnOf(lent2, 35),
                     0.50, 0.50, u"CQ0001"_s, returnOf(lent2, 35), u"1"_s, u"ZW01"_s, u"0002"_s, none, u"D"_s,
                     u"01"_s},
                    {u"C9999901"_s, certs[1], at(lent5, u"10:12:00"_s), day(lent5.addDays(30)), returnOf(lent5, 31),
                     0.10, 0.00, none, none, u"0"_s, u"ZW01"_s, u"0002"_s, u"未交款"_s, u"D"_s, u"01"_s},
                    {u"C9999904"_s, certs[0], at(lent4, u"10:12:00"_s), at(lent4.addDays(28), u"10:00:00"_s),
                     returnOf(lent4, 28), 1.20, -1.20, u"CQ0002"_s, returnOf(lent4, 29), u"1"_s, u"DY01"_s,
                     u"0001"_s, u"误收退还"_s, u"H"_s, u"03"_s}}))
        return false;

    // reservations: pending past and within their keep-until date, one arrived and waiting
    // (in transit), one collected; a delegation and its arrival
    const bool reservations =
        writeRows(context, u"preg_lst"_s,
                  {u"call_no"_s, u"cert_id"_s, u"location"_s, u"preg_date"_s, u"preg_end_date"_s,
                   u"preg_keep_days"_s, u"preg_no"_s, u"take_location"_s, u"preg_send_addr"_s, u"preg_flag"_s},
                  {{kCallNo1, certs[0], u"ZW01"_s, at(today.addDays(-40), u"09:10:00"_s), day(today.addDays(-1)), 7,
                    1, u"ZW01"_s, none, u"0"_s},
                   {kCallNo1, certs[2], u"ZW01"_s, at(today.addDays(-3), u"14:30:00"_s), day(today.addDays(27)), 7,
                    2, u"DY01"_s, u"东院服务台"_s, u"0"_s},
                   {kCallNo2, certs[1], u"DY01"_s, at(today.addDays(-10), u"08:45:00"_s), day(today.addDays(20)), 7,
                    1, u"DY01"_s, none, u"1"_s}}) &&
        writeRows(context, u"preg_arri_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"call_no_f"_s, u"location_f"_s, u"preg_date"_s, u"preg_arri_date"_s,
                   u"noti_send_date"_s, u"keep_end_date"_s, u"preg_keep_days"_s, u"take_location"_s,
                   u"preg_send_addr"_s, u"resp_wkr"_s, u"pregarri_deal_flag"_s, u"take_flag"_s},
                  {{u"C9999903"_s, certs[1], kCallNo2, u"DY01"_s, at(today.addDays(-10), u"08:45:00"_s),
                    at(today.addDays(-1), u"16:00:00"_s), day(today.addDays(-1)), day(today.addDays(6)), 7,
                    u"DY01"_s, none, u"0002"_s, u"0"_s, u"1"_s},
                   {u"C9999901"_s, certs[0], kCallNo1, u"ZW01"_s, at(today.addDays(-80), u"10:00:00"_s),
                    at(today.addDays(-62), u"11:30:00"_s), day(today.addDays(-62)), day(today.addDays(-55)), 7,
                    u"ZW01"_s, none, u"0001"_s, u"1"_s, u"0"_s}}) &&
        writeRows(context, u"relegate_lst"_s,
                  {u"call_no"_s, u"cert_id"_s, u"location"_s, u"relegate_date"_s, u"relegate_end_date"_s,
                   u"relegate_keep_days"_s, u"relegate_location"_s, u"rele_send_addr"_s, u"relegate_no"_s,
                   u"relegate_flag"_s},
                  {{kCallNo1, certs[2], u"ZW01"_s, at(today.addDays(-15), u"13:00:00"_s), day(today.addDays(15)), 5,
                    u"DY01"_s, u"东院服务台"_s, 1, u"1"_s}}) &&
        writeRows(context, u"relegate_arri_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"call_no"_s, u"relegate_date"_s, u"relegate_arri_date"_s,
                   u"relegate_noti_date"_s, u"relegate_keep_end_date"_s, u"relegate_keep_days"_s,
                   u"relegate_lend_date"_s, u"relegate_ret_date"_s, u"relegate_location"_s,
                   u"relegate_find_location"_s, u"relegate_ret_location"_s, u"rele_send_addr"_s,
                   u"relegate_end_flag"_s, u"resp_wkr"_s},
                  {{u"C9999901"_s, certs[2], kCallNo1, at(today.addDays(-15), u"13:00:00"_s),
                    at(today.addDays(-14), u"09:20:00"_s), day(today.addDays(-14)), day(today.addDays(-9)), 5, none,
                    none, u"DY01"_s, u"ZW01"_s, none, u"东院服务台"_s, u"2"_s, u"0001"_s}});
    // Each keep-until date is the arrival day plus the keep days: arrived one day before the
    // anchor and kept 7 days gives 6 days after it, and the delegation's 14 days before plus 5
    // gives 9 days before. The waiting arrival of C9999903 repeats the reader, call number and
    // request time of its preg_lst row, so change both together.
    if (!reservations)
        return false;

    // the lost copy in an open disposal batch, the third copy's move to the east campus room
    // and its two logistics batches (one still on the way)
    return writeRows(context, u"deal_batch_lst"_s, {u"deal_batch_no"_s, u"deal_stat_flag"_s},
                     {{u"CL9999901"_s, u"0"_s}}) &&
           writeRows(context, u"deal_log"_s,
                     {u"prop_no"_s, u"deal_type_code"_s, u"deal_batch_no"_s, u"log_date"_s, u"source_state"_s,
                      u"fee"_s, u"book_target"_s, u"resp_wkr"_s, u"remark"_s},
                     {{u"C9999905"_s, u"03"_s, u"CL9999901"_s, day(today.addDays(-90)), u"38"_s, 0.00, u"注销"_s,
                       u"0001"_s, u"丢失已赔款"_s}}) &&
           writeRows(context, u"goto_batch"_s, {u"batch_no"_s, u"deal_date"_s, u"wkr_no"_s, u"dst_loca"_s, u"remark"_s},
                     {{u"DB9999901"_s, day(today.addDays(-400)), u"0001"_s, u"DY01"_s, u"调往东院借阅室"_s}}) &&
           writeRows(context, u"goto_detl"_s,
                     {u"batch_no"_s, u"prop_no"_s, u"deal_date"_s, u"src_loca"_s, u"src_book_stat"_s,
                      u"dst_book_stat"_s, u"wkr_no"_s},
                     {{u"DB9999901"_s, u"C9999903"_s, day(today.addDays(-400)), u"ZW01"_s, u"41"_s, u"41"_s,
                       u"0001"_s}}) &&
           writeRows(context, u"transport_batch"_s,
                     {u"batch_no"_s, u"source_campus"_s, u"target_campus"_s, u"batch_type"_s, u"batch_flag"_s},
                     {{u"WL9999901"_s, u"01"_s, u"02"_s, u"1"_s, u"1"_s}, {u"WL9999902"_s, u"01"_s, u"02"_s, u"2"_s,
                                                                          u"0"_s}}) &&
           writeRows(context, u"transport_detl"_s,
                     {u"batch_no"_s, u"prop_no"_s, u"book_flag"_s, u"send_date"_s, u"send_oper"_s, u"send_loca"_s,
                      u"rece_date"_s, u"rece_oper"_s, u"rece_loca"_s},
                     {{u"WL9999901"_s, u"C9999903"_s, u"1"_s, day(today.addDays(-400)), u"0001"_s, u"ZW01"_s,
                       day(today.addDays(-399)), u"0002"_s, u"DY01"_s},
                      {u"WL9999902"_s, u"C9999903"_s, u"0"_s, day(today.addDays(-1)), u"0002"_s, u"DY01"_s, none,
                       none, none}});
}

} // namespace db::demo
