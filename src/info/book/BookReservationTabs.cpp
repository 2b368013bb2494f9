#include "info/book/BookReservationTabs.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "info/InfoTabQuery.h"
#include "info/book/BookTabLoaders.h"
#include "info/book/frmBookInfo.h"
#include "platform/grid/VbColor.h"

using namespace Qt::StringLiterals;

namespace info::book {

namespace {

constexpr int kRed = 255, kBlack = 0, kArrived = 15780518, kCancelled = 15793151;

// Rows from column 1 on: a pending request (the first state) whose keep-until text is
// before the server's date in red, every other row black, then the back colour of its state.
std::function<QList<RowColour>(const QStringList &)> keepUntilColours(int stateField, int keepField,
                                                                       QList<StateWord> states)
{
    const QString today = LIB_GetSysVar(1).toString();
    return [stateField, keepField, states = std::move(states), today](const QStringList &texts) {
        const QString &state = texts.at(stateField);
        const bool overdue = state == states.first().word && texts.at(keepField) < today;
        QList<RowColour> colours{{1, -1, platform::colorFromVb(overdue ? kRed : kBlack), std::nullopt}};
        if (const std::optional<RowColour> back = stateColour(states, state, 1))
            colours.append(*back);
        return colours;
    };
}

const QList<StateWord> kPregStates{{u"0"_s, u"申请中"_s, {}, {}},
                                   {u"1"_s, u"已到书"_s, {}, kArrived},
                                   {u"2"_s, u"取消"_s, {}, kCancelled},
                                   {u"3"_s, u"自助取消"_s, {}, kCancelled},
                                   {u"5"_s, u"直接外借取消"_s, {}, kCancelled}};

const QList<StateWord> kPregArriStates{
    {u"0"_s, u"待借"_s, {}, {}}, {u"1"_s, u"已借出"_s, {}, kArrived}, {u"2"_s, u"已取消"_s, {}, kCancelled}};

const QList<StateWord> kReleStates{{u"0"_s, u"申请中"_s, {}, {}},
                                   {u"1"_s, u"已划到"_s, {}, kArrived},
                                   {u"2"_s, u"取消"_s, {}, kCancelled},
                                   {u"3"_s, u"自助取消"_s, {}, kCancelled},
                                   {u"4"_s, u"未找到取消"_s, {}, kCancelled},
                                   {u"5"_s, u"直接外借取消"_s, {}, kCancelled}};

const WordTable kReleSteps{{{u"1"_s, u"划到"_s},
                            {u"2"_s, u"交接"_s},
                            {u"3"_s, u"借出"_s},
                            {u"4"_s, u"还回"_s},
                            {u"5"_s, u"回库"_s},
                            {u"6"_s, u"还书划到"_s},
                            {u"7"_s, u"超期删除"_s},
                            {u"8"_s, u"异馆直接还书"_s}},
                           std::nullopt};

} // namespace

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
    query.words.insert(12, stateWords(kPregStates));
    query.colour = keepUntilColours(12, 3, kPregStates);
    fillInfoGrid(window.infoGrid(), query);
}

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
    query.words.insert(14, stateWords(kPregArriStates));
    query.words.insert(15, WordTable{{{u"1"_s, u"运送中"_s}}, u"已到馆"_s});
    query.colour = keepUntilColours(14, 10, kPregArriStates);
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
    query.numbered = true;
    query.names = {{1, strGetLocaName}, {5, strGetLocaName}};
    query.dateTimes.insert(2);
    query.words.insert(12, stateWords(kReleStates));
    query.colour = keepUntilColours(12, 3, kReleStates);
    fillInfoGrid(window.infoGrid(), query);
}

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
