// The showcase record of the book information window: one title under two call numbers,
// with copies in two rooms that are on the shelf, lent and lost; open loans under a rule in
// days (overdue) and one in hours (lent through a PDA), returned loans over two years, older
// ones in the backup history, and a MARC text with a summary too long for one line. A record
// of its own, after the others, so that no other area's rows change.

#include "db/demo/BookShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"
#include "marc/BMMarcBuild.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

const QString &kRecord = kShowcaseRecord;
const QString &kCallNo1 = kShowcaseCallNo1;
const QString &kCallNo2 = kShowcaseCallNo2;
// Spelled again in field 010 of the MARC text, and without hyphens in the index terms; the three
// must change together.
const QString kIsbn = u"978-7-04-040664-1"_s;

// One physical copy, written to both indi_acct and item. The lend flag has to agree with the open
// loans: C9999902 and C9999904 carry 1 and are the two copies that writeShowcaseLoans lends out.
struct ShowcaseCopy
{
    QString prop, bar, callNo, location, status, lendFlag;
};

const QList<ShowcaseCopy> &showcaseCopies()
{
    static const QList<ShowcaseCopy> copies{
        {u"C9999901"_s, u"S000000001"_s, kCallNo1, u"ZW01"_s, u"41"_s, u"0"_s},
        {u"C9999902"_s, u"S000000002"_s, kCallNo1, u"ZW01"_s, u"41"_s, u"1"_s},
        {u"C9999903"_s, u"S000000003"_s, kCallNo1, u"DY01"_s, u"41"_s, u"0"_s},
        {u"C9999904"_s, u"S000000004"_s, kCallNo2, u"DY01"_s, u"41"_s, u"1"_s},
        {u"C9999905"_s, u"S000000005"_s, kCallNo2, u"DY01"_s, u"38"_s, u"0"_s},
    };
    return copies;
}

// Joins date and time without a separator: 1 May 2024 with 09:30:00 becomes 2024-05-0109:30:00.
// The year stays in the first four characters, where the counter updates read it with substr.
QString stamp(const QDate &day, const QString &time)
{
    return day.toString(u"yyyy-MM-dd"_s) + time;
}

// Builds the record as MARC text and stores it in marc_data under the same number that field 001
// carries. The title, author, publisher, year and class number repeat the marc row of
// writeBookShowcase, so a change there belongs here as well.
bool writeShowcaseMarc(DemoContext &context)
{
    QString summary;
    // The length is tested before each sentence is added, so the text ends with a whole sentence
    // just past the limit: 9 sentences of 49 characters and 14 of 50 give 1141.
    for (int i = 1; summary.size() < 1100; ++i)
        summary += u"第%1章介绍数据库系统的基本概念、关系模型、SQL语言、数据库设计、查询处理与优化、事务与并发控制。"_s.arg(i);
    const QList<MarcFieldValue> fields{
        BM_ControlField(u"001"_s, kRecord),
        BM_DataField(u"010"_s, u"  "_s, {{u'a', u"978-7-04-040664-1"_s}, {u'd', u"CNY39.00"_s}}),
        BM_DataField(u"100"_s, u"  "_s, {{u'a', u"20140901d2014    em y0chiy50      ea"_s}}),
        BM_DataField(u"101"_s, u"0 "_s, {{u'a', u"chi"_s}}),
        BM_DataField(u"102"_s, u"  "_s, {{u'a', u"CN"_s}}),
        BM_DataField(u"200"_s, u"1 "_s, {{u'a', u"数据库系统概论"_s}, {u'f', u"王珊, 萨师煊"_s}}),
        BM_DataField(u"205"_s, u"  "_s, {{u'a', u"第5版"_s}}),
        BM_DataField(u"210"_s, u"  "_s, {{u'a', u"北京"_s}, {u'c', u"高等教育出版社"_s}, {u'd', u"2014"_s}}),
        BM_DataField(u"215"_s, u"  "_s, {{u'a', u"439页"_s}, {u'd', u"26cm"_s}}),
        BM_DataField(u"330"_s, u"  "_s, {{u'a', summary}}),
        BM_DataField(u"606"_s, u"0 "_s, {{u'a', u"数据库系统"_s}, {u'x', u"高等学校"_s}, {u'j', u"教材"_s}}),
        BM_DataField(u"690"_s, u"  "_s, {{u'a', u"TP311.13"_s}, {u'v', u"5"_s}}),
        BM_DataField(u"701"_s, u" 0"_s, {{u'a', u"王珊, 萨师煊"_s}, {u'4', u"编著"_s}}),
    };
    // An ISO 2709 leader has 24 characters; the literal has 21 and is padded with blanks. The
    // positions of the record length (0 to 4) and the base address (12 to 16) are blank in it.
    const QString text = BM_BuildMarcText(u"     nam0 22     450 "_s.leftJustified(24, u' '), fields);
    // An empty text means the record could not be built. No SQL has failed at this point, so the
    // message is written here instead of being taken from the database.
    if (text.isEmpty()) {
        context.error = u"marc_data: the showcase record does not fit ISO 2709"_s;
        return false;
    }
    RowWriter data(context, u"marc_data"_s, {u"marc_rec_no"_s, u"data_serial"_s, u"marc01"_s, u"marc02"_s, u"marc03"_s});
    addMarcDataRows(data, kRecord, text);
    return data.finish();
}

