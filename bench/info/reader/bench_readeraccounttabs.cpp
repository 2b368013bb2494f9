// The reader window's tabs on rights, details, lending rules, cards, limits, shelves,
// credits, account, suggestions and reading room for the busiest reader of the library,
// each against one statement that fetches the same rows: a tab is loaded as the window loads
// it (the heading row laid out, its loader run into the grid), the baseline turns its codes
// into words in SQL where it can and in the loop over its records otherwise. Rows are
// compared as texts, sorted, since rows with equal sort keys may come in either order; the
// round of all tabs is timed last.
//
//   bench_readeraccounttabs --dsn sqlite:/work/main/build/bench/large.db [--runs 5] [--reader id]
//                           [--tabs BaseAuth,Rule,...]
//   bench_readeraccounttabs --dsn postgresql://postgres@127.0.0.1:54330/ravstat_large ...

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "info/InfoGrid.h"
#include "info/InfoTabQuery.h"
#include "info/reader/ReaderTabs.h"
#include "platform/grid/OutlineGrid.h"
#include "reports/fines/AccountCounting.h"

#include "bench/support/InfoGridRows.h"
#include "bench/support/ReportBench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>

using namespace Qt::StringLiterals;
using bench::out;

namespace {

// One tab to compare. The baseline has to select its fields in the order of the grid's columns; an
// empty convert means that they are compared as fetched.
struct TabCase
{
    // Finds both the headings in readerInfoTabs() and the loader, and is what --tabs selects by.
    QString key;
    QString baseline;
    std::function<void(QStringList &cells)> convert; // the record's fields as the grid shows them
};

// Turns a result into comparable rows: the fields of a record are converted, joined by bars and
// only then sorted, since the order of the codes need not be that of their words.
QStringList resultRows(const QueryResult &result, const std::function<void(QStringList &)> &convert)
{
    QStringList rows;
    // Records are numbered from 2, so two records are read as r = 2 and 3.
    for (int r = 2; r < result.recordCount() + 2; ++r) {
        QStringList cells;
        for (int f = 0; f < result.fieldCount(); ++f)
            cells << result.text(f, r);
        // Calling an empty std::function throws, so tabs without a conversion have to be passed
        // over here.
        if (convert)
            convert(cells);
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

// Two decimals; without the leading zero of a value below one when `leadingZero` is false.
QString money(const QString &text, bool leadingZero)
{
    // Text that is not a number counts as 0, so an empty amount shows as 0.00; callers that want a
    // blank cell have to decide that themselves.
    QString shown = QString::number(text.toDouble(), 'f', 2);
    // Only a text that begins with 0. or -0. loses its zero: 0.5 becomes .50 and -0.25 becomes
    // -.25, while 10.5 stays 10.50. The first zero found is the leading one in both cases.
    if (!leadingZero && (shown.startsWith(u"0."_s) || shown.startsWith(u"-0."_s)))
        shown.remove(shown.indexOf(u'0'), 1);
    return shown;
}

// The first entry with the code wins. An unknown code gives an empty text, not the code itself.
QString codeName(const std::vector<reports::fines::PaymentCode> &codes, const QString &code)
{
    for (const auto &c : codes) {
        if (c.code == code)
            return c.name;
    }
    return QString();
}

// Builds the statements for one reader; their order here is the order in which the tabs are timed.
// Only the credit tab uses the dates: it asks for entries from `from` on and before the day after
// `to`, so that an entry of the last day is included even when its text carries a time of day.
QList<TabCase> tabCases(const QString &certId, const QDate &from, const QDate &to)
{
    // The id is quoted once here and put into each statement below.
    const QString x = LIB_Quote(certId);
    // The fields need the alias r for circ_rule. Three fields of the composition come before them
    // in the Rule statement, so rule_no is cell 3 there. A rule without a time unit counts in
    // days, since the CASE sends a null to ELSE.
    const QString ruleFields =
        u"r.rule_no, r.rule_name, CASE WHEN r.time_unit = 'H' THEN '小时' ELSE '天' END, r.norm_term, r.limt_lend_qty, "
        u"r.max_lend_qty, r.perg_ysno, r.renew_ysno, r.max_renew_times, r.renew_bef_exp_days, r.fst_renew_days, "
        u"r.add_renew_days, r.preg_keep_days, r.min_use_days, r.use_bef_exp_days, r.use_aft_asback_days, "
        u"r.max_excd_times, r.fst_notice, r.snd_notice, r.thd_notice, r.unfine_ext_days, r.fst_fine_days, "
        u"r.fst_fine_price, r.other_fine_price, r.tech_fee, r.serv_fee, r.fst_notice_no, r.snd_notice_no, "
        u"r.thd_notice_no, r.preg_notice_no, r.keep_book_qty, CASE WHEN r.renew_calc_flag = '0' THEN '当前日算起' "
        u"ELSE '期满日算起' END, r.rule_flag"_s;
    // flags of digits alone, as the demo writes them
    const QString state = u"CASE WHEN dczt IS NOT NULL AND dczt <> '0' THEN '已典藏' WHEN dgzt = '1' THEN '已订购' "
                          u"WHEN dgzt = '2' THEN '已处理' WHEN dgzt = '3' THEN '退订' WHEN dgzt IS NOT NULL AND dgzt <> '0' "
                          u"THEN NULL WHEN clzt IS NOT NULL AND clzt <> '0' THEN '已处理' ELSE '待处理' END"_s;
    // In the Rule statement the list of reader types and the type itself are wrapped in commas, so
    // type 1 matches the list 1,12 but not the list 12. In PartInfo the sorting with LIMIT 1 keeps
    // a single card of the reader, the one with the highest cert_flag and, among equals, the
    // latest oper_date. In the state CASE the first condition met wins: dczt 1 with dgzt 2 gives
    // 已典藏, not 已处理.
    return {
        {u"BaseAuth"_s,
         u"SELECT t.redr_type_name, t.redr_attr_1, t.redr_attr_2, t.redr_attr_3, t.max_lend_qty, t.max_debt_amt, "
         u"t.max_preg_qty, t.max_preg_days, CASE WHEN t.chk_validity_period = '1' THEN '是' ELSE '否' END, t.remark "
         u"FROM reader_type t WHERE t.redr_type_code = (SELECT redr_type_code FROM reader WHERE cert_id = "_s + x + u')',
         {}},
        {u"PartInfo"_s,
         u"SELECT c.redr_cert_id, r.cert_id, r.name, r.id_card, r.birthday, CASE WHEN r.sex = 'M' THEN '男' ELSE '女' "
         u"END, t.redr_type_name, g.remark, r.education, r.occupation, r.duty, r.position, r.dept, r.code01, "
         u"r.r_dep_id, r.address, r.postcode, r.tele, r.mobile, c.charge, r.deposit, r.obligate, r.code02, r.email, "
         u"c.oper_date, r.redr_reg_day, c.bgn_date, c.end_date, r.redr_del_day, r.volt_flag, r.debt_flag, "
         u"r.total_lend_qty, r.year_lend_qty, c.resp_wkr, r.remark, NULL, r.code06, r.credit_num, r.credit_total_num "
         u"FROM reader r JOIN reader_cert c ON c.cert_id = r.cert_id JOIN reader_type t ON t.redr_type_code = "
         u"r.redr_type_code JOIN lend_grd g ON g.lend_grd = r.lend_grd WHERE r.cert_id = "_s + x +
             u" ORDER BY c.cert_flag DESC, c.oper_date DESC LIMIT 1"_s,
         [](QStringList &cells) { cells[14] = strGetDepName(cells[14]); }},
        {u"Rule"_s,
         u"SELECT c.loca_code_c, c.circ_type_code_c, c.r_dep_id, "_s + ruleFields +
             u" FROM reader d JOIN rule_comp c ON ',' || c.redr_type_code_c || ',' LIKE '%,' || d.redr_type_code || "
             u"',%' OR ',' || c.redr_type_code_c || ',' LIKE '%,*,%' LEFT JOIN circ_rule r ON r.rule_no = c.rule_no WHERE d.cert_id = "_s + x +
             u" AND (c.r_dep_id IS NULL OR c.r_dep_id = '*' OR c.r_dep_id = d.r_dep_id)"_s,
         [](QStringList &cells) {
             // The left join leaves rule_no empty for such a composition. All cells are blanked,
             // the three of the composition too, but the row stays and counts in the comparison.
             if (cells.at(3).isEmpty()) // a composition without its rule
                 cells.fill(QString());
         }},
        {u"CertLost"_s,
         u"SELECT l.redr_cert_id, substr(l.lose_date, 1, 10), substr(l.solv_date, 1, 10), CASE WHEN "
         u"l.cert_lose_flag = '1' THEN '否' ELSE '是' END, l.resp_wkr, l.remark FROM cert_loss l JOIN reader_cert c ON "
         u"c.redr_cert_id = l.redr_cert_id WHERE c.cert_id = "_s + x,
         {}},
        {u"CertInfo"_s,
         u"SELECT c.redr_cert_id, CASE c.cert_flag WHEN '0' THEN '注销' WHEN '1' THEN '有效' WHEN '2' THEN '挂失' WHEN '3' "
         u"THEN '停借' ELSE c.cert_flag END, c.oper_date, c.bgn_date, c.end_date, c.charge, r.deposit, r.obligate, "
         u"c.resp_wkr FROM reader_cert c JOIN reader r ON r.cert_id = c.cert_id WHERE c.cert_id = "_s + x,
         [](QStringList &cells) {
             // Cells 5 to 7 are charge, deposit and obligate, shown without the leading zero, so
             // half a unit reads .50.
             for (int f : {5, 6, 7})
                 cells[f] = money(cells.at(f), false);
         }},
        {u"Deposit"_s,
         u"SELECT payment_item, payment_time, CASE WHEN payment_flag = '1' THEN abs(payment_money) END, CASE WHEN "
         u"payment_flag = '0' THEN abs(payment_money) END, payment_type, bill_no, resp_wkr, remark, payment_flag "
         u"FROM deposit_account_lst WHERE cert_id = "_s + x,
         [](QStringList &cells) {
             cells[0] = codeName(reports::fines::paymentItems(), cells.at(0));
             // The blanks around the converted time are cut off before the texts are compared.
             cells[1] = info::infoDateBlank(cells.at(1)).trimmed();
             // payment_flag in cell 8 decides which of the two amount columns is filled: 1 the
             // first, 0 the second. The other is set to an empty text explicitly, because money()
             // would make 0.00 of it.
             cells[2] = cells.at(8) == u"1"_s ? money(cells.at(2), true) : QString();
             cells[3] = cells.at(8) == u"0"_s ? money(cells.at(3), true) : QString();
             cells[4] = codeName(reports::fines::paymentTypes(), cells.at(4));
             // The flag was selected only for the two amounts, so it can go only after they are
             // set.
             cells.removeLast();
         }},
        {u"Limit"_s,
         u"SELECT CASE WHEN a.limit_flag = '1' THEN '有效' ELSE '完成' END, a.limit_type_code, a.f_cert_id, b.name, "
         u"a.limit_bgn_date, a.limit_end_date, a.oper_wkr, a.end_wkr, a.remark, a.oper_date FROM reader_limit a JOIN "
         u"reader b ON b.cert_id = a.f_cert_id WHERE a.cert_id = "_s + x,
         [](QStringList &cells) {
             // The type code gets its name from the lookup, while the state in cell 0 already
             // comes as a word from the statement.
             cells[1] = GetLimitTypeName(cells.at(1));
             cells[9] = info::infoDateBlank(cells.at(9));
         }},
        {u"Class"_s,
         u"SELECT a.class_name, a.class_id, b.m_title, b.m_author, b.m_publisher, b.m_pub_year, b.m_call_no, b.m_isbn, "
         u"b.in_date FROM virtual_shelf_class a JOIN virtual_shelf_book b ON b.class_id = a.class_id WHERE a.user_id = "_s +
             x,
         {}},
        {u"Credit"_s,
         u"SELECT a.credit_code, b.credit_name, a.credit_num, a.credit_cont, a.credit_date, a.resp_wkr FROM "
         u"reader_credit_detl a JOIN reader_credit_type b ON b.credit_code = a.credit_code WHERE a.cert_id = "_s + x +
             u" AND a.credit_date >= "_s + LIB_Quote(from.toString(u"yyyy-MM-dd"_s)) + u" AND a.credit_date < "_s +
             LIB_Quote(to.addDays(1).toString(u"yyyy-MM-dd"_s)),
         [](QStringList &cells) { cells[4] = info::infoDateBlank(cells.at(4)); }},
        {u"Suggest"_s,
         u"SELECT tm, zrz, cbs, jgrq, "_s + state +
             u", bz FROM (SELECT m_title AS tm, m_author AS zrz, m_publisher AS cbs, sug_date AS jgrq, repeat_flag AS "
             u"clzt, reason AS bz, order_flag AS dgzt, dc_reply_flag AS dczt FROM suggest WHERE cert_id = "_s + x +
             u" UNION ALL SELECT m_title, m_author, m_publisher, recm_date, repeat_flag, reason, order_reply_flag, "
             u"dc_reply_flag FROM recm_doc WHERE cert_id = "_s + x + u") s"_s,
         {}},
        {u"ReadStat"_s,
         u"SELECT '读者登到', NULL, read_date_time, location_f, resp_wkr FROM reader_stat WHERE cert_id = "_s + x +
             u" UNION ALL SELECT '读者图书登记', prop_no, date_time, location_f, resp_wkr FROM reader_book_stat WHERE "
             u"cert_id = "_s + x,
         [](QStringList &cells) { cells[3] = strGetLocaName(cells.at(3)); }},
    };
}

// The reader with the most rows in the tables of these tabs.
QString busiestReader()
{
    // UNION ALL keeps duplicates, so each row of the seven tables counts once for its reader; a
    // plain UNION would leave one row per reader and make all counts equal. Ties go to the
    // smallest id, which keeps the choice the same between runs on the same data.
    QueryResult top;
    const bool found = bench::select(
        u"SELECT cert_id FROM (SELECT cert_id FROM deposit_account_lst UNION ALL SELECT cert_id FROM reader_credit_detl "
        u"UNION ALL SELECT cert_id FROM reader_stat UNION ALL SELECT cert_id FROM reader_book_stat UNION ALL SELECT "
        u"cert_id FROM suggest UNION ALL SELECT cert_id FROM recm_doc UNION ALL SELECT cert_id FROM reader_limit) t "
        u"WHERE cert_id IS NOT NULL GROUP BY cert_id ORDER BY count(*) DESC, cert_id LIMIT 1"_s,
        top);
    // A failed statement gives an empty id, which main treats as a reason to stop.
    return found ? top.text(0, 2) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to precede the QApplication, whose constructor loads Qt's platform plugin.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const bench::LibraryOptions library = bench::addLibraryOptions(parser, u"5"_s);
    const QCommandLineOption readerOption(u"reader"_s, u"the reader's certificate id (default: the busiest)"_s,
                                          u"id"_s);
    const QCommandLineOption tabsOption(u"tabs"_s, u"the tab keys to time, separated by commas (default: all)"_s,
                                        u"keys"_s);
    parser.addOptions({readerOption, tabsOption});
    parser.process(app);
    bench::prepareReportSession();
    // InitBaseCode is reached only with a connection; either failure ends the program with 1.
    if (!bench::connectLibrary(parser.value(library.dsn)) || InitBaseCode() < 0)
        return 1;
    // A count that is not a number reads as 0 and is lifted to one run.
    const int runs = std::max(1, parser.value(library.runs).toInt());
    // An id given by --reader is taken as it is; the search for the busiest reader runs only
    // without that option.
    const QString certId = parser.isSet(readerOption) ? parser.value(readerOption) : busiestReader();
    if (certId.isEmpty())
        return 1;
    // the credit tab's default frame
    const QDate to = QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s);
    // The frame reaches back 730 days from the date that LIB_GetSysVar(1) gives, not from the
    // clock of this machine. The same two dates go to the tab's loader and to the baseline, so
    // both see the same frame.
    const QDate from = to.addDays(-730);
    out() << "reader " << certId << ", credits " << from.toString(Qt::ISODate) << " to " << to.toString(Qt::ISODate)
          << Qt::endl;

    // One grid serves all the tabs in turn, so the rows of a tab have to be read before the next
    // one is laid out. It is declared before infoGrid, which works on it, and so is destroyed
    // after it.
    platform::OutlineGrid grid;
    info::InfoGrid infoGrid(grid, info::InfoGrid::ColumnChooser);
    info::reader::ReaderTabLoaders loaders;
    // The loaders are registered before loadTab looks them up.
    info::reader::addAccountTabLoaders(loaders);
    // Loads one tab and reads its rows back. A key that lacks either its headings or its loader
    // gives false instead of an empty list, so it cannot pass for a tab without rows.
    const auto loadTab = [&](const QString &key, QStringList &rows) {
        const info::InfoTab *tab = info::findInfoTab(info::reader::readerInfoTabs(), key);
        const auto *loader = loaders.find(key);
        if (!tab || !loader)
            return false;
        // The headings are laid out before the loader runs, since the loader fills the grid
        // through infoGrid.
        infoGrid.layout(tab->headings, 600, 1800);
        info::reader::ReaderTabView view{infoGrid, certId, 0, from, to};
        (*loader)(view);
        rows = bench::infoGridRows(grid);
        return true;
    };
    // The conversion to words is inside the function that is compared, so the baseline's time
    // covers it along with the query.
    const auto baselineRows = [](const TabCase &test, QStringList &rows) {
        QueryResult result;
        if (!bench::select(test.baseline, result))
            return false;
        rows = resultRows(result, test.convert);
        return true;
    };

    QList<TabCase> cases = tabCases(certId, from, to);
    if (parser.isSet(tabsOption)) {
        // The keys are compared exactly and not trimmed: in "Rule, Class" the second key keeps its
        // blank and selects nothing. Unknown keys are passed over without a message.
        const QStringList keys = parser.value(tabsOption).split(u',');
        cases.removeIf([&keys](const TabCase &test) { return !keys.contains(test.key); });
    }
    bool allEqual = true;
    for (const TabCase &test : cases) {
        // Looked up for the caption alone; a key without an entry is reported under the key
        // itself.
        const info::InfoTab *tab = info::findInfoTab(info::reader::readerInfoTabs(), test.key);
        // The comparison comes before && allEqual, so the tabs after a difference are still run.
        allEqual = bench::compareWays(tab ? tab->caption : test.key, runs,
                                      [&](QStringList &rows) { return loadTab(test.key, rows); },
                                      [&](QStringList &rows) { return baselineRows(test, rows); })
                   && allEqual;
    }
    // every tab in turn, its rows after its key
    const auto round = [&](const std::function<bool(const TabCase &, QStringList &)> &rowsOf) {
        // rowsOf is copied into the returned function because the parameter may refer to a
        // temporary that ends with the call to round; cases lives in main and can be held by
        // reference.
        return [&cases, rowsOf](QStringList &rows) {
            for (const TabCase &test : cases) {
                // Each tab gets a fresh list, so the rows gathered from earlier tabs are not
                // replaced.
                QStringList tabRows;
                if (!rowsOf(test, tabRows))
                    return false;
                // With the key in front, a row reads Rule|... and cannot match an equal row of
                // another tab. The whole list is not sorted again: both ways go through the cases
                // in the same order, and each tab's rows are sorted already.
                for (const QString &row : std::as_const(tabRows))
                    rows << test.key + u'|' + row;
            }
            return true;
        };
    };
    // Both ways are wrapped by the same round, so the difference between the two times comes from
    // loadTab and baselineRows alone.
    allEqual = bench::compareWays(u"all tabs"_s, runs,
                                  round([&](const TabCase &test, QStringList &rows) { return loadTab(test.key, rows); }),
                                  round(baselineRows))
               && allEqual;
    // The exit code 2 marks a difference in rows, apart from the 1 used when the run could not
    // start.
    return allEqual ? 0 : 2;
}
