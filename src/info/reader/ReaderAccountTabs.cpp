/*
 * Fills the detail grid for the account tabs of one reader. Each loader here describes its tab as
 * an InfoTabQuery, made of the SQL for view.certId and rules for single columns, and passes it to
 * fillInfoGrid, which does the rest. The rules address columns by their zero-based place in the
 * SELECT list, so adding or moving a selected column means renumbering them. The colour callbacks
 * test the texts as translated and rewritten, not the raw codes. addAccountTabLoaders ties the
 * loaders to their tab keys.
 */
#include "info/reader/ReaderTabs.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoTabQuery.h"
#include "info/reader/ReaderRuleTabs.h"
#include "platform/grid/VbColor.h"
#include "platform/grid/VbFormat.h"
#include "reports/fines/AccountCounting.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace info::reader {

namespace {

// Card states; a state outside them shows its code.
const QList<StateWord> kCardStates{{u"0"_s, u"注销"_s, kRedColor, {}},
                                   {u"1"_s, u"有效"_s, {}, {}},
                                   {u"2"_s, u"挂失"_s, kNavyColor, {}},
                                   {u"3"_s, u"停借"_s, kNavyColor, {}}};

// Sets the text colour from column 1 to the last, which -1 stands for; column 0 and the background
// are left alone.
RowColour foreFromCol1(int vb)
{
    return {1, -1, platform::colorFromVb(vb), std::nullopt};
}

// Turns the payment codes of the fines reports into a word table, so that both show the same
// names. The fallback word is empty.
WordTable paymentWords(const std::vector<reports::fines::PaymentCode> &codes)
{
    WordTable table{{}, QString()};
    for (const auto &code : codes)
        table.words.append({code.code, code.name});
    return table;
}

// Money of one direction of the account: "0.00" on the absolute value, empty for the other.
QString accountAmount(const QString &flag, const QString &direction, const QString &money)
{
    return flag == direction ? platform::vbFormatNumber(std::abs(platform::vbVal(money)), u"0.00") : QString();
}

// The state of a suggestion from its holding, order and processing flags, each read as the
// number its text begins with.
QString suggestionState(const QString &processed, const QString &ordered, const QString &held)
{
    if (platform::vbVal(held) > 0)
        return u"已典藏"_s;
    const double order = platform::vbVal(ordered);
    if (order == 1)
        return u"已订购"_s;
    if (order == 2)
        return u"已处理"_s;
    if (order == 3)
        return u"退订"_s;
    if (order != 0)
        return QString();
    return platform::vbVal(processed) > 0 ? u"已处理"_s : u"待处理"_s;
}

// Losses are stored by redr_cert_id, so the join through reader_cert collects those of every card
// entry that shares the reader's cert_id.
void subShowCertLost(ReaderTabView &view)
{
    InfoTabQuery query;
    // substr keeps the first ten characters of each date, the length of yyyy-MM-dd.
    query.sql = u"SELECT cert_loss.redr_cert_id, substr(cert_loss.lose_date, 1, 10), substr(cert_loss.solv_date, 1, 10), "
                u"cert_loss.cert_lose_flag, cert_loss.resp_wkr, cert_loss.remark FROM cert_loss, reader_cert WHERE "
                u"cert_loss.redr_cert_id = reader_cert.redr_cert_id AND reader_cert.cert_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY cert_loss.lose_date DESC"_s;
    // Column 3 is the loss flag: "1" reads 否 and every other value 是.
    query.words.insert(3, WordTable{{{u"1"_s, u"否"_s}}, u"是"_s});
    fillInfoGrid(view.grid, query);
}

// One row for each card entry of the reader, newest operation first. The deposit and obligate
// amounts come from the reader record, so they repeat on every row.
void subShowCertInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT reader_cert.redr_cert_id, reader_cert.cert_flag, reader_cert.oper_date, reader_cert.bgn_date, "
                u"reader_cert.end_date, reader_cert.charge, reader.deposit, reader.obligate, reader_cert.resp_wkr "
                u"FROM reader_cert, reader WHERE reader_cert.cert_id = "_s +
                LIB_Quote(view.certId) +
                u" AND reader_cert.cert_id = reader.cert_id ORDER BY reader_cert.oper_date DESC"_s;
    query.words.insert(1, stateWords(kCardStates));
    query.rewrite = [](QStringList &texts) {
        // The charge, deposit and obligate amounts, shown with two decimals.
        for (int f : {5, 6, 7})
            texts[f] = platform::vbFormatNumber(platform::vbVal(texts.at(f)), u".00");
    };
    query.colour = [](const QStringList &texts) {
        // Not every state has a colour: 有效 has none, and such a row keeps the grid's own.
        const std::optional<RowColour> colour = stateColour(kCardStates, texts.at(1), 1);
        return colour ? QList<RowColour>{*colour} : QList<RowColour>{};
    };
    fillInfoGrid(view.grid, query);
}