// Picks three readers, writes the open loans to lend_lst and lend_hist and the returned ones to
// lend_hist or its backup, then recounts the circulation counters from lend_hist. The reader table
// must be filled before this runs, and so must the item and call_no_lst rows of the showcase,
// because the updates at the end only change existing rows.
bool writeShowcaseLoans(DemoContext &context)
{
    // readers registered before the first of these loans and not removed
    const QDate today = context.options.anchor;
    // 700 days is the age of the oldest loan that goes to lend_hist below; an older row there
    // needs an earlier date here. Dates in year-month-day form compare correctly as text.
    const QString first = today.addDays(-700).toString(u"yyyy-MM-dd"_s);
    const auto readers = context.db.createDynaset(
        u"select cert_id from reader where redr_del_day is null and (redr_reg_day is null or redr_reg_day <= '%1') "
        u"order by cert_id"_s.arg(first));
    if (!readers) {
        context.error = u"reader: "_s + context.db.lastServerErrText();
        return false;
    }
    QStringList certs;
    // Ordering by cert_id and stopping at three makes the choice repeatable for the same reader
    // rows.
    for (readers->moveFirst(); !readers->isEof() && certs.size() < 3; readers->moveNext())
        certs << readers->value(0).toString();
    // The loans below use certs[0] to certs[2], so all three must exist before going on.
    if (certs.size() < 3)
        return true; // a library without readers lends nothing
    // With an anchor of 2024-05-31 the first loan was lent on 2024-04-16 and due on 2024-05-16,
    // which leaves it 15 days overdue. Its due date has no time of day, while the loan in hours
    // carries one.
    RowWriter open(context, u"lend_lst"_s,
                   {u"prop_no"_s, u"cert_id"_s, u"lend_date"_s, u"norm_ret_date"_s, u"renew_times"_s,
                    u"asback_times"_s, u"resp_wkr"_s, u"rule_no_f"_s, u"pda_flag"_s});
    // in days and overdue; in hours, lent through a PDA and due in a month of opening hours
    open.add({u"C9999902"_s, certs[0], stamp(today.addDays(-45), u"09:30:00"_s),
              today.addDays(-15).toString(u"yyyy-MM-dd"_s), 0, 1, u"0001"_s, u"01"_s, u"0"_s});
    open.add({u"C9999904"_s, certs[1], stamp(today, u"08:05:00"_s), stamp(today.addDays(30), u"20:00:00"_s), 0, 0,
              u"0002"_s, u"03"_s, u"1"_s});
    // Both history tables take the same columns, so one row layout serves either writer. RowWriter
    // checks only the number of values, so their order has to follow this list.
    const QStringList columns{u"prop_no_f"_s, u"cert_id_f"_s, u"marc_rec_no_f"_s, u"call_no"_s, u"cls_id"_s,
                              u"lend_date"_s, u"ret_date"_s, u"location_f"_s, u"code1"_s, u"code2"_s, u"excd_days"_s,
                              u"renew_times"_s, u"resp_wkr"_s, u"ret_wkr"_s, u"rule_no_f"_s, u"pda_flag"_s,
                              u"copy_flag"_s, u"rele_flag"_s, u"preg_flag"_s};
    RowWriter history(context, u"lend_hist"_s, columns);
    RowWriter backup(context, u"lend_hist_bak"_s, columns);
    // the open loans are open rows of the history too
    history.add({u"C9999902"_s, certs[0], kRecord, kCallNo1, u"01"_s, stamp(today.addDays(-45), u"09:30:00"_s),
                 QVariant(), u"ZW01"_s, u"ZW01"_s, QVariant(), 0, 0, u"0001"_s, QVariant(), u"01"_s, u"0"_s, u"0"_s,
                 u"0"_s, u"0"_s});
    // Reader, lending time, rule and PDA flag repeat the lend_lst row of the same copy. The NULL
    // return date is what marks the loan as still open.
    history.add({u"C9999904"_s, certs[1], kRecord, kCallNo2, u"01"_s, stamp(today, u"08:05:00"_s), QVariant(),
                 u"DY01"_s, u"DY01"_s, QVariant(), 0, 0, u"0002"_s, QVariant(), u"03"_s, u"1"_s, u"0"_s, u"0"_s,
                 u"0"_s});
    // A returned loan relative to the anchor: reader indexes certs, days is the time until the
    // return, and overdue goes to excd_days. lentAt fills both location_f and code1, returnedAt
    // fills code2, and backup selects the table.
    struct Returned
    {
        QString prop;
        int reader, lentDaysAgo, days, overdue;
        QString lentAt, returnedAt, pda;
        bool backup;
    };
    // The overdue figure is whatever exceeds 30 days: 35 days give 5, 31 give 1, and 30 give 0.
    // Loans of one copy must not overlap, among themselves or with its open loan: C9999902 came
    // back 85 days ago and was lent again 45 days ago.
    const QList<Returned> returned{
        {u"C9999901"_s, 0, 60, 20, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {u"C9999902"_s, 2, 120, 35, 5, u"ZW01"_s, u"DY01"_s, u"0"_s, false},
        {u"C9999903"_s, 1, 200, 14, 0, u"DY01"_s, u"DY01"_s, u"1"_s, false},
        {u"C9999904"_s, 0, 300, 28, 0, u"DY01"_s, u"ZW01"_s, u"0"_s, false},
        {u"C9999901"_s, 1, 420, 31, 1, u"ZW01"_s, u"ZW01"_s, u"0"_s, false},
        {u"C9999902"_s, 2, 610, 12, 0, u"ZW01"_s, u"ZW01"_s, u"1"_s, false},
        {u"C9999905"_s, 0, 700, 30, 0, u"DY01"_s, u"DY01"_s, u"0"_s, false},
        {u"C9999901"_s, 2, 1900, 25, 0, u"ZW01"_s, u"ZW01"_s, u"0"_s, true},
        {u"C9999903"_s, 0, 2100, 40, 10, u"DY01"_s, u"DY01"_s, u"0"_s, true},
    };
    for (const Returned &r : returned) {
        const QDate lent = today.addDays(-r.lentDaysAgo);
        // Has to match the call numbers in showcaseCopies(), where C9999904 and C9999905 stand
        // under the second one. A further copy under that number must be added to this test.
        const QString callNo = r.prop == u"C9999904"_s || r.prop == u"C9999905"_s ? kCallNo2 : kCallNo1;
        (r.backup ? backup : history)
            .add({r.prop, certs[r.reader], kRecord, callNo, u"01"_s, stamp(lent, u"10:12:00"_s),
                  stamp(lent.addDays(r.days), u"16:40:00"_s), r.lentAt, r.lentAt, r.returnedAt, r.overdue, 0, u"0001"_s,
                  u"0002"_s, u"01"_s, r.pda, u"0"_s, u"0"_s, u"0"_s});
    }
    // The history must be in the database before the updates below, since they count its rows.
    if (!open.finish() || !history.finish() || !backup.finish())
        return false;
    // the counters that circulation keeps: per copy, per call number and per reader
    const QList<std::pair<QString, QVariant>> binds{{u"rec"_s, kRecord}, {u"year"_s, QString::number(context.lastYear())}};
    // The counters are set by a fresh count, not increased. C9999902 gets a total of 3, for its
    // open loan and the two returned ones; rows in lend_hist_bak do not count. The reader update
    // covers all loans of the readers who borrowed this record, not just those of the showcase, so
    // other lend_hist rows should be in place before it.
    return runStatement(context, u"item"_s,
                        u"update item set total_circ_times = (select count(*) from lend_hist h where h.prop_no_f = "
                        u"item.prop_no), year_circ_times = (select count(*) from lend_hist h where h.prop_no_f = "
                        u"item.prop_no and substr(h.lend_date, 1, 4) = :year) where marc_rec_no = :rec"_s,
                        binds) &&
           runStatement(context, u"call_no_lst"_s,
                        u"update call_no_lst set total_circ_times = (select count(*) from lend_hist h where "
                        u"h.marc_rec_no_f = :rec), year_circ_times = (select count(*) from lend_hist h where "
                        u"h.marc_rec_no_f = :rec and substr(h.lend_date, 1, 4) = :year) where marc_rec_no = :rec"_s,
                        binds) &&
           runStatement(context, u"reader"_s,
                        u"update reader set total_lend_qty = (select count(*) from lend_hist h where h.cert_id_f = "
                        u"reader.cert_id) where cert_id in (select cert_id_f from lend_hist where marc_rec_no_f = :rec)"_s,
                        {{u"rec"_s, kRecord}});
}

} // namespace

