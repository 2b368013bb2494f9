// The showcase reader's circulation, so that every circulation tab of the reader window has
// rows for him: two open loans (one overdue, one through a PDA), returned loans over three
// years with older ones in the backup history, violations with and without a copy, fines
// and compensations of each kind, and reservations and delegations in every state, some
// behind other readers in the queue. He borrows copies that were never lent, so no loan
// overlaps another; nothing random, so no other area's rows change.

#include "db/demo/DemoContext.h"
#include "db/demo/ReaderShowcase.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// One row of item as text, filled by position from the select in freshCopies: value 0 is prop,
// value 4 is scheme, the lowest cls_id listed for that record and call number. Later code knows a
// copy by its place in the list: c[0] and c[1] are the open loans, c[2] to c[9] the returned ones,
// and c[7], c[8] and c[9] also carry the queues.
struct Copy
{
    QString prop, callNo, record, location, scheme;
};

// The year has to come first: the counter updates further down take the first four characters of
// lend_date as the year.
QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

QString at(const QDate &date, const QString &time)
{
    return day(date) + time;
}

// Lendable copies on the shelf that were never lent, with the call number of their record.
bool freshCopies(DemoContext &context, int count, QList<Copy> &copies)
{
    // The exists test drops copies without a matching call_no_lst row, for which the min(c.cls_id)
    // subselect would give null. Sorting by prop_no makes the choice repeatable: the same tables
    // yield the same copies in the same places, and so the same role for each.
    const auto found = context.db.createDynaset(
        u"select i.prop_no, i.call_no, i.marc_rec_no, i.location, (select min(c.cls_id) from call_no_lst c where "
        u"c.call_no = i.call_no and c.marc_rec_no = i.marc_rec_no) from item i where i.book_stat_code = '41' and "
        u"i.book_lend_flag = '0' and exists (select 1 from call_no_lst c where c.call_no = i.call_no and "
        u"c.marc_rec_no = i.marc_rec_no) and not exists (select 1 from lend_lst l where l.prop_no = i.prop_no) and "
        u"not exists (select 1 from lend_hist h where h.prop_no_f = i.prop_no) order by i.prop_no limit %1"_s.arg(
            count));
    // A null result is a failed query and is reported through context.error. Finding too few
    // copies is no error here: the list just stays short and the caller decides.
    if (!found) {
        context.error = u"item: "_s + context.db.lastServerErrText();
        return false;
    }
    for (found->moveFirst(); !found->isEof() && copies.size() < count; found->moveNext())
        copies.append({found->value(0).toString(), found->value(1).toString(), found->value(2).toString(),
                       found->value(3).toString(), found->value(4).toString()});
    return true;
}

} // namespace