// The name shown belongs to the reader in f_cert_id, not to the one whose tab this is. The join is
// an inner one, so a limit whose f_cert_id matches no reader is not listed.
void subShowLimit(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT a.limit_flag, a.limit_type_code, a.f_cert_id, b.name, a.limit_bgn_date, a.limit_end_date, "
                u"a.oper_wkr, a.end_wkr, a.remark, a.oper_date FROM reader_limit a, reader b WHERE a.cert_id = "_s +
                LIB_Quote(view.certId) + u" AND a.f_cert_id = b.cert_id ORDER BY a.limit_end_date DESC"_s;
    query.numbered = true;
    // Flag "1" is a limit in force; every other value reads 完成. The colour callback below compares
    // with this word, so the two must change together.
    query.words.insert(0, WordTable{{{u"1"_s, u"有效"_s}}, u"完成"_s});
    query.names.insert(1, GetLimitTypeName);
    query.blankDates.insert(9);
    query.colour = [](const QStringList &texts) {
        return QList<RowColour>{foreFromCol1(texts.at(0) == u"有效"_s ? kRedColor : kBlackColor)};
    };
    fillInfoGrid(view.grid, query);
}

// Lists the books on the reader's virtual shelves, grouped by class. The cert id is matched
// against user_id here, and a class without books gives no row.
void subShowClass(ReaderTabView &view)
{
    InfoTabQuery query;
    query.sql = u"SELECT a.class_name, a.class_id, b.m_title, b.m_author, b.m_publisher, b.m_pub_year, b.m_call_no, "
                u"b.m_isbn, b.in_date FROM virtual_shelf_class a, virtual_shelf_book b WHERE a.class_id = b.class_id "
                u"AND a.user_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY a.class_id, b.in_date"_s;
    query.numbered = true;
    fillInfoGrid(view.grid, query);
}

// The one loader here that keeps to the period of the view, view.from to view.to.
void subShowCredit(ReaderTabView &view)
{
    const auto day = [](const QDate &date) { return LIB_Quote(date.toString(u"yyyy-MM-dd"_s)); };
    InfoTabQuery query;
    // both days whole: from the first day's date up to the day after the last
    query.sql = u"SELECT a.credit_code, b.credit_name, a.credit_num, a.credit_cont, a.credit_date, a.resp_wkr "
                u"FROM reader_credit_detl a, reader_credit_type b WHERE a.credit_code = b.credit_code AND a.cert_id = "_s +
                LIB_Quote(view.certId) + u" AND a.credit_date >= "_s + day(view.from) + u" AND a.credit_date < "_s +
                day(view.to.addDays(1)) + u" ORDER BY a.credit_date DESC"_s;
    query.numbered = true;
    query.blankDates.insert(4);
    fillInfoGrid(view.grid, query);
}

// Income and expense share one amount in the table, and payment_flag tells which it is; the
// rewrite spreads them over two columns.
void subShowDeposit(ReaderTabView &view)
{
    InfoTabQuery query;
    // the direction and the amount fill the income and expense columns
    query.sql = u"SELECT payment_item, payment_time, payment_flag, payment_money, payment_type, bill_no, resp_wkr, "
                u"remark FROM deposit_account_lst WHERE cert_id = "_s +
                LIB_Quote(view.certId) + u" ORDER BY payment_time DESC"_s;
    query.numbered = true;
    query.words.insert(0, paymentWords(reports::fines::paymentItems()));
    query.words.insert(4, paymentWords(reports::fines::paymentTypes()));
    query.dateTimes.insert(1);
    query.rewrite = [](QStringList &texts) {
        // Both texts are copied first, since the next two lines overwrite the columns they come
        // from.
        const QString flag = texts.at(2), money = texts.at(3);
        // Flag "1" fills column 2 and flag "0" column 3; with any other flag both stay empty.
        texts[2] = accountAmount(flag, u"1"_s, money);
        texts[3] = accountAmount(flag, u"0"_s, money);
    };
    fillInfoGrid(view.grid, query);
}

