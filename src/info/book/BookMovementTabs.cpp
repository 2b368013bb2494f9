/*
 * Shows what happened to a record's copies outside circulation. Each loader selects by the
 * window's m_strMarcNo, names the columns whose codes are to be replaced by words, and passes the
 * query to fillInfoGrid(). The column numbers count the SELECT list from 0, so a change to a field
 * list has to be followed in the names and words below it. The loaders share no state with one
 * another beyond the window and its grid.
 */
#include "info/book/BookMovementTabs.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "info/InfoTabQuery.h"
#include "info/book/frmBookInfo.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace info::book {

namespace {

// Fixes the second argument of GetCodeName() so that the lookup takes a code alone, the form in
// which the names entries are given.
QString campusName(const QString &code)
{
    return GetCodeName(code, 0);
}

// The states of a copy that has arrived but is not on the shelf yet: the four acceptances
// and collection processing.
const QStringList kArrivingStates{u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"17"_s};

// There is no common word for codes outside 1 to 4, unlike the flag tables in the loaders, which
// give one word to 0 and another to everything else.
const WordTable kBatchTypes{{{u"1"_s, u"新书上架物流"_s},
                             {u"2"_s, u"预约到书物流"_s},
                             {u"3"_s, u"委托到书物流"_s},
                             {u"4"_s, u"还书回库物流"_s}},
                            std::nullopt};

} // namespace

// Both joins are inner ones: a log entry appears only if its copy is in indi_acct and its batch in
// deal_batch_lst. The batch supplies just the state in column 6.
void subShowOperateInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT indi_acct.call_no, indi_acct.prop_no, indi_acct.bar_code, indi_acct.dis_location, "
                u"deal_log.deal_type_code, deal_log.deal_batch_no, deal_batch_lst.deal_stat_flag, deal_log.log_date, "
                u"deal_log.source_state, deal_log.fee, deal_log.book_target, deal_log.resp_wkr, deal_log.remark "
                u"FROM indi_acct, deal_log, deal_batch_lst WHERE indi_acct.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND deal_log.prop_no = indi_acct.prop_no AND deal_log.deal_batch_no = deal_batch_lst.deal_batch_no "
                u"ORDER BY indi_acct.dis_location, deal_log.deal_type_code, deal_batch_lst.deal_stat_flag"_s;
    query.names = {{3, strGetLocaName}, {4, strGetDealTypeName}, {8, strGetStatusName}};
    query.words.insert(6, WordTable{{{u"0"_s, u"处理中"_s}}, u"处理结束"_s});
    fillInfoGrid(window.infoGrid(), query);
}

// The source location, column 5, comes from the single entry and the target, column 6, from its
// batch, so all entries of a batch show the same target.
void subShowAdjustInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT indi_acct.call_no, indi_acct.prop_no, indi_acct.bar_code, goto_detl.deal_date, "
                u"goto_detl.batch_no, goto_detl.src_loca, goto_batch.dst_loca, goto_detl.src_book_stat, "
                u"goto_detl.dst_book_stat, goto_detl.wkr_no, goto_batch.remark FROM indi_acct, goto_detl, goto_batch "
                u"WHERE indi_acct.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND goto_detl.prop_no = indi_acct.prop_no AND goto_detl.batch_no = goto_batch.batch_no "
                u"ORDER BY goto_detl.deal_date, goto_detl.batch_no"_s;
    query.names = {{5, strGetLocaName}, {6, strGetLocaName}, {7, strGetStatusName}, {8, strGetStatusName}};
    fillInfoGrid(window.infoGrid(), query);
}

void subShowArriInfo(frmBookInfo &window)
{
    // Builds one comparison per state, joined by OR. The statement puts them in brackets because
    // AND binds tighter; without the brackets, copies of other records in the later states would
    // be listed too.
    QStringList states;
    for (const QString &state : kArrivingStates)
        states << u"book_stat_code = "_s + LIB_Quote(state);
    // The two empty literals hold columns 6 and 9 open so that the fields after them keep their
    // places. COALESCE keeps a missing year or volume from making the joined text NULL: 2020 and 3
    // give "2020-3", a missing volume gives "2020-".
    InfoTabQuery query;
    // year and volume in one column; no batch and no acquisition mode is kept on the copy
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, item.location, COALESCE(item.year, '') || '-' || "
                u"COALESCE(item.vol_peri, ''), item.book_stat_code, '', item.price, item.carrier_code, '', "
                u"item.attachment, item.in_date, item.rec_flag_upt_date, item.resp_wkr FROM item WHERE "
                u"item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) + u" AND ("_s + states.join(u" OR "_s) +
                u") ORDER BY item.call_no, item.location"_s;
    query.names = {{3, strGetLocaName}, {5, strGetStatusName}};
    fillInfoGrid(window.infoGrid(), query);
}

// One row stands for one copy in one batch, so a copy moved several times appears several times,
// its rows kept together by prop_no. An entry without a batch or without a copy in indi_acct drops
// out.
void subShowTransport(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT transport_detl.prop_no, indi_acct.bar_code, transport_detl.batch_no, transport_detl.book_flag, "
                u"transport_detl.send_date, transport_detl.send_oper, transport_detl.send_loca, "
                u"transport_detl.rece_date, transport_detl.rece_oper, transport_detl.rece_loca, "
                u"transport_batch.source_campus, transport_batch.target_campus, transport_batch.batch_type, "
                u"transport_batch.batch_flag FROM transport_batch, transport_detl, indi_acct WHERE "
                u"transport_batch.batch_no = transport_detl.batch_no AND transport_detl.prop_no = indi_acct.prop_no "
                u"AND indi_acct.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" ORDER BY transport_detl.prop_no, transport_detl.send_date DESC, transport_detl.rece_date DESC"_s;
    // Sending and receiving location, columns 6 and 9, are looked up as locations, the batch's two
    // campuses, 10 and 11, through campusName().
    query.names = {{6, strGetLocaName}, {9, strGetLocaName}, {10, campusName}, {11, campusName}};
    query.words.insert(3, WordTable{{{u"0"_s, u"未接收"_s}}, u"已接收"_s});
    query.words.insert(12, kBatchTypes);
    query.words.insert(13, WordTable{{{u"0"_s, u"未完成"_s}}, u"已完成"_s});
    fillInfoGrid(window.infoGrid(), query);
}

} // namespace info::book
