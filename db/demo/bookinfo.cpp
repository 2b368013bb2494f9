// The showcase record of the book information window: one title under two call numbers,
// with copies in two rooms that are on the shelf, lent and lost. A record of its own, after
// the others, so that no other area's rows change.

#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

const QString kRecord = u"9999999901"_s;
const QString kCallNo1 = u"TP311.13/W18"_s;
const QString kCallNo2 = u"TP311.13/W18-2"_s;

struct ShowcaseCopy
{
    QString prop, bar, callNo, location, status, lendFlag;
    int yearCirc, totalCirc;
};

const QList<ShowcaseCopy> &showcaseCopies()
{
    static const QList<ShowcaseCopy> copies{
        {u"SC00000001"_s, u"S000000001"_s, kCallNo1, u"ZW01"_s, u"41"_s, u"0"_s, 3, 17},
        {u"SC00000002"_s, u"S000000002"_s, kCallNo1, u"ZW01"_s, u"41"_s, u"1"_s, 5, 21},
        {u"SC00000003"_s, u"S000000003"_s, kCallNo1, u"DY01"_s, u"41"_s, u"0"_s, 1, 9},
        {u"SC00000004"_s, u"S000000004"_s, kCallNo2, u"DY01"_s, u"41"_s, u"1"_s, 4, 12},
        {u"SC00000005"_s, u"S000000005"_s, kCallNo2, u"DY01"_s, u"38"_s, u"0"_s, 0, 6},
        {u"SC00000006"_s, u"S000000006"_s, kCallNo2, u"ZW01"_s, u"43"_s, u"0"_s, 0, 2},
    };
    return copies;
}

} // namespace

bool writeBookShowcase(DemoContext &context)
{
    const QString inDate = u"%1-03-15"_s.arg(context.firstYear());
    RowWriter marc(context, u"marc"_s,
                   {u"marc_rec_no"_s, u"marc_type"_s, u"doc_type_code"_s, u"lang_code"_s, u"country_code"_s,
                    u"marc_use_flag"_s, u"cata_oper"_s, u"cata_date"_s, u"m_call_no"_s, u"m_title"_s,
                    u"m_author"_s, u"m_publisher"_s, u"m_pub_year"_s, u"m_isbn"_s});
    marc.add({kRecord, u"C"_s, u"01"_s, u"chi"_s, u"CN"_s, u"3"_s, u"0001"_s, inDate, kCallNo1,
              u"数据库系统概论"_s, u"王珊, 萨师煊"_s, u"高等教育出版社"_s, u"2014"_s, u"978-7-04-040664-1"_s});
    RowWriter index(context, u"marc_idx"_s, {u"marc_rec_no"_s, u"marc_idx_grp"_s, u"marc_idx_cont"_s});
    for (const auto &[group, term] : std::initializer_list<std::pair<QString, QString>>{
             {u"02"_s, u"数据库系统概论"_s}, {u"03"_s, u"王珊"_s}, {u"03"_s, u"萨师煊"_s},
             {u"05"_s, u"9787040406641"_s}, {u"09"_s, u"高等教育出版社"_s}, {u"11"_s, u"2014"_s}})
        index.add({kRecord, group, term});
    RowWriter callNos(context, u"call_no_lst"_s,
                      {u"marc_rec_no"_s, u"call_no"_s, u"cls_id"_s, u"circ_type_code"_s, u"lend_grd"_s,
                       u"year_circ_times"_s, u"total_circ_times"_s, u"year_read_times"_s, u"total_read_times"_s,
                       u"year_preg_times"_s, u"total_preg_times"_s});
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
    for (const ShowcaseCopy &c : showcaseCopies()) {
        accounts.add({c.prop, kRecord, c.callNo, c.bar, 39.00, inDate, u"0001"_s, c.location, c.location, c.location,
                      c.status, u"01"_s, inDate});
        items.add({c.prop, c.bar, kRecord, c.callNo, c.location, c.status, c.lendFlag, c.yearCirc, c.totalCirc, 39.00,
                   inDate, u"0001"_s, inDate});
    }
    return marc.finish() && index.finish() && callNos.finish() && accounts.finish() && items.finish();
}

} // namespace db::demo