bool writeBookShowcase(DemoContext &context)
{
    // The record and all its copies share this date, 15 March of the first year.
    const QString inDate = u"%1-03-15"_s.arg(context.firstYear());
    RowWriter marc(context, u"marc"_s,
                   {u"marc_rec_no"_s, u"marc_type"_s, u"doc_type_code"_s, u"lang_code"_s, u"country_code"_s,
                    u"marc_use_flag"_s, u"cata_oper"_s, u"cata_date"_s, u"m_call_no"_s, u"m_title"_s,
                    u"m_author"_s, u"m_publisher"_s, u"m_pub_year"_s, u"m_isbn"_s, u"m_classno"_s});
    marc.add({kRecord, u"C"_s, u"01"_s, u"chi"_s, u"CN"_s, u"3"_s, u"0001"_s, inDate, kCallNo1,
              u"数据库系统概论"_s, u"王珊, 萨师煊"_s, u"高等教育出版社"_s, u"2014"_s, kIsbn, u"TP311.13"_s});
    RowWriter index(context, u"marc_idx"_s, {u"marc_rec_no"_s, u"marc_idx_grp"_s, u"marc_idx_cont"_s});
    // Each author is a term of its own although the marc row holds both in one field, and the ISBN
    // is entered with and without hyphens.
    for (const auto &[group, term] : std::initializer_list<std::pair<QString, QString>>{
             {u"02"_s, u"数据库系统概论"_s}, {u"03"_s, u"王珊"_s}, {u"03"_s, u"萨师煊"_s},
             {u"05"_s, kIsbn}, {u"05"_s, u"9787040406641"_s}, {u"09"_s, u"高等教育出版社"_s}, {u"11"_s, u"2014"_s}})
        index.add({kRecord, group, term});
    RowWriter callNos(context, u"call_no_lst"_s,
                      {u"marc_rec_no"_s, u"call_no"_s, u"cls_id"_s, u"circ_type_code"_s, u"lend_grd"_s,
                       u"year_circ_times"_s, u"total_circ_times"_s, u"year_read_times"_s, u"total_read_times"_s,
                       u"year_preg_times"_s, u"total_preg_times"_s});
    // The first two counters are starting values that writeShowcaseLoans replaces with counts from
    // lend_hist; the read and preg counters stay as given here.
    callNos.add({kRecord, kCallNo1, u"01"_s, u"01"_s, u"1"_s, 9, 47, 2, 11, 1, 4});
    callNos.add({kRecord, kCallNo2, u"01"_s, u"02"_s, u"2"_s, 4, 20, 0, 3, 0, 1});
    RowWriter accounts(context, u"indi_acct"_s,
                       {u"prop_no"_s, u"marc_rec_no"_s, u"call_no"_s, u"bar_code"_s, u"price"_s, u"in_date"_s,
                        u"resp_wkr"_s, u"location"_s, u"dis_location"_s, u"cur_loca"_s, u"book_stat_code"_s,
                        u"carrier_code"_s, u"rec_flag_upt_date"_s});
    RowWriter items(context, u"item"_s,
                    {u"prop_no"_s, u"bar_code"_s, u"marc_rec_no"_s, u"call_no"_s, u"location"_s,
                     u"book_stat_code"_s, u"book_lend_flag"_s, u"year_circ_times"_s, u"total_circ_times"_s,
                     u"price"_s, u"in_date"_s, u"resp_wkr"_s, u"rec_flag_upt_date"_s});
    // The two tables describe the same copy and must agree on number, barcode, call number,
    // location and status. Only item has the lend flag, and its circulation counters start at 0
    // until the loans are counted.
    for (const ShowcaseCopy &c : showcaseCopies()) {
        accounts.add({c.prop, kRecord, c.callNo, c.bar, 39.00, inDate, u"0001"_s, c.location, c.location, c.location,
                      c.status, u"01"_s, inDate});
        items.add({c.prop, c.bar, kRecord, c.callNo, c.location, c.status, c.lendFlag, 0, 0, 39.00,
                   inDate, u"0001"_s, inDate});
    }
    // The rows are still buffered up to here, and the order of the calls matters: items and call
    // numbers have to be written before writeShowcaseLoans updates their counters. The first
    // failure skips everything after it and leaves its message in the context.
    return marc.finish() && index.finish() && callNos.finish() && accounts.finish() && items.finish() &&
           writeShowcaseMarc(context) && writeShowcaseLoans(context);
}

} // namespace db::demo