// Merges the suggestions of two tables whose columns have different names. The aliases of the
// first SELECT name the result, which is what lets ORDER BY jgrq sort both parts together; UNION
// ALL keeps equal rows from both.
void subShowSuggest(ReaderTabView &view)
{
    const QString certId = LIB_Quote(view.certId);
    InfoTabQuery query;
    // the state column is worked out from the processing, order and holding flags after it
    query.sql = u"SELECT a.m_title AS tm, a.m_author AS zrz, a.m_publisher AS cbs, a.sug_date AS jgrq, "
                u"a.repeat_flag AS clzt, a.reason AS bz, a.order_flag AS dgzt, a.dc_reply_flag AS dczt FROM suggest a "
                u"WHERE a.cert_id = "_s +
                certId +
                u" UNION ALL SELECT b.m_title AS tm, b.m_author AS zrz, b.m_publisher AS cbs, b.recm_date AS jgrq, "
                u"b.repeat_flag AS clzt, b.reason AS bz, b.order_reply_flag AS dgzt, b.dc_reply_flag AS dczt "
                u"FROM recm_doc b WHERE b.cert_id = "_s +
                certId + u" ORDER BY jgrq DESC"_s;
    query.numbered = true;
    // Column 4 arrives as the processing flag and leaves as the state word; columns 6 and 7 are
    // selected as input for it. The colour callback relies on the word being there.
    query.rewrite = [](QStringList &texts) { texts[4] = suggestionState(texts.at(4), texts.at(6), texts.at(7)); };
    query.colour = [](const QStringList &texts) {
        return texts.at(4) == u"待处理"_s ? QList<RowColour>{foreFromCol1(kRedColor)} : QList<RowColour>{};
    };
    fillInfoGrid(view.grid, query);
}

// Merges plain visits and book registrations into one list, newest first. A visit has no copy, so
// its part selects an empty prop_no to keep the columns of the two parts aligned.
void subShowReadStat(ReaderTabView &view)
{
    const QString certId = LIB_Quote(view.certId);
    InfoTabQuery query;
    query.sql = u"SELECT 'read' AS type, '' AS prop_no, read_date_time AS dt, location_f, resp_wkr FROM reader_stat "
                u"WHERE cert_id = "_s +
                certId +
                u" UNION ALL SELECT 'readbook' AS type, prop_no, date_time AS dt, location_f, resp_wkr "
                u"FROM reader_book_stat WHERE cert_id = "_s +
                certId + u" ORDER BY dt DESC"_s;
    query.numbered = true;
    // The first column is the literal each SELECT puts there: "read" has its own word, and
    // "readbook" takes the fallback.
    query.words.insert(0, WordTable{{{u"read"_s, u"读者登到"_s}}, u"读者图书登记"_s});
    query.names.insert(3, strGetLocaName);
    fillInfoGrid(view.grid, query);
}

} // namespace

// The key is what links a loader to its tab, so it must be spelled as the tab's key is. The first
// three loaders come from the rule tabs and are registered together with the ones above.
void addAccountTabLoaders(ReaderTabLoaders &loaders)
{
    loaders.add(u"BaseAuth"_s, subShowBaseAuth);
    loaders.add(u"PartInfo"_s, subShowPartInfo);
    loaders.add(u"Rule"_s, subShowRule);
    loaders.add(u"CertLost"_s, subShowCertLost);
    loaders.add(u"CertInfo"_s, subShowCertInfo);
    loaders.add(u"Deposit"_s, subShowDeposit);
    loaders.add(u"Limit"_s, subShowLimit);
    loaders.add(u"Class"_s, subShowClass);
    loaders.add(u"Credit"_s, subShowCredit);
    loaders.add(u"Suggest"_s, subShowSuggest);
    loaders.add(u"ReadStat"_s, subShowReadStat);
}

} // namespace info::reader
