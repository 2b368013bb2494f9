/*
 * Fills the reservation and delegation tabs, each kind in two stages: a request, which queues for
 * a call number at a location, and an arrival, which concerns one particular copy. Request tabs
 * reach the title through the call number and get their place from queuePlace; arrival tabs join
 * the copy by property number with copyWithTitle. Each loader describes its columns in an
 * InfoTabQuery by their position in the select, counted from 0, and passes it to fillInfoGrid, so
 * a column inserted into a select shifts the positions set below it.
 */
#include "info/reader/ReaderCirculationLoaders.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoTabQuery.h"

using namespace Qt::StringLiterals;

namespace info::reader {

namespace {

// The place of a request (row `r` of the table) in its queue while it is kept: 1 + the
// pending requests on the same call number and location, still kept, with a lower queue
// number; empty once its keep-until day is past. Counted in the same statement, not per row.
QString queuePlace(const QString &table, const QString &endDate, const QString &number, const QString &state,
                   const QString &today)
{
    // The same test serves the row itself and the requests counted ahead of it; being a text
    // comparison with a quoted day, it needs today in the form the dates are stored in.
    const QString kept = u" >= "_s + LIB_Quote(today);
    // With pending, kept requests numbered 3, 5 and 8 for one call number and location, number 8
    // gets 1 + 2 = 3; once the day of number 3 is past, it gets 2. The CASE has no ELSE, so a
    // request past its own day yields null. Table and column names go in unquoted and must come
    // from the code.
    return u"CASE WHEN r."_s + endDate + kept + u" THEN CAST(1 + (SELECT COUNT(*) FROM "_s + table +
           u" q WHERE q.call_no = r.call_no AND q.location = r.location AND q."_s + state + u" = '0' AND q."_s +
           endDate + kept + u" AND q."_s + number + u" < r."_s + number + u") AS VARCHAR(12)) END"_s;
}

// The request's record through its call number, with the catalogue's title and author.
const QString kRequestTitle = u" JOIN call_no_lst ON call_no_lst.call_no = r.call_no LEFT JOIN marc ON "
                              u"marc.marc_rec_no = call_no_lst.marc_rec_no"_s;

} // namespace

void subShowPregInfo(ReaderTabView &view)
{
    // Read once, so that every row's place is worked out for the same day.
    const QString today = LIB_GetSysVar(1).toString();
    InfoTabQuery query;
    // A request whose call number is not in call_no_lst drops out of the list, while one that
    // merely lacks a marc record stays without title and author.
    query.sql = u"SELECT r.call_no, marc.m_title, marc.m_author, r.location, r.preg_date, r.preg_end_date, "
                u"r.preg_keep_days, "_s +
                queuePlace(u"preg_lst"_s, u"preg_end_date"_s, u"preg_no"_s, u"preg_flag"_s, today) +
                u", r.take_location, r.preg_send_addr, r.preg_flag FROM preg_lst r"_s + kRequestTitle +
                u" WHERE r.cert_id = "_s + LIB_Quote(view.certId) + u" ORDER BY r.preg_date DESC"_s;
    query.marcColumns = true;
    query.numbered = true;
    query.names = {{3, strGetLocaName}, {8, strGetLocaName}};
    query.blankDates.insert(4);
    query.words.insert(10, stateWords(reservationStates()));
    // Column 10 holds the state and column 5 the keep-until day; the words above and the colours
    // come from the same state list, so the two agree.
    query.colour = keepUntilColours(10, 5, reservationStates());
    fillInfoGrid(view.grid, query);
}

void subShowPregArriInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, a.preg_arri_date, "
                u"a.noti_send_date, a.keep_end_date, a.preg_keep_days, item.location, a.resp_wkr, a.take_location, "
                u"a.preg_send_addr, a.take_flag, a.pregarri_deal_flag FROM preg_arri_lst a"_s +
                copyWithTitle(u"a.prop_no"_s) + u" WHERE a.cert_id = "_s + LIB_Quote(view.certId) +
                u" ORDER BY a.preg_arri_date DESC"_s;
    // Unlike the other three tabs here, this one does not switch row numbering on.
    query.marcColumns = true;
    query.names = {{9, strGetLocaName}, {11, strGetLocaName}};
    query.blankDates.insert(5);
    // Two states are put into words: the take flag in column 13 and the handling of the arrival in
    // column 14. Only the latter goes into the colour rule.
    query.words = {{13, logisticsStates()}, {14, stateWords(reservationArrivalStates())}};
    // a keep-until day with a time behind it compares as that day
    query.colour = keepUntilColours(14, 7, reservationArrivalStates());
    fillInfoGrid(view.grid, query);
}

// The counterpart of subShowPregInfo on relegate_lst. Its columns stand in the same order, so the
// positions 3, 4, 5, 8 and 10 mean the same in both; a column added to one select needs its own
// settings changed, not the other's.
void subShowReleInfo(ReaderTabView &view)
{
    const QString today = LIB_GetSysVar(1).toString();
    InfoTabQuery query;
    query.sql = u"SELECT r.call_no, marc.m_title, marc.m_author, r.location, r.relegate_date, r.relegate_end_date, "
                u"r.relegate_keep_days, "_s +
                queuePlace(u"relegate_lst"_s, u"relegate_end_date"_s, u"relegate_no"_s, u"relegate_flag"_s, today) +
                u", r.relegate_location, r.rele_send_addr, r.relegate_flag FROM relegate_lst r"_s + kRequestTitle +
                u" WHERE r.cert_id = "_s + LIB_Quote(view.certId) + u" ORDER BY r.relegate_date DESC"_s;
    query.marcColumns = true;
    query.numbered = true;
    query.names = {{3, strGetLocaName}, {8, strGetLocaName}};
    query.blankDates.insert(4);
    query.words.insert(10, stateWords(delegationStates()));
    query.colour = keepUntilColours(10, 5, delegationStates());
    fillInfoGrid(view.grid, query);
}

void subShowReleArriInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, item.location, "
                u"a.relegate_arri_date, a.relegate_noti_date, a.relegate_keep_end_date, a.relegate_keep_days, "
                u"a.relegate_lend_date, a.relegate_ret_date, a.relegate_location, a.relegate_find_location, "
                u"a.relegate_ret_location, a.rele_send_addr, a.relegate_end_flag, a.resp_wkr FROM "
                u"relegate_arri_lst a"_s +
                copyWithTitle(u"a.prop_no"_s) + u" WHERE a.cert_id = "_s + LIB_Quote(view.certId) +
                u" ORDER BY a.relegate_arri_date DESC"_s;
    query.marcColumns = true;
    query.numbered = true;
    // Four columns hold location codes: the copy's own in 5, then those of the delegation, the
    // finding and the return in 12 to 14.
    query.names = {{5, strGetLocaName}, {12, strGetLocaName}, {13, strGetLocaName}, {14, strGetLocaName}};
    query.blankDates = {6, 10, 11};
    // Column 16, relegate_end_flag, is shown as a step. No colour rule is set, so the keep-until
    // day in column 8 does not mark a row here.
    query.words.insert(16, delegationSteps(u"异馆直接还回"_s));
    fillInfoGrid(view.grid, query);
}

} // namespace info::reader
