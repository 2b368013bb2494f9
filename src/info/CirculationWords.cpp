/*
 * Supplies the words and colours with which circulation lists show their state codes. Some
 * functions return fixed tables from code to word, a few with a colour per state; others turn
 * facts about a row into the colours to paint it with. keepUntilColours() joins the two: it
 * compares a row's text with the words of the table passed to it, so a row is judged by the word
 * displayed, not by the code.
 */
#include "info/CirculationWords.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "platform/grid/VbColor.h"

using namespace Qt::StringLiterals;

namespace info {

const QList<StateWord> &reservationStates()
{
    // Built once on first use and kept to the end of the program, so the returned reference stays
    // valid. Code 4 is absent, so an entry's position does not give its code.
    static const QList<StateWord> states{{u"0"_s, u"申请中"_s, {}, {}},
                                         {u"1"_s, u"已到书"_s, {}, kArrivedColor},
                                         {u"2"_s, u"取消"_s, {}, kCancelledColor},
                                         {u"3"_s, u"自助取消"_s, {}, kCancelledColor},
                                         {u"5"_s, u"直接外借取消"_s, {}, kCancelledColor}};
    return states;
}

const QList<StateWord> &reservationArrivalStates()
{
    static const QList<StateWord> states{{u"0"_s, u"待借"_s, {}, {}},
                                         {u"1"_s, u"已借出"_s, {}, kArrivedColor},
                                         {u"2"_s, u"已取消"_s, {}, kCancelledColor}};
    return states;
}

WordTable logisticsStates()
{
    return WordTable{{{u"1"_s, u"运送中"_s}}, u"已到馆"_s};
}

const QList<StateWord> &delegationStates()
{
    static const QList<StateWord> states{{u"0"_s, u"申请中"_s, {}, {}},
                                         {u"1"_s, u"已划到"_s, {}, kArrivedColor},
                                         {u"2"_s, u"取消"_s, {}, kCancelledColor},
                                         {u"3"_s, u"自助取消"_s, {}, kCancelledColor},
                                         {u"4"_s, u"未找到取消"_s, {}, kCancelledColor},
                                         {u"5"_s, u"直接外借取消"_s, {}, kCancelledColor}};
    return states;
}

WordTable delegationSteps(const QString &returnedElsewhere)
{
    return WordTable{{{u"1"_s, u"划到"_s},
                      {u"2"_s, u"交接"_s},
                      {u"3"_s, u"借出"_s},
                      {u"4"_s, u"还回"_s},
                      {u"5"_s, u"回库"_s},
                      {u"6"_s, u"还书划到"_s},
                      {u"7"_s, u"超期删除"_s},
                      {u"8"_s, returnedElsewhere}},
                     std::nullopt};
}

WordTable violationStates()
{
    return WordTable{{{u"0"_s, u"已处理"_s},
                      {u"1"_s, u"停借"_s},
                      {u"2"_s, u"交款"_s},
                      {u"3"_s, u"交款并停借"_s},
                      {u"4"_s, u"预约到书过期"_s},
                      {u"5"_s, u"委托到书过期"_s},
                      {u"6"_s, u"停止预约"_s},
                      {u"7"_s, u"停止委托"_s}},
                     std::nullopt};
}

QList<StateWord> withForeColours(const WordTable &words, const QList<int> &fores)
{
    QList<StateWord> states;
    // Colours pair with words by position. value() gives 0 past the end, so three words with fores
    // {255} get 255, 0 and 0.
    for (qsizetype i = 0; i < words.words.size(); ++i)
        states.append({words.words.at(i).first, words.words.at(i).second, fores.value(i), {}});
    return states;
}

const QList<StateWord> &compensationTypes()
{
    static const QList<StateWord> types{{u"1"_s, u"赔书"_s, {}, {}},
                                        {u"2"_s, u"赔款"_s, {}, {}},
                                        {u"3"_s, u"退赔"_s, {}, {}},
                                        {u"4"_s, u"赔书预处理"_s, kRedColor, {}}};
    return types;
}

WordTable fineStates()
{
    return WordTable{{{u"0"_s, u"未处理"_s}}, u"处理完毕"_s};
}

bool isUnhandledFine(const QString &shown)
{
    // This must stay the same word as code 0 in fineStates(), since the shown text is compared,
    // not the code.
    return shown == u"未处理"_s;
}

std::function<QList<RowColour>(const QStringList &)> keepUntilColours(int stateField, int keepField,
                                                                       QList<StateWord> states)
{
    // The date is read once here, and the returned function keeps it for as long as it lives.
    const QString today = LIB_GetSysVar(1).toString();
    return [stateField, keepField, states = std::move(states), today](const QStringList &texts) {
        const QString &state = texts.at(stateField);
        // Only the state of the first entry can be overdue, so states must not be empty and its
        // order matters. The dates are compared as text, which needs the same year-first,
        // zero-padded form on both sides. A row kept until today is not overdue yet.
        const bool overdue = state == states.first().word && texts.at(keepField) < today;
        QList<RowColour> colours{{1, -1, platform::colorFromVb(overdue ? kRedColor : kBlackColor), std::nullopt}};
        if (const std::optional<RowColour> back = stateColour(states, state, 1))
            colours.append(*back);
        return colours;
    };
}

bool ruleInDays(const QString &ruleNo)
{
    const QueryResult &rules = g_arrCircRuleTbl;
    if (rules.recordCount() == 0)
        return false;
    // Row 2, the first record, stands in when no rule has this number; among several matches the
    // first wins.
    int row = 2;
    for (int r = 2; r < rules.recordCount() + 2; ++r) {
        if (rules.text(0, r) == ruleNo) {
            row = r;
            break;
        }
    }
    return rules.text(2, row) == u"D"_s;
}

QList<RowColour> loanColours(bool overdue, const QString &pdaFlag, int foreFirstCol, int backFirstCol)
{
    // The two conditions are independent: one sets only the text colour, the other only the
    // background, each from its own first column. With neither, the list stays empty.
    QList<RowColour> colours;
    if (overdue)
        colours.append({foreFirstCol, -1, platform::colorFromVb(kRedColor), std::nullopt});
    // the rows of a fresh layout are white already
    if (pdaFlag == u"1"_s)
        colours.append({backFirstCol, -1, std::nullopt, platform::colorFromVb(kPdaColor)});
    return colours;
}

} // namespace info
