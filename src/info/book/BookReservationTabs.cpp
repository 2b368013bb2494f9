/*
 * Lists the readers' requests for a record and the copies that arrived for them, for reservations
 * and for delegations alike. Requests are tied to a call number and reach the record through
 * call_no_lst; arrivals are tied to a copy and reach it through item. Each loader describes its
 * columns in an InfoTabQuery and gives it to fillInfoGrid(). Column numbers count the SELECT list
 * from 0, and in the arrival lists the first eight belong to itemReaderFields().
 */
#include "info/book/BookReservationTabs.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoTabQuery.h"
#include "info/book/BookTabLoaders.h"
#include "info/book/frmBookInfo.h"

using namespace Qt::StringLiterals;

namespace info::book {

namespace {

// The argument is this tab's own wording for one of the steps. The table is built during static
// initialisation, so delegationSteps() must not depend on a global of another source file.
const WordTable kReleSteps = delegationSteps(u"异馆直接还书"_s);

} // namespace

// A request names no copy and the statement has no item table, so searchedCopyCondition() is not
// applied here as it is for the arrivals.
void subShowPregInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT preg_lst.call_no, preg_lst.location, preg_lst.preg_date, preg_lst.preg_end_date, "
                u"preg_lst.preg_keep_days, reader.cert_id, reader.name, reader.dept, reader.occupation, "
                u"preg_lst.preg_no, preg_lst.take_location, preg_lst.preg_send_addr, preg_lst.preg_flag, "
                u"reader.code08 FROM preg_lst, call_no_lst, reader WHERE call_no_lst.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND preg_lst.call_no = call_no_lst.call_no AND reader.cert_id = preg_lst.cert_id "
                u"ORDER BY preg_lst.preg_date"_s;
    query.names = {{1, strGetLocaName}, {10, strGetLocaName}};
    query.dateTimes.insert(2);
    query.words.insert(12, stateWords(reservationStates()));
    // The rule reads the state from column 12 and the keep-until date from column 3,
    // preg_end_date. Both numbers have to move with the field list.
    query.colour = keepUntilColours(12, 3, reservationStates());
    fillInfoGrid(window.infoGrid(), query);
}

// searchedCopyCondition() is set directly behind the last WHERE condition, so its text has to
// bring its own leading AND or be empty.
void subShowPregArri(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT "_s + itemReaderFields() +
                u"preg_arri_lst.preg_arri_date, preg_arri_lst.noti_send_date, preg_arri_lst.keep_end_date, "
                u"preg_arri_lst.preg_keep_days, preg_arri_lst.take_location, preg_arri_lst.preg_send_addr, "
                u"preg_arri_lst.pregarri_deal_flag, preg_arri_lst.take_flag, preg_arri_lst.resp_wkr, reader.code08 "
                u"FROM preg_arri_lst, item, reader WHERE item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND preg_arri_lst.prop_no = item.prop_no AND reader.cert_id = preg_arri_lst.cert_id"_s +
                searchedCopyCondition(window) + u" ORDER BY preg_arri_lst.preg_arri_date"_s;
    query.names = {{3, strGetLocaName}, {12, strGetLocaName}};
    query.dateTimes.insert(8);
    query.words.insert(14, stateWords(reservationArrivalStates()));
    query.words.insert(15, logisticsStates());
    // Behind the eight shared columns the keep-until date, keep_end_date, is the third own field,
    // 8 + 2 = 10, and the handling state, pregarri_deal_flag, the seventh, 8 + 6 = 14.
    query.colour = keepUntilColours(14, 10, reservationArrivalStates());
    fillInfoGrid(window.infoGrid(), query);
}

void subShowReleInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT relegate_lst.call_no, relegate_lst.location, relegate_lst.relegate_date, "
                u"relegate_lst.relegate_end_date, relegate_lst.relegate_keep_days, relegate_lst.relegate_location, "
                u"reader.cert_id, reader.name, reader.dept, reader.occupation, relegate_lst.relegate_no, "
                u"relegate_lst.rele_send_addr, relegate_lst.relegate_flag, reader.code08 FROM relegate_lst, "
                u"call_no_lst, reader WHERE call_no_lst.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND relegate_lst.call_no = call_no_lst.call_no AND reader.cert_id = relegate_lst.cert_id "
                u"ORDER BY relegate_lst.relegate_date"_s;
    // Numbering the rows does not shift the column numbers: 1 is still relegate_lst.location, the
    // second selected field.
    query.numbered = true;
    query.names = {{1, strGetLocaName}, {5, strGetLocaName}};
    query.dateTimes.insert(2);
    query.words.insert(12, stateWords(delegationStates()));
    query.colour = keepUntilColours(12, 3, delegationStates());
    fillInfoGrid(window.infoGrid(), query);
}

// An arrival carries three locations, for pick-up, finding and return, in columns 14 to 16, and
// its lending and return dates in 12 and 13. The step in column 18 is shown in words only; no
// colour rule is set.
void subShowReleArri(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT "_s + itemReaderFields() +
                u"relegate_arri_lst.relegate_arri_date, relegate_arri_lst.relegate_noti_date, "
                u"relegate_arri_lst.relegate_keep_end_date, relegate_arri_lst.relegate_keep_days, "
                u"relegate_arri_lst.relegate_lend_date, relegate_arri_lst.relegate_ret_date, "
                u"relegate_arri_lst.relegate_location, relegate_arri_lst.relegate_find_location, "
                u"relegate_arri_lst.relegate_ret_location, relegate_arri_lst.rele_send_addr, "
                u"relegate_arri_lst.relegate_end_flag, relegate_arri_lst.resp_wkr, reader.code08 FROM "
                u"relegate_arri_lst, item, reader WHERE item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND relegate_arri_lst.prop_no = item.prop_no AND reader.cert_id = relegate_arri_lst.cert_id"_s +
                searchedCopyCondition(window) + u" ORDER BY relegate_arri_lst.relegate_arri_date"_s;
    query.numbered = true;
    query.names = {{3, strGetLocaName}, {14, strGetLocaName}, {15, strGetLocaName}, {16, strGetLocaName}};
    query.dateTimes = {8, 12, 13};
    query.words.insert(18, kReleSteps);
    fillInfoGrid(window.infoGrid(), query);
}

} // namespace info::book
