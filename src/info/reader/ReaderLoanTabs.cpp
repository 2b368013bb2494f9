/*
 * Fills the loan tabs: current loans from lend_lst, returned ones from lend_hist and the backup
 * from lend_hist_bak. Each statement goes with an InfoTabQuery that refers to the selected columns
 * by position, counted from 0, and fillInfoGrid does the rest. Both history tabs take their select
 * list from historyFrom and their column settings from subShowPageLendHist, so a column added to
 * kHistorySelect shifts the positions used there.
 */
#include "info/reader/ReaderCirculationLoaders.h"

#include "codes/basCodeFunc.h"
#include "core/LibConfig.h"
#include "core/LibQuery.h"
#include "info/CirculationWords.h"
#include "info/InfoTabQuery.h"
#include "platform/grid/VbFormat.h"
#include "reports/common/ReportConditions.h"

using namespace Qt::StringLiterals;

namespace info::reader {

namespace {

// The loans of one history table; %1 the table.
const QString kHistorySelect =
    u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, %1.lend_date, %1.ret_date, "
    u"%1.excd_days, %1.renew_date, %1.renew_times, %1.asback_date, %1.asback_times, item.location, %1.resp_wkr, "
    u"%1.ret_wkr, %1.code1, %1.code2, item.marc_rec_no, %1.cls_id, %1.attachment, %1.preg_flag, %1.rele_flag, "
    u"%1.copy_flag, %1.rule_no_f, %1.pda_flag FROM %1 JOIN reader ON reader.cert_id = %1.cert_id_f"_s;

QString historyFrom(const QString &table, const QString &certId)
{
    // One arg() call replaces every %1, so the table name reaches all columns at once; it goes in
    // as SQL text and only the certificate number is quoted.
    return kHistorySelect.arg(table) + copyWithTitle(table + u".prop_no_f"_s) + u" WHERE "_s + table +
           u".cert_id_f = "_s + LIB_Quote(certId);
}

} // namespace

QString copyWithTitle(const QString &propNo)
{
    // The two joins differ on purpose of the result: a row whose copy is not in item disappears,
    // while a copy without a marc record stays with an empty title and author.
    return u" JOIN item ON item.prop_no = "_s + propNo +
           u" LEFT JOIN marc ON marc.marc_rec_no = item.marc_rec_no"_s;
}

void subShowRedrLendInfo(ReaderTabView &view)
{
    InfoTabQuery query;
    // the due date once more after the flag, as stored, for the overdue test
    query.sql = u"SELECT item.call_no, item.prop_no, item.bar_code, marc.m_title, marc.m_author, lend_lst.lend_date, "
                u"lend_lst.norm_ret_date, lend_lst.renew_date, lend_lst.renew_times, lend_lst.asback_date, "
                u"lend_lst.asback_times, item.location, lend_lst.resp_wkr, lend_lst.attachment, lend_lst.rule_no_f, "
                u"lend_lst.pda_flag, lend_lst.norm_ret_date FROM lend_lst JOIN reader ON reader.cert_id = "
                u"lend_lst.cert_id"_s +
                copyWithTitle(u"lend_lst.prop_no"_s) + u" WHERE lend_lst.cert_id = "_s + LIB_Quote(view.certId) +
                u" ORDER BY lend_lst.lend_date DESC"_s;
    query.marcColumns = true;
    query.numbered = true;
    query.names.insert(11, strGetLocaName);
    query.dateTimes = {5, 6, 7, 9};
    // the server's clock, read once for the whole list
    const QString now = LIB_GetSysVar(0).toString();
    // The first ten characters are the day, as in "2024-05-10".
    const QString today = now.left(10);
    query.colour = [now, today](const QStringList &texts) {
        // Year-first dates compare correctly as text. Due "2024-05-10 18:00:00" and read at 20:00
        // that day, a loan under an hourly rule is overdue; under a daily rule it is compared with
        // "2024-05-10", which is shorter and so not greater, and it turns overdue only the next
        // day.
        const bool overdue = texts.at(16) < (ruleInDays(texts.at(14)) ? today : now);
        return loanColours(overdue, texts.at(15), 0, 0);
    };
    fillInfoGrid(view.grid, query);
}

void subShowPageLendHist(InfoGrid &grid, const QString &sql)
{
    InfoTabQuery query;
    query.sql = sql;
    query.marcColumns = true;
    query.numbered = true;
    // Besides the copy's location in column 12, code1 and code2 in columns 15 and 16 are looked up
    // as location codes.
    query.names = {{12, strGetLocaName}, {15, strGetLocaName}, {16, strGetLocaName}};
    query.dateTimes = {5, 6, 8, 10};
    query.colour = [](const QStringList &texts) {
        // A past loan is judged by its stored overdue days in column 7, not by the clock; column
        // 24 is the PDA flag.
        return loanColours(platform::vbVal(texts.at(7)) > 0, texts.at(24), 1, 1);
    };
    fillInfoGrid(grid, query);
}

void subShowLendHistoryInfo(ReaderTabView &view)
{
    // Kind 1 applies the range to the return day, any other value to the loan day; either way a
    // loan without a return date is left out.
    const QString date = view.rangeKind == 1 ? u"lend_hist.ret_date"_s : u"lend_hist.lend_date"_s;
    subShowPageLendHist(view.grid, historyFrom(u"lend_hist"_s, view.certId) +
                                       u" AND lend_hist.ret_date IS NOT NULL AND "_s +
                                       reports::leadingRange(date, view.from.toString(u"yyyy-MM-dd"_s),
                                                             view.to.toString(u"yyyy-MM-dd"_s)) +
                                       u" ORDER BY lend_hist.ret_date DESC"_s);
}

// The view's date range is not consulted. The CASE yields 0 for a missing return date and 1
// otherwise, so the order does not depend on how the database sorts nulls.
void subShowLendHistoryBak(ReaderTabView &view)
{
    // a backup loan without a return date sorts first, as the latest
    subShowPageLendHist(view.grid, historyFrom(u"lend_hist_bak"_s, view.certId) +
                                       u" ORDER BY CASE WHEN lend_hist_bak.ret_date IS NULL THEN 0 ELSE 1 END, "
                                       u"lend_hist_bak.ret_date DESC"_s);
}

} // namespace info::reader
