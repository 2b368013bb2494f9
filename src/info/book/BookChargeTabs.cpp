/*
 * Fills the detail grid with the charges on one record's copies. Each loader builds an SQL
 * statement around the window's m_strMarcNo, describes in an InfoTabQuery how single columns are
 * worded and coloured, and hands it to fillInfoGrid(). Column numbers count the SELECT list from
 * 0; itemReaderFields() takes the first eight, so a loader's own fields start at 8. Adding or
 * moving a selected field therefore means renumbering the entries that follow the statement.
 */
#include "info/book/BookChargeTabs.h"

#include "codes/basCodeFunc.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoGrid.h"
#include "info/InfoTabQuery.h"
#include "info/book/BookTabLoaders.h"
#include "info/book/frmBookInfo.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"

using namespace Qt::StringLiterals;

namespace info::book {

namespace {

// Sets the text colour from column 0 on and leaves the background unset, so that it can stand
// beside a separate background entry, as it does for the overdue fines.
RowColour foreOfRow(int vb)
{
    return {0, -1, platform::colorFromVb(vb), std::nullopt};
}

// The colour rule of a field shown through state words; a row colour covers column 0 too.
std::function<QList<RowColour>(const QStringList &)> colourByState(int field, QList<StateWord> states)
{
    // The rule owns its copy of the states because it is called after this function has returned.
    // A text without a state colour gives an empty list, which adds no colouring to the row.
    return [field, states = std::move(states)](const QStringList &texts) {
        const std::optional<RowColour> colour = stateColour(states, texts.at(field), 0);
        return colour ? QList<RowColour>{*colour} : QList<RowColour>{};
    };
}

// The colours carry no state codes, so their order has to follow that of violationStates(). The
// list is built during static initialisation; violationStates() must not rely on another source
// file's global being ready by then.
const QList<StateWord> kVoltStates = withForeColours(
    violationStates(), {kBlackColor, kRedColor, kRedColor, kRedColor, kNavyColor, kNavyColor, kNavyColor, kNavyColor});

} // namespace

// The own fields run from recoup_date at 8 to recoup_type at 14. One list, compensationTypes(),
// supplies both the words and the colours of column 14, which keeps the two in step.
void subShowLostInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    query.sql = u"SELECT "_s + itemReaderFields() +
                u"lost_recoup_lst.recoup_date, lost_recoup_lst.src_price, lost_recoup_lst.tech_fee, "
                u"lost_recoup_lst.serv_fee, lost_recoup_lst.real_recoup_amt, lost_recoup_lst.bill_no, "
                u"lost_recoup_lst.recoup_type, lost_recoup_lst.recoup_flag, lost_recoup_lst.resp_wkr, "
                u"lost_recoup_lst.remark, reader.code08 FROM lost_recoup_lst, item, reader WHERE item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND lost_recoup_lst.prop_no = item.prop_no AND reader.cert_id = lost_recoup_lst.cert_id"_s +
                searchedCopyCondition(window) + u" ORDER BY lost_recoup_lst.recoup_date"_s;
    query.names.insert(3, strGetLocaName);
    query.dateTimes.insert(8);
    query.words.insert(14, stateWords(compensationTypes()));
    query.colour = colourByState(14, compensationTypes());
    fillInfoGrid(window.infoGrid(), query);
}

void subShowVoltInfo(frmBookInfo &window)
{
    // Without a record number the grid is left exactly as it was, not emptied.
    if (window.m_strMarcNo.isEmpty())
        return;
    InfoTabQuery query;
    query.sql = u"SELECT "_s + itemReaderFields() +
                u"reader_volt_lst.volt_code, reader_volt_lst.punish_date, reader_volt_lst.real_fine_amt, "
                u"reader_volt_lst.bill_no, reader_volt_lst.fine_date, reader_volt_lst.froz_end_date, "
                u"reader_volt_lst.volt_deal_flag, reader_volt_lst.resp_wkr, reader_volt_lst.remark, reader.code08 "
                u"FROM reader_volt_lst, item, reader WHERE item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND reader_volt_lst.prop_no = item.prop_no AND reader.cert_id = reader_volt_lst.cert_id "
                u"ORDER BY item.call_no, item.location"_s;
    query.names.insert(3, strGetLocaName);
    query.names.insert(8, strGetVoltName);
    query.dateTimes.insert(9);
    query.words.insert(14, stateWords(kVoltStates));
    query.colour = colourByState(14, kVoltStates);
    fillInfoGrid(window.infoGrid(), query);
}

// exceed_fine_lst stands last in the FROM list because LEFT JOIN binds tighter than the comma and
// its ON clause may only name the two joined tables. The outer join keeps a fine that has no
// matching loan in lend_hist; its excd_days is then NULL.
void subShowExceedInfo(frmBookInfo &window)
{
    InfoTabQuery query;
    // the loan's return date is the pattern its fine's return date is matched by
    query.sql = u"SELECT "_s + itemReaderFields() +
                u"exceed_fine_lst.lend_date, exceed_fine_lst.ret_date, exceed_fine_lst.norm_ret_date, "
                u"lend_hist.excd_days, exceed_fine_lst.fine_amt, exceed_fine_lst.real_fine_amt, "
                u"exceed_fine_lst.bill_no, exceed_fine_lst.fine_date, exceed_fine_lst.debt_deal_flag, "
                u"exceed_fine_lst.resp_wkr, exceed_fine_lst.remark, exceed_fine_lst.time_unit, reader.code08 "
                u"FROM item, reader, exceed_fine_lst LEFT JOIN lend_hist ON exceed_fine_lst.prop_no = "
                u"lend_hist.prop_no_f AND exceed_fine_lst.cert_id = lend_hist.cert_id_f AND exceed_fine_lst.ret_date "
                u"LIKE lend_hist.ret_date WHERE item.marc_rec_no = "_s +
                LIB_Quote(window.m_strMarcNo) +
                u" AND exceed_fine_lst.prop_no = item.prop_no AND reader.cert_id = exceed_fine_lst.cert_id"_s +
                searchedCopyCondition(window) + u" ORDER BY exceed_fine_lst.ret_date DESC"_s;
    query.names.insert(3, strGetLocaName);
    // The overdue time in column 11 takes its unit from the code in column 19, time_unit, which is
    // why that field is selected too.
    query.units.append({11, 19, WordTable{{{u"D"_s, u"天"_s}, {u"H"_s, u"小时"_s}}, QString()}});
    query.amounts = {12, 13};
    query.dateTimes = {8, 9, 15};
    query.words.insert(16, fineStates());
    query.colour = [](const QStringList &texts) {
        // the pink is the marking colour, but column 0 stays white: the row is not marked
        const int back = platform::vbVal(texts.at(13)) < 0 ? kMarkColor : kUnmarkedColor;
        const bool unhandled = isUnhandledFine(texts.at(16));
        // The two entries work independently: a paid amount of -5 on an unhandled fine gives red
        // text on the marking colour, while a blank amount counts as 0 and stays unmarked.
        return QList<RowColour>{{1, -1, std::nullopt, platform::colorFromVb(back)},
                                foreOfRow(unhandled ? kRedColor : kBlackColor)};
    };
    fillInfoGrid(window.infoGrid(), query);
}

} // namespace info::book