// The item, call_no_lst, reader, lend_lst and lend_hist rows have to be in place before this runs,
// since it picks its copies and queue neighbours from them and raises their counters. It returns
// false at the first statement that fails, and true both when all rows are written and when it
// leaves them out for lack of copies or readers.
bool writeReaderShowcaseCirculation(DemoContext &context)
{
    QList<Copy> c;
    if (!freshCopies(context, 10, c))
        return false;
    // Two readers without a deletion day, other than the showcase reader, to stand ahead of him in
    // the queues. Their order by cert_id keeps the choice the same from run to run.
    const auto others = context.db.createDynaset(
        u"select cert_id from reader where redr_del_day is null and cert_id <> '%1' order by cert_id"_s.arg(
            kShowcaseReader));
    if (!others) {
        context.error = u"reader: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList other;
    // The select has no limit, so the size test is what ends the loop after two readers.
    for (others->moveFirst(); !others->isEof() && other.size() < 2; others->moveNext())
        other << others->value(0).toString();
    // This test comes before the first write, so a small library gets none of these rows rather
    // than half of them. The fixed indexes c[0] to c[9], other[0] and other[1] below depend on it.
    if (c.size() < 10 || other.size() < 2)
        return true; // a library this small has no showcase circulation
    // Every date below is an offset from this day, not from the clock, so the same anchor gives
    // the same rows.
    const QDate today = context.options.anchor;
    const QString &me = kShowcaseReader;
    // An invalid QVariant, used wherever a column is to stay null.
    const QVariant none;

    // the open loans: in days and overdue; in hours through a PDA, due in a month
    const QDate lent0 = today.addDays(-40), lent1 = today.addDays(-3);
    // The first loan went out 40 days ago, was renewed 25 days ago and fell due 10 days ago. The
    // second went out 3 days ago and is due in 27, with a time of day in norm_ret_date where the
    // first has a bare date. Both copies were picked with book_lend_flag '0', so the flag must be
    // raised here, or item would contradict lend_lst.
    const bool loans =
        writeRows(context, u"lend_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"lend_date"_s, u"norm_ret_date"_s, u"renew_date"_s, u"renew_times"_s,
                   u"asback_date"_s, u"asback_times"_s, u"attachment"_s, u"resp_wkr"_s, u"rule_no_f"_s,
                   u"pda_flag"_s},
                  {{c[0].prop, me, at(lent0, u"09:15:00"_s), day(today.addDays(-10)), at(today.addDays(-25), u"10:02:00"_s),
                    1, at(today.addDays(-5), u"08:00:00"_s), 1, u"光盘1张"_s, u"0001"_s, u"01"_s, u"0"_s},
                   {c[1].prop, me, at(lent1, u"18:40:00"_s), at(today.addDays(27), u"20:00:00"_s), none, 0, none, 0,
                    none, u"0002"_s, u"03"_s, u"1"_s}}) &&
        runStatement(context, u"item"_s, u"update item set book_lend_flag = '1' where prop_no in (:a, :b)"_s,
                     {{u"a"_s, c[0].prop}, {u"b"_s, c[1].prop}});
    if (!loans)
        return false;

    // Both history tables take this one layout. Values are matched to it by position, so a column
    // added or moved here needs the same change in each add() below.
    const QStringList columns{u"prop_no_f"_s, u"cert_id_f"_s, u"marc_rec_no_f"_s, u"call_no"_s, u"cls_id"_s,
                              u"lend_date"_s, u"ret_date"_s, u"location_f"_s, u"code1"_s, u"code2"_s, u"excd_days"_s,
                              u"renew_date"_s, u"renew_times"_s, u"resp_wkr"_s, u"ret_wkr"_s, u"rule_no_f"_s,
                              u"pda_flag"_s, u"copy_flag"_s, u"rele_flag"_s, u"preg_flag"_s};
    // The two writers are filled side by side, which lets the loop below send each loan to either
    // table.
    RowWriter history(context, u"lend_hist"_s, columns);
    RowWriter backup(context, u"lend_hist_bak"_s, columns);
    // the open loans are open rows of the history too
    history.add({c[0].prop, me, c[0].record, c[0].callNo, c[0].scheme, at(lent0, u"09:15:00"_s), none, u"ZW01"_s,
                 u"ZW01"_s, none, 0, at(today.addDays(-25), u"10:02:00"_s), 1, u"0001"_s, none, u"01"_s, u"0"_s,
                 u"0"_s, u"0"_s, u"0"_s});
    // An open loan has no ret_date, code2 or ret_wkr, and its excd_days stays 0, even for the
    // first one, which is already past its due day. The lend_date repeats the one in lend_lst to
    // the second, so both tables tell of the same loan.
    history.add({c[1].prop, me, c[1].record, c[1].callNo, c[1].scheme, at(lent1, u"18:40:00"_s), none, u"DY01"_s,
                 u"DY01"_s, none, 0, none, 0, u"0002"_s, none, u"03"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s});
    // A finished loan in relative terms: lent lentDaysAgo days before the anchor and returned days
    // later. The overdue value is typed in, not computed, and has to equal what days exceeds 30
    // by: 36 days give 6, 40 give 10, and 30 or fewer give 0. The renewed value is both the number
    // stored in renew_times and the switch for a renewal date.
    struct Returned
    {
        int copy, lentDaysAgo, days, overdue, renewed;
        QString lentAt, returnedAt, pda;
        bool backup;
    };
    // each copy at most twice, a year apart; the backup holds the first year of his card
    const QList<Returned> returned{
        {2, 60, 20, 0, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {3, 95, 36, 6, 1, u"ZW01"_s, u"DY01"_s, u"0"_s, false},
        {4, 130, 14, 0, 0, u"DY01"_s, u"DY01"_s, u"1"_s, false},
        {5, 180, 28, 0, 1, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {6, 240, 21, 0, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {7, 300, 9, 0, 0, u"DY01"_s, u"ZW01"_s, u"0"_s, false},
        {8, 350, 32, 2, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {9, 420, 30, 0, 0, u"ZW01"_s, u"ZW01"_s, u"1"_s, false},
        {2, 500, 25, 0, 1, u"DY01"_s, u"DY01"_s, u"0"_s, false},
        {3, 560, 18, 0, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {4, 640, 40, 10, 1, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {5, 720, 12, 0, 0, u"DY01"_s, u"DY01"_s, u"0"_s, false},
        {6, 800, 30, 0, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {7, 900, 27, 0, 0, u"ZW01"_s, u"DY01"_s, u"0"_s, false},
        {6, 1300, 20, 0, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, true},
        {7, 1350, 35, 5, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, true},
        {8, 1400, 14, 0, 0, u"DY01"_s, u"DY01"_s, u"1"_s, true},
    };
    for (const Returned &r : returned) {
        const Copy &copy = c[r.copy];
        // Counted back from the anchor: entry 1, with 95 and 36, is lent 95 days ago and returned
        // 59 days ago.
        const QDate lent = today.addDays(-r.lentDaysAgo);
        // A renewal falls halfway through the loan, rounded down to whole days: a loan of 25 days
        // is renewed on day 12, one of 36 days on day 18. A loan without renewal keeps a null date
        // beside its count of 0.
        const QVariant renewDate = r.renewed ? QVariant(at(lent.addDays(r.days / 2), u"11:20:00"_s)) : none;
        (r.backup ? backup : history)
            .add({copy.prop, me, copy.record, copy.callNo, copy.scheme, at(lent, u"10:12:00"_s),
                  at(lent.addDays(r.days), u"16:40:00"_s), r.lentAt, r.lentAt, r.returnedAt, r.overdue, renewDate,
                  r.renewed, u"0001"_s, u"0002"_s, u"01"_s, r.pda, u"0"_s, u"0"_s, u"0"_s});
    }
    // a backup loan that was never marked returned
    backup.add({c[9].prop, me, c[9].record, c[9].callNo, c[9].scheme, at(today.addDays(-1250), u"10:12:00"_s), none,
                u"ZW01"_s, u"ZW01"_s, none, 0, none, 0, u"0001"_s, none, u"01"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    // The history must be complete before the counters are raised, because the updates below count
    // its rows in lend_hist.
    if (!history.finish() || !backup.finish())
        return false;

    // the counters that circulation keeps, raised by his loans: per copy, record and reader
    const QList<std::pair<QString, QVariant>> binds{{u"me"_s, me}, {u"year"_s, QString::number(context.lastYear())}};
    // Only lend_hist is counted, so the backup loans stay out: the rows above make 16 loans, 2
    // open and 14 returned. For item and call_no_lst the count is added to what is there, so a
    // second run would add it again, while the reader's totals are simply set. A copy such as
    // c[6], with two loans in lend_hist, goes up by 2. The call_no_lst rows are matched by record
    // alone, so each call number of a record gets the record's full count.
    const bool counters =
        runStatement(context, u"item"_s,
                     u"update item set total_circ_times = coalesce(total_circ_times, 0) + (select count(*) from lend_hist h where "
                     u"h.prop_no_f = item.prop_no and h.cert_id_f = :me), year_circ_times = coalesce(year_circ_times, 0) + (select "
                     u"count(*) from lend_hist h where h.prop_no_f = item.prop_no and h.cert_id_f = :me and "
                     u"substr(h.lend_date, 1, 4) = :year) where prop_no in (select prop_no_f from lend_hist where "
                     u"cert_id_f = :me)"_s,
                     binds) &&
        runStatement(context, u"call_no_lst"_s,
                     u"update call_no_lst set total_circ_times = coalesce(total_circ_times, 0) + (select count(*) from lend_hist h "
                     u"where h.marc_rec_no_f = call_no_lst.marc_rec_no and h.cert_id_f = :me), year_circ_times = "
                     u"coalesce(year_circ_times, 0) + (select count(*) from lend_hist h where h.marc_rec_no_f = "
                     u"call_no_lst.marc_rec_no and h.cert_id_f = :me and substr(h.lend_date, 1, 4) = :year) where "
                     u"marc_rec_no in (select marc_rec_no_f from lend_hist where cert_id_f = :me)"_s,
                     binds) &&
        runStatement(context, u"reader"_s,
                     u"update reader set total_lend_qty = (select count(*) from lend_hist h where h.cert_id_f = :me), "
                     u"year_lend_qty = (select count(*) from lend_hist h where h.cert_id_f = :me and "
                     u"substr(h.lend_date, 1, 4) = :year) where cert_id = :me"_s,
                     binds);
    if (!counters)
        return false;

    // violations: a stained copy paid and handled, a stop without a copy, and a collection
    // missed; fines of his overdue returns (paid, unhandled, a refund in hours); the four
    // kinds of compensation
    const auto returnOf = [&](int i) { return at(today.addDays(-returned[i].lentDaysAgo + returned[i].days), u"16:40:00"_s); };
    // These two repeat the offsets and clock times of the history loop, so that a fine carries the
    // same lend_date and ret_date as its loan. If 10:12 or 16:40 changes there, it has to change
    // here. returnOf(1) is -95 + 36, so 59 days ago.
    const auto lentOf = [&](int i) { return at(today.addDays(-returned[i].lentDaysAgo), u"10:12:00"_s); };
    // Each fine pairs a copy with its entry in returned, c[3] with 1, c[8] with 6 and c[4] with
    // 10, and the two must stay in step. Due dates are the lending day plus 30, and fines come to
    // 0.10 a day: 6 days give 0.60, 2 give 0.20, 10 give 1.00. A refund is a negative amount. The
    // lost c[6] costs 28.50 + 2.00 + 1.00 = 31.50, and the same sum goes back with a minus sign
    // when it is found. The stop runs 30 days, from 12 days ago to 18 days ahead.
    const bool charges =
        writeRows(context, u"reader_volt_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"volt_code"_s, u"punish_date"_s, u"real_fine_amt"_s, u"bill_no"_s,
                   u"fine_date"_s, u"froz_end_date"_s, u"volt_deal_flag"_s, u"resp_wkr"_s, u"remark"_s,
                   u"location_f"_s},
                  {{c[3].prop, me, u"02"_s, at(today.addDays(-59), u"11:00:00"_s), 5.00, u"WZ0101"_s,
                    at(today.addDays(-59), u"11:05:00"_s), none, u"0"_s, u"0001"_s, u"封面污损"_s, u"ZW01"_s},
                   {none, me, u"01"_s, at(today.addDays(-12), u"09:30:00"_s), none, none, none,
                    day(today.addDays(18)), u"1"_s, u"0002"_s, u"多次超期停借一月"_s, u"DY01"_s},
                   {c[7].prop, me, u"01"_s, at(today.addDays(-30), u"17:00:00"_s), none, none, none, none, u"4"_s,
                    u"0002"_s, u"预约到书未取"_s, u"ZW01"_s}}) &&
        writeRows(context, u"exceed_fine_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"lend_date"_s, u"norm_ret_date"_s, u"ret_date"_s, u"fine_amt"_s,
                   u"real_fine_amt"_s, u"bill_no"_s, u"fine_date"_s, u"debt_deal_flag"_s, u"location_f"_s,
                   u"resp_wkr"_s, u"remark"_s, u"time_unit"_s, u"rule_no_f"_s},
                  {{c[3].prop, me, lentOf(1), day(today.addDays(-95 + 30)), returnOf(1), 0.60, 0.60, u"CQ0101"_s,
                    returnOf(1), u"1"_s, u"DY01"_s, u"0002"_s, none, u"D"_s, u"01"_s},
                   {c[8].prop, me, lentOf(6), day(today.addDays(-350 + 30)), returnOf(6), 0.20, 0.00, none, none,
                    u"0"_s, u"ZW01"_s, u"0002"_s, u"未交款"_s, u"D"_s, u"01"_s},
                   {c[4].prop, me, lentOf(10), day(today.addDays(-640 + 30)), returnOf(10), 1.00, -1.00,
                    u"CQ0102"_s, returnOf(10), u"1"_s, u"ZW01"_s, u"0001"_s, u"误收退还"_s, u"H"_s, u"03"_s}}) &&
        writeRows(context, u"lost_recoup_lst"_s,
                  {u"prop_no"_s, u"cert_id"_s, u"recoup_date"_s, u"src_price"_s, u"tech_fee"_s, u"serv_fee"_s,
                   u"real_recoup_amt"_s, u"recoup_type"_s, u"recoup_flag"_s, u"bill_no"_s, u"location_f"_s,
                   u"resp_wkr"_s, u"remark"_s},
                  {{c[9].prop, me, at(today.addDays(-380), u"15:10:00"_s), 32.00, 2.00, 1.00, 0.00, u"1"_s, u"1"_s,
                    none, u"ZW01"_s, u"0001"_s, u"赔同版新书"_s},
                   {c[6].prop, me, at(today.addDays(-200), u"10:40:00"_s), 28.50, 2.00, 1.00, 31.50, u"2"_s, u"1"_s,
                    u"PC0101"_s, u"ZW01"_s, u"0001"_s, u"丢失赔款"_s},
                   {c[6].prop, me, at(today.addDays(-150), u"14:00:00"_s), 28.50, 0.00, 0.00, -31.50, u"3"_s, u"1"_s,
                    u"PC0102"_s, u"ZW01"_s, u"0002"_s, u"找回退赔"_s},
                   {c[5].prop, me, at(today.addDays(-4), u"16:20:00"_s), 45.00, 0.00, 0.00, 0.00, u"4"_s, u"0"_s,
                    none, u"DY01"_s, u"0002"_s, u"读者自购新书赔偿"_s}});
    if (!charges)
        return false;

    // reservations on three call numbers: his pending one behind two other readers, one past
    // its keep-until day, one arrived, and the three ways of cancelling
    const Copy &q = c[7], &r = c[8], &s = c[9];
    // The order has to match the list that preg returns, with the address ahead of the flag.
    const QStringList pregColumns{u"call_no"_s, u"cert_id"_s, u"location"_s, u"preg_date"_s, u"preg_end_date"_s,
                                  u"preg_keep_days"_s, u"preg_no"_s, u"take_location"_s, u"preg_send_addr"_s,
                                  u"preg_flag"_s};
    // keptFor counts from the day of the reservation, not from the anchor. Made 2 days ago and
    // kept for 30, one ends in 28 days; made 40 days ago, it ended 10 days ago although its state
    // is still '0'. The number is the place in the queue, so on one call number a pending request
    // with a higher number needs a smaller daysAgo.
    const auto preg = [&](const Copy &copy, const QString &cert, int daysAgo, int keptFor, int number,
                          const QString &state, const QVariant &address) {
        return QList<QVariant>{copy.callNo, cert, copy.location, at(today.addDays(-daysAgo), u"09:40:00"_s),
                               day(today.addDays(-daysAgo + keptFor)), 7, number, u"ZW01"_s, address, state};
    };
    // Unlike in pregColumns, the number comes after the address here, so the two layouts can't be
    // swapped.
    const QStringList releColumns{u"call_no"_s, u"cert_id"_s, u"location"_s, u"relegate_date"_s,
                                  u"relegate_end_date"_s, u"relegate_keep_days"_s, u"relegate_location"_s,
                                  u"rele_send_addr"_s, u"relegate_no"_s, u"relegate_flag"_s};
    // This works like preg, with a fixed location and address and a keep time of 5 days. His
    // pending request on r, made 3 days ago and kept for 20, ends in 17 days and has number 2,
    // behind the other reader's from 8 days ago.
    const auto rele = [&](const Copy &copy, const QString &cert, int daysAgo, int keptFor, int number,
                          const QString &state) {
        return QList<QVariant>{copy.callNo, cert, copy.location, at(today.addDays(-daysAgo), u"14:10:00"_s),
                               day(today.addDays(-daysAgo + keptFor)), 5, u"DY01"_s, u"东院服务台"_s, number, state};
    };
    // The newest row of each arrival table repeats a queue row with state '1' on s: the
    // reservation of 20 days ago and the delegation of 25 days ago, so date and time must agree in
    // both places. The older arrivals have no queue row. Keep-until days are the arrival plus the
    // keep days: a reservation that arrived yesterday is held until 6 days from now, a delegation
    // that arrived 23 days ago until 18 days ago. The delegations run from not yet lent, through
    // lent and still out, to lent and returned.
    return writeRows(context, u"preg_lst"_s, pregColumns,
                     {preg(q, other[0], 9, 30, 1, u"0"_s, none), preg(q, other[1], 6, 30, 2, u"0"_s, none),
                      preg(q, me, 2, 30, 3, u"0"_s, u"计算机学院办公室"_s), preg(r, me, 40, 30, 1, u"0"_s, none),
                      preg(s, me, 20, 30, 1, u"1"_s, none), preg(r, me, 15, 30, 2, u"2"_s, none),
                      preg(s, me, 12, 30, 2, u"3"_s, none), preg(q, me, 70, 30, 1, u"5"_s, none)}) &&
           writeRows(context, u"preg_arri_lst"_s,
                     {u"prop_no"_s, u"cert_id"_s, u"call_no_f"_s, u"location_f"_s, u"preg_date"_s,
                      u"preg_arri_date"_s, u"noti_send_date"_s, u"keep_end_date"_s, u"preg_keep_days"_s,
                      u"take_location"_s, u"preg_send_addr"_s, u"resp_wkr"_s, u"pregarri_deal_flag"_s,
                      u"take_flag"_s},
                     {{s.prop, me, s.callNo, s.location, at(today.addDays(-20), u"09:40:00"_s),
                       at(today.addDays(-1), u"15:30:00"_s), day(today.addDays(-1)), day(today.addDays(6)), 7,
                       u"DY01"_s, none, u"0002"_s, u"0"_s, u"1"_s},
                      {r.prop, me, r.callNo, r.location, at(today.addDays(-100), u"09:40:00"_s),
                       at(today.addDays(-90), u"10:00:00"_s), day(today.addDays(-90)), day(today.addDays(-83)), 7,
                       u"ZW01"_s, none, u"0001"_s, u"1"_s, u"0"_s},
                      {q.prop, me, q.callNo, q.location, at(today.addDays(-160), u"09:40:00"_s),
                       at(today.addDays(-150), u"10:00:00"_s), day(today.addDays(-150)), day(today.addDays(-143)), 7,
                       u"ZW01"_s, none, u"0001"_s, u"2"_s, u"0"_s}}) &&
           writeRows(context, u"relegate_lst"_s, releColumns,
                     {rele(r, other[0], 8, 20, 1, u"0"_s), rele(r, me, 3, 20, 2, u"0"_s), rele(s, me, 25, 20, 1, u"1"_s),
                      rele(q, me, 45, 20, 3, u"2"_s), rele(q, me, 60, 20, 4, u"3"_s), rele(s, me, 80, 20, 2, u"4"_s),
                      rele(r, me, 110, 20, 3, u"5"_s)}) &&
           writeRows(context, u"relegate_arri_lst"_s,
                     {u"prop_no"_s, u"cert_id"_s, u"call_no"_s, u"relegate_date"_s, u"relegate_arri_date"_s,
                      u"relegate_noti_date"_s, u"relegate_keep_end_date"_s, u"relegate_keep_days"_s,
                      u"relegate_lend_date"_s, u"relegate_ret_date"_s, u"relegate_location"_s,
                      u"relegate_find_location"_s, u"relegate_ret_location"_s, u"rele_send_addr"_s,
                      u"relegate_end_flag"_s, u"resp_wkr"_s},
                     {{s.prop, me, s.callNo, at(today.addDays(-25), u"14:10:00"_s), at(today.addDays(-23), u"09:20:00"_s),
                       day(today.addDays(-23)), day(today.addDays(-18)), 5, none, none, u"DY01"_s, s.location, none,
                       u"东院服务台"_s, u"1"_s, u"0002"_s},
                      {r.prop, me, r.callNo, at(today.addDays(-200), u"14:10:00"_s),
                       at(today.addDays(-198), u"09:20:00"_s), day(today.addDays(-198)), day(today.addDays(-193)), 5,
                       at(today.addDays(-196), u"10:30:00"_s), none, u"DY01"_s, r.location, none, u"东院服务台"_s,
                       u"3"_s, u"0002"_s},
                      {q.prop, me, q.callNo, at(today.addDays(-260), u"14:10:00"_s),
                       at(today.addDays(-258), u"09:20:00"_s), day(today.addDays(-258)), day(today.addDays(-253)), 5,
                       at(today.addDays(-256), u"10:30:00"_s), at(today.addDays(-230), u"16:00:00"_s), u"DY01"_s,
                       q.location, u"ZW01"_s, u"东院服务台"_s, u"4"_s, u"0002"_s},
                      {c[2].prop, me, c[2].callNo, at(today.addDays(-330), u"14:10:00"_s),
                       at(today.addDays(-328), u"09:20:00"_s), day(today.addDays(-328)), day(today.addDays(-323)), 5,
                       at(today.addDays(-327), u"10:30:00"_s), at(today.addDays(-310), u"16:00:00"_s), u"DY01"_s,
                       c[2].location, u"ZW01"_s, none, u"8"_s, u"0002"_s}});
}

} // namespace db::demo
