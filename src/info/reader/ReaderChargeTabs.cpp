/*
 * Fills the tabs of what a reader was charged for: violations, overdue fines and compensation for
 * lost copies. Each loader selects the charges of view.certId, newest first, adds copy and title
 * through joins, and leaves running the query and showing the rows to fillInfoGrid. Column rules
 * and callbacks use zero-based places in the SELECT list, so a change to that list must be carried
 * through to them. The row colours are chosen from the translated state words, not from the stored
 * codes.
 */
#include "info/reader/ReaderCirculationLoaders.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoGrid.h"
#include "info/InfoTabQuery.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"

using namespace Qt::StringLiterals;

namespace info::reader {

namespace {

// A colour over columns 1 to the last: column 0 keeps the row's mark.
RowColour foreFromCol1(int vb)
{
    return {1, -1, platform::colorFromVb(vb), std::nullopt};
}

} // namespace

void subShowVoltInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    // a violation names a copy only sometimes; without one its copy columns stay empty
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, "
                u"reader_volt_lst.volt_code, reader_volt_lst.location_f, reader_volt_lst.punish_date, "
                u"reader_volt_lst.real_fine_amt, reader_volt_lst.bill_no, reader_volt_lst.fine_date, "
                u"reader_volt_lst.froz_end_date, reader_volt_lst.volt_deal_flag, reader_volt_lst.resp_wkr, "
                u"reader_volt_lst.remark FROM reader_volt_lst LEFT JOIN item ON item.prop_no = "
                u"rtrim(reader_volt_lst.prop_no) LEFT JOIN marc ON marc.marc_rec_no = item.marc_rec_no "
                u"WHERE reader_volt_lst.cert_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY reader_volt_lst.punish_date DESC"_s;
    query.marcColumns = true;
    query.numbered = true;
    query.names = {{5, strGetVoltName}, {6, strGetLocaName}};
    query.blankDates = {7, 10};
    // Uses the words of the shared violation states but replaces their fallback with an empty one.
    query.words.insert(12, WordTable{violationStates().words, QString()});
    // Column 12 holds a word by the time the colour is chosen, so code "0" is translated the same
    // way for the comparison. Every other state, an unknown one included, turns the row red.
    const QString handled = violationStates().word(u"0"_s);
    query.colour = [handled](const QStringList &texts) {
        return QList<RowColour>{foreFromCol1(texts.at(12) == handled ? kNavyColor : kRedColor)};
    };
    fillInfoGrid(view.grid, query);
}

// The overdue days come from the loan history and the amounts from the fine, so a fine without a
// matching loan is still listed, with no days.
void subShowExceedInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    // the loan's return date is the pattern its fine's return date is matched by
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, item.location, "
                u"exceed_fine_lst.lend_date, exceed_fine_lst.ret_date, exceed_fine_lst.norm_ret_date, "
                u"lend_hist.excd_days, exceed_fine_lst.fine_amt, exceed_fine_lst.real_fine_amt, "
                u"exceed_fine_lst.renew_date, exceed_fine_lst.renew_times, exceed_fine_lst.asback_date, "
                u"exceed_fine_lst.asback_times, exceed_fine_lst.bill_no, exceed_fine_lst.fine_date, "
                u"exceed_fine_lst.debt_deal_flag, exceed_fine_lst.rule_no_f, exceed_fine_lst.resp_wkr, "
                u"exceed_fine_lst.remark, exceed_fine_lst.time_unit FROM exceed_fine_lst"_s +
                copyWithTitle(u"exceed_fine_lst.prop_no"_s) +
                u" LEFT JOIN lend_hist ON exceed_fine_lst.prop_no = lend_hist.prop_no_f AND exceed_fine_lst.cert_id = "
                u"lend_hist.cert_id_f AND exceed_fine_lst.ret_date LIKE lend_hist.ret_date WHERE "
                u"exceed_fine_lst.cert_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY exceed_fine_lst.ret_date DESC"_s;
    query.marcColumns = true;
    query.names.insert(5, strGetLocaName);
    query.blankDates = {6, 7, 12, 14, 17};
    // Column 22, the time unit, is selected to give column 9 its unit: 5 with "H" means 5 小时, and
    // with any other unit 5 天.
    query.units.append({9, 22, WordTable{{{u"H"_s, u"小时"_s}}, u"天"_s}});
    query.amounts = {10, 11};
    query.words.insert(18, fineStates());
    query.colour = [](const QStringList &texts) {
        // the pink is the marking colour, but column 0 stays white: the row is not marked
        const int back = platform::vbVal(texts.at(11)) < 0 ? kMarkColor : kUnmarkedColor;
        // Background and text colour are independent, so each has its own entry over the same
        // columns.
        return QList<RowColour>{{1, -1, std::nullopt, platform::colorFromVb(back)},
                                foreFromCol1(isUnhandledFine(texts.at(18)) ? kRedColor : kNavyColor)};
    };
    fillInfoGrid(view.grid, query);
}

// Compensation rows are black unless their type has a colour of its own.
void subShowLostInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, item.location, "
                u"lost_recoup_lst.recoup_date, lost_recoup_lst.src_price, lost_recoup_lst.tech_fee, "
                u"lost_recoup_lst.serv_fee, lost_recoup_lst.real_recoup_amt, lost_recoup_lst.bill_no, "
                u"lost_recoup_lst.recoup_type, lost_recoup_lst.recoup_flag, lost_recoup_lst.resp_wkr, "
                u"lost_recoup_lst.remark FROM lost_recoup_lst"_s +
                copyWithTitle(u"lost_recoup_lst.prop_no"_s) + u" WHERE lost_recoup_lst.cert_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY lost_recoup_lst.recoup_date DESC"_s;
    query.marcColumns = true;
    query.names.insert(5, strGetLocaName);
    query.blankDates.insert(6);
    query.words.insert(12, stateWords(compensationTypes()));
    query.colour = [](const QStringList &texts) {
        // Black goes in first and the type's colour is appended after it, so the order of the two
        // entries matters.
        QList<RowColour> colours{foreFromCol1(kBlackColor)};
        if (const std::optional<RowColour> red = stateColour(compensationTypes(), texts.at(12), 1))
            colours.append(*red);
        return colours;
    };
    fillInfoGrid(view.grid, query);
}

} // namespace info::reader
